// A shown game through the real application on the headless host: an
// exhibition set up with the computer on both sides, automatic play calling
// and 3:00 quarters; the pre-game screen's play button leads to the match,
// whose field view shows the plays.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "field/field_random.h"
#include "field/match_state.h"
#include "field/on_field.h"
#include "field/play_phases.h"
#include "framework/game_path.h"
#include "framework/panel.h"
#include "framework/random.h"
#include "league/shipped_data.h"
#include "match/game_core.h"
#include "match/game_options_panel.h"
#include "match/match_camera.h"
#include "match/match_presentation.h"
#include "match/match_screen.h"
#include "match/replay_recorder.h"
#include "office/exhibition_setup.h"
#include "tests/e2e/game_day_flow.h"

namespace hm {
namespace {

namespace go = game_options;

constexpr int kRightButton = 3;  // the mouse button that steps an option on

class MatchFlow : public GameDayFlow {
 protected:
  MatchFlow() : GameDayFlow("match") {}
  void SetUp() override {
    GameDayFlow::SetUp();
    Camera().Reset();
  }
  void TearDown() override {
    Camera().Reset();
    GameDayFlow::TearDown();
  }
  void Option(int line, int button, int times) {
    for (int i = 0; i < times; ++i) {
      Click(OptionX(line, go::kExhibitionX), OptionY(line, go::kExhibitionY), button);
      Wait(2);
    }
  }
  // The start menu to the first frame of the match: the computer plays both
  // sides with automatic calls in 3:00 quarters (the home club `homeSteps`
  // clubs on from the visitors', the WEATHER option stepped on
  // `weatherSteps` times).
  void StartMatch(int homeSteps = 0, int weatherSteps = 0) {
    OpenExhibition();
    for (int i = 0; i < homeSteps; ++i) {
      ClickArea(exhibition::kHotAreas[exhibition::kRightForward]);
      Wait(2);
    }
    Option(kLineCpuControl, kRightButton, 2);  // BOTH, which calls automatically
    Option(kLineQuarterLength, kRightButton, 3);
    Option(kLineWeather, kRightButton, weatherSteps);
    Check([weatherSteps] {
      EXPECT_EQ(Match().options[kOptionWeather], weatherSteps);
      EXPECT_EQ(Match().options[kOptionCpuControl], 2);
      EXPECT_EQ(Match().options[kOptionPlayCalling], 0);
      EXPECT_EQ(Match().options[kOptionQuarterLength], 3);
      EXPECT_EQ(Match().options[kOptionReferees], 1);
    });
    Click(OptionX(go::kExitArea, go::kExhibitionX), OptionY(go::kExitArea, go::kExhibitionY));
    Wait(20);
    Check([] { ASSERT_EQ(CurrentId(), screen_id::kPreGame); });
    ClickArea(skybox::kHotAreas[skybox::kPlayArea]);
    Wait(130);  // the computer tosses the coin for both sides
  }
  static MatchScreen* Screen() { return ScreenOf<MatchScreen>(); }

  // A key held from `frame` for `frames` frames.
  void PressAt(uint64_t frame, int scancode, int frames = 2) {
    host::Event e;
    e.type = host::EventType::kKeyDown;
    e.scancode = scancode;
    host_.Script(frame, e);
    e.type = host::EventType::kKeyUp;
    host_.Script(frame + uint64_t(frames), e);
  }
  void SaveShown(const std::string& name, const host::CapturedFrame& shown) {
    const std::filesystem::path folder = std::filesystem::path(HM_CAPTURE_DIR) / "match";
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_TRUE(host::SavePng(shown, (folder / (name + ".png")).string(), &error)) << error;
    saved_.insert(name);
  }
  // Saves the frame once `when` holds, the first time it does.
  void CaptureWhen(const std::string& name, std::function<bool()> when) {
    Every([this, name, when](uint64_t frame, const host::CapturedFrame& shown) {
      if (frame > kLastFrame) return true;
      if (!when()) return false;
      SaveShown(name, shown);
      return true;
    });
  }
  static bool BeforeTheSnap() {
    const uint8_t phase = Play().playPhase;
    return FieldShown() && (phase == kPhasePreSnap || phase == kPhaseAwaitSnap) && !Match().state.kickoffPending &&
           !Match().state.extraPointPending && !Match().state.replayActive;
  }
  static constexpr uint64_t kLastFrame = 60000;
  // What a whole game went through.
  struct WholeGame {
    int visits = 0;  // entries into the match
    bool halfTime = false;
    bool over = false;
    bool startMenu = false;
  };
  void ScriptPlayButton(uint64_t frame) {
    const HotArea& play = skybox::kHotAreas[skybox::kPlayArea];
    host::Event move;
    move.type = host::EventType::kMouseMove;
    move.x = play.x + play.width / 2;
    move.y = play.y + play.height / 2;
    host_.Script(frame, move);
    host_.ScriptClick(frame + 3, move.x, move.y);
  }
  // From the start menu through a whole game, PLAY the only input at each
  // visit of the pre-game screen, until the start menu shows again (the
  // pre-game frames saved once the screen has faded in, when `save`).
  WholeGame PlayWholeGame(bool save) {
    constexpr uint64_t kWholeGame = 400000;
    StartMatch(2);
    Check([] { EXPECT_NE(Playbooks().sides[0].clubIndex, Playbooks().sides[1].clubIndex) << "two clubs play"; });
    auto game = std::make_shared<WholeGame>();
    auto onMatch = std::make_shared<bool>(false);
    Every([this, game, onMatch, save](uint64_t f, const host::CapturedFrame&) {
      const bool match = CurrentId() == screen_id::kMatch;
      if (match && !*onMatch) ++game->visits;
      *onMatch = match;
      if (CurrentId() != screen_id::kPreGame) return f > kWholeGame;
      if (Match().state.gameOver) {
        if (save) host_.At(f + 40, [this](const host::CapturedFrame& frame) { SaveShown("final", frame); });
        game->over = true;
        ScriptPlayButton(f + 42);
        // The start menu waits for input, and the headless clock jumps to
        // the next scripted event: a pointer move marks the frame to look.
        const uint64_t look = f + 45 + uint64_t(VideoFrameCount(0)) + 60;
        host::Event move;
        move.type = host::EventType::kMouseMove;
        move.x = 10;
        move.y = 10;
        host_.Script(look, move);
        host_.At(look, [game](const host::CapturedFrame&) { game->startMenu = CurrentId() == screen_id::kStartMenu; });
        host_.ScriptQuit(look + 2);
        return true;
      }
      if (!game->halfTime) {
        game->halfTime = true;
        EXPECT_EQ(Match().state.quarter, 3);
        if (save) host_.At(f + 40, [this](const host::CapturedFrame& frame) { SaveShown("half_time", frame); });
        ScriptPlayButton(f + 42);
      }
      return false;
    });
    host_.ScriptQuit(frame_ + kWholeGame);
    EXPECT_EQ(WinMain(nullptr), 0);
    return *game;
  }
  static std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::set<std::string> saved_;
  static bool FieldShown() {
    MatchScreen* s = Screen();
    return s != nullptr && s->Presentation() != nullptr && s->Presentation()->FieldView() != nullptr &&
           s->Presentation()->FieldView()->IsVisible();
  }
};

TEST_F(MatchFlow, ThePlayButtonLeadsToAShownGame) {
  StartMatch();
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kMatch);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Match().state.quarter, 1);
    EXPECT_EQ(Match().state.quarterLength, 3);
    EXPECT_EQ(Match().state.kickoffPending, 1);
  });
  Capture("play_calling");
  Wait(400);
  Check([] {
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(FieldShown());
    EXPECT_GT(Screen()->Core()->ticksRun, 0);
  });
  Capture("kickoff");
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}


// The user's keys over a game the computer plays: the camera modes before a
// snap, the free camera flown with the letters, a time-out with its
// sentence, and a replay ended with "r"; the frames worth seeing saved as
// the game brings them.
TEST_F(MatchFlow, KeysDriveTheCameraTheTimeOutAndTheReplay) {
  StartMatch();
  CaptureWhen("pass_in_flight", [] {
    const OnFieldObject& ball = Obj(0);
    return Play().playPhase == kPhaseLive && (Play().ballFlags & kBallHeld) == 0 &&
           TestResult(Play().playResult, kResultForwardPass) && ball.posZ > 2 * kYard && !Match().state.replayActive;
  });
  CaptureWhen("tackle", [] {
    return Play().playPhase == kPhaseWhistle && (Play().ballFlags & kBallHeld) != 0 && Play().ballCarrier != 0 &&
           !Match().state.replayActive;
  });
  CaptureWhen("referee_signal", [] { return Match().state.refereeSignalShown != 0 && FieldShown(); });

  // The script, one step after another as the game allows.
  enum Stage { kModes, kFree, kTimeOut, kReplay, kReplayEnds, kDone };
  auto stage = std::make_shared<int>(kModes);
  auto until = std::make_shared<uint64_t>(0);
  auto timeOuts = std::make_shared<int>(0);
  Every([this, stage, until, timeOuts](uint64_t f, const host::CapturedFrame&) {
    if (f > kLastFrame) {
      ADD_FAILURE() << "the script stopped at stage " << *stage;
      return true;
    }
    if (f < *until || CurrentId() != screen_id::kMatch || Screen() == nullptr) return false;
    MatchScreen* s = Screen();
    switch (*stage) {
      case kModes: {
        if (!BeforeTheSnap()) return false;
        // F5-F8 each set a mode up at once; the next frame shows it.
        static constexpr int kKeys[] = {host::scan::kF1 + 5, host::scan::kF1 + 6, host::scan::kF1 + 7,
                                        host::scan::kF1 + 4};
        static constexpr int kModesShown[] = {kCameraFarEnd, kCameraSideView, kCameraCorner, kCameraBehindLine};
        static constexpr const char* kNames[] = {"snap_mode1", "snap_mode2", "snap_mode3", "snap_mode0"};
        for (int k = 0; k < 4; ++k) {
          const uint64_t at = f + 1 + uint64_t(k) * 4;
          PressAt(at, kKeys[k], 1);
          const int mode = kModesShown[k];
          const std::string name = kNames[k];
          host_.At(at + 3, [this, mode, name](const host::CapturedFrame& frame) {
            EXPECT_EQ(Camera().mode, mode);
            SaveShown(name, frame);
          });
        }
        *until = f + 20;
        *stage = kFree;
        return false;
      }
      case kFree: {
        if (!BeforeTheSnap()) return false;
        PressAt(f + 1, host::scan::kA + ('c' - 'a'), 1);
        PressAt(f + 4, host::scan::kA + ('x' - 'a'), 12);
        PressAt(f + 17, host::scan::kA + ('y' - 'a'), 6);
        PressAt(f + 24, host::scan::kA + ('z' - 'a'), 6);
        const float x0 = Camera().x, depth0 = Camera().depth, height0 = Camera().height;
        host_.At(f + 32, [this, x0, depth0, height0](const host::CapturedFrame& frame) {
          EXPECT_EQ(Match().state.freeCamera, 1);
          EXPECT_EQ(Match().state.paused, 1) << "the game waits while the camera flies";
          EXPECT_EQ(Camera().mode, kCameraFree);
          EXPECT_GT(Camera().x, x0 + 5.0f);
          EXPECT_GT(Camera().depth, depth0 + 2.0f);
          EXPECT_GT(Camera().height, height0 + 2.0f);
          SaveShown("free_camera", frame);
        });
        PressAt(f + 34, host::scan::kA + ('c' - 'a'), 1);
        host_.At(f + 38, [](const host::CapturedFrame&) {
          EXPECT_EQ(Match().state.freeCamera, 0);
          EXPECT_EQ(Match().state.paused, 0);
          EXPECT_EQ(Camera().mode, kCameraFree) << "the user's view stays";
        });
        *until = f + 40;
        *stage = kTimeOut;
        return false;
      }
      case kTimeOut: {
        // A free radio, so that the time-out is said.
        if (!BeforeTheSnap() || !s->radioChannel.SequenceFinished()) return false;
        *timeOuts = Playbooks().sides[Match().state.userSide & 1].timeOutsLeft;
        if (*timeOuts <= 0) return false;
        PressAt(f + 1, host::scan::kA + ('t' - 'a'), 1);
        *until = f + 6;
        *stage = kReplay;
        host_.At(f + 4, [this, timeOuts](const host::CapturedFrame& frame) {
          EXPECT_EQ(Playbooks().sides[Match().state.userSide & 1].timeOutsLeft, *timeOuts - 1);
          EXPECT_EQ(Screen()->Presentation()->PanelOf(MatchPanel::kPlayCalling)->IsVisible(), true)
              << "the time-out stops the play before its snap";
          SaveShown("time_out", frame);
        });
        return false;
      }
      case kReplay: {
        // Between plays, with a play recorded: the replay as the play-calling
        // panel asks for it.
        const Panel* calling = s->Presentation()->PanelOf(MatchPanel::kPlayCalling);
        if (calling == nullptr || !calling->IsVisible() || Replay().frame < 30) return false;
        s->Core()->playCalling.playCallState = kCallReplay;
        host_.At(f + 2, [](const host::CapturedFrame&) {
          ASSERT_EQ(Match().state.replayActive, 1);
          Replay().paused = 0;
          Replay().forward = 0;  // back through the play
        });
        host_.At(f + 20, [this](const host::CapturedFrame& frame) {
          EXPECT_EQ(Match().state.replayActive, 1);
          EXPECT_LT(Replay().frame, Replay().endMark - 1);
          SaveShown("replay", frame);
        });
        PressAt(f + 22, host::scan::kA + ('r' - 'a'), 1);
        *until = f + 26;
        *stage = kReplayEnds;
        return false;
      }
      case kReplayEnds:
        EXPECT_EQ(Match().state.replayActive, 0) << "r ends the replay";
        *stage = kDone;
        return true;
      default: return true;
    }
  });
  Wait(12000);
  Check([this] {
    for (const char* name : {"snap_mode0", "snap_mode1", "snap_mode2", "snap_mode3", "free_camera", "time_out",
                             "replay", "pass_in_flight", "tackle", "referee_signal"}) {
      EXPECT_EQ(saved_.count(name), 1u) << name << " was never shown";
    }
    EXPECT_TRUE(SoundStarted({281, 283})) << "the time-out's sentence";
  });
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}


// Runs as the field shows them: the runner taking the hand-off, a runner
// three yards past the line when one gets there, and the whistle of the
// first runs of the game, each saved with the runner's yards from the line
// in its name, so that gains and stops can be looked at.
TEST_F(MatchFlow, RunsAreSeenOnTheField) {
  StartMatch();
  auto onRun = [] {
    return FieldShown() && Play().offensePlay < 60 && !Match().state.kickoffPending &&
           !Match().state.extraPointPending && !Match().state.replayActive;
  };
  CaptureWhen("run_handoff", [onRun] {
    const int c = Play().ballCarrier;
    // Neither the snapper (role 0) nor the passer: the back who took it.
    return onRun() && Play().playPhase == kPhaseLive && c > 0 && !Obj(c).IsDefence() && Obj(c).roleCode != 0 &&
           (Obj(c).roleCode & kRoleClassMask) != kRoleClassQuarterback;
  });
  CaptureWhen("run_past_the_line", [onRun] {
    const int c = Play().ballCarrier;
    if (!onRun() || Play().playPhase != kPhaseLive || c <= 0 || Obj(c).IsDefence()) return false;
    const int sign = Play().playDirection == 1 ? -1 : 1;
    return sign * (Obj(c).posX - Play().scrimmageX) > 3 * kYard;
  });
  auto ends = std::make_shared<int>(0);
  auto live = std::make_shared<bool>(false);
  Every([this, onRun, ends, live](uint64_t f, const host::CapturedFrame& shown) {
    if (f > kLastFrame || *ends >= 8) return true;
    const bool nowLive = Play().playPhase == kPhaseLive;
    const bool whistle = *live && Play().playPhase == kPhaseWhistle;
    *live = nowLive;
    if (!whistle || !onRun() || Play().ballCarrier == 0) return false;
    const OnFieldObject& c = Obj(Play().ballCarrier);
    const int sign = Play().playDirection == 1 ? -1 : 1;
    const int gain = sign * static_cast<int>((c.posX - Play().scrimmageX) / kYard);
    SaveShown("run_end_" + std::to_string(++*ends) + "_gain" + std::to_string(gain), shown);
    return false;
  });
  Wait(18000);
  Check([this, ends] {
    EXPECT_EQ(saved_.count("run_handoff"), 1u) << "no hand-off was shown";
    EXPECT_GE(*ends, 1) << "no run was whistled dead";
  });
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

// A whole game, the computer against itself with 3:00 quarters, through the
// real screens: the coin toss leads into the match, the match leaves to the
// pre-game screen at half time, PLAY leads back, the final whistle leaves
// for the pre-game screen again and PLAY there returns to the start menu.
TEST_F(MatchFlow, AWholeGameThroughTheScreens) {
  const WholeGame game = PlayWholeGame(true);
  EXPECT_TRUE(game.over) << "the game never reached its end";
  EXPECT_TRUE(game.halfTime);
  EXPECT_TRUE(game.startMenu) << "PLAY after the final whistle leads to the start menu";
  EXPECT_EQ(game.visits, 2) << "the match is entered for each half";
  EXPECT_GE(Match().state.quarter, 4);
  EXPECT_TRUE(std::filesystem::exists(Data("exteam.sta")));
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

// The resident memory of this process, in bytes.
size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

// Shown games one after another in one run of the program, as a season
// plays them: each match gives back at its Leave what its Enter loaded (the
// panels, the field's art), so the memory after each game stays where it
// was after the first.
TEST_F(MatchFlow, ShownGamesOneAfterAnotherKeepTheMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
  // The address checker holds freed memory back in its quarantine, so the
  // resident size says nothing about what the program gives back there.
  GTEST_SKIP() << "resident memory is not the program's own under the address checker";
#endif
  constexpr size_t kGames = 3;
  constexpr uint64_t kPerGame = 400000;
  std::vector<size_t> resident;
  bool halfTime = false;
  // Watches a game day from its kick-off to the start menu after it; there
  // the memory is read and the next game set up and watched in turn.
  Step watch = [&](uint64_t f, const host::CapturedFrame&) {
    if (CurrentId() != screen_id::kPreGame) return false;
    if (!Match().state.gameOver) {
      if (!halfTime) ScriptPlayButton(f + 42);
      halfTime = true;
      return false;
    }
    // The final whistle: PLAY leads back to the start menu.
    ScriptPlayButton(f + 42);
    const uint64_t look = f + 45 + uint64_t(VideoFrameCount(0)) + 60;
    host::Event move;
    move.type = host::EventType::kMouseMove;
    move.x = 10;
    move.y = 10;
    host_.Script(look, move);
    host_.At(look, [&, look](const host::CapturedFrame&) {
      EXPECT_EQ(CurrentId(), screen_id::kStartMenu);
      resident.push_back(ResidentBytes());
      if (resident.size() == kGames) {
        host_.ScriptQuit(look + 2);
        return;
      }
      halfTime = false;
      frame_ = look + 1;
      StartMatch(2);
      Every(watch);
    });
    return true;
  };
  StartMatch(2);
  Every(watch);
  host_.ScriptQuit(frame_ + kPerGame * kGames);
  EXPECT_EQ(WinMain(nullptr), 0);
  ASSERT_EQ(resident.size(), kGames) << "not every game reached its end";
  for (size_t g = 0; g < kGames; ++g) {
    RecordProperty("resident_after_game_" + std::to_string(g + 1), std::to_string(resident[g]));
  }
  for (size_t g = 1; g < kGames; ++g) {
    EXPECT_LE(resident[g], resident[0] + resident[0] / 20)
        << "after game " << g + 1 << ": " << resident[g] << " bytes against " << resident[0];
  }
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

// The game's random streams decide the whole game: started from the same
// seeds, the program plays the same game twice and writes the same
// statistics files. The first game runs in a copy of this process, so both
// start from the same state.
TEST_F(MatchFlow, EqualSeedsGiveEqualStatistics) {
  auto play = [this] {
    GameRand().Seed(2024);
    PresentationRand().Seed(77);
    SetFieldSeed(4321);
    const WholeGame game = PlayWholeGame(false);
    return game.over && game.startMenu && !HasFailure();
  };
  auto statistics = [] {
    return std::array<std::string, 2>{ReadBytes(ResolveGamePath(kExhibitionTeamStatsFile)),
                                      ReadBytes(ResolveGamePath(kExhibitionPlayerStatsFile))};
  };
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(play() ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first game did not reach its end";
  const std::array<std::string, 2> first = statistics();

  ASSERT_TRUE(play()) << "the second game did not reach its end";
  const std::array<std::string, 2> second = statistics();
  for (size_t i = 0; i < first.size(); ++i) {
    ASSERT_FALSE(first[i].empty()) << "statistics file " << i;
    EXPECT_EQ(second[i], first[i]) << "statistics file " << i << " differs between equal seeds";
  }
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

// The weather the exhibition's options set falls over the field: the
// scoreboard before a snap under the rain's drops or the snow's flakes (the
// home club's stadium is open and cold).
class MatchWeatherFlow : public MatchFlow, public ::testing::WithParamInterface<int> {};

TEST_P(MatchWeatherFlow, TheHudShowsTheWeather) {
  const int weather = GetParam();
  const std::string name = weather == 1 ? "hud_rain" : "hud_snow";
  StartMatch(2, weather);
  // Before the snap, once the field has faded in: 20 frames after the
  // scoreboard first shows.
  auto since = std::make_shared<uint64_t>(0);
  Every([this, name, since](uint64_t frame, const host::CapturedFrame& shown) {
    if (frame > kLastFrame) return true;
    const MatchScreen* s = Screen();
    const Panel* hud = s != nullptr ? s->Presentation()->PanelOf(MatchPanel::kHud) : nullptr;
    if (!BeforeTheSnap() || hud == nullptr || !hud->IsVisible() || Play().ballSnapped != 0 ||
        Match().kickMeter.shown) {
      *since = 0;
      return false;
    }
    if (*since == 0) *since = frame;
    if (frame < *since + 20) return false;
    SaveShown(name, shown);
    return true;
  });
  Wait(3000);
  Check([this, name] { EXPECT_EQ(saved_.count(name), 1u) << name << " was never shown"; });
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

INSTANTIATE_TEST_SUITE_P(RainAndSnow, MatchWeatherFlow, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 1 ? "Rain" : "Snow");
                         });

}  // namespace
}  // namespace hm
