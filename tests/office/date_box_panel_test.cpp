// The calendar screens' date box panel, shown by itself over the generated
// art: the strip once, the box whenever what it watches changes.
#include <gtest/gtest.h>

#include <vector>

#include "framework/screen.h"
#include "season/date_box_panel.h"
#include "tests/office/page_test.h"

namespace hm {
namespace {

class DateBoxPanelTest : public test::PageTest<Screen> {};

TEST_F(DateBoxPanelTest, TheBoxIsDrawnAgainOnlyWhenWhatItWatchesChanges) {
  std::vector<TextRecord> texts;
  TextWriter::SetRecord(&texts);
  DateBoxPanel box;
  box.SetTexts(" 9:05", "MONDAY", "MARCH  4");
  box.Render();
  EXPECT_TRUE(box.IsDrawn());
  EXPECT_EQ(box.BoxesDrawn(), 1);  // the copies start apart from the values
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, " 9:05");
  EXPECT_EQ(texts[0].x, 10);
  EXPECT_EQ(texts[0].y, 448);
  EXPECT_EQ(texts[0].colour, 211);
  EXPECT_EQ(texts[2].text, "MARCH  4");
  EXPECT_EQ(texts[2].y, 429);
  EXPECT_EQ(display_->BackBuffer()[404 * 640 + 3], date_box::kFillColour);
  EXPECT_EQ(display_->BackBuffer()[476 * 640 + 95], date_box::kFillColour);

  box.Render();  // nothing changed
  EXPECT_EQ(box.BoxesDrawn(), 1);
  box.SetWatched(9, 6);
  box.Render();
  EXPECT_EQ(box.BoxesDrawn(), 2);
  box.SetTrigger(1);
  box.Render();
  box.Render();
  EXPECT_EQ(box.BoxesDrawn(), 3);
  TextWriter::SetRecord(nullptr);
}

// Built and never shown, as every calendar screen carries it: nothing is
// drawn or loaded.
TEST_F(DateBoxPanelTest, ABoxThatIsNeverShownDrawsNothing) {
  display_->BackBuffer()[404 * 640 + 3] = 7;
  {
    DateBoxPanel box;
    EXPECT_FALSE(box.IsDrawn());
    EXPECT_EQ(box.BoxesDrawn(), 0);
  }
  EXPECT_EQ(display_->BackBuffer()[404 * 640 + 3], 7);
}

}  // namespace
}  // namespace hm
