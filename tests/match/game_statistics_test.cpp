/*
 * Exercises the match statistics from one play up to the season files: CountPlay credits line-up
 * players and team totals for the side with the ball, UpdateFatigue tires players on the field and
 * rests the bench, MergeGameStatistics folds a game into a week's team records and the players'
 * season rows, and loading and saving refuse short files and leave both files whole when a write
 * fails. Every test works on shared global tables reached through GameStats(), Match() and
 * Playbooks(), which the StatsTest fixture sets up. A game's statistics run BeginGameStatistics,
 * then CountPlay for each play, then EndGameStatistics, which merges and saves, at half time and
 * again at the end.
 */
#include "match/game_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "league/record_file.h"
#include "tests/league/file_bytes.h"
#include "tests/league/schedule_fixture.h"
#include "tests/match/stats_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// Compares the raw bytes, padding included, so a test can show that a whole table was left exactly
// as it was.
template <typename T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Sums one counter over a side's 80 accumulators, so a test also sees that
// nobody else was credited.
int SideTotal(int side, le16s PlayerSeasonStats::*field) {
  int total = 0;
  for (const PlayerSeasonStats& p : GameStats().game[static_cast<size_t>(side)].players) {
    // The counters are le16s fields read through Get(), so the member pointer reaches the same
    // counter in every player of the side.
    total += (p.*field).Get();
  }
  return total;
}

// One CountPlay scenario: play sets up the state before counting, and check receives side 0's team
// totals as the offence and side 1's as the defence, as the loop below passes them.
struct PlayCase {
  const char* name;
  std::function<void(MatchState&, PlayStats&, TeamPlaybook& offenseBook)> play;
  std::function<void(const TeamGameStats& off, const TeamGameStats& def)> check;
};

TEST_F(StatsTest, CountPlayCreditsTheLineUpsPlayers) {
  const std::vector<PlayCase> cases = {
      {"a run from 65 gaining 50 counts 35 and scores",
       [](MatchState& m, PlayStats& ps, TeamPlaybook&) {
         m.simulatedGame = 1;
         // From the 65, a gain of 50 would reach 115; only the 35 yards to the goal line are
         // credited, and the run scores.
         m.yardLine = 65;
         ps.yardsGained = 50;
         ps.carrierSlot = 2;
       },
       [](const TeamGameStats& off, const TeamGameStats&) {
         EXPECT_EQ(OffenseStats(2).rushes, 1);
         EXPECT_EQ(OffenseStats(2).rushingYards, 35);
         EXPECT_EQ(OffenseStats(2).longestRun, 35);
         EXPECT_EQ(OffenseStats(2).rushingTouchdowns, 1);
         EXPECT_EQ(SideTotal(0, &PlayerSeasonStats::rushes), 1);
         EXPECT_EQ(off.rushes, 1);
         EXPECT_EQ(off.rushingYards, 35);
         EXPECT_EQ(off.rushingTouchdowns, 1);
         EXPECT_EQ(off.firstDowns, 0);  // a touchdown is no first down
         EXPECT_EQ(CurrentPlayStats().touchdown, 1);
       }},
      {"a catch reaching exactly 100 counts the yards but no receiving touchdown",
       [](MatchState& m, PlayStats& ps, TeamPlaybook&) {
         m.simulatedGame = 1;
         // 60 + 40 lands exactly on 100; unlike the run above, this catch earns the full 40 yards
         // and a first down but no touchdown.
         m.yardLine = 60;
         ps.passAttempt = 1;
         ps.passCompleted = 1;
         ps.yardsGained = 40;
         ps.carrierSlot = 7;
       },
       [](const TeamGameStats& off, const TeamGameStats&) {
         EXPECT_EQ(OffenseStats(7).receptions, 1);
         EXPECT_EQ(OffenseStats(7).receivingYards, 40);
         EXPECT_EQ(OffenseStats(7).longestReception, 40);
         EXPECT_EQ(OffenseStats(7).receivingTouchdowns, 0);
         EXPECT_EQ(OffenseStats(5).passAttempts, 1);  // the passer stands in slot 5
         EXPECT_EQ(OffenseStats(5).completions, 1);
         EXPECT_EQ(OffenseStats(5).passingYards, 40);
         EXPECT_EQ(OffenseStats(5).longestPass, 40);
         EXPECT_EQ(off.passingYards, 40);
         EXPECT_EQ(off.passingFirstDowns, 1);
         EXPECT_EQ(off.firstDowns, 1);
         EXPECT_EQ(off.passingTouchdowns, 0);
       }},
      {"a sack", [](MatchState&, PlayStats& ps, TeamPlaybook&) {
         ps.sack = 1;
         // The sack's loss goes to the offence's passing yards as -7 and to the defence's sack
         // yards as 7, while the play counts as neither a rush nor a pass attempt.
         ps.yardsGained = -7;
         ps.sackerSlot = 3;
         ps.carrierSlot = 5;
       },
       [](const TeamGameStats& off, const TeamGameStats& def) {
         EXPECT_EQ(DefenseStats(3).sacks, 1);
         EXPECT_EQ(def.sacks, 1);
         EXPECT_EQ(def.sackYards, 7);
         EXPECT_EQ(off.passingYards, -7);
         EXPECT_EQ(off.rushes, 0);
         EXPECT_EQ(off.passAttempts, 0);
       }},
      {"an interception and its return, held to the line of scrimmage",
       [](MatchState& m, PlayStats& ps, TeamPlaybook&) {
         m.yardLine = 20;
         ps.passAttempt = 1;
         ps.interception = 1;
         ps.interceptorSlot = 4;
         // A 30-yard return from the 20 is credited as a longest return of 20.
         ps.returnYards = 30;
         ps.touchdown = 1;  // returned all the way: not the passer's touchdown
       },
       [](const TeamGameStats& off, const TeamGameStats&) {
         EXPECT_EQ(DefenseStats(4).interceptions, 1);
         EXPECT_EQ(DefenseStats(4).longestInterceptionReturn, 20);
         EXPECT_EQ(OffenseStats(5).interceptionsThrown, 1);
         EXPECT_EQ(OffenseStats(5).passAttempts, 1);
         EXPECT_EQ(OffenseStats(5).passingTouchdowns, 0);
         EXPECT_EQ(off.interceptionsThrown, 1);
         EXPECT_EQ(off.passingTouchdowns, 0);
         EXPECT_EQ(off.completions, 0);
       }},
      {"a good field goal", [](MatchState&, PlayStats& ps, TeamPlaybook& book) {
         // With current play 490 the play is counted as a kick, so the kicker's slot is credited
         // and the offence gets no rush.
         book.currentPlay = 490;
         ps.kickerSlot = 9;
         ps.kickGood = 1;
         ps.kickDistance = 47;
       },
       [](const TeamGameStats& off, const TeamGameStats&) {
         EXPECT_EQ(OffenseStats(9).fieldGoalAttempts, 1);
         EXPECT_EQ(OffenseStats(9).fieldGoalsMade, 1);
         EXPECT_EQ(OffenseStats(9).longestFieldGoal, 47);
         EXPECT_EQ(OffenseStats(9).extraPointAttempts, 0);
         EXPECT_EQ(off.rushes, 0);
       }},
      {"a blocked field goal is no attempt, and counts as a run",
       [](MatchState&, PlayStats& ps, TeamPlaybook& book) {
         book.currentPlay = 490;
         ps.kickerSlot = 9;
         // A blocked kick credits no field goal attempt and no longest kick to anyone, but the
         // team is given a rush.
         ps.kickBlocked = 1;
         ps.kickDistance = 47;
       },
       [](const TeamGameStats& off, const TeamGameStats&) {
         EXPECT_EQ(SideTotal(0, &PlayerSeasonStats::fieldGoalAttempts), 0);
         EXPECT_EQ(OffenseStats(9).longestFieldGoal, 0);
         EXPECT_EQ(off.rushes, 1);
       }},
      {"an extra point", [](MatchState& m, PlayStats& ps, TeamPlaybook& book) {
         // extraPointPending turns the same kick into an extra point attempt, so no field goal or
         // longest field goal is counted.
         m.extraPointPending = 1;
         book.currentPlay = 490;
         ps.kickerSlot = 9;
         ps.kickGood = 1;
         ps.kickDistance = 20;
       },
       [](const TeamGameStats&, const TeamGameStats&) {
         EXPECT_EQ(OffenseStats(9).extraPointAttempts, 1);
         EXPECT_EQ(OffenseStats(9).extraPointsMade, 1);
         EXPECT_EQ(OffenseStats(9).fieldGoalAttempts, 0);
         EXPECT_EQ(OffenseStats(9).longestFieldGoal, 0);
       }},
      {"a punt inside the 20 and its return", [](MatchState&, PlayStats& ps, TeamPlaybook& book) {
         // Play 484 is counted as a punt: the kicker gets the punt and the carrier slot is
         // credited on the defence's line-up as a punt return.
         book.currentPlay = 484;
         ps.kickerSlot = 10;
         ps.kickDistance = 45;
         ps.puntInside20 = 1;
         ps.carrierSlot = 8;  // the receiving side's returner
         ps.yardsGained = 6;
       },
       [](const TeamGameStats& off, const TeamGameStats&) {
         EXPECT_EQ(off.punts, 1);
         EXPECT_EQ(off.puntYards, 45);
         EXPECT_EQ(OffenseStats(10).punts, 1);
         EXPECT_EQ(OffenseStats(10).puntYards, 45);
         EXPECT_EQ(OffenseStats(10).puntsInside20, 1);
         EXPECT_EQ(OffenseStats(10).longestPunt, 45);
         EXPECT_EQ(DefenseStats(8).puntReturns, 1);
         EXPECT_EQ(DefenseStats(8).longestPuntReturn, 6);
         EXPECT_EQ(off.rushes, 0);
       }},
      {"a kick-off return's longest", [](MatchState&, PlayStats& ps, TeamPlaybook& book) {
         // Formation 12 is counted as a kick-off; a return of 40 replaces the returner's earlier
         // longest of 25, and only the defence's slot 9 is credited.
         book.currentFormation = 12;
         DefenseStats(9).longestKickoffReturn = 25;
         ps.carrierSlot = 9;
         ps.yardsGained = 40;
       },
       [](const TeamGameStats& off, const TeamGameStats&) {
         EXPECT_EQ(DefenseStats(9).kickoffReturns, 1);
         EXPECT_EQ(DefenseStats(9).longestKickoffReturn, 40);
         EXPECT_EQ(off.rushes, 0);
       }},
      {"a rusher in an empty play slot credits nobody",
       [](MatchState&, PlayStats& ps, TeamPlaybook&) {
         // The team total still rises while no player on the side gets the rush.
         GameStats().offenseLineup[3] = kNoLineupSlot;
         ps.carrierSlot = 3;
         ps.yardsGained = 4;
       },
       [](const TeamGameStats& off, const TeamGameStats&) {
         EXPECT_EQ(off.rushes, 1);
         EXPECT_EQ(SideTotal(0, &PlayerSeasonStats::rushes), 0);
       }},
  };
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Called before each case so that no case's credits or settings carry into the next.
    Prepare();
    // Side 0's playbook is passed as the offence's book, matching the default possession the other
    // cases rely on.
    c.play(Match().state, CurrentPlayStats(), Playbooks().sides[0]);
    ASSERT_TRUE(CountPlay(0));
    c.check(GameStats().game[0].team, GameStats().game[1].team);
  }
}

// Line-up slot 2 is credited to roster slot kOffenseFirstSlot + 2 of side 1's accumulators, while
// side 0 gets nothing.
TEST_F(StatsTest, TheSideWithTheBallIsTheOffence) {
  // Side 1 has the ball: its players are credited through the offence's
  // line-up.
  Match().state.possessionSide = 1;
  CurrentPlayStats().carrierSlot = 2;
  CurrentPlayStats().yardsGained = 3;
  ASSERT_TRUE(CountPlay(0));
  EXPECT_EQ(GameStats().game[1].team.rushes, 1);
  EXPECT_EQ(GameStats().game[1].players[kOffenseFirstSlot + 2].rushes, 1);
  EXPECT_EQ(GameStats().game[0].team.rushes, 0);
}

TEST_F(StatsTest, APenaltyPlayChangesNothing) {
  // Marks every player as on the field and sets fatigue to 30, so any fatigue change, injury or
  // random roll would show in the comparisons below.
  Playbooks().sideState[0].onFieldMarks.fill(1);
  Offense(0).fatigue = 30;
  Defense(0).fatigue = 30;
  const auto teams = GameStats().teams;
  const auto game = GameStats().game;
  const uint32_t rand_state = GameRand().State();
  CurrentPlayStats().carrierSlot = 2;
  CurrentPlayStats().yardsGained = 12;

  // CountPlay(7) returns false, in contrast to the true that CountPlay(0) gives in the other
  // tests.
  EXPECT_FALSE(CountPlay(7));
  EXPECT_TRUE(SameBytes(teams, GameStats().teams));  // no fatigue, no injury
  EXPECT_TRUE(SameBytes(game, GameStats().game));
  EXPECT_EQ(GameRand().State(), rand_state);         // no roll at all
}

// In the worked sums, 40 is 100 minus the durability of 60; that same rule gives the rest of 1 at
// durability 0, as 6 - 100/20.
TEST_F(StatsTest, FatigueByGroupOnTheFieldAndOnTheBench) {
  struct Case {
    int group;
    int durability;
    int fatigue;
    bool onField;
    bool inPossession;
    int expected;
  };
  const Case cases[] = {
      {4, 60, 50, true, true, 58},    // 50 + 5 + 40/20 + 1
      {0, 60, 50, true, true, 57},    // a quarterback with the ball: 40/35
      {5, 60, 50, true, true, 57},    // so does the line
      {5, 60, 50, true, false, 58},   // but not while defending
      {4, 100, 95, true, true, 100},  // capped
      {4, 60, 50, false, true, 46},   // rests 6 - 40/20
      {4, 60, 2, false, true, 0},     // never below 0
      {4, 0, 10, false, false, 9},    // the least durable rests 1
  };
  for (const Case& c : cases) {
    TeamRecord team;
    // Every slot starts empty so that slot 3 is the only player, and its group is given as a
    // position of group * 10, for example 40 for group 4.
    for (PlayerRecord& p : team.players) p.pos = kEmptySlot;
    PlayerRecord& p = team.players[3];
    p.pos = static_cast<uint8_t>(c.group * 10);
    p.RatingByte(Rating::kDur) = static_cast<uint8_t>(c.durability);
    p.fatigue = static_cast<uint8_t>(c.fatigue);
    // Slot 4 stays empty; its fatigue of 77 must not move.
    team.players[4].fatigue = 77;  // an empty slot is left alone
    std::array<uint8_t, kRosterSlots> onField{};
    onField[3] = c.onField;
    UpdateFatigue(team, onField, c.inPossession);
    EXPECT_EQ(p.fatigue, c.expected) << "group " << c.group << " fatigue " << c.fatigue;
    EXPECT_EQ(team.players[4].fatigue, 77);
  }
}

TEST_F(StatsTest, CountPlayTiresTheFieldAndRestsTheBench) {
  // The marked offence slot 1 rises from 50 to 58, the same numbers as the first fatigue case,
  // while unmarked slot 2 rests to 46 and a defender at 0 stays at 0.
  Playbooks().sideState[0].onFieldMarks[kOffenseFirstSlot + 1] = 1;  // a WR of the offence
  Offense(1).fatigue = 50;
  Offense(2).fatigue = 50;
  ASSERT_TRUE(CountPlay(0));
  EXPECT_EQ(Offense(1).fatigue, 58);
  EXPECT_EQ(Offense(2).fatigue, 46);
  EXPECT_EQ(Defense(2).fatigue, 0);
}

TEST(CountedWeeksTest, FirstSeasonCountsOneWeekMore) {
  // The arguments are the week and then the season: season 0 counts weeks 0 to 20, and later
  // seasons count weeks 0 to 19.
  EXPECT_TRUE(IsCountedWeek(0, 0));
  EXPECT_TRUE(IsCountedWeek(20, 0));
  EXPECT_FALSE(IsCountedWeek(21, 0));
  EXPECT_TRUE(IsCountedWeek(19, 3));
  EXPECT_FALSE(IsCountedWeek(20, 3));
}

class MergeTest : public StatsTest {
 protected:
  // A league game in week 3 that the visitor wins 17-10; its 17 is 7 + 7 over the quarters plus 3
  // in overtime. The runner has 5 rushes and a longest run of 12 in this game, against 10 rushes
  // and a longest of 20 in the season so far.
  void Prepare() override {
    StatsTest::Prepare();
    g_league.block.header.league_kind = 1;
    g_league.block.header.week = 3;
    TeamPlaybook& visitor = Playbooks().sides[0];
    visitor.quarterPoints[0] = 7;
    visitor.quarterPoints[2] = 7;
    visitor.overtimePoints = 3;
    visitor.score = 17;
    Playbooks().sides[1].score = 10;
    Offense(2).name.SetStr("A. RUNNER");
    OffenseStats(2).rushes = 5;
    OffenseStats(2).longestRun = 12;
    OffenseStats(2).longestKickoffReturn = 60;
    Season(kOffenseClub, kOffenseFirstSlot + 2).rushes = 10;
    Season(kOffenseClub, kOffenseFirstSlot + 2).longestRun = 20;
  }
  // Rows hold kRosterSlots players each; a league game uses the club's number as the row, while an
  // exhibition uses rows 0 and 1.
  static PlayerSeasonStats& Season(int row, int slot) {
    return GameStats().seasonPlayers[static_cast<size_t>(row * kRosterSlots + slot)];
  }
  // Team records are laid out week by week, with kClubCount clubs in each week.
  static TeamGameStats& Week(int week, int club) {
    return GameStats().seasonTeams[static_cast<size_t>(week * kClubCount + club)];
  }
};

TEST_F(MergeTest, ACountedWeekGivesTheResultAndAddsThePlayers) {
  ASSERT_TRUE(MergeGameStatistics());
  const TeamGameStats& visitor = Week(3, kOffenseClub);
  const TeamGameStats& home = Week(3, kDefenseClub);
  EXPECT_EQ(visitor.won, 1);
  EXPECT_EQ(visitor.lost, 0);
  EXPECT_EQ(home.lost, 1);
  EXPECT_EQ(home.tied, 0);
  EXPECT_EQ(visitor.points, 17);
  EXPECT_EQ(visitor.finalScore, 17);
  EXPECT_EQ(visitor.quarterPoints[2], 7);
  EXPECT_EQ(visitor.overtimePoints, 3);

  const PlayerSeasonStats& runner = Season(kOffenseClub, kOffenseFirstSlot + 2);
  // Counters add up (10 + 5 = 15), while each longest keeps the larger of the season's and the
  // game's.
  EXPECT_EQ(runner.rushes, 15);
  EXPECT_EQ(runner.longestRun, 20);             // the season's longer run stands
  EXPECT_EQ(runner.longestKickoffReturn, 60);   // the game's longer return replaces it
  EXPECT_EQ(runner.name.Str(), "A. RUNNER");
  EXPECT_EQ(runner.jersey, kOffenseFirstSlot + 2);
  // An empty slot gets its jersey byte but keeps its name.
  Season(kOffenseClub, 70).name.SetStr("GONE");
  // After this second merge the win is still 1, so the result is set rather than added.
  ASSERT_TRUE(MergeGameStatistics());
  EXPECT_EQ(Season(kOffenseClub, 70).name.Str(), "GONE");
  EXPECT_EQ(Season(kOffenseClub, 70).jersey, 70);
  // Merged again (half time, then the end), the result is still one win.
  EXPECT_EQ(Week(3, kOffenseClub).won, 1);
}

TEST_F(MergeTest, OutsideTheCountedWeeksEveryGameIsTied) {
  struct Case {
    int season;
    int week;
  };
  // Week 21 of season 0 and week 20 of season 2 both fall outside the counted weeks, so both sides
  // are recorded as tied and no player counts are merged.
  for (Case c : {Case{0, 21}, Case{2, 20}}) {
    Prepare();
    g_league.block.header.season = static_cast<uint8_t>(c.season);
    g_league.block.header.week = static_cast<uint8_t>(c.week);
    ASSERT_TRUE(MergeGameStatistics());
    EXPECT_EQ(Week(c.week, kOffenseClub).won, 0);
    EXPECT_EQ(Week(c.week, kOffenseClub).tied, 1);
    EXPECT_EQ(Week(c.week, kDefenseClub).lost, 0);
    EXPECT_EQ(Week(c.week, kDefenseClub).tied, 1);
    EXPECT_EQ(Season(kOffenseClub, kOffenseFirstSlot + 2).rushes, 10);  // not merged
  }
}

TEST_F(MergeTest, AnExhibitionUsesWeek0AndRows0And1) {
  g_league.block.header.league_kind = 0;
  ASSERT_TRUE(MergeGameStatistics());
  EXPECT_EQ(Week(0, kOffenseClub).won, 1);
  // Side 0's runner lands in row 0, and the club's own row keeps its 10.
  EXPECT_EQ(Season(0, kOffenseFirstSlot + 2).rushes, 5);
  EXPECT_EQ(Season(kOffenseClub, kOffenseFirstSlot + 2).rushes, 10);
}

TEST_F(StatsTest, OneClubOnBothSidesKeepsOneRecord) {
  GameStatsTables& t = GameStats();
  t.seasonTeams[2 * kClubCount + 29].rushes = 8;
  // With club 29 on both sides, side 0 receives the stored record and side 1 starts from zero.
  ASSERT_TRUE(CopyWeekTeamStats(29, 29, 2));
  EXPECT_EQ(t.game[0].team.rushes, 8);
  EXPECT_EQ(t.game[1].team.rushes, 0);  // the second side's own record
  t.game[0].team.rushes = 9;
  t.game[1].team.rushes = 4;
  // Only side 0's 9 is stored, and the record just after it is left alone.
  ASSERT_TRUE(StoreWeekTeamStats(29, 29, 2));
  EXPECT_EQ(t.seasonTeams[2 * kClubCount + 29].rushes, 9);
  EXPECT_EQ(t.seasonTeams[3 * kClubCount + 0].rushes, 0);  // next week's club 0 untouched

  // A week outside the file copies and stores nothing, and says so.
  const auto before = t.seasonTeams;
  std::string error;
  // Weeks 26 and 255 are both refused, the error names the week, and neither the game record nor
  // the season table changes.
  EXPECT_FALSE(StoreWeekTeamStats(29, 3, 26, &error));
  EXPECT_NE(error.find("week 26"), std::string::npos) << error;
  EXPECT_FALSE(CopyWeekTeamStats(1, 3, 255, &error));
  EXPECT_EQ(t.game[0].team.rushes, 9);
  EXPECT_TRUE(SameBytes(before, t.seasonTeams));
}

class StatsFilesTest : public StatsTest {
 protected:
  // Switches to league mode and points the two statistics paths at the test's own files.
  void UseLeague() {
    g_league.block.header.league_kind = 1;
    g_league.block.SetPath(LeaguePath::kSta, "game/data/TMP_LGE.STA");
    g_league.block.SetPath(LeaguePath::kInd, "game/data/TMP_LGE.IND");
  }
};

TEST_F(StatsFilesTest, AnExhibitionCreatesBothFilesAndWritesRows0And1) {
  GameStats().seasonPlayers[5].rushes = 3;
  // Creates the exhibition team file at 49140 bytes and the player file at 249600 bytes, and
  // clears the season player rows that were in memory.
  ASSERT_TRUE(CreateExhibitionStatistics());
  EXPECT_EQ(fs::file_size(Data() / "exteam.sta"), 49140u);
  EXPECT_EQ(fs::file_size(Data() / "exind.sta"), 249600u);
  EXPECT_EQ(GameStats().seasonPlayers[5].rushes, 0);

  GameStats().game[1].players[7].receptions = 4;
  OffenseStats(2).rushes = 6;
  Playbooks().sides[0].score = 3;
  // Merge, save, reset and load show the exhibition's two sides coming back from rows 0 and 1.
  ASSERT_TRUE(MergeGameStatistics());
  ASSERT_TRUE(SaveStatistics());
  GameStats().Reset();
  ASSERT_TRUE(LoadStatistics());
  EXPECT_EQ(GameStats().seasonPlayers[kOffenseFirstSlot + 2].rushes, 6);       // row 0
  EXPECT_EQ(GameStats().seasonPlayers[kRosterSlots + 7].receptions, 4);        // row 1
  EXPECT_EQ(GameStats().seasonTeams[kOffenseClub].won, 1);
}

TEST_F(StatsFilesTest, AShortFileIsRefusedByNameAndNeverOverwritten) {
  UseLeague();
  const std::vector<uint8_t> short_sta(100, 7);
  WriteFileBytes(Data() / "TMP_LGE.STA", short_sta);
  WriteFileBytes(Data() / "TMP_LGE.IND", std::vector<uint8_t>(kPlayerStatsFileSize, 0));

  std::string error;
  // The 100-byte team file is refused by name, yet the player file of the right size still loads.
  EXPECT_FALSE(LoadStatistics(&error));
  EXPECT_NE(error.find("TMP_LGE.STA"), std::string::npos) << error;
  EXPECT_TRUE(GameStats().seasonPlayersLoaded);

  GameStats().seasonPlayers[1].sacks = 2;
  // Saving also names the short team file and leaves it byte for byte as it was, while the player
  // file is still written.
  EXPECT_FALSE(SaveStatistics(&error));
  EXPECT_NE(error.find("TMP_LGE.STA"), std::string::npos) << error;
  EXPECT_EQ(ReadFileBytes(Data() / "TMP_LGE.STA"), short_sta);
  PlayerSeasonStats saved;
  ASSERT_TRUE(ReadRecord(std::span<const uint8_t>(ReadFileBytes(Data() / "TMP_LGE.IND")),
                         kPlayerSeasonStatsSize, saved));
  EXPECT_EQ(saved.sacks, 2);  // the readable file is still saved
}

TEST_F(StatsFilesTest, AFailedSaveLeavesBothFilesWhole) {
  UseLeague();
  const std::vector<uint8_t> sta(kTeamStatsFileSize, 1);
  const std::vector<uint8_t> ind(kPlayerStatsFileSize, 2);
  WriteFileBytes(Data() / "TMP_LGE.STA", sta);
  WriteFileBytes(Data() / "TMP_LGE.IND", ind);
  ASSERT_TRUE(LoadStatistics());
  GameStats().seasonTeams[0].rushes = 99;
  GameStats().seasonPlayers[0].rushes = 99;
  // The player file's new contents cannot be synced, wherever they are staged.
  SetAtomicWriteHook([](const fs::path& target, const char* step) {
    return !(target.filename().string().find("TMP_LGE.IND") != std::string::npos &&
             std::string(step) == "sync");
  });
  std::string error;
  EXPECT_FALSE(SaveStatistics(&error));
  EXPECT_NE(error.find("TMP_LGE.IND"), std::string::npos) << error;
  // The team file keeps its old bytes even though only the player file's write failed.
  EXPECT_EQ(ReadFileBytes(Data() / "TMP_LGE.STA"), sta);
  EXPECT_EQ(ReadFileBytes(Data() / "TMP_LGE.IND"), ind);
}

TEST_F(StatsFilesTest, AnExhibitionGoesOnFromItsFirstHalfAfterHalfTime) {
  Match().state.quarter = 1;
  // Quarter 1 begins a fresh game.
  ASSERT_TRUE(BeginGameStatistics());
  CurrentPlayStats().carrierSlot = 2;
  CurrentPlayStats().yardsGained = 5;
  ASSERT_TRUE(CountPlay(0));
  Playbooks().sides[0].score = 7;
  ASSERT_TRUE(EndGameStatistics());  // half time

  // The second half loads what the first half wrote: nothing is created anew.
  Match().state.quarter = 3;
  // At quarter 3 the game's team record comes back with the first half's rush, while the players'
  // game tables start at zero; their first-half credits already went into the season rows at half
  // time.
  ASSERT_TRUE(BeginGameStatistics());
  EXPECT_EQ(GameStats().game[0].team.rushes, 1);
  EXPECT_EQ(GameStats().game[0].players[kOffenseFirstSlot + 2].rushes, 0);
  CurrentPlayStats().Reset();
  CurrentPlayStats().carrierSlot = 2;
  CurrentPlayStats().yardsGained = 3;
  ASSERT_TRUE(CountPlay(0));
  Playbooks().sides[1].score = 10;
  ASSERT_TRUE(EndGameStatistics());  // the end

  GameStats().Reset();
  ASSERT_TRUE(LoadStatistics());
  const TeamGameStats& visitor = GameStats().seasonTeams[kOffenseClub];
  // Team rushes are 1 + 1 and yards are 5 + 3; the visitor's 7 against 10 is a loss.
  EXPECT_EQ(visitor.rushes, 2);
  EXPECT_EQ(visitor.rushingYards, 8);
  EXPECT_EQ(visitor.won, 0);
  EXPECT_EQ(visitor.lost, 1);
  EXPECT_EQ(GameStats().seasonTeams[kDefenseClub].won, 1);
  // Had the first half's player credit been merged a second time, this would read 3.
  EXPECT_EQ(GameStats().seasonPlayers[kOffenseFirstSlot + 2].rushes, 2);  // one a half
}

TEST_F(StatsTest, StoreGameResultRecordsTheGameAndWritesBothClubs) {
  g_league.block.header.league_kind = 1;
  g_league.block.SetPath(LeaguePath::kSch, "game/data/TMP_LGE.SCH");
  g_league.block.SetPath(LeaguePath::kTms, "game/data/TMP_LGE.TMS");
  // The schedule has one game: kOffenseClub visiting kDefenseClub in week 0.
  ASSERT_TRUE(WriteFileAtomic(Data() / "TMP_LGE.SCH",
                              EncodeScheduleFile(OneGameAWeek({{kOffenseClub, 0, kDefenseClub, 0}}))));
  auto file = std::make_unique<TeamFile>();
  (*file)[0].players[0].fatigue = 44;
  ASSERT_TRUE(WriteLeagueFile("game/data/TMP_LGE.TMS", *file));

  Playbooks().sides[0].score = 21;
  Playbooks().sides[1].score = 24;
  Offense(1).fatigue = 60;
  GameStats().teams[1].offense_coach.wins1 = 5;
  GameStats().teams[0].defense_coach.losses1 = 2;
  Schedule schedule;
  std::string error;
  // The home side wins 24-21, so the home coaches each gain a win (5 to 6 and 0 to 1) and the
  // visitor's coaches each gain a loss (2 to 3 and 0 to 1).
  ASSERT_TRUE(StoreGameResult(schedule, &error)) << error;

  ASSERT_TRUE(ReadLeagueFile("game/data/TMP_LGE.TMS", *file));
  EXPECT_EQ((*file)[kDefenseClub].offense_coach.wins1, 6);
  EXPECT_EQ((*file)[kDefenseClub].defense_coach.wins1, 1);
  EXPECT_EQ((*file)[kOffenseClub].defense_coach.losses1, 3);
  EXPECT_EQ((*file)[kOffenseClub].offense_coach.losses1, 1);
  // Slot 1 ended the game at fatigue 60, but the club file records 0 for it.
  EXPECT_EQ((*file)[kOffenseClub].players[kOffenseFirstSlot + 1].fatigue, 0);
  EXPECT_EQ((*file)[0].players[0].fatigue, 44);  // other clubs untouched
  Schedule loaded;
  // A new Schedule finds no open game for the visitor in week 0, so the game is recorded as
  // played.
  EXPECT_EQ(loaded.FindTeamGame(kOffenseClub, 0), Schedule::kNoOpenGame);  // played
}

}  // namespace
}  // namespace hm
