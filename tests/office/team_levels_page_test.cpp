// The club levels page run frame by frame over the generated art: which
// keys change a level, where a click marks a club, what the page writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/game_display.h"
#include "framework/game_path.h"
#include "framework/input_manager.h"
#include "framework/log.h"
#include "framework/panel_factory.h"
#include "framework/resource_types.h"
#include "framework/screen.h"
#include "host/headless/headless_host.h"
#include "league/league_generator.h"
#include "league/league_tables.h"
#include "office/office_registry.h"
#include "office/team_levels_panel.h"
#include "office/team_select_panel.h"
#include "season/league_setup_screen.h"
#include "tests/office/page_test.h"

namespace hm {
namespace {

// A screen that only shows the page on its block.
class LevelsScreen : public Screen {
 public:
  void Enter() override {
    block.levels = kDefaultTeamLevels;
    page = ApplicationBase::CreatePanel(panel_id::kTeamLevels);
    if (page != nullptr) page->Attach(&block);
  }
  ScreenId Leave() override {
    ApplicationBase::DeletePanel(page);
    ApplicationBase::FreeResources();
    return kEndProgram;
  }
  TeamSelectBlock block;
  Panel* page = nullptr;
};

class TeamLevelsPageTest : public test::PageTest<LevelsScreen> {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterOfficeScreensAndPanels();
    screen_ = std::make_unique<LevelsScreen>();
    screen_->Enter();
    Frame();
  }

  TeamLevelsPanel* Page() { return dynamic_cast<TeamLevelsPanel*>(screen_->page); }
  std::array<uint8_t, kClubCount>& Levels() { return screen_->block.levels; }
};

TEST_F(TeamLevelsPageTest, OnlyTheDigitsOneToFiveChangeTheMarkedClub) {
  ASSERT_NE(Page(), nullptr);
  // Column 0, row 1: the second club of the upper left box.
  const int club = kDivisionTeamOrder[15 + 1];
  const std::array<uint8_t, kClubCount> before = Levels();
  Type('3');  // nothing marked: nothing changes
  EXPECT_EQ(Levels(), before);
  // The row's top pixel marks that row (rows are 14 pixels for hits too).
  Click(100, 127 + 14);
  ASSERT_TRUE(Page()->Marked());
  EXPECT_EQ(Page()->MarkedRow(), 1);
  for (char key : {'0', '6', '9', 'a', ' ', '\r'}) {
    Type(key);
    EXPECT_EQ(Levels(), before) << int(key);
  }
  const uint8_t level = before[size_t(club)] == 2 ? 4 : 2;
  Type(char('0' + level));
  EXPECT_EQ(Levels()[size_t(club)], level);
  Type('5');  // the mark stays: a further digit changes the same club
  EXPECT_EQ(Levels()[size_t(club)], 5);
  // A second click on the club lets it go; the right button works too.
  Click(100, 127 + 14 + 5, InputState::kRight);
  EXPECT_FALSE(Page()->Marked());
  Type('1');
  EXPECT_EQ(Levels()[size_t(club)], 5);
}

TEST_F(TeamLevelsPageTest, TheButtonsShowPressedThenSendTheirCommand) {
  std::vector<TextRecord> texts;
  TextWriter::SetRecord(&texts);
  screen_->page->Show(1);  // drawn anew: the thirty levels
  Frame();
  ASSERT_EQ(texts.size(), size_t(kClubCount));
  // Column 3, row 0 is the first club of the east; its level is centred at
  // x 79 on the row's line, in the colour of its level.
  const TextRecord& first_east = texts[15];
  const uint8_t level = Levels()[kDivisionTeamOrder[0]];
  EXPECT_EQ(first_east.text, std::to_string(level));
  EXPECT_EQ(first_east.y, 267);
  EXPECT_EQ(first_east.colour, TeamLevelsPanel::kLevelColour[level]);
  struct Case {
    int x;
    uint16_t command;
  };
  for (const Case& c : {Case{100, league_setup::kRandomLevels}, Case{300, league_setup::kDefaultLevels},
                        Case{500, league_setup::kLevelsDone}}) {
    screen_->block.command = 0;
    input_->x = c.x;
    input_->y = 420;
    Frame();
    input_->click = InputState::kLeft;
    Frame();
    EXPECT_EQ(screen_->block.command, 0);  // the pressed picture first
    Frame();
    EXPECT_EQ(screen_->block.command, c.command);
  }
}

}  // namespace
}  // namespace hm
