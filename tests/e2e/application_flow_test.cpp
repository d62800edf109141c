// The whole program, start to exit, on the headless host.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/fatal_error.h"
#include "framework/game_path.h"
#include "framework/input_manager.h"
#include "framework/log.h"
#include "framework/panel_factory.h"
#include "framework/screen_factory.h"
#include "host/headless/headless_host.h"
#include "platform/gf_devices.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

class ApplicationFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("hm-flow-" + std::to_string(::getpid()) + "-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "game" / "data");
    for (const char* name : {"TMP_LGE.LGE", "TMP_LGE.TMS", "TMP_LGE.PBK", "MYLEAGUE.LGE",
                             "fbstart.lge"}) {
      std::ofstream(root_ / "game" / "data" / name) << "league";
    }
    old_root_ = GameRoot();
    SetGameRoot(root_);
    host::SetCurrent(&host_);
    // As the program's main() does.
    RegisterPlatformDevices();
    GFClearError();
    old_sink_ = SetLogSink([this](LogLevel level, const std::string& m) {
      if (level >= LogLevel::kWarning) messages_.push_back(m);
    });
  }
  void TearDown() override {
    SetLogSink(old_sink_);
    SetDeviceSetFactory(nullptr);
    SetFatalMessageBox(nullptr);
    SetControlsOption(kControlsKeyboard);
    ClearScreenRegistry();
    ClearPanelRegistry();
    host::SetCurrent(nullptr);
    SetGameRoot(old_root_);
    fs::remove_all(root_);
  }

  bool Exists(const char* name) const { return fs::exists(root_ / "game" / "data" / name); }
  bool WorkingCopiesGone() const {
    return !Exists("TMP_LGE.LGE") && !Exists("TMP_LGE.TMS") && !Exists("TMP_LGE.PBK");
  }
  bool SavesKept() const { return Exists("MYLEAGUE.LGE") && Exists("fbstart.lge"); }

  host::HeadlessHost host_;
  fs::path root_;
  fs::path old_root_;
  LogSink old_sink_;
  std::vector<std::string> messages_;
};

// A first screen that counts what happens to it; it can ask to leave.
struct Counts {
  int enter = 0, tick = 0, leave = 0, destroyed = 0;
};
class CountingScreen : public Screen {
 public:
  CountingScreen(Counts& counts, int leave_after) : counts_(counts), leave_after_(leave_after) {}
  ~CountingScreen() override { ++counts_.destroyed; }
  void Enter() override { ++counts_.enter; }
  ScreenId Leave() override {
    ++counts_.leave;
    return kEndProgram;
  }
  void Tick() override {
    if (++counts_.tick == leave_after_) SetExitCode(1);
    Screen::Tick();
  }

 private:
  Counts& counts_;
  int leave_after_;
};

TEST_F(ApplicationFlow, EscapeQuitsCleanlyEvenWithoutAScreen) {
  // Nothing is registered for the start menu: the window stays black and
  // Escape still ends the program.
  host_.ScriptKey(5, host::scan::kEscape);
  EXPECT_EQ(WinMain(nullptr), 0);
  EXPECT_EQ(host_.PresentCount(), 6u);
  EXPECT_EQ(host_.Config().title, "Hollowmark");
  EXPECT_EQ(host_.LastFrame().width, 640);
  EXPECT_EQ(host_.LastFrame().height, 480);
  EXPECT_EQ(host_.LastFrame().At(320, 240), 0);
  EXPECT_EQ(host_.LastFrame().ColorAt(320, 240).r, 0);
  EXPECT_FALSE(host_.WindowOpen());
  EXPECT_TRUE(WorkingCopiesGone());
  EXPECT_TRUE(SavesKept());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("id 2"), std::string::npos);
}

TEST_F(ApplicationFlow, EscapePressedWhileAnotherKeyIsHeldStillQuits) {
  Counts counts;
  RegisterScreen(2, [&] { return std::make_unique<CountingScreen>(counts, 0); });
  host::Event down;
  down.type = host::EventType::kKeyDown;
  down.scancode = host::scan::kA;  // held to the end
  host_.Script(2, down);
  host_.ScriptKey(5, host::scan::kEscape);
  host_.ScriptQuit(60);  // only if Escape went unheard
  EXPECT_EQ(WinMain(nullptr), 0);
  EXPECT_EQ(counts.tick, 6);  // Escape is seen by the poll after its pass
  EXPECT_EQ(host_.PresentCount(), 6u);
  EXPECT_TRUE(WorkingCopiesGone());
}

TEST_F(ApplicationFlow, ClosingTheWindowQuitsCleanly) {
  Counts counts;
  RegisterScreen(2, [&] { return std::make_unique<CountingScreen>(counts, 0); });
  host_.ScriptQuit(4);
  EXPECT_EQ(WinMain(nullptr), 0);
  EXPECT_EQ(counts.enter, 1);
  // The window hears of the close when its messages are pumped after the
  // fourth pass, and the loop ends there.
  EXPECT_EQ(counts.tick, 4);
  EXPECT_EQ(host_.PresentCount(), 4u);  // one present a pass, no waiting while active
  EXPECT_EQ(counts.leave, 1);  // at clean-up, before the managers go
  EXPECT_EQ(counts.destroyed, 1);
  EXPECT_FALSE(host_.WindowOpen());
  EXPECT_TRUE(WorkingCopiesGone());
  EXPECT_TRUE(SavesKept());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ApplicationFlow, AnInactiveWindowWaitsInsteadOfSpinning) {
  Counts counts;
  RegisterScreen(2, [&] { return std::make_unique<CountingScreen>(counts, 10); });
  host_.SetActive(false);
  EXPECT_EQ(WinMain(nullptr), 0);
  EXPECT_EQ(counts.tick, 10);  // the screen's ticks go on
  // but nothing is shown once the window has heard it lost the focus (after
  // the first pass)
  EXPECT_EQ(host_.PresentCount(), 1u);
  EXPECT_GE(host_.NowMicros(), 10 * host::kFrameMicros);  // each pass waited a frame
  EXPECT_TRUE(WorkingCopiesGone());
}

TEST_F(ApplicationFlow, AFailedStartEndsWithAnErrorStatus) {
  Counts counts;
  RegisterScreen(2, [&] { return std::make_unique<CountingScreen>(counts, 0); });
  SetDeviceSetFactory([](const StartRecord&) { return std::unique_ptr<DeviceSet>(); });
  EXPECT_EQ(WinMain(nullptr), kFatalExitStatus);
  EXPECT_EQ(counts.enter, 0);
  EXPECT_EQ(host_.PresentCount(), 0u);
  ASSERT_FALSE(messages_.empty());
  EXPECT_NE(messages_.back().find("device set"), std::string::npos);
  EXPECT_TRUE(Exists("TMP_LGE.LGE"));  // nothing ran, so nothing is cleaned up either
}

TEST_F(ApplicationFlow, AWindowThatCannotOpenEndsTheProgramWithAnErrorStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  host_.FailOpenWindow(true);
  EXPECT_EXIT(WinMain(nullptr), ::testing::ExitedWithCode(kFatalExitStatus),
              "GFWindow: Error creating the window");
}

// A page that paints the whole back buffer in one palette index.
class SolidPanel : public Panel {
 public:
  SolidPanel(uint8_t index, int& alive) : index_(index), alive_(alive) { ++alive_; }
  ~SolidPanel() override { --alive_; }
  void Render() override {
    std::fill(g_display->BackBuffer(), g_display->BackBuffer() + 640 * 480, index_);
    Panel::Render();
  }

 private:
  uint8_t index_;
  int& alive_;
};

// A screen that follows the screen convention: Enter loads its palette,
// creates its page and shows the palette at once; Leave blacks the palette
// out, deletes the page and frees the art. It can start a fade from black
// on one of its ticks.
class PageScreen : public Screen {
 public:
  struct Script {
    PanelId page;
    uint8_t index;    // the palette entry the page paints with
    uint32_t colour;  // what the screen's palette holds there
    int leave_on_tick = 0;
    ScreenId next = kEndProgram;
    int fade_on_tick = 0;
  };
  explicit PageScreen(Script script) : script_(script) {}

  void Enter() override {
    g_display->GamePalette().Target().SetEntry(script_.index, script_.colour);
    page_ = ApplicationBase::CreatePanel(script_.page);
    page_->Show(1);
    ApplicationBase::PaletteEffect(kPaletteShow);
  }
  ScreenId Leave() override {
    ApplicationBase::PaletteEffect(kPaletteBlackOut);
    ApplicationBase::DeletePanel(page_);
    page_ = nullptr;
    ApplicationBase::FreeResources();
    return script_.next;
  }
  void Tick() override {
    ++ticks_;
    if (ticks_ == script_.fade_on_tick) ApplicationBase::PaletteEffect(kPaletteFadeIn);
    if (ticks_ == script_.leave_on_tick) SetExitCode(1);
    Screen::Tick();
  }

 private:
  Script script_;
  Panel* page_ = nullptr;
  int ticks_ = 0;
};

TEST_F(ApplicationFlow, ScreenChangesAndFadesReachThePresentedPalette) {
  const uint32_t red = MakePaletteEntry(200, 40, 40);
  const uint32_t green = MakePaletteEntry(40, 200, 96);
  int alive = 0;
  RegisterPanel(panel_id::kStartMenu, [&] { return std::make_unique<SolidPanel>(1, alive); });
  RegisterPanel(panel_id::kGameMenu, [&] { return std::make_unique<SolidPanel>(2, alive); });
  RegisterScreen(2, [&] {
    return std::make_unique<PageScreen>(
        PageScreen::Script{panel_id::kStartMenu, 1, red, /*leave_on_tick=*/3, /*next=*/3});
  });
  RegisterScreen(3, [&] {
    return std::make_unique<PageScreen>(
        PageScreen::Script{panel_id::kGameMenu, 2, green, 0, kEndProgram, /*fade_on_tick=*/2});
  });
  host_.KeepAllFrames(true);
  host_.ScriptKey(31, host::scan::kEscape);
  EXPECT_EQ(WinMain(nullptr), 0);
  EXPECT_EQ(alive, 0);  // each screen deleted its page when it left

  // Each screen's first frame goes out black; the first screen's palette is
  // then shown at once, the second one fades in 8 a frame from its second
  // tick until its largest channel has arrived.
  std::vector<uint32_t> expected = {BlackEntry, red, red, BlackEntry};
  for (int step = 1; step <= 26; ++step) {
    expected.push_back(MakePaletteEntry(std::min(8 * step, 40), std::min(8 * step, 200),
                                        std::min(8 * step, 96)));
  }
  expected.push_back(green);
  expected.push_back(green);
  std::vector<uint32_t> shown;
  std::vector<int> pages;
  for (const host::CapturedFrame& frame : host_.Frames()) {
    host::Rgb c = frame.ColorAt(320, 240);
    shown.push_back(MakePaletteEntry(c.r, c.g, c.b));
    pages.push_back(frame.At(320, 240));
  }
  EXPECT_EQ(shown, expected);
  std::vector<int> expected_pages(expected.size(), 2);
  std::fill(expected_pages.begin(), expected_pages.begin() + 3, 1);
  EXPECT_EQ(pages, expected_pages);
  EXPECT_TRUE(messages_.empty());
}

// A screen that shows a page in one colour, with the cursor, and notes
// whether the window was full screen at each of its ticks.
class ShowingScreen : public PageScreen {
 public:
  ShowingScreen(Script script, std::vector<bool>& full_screen, const host::HeadlessHost& h)
      : PageScreen(script), full_screen_(full_screen), host_(h) {}
  void Enter() override {
    PageScreen::Enter();
    g_display->SetCursorVisible(true);
  }
  void Tick() override {
    full_screen_.push_back(host_.IsFullScreen());
    PageScreen::Tick();
  }

 private:
  std::vector<bool>& full_screen_;
  const host::HeadlessHost& host_;
};

TEST_F(ApplicationFlow, F12SwitchesToAWindowAndBackKeepingThePaletteAndEscapeQuits) {
  const uint32_t red = MakePaletteEntry(200, 40, 40);
  int alive = 0;
  std::vector<bool> full_screen;
  RegisterPanel(panel_id::kStartMenu, [&] { return std::make_unique<SolidPanel>(1, alive); });
  RegisterScreen(2, [&] {
    return std::make_unique<ShowingScreen>(PageScreen::Script{panel_id::kStartMenu, 1, red},
                                           full_screen, host_);
  });
  host_.KeepAllFrames(true);
  host_.ScriptKey(2, host::scan::kF12);
  host_.ScriptKey(5, host::scan::kF12);
  host_.ScriptKey(8, host::scan::kEscape);
  EXPECT_EQ(WinMain(nullptr), 0);

  // Each press is seen by the poll of the next pass, which switches after
  // its screen's tick.
  EXPECT_EQ(full_screen,
            (std::vector<bool>{true, true, true, false, false, false, true, true, true}));
  ASSERT_EQ(host_.Frames().size(), 9u);
  for (size_t i = 1; i < host_.Frames().size(); ++i) {
    const host::CapturedFrame& frame = host_.Frames()[i];
    host::Rgb c = frame.ColorAt(320, 240);
    EXPECT_EQ(MakePaletteEntry(c.r, c.g, c.b), red) << "frame " << i;
    EXPECT_EQ(frame.width, 640);
  }
  EXPECT_FALSE(host_.WindowOpen());
}

TEST_F(ApplicationFlow, TheCursorFollowsTheMouseInFullScreenAndInAWindow) {
  int alive = 0;
  std::vector<bool> full_screen;
  RegisterPanel(panel_id::kStartMenu, [&] { return std::make_unique<SolidPanel>(7, alive); });
  RegisterScreen(2, [&] {
    return std::make_unique<ShowingScreen>(
        PageScreen::Script{panel_id::kStartMenu, 7, MakePaletteEntry(1, 2, 3)}, full_screen, host_);
  });
  host_.KeepAllFrames(true);
  host::Event move;
  move.type = host::EventType::kMouseMove;
  // Full screen: the pointer's motion moves the cursor, kept on the screen.
  move.x = 200, move.y = 100;
  host_.Script(1, move);
  move.x = -100, move.y = 150;
  host_.Script(3, move);
  // In a window it is where the pointer is.
  host_.ScriptKey(4, host::scan::kF12);
  move.x = 400, move.y = 300;
  host_.Script(6, move);
  host_.ScriptKey(8, host::scan::kEscape);
  EXPECT_EQ(WinMain(nullptr), 0);

  ASSERT_EQ(host_.Frames().size(), 9u);
  struct Seen {
    size_t frame;
    int x, y;
  };
  for (const Seen& s : {Seen{0, 0, 0}, Seen{2, 200, 100}, Seen{4, 0, 150}, Seen{8, 400, 300}}) {
    const host::CapturedFrame& f = host_.Frames()[s.frame];
    EXPECT_EQ(f.At(s.x, s.y), 255) << "frame " << s.frame;  // the arrow's tip
    EXPECT_EQ(f.At(s.x + 1, s.y + 1), 1) << "frame " << s.frame;
    EXPECT_EQ(f.At(s.x + 8, s.y + 1), 7) << "frame " << s.frame;  // the page beside it
  }
}

// A screen that notes, at each of its ticks, what the first joystick read.
class StickScreen : public Screen {
 public:
  struct Seen {
    bool present = false;
    int x = 0;
    int button = 0;
  };
  explicit StickScreen(std::vector<Seen>& seen) : seen_(seen) {}
  void Tick() override {
    Screen::Tick();  // polls the input first
    JoystickDevice* sticks = g_device_set != nullptr ? g_device_set->Joysticks() : nullptr;
    if (sticks != nullptr) {
      seen_.push_back({sticks->IsPresent(0), sticks->X(0), sticks->Button(0, 0)});
    }
  }

 private:
  std::vector<Seen>& seen_;
};

TEST_F(ApplicationFlow, JoystickControlsOnAMachineWithoutJoysticksStartAndQuitNormally) {
  std::vector<StickScreen::Seen> seen;
  RegisterScreen(2, [&] { return std::make_unique<StickScreen>(seen); });
  SetControlsOption(kControlsJoystick);
  host_.ScriptKey(3, host::scan::kEscape);
  EXPECT_EQ(WinMain(nullptr), 0);
  ASSERT_EQ(seen.size(), 4u);
  for (const StickScreen::Seen& s : seen) {
    EXPECT_FALSE(s.present);
    EXPECT_EQ(s.x, 0);
  }
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(WorkingCopiesGone());
}

TEST_F(ApplicationFlow, AScriptedJoystickReachesTheScreensWhenTheControlsAskForIt) {
  host::JoystickCaps caps;
  caps.axis_min[0] = -32768;
  caps.axis_max[0] = 32767;
  caps.buttons = 2;
  host_.PlugJoystick(caps);
  std::vector<StickScreen::Seen> seen;
  RegisterScreen(2, [&] { return std::make_unique<StickScreen>(seen); });
  SetControlsOption(kControlsJoystick);
  host_.ScriptJoystickAxis(2, 0, 0, 32767);
  host_.ScriptJoystickButton(3, 0, 0);
  host_.ScriptJoystickAxis(4, 0, 0, -32768);
  host_.ScriptKey(6, host::scan::kEscape);
  EXPECT_EQ(WinMain(nullptr), 0);
  ASSERT_EQ(seen.size(), 7u);
  // What is due at frame n is taken by the pump after the n-th present and
  // read at tick n (counted from 0).
  const int xs[] = {-1, -1, 127, 127, -128, -128, -128};
  const int buttons[] = {0, 0, 0, 1, 0, 0, 0};
  for (size_t tick = 0; tick < seen.size(); ++tick) {
    EXPECT_TRUE(seen[tick].present);
    EXPECT_EQ(seen[tick].x, xs[tick]) << "tick " << tick;
    EXPECT_EQ(seen[tick].button, buttons[tick]) << "tick " << tick;
  }
}

}  // namespace
}  // namespace hm
