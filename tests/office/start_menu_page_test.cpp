// The start menu page run by its screen, frame by frame, over the generated
// art, with the pointer and the keys set by the test.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/game_display.h"
#include "framework/game_path.h"
#include "framework/input_manager.h"
#include "framework/log.h"
#include "framework/panel_factory.h"
#include "framework/resource_types.h"
#include "host/headless/headless_host.h"
#include "league/league_tables.h"
#include "office/office_art.h"
#include "office/office_registry.h"
#include "office/start_menu_panel.h"
#include "office/start_menu_screen.h"
#include "tests/framework/temp_folder.h"
#include "tests/office/page_test.h"

namespace hm {
namespace {

namespace sm = start_menu;

class StartMenuPageTest : public test::PageTest<StartMenuScreen> {
 protected:
  // The saved leagues go in a tree of the test's own, beside the art.
  void SetUp() override {
    PageTest::SetUp();
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(test::LinkGeneratedArt(folder_.path(), &error)) << error;
    std::filesystem::create_directories(folder_ / "game" / "data");
    SetGameRoot(folder_.path());
    // Not the video and the song: this tree holds only the generated art.
    unheeded_ = {"AVIPlayer", "stadium.wav"};
    RegisterOfficeScreensAndPanels();
  }

  // Saved leagues as far as the list sees them.
  void SaveLeagues(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      std::ofstream(folder_ / "game" / "data" / (std::string(name) + ".TMS")) << "teams";
    }
  }
  // Enters the screen and clicks the notice away.
  void Start() {
    screen_ = std::make_unique<StartMenuScreen>();
    screen_->Enter();
    Frame();
    Click(600, 470);
  }

  // The page reads the pointer where the cursor was last drawn: it rests
  // there a frame before the click, and the screen takes the command on the
  // frame after.
  void Point(int x, int y) {
    input_->x = x;
    input_->y = y;
    Frame();
  }
  // The pointer stays long enough for the page to see it and to answer.
  void Rest(int x, int y) {
    Point(x, y);
    Frame();
    Frame();
  }
  void Click(int x, int y, uint16_t button = InputState::kLeft) {
    Point(x, y);
    input_->click = button;
    Frame();
    Frame();
    Frame();
  }
  StartMenuPanel* Page() {
    PanelList::Iterator it(display_->Panels());
    while (Panel* p = it.Next()) {
      if (auto* page = dynamic_cast<StartMenuPanel*>(p)) return page;
    }
    return nullptr;
  }
  StartMenuCommandBlock& Block() { return screen_->Block(); }
  std::string League() const { return screen_->Block().league_name.data(); }
  std::string GM() const { return screen_->Block().gm_name.data(); }

  // Whether the last frame shows the cursor picture at the pointer.
  bool ShowsCursor(const ResourceRef& ref) {
    std::unique_ptr<ResourceImage> picture = display_->LoadImage(&ref);
    const Image* image = picture ? picture->Get() : nullptr;
    if (image == nullptr) return false;
    const host::CapturedFrame& frame = host_.LastFrame();
    for (int y = 0; y < image->Height(); ++y) {
      for (int x = 0; x < image->Width(); ++x) {
        const uint8_t p = image->GetPixel(x, y);
        const int fx = input_->x + x, fy = input_->y + y;
        if (p != 0 && fx < 640 && fy < 480 && frame.At(fx, fy) != p) return false;
      }
    }
    return true;
  }
  // Pixels of the caption's colour in the strip under the choices.
  int CaptionPixels() {
    int n = 0;
    for (int y = 445; y < 470; ++y) {
      for (int x = 200; x < 440; ++x) n += host_.LastFrame().At(x, y) == 68;
    }
    return n;
  }

  TempFolder folder_{"hm-start-page"};
};

TEST_F(StartMenuPageTest, TheNamesTakeOnlyWhatALeagueAndAPersonAreCalled) {
  Start();
  Click(500, 25);  // CUSTOM LEAGUE
  ASSERT_EQ(Block().page, sm::kNameEntryPage);
  ASSERT_EQ(Page()->ActiveField(), 1);
  struct Step {
    const char* typed;
    const char* league;
    const char* gm;
    int field;
  };
  const Step steps[] = {
      {"\r", "", "", 2},                        // Enter on an empty name moves on
      {"\r", "", "", 2},                        // and with names missing does nothing
      {"\b", "", "", 2},                        // backspace on nothing
      {"Lee", "", "Lee", 2},
      {"\b\b\b\b", "", "", 2},
      {"Jo 2 Ann-Marie", "", "Jo  AnnMarie", 2},  // letters and spaces only
      {"abcdefghijk", "", "Jo  AnnMarieabcdefg", 2},  // 19 at most
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.typed);
    Type(s.typed);
    EXPECT_EQ(League(), s.league);
    EXPECT_EQ(GM(), s.gm);
    EXPECT_EQ(Page()->ActiveField(), s.field);
    EXPECT_EQ(Block().command, 0);
    EXPECT_EQ(screen_->ExitCode(), 0);
  }
  Click(300, 192);  // the league name's field
  ASSERT_EQ(Page()->ActiveField(), 1);
  const Step league_steps[] = {
      {"Ab1.c_", "Abc", "Jo  AnnMarieabcdefg", 1},
      {"defghij", "Abcdefgh", "Jo  AnnMarieabcdefg", 1},  // 8 letters at most
      {"\b", "Abcdefg", "Jo  AnnMarieabcdefg", 1},
      {" ", "Abcdefg", "Jo  AnnMarieabcdefg", 1},  // no space in a league name
      {"\r", "Abcdefg", "Jo  AnnMarieabcdefg", 2},
  };
  for (const Step& s : league_steps) {
    SCOPED_TRACE(s.typed);
    Type(s.typed);
    EXPECT_EQ(League(), s.league);
    EXPECT_EQ(GM(), s.gm);
    EXPECT_EQ(Page()->ActiveField(), s.field);
  }
  // Enter with both names: a new custom league under that name.
  Type("\r");
  EXPECT_EQ(screen_->ExitCode(), sm::kExitNewLeague);
  EXPECT_EQ(g_league.block.Path(LeaguePath::kBase), "game/data/Abcdefg");
  EXPECT_EQ(g_league.block.header.gm_name.Str(), "Jo  AnnMarieabcdefg");
  EXPECT_EQ(g_league.league_setup_mode, sm::kCustomLeague);
}

// The notice gives way on its clock in one frame and the page shows in the
// next; a click polled in that next frame was made while the notice was on
// screen, so it only ends the notice: LOAD LEAGUE under the pointer stays
// shut. A click on the page's second frame opens it.
TEST_F(StartMenuPageTest, TheClickThatEndsTheNoticeDoesNothingOnThePage) {
  SaveLeagues({"ALPHA"});
  screen_ = std::make_unique<StartMenuScreen>();
  screen_->Enter();
  Point(100, 150);
  ASSERT_FALSE(Page()->IsVisible());
  screen_->NoticeBlock().command = sm::kNoticeOver;  // as the notice's clock writes it
  input_->click = InputState::kLeft;
  Frame();
  ASSERT_TRUE(Page()->IsVisible());
  Frame();
  Frame();
  EXPECT_EQ(Block().page, sm::kMainPage);
  Click(100, 150);
  EXPECT_EQ(Block().page, sm::kLeagueListPage);
}

TEST_F(StartMenuPageTest, CloseGoesBackAndTheNamesStay) {
  Start();
  Click(300, 25);  // DEFAULT LEAGUE
  Type("Solo");
  Click(350, 270);  // close
  EXPECT_EQ(Block().page, sm::kMainPage);
  Click(300, 25);
  EXPECT_EQ(Block().page, sm::kNameEntryPage);
  EXPECT_EQ(League(), "Solo");
  Type("x");
  EXPECT_EQ(League(), "Solox");
}

TEST_F(StartMenuPageTest, TheListScrollsOnlyAsFarAsItsLeaguesGo) {
  struct Case {
    int leagues;
    int downs;
    int row;
    int scroll;
  };
  const Case cases[] = {
      {3, 5, 2, 0},   // down stops at the last entry
      {5, 9, 4, 0},
      {8, 4, 4, 0},   // the bar goes down first,
      {8, 9, 4, 3},   // then the list scrolls until the last entry is in the last row
  };
  const char* names[] = {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT", "GOLF", "HOTEL"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.leagues) + " leagues, " + std::to_string(c.downs) + " down");
    for (int i = 0; i < c.leagues; ++i) SaveLeagues({names[i]});
    Start();
    Click(100, 150);  // LOAD LEAGUE
    ASSERT_EQ(Block().league_count, c.leagues);
    for (int i = 0; i < c.downs; ++i) Click(419, 291);
    EXPECT_EQ(Page()->CursorRow(), c.row);
    EXPECT_EQ(Page()->ScrollOffset(), c.scroll);
    // Up undoes it: the bar first, then the list.
    for (int i = 0; i < c.row + c.scroll; ++i) Click(419, 170);
    EXPECT_EQ(Page()->CursorRow(), 0);
    EXPECT_EQ(Page()->ScrollOffset(), 0);
    // A click below the last entry picks the last entry.
    Click(300, 275);
    EXPECT_EQ(Page()->CursorRow(), std::min(c.leagues, 5) - 1);
    screen_->Leave();
    screen_.reset();
  }
}

TEST_F(StartMenuPageTest, DeletingTheFirstRowShowsTheNextLeagueThere) {
  SaveLeagues({"ALPHA", "BRAVO", "CHARLIE"});
  Start();
  Click(100, 150);
  Click(300, 291);  // delete ALPHA: the question first
  EXPECT_EQ(Block().page, start_menu::kDeletePage);
  EXPECT_EQ(Block().league_count, 3);
  Click(300, 209);  // yes
  EXPECT_EQ(Block().league_count, 2);
  EXPECT_STREQ(Block().league_list[0].data(), "BRAVO");
  EXPECT_STREQ(Block().league_list[2].data(), "");
  EXPECT_EQ(Page()->CursorRow(), 0);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "game" / "data" / "ALPHA.TMS"));
}

TEST_F(StartMenuPageTest, AnEmptyListLoadsAndDeletesNothing) {
  Start();
  Click(100, 150);
  ASSERT_EQ(Block().page, sm::kLeagueListPage);
  for (int x : {220, 300}) {
    Point(x, 291);
    input_->click = InputState::kLeft;
    Frame();
    EXPECT_EQ(Page()->Pending(), StartMenuPanel::kPendingNone);
    Frame();
    EXPECT_EQ(Block().command, 0);
    EXPECT_EQ(screen_->ExitCode(), 0);
  }
  Click(300, 200);
  EXPECT_EQ(Page()->CursorRow(), 0);
}

// Only a file of the typed name's header makes the name taken; a folder
// of that name is no league.
TEST_F(StartMenuPageTest, AFolderNamedLikeALeagueHeaderIsNoLeague) {
  screen_ = std::make_unique<StartMenuScreen>();
  std::strcpy(Block().league_name.data(), "ALPHA");
  const std::filesystem::path lge = folder_ / "game" / "data" / "ALPHA.LGE";
  EXPECT_FALSE(screen_->LeagueExists());
  std::filesystem::create_directories(lge / "inside");
  EXPECT_FALSE(screen_->LeagueExists());
  std::filesystem::remove_all(lge);
  std::ofstream(lge) << "header";
  EXPECT_TRUE(screen_->LeagueExists());
}

TEST_F(StartMenuPageTest, TheHandAndTheCaptionShowOnlyOverTheChoicesOfTheMainPage) {
  SaveLeagues({"ALPHA"});
  Start();
  Rest(620, 300);
  EXPECT_TRUE(ShowsCursor(office_art::kArrowCursor));
  EXPECT_EQ(CaptionPixels(), 0);
  Rest(100, 150);  // over LOAD LEAGUE
  EXPECT_TRUE(ShowsCursor(office_art::kHandCursor));
  EXPECT_GT(CaptionPixels(), 20);
  Click(100, 150);
  // The list shows no caption; the hand stays while the pointer is still
  // over the LOAD LEAGUE region, and the arrow comes back once it leaves.
  ASSERT_EQ(Block().page, sm::kLeagueListPage);
  EXPECT_EQ(CaptionPixels(), 0);
  EXPECT_TRUE(ShowsCursor(office_art::kHandCursor));
  Rest(620, 300);
  EXPECT_TRUE(ShowsCursor(office_art::kArrowCursor));
  // Load shows its pressed button for a frame, then the stopwatch while the
  // league loads.
  Point(220, 291);
  input_->click = InputState::kRight;
  Frame();
  EXPECT_EQ(Page()->Pending(), StartMenuPanel::kPendingLoad);
  Frame();
  Frame();
  EXPECT_TRUE(ShowsCursor(office_art::kWaitCursor));
}

}  // namespace
}  // namespace hm
