// The device set on the headless host: the error latch and the fatal path,
// building the devices, the window's messages, the mouse, the display and
// the message box.
#include "platform/gf_devices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/fatal_error.h"
#include "framework/palette.h"
#include "host/headless/headless_host.h"
#include "platform/gf_display.h"
#include "platform/gf_joystick.h"
#include "platform/gf_keyboard.h"
#include "platform/gf_mouse.h"
#include "platform/gf_window.h"
#include "tests/platform/script_now.h"

namespace hm {
namespace {

namespace scan = host::scan;

// Each length has a longer message latched before it. So an empty text coming back as empty shows
// that the new message replaces the old one whole. For 256 and 300 characters, only the first 255
// are kept.
TEST(ErrorLatchTest, KeepsAtMost255CharactersOfTheLatestMessage) {
  for (size_t length : {size_t{0}, size_t{254}, size_t{255}, size_t{256}, size_t{300}}) {
    std::string text;
    // The letters cycle a to z, so a cut made in the wrong place leaves a different tail.
    for (size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    GFClearError();
    GFSetError("an earlier, longer message that the next one replaces whole");
    GFSetError(text);
    EXPECT_TRUE(GFErrorLatched());
    EXPECT_EQ(std::string(GFErrorText()), text.substr(0, 255)) << length;
  }
  // Clearing drops only the latched flag. The text left is from the 300-character case, hence the
  // length of 255 checked below.
  GFClearError();
  EXPECT_FALSE(GFErrorLatched());
  EXPECT_EQ(std::strlen(GFErrorText()), 255u);  // the text stays until the next message
}

TEST(GFFatalExitDeathTest, EndsWithAnErrorStatusShowingTheLatchedMessage) {
  // In the threadsafe style, the child process re-runs the test binary up to this test instead of
  // only forking, which is safer once other tests have started threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GFClearError();
  // The third argument is a regular expression matched against what the dying process writes to
  // stderr. With nothing latched, the generic heading is expected.
  EXPECT_EXIT(GFFatalExit(), ::testing::ExitedWithCode(kFatalExitStatus), "Fatal Error!!!");
  GFSetError("GFDisplay:  Error creating DirectDraw object");
  EXPECT_EXIT(GFFatalExit(), ::testing::ExitedWithCode(kFatalExitStatus),
              "GFDisplay:  Error creating DirectDraw object");
  // The death runs happen in child processes, so the latch here in the parent is cleared for the
  // tests that follow.
  GFClearError();
}

// Each test gets its own headless host, installed as current before any device is built. TearDown
// destroys the devices before unhooking the host, so their teardown still reaches it.
class DevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::SetCurrent(&host_);
    // A message latched by an earlier test would otherwise make the GFErrorLatched checks fail.
    GFClearError();
  }
  void TearDown() override {
    devices_.reset();
    host::SetCurrent(nullptr);
    GFClearError();
  }

  GFDevices& Build() {
    // The devices are held in devices_ so that a test can reset it early and watch the globals
    // clear.
    devices_ = std::make_unique<GFDevices>(&start_);
    return *devices_;
  }
  // Builds the devices and sets a 640x480 mode, full screen or not.
  GFDevices& BuildWithMode(bool full_screen) {
    GFDevices& d = Build();
    // EXPECT rather than ASSERT, because a helper that returns a reference cannot use ASSERT.
    EXPECT_TRUE(d.GetDisplay()->SetMode(640, 480, 8, full_screen));
    return d;
  }
  void Script(host::EventType type, int scancode = 0, int x = 0, int y = 0, int button = 0) {
    // The event is only queued on the host. The devices see it only when PumpMessage is called.
    ScriptNow(host_, type, scancode, x, y, button);
  }

  host::HeadlessHost host_;
  // This title becomes the window's title and the prefix of every message box text, as checked at
  // the end of the first and last tests.
  StartRecord start_{"Device Test", nullptr};
  std::unique_ptr<GFDevices> devices_;
};

TEST_F(DevicesTest, BuildsEveryDeviceAndTheWindowStaysHiddenUntilAModeIsSet) {
  GFDevices& d = Build();
  ASSERT_TRUE(d.Complete());
  // Building the set publishes it and each of its devices through these globals.
  EXPECT_EQ(g_devices, &d);
  EXPECT_EQ(g_device_set, &d);
  EXPECT_EQ(g_keyboard, d.GetKeyboard());
  EXPECT_EQ(g_mouse, d.GetMouse());
  EXPECT_EQ(g_window, d.GetWindow());
  EXPECT_EQ(g_platform_display, d.GetDisplay());
  EXPECT_NE(d.GetSpeaker(), nullptr);  // the headless machine has a sound device
  // A machine without joysticks: a joystick set with no devices, no error.
  ASSERT_NE(d.GetJoysticks(), nullptr);
  EXPECT_EQ(d.Joysticks(), d.GetJoysticks());
  EXPECT_EQ(d.GetJoysticks()->DeviceCount(), 0);
  EXPECT_FALSE(d.Joysticks()->IsPresent(0));
  EXPECT_FALSE(GFErrorLatched());
  EXPECT_EQ(host_.Config().title, "Device Test");
  EXPECT_FALSE(host_.Config().system_cursor);
  EXPECT_TRUE(host_.WindowOpen());
  // The window is opened while the devices are built, but it stays hidden until SetMode succeeds.
  EXPECT_FALSE(host_.WindowVisible());
  EXPECT_TRUE(d.WindowActive());
  EXPECT_FALSE(d.WindowClosed());

  // A second set built while one exists is refused and latches a message. The globals still point
  // at the first set.
  GFDevices second(&start_);
  EXPECT_FALSE(second.Complete());
  EXPECT_EQ(second.GetWindow(), nullptr);
  EXPECT_STREQ(GFErrorText(), "GFDevices:  Devices already created.");
  EXPECT_EQ(g_devices, &d);

  // Destroying the set clears every global it published and closes the host's window.
  devices_.reset();
  EXPECT_EQ(g_devices, nullptr);
  EXPECT_EQ(g_device_set, nullptr);
  EXPECT_EQ(g_window, nullptr);
  EXPECT_EQ(g_platform_display, nullptr);
  EXPECT_FALSE(host_.WindowOpen());
}

TEST_F(DevicesTest, TheWindowFollowsFocusAndCloseAndSwallowsSystemKeys) {
  GFDevices& d = BuildWithMode(false);
  GFKeyboard& k = *d.GetKeyboard();
  // scan::kA + 1 is B. On the keyboard side it is code 48 (0x30), the value that ReadKey reports
  // for it in the next test.
  Script(host::EventType::kKeyDown, scan::kA + 1);  // B
  d.PumpMessage();
  EXPECT_TRUE(k.IsKeyDown(48));
  // Losing focus marks the window inactive and releases held keys, so B reads as up without any
  // key-up event.
  Script(host::EventType::kFocusLost);
  d.PumpMessage();
  EXPECT_FALSE(d.WindowActive());
  EXPECT_FALSE(k.IsKeyDown(48));  // forgotten when the focus went
  Script(host::EventType::kFocusGained);
  d.PumpMessage();
  EXPECT_TRUE(d.WindowActive());

  // Alt, F10 and what is pressed while Alt is held never reach the keyboard;
  // the same key after Alt went up does.
  for (int key : {scan::kLeftAlt, scan::kA, scan::kF1 + 9}) {
    Script(host::EventType::kKeyDown, key);
    d.PumpMessage();
  }
  EXPECT_EQ(k.ReadKey(), KeyboardDevice::kNoKey);
  // Both releases are queued and pumped before A is pressed again, so Alt is no longer held when
  // the new press arrives.
  Script(host::EventType::kKeyUp, scan::kLeftAlt);
  Script(host::EventType::kKeyUp, scan::kA);
  d.PumpMessage();
  d.PumpMessage();
  Script(host::EventType::kKeyDown, scan::kA);
  d.PumpMessage();
  // A fresh press is read as its scan code with kNewBit set. A is 0x1E.
  EXPECT_EQ(k.ReadKey(), 0x1E | KeyboardDevice::kNewBit);

  EXPECT_FALSE(d.WindowClosed());
  // kQuit only sets WindowClosed. The test keeps running.
  Script(host::EventType::kQuit);
  d.PumpMessage();
  EXPECT_TRUE(d.WindowClosed());
}

TEST_F(DevicesTest, APassTakesEveryEventButASecondPressWaitsForTheNextPass) {
  GFDevices& d = BuildWithMode(false);
  // Twenty moves queue up, to x 1..20 and y 2x.
  for (int x = 1; x <= 20; ++x) Script(host::EventType::kMouseMove, 0, x, 2 * x);
  Script(host::EventType::kKeyDown, scan::kA);
  Script(host::EventType::kKeyDown, scan::kA + 1);
  Script(host::EventType::kMouseDown, 0, 20, 40, 1);
  Script(host::EventType::kMouseUp, 0, 20, 40, 1);

  // PumpMessage returns how many events it took. The second key-down waits for the next pass, and
  // the button-down ends that pass, so the button-up is taken alone by the third pass.
  EXPECT_EQ(d.PumpMessage(), 21);  // every move and the first key
  EXPECT_EQ(d.GetMouse()->X(), 20);
  EXPECT_EQ(d.GetKeyboard()->ReadKey(), 0x1E | KeyboardDevice::kNewBit);
  EXPECT_EQ(d.PumpMessage(), 2);  // the second key and the button going down
  EXPECT_EQ(d.GetKeyboard()->ReadKey(), 0x30 | KeyboardDevice::kNewBit);
  EXPECT_EQ(d.GetMouse()->Buttons(), MouseDevice::kLeft);
  EXPECT_EQ(d.PumpMessage(), 1);  // and up again
  EXPECT_EQ(d.GetMouse()->Buttons(), 0);
  // With the queue empty, a pass takes nothing and returns 0.
  EXPECT_EQ(d.PumpMessage(), 0);
}

// A press and a release with moves around them, all between two passes:
// each button ends its pass, so each poll after them sees the pointer where
// that button went down or up.
TEST_F(DevicesTest, AButtonEndsThePassWithThePointerWhereItHappened) {
  GFDevices& d = BuildWithMode(false);
  GFMouse& m = *d.GetMouse();
  Script(host::EventType::kMouseMove, 0, 100, 50);
  Script(host::EventType::kMouseDown, 0, 100, 50, 1);
  Script(host::EventType::kMouseMove, 0, 300, 200);
  Script(host::EventType::kMouseUp, 0, 300, 200, 1);
  Script(host::EventType::kMouseMove, 0, 400, 300);
  // Pass one takes the first move and the press. Pass two takes the move to 300 and the release.
  // Pass three takes the last move.
  EXPECT_EQ(d.PumpMessage(), 2);
  EXPECT_EQ(m.X(), 100);
  EXPECT_EQ(m.Buttons(), MouseDevice::kLeft);
  EXPECT_EQ(d.PumpMessage(), 2);
  EXPECT_EQ(m.X(), 300);
  EXPECT_EQ(m.Buttons(), 0);
  EXPECT_EQ(d.PumpMessage(), 1);
  EXPECT_EQ(m.X(), 400);
}

TEST_F(DevicesTest, TheMouseInAWindowIsWhereThePointerIs) {
  GFDevices& d = BuildWithMode(false);
  GFMouse& m = *d.GetMouse();
  // In a window, the position is the event's own x and y. Buttons 3 and 2 come out as the right
  // and middle flags.
  Script(host::EventType::kMouseMove, 0, 100, 50);
  Script(host::EventType::kMouseDown, 0, 110, 40, 3);
  Script(host::EventType::kMouseDown, 0, 110, 40, 2);
  // Each press ends a pass, so pumping is repeated until both presses and the move have been
  // taken.
  for (int i = 0; i < 3; ++i) d.PumpMessage();
  EXPECT_EQ(m.X(), 110);
  EXPECT_EQ(m.Y(), 40);
  EXPECT_EQ(m.Buttons(), MouseDevice::kRight | MouseDevice::kMiddle);
  // The motion gathered since the devices were built runs from 0 to 110. Taking it resets it, so
  // the next take returns 0.
  EXPECT_EQ(m.TakeMotionX(), 110);
  EXPECT_EQ(m.TakeMotionY(), 40);
  EXPECT_EQ(m.TakeMotionX(), 0);
}

TEST_F(DevicesTest, TheMouseInFullScreenMovesByEachEventsOwnMotionInsideTheDisplay) {
  GFDevices& d = BuildWithMode(true);
  // Full screen turns on the host's relative mouse mode.
  EXPECT_TRUE(host_.RelativeMouse());
  GFMouse& m = *d.GetMouse();
  // The host's pointer goes 10 then 20 to the right: the position follows
  // it, although nobody took the motion in between.
  Script(host::EventType::kMouseMove, 0, 10, 5);
  Script(host::EventType::kMouseMove, 0, 30, 5);
  d.PumpMessage();
  EXPECT_EQ(m.X(), 30);
  EXPECT_EQ(m.Y(), 5);
  // LastX and LastY report 320 and 240, the middle of the 640x480 display.
  EXPECT_EQ(m.LastX(), 320);
  EXPECT_EQ(m.LastY(), 240);
  EXPECT_EQ(m.TakeMotionX(), 30);
  EXPECT_EQ(m.TakeMotionY(), 5);

  // Pushed on past the left and bottom edges, it stays on them.
  Script(host::EventType::kMouseMove, 0, -500, 1000);
  d.PumpMessage();
  EXPECT_EQ(m.X(), 0);
  EXPECT_EQ(m.Y(), 479);
  EXPECT_EQ(m.TakeMotionX(), -530);

  // The low resolution keeps it inside 320x200.
  ASSERT_TRUE(d.GetDisplay()->SetMode(320, 200, 8, true));
  // After the switch to 320x200, the same kind of push clamps at 319 and 199.
  Script(host::EventType::kMouseMove, 0, 2000, 1000);
  d.PumpMessage();
  EXPECT_EQ(m.X(), 319);
  EXPECT_EQ(m.Y(), 199);
}

TEST_F(DevicesTest, ModesAreCheckedAndARefusedModeKeepsThePreviousOne) {
  GFDevices& d = Build();
  GFDisplay& display = *d.GetDisplay();
  // The three modes tried are zero size, 16 bits, and 800x600. Each is refused with the same
  // message, and no mode is set, so the window stays hidden.
  for (GFDisplay::Mode bad : {GFDisplay::Mode{0, 0, 0}, GFDisplay::Mode{640, 480, 16},
                              GFDisplay::Mode{800, 600, 8}}) {
    GFClearError();
    EXPECT_FALSE(display.SetMode(bad.width, bad.height, bad.bits, true));
    EXPECT_STREQ(GFErrorText(), "SetMode:  Invalid display mode.");
    EXPECT_FALSE(display.HasMode());
    EXPECT_FALSE(host_.WindowVisible());
  }
  ASSERT_TRUE(display.SetMode(640, 480, 8, true));
  EXPECT_TRUE(host_.WindowVisible());
  EXPECT_TRUE(host_.IsFullScreen());
  EXPECT_TRUE(g_window->IsFullScreen());

  // The host is made to refuse the switch. The message then comes from SetSize, and size, full
  // screen and relative mouse all stay as they were.
  host_.FailSetFullScreen(true);
  GFClearError();
  EXPECT_FALSE(display.SetMode(320, 200, 8, false));
  EXPECT_STREQ(GFErrorText(), "SetSize:  Error setting window size");
  EXPECT_EQ(display.Width(), 640);
  EXPECT_EQ(display.Height(), 480);
  EXPECT_TRUE(g_window->IsFullScreen());
  EXPECT_TRUE(host_.RelativeMouse());

  host_.FailSetFullScreen(false);
  // Once the switch succeeds, a windowed mode turns relative mouse mode off.
  ASSERT_TRUE(display.SetMode(320, 200, 8, false));
  EXPECT_EQ(display.Width(), 320);
  EXPECT_FALSE(host_.IsFullScreen());
  EXPECT_FALSE(g_window->IsFullScreen());
  EXPECT_FALSE(host_.RelativeMouse());
}

TEST_F(DevicesTest, AWindowOnAnEightBitDesktopAsksFirst) {
  GFDevices& d = Build();
  host_.SetDesktopBitsPerPixel(8);
  std::vector<std::string> asked;
  bool cancel = true;
  // The answer is true only while cancel is set. That true answer is taken as Cancel, and the
  // display goes full screen instead.
  host_.AnswerMessageBoxes([&](host::MessageButtons buttons, const std::string& text) {
    EXPECT_EQ(buttons, host::MessageButtons::kOkCancel);
    asked.push_back(text);
    return cancel;
  });
  ASSERT_TRUE(d.GetDisplay()->SetMode(640, 480, 8, false));
  EXPECT_TRUE(host_.IsFullScreen());  // Cancel: full screen after all
  cancel = false;
  ASSERT_TRUE(d.GetDisplay()->SetMode(640, 480, 8, false));
  EXPECT_FALSE(host_.IsFullScreen());
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "Your video card should be in at least 16 bit mode.  Continue anyway?");

  host_.SetDesktopBitsPerPixel(16);
  // With a 16-bit desktop, the window opens without asking, so the count of questions stays at 2.
  ASSERT_TRUE(d.GetDisplay()->SetMode(640, 480, 8, false));
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(DevicesTest, PresentsKeepThePaletteAcrossModesAndSkipALostFrame) {
  GFDevices& d = Build();
  GFDisplay& display = *d.GetDisplay();
  std::vector<uint8_t> image(640 * 480, 0);
  image[0] = 5;
  image[639] = 6;
  image[479 * 640] = 7;

  // Before any mode is set, PutRect fails with the lost-surface message, and the host captures
  // nothing.
  EXPECT_FALSE(display.PutRect(image.data(), 0, 0, 640, 640, 480));  // no mode yet
  EXPECT_STREQ(GFErrorText(), "PutRect:  Front surface lost");
  EXPECT_FALSE(host_.HasFrame());

  ASSERT_TRUE(display.SetMode(640, 480, 8, true));
  Palette palette;
  palette.SetEntry(5, MakePaletteEntry(250, 10, 20, 3));
  palette.SetEntry(7, MakePaletteEntry(1, 2, 3));
  // Entries() + 4 with a count of 4, starting at index 4, sets indices 4 to 7. PaletteCopy reads
  // back what was set.
  display.SetPalette(palette.Entries() + 4, 4, 4);  // indices 4 to 7
  EXPECT_EQ(display.PaletteCopy(5), MakePaletteEntry(250, 10, 20, 3));
  // The palette set in full screen survives the switch to a window and back, as the red 250 of
  // index 5 and the blue 3 of index 7 show below.
  ASSERT_TRUE(display.SetMode(640, 480, 8, false));
  ASSERT_TRUE(display.SetMode(640, 480, 8, true));

  ASSERT_TRUE(display.PutRect(image.data(), 0, 0, 640, 640, 480));
  const host::CapturedFrame& frame = host_.LastFrame();
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.ColorAt(0, 0).r, 250);
  EXPECT_EQ(frame.ColorAt(0, 479).b, 3);

  // A lost display: this frame is skipped, the next one is shown.
  GFClearError();
  // Only the next present fails. The frame keeps the old pixel 5, and the call after that shows
  // the new 7.
  host_.FailPresents(1);
  image[0] = 7;
  EXPECT_FALSE(display.PutRect(image.data(), 0, 0, 640, 640, 480));
  EXPECT_STREQ(GFErrorText(), "PutRect:  Front surface lost");
  EXPECT_EQ(host_.LastFrame().At(0, 0), 5);
  EXPECT_TRUE(display.PutRect(image.data(), 0, 0, 640, 640, 480));
  EXPECT_EQ(host_.LastFrame().At(0, 0), 7);

  // In 320x200 a 640-wide image shows its top-left corner.
  ASSERT_TRUE(display.SetMode(320, 200, 8, true));
  ASSERT_TRUE(display.PutRect(image.data(), 0, 0, 640, 640, 480));
  EXPECT_EQ(host_.LastFrame().width, 320);
  EXPECT_EQ(host_.LastFrame().height, 200);
  EXPECT_EQ(host_.LastFrame().At(0, 0), 7);
  // Only the first 320 columns are shown, so pixel 639, which holds 6, is cut off, and column 319
  // is 0.
  EXPECT_EQ(host_.LastFrame().At(319, 0), 0);
}

TEST_F(DevicesTest, AMessageBoxInFullScreenGetsTheWindowOutOfTheWay) {
  GFDevices& d = BuildWithMode(true);
  // Space is held before the box opens, so the test can check that the box releases it.
  Script(host::EventType::kKeyDown, scan::kSpace);
  d.PumpMessage();
  ASSERT_TRUE(d.GetKeyboard()->IsKeyDown(57));
  bool visible_during = true;
  bool relative_during = true;
  // The answer records the window's state while the box is up. It returns true only for an
  // OK/Cancel box, so the first call's true and the second's false show that the second argument
  // chooses the buttons.
  host_.AnswerMessageBoxes([&](host::MessageButtons buttons, const std::string&) {
    visible_during = host_.WindowVisible();
    relative_during = host_.RelativeMouse();
    return buttons == host::MessageButtons::kOkCancel;  // Cancel when there is one
  });
  EXPECT_TRUE(GFMessageBox("Disc not found", 1));
  EXPECT_FALSE(visible_during);
  EXPECT_FALSE(relative_during);
  // After the box, the hidden window is shown again, and relative mouse mode is turned back on.
  EXPECT_TRUE(host_.WindowVisible());
  EXPECT_TRUE(host_.RelativeMouse());
  EXPECT_FALSE(d.GetKeyboard()->IsKeyDown(57));  // keys held before the box are let go
  EXPECT_FALSE(GFMessageBox("Just so you know", 0));
  ASSERT_EQ(host_.Messages().size(), 2u);
  // Each message is prefixed with the start record's title and a colon.
  EXPECT_EQ(host_.Messages()[0], "Device Test: Disc not found");

  // In a window it stays where it is; the keyboard is still cleared.
  ASSERT_TRUE(d.GetDisplay()->SetMode(640, 480, 8, false));
  Script(host::EventType::kKeyDown, scan::kSpace);
  d.PumpMessage();
  GFMessageBox("In a window", 0);
  // In a window, the box leaves the window visible, so the answer records true this time.
  EXPECT_TRUE(visible_during);
  EXPECT_FALSE(d.GetKeyboard()->IsKeyDown(57));
}

}  // namespace
}  // namespace hm
