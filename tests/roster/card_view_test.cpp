// The player and coach card drawn into a back buffer of its own, over small
// pictures of known colours: the bars, lines and patches read back from the
// buffer, the faces' sheets by skin set, the thousands commas and the
// name tables.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/image.h"
#include "roster/card_tables.h"
#include "roster/card_view.h"

namespace hm {
namespace {

constexpr uint8_t kBarColour = 40;
constexpr uint8_t kModifierColour = 41;
constexpr uint8_t kStockColour = 42;
// Card side 0: bar origin (375, 153), frame (317, 43).
constexpr int kBx = 375;
constexpr int kBy = 153;

// A picture of one colour (the segments are 2 x 3 pixels).
struct Solid {
  Solid(int w, int h, uint8_t colour) : pixels(size_t(w * h), colour), image(uint16_t(w), uint16_t(h), pixels.data()) {}
  std::vector<uint8_t> pixels;
  Image image;
};

class CardViewTest : public ::testing::Test {
 protected:
  CardViewTest() : screen_(640, 480, buffer_.data()) {
    art_.bar = &bar_.image;
    art_.modifier = &modifier_.image;
    art_.stock_face = &stock_.image;
  }

  // The colours along the bar row of a rated row: 100 two-pixel steps,
  // read at the segment's row and at the line's row.
  std::string Steps(int y, int row) const {
    std::string out;
    for (int i = 0; i < 100; ++i) {
      const uint8_t p = screen_.GetPixel(kBx + 2 * i, y + row);
      out += p == kBarColour ? 'b' : p == kModifierColour ? 'm' : p == card::kNegativeColour ? 'n'
             : p == card::kMissingColour ? 'x' : '.';
    }
    return out;
  }
  // The x of the first and last pixel of colour c on row y, or -1.
  std::pair<int, int> Span(int y, uint8_t c) const {
    int first = -1, last = -1;
    for (int x = 0; x < 640; ++x) {
      if (screen_.GetPixel(x, y) != c) continue;
      if (first < 0) first = x;
      last = x;
    }
    return {first, last};
  }

  std::vector<uint8_t> buffer_ = std::vector<uint8_t>(640 * 480, 0);
  Image screen_;
  Solid bar_{2, 3, kBarColour};
  Solid modifier_{2, 3, kModifierColour};
  Solid stock_{60, 80, kStockColour};
  CardArt art_;
};

PlayerRecord Player() {
  PlayerRecord p{};
  p.pos = 20;
  p.health = 100;
  for (uint8_t& r : p.ratings) r = 50;
  return p;
}

TEST(CardRatedRow, EdgeCasesOfRatingModifierAndPenalty) {
  struct Case {
    int rating, modifier, penalty;
    int segments, mod_to, neg_from, neg_to, pen_from, pen_to, number;
  };
  const Case cases[] = {
      {120, 0, 0, 100, 0, -1, -1, -1, -1, 120},   // 100 segments, the number as it is
      {95, 10, 0, 95, 100, -1, -1, -1, -1, 105},  // the bar stops at 100 steps
      {60, -10, 0, 60, 0, 50, 60, -1, -1, 50},
      {60, 0, 80, 60, 0, -1, -1, 0, 60, 0},       // the cut runs to 0: the number shows 0
      {60, -5, 10, 60, 0, 55, 60, 45, 55, 45},
      {5, -20, 0, 5, 0, 0, 5, -1, -1, 0},         // a modifier larger than the rating stays on the bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rating) + " " + std::to_string(c.modifier) + " " + std::to_string(c.penalty));
    const card::RatedRow r = card::LayRatedRow(c.rating, c.modifier, c.penalty);
    EXPECT_EQ(r.segments, c.segments);
    if (c.mod_to > 0) {
      EXPECT_EQ(r.modifier_from, c.segments);
      EXPECT_EQ(r.modifier_to, c.mod_to);
    }
    EXPECT_EQ(r.negative_from, c.neg_from);
    EXPECT_EQ(r.negative_to, c.neg_to);
    EXPECT_EQ(r.penalty_from, c.pen_from);
    EXPECT_EQ(r.penalty_to, c.pen_to);
    EXPECT_EQ(r.number, c.number);
  }
}

TEST_F(CardViewTest, PageOneDrawsBarsAndLinesWhereTheRowsSay) {
  PlayerRecord p = Player();
  p.health = 70;
  p.fatigue = 0;                            // the inverted gauge shows 100
  p.RatingByte(Rating::kStr) = 95;          // slot 7
  p.adjustment[7] = 10;
  p.RatingByte(Rating::kSpd) = 60;          // slot 0
  p.adjustment[0] = -10;
  p.RatingByte(Rating::kAgil) = 60;         // slot 1
  p.reduction[1] = 80;
  p.RatingByte(Rating::kQu) = 5;            // slot 2
  p.adjustment[2] = -20;
  CardView view(art_, &screen_);
  view.DrawPlayer(1, p, 0);

  // HEALTH 70: 100 segments, the missing part from Bx + 140 to Bx + 198.
  EXPECT_EQ(Steps(kBy, 0), std::string(100, 'b'));
  EXPECT_EQ(Span(kBy + 1, card::kMissingColour), std::make_pair(kBx + 140, kBx + 198));
  // DEFICIT 0 shows 100: the line covers Bx + 198 to Bx + 200.
  EXPECT_EQ(Span(kBy + 36 + 1, card::kMissingColour), std::make_pair(kBx + 198, kBx + 200));
  // STR 95 + 10: 95 segments and 5 modifier segments.
  EXPECT_EQ(Steps(kBy + 54, 0), std::string(95, 'b') + std::string(5, 'm'));
  // SPD 60 - 10: the negative line from Bx + 100 to Bx + 120.
  EXPECT_EQ(Span(kBy + 70 + 1, card::kNegativeColour), std::make_pair(kBx + 100, kBx + 120));
  // AGIL 60, penalty 80: the cut from Bx to Bx + 120.
  EXPECT_EQ(Span(kBy + 86 + 1, card::kMissingColour), std::make_pair(kBx, kBx + 120));
  // QU 5 - 20: the line stays on the bar, nothing left of it.
  EXPECT_EQ(Span(kBy + 102 + 1, card::kNegativeColour), std::make_pair(kBx, kBx + 10));
}

TEST_F(CardViewTest, AStockFaceCoversTheDraftLineAndFacesNearTheEdgeStayInside) {
  // The second page's frame: paper but the face's window, the rules over
  // and under the pick's line across the patch's columns, the line's label
  // between them.
  constexpr uint8_t kPaper = 20, kRule = 21, kLabel = 22;
  Solid frame(300, 420, kPaper);
  for (int x = 30; x <= 250; ++x) {
    frame.image.SetPixel(x, 128, kRule);
    frame.image.SetPixel(x, 140, kRule);
  }
  for (int x = 33; x < 60; x += 2) frame.image.SetPixel(x, 134, kLabel);
  frame.image.FillRect(19, 12, 78, 91, 0);  // the face's window
  art_.page_frames[1] = &frame.image;
  PlayerRecord p = Player();
  p.face = 0x8000;
  CardView view(art_, &screen_);
  view.DrawPlayer(2, p, 0);
  // The face at A - (22, 90) = (336, 55); the patch (347, 171)-(567, 183)
  // covers the label's row whole and leaves both rules.
  EXPECT_EQ(screen_.GetPixel(336, 55), kStockColour);
  EXPECT_EQ(Span(177, card::kPatchColour), std::make_pair(317 + 30, 317 + 250));
  EXPECT_EQ(Span(177, kLabel).first, -1);
  EXPECT_EQ(Span(171, kRule), std::make_pair(317 + 30, 317 + 250));
  EXPECT_EQ(Span(183, kRule), std::make_pair(317 + 30, 317 + 250));
  EXPECT_EQ(Span(184, card::kPatchColour).first, -1);

  // A composed face whose strips run off the buffer is cut, not written
  // past it.
  Solid sheet(51 * 8, 90, 77);
  for (const Image*& s : art_.player_faces) s = &sheet.image;
  CardView edge(art_, &screen_);
  PlayerRecord q = Player();
  q.face = 0x0FFF;
  edge.ComposePlayerFace(q, 640 + 22 - 10, 480 + 90 - 10);
  EXPECT_EQ(screen_.GetPixel(639, 479), 77);
}

TEST_F(CardViewTest, SkinSetsTwoThreeSixSevenDrawSetsZeroOneFourFive) {
  // Each head of its own colour: set s in colour 100 + s.
  std::vector<std::unique_ptr<Solid>> heads;
  for (int s = 0; s < 6; ++s) {
    heads.push_back(std::make_unique<Solid>(4, 4, uint8_t(100 + s)));
    art_.player_faces[size_t(s)] = &heads.back()->image;
  }
  CardView view(art_, &screen_);
  const int expected[8] = {0, 1, 0, 1, 4, 5, 4, 5};
  for (int code = 0; code < 8; ++code) {
    PlayerRecord p = Player();
    p.face = uint16_t(code << 12);
    view.ComposePlayerFace(p, 22 + 10, 90 + 10);
    EXPECT_EQ(screen_.GetPixel(10, 10), 100 + expected[code]) << code;
  }
}

// The texts the card writes, by where they start.
std::map<std::pair<int, int>, std::string> Texts(const std::vector<TextRecord>& record) {
  std::map<std::pair<int, int>, std::string> out;
  for (const TextRecord& t : record) out[{t.x, t.y}] = t.text;
  return out;
}

std::string At(const std::map<std::pair<int, int>, std::string>& texts, int x, int y) {
  const auto it = texts.find({x, y});
  return it != texts.end() ? it->second : "(nothing)";
}

TEST_F(CardViewTest, ContractYearsSalaryAndTheCoachsRecordsAreWritten) {
  std::vector<TextRecord> record;
  TextWriter::SetRecord(&record);
  CardView view(art_, &screen_);
  PlayerRecord p = Player();
  p.salary = 1250;
  p.contract_years = 0;  // no contract: no years, no salary
  view.DrawPlayer(2, p, 0);
  auto texts = Texts(record);
  // A = (358, 145): years at A + (81, 67), salary at A + (64, 79).
  EXPECT_EQ(At(texts, 358 + 81, 145 + 67), "NONE");
  EXPECT_EQ(At(texts, 358 + 64, 145 + 79), "$0");
  record.clear();
  p.contract_years = 3;
  p.contract_counted = 1;
  view.DrawPlayer(2, p, 1);  // A = (58, 135)
  texts = Texts(record);
  EXPECT_EQ(At(texts, 58 + 81, 135 + 67), "3");
  EXPECT_EQ(At(texts, 58 + 64, 135 + 79), "$1,250,000");

  record.clear();
  CoachRecord coach{};
  coach.philosophy = 2;
  coach.aggression = 4;
  coach.run_share = 0;  // the defensive list and the aggression line, whatever his side
  view.DrawCoach(1, coach);
  texts = Texts(record);
  EXPECT_EQ(At(texts, 119, 103), "PRESSURE DEFENSE");
  EXPECT_EQ(At(texts, 119, 114), "4 AGRESSION LEVEL");
  EXPECT_EQ(At(texts, 119, 245), "0");
  EXPECT_EQ(At(texts, 205, 331), "000");
  EXPECT_EQ(At(texts, 205, 291), "000");
  EXPECT_EQ(At(texts, 90, 359), "000");
  record.clear();
  coach.run_share = 55;
  coach.pass_share = 45;
  coach.wins1 = 3;
  coach.losses1 = 1;
  coach.wins2 = 1;
  coach.losses2 = 2;
  view.DrawCoach(2, coach);  // the right card: 300 further right
  texts = Texts(record);
  EXPECT_EQ(At(texts, 419, 103), "BIG BACK OFFENSE");
  EXPECT_EQ(At(texts, 414, 114), " 55% RUN / 45% PASS");
  EXPECT_EQ(At(texts, 505, 331), "750");
  EXPECT_EQ(At(texts, 505, 291), "333");
  EXPECT_EQ(At(texts, 390, 359), "571");
  TextWriter::SetRecord(nullptr);
}

TEST(CardFaceStrip, StripsSkipValueOneAndTakeTheirOwnColumns) {
  // Strips of width 3: strip n holds the value 10 + n, its middle column 1.
  std::vector<uint8_t> pixels(3 * 8 * 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 24; ++x) pixels[size_t(y * 24 + x)] = x % 3 == 1 ? 1 : uint8_t(10 + x / 3);
  }
  Image sheet(24, 2, pixels.data());
  std::vector<uint8_t> out(8 * 4, 9);
  Image target(8, 4, out.data());
  CardView::BlitFaceStrip(&sheet, 3, 1, 1, 5, target, 2, 0);
  EXPECT_EQ(target.GetPixel(3, 1), 15);
  EXPECT_EQ(target.GetPixel(4, 1), 9);  // see-through
  EXPECT_EQ(target.GetPixel(5, 2), 15);
  EXPECT_EQ(target.GetPixel(6, 1), 9);  // the strip ends
}

TEST(CardText, ThousandsCommas) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "0"}, {"123", "123"}, {"1000", "1,000"}, {"1250000", "1,250,000"}, {"65535000", "65,535,000"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(CardView::FormatThousands(in), out);
}

TEST(CardText, TheNameTablesAreWholeAndKeepTheirBlanks) {
  std::string error;
  ASSERT_FALSE(ShippedCardTables().colleges[0].empty());
  EXPECT_EQ(CollegeNameTable(0), "AIR FORCE");
  EXPECT_EQ(CollegeNameTable(89), " NULL");
  EXPECT_EQ(CollegeNameTable(199), "NONE");
  EXPECT_EQ(CollegeNameTable(255), "      ");
  EXPECT_EQ(PositionGroupTitles(5), "OFFENSIVE LINEMEN");
  EXPECT_EQ(PositionGroupShortTitles(10), "FREE SAFTY");
  EXPECT_EQ(CoachPhilosophyNames(true, 5), "DAYLIGHT OFFENSE");
  EXPECT_EQ(CoachPhilosophyNames(false, 0), "BLITZKRIEG DEFENSE");
  EXPECT_EQ(CoachPhilosophyNames(false, 5), "");

  CardTables tables;
  EXPECT_FALSE(ParseCardTables("table colleges 256\n\"A\"\n", tables, &error));
  EXPECT_NE(error.find("short"), std::string::npos) << error;
  EXPECT_FALSE(ParseCardTables("table colleges 256\nA\n", tables, &error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

}  // namespace
}  // namespace hm
