// The wall calendar's grid: which cell a click selects, and each event
// code's icon and caption.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "office/calendar_panel.h"

namespace hm {
namespace {

namespace cp = calendar_page;

// A 31-day month whose first day is a Saturday: days 30 and 31 lie in cells
// 35 and 36, drawn in the cells of days 23 and 24.
std::array<uint16_t, 40> SaturdayMonth() {
  std::array<uint16_t, 40> view{};
  for (int d = 1; d <= 31; ++d) view[size_t(5 + d)] = uint16_t(d);
  return view;
}

TEST(CalendarGrid, ACellsLowerHalfInTheLastRowIsTheSixthWeeksDay) {
  const auto view = SaturdayMonth();
  struct Case {
    int x, y, cell;
  };
  const Case cases[] = {
      {80, 82, 0},      // the first cell
      {561, 350, 34},   // the last placed cell, its lower edge
      {100, 300, 28},   // day 23's cell, upper part
      {100, 345, 35},   // its lower part: day 30
      {170, 340, 36},   // day 24's lower part: day 31
      {250, 345, 30},   // day 25: no day below, the cell itself
      {600, 400, 34},   // beyond the grid: held to its last cell
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp::CellAt(c.x, c.y, view), c.cell) << c.x << "," << c.y;
  }
}

TEST(CalendarGrid, EventCodesNameTheirIconAndCaption) {
  struct Case {
    CalendarEventCode code;
    int icon;  // 0: none
    const char* caption;
  };
  const Case cases[] = {{1, 9, "DRAFT DAY"},       {31, 20, "UNSIGNED PLAYERS"},
                        {42, 12, "ROSTER CUTS"},   {43, 0, ""},
                        {103, 11, "PRESEASON GAME"}, {104, 13, "REGULAR SEASON"},
                        {120, 13, "REGULAR SEASON"}, {121, 0, ""},
                        {72, 15, "PLAYOFF GAME"},  {0, 0, ""}};
  for (const Case& c : cases) {
    const cp::EventLook* look = cp::LookOf(c.code);
    if (c.icon == 0) {
      EXPECT_EQ(look, nullptr) << c.code;
      continue;
    }
    ASSERT_NE(look, nullptr) << c.code;
    EXPECT_EQ(look->icon, c.icon);
    EXPECT_EQ(std::string(look->caption), c.caption);
  }
  EXPECT_EQ(std::string(cp::LookOf(31)->second_line), "GO TO FREE AGENCY");
}

}  // namespace
}  // namespace hm
