#include "season/season_upkeep.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "framework/log.h"
#include "framework/random.h"
#include "league/club_ranking.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/schedule.h"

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
  auto teams = std::make_unique<TeamFile>();
  if (!ReadLeagueFile(tms, *teams, error)) return false;
  for (int club = 0; club < kClubCount; ++club) {
    for (PlayerRecord& p : (*teams)[static_cast<size_t>(club)].players) {
      if (!p.IsEmpty()) change(p, club);
    }
  }
  return WriteLeagueFile(tms, *teams, error);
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
  return ChangeTeamPlayers(
      [](PlayerRecord& p, int) {
        if (p.contract_counted < p.contract_years) {
          ++p.contract_counted;
        } else {
          p.contract_counted = 0;
          p.contract_years = 0;
        }
      },
      error);
}

SeasonUpkeep::SeasonUpkeep() { ResetRankTable(); }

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
  if (!ScoreTeamRecords(error)) return false;
  const std::string tms = LeagueFile(LeaguePath::kTms, "team file", error);
  const std::string gmd = LeagueFile(LeaguePath::kGmd, "general-manager file", error);
  if (tms.empty() || gmd.empty()) return false;
  auto teams = std::make_unique<TeamFile>();
  if (!ReadLeagueFile(tms, *teams, error)) return false;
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
