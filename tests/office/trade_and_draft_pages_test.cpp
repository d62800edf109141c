// The tables of the trade and draft pages: where their clicks land.
#include <gtest/gtest.h>

#include "office/draft_pages.h"
#include "office/page_card.h"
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
      {39, 14, 26},  // 40 rows, 14 shown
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

// A right click turns the card only on the tab of the other page, inside
// the strip; anywhere else, or with no card, the page stays.
TEST(PageCard, TheTabsTurnThePageOnlyInsideTheStrip) {
  struct Case {
    int page, x, y, turned;
  };
  const Case cases[] = {
      {1, 602, 261, 2}, {1, 621, 425, 2},  // the lower tab's corners
      {1, 601, 300, 1}, {1, 622, 300, 1},  // just beside the strip
      {1, 610, 260, 1}, {1, 610, 426, 1},  // just above and below the tab
      {1, 610, 100, 1},                    // page 1's own tab
      {2, 610, 67, 1},  {2, 610, 231, 1},  {2, 610, 232, 2}, {2, 610, 300, 2},
      {0, 610, 300, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(page_card::Turned(c.page, c.x, c.y), c.turned) << c.page << " at " << c.x << "," << c.y;
  }
  // The trade page's card on the left has its strip there.
  EXPECT_EQ(page_card::Turned(1, 310, 300, 301, 322), 2);
  EXPECT_EQ(page_card::Turned(1, 610, 300, 301, 322), 1);
}

}  // namespace
}  // namespace hm
