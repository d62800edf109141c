// Sheets of paper the pages write on at run time (the contract sheets, the
// trade sheet, the list boxes), read from the generated art as the page shows
// them: a picture at its place on the screen, in the palette on show. What a
// page writes must stand on bare paper, over a rule of its own where the
// sheet is a form, clear of the sheet's rules, captions and edges.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>

#include "framework/game_path.h"
#include "framework/palette.h"
#include "framework/resource_types.h"
#include "framework/resources.h"
#include "tests/framework/generated_art.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/art_painter.h"
#include "tools/mkdata/art_text.h"

namespace hm::test {

struct SheetBox {
  int x = 0, y = 0, w = 0, h = 0;
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  bool Meets(const SheetBox& o) const { return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom(); }
  std::string Str() const {
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h);
  }
};

// A picture placed on the screen with its top-left corner at (x, y), and the
// palette it is shown in.
struct SheetPaper {
  const Bitmap* picture = nullptr;
  const Palette* palette = nullptr;
  int x = 0, y = 0;

  // Whether the sheet shows bare paper at a screen pixel: the paper's light
  // cream, not a rule, a caption, an edge or what lies around the sheet.
  bool Bare(int sx, int sy) const {
    const int px = sx - x, py = sy - y;
    if (px < 0 || py < 0 || px >= picture->width || py >= picture->height) return false;
    const uint8_t index = picture->pixels[size_t(py) * picture->width + size_t(px)];
    if (index == 0) return false;  // the sheet is see-through there
    const uint32_t c = palette->GetEntry(index);
    return (c >> 24) >= 0xdc && ((c >> 16) & 0xFF) >= 0xd4 && ((c >> 8) & 0xFF) >= 0xb8;
  }

  // "" when the sheet is bare paper under the whole box, else where not.
  std::string WhatLiesUnder(const SheetBox& box) const {
    for (int sy = box.y; sy < box.Bottom(); ++sy) {
      for (int sx = box.x; sx < box.Right(); ++sx) {
        if (!Bare(sx, sy)) return "the sheet is not bare at " + std::to_string(sx) + "," + std::to_string(sy);
      }
    }
    return "";
  }

  // The row of the rule under a box: the first row below it, within `reach`
  // rows, where the sheet is not bare across nine tenths of the box's width;
  // -1 when there is none.
  int RuleUnder(const SheetBox& box, int reach) const {
    for (int sy = box.Bottom(); sy < box.Bottom() + reach; ++sy) {
      int covered = 0;
      for (int sx = box.x; sx < box.Right(); ++sx) covered += !Bare(sx, sy);
      if (covered * 10 >= box.w * 9) return sy;
    }
    return -1;
  }
};

// A text's box as the text writer draws it.
inline int TextWidth(const BitmapFont& font, const std::string& text) {
  int width = 0;
  for (char c : text) width += font.GlyphWidth(uint8_t(c));
  return width;
}
inline SheetBox Written(int x, int y, const std::string& text, const BitmapFont& font) {
  return {x, y, TextWidth(font, text), font.glyph_height};
}
inline SheetBox Centred(int x, int y, int width, const BitmapFont& font) {
  return {x - width / 2, y, width, font.glyph_height};
}

// The widest text of `count` capitals a font can write.
inline int WidestCapitals(const BitmapFont& font, size_t count) {
  int widest = 0;
  for (uint8_t c = 'A'; c <= 'Z'; ++c) widest = std::max(widest, int(font.GlyphWidth(c)));
  return widest * int(count);
}

// A test over the generated art: its packs' pictures, palettes and fonts
// through the game's resource cache, and the manifest they were painted from.
class GeneratedSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(UseGeneratedArt(manifest_, &error)) << error;
  }
  void TearDown() override {
    cache_.FreeAll();
    ClearResourceTypes();
    SetGameRoot(".");
  }

  const Resource* Get(const ResourceRef& ref) {
    refs_.push_back(ref);
    return cache_.Get(&refs_.back());
  }
  const Bitmap* Picture(const ResourceRef& ref) { return BitmapOf(Get(ref)); }
  // The palette chunk `ref` in a palette kept for the test's length.
  const Palette* PaletteAt(const ResourceRef& ref) {
    palettes_.emplace_back(256);
    EXPECT_TRUE(CopyPaletteResource(Get(ref), palettes_.back()));
    return &palettes_.back();
  }

  // Where picture `chunk` of `pack` paints a caption, measured in its face.
  SheetBox Caption(const char* pack, int chunk, const std::string& text) {
    const ArtEntry* entry = manifest_.Find(pack, chunk);
    EXPECT_NE(entry, nullptr) << pack << " " << chunk;
    if (entry == nullptr) return {};
    for (const ArtElement& e : entry->elements) {
      if (e.text != text) continue;
      ArtRect r;
      std::string error;
      EXPECT_TRUE(PaintedBox(e, fonts_, r, &error)) << error;
      return {r.x, r.y, r.w, r.h};
    }
    ADD_FAILURE() << pack << " " << chunk << " paints no \"" << text << "\"";
    return {};
  }

  ArtManifest manifest_;
  ArtFonts fonts_;
  GameResources cache_;
  std::deque<ResourceRef> refs_;
  std::deque<Palette> palettes_;
};

}  // namespace hm::test
