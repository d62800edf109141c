// Candidate lists, the completion of signings, and the contract operations
// the calendar runs for any club.
#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/random.h"
#include "league/free_agent_pool.h"
#include "league/front_office_data.h"
#include "league/jersey_numbers.h"
#include "league/league_tables.h"
#include "league/player_ratings.h"
#include "league/record_file.h"
#include "league/staged_file_set.h"
#include "playbook/depth_chart.h"
#include "season/contract_negotiation_screen.h"
#include "season/player_salary.h"
#include "season/roster_cuts.h"

namespace hm {

namespace {

constexpr uint8_t kAugust = 5;  // month index from March
constexpr uint8_t kSeptember = 6;

// From August 22 (day index 20 is August 21) through September 7, the
// latest of the third cut days, unsigned players hold up the season.
bool UnsignedPlayersMatter(const LeagueHeader& h) {
  // The day is zero-based, so in August a day of 21 (the 22nd) returns true, and in September a
  // day of 7 (the 8th) returns false.
  return (h.month == kAugust && h.day > 20) || (h.month == kSeptember && h.day <= 6);
}

// Groups 0 to 5 and 13 are offense, 6 to 12 and 14 are defense. A player of group 15 or higher is
// in neither, so FillSideLists lists him on no side.
bool IsOffenseGroup(int g) { return (g >= 0 && g <= 5) || g == 13; }
bool IsDefenseGroup(int g) { return (g >= 6 && g <= 12) || g == 14; }

// A record says its contract is unknown with both contract bytes at 255.
bool HasNoContractTerms(const PlayerRecord& p) {
  // Both bytes must be 255. A record with only one of them at 255 still counts as having terms.
  return p.contract_years == 255 && p.contract_counted == 255;
}

// Removes place `row` of a list ended by its first kNoCandidate: the later
// entries move one place toward the front.
template <typename T, size_t N>
void RemovePlace(std::array<T, N>& list, size_t row) {
  // Every entry after `row`, up to the first kNoCandidate, moves down one place, and the place
  // freed at the end is cleared. Example: {3, 7, 9, end} with row 1 becomes {3, 9, end}. When row
  // is the last place, the loop does nothing and only that place is cleared.
  size_t k = row;
  while (k + 1 < N && list[k + 1] != kNoCandidate) {
    list[k] = list[k + 1];
    ++k;
  }
  list[k] = kNoCandidate;
}

// The contract a club gives a player without one: his asking salary for
// AGE / 9 years.
void GiveContract(PlayerRecord& p) {
  // The salary comes from the player's group and record. Integer division drops the remainder of
  // the years, so age 26 gives 2 years. contract_counted goes to 0, which also means
  // HasNoContractTerms no longer holds for him.
  p.salary = static_cast<uint16_t>(ComputePlayerSalary(p.Group(), p));
  p.contract_years = static_cast<uint8_t>(p.age / 9);
  p.contract_counted = 0;
}

// An empty result means no league is loaded. Callers test for emptiness rather than reading
// `error`.
std::string TeamFilePath(std::string* error) {
  std::string path = g_league.block.Path(LeaguePath::kTms);
  if (path.empty() && error) *error = "no league is loaded: the team file path is not set";
  return path;
}

// The whole pool file is staged under the resolved free-agent path. Nothing reaches the disk until
// the set's Commit.
bool StagePool(StagedFileSet& staged, const PlayerPoolFile& pool, std::string* error) {
  std::string path = g_league.block.Path(LeaguePath::kFap);
  if (path.empty()) {
    if (error) *error = "no league is loaded: the free-agent pool path is not set";
    return false;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(pool.data());
  return staged.Stage(ResolveGamePath(path), {bytes, sizeof(PlayerPoolFile)}, error);
}

// Callers only run this after the files are committed. A failed rebuild is logged and the signing
// still stands.
void RebuildUserDepthChart(int club) {
  std::string why;
  if (!RebuildDepthChart(club, &why)) {
    LogError("the depth chart was not rebuilt after a signing: " + why);
  }
}

}  // namespace

// Player kinds get nullptr. RemoveCoachFromPool dereferences the result, so only coach kinds may
// reach it.
CoachPool* ContractNegotiationScreen::CoachPoolOf(CandidateKind kind) {
  return kind == CandidateKind::kOffenseCoach   ? state.offense_coach_pool.get()
         : kind == CandidateKind::kDefenseCoach ? state.defense_coach_pool.get()
                                                : nullptr;
}

// The selection maps to a pool index through the side's page table. The result is -1 when there is
// no pool, the page or row is out of range, the place is empty, or the entry is not below the
// pool's current count.
int ContractNegotiationScreen::SelectedCoachIndex(CandidateKind kind) const {
  const bool offense = kind == CandidateKind::kOffenseCoach;
  const CoachPool* pool = offense ? state.offense_coach_pool.get() : state.defense_coach_pool.get();
  const int page = offense ? state.offense_coach_page : state.defense_coach_page;
  const int pages = offense ? kOffenseCoachPages : kDefenseCoachPages;
  const int row = state.selected_row;
  if (pool == nullptr || page >= pages || row < 0 || row >= kCoachPageRoom) return -1;
  const uint8_t entry =
      offense ? state.offense_coach_pages[static_cast<size_t>(page)][static_cast<size_t>(row)]
              : state.defense_coach_pages[static_cast<size_t>(page)][static_cast<size_t>(row)];
  if (entry == kNoCandidate || entry >= pool->count) return -1;
  return entry;
}

void ContractNegotiationScreen::BuildCoachPages(int side) {
  const CoachPool* pool =
      side == 0 ? state.offense_coach_pool.get() : state.defense_coach_pool.get();
  using Page = std::array<uint8_t, kCoachPageRoom>;
  std::span<Page> pages = side == 0 ? std::span<Page>(state.offense_coach_pages)
                                    : std::span<Page>(state.defense_coach_pages);
  // Every page is cleared first, so a missing pool leaves the pages empty rather than stale.
  for (auto& page : pages) page.fill(kNoCandidate);
  if (pool == nullptr) return;
  // Each page has its own fill counter, so a page keeps the first kCoachPageRoom coaches of its
  // philosophy in pool order. Any later coach of that philosophy is not listed.
  std::vector<int> filled(pages.size(), 0);
  // Only candidates are listed: places past the pool's count hold nobody.
  const int listed = std::min<int>(pool->count, kListedCoaches);
  const int last_page = static_cast<int>(pages.size()) - 1;
  for (int i = 0; i < listed; ++i) {
    const int philosophy = pool->coaches[i].philosophy;
    // A philosophy at or past the last page shares the last page. With 3 pages, philosophy 5 lands
    // on page 2.
    const size_t page = static_cast<size_t>(philosophy < last_page ? philosophy : last_page);
    if (filled[page] < kCoachPageRoom)
      pages[page][static_cast<size_t>(filled[page]++)] = static_cast<uint8_t>(i);
  }
}

void ContractNegotiationScreen::FillUnsignedList() {
  // Each empty slot, non-player or record without terms still takes a place, holding kNoCandidate.
  // Each player with 0 contract years takes a place naming his slot. Players with years left take
  // none, so n grows at most once per slot.
  state.unsigned_list.fill(kNoCandidate);
  size_t n = 0;
  for (int slot = 0; slot < kRosterSlots; ++slot) {
    const PlayerRecord& p = state.club.players[slot];
    if (p.IsEmpty() || p.Group() > 15 || HasNoContractTerms(p)) {
      state.unsigned_list[n++] = kNoCandidate;
    } else if (p.contract_years == 0) {
      state.unsigned_list[n++] = static_cast<uint8_t>(slot);
    }
  }
}

// Slots are visited in roster order and each side stops at its list's size. The lists are not
// cleared here: entries past the last one written keep what they held.
void ContractNegotiationScreen::FillSideLists() {
  size_t offense = 0;
  size_t defense = 0;
  for (int slot = 0; slot < kRosterSlots; ++slot) {
    const PlayerRecord& p = state.club.players[slot];
    if (p.IsEmpty()) continue;
    const int g = p.Group();
    if (IsOffenseGroup(g) && offense < state.offense_list.size()) {
      state.offense_list[offense++] = static_cast<uint8_t>(slot);
    } else if (IsDefenseGroup(g) && defense < state.defense_list.size()) {
      state.defense_list[defense++] = static_cast<uint8_t>(slot);
    }
  }
}

// Mode 0 reads the free-agent pool, 1 the user's club, 2 and 3 the offense and defense coach
// pools, and 4 copies the club's current coaches. Each mode leaves the other modes' state as it
// was.
bool ContractNegotiationScreen::LoadCandidates(int mode, std::string* error) {
  NegotiationState& s = state;
  switch (mode) {
    case 0: {
      auto pool = std::make_unique<PlayerPoolFile>();
      // On a failed read the previous pool and table are left untouched, because both are replaced
      // only after the read succeeds.
      if (!ReadFreeAgentPool(*pool, error)) return false;
      for (auto& row : s.free_agents) row.fill(kNoCandidate);
      std::array<size_t, kPositionGroups> filled{};
      // The table row is the position group and holds pool indices in pool order. Free pool places
      // and records outside the position groups are skipped, and a group past kFreeAgentTableRoom
      // entries loses the rest.
      for (int i = 0; i < kPoolPlayers; ++i) {
        const PlayerRecord& p = (*pool)[static_cast<size_t>(i)];
        const int g = p.Group();
        if (p.num == kFreePoolSlot || g >= kPositionGroups) continue;
        size_t& n = filled[static_cast<size_t>(g)];
        if (n < kFreeAgentTableRoom)
          s.free_agents[static_cast<size_t>(g)][n++] = static_cast<uint16_t>(i);
      }
      s.free_agent_pool = std::move(pool);
      return true;
    }
    case 1: {
      const int club = g_league.block.header.user_club;
      auto team = std::make_unique<TeamRecord>();
      if (!ReadTeamRecord(club, *team, error)) return false;
      s.unsigned_list.fill(kNoCandidate);
      s.offense_list.fill(kNoCandidate);
      s.defense_list.fill(kNoCandidate);
      s.club = *team;
      s.club_index = static_cast<uint8_t>(club);
      // Ranking comes before the lists are built, so the slot numbers in the lists match the
      // ranked order of s.club.
      RankPlayersByPosition(std::span(s.club.players));
      s.unsigned_flag = 0;
      FillUnsignedList();
      // The flag is raised only when the list's first place names a real slot and the date lies in
      // the window of UnsignedPlayersMatter.
      if (s.unsigned_list[0] < kRosterSlots && UnsignedPlayersMatter(g_league.block.header)) {
        s.unsigned_flag = 1;
        s.unsigned_flag_copy = 1;
      }
      FillSideLists();
      if (!roster.Load(error)) return false;
      s.roster_size = static_cast<uint16_t>(roster.CountPlayers());
      return true;
    }
    case 2:
    case 3: {
      const int side = mode - 2;
      const std::string_view file = kCoachPoolFiles[static_cast<size_t>(side)];
      auto pool = std::make_unique<CoachPool>();
      if (!ReadLeagueSetRecord(file, *pool, error)) return false;
      // The count is checked before the pool replaces the current one. An oversized count would
      // let BuildCoachPages and SelectedCoachIndex trust pool places the record does not hold.
      if (pool->count > kPoolRoom) {
        if (error) {
          *error = ResolveGamePath(LeagueSetFilePath(file)).string() + ": holds a count of " +
                   std::to_string(pool->count) + ", more than its " + std::to_string(kPoolRoom) +
                   " places";
        }
        return false;
      }
      (side == 0 ? s.offense_coach_pool : s.defense_coach_pool) = std::move(pool);
      BuildCoachPages(side);
      return true;
    }
    case 4:
      // Only an employed value of exactly 1 counts as a coach. For a side with no coach, the
      // previous offense_coach or defense_coach copy is left as it was.
      s.no_offense_coach = s.club.offense_coach.employed == 1 ? 0 : 1;
      if (s.no_offense_coach == 0) s.offense_coach = s.club.offense_coach;
      s.no_defense_coach = s.club.defense_coach.employed == 1 ? 0 : 1;
      if (s.no_defense_coach == 0) s.defense_coach = s.club.defense_coach;
      return true;
    default:
      if (error) *error = "no candidate list " + std::to_string(mode);
      return false;
  }
}

void ContractNegotiationScreen::RemoveCoachFromPool(CandidateKind kind, int index) {
  // The caller must pass an index below the count, as SelectedCoachIndex ensures. Example: with
  // count 4 and index 1, places 2 and 3 move to 1 and 2, place 3 is reset to an empty record, and
  // count becomes 3.
  CoachPool& pool = *CoachPoolOf(kind);
  const int count = pool.count;
  for (int k = index; k + 1 < count; ++k) pool.coaches[k] = pool.coaches[k + 1];
  pool.coaches[count - 1] = CoachRecord{};
  pool.count = static_cast<uint16_t>(count - 1);
  // The pages name pool places, which have just moved.
  BuildCoachPages(kind == CandidateKind::kOffenseCoach ? 0 : 1);
}

bool ContractNegotiationScreen::CompleteSigning(std::string* error) {
  NegotiationState& s = state;
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  switch (s.kind) {
    case CandidateKind::kOwnPlayer: {
      const int row = s.selected_row;
      if (row < 0 || row >= kRosterSlots ||
          s.unsigned_list[static_cast<size_t>(row)] == kNoCandidate) {
        return fail("the selected row names no unsigned player");
      }
      // The list and round are copied before the change so that a failed save puts the screen back
      // as it was.
      const auto list_before = s.unsigned_list;
      const uint8_t round_before = s.round;
      RemovePlace(s.unsigned_list, static_cast<size_t>(row));
      s.round = 0;
      if (!SaveSigning(error)) {
        s.unsigned_list = list_before;
        s.round = round_before;
        return false;
      }
      break;
    }
    case CandidateKind::kFreeAgent: {
      const int page = s.free_agent_page;
      const int row = s.selected_row;
      if (s.free_agent_pool == nullptr || page >= kPositionGroups || row < 0 ||
          row >= kFreeAgentTableRoom) {
        return fail("the selected row names no free agent");
      }
      auto& table_row = s.free_agents[static_cast<size_t>(page)];
      const uint16_t entry = table_row[static_cast<size_t>(row)];
      // An entry not below kPoolPlayers names no pool place, and an empty table place is rejected
      // the same way.
      if (entry >= kPoolPlayers) return fail("the selected row names no free agent");
      // Everything the signing changes in memory, put back should the files
      // not take it.
      auto club_before = std::make_unique<TeamRecord>(s.club);
      const auto row_before = table_row;
      const auto unsigned_before = s.unsigned_list;
      const auto offense_before = s.offense_list;
      const auto defense_before = s.defense_list;
      const uint8_t num_before = (*s.free_agent_pool)[entry].num;
      const uint8_t round_before = s.round;
      const uint16_t size_before = s.roster_size;

      (*s.free_agent_pool)[entry].num = kFreePoolSlot;
      RemovePlace(table_row, static_cast<size_t>(row));
      s.round = 0;
      ++s.roster_size;
      if (!SaveSigning(error)) {
        s.club = *club_before;
        table_row = row_before;
        s.unsigned_list = unsigned_before;
        s.offense_list = offense_before;
        s.defense_list = defense_before;
        (*s.free_agent_pool)[entry].num = num_before;
        s.round = round_before;
        s.roster_size = size_before;
        return false;
      }
      break;
    }
    case CandidateKind::kOffenseCoach:
    case CandidateKind::kDefenseCoach: {
      const int index = SelectedCoachIndex(s.kind);
      if (index < 0) return fail("the selected row names no coach candidate");
      // The coach case writes no file here. Only the in-memory pool and its pages change.
      RemoveCoachFromPool(s.kind, index);
      break;
    }
    default: return fail("no candidate kind is selected");
  }
  s.round = 0;
  // The flag is cleared once the list's first place is empty. The copy only follows the flag
  // downward and is never raised here.
  if (s.unsigned_list[0] == kNoCandidate) s.unsigned_flag = 0;
  if (s.unsigned_flag == 0) s.unsigned_flag_copy = 0;
  return true;
}

bool ContractNegotiationScreen::SaveSigning(std::string* error) {
  NegotiationState& s = state;
  const bool free_agent = s.kind == CandidateKind::kFreeAgent;
  if (free_agent) {
    // Ranking moves players between slots, so both lists are rebuilt from the new order before the
    // club is written.
    RankPlayersByPosition(std::span(s.club.players));
    FillSideLists();
    // Ranking moves players between slots; the unsigned list names slots.
    FillUnsignedList();
  }
  StagedFileSet staged;
  // The team record is staged and, when a pool is loaded, the pool is staged with it, whatever the
  // kind. A failure before Commit writes neither file.
  if (!StageTeamRecord(staged, s.club_index, s.club, error)) return false;
  if (s.free_agent_pool != nullptr && !StagePool(staged, *s.free_agent_pool, error)) return false;
  if (!staged.Commit(error)) return false;
  // The depth chart is rebuilt only for free-agent signings, while the payroll is refreshed after
  // every successful save.
  if (free_agent) RebuildUserDepthChart(s.club_index);
  RefreshUserPayroll();
  return true;
}

bool ContractNegotiationScreen::SignCoach(int side, const CoachRecord& coach, std::string* error) {
  if (side != 0 && side != 1) {
    if (error) *error = "no coaching side " + std::to_string(side);
    return false;
  }
  const CandidateKind kind =
      side == 0 ? CandidateKind::kOffenseCoach : CandidateKind::kDefenseCoach;
  // The selection comes from the screen's pages, but the index must also fall inside the pool the
  // staff object has just loaded.
  if (staff.LoadCoachPool(side, error) < 0 || !staff.LoadTeamCoaches(error)) return false;
  const int index = SelectedCoachIndex(kind);
  if (index < 0 || index >= staff.CoachPoolCount()) {
    if (error) *error = "the selected coach is not in the pool";
    return false;
  }
  // The given record replaces the pool place before ChangeCoach, where 2 is offense and 3 defense,
  // so the hire uses that record.
  staff.coach_pool.coaches[index] = coach;
  if (staff.ChangeCoach(side == 0 ? 2 : 3, index, error) != StaffChange::kDone) return false;
  // The club record copy is written whole by the next player signing: it
  // must hold the new coach, or that signing would undo the hiring.
  (side == 0 ? state.club.offense_coach : state.club.defense_coach) =
      staff.team_coaches[static_cast<size_t>(side)];
  return true;
}

int ContractNegotiationScreen::UniqueJerseyNumber(const PlayerRecord& player) const {
  // The search checks the screen's in-memory club, not the team file.
  return FreeJerseyNumber(state.club, player);
}

namespace {

PlayerRecord* FirstOpenSlot(TeamRecord& team) {
  // The first empty slot in array order is returned, or nullptr when every slot is filled.
  auto* open = std::find_if(std::begin(team.players), std::end(team.players),
                            [](const PlayerRecord& p) { return p.IsEmpty(); });
  return open == std::end(team.players) ? nullptr : open;
}

// A random entry of the pool that holds a free agent, of `group` only
// unless it is -1; the pool must hold one.
PlayerRecord& DrawFreeAgent(PlayerPoolFile& pool, int group) {
  auto drawable = [&](const PlayerRecord& p) {
    return p.num != kFreePoolSlot && (group < 0 || p.Group() == group);
  };
  // Places are drawn at random until one matches. With no matching free agent in the pool, the
  // loop never ends.
  int drawn;
  do {
    drawn = GameRand().Below(kPoolPlayers);
  } while (!drawable(pool[static_cast<size_t>(drawn)]));
  return pool[static_cast<size_t>(drawn)];
}

// The free agent of `entry` joins the club in slot `open`, at his asking
// salary and with a number nobody of the club wears; his pool place is free.
void SignInto(TeamRecord& team, PlayerRecord& open, PlayerRecord& entry) {
  PlayerRecord& p = open;
  p = entry;
  // He is copied whole from the pool entry, then gets status 0, a new contract and a freshly drawn
  // number.
  p.status = 0;
  GiveContract(p);
  p.num = static_cast<uint8_t>(RandomJerseyNumber(p));
  // He wears his drawn number already, so the search always runs.
  const int number = FreeJerseyNumber(team, p);
  // A result of 100 or more is not taken, and he keeps the drawn number.
  if (number < 100) p.num = static_cast<uint8_t>(number);
  // The pool place is freed only after the copy, so the club's record keeps his real number.
  entry.num = kFreePoolSlot;
}

// One computer club's signing in memory: the club record and the pool are
// changed as SignRandomFreeAgent describes.
FreeAgentSigning SignRandomFreeAgentIn(TeamRecord& team, PlayerPoolFile& pool) {
  // Without a free agent anywhere, DrawFreeAgent would loop forever. Returning here also leaves
  // both records unchanged.
  if (std::none_of(pool.begin(), pool.end(),
                   [](const PlayerRecord& p) { return p.num != kFreePoolSlot; })) {
    return FreeAgentSigning::kNoFreeAgent;
  }
  PlayerRecord* open = FirstOpenSlot(team);
  if (open == nullptr) return FreeAgentSigning::kRosterFull;

  // A club short of a group's minimum draws among that group's free agents
  // only, the group it lacks most first: nothing else would ever refill it.
  const int lacking = MostLackingGroup(RosterGroupCounts(team), CountFreeAgentsByGroup(pool));
  PlayerRecord& entry = DrawFreeAgent(pool, lacking);
  // A drawn record outside the position groups is dropped from the pool instead of signed. The
  // pool has still changed, so callers write it.
  if (entry.Group() >= kPositionGroups) {
    entry.num = kFreePoolSlot;
    return FreeAgentSigning::kNotAPlayer;
  }
  SignInto(team, *open, entry);
  return FreeAgentSigning::kSigned;
}

}  // namespace

// Open slots are filled one at a time while some group is short. The counts are taken again on
// each pass because every signing changes them. The loop stops at a full roster or when
// MostLackingGroup returns -1, and only the records in memory change.
bool SignForShortGroups(TeamRecord& team, PlayerPoolFile& pool) {
  bool signed_any = false;
  for (PlayerRecord* open = FirstOpenSlot(team); open != nullptr; open = FirstOpenSlot(team)) {
    const int lacking = MostLackingGroup(RosterGroupCounts(team), CountFreeAgentsByGroup(pool));
    if (lacking < 0) break;
    SignInto(team, *open, DrawFreeAgent(pool, lacking));
    signed_any = true;
  }
  return signed_any;
}

FreeAgentSigning ContractNegotiationScreen::SignRandomFreeAgent(int club, std::string* error) {
  if (club < 0 || club >= kClubCount) {
    if (error) *error = "club index " + std::to_string(club) + " is out of range";
    return FreeAgentSigning::kFailed;
  }
  // The team is read only after the pool read succeeds, so a null team covers either failure.
  const NewRecord<PlayerPoolFile> pool = ReadNewFreeAgentPool(error);
  const NewRecord<TeamRecord> team = pool ? ReadNewTeamRecord(club, error) : nullptr;
  if (!team) return FreeAgentSigning::kFailed;
  const FreeAgentSigning outcome = SignRandomFreeAgentIn(*team, *pool);
  // These two outcomes changed nothing in memory, so no file is written.
  if (outcome == FreeAgentSigning::kNoFreeAgent || outcome == FreeAgentSigning::kRosterFull) {
    return outcome;
  }
  StagedFileSet staged;
  if (!StageTeamRecord(staged, club, *team, error) || !StagePool(staged, *pool, error) ||
      !staged.Commit(error)) {
    return FreeAgentSigning::kFailed;
  }
  // The depth chart and payroll follow only a real signing by the user's club. kNotAPlayer changed
  // only the pool.
  if (outcome == FreeAgentSigning::kSigned && club == g_league.block.header.user_club) {
    RebuildUserDepthChart(club);
    RefreshUserPayroll();
  }
  return outcome;
}

// The team file is read once and every club chosen by `signs` gets one attempt, in club order.
// Earlier clubs therefore draw first from the shared pool, and a single commit writes both files.
bool ContractNegotiationScreen::SignRandomFreeAgents(const std::function<bool(int club)>& signs,
                                                     std::string* error) {
  const std::string tms = TeamFilePath(error);
  if (tms.empty()) return false;
  const NewRecord<TeamFile> teams = ReadNewLeagueFile<TeamFile>(tms, error);
  const NewRecord<PlayerPoolFile> pool = teams ? ReadNewFreeAgentPool(error) : nullptr;
  if (!pool) return false;
  bool changed = false;
  bool user_signed = false;
  const int user = g_league.block.header.user_club;
  for (int club = 0; club < kClubCount; ++club) {
    if (!signs(club)) continue;
    const FreeAgentSigning outcome = SignRandomFreeAgentIn((*teams)[club], *pool);
    changed = changed || outcome == FreeAgentSigning::kSigned || outcome == FreeAgentSigning::kNotAPlayer;
    user_signed = user_signed || (outcome == FreeAgentSigning::kSigned && club == user);
  }
  // When no club changed anything, nothing is written and the call still succeeds.
  if (!changed) return true;
  StagedFileSet staged;
  if (!staged.Stage(ResolveGamePath(tms),
                    {reinterpret_cast<const uint8_t*>(teams.get()), sizeof(TeamFile)}, error) ||
      !StagePool(staged, *pool, error) || !staged.Commit(error)) {
    return false;
  }
  if (user_signed) {
    RebuildUserDepthChart(user);
    RefreshUserPayroll();
  }
  return true;
}

// Every player in a position group with 0 contract years gets GiveContract's terms. The record
// goes through StoreWorkingTeamRecord rather than a staged set, and is stored only when some
// contract changed.
bool ContractNegotiationScreen::RenewExpiredContracts(int club, std::string* error) {
  const NewRecord<TeamRecord> team = ReadNewTeamRecord(club, error);
  if (!team) return false;
  bool changed = false;
  for (PlayerRecord& p : team->players) {
    if (p.Group() < kPositionGroups && p.contract_years == 0) {
      GiveContract(p);
      changed = true;
    }
  }
  if (!changed) return true;
  if (!StoreWorkingTeamRecord(club, *team, error)) return false;
  if (club == g_league.block.header.user_club) RefreshUserPayroll();
  return true;
}

void ContractNegotiationScreen::FreeCandidatePools() {
  // After this, SelectedCoachIndex returns -1 and a free-agent CompleteSigning fails until
  // LoadCandidates reads the pools again.
  state.free_agent_pool.reset();
  state.offense_coach_pool.reset();
  state.defense_coach_pool.reset();
}

}  // namespace hm
