// The figures the budget and personnel pages draw: a bar's cells and value
// in amounts and in shares of its list, and a scout's share of his regions.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "office/computer_pages.h"
#include "roster/personnel_panel.h"

namespace hm {
namespace {

namespace bp = budget_page;

TEST(BudgetBars, CellsAndValuesInAmountsAndShares) {
  struct Case {
    int view;
    int32_t amount;
    std::vector<int32_t> list;
    int cells;
    std::string value;
  };
  const std::vector<Case> cases = {
      // A cell a thousand, a full bar from 100,000 on.
      {0, 250000, {250000}, 100, "$250,000"},
      {0, 999, {999}, 0, "$999"},
      {0, 45600, {45600, 1000}, 45, "$45,600"},
      {0, -5000, {-5000, 9000}, 0, "$-5,000"},
      // Shares: truncated for the bar, rounded for the text.
      {1, 339000, {339000, 661000}, 33, " 34 %"},
      {1, 661000, {339000, 661000}, 66, " 66 %"},
      {1, 0, {0, 5000}, 0, "  0 %"},
      // A list summing to less than a thousand has no shares.
      {1, 600, {600, 300}, 0, "  0 %"},
      {1, 5000, {5000}, 100, "100 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.view) + " " + std::to_string(c.amount));
    EXPECT_EQ(bp::BarCells(c.view, c.amount, c.list), c.cells);
    EXPECT_EQ(bp::BarValue(c.view, c.amount, c.list), c.value);
  }
}

TEST(ScoutCoverage, TheShareOfEachCoveredRegion) {
  struct Case {
    std::array<uint8_t, kScoutRegions> regions;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{0, 1, 0, 0, 1}, " 50%"},  // north and west
      {{0, 0, 0, 0, 0}, "  0%"},
      {{1, 0, 0, 0, 0}, "100%"},
      {{1, 1, 1, 0, 0}, " 33%"},
      {{1, 1, 1, 1, 1}, " 20%"},
      {{2, 1, 0, 0, 0}, "100%"},  // only a flag of 1 counts
  };
  for (const Case& c : cases) {
    ScoutRecord scout{};
    std::copy(c.regions.begin(), c.regions.end(), scout.regions);
    EXPECT_EQ(personnel_page::CoverageText(scout), c.text);
  }
  EXPECT_STREQ(personnel_page::RegionName(1), "NORTH");
  EXPECT_STREQ(personnel_page::RegionName(4), "WEST");
}

}  // namespace
}  // namespace hm
