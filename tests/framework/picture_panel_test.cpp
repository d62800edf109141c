/*
 * Checks how a PicturePanel draws its art on a GameDisplay run against a headless host. Each test
 * writes chunks into the fixture's test pack with Put and refers to them through Whole. It hands
 * panels to the display with Show, calls Update, and compares the back buffer or the host's last
 * captured frame with pixels rebuilt from this file's own helpers. Those helpers make a
 * block-pattern picture, a scene palette, a diamond sprite and a small caption font, so every
 * expected pixel follows from code shown here. Messages() gathers the diagnostics, and each test
 * ends by checking what was logged.
 */
#include "framework/picture_panel.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/game_display.h"
#include "framework/text_writer.h"
#include "host/headless/headless_host.h"
#include "tests/framework/art_pack.h"
#include "tools/writers/art_writers.h"

namespace hm {
namespace {

// Blocks of a blue-green ramp: entries 16 to 135.
uint8_t PicturePattern(int x, int y) { return uint8_t(16 + (x / 8 + y / 8) % 120); }

// Pixels are pushed row by row, so pixel (x, y) lands at index y * width + x. The hot spot is (0,
// 0) and the flags are 0, which makes this a plain bitmap.
BitmapArt Picture(uint16_t width, uint16_t height) {
  BitmapArt art{width, height, 0, 0, 0, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) art.pixels.push_back(PicturePattern(x, y));
  }
  return art;
}

// These three entries lie above the picture's range of 16 to 135, so text and sprite pixels can
// never be mistaken for background.
constexpr uint8_t kWhite = 240;
constexpr uint8_t kRed = 250;
constexpr uint8_t kDarkRed = 251;

// The chunk data of the scene's palette.
std::vector<uint8_t> ScenePalette() {
  Palette palette(256);
  // Only entries 16 to 135 get ramp colours, with green rising and blue falling as the index
  // grows: entry 16 is (0, 56, 239) and entry 135 is (0, 175, 120).
  for (int i = 16; i < 136; ++i) palette.SetRGB(i, 0, uint8_t(40 + i), uint8_t(255 - i), 0);
  palette.SetRGB(kWhite, 255, 255, 255, 0);
  palette.SetRGB(kRed, 230, 30, 30, 0);
  palette.SetRGB(kDarkRed, 120, 0, 0, 0);
  return PaletteChunkData(palette);
}

// A 9 x 9 diamond, its hot spot in the middle.
BitmapArt Sprite() {
  BitmapArt art{9, 9, 4, 4, 0, {}};
  for (int y = -4; y <= 4; ++y) {
    for (int x = -4; x <= 4; ++x) {
      const int d = std::abs(x) + std::abs(y);
      // The colour follows the Manhattan distance from the centre. Distance 0 gives dark red and 1
      // to 4 give red; the corners beyond that get 0, which the transparent blit skips. So (4, 0)
      // at distance 4 is red, while (4, 4) at distance 8 stays clear.
      art.pixels.push_back(d == 0 ? kDarkRed : d <= 4 ? kRed : 0);
    }
  }
  return art;
}

// A 5 x 7 font for the caption, each glyph followed by a blank column; glyph
// pixels are 1, so coloured text shows entry colour + 1.
constexpr int kAdvance = 6;
constexpr int kGlyphRows = 7;
struct Glyph {
  char code;
  std::array<const char*, kGlyphRows> rows;
};
const Glyph kGlyphs[] = {
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
};

// Searches the table in order and returns nullptr for a character with no glyph. The frame test
// asserts against that for each caption character.
const Glyph* GlyphOf(char code) {
  for (const Glyph& g : kGlyphs) {
    if (g.code == code) return &g;
  }
  return nullptr;
}

// Lays the glyphs side by side in one strip, kAdvance columns apart: 11 glyphs make a 66-column
// strip of 7 rows, and 'H', fifth in the table, starts at column 24. Each width includes the blank
// sixth column, so consecutive characters sit kAdvance apart.
BitmapFont CaptionFont() {
  BitmapFont font;
  font.glyph_height = kGlyphRows;
  font.strip_width = uint16_t(std::size(kGlyphs) * kAdvance);
  font.strip.assign(size_t(font.strip_width) * kGlyphRows, 0);
  for (size_t i = 0; i < std::size(kGlyphs); ++i) {
    const uint8_t code = uint8_t(kGlyphs[i].code);
    font.offsets[code] = uint16_t(i * kAdvance);
    font.widths[code] = kAdvance;
    for (int y = 0; y < kGlyphRows; ++y) {
      for (int x = 0; x < 5; ++x) {
        if (kGlyphs[i].rows[y][x] == '#') {
          // The strip is row-major with strip_width as its pitch; cells not set here stay 0.
          font.strip[size_t(y) * font.strip_width + i * kAdvance + x] = 1;
        }
      }
    }
  }
  return font;
}

// FNV-1a over a rectangle of palette indexes.
uint64_t RegionHash(const uint8_t* pixels, int pitch, int x, int y, int w, int h) {
  // These are the 64-bit FNV offset basis and prime. The pitch is the row length, and the
  // rectangle must lie inside the buffer.
  uint64_t hash = 14695981039346656037ull;
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) {
      hash = (hash ^ pixels[size_t(row) * pitch + col]) * 1099511628211ull;
    }
  }
  return hash;
}

// SetUp makes the host current and opens its window before the display is built. TearDown deletes
// every panel while the display still exists, drops the display, and only then clears the current
// host.
class PicturePanelTest : public ArtPackTest {
 protected:
  void SetUp() override {
    ArtPackTest::SetUp();
    host::SetCurrent(&host_);
    host_.OpenWindow({});
    display_ = std::make_unique<GameDisplay>();
  }
  void TearDown() override {
    display_->Panels().DeleteAll();
    display_.reset();
    host::SetCurrent(nullptr);
    ArtPackTest::TearDown();
  }

  template <typename T>
  T* Show(std::unique_ptr<T> panel) {
    // The display's panel list takes the released pointer. The returned raw pointer stays usable
    // until DeletePanel or TearDown's DeleteAll disposes of the panel.
    T* p = panel.release();
    display_->Panels().Append(p);
    return p;
  }
  uint8_t* Back() { return display_->BackBuffer(); }
  // Reads the back buffer with a fixed 640-byte pitch, matching the 640 x 480 screen these tests
  // assume.
  uint8_t BackAt(int x, int y) { return Back()[size_t(y) * 640 + x]; }

  host::HeadlessHost host_;
  std::unique_ptr<GameDisplay> display_;
};

TEST_F(PicturePanelTest, APictureIsCentredOnItsTopLeftColour) {
  struct Case {
    uint16_t width, height;
    int x, y;
  };
  // Each picture is placed at ((640 - width) / 2, (480 - height) / 2) with integer division. So 10
  // x 3 goes to (315, 238), and 700 x 500 goes to (-30, -10) and is cropped on every side. Outside
  // the picture the screen must show entry 16, which is PicturePattern(0, 0).
  const Case cases[] = {
      {640, 480, 0, 0},
      {320, 200, 160, 140},
      {10, 3, 315, 238},
      {700, 500, -30, -10},
  };
  for (uint16_t i = 0; i < std::size(cases); ++i) {
    Put(i, kTagPMAP, BitmapChunkData(Picture(cases[i].width, cases[i].height)), true);
  }
  for (uint16_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.width);
    // Filling with 7 makes any pixel the panel fails to paint count as wrong.
    std::fill(Back(), Back() + 640 * 480, 7);
    const ResourceRef ref = Whole(i);
    PicturePanel* panel = Show(std::make_unique<PicturePanel>(&ref));
    ASSERT_NE(panel->Picture(), nullptr);
    display_->Update();
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const bool inside = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height;
        // Mismatches are counted rather than asserted one by one, so a failing case reports one
        // number instead of thousands of failures.
        wrong += host_.LastFrame().At(x, y) != (inside ? PicturePattern(x - c.x, y - c.y) : 16);
      }
    }
    EXPECT_EQ(wrong, 0);
    // Removes the panel so the next case starts with an empty panel list.
    display_->DeletePanel(panel);
  }
  EXPECT_EQ(Messages(), "");
}

TEST_F(PicturePanelTest, OnlyAPlainBitmapIsAPicture) {
  Put(0, kTagCMAP, ScenePalette());
  Put(1, kTagPMAP, BitmapChunkData(Picture(8, 8)));
  BitmapArt wide_art = Picture(8, 8);
  wide_art.flags = kBitmapWSPM;
  Put(2, kTagPMAP, BitmapChunkData(wide_art));
  const ResourceRef palette = Whole(0), plain = Whole(1), wide = Whole(2);
  std::fill(Back(), Back() + 640 * 480, 77);

  // A palette is no picture: nothing is drawn and the screen is not cleared,
  // but as the palette argument it becomes the display's target palette.
  PicturePanel* panel = Show(std::make_unique<PicturePanel>(&palette, &palette));
  // Loading a palette as the picture leaves Picture() null. The same palette passed as the second
  // argument still reaches the target palette, as its kRed entry shows.
  EXPECT_EQ(panel->Picture(), nullptr);
  EXPECT_EQ(display_->GamePalette().Target().GetEntry(kRed), MakePaletteEntry(230, 30, 30));
  display_->Update();
  EXPECT_EQ(BackAt(0, 0), 77);
  EXPECT_EQ(BackAt(320, 240), 77);

  // Chunk 2 carries kBitmapWSPM, so neither loader accepts it, and the display's loader refuses a
  // palette too; only the plain bitmap yields an image.
  EXPECT_EQ(PicturePanel::LoadImage(&wide), nullptr);
  EXPECT_EQ(display_->LoadImage(&wide), nullptr);
  EXPECT_EQ(display_->LoadImage(&palette), nullptr);
  ASSERT_NE(PicturePanel::LoadImage(&plain), nullptr);
  EXPECT_EQ(display_->ResourceCache()->Find(plain)->RefCount(), 1);  // acquired
  // The refused wide bitmap is still held by the cache with a count of 1.
  EXPECT_EQ(display_->ResourceCache()->Find(wide)->RefCount(), 1);

  // A picture given as the palette changes nothing.
  display_->GamePalette().Target().FillAll(MakePaletteEntry(1, 2, 3));
  PicturePanel* other = Show(std::make_unique<PicturePanel>(&plain, &plain));
  EXPECT_EQ(display_->GamePalette().Target().GetEntry(kRed), MakePaletteEntry(1, 2, 3));
  EXPECT_EQ(Messages(), "Display::LoadPalette - Type is not ID_RGBA\n");
  display_->DeletePanel(other);

  // Without a picture, the screen is cleared to colour 0 before the next
  // frame draws.
  Show(std::make_unique<PicturePanel>());
  display_->Update();
  EXPECT_EQ(BackAt(320, 240), 0);
}

// A PicturePanel paints its picture only until it is marked drawn, and ClearDrawn makes the next
// Update paint it again. Its children render on every Update either way.
TEST_F(PicturePanelTest, ThePictureIsDrawnOnceAndNotAfterItsArtIsFreed) {
  Put(0, kTagPMAP, BitmapChunkData(Picture(640, 480)));
  const ResourceRef ref = Whole(0);
  struct Counter : Panel {
    int renders = 0;
    void Render() override { ++renders; }
  };
  PicturePanel* panel = Show(std::make_unique<PicturePanel>(&ref));
  Counter* child = new Counter;
  panel->Children().Append(child);

  display_->Update();
  EXPECT_EQ(BackAt(5, 5), PicturePattern(5, 5));
  // Overwriting one pixel by hand shows whether the next Update repaints the background.
  Back()[5 * 640 + 5] = 0;
  display_->Update();
  EXPECT_EQ(BackAt(5, 5), 0);  // the background is not drawn again
  panel->ClearDrawn();
  display_->Update();
  EXPECT_EQ(BackAt(5, 5), PicturePattern(5, 5));
  // Three Updates give three renders, including the Update in which the picture was skipped.
  EXPECT_EQ(child->renders, 3);

  // The screen freed its art while the panel stayed: nothing to draw.
  display_->FreeResources();
  std::fill(Back(), Back() + 640 * 480, 9);
  panel->ClearDrawn();
  // Neither of the two forced redraws after the art is freed paints anything, so the 9s stay, and
  // the warning below is logged once for both.
  display_->Update();
  panel->ClearDrawn();
  display_->Update();
  EXPECT_EQ(BackAt(5, 5), 9);
  // The child still renders on both Updates after the art is gone.
  EXPECT_EQ(child->renders, 5);
  EXPECT_EQ(Messages(),
            "game/win95/art/test.pak chunk 0: picture used after the art was freed; not drawn\n");
}

// A whole frame from art the writers made: a background picture, a sprite
// placed by its hot spot and a caption in a font from the same pack.
TEST_F(PicturePanelTest, AFrameOfGeneratedArt) {
  Put(0, kTagCMAP, ScenePalette());
  Put(1, kTagPMAP, BitmapChunkData(Picture(320, 200)), true);
  Put(2, kTagPMAP, BitmapChunkData(Sprite()));
  Put(3, kTagDFNT, FontChunkData(CaptionFont()), true);
  // A local class may not use the enclosing function's automatic variables, so Scene reads these
  // as statics. The constexpr positions below may be read as plain values.
  static const ResourceRef kPalette = Whole(0), kBackground = Whole(1), kSprite = Whole(2),
                           kFont = Whole(3);
  static const std::string kCaption = "HOLLOWMARK 42";
  constexpr int kSpriteX = 320, kSpriteY = 240, kTextX = 170, kTextY = 150;

  class Scene : public PicturePanel {
   public:
    // The picture and palette go to the base class. The sprite is loaded through the display and
    // kept as a ResourceImage, whose Get may return null, hence the check in Render.
    Scene() : PicturePanel(&kBackground, &kPalette), sprite_(g_display->LoadImage(&kSprite)) {
      pen_.SetFont(FontOf(g_display->GetResource(&kFont)));
    }
    void Render() override {
      // The base draws first, so the sprite and caption land on top of the picture.
      PicturePanel::Render();
      if (const Image* sprite = sprite_ ? sprite_->Get() : nullptr) {
        // Subtracting the hot spot puts the diamond's centre at (320, 240) and its top-left at
        // (316, 236).
        sprite->BlitTransparent(Target(), kSpriteX - sprite->HotSpotX(),
                                kSpriteY - sprite->HotSpotY());
      }
      pen_.SetTarget(&Target());
      // Colour kWhite - 1 plus the glyph value 1 gives entry 240, white.
      pen_.DrawColorText(kCaption, kTextX, kTextY, kWhite - 1);
    }

   private:
    std::unique_ptr<ResourceImage> sprite_;
    TextWriter pen_;
  };
  Show(std::make_unique<Scene>());
  display_->PaletteEffect(kPaletteShow);
  display_->Update();
  display_->Update();  // the first present after a change shows black
  const host::CapturedFrame& frame = host_.LastFrame();
  // Setting HM_FRAME_PNG_DIR keeps the captured frame as a PNG for inspection. A failed save
  // reports the writer's error.
  if (const char* dir = std::getenv("HM_FRAME_PNG_DIR")) {
    std::string error;
    EXPECT_TRUE(host::SavePng(frame, std::string(dir) + "/picture_panel_frame.png", &error))
        << error;
  }

  // What must be there, built from the art's own definitions.
  std::vector<uint8_t> expected(640 * 480, 16);
  // The expected frame starts as entry 16 everywhere. The picture, sprite and caption are then
  // written over it in the same order Render uses.
  auto at = [&](int x, int y) -> uint8_t& { return expected[size_t(y) * 640 + x]; };
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) at(160 + x, 140 + y) = PicturePattern(x, y);
  }
  const BitmapArt sprite = Sprite();
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      // Zero sprite pixels are skipped, as the transparent blit leaves them.
      if (uint8_t p = sprite.pixels[size_t(y) * 9 + x]) at(kSpriteX - 4 + x, kSpriteY - 4 + y) = p;
    }
  }
  for (size_t i = 0; i < kCaption.size(); ++i) {
    const Glyph* g = GlyphOf(kCaption[i]);
    ASSERT_NE(g, nullptr);
    for (int y = 0; y < kGlyphRows; ++y) {
      for (int x = 0; x < 5; ++x) {
        // Character i starts i * kAdvance columns to the right, so the '4' at index 11 begins at x
        // = 170 + 66 = 236.
        if (g->rows[y][x] == '#') at(kTextX + int(i) * kAdvance + x, kTextY + y) = kWhite;
      }
    }
  }

  struct Region {
    const char* name;
    int x, y, w, h;
  };
  // Each region is hashed on its own, so a failure names the area at fault before the whole-frame
  // comparison. "picture far corner" covers x 464 to 479 and y 324 to 339, the last pixels of the
  // picture placed at (160, 140). The caption spans 13 × 6 = 78 columns.
  const Region regions[] = {
      {"frame above and left", 0, 0, 32, 32},
      {"frame right of the picture", 480, 200, 40, 40},
      {"picture corner", 160, 140, 16, 16},
      {"picture far corner", 464, 324, 16, 16},
      {"sprite", kSpriteX - 4, kSpriteY - 4, 9, 9},
      {"caption", kTextX, kTextY, int(kCaption.size()) * kAdvance, kGlyphRows},
  };
  for (const Region& r : regions) {
    EXPECT_EQ(RegionHash(frame.pixels.data(), 640, r.x, r.y, r.w, r.h),
              RegionHash(expected.data(), 640, r.x, r.y, r.w, r.h))
        << r.name;
  }
  EXPECT_TRUE(frame.pixels == expected);
  const host::Rgb white = frame.ColorAt(kTextX, kTextY + 3);  // the bar of the H
  // (321, 240) lies at distance 1 from the diamond's centre, so it is red rather than the dark red
  // centre.
  const host::Rgb red = frame.ColorAt(kSpriteX + 1, kSpriteY);
  // Beyond the indexes, the presented colours must match the scene palette's entries 240 and 250.
  EXPECT_EQ(MakePaletteEntry(white.r, white.g, white.b), MakePaletteEntry(255, 255, 255));
  EXPECT_EQ(MakePaletteEntry(red.r, red.g, red.b), MakePaletteEntry(230, 30, 30));
  EXPECT_EQ(Messages(), "");
}

}  // namespace
}  // namespace hm
