// The tables of the trade and draft pages: where their clicks land.
#include <gtest/gtest.h>

#include "office/draft_pages.h"
#include "office/trade_panel.h"

namespace hm {
namespace {

namespace tp = trade_page;

// Each item on the trade sheet is taken off by a click anywhere on its
// line of text, and never by a click on another item's.
TEST(TradePageAreas, AnItemIsRemovedWhereItIsWritten) {
  const auto& areas = TradePanel::Areas();
  constexpr int kTextHeight = 10;
  for (int i = 0; i < 3; ++i) {
    for (int y = tp::kPartnerItemY + tp::kItemStep * i; y < tp::kPartnerItemY + tp::kItemStep * i + kTextHeight; ++y) {
      EXPECT_EQ(FindHotArea(areas.data(), int(areas.size()), tp::kItemX + 20, int16_t(y)),
                tp::kFirstPartnerRemove + i)
          << "item " << i + 1 << " at y " << y;
    }
  }
}

TEST(DraftPages, AListScrollsUntilItsLastRowIsInTheBottomPlace) {
  struct Case {
    int last_index, rows, limit;
  };
  const Case cases[] = {
      {39, 14, 26},  // the results: 40 picks
      {14, 14, 1},  {13, 14, 0}, {9, 14, 0},  // one page or less does not scroll
      {24, 10, 15},  // the board: 25 prospects
      {9, 10, 0},   {0, 10, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(draft_pages::ScrollLimit(c.last_index, c.rows), c.limit) << c.last_index << " " << c.rows;
  }
}

// The edges the pages are given by, both included, as the hot areas'
// sizes.
TEST(DraftPages, EdgesBecomeAreasThatHoldTheirBottomRightCorner) {
  const auto& board = DraftBoardPanel::Areas();
  EXPECT_EQ(FindHotArea(board.data(), int(board.size()), 439, 285), 8);  // the draft button's corner
  EXPECT_EQ(FindHotArea(board.data(), int(board.size()), 440, 286), 0);  // just past it
  const auto& results = DraftResultsPanel::Areas();
  EXPECT_EQ(FindHotArea(results.data(), int(results.size()), 227, 90), 2);
  EXPECT_EQ(FindHotArea(results.data(), int(results.size()), 228, 80), 0);
}

}  // namespace
}  // namespace hm
