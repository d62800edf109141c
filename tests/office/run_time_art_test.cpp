// What a page draws at run time at a fixed place over its art (a logo, a
// lamp, a black box) lands where the art keeps room for it: on a clear part
// of its sheet, and covering whole what it is there to hide.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "framework/game_path.h"
#include "framework/resource_types.h"
#include "framework/resources.h"
#include "office/injury_report_panel.h"
#include "office/office_art_check.h"
#include "office/trade_panel.h"
#include "roster/contract_negotiation_panel.h"
#include "roster/gm_contract_panel.h"
#include "tests/framework/contrast.h"
#include "tests/framework/generated_art.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/game_tree.h"

namespace hm {
namespace {

constexpr std::string_view kRunTimeArtFolder = "game/win95/art/";

bool RectsMeet(const ArtRect& a, const ArtRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class RunTimeArtTest : public ::testing::Test {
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

  // The manifest's picture a use draws at a fixed place, or null.
  const ArtEntry* PlacedPicture(const office_art::ArtUse& use) const {
    if (!use.has_place || std::string_view(use.kind) != "picture") return nullptr;
    const std::string_view file = use.ref->FileName();
    if (file.substr(0, kRunTimeArtFolder.size()) != kRunTimeArtFolder) return nullptr;
    return manifest_.Find(file.substr(kRunTimeArtFolder.size()), use.ref->chunk_index);
  }

  const Bitmap* Load(const char* pack, int chunk) {
    names_.push_back(std::string(kRunTimeArtFolder) + pack);
    refs_.push_back({ResourceRef::kOneChunk, uint16_t(chunk), names_.back().c_str()});
    return BitmapOf(cache_.Get(&refs_.back()));
  }
  // The palette a picture of `pack` is shown with.
  const Palette* PaletteOf(const char* pack, const ArtEntry& picture) {
    const std::string file = picture.palette_pack.empty() ? std::string(pack) : picture.palette_pack;
    names_.push_back(std::string(kRunTimeArtFolder) + file);
    refs_.push_back({ResourceRef::kOneChunk, uint16_t(picture.palette_chunk), names_.back().c_str()});
    const Resource* r = cache_.Get(&refs_.back());
    return r && r->Type() == kTagRGBA ? static_cast<const RGBAResource*>(r)->GetPalette() : nullptr;
  }

  ArtManifest manifest_;
  GameResources cache_;
  std::deque<std::string> names_;
  std::deque<ResourceRef> refs_;
};


using RunTimeUses = std::vector<office_art::ArtUse>;

// A drawing a page puts at a fixed place on a picture of its own art: a
// club's logo on the contract sheet, the stereo's lamp on its panel.
struct DrawnOver {
  const char* page;
  const char* pack;
  int chunk;
  const char* under_pack;
  int under_chunk;
};
constexpr DrawnOver kDrawnOver[] = {
    {"the general manager's contract: the club's logo on the sheet", "faxlogos.pak", 0, "gcontrac.pak", 26},
    {"the stereo: the music lamp", "gmoffice.pak", 31, "gmoffice.pak", 16},
};

// Under the drawing's own pixels, the picture holds only its sheet: no rule,
// painted letter or edge that stands out of it (as the flows hold the
// texts a page writes).
TEST_F(RunTimeArtTest, DrawingsOnAPagesArtLandOnAClearSheet) {
  constexpr double kMarkContrast = 1.2;  // a paper's faint rules are marks
  for (const DrawnOver& d : kDrawnOver) {
    SCOPED_TRACE(d.page);
    const ArtEntry* mark = manifest_.Find(d.pack, d.chunk);
    const ArtEntry* under = manifest_.Find(d.under_pack, d.under_chunk);
    ASSERT_TRUE(mark && under);
    const Bitmap* top = Load(d.pack, d.chunk);
    const Bitmap* sheet = Load(d.under_pack, d.under_chunk);
    const Palette* palette = PaletteOf(d.under_pack, *under);
    ASSERT_TRUE(top && sheet && palette);
    std::array<int, 256> held{};
    for (int y = 0; y < mark->height; ++y) {
      for (int x = 0; x < mark->width; ++x) {
        if (top->pixels[size_t(y) * top->width + size_t(x)] == 0) continue;
        const int sx = mark->x + x - under->x, sy = mark->y + y - under->y;
        ASSERT_TRUE(sx >= 0 && sy >= 0 && sx < under->width && sy < under->height) << "off its picture";
        ++held[sheet->pixels[size_t(sy) * sheet->width + size_t(sx)]];
      }
    }
    const int paper = int(std::max_element(held.begin(), held.end()) - held.begin());
    int marks = 0;
    for (int c = 0; c < 256; ++c) {
      if (held[size_t(c)] == 0) continue;
      const double contrast = test::EntryContrast(palette->GetEntry(paper), palette->GetEntry(c));
      if (contrast >= kMarkContrast) marks += held[size_t(c)];
    }
    EXPECT_LT(marks, 4) << "it lies over " << marks << " pixels of rules, words or edges of " << d.under_pack
                        << " chunk " << d.under_chunk << ", at " << mark->x << "," << mark->y << " " << mark->width
                        << "x" << mark->height;
  }
}

// The pages without a game-menu button black out the room bar's corner
// (570, 420)-(640, 440): the bar they draw has its one MENU button there,
// wholly under the box, so none of it shows.
TEST_F(RunTimeArtTest, TheBlackCornerHidesTheWholeMenuButton) {
  const ArtRect box{570, 420, 70, 21};  // the box's corners are both filled
  const std::pair<const char*, const RunTimeUses*> pages[] = {
      {"trade", &TradePanel::ArtUses()},
      {"injury report", &InjuryReportPanel::ArtUses()},
      {"contract negotiation", &ContractNegotiationPanel::ArtUses()},
  };
  for (const auto& [name, uses] : pages) {
    int bars = 0;
    for (const office_art::ArtUse& use : *uses) {
      const ArtEntry* picture = PlacedPicture(use);
      if (picture == nullptr) continue;
      for (const ArtElement& e : picture->elements) {
        if (e.text != "MENU" || !RectsMeet(e.rect, box)) continue;
        ++bars;
        EXPECT_TRUE(box.Contains(e.rect)) << name << ": the " << e.kind << " MENU at " << e.rect.x << ","
                                          << e.rect.y << " " << e.rect.w << "x" << e.rect.h << " of "
                                          << use.ref->FileName() << " chunk " << picture->chunk
                                          << " shows round the box";
      }
    }
    EXPECT_EQ(bars, 1) << name << ": its bar has no MENU button in the corner, or more than one";
  }
}

}  // namespace
}  // namespace hm
