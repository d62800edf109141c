// The game menu through the real application: a saved league is loaded
// from the start menu, F1 in the office opens the menu, the general
// manager's options are set and saved with the league, the list of saved
// leagues is opened and closed, the keys move the selection and Enter goes
// back to the office. Each page is saved as a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/bytes.h"
#include "league/budget_records.h"
#include "office/game_menu_panel.h"
#include "office/game_menu_screen.h"
#include "tests/e2e/saved_league.h"

namespace hm {
namespace {

namespace gm = game_menu;

class GameMenuFlow : public test::SavedLeagueFlow {
 protected:
  GameMenuFlow() : SavedLeagueFlow("game_menu", "MENU", 4, 17) {}

  // The header bytes of the saved league's .LGE file.
  std::vector<uint8_t> SavedHeader() const {
    std::vector<uint8_t> lge;
    EXPECT_TRUE(ReadWholeFile(Data("MENU.LGE"), lge));
    return lge;
  }
  // A box drawn over the menu hides the lit item it opened from whole: the
  // item under the pointer is lit, its letters all where the box will be;
  // once the box is open none of them shows.
  void ClickLitItemUnder(int item_x, int item_y, int x, int y, int w, int h) {
    auto lit = [x, y, w, h](const host::CapturedFrame& frame, int* inside, int* outside) {
      const uint8_t ink = 1 + GameMenuPanel::kSelectedColour;  // the glyphs' pixels are 1
      *inside = *outside = 0;
      for (int py = 0; py < frame.height; ++py) {
        for (int px = 0; px < frame.width; ++px) {
          if (frame.At(px, py) != ink) continue;
          const bool under = px >= x && px < x + w && py >= y && py < y + h;
          ++*(under ? inside : outside);
        }
      }
    };
    MoveTo(item_x, item_y);
    host_.At(frame_, [lit, x, y](const host::CapturedFrame& frame) {
      int inside = 0, outside = 0;
      lit(frame, &inside, &outside);
      EXPECT_GT(inside, 0) << "no lit item under the pointer where the box at " << x << "," << y << " opens";
      EXPECT_EQ(outside, 0) << "pixels of the lit item outside the box at " << x << "," << y;
    });
    Click(item_x, item_y);
    Wait(3);
    host_.At(frame_, [lit, x, y](const host::CapturedFrame& frame) {
      int inside = 0, outside = 0;
      lit(frame, &inside, &outside);
      EXPECT_EQ(outside, 0) << "pixels of the lit item outside the box at " << x << "," << y;
    });
  }
};

TEST_F(GameMenuFlow, OptionsAreSavedWithTheLeagueAndEnterGoesBackToTheOffice) {
  LoadTheLeague();
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kGMOffice); });
  Key(host::scan::kF1);
  Wait(4);
  Capture("01-menu");
  Check([] {
    ASSERT_NE(ScreenOf<GameMenuScreen>(), nullptr);
    EXPECT_EQ(ScreenOf<GameMenuScreen>()->Speed(), kClockStopped);
    ASSERT_NE(PageOf<GameMenuPanel>(), nullptr);
    EXPECT_EQ(PageOf<GameMenuPanel>()->Selected(), GameMenuPanel::kSaveGame);
  });

  ClickLitItemUnder(318, 220, 157, 88, 326, 152);  // GM OPTIONS
  Capture("02-options");
  Check([] { EXPECT_EQ(ScreenOf<GameMenuScreen>()->Block().page, gm::kOptionsPage); });
  Click(427, 130);  // roster: on
  Click(427, 144);  // draft: on
  Click(427, 191);  // games: on
  Click(214, 191);  // games: off again
  Click(427, 191);  // and on
  Wait(2);
  Capture("03-options-on");
  Click(320, 219);  // OK
  Wait(3);
  Check([] {
    const GameMenuCommandBlock& block = ScreenOf<GameMenuScreen>()->Block();
    EXPECT_EQ(block.page, gm::kMenuPage);
    const LeagueHeader& header = g_league.block.header;
    EXPECT_EQ(header.computer_roster, 1);
    EXPECT_EQ(header.computer_drafts, 1);
    EXPECT_EQ(header.simulate_games, 1);
  });
  Check([this] {
    const std::vector<uint8_t> lge = SavedHeader();
    ASSERT_GE(lge.size(), 106u);
    EXPECT_EQ(lge[86], 0);  // not saved yet
  });

  MoveTo(318, 120);
  host_.ScriptClick(frame_, 318, 120, 1);  // SAVE GAME: the notice first
  Check([] { EXPECT_EQ(PageOf<GameMenuPanel>()->Pending(), GameMenuPanel::kPendingSave); });
  Capture("04-saving");
  Wait(3);
  Capture("05-saved");
  Check([this] {
    EXPECT_EQ(ScreenOf<GameMenuScreen>()->Block().message, "The game is saved.");
    EXPECT_EQ(PageOf<GameMenuPanel>()->Pending(), GameMenuPanel::kPendingNone);
    const std::vector<uint8_t> lge = SavedHeader();
    ASSERT_GE(lge.size(), 106u);
    EXPECT_EQ(lge[86], 1);
    EXPECT_EQ(lge[79], 1);
    EXPECT_EQ(lge[82], 1);
    // The menu stopped the clock; the save keeps the speed it ran at.
    EXPECT_EQ(ScreenOf<GameMenuScreen>()->Speed(), kClockStopped);
  });

  ClickLitItemUnder(318, 170, 182, 155, 254, 152);  // LOAD LEAGUE
  Capture("06-league-list");
  Check([] {
    const GameMenuCommandBlock& block = ScreenOf<GameMenuScreen>()->Block();
    EXPECT_EQ(block.page, gm::kLeagueListPage);
    ASSERT_EQ(block.league_count, 1);
    EXPECT_STREQ(block.league_list[0].data(), "MENU");
  });
  Click(419, 291);  // down: one league, the cursor stays
  Wait(2);
  Check([] { EXPECT_EQ(PageOf<GameMenuPanel>()->CursorRow(), 0); });
  Click(370, 290);  // CANCEL
  Wait(3);
  Capture("07-back-to-menu");
  Check([] {
    EXPECT_EQ(ScreenOf<GameMenuScreen>()->Block().page, gm::kMenuPage);
    EXPECT_EQ(ScreenOf<GameMenuScreen>()->Block().league_count, 0);
  });

  MoveTo(5, 5);  // off the items: the keys choose
  Key(host::scan::kUp);  // from LOAD LEAGUE up to SAVE GAME
  Key(host::scan::kUp);  // and round to EXIT GAME
  Wait(1);
  Check([] { EXPECT_EQ(PageOf<GameMenuPanel>()->Selected(), GameMenuPanel::kExitGame); });
  Key(host::scan::kDown);  // round to SAVE GAME
  Key(host::scan::kDown);
  Key(host::scan::kDown);
  Key(host::scan::kDown);  // BACK TO GAME
  Wait(1);
  Capture("08-back-to-game-selected");
  Check([] { EXPECT_EQ(PageOf<GameMenuPanel>()->Selected(), GameMenuPanel::kBackToGame); });
  Key(host::scan::kReturn);
  Wait(6);
  Capture("09-office-again");
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kGMOffice);
    EXPECT_EQ(g_league.block.header.computer_roster, 1);
  });
  Run();
}

TEST_F(GameMenuFlow, AnotherSavedLeagueLoadsFromTheList) {
  test::CreateSavedLeague("OTHER", 9, "O.THER", 29);
  LoadTheLeague();
  Key(host::scan::kF1);
  Wait(4);
  Click(318, 170);  // LOAD LEAGUE
  Wait(3);
  Check([] {
    const GameMenuCommandBlock& block = ScreenOf<GameMenuScreen>()->Block();
    ASSERT_EQ(block.league_count, 2);
    EXPECT_STREQ(block.league_list[0].data(), "MENU");
    EXPECT_STREQ(block.league_list[1].data(), "OTHER");
    EXPECT_EQ(g_league.block.header.user_club, 4);
  });
  Click(300, 188 + 18 + 8);  // the second row
  Wait(2);
  Capture("10-other-selected");
  Check([] { EXPECT_EQ(PageOf<GameMenuPanel>()->CursorRow(), 1); });
  Click(227, 291);  // LOAD
  Wait(10);
  Capture("11-other-league-office");
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kGMOffice);
    EXPECT_EQ(g_league.block.header.user_club, 9);
    EXPECT_EQ(g_league.block.header.gm_name.Str(), "O.THER");
  });
  Run();
}

// A save whose files the next load would refuse (here a stadium of 90,000
// seats, more than the load takes) is written all the same, and the menu
// says so at once in the load's own words, while the user can still play.
TEST_F(GameMenuFlow, ASaveTheLoadWouldRefuseIsWrittenAndShownAtOnce) {
  LoadTheLeague();
  Key(host::scan::kF1);
  Wait(4);
  Check([this] {
    ASSERT_EQ(CurrentId(), screen_id::kGameMenu);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(Data("TMP_LGE.BUD"), bytes));
    BudgetRecord budget;
    ASSERT_TRUE(ReadRecord(bytes, 0, budget));
    budget.seats = 90000;
    ASSERT_TRUE(WriteFileAtomic(Data("TMP_LGE.BUD"), RecordBytes(budget)));
  });
  Click(318, 120);  // SAVE GAME
  Wait(4);
  Capture("14-saved-but-refused");
  Check([this] {
    EXPECT_EQ(ScreenOf<GameMenuScreen>()->Block().message,
              "The game is saved, but it could not be loaded again:\ngame/data/MENU.BUD: seats is 90000, not 0 to "
              "85000");
    std::vector<uint8_t> saved, working;
    ASSERT_TRUE(ReadWholeFile(Data("MENU.BUD"), saved));
    ASSERT_TRUE(ReadWholeFile(Data("TMP_LGE.BUD"), working));
    EXPECT_EQ(saved, working);
  });
  Run();
}

// While the options box or the league list stands over the menu, the keys
// do not reach the menu rows behind it: Up and Return in the options box
// would open the league list, and three Downs and Return would end the
// program with the day unsaved.
TEST_F(GameMenuFlow, KeysDoNotReachTheMenuBehindABox) {
  LoadTheLeague();
  Key(host::scan::kF1);
  Wait(4);
  Click(318, 220);  // GM OPTIONS
  Wait(3);
  MoveTo(5, 5);
  Key(host::scan::kUp);
  Key(host::scan::kReturn);
  Wait(3);
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kGameMenu);
    EXPECT_EQ(ScreenOf<GameMenuScreen>()->Block().page, gm::kOptionsPage);
  });
  for (int i = 0; i < 3; ++i) Key(host::scan::kDown);
  Key(host::scan::kReturn);
  Wait(3);
  Capture("12-keys-over-options");
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kGameMenu);
    EXPECT_EQ(ScreenOf<GameMenuScreen>()->Block().page, gm::kOptionsPage);
    EXPECT_EQ(PageOf<GameMenuPanel>()->Selected(), GameMenuPanel::kGMOptions);
  });
  Click(320, 219);  // OK
  Wait(3);

  Click(318, 170);  // LOAD LEAGUE
  Wait(3);
  MoveTo(5, 5);
  for (int i = 0; i < 3; ++i) Key(host::scan::kDown);
  Key(host::scan::kReturn);
  Wait(3);
  Capture("13-keys-over-list");
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kGameMenu);
    EXPECT_EQ(ScreenOf<GameMenuScreen>()->Block().page, gm::kLeagueListPage);
    EXPECT_EQ(PageOf<GameMenuPanel>()->Selected(), GameMenuPanel::kLoadLeague);
  });
  Click(370, 290);  // CANCEL
  Wait(3);
  // Back on the menu the keys work it again.
  Key(host::scan::kDown);
  Wait(1);
  bool menu_still_open = false;
  Check([&menu_still_open] {
    ASSERT_EQ(CurrentId(), screen_id::kGameMenu);
    EXPECT_EQ(ScreenOf<GameMenuScreen>()->Block().page, gm::kMenuPage);
    EXPECT_EQ(PageOf<GameMenuPanel>()->Selected(), GameMenuPanel::kGMOptions);
    menu_still_open = true;
  });
  Run();
  EXPECT_TRUE(menu_still_open) << "the program ended before the flow did";
}

}  // namespace
}  // namespace hm
