// The display on the headless host: the cursor and the pixels under it, the
// clear of the back buffer, the modes and the step indices.
#include "framework/display.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/game_display.h"
#include "framework/input_manager.h"
#include "host/headless/headless_host.h"

namespace hm {
namespace {

// The back buffer's picture: no 0 in it, so the cursor's transparent pixels
// and its colours 1 and 255 stand out against it.
uint8_t Pattern(int x, int y) { return static_cast<uint8_t>(2 + (x * 7 + y * 3) % 200); }

// Paints the pattern over the whole back buffer on the frames it is told to;
// may ask for a clear while it draws.
class PatternPanel : public Panel {
 public:
  void Render() override {
    ++renders;
    if (paint) {
      for (int y = 0; y < g_display->Height(); ++y) {
        for (int x = 0; x < g_display->Width(); ++x) {
          g_display->BackBuffer()[y * g_display->Width() + x] = Pattern(x, y);
        }
      }
    }
    if (clear_colour >= 0) g_display->RequestClear(static_cast<uint8_t>(clear_colour));
  }
  bool paint = true;
  int clear_colour = -1;
  int renders = 0;
};

// Record 2 is whatever the test puts there.
class MouseRecord : public InputManager {
 public:
  MouseRecord() : InputManager(4) {}
  void Poll() override {}
  void MoveTo(int x, int y) {
    records_[2].x = static_cast<uint16_t>(x);
    records_[2].y = static_cast<uint16_t>(y);
  }
};

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::SetCurrent(&host_);
    host_.OpenWindow({});
    display_ = std::make_unique<GameDisplay>();
    panel_ = new PatternPanel;
    display_->Panels().Append(panel_);
  }
  void TearDown() override {
    display_->Panels().DeleteAll();
    display_.reset();
    host::SetCurrent(nullptr);
  }

  // The pixel a frame with the cursor at (cx, cy) shows at (x, y).
  static uint8_t Expected(int x, int y, int cx, int cy) {
    const int ax = x - cx, ay = y - cy;
    if (ax >= 0 && ax < 16 && ay >= 0 && ay < 16) {
      uint8_t arrow = Display::ArrowCursor()[ay * 16 + ax];
      if (arrow != 0) return arrow;
    }
    return Pattern(x, y);
  }
  // Differences between the last frame and the pattern with the cursor at
  // (cx, cy); cx < 0 for no cursor.
  int Mismatches(int cx, int cy) const {
    const host::CapturedFrame& f = host_.LastFrame();
    int bad = 0;
    for (int y = 0; y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) {
        if (f.At(x, y) != (cx < 0 ? Pattern(x, y) : Expected(x, y, cx, cy))) ++bad;
      }
    }
    return bad;
  }

  host::HeadlessHost host_;
  MouseRecord mouse_;
  std::unique_ptr<GameDisplay> display_;
  PatternPanel* panel_ = nullptr;
};

TEST_F(DisplayTest, TheCursorIsDrawnOverTheFrameAndTakenOffItAfterThePresent) {
  display_->SetCursorVisible(true);
  mouse_.MoveTo(100, 50);
  display_->Update();
  EXPECT_EQ(Mismatches(100, 50), 0);
  EXPECT_EQ(host_.LastFrame().At(100, 50), 255);
  EXPECT_EQ(host_.LastFrame().At(101, 51), 1);
  EXPECT_EQ(host_.LastFrame().At(106, 50), Pattern(106, 50));  // transparent

  // The panel draws nothing more: only the save-under can have put the
  // first frame's pixels back.
  panel_->paint = false;
  mouse_.MoveTo(300, 200);
  display_->Update();
  EXPECT_EQ(Mismatches(300, 200), 0);
  display_->SetCursorVisible(false);
  display_->Update();
  EXPECT_EQ(Mismatches(-1, -1), 0);
}

TEST_F(DisplayTest, TheCursorIsClippedAndItsPositionKeptInsideTheBuffer) {
  struct Case {
    uint16_t mode;
    int mouse_x, mouse_y;
    int cursor_x, cursor_y;
  };
  const Case cases[] = {
      {1, 640, 100, 640, 100},  // position kept, nothing drawn
      {1, 639, 470, 639, 470},  // one column, ten rows
      {1, -7, 480, 0, 480},
      {1, 5000, -1, 640, 0},
      {3, 1000, 1000, 320, 200},
      {3, 312, 190, 312, 190},
  };
  display_->SetCursorVisible(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mouse_x << "," << c.mouse_y);
    display_->SetDisplayMode(c.mode);
    mouse_.MoveTo(c.mouse_x, c.mouse_y);
    display_->Update();
    EXPECT_EQ(display_->GetCursorX(), c.cursor_x);
    EXPECT_EQ(display_->GetCursorY(), c.cursor_y);
    EXPECT_EQ(Mismatches(c.cursor_x, c.cursor_y), 0);
  }
}

TEST_F(DisplayTest, AClearRequestedWhileDrawingTakesEffectAfterThePresent) {
  panel_->clear_colour = 9;
  display_->Update();
  EXPECT_EQ(Mismatches(-1, -1), 0);  // this frame is shown as drawn
  panel_->paint = false;
  panel_->clear_colour = -1;
  display_->Update();
  EXPECT_EQ(host_.LastFrame().At(0, 0), 9);
  EXPECT_EQ(host_.LastFrame().At(639, 479), 9);

  // Asked for between frames, it comes before the panels draw.
  display_->RequestClear(4);
  display_->Update();
  EXPECT_EQ(host_.LastFrame().At(320, 240), 4);
}

TEST_F(DisplayTest, AnInactiveWindowGetsNoUpdateAndNoPresent) {
  display_->Update();
  host_.SetActive(false);
  display_->Update();
  display_->Update();
  EXPECT_EQ(panel_->renders, 1);
  EXPECT_EQ(host_.PresentCount(), 1u);
  EXPECT_EQ(display_->PresentCount(), 1u);
}

TEST_F(DisplayTest, ModesSetTheBufferAndTheAspectAndARefusedOneKeepsThePrevious) {
  struct Case {
    uint16_t mode;
    int width, height;
    int32_t aspect;
    bool full_screen;
  };
  const Case cases[] = {
      {0, 640, 480, 87381, true},
      {1, 640, 480, 87381, false},
      {2, 320, 200, 104857, true},
      {3, 320, 200, 104857, false},
  };
  for (const Case& c : cases) {
    display_->SetDisplayMode(c.mode);
    display_->Update();
    EXPECT_EQ(display_->DisplayMode(), c.mode);
    EXPECT_EQ(display_->Aspect(), c.aspect);
    EXPECT_EQ(host_.IsFullScreen(), c.full_screen);
    EXPECT_EQ(host_.LastFrame().width, c.width);
    EXPECT_EQ(host_.LastFrame().height, c.height);
  }
  host_.FailSetFullScreen(true);
  display_->ToggleWindowed();
  EXPECT_EQ(display_->DisplayMode(), 3);
  display_->ToggleLowResolution();
  EXPECT_EQ(display_->DisplayMode(), 3);
  EXPECT_EQ(display_->Width(), 320);
  host_.FailSetFullScreen(false);
  display_->ToggleLowResolution();
  EXPECT_EQ(display_->DisplayMode(), 1);
  EXPECT_EQ(display_->Width(), 640);
}

TEST(FractionToIndexTest, StepsOfAFullTurn) {
  struct Case {
    uint16_t fraction;
    int n;
    int truncated;
    int rounded;
  };
  const Case cases[] = {
      {65535, 8, 7, 0},  {6144, 8, 0, 1},   {6143, 8, 0, 0},  {8192, 8, 1, 1},
      {0, 0, 0, 0},      {65535, 0, 0, 0},  {65535, 1, 0, 0}, {49152, 1, 0, 0},
      {32768, 2, 1, 1},  {65535, 40, 40, 0}, {1639, 40, 1, 1}, {5000, 41, 0, 0},
      {5000, -1, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FractionToIndex(c.fraction, c.n), c.truncated) << c.fraction << "/" << c.n;
    EXPECT_EQ(FractionToIndexRounded(c.fraction, c.n), c.rounded) << c.fraction << "/" << c.n;
  }
}

}  // namespace
}  // namespace hm
