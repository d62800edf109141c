// The papers the negotiation room and the trade page write on, as the pages
// write on them: the player's and the coach's contract sheets, the trade
// sheet and the two pages' list boxes, each the generated picture in place
// in the palette on show, with the pages' fonts and every club's logo at the
// places the pages draw them. What a page writes stands on bare paper, on a
// form over a rule of its own, and each caption names the blank beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "league/league_records.h"
#include "league/league_tables.h"
#include "office/page_art.h"
#include "office/trade_panel.h"
#include "roster/contract_negotiation_panel.h"
#include "tests/roster/sheet_paper.h"

namespace hm {
namespace {

namespace cp = contract_pack;
namespace np = negotiation_page;
namespace tp = trade_page;
using test::Centred;
using test::SheetBox;
using test::WidestCapitals;

constexpr char kScoutPak[] = "game/win95/art/scout.pak";
constexpr char kTradeSheetPak[] = "game/win95/art/tradecon.pak";
constexpr size_t kLongestName = sizeof(PlayerRecord::name);

// The two contract sheets differ only in the bonus and the candidate's title.
struct ContractSheet {
  const char* pack;
  const char* pak;
  bool bonus;
  const char* candidate;  // the caption under the candidate's signature
};
constexpr ContractSheet kContractSheets[] = {
    {"pcontrac.pak", "game/win95/art/pcontrac.pak", true, "PLAYER"},
    {"ccontrac.pak", "game/win95/art/ccontrac.pak", false, "COACH"},
};

// A blank of a form, with the caption that names it ("" for none).
struct Blank {
  std::string what;
  SheetBox box;
  std::string caption;
};

// The gap between two boxes along the axis that parts them most; 0 when
// they meet.
int Gap(const SheetBox& a, const SheetBox& b) {
  const int dx = std::max({0, b.x - a.Right(), a.x - b.Right()});
  const int dy = std::max({0, b.y - a.Bottom(), a.y - b.Bottom()});
  return std::max(dx, dy);
}

class SheetBlanksTest : public test::GeneratedSheetTest {
 protected:
  void SetUp() override {
    GeneratedSheetTest::SetUp();
    if (HasFatalFailure()) return;
    font_ = FontOf(Get(cp::kFont));
    signature_ = FontOf(Get(cp::kSignatureFont));
    ASSERT_TRUE(font_ != nullptr && signature_ != nullptr);
  }

  // A picture at its place in the palette on show.
  test::SheetPaper Paper(const char* pak, int chunk, const ResourceRef& palette, int x, int y) {
    test::SheetPaper paper{Picture({ResourceRef::kOneChunk, uint16_t(chunk), pak}), PaletteAt(palette), x, y};
    EXPECT_NE(paper.picture, nullptr) << pak << " " << chunk;
    return paper;
  }
  test::SheetPaper TradePaper() {
    return Paper(kTradeSheetPak, tp::kLastSheetFrame, {ResourceRef::kOneChunk, 16, kScoutPak}, tp::kSheetX,
                 tp::kSheetY);
  }
  test::SheetPaper ContractPaper(const ContractSheet& sheet) {
    return Paper(sheet.pak, cp::kLastSheetFrame, {ResourceRef::kOneChunk, 19, cp::kPak}, cp::kSheetX, cp::kSheetY);
  }

  // Where the negotiation page writes on a contract sheet: the longest name,
  // the figures at their most digits with the caret after them, and long
  // signatures in the signatures' hand.
  std::vector<Blank> ContractBlanks(const ContractSheet& sheet) const {
    const int caret = font_->GlyphWidth('$');
    const int digits = np::kMaxDigits * cp::kDigitWidth;
    const std::string manager = "Maximilian Worthington";
    const std::string candidate = np::CandidateSignature("B. WORTHINGTON-SMYTHE");
    std::vector<Blank> blanks = {
        {"the name", Centred(np::kNameX, np::kNameY, WidestCapitals(*font_, kLongestName), *font_), ""},
        {"the years", {np::kYearsX, np::kFiguresY, cp::kDigitWidth + caret, font_->glyph_height}, "YEARS"},
        {"the salary", {np::kSalaryX, np::kSalaryY, digits + caret, font_->glyph_height}, "SALARY"},
        {"the manager's signature",
         Centred(np::kSignatureX, np::kManagerSignatureY, test::TextWidth(*signature_, manager), *signature_),
         "GENERAL MANAGER"},
        {"the candidate's signature",
         Centred(np::kSignatureX, np::kCandidateSignatureY, test::TextWidth(*signature_, candidate), *signature_),
         sheet.candidate},
    };
    if (sheet.bonus) {
      // The caret stands before the first digit at kBonusCaretX, the figure
      // from kBonusX.
      const int right = std::max(np::kBonusX + digits, np::kBonusCaretX + digits + caret);
      blanks.push_back({"the bonus",
                        {np::kBonusCaretX, np::kBonusY, right - np::kBonusCaretX, font_->glyph_height},
                        "SIGNING BONUS"});
    }
    return blanks;
  }

  // A logo of each club's, centred where the pages centre it.
  SheetBox LogoBox(int club, int x, int y) {
    const Bitmap* logo = Picture(page::FaxLogo(club));
    EXPECT_NE(logo, nullptr);
    if (logo == nullptr) return {};
    return {x - logo->width / 2, y - logo->height / 2, logo->width, logo->height};
  }

  const BitmapFont* font_ = nullptr;
  const BitmapFont* signature_ = nullptr;
};

// Every figure, the name and both signatures stand on bare paper over a rule
// of their own, on both contract sheets.
TEST_F(SheetBlanksTest, TheContractSheetsAreWrittenOnTheirBlanks) {
  for (const ContractSheet& sheet : kContractSheets) {
    SCOPED_TRACE(sheet.pack);
    const test::SheetPaper paper = ContractPaper(sheet);
    ASSERT_NE(paper.picture, nullptr);
    for (const Blank& blank : ContractBlanks(sheet)) {
      EXPECT_EQ(paper.WhatLiesUnder(blank.box), "") << blank.what << " at " << blank.box.Str();
      EXPECT_GE(paper.RuleUnder(blank.box, 4), 0) << "no rule under " << blank.what << " at " << blank.box.Str();
    }
  }
}

// Each caption stands by the blank it names, nearer to it than to any other.
TEST_F(SheetBlanksTest, EachContractCaptionStandsByItsBlank) {
  constexpr int kBeside = 12;
  for (const ContractSheet& sheet : kContractSheets) {
    SCOPED_TRACE(sheet.pack);
    const std::vector<Blank> blanks = ContractBlanks(sheet);
    for (const Blank& own : blanks) {
      if (own.caption.empty()) continue;
      const SheetBox caption = Caption(sheet.pack, cp::kLastSheetFrame, own.caption);
      EXPECT_LE(Gap(caption, own.box), kBeside) << own.caption << " at " << caption.Str() << ", " << own.what
                                                << " at " << own.box.Str();
      for (const Blank& other : blanks) {
        if (&other == &own) continue;
        EXPECT_LT(Gap(caption, own.box), Gap(caption, other.box))
            << own.caption << " at " << caption.Str() << " stands nearer " << other.what << " at "
            << other.box.Str();
      }
    }
  }
}

// The trade sheet's item rows, three a half, each as wide as the longest
// name.
std::vector<SheetBox> TradeItems(const BitmapFont& font) {
  std::vector<SheetBox> items;
  for (const int top : {tp::kPartnerItemY, tp::kUserItemY}) {
    for (int i = 0; i < 3; ++i) {
      items.push_back({tp::kItemX, top + tp::kItemStep * i, WidestCapitals(font, kLongestName), font.glyph_height});
    }
  }
  return items;
}

// Each item row of the trade sheet stands on bare paper over a rule of its
// own.
TEST_F(SheetBlanksTest, TheTradeSheetsItemsAreWrittenOnItsRules) {
  const test::SheetPaper trade = TradePaper();
  ASSERT_NE(trade.picture, nullptr);
  for (const SheetBox& item : TradeItems(*font_)) {
    EXPECT_EQ(trade.WhatLiesUnder(item), "") << "the item at " << item.Str();
    EXPECT_GE(trade.RuleUnder(item, 4), 0) << "no rule under the item at " << item.Str();
  }
}

// How many pixels a stamp, its top-left corner at (x, y), paints in a box.
int StampCovers(const Bitmap& stamp, int x, int y, const SheetBox& box) {
  int covered = 0;
  for (int sy = std::max(box.y, y); sy < std::min(box.Bottom(), y + int(stamp.height)); ++sy) {
    for (int sx = std::max(box.x, x); sx < std::min(box.Right(), x + int(stamp.width)); ++sx) {
      covered += stamp.pixels[size_t(sy - y) * stamp.width + size_t(sx - x)] != 0;
    }
  }
  return covered;
}

// The stamps of ended talks and of a judged trade lie where the sheets have
// nothing written: every pixel they paint leaves what the page writes and
// the logos clear, so the terms stay readable under them.
TEST_F(SheetBlanksTest, TheStampsLeaveWhatIsWrittenClear) {
  struct Stamped {
    std::string what;
    ResourceRef stamp;
    int x, y;
    std::vector<SheetBox> written;
  };
  std::vector<SheetBox> contract;
  for (const Blank& blank : ContractBlanks(kContractSheets[0])) contract.push_back(blank.box);
  contract.push_back(LogoBox(0, np::kLogoX, np::kLogoY));
  std::vector<SheetBox> trade = TradeItems(*font_);
  trade.push_back(LogoBox(0, tp::kLogoX, tp::kPartnerLogoY));
  trade.push_back(LogoBox(0, tp::kLogoX, tp::kUserLogoY));
  const Stamped stamps[] = {
      {"no agreement", {ResourceRef::kOneChunk, 27, kContractSheets[0].pak}, cp::kStampX, cp::kStampY, contract},
      {"accepted", {ResourceRef::kOneChunk, tp::kAcceptedStamp, kScoutPak}, tp::kStampX, tp::kStampY, trade},
      {"rejected", {ResourceRef::kOneChunk, tp::kRejectedStamp, kScoutPak}, tp::kStampX, tp::kStampY, trade},
  };
  for (const Stamped& s : stamps) {
    SCOPED_TRACE(s.what);
    const Bitmap* stamp = Picture(s.stamp);
    ASSERT_NE(stamp, nullptr);
    for (const SheetBox& box : s.written) {
      EXPECT_EQ(StampCovers(*stamp, s.x, s.y, box), 0) << "the stamp covers " << box.Str();
    }
  }
}

// Every club's logo lies on bare paper in a place of its own: on the contract
// sheets clear of what the page writes, on the trade sheet clear of both
// halves' items.
TEST_F(SheetBlanksTest, EveryClubsLogoLiesInAPlaceOfItsOwn) {
  struct Place {
    std::string what;
    test::SheetPaper paper;
    std::vector<SheetBox> written;
    std::vector<std::pair<int, int>> logos;  // the logos' centres
  };
  std::vector<Place> places;
  for (const ContractSheet& sheet : kContractSheets) {
    std::vector<SheetBox> written;
    for (const Blank& blank : ContractBlanks(sheet)) written.push_back(blank.box);
    places.push_back({sheet.pack, ContractPaper(sheet), written, {{np::kLogoX, np::kLogoY}}});
  }
  places.push_back({"the trade sheet", TradePaper(), TradeItems(*font_),
                    {{tp::kLogoX, tp::kPartnerLogoY}, {tp::kLogoX, tp::kUserLogoY}}});
  for (const Place& place : places) {
    SCOPED_TRACE(place.what);
    ASSERT_NE(place.paper.picture, nullptr);
    for (int club = 0; club < kClubCount; ++club) {
      SCOPED_TRACE("club " + std::to_string(club));
      for (const auto& [x, y] : place.logos) {
        const SheetBox logo = LogoBox(club, x, y);
        EXPECT_EQ(place.paper.WhatLiesUnder(logo), "") << "the logo at " << logo.Str();
        for (const SheetBox& text : place.written) {
          EXPECT_FALSE(logo.Meets(text)) << "the logo at " << logo.Str() << " runs into the text at " << text.Str();
        }
      }
      if (HasFailure()) break;  // the clubs' logos are alike: one is enough to show
    }
  }
}

// The list boxes of the negotiation room and of the trade page: every row
// the pages write there, across both columns, stands on bare paper.
TEST_F(SheetBlanksTest, TheListBoxesRowsStandOnBarePaper) {
  constexpr int kListX = 401;
  constexpr int kListWidth = 217;
  constexpr int kUpperTop = 77;
  constexpr int kLowerTop = 256;
  constexpr int kRowStep = 16;
  const std::pair<std::string, test::SheetPaper> pages[] = {
      {"the negotiation room", Paper(cp::kPak, 0, {ResourceRef::kOneChunk, 19, cp::kPak}, 0, 0)},
      {"the trade page", Paper(kScoutPak, 11, {ResourceRef::kOneChunk, 16, kScoutPak}, 0, 0)},
  };
  for (const auto& [what, page] : pages) {
    SCOPED_TRACE(what);
    ASSERT_NE(page.picture, nullptr);
    for (const auto& [top, rows] : {std::pair{kUpperTop, tp::kPartnerRows}, {kLowerTop, tp::kUserRows}}) {
      for (int r = 0; r < rows; ++r) {
        const SheetBox row{kListX, top + kRowStep * r, kListWidth, font_->glyph_height};
        EXPECT_EQ(page.WhatLiesUnder(row), "") << "the row at " << row.Str();
      }
    }
  }
}

}  // namespace
}  // namespace hm
