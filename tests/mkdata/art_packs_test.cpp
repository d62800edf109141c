// The art packs the generator writes from the manifest (those of the generated
// game tree), read back through the game's own loaders.
#include "tools/mkdata/art_packs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <set>
#include <string>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/resource_types.h"
#include "framework/resources.h"
#include "tests/framework/contrast.h"
#include "tests/framework/generated_art.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/art_canvas.h"
#include "tools/mkdata/art_painter.h"
#include "tools/mkdata/art_palette.h"
#include "tools/mkdata/art_text.h"
#include "tools/mkdata/game_tree.h"

namespace hm {
namespace {

// The contrast of two palette entries.
double Contrast(uint32_t a, uint32_t b) { return test::EntryContrast(a, b); }

class ArtPacksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(test::UseGeneratedArt(manifest_, &error)) << error;
    SetLogSink([this](LogLevel, const std::string& m) { log_ += m + "\n"; });
  }
  void TearDown() override {
    cache_.FreeAll();
    ClearResourceTypes();
    SetLogSink(nullptr);
    SetGameRoot(".");
  }

  const Resource* Load(const ArtPackSpec& pack, int chunk) {
    names_.push_back("game/win95/art/" + pack.file);
    refs_.push_back({ResourceRef::kOneChunk, uint16_t(chunk), names_.back().c_str()});
    return cache_.Get(&refs_.back());
  }
  // The pack a picture's palette is in (its own or the one it names).
  const ArtPackSpec& PalettePack(const ArtPackSpec& pack, const ArtEntry& picture) const {
    if (picture.palette_pack.empty()) return pack;
    const ArtPackSpec* other = manifest_.FindPack(picture.palette_pack);
    return other != nullptr ? *other : pack;
  }
  const Palette* PaletteOf(const ArtPackSpec& pack, int chunk) {
    const Resource* r = Load(pack, chunk);
    return r && r->Type() == kTagRGBA ? static_cast<const RGBAResource*>(r)->GetPalette()
                                      : nullptr;
  }

  ArtManifest manifest_;
  GameResources cache_;
  std::deque<std::string> names_;
  std::deque<ResourceRef> refs_;
  std::string log_;
};

TEST_F(ArtPacksTest, EveryEntryLoadsAsItsKindWithItsSize) {
  ASSERT_FALSE(manifest_.packs.empty());
  for (const ArtPackSpec& pack : manifest_.packs) {
    for (const ArtEntry& entry : pack.entries) {
      // The 3D view's art loads through the 3D library (tests/match/field_art_test.cpp).
      if (IsFieldArtKind(int(entry.kind))) continue;
      SCOPED_TRACE(pack.file + " chunk " + std::to_string(entry.chunk));
      const Resource* r = Load(pack, entry.chunk);
      ASSERT_NE(r, nullptr);
      switch (entry.kind) {
        case ArtKind::kPalette:
          ASSERT_NE(PaletteOf(pack, entry.chunk), nullptr);
          EXPECT_EQ(PaletteOf(pack, entry.chunk)->Count(), 256);
          break;
        case ArtKind::kPicture:
        case ArtKind::kCursor: {
          const Bitmap* bitmap = BitmapOf(r);
          ASSERT_NE(bitmap, nullptr);
          if (entry.kind == ArtKind::kPicture) {
            EXPECT_EQ(bitmap->width, entry.width);
            EXPECT_EQ(bitmap->height, entry.height);
          } else {
            EXPECT_EQ(bitmap->hot_x, entry.hot_x);
            EXPECT_EQ(bitmap->hot_y, entry.hot_y);
            // Cursors are drawn in the entries every palette shares.
            for (size_t i = 0; i < bitmap->pixel_bytes; ++i) {
              EXPECT_TRUE(IsSharedEntry(bitmap->pixels[i])) << int(bitmap->pixels[i]);
            }
          }
          break;
        }
        case ArtKind::kFont: {
          const BitmapFont* font = FontOf(r);
          ASSERT_NE(font, nullptr);
          EXPECT_GT(font->glyph_height, 5);
          for (int code = 0; code < BitmapFont::kGlyphCount; ++code) {
            const bool printable = code >= 32 && code <= 126;
            EXPECT_EQ(font->widths[code] > 0, printable) << code;
          }
          // Glyph pixels are 1, so coloured text lands on colour + 1.
          EXPECT_EQ(std::set<uint8_t>(font->strip.begin(), font->strip.end()),
                    (std::set<uint8_t>{0, 1}));
          if (entry.caret != 0) {
            // The text cursor is a bar: every column it fills is filled from
            // its top row to its bottom row.
            const uint8_t c = uint8_t(entry.caret);
            int rows = 0;
            for (int y = 0; y < font->glyph_height; ++y) {
              rows += font->strip[size_t(y) * font->strip_width + font->offsets[c]] == 1;
            }
            EXPECT_GT(rows, font->glyph_height / 2);
          }
          // An arrow is a triangle: its top and bottom rows one pixel on its
          // back edge, its middle row reaching out to its point.
          for (const bool left : {true, false}) {
            const char code = left ? entry.left_arrow : entry.right_arrow;
            if (code == 0) continue;
            SCOPED_TRACE(std::string("arrow at '") + code + "'");
            std::vector<std::pair<int, int>> spans;  // first and last filled column of each row
            for (int y = 0; y < font->glyph_height; ++y) {
              int first = -1, last = -1;
              for (int x = 0; x < font->widths[uint8_t(code)]; ++x) {
                if (font->strip[size_t(y) * font->strip_width + font->offsets[uint8_t(code)] + x] == 0) continue;
                if (first < 0) first = x;
                last = x;
              }
              if (first >= 0) spans.emplace_back(first, last);
            }
            ASSERT_GE(spans.size(), 5u);
            const auto top = spans.front(), middle = spans[spans.size() / 2];
            EXPECT_EQ(top, spans.back());
            EXPECT_EQ(top.first, top.second);
            EXPECT_GT(top.first, 0) << "clear of the glyph before it";
            EXPECT_LT(middle.second, font->widths[uint8_t(code)] - 1) << "clear of the glyph after it";
            if (left) {
              EXPECT_EQ(middle.second, top.second);
              EXPECT_LT(middle.first, top.first - 1);
            } else {
              EXPECT_EQ(middle.first, top.first);
              EXPECT_GT(middle.second, top.second + 1);
            }
          }
          break;
        }
        default:
          break;
      }
    }
  }
  EXPECT_EQ(log_, "");
}

TEST_F(ArtPacksTest, PicturesKeepToTheirPalettesAndTheCursorEntriesAreTheSameEverywhere) {
  const auto& shared = SharedPaletteColours();
  for (const ArtPackSpec& pack : manifest_.packs) {
    for (const ArtEntry& entry : pack.entries) {
      SCOPED_TRACE(pack.file + " chunk " + std::to_string(entry.chunk));
      if (entry.kind == ArtKind::kPalette) {
        const Palette* palette = PaletteOf(pack, entry.chunk);
        ASSERT_NE(palette, nullptr);
        for (int i = 0; i <= 16; ++i) {
          const int index = i == 16 ? 255 : i;
          // A logo's palette gives its own colours to the entries it keeps to.
          if (index >= entry.only_first && index <= entry.only_last) continue;
          EXPECT_EQ(palette->GetEntry(index),
                    MakePaletteEntry(shared[i].r, shared[i].g, shared[i].b));
        }
        const ArtPackSpec* source_pack =
            entry.same_pack.empty() ? &pack : manifest_.FindPack(entry.same_pack);
        ASSERT_NE(source_pack, nullptr);
        const ArtEntry& source = entry.same_as >= 0 ? *source_pack->Find(entry.same_as) : entry;
        for (const ArtFixedEntry& f : source.fixed) {
          EXPECT_EQ(palette->GetEntry(f.index), MakePaletteEntry(f.colour.r, f.colour.g, f.colour.b));
        }
      }
      if (entry.kind != ArtKind::kPicture) continue;
      const ArtEntry* palette = PalettePack(pack, entry).Find(entry.palette_chunk);
      ASSERT_NE(palette, nullptr);
      std::set<int> kept;  // entries the code writes with or overwrites
      for (const ArtFixedEntry& f : palette->fixed) kept.insert(f.index);
      for (const ArtReservedRange& r : palette->reserved) {
        for (int i = r.first; i <= r.last; ++i) kept.insert(i);
      }
      for (int i = palette->lend_first; i > 0 && i <= palette->lend_last; ++i) kept.insert(i);
      // A palette kept to a range paints with the colours given in it.
      for (int i = palette->only_first; i > 0 && i <= palette->only_last; ++i) kept.erase(i);
      // Except the entries a picture paints on purpose, for the code to light.
      for (const ArtElement& e : entry.elements) {
        if (e.kind == "lit-arrow" || e.kind == "lit-frame" || e.kind == "lit-fill") kept.erase(e.number);
      }
      const Bitmap* bitmap = BitmapOf(Load(pack, entry.chunk));
      ASSERT_NE(bitmap, nullptr);
      int in_kept = 0, clear = 0;
      for (size_t i = 0; i < bitmap->pixel_bytes; ++i) {
        in_kept += kept.count(bitmap->pixels[i]) != 0;
        clear += bitmap->pixels[i] == 0;
      }
      EXPECT_EQ(in_kept, 0);
      EXPECT_TRUE(entry.transparent || clear == 0) << clear;
    }
  }
}

// Where the code writes text over a picture, every pixel under it stands
// clear of the text colour.
// The contrast ratio asked of body text.
constexpr double kBodyTextContrast = 4.5;

// Every text zone of `entry` read in `palette`: the text colour lands on the
// entry after the colour the code writes in; each failing zone is reported
// with its weakest pixel. Returns the number of zones.
int ExpectZonesReadable(const ArtPackSpec& pack, const ArtEntry& entry, const Palette& palette,
                        const Bitmap& bitmap) {
  int zones = 0;
  for (const ArtElement& e : entry.elements) {
    if (e.kind != "text-zone") continue;
    ++zones;
    SCOPED_TRACE(pack.file + " chunk " + std::to_string(entry.chunk) + " line " + std::to_string(e.line));
    const uint32_t text = palette.GetEntry(e.number + 1);
    double worst = 100;
    int worst_x = 0, worst_y = 0;
    for (int y = e.rect.y - entry.y; y < e.rect.y - entry.y + e.rect.h; ++y) {
      for (int x = e.rect.x - entry.x; x < e.rect.x - entry.x + e.rect.w; ++x) {
        const uint8_t under = bitmap.pixels[size_t(y) * bitmap.width + x];
        const double contrast = Contrast(text, palette.GetEntry(under));
        if (contrast < worst) {
          worst = contrast;
          worst_x = x + entry.x;
          worst_y = y + entry.y;
        }
      }
    }
    EXPECT_GE(worst, kBodyTextContrast) << "at " << worst_x << "," << worst_y;
  }
  return zones;
}

TEST_F(ArtPacksTest, TextIsReadableWhereTheCodeWritesIt) {
  int zones = 0;
  for (const ArtPackSpec& pack : manifest_.packs) {
    for (const ArtEntry& entry : pack.entries) {
      if (entry.kind != ArtKind::kPicture) continue;
      const Palette* palette = PaletteOf(PalettePack(pack, entry), entry.palette_chunk);
      const Bitmap* bitmap = BitmapOf(Load(pack, entry.chunk));
      ASSERT_TRUE(palette && bitmap);
      zones += ExpectZonesReadable(pack, entry, *palette, *bitmap);
    }
  }
  EXPECT_GT(zones, 0);
}

// The game options box loads no palette of its own: it is read in the
// palette of the page it opens over, the exhibition set-up, the pre-game
// skybox and, in the match, the play-calling board.
TEST_F(ArtPacksTest, TheGameOptionsBoxReadsOverEveryPageItOpensOn) {
  const ArtPackSpec* boxPack = manifest_.FindPack("playsel.pak");
  const ArtEntry* box = manifest_.Find("playsel.pak", 4);
  ASSERT_TRUE(boxPack && box);
  const Bitmap* bitmap = BitmapOf(Load(*boxPack, box->chunk));
  ASSERT_TRUE(bitmap);
  for (const char* page : {"exhib.pak", "skybox.pak", "playsel.pak"}) {
    SCOPED_TRACE(std::string("over the palette of ") + page);
    const ArtPackSpec* pagePack = manifest_.FindPack(page);
    ASSERT_TRUE(pagePack);
    const Palette* palette = PaletteOf(*pagePack, 0);
    ASSERT_TRUE(palette);
    EXPECT_EQ(ExpectZonesReadable(*boxPack, *box, *palette, *bitmap), 2);
  }
}

bool IsTextElement(const ArtElement& e) {
  return e.kind == "label" || e.kind == "hint" || e.kind == "line" || e.kind == "ink" || e.kind == "print";
}

// Elements a text may be written on: they cover what lies under them.
bool IsSheet(const ArtElement& e) {
  static const std::set<std::string> kinds = {"panel",     "paper", "band",          "fill",
                                              "newsprint", "rows",  "field",         "lit-fill",
                                              "chalkboard", "club-backdrop"};
  return kinds.count(e.kind) != 0;
}

// Elements that only outline their rectangle (a helmet's cell holds its
// club's name under the helmet): a text may stand wholly inside one.
bool IsOutline(const ArtElement& e) {
  return e.kind == "frame" || e.kind == "lit-frame" || e.kind == "helmet";
}

bool Overlap(const ArtRect& a, const ArtRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Every text a picture paints, measured in its face and size, lies on its
// picture and runs into nothing painted over the sheet it is written on: no
// button, caption, drawing, other text, the edge of another sheet, nor a
// place where the code writes.
TEST_F(ArtPacksTest, PaintedTextRunsIntoNothing) {
  ArtFonts fonts;
  std::string error;
  for (const ArtPackSpec& pack : manifest_.packs) {
    for (const ArtEntry& entry : pack.entries) {
      if (entry.kind != ArtKind::kPicture) continue;
      const auto& elements = entry.elements;
      for (size_t i = 0; i < elements.size(); ++i) {
        const ArtElement& text = elements[i];
        if (!IsTextElement(text)) continue;
        SCOPED_TRACE(pack.file + " chunk " + std::to_string(entry.chunk) + " line " +
                     std::to_string(text.line) + " \"" + text.text + "\"");
        ArtRect box;
        ASSERT_TRUE(PaintedBox(text, fonts, box, &error)) << error;
        ASSERT_GT(box.w, 0);
        EXPECT_TRUE(entry.Screen().Contains(box)) << "runs off its picture";
        // The sheet it is written on: what was painted before that lies
        // under it.
        size_t first = 0;
        for (size_t j = 0; j < i; ++j) {
          if (IsSheet(elements[j]) && elements[j].rect.Contains(box)) first = j + 1;
        }
        for (size_t j = first; j < elements.size(); ++j) {
          const ArtElement& other = elements[j];
          if (j == i || other.rect.w == 0 || !Overlap(box, other.rect)) continue;
          if (IsOutline(other) && other.rect.Contains(box)) continue;
          ADD_FAILURE() << "its letters at " << box.x << "," << box.y << " " << box.w << "x" << box.h
                        << " run into the " << other.kind << " of line " << other.line;
        }
      }
    }
  }
}

// The contrast asked of words painted in the art: large or bold captions and
// labels that name what lies beside them.
constexpr double kPaintedTextContrast = 3.0;

// Every word a picture paints reads on the sheet it is painted on, in the
// palette the picture is shown with: its letters' colour (what most of the
// pixels its letters wholly cover became) against the sheet's (what most of
// the pixels between and around them became, in its box).
TEST_F(ArtPacksTest, PaintedTextReadsOnItsSheet) {
  ArtFonts fonts;
  std::string error;
  int words = 0;
  for (const ArtPackSpec& pack : manifest_.packs) {
    for (const ArtEntry& entry : pack.entries) {
      if (entry.kind != ArtKind::kPicture) continue;
      const Palette* palette = nullptr;
      const Bitmap* bitmap = nullptr;
      for (const ArtElement& text : entry.elements) {
        if (!IsTextElement(text)) continue;
        SCOPED_TRACE(pack.file + " chunk " + std::to_string(entry.chunk) + " line " +
                     std::to_string(text.line) + " \"" + text.text + "\"");
        if (bitmap == nullptr) {
          palette = PaletteOf(PalettePack(pack, entry), entry.palette_chunk);
          bitmap = BitmapOf(Load(pack, entry.chunk));
          ASSERT_TRUE(palette && bitmap);
        }
        // The word painted alone gives which pixels its letters cover.
        ArtEntry alone;
        alone.width = 640;
        alone.height = 480;
        alone.elements = {text};
        ArtCanvas canvas(640, 480);
        ASSERT_TRUE(PaintPicture(alone, fonts, canvas, &error)) << error;
        int left = 640, top = 480, right = 0, bottom = 0;
        for (int y = 0; y < 480; ++y) {
          for (int x = 0; x < 640; ++x) {
            if (canvas.Coverage(x, y) == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
          }
        }
        const ArtRect box{left, top, right - left, bottom - top};
        std::array<int, 256> letters{}, sheet{};
        for (int y = std::max(box.y, entry.y); y < std::min(box.y + box.h, entry.y + entry.height); ++y) {
          for (int x = std::max(box.x, entry.x); x < std::min(box.x + box.w, entry.x + entry.width); ++x) {
            const uint8_t p = bitmap->pixels[size_t(y - entry.y) * bitmap->width + size_t(x - entry.x)];
            const uint8_t cover = canvas.Coverage(x, y);
            if (cover == 255) ++letters[p];
            if (cover == 0) ++sheet[p];
          }
        }
        const int ink = int(std::max_element(letters.begin(), letters.end()) - letters.begin());
        const int paper = int(std::max_element(sheet.begin(), sheet.end()) - sheet.begin());
        // A word painted where its picture is see-through is read on the
        // page under it, which the page's own art test holds.
        if (letters[size_t(ink)] == 0 || sheet[size_t(paper)] == 0 || (entry.transparent && paper == 0)) continue;
        ++words;
        const double contrast = Contrast(palette->GetEntry(ink), palette->GetEntry(paper));
        EXPECT_GE(contrast, kPaintedTextContrast)
            << "entry " << ink << " on entry " << paper << " at " << box.x << "," << box.y;
      }
    }
  }
  EXPECT_GT(words, 0);
}

TEST(ArtManifestTest, MistakesAreReportedWithTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"palette 0\nend\n", "x.art:1: \"palette\" before any \"pack\" line"},
      {"pack a.pak\npalette 0\n", "the entry of line 2 has no \"end\""},
      {"pack a.pak\npalette 0\nend\npalette 0\nend\n", "x.art:4: a.pak chunk 0 is already"},
      {"pack ../a.pak\n", "x.art:1: \"../a.pak\" is not a plain pack file name"},
      {"pack a.pak\npalette 0\n  text 3 #ffffff x\nend\n", "x.art:3: entry 4 is not free"},
      {"pack a.pak\npalette 0\n  text 30 #fffff x\nend\n", "is not a #rrggbb colour"},
      {"pack a.pak\npicture 1 10x10 at 0,0 palette 0 shiny\nend\n", "x.art:2: expected: picture"},
      {"pack a.pak\npicture 1 10x10 at 0,0 palette 0 opaque\n  button 0,0,5,5 CLOSE\nend\n",
       "x.art:3: malformed \"button\""},
      {"pack a.pak\npicture 1 10x10 at 0,0 palette 0 opaque\n  sparkle 1,1\nend\n",
       "unknown picture element \"sparkle\""},
      {"pack a.pak\ncursor 1 spinner hot 0,0\nend\n", "unknown cursor shape"},
      {"pack a.pak\nfont 1 ../x.ttf 12\nend\n", "is not a font file name"},
      {"pack a.pak\nbutton 1,1,2,2 \"A\n", "a quoted text is not closed"},
  };
  for (const Case& c : cases) {
    ArtManifest manifest;
    std::string error;
    EXPECT_FALSE(ParseArtManifest(c.text, "x.art", manifest, &error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // What only the whole manifest shows.
  const Case whole[] = {
      {"pack a.pak\npicture 1 10x10 at 0,0 palette 0 opaque\nend\n",
       "chunk 0 of a.pak is not a palette"},
      {"pack a.pak\npalette 0\n  same 3\nend\n", "chunk 3 is not a palette of the pack to repeat"},
      {"pack a.pak\npalette 0\nend\npicture 1 10x10 at 5,5 palette 0 opaque\n"
       "  button 0,0,5,5 \"A\"\nend\n",
       "the \"button\" of line 5 lies outside the picture"},
      {"pack a.pak\npalette 0\nend\npicture 1 10x10 at 0,0 palette 0 opaque\n"
       "  text-zone 0,0,5,5 40 names\nend\n",
       "text colour 40 of line 5 is not a text colour of palette 0"},
  };
  for (const Case& c : whole) {
    ArtManifest manifest;
    std::string error;
    ASSERT_TRUE(ParseArtManifest(c.text, "x.art", manifest, &error)) << error;
    EXPECT_FALSE(CheckArtManifest(manifest, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace hm
