// The navigation-bar page base over the generated art: a test page with the
// standard bar, run frame by frame (clicks, hovers, the bar's adjustment to
// the office it was opened from, the club's colours), and pictures of the
// page over club backdrops and of plays drawn on the chalkboard.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/display.h"
#include "framework/game_display.h"
#include "framework/game_path.h"
#include "framework/input_manager.h"
#include "framework/log.h"
#include "framework/panel_factory.h"
#include "framework/resource_types.h"
#include "framework/screen_catalogue.h"
#include "framework/sound_channel.h"
#include "host/headless/headless_host.h"
#include "playbook/defense_setup.h"
#include "playbook/game_plan.h"
#include "playbook/nav_bar_panel.h"
#include "playbook/offense_setup.h"
#include "playbook/play_selection_panel.h"
#include "playbook/play_setup.h"
#include "playbook/play_tables.h"
#include "playbook/playbook_art.h"
#include "tests/playbook/page_fixture.h"

namespace hm {
namespace {

using test::g_quarter;
using test::kQuarterInPlay;

class NavBarPageTest : public test::PlayPageTest<NavBarPanel> {
 protected:
  void Open(int club = 3, const NavBarButtonDef* list = nav_bar::StandardBar().data(),
            const ResourceRef* palette = &playbook_art::kPlayselPalette) {
    page_.reset();
    page_ = std::make_unique<NavBarPanel>(club, list, palette);
    page_->Attach(&block_);
  }
  std::array<int, 9> BarCommands() {
    std::array<int, 9> c{};
    for (int i = 0; i < 9; ++i) c[size_t(i)] = page_->Button(i).command;
    return c;
  }
};

TEST_F(NavBarPageTest, OneCommandPerClickOnRelease) {
  Open();
  // Held: nothing yet, whatever the frames.
  MoveTo(95, 20);
  input_->held = InputState::kLeft;
  for (int i = 0; i < 4; ++i) {
    Frame();
    EXPECT_EQ(block_.command, nav_bar::kNoCommand);
  }
  input_->held = 0;
  Frame();
  EXPECT_EQ(block_.command, nav_bar::kRoster);
  EXPECT_EQ(page_->Button(2).state, 1);
  block_.command = nav_bar::kNoCommand;
  for (int i = 0; i < 3; ++i) Frame();  // one command per click
  EXPECT_EQ(block_.command, nav_bar::kNoCommand);
  // Pressed on one button, released on another: the one under the pointer.
  MoveTo(30, 20);
  input_->held = InputState::kLeft;
  Frame();
  MoveTo(160, 30);
  input_->held = 0;
  Frame();
  EXPECT_EQ(block_.command, nav_bar::kSchedule);
  // The right button clicks too, and the page keeps that it was the right.
  EXPECT_FALSE(page_->RightButton());
  Click(540, 20, InputState::kRight);
  EXPECT_EQ(block_.command, nav_bar::kLeaveComputer);
  EXPECT_TRUE(page_->RightButton());
  // A click on no button, or on a removed one, writes nothing.
  block_.command = nav_bar::kNoCommand;
  Click(300, 300);
  Click(220, 20);  // scouting: removed in the contract office
  EXPECT_EQ(block_.command, nav_bar::kNoCommand);
  // A new page does not take a press begun on the last one.
  MoveTo(95, 20);
  input_->held = InputState::kLeft;
  Frame();
  Open();
  input_->held = 0;
  Frame();
  EXPECT_EQ(block_.command, nav_bar::kNoCommand);
}

TEST_F(NavBarPageTest, EachReturnScreenAdjustsTheBar) {
  struct Case {
    int word;
    int quarter;
    std::array<int, 9> commands;
    int word_after;
  };
  const std::array<int, 9> office = {204, 1, 2, 3, 199, 0, 6, 0, 0};
  std::vector<Case> cases = {
      {9, kQuarterInPlay, office, 9},
      {14, kQuarterInPlay, office, 14},
      {15, kQuarterInPlay, {204, 0, 0, 0, 0, 0, 0, 201, 171}, 15},
      {15, 5, {204, 0, 0, 0, 0, 0, 203, 0, 0}, 15},
      {18, kQuarterInPlay, {204, 0, 2, 3, 4, 5, 0, 0, 171}, 18},
      {21, kQuarterInPlay, {204, 0, 2, 3, 4, 5, 0, 0, 171}, 21},
      {24, kQuarterInPlay, {204, 1, 2, 3, 0, 0, 6, 0, 0}, 24},
      {27, kQuarterInPlay, {204, 0, 2, 3, 0, 0, 6, 0, 0}, 27},
      {35, kQuarterInPlay, {204, 0, 2, 3, 0, 0, 6, 0, 0}, 35},
  };
  for (int other : {0, 6, 16, 17, 20, 22, 26, 33, 34, 36, 200}) {
    cases.push_back({other, kQuarterInPlay, office, 7});
  }
  for (const Case& c : cases) {
    GameSoundOptions().return_screen_word = uint16_t(c.word);
    g_quarter = c.quarter;
    Open();
    EXPECT_EQ(BarCommands(), c.commands) << "word " << c.word << " quarter " << c.quarter;
    EXPECT_EQ(GameSoundOptions().return_screen_word, c.word_after) << c.word;
    for (int i = 0; i < 9; ++i) {
      // A removed button has no pictures; every other has both.
      EXPECT_EQ(page_->Button(i).normal != nullptr, c.commands[size_t(i)] != 0) << c.word << " " << i;
      EXPECT_EQ(page_->Button(i).highlighted != nullptr, c.commands[size_t(i)] != 0) << c.word << " " << i;
    }
  }
  // Pre-game before the fourth quarter is over: button 7 leads to the
  // depth chart and can be clicked; a page that sets its buttons again
  // takes it off.
  GameSoundOptions().return_screen_word = 15;
  g_quarter = kQuarterInPlay;
  Open();
  Click(415, 20);
  EXPECT_EQ(block_.command, nav_bar::kComputerDepthChart);
  page_->SetButtons(nav_bar::StandardBar().data(), nullptr);
  EXPECT_EQ(page_->Button(7).command, 0);
  // A page whose second button is 186 keeps its bar in the offices.
  std::array<NavBarButtonDef, 10> own = nav_bar::StandardBar();
  own[1].command = nav_bar::kKeepBarSecond;
  GameSoundOptions().return_screen_word = 9;
  Open(3, own.data());
  EXPECT_EQ(BarCommands(), (std::array<int, 9>{204, 186, 2, 3, 4, 5, 6, 0, 171}));
}

TEST_F(NavBarPageTest, ButtonSevenAndTheGroup) {
  // Eight buttons or fewer keep button 7 (and the arrow when hovering).
  std::array<NavBarButtonDef, 10> eight = nav_bar::StandardBar();
  eight[8] = NavBarButtonDef{};
  GameSoundOptions().return_screen_word = 24;
  Open(3, eight.data());
  EXPECT_EQ(page_->ButtonCount(), 8);
  EXPECT_EQ(page_->Button(7).command, nav_bar::kEmail);
  MoveTo(415, 20);
  EXPECT_EQ(NavBarPanel::HoverSlot(), 0);
  Click(415, 20);
  EXPECT_EQ(block_.command, nav_bar::kEmail);
  // A radio group past the bar: commands 25-29 at 15-19 spare themselves
  // (command - 10 is their index), so a second click flips one off again.
  std::vector<NavBarButtonDef> group(nav_bar::StandardBar().begin(), nav_bar::StandardBar().end() - 1);
  const ResourceRef* picture = nav_bar::BarPicture(1, false);
  for (int i = 9; i < 20; ++i) {
    group.push_back({1, int16_t(i >= 15 ? i + 10 : 100 + i), int16_t(62 * (i - 9)), 300, 0, picture,
                     picture});
  }
  group.push_back({});
  Open(3, group.data());
  Click(62 * 6 + 5, 305);  // index 15, command 25
  EXPECT_EQ(block_.command, 25);
  EXPECT_EQ(page_->Button(15).state, 1);
  Click(62 * 7 + 5, 305);  // index 16 clears 15
  EXPECT_EQ(page_->Button(15).state, 0);
  EXPECT_EQ(page_->Button(16).state, 1);
  Click(62 * 7 + 5, 305);  // spared by the group, flipped off by the click
  EXPECT_EQ(page_->Button(16).state, 0);
  Click(62 * 1 + 5, 305);  // index 10, command 110: always ends selected
  Click(62 * 1 + 5, 305);
  EXPECT_EQ(page_->Button(10).state, 1);
  // Lists past 100 buttons stop at 100.
  std::vector<NavBarButtonDef> many(70, NavBarButtonDef{0, 50, 0, 400, 0, picture, picture});
  many.push_back({});
  page_->SetButtons(many.data(), many.data());
  EXPECT_EQ(page_->ButtonCount(), nav_bar::kMaxButtons);
}

TEST_F(NavBarPageTest, HoverCursorsNameThePageUnderThePointer) {
  struct Case {
    int word;
    int quarter;
    int x;
    int slot;
  };
  const Case cases[] = {
      {24, kQuarterInPlay, 30, 5},   // budget
      {24, kQuarterInPlay, 95, 4},   // roster
      {24, kQuarterInPlay, 160, 1},  // schedule
      {18, kQuarterInPlay, 220, 6},  // scouting
      {9, kQuarterInPlay, 220, 8},   // the stadium from the office's room 9
      {18, kQuarterInPlay, 285, 10}, // play editor
      {24, kQuarterInPlay, 350, 3},  // personnel
      {15, 5, 350, 11},              // game results after the game
      {15, kQuarterInPlay, 415, 9},  // the depth chart before it
      {18, kQuarterInPlay, 480, 2},  // game plan
      {24, kQuarterInPlay, 540, 0},  // leave
      {24, kQuarterInPlay, 320, 0},  // nothing under the pointer
  };
  for (const Case& c : cases) {
    GameSoundOptions().return_screen_word = uint16_t(c.word);
    g_quarter = c.quarter;
    Open();
    MoveTo(c.x, 30);
    EXPECT_EQ(NavBarPanel::HoverSlot(), c.slot) << "word " << c.word << " x " << c.x;
  }
  // From room 7 the budget button leaves the cursor as it was.
  GameSoundOptions().return_screen_word = 7;
  Open();
  MoveTo(160, 30);
  MoveTo(30, 30);
  EXPECT_EQ(NavBarPanel::HoverSlot(), 1);
  // Every cursor slot has its picture.
  for (int slot = 0; slot < nav_bar::kCursorSlots; ++slot) {
    EXPECT_NE(display_->LoadImage(nav_bar::CursorPicture(slot)), nullptr) << slot;
  }
}

TEST_F(NavBarPageTest, ClubColoursTakeExactlyTheirEntries) {
  Palette board(256);
  for (int club : {0, 13, 29}) {
    display_->GamePalette().Target().FillAll(0);
    Open(club);
    Palette club_palette(256);
    ASSERT_TRUE(CopyPaletteResource(display_->GetResource(TeamBackdropPanel::BackdropPalette(club)),
                                    club_palette));
    ASSERT_TRUE(CopyPaletteResource(display_->GetResource(&playbook_art::kPlayselPalette), board));
    const Palette& shown = display_->GamePalette().Current();
    const Palette& target = display_->GamePalette().Target();
    for (int i = 0; i < 256; ++i) {
      const uint32_t want = IsClubBackdropEntry(i) ? club_palette.GetEntry(i) : board.GetEntry(i);
      EXPECT_EQ(shown.GetEntry(i), want) << "club " << club << " entry " << i;
      EXPECT_EQ(target.GetEntry(i), want) << "club " << club << " entry " << i;
    }
    EXPECT_TRUE(display_->GamePalette().IsDirty());
  }
  // The chalkboard lays no club's colours in.
  display_->GamePalette().Current().FillAll(0);
  Open(kChalkboardBackdrop);
  EXPECT_EQ(display_->GamePalette().Target().GetEntry(40), board.GetEntry(40));
}

TEST_F(NavBarPageTest, EveryBackdropIsThereInTheClubsEntries) {
  for (int backdrop = 0; backdrop <= kChalkboardBackdrop; ++backdrop) {
    const auto picture = display_->LoadImage(TeamBackdropPanel::BackdropPicture(backdrop));
    ASSERT_NE(picture, nullptr) << backdrop;
    const Image* image = picture->Get();
    ASSERT_EQ(image->Width(), 640);
    ASSERT_EQ(image->Height(), 480);
    if (backdrop == kChalkboardBackdrop) break;
    // Only what the page's palette takes from the club's (and white).
    int outside = 0;
    for (uint32_t i = 0; i < image->Size(); ++i) {
      const int p = image->Pixels()[i];
      outside += p != 1 && (p < kClubColourFirst || p > kClubColourLast);
    }
    EXPECT_EQ(outside, 0) << "club " << backdrop;
    Palette palette(256);
    EXPECT_TRUE(CopyPaletteResource(display_->GetResource(TeamBackdropPanel::BackdropPalette(backdrop)),
                                    palette));
  }
  EXPECT_EQ(TeamBackdropPanel::BackdropPicture(31), nullptr);
  EXPECT_EQ(TeamBackdropPanel::BackdropPalette(kChalkboardBackdrop), nullptr);
}

TEST_F(NavBarPageTest, PicturesOfTheBarOverClubBackdrops) {
  GameSoundOptions().return_screen_word = 24;
  for (int club : {0, 13, 29}) {
    Open(club);
    display_->GamePalette().Current().CopyFrom(display_->GamePalette().Target());
    MoveTo(100, 300);
    Click(95, 20);
    Save("bar_club_" + std::to_string(club));
    // The backdrop and the bar are on screen: the strip along the top in
    // the club's entries, the buttons in the shared ones.
    const uint8_t strip = display_->BackBuffer()[640 * 8 + 5];
    EXPECT_TRUE(strip >= kClubColourFirst && strip <= kClubColourLast) << int(strip);
    const uint8_t button = display_->BackBuffer()[640 * 36 + 56];
    EXPECT_TRUE(button > 0 && button <= 15) << int(button);
  }
}

TEST_F(NavBarPageTest, PlaysOnTheChalkboard) {
  Playbooks().Reset();
  IndexOffensePlays();
  IndexDefensePlays();
  auto page = std::make_unique<PlaySelectionPanel>(kChalkboardBackdrop, nullptr,
                                                  &playbook_art::kPlayselPalette);
  ASSERT_NE(page->NormalFont(), nullptr);
  ASSERT_NE(page->NarrowFont(), nullptr);
  display_->GamePalette().Current().CopyFrom(display_->GamePalette().Target());
  PlayDiagram& diagram = page->Diagram();
  // A run, a pass, a screen and a punt, each the first fit of its kind.
  const auto fits = BuiltInPlayTables().offensePlayFits;
  std::vector<PlayFit> shown;
  for (auto want : {std::pair{0, 60}, std::pair{62, kFirstScreenPlay}, std::pair{kFirstScreenPlay, 472},
                    std::pair{kFirstKickPlay, 485}}) {
    for (const PlayFit& f : fits) {
      if (f.play >= want.first && f.play < want.second) {
        shown.push_back(f);
        break;
      }
    }
  }
  ASSERT_EQ(shown.size(), 4u);
  const PlayCall defence{0, 1, 28};  // three deep, four under
  // Large drawings two by two, then small ones, each against the defence.
  for (bool large : {true, false}) {
    page->ClearDrawn();
    page->Render();
    for (size_t i = 0; i < shown.size(); ++i) {
      const PlayFit& f = shown[i];
      const int left = 320 * int(i % 2), top = 240 * int(i / 2);
      diagram.Geometry() = large ? DiagramGeometry{int16_t(left), int16_t(top), 160, 185, 55}
                                 : DiagramGeometry{int16_t(left), int16_t(top), 160, 150, 110};
      ClearPlayAssignments();
      PlaceOffense(f.formation, f.setWord);
      SetupDefenseForSnap(defence.formation, defence.set, defence.play, f.formation, f.setWord);
      ASSERT_TRUE(LoadPlayHeader(f.play, kHeaderAsRead));
      AdjustReceiverRoutes(kHeaderAsRead, f.formation, f.setWord, f.play);
      diagram.DrawDefenseMarks(defence.formation, defence.set, defence.play, f.formation, f.setWord);
      diagram.DrawDefenseRoutes(f.setWord, defence.play, kAllSlots, f.formation);
      diagram.DrawOffenseRoutes(f.setWord, kAllSlots, 0);
      diagram.DrawOffenseMarks(f.formation, f.setWord);
      page->DiagramWriter().SetTarget(diagram.Target());
      page->DiagramWriter().SetFont(page->NormalFont());
      page->DiagramWriter().DrawTextCentered(BuiltInPlayTables().offensePlayInfo[size_t(f.play)].name,
                                            left + 160, top + 215);
    }
    Save(large ? "chalkboard_large" : "chalkboard_small");
    int chalk = 0;
    for (int i = 0; i < 640 * 480; ++i) chalk += display_->BackBuffer()[i] == 245;
    EXPECT_GT(chalk, 100);
  }
  page.reset();
  Playbooks().Reset();
}

}  // namespace
}  // namespace hm
