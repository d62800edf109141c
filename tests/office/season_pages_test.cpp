// What the schedule, scouting report, stadium and game results pages work
// out before they draw: the lines of a game list, the next opponent's
// search without a schedule, a stadium plan stepped by its buttons, and the
// figures of a game's two clubs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/club_identities.h"
#include "league/league_tables.h"
#include "office/game_results_panel.h"
#include "office/schedule_panel.h"
#include "office/scouting_report_panel.h"
#include "office/stadium_panel.h"

namespace hm {
namespace {

namespace sp = schedule_page;
namespace st = stadium_page;

// Each list is pairs of club numbers, visitor then home, closed by the pair 254, 254. A view of 0
// gives a week's games and skips byes; a view of 1 gives one club's season and prints each bye as
// "BYE". Any value that is no club prints as "BYE" in its place.
TEST(ScheduleLines, ByesAndValuesThatAreNoClub) {
  const std::string a = ClubNicknameUpper(3), b = ClubNicknameUpper(17);
  struct Case {
    const char* name;
    std::vector<uint8_t> list;
    int view, season;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"a game, visitor first", {3, 17, 254, 254}, 0, 0, {a + " VS " + b}},
      {"a bye is left out of the week", {3, 249, 17, 3, 254, 254}, 0, 0, {b + " VS " + a}},
      {"and printed in the club's season", {3, 249, 17, 3, 254, 254}, 1, 0, {"BYE", b + " VS " + a}},
      {"a week without a game for the club", {255, 255, 254, 254}, 1, 0, {"BYE"}},
      // 30-100 would name past the end of the thirty clubs.
      {"a value that is no club", {3, 60, 45, 17, 254, 254}, 1, 0, {a + " VS BYE", "BYE VS " + b}},
      {"the list ends at its end mark", {3, 17, 254, 254, 3, 17}, 1, 0, {a + " VS " + b}},
  };
  // Each case also checks that nothing after the end mark is read: the last list holds a game past
  // its mark that must not show.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sp::GameLines(c.list, c.view, c.season), c.lines);
  }
  // A club's season: 21 lines in the first season, 20 in the shorter ones.
  std::vector<uint8_t> season;
  // Twenty-one pairs from (0, 1) to (20, 21) plus the end mark, 44 bytes, so the counts below show
  // where lines are cut and not how many games exist.
  for (int w = 0; w < 21; ++w) season.insert(season.end(), {uint8_t(w % 30), uint8_t((w + 1) % 30)});
  season.insert(season.end(), {254, 254});
  EXPECT_EQ(sp::GameLines(season, 1, 0).size(), 21u);
  // With season 1, the club's-season view stops at 20 lines, while the week view below still lists
  // all 21 games.
  EXPECT_EQ(sp::GameLines(season, 1, 1).size(), 20u);
  EXPECT_EQ(sp::GameLines(season, 0, 1).size(), 21u);
}

// An empty Schedule must give kNoOpponent at once, without searching.
TEST(ScoutingReport, NoScheduleMeansNoOpponentAtOnce) {
  g_league.Reset();
  Schedule schedule;
  EXPECT_EQ(scouting_page::FindNextOpponent(schedule, 4, 0), scouting_page::kNoOpponent);
  EXPECT_STREQ(scouting_page::PhilosophyName(0, 5), "DAYLIGHT");
  EXPECT_STREQ(scouting_page::PhilosophyName(1, 5), "");
  // 33.5 shows as " 34": the half rounds up and the text starts with a space.
  EXPECT_EQ(scouting_page::ShareText(33.5), " 34");
  EXPECT_EQ(scouting_page::PlayTypeLabels(0).size(), 14u);
  EXPECT_EQ(scouting_page::PlayTypeLabels(1).size(), 16u);
}

// Cash is fixed at 20,000,000 so the costs checked later are taken from a known balance. The other
// values are narrowed to the record's field widths.
BudgetRecord Budget(int32_t seats, int boxes, int first, int second) {
  BudgetRecord b{};
  b.seats = seats;
  b.luxury_boxes = uint8_t(boxes);
  b.season_ticket_price = int16_t(first);
  b.gate_price = int16_t(second);
  b.cash = 20000000;
  return b;
}

TEST(StadiumPlan, StepsStopAtTheirLimitsAndBuildOnlyInTheFirstWeek) {
  struct Case {
    const char* name;
    BudgetRecord budget;
    std::vector<uint16_t> steps;
    int week;
    int32_t seats, seat_cost, boxes, box_cost;
    int first, second;
    bool refused;
  };
  // Codes 191 and 192 move seats up and down by 5,000, each step costing 15,000,000; 197 adds a
  // box at 500,000; 193 and 196 move the two prices. From 72,000 seats three ups give 5,000 +
  // 5,000 + 3,000 = 13,000 at 45,000,000, and a fourth adds nothing.
  const std::vector<Case> cases = {
      // The third step is a short one up to 85,000 seats, priced as a step.
      {"seats while below the room", Budget(72000, 0, 30, 30), {191, 191, 191, 191}, 0, 13000, 45000000, 0, 0, 30,
       30, false},
      {"the short step comes off first", Budget(72000, 0, 30, 30), {191, 191, 191, 192}, 0, 10000, 30000000, 0, 0,
       30, 30, false},
      {"a thousand seats of room", Budget(84000, 0, 30, 30), {191, 191}, 0, 1000, 15000000, 0, 0, 30, 30, false},
      {"seats down to none", Budget(60000, 0, 30, 30), {191, 192, 192}, 0, 0, 0, 0, 0, 30, 30, false},
      {"boxes up to twenty", Budget(60000, 18, 30, 30), {197, 197, 197}, 0, 0, 0, 2, 1000000, 30, 30, false},
      {"no box room at twenty", Budget(60000, 20, 30, 30), {197}, 0, 0, 0, 0, 0, 30, 30, false},
      {"prices stop at 90 and 25", Budget(60000, 0, 89, 26), {193, 193, 196, 196}, 3, 0, 0, 0, 0, 90, 25, false},
      {"building refused after week 0", Budget(60000, 0, 30, 30), {191}, 3, 0, 0, 0, 0, 30, 30, true},
      {"boxes refused after week 0", Budget(60000, 0, 30, 30), {197}, 1, 0, 0, 0, 0, 30, 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st::StadiumPlan plan = st::StadiumPlan::From(c.budget);
    bool refused = false;
    // A step at its limit still returns true, so refused only flags steps the week forbids. Any
    // one refusal sets it for the case.
    for (uint16_t s : c.steps) refused |= !plan.Step(s, c.week);
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(plan.seats_to_add, c.seats);
    EXPECT_EQ(plan.seat_cost, c.seat_cost);
    EXPECT_EQ(plan.boxes_to_add, c.boxes);
    EXPECT_EQ(plan.box_cost, c.box_cost);
    EXPECT_EQ(plan.first_price, c.first);
    EXPECT_EQ(plan.second_price, c.second);
  }
}

TEST(StadiumPlan, ChangesAreStoredAndPaidEvenBelowZeroCash) {
  const BudgetRecord before = Budget(60000, 3, 30, 40);
  st::StadiumPlan plan = st::StadiumPlan::From(before);
  EXPECT_FALSE(plan.Changes(before));
  // Price steps are allowed in week 2; seat and box steps below use week 0.
  plan.Step(st::kSecondPriceDown, 2);
  EXPECT_TRUE(plan.Changes(before));
  plan.Step(st::kSecondPriceUp, 2);
  // Changes compares the plan with the record's values, not with the steps taken.
  EXPECT_FALSE(plan.Changes(before)) << "a price back where it was is no change";
  plan.Step(st::kSeatsUp, 0);
  plan.Step(st::kSeatsUp, 0);
  plan.Step(st::kBoxesUp, 0);
  plan.Step(st::kFirstPriceUp, 0);
  BudgetRecord after = before;
  // Two seat steps cost 30,000,000 and one box 500,000, so cash ends at -10,500,000; ApplyTo still
  // stores the changes.
  plan.ApplyTo(after);
  EXPECT_EQ(int32_t(after.seats), 70000);
  EXPECT_EQ(int(after.luxury_boxes), 4);
  EXPECT_EQ(int(after.season_ticket_price), 31);
  EXPECT_EQ(int(after.gate_price), 40);
  EXPECT_EQ(int32_t(after.cash), 20000000 - 30000000 - 500000);
}

TEST(GameResults, FiguresOfBothClubs) {
  TeamGameStats a{}, b{};
  a.rushingFirstDowns = 6;
  a.passingFirstDowns = 9;
  a.rushingYards = -12;
  a.passingYards = 240;
  a.rushes = 21;
  a.passAttempts = 33;
  a.completions = 20;
  a.interceptionsThrown = 2;
  a.sacks = 3;
  a.sackYards = 17;
  a.punts = 4;
  a.puntYards = 171;
  a.fumbles = 1;
  b.passingYards = -5;
  // Expected figures: first downs 6 + 9 = 15, total yards -12 + 240 = 228, and punts 4 for 171
  // yards give an average of 42.75 shown as 42.
  const std::vector<results_page::FigureRow> rows = results_page::FigureRows(a, b);
  std::vector<std::string> first, second;
  for (const auto& r : rows) {
    first.push_back(r.first);
    second.push_back(r.second);
  }
  // A club's record holds the sacks its defence made: they are the other
  // club's times sacked.
  EXPECT_EQ(first, (std::vector<std::string>{"15", "228", "-12", "21", "240", "33/20/2", "0/0", "4/42", "1"}));
  EXPECT_EQ(second, (std::vector<std::string>{"0", "-5", "0", "0", "-5", "0/0/0", "3/17", "0/0", "0"}));
  EXPECT_STREQ(rows.front().label, "FIRST DOWNS");
  EXPECT_STREQ(rows.back().label, "FUMBLES");
}

TEST(GameResults, OvertimeColumnAndTheSecondSidesRecord) {
  TeamGameStats a{}, b{};
  a.finalScore = 17;
  b.finalScore = 10;
  EXPECT_FALSE(results_page::ShowsOvertime(a, b));
  b.finalScore = 17;
  EXPECT_TRUE(results_page::ShowsOvertime(a, b)) << "a tie";
  a.finalScore = 20;
  a.overtimePoints = 3;
  EXPECT_TRUE(results_page::ShowsOvertime(a, b));
  // Two zero scores count as a tie, so a week not yet played also shows the column.
  EXPECT_TRUE(results_page::ShowsOvertime(TeamGameStats{}, TeamGameStats{})) << "a week not yet played";
  EXPECT_EQ(results_page::SecondStatsIndex(4, 9), 9);
  // When the second index equals the first, the one after it is taken: 4 and 4 give 5.
  EXPECT_EQ(results_page::SecondStatsIndex(4, 4), 5);
}

}  // namespace
}  // namespace hm
