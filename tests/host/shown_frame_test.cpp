#include "host/shown_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"

namespace host {
namespace {

// A 640x480 frame kept in a buffer of the given pitch, the bytes past each
// row's width filled with noise that no comparison may look at.
struct TestFrame {
  int width = 640;
  int height = 480;
  int pitch = 640;
  std::vector<uint8_t> pixels;
  std::vector<Rgb> palette = std::vector<Rgb>(256);

  explicit TestFrame(int w = 640, int h = 480, int p = 640) : width(w), height(h), pitch(p) {
    pixels.assign(size_t(pitch) * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < pitch; ++x) {
        pixels[size_t(y) * size_t(pitch) + size_t(x)] = uint8_t(x < width ? (x + y) & 0xFF : 0xEE);
      }
    }
    for (int i = 0; i < 256; ++i) palette[size_t(i)] = {uint8_t(i), uint8_t(255 - i), 7};
  }
  uint8_t& At(int x, int y) { return pixels[size_t(y) * size_t(pitch) + size_t(x)]; }
  FrameView View() const { return {pixels.data(), width, height, pitch, palette.data()}; }
};

TEST(ShownFrameTest, OnlyAFrameTheScreenDoesNotShowIsSent) {
  struct Case {
    std::string what;
    std::function<void(TestFrame&)> change;
    bool sent;
  };
  const std::vector<Case> cases = {
      {"the same frame", [](TestFrame&) {}, false},
      {"the same pixels in a wider buffer, other bytes past each row",
       [](TestFrame& f) {
         f = TestFrame(640, 480, 700);
         f.At(650, 3) = 1;
       },
       false},
      {"one pixel, the last", [](TestFrame& f) { f.At(639, 479) ^= 1; }, true},
      {"one pixel, the first", [](TestFrame& f) { f.At(0, 0) ^= 1; }, true},
      {"one palette entry's blue", [](TestFrame& f) { f.palette[255].b ^= 1; }, true},
      {"a palette entry no pixel uses", [](TestFrame& f) { f.palette[3].r ^= 0x80; }, true},
      {"the low resolution", [](TestFrame& f) { f = TestFrame(320, 200, 320); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TestFrame first;
    ShownFrame shown;
    EXPECT_TRUE(shown.NeedsSending(first.View()));
    shown.Remember(first.View());
    TestFrame next;
    c.change(next);
    EXPECT_EQ(shown.NeedsSending(next.View()), c.sent);
    // Whatever the frame, a screen that lost it is sent it again.
    shown.Forget();
    EXPECT_TRUE(shown.NeedsSending(first.View()));
  }
}

TEST(ShownFrameTest, WhatIsRememberedIsACopyNotTheCallersBuffer) {
  TestFrame frame(640, 480, 700);
  ShownFrame shown;
  shown.Remember(frame.View());
  frame.At(100, 100) ^= 0x40;  // the game draws into its back buffer again
  EXPECT_TRUE(shown.NeedsSending(frame.View()));
  frame.At(100, 100) ^= 0x40;
  EXPECT_FALSE(shown.NeedsSending(frame.View()));
}

// The headless backend decides what it would send as the real one does.
TEST(ShownFrameTest, TheHeadlessHostSendsAStillFrameOnceAndAgainAfterWhatClearsTheWindow) {
  HeadlessHost h;
  ASSERT_TRUE(h.OpenWindow({}));
  TestFrame frame;
  const std::vector<uint32_t> video(16 * 9, 0xFF102030u);
  struct Step {
    std::string what;
    std::function<void()> before;
    uint64_t sent_after;
  };
  const std::vector<Step> steps = {
      {"the first frame", [] {}, 1},
      {"the same frame", [] {}, 1},
      {"the cursor moved", [&] { frame.At(320, 240) ^= 0xFF; }, 2},
      {"still again", [] {}, 2},
      {"an expose", [&] { h.Expose(); }, 3},
      {"a mode change", [&] { ASSERT_TRUE(h.SetFullScreen(true)); }, 4},
      {"a video frame drawn over it",
       [&] { h.PresentVideo({reinterpret_cast<const uint8_t*>(video.data()), 16, 9, 64}); }, 5},
      {"a lost display", [&] { h.FailPresents(1); h.Present(frame.View()); }, 6},
      {"a fade step", [&] { frame.palette[9].g ^= 4; }, 7},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.before();
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(h.Present(frame.View()));
    EXPECT_EQ(h.SentFrameCount(), s.sent_after);
    // Every present is still captured and paced, sent or not.
    EXPECT_EQ(h.LastFrame().At(320, 240), frame.At(320, 240));
  }
  EXPECT_EQ(h.PresentCount(), steps.size() * 30 + 2);  // with the video's and the lost one
}

}  // namespace
}  // namespace host
