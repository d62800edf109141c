// The legibility watch on small frames of its own: a word written on a
// ground of one colour, of grain or of shading, and a flow whose texts the
// watch never got to judge.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "framework/game_display.h"
#include "tests/e2e/legibility_watch.h"

namespace hm {
namespace {

constexpr int kTextX = 100, kTextY = 100;
constexpr uint8_t kInkColour = 9;  // the glyphs' pixels are 1: ink entry 10

// Two letters of 5x7 pixels, an H and an O, each with a column after it,
// and a blank.
BitmapFont TwoLetterFont() {
  static const char* const kRows[] = {
      "#...#. .###.. ....",
      "#...#. #...#. ....",
      "#...#. #...#. ....",
      "#####. #...#. ....",
      "#...#. #...#. ....",
      "#...#. #...#. ....",
      "#...#. .###.. ....",
  };
  BitmapFont font;
  font.glyph_height = 7;
  font.strip_width = 16;
  for (const char* row : kRows) {
    for (const char* c = row; *c; ++c) {
      if (*c != ' ') font.strip.push_back(*c == '#' ? 1 : 0);
    }
  }
  font.offsets['H'] = 0;
  font.widths['H'] = 6;
  font.offsets['O'] = 6;
  font.widths['O'] = 6;
  font.offsets[' '] = 12;
  font.widths[' '] = 4;
  return font;
}

class LegibilityWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_.Set(Display::kMaxWidth, Display::kMaxHeight, display_.BackBuffer());
    writer_.SetTarget(&screen_);
    writer_.SetFont(&font_);
    // Entry 10 the ink, near black; 20-27 greys from light to dark.
    SetColour(10, 20, 20, 20);
    const uint8_t greys[] = {240, 225, 210, 195, 90, 75, 60, 45};
    for (int i = 0; i < 8; ++i) SetColour(20 + i, greys[i], greys[i], greys[i]);
  }

  void SetColour(int entry, uint8_t r, uint8_t g, uint8_t b) {
    palette_[size_t(entry)] = {r, g, b};
    display_.GamePalette().Target().SetEntry(entry, MakePaletteEntry(r, g, b));
  }
  // The text's box painted by `ground(x, y)`, x and y inside the box.
  void Ground(const std::function<uint8_t(int, int)>& ground) {
    for (int y = 0; y < font_.glyph_height; ++y) {
      for (int x = 0; x < 12; ++x) display_.BackBuffer()[size_t(kTextY + y) * 640 + size_t(kTextX + x)] = ground(x, y);
    }
  }
  void Present(test::LegibilityWatch& watch, int width = Display::kMaxWidth) {
    host::FrameView frame;
    frame.pixels = display_.BackBuffer();
    frame.width = width;
    frame.height = Display::kMaxHeight;
    frame.pitch = Display::kMaxWidth;
    frame.palette = palette_.data();
    watch.Presented(frame);
  }
  static bool Says(const std::vector<std::string>& faults, const std::string& what) {
    for (const std::string& f : faults) {
      if (f.find(what) != std::string::npos) return true;
    }
    return false;
  }

  GameDisplay display_;
  Image screen_;
  BitmapFont font_ = TwoLetterFont();
  TextWriter writer_;
  std::array<host::Rgb, 256> palette_{};
};

// The ink is held against the ground under its letters as a whole: the
// colours from the worst up that lie under an eighth of them, whether one
// colour makes that eighth or many do.
TEST_F(LegibilityWatchTest, TheInkIsJudgedOnTheWholeGroundUnderItsLetters) {
  struct Case {
    const char* ground;
    std::function<uint8_t(int, int)> paint;
    bool unreadable;
  };
  const Case cases[] = {
      {"light paper", [](int, int) { return uint8_t(20); }, false},
      {"a grain of the four light greys", [](int x, int y) { return uint8_t(20 + (x + y) % 4); }, false},
      // Eight greys in turn, none under a quarter of the letters, the dark
      // half under about half of them.
      {"a grain of all eight greys", [](int x, int y) { return uint8_t(20 + (x + 3 * y) % 8); }, true},
      // A shading from light down to dark over the letters' lower rows.
      {"a shading that darkens at the foot",
       [](int, int y) { return uint8_t(y < 4 ? 20 + y : 24 + (y - 4)); }, true},
      // One dark pixel under a letter is a speck, not the ground.
      {"light paper with a dark speck",
       [](int x, int y) { return uint8_t(x == 0 && y == 3 ? 27 : 20); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ground);
    test::LegibilityWatch watch("fixture");
    Ground(c.paint);
    writer_.DrawColorText("HO", kTextX, kTextY, kInkColour);
    Present(watch);
    EXPECT_EQ(watch.Judged(), 1);
    EXPECT_EQ(Says(watch.Faults(), "unreadable"), c.unreadable) << ::testing::PrintToString(watch.Faults());
  }
}

// A flow that wrote texts the watch could judge none of has held nothing,
// and says so; a flow that wrote nothing, or only blanks, or whose texts
// were only ever seen fading in, has nothing to say.
TEST_F(LegibilityWatchTest, AFlowWithTextsButNoneJudgedFails) {
  struct Case {
    const char* flow;
    std::function<void(test::LegibilityWatch&)> run;
    bool nothing_judged;
  };
  const Case cases[] = {
      {"a text judged",
       [this](test::LegibilityWatch& w) {
         Ground([](int, int) { return uint8_t(20); });
         writer_.DrawColorText("HO", kTextX, kTextY, kInkColour);
         Present(w);
       },
       false},
      {"its only text drawn over before it was shown",
       [this](test::LegibilityWatch& w) {
         writer_.DrawColorText("HO", kTextX, kTextY, kInkColour);
         Ground([](int, int) { return uint8_t(20); });
         Present(w);
       },
       true},
      {"its only text shown in a frame that is not the screen",
       [this](test::LegibilityWatch& w) {
         writer_.DrawColorText("HO", kTextX, kTextY, kInkColour);
         Present(w, 320);
       },
       true},
      {"its only text never presented",
       [this](test::LegibilityWatch&) {
         writer_.DrawColorText("HO", kTextX, kTextY, kInkColour);
       },
       true},
      {"its only text shown while the palette fades in, the flow ending before the fade",
       [this](test::LegibilityWatch& w) {
         Ground([](int, int) { return uint8_t(20); });
         writer_.DrawColorText("HO", kTextX, kTextY, kInkColour);
         const host::Rgb ink = palette_[10];
         palette_[10] = {0, 0, 0};  // not yet the page's colour
         Present(w);
         palette_[10] = ink;
       },
       false},
      {"nothing written", [this](test::LegibilityWatch& w) { Present(w); }, false},
      {"only a blank written",
       [this](test::LegibilityWatch& w) {
         writer_.DrawColorText("  ", kTextX, kTextY, kInkColour);
         Present(w);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flow);
    test::LegibilityWatch watch("fixture");
    c.run(watch);
    EXPECT_EQ(Says(watch.Faults(), "nothing judged"), c.nothing_judged) << ::testing::PrintToString(watch.Faults());
  }
}

}  // namespace
}  // namespace hm
