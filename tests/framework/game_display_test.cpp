#include "framework/game_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/screen.h"
#include "host/headless/headless_host.h"

namespace hm {
namespace {

const uint32_t kGoal = MakePaletteEntry(37, 0, 200);
const uint32_t kOld = MakePaletteEntry(90, 90, 90);

TEST(GameDisplayTest, PaletteEffects) {
  struct Case {
    int mode;
    uint32_t current;  // entry 0 afterwards
    bool dirty;
    bool fading;
  };
  const Case cases[] = {
      {kPaletteFadeIn, BlackEntry, false, true},
      {kPaletteBlackOut, BlackEntry, true, false},
      {kPaletteShow, kGoal, true, false},
      {3, kOld, false, false},
      {-1, kOld, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    GameDisplay display;
    DisplayPalette& palette = display.GamePalette();
    palette.Target().FillAll(kGoal);
    palette.Current().FillAll(kOld);
    palette.ClearDirty();
    palette.SetShown();
    display.PaletteEffect(c.mode);
    EXPECT_EQ(palette.Current().GetEntry(0), c.current);
    EXPECT_EQ(palette.Current().GetEntry(255), c.current);
    EXPECT_EQ(palette.IsDirty(), c.dirty);
    EXPECT_EQ(palette.IsFading(), c.fading);
    EXPECT_EQ(palette.Target().GetEntry(0), kGoal);
    if (c.fading) {
      EXPECT_EQ(palette.Step(), DefaultFadeStep);
    }
  }
}

// The game display on a headless host, with one panel that paints the whole
// back buffer in colour 1, so every frame shows palette entry 1.
class PresentedPalette : public ::testing::Test {
 protected:
  class Fill : public Panel {
   public:
    void Render() override {
      std::fill(g_display->BackBuffer(), g_display->BackBuffer() + 640 * 480, 1);
    }
  };

  void SetUp() override {
    host::SetCurrent(&host_);
    host_.OpenWindow({});
    display_ = std::make_unique<GameDisplay>();
    display_->Panels().Append(new Fill);
  }
  void TearDown() override {
    display_->Panels().DeleteAll();
    display_.reset();
    host::SetCurrent(nullptr);
  }

  // Presents one frame and returns the colour of entry 1 it showed.
  uint32_t Present() {
    display_->Update();
    host::Rgb c = host_.LastFrame().ColorAt(320, 240);
    return MakePaletteEntry(c.r, c.g, c.b);
  }

  host::HeadlessHost host_;
  std::unique_ptr<GameDisplay> display_;
};

TEST_F(PresentedPalette, FadeInStepsThePresentedPaletteEveryFrame) {
  EXPECT_EQ(Present(), BlackEntry);  // the first palette sent is black
  display_->GamePalette().Target().SetEntry(1, kGoal);
  display_->PaletteEffect(kPaletteFadeIn);
  for (int frame = 1; frame <= 27; ++frame) {
    const int red = std::min(8 * frame, 37), blue = std::min(8 * frame, 200);
    ASSERT_EQ(Present(), MakePaletteEntry(red, 0, blue)) << "frame " << frame;
  }
  EXPECT_FALSE(display_->GamePalette().IsFading());

  // While the window is inactive nothing is presented and the fade waits.
  display_->PaletteEffect(kPaletteFadeIn);
  host_.SetActive(false);
  const uint64_t presents = host_.PresentCount();
  display_->Update();
  EXPECT_EQ(host_.PresentCount(), presents);
  EXPECT_EQ(display_->GamePalette().Current().GetEntry(1), BlackEntry);
  host_.SetActive(true);
  EXPECT_EQ(Present(), MakePaletteEntry(8, 0, 8));
}

TEST_F(PresentedPalette, ScreenChangesShowABlackFrameFirst) {
  Present();
  DisplayPalette& palette = display_->GamePalette();
  palette.Target().SetEntry(1, kGoal);
  display_->PaletteEffect(kPaletteShow);
  EXPECT_EQ(Present(), kGoal);
  display_->PaletteEffect(kPaletteBlackOut);
  EXPECT_EQ(Present(), BlackEntry);

  // A screen is left and the next one enters showing its palette at once:
  // the first frame after the old screen is gone is black all the same.
  auto screen = std::make_unique<Screen>();
  display_->PaletteEffect(kPaletteShow);
  EXPECT_EQ(Present(), kGoal);
  screen.reset();
  const uint32_t next = MakePaletteEntry(1, 2, 3);
  palette.Target().SetEntry(1, next);
  display_->PaletteEffect(kPaletteShow);
  EXPECT_EQ(Present(), BlackEntry);
  EXPECT_EQ(Present(), next);
  EXPECT_EQ(Present(), next);
}

}  // namespace
}  // namespace hm
