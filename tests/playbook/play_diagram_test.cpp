// Chalkboard drawings: strokes and marks pixel by pixel, the mapping of
// field spots onto the screen, the walkers over scripts written for the
// case, and every call of the compiled catalogue drawn at both sizes.
#include "playbook/play_diagram.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/image.h"
#include "framework/log.h"
#include "playbook/defense_setup.h"
#include "playbook/game_plan.h"
#include "playbook/offense_setup.h"
#include "playbook/play_setup.h"
#include "playbook/play_tables.h"
#include "playbook/setup_tables.h"

namespace hm {
namespace {

using Pixels = std::set<std::pair<int, int>>;

class PlayDiagramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Playbooks().Reset();
    IndexOffensePlays();
    IndexDefensePlays();
    buffer_.Allocate(640, 480);
    diagram_.SetTarget(&buffer_);
    old_sink_ = SetLogSink([this](LogLevel level, const std::string& m) {
      if (level >= LogLevel::kWarning) log_ += m + "\n";
    });
  }
  void TearDown() override {
    SetLogSink(old_sink_);
    Playbooks().Reset();
  }

  Pixels Lit(const Image& image) const {
    Pixels lit;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        if (image.GetPixel(x, y) != 0) lit.insert({x, y});
      }
    }
    return lit;
  }
  Pixels Lit() const { return Lit(buffer_); }
  int Count(uint8_t colour) const {
    int n = 0;
    for (uint32_t i = 0; i < buffer_.Size(); ++i) n += buffer_.Pixels()[i] == colour;
    return n;
  }
  void Geometry(int x, int y, int scale) {
    diagram_.Geometry() = {int16_t(x), int16_t(y), 0, 0, int16_t(scale)};
  }
  PlayAssignment& Off(int slot) { return Playbooks().offense[size_t(slot)]; }
  PlayAssignment& Def(int slot) { return Playbooks().defense[size_t(slot)]; }
  // A script into a record, its walk from the start, at spot (d, l).
  void Script(PlayAssignment& r, std::vector<int> bytes, int d = 0, int l = 0) {
    for (int i = 0; i < kScriptBytes; ++i) r.script[size_t(i)] = 0;
    for (size_t i = 0; i < bytes.size(); ++i) r.script[i] = uint8_t(int8_t(bytes[i]));
    r.scriptPos = 0;
    r.routeStyle = kAssignmentEnd;
    r.action = kAssignmentEnd;
    r.spotX = int16_t(d);
    r.spotY = int16_t(l);
  }
  static std::pair<int, int> SpotOf(const PlayAssignment& r) { return {r.spotX.Get(), r.spotY.Get()}; }

  ImageBuffer buffer_;
  PlayDiagram diagram_;
  std::string log_;
  LogSink old_sink_;
};

TEST_F(PlayDiagramTest, LinesLightTheirStartAndStopBeforeTheirEnd) {
  struct Case {
    int x0, y0, x1, y1;
    Pixels lit;
  };
  const Case cases[] = {
      {10, 10, 10, 10, {}},  // both ends the same: nothing
      {10, 10, 18, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {15, 10}, {16, 10}, {17, 10}}},
      {18, 10, 14, 10, {{18, 10}, {17, 10}, {16, 10}, {15, 10}}},
      {5, 5, 5, 9, {{5, 5}, {5, 6}, {5, 7}, {5, 8}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},                      // a diagonal steps along y
      {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},              // half a pixel a step
      {10, 10, 6, 8, {{10, 10}, {9, 9}, {8, 9}, {7, 8}}},          // back and up: floors
  };
  for (const Case& c : cases) {
    buffer_.Fill(0);
    diagram_.DrawSolidLine(c.x0, c.y0, c.x1, c.y1, 7);
    EXPECT_EQ(Lit(), c.lit) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
  }
  // Dashes: five on, six off.
  buffer_.Fill(0);
  diagram_.DrawDashedLine(0, 0, 22, 0, 7);
  Pixels dashes;
  for (int x : {0, 1, 2, 3, 4, 11, 12, 13, 14, 15}) dashes.insert({x, 0});
  EXPECT_EQ(Lit(), dashes);
}

TEST_F(PlayDiagramTest, StrokesAreCutAtTheEdgesOfTheTarget) {
  ImageBuffer small;
  small.Allocate(20, 20);
  diagram_.SetTarget(&small);
  diagram_.DrawSolidLine(-100, -50, 200, 300, 7);
  diagram_.DrawDashedLine(-30000, 10, 30000, 10, 7);
  Geometry(0, 0, 1);
  diagram_.DrawBlockMark(-30000, -30000, 2, 7);
  Pixels lit = Lit(small);
  EXPECT_FALSE(lit.empty());
  for (const auto& [x, y] : lit) EXPECT_TRUE(x >= 0 && x < 20 && y >= 0 && y < 20);
}

TEST_F(PlayDiagramTest, FieldSpotsMapOntoTheBox) {
  diagram_.Geometry() = {364, 285, 122, 111, 55};
  EXPECT_EQ(diagram_.FieldToScreenX(0), 486);
  EXPECT_EQ(diagram_.FieldToScreenY(-10), 404);
  EXPECT_EQ(diagram_.FieldToScreenY(240), 222);
  EXPECT_EQ(diagram_.FieldToScreenY(200), 222);
  EXPECT_EQ(diagram_.FieldToScreenY(-400), 745);  // the backfield is not limited
  EXPECT_EQ(diagram_.FieldToScreenX(55), 550);
  EXPECT_EQ(diagram_.FieldToScreenX(-55), 422);
  diagram_.Geometry().scale = 110;
  EXPECT_EQ(diagram_.FieldToScreenX(-55), 454);
}

TEST_F(PlayDiagramTest, BlockMarksByDirection) {
  Geometry(100, 100, 10);  // one quarter-yard: 6 pixels across, 4 up
  struct Case {
    int direction;
    Pixels lit;
  };
  auto row = [](int x0, int x1, int y) {
    Pixels p;
    for (int x = x0; x < x1; ++x) p.insert({x, y});
    return p;
  };
  auto column = [](int x, int y0, int y1) {
    Pixels p;
    for (int y = y0; y < y1; ++y) p.insert({x, y});
    return p;
  };
  auto join = [](Pixels a, const Pixels& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {2, join(column(100, 97, 101), row(96, 104, 96))},     // a stub up, a bar across
      {6, join(column(100, 100, 104), row(96, 104, 104))},   // down
      {0, join(row(95, 101, 100), column(94, 96, 104))},     // left, a bar upright
      {4, join(row(100, 106, 100), column(106, 96, 104))},
      {3, {{97, 97}, {98, 98}, {99, 99}, {100, 100}, {101, 101}, {102, 102}}},
      {1, {{97, 103}, {98, 102}, {99, 101}, {100, 100}, {101, 99}, {102, 98}}},
      {8, {}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    buffer_.Fill(0);
    diagram_.DrawBlockMark(0, 0, c.direction, 7);
    EXPECT_EQ(Lit(), c.lit) << "direction " << c.direction;
  }
}

TEST_F(PlayDiagramTest, ArrowheadsPointAlongTheirDirection) {
  struct Case {
    int dx, dy;
    bool drawn;
  };
  // Straight up the screen and a tip on its own start have no wing to draw.
  for (const Case& c : {Case{0, 10, true}, Case{10, 0, true}, Case{-10, 0, true}, Case{7, 7, true},
                        Case{-7, 9, true}, Case{0, -10, false}, Case{0, 0, false}}) {
    buffer_.Fill(0);
    diagram_.DrawArrowHead(50, 50, c.dx, c.dy, 7);
    const Pixels lit = Lit();
    EXPECT_EQ(!lit.empty(), c.drawn) << c.dx << "," << c.dy;
    if (!c.drawn) continue;
    EXPECT_TRUE(lit.count({50, 50})) << "the tip";
    for (const auto& [x, y] : lit) {
      EXPECT_LE((x - 50) * c.dx + (y - 50) * c.dy, 0) << "a wing ahead of the tip at " << x << "," << y;
    }
  }
  // Down the screen: two wings four pixels back, three to each side.
  buffer_.Fill(0);
  diagram_.DrawArrowHead(50, 50, 0, 10, 7);
  EXPECT_EQ(buffer_.GetPixel(49, 49), 7);
  EXPECT_EQ(buffer_.GetPixel(47, 47), 7);
  EXPECT_EQ(buffer_.GetPixel(52, 47), 7);
  EXPECT_EQ(buffer_.GetPixel(50, 46), 0);
}

TEST_F(PlayDiagramTest, ZigzagsAndRouteColours) {
  Geometry(100, 100, 10);
  diagram_.DrawMotionZigzag(0, 0, 7);
  const Pixels lit = Lit();
  // Eight strokes back from the spot, swinging a pixel or six either side.
  int top = 480, bottom = 0;
  for (const auto& [x, y] : lit) {
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    EXPECT_TRUE(x >= 94 && x <= 106);
  }
  EXPECT_EQ(top, 100);
  EXPECT_GE(bottom, 128);
  buffer_.Fill(0);
  diagram_.DrawShiftZigzag(0, 0, -7, 7);  // a step of 0: the strokes stay on the row
  for (const auto& [x, y] : Lit()) EXPECT_EQ(y, 100);
  struct Case {
    int style;
    uint8_t colour;
  };
  for (const Case& c : {Case{41, 244}, Case{42, 244}, Case{43, 243}, Case{44, 242}, Case{45, 245},
                        Case{3598, 245}}) {
    Off(3).routeStyle = int16_t(c.style);
    EXPECT_EQ(PlayDiagram::RouteColour(3), c.colour) << c.style;
  }
}

TEST_F(PlayDiagramTest, PlayerMarksTakeTheirSpotsFromTheFormationTables) {
  ImageBuffer mark;
  mark.Allocate(2, 2);
  mark.Fill(9);
  diagram_.SetMarks(&mark, &mark);
  diagram_.Geometry() = {364, 285, 122, 111, 55};
  diagram_.DrawMarkAt(0, 0);
  EXPECT_EQ(buffer_.GetPixel(483, 396), 9);  // the large mark 3 pixels left of the spot
  buffer_.Fill(0);
  diagram_.Geometry().scale = 110;
  diagram_.DrawMarkAt(0, 0);
  EXPECT_EQ(buffer_.GetPixel(485, 396), 9);  // the small one 1 pixel left
  EXPECT_EQ(buffer_.GetPixel(484, 396), 0);

  const auto rows = FormationRowTable();
  const int set = rows[0], formation = rows[1];
  diagram_.DrawOffenseMarks(formation, set | kSetDeepQbBit);
  EXPECT_EQ(SpotOf(Off(5)), std::make_pair(int(kFixedSpots[6].x), int(kFixedSpots[6].y)));
  for (int k = 0; k < 5; ++k) {
    const Spot& spot = kSkillSpots[rows[2 + size_t(4 * k)]];
    EXPECT_EQ(SpotOf(Off(6 + k)), std::make_pair(int(spot.x), int(spot.y))) << k;
    EXPECT_EQ(Off(6 + k).role, rows[3 + size_t(4 * k)]);
  }
  // The KING and QUEEN variants move the fifth skill slot.
  diagram_.DrawOffenseMarks(formation, set | (1 << kSetVariantShift));
  EXPECT_EQ(SpotOf(Off(5)), std::make_pair(int(kFixedSpots[5].x), int(kFixedSpots[5].y)));
  EXPECT_EQ(SpotOf(Off(10)), std::make_pair(int(kSkillSpots[24].x), int(kSkillSpots[24].y)));
  diagram_.DrawOffenseMarks(formation, set | (2 << kSetVariantShift));
  EXPECT_EQ(SpotOf(Off(10)), std::make_pair(int(kSkillSpots[22].x), int(kSkillSpots[22].y)));
  // With a kick-off pending the records are drawn where they stand.
  Off(0).spotX = 40;
  diagram_.SetKickoffPending(true);
  diagram_.DrawOffenseMarks(formation, set);
  EXPECT_EQ(Off(0).spotX.Get(), 40);
}

TEST_F(PlayDiagramTest, OffensiveWalks) {
  Geometry(300, 300, 10);
  struct Case {
    const char* what;
    std::vector<int> script;
    int variant;
    std::pair<int, int> end;
    int route;
    int action;
  };
  // A choice: alternative 0 goes up 8 and right 4, alternative 1 up 40.
  const std::vector<int> choose = {2,  22, 8, 0, 22, 0, 4, 35, 22, 40, 0, 35, 35, 35, 35,
                                   35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35,
                                   35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 35, 126};
  const Case cases[] = {
      {"the end byte alone", {126}, 0, {-8, 30}, kAssignmentEnd, kAssignmentEnd},
      {"after an open mark the moves are kept short", {5, 21, 40, -50, 126}, 0, {12, 10}, kAssignmentEnd, 5},
      {"a move to a spot from the ball", {21, 40, -50, 126}, 0, {40, -50}, kAssignmentEnd, kAssignmentEnd},
      {"to the line, the own lateral plus", {23, 4, 6, 126}, 0, {4, 36}, kAssignmentEnd, kAssignmentEnd},
      {"the first alternative", choose, 0, {0, 34}, 45, kAssignmentEnd},
      {"the second alternative", choose, 1, {32, 30}, 45, kAssignmentEnd},
      {"a carrier", {41, 26, 8, 0, 126}, 0, {0, 30}, 41, kAssignmentEnd},
      {"kick coverage", {49, 20, 126}, 0, {12, 30}, 49, kAssignmentEnd},
      {"a block at the line", {63, 3, 0, 2, 2, 0, 0, 126}, 0, {-2, 40}, kAssignmentEnd, 63},
      {"a pull", {71, 1, 8, 0, 12, 4, 0, 126}, 0, {8, 0}, 46, 71},
      {"unknown opcodes are stepped over", {90, 91, 126}, 0, {-8, 30}, kAssignmentEnd, kAssignmentEnd},
  };
  for (const Case& c : cases) {
    buffer_.Fill(0);
    Script(Off(7), c.script, -8, 30);
    diagram_.WalkOffense(7, c.variant);
    EXPECT_EQ(SpotOf(Off(7)), c.end) << c.what;
    EXPECT_EQ(Off(7).routeStyle.Get(), c.route) << c.what;
    EXPECT_EQ(Off(7).action.Get(), c.action) << c.what;
    if (c.end == std::make_pair(-8, 30)) {
      EXPECT_TRUE(Lit().empty()) << c.what;
    }
  }
  // The walk of a choice ends where its alternative does.
  Script(Off(7), choose, -8, 30);
  diagram_.WalkOffense(7, 0);
  EXPECT_EQ(Off(7).script[8], kScriptEndByte);
  EXPECT_EQ(Off(7).scriptPos, 8);
}

TEST_F(PlayDiagramTest, EachWalkStartsInTheRouteColour) {
  Geometry(300, 300, 10);
  Script(Off(0), {49, 20, 126}, 0, -40);    // kick coverage strokes in 244
  Script(Off(1), {75, 126}, 0, 40);          // a slide with its block mark
  diagram_.WalkOffense(0, 0);
  EXPECT_EQ(diagram_.StrokeColour(), 244);
  diagram_.WalkOffense(1, 0);
  EXPECT_GT(Count(244), 0);
  EXPECT_GT(Count(245), 0);
  // The slide's strokes lie right of the ball, the coverage's left.
  for (const auto& [x, y] : Lit()) EXPECT_EQ(buffer_.GetPixel(x, y), x > 300 ? 245 : 244);
}

TEST_F(PlayDiagramTest, DefensiveWalks) {
  Geometry(300, 300, 55);
  Off(9).spotX = -8;
  Off(9).spotY = 60;
  // A zone whose bottom byte is 120 reaches 100 below its top, at most 128.
  Script(Def(8), {51, 40, 120, -20, 20, 0, 0, 126}, 30, 0);
  diagram_.WalkDefense(8);
  EXPECT_EQ(Def(8).zoneBox[0], 40);
  EXPECT_EQ(uint8_t(Def(8).zoneBox[1]), 128);
  EXPECT_EQ(diagram_.StrokeColour(), 243);
  const int top = diagram_.FieldToScreenY(40), bottom = diagram_.FieldToScreenY(128);
  EXPECT_EQ(buffer_.GetPixel(diagram_.FieldToScreenX(0), top), 246);
  EXPECT_EQ(buffer_.GetPixel(diagram_.FieldToScreenX(0), bottom), 246);
  EXPECT_EQ(buffer_.GetPixel(diagram_.FieldToScreenX(0), bottom - 4), 0);

  // Man coverage: a dash from the receiver to the defender.
  buffer_.Fill(0);
  Script(Def(9), {55, 9, 126}, 20, 60);
  diagram_.WalkDefense(9);
  EXPECT_EQ(Def(9).routeStyle.Get(), 55);
  EXPECT_EQ(Def(9).manTarget.Get(), 9);
  EXPECT_GT(Count(242), 0);

  // A rush: toward the ball and past it, with an arrowhead in 244.
  buffer_.Fill(0);
  Script(Def(0), {53, 126}, 4, 10);
  diagram_.WalkDefense(0);
  EXPECT_EQ(Def(0).routeStyle.Get(), 53);
  EXPECT_GT(Count(244), 0);
  // A contain: the short bar in 252.
  buffer_.Fill(0);
  Script(Def(1), {52, 126}, 4, 10);
  diagram_.WalkDefense(1);
  EXPECT_EQ(Count(252), 8);
  // A receiver slot that does not exist draws nothing and harms nothing.
  buffer_.Fill(0);
  Script(Def(2), {55, 40, 54, 0, 8, 0, 8, 77, -3, 0, 0, 0, 0, 126}, 4, 10);
  diagram_.WalkDefense(2);
  EXPECT_EQ(Count(242), 0);
  EXPECT_GT(Count(246), 0);
}

TEST_F(PlayDiagramTest, AWalkStopsAtTheEndOfTheScriptArea) {
  Geometry(300, 300, 10);
  // No end byte in the 50 bytes: nothing past them is read.
  Script(Off(4), std::vector<int>(kScriptBytes, 35));
  Off(4).zoneBox[0] = 17;
  diagram_.WalkOffense(4, 0);
  EXPECT_EQ(Off(4).scriptPos, kScriptBytes);
  EXPECT_EQ(Off(4).zoneBox[0], 17);
  // A choice whose end byte would fall past the area is not walked.
  std::vector<int> late(45, 35);
  late.push_back(2);
  Script(Off(4), late);
  late.resize(kScriptBytes, 22);
  for (int i = 0; i < kScriptBytes; ++i) Off(4).script[size_t(i)] = uint8_t(late[size_t(i)]);
  diagram_.WalkOffense(4, 5);
  EXPECT_EQ(Off(4).zoneBox[0], 17);
  EXPECT_TRUE(Lit().empty());
  // A block whose operands run past the area ends the walk.
  std::vector<int> cut(46, 35);
  cut.push_back(63);
  Script(Off(4), cut);
  diagram_.WalkOffense(4, 0);
  EXPECT_EQ(Off(4).action.Get(), kAssignmentEnd);
  Script(Def(4), std::vector<int>(kScriptBytes, 51));
  diagram_.WalkDefense(4);
  EXPECT_LE(Def(4).scriptPos, kScriptBytes);
}

TEST_F(PlayDiagramTest, AssignmentNames) {
  EXPECT_STREQ(PlayDiagram::AssignmentName(0, 0, 11), "ALL");
  const auto& row = kDefenseLineupTable[size_t(DefenseLineupRow(0, 1))];
  const char* const names[] = {"N",  "RE", "LE", "E",  "R",  "M",  "S",  "W",  "FS", "SS", "RC",
                               "LC", "NB", "DB", "BB", "$B", "T",  "OE", "RT", "LT", "LB", "DB",
                               "WR", "PR", "DL", "OL", "TE", "RB", "KR", "ALL", "NONE"};
  for (int slot = 0; slot < kPlayerSlots; ++slot) {
    const int code = row[size_t(slot)];
    EXPECT_STREQ(PlayDiagram::AssignmentName(0, 1, slot), code < 31 ? names[code] : "") << slot;
  }
  EXPECT_STREQ(PlayDiagram::AssignmentName(0, 50, 0), "");  // a row past the table
}

// Every call of the catalogue, large and small, against every kind of
// defence; offence and defence, all slots. Under the sanitizers this is the
// check that no script sends a walk or a stroke out of bounds.
TEST_F(PlayDiagramTest, EveryCatalogueCallDrawsAtBothSizes) {
  std::vector<PlayCall> defences(kDefaultDefenseCalls.begin(), kDefaultDefenseCalls.end());
  for (const auto& list : kPuntReturnCalls) defences.insert(defences.end(), list.begin(), list.end());
  defences.insert(defences.end(), kFieldGoalBlockCalls.begin(), kFieldGoalBlockCalls.end());
  defences.insert(defences.end(), kKickoffReturnCalls.begin(), kKickoffReturnCalls.end());
  for (int play = 0; play < 120; play += 7) {
    defences.push_back({int16_t(play % 6), int16_t(play / 20), int16_t(play)});
  }
  ImageBuffer mark;
  mark.Allocate(5, 5);
  mark.Fill(9);
  diagram_.SetMarks(&mark, &mark);
  const auto fits = BuiltInPlayTables().offensePlayFits;
  ASSERT_GT(fits.size(), 400u);
  size_t n = 0;
  for (const PlayFit& fit : fits) {
    const PlayCall& defence = defences[n++ % defences.size()];
    for (const DiagramGeometry& g : {DiagramGeometry{364, 285, 122, 111, 55},
                                     DiagramGeometry{49, 213, 60, 49, 110}, DiagramGeometry{0, 0, 0, 0, 32}}) {
      diagram_.Geometry() = g;
      ClearPlayAssignments();
      PlaceOffense(fit.formation, fit.setWord);
      SetupDefenseForSnap(defence.formation, defence.set, defence.play, fit.formation, fit.setWord);
      ASSERT_TRUE(LoadPlayHeader(fit.play, kHeaderAsRead)) << fit.play;
      AdjustReceiverRoutes(kHeaderAsRead, fit.formation, fit.setWord, fit.play);
      diagram_.DrawOffenseRoutes(fit.setWord, kAllSlots, n % 6);
      for (const PlayAssignment& r : Playbooks().offense) {
        EXPECT_EQ(r.script[r.scriptPos], kScriptEndByte) << "play " << fit.play;
      }
      diagram_.DrawOffenseMarks(fit.formation, fit.setWord);
      diagram_.DrawDefenseMarks(defence.formation, defence.set, defence.play, fit.formation, fit.setWord);
      diagram_.DrawDefenseRoutes(fit.setWord, defence.play, kAllSlots, fit.formation);
      for (const PlayAssignment& r : Playbooks().defense) {
        EXPECT_EQ(r.script[r.scriptPos], kScriptEndByte) << "defence " << defence.play;
      }
    }
  }
  EXPECT_GT(Count(245), 0);
  EXPECT_GT(Count(246), 0);
  EXPECT_EQ(log_, "");
}

}  // namespace
}  // namespace hm
