// A league game day the user's club plays, through the real application on
// the headless host: the league loaded from the start menu, its game day
// on the pre-game screen, PLAY, the user's call of the coin (HEADS) and
// choice, and the match's play-calling board.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/screen_factory.h"
#include "league/club_identities.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "league/schedule.h"
#include "match/coin_toss_screen.h"
#include "match/match_presentation.h"
#include "match/match_screen.h"
#include "match/pre_game_screen.h"
#include "season/season_calendar_screen.h"
#include "season/season_registry.h"
#include "tests/e2e/flow_league.h"
#include "tests/e2e/game_day_flow.h"

namespace hm {
namespace {

namespace ct = coin_toss;

constexpr int kUserClub = 9;
int g_hub_entries = 0;

// The calendar room: its first entry is a game day, the next ends the run.
class GameDayHub : public SeasonCalendarScreen {
 public:
  void Enter() override { SetExitCode(g_hub_entries++ == 0 ? calendar::kExitPreGame : 99); }
  void Tick() override { Screen::Tick(); }
};

class GameDayMatchFlow : public GameDayFlow {
 protected:
  GameDayMatchFlow() : GameDayFlow("game_day_match") {}
  void SetUp() override {
    GameDayFlow::SetUp();
    g_hub_entries = 0;
    g_calendar.Reset();
    SetClubNicknameSource(ClubNicknameUpper);
    RegisterSeasonScreens();
    RegisterScreen(screen_id::kGMOffice, [] { return std::make_unique<GameDayHub>(); });
    CreateLeague();
  }
  void TearDown() override {
    g_calendar.Reset();
    SetClubNicknameSource(nullptr);
    GameDayFlow::TearDown();
  }
  // A league whose current week is a regular-season one in which the user's
  // club visits, so the user calls the coin.
  void CreateLeague() {
    std::string error;
    ASSERT_TRUE(CreateFlowLeague("G.AMEDAY", kUserClub, "GAMEDAY", 57, &error)) << error;
    Schedule schedule;
    ASSERT_TRUE(schedule.Load(&error)) << error;
    const std::vector<uint8_t> games = schedule.ListUserTeamGames();
    int week = -1;
    for (int w = schedule.Header().preseason_weeks; 2 * w + 1 < int(games.size()) && games[size_t(2 * w)] != 254; ++w) {
      if (games[size_t(2 * w)] == kUserClub && games[size_t(2 * w + 1)] != 255) {
        week = w;
        break;
      }
    }
    ASSERT_GE(week, 0) << "no week in which the user's club visits";
    g_league.block.header.week = uint8_t(week);
    g_league.block.header.simulate_games = 0;
    ASSERT_TRUE(SaveLeague({}, &error)) << error;
    g_league.Reset();
  }
};

TEST_F(GameDayMatchFlow, TheUserCallsTheTossAndReachesThePlayCallingBoard) {
  Click(100, 120);  // the notice ends
  Wait(8);
  Click(100, 150);  // LOAD LEAGUE
  Wait(8);
  Click(220, 291);  // the league
  Wait(20);
  Check([] {
    const PreGameScreen* s = ScreenOf<PreGameScreen>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->userGameOpen);
    EXPECT_EQ(Match().state.userSide, 0) << "the user's club visits";
  });
  Capture("pre_game");
  ClickArea(skybox::kHotAreas[skybox::kPlayArea]);
  Wait(10);
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kCoinToss);
    EXPECT_EQ(ScreenOf<CoinTossScreen>()->toss.step, ct::kStepCall);
  });
  Capture("toss_call");
  ClickArea(ct::kHotAreas[1]);  // HEADS
  Wait(30);
  Check([] {
    const CoinTossScreen* s = ScreenOf<CoinTossScreen>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->toss.step, ct::kStepSpinning);
    EXPECT_EQ(s->toss.choice, ct::kHeads);
  });
  Capture("toss_spinning");
  Wait(90);
  Check([] {
    const CoinTossScreen* s = ScreenOf<CoinTossScreen>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->toss.winner, Match().state.tossFace == ct::kHeads ? 0 : 1);
  });
  Capture("toss_choice");
  ClickArea(ct::kHotAreas[1]);
  Wait(10);
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kMatch);
    const MatchScreen* s = ScreenOf<MatchScreen>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->Presentation()->PanelOf(MatchPanel::kPlayCalling)->IsVisible());
  });
  Capture("play_calling_kickoff");
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

}  // namespace
}  // namespace hm
