// The generated art as the player sees it where a page puts pieces of it
// together: a club's name on its backdrop, a light drawn over a page, the
// captions along the computer's bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/game_path.h"
#include "framework/resource_types.h"
#include "framework/resources.h"
#include "host/headless/headless_host.h"
#include "tests/framework/generated_art.h"
#include "tools/mkdata/art_canvas.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/art_painter.h"
#include "tools/mkdata/art_text.h"
#include "tools/mkdata/game_tree.h"

namespace hm {
namespace {

Rgb24 EntryRgb(const Palette& palette, int index) { return palette.GetEntry(index) >> 8; }

// Captions grouped by the height of their letters, as a failure shows them:
// "8 pixels: foffice.pak 16 FRONT and 6 more; ...".
std::string HeightsSeen(const std::map<int, std::vector<std::string>>& by_height) {
  std::string sizes;
  for (const auto& [height, captions] : by_height) {
    sizes += std::to_string(height) + " pixels: " + captions.front() + " and " + std::to_string(captions.size() - 1) +
             " more; ";
  }
  return sizes;
}

class ArtLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(test::UseGeneratedArt(manifest_, &error)) << error;
  }
  void TearDown() override {
    cache_.FreeAll();
    ClearResourceTypes();
    SetGameRoot(".");
  }

  const Resource* Load(const std::string& pack, int chunk) {
    names_.push_back("game/win95/art/" + pack);
    refs_.push_back({ResourceRef::kOneChunk, uint16_t(chunk), names_.back().c_str()});
    return cache_.Get(&refs_.back());
  }
  const Bitmap* PictureOf(const std::string& pack, int chunk) { return BitmapOf(Load(pack, chunk)); }
  // The palette a picture of `pack` is shown with.
  const Palette* PaletteOf(const std::string& pack, const ArtEntry& picture) {
    const Resource* r = Load(picture.palette_pack.empty() ? pack : picture.palette_pack, picture.palette_chunk);
    return r && r->Type() == kTagRGBA ? static_cast<const RGBAResource*>(r)->GetPalette() : nullptr;
  }

  ArtManifest manifest_;
  GameResources cache_;
  std::deque<std::string> names_;
  std::deque<ResourceRef> refs_;
};

// The letters of a club's name on every backdrop (the computer's pages, the
// exhibition's large picture) against everything next to them, in the
// colours the picture is shown in. The backdrops are saved for people to
// look at under build/captures/club_backdrops/.
TEST_F(ArtLayoutTest, EveryClubsBackdropWritesItsNameReadably) {
  ArtFonts fonts;
  std::string error;
  int names = 0;
  for (const ArtPackSpec& pack : manifest_.packs) {
    for (const ArtEntry& entry : pack.entries) {
      if (entry.kind != ArtKind::kPicture) continue;
      for (size_t k = 0; k < entry.elements.size(); ++k) {
        if (entry.elements[k].kind != "club-backdrop") continue;
        ++names;
        SCOPED_TRACE(pack.file + " chunk " + std::to_string(entry.chunk) + " " + entry.elements[k].text);
        // Where the name's letters are: what changes when it is left out.
        ArtEntry blank = entry;
        blank.elements[k].text = " ";
        ArtCanvas with(entry.width, entry.height), without(entry.width, entry.height);
        ASSERT_TRUE(PaintPicture(entry, fonts, with, &error)) << error;
        ASSERT_TRUE(PaintPicture(blank, fonts, without, &error)) << error;
        const Bitmap* bitmap = PictureOf(pack.file, entry.chunk);
        const Palette* palette = PaletteOf(pack.file, entry);
        ASSERT_TRUE(bitmap && palette);
        ASSERT_EQ(bitmap->width, entry.width);
        const int w = entry.width, h = entry.height;
        auto at = [&](int x, int y) { return bitmap->pixels[size_t(y) * w + x]; };
        std::vector<bool> name(size_t(w) * h, false);
        std::map<int, int> count;
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) {
            if (with.At(x, y) == without.At(x, y)) continue;
            name[size_t(y) * w + x] = true;
            ++count[at(x, y)];
          }
        }
        ASSERT_FALSE(count.empty());
        // The letters' own colour is the one most of them are painted in.
        const int ink = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                        })->first;
        double worst = 21;
        for (int y = 2; y < h - 2; ++y) {
          for (int x = 2; x < w - 2; ++x) {
            if (at(x, y) != ink || !name[size_t(y) * w + x]) continue;
            for (int dy = -2; dy <= 2; ++dy) {
              for (int dx = -2; dx <= 2; ++dx) {
                if (name[size_t(y + dy) * w + x + dx]) continue;
                worst = std::min(worst, ContrastRatio(EntryRgb(*palette, ink), EntryRgb(*palette, at(x + dx, y + dy))));
              }
            }
          }
        }
        EXPECT_GE(worst, 4.5);

        host::CapturedFrame frame;
        frame.width = w;
        frame.height = h;
        frame.pixels.assign(bitmap->pixels, bitmap->pixels + size_t(w) * h);
        for (int i = 0; i < 256; ++i) {
          const uint32_t e = palette->GetEntry(i);
          frame.palette.push_back({uint8_t(e >> 24), uint8_t(e >> 16), uint8_t(e >> 8)});
        }
        const std::filesystem::path folder = std::filesystem::path(HM_CAPTURE_DIR) / "club_backdrops";
        std::filesystem::create_directories(folder);
        std::string name_of = pack.file.substr(0, pack.file.find('.')) + "-" + std::to_string(entry.chunk);
        EXPECT_TRUE(host::SavePng(frame, (folder / (name_of + ".png")).string(), &error)) << error;
      }
    }
  }
  EXPECT_EQ(names, 60);
}

bool IsWords(const ArtElement& e) {
  return e.kind == "label" || e.kind == "hint" || e.kind == "line" || e.kind == "ink";
}
// Elements the player clicks: a picture drawn over the page must leave them
// whole.
bool IsControl(const ArtElement& e) {
  return e.kind == "sign" || e.kind == "lit-sign" || e.kind == "button" || e.kind == "choice" ||
         e.kind == "arrow" || e.kind == "dial";
}
bool Inside(const ArtRect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

// A picture a page draws over its background at a fixed place (a light that
// shows a switch's state) covers none of the words painted on that page and
// none of its controls.
TEST_F(ArtLayoutTest, APictureDrawnOverAPageLeavesItsWordsAndControlsWhole) {
  struct Over {
    const char* pack;
    int page;
    int picture;
  };
  ArtFonts fonts;
  std::string error;
  for (const Over& o : {Over{"gmoffice.pak", 16, 31}}) {
    SCOPED_TRACE(std::string(o.pack) + " chunk " + std::to_string(o.picture) + " over chunk " +
                 std::to_string(o.page));
    const ArtEntry* page = manifest_.Find(o.pack, o.page);
    const ArtEntry* over = manifest_.Find(o.pack, o.picture);
    ASSERT_TRUE(page && over);
    const Bitmap* bitmap = PictureOf(o.pack, o.picture);
    ASSERT_NE(bitmap, nullptr);
    std::vector<std::pair<const ArtElement*, ArtRect>> keep;
    for (const ArtElement& e : page->elements) {
      ArtRect box = e.rect;
      if (IsWords(e)) {
        ASSERT_TRUE(PaintedBox(e, fonts, box, &error)) << error;
      } else if (!IsControl(e)) {
        continue;
      }
      keep.emplace_back(&e, box);
    }
    for (const auto& [e, box] : keep) {
      int covered = 0;
      for (int y = 0; y < bitmap->height; ++y) {
        for (int x = 0; x < bitmap->width; ++x) {
          covered += bitmap->pixels[size_t(y) * bitmap->width + x] != 0 && Inside(box, over->x + x, over->y + y);
        }
      }
      EXPECT_EQ(covered, 0) << "the " << e->kind << " of line " << e->line << " \"" << e->text << "\"";
    }
  }
}

// Every caption along the computer's navigation bar (its buttons and each
// page's own button, normal and lit) is written in one size: the height of
// its capitals in the picture is the same on every button.
TEST_F(ArtLayoutTest, TheBarsCaptionsAreAllOneSize) {
  constexpr int kBarY = 16;
  std::map<int, std::vector<std::string>> by_height;
  for (const ArtPackSpec& pack : manifest_.packs) {
    for (const ArtEntry& entry : pack.entries) {
      if (entry.kind != ArtKind::kPicture || entry.y != kBarY || entry.elements.size() != 1) continue;
      const ArtElement& sign = entry.elements[0];
      if (sign.kind != "sign" && sign.kind != "lit-sign") continue;
      const Bitmap* bitmap = PictureOf(pack.file, entry.chunk);
      const Palette* palette = PaletteOf(pack.file, entry);
      ASSERT_TRUE(bitmap && palette) << pack.file << " " << entry.chunk;
      // The caption's dark ink inside the plaque's rim.
      int top = bitmap->height, bottom = -1;
      for (int y = 4; y < bitmap->height - 4; ++y) {
        for (int x = 4; x < bitmap->width - 4; ++x) {
          const uint8_t p = bitmap->pixels[size_t(y) * bitmap->width + x];
          if (p == 0 || ContrastRatio(EntryRgb(*palette, p), 0x000000) > 2.0) continue;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
      ASSERT_GE(bottom, top) << pack.file << " " << entry.chunk << ": no caption";
      by_height[bottom - top + 1].push_back(pack.file + " " + std::to_string(entry.chunk) + " " + sign.text);
    }
  }
  ASSERT_FALSE(by_height.empty());
  EXPECT_EQ(by_height.size(), 1u) << HeightsSeen(by_height);
}

// The room strip along the bottom of the offices: its buttons and the lit
// plaque of the room the user is in are one row, so their captions are one
// height, the long ones (CONTRACTS) as well. A caption's letters are what
// changes when it is left out.
TEST_F(ArtLayoutTest, TheRoomStripsCaptionsAreAllOneSize) {
  constexpr int kStripY = 416;
  ArtFonts fonts;
  std::string error;
  std::map<int, std::vector<std::string>> by_height;
  for (const ArtPackSpec& pack : manifest_.packs) {
    for (const ArtEntry& entry : pack.entries) {
      if (entry.kind != ArtKind::kPicture) continue;
      for (size_t k = 0; k < entry.elements.size(); ++k) {
        const ArtElement& e = entry.elements[k];
        if ((e.kind != "button" && e.kind != "lit-sign") || e.rect.y != kStripY) continue;
        ArtEntry blank = entry;
        blank.elements[k].text = " ";
        ArtCanvas with(entry.width, entry.height), without(entry.width, entry.height);
        ASSERT_TRUE(PaintPicture(entry, fonts, with, &error)) << error;
        ASSERT_TRUE(PaintPicture(blank, fonts, without, &error)) << error;
        // The letters' own colour is the one most changed pixels take (a
        // button's caption has a shadow, a plaque's none): their height is
        // that of the rows it is in.
        std::map<Rgb24, int> count;
        for (int y = 0; y < entry.height; ++y) {
          for (int x = 0; x < entry.width; ++x) {
            if (with.At(x, y) != without.At(x, y)) ++count[with.At(x, y)];
          }
        }
        ASSERT_FALSE(count.empty()) << pack.file << " " << entry.chunk << " " << e.text << ": no caption";
        const Rgb24 ink = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                          })->first;
        int top = entry.height, bottom = -1;
        for (int y = 0; y < entry.height; ++y) {
          for (int x = 0; x < entry.width; ++x) {
            if (with.At(x, y) == without.At(x, y) || with.At(x, y) != ink) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
        }
        by_height[bottom - top + 1].push_back(pack.file + " " + std::to_string(entry.chunk) + " " + e.text);
      }
    }
  }
  ASSERT_FALSE(by_height.empty());
  EXPECT_EQ(by_height.size(), 1u) << HeightsSeen(by_height);
}

}  // namespace
}  // namespace hm
