// The general manager's contract sheet as the page writes on it: the
// generated sheet in place (the last frame of gcontrac.pak), the page's
// fonts and every club's logo, at the places the page draws them. What the
// page writes must stand on the sheet's blanks: on plain paper, over a rule
// of its own, and the name on the line its caption names.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>

#include "framework/game_path.h"
#include "framework/palette.h"
#include "framework/resource_types.h"
#include "framework/resources.h"
#include "league/league_tables.h"
#include "office/page_art.h"
#include "roster/gm_contract_panel.h"
#include "tests/framework/generated_art.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/art_painter.h"
#include "tools/mkdata/art_text.h"

namespace hm {
namespace {

namespace cp = contract_pack;

constexpr char kSheetPack[] = "gcontrac.pak";
constexpr char kSheetPak[] = "game/win95/art/gcontrac.pak";

struct SheetBox {
  int x = 0, y = 0, w = 0, h = 0;
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  std::string Str() const {
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h);
  }
};

class GMContractSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    std::filesystem::path root;
    ASSERT_TRUE(test::FindGeneratedArt(root, &error)) << error;
    ASSERT_TRUE(ReadArtManifest(DefaultContentFolder() / "art", manifest_, &error)) << error;
    SetGameRoot(root);
    ClearResourceTypes();
    RegisterFrameworkResourceTypes();
    const ResourceRef sheet{ResourceRef::kOneChunk, uint16_t(cp::kLastSheetFrame), kSheetPak};
    sheet_ = BitmapOf(Get(sheet));
    ASSERT_NE(sheet_, nullptr);
    const ResourceRef palette{ResourceRef::kOneChunk, 20, cp::kPak};
    ASSERT_TRUE(CopyPaletteResource(Get(palette), palette_));
    font_ = FontOf(Get(cp::kFont));
    signature_ = FontOf(Get(cp::kSignatureFont));
    ASSERT_TRUE(font_ != nullptr && signature_ != nullptr);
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

  // Whether the sheet shows bare paper at a screen pixel: the paper's light
  // cream, not a rule, a caption, an edge or the desk around the sheet.
  bool Bare(int x, int y) const {
    const int sx = x - cp::kSheetX, sy = y - cp::kSheetY;
    if (sx < 0 || sy < 0 || sx >= sheet_->width || sy >= sheet_->height) return false;
    const uint8_t index = sheet_->pixels[size_t(sy) * sheet_->width + size_t(sx)];
    if (index == 0) return false;  // the sheet is see-through there
    const uint32_t c = palette_.GetEntry(index);
    return (c >> 24) >= 0xdc && ((c >> 16) & 0xFF) >= 0xd4 && ((c >> 8) & 0xFF) >= 0xb8;
  }

  // "" when the sheet is bare paper under the whole box, else where not.
  std::string WhatLiesUnder(const SheetBox& box) const {
    for (int y = box.y; y < box.Bottom(); ++y) {
      for (int x = box.x; x < box.Right(); ++x) {
        if (!Bare(x, y)) return "the sheet is not bare at " + std::to_string(x) + "," + std::to_string(y);
      }
    }
    return "";
  }

  // The row of the rule under a box: the first row below it, within `reach`
  // rows, where the sheet is not bare across nine tenths of the box's width;
  // -1 when there is none.
  int RuleUnder(const SheetBox& box, int reach) const {
    for (int y = box.Bottom(); y < box.Bottom() + reach; ++y) {
      int covered = 0;
      for (int x = box.x; x < box.Right(); ++x) covered += !Bare(x, y);
      if (covered * 10 >= box.w * 9) return y;
    }
    return -1;
  }

  // Where the sheet's picture paints a caption, measured in its face.
  SheetBox Caption(const std::string& text) {
    const ArtEntry* entry = manifest_.Find(kSheetPack, cp::kLastSheetFrame);
    EXPECT_NE(entry, nullptr);
    if (entry == nullptr) return {};
    for (const ArtElement& e : entry->elements) {
      if (e.text != text) continue;
      ArtRect r;
      std::string error;
      EXPECT_TRUE(PaintedBox(e, fonts_, r, &error)) << error;
      return {r.x, r.y, r.w, r.h};
    }
    ADD_FAILURE() << "the sheet paints no \"" << text << "\"";
    return {};
  }

  // The widest text of `count` capitals a font can write.
  static int WidestCapitals(const BitmapFont& font, size_t count) {
    int widest = 0;
    for (uint8_t c = 'A'; c <= 'Z'; ++c) widest = std::max(widest, int(font.GlyphWidth(c)));
    return widest * int(count);
  }

  // A text centred on x, as the text writer centres it.
  static SheetBox Centred(int x, int y, int width, const BitmapFont& font) {
    return {x - width / 2, y, width, font.glyph_height};
  }

  ArtManifest manifest_;
  ArtFonts fonts_;
  GameResources cache_;
  std::deque<ResourceRef> refs_;
  const Bitmap* sheet_ = nullptr;
  Palette palette_{256};
  const BitmapFont* font_ = nullptr;
  const BitmapFont* signature_ = nullptr;
};

// The longest name the sheet writes lies on the MANAGER line: on bare paper,
// over the same rule as its caption, which stands to its left.
TEST_F(GMContractSheetTest, TheNameIsWrittenOnTheManagerLine) {
  const SheetBox name = Centred(GMContractPanel::kNameX, GMContractPanel::kNameY,
                                WidestCapitals(*font_, GMContractPanel::kNameChars), *font_);
  EXPECT_EQ(WhatLiesUnder(name), "") << "the name at " << name.Str();
  const int rule = RuleUnder(name, 4);
  EXPECT_GE(rule, 0) << "no rule under the name at " << name.Str();
  const SheetBox caption = Caption("MANAGER");
  EXPECT_LE(caption.Right(), name.x) << "MANAGER at " << caption.Str() << ", the name at " << name.Str();
  EXPECT_EQ(RuleUnder(caption, 6), rule) << "MANAGER at " << caption.Str() << " is not on the name's line";
}

// Every club's shield lies in a place of its own on the sheet: nothing
// painted under it, clear of the name, with CLUB written beside it.
TEST_F(GMContractSheetTest, EveryClubsShieldLiesInAPlaceOfItsOwn) {
  const SheetBox name = Centred(GMContractPanel::kNameX, GMContractPanel::kNameY,
                                WidestCapitals(*font_, GMContractPanel::kNameChars), *font_);
  const SheetBox caption = Caption("CLUB");
  for (int club = 0; club < kClubCount; ++club) {
    SCOPED_TRACE("club " + std::to_string(club));
    const Bitmap* logo = BitmapOf(Get(page::FaxLogo(club)));
    ASSERT_NE(logo, nullptr);
    const SheetBox shield{GMContractPanel::kLogoX - logo->hot_x, GMContractPanel::kLogoY - logo->hot_y,
                          logo->width, logo->height};
    EXPECT_EQ(WhatLiesUnder(shield), "") << "the shield at " << shield.Str();
    EXPECT_TRUE(shield.Bottom() <= name.y || name.Bottom() <= shield.y) << "the shield runs into the name";
    const bool beside = caption.Right() <= shield.x && caption.y >= shield.y && caption.Bottom() <= shield.Bottom();
    EXPECT_TRUE(beside) << "CLUB at " << caption.Str() << " is not beside the shield at " << shield.Str();
    if (HasFailure()) break;  // the clubs' shields are alike: one is enough to show
  }
}

// The caret after the figure being typed stands kDigitWidth pixels a digit
// to the right of the figure's start: every digit of the sheet's font is
// that wide, or the caret would cover the last digit.
TEST_F(GMContractSheetTest, EveryDigitIsAsWideAsTheCaretSteps) {
  for (uint8_t c = '0'; c <= '9'; ++c) EXPECT_EQ(font_->GlyphWidth(c), cp::kDigitWidth) << c;
}

// The salary with its caret, and the two signatures, each on bare paper over
// a rule of its own.
TEST_F(GMContractSheetTest, TheSalaryAndTheSignaturesAreWrittenOnTheirBlanks) {
  const int caret = font_->GlyphWidth('$');
  const SheetBox amount{GMContractPanel::kAmountX, GMContractPanel::kAmountY,
                        GMContractPanel::kMaxDigits * cp::kDigitWidth + caret, font_->glyph_height};
  // A long signature in the signatures' hand.
  const std::string written = GMContractPanel::ManagerSignature("maximilian worthington");
  int width = 0;
  for (char c : written) width += signature_->GlyphWidth(uint8_t(c));
  const SheetBox owner = Centred(GMContractPanel::kOwnerX, GMContractPanel::kOwnerY, width, *signature_);
  const SheetBox manager = Centred(GMContractPanel::kManagerX, GMContractPanel::kManagerY, width, *signature_);
  for (const auto& [what, box] : {std::pair{"the salary", amount}, {"the owner's signature", owner},
                                  {"the general manager's signature", manager}}) {
    EXPECT_EQ(WhatLiesUnder(box), "") << what << " at " << box.Str();
    EXPECT_GE(RuleUnder(box, 4), 0) << "no rule under " << what << " at " << box.Str();
  }
}

}  // namespace
}  // namespace hm
