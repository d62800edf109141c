// The generated art as the player sees it where a page puts pieces of it
// together: a club's name on its backdrop, the letters on its shields, a
// light drawn over a page, the captions along the computer's bar.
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
#include "tests/framework/contrast.h"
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

// What the most pixels of a count are painted in.
template <typename Key>
Key Commonest(const std::map<Key, int>& count) {
  return std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// Saves a generated picture in its palette under build/captures/<folder>/
// as <pack>-<chunk>.png, for people to look at.
void SaveToLookAt(const std::string& folder, const std::string& pack, int chunk, const Bitmap& bitmap,
                  const Palette& palette) {
  host::CapturedFrame frame;
  frame.width = bitmap.width;
  frame.height = bitmap.height;
  frame.pixels.assign(bitmap.pixels, bitmap.pixels + size_t(bitmap.width) * bitmap.height);
  for (int i = 0; i < 256; ++i) {
    const uint32_t e = palette.GetEntry(i);
    frame.palette.push_back({uint8_t(e >> 24), uint8_t(e >> 16), uint8_t(e >> 8)});
  }
  const std::filesystem::path path = std::filesystem::path(HM_CAPTURE_DIR) / folder;
  std::filesystem::create_directories(path);
  const std::string name = pack.substr(0, pack.find('.')) + "-" + std::to_string(chunk) + ".png";
  std::string error;
  EXPECT_TRUE(host::SavePng(frame, (path / name).string(), &error)) << error;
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

  // A picture painted whole and without some of its letters (where the two
  // differ is where those letters are), and as its pack holds it.
  struct Painted {
    explicit Painted(const ArtEntry& entry) : with(entry.width, entry.height), without(entry.width, entry.height) {}
    ArtCanvas with, without;
    const Bitmap* bitmap = nullptr;
    const Palette* palette = nullptr;
  };
  // Paints `entry` of `pack` and `blank` (the entry with the letters left
  // out); what went wrong, or nothing.
  std::string Paint(const std::string& pack, const ArtEntry& entry, const ArtEntry& blank, ArtFonts& fonts,
                    Painted& out) {
    std::string error;
    if (!PaintPicture(entry, fonts, out.with, &error) || !PaintPicture(blank, fonts, out.without, &error)) {
      return error;
    }
    out.bitmap = PictureOf(pack, entry.chunk);
    out.palette = PaletteOf(pack, entry);
    if (out.bitmap == nullptr || out.palette == nullptr) return "the picture or its palette does not load";
    if (out.bitmap->width != entry.width || out.bitmap->height != entry.height) return "the picture has another size";
    return "";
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
        Painted painted(entry);
        ASSERT_EQ(Paint(pack.file, entry, blank, fonts, painted), "");
        const ArtCanvas &with = painted.with, &without = painted.without;
        const Bitmap* bitmap = painted.bitmap;
        const Palette* palette = painted.palette;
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
        const int ink = Commonest(count);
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
        SaveToLookAt("club_backdrops", pack.file, entry.chunk, *bitmap, *palette);
      }
    }
  }
  EXPECT_EQ(names, 60);
}

// The letters on a shield: a crest's, or those of the shield on a club's
// backdrop; null for an element that paints no shield's letters.
std::string* ShieldLetters(ArtElement& e) {
  if (e.kind == "crest") return &e.text;
  if (e.kind == "club-backdrop" && !e.word.empty()) return &e.word;
  return nullptr;
}

// The letters on every shield (the clubs' logos wherever they are shown, the
// shield on each club's backdrop and its exhibition picture, the calendar's
// shields) read at 4.5:1 against the shield's fill, in the colours the
// picture is shown in: the entry most of the letters' inner pixels became
// against the one most of the fill around them became. The logos are saved
// for people to look at under build/captures/club_shields/.
TEST_F(ArtLayoutTest, EveryShieldsLettersReadOnItsFill) {
  ArtFonts fonts;
  std::map<std::string, int> shields;
  for (const ArtPackSpec& pack : manifest_.packs) {
    for (const ArtEntry& entry : pack.entries) {
      if (entry.kind != ArtKind::kPicture) continue;
      for (size_t k = 0; k < entry.elements.size(); ++k) {
        ArtEntry blank = entry;
        std::string* letters = ShieldLetters(blank.elements[k]);
        if (letters == nullptr) continue;
        ++shields[pack.file];
        SCOPED_TRACE(pack.file + " chunk " + std::to_string(entry.chunk) + " \"" + *letters + "\"");
        *letters = " ";
        Painted shield(entry);
        ASSERT_EQ(Paint(pack.file, entry, blank, fonts, shield), "");
        const int w = entry.width, h = entry.height;
        // The letters are what changes when they are left out; the fill is
        // the colour most of them were painted over.
        auto letter = [&](int x, int y) {
          return x >= 0 && y >= 0 && x < w && y < h && shield.with.At(x, y) != shield.without.At(x, y);
        };
        std::map<Rgb24, int> under;
        int left = w, top = h, right = 0, bottom = 0;
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) {
            if (!letter(x, y)) continue;
            ++under[shield.without.At(x, y)];
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
          }
        }
        ASSERT_FALSE(under.empty());
        const Rgb24 fill_colour = Commonest(under);
        // Inner pixels: letters on all four sides, clear of the letters'
        // smoothed edges.
        std::map<int, int> ink_count, fill_count;
        for (int y = std::max(0, top - 3); y < std::min(h, bottom + 3); ++y) {
          for (int x = std::max(0, left - 3); x < std::min(w, right + 3); ++x) {
            const int p = shield.bitmap->pixels[size_t(y) * w + x];
            if (!letter(x, y) && shield.without.At(x, y) == fill_colour) ++fill_count[p];
            if (letter(x, y) && letter(x - 1, y) && letter(x + 1, y) && letter(x, y - 1) && letter(x, y + 1)) {
              ++ink_count[p];
            }
          }
        }
        ASSERT_FALSE(ink_count.empty() || fill_count.empty());
        const int ink = Commonest(ink_count), fill = Commonest(fill_count);
        const double contrast = test::EntryContrast(shield.palette->GetEntry(ink), shield.palette->GetEntry(fill));
        EXPECT_GE(contrast, 4.5) << "entry " << ink << " on entry " << fill;
        if (entry.elements[k].kind == "crest") {
          SaveToLookAt("club_shields", pack.file, entry.chunk, *shield.bitmap, *shield.palette);
        }
      }
    }
  }
  // Every club's shield in every pack that paints them, and the calendar's.
  const std::map<std::string, int> expected = {{"backdrop.pak", 30}, {"thlogos.pak", 60}, {"logos.pak", 30},
                                               {"telogos.pak", 30},  {"gmlogos.pak", 30}, {"fologos.pak", 30},
                                               {"faxlogos.pak", 30}, {"calendar.pak", 4}};
  EXPECT_EQ(shields, expected);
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

// An ink stamp's words (a trade turned down, talks ended, a cut day) stay
// inside its inner rule with a blank pixel between, descenders too: the
// letters are what changes when they are left out. The stamps are saved
// for people to look at under build/captures/stamps/.
TEST_F(ArtLayoutTest, EveryStampsWordsStayInsideItsInnerRule) {
  ArtFonts fonts;
  std::set<std::string> stamps;
  for (const ArtPackSpec& pack : manifest_.packs) {
    for (const ArtEntry& entry : pack.entries) {
      if (entry.kind != ArtKind::kPicture) continue;
      for (size_t k = 0; k < entry.elements.size(); ++k) {
        const ArtElement& e = entry.elements[k];
        if (e.kind != "stamp") continue;
        stamps.insert(e.text);
        SCOPED_TRACE(pack.file + " chunk " + std::to_string(entry.chunk) + " \"" + e.text + "\"");
        ArtEntry blank = entry;
        blank.elements[k].text = " ";
        Painted stamp(entry);
        ASSERT_EQ(Paint(pack.file, entry, blank, fonts, stamp), "");
        // The inner rule is four pixels in from the stamp's edge.
        const int left = e.rect.x - entry.x + 6, top = e.rect.y - entry.y + 6;
        const int right = e.rect.x - entry.x + e.rect.w - 7, bottom = e.rect.y - entry.y + e.rect.h - 7;
        int letters = 0, outside = 0;
        for (int y = 0; y < entry.height; ++y) {
          for (int x = 0; x < entry.width; ++x) {
            if (stamp.with.At(x, y) == stamp.without.At(x, y)) continue;
            ++letters;
            const bool inside = x >= left && x <= right && y >= top && y <= bottom;
            if (!inside && outside++ == 0) ADD_FAILURE() << "a letter's pixel at " << x << "," << y;
          }
        }
        EXPECT_GT(letters, 0);
        EXPECT_EQ(outside, 0) << "of " << letters << " letter pixels";
        SaveToLookAt("stamps", pack.file, entry.chunk, *stamp.bitmap, *stamp.palette);
      }
    }
  }
  // Every stamp of the manifest was looked at.
  EXPECT_EQ(stamps.size(), 6u);
}

// The mark beside the recommended call on the play-calling board is drawn
// opaque over the board at each of the three rows of calls: its ground,
// everything but its drawing, is the board it stands on, so no box shows
// round it and the slate's edge runs on through it.
TEST_F(ArtLayoutTest, TheRecommendedCallsMarkStandsOnTheBoardsOwnGround) {
  constexpr int kMarkChunk = 2, kBoardChunk = 1, kMarkX = 12, kMarkY = 260, kRowStep = 88;
  const ArtPackSpec* pack = manifest_.FindPack("playsel.pak");
  ASSERT_NE(pack, nullptr);
  const ArtEntry* mark = pack->Find(kMarkChunk);
  const ArtEntry* board = pack->Find(kBoardChunk);
  ASSERT_TRUE(mark && board);
  ASSERT_EQ(mark->x, kMarkX);
  ASSERT_EQ(mark->y, kMarkY);
  // The drawing is what changes when it is left out.
  ArtEntry bare = *mark;
  std::erase_if(bare.elements, [](const ArtElement& e) { return e.kind == "figure"; });
  ASSERT_LT(bare.elements.size(), mark->elements.size());
  ArtFonts fonts;
  Painted painted(*mark);
  ASSERT_EQ(Paint("playsel.pak", *mark, bare, fonts, painted), "");
  const Bitmap* slate = PictureOf("playsel.pak", kBoardChunk);
  ASSERT_TRUE(slate != nullptr && slate->width == 640 && slate->height == 480);
  const Palette& palette = *painted.palette;
  for (int row = 0; row < 3; ++row) {
    int ground = 0, worst = 0;
    for (int y = 0; y < mark->height; ++y) {
      for (int x = 0; x < mark->width; ++x) {
        if (painted.with.At(x, y) != painted.without.At(x, y)) continue;
        ++ground;
        const Rgb24 own = EntryRgb(palette, painted.bitmap->pixels[size_t(y) * mark->width + x]);
        const int sx = kMarkX + x, sy = kMarkY + kRowStep * row + y;
        const Rgb24 under = EntryRgb(palette, slate->pixels[size_t(sy) * slate->width + sx]);
        for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int((own >> shift) & 0xff) - int((under >> shift) & 0xff)));
      }
    }
    EXPECT_GT(ground, mark->width * mark->height / 2) << "row " << row;
    EXPECT_EQ(worst, 0) << "row " << row << ": the ground differs from the board by " << worst << " in a channel";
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
        const Rgb24 ink = Commonest(count);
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
