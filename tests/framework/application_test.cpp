/*
 * Drives the real Application over a headless host with logging screens, to pin down when screens
 * are entered, ticked, asked to leave and deleted. It checks how escape and a window close end the
 * run, that the loop goes on without any screen, and that F12 toggles the window once per press.
 * It also spot-checks the sine and cosine tables and the special teams labels, and checks that
 * deleting the working league copies removes only their files. Each test builds and tears down its
 * own harness, so the managers, screen registry and host never outlive it.
 */
#include "framework/application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/screen_factory.h"
#include "host/headless/headless_host.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// A screen that writes what happens to it into a shared log.
class LoggingScreen : public Screen {
 public:
  struct Script {
    int exit_on_tick = 0;  // the Tick (from 1) that asks to leave; 0 never
    ScreenId leave_result = kEndProgram;
  };

  LoggingScreen(ScreenId id, Script script, std::vector<std::string>& log)
      : id_(std::to_string(id)), script_(script), log_(log) {}
  ~LoggingScreen() override { log_.push_back("delete " + id_); }

  void Enter() override { log_.push_back("enter " + id_); }
  // Returns the scripted next screen; the cases show it is asked only after an exit request, an
  // escape, a window close or the teardown.
  ScreenId Leave() override {
    log_.push_back("leave " + id_);
    return script_.leave_result;
  }
  void Tick() override {
    log_.push_back("tick " + id_);
    // ticks_ is raised before the compare, so exit_on_tick 1 means the first Tick and 0 never
    // matches.
    if (++ticks_ == script_.exit_on_tick) SetExitCode(9);
    Screen::Tick();
  }

 private:
  std::string id_;
  Script script_;
  std::vector<std::string>& log_;
  int ticks_ = 0;
};

class RecordingDisplay : public GameDisplay {
 public:
  void OnScreenChange(ScreenId id) override { changes.push_back(id); }
  std::vector<ScreenId> changes;
};

// The real application and managers on a headless host, with logging screens
// registered for ids 2 and 3.
class Harness {
 public:
  Harness(LoggingScreen::Script two, LoggingScreen::Script three) {
    host::SetCurrent(&host);
    EXPECT_TRUE(CreateManagers());
    // Replaces the panel manager so every screen change the application reports is recorded for
    // Changes.
    Managers().panel_manager = std::make_unique<RecordingDisplay>();
    // The factories capture this, so they must not run once the harness is gone; the destructor
    // clears the registry for that reason.
    RegisterScreen(2, [this, two] { return std::make_unique<LoggingScreen>(2, two, log); });
    RegisterScreen(3, [this, three] { return std::make_unique<LoggingScreen>(3, three, log); });
    app = std::make_unique<Application>();
  }
  ~Harness() {
    // Tears down in reverse of construction: the application first, then the managers, the
    // registered factories and the current host.
    app.reset();
    DestroyManagers();
    ClearScreenRegistry();
    host::SetCurrent(nullptr);
  }
  std::vector<ScreenId> Changes() const {
    // Casts back to the RecordingDisplay the constructor installed; valid only while that object
    // is still the panel manager.
    return static_cast<RecordingDisplay*>(Managers().panel_manager.get())->changes;
  }

  host::HeadlessHost host;
  std::vector<std::string> log;
  std::unique_ptr<Application> app;
};

TEST(ApplicationTest, ScreenSwitchRules) {
  enum class Input { kNone, kEscape, kClose };
  struct Case {
    const char* name;
    LoggingScreen::Script first;
    Input input;  // arrives before the first pass
    int passes;
    std::vector<std::string> log;  // including the clean-up
    bool running;
    ScreenId id;
    std::vector<ScreenId> changes;
  };
  // Trace of "Escape in the pass that switched": the single pass ticks 2, whose Leave returns 3,
  // so 2 is deleted and 3 entered. The escape then makes 3 leave and be deleted before it ever
  // ticks.
  const std::vector<Case> cases = {
      {"Leave 1 keeps the screen",
       {1, kKeepScreen},
       Input::kNone,
       2,
       {"enter 2", "tick 2", "leave 2", "tick 2", "leave 2", "delete 2"},
       true,
       2,
       {2}},
      {"Leave 0 ends the program after the pass",
       {1, kEndProgram},
       Input::kNone,
       1,
       {"enter 2", "tick 2", "leave 2", "delete 2"},
       false,
       0,
       {2}},
      {"Leave 3 switches within the pass",
       {1, 3},
       Input::kNone,
       2,
       {"enter 2", "tick 2", "leave 2", "delete 2", "enter 3", "tick 3", "leave 3", "delete 3"},
       true,
       3,
       {2, 3}},
      {"Escape in the pass that switched",
       {1, 3},
       Input::kEscape,
       1,
       {"enter 2", "tick 2", "leave 2", "delete 2", "enter 3", "leave 3", "delete 3"},
       false,
       0,
       {2, 3}},
      {"Escape without a switch",
       {},
       Input::kEscape,
       1,
       {"enter 2", "tick 2", "leave 2", "delete 2"},
       false,
       0,
       {2}},
      {"Window closed",
       {},
       Input::kClose,
       1,
       {"enter 2", "tick 2", "leave 2", "delete 2"},
       false,
       0,
       {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    {
      Harness h(c.first, {});
      if (c.input == Input::kEscape) h.host.ScriptKey(0, host::scan::kEscape);
      if (c.input == Input::kClose) h.host.ScriptQuit(0);
      h.app->EnterFirstScreen();
      for (int i = 0; i < c.passes; ++i) h.app->Tick();
      EXPECT_EQ(h.app->IsRunning(), c.running);
      EXPECT_EQ(h.app->CurrentScreenId(), c.id);
      EXPECT_EQ(h.Changes(), c.changes);
      EXPECT_EQ(h.app->TickCount(), static_cast<uint32_t>(c.passes));
      if (Screen* s = h.app->CurrentScreen()) {
        // In the keep case the screen set 9 on its first tick, so a request answered with
        // kKeepScreen must have been cleared by the application.
        EXPECT_EQ(s->ExitCode(), 0);
      }
      // Reset inside the block so the final Leave and delete land in the log before it is copied
      // out; the harness and its log die at the brace.
      h.app.reset();
      log = h.log;
    }
    EXPECT_EQ(log, c.log);
  }
}

TEST(ApplicationTest, WithoutAScreenInputIsStillPolledAndTheIdLoggedOnce) {
  std::vector<std::string> warnings;
  LogSink old = SetLogSink([&](LogLevel level, const std::string& m) {
    if (level >= LogLevel::kWarning) warnings.push_back(m);
  });
  {
    Harness h({}, {});
    // With the factories removed, entering screen 2 finds nothing, which must be warned of once
    // rather than every pass.
    ClearScreenRegistry();
    h.host.ScriptKey(5, host::scan::kEscape);
    h.app->EnterFirstScreen();
    int passes = 0;
    // Escape is scripted for frame 5, so the sixth pass ends the run; the cap of 100 only stops a
    // loop that never ends.
    while (h.app->IsRunning() && passes < 100) {
      h.app->Tick();
      ++passes;
    }
    EXPECT_EQ(passes, 6);
    EXPECT_EQ(h.app->TickCount(), 6u);
    EXPECT_EQ(h.host.PresentCount(), 6u);  // the black frame goes on being shown
    EXPECT_EQ(h.app->CurrentScreen(), nullptr);
  }
  SetLogSink(old);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("id 2"), std::string::npos);
}

TEST(ApplicationTest, EachF12PressTogglesTheWindowOnceAfterTheScreensTick) {
  Harness h({}, {});
  host::Event down;
  down.type = host::EventType::kKeyDown;
  down.scancode = host::scan::kF12;
  host::Event up = down;
  up.type = host::EventType::kKeyUp;
  h.host.Script(0, down);  // held for three frames
  h.host.Script(3, up);
  h.host.Script(4, down);
  h.app->EnterFirstScreen();
  ASSERT_TRUE(h.host.IsFullScreen());  // the display starts in mode 0
  std::vector<bool> full_screen;
  for (int i = 0; i < 6; ++i) {
    h.app->Tick();
    full_screen.push_back(h.host.IsFullScreen());
  }
  // The press at frame 0 toggles after the first pass. The held frames 1 and 2 and the key-up at 3
  // do nothing, and the new press at frame 4 toggles back after the fifth pass.
  EXPECT_EQ(full_screen, (std::vector<bool>{false, false, false, false, true, true}));
  // The toggle changes the window only; the display mode stays 0.
  EXPECT_EQ(g_display->DisplayMode(), 0);
}

TEST(ApplicationTest, SineAndCosineTablesCoverAFullTurn) {
  host::HeadlessHost host;
  Application app;
  struct Case {
    uint8_t i;
    float sine;
    float cosine;
  };
  // Index i is i/256 of a full turn, so 32 is an eighth and 64 a quarter. The tiny non-zero values
  // are what float trigonometry gives at those angles, so the tables hold computed values, not
  // rounded ones.
  for (const Case& c : {Case{0, 0.0f, 1.0f}, Case{32, 0.70710677f, 0.70710677f},
                        Case{64, 1.0f, -4.371139e-08f}, Case{128, -8.742278e-08f, -1.0f},
                        Case{192, -1.0f, 1.1924881e-08f}}) {
    SCOPED_TRACE(static_cast<int>(c.i));
    EXPECT_FLOAT_EQ(app.Sine(c.i), c.sine);
    EXPECT_FLOAT_EQ(app.Cosine(c.i), c.cosine);
  }
}

TEST(ApplicationTest, SpecialTeamsLabelsSpotChecks) {
  EXPECT_STREQ(SpecialTeamsSlotLabels[0][5], "P");
  EXPECT_STREQ(SpecialTeamsSlotLabels[1][5], "K");
  EXPECT_STREQ(SpecialTeamsSlotLabels[2][10], "K");
  EXPECT_STREQ(SpecialTeamsSlotLabels[4][9], "WR 4");
  EXPECT_STREQ(SpecialTeamsSlotLabels[5][0], "OL 8");
  for (const auto& unit : SpecialTeamsSlotLabels) {
    for (const char* label : unit) {
      std::string s = label;
      // Every label is four characters, like "WR 4", except the single letters K and P.
      EXPECT_TRUE(s.size() == 4 || s == "K" || s == "P") << s;
    }
  }
}

class WorkingCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent runs and tests out of each other's folders;
    // remove_all clears leftovers of an earlier run.
    root_ = fs::temp_directory_path() /
            ("hm-working-" + std::to_string(::getpid()) + "-" + std::string(
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    old_root_ = GameRoot();
    SetGameRoot(root_);
  }
  void TearDown() override {
    SetGameRoot(old_root_);
    fs::remove_all(root_);
  }
  fs::path root_;
  fs::path old_root_;
};

TEST_F(WorkingCopiesTest, DeletesEveryWorkingCopyAndNothingElse) {
  fs::path data = root_ / "game" / "Data";
  fs::create_directories(data / "TMP_LGE.DIR");
  // Matching ignores case, so tmp_lge.pbk goes, but it needs the exact TMP_LGE base with an
  // extension. TMP_LGEX.LGE, the bare TMP_LGE and the TMP_LGE.DIR folder all stay.
  const std::vector<std::string> doomed = {"TMP_LGE.LGE", "TMP_LGE.TMS", "tmp_lge.pbk"};
  const std::vector<std::string> kept = {"MYLEAGUE.LGE", "TMP_LGEX.LGE", "TMP_LGE", "fbstart.lge"};
  for (const auto& name : doomed) std::ofstream(data / name) << "x";
  for (const auto& name : kept) std::ofstream(data / name) << "x";
  DeleteWorkingLeagueFiles();
  for (const auto& name : doomed) EXPECT_FALSE(fs::exists(data / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(data / name)) << name;
  EXPECT_TRUE(fs::is_directory(data / "TMP_LGE.DIR"));
}

TEST_F(WorkingCopiesTest, NothingToDeleteIsFine) {
  DeleteWorkingLeagueFiles();  // no game/data folder at all
  fs::create_directories(root_ / "game" / "data");
  // With an empty folder the call also succeeds and leaves the folder itself in place.
  DeleteWorkingLeagueFiles();
  EXPECT_TRUE(fs::is_directory(root_ / "game" / "data"));
}

}  // namespace
}  // namespace hm
