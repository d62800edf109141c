// The roster page's two cards drawn into a buffer of their own over small
// pictures of known colours: the units of every bar read back pixel by
// pixel, the numbers and texts from the writer's record, the face and the
// cover of a drafted player's pick.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "framework/image.h"
#include "framework/text_writer.h"
#include "roster/card_tables.h"
#include "roster/roster_cards.h"

namespace hm {
namespace {

namespace rc = roster_card;

constexpr uint8_t kBar = 40;
constexpr uint8_t kGain = 41;
constexpr uint8_t kShade = 42;
constexpr uint8_t kStock = 43;
constexpr uint8_t kHeadBase = 50;  // head of skin set s: colour 50 + s

struct SolidCard {
  SolidCard(int w, int h, uint8_t colour) : pixels(size_t(w * h), colour), image(uint16_t(w), uint16_t(h), pixels.data()) {}
  std::vector<uint8_t> pixels;
  Image image;
};

RosterListEntry Line() {
  RosterListEntry e{};
  e.label.SetStr("QB   #12 JOHN SMITH");
  e.pos = 3;
  e.height = 21;
  e.weight = 80;
  e.health = 100;
  e.dur = 80;
  for (uint8_t& r : e.ratings) r = 50;
  e.salary = 1250;
  e.contractYears = 4;
  e.contractCounted = 2;
  e.college = 1;
  e.age = 27;
  e.pro = 5;
  e.draftPick = 17;
  return e;
}

// The adjustment and reduction bytes of STR (rated row 0) in a roster line.
void SetStrength(RosterListEntry& e, int rating, int modifier, int penalty) {
  const int index = AdjustmentIndex(Rating::kStr);
  e.ratings[0] = uint8_t(rating);
  e.adjustments[size_t(index)] = uint8_t(int8_t(modifier));
  e.adjustments[size_t(kRatingCount + index)] = uint8_t(penalty);
}

class RosterCardsTest : public ::testing::Test {
 protected:
  RosterCardsTest() : screen_(640, 480, buffer_.data()) {
    art_.bar = &bar_.image;
    art_.gain = &gain_.image;
    art_.shade = &shade_.image;
    art_.stock_face = &stock_.image;
    for (int s = 0; s < 6; ++s) {
      heads_.emplace_back(60, 80, uint8_t(kHeadBase + s));
    }
    for (int s = 0; s < 6; ++s) art_.faces[size_t(s)] = &heads_[size_t(s)].image;
    TextWriter::SetRecord(&texts_);
  }
  ~RosterCardsTest() override { TextWriter::SetRecord(nullptr); }

  RosterCardPainter Painter() {
    return RosterCardPainter(art_, screen_, [this](int first, int last) { colours_.push_back({first, last}); });
  }

  // One character a unit along a bar row: b bar, g gain, s shade, . none.
  std::string Units(int y) const {
    std::string out;
    for (int j = 0; j < 100; ++j) {
      const uint8_t p = screen_.GetPixel(rc::kBarX + 2 * j, y);
      out += p == kBar ? 'b' : p == kGain ? 'g' : p == kShade ? 's' : '.';
    }
    return out;
  }
  static std::string Run(char c, int from, int to) { return std::string(size_t(to - from), c); }

  // The text written at row y, with its x; empty when none.
  std::pair<std::string, int> TextAt(int y, int x_from = 340, int x_to = 640) const {
    for (const TextRecord& t : texts_) {
      if (t.y == y && t.x >= x_from && t.x < x_to) return {t.text, t.x};
    }
    return {"", -1};
  }

  std::vector<uint8_t> buffer_ = std::vector<uint8_t>(640 * 480, 0);
  Image screen_;
  SolidCard bar_{2, 3, kBar};
  SolidCard gain_{2, 3, kGain};
  SolidCard shade_{2, 3, kShade};
  SolidCard stock_{60, 80, kStock};
  std::vector<SolidCard> heads_;
  RosterCardArt art_;
  std::vector<TextRecord> texts_;
  std::vector<std::pair<int, int>> colours_;
};

TEST(RosterCardText, HeightWeightYearsSalaryAndCommas) {
  EXPECT_EQ(rc::HeightText(21), "7 FT  5 IN");
  EXPECT_EQ(rc::HeightText(0), "5 FT  0 IN");
  EXPECT_EQ(rc::WeightText(80), "230 IBS");
  struct Years {
    int years, served;
    const char* text;
  };
  for (const Years& c : {Years{4, 2, "3 YRS"}, Years{3, 3, "1 YEAR"}, Years{0, 0, "NONE"}, Years{1, 1, "1 YEAR"}}) {
    EXPECT_EQ(rc::YearsLeftText(c.years, c.served), c.text) << c.years << " " << c.served;
  }
  EXPECT_EQ(rc::SalaryText(1250), "$1,250,000");
  EXPECT_EQ(rc::SalaryText(0), "$0");
  EXPECT_EQ(rc::SalaryText(65535), "$65,535,000");
  for (const auto& [in, out] : std::vector<std::pair<std::string, std::string>>{
           {"1234567", "1,234,567"}, {"1234", "1,234"}, {"123", "123"}, {"0", "0"}, {"45000000", "45,000,000"}}) {
    std::string digits = in;
    InsertThousandsCommas(digits);
    EXPECT_EQ(digits, out);
  }
  EXPECT_EQ(rc::NumberX(100), 346);
  EXPECT_EQ(rc::NumberX(103), 350);
  EXPECT_EQ(rc::NumberX(99), 350);
}

TEST_F(RosterCardsTest, RatedRowsDrawBarGainShadeAndLossLine) {
  struct Case {
    int rating, modifier, penalty;
    std::string units;  // along the bar's row, then 2 pixels lower
    std::string lower;
    int line_from, line_to;  // x of the loss line, -1 none
    int number, number_x;
  };
  const Case cases[] = {
      // A gain over the bar and a penalty shading back from its top.
      {60, 10, 25, Run('b', 0, 60) + Run('.', 60, 100),
       Run('b', 0, 45) + Run('s', 45, 70) + Run('.', 70, 100), -1, -1, 45, 350},
      // A loss: the bar as it is, a line under its last ten units.
      {60, -10, 0, Run('b', 0, 60) + Run('.', 60, 100), Run('b', 0, 60) + Run('.', 60, 100), 480, 500, 50, 350},
      {100, 0, 0, Run('b', 0, 100), Run('b', 0, 100), -1, -1, 100, 346},
      // Above the bar the number goes on; the gain stops at the bar's end.
      {95, 8, 0, Run('b', 0, 95) + Run('.', 95, 100), Run('b', 0, 95) + Run('g', 95, 100), -1, -1, 103, 350},
      // A penalty larger than the rating: all shaded, the number held at 0.
      {30, 0, 50, Run('b', 0, 30) + Run('.', 30, 100), Run('s', 0, 30) + Run('.', 30, 100), -1, -1, 0, 350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rating) + " " + std::to_string(c.modifier) + " " + std::to_string(c.penalty));
    std::fill(buffer_.begin(), buffer_.end(), uint8_t(0));
    texts_.clear();
    RosterListEntry e = Line();
    SetStrength(e, c.rating, c.modifier, c.penalty);
    Painter().DrawPlayerCard(e);
    const int y = rc::kRatedRows[0].bar_y;
    EXPECT_EQ(Units(y), c.units);
    EXPECT_EQ(Units(y + 2), c.lower);
    int first = -1, last = -1;
    for (int x = 300; x < 640; ++x) {
      if (screen_.GetPixel(x, y + 3) != rc::kLossLineColour) continue;
      if (first < 0) first = x;
      last = x;
    }
    EXPECT_EQ(first, c.line_from);
    EXPECT_EQ(last, c.line_to);
    const auto [text, x] = TextAt(rc::kRatedRows[0].number_y);
    EXPECT_EQ(text, std::to_string(c.number));
    EXPECT_EQ(x, c.number_x);
  }
}

TEST_F(RosterCardsTest, HealthAndFatigueRowsAreFullBarsShadedByWhatIsMissing) {
  struct Case {
    int health, fatigue;
    int health_shaded_from, fatigue_shaded_from;  // 100: none
    std::string health_number, fatigue_number;
  };
  for (const Case& c : {Case{70, 30, 70, 70, "70", "70"}, Case{0, 0, 0, 100, "0", "100"},
                        Case{100, 100, 100, 0, "100", "0"}}) {
    SCOPED_TRACE(std::to_string(c.health) + " " + std::to_string(c.fatigue));
    std::fill(buffer_.begin(), buffer_.end(), uint8_t(0));
    texts_.clear();
    RosterListEntry e = Line();
    e.health = uint8_t(c.health);
    e.fatigue = uint8_t(c.fatigue);
    Painter().DrawPlayerCard(e);
    EXPECT_EQ(Units(161), Run('b', 0, 100));
    EXPECT_EQ(Units(163), Run('b', 0, c.health_shaded_from) + Run('s', c.health_shaded_from, 100));
    EXPECT_EQ(Units(197), Run('b', 0, 100));
    EXPECT_EQ(Units(199), Run('b', 0, c.fatigue_shaded_from) + Run('s', c.fatigue_shaded_from, 100));
    EXPECT_EQ(TextAt(153).first, c.health_number);
    EXPECT_EQ(TextAt(189).first, c.fatigue_number);
  }
  EXPECT_EQ(TextAt(153).second, 346);  // a health of 100
}

TEST_F(RosterCardsTest, HeaderAndContractCard) {
  RosterListEntry e = Line();
  e.face = 0x4000;  // skin set 4
  Painter().DrawContractCard(e);
  EXPECT_EQ(TextAt(74), std::make_pair(std::string("JOHN SMITH"), 354));
  EXPECT_EQ(TextAt(87).first, PositionGroupShortTitles(0));
  EXPECT_EQ(TextAt(99).first, "#12");
  EXPECT_EQ(TextAt(110, 340, 440).first, "7 FT  5 IN");
  EXPECT_EQ(TextAt(110, 440).first, "230 IBS");
  EXPECT_EQ(TextAt(154).first, CollegeNameTable(1));
  EXPECT_EQ(TextAt(166).first, "27");
  EXPECT_EQ(TextAt(178), std::make_pair(std::string("17"), 433));
  EXPECT_EQ(TextAt(190).first, "5 YRS");
  EXPECT_EQ(TextAt(217), std::make_pair(std::string("3 YRS"), 442));
  EXPECT_EQ(TextAt(229), std::make_pair(std::string("$1,250,000"), 425));
  EXPECT_EQ(screen_.GetPixel(521, 75), kHeadBase + 4);  // the head of set 4 at the point given
  EXPECT_EQ(colours_, (std::vector<std::pair<int, int>>{{128, 133}}));
  EXPECT_NE(screen_.GetPixel(351, 178), rc::kPickCoverColour);
}

// Both cards' header reads the jersey and the name from the line the roster
// list writes, whatever the jersey's width, the face, a blank within the
// name or a name the line cuts short.
TEST_F(RosterCardsTest, TheHeaderTakesTheJerseyAndTheNameFromTheListsLine) {
  struct Case {
    int jersey;
    const char* name;
    const char* jersey_shown;
    const char* name_shown;
  };
  const Case cases[] = {
      {0, "B.STEWART", "# 0", "B.STEWART"},
      {2, "B.STEWART", "# 2", "B.STEWART"},
      {9, "B.STEWART", "# 9", "B.STEWART"},
      {10, "B.STEWART", "#10", "B.STEWART"},
      {99, "B.STEWART", "#99", "B.STEWART"},
      {7, "D.DE LA CRUZ", "# 7", "D.DE LA CRUZ"},
      {14, "DE LA CRUZ", "#14", "DE LA CRUZ"},
      // The longest name a player has, cut where the line ends.
      {3, "V.ABERNATHY-WORTHINGTONSMYTH", "# 3", "V.ABERNATHY-WORTHINGTONSM"},
  };
  Roster roster;
  for (PlayerRecord& p : roster.club.players) p.pos = kEmptySlot;
  for (size_t i = 0; i < std::size(cases); ++i) {
    PlayerRecord& p = roster.club.players[i];
    p.pos = 3;  // a quarterback: the lines keep the slots' order
    p.num = uint8_t(cases[i].jersey);
    p.name.SetStr(cases[i].name);
    p.face = i % 2 == 0 ? uint16_t(0x4000) : uint16_t(0x8000);
  }
  roster.BuildLists();
  ASSERT_EQ(roster.offense.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    for (const bool contract : {false, true}) {
      SCOPED_TRACE(roster.offense[i].label.Str() + (contract ? ", contract card" : ", player card"));
      texts_.clear();
      if (contract) {
        Painter().DrawContractCard(roster.offense[i]);
      } else {
        Painter().DrawPlayerCard(roster.offense[i]);
      }
      EXPECT_EQ(TextAt(74), std::make_pair(std::string(cases[i].name_shown), 354));
      EXPECT_EQ(TextAt(99), std::make_pair(std::string(cases[i].jersey_shown), 354));
    }
  }
}

TEST_F(RosterCardsTest, StockFaceHidesTheDraftPick) {
  // The contract card's back as the page draws it first: paper, the rules
  // over and under the pick's line, the line's label between them.
  constexpr uint8_t kPaper = 20, kRule = 21, kLabel = 22;
  SolidCard back(300, 410, kPaper);
  for (int x = 16; x < 292; ++x) {
    back.image.SetPixel(x, 116, kRule);
    back.image.SetPixel(x, 128, kRule);
  }
  for (int x = 18; x < 46; x += 2) back.image.SetPixel(x, 122, kLabel);
  back.image.BlitTransparent(screen_, 335, 61);
  RosterListEntry e = Line();
  e.face = 0x8000 | 0x4000;
  Painter().DrawContractCard(e);
  EXPECT_EQ(screen_.GetPixel(521, 75), kStock);
  EXPECT_EQ(colours_, (std::vector<std::pair<int, int>>{{128, 134}}));
  EXPECT_EQ(TextAt(178).first, "");
  // The label is covered across the cover's width; both rules stay whole.
  auto row = [this](int y, int from, int to) {
    std::string out;
    for (int x = from; x <= to; ++x) {
      const uint8_t p = screen_.GetPixel(x, y);
      out += p == kRule ? '-' : p == rc::kPickCoverColour ? 'c' : p == kPaper ? ' ' : '?';
    }
    return out;
  };
  EXPECT_EQ(row(183, 351, 427), std::string(77, 'c'));
  EXPECT_EQ(row(183, 428, 440), std::string(13, ' '));
  EXPECT_EQ(row(177, 351, 626), std::string(276, '-'));
  EXPECT_EQ(row(189, 351, 626), std::string(276, '-'));
}

}  // namespace
}  // namespace hm
