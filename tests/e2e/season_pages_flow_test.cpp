// The computer's season pages through the real application: the schedule
// (the week buttons, the play-off notice, a later season's short list, the
// club's own season with its bye), the scouting report (the next unplayed
// game weeks ahead, the shares of a written tally on both sides, no
// opponent after the last game), the stadium (a plan confirmed, dropped
// and refused, prices at their limits) and the game results of a league
// game after it and of an exhibition. Each page is saved as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/screen_factory.h"
#include "framework/sound_channel.h"
#include "league/front_office_data.h"
#include "league/league_file_set.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "match/game_statistics.h"
#include "match/match_registry.h"
#include "match/match_state.h"
#include "match/game_options_panel.h"
#include "match/pre_game_screen.h"
#include "office/computer_pages.h"
#include "office/game_results_panel.h"
#include "office/schedule_panel.h"
#include "office/scouting_report_panel.h"
#include "office/stadium_panel.h"
#include "playbook/play_setup.h"
#include "season/season_calendar_screen.h"
#include "season/season_registry.h"
#include "tests/e2e/flow_league.h"
#include "tests/e2e/saved_league.h"

namespace hm {
namespace {

namespace sp = schedule_page;
namespace sc = scouting_page;
namespace st = stadium_page;

constexpr int kSeasonPagesClub = 12;
constexpr int kPastTheGame = 5;  // the match's quarter once a game is over

class SeasonPagesFlow : public test::SavedLeagueFlow {
 protected:
  SeasonPagesFlow() : SavedLeagueFlow("season_pages", "SEASONS", kSeasonPagesClub, 47) {}

  void ToTheComputer() {
    LoadTheLeague();
    OpenTheComputer();
  }
  void Step(int x, int y) {
    Click(x, y);
    Wait(3);
  }
};

// --- the schedule ---------------------------------------------------------------

constexpr int kByeWeek = 8;

// Game `index` of the week, in the schedule file, between other clubs.
void SetGame(int week, int index, uint8_t visitor, uint8_t home) {
  const auto path = ResolveGamePath(g_league.block.Path(LeaguePath::kSch));
  std::vector<uint8_t> file;
  std::string why;
  ASSERT_TRUE(ReadWholeFile(path, file, &why)) << why;
  ScheduleHeader header;
  std::vector<uint8_t> body;
  ScheduleIndex index_of;
  ASSERT_TRUE(ParseScheduleFile(file, "fixture", header, body, index_of, &why)) << why;
  ASSERT_LT(index, index_of.weeks[size_t(week)].games);
  const size_t at = sizeof(ScheduleHeader) + index_of.weeks[size_t(week)].first_game + sizeof(ScheduleGame) * size_t(index);
  file[at + offsetof(ScheduleGame, visitor)] = visitor;
  file[at + offsetof(ScheduleGame, home)] = home;
  ASSERT_TRUE(WriteFileAtomic(path, file, &why)) << why;
}

// The user's game of the week becomes his bye: its home club no club.
void GiveTheUserABye(int week) {
  Schedule schedule;
  ASSERT_TRUE(schedule.Load());
  for (int i = 0; i < schedule.GameCount(week); ++i) {
    if (schedule.Game(week, i).Involves(kSeasonPagesClub)) SetGame(week, i, kSeasonPagesClub, kScheduleNoClub);
  }
}

TEST_F(SeasonPagesFlow, TheScheduleByWeekAndTheClubsSeason) {
  ToTheComputer();
  Check([] { GiveTheUserABye(kByeWeek); });
  Bar(184);
  Capture("01-schedule");
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kSchedule);
    ASSERT_NE(PageOf<SchedulePanel>(), nullptr);
    EXPECT_EQ(PageOf<SchedulePanel>()->ShownView(), sp::kNoView);
  });
  Click(509, 92);  // the league's schedule, five frames on
  Wait(6);
  Capture("02-league-view");
  Check([] { EXPECT_EQ(PageOf<SchedulePanel>()->ShownView(), 0); });
  Click(26 + 32 * kByeWeek + 15, 146);  // the user's bye week: his game left out
  Wait(2);
  Capture("03-week-of-the-bye");
  Check([] {
    Schedule schedule;
    ASSERT_TRUE(schedule.Load());
    int games = 0;
    for (int i = 0; i < schedule.GameCount(kByeWeek); ++i) games += schedule.Game(kByeWeek, i).Playable();
    EXPECT_EQ(schedule.GameCount(kByeWeek), 15);
    EXPECT_EQ(PageOf<SchedulePanel>()->ChosenWeekButton(), sp::kFirstWeek + kByeWeek);
    EXPECT_EQ(int(PageOf<SchedulePanel>()->Lines().size()), games);
    EXPECT_EQ(games, 14);
  });
  Click(349, 165);  // the play-offs, not under way
  Wait(2);
  Capture("04-no-playoffs");
  Check([] {
    EXPECT_EQ(PageOf<SchedulePanel>()->Lines(), (std::vector<std::string>{"NO PLAYOFF SCHEDULE", "AT THIS TIME."}));
    // The wild-card week under way, one of its games paired.
    Schedule schedule;
    ASSERT_TRUE(schedule.Load());
    g_league.block.header.week = uint8_t(schedule.WildCardWeek());
    SetGame(schedule.WildCardWeek(), 0, 3, kSeasonPagesClub);
  });
  Click(349, 165);
  Wait(2);
  Capture("04b-playoffs-under-way");
  Check([] {
    EXPECT_EQ(PageOf<SchedulePanel>()->Lines(),
              (std::vector<std::string>{ClubNicknameUpper(3) + " VS " + ClubNicknameUpper(kSeasonPagesClub)}));
    g_league.block.header.week = 0;
    g_league.block.header.season = 1;  // a later season of 16 weeks
  });
  Click(26 + 32 * 8 + 15, 165);  // week button 20
  Wait(2);
  Capture("05-only-16-weeks");
  Check([] { EXPECT_EQ(PageOf<SchedulePanel>()->Lines(), (std::vector<std::string>{"ONLY 16 WEEKS", "THIS SEASON."})); });
  Click(509, 121);  // the club's season
  Wait(6);
  Capture("06-team-view-later-season");
  Check([] {
    EXPECT_EQ(PageOf<SchedulePanel>()->ShownView(), 1);
    EXPECT_EQ(PageOf<SchedulePanel>()->Lines().size(), 20u);
    g_league.block.header.season = 0;
  });
  Click(509, 92);
  Wait(6);
  Click(509, 121);
  Wait(6);
  Capture("07-team-view");
  Check([] {
    const std::vector<std::string>& lines = PageOf<SchedulePanel>()->Lines();
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[kByeWeek], "BYE");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("BYE")), 1);
  });
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

// --- the scouting report --------------------------------------------------------

constexpr int kFirstRegularWeek = 4;

// The opponent of the user's first unplayed game from the week on, read
// from the schedule's games.
int NextOpponentInTheList(int week) {
  Schedule schedule;
  EXPECT_TRUE(schedule.Load());
  for (int w = week; w < schedule.WeekCount(); ++w) {
    for (int i = 0; i < schedule.GameCount(w); ++i) {
      const ScheduleGame g = schedule.Game(w, i);
      if (g.Involves(kSeasonPagesClub) && g.Playable() && !g.Played()) return g.visitor == kSeasonPagesClub ? g.home : g.visitor;
    }
  }
  return sc::kNoOpponent;
}

// The user's games of the first two regular weeks played; the opponent's
// offensive tally: eight calls, two of the first play type (in situations
// 0 and 9) and six of the ninth (situation 24).
void PlayTwoWeeksAndWriteATally() {
  Schedule schedule;
  std::string why;
  ASSERT_TRUE(schedule.Load(&why)) << why;
  for (int w = kFirstRegularWeek; w < kFirstRegularWeek + 2; ++w) {
    for (int i = 0; i < schedule.GameCount(w); ++i) {
      const ScheduleGame g = schedule.Game(w, i);
      if (!g.Involves(kSeasonPagesClub) || !g.Playable()) continue;
      ASSERT_TRUE(schedule.RecordResult(g.visitor, 14, g.home, 10, w, &why)) << why;
    }
  }
  g_league.block.header.week = kFirstRegularWeek;
  const int opponent = NextOpponentInTheList(kFirstRegularWeek);
  ASSERT_LT(opponent, kClubCount);
  const auto path = ResolveGamePath(g_league.block.Path(LeaguePath::kSrt));
  std::vector<uint8_t> tally;
  ASSERT_TRUE(ReadWholeFile(path, tally, &why)) << why;
  ASSERT_EQ(tally.size(), kPlayCallTallyFileSize);
  auto put = [&](int word, int value) {
    const size_t at = size_t(opponent) * kPlayCallTallySize + size_t(word) * 2;
    tally[at] = uint8_t(value);
    tally[at + 1] = uint8_t(value >> 8);
  };
  constexpr int kRow = kPlayCallSituations + 1;
  put(0, 8);
  put(1, 2);           // row 0's total
  put(1 + 1 + 0, 1);   // situation 0
  put(1 + 1 + 9, 1);   // situation 9
  put(1 + 8 * kRow, 6);
  put(1 + 8 * kRow + 1 + 24, 6);
  ASSERT_TRUE(WriteFileAtomic(path, tally, &why)) << why;
}

TEST_F(SeasonPagesFlow, TheScoutingReportOfTheNextOpponent) {
  LoadTheLeague();
  Check([] { PlayTwoWeeksAndWriteATally(); });
  Click(217, 442);  // the coaches' office, whose computer has the scouting report
  Wait(8);
  Click(230, 185);
  Wait(8);
  Bar(248);
  Capture("11-scouting-report");
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kScoutingReport);
    auto* page = PageOf<ScoutingReportPanel>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Opponent(), NextOpponentInTheList(kFirstRegularWeek));
    EXPECT_EQ(page->ButtonsSide(), sc::kNone);
    EXPECT_FALSE(page->CoachName(0).empty());
    EXPECT_EQ(page->CoachName(0).substr(1, 2), ". ");
  });
  Click(535, 100);  // the offence, five frames on
  Wait(6);
  Capture("12-offence");
  Check([] {
    auto* page = PageOf<ScoutingReportPanel>();
    EXPECT_EQ(page->TableSide(), 0);
    EXPECT_EQ(page->ButtonCount(), nav_bar::kBarButtons + 2 + sc::kOffenceRows);
    EXPECT_DOUBLE_EQ(page->Percentages().rows[0][0], 25.0);
    EXPECT_DOUBLE_EQ(page->Percentages().rows[8][0], 75.0);
    EXPECT_DOUBLE_EQ(page->Percentages().rows[1][0], 0.0);
  });
  Click(111, 227);  // the first play type's grid
  Wait(2);
  Capture("13-offence-grid");
  Check([] {
    auto* page = PageOf<ScoutingReportPanel>();
    EXPECT_EQ(page->PlayType(), 0);
    EXPECT_DOUBLE_EQ(page->Percentages().rows[0][1 + 0], 50.0);
    EXPECT_DOUBLE_EQ(page->Percentages().rows[0][1 + 9], 50.0);
  });
  Click(535, 146);  // the defence: sixteen play types, an empty tally
  Wait(6);
  Capture("14-defence");
  Check([] {
    auto* page = PageOf<ScoutingReportPanel>();
    EXPECT_EQ(page->TableSide(), 1);
    EXPECT_EQ(page->ButtonCount(), nav_bar::kBarButtons + 2 + sc::kDefenceRows);
    for (const auto& row : page->Percentages().rows) EXPECT_DOUBLE_EQ(row[0], 0.0);
    // After the user's last game there is nobody to scout.
    Schedule schedule;
    ASSERT_TRUE(schedule.Load());
    g_league.block.header.week = uint8_t(schedule.WeekCount() - 1);
  });
  Bar(184);
  Bar(248);
  Click(535, 100);
  Wait(6);
  Click(111, 227 + 15 * 13);  // the last offensive play type: the last table, all zeros
  Wait(2);
  Capture("15-no-opponent");
  Check([] {
    auto* page = PageOf<ScoutingReportPanel>();
    EXPECT_EQ(page->Opponent(), sc::kNoOpponent);
    EXPECT_EQ(page->PlayType(), 13);
    for (const auto& row : page->Percentages().rows) {
      for (double share : row) EXPECT_DOUBLE_EQ(share, 0.0);
    }
  });
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

// --- the stadium ----------------------------------------------------------------

BudgetRecord g_budget{};

BudgetRecord StoredBudget() {
  FrontOfficeData data;
  EXPECT_TRUE(data.LoadBudget());
  return data.budget;
}

TEST_F(SeasonPagesFlow, TheStadiumPlansBuildingAndPrices) {
  ToTheComputer();
  Check([] {
    g_league.block.header.week = 0;
    g_budget = StoredBudget();
  });
  Bar(248);
  Capture("21-stadium");
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kStadium);
    ASSERT_NE(PageOf<StadiumPanel>(), nullptr);
    EXPECT_EQ(PageOf<StadiumPanel>()->Plan().seats_to_add, 0);
  });
  Step(353, 163);  // seats
  Step(353, 163);
  Step(353, 309);  // a box
  for (int i = 0; i < 70; ++i) Step(194, 222);  // the first price up to its top
  for (int i = 0; i < 70; ++i) Step(377, 243);  // the second down to its bottom
  Capture("22-planned");
  Check([] {
    const st::StadiumPlan& plan = PageOf<StadiumPanel>()->Plan();
    EXPECT_EQ(plan.seats_to_add, 10000);
    EXPECT_EQ(plan.seat_cost, 30000000);
    EXPECT_EQ(plan.boxes_to_add, 1);
    EXPECT_EQ(plan.first_price, st::kHighestPrice);
    EXPECT_EQ(plan.second_price, st::kLowestPrice);
  });
  Bar(56);  // the budget: first the question
  Capture("23-confirmation");
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kStadium);
    EXPECT_EQ(PageOf<StadiumPanel>()->PendingCommand(), nav_bar::kBudget);
  });
  Click(411, 322);  // no: the budget, nothing saved
  Wait(6);
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kBudget);
    const BudgetRecord now = StoredBudget();
    EXPECT_EQ(int32_t(now.cash), int32_t(g_budget.cash));
    EXPECT_EQ(int32_t(now.seats), int32_t(g_budget.seats));
  });
  Bar(248);
  Step(353, 163);
  Bar(56);
  Click(230, 322);  // yes
  Wait(6);
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kBudget);
    const BudgetRecord now = StoredBudget();
    EXPECT_EQ(int32_t(now.cash), int32_t(g_budget.cash) - st::kSeatStepCost);
    EXPECT_EQ(int32_t(now.seats), int32_t(g_budget.seats) + st::kSeatStep);
    EXPECT_EQ(int(now.season_ticket_price), int(g_budget.season_ticket_price));
    g_league.block.header.week = 3;
  });
  Bar(248);
  Capture("24-stadium-built");
  Step(353, 309);  // a box in week 3: refused
  Wait(2);
  Capture("25-refusal");
  Check([] { EXPECT_EQ(PageOf<StadiumPanel>()->Plan().boxes_to_add, 0); });
  Click(318, 322);  // close
  Wait(4);
  Step(194, 243);  // a price still changes
  Capture("26-after-refusal");
  Check([] {
    EXPECT_EQ(PageOf<StadiumPanel>()->Plan().first_price, int(g_budget.season_ticket_price) - 1);
    EXPECT_EQ(PageOf<StadiumPanel>()->ButtonCount(), nav_bar::kBarButtons + 8);
  });
  Bar(583);  // leaving the computer with a change: the question again
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kStadium); });
  Click(411, 322);
  Wait(6);
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kGMOfficeRight);
    EXPECT_EQ(int(StoredBudget().season_ticket_price), int(g_budget.season_ticket_price));
  });
  Click(500, 260);  // the run ends at the computer, as the other flows here do
  Wait(5);
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

// --- the game results -----------------------------------------------------------

// A record of one club's game: its points by quarter and in overtime, and a
// few figures.
TeamGameStats Record(std::array<uint8_t, 4> quarters, uint8_t overtime, int punts, int punt_yards) {
  TeamGameStats s{};
  int points = overtime;
  for (size_t q = 0; q < 4; ++q) {
    s.quarterPoints[q] = quarters[q];
    points += quarters[q];
  }
  s.overtimePoints = overtime;
  s.finalScore = uint8_t(points);
  s.rushingFirstDowns = 7;
  s.passingFirstDowns = 11;
  s.rushingYards = -9;
  s.rushes = 19;
  s.passingYards = 214;
  s.passAttempts = 31;
  s.completions = 18;
  s.interceptionsThrown = 1;
  s.sacks = 2;
  s.sackYards = 13;
  s.punts = int16_t(punts);
  s.puntYards = int16_t(punt_yards);
  s.fumbles = 1;
  return s;
}

// The two records into the week's statistics (the league's working file,
// or the exhibition's), at the two statistics indices.
void WriteWeekStats(int week, int first, const TeamGameStats& a, int second_index, const TeamGameStats& b) {
  const auto path = ResolveGamePath(TeamStatsPath());
  std::vector<uint8_t> file;
  std::string why;
  ASSERT_TRUE(ReadWholeFile(path, file, &why)) << why;
  ASSERT_EQ(file.size(), sizeof(SeasonTeamStats));
  std::memcpy(&file[sizeof(TeamGameStats) * size_t(week * kClubCount + first)], &a, sizeof a);
  std::memcpy(&file[sizeof(TeamGameStats) * size_t(week * kClubCount + second_index)], &b, sizeof b);
  ASSERT_TRUE(WriteFileAtomic(path, file, &why)) << why;
}

// The office stands in as a room whose day is a game day.
class GameDayOffice : public SeasonCalendarScreen {
 public:
  void Enter() override { SetExitCode(calendar::kExitPreGame); }
  void Tick() override { Screen::Tick(); }
};

class GameResultsFlow : public FlowTest {
 protected:
  GameResultsFlow() : FlowTest("game_results") {}
  void SetUp() override {
    FlowTest::SetUp();
    g_calendar.Reset();
    Match().Reset();
    Playbooks().Reset();
    SetClubNicknameSource(ClubNicknameUpper);
    RegisterSeasonScreens();
    RegisterScreenFamily();
    RegisterMatchScreens();
    // As the program's main() does.
    nav_bar::SetQuarterSource([] { return int(Match().state.quarter); });
  }
  void TearDown() override {
    nav_bar::SetQuarterSource(nullptr);
    g_calendar.Reset();
    Match().Reset();
    Playbooks().Reset();
    GameSoundOptions().Reset();
    SetClubNicknameSource(nullptr);
    FlowTest::TearDown();
  }
  // From the skybox's computer, once the game is over, to the results.
  void ResultsAfterTheGame() {
    Check([] { Match().state.quarter = kPastTheGame; });
    const HotArea& computer = skybox::kHotAreas[skybox::kComputerArea];
    Click(computer.x + computer.width / 2, computer.y + computer.height / 2);
    Wait(10);
    Check([] {
      ASSERT_EQ(CurrentId(), screen_id::kComputerMenu);
      EXPECT_EQ(GameSoundOptions().return_screen_word, screen_id::kPreGame);
      ASSERT_NE(PageOf<ComputerMenuPanel>(), nullptr);
      EXPECT_EQ(PageOf<ComputerMenuPanel>()->Button(6).command, nav_bar::kGameResults);
    });
    Capture("computer-after-the-game");
    Click(376, 36);
    Wait(6);
  }
};

constexpr int kResultsWeekOfSeason = 2;
int g_visitor = 0, g_home = 0;

TEST_F(GameResultsFlow, ALeagueGameDecidedInRegulation) {
  std::string error;
  ASSERT_TRUE(CreateFlowLeague("R.ESULTS", kSeasonPagesClub, "RESULTS", 61, &error)) << error;
  Schedule schedule;
  ASSERT_TRUE(schedule.Load(&error)) << error;
  const int week = schedule.Header().preseason_weeks + kResultsWeekOfSeason;
  ASSERT_EQ(schedule.FindTeamGame(kSeasonPagesClub, week), Schedule::kOpenGame);
  g_visitor = g_league.schedule.sides[0].club;
  g_home = g_league.schedule.sides[1].club;
  g_league.block.header.week = uint8_t(week);
  g_league.block.header.simulate_games = 0;
  ASSERT_TRUE(SaveLeague({}, &error)) << error;
  g_league.Reset();
  RegisterScreen(screen_id::kGMOffice, [] { return std::make_unique<GameDayOffice>(); });

  Click(100, 120);  // the notice
  Wait(8);
  Click(100, 150);  // LOAD LEAGUE
  Wait(8);
  Click(220, 291);  // the league: its game day's pre-game
  Wait(20);
  Check([week] {
    ASSERT_EQ(CurrentId(), screen_id::kPreGame);
    WriteWeekStats(week, g_visitor, Record({7, 3, 0, 7}, 0, 0, 0), g_home, Record({0, 10, 0, 3}, 0, 4, 166));
  });
  ResultsAfterTheGame();
  Capture("league-regulation");
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kGameResults);
    auto* page = PageOf<GameResultsPanel>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->FirstClub(), g_visitor);
    EXPECT_EQ(page->SecondClub(), g_home);
    EXPECT_EQ(page->SecondIndex(), g_home);
  });
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

TEST_F(GameResultsFlow, AnExhibitionOfAClubAgainstItselfInOvertime) {
  Click(100, 120);  // the notice
  Wait(8);
  Click(320, 380);  // EXHIBITION: the first club on both sides
  Wait(10);
  Click(game_options::kExhibitionX + game_options::kHotAreas[game_options::kExitArea].x + 5,
        game_options::kExhibitionY + game_options::kHotAreas[game_options::kExitArea].y + 5);
  Wait(20);
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kPreGame);
    // The second side keeps its record in the next club's place.
    WriteWeekStats(0, 0, Record({7, 7, 0, 3}, 3, 0, 0), 1, Record({0, 7, 10, 0}, 0, 5, 201));
  });
  ResultsAfterTheGame();
  Capture("exhibition-overtime");
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kGameResults);
    auto* page = PageOf<GameResultsPanel>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->FirstClub(), 0);
    EXPECT_EQ(page->SecondClub(), 0);
    EXPECT_EQ(page->SecondIndex(), 1);
  });
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

}  // namespace
}  // namespace hm
