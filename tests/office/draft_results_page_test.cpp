// The draft results page's scroll-down button, pressed over and over on
// lists of several lengths: a long list stops with its last pick on the
// bottom row; a list of one page or less scrolls until its rows are empty.
#include <gtest/gtest.h>

#include "framework/screen.h"
#include "office/draft_pages.h"
#include "season/draft_screen.h"
#include "tests/office/page_test.h"

namespace hm {
namespace {

class DraftResultsPageTest : public test::PageTest<Screen> {
 protected:
  // One frame of the page, the draft screen's list refilled before it as
  // the screen's tick does.
  void Frame(DraftResultsPanel& page, DraftBlock& block, int entries, bool press) {
    block.last_index = uint16_t(entries - 1);
    constexpr int kScrollDownX = 468, kScrollDownY = 298;
    input_->x = kScrollDownX;
    input_->y = kScrollDownY;
    input_->click = press ? InputState::kLeft : 0;
    input_->Poll();
    g_display->SetCursorPosition(kScrollDownX, kScrollDownY);
    page.Render();
  }
};

TEST_F(DraftResultsPageTest, ScrollingDownStopsWhereTheListSays) {
  struct Case {
    int entries, last_top;
  };
  const Case cases[] = {
      {40, 26},  // the last pick on the bottom row
      {16, 2},
      {15, 15},  // one page: scrolled until no row holds a pick
      {10, 10},
  };
  for (const Case& c : cases) {
    DraftBlock block;
    DraftResultsPanel page;
    page.Attach(&block);
    for (int press = 0; press < 60; ++press) {
      Frame(page, block, c.entries, true);   // the button goes down
      Frame(page, block, c.entries, false);  // and acts on the next frame
    }
    EXPECT_EQ(page.Top(), c.last_top) << c.entries << " entries";
  }
}

}  // namespace
}  // namespace hm
