/*
 * Tests the headless host, a backend with no display whose clock is virtual. Each Present captures
 * the 8-bit frame with its palette and moves time on by one frame. Scripted keys, quits and
 * joystick changes are queued for a present count and delivered through PollEvent or WaitEvent.
 * Also checks ConvertFrame's palette lookup into 32-bit pixels, and SavePng's file, read back
 * through libpng.
 */
#include "host/headless/headless_host.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <png.h>

#include <filesystem>
#include <vector>

namespace host {
namespace {

TEST(HeadlessHostTest, StartsPresentsAndStopsWithoutADisplay) {
  HeadlessHost h;
  // The current host is cleared at the end, so nothing keeps pointing at this stack object after
  // it is gone.
  SetCurrent(&h);
  ASSERT_TRUE(h.OpenWindow({}));
  EXPECT_EQ(h.Config().title, "Hollowmark");
  std::vector<uint8_t> pixels(640 * 480, 0);
  // Pixel (20,10) in row-major order with a pitch of 640.
  pixels[10 * 640 + 20] = 7;
  std::vector<Rgb> palette(256);
  palette[7] = {255, 128, 0};
  uint64_t t0 = h.NowMicros();
  for (int i = 0; i < 60; ++i) h.Present({pixels.data(), 640, 480, 640, palette.data()});
  EXPECT_EQ(h.PresentCount(), 60u);
  EXPECT_EQ(h.NowMicros() - t0, 60 * kFrameMicros);  // one second of virtual time, give or take
  EXPECT_EQ(h.LastFrame().At(20, 10), 7);
  EXPECT_EQ(h.LastFrame().ColorAt(20, 10).g, 128);
  h.CloseWindow();
  EXPECT_FALSE(h.WindowOpen());
  SetCurrent(nullptr);
}

TEST(HeadlessHostTest, ScriptedEventsArriveAtTheirFrame) {
  HeadlessHost h;
  h.OpenWindow({});
  // A scripted key gives a key down at its present count and a key up one present later, as
  // expected below.
  h.ScriptKey(2, scan::kEscape);
  h.ScriptQuit(5);
  std::vector<uint8_t> px(640 * 480);
  std::vector<Rgb> pal(256);
  std::vector<std::pair<uint64_t, EventType>> seen;
  // Events are drained before each present, so each one is paired with the count of presents made
  // before it arrived.
  for (int frame = 0; frame < 8; ++frame) {
    Event e;
    while (h.PollEvent(e)) seen.emplace_back(h.PresentCount(), e.type);
    h.Present({px.data(), 640, 480, 640, pal.data()});
  }
  const std::vector<std::pair<uint64_t, EventType>> expected = {
      {2, EventType::kKeyDown}, {3, EventType::kKeyUp}, {5, EventType::kQuit}};
  EXPECT_EQ(seen, expected);
  // The quit event also leaves the host closed.
  EXPECT_TRUE(h.IsClosed());
}

TEST(HeadlessHostTest, WaitingWhileIdleAdvancesTimeAndReachesScriptedInput) {
  HeadlessHost h;
  h.OpenWindow({});
  // Going inactive queues a focus-lost event at once.
  h.SetActive(false);
  Event e;
  ASSERT_TRUE(h.PollEvent(e));
  EXPECT_EQ(e.type, EventType::kFocusLost);
  EXPECT_FALSE(h.IsActive());
  // With nothing scripted, the wait times out and the virtual clock moves on by the whole wait.
  EXPECT_FALSE(h.WaitEvent(1000));
  EXPECT_EQ(h.NowMicros(), 1000u);
  h.ScriptQuit(100);
  // The scripted quit is reached by waiting alone, with no present.
  EXPECT_TRUE(h.WaitEvent(1000));
  ASSERT_TRUE(h.PollEvent(e));
  EXPECT_EQ(e.type, EventType::kQuit);
}

TEST(HeadlessHostTest, JoysticksMoveAsTheirScriptedEventsArrive) {
  HeadlessHost h;
  h.OpenWindow({});
  JoystickReading reading;
  EXPECT_EQ(h.JoystickCount(), 0);
  EXPECT_FALSE(h.ReadJoystick(0, reading));

  JoystickCaps caps;
  // Axis 2 keeps a maximum of 0, so its reading stays 0.
  caps.axis_max[0] = caps.axis_max[1] = 65535;  // X and Y 0..65535, no Z
  caps.buttons = 4;
  ASSERT_EQ(h.PlugJoystick(caps), 0);
  ASSERT_TRUE(h.ReadJoystick(0, reading));
  // The middle of 0..65535 rounds down to 32767.
  EXPECT_EQ(reading.axis[0], 32767);  // at rest in the middle
  EXPECT_EQ(reading.axis[2], 0);
  EXPECT_EQ(reading.buttons, 0u);

  // The readings below show it clamped to 65,535.
  h.ScriptJoystickAxis(1, 0, 0, 70000);  // past the end of the range
  // Button index 2 held shows as bit mask 4.
  h.ScriptJoystickButton(1, 0, 2);
  h.ScriptJoystickButton(1, 0, 4);       // a button it does not have
  h.ScriptJoystickAxis(1, 1, 0, 5);      // a joystick that is not there
  std::vector<uint8_t> px(640 * 480);
  std::vector<Rgb> pal(256);
  std::vector<std::pair<uint64_t, EventType>> seen;
  std::vector<JoystickReading> readings;
  for (int frame = 0; frame < 3; ++frame) {
    Event e;
    while (h.PollEvent(e)) seen.emplace_back(h.PresentCount(), e.type);
    // The reading is taken before the present, so readings[i] reflects events up to present count
    // i.
    h.ReadJoystick(0, readings.emplace_back());
    h.Present({px.data(), 640, 480, 640, pal.data()});
  }
  const std::vector<std::pair<uint64_t, EventType>> expected = {
      {1, EventType::kJoyAxis}, {1, EventType::kJoyButtonDown}, {2, EventType::kJoyButtonUp}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(readings[0].axis[0], 32767);
  EXPECT_EQ(readings[1].axis[0], 65535);
  EXPECT_EQ(readings[1].buttons, 4u);
  EXPECT_EQ(readings[2].buttons, 0u);

  // Unplugged, it stops answering and sends nothing; its number stays taken.
  h.UnplugJoystick(0);
  EXPECT_FALSE(h.ReadJoystick(0, reading));
  EXPECT_FALSE(h.GetJoystickCaps(0, caps));
  h.ScriptJoystickAxis(3, 0, 0, 0);
  Event e;
  EXPECT_FALSE(h.PollEvent(e));
  // The next joystick plugged gets number 1.
  EXPECT_EQ(h.PlugJoystick(caps), 1);
}

TEST(ConvertFrameTest, EachPixelTakesItsPaletteColourRowByRow) {
  // A 3x2 frame inside rows of 5 bytes, into rows of 4 pixels.
  const std::vector<uint8_t> px = {0, 1, 2, 9, 9, 2, 255, 0, 9, 9};
  std::vector<Rgb> pal(256);
  pal[1] = {0x12, 0x34, 0x56};
  pal[2] = {255, 0, 0};
  pal[255] = {0, 0, 255};
  std::vector<uint32_t> out(8, 0xDEADBEEF);
  // The output pitch is four pixels in bytes, so each row's fourth word is left untouched. Colours
  // come out as 0xFFRRGGBB, and index 0 gives black.
  ConvertFrame({px.data(), 3, 2, 5, pal.data()}, out.data(), 4 * sizeof(uint32_t));
  const std::vector<uint32_t> expected = {0xFF000000, 0xFF123456, 0xFFFF0000, 0xDEADBEEF,
                                          0xFFFF0000, 0xFF0000FF, 0xFF000000, 0xDEADBEEF};
  EXPECT_EQ(out, expected);
}

TEST(HeadlessHostTest, SavesFramesAsPng) {
  HeadlessHost h;
  h.OpenWindow({"t", 4, 2, false});
  std::vector<uint8_t> px = {0, 1, 1, 0, 1, 0, 0, 1};
  std::vector<Rgb> pal(256);
  pal[1] = {10, 20, 30};
  h.Present({px.data(), 4, 2, 4, pal.data()});
  auto path = std::filesystem::temp_directory_path() / ("hm-headless-frame-" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(SavePng(h.LastFrame(), path.string(), &error)) << error;

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  image.format = PNG_FORMAT_RGB;
  // Three bytes a pixel: pixel (1,0) starts at byte 3, and its blue is byte 5.
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  EXPECT_EQ(image.width, 4u);
  EXPECT_EQ(image.height, 2u);
  EXPECT_EQ(rgb[3], 10);  // pixel (1,0)
  EXPECT_EQ(rgb[5], 30);
  EXPECT_EQ(rgb[0], 0);
  std::filesystem::remove(path);

  // A default, empty frame cannot be saved.
  EXPECT_FALSE(SavePng(CapturedFrame{}, path.string(), &error));
}

}  // namespace
}  // namespace host
