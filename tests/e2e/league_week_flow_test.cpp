// A league week through the real application on the headless host: a
// created league is loaded from the start menu, its game day leaves the
// calendar for the pre-game screen, where the announcer introduces the
// user's game and the user lets the computer play it; every open game of
// the week is played on the simulated-game screen, the user clicks Next
// through every box score and Done back to the office.
//
// The office hub (screen 7) stands in as a bare calendar room: on its first
// two entries the day is a game day (the second is introduced and finds the
// user's game again), on its third the flow ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/random.h"
#include "framework/screen_factory.h"
#include "framework/sound_channel.h"
#include "league/club_identities.h"
#include "league/league_file_set.h"
#include "league/league_generator.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "match/game_statistics.h"
#include "match/game_options_panel.h"
#include "match/match_registry.h"
#include "match/pre_game_screen.h"
#include "match/sim_random.h"
#include "match/simulated_game_screen.h"
#include "playbook/game_playbooks.h"
#include "season/season_calendar_screen.h"
#include "season/season_registry.h"
#include "tests/e2e/flow_league.h"
#include "tests/e2e/flow_test.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
namespace cal = calendar;

constexpr const char* kWeekLeague = "WEEKLY";
constexpr int kWeekClub = 9;

struct WeekRecord {
  std::vector<ScreenId> screens;
  int week_before = -1;
  int week_after = -1;
  bool second_day_open = false;
  uint8_t second_day_can_play = 0;
  std::vector<bool> overtime;  // each box score shown, in order
  std::vector<std::pair<int, int>> shown_clubs;
  int games_in_week = 0;
};
WeekRecord* g_week = nullptr;

class HubStandIn : public SeasonCalendarScreen {
 public:
  void Enter() override {
    g_week->screens.push_back(screen_id::kGMOffice);
    if (g_week->screens.size() == 1) {
      g_week->week_before = g_league.block.header.week;
      SetExitCode(cal::kExitPreGame);  // a game day
    } else if (g_week->screens.size() == 2) {
      g_week->week_after = g_league.block.header.week;
      SetExitCode(cal::kExitPreGame);  // the next game day
    } else {
      SetExitCode(99);  // no calendar request: the program ends
    }
  }
  // The frame is presented; the day does not move.
  void Tick() override { Screen::Tick(); }
};

PreGameScreen* PreGame() {
  return g_application ? dynamic_cast<PreGameScreen*>(g_application->CurrentScreen()) : nullptr;
}

SimulatedGameScreen* Week() {
  return g_application ? dynamic_cast<SimulatedGameScreen*>(g_application->CurrentScreen()) : nullptr;
}

class LeagueWeekFlow : public FlowTest {
 protected:
  LeagueWeekFlow() : FlowTest("league_week") {}

  void SetUp() override {
    FlowTest::SetUp();
    g_week = &record_;
    g_calendar.Reset();
    SetClubNicknameSource(ClubNicknameUpper);
    RegisterSeasonScreens();
    RegisterMatchScreens();
    RegisterScreen(screen_id::kGMOffice, [] { return std::make_unique<HubStandIn>(); });
    CreateLeague();
  }
  void TearDown() override {
    g_calendar.Reset();
    GameSoundOptions().Reset();
    SetClubNicknameSource(nullptr);
    g_week = nullptr;
    FlowTest::TearDown();
  }

  // A custom league saved under kWeekLeague, in regular-season week
  // kWeekOfSeason.
  void CreateLeague() {
    std::string error;
    ASSERT_TRUE(CreateFlowLeague("W.EEKLY", kWeekClub, kWeekLeague, 57, &error)) << error;
    Schedule schedule;
    ASSERT_TRUE(schedule.Load(&error)) << error;
    week_ = schedule.Header().preseason_weeks + kWeekOfSeason;
    g_league.block.header.week = uint8_t(week_);
    g_league.block.header.simulate_games = 0;  // the user plays his own games
    for (int i = 0; i < schedule.GameCount(week_); ++i) record_.games_in_week += schedule.Game(week_, i).Playable();
    ASSERT_TRUE(SaveLeague({}, &error)) << error;
    g_league.Reset();
  }

  // A week with a game that goes to overtime on the week's own random
  // streams (kWeekSeed), so that both kinds of box score are shown.
  static constexpr int kWeekOfSeason = 6;
  static constexpr uint32_t kWeekSeed = 6;
  WeekRecord record_;
  int week_ = 0;
};

TEST_F(LeagueWeekFlow, AWeekIsPlayedAndEveryBoxScoreShown) {
  Click(100, 120);  // the notice ends
  Wait(8);
  Click(100, 150);  // LOAD LEAGUE
  Wait(8);
  Click(220, 291);  // the first league
  // The game day opens on the pre-game screen: the user's game is found
  // and introduced.
  Wait(20);
  Check([this] {
    ASSERT_NE(PreGame(), nullptr);
    EXPECT_TRUE(PreGame()->userGameOpen);
    EXPECT_EQ(PreGame()->canPlay, 1);
    const int user = g_league.block.header.user_club;
    EXPECT_TRUE(g_league.schedule.sides[0].club == user || g_league.schedule.sides[1].club == user);
    // The user plays his own club's side: CPU CONTROL names that side
    // (HOME leaves side 0 to the user, VISITOR side 1).
    EXPECT_EQ(g_league.schedule.sides[Match().state.userSide].club, user);
    EXPECT_EQ(Match().options[kOptionCpuControl], Match().state.userSide);
    EXPECT_EQ(CurrentAnnouncerStage(), kStageIntroduced);
    EXPECT_TRUE(SoundStarted({304, 305})) << "the announcer's introduction";
  });
  Capture("pre_game");
  // The options box opens over the skybox and closes with its EXIT.
  Click(320, 60);
  Wait(4);
  Check([] {
    const GameOptionsPanel* options = PageOf<GameOptionsPanel>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->IsVisible());
  });
  Capture("options");
  Click(game_options::kPreGameX + 215, game_options::kPreGameY + 22);  // EXIT
  Wait(4);
  Check([] {
    EXPECT_FALSE(PageOf<GameOptionsPanel>()->IsVisible());
    EXPECT_TRUE(PageOf<SkyboxPanel>()->IsVisible());
  });
  // The week's games are played on random streams of their own: the
  // simulated games' generator runs on across every game the process has
  // played, so without this the week (and whether it holds an overtime game)
  // would depend on the tests run before it.
  Check([] {
    GameRand().Seed(kWeekSeed);
    SimRand().SetState(SimRandom::kInitialState);
  });
  Click(305, 289);  // SIMULATE GAME
  // Early in the week: the first game is still being played, so neither
  // Next nor Done is active yet.
  Wait(20);
  Check([] {
    ASSERT_NE(Week(), nullptr);
    EXPECT_EQ(CurrentAnnouncerStage(), kStageNone) << "the next game day is introduced again";
    EXPECT_FALSE(Week()->box.weekDone);
    EXPECT_EQ(Week()->box.nextEnabled, 0);
  });
  Capture("while_playing");
  // The week plays ten snaps a frame; a week of fifteen games is done well
  // within these frames.
  Wait(880);
  Check([] { ASSERT_NE(Week(), nullptr); EXPECT_TRUE(Week()->box.weekDone); });
  for (int game = 0; game < record_.games_in_week; ++game) {
    Check([] {
      const SimulatedGameScreen* s = Week();
      if (s == nullptr) return;
      const TeamGameStats* r = s->box.records;
      g_week->overtime.push_back(r[0].overtimePoints != 0 || r[1].overtimePoints != 0);
      g_week->shown_clubs.emplace_back(s->box.clubs[0], s->box.clubs[1]);
    });
    Capture("box_score_" + std::to_string(game + 1));
    Click(180, 435);  // NEXT
    Wait(2);
  }
  Click(476, 435);  // DONE
  Wait(10);
  // The next game day: the announcer starts over and the user's game of the
  // new week is found.
  Wait(20);
  Check([this] {
    ASSERT_NE(PreGame(), nullptr);
    EXPECT_EQ(g_league.block.header.week, week_ + 1);
    EXPECT_EQ(CurrentAnnouncerStage(), kStageIntroduced);
    g_week->second_day_open = PreGame()->userGameOpen;
    g_week->second_day_can_play = PreGame()->canPlay;
  });
  Click(305, 289);  // SIMULATE GAME
  Wait(900);
  Click(476, 435);  // DONE
  Wait(10);
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;

  ASSERT_GE(record_.screens.size(), 2u);
  EXPECT_EQ(record_.screens.front(), screen_id::kGMOffice);
  EXPECT_EQ(record_.screens.size(), 3u) << "the flow came back to the office after each game day";
  EXPECT_TRUE(record_.second_day_open) << "the second game day finds the user's game";
  EXPECT_EQ(record_.second_day_can_play, 1);
  EXPECT_EQ(record_.week_before, week_);
  EXPECT_EQ(record_.week_after, week_ + 1);
  // Next went through every game of the week, one after the other.
  ASSERT_EQ(record_.shown_clubs.size(), size_t(record_.games_in_week));
  for (size_t i = 1; i < record_.shown_clubs.size(); ++i) {
    EXPECT_NE(record_.shown_clubs[i], record_.shown_clubs[i - 1]) << i;
  }
  // A regulation and an overtime box score, under names people look for.
  const fs::path folder = fs::path(HM_CAPTURE_DIR) / "league_week";
  int overtime = 0;
  bool regulation = false;
  for (size_t i = 0; i < record_.overtime.size(); ++i) {
    const fs::path shown = folder / ("box_score_" + std::to_string(i + 1) + ".png");
    if (record_.overtime[i] && overtime++ == 0) {
      fs::copy_file(shown, folder / "overtime.png", fs::copy_options::overwrite_existing);
    } else if (!record_.overtime[i] && !regulation) {
      regulation = true;
      fs::copy_file(shown, folder / "regulation.png", fs::copy_options::overwrite_existing);
    }
  }
  EXPECT_GE(overtime, 1);
  EXPECT_TRUE(regulation);
  RecordProperty("overtime games", overtime);
}

}  // namespace
}  // namespace hm
