#include "season/season_upkeep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/random.h"
#include "league/club_ranking.h"
#include "league/front_office_data.h"
#include "league/free_agent_pool.h"
#include "league/league_tables.h"
#include "league/player_pools.h"
#include "league/player_ratings.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "league/staff_records.h"
#include "league/staged_file_set.h"
#include "playbook/depth_chart.h"
#include "season/contract_negotiation_screen.h"
#include "season/roster_cuts.h"
#include "season/season_calendar_screen.h"

namespace hm {

TeamRankTable g_team_rank_table{};

namespace {

void ResetRankTable() {
  for (int club = 0; club < kClubCount; ++club) {
    g_team_rank_table[static_cast<size_t>(club)] = TeamRankEntry{};
    g_team_rank_table[static_cast<size_t>(club)].club = static_cast<uint8_t>(club);
  }
}

uint32_t WinShare(int wins, int losses, uint32_t scale) {
  if (wins + losses == 0) return 0;
  return static_cast<uint32_t>(static_cast<double>(wins) / (wins + losses) * scale);
}

// The first day of a league: March 1 of its first season for generated
// players, August 31 for a league from the roster text.
bool LeagueStartDay(const LeagueHeader& h) {
  if (h.season != 0) return false;
  if (h.start_kind == 1) return h.month == 0 && h.day == 0;
  if (h.start_kind == 2) return h.month == 5 && h.day == 30;
  return false;
}

// Between the season's close in January and the change of year the
// schedule holds the next season's fixtures, none of them played: the week
// is back to 0 while the months are those of the play-offs.
bool SeasonClosed(const LeagueHeader& h) {
  return h.week == 0 && (h.month == calendar::kJanuary || h.month == calendar::kFebruary);
}

std::string LeagueFile(LeaguePath which, const char* what, std::string* error) {
  std::string path = g_league.block.Path(which);
  if (path.empty() && error) *error = std::string("no league is loaded: the ") + what + " path is not set";
  return path;
}

// Every club's whole roster value, one line each; a diagnostic only, so a
// failure is logged and the ranking goes on.
void DumpRosterValues(const TeamFile& teams) {
  std::string text;
  char line[64];
  for (int club = 0; club < kClubCount; ++club) {
    uint32_t sum = 0;
    for (const PlayerRecord& p : teams[static_cast<size_t>(club)].players) {
      if (!p.IsEmpty()) sum += PlayerPositionValue(p);
    }
    std::snprintf(line, sizeof(line), "Team %d:  %ul\n", club, sum);
    text += line;
  }
  std::string why;
  if (!WriteWholeFile(kRosterValueDumpFile,
                      {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, &why)) {
    LogWarning("the roster values were not dumped: " + why);
  }
}

// Applies `change` to every player of every club, all 80 slots (a cut
// leaves gaps, and the players behind one count as much), and replaces the
// team file whole.
template <typename Change>
bool ChangeTeamPlayers(Change change, std::string* error) {
  const std::string tms = LeagueFile(LeaguePath::kTms, "team file", error);
  if (tms.empty()) return false;
  auto teams = ReadNewLeagueFile<TeamFile>(tms, error);
  if (!teams) return false;
  for (int club = 0; club < kClubCount; ++club) {
    for (PlayerRecord& p : (*teams)[static_cast<size_t>(club)].players) {
      if (!p.IsEmpty()) change(p, club);
    }
  }
  return WriteLeagueFile(tms, *teams, error);
}

// The injury slots of the status word; bits 0 and 1 hold other flags.
constexpr uint32_t kInjuryBits = ~3u;

// A year older: injuries and what they took are gone with the old year.
void AgePlayer(PlayerRecord& p) {
  p.age = static_cast<uint8_t>(p.age + 1);
  p.pro = static_cast<uint8_t>(p.pro + 1);
  std::fill(std::begin(p.reduction), std::end(p.reduction), uint8_t{0});
}

void AgePool(PlayerPoolFile& pool) {
  for (PlayerRecord& p : pool) {
    if (p.IsEmpty()) continue;
    AgePlayer(p);
    p.status = 0;  // in the pool the word is the pool rating; injuries go with it
    // A free agent past playing age leaves his place free for the refill.
    if (p.num != kFreePoolSlot && SeasonUpkeep::RetiresByAge(p)) p.num = kFreePoolSlot;
  }
}

// Ages every club's player; those past playing age leave the league and,
// unless the computer manages the user's roster, the user's players whose
// contract has run out go to the pool. True when the pool changed.
bool AgeClubs(TeamFile& teams, PlayerPoolFile& pool) {
  const LeagueHeader& h = g_league.block.header;
  const bool release = h.computer_roster == 0;
  bool released = false;
  for (int club = 0; club < kClubCount; ++club) {
    auto& players = teams[static_cast<size_t>(club)].players;
    bool lost = false;
    for (PlayerRecord& p : players) {
      if (p.IsEmpty()) continue;
      AgePlayer(p);
      p.status = p.status.Get() & ~kInjuryBits;
      if (SeasonUpkeep::RetiresByAge(p)) {
        // He leaves the league, not just the club: no pool entry takes him.
        std::memset(static_cast<void*>(&p), 0xFF, sizeof(PlayerRecord));
        lost = true;
      } else if (release && club == h.user_club && p.contract_years == 0 &&
                 p.contract_counted == 0) {
        ReleaseIntoPool(pool, p);  // a player no pool entry takes leaves the league
        std::memset(static_cast<void*>(&p), 0xFF, sizeof(PlayerRecord));
        lost = true;
        released = true;
      }
    }
    if (lost) RankPlayersByPosition(players);
  }
  return released;
}

// What follows a change of the user's roster at the year change: his depth
// chart, and with the roster option on, new contracts for those whose ran
// out. Failures are logged; the files are written by then.
void AfterAgeing() {
  const int user = g_league.block.header.user_club;
  std::string why;
  if (!RebuildDepthChart(user, &why)) LogWarning("year change: depth chart not rebuilt: " + why);
  if (g_league.block.header.computer_roster != 0) {
    auto office = std::make_unique<ContractNegotiationScreen>();
    if (!office->RenewExpiredContracts(user, &why)) {
      LogWarning("year change: expired contracts not renewed: " + why);
    }
  }
  RefreshUserPayroll();  // players retired or released
}

// The free-agent pool in a record of its own, or null with the message.
NewRecord<PlayerPoolFile> ReadPool(std::string& path, std::string* error) {
  path = LeagueFile(LeaguePath::kFap, "free-agent pool", error);
  return path.empty() ? nullptr : ReadNewLeagueFile<PlayerPoolFile>(path, error);
}

bool StageFile(StagedFileSet& staged, const std::string& game_path, std::span<const uint8_t> bytes,
               std::string* error) {
  return staged.Stage(ResolveGamePath(game_path), bytes, error);
}

// The team file and the pool, which the year change and the recovery
// replace together.
struct TeamsAndPool {
  std::string tms, fap;
  NewRecord<TeamFile> teams;
  NewRecord<PlayerPoolFile> pool;

  bool Read(std::string* error) {
    tms = LeagueFile(LeaguePath::kTms, "team file", error);
    return !tms.empty() && (teams = ReadNewLeagueFile<TeamFile>(tms, error)) && (pool = ReadPool(fap, error));
  }
  // Stages the team file, and the pool when it changed.
  bool Stage(StagedFileSet& staged, bool with_pool, std::string* error) const {
    return StageFile(staged, tms, RecordBytes(*teams), error) &&
           (!with_pool || StageFile(staged, fap, RecordBytes(*pool), error));
  }
};

// The recovery the user's orthopedist gives a serious injury: his first
// rating x 6 / 10 + 2, or 2 with the post vacant or unreadable.
int UserOrthopedistRecovery() {
  AdministratorFile staff{};
  std::string why;
  if (!ReadLeagueSetRecord(kAdministratorsFile, staff, &why)) {
    LogWarning("injury recovery: the orthopedist could not be read: " + why);
    return 2;
  }
  const StaffRecord& o = staff.posts[kAdminPosts - 1];
  return o.employed == 1 ? o.rating1 * 6 / 10 + 2 : 2;
}

// Points of the general manager of the year for one club's season.
uint16_t GMPoints(const TeamRankEntry& e, int start_rank, int week) {
  int points = start_rank <= 5 ? 1000 : start_rank <= 10 ? 800 : start_rank <= 15 ? 600
             : start_rank <= 20 ? 400 : 200;
  points += 25 * e.preWins + 100 * e.regWins + 200 * e.playoffWins + 100 * e.playoffLosses;
  if (week > 11 && start_rank > 16) {
    const int games = e.regWins + e.regLosses;
    if (games > 0 && static_cast<double>(e.regWins) / games >= 0.625) points += 25 * e.regWins;
    if (e.playoffWins + e.playoffLosses > 0) points += 50 * e.playoffWins + 25 * e.playoffLosses;
  }
  return static_cast<uint16_t>(points);
}

}  // namespace

const std::array<std::array<uint8_t, 5>, 15> kTrainingPositionRatings = {{
    {6, 11, 10, 1, 5},   {5, 4, 10, 1, 3},    {2, 5, 7, 4, 10},    {2, 4, 7, 15, 3},
    {4, 3, 1, 10, 5},    {15, 7, 2, 10, 1},   {13, 8, 2, 1, 10},   {13, 8, 3, 2, 10},
    {8, 2, 13, 14, 3},   {8, 3, 14, 13, 2},   {14, 8, 3, 4, 2},    {14, 8, 3, 4, 2},
    {14, 3, 4, 8, 10},   {12, 9, 10, 1, 3},   {12, 9, 11, 10, 1},
}};

Rating TrainingRating(int number) {
  static constexpr Rating kByNumber[16] = {
      Rating::kQu,      Rating::kQu,      Rating::kStr,     Rating::kSpd,    Rating::kHands,
      Rating::kRush,    Rating::kPassAcc, Rating::kRBlock,  Rating::kTkling, Rating::kLegStr,
      Rating::kAgil,    Rating::kArmStr,  Rating::kKickAcc, Rating::kPassRush,
      Rating::kPassCover, Rating::kPBlock,
  };
  return kByNumber[number >= 1 && number <= 15 ? number : 1];
}

void SeasonUpkeep::TrainPlayer(PlayerRecord& p) {
  std::array<int, 16> work{};
  for (int k = 1; k <= 15; ++k) work[static_cast<size_t>(k)] = p.RatingByte(TrainingRating(k));
  const bool improving = p.pot >= 0;
  const int sign = improving ? 1 : -1;
  const int amount = improving ? p.pot : -p.pot;
  const int years = p.pro;
  int step = 0;
  switch (p.ratings[static_cast<int>(Rating::kIq)] / 10) {
    case 0: case 1: case 2: case 3: case 4:
      if (improving && years >= 7 && years <= 11) step = amount / (13 - years);
      if (!improving && years <= 1) step = amount / (2 - years);
      break;
    case 5: case 6:
      if (improving && years <= 5) step = amount / (6 - years);
      if (!improving && years >= 3 && years <= 5) step = amount / (5 - years % 3);
      break;
    case 7: case 8:
      if (improving && years <= 3) step = amount / (4 - years);
      if (!improving && years >= 5 && years <= 7) step = amount / (3 - years % 5);
      break;
    case 9: case 10:
      if (improving && years <= 1) step = amount / (2 - years);
      if (!improving && years >= 7 && years <= 11) step = amount / (13 - years);
      break;
    default:
      break;
  }
  if (step > 0) p.pot = static_cast<int8_t>(p.pot - sign * step);
  const size_t group = static_cast<size_t>(std::min(p.Group(), 14));
  for (int round = 0; step > 0 && round < 201; ++round) {
    const int r = GameRand().Below(step) + 1;
    step -= r;
    const int k = kTrainingPositionRatings[group][static_cast<size_t>(GameRand().Below(5))];
    int v = work[static_cast<size_t>(k)] + sign * r;
    if (v > 100) {
      step += v - 100;
      v = 100;
    } else if (v < 1) {
      step += 1 - v;
      v = 1;
    }
    work[static_cast<size_t>(k)] = v;
  }
  for (int k = 1; k <= 15; ++k) {
    const Rating rating = TrainingRating(k);
    p.adjustment[AdjustmentIndex(rating)] =
        static_cast<int8_t>(work[static_cast<size_t>(k)] - p.RatingByte(rating));
  }
}

bool SeasonUpkeep::TrainTeams(std::string* error) {
  return ChangeTeamPlayers([](PlayerRecord& p, int) { TrainPlayer(p); }, error);
}

void SeasonUpkeep::DeclinePlayer(PlayerRecord& p, int month) {
  if (p.pro < 7) return;
  const int base = GameRand().Below(30) + 24;
  int amount = 0;
  switch (p.ratings[static_cast<int>(Rating::kDur)] / 10) {
    case 0: case 1: amount = base / 24; break;
    case 2: case 3: amount = month % 2 == 0 ? base / 24 : 0; break;
    case 4: case 5: amount = month % 3 == 0 ? base / 24 : 0; break;
    case 6: case 7: amount = month % 4 == 0 ? base / 24 : 0; break;
    case 8: amount = month % 5 == 0 ? base / 24 : 0; break;
    case 9: case 10: amount = month % 6 == 0 ? base / 36 : 0; break;
    default: break;
  }
  const size_t group = static_cast<size_t>(std::min(p.Group(), 14));
  while (amount > 0) {
    const int r = GameRand().Below(amount) + 1;
    amount -= r;
    const int k = kTrainingPositionRatings[group][static_cast<size_t>(GameRand().Below(5))];
    uint8_t& rating = p.RatingByte(TrainingRating(k));
    rating = static_cast<uint8_t>(std::max(1, rating - r));
  }
}

bool SeasonUpkeep::DeclineIfDue(std::string* error) {
  const LeagueHeader& h = g_league.block.header;
  if (!(h.start_kind == 1 || (h.start_kind == 2 && h.season != 0))) return true;
  const int month = h.month;
  return ChangeTeamPlayers([month](PlayerRecord& p, int) { DeclinePlayer(p, month); }, error);
}

bool SeasonUpkeep::AdvanceContractYears(std::string* error) {
  const bool stepped = ChangeTeamPlayers(
      [](PlayerRecord& p, int) {
        if (p.contract_counted < p.contract_years) {
          ++p.contract_counted;
        } else {
          p.contract_counted = 0;
          p.contract_years = 0;
        }
      },
      error);
  // The user's contracts that ran out no longer count in his payroll.
  if (stepped) RefreshUserPayroll();
  return stepped;
}

SeasonUpkeep::SeasonUpkeep() { ResetRankTable(); }

bool SeasonUpkeep::RetiresByAge(const PlayerRecord& p) {
  if (p.age < kFirstRetirementAge) return false;
  if (p.age >= kRetirementAge) return true;
  const int chance = (p.age - kFirstRetirementAge + 1) * 100 / (kRetirementAge - kFirstRetirementAge + 1);
  return GameRand().Below(100) < chance;
}

bool SeasonUpkeep::AgeFreeAgents(std::string* error) {
  std::string fap;
  const NewRecord<PlayerPoolFile> pool = ReadPool(fap, error);
  if (!pool) return false;
  AgePool(*pool);
  return WriteLeagueFile(fap, *pool, error);
}

bool SeasonUpkeep::AgeTeams(std::string* error) {
  TeamsAndPool files;
  if (!files.Read(error)) return false;
  const bool released = AgeClubs(*files.teams, *files.pool);
  StagedFileSet staged;
  if (!files.Stage(staged, released, error) || !staged.Commit(error)) return false;
  AfterAgeing();
  return true;
}

void SeasonUpkeep::NewFreeAgent(PlayerRecord& p, int group) {
  // A free slot still holds the player who signed from it; the new one
  // starts from a blank record, as the generated pool's players do.
  p = PlayerRecord{};
  DrawPoolPlayerBody(p, group, false);
  const int q = static_cast<int>(RandomNormal(10, 10, 0, 28));
  FillPoolPlayerRatings(p, q == 0 ? 0 : PoolStrengthAdjustment(q), group);
}

void SeasonUpkeep::RefillFreeAgents(PlayerPoolFile& pool) {
  GroupCounts counts = CountFreeAgentsByGroup(pool);
  for (int group = 0; group < kPositionGroups; ++group) {
    int count = counts[static_cast<size_t>(group)];
    // A slot filled is no longer free, so one pass is the whole cycle.
    for (PlayerRecord& p : pool) {
      if (count >= kFreeAgentGroupCaps[static_cast<size_t>(group)]) break;
      if (p.num != kFreePoolSlot) continue;
      NewFreeAgent(p, group);
      ++count;
    }
  }
}

namespace {

// The refill with a name for every new player.
bool RefillPool(PlayerPoolFile& pool, std::string* error) {
  SurnameList surnames;
  if (!LoadPoolSurnames(surnames, error)) return false;
  std::array<bool, kPoolPlayers> was_free{};
  for (size_t i = 0; i < pool.size(); ++i) was_free[i] = pool[i].num == kFreePoolSlot;
  SeasonUpkeep::RefillFreeAgents(pool);
  for (size_t i = 0; i < pool.size(); ++i) {
    if (was_free[i] && pool[i].num != kFreePoolSlot) MakePoolPlayerName(surnames, pool[i].name);
  }
  return true;
}

// A club filled to every group's minimum holds what a game needs.
constexpr int MinimaSum() {
  int sum = 0;
  for (uint8_t m : kCutGroupMinima) sum += m;
  return sum;
}
static_assert(MinimaSum() >= kMinimumGamePlayers);

}  // namespace

bool SeasonUpkeep::FillShortGroups(TeamFile& teams, PlayerPoolFile& pool,
                                   const std::function<bool(int club)>& fills, std::string* error) {
  for (bool signed_any = true; signed_any;) {
    signed_any = false;
    for (int club = 0; club < kClubCount; ++club) {
      if (!fills(club)) continue;
      auto& players = teams[static_cast<size_t>(club)].players;
      if (!SignForShortGroups(teams[static_cast<size_t>(club)], pool)) continue;
      RankPlayersByPosition(players);
      signed_any = true;
    }
    if (!RefillPool(pool, error)) return false;
  }
  return true;
}

bool SeasonUpkeep::RefillFreeAgents(std::string* error) {
  std::string fap;
  const NewRecord<PlayerPoolFile> pool = ReadPool(fap, error);
  if (!pool || !RefillPool(*pool, error)) return false;
  return WriteLeagueFile(fap, *pool, error);
}

bool SeasonUpkeep::NewYearFiles(std::string* error) {
  const std::string srt = LeagueFile(LeaguePath::kSrt, "play-call tally file", error);
  TeamsAndPool files;
  if (srt.empty() || !files.Read(error)) return false;
  AgePool(*files.pool);
  AgeClubs(*files.teams, *files.pool);
  const LeagueHeader& h = g_league.block.header;
  // The user fills his own, unless the computer manages it.
  const auto computer_runs = [&h](int club) { return club != h.user_club || h.computer_roster == 1; };
  if (!RefillPool(*files.pool, error) || !FillShortGroups(*files.teams, *files.pool, computer_runs, error)) {
    return false;
  }
  SurnameList surnames;
  if (!LoadPoolSurnames(surnames, error)) return false;
  auto draft = std::make_unique<PlayerPoolFile>();
  BuildPlayerPool(PoolKind::kDraft, surnames, *draft);
  const std::vector<uint8_t> tallies(kPlayCallTallyFileSize, 0);

  StagedFileSet staged;
  if (!files.Stage(staged, true, error) || !StageFile(staged, srt, tallies, error) ||
      !WriteDraftPool(staged, *draft, error) || !staged.Commit(error)) {
    return false;
  }
  AfterAgeing();
  return true;
}

int SeasonUpkeep::WeeklyRecovery(int kind, int orthopedist_recovery) {
  if (kind <= 4 || kind == 20) return 20;
  if (kind <= 12) return 14;
  return orthopedist_recovery;
}

void SeasonUpkeep::DecayPlayerConditions(PlayerRecord& p, int orthopedist_recovery) {
  if (!p.IsInjured()) return;
  const int recovery = WeeklyRecovery(p.InjuryKind(0), orthopedist_recovery);
  for (uint8_t& r : p.reduction) r = static_cast<uint8_t>(std::max(0, r - recovery));
  int taken = 0;
  int ratings = 0;
  for (int k = 1; k <= 15; ++k) {
    const Rating rating = TrainingRating(k);
    taken += p.reduction[AdjustmentIndex(rating)];
    ratings += p.RatingByte(rating);
  }
  p.health = static_cast<uint8_t>(ratings > taken ? 100 - taken * 100 / ratings : 0);
  for (int slot = 0; slot < kInjurySlots; ++slot) {
    const int weeks = p.InjuryWeeks(slot);
    if (weeks == 0) continue;
    p.SetInjury(slot, weeks == 1 ? 0 : p.InjuryKind(slot), weeks - 1);
  }
}

bool SeasonUpkeep::DecayConditions(std::string* error) {
  TeamsAndPool files;
  if (!files.Read(error)) return false;
  const int user = g_league.block.header.user_club;
  const int orthopedist = UserOrthopedistRecovery();
  for (int club = 0; club < kClubCount; ++club) {
    for (PlayerRecord& p : (*files.teams)[static_cast<size_t>(club)].players) {
      if (!p.IsEmpty()) DecayPlayerConditions(p, club == user ? orthopedist : 2);
    }
  }
  // The pool's players heal as at a club without an orthopedist.
  for (PlayerRecord& p : *files.pool) {
    if (!p.IsEmpty()) DecayPlayerConditions(p, 2);
  }
  StagedFileSet staged;
  return files.Stage(staged, true, error) && staged.Commit(error);
}

namespace {

// The award into `header`; true in `awarded` when the user's general
// manager is the one of the year and the header changed.
bool AwardInto(SeasonUpkeep& upkeep, LeagueHeader& header, bool& awarded, std::string* error) {
  awarded = false;
  const std::string gmd = LeagueFile(LeaguePath::kGmd, "general-manager file", error);
  if (gmd.empty()) return false;
  GMFile managers{};
  if (!ReadLeagueFile(gmd, managers, error) || !upkeep.ScoreTeamRecords(error)) return false;
  int best = 0;
  int best_points = -1;
  for (int club = 0; club < kClubCount; ++club) {
    const int points = GMPoints(g_team_rank_table[static_cast<size_t>(club)],
                                managers[static_cast<size_t>(club)].start_rank, header.week);
    if (points > best_points) {
      best = club;
      best_points = points;
    }
  }
  if (best != header.user_club) return true;
  const uint32_t word = header.trophies.Get();
  const uint32_t count = word & 63u;
  const uint32_t next = ((count << 1) | 1u) & 63u;
  if (next == count) return true;
  header.trophies = (word & ~63u) | next;
  awarded = true;
  return true;
}

}  // namespace

bool SeasonUpkeep::AwardGMPoints(std::string* error) {
  LeagueHeader header = g_league.block.header;
  bool awarded = false;
  if (!AwardInto(*this, header, awarded, error)) return false;
  if (!awarded) return true;
  const std::string lge = LeagueFile(LeaguePath::kLge, "league file", error);
  if (lge.empty() || !WriteWholeFile(lge, LeagueFileWithHeader(lge, header), error)) return false;
  g_league.block.header = header;
  return true;
}

bool SeasonUpkeep::FinishSeason(std::string* error) {
  // The award and the week go to the .LGE file with the new schedule.
  const LeagueHeader saved = g_league.block.header;
  bool awarded = false;
  if (!AwardInto(*this, g_league.block.header, awarded, error)) return false;
  g_league.block.header.week = 0;
  Schedule schedule;
  if (!schedule.StartNewSeason(error)) {
    g_league.block.header = saved;
    return false;
  }
  return true;
}

bool SeasonUpkeep::ScoreTeamRecords(std::string* error) {
  ResetRankTable();
  Schedule schedule;
  if (!schedule.Load(error)) return false;
  for (int club = 0; club < kClubCount; ++club) {
    TeamRankEntry& e = g_team_rank_table[static_cast<size_t>(club)];
    const TeamStanding reg = schedule.RegularStanding(club);
    const TeamStanding pre = schedule.PreseasonStanding(club);
    e.regWins = reg.wins;
    e.regLosses = reg.losses;
    e.preWins = pre.wins;
    e.preLosses = pre.losses;
    uint32_t score = WinShare(pre.wins, pre.losses, 4000);
    if (reg.wins + reg.losses > 0) {
      score = static_cast<uint32_t>(static_cast<double>(reg.wins) / (reg.wins + reg.losses) * 7000 +
                                    score);
    }
    e.score = score;
  }
  // Playoff bonuses of the first three rounds; an unplayed round ends them.
  static constexpr uint32_t kWinBonus[3] = {10000, 5000, 5000};
  static constexpr uint32_t kLossBonus[3] = {7000, 2000, 2000};
  for (int round = 0; round < 3; ++round) {
    const int week = schedule.WildCardWeek() + round;
    if (schedule.GameCount(week) == 0 || !schedule.Game(week, 0).Played()) break;
    for (int i = 0; i < schedule.GameCount(week); ++i) {
      const ScheduleGame g = schedule.Game(week, i);
      if (!g.Played() || !g.Playable()) continue;
      const uint8_t winner = g.Winner();
      const uint8_t loser = winner == g.visitor ? g.home : g.visitor;
      TeamRankEntry& w = g_team_rank_table[winner];
      TeamRankEntry& l = g_team_rank_table[loser];
      w.score = w.score + kWinBonus[round];
      l.score = l.score + kLossBonus[round];
      ++w.playoffWins;
      ++l.playoffLosses;
    }
  }
  return true;
}

bool SeasonUpkeep::RankTeams(std::string* error) {
  if (SeasonClosed(g_league.block.header)) return true;
  if (!ScoreTeamRecords(error)) return false;
  const std::string tms = LeagueFile(LeaguePath::kTms, "team file", error);
  const std::string gmd = LeagueFile(LeaguePath::kGmd, "general-manager file", error);
  if (tms.empty() || gmd.empty()) return false;
  auto teams = ReadNewLeagueFile<TeamFile>(tms, error);
  if (!teams) return false;
  GMFile managers{};
  if (!ReadLeagueFile(gmd, managers, error)) return false;
  for (TeamRankEntry& e : g_team_rank_table) {
    e.score = e.score + RosterValue((*teams)[e.club]);
  }
  DumpRosterValues(*teams);
  SortTeamRankScores(g_team_rank_table);
  WriteGMRanks(g_team_rank_table, managers, LeagueStartDay(g_league.block.header));
  return WriteLeagueFile(gmd, managers, error);
}

bool SeasonUpkeep::DumpTeamRanks(std::string* error) const {
  std::string text;
  char line[160];
  for (const TeamRankEntry& e : g_team_rank_table) {
    std::snprintf(line, sizeof(line), "Team %2d:    RANK    PreWins  PreLoss   RegWins  RegLoss\n",
                  e.club);
    text += line;
    std::snprintf(line, sizeof(line), "          %u         %2d       %2d       %2d      %2d\n\n",
                  static_cast<unsigned>(e.score), e.preWins, e.preLosses, e.regWins, e.regLosses);
    text += line;
  }
  return WriteWholeFile(kRankDumpFile, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                        error);
}

}  // namespace hm
