// The general manager's contract sheet as the page writes on it: the
// generated sheet in place (the last frame of gcontrac.pak), the page's
// fonts and every club's logo, at the places the page draws them. What the
// page writes must stand on the sheet's blanks: on plain paper, over a rule
// of its own, and the name on the line its caption names.
#include <gtest/gtest.h>

#include <string>

#include "league/league_tables.h"
#include "office/page_art.h"
#include "roster/gm_contract_panel.h"
#include "tests/roster/sheet_paper.h"

namespace hm {
namespace {

namespace cp = contract_pack;
using test::Centred;
using test::SheetBox;
using test::WidestCapitals;

constexpr char kSheetPack[] = "gcontrac.pak";
constexpr char kSheetPak[] = "game/win95/art/gcontrac.pak";

class GMContractSheetTest : public test::GeneratedSheetTest {
 protected:
  void SetUp() override {
    GeneratedSheetTest::SetUp();
    if (HasFatalFailure()) return;
    sheet_.picture = Picture({ResourceRef::kOneChunk, uint16_t(cp::kLastSheetFrame), kSheetPak});
    ASSERT_NE(sheet_.picture, nullptr);
    sheet_.palette = PaletteAt({ResourceRef::kOneChunk, 20, cp::kPak});
    sheet_.x = cp::kSheetX;
    sheet_.y = cp::kSheetY;
    font_ = FontOf(Get(cp::kFont));
    signature_ = FontOf(Get(cp::kSignatureFont));
    ASSERT_TRUE(font_ != nullptr && signature_ != nullptr);
  }

  std::string WhatLiesUnder(const SheetBox& box) const { return sheet_.WhatLiesUnder(box); }
  int RuleUnder(const SheetBox& box, int reach) const { return sheet_.RuleUnder(box, reach); }
  SheetBox Caption(const std::string& text) { return GeneratedSheetTest::Caption(kSheetPack, cp::kLastSheetFrame, text); }

  test::SheetPaper sheet_;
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
  const int width = test::TextWidth(*signature_, written);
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
