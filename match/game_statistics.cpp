/*
 * Keeps one global set of statistics tables: the two sides' game blocks, the season team records
 * by week and club, the season player totals, both clubs' team records and the two line-ups.
 * BeginGameStatistics clears the game blocks, then either writes fresh exhibition files (an
 * exhibition's first quarter) or loads the season files, and copies the week's team records into
 * the game blocks. CountPlay adds each snap without a penalty to the game blocks and updates
 * fatigue. EndGameStatistics writes the score and result into the week's records, adds the
 * players' game numbers to their season rows in a counted week, and saves. StoreGameResult gives
 * the result to the schedule and rewrites both clubs in the team file.
 */
#include "match/game_statistics.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "field/play_stats.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "league/shipped_data.h"
#include "league/staged_file_set.h"
#include "match/injuries.h"
#include "match/match_state.h"
#include "playbook/play_setup.h"

namespace hm {

namespace {

// The single table set that every function here reads and writes; other code reaches it through
// GameStats().
GameStatsTables g_stats;

// Special plays of the books: the place kick (extra point or field goal) and
// the punt; and the kick-off formation.
constexpr int kPlaceKickPlay = 490;
constexpr int kPuntPlay = 484;
constexpr int kKickoffFormation = 12;

// Longest plays are bytes; a shorter play never replaces a longer one.
void KeepLongest(uint8_t& longest, int yards) {
  // Values above 255 are stored as 255, so a 300-yard value keeps 255; a zero or negative gain
  // never passes a longest value, since none is below 0.
  if (yards > longest) longest = static_cast<uint8_t>(std::min(yards, 255));
}

// Adds to a little-endian 16-bit field; the sum is narrowed to int16_t before it is stored.
void Add(le16s& field, int amount) { field = static_cast<int16_t>(field.Get() + amount); }

template <typename T>
std::span<uint8_t> BytesOf(T& record) {
  // Views the whole record or array as raw bytes, sizeof(T) long, so a table can be staged to disk
  // in one piece.
  return {reinterpret_cast<uint8_t*>(&record), sizeof(T)};
}

// Logs the message, copies it into `error` when one is given, and returns false so callers can
// write `return Fail(...)`.
bool Fail(std::string* error, const std::string& message) {
  LogWarning(message);
  if (error) *error = message;
  return false;
}


bool ValidClub(int club) { return club >= 0 && club < kClubCount; }

// The season team table is week-major, with kClubCount records per week: week 2, club 5 is entry 2
// * kClubCount + 5. There is no range check here; callers check first.
TeamGameStats* WeekRecord(int club, int week) {
  return &g_stats.seasonTeams[static_cast<size_t>(week * kClubCount + club)];
}

// Checks the clubs and week of a copy between the season block and the game
// blocks.
bool CheckWeekCopy(const char* what, int club0, int club1, int week, std::string* error) {
  // The week must lie in 0 to kStatsWeeks - 1, and both clubs must be valid, before any record is
  // touched.
  if (week < 0 || week >= static_cast<int>(kStatsWeeks)) {
    return Fail(error, std::string(what) + ": week " + std::to_string(week) +
                           " lies outside the statistics file's weeks 0-25; nothing copied");
  }
  if (!ValidClub(club0) || !ValidClub(club1)) {
    return Fail(error, std::string(what) + ": club " + std::to_string(club0) + " or " +
                           std::to_string(club1) + " is not a club index; nothing copied");
  }
  return true;
}

// The accumulator of the player in a play slot: the roster slot the line-up
// pick put there, or nobody.
PlayerSeasonStats* InPlaySlot(GameStatsBlock& block, const std::array<uint8_t, kLineupSlots>& lineup,
                              int playSlot) {
  // The line-up maps a play slot to a roster slot; a play slot out of range, or a roster slot of
  // kRosterSlots or more, gives nobody, and callers then skip that player's numbers.
  if (playSlot < 0 || playSlot >= kLineupSlots) return nullptr;
  uint8_t slot = lineup[static_cast<size_t>(playSlot)];
  return slot < kRosterSlots ? &block.players[slot] : nullptr;
}

// Reads a whole file into a block only when it is whole; the block is left
// as it was otherwise.
template <typename T>
bool LoadBlock(const std::string& path, T& block, bool& loaded, std::string& errors) {
  // Exactly sizeof(T) bytes are requested; each error is appended to `errors`, joined by "; ".
  std::vector<uint8_t> bytes(sizeof(T));
  std::string error;
  if (!ReadExactFile(path, bytes, &error)) {
    loaded = false;
    errors += (errors.empty() ? "" : "; ") + error;
    return false;
  }
  // The block is overwritten only after a successful read, so a failed load leaves the earlier
  // contents and clears `loaded`.
  std::memcpy(&block, bytes.data(), sizeof(T));
  loaded = true;
  return true;
}

}  // namespace

GameStatsTables::GameStatsTables() { Reset(); }

// Both loaded flags are cleared, so SaveStatistics writes neither season file until a load or
// create succeeds.
void GameStatsTables::Reset() {
  teams.fill(TeamRecord{});
  game.fill(GameStatsBlock{});
  seasonTeams.fill(TeamGameStats{});
  seasonPlayers.fill(PlayerSeasonStats{});
  seasonTeamsLoaded = false;
  seasonPlayersLoaded = false;
  offenseLineup.fill(kNoLineupSlot);
  defenseLineup.fill(kNoLineupSlot);
}

GameStatsTables& GameStats() { return g_stats; }

// Only the game blocks, the current play's stats and the clock's seconds are cleared; the season
// tables and team records stay.
void ResetGameStatistics() {
  g_stats.game.fill(GameStatsBlock{});
  CurrentPlayStats().Reset();
  Match().state.secondsLeft = 0;
}

void ClearPlayStatistics() { CurrentPlayStats().ClearForSnap(); }

// With a league loaded, its own team statistics path is used; otherwise the exhibition file is
// used.
std::string TeamStatsPath() {
  return LeagueLoaded() ? g_league.block.Path(LeaguePath::kSta)
                        : std::string(kExhibitionTeamStatsFile);
}

std::string PlayerStatsPath() {
  return LeagueLoaded() ? g_league.block.Path(LeaguePath::kInd)
                        : std::string(kExhibitionPlayerStatsFile);
}

// Both loads run even when the first fails, so each loaded flag reflects its own file and both
// errors are reported together.
bool LoadStatistics(std::string* error) {
  std::string errors;
  bool teams = LoadBlock(TeamStatsPath(), g_stats.seasonTeams, g_stats.seasonTeamsLoaded, errors);
  bool players =
      LoadBlock(PlayerStatsPath(), g_stats.seasonPlayers, g_stats.seasonPlayersLoaded, errors);
  if (teams && players) return true;
  return Fail(error, "statistics not loaded: " + errors);
}

bool SaveStatistics(std::string* error) {
  StagedFileSet staged;
  std::string skipped;
  bool any = false;
  // A block that was never read is not written over its file, but it counts as skipped and still
  // lets the other block be staged.
  auto stage = [&](const std::string& path, std::span<uint8_t> bytes, bool loaded) {
    if (!loaded) {
      skipped += (skipped.empty() ? "" : ", ") + path;
      return true;
    }
    any = true;
    return staged.Stage(ResolveGamePath(path), bytes, error);
  };
  if (!stage(TeamStatsPath(), BytesOf(g_stats.seasonTeams), g_stats.seasonTeamsLoaded) ||
      !stage(PlayerStatsPath(), BytesOf(g_stats.seasonPlayers), g_stats.seasonPlayersLoaded)) {
    LogWarning(error ? *error : "statistics not saved");
    return false;
  }
  // Commit runs only when something was staged. If the team block was loaded and the player block
  // was not, the team file is written and false is still returned, naming the player path.
  if (any && !staged.Commit(error)) {
    LogWarning(error ? *error : "statistics not saved");
    return false;
  }
  if (!skipped.empty()) {
    return Fail(error, "statistics not written to " + skipped + ", which could not be read");
  }
  return true;
}

// Both season tables are zeroed and written as new exhibition files; the loaded flags follow the
// outcome, so a failure also stops later saves.
bool CreateExhibitionStatistics(std::string* error) {
  g_stats.seasonTeams.fill(TeamGameStats{});
  g_stats.seasonPlayers.fill(PlayerSeasonStats{});
  StagedFileSet staged;
  bool ok = staged.Stage(ResolveGamePath(kExhibitionTeamStatsFile), BytesOf(g_stats.seasonTeams),
                         error) &&
            staged.Stage(ResolveGamePath(kExhibitionPlayerStatsFile),
                         BytesOf(g_stats.seasonPlayers), error) &&
            staged.Commit(error);
  g_stats.seasonTeamsLoaded = ok;
  g_stats.seasonPlayersLoaded = ok;
  if (!ok) LogWarning(error ? *error : "exhibition statistics not created");
  return ok;
}

// When both sides are the same club, only game[0] receives the record, and game[1] keeps what it
// held.
bool CopyWeekTeamStats(int club0, int club1, int week, std::string* error) {
  if (!CheckWeekCopy("CopyWeekTeamStats", club0, club1, week, error)) return false;
  g_stats.game[0].team = *WeekRecord(club0, week);
  if (club1 != club0) g_stats.game[1].team = *WeekRecord(club1, week);
  return true;
}

bool StoreWeekTeamStats(int club0, int club1, int week, std::string* error) {
  if (!CheckWeekCopy("StoreWeekTeamStats", club0, club1, week, error)) return false;
  *WeekRecord(club0, week) = g_stats.game[0].team;
  if (club1 != club0) *WeekRecord(club1, week) = g_stats.game[1].team;
  return true;
}

// An invalid club or week yields an empty record instead of an index outside the table.
TeamGameStats WeekTeamStats(int club, int week) {
  if (!ValidClub(club) || week < 0 || week >= static_cast<int>(kStatsWeeks)) return TeamGameStats{};
  return *WeekRecord(club, week);
}

// Outside a league the week is always 0.
int StatisticsWeek() { return LeagueLoaded() ? g_league.block.header.week : 0; }

// Season 0 counts weeks 0 to 20, any other season 0 to 19; week 20 is therefore counted only in
// season 0.
bool IsCountedWeek(int week, int season) { return week >= 0 && week < (season == 0 ? 21 : 20); }

bool MergeGameStatistics(std::string* error) {
  const auto& books = Playbooks().sides;
  for (int side = 0; side < 2; ++side) {
    TeamGameStats& r = g_stats.game[static_cast<size_t>(side)].team;
    const TeamPlaybook& b = books[static_cast<size_t>(side)];
    // Quarter, overtime and final scores are narrowed to bytes; `points` keeps the full score.
    for (int q = 0; q < 4; ++q) r.quarterPoints[q] = static_cast<uint8_t>(b.quarterPoints[q].Get());
    r.overtimePoints = static_cast<uint8_t>(b.overtimePoints.Get());
    r.finalScore = static_cast<uint8_t>(b.score.Get());
    r.points = b.score.Get();
  }

  // The result is set, not added: the match merges at half time and again
  // at the end, and the week's record carries the first visit's result into
  // the second.
  const int week = StatisticsWeek();
  const bool counted = IsCountedWeek(week, g_league.block.header.season);
  for (int side = 0; side < 2; ++side) {
    int mine = books[static_cast<size_t>(side)].score;
    int theirs = books[static_cast<size_t>(1 - side)].score;
    TeamGameStats& r = g_stats.game[static_cast<size_t>(side)].team;
    // In a counted week a 21–17 game gives side 0 won 1 and side 1 lost 1; in a week that is not
    // counted both sides get tied 1 and neither won nor lost.
    r.won = static_cast<int16_t>(counted && mine > theirs);
    r.lost = static_cast<int16_t>(counted && mine < theirs);
    r.tied = static_cast<int16_t>(!counted || mine == theirs);
  }

  const int club0 = books[0].clubIndex;
  const int club1 = books[1].clubIndex;
  bool ok = StoreWeekTeamStats(club0, club1, week, error);
  // Player totals are added only in a counted week. In a league the season rows are the clubs'
  // indexes; outside one, rows 0 and 1 hold the two sides.
  if (counted) {
    if (LeagueLoaded()) {
      MergePlayerStatistics(club0, club1);
    } else {
      MergePlayerStatistics(0, 1);
    }
  }
  return ok;
}

// Each roster slot's game numbers go into season entry row * kRosterSlots + slot; counts are added
// and longest plays keep the larger value. A side whose row is not a valid club is skipped with a
// warning.
void MergePlayerStatistics(int row0, int row1) {
  const int rows[2] = {row0, row1};
  for (int side = 0; side < 2; ++side) {
    int row = rows[side];
    if (!ValidClub(row)) {
      LogWarning("MergePlayerStatistics: row " + std::to_string(row) +
                 " is not a row of the player statistics; side " + std::to_string(side) +
                 " not merged");
      continue;
    }
    const TeamRecord& team = g_stats.teams[static_cast<size_t>(side)];
    const GameStatsBlock& game = g_stats.game[static_cast<size_t>(side)];
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      PlayerSeasonStats& s = g_stats.seasonPlayers[static_cast<size_t>(row * kRosterSlots + slot)];
      const PlayerSeasonStats& g = game.players[slot];
      Add(s.passAttempts, g.passAttempts);
      Add(s.completions, g.completions);
      Add(s.passingYards, g.passingYards);
      Add(s.passingTouchdowns, g.passingTouchdowns);
      Add(s.interceptionsThrown, g.interceptionsThrown);
      Add(s.rushes, g.rushes);
      Add(s.rushingYards, g.rushingYards);
      Add(s.rushingTouchdowns, g.rushingTouchdowns);
      Add(s.receptions, g.receptions);
      Add(s.receivingYards, g.receivingYards);
      Add(s.receivingTouchdowns, g.receivingTouchdowns);
      Add(s.extraPointsMade, g.extraPointsMade);
      Add(s.fieldGoalAttempts, g.fieldGoalAttempts);
      Add(s.fieldGoalsMade, g.fieldGoalsMade);
      Add(s.interceptions, g.interceptions);
      Add(s.sacks, g.sacks);
      KeepLongest(s.longestPass, g.longestPass);
      KeepLongest(s.longestRun, g.longestRun);
      KeepLongest(s.longestReception, g.longestReception);
      KeepLongest(s.longestFieldGoal, g.longestFieldGoal);
      KeepLongest(s.longestInterceptionReturn, g.longestInterceptionReturn);
      KeepLongest(s.longestPuntReturn, g.longestPuntReturn);
      KeepLongest(s.longestKickoffReturn, g.longestKickoffReturn);
      const PlayerRecord& p = team.players[slot];
      // The name is copied only when the record's pos is below 200; the jersey number is copied
      // always.
      if (p.pos < 200) s.name = p.name;
      s.jersey = p.num;
    }
  }
}

bool BeginGameStatistics(std::string* error) {
  ResetGameStatistics();
  // An exhibition starts with fresh files only in quarter 1; later in the game it loads what was
  // saved.
  const bool exhibitionStart = !LeagueLoaded() && Match().state.quarter == 1;
  bool ok = exhibitionStart ? CreateExhibitionStatistics(error) : LoadStatistics(error);
  const auto& books = Playbooks().sides;
  std::string copy_error;
  if (!CopyWeekTeamStats(books[0].clubIndex, books[1].clubIndex, StatisticsWeek(), &copy_error)) {
    // A copy failure replaces the message only when loading succeeded, so the first error is the
    // one kept; the result is false either way.
    if (ok && error) *error = copy_error;
    ok = false;
  }
  return ok;
}

bool EndGameStatistics(std::string* error) {
  std::string merge_error;
  // The merge runs before the save so the written files hold the result; the save is tried even
  // when the merge fails, and both messages are joined.
  bool merged = MergeGameStatistics(&merge_error);
  bool saved = SaveStatistics(error);
  if (!merged && error) *error = merge_error + (saved ? "" : "; " + *error);
  return merged && saved;
}

bool StoreGameResult(Schedule& schedule, std::string* error) {
  const auto& books = Playbooks().sides;
  const int clubs[2] = {books[0].clubIndex, books[1].clubIndex};
  const int scores[2] = {books[0].score, books[1].score};
  if (!ValidClub(clubs[0]) || !ValidClub(clubs[1])) {
    return Fail(error, "StoreGameResult: the game's clubs " + std::to_string(clubs[0]) + " and " +
                           std::to_string(clubs[1]) + " are not club indexes");
  }
  // The week comes from the league header; a refusal is logged but does not stop the team records
  // from being written.
  bool recorded = schedule.RecordResult(clubs[0], scores[0], clubs[1], scores[1],
                                        g_league.block.header.week, error);
  if (!recorded) LogWarning(error ? *error : "StoreGameResult: result not recorded");

  // The coaches' records follow only a result the schedule took.
  if (recorded && scores[0] != scores[1]) {
    int winner = scores[0] > scores[1] ? 0 : 1;
    for (int side = 0; side < 2; ++side) {
      TeamRecord& team = g_stats.teams[static_cast<size_t>(side)];
      for (CoachRecord* coach : {&team.offense_coach, &team.defense_coach}) {
        if (side == winner) {
          Add(coach->wins1, 1);
        } else {
          Add(coach->losses1, 1);
        }
      }
    }
  }
  // Fatigue is cleared for every player of both clubs, whether or not the schedule took the
  // result.
  for (TeamRecord& team : g_stats.teams) {
    for (PlayerRecord& p : team.players) p.fatigue = 0;
  }

  // Both clubs' records go into the team file in one rewrite.
  const std::string path = g_league.block.Path(LeaguePath::kTms);
  auto file = std::make_unique<TeamFile>();
  std::string file_error;
  // The whole team file is read first so the other clubs' records survive the rewrite; only the
  // two game clubs' entries are replaced.
  bool written = ReadLeagueFile(path, *file, &file_error);
  if (written) {
    for (int side = 0; side < 2; ++side) {
      (*file)[static_cast<size_t>(clubs[side])] = g_stats.teams[static_cast<size_t>(side)];
    }
    written = WriteLeagueFile(path, *file, &file_error);
  }
  if (!written) return Fail(error, "StoreGameResult: team records not written: " + file_error);
  // False when the file was not written; otherwise whether the schedule took the result.
  return recorded;
}

void UpdateFatigue(TeamRecord& team, const std::array<uint8_t, kRosterSlots>& onField,
                   bool inPossession) {
  for (int slot = 0; slot < kRosterSlots; ++slot) {
    PlayerRecord& p = team.players[slot];
    if (p.IsEmpty()) continue;
    // With a durability rating of 60, d is 40. On the field, fatigue 30 becomes 30 + 3 + 2 + 1 =
    // 36 (or 35 when steady); off it, 36 drops by 6 - 2 to 32. The result is clamped to 0–100, and
    // empty slots are skipped.
    const int d = 100 - p.RatingByte(Rating::kDur);
    int f = p.fatigue;
    if (onField[static_cast<size_t>(slot)]) {
      // The quarterback and the line tire more slowly while they have the
      // ball.
      const int group = p.Group();
      const bool steady = inPossession && (group == 0 || group == 5);
      f += f / 10 + (steady ? d / 35 : d / 20) + 1;
    } else {
      f -= 6 - d / 20;
    }
    p.fatigue = static_cast<uint8_t>(std::clamp(f, 0, 100));
  }
}

bool CountPlay(int penaltyId) {
  // A play with a penalty adds nothing, does not touch fatigue or injuries, and returns false.
  if (penaltyId != 0) return false;

  MatchState& m = Match().state;
  PlayStats& ps = CurrentPlayStats();
  // The low bit of the possession side picks the offence's block; the other side is the defence.
  const int o = m.possessionSide & 1;
  const int d = 1 - o;

  if (m.simulatedGame) {
    // In a simulated game the outcome is derived from the yards: at the 95 with a 7-yard gain, end
    // is 102, which is a touchdown, and a touchdown is never also a first down.
    const int end = m.yardLine + ps.yardsGained;
    ps.touchdown = end > 100;
    ps.safety = end < 0;
    ps.firstDown = ps.yardsGained >= m.yardsToGo && !ps.touchdown;
  }
  // A gain past the goal line counts to the goal line.
  const int y = m.yardLine + ps.yardsGained >= 100 ? 100 - m.yardLine : ps.yardsGained;

  GameStatsBlock& offense = g_stats.game[static_cast<size_t>(o)];
  GameStatsBlock& defense = g_stats.game[static_cast<size_t>(d)];
  auto atOffense = [&](int playSlot) { return InPlaySlot(offense, g_stats.offenseLineup, playSlot); };
  auto atDefense = [&](int playSlot) { return InPlaySlot(defense, g_stats.defenseLineup, playSlot); };
  const TeamPlaybook& book = Playbooks().sides[static_cast<size_t>(o)];
  const int play = book.currentPlay;
  // Each snap is counted in one way only: as a place kick, as a punt or kick-off, or otherwise as
  // a scrimmage play.
  bool kickPlay = false;

  // Place kicks.
  if (play == kPlaceKickPlay && !ps.kickBlocked && ps.kickerSlot >= 0 &&
      ps.kickerSlot < kLineupSlots) {
    kickPlay = true;
    if (PlayerSeasonStats* kicker = atOffense(ps.kickerSlot)) {
      // A pending extra point makes the kick an extra-point attempt; otherwise it is a field goal,
      // whose distance counts only when it is good.
      if (m.extraPointPending) {
        Add(kicker->extraPointAttempts, 1);
        Add(kicker->extraPointsMade, ps.kickGood);
      } else {
        Add(kicker->fieldGoalAttempts, 1);
        Add(kicker->fieldGoalsMade, ps.kickGood);
        if (ps.kickGood) KeepLongest(kicker->longestFieldGoal, ps.kickDistance);
      }
    }
  }

  // Punts and kick-offs.
  const bool punt = play == kPuntPlay;
  const bool kickoff = book.currentFormation == kKickoffFormation;
  if (!kickPlay && (punt || kickoff)) {
    kickPlay = true;
    // The returner is taken from the defence's line-up at the carrier slot, and a return is
    // measured with the capped y.
    PlayerSeasonStats* returner = atDefense(ps.carrierSlot);
    // A blocked punt adds no punt numbers.
    if (punt && !ps.kickBlocked) {
      Add(offense.team.punts, 1);
      Add(offense.team.puntYards, ps.kickDistance);
      if (PlayerSeasonStats* punter = atOffense(ps.kickerSlot)) {
        Add(punter->punts, 1);
        Add(punter->puntYards, ps.kickDistance);
        Add(punter->puntsInside20, ps.puntInside20);
        KeepLongest(punter->longestPunt, ps.kickDistance);
      }
      if (returner) {
        Add(returner->puntReturns, 1);
        KeepLongest(returner->longestPuntReturn, y);
      }
    } else if (kickoff && returner) {
      Add(returner->kickoffReturns, 1);
      KeepLongest(returner->longestKickoffReturn, y);
    }
  }

  if (!kickPlay) {
    TeamGameStats& team = offense.team;
    if (ps.passAttempt) {
      const bool intercepted = ps.interception != 0;
      // Only a caught pass scores for the passer; an interception returned
      // for a touchdown is the defence's.
      const int passingTouchdown = ps.touchdown && ps.passCompleted && !intercepted;
      Add(team.passAttempts, 1);
      Add(team.completions, ps.passCompleted);
      Add(team.passingTouchdowns, passingTouchdown);
      if (ps.firstDown) {
        Add(team.firstDowns, 1);
        Add(team.passingFirstDowns, 1);
      }
      Add(team.interceptionsThrown, ps.interception);
      if (!intercepted) Add(team.passingYards, y);
      // The passer is always whoever fills play slot 5 of the offence's line-up.
      if (PlayerSeasonStats* passer = atOffense(5)) {
        Add(passer->passingTouchdowns, passingTouchdown);
        Add(passer->passAttempts, 1);
        Add(passer->completions, ps.passCompleted);
        if (!intercepted) {
          Add(passer->passingYards, y);
          KeepLongest(passer->longestPass, y);
        }
        Add(passer->interceptionsThrown, ps.interception);
      }
      if (ps.passCompleted) {
        if (PlayerSeasonStats* receiver = atOffense(ps.carrierSlot)) {
          Add(receiver->receivingYards, y);
          Add(receiver->receptions, 1);
          // The receiver's touchdown is taken from the spot reached beyond 100.
          Add(receiver->receivingTouchdowns, m.yardLine + ps.yardsGained > 100);
          KeepLongest(receiver->longestReception, y);
        }
      }
    } else if (!ps.sack) {
      Add(team.rushes, 1);
      Add(team.rushingYards, y);
      if (ps.firstDown) {
        Add(team.rushingFirstDowns, 1);
        Add(team.firstDowns, 1);
      }
      Add(team.fumbles, ps.fumble);
      PlayerSeasonStats* rusher = atOffense(ps.carrierSlot);
      if (ps.touchdown) {
        Add(team.rushingTouchdowns, 1);
        if (rusher) Add(rusher->rushingTouchdowns, 1);
      }
      if (rusher) {
        Add(rusher->rushes, 1);
        Add(rusher->rushingYards, y);
        KeepLongest(rusher->longestRun, y);
      }
    }

    // The defence.
    if (ps.sack && !ps.passAttempt) {
      if (PlayerSeasonStats* sacker = atDefense(ps.sackerSlot)) Add(sacker->sacks, 1);
      Add(defense.team.sacks, 1);
      Add(defense.team.sackYards, -ps.yardsGained);
      Add(team.passingYards, ps.yardsGained);
    }
    if (ps.interception && !ps.passCompleted) {
      if (PlayerSeasonStats* interceptor = atDefense(ps.interceptorSlot)) {
        Add(interceptor->interceptions, 1);
        // A return is counted no farther than the line of scrimmage lay
        // from the goal.
        const int returned = std::min<int>(ps.returnYards, m.yardLine);
        // With returnYards 60 from the 30, the return counts as 30.
        KeepLongest(interceptor->longestInterceptionReturn, returned);
      }
    }
  }

  auto& sides = Playbooks().sideState;
  // Fatigue is updated after each counted snap, with the offence marked as having the ball and the
  // defence not.
  UpdateFatigue(g_stats.teams[static_cast<size_t>(o)], sides[static_cast<size_t>(o)].onFieldMarks,
                true);
  UpdateFatigue(g_stats.teams[static_cast<size_t>(d)], sides[static_cast<size_t>(d)].onFieldMarks,
                false);

  // An injury roll follows each counted snap.
  RollInjury();
  return true;
}

}  // namespace hm
