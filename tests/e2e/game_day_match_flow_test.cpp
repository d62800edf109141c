// A league game day the user's club plays, through the real application on
// the headless host: the league loaded from the start menu, its game day
// on the pre-game screen, PLAY, the user's call of the coin (HEADS) and
// choice, and the match's play-calling board: calls by Enter and by a
// click, the kick-off on the kick meter, a time-out from the options panel
// over the match and a replay driven by its control panel's buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/screen_factory.h"
#include "league/club_identities.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "league/schedule.h"
#include "match/coin_toss_screen.h"
#include "match/game_options_panel.h"
#include "match/match_presentation.h"
#include "match/match_screen.h"
#include "match/pre_game_screen.h"
#include "match/replay_control_panel.h"
#include "match/replay_recorder.h"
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
  static Panel* Board() {
    MatchScreen* s = ScreenOf<MatchScreen>();
    return s != nullptr && s->Presentation() != nullptr ? s->Presentation()->PanelOf(MatchPanel::kPlayCalling)
                                                        : nullptr;
  }
  void SaveFrame(const std::string& name, const host::CapturedFrame& frame) {
    const std::filesystem::path folder = std::filesystem::path(HM_CAPTURE_DIR) / capture_folder_;
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_TRUE(host::SavePng(frame, (folder / (name + ".png")).string(), &error)) << error;
  }
  void SpaceAt(uint64_t frame) {
    host::Event e;
    e.type = host::EventType::kKeyDown;
    e.scancode = host::scan::kSpace;
    host_.Script(frame, e);
    e.type = host::EventType::kKeyUp;
    host_.Script(frame + 2, e);
  }
  // The pointer moved to (x, y), then a click there, from `frame` on.
  void ClickAt(uint64_t frame, int x, int y) {
    host::Event move;
    move.type = host::EventType::kMouseMove;
    move.x = x;
    move.y = y;
    host_.Script(frame, move);
    host_.ScriptClick(frame + 2, x, y);
  }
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
  // Enter takes the recommended call: the board leaves for the kick-off.
  Key(host::scan::kReturn);
  Wait(4);
  Check([] { EXPECT_FALSE(Board()->IsVisible()) << "Enter called the kick-off"; });
  // When the board is back, a click on its first drawing calls that play;
  // the next time, its top strip opens the options panel over the match,
  // whose TIMEOUT spends one of the user's time-outs.
  auto stage = std::make_shared<int>(0);
  auto timeOuts = std::make_shared<int>(0);
  auto until = std::make_shared<uint64_t>(0);
  auto keyFree = std::make_shared<uint64_t>(0);
  auto kicked = std::make_shared<bool>(false);
  const uint64_t last = frame_ + 20000;
  Every([this, stage, timeOuts, until, last, keyFree, kicked](uint64_t f, const host::CapturedFrame& shown) {
    if (f > last) {
      ADD_FAILURE() << "the game day stopped at stage " << *stage;
      return true;
    }
    if (f < *until || CurrentId() != screen_id::kMatch || Board() == nullptr) return false;
    // The user's kick: Space sets the meter running, and locks it on its
    // way up.
    const KickMeterValues& meter = Match().kickMeter;
    if (meter.active && f >= *keyFree) {
      if (!meter.running) {
        SpaceAt(f + 1);
        *keyFree = f + 6;
      } else if (!meter.locked && meter.power < -80) {
        SaveFrame("kick_meter", shown);
        *kicked = true;
        SpaceAt(f + 1);
        *keyFree = f + 6;
      }
      return false;
    }
    const bool offence = Match().state.possessionSide == Match().state.userSide;
    switch (*stage) {
      case 0:
        if (!Board()->IsVisible()) return false;
        // The board fades in before it is saved.
        host_.At(f + 30, [this, offence](const host::CapturedFrame& frame) {
          SaveFrame(offence ? "play_calling_offence" : "play_calling_defence", frame);
        });
        ClickAt(f + 31, 176, 250);  // the first small drawing
        *until = f + 38;
        *stage = 1;
        return false;
      case 1:
        EXPECT_FALSE(Board()->IsVisible()) << "the click called the play";
        *stage = 2;
        return false;
      case 2: {
        if (!Board()->IsVisible()) return false;
        *timeOuts = Playbooks().sides[Match().state.userSide & 1].timeOutsLeft;
        ClickAt(f + 1, 320, 60);  // the top strip
        const HotArea& timeout = game_options::kHotAreas[game_options::kTimeoutArea];
        ClickAt(f + 10, game_options::kPreGameX + timeout.x + timeout.width / 2,
                game_options::kPreGameY + timeout.y + timeout.height / 2);
        host_.At(f + 8, [this](const host::CapturedFrame& frame) {
          EXPECT_TRUE(ScreenOf<MatchScreen>()->Presentation()->PanelOf(MatchPanel::kOptions)->IsVisible());
          SaveFrame("options_over_match", frame);
        });
        host_.At(f + 20, [this, timeOuts](const host::CapturedFrame& frame) {
          EXPECT_EQ(Playbooks().sides[Match().state.userSide & 1].timeOutsLeft, *timeOuts - 1);
          SaveFrame("time_out", frame);
        });
        *until = f + 22;
        *stage = 3;
        return false;
      }
      case 3: {
        // The last play again, by the replay control panel's buttons: "r"
        // on the board, back through the play, then its end button.
        if (!Board()->IsVisible()) return false;
        host::Event e;
        e.type = host::EventType::kKeyDown;
        e.scancode = host::scan::kA + ('r' - 'a');
        host_.Script(f + 1, e);
        e.type = host::EventType::kKeyUp;
        host_.Script(f + 3, e);
        const HotArea& backward = replay_controls::kHotAreas[replay_controls::kBackward];
        const HotArea& end = replay_controls::kHotAreas[replay_controls::kEnd];
        ClickAt(f + 20, backward.x + backward.width / 2, backward.y + backward.height / 2);
        host_.At(f + 50, [this](const host::CapturedFrame& frame) {
          EXPECT_EQ(Match().state.replayActive, 1);
          EXPECT_EQ(Replay().forward, 0) << "the backward button plays the replay backward";
          SaveFrame("replay_controls", frame);
        });
        ClickAt(f + 52, end.x + end.width / 2, end.y + end.height / 2);
        *until = f + 64;
        *stage = 4;
        return false;
      }
      case 4:
        EXPECT_EQ(Match().state.replayActive, 0) << "the end button ends the replay";
        *stage = 5;
        return true;
      default: return true;
    }
  });
  Wait(20000);
  Check([stage, kicked] {
    EXPECT_EQ(*stage, 5) << "the game day's script did not finish";
    EXPECT_TRUE(*kicked) << "the user's kick-off was kicked on the meter";
  });
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

}  // namespace
}  // namespace hm
