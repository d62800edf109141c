// The coaches' depth chart board over the generated art, frame by frame,
// with the page record filled by hand: units and formations, selections,
// scrolling, when the exchange is offered and what it asks for; and the
// screen's mapping of the depth list onto the roster.
#include <gtest/gtest.h>

#include <string>

#include "frontoffice/playbook_screens.h"
#include "roster/depth_chart_panel.h"
#include "tests/playbook/page_fixture.h"

namespace hm {
namespace {

namespace dp = depth_page;

class DepthChartBoardTest : public test::PlayPageTest<DepthChartPanel> {
 protected:
  void SetUp() override {
    PlayPageTest::SetUp();
    Fill(20, 20);
    page_ = std::make_unique<DepthChartPanel>();
    page_->Attach(&page_block_);
    Frame();
  }
  // Lines for the slots and both lists, every entry a roster slot.
  void Fill(int first, int second) {
    page_block_.counts = {uint8_t(first), uint8_t(second)};
    for (int k = 0; k < kSlotsPerUnit; ++k) {
      page_block_.slot_lines[size_t(k)] = " " + std::to_string(10 + k) + " SLOT PLAYER";
      page_block_.slot_map[size_t(k)] = uint8_t(k);
    }
    for (int list = 0; list < 2; ++list) {
      page_block_.lists.places[size_t(list)].fill(dp::kNone);
      const int n = list == 0 ? first : second;
      for (int i = 0; i < n; ++i) {
        page_block_.lists.lines[size_t(list)][size_t(i)] = "WR  " + std::to_string(i) + " CANDIDATE";
        page_block_.lists.places[size_t(list)][size_t(i)] = uint8_t(20 + i);
      }
    }
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      PlayerRecord& p = page_block_.team.players[size_t(slot)];
      p.pos = uint8_t(40 + slot % 10);
      p.num = uint8_t(slot);
      p.name.SetStr("P.PLAYER");
    }
  }
  // A click, then the frame that carries out the action it left pending.
  void Act(int x, int y) {
    Click(x, y);
    Frame();
  }
  void ClickSlot(int k) { Click(100, 127 + 13 * k + 4); }
  void ClickEntry(int list, int row) { Click(list == 1 ? 300 : 500, 107 + 13 * row + 4); }

  DepthChartBlock page_block_;
};

TEST_F(DepthChartBoardTest, UnitsAndFormationsWrap) {
  struct Step {
    int x, y;
    char unit;
    int formation;
  };
  // Unit forward: offence, defence, special teams, offence; formation back
  // from 0 and forward past the last.
  for (const Step& s : {Step{217, 77, 'M', 0}, Step{36, 107, 'M', 9}, Step{217, 107, 'M', 0},
                        Step{217, 77, 'X', 0}, Step{36, 107, 'X', 5}, Step{217, 107, 'X', 0},
                        Step{217, 77, 'B', 0}, Step{36, 107, 'B', 10}, Step{36, 77, 'X', 0}}) {
    Act(s.x, s.y);
    EXPECT_EQ(page_->Unit(), s.unit);
    EXPECT_EQ(page_->Formation(), s.formation);
    EXPECT_EQ(page_block_.unit, s.unit);
    EXPECT_EQ(page_block_.formation, s.formation);
    EXPECT_EQ(page_block_.ready, 0);
    page_block_.ready = 1;
  }
  EXPECT_STREQ(dp::FormationName('X', 5), "FG PREVENTION");
  EXPECT_EQ(dp::SlotLabel('B', 0, 0).size(), 4u);
  EXPECT_EQ(dp::SlotLabel('X', 0, 5), "P   ");
}

TEST_F(DepthChartBoardTest, TheExchangeNeedsASlotAndExactlyOneCandidate) {
  Act(269, 333);  // nothing chosen
  EXPECT_EQ(page_block_.command, 0);
  ClickEntry(1, 2);
  Act(269, 333);  // a candidate without a slot
  EXPECT_EQ(page_block_.command, 0);
  ClickSlot(4);
  Act(269, 333);
  EXPECT_EQ(page_block_.command, 2);
  EXPECT_EQ(page_block_.exchange, (std::array<int16_t, 4>{4, 2, dp::kNone, 1}));
  // A list-2 entry clears the list-1 choice: the exchange takes list 2.
  page_block_.command = 0;
  ClickEntry(2, 3);
  EXPECT_EQ(page_->Selected(1), dp::kNone);
  Act(269, 333);
  EXPECT_EQ(page_block_.exchange, (std::array<int16_t, 4>{4, dp::kNone, 3, 2}));
  // A second click on the slot lets it go.
  ClickSlot(4);
  EXPECT_EQ(page_->SelectedSlot(), dp::kNone);
  Save("depth_chart_board");
}

TEST_F(DepthChartBoardTest, ClicksBelowTheSlotsAndPastTheListsChooseNobody) {
  Fill(20, 5);
  page_->ClearDrawn();
  Frame();
  Click(100, 127 + 13 * 11 + 4);  // the area's rows 11 and 12 hold no slot
  Click(100, 127 + 13 * 12 + 4);
  EXPECT_EQ(page_->SelectedSlot(), dp::kNone);
  ClickEntry(2, 5);  // list 2 has five entries
  EXPECT_EQ(page_->Selected(2), dp::kNone);
  ClickEntry(2, 4);
  EXPECT_EQ(page_->Selected(2), 4);
}

TEST_F(DepthChartBoardTest, ListsScrollWithinTheirEntriesAndAShortOneNotAtAll) {
  Fill(18, 10);
  Frame();
  EXPECT_EQ(page_->ScrollMax(1), 2);
  EXPECT_LT(page_->ScrollMax(2), 0);
  for (int want : {1, 2, 2}) {
    Act(367, 85);  // list 1 down
    EXPECT_EQ(page_->Scroll(1), want);
  }
  Act(251, 85);  // list 1 up
  EXPECT_EQ(page_->Scroll(1), 1);
  Act(590, 85);  // list 2 down: ten entries fit
  EXPECT_EQ(page_->Scroll(2), 0);
  // A row picked after scrolling is the entry under it.
  ClickEntry(1, 0);
  EXPECT_EQ(page_->Selected(1), 1);
}

TEST_F(DepthChartBoardTest, TheCardTurnsItsPageOnItsEdge) {
  ClickEntry(1, 0);
  Click(300, 111, InputState::kRight);
  EXPECT_EQ(page_->CardPage(), 1);
  Save("depth_chart_card");
  Click(610, 300, InputState::kRight);
  EXPECT_EQ(page_->CardPage(), 2);
  Click(610, 100, InputState::kRight);
  EXPECT_EQ(page_->CardPage(), 1);
}

TEST(MapDepthSlots, EachSlotFindsItsJerseyOnTheRosterFromWhereTheLastWasFound) {
  TeamRecord team{};
  for (int slot = 0; slot < kRosterSlots; ++slot) team.players[size_t(slot)].num = uint8_t(slot % 50);
  // Jersey 7 stands on roster slots 7 and 57; 99 on none.
  const std::array<int, kSlotsPerUnit> list = {7, 7, 12, 3, 99, 60 - 50, 49, 0, 1, 2, 7};
  const auto map = DepthChartScreen::MapDepthSlots(list, team);
  const std::array<uint8_t, kSlotsPerUnit> want = {7, 7, 12, 53, 255, 60, 99 - 50, 50, 51, 52, 57};
  EXPECT_EQ(map, want);
  std::array<uint8_t, 5> table = {3, 9, 255, 4, 255};
  EXPECT_EQ(playbook_screens::ListCount(table), 2);
}

}  // namespace
}  // namespace hm
