/*
 * Holds one club's team record in memory, the offence and defence lists built from it and the
 * counts of its players, and applies roster changes to the working files. Load reads the user's
 * club through ReadTeam, which also fixes the club index Save writes back to, and BuildLists then
 * turns the record into display lines. CutPlayer and ToggleInactive change the record, save it and
 * undo the change if the save fails. Release works on copies, stages the budget, pool and team
 * files together, and updates the record and free-agent counts only after the commit. None of the
 * changes rebuilds the lists.
 */
#include "league/roster.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "league/budget_records.h"
#include "league/finance_postings.h"
#include "league/front_office_data.h"
#include "league/league_tables.h"
#include "league/player_pools.h"
#include "league/player_ratings.h"
#include "league/player_valuation.h"
#include "league/record_file.h"
#include "league/staged_file_set.h"

namespace hm {

namespace {
using R = Rating;
using G = PositionGroup;

constexpr std::array<G, 7> kOffenseListGroups = {G::kQB, G::kHB, G::kFB, G::kTE,
                                                 G::kWR, G::kOL, G::kK};
constexpr std::array<G, 8> kDefenseListGroups = {G::kDT,  G::kDE, G::kILB, G::kOLB,
                                                 G::kFS,  G::kSS, G::kCB,  G::kP};
// The bytes of the adjustment and reduction arrays that stand for no rating
// and are not copied into a roster line.
constexpr size_t kUnratedAdjustment = 3;

// A roster line's columns: the four-character label, a blank, the jersey
// (the number sign and the number in two places: "# 2", "#12"), a blank, the
// name. Jerseys run 0-99, so every line keeps these columns.
constexpr size_t kJerseyColumn = 5;
constexpr size_t kJerseyWidth = 3;
constexpr size_t kNameColumn = 9;
// Each label must be exactly four characters. That puts the number sign at column 5 and the name
// at column 9, after the label, a blank, '#', a two-place number and a blank.
static_assert(std::all_of(kPositionLabels.begin(), kPositionLabels.end(),
                          [](const char* label) { return std::string_view(label).size() == kJerseyColumn - 1; }));

RosterListEntry MakeListEntry(const PlayerRecord& p, int slot) {
  RosterListEntry e;
  e.slot = static_cast<uint8_t>(slot);
  // The label area is fixed; a long name is cut to fit it.
  char text[sizeof(e.label)];
  // The 35-byte label holds at most 34 characters plus the NUL. With the name starting at column
  // 9, at most 25 of its characters survive, so a 30-character name loses its last 5.
  std::snprintf(text, sizeof(text), "%s #%2d %s", kPositionLabels[p.Group()], p.num,
                p.name.Str().c_str());
  e.label.SetStr(text);
  e.pos = p.pos;
  e.height = p.height;
  e.weight = p.weight;
  e.face = p.face;
  e.health = p.health;
  e.dur = p.RatingByte(R::kDur);
  e.fatigue = p.fatigue;
  for (size_t k = 0; k < kRosterListRatings.size(); ++k) {
    e.ratings[k] = p.RatingByte(kRosterListRatings[k]);
  }
  e.college = p.college;
  e.age = p.age;
  e.draftPick = p.draft_pick;
  e.pro = p.pro;
  e.salary = p.salary;
  e.bonus = p.bonus;
  e.contractYears = p.contract_years;
  e.contractCounted = p.contract_counted;
  e.iq = p.RatingByte(R::kIq);
  e.personal3 = p.personal[2];
  e.personal2 = p.personal[1];
  e.personal1 = p.personal[0];
  e.status = p.status;
  e.hurt = IsPlayerHurt(p) ? 1 : 0;
  // The first kRatingCount bytes are the adjustments and the next kRatingCount the reductions;
  // byte kUnratedAdjustment of each half is then cleared.
  std::memcpy(e.adjustments.data(), p.adjustment, kRatingCount);
  std::memcpy(e.adjustments.data() + kRatingCount, p.reduction, kRatingCount);
  e.adjustments[kUnratedAdjustment] = 0;
  e.adjustments[kRatingCount + kUnratedAdjustment] = 0;
  return e;
}

}  // namespace

// A line shorter than five characters gives an empty jersey. Otherwise up to three characters are
// taken from column 5, so jersey 12 reads "#12" and jersey 2 reads "# 2".
std::string RosterListEntry::Jersey() const {
  const std::string line = label.Str();
  return line.size() < kJerseyColumn ? std::string() : line.substr(kJerseyColumn, kJerseyWidth);
}

std::string RosterListEntry::Name() const {
  const std::string line = label.Str();
  return line.size() < kNameColumn ? std::string() : line.substr(kNameColumn);
}

namespace {

// The list is cleared first, so a second BuildLists replaces the entries instead of adding to
// them. Each group scans every slot, which orders entries by group first and slot second; a player
// whose ValidGroup matches no listed group is in neither list.
template <size_t N>
void AppendGroups(const TeamRecord& team, const std::array<G, N>& groups,
                  std::vector<RosterListEntry>& list) {
  list.clear();
  for (G group : groups) {
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      const PlayerRecord& p = team.players[slot];
      if (ValidGroup(p) == static_cast<int>(group)) list.push_back(MakeListEntry(p, slot));
    }
  }
}

}  // namespace

const std::array<Rating, 15> kRosterListRatings = {
    R::kStr,    R::kSpd,       R::kAgil,     R::kQu,     R::kRush,
    R::kTkling, R::kHands,     R::kPassCover, R::kPassRush, R::kArmStr,
    R::kPassAcc, R::kRBlock,   R::kPBlock,   R::kLegStr, R::kKickAcc};

Roster::Roster() {
  offense.reserve(kRosterOffenseRoom);
  defense.reserve(kRosterDefenseRoom);
}

// club_index_ is set only when the roster's own record is the target. Reading another club into a
// scratch record therefore leaves the club that Save writes to unchanged.
bool Roster::ReadTeam(int t, TeamRecord& dest, std::string* error) {
  if (!ReadTeamRecord(t, dest, error)) return false;
  if (&dest == &club) club_index_ = t;
  return true;
}

bool Roster::Load(std::string* error) {
  if (!ReadTeam(g_league.block.header.user_club, club, error)) return false;
  BuildLists();
  return true;
}

void Roster::BuildLists() {
  AppendGroups(club, kOffenseListGroups, offense);
  AppendGroups(club, kDefenseListGroups, defense);
}

bool Roster::CheckSlot(int slot, std::string* error) const {
  if (slot >= 0 && slot < kRosterSlots) return true;
  if (error) *error = "roster slot " + std::to_string(slot) + " is out of range";
  return false;
}

bool Roster::CountFreeAgentsByGroupRuns(std::string* error) {
  auto pool = std::make_unique<PlayerPoolFile>();
  if (!ReadFreeAgentPool(*pool, error)) return false;
  freeAgentCounts = hm::CountFreeAgentsByGroupRuns(*pool);
  return true;
}

// A player of no valid group counts as having left the league, and neither the pool nor his record
// is touched. The counts are refreshed from the pool just read before an entry is searched for.
// When no entry is found nothing is written, but the contract is still cleared in memory. The pool
// is written before the record changes, so a failed write leaves the player as he was; the team
// file is not saved here.
PoolRelease Roster::ReleasePlayer(int slot, std::string* error) {
  if (!CheckSlot(slot, error)) return PoolRelease::kFailed;
  PlayerRecord& player = club.players[slot];
  if (ValidGroup(player) < 0) return PoolRelease::kLeftLeague;
  auto pool = std::make_unique<PlayerPoolFile>();
  if (!ReadFreeAgentPool(*pool, error)) return PoolRelease::kFailed;
  freeAgentCounts = hm::CountFreeAgentsByGroupRuns(*pool);
  PlayerRecord released = player;
  ClearContract(released);
  int entry = FindFreeAgentPoolEntry(*pool, released, freeAgentCounts);
  if (entry >= 0) {
    (*pool)[entry] = released;
    if (!WriteFreeAgentPool(*pool, error)) return PoolRelease::kFailed;
  }
  player = released;
  return entry >= 0 ? PoolRelease::kPlaced : PoolRelease::kLeftLeague;
}

bool Roster::Save(std::string* error) { return StoreWorkingTeamRecord(club_index_, club, error); }

// The old position is kept so that a failed save can restore the slot, and the player count is
// refreshed only after the save succeeds.
bool Roster::CutPlayer(int slot, std::string* error) {
  if (!CheckSlot(slot, error)) return false;
  PlayerRecord& player = club.players[slot];
  uint8_t pos = player.pos;
  player.pos = kEmptySlot;
  if (!Save(error)) {
    player.pos = pos;
    return false;
  }
  CountPlayers();
  return true;
}

PoolRelease Roster::Release(int slot, std::string* error) {
  if (!CheckSlot(slot, error)) return PoolRelease::kFailed;
  const PlayerRecord& player = club.players[slot];
  if (player.IsEmpty()) {
    if (error) *error = "roster slot " + std::to_string(slot) + " holds no player";
    return PoolRelease::kFailed;
  }
  BudgetRecord budget;
  if (!ReadLeagueSetRecord(kBudgetFile, budget, error)) return PoolRelease::kFailed;
  if (player.contract_years != 0) budget.payroll = PayrollAfterRelease(budget.payroll, player);

  PlayerRecord released = player;
  ClearContract(released);
  auto pool = std::make_unique<PlayerPoolFile>();
  // The counts start from the stored ones and are replaced only when the pool is read; they reach
  // freeAgentCounts only after the commit.
  GroupCounts counts = freeAgentCounts;
  int entry = -1;
  if (ValidGroup(player) >= 0) {
    if (!ReadFreeAgentPool(*pool, error)) return PoolRelease::kFailed;
    counts = hm::CountFreeAgentsByGroupRuns(*pool);
    entry = FindFreeAgentPoolEntry(*pool, released, counts);
    if (entry >= 0) (*pool)[entry] = released;
  }

  // All edits go to a copy of the record, so any failure below leaves club untouched; the ranking
  // runs on the copy after the slot is emptied.
  auto team = std::make_unique<TeamRecord>(club);
  team->players[slot] = released;
  team->players[slot].pos = kEmptySlot;
  RankPlayersByPosition(team->players);

  StagedFileSet staged;
  // The chain stops at the first failure, and the pool is staged only when it received the player.
  // A failed commit returns with club and the counts as they were.
  if (!StageLeagueSetRecord(staged, kBudgetFile, budget, error) ||
      (entry >= 0 && !WriteFreeAgentPool(staged, *pool, error)) ||
      !StageTeamRecord(staged, club_index_, *team, error) || !staged.Commit(error)) {
    return PoolRelease::kFailed;
  }
  club = *team;
  freeAgentCounts = counts;
  // Only the player count is refreshed here; the lists are not rebuilt.
  CountPlayers();
  return entry >= 0 ? PoolRelease::kPlaced : PoolRelease::kLeftLeague;
}

bool Roster::ToggleInactive(int slot, std::string* error) {
  if (!CheckSlot(slot, error)) return false;
  PlayerRecord& player = club.players[slot];
  if (player.IsEmpty()) return false;
  int inactive = CountInactive();
  // CountInactive refreshes inactiveCount first. With 8 players inactive, an active player cannot
  // be marked, but an inactive one can still be cleared, leaving 7.
  if (inactive > kMaxInactive || (inactive == kMaxInactive && !player.IsInactive())) return false;
  player.SetInactive(!player.IsInactive());
  if (!Save(error)) {
    player.SetInactive(!player.IsInactive());
    return false;
  }
  return true;
}

int Roster::CountInactive() {
  inactiveCount = 0;
  for (const PlayerRecord& p : club.players) inactiveCount += !p.IsEmpty() && p.IsInactive();
  return inactiveCount;
}

int Roster::CountActive() {
  activeCount = 0;
  for (const PlayerRecord& p : club.players) {
    activeCount += !p.IsEmpty() && !p.IsInactive() && p.status.Get() != 254;
  }
  return activeCount;
}

int Roster::CountPlayers() {
  playerCount = PlayerCount(club);
  return playerCount;
}

}  // namespace hm
