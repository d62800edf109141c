// The game menu (screen 3), opened with F1 from any room on which the
// season's clock runs. Here the league is saved, another saved league is
// loaded, the general manager's three options are set, or the program ends.
// The clock stands still while the menu is open and runs on at its old speed
// when the user goes back to the game.
//
// The menu page leaves a command in the screen's block; the screen's tick
// carries it out and leaves a message in the block when it failed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/screen_catalogue.h"
#include "season/season_calendar_screen.h"

namespace hm {

class Panel;

namespace game_menu {

// The page's states.
inline constexpr uint8_t kMenuPage = 0;
inline constexpr uint8_t kLeagueListPage = 12;
inline constexpr uint8_t kOptionsPage = 14;

// Commands of the game menu page.
inline constexpr uint16_t kBackToGame = 1;
inline constexpr uint16_t kSave = 2;
inline constexpr uint16_t kShowList = 3;
inline constexpr uint16_t kLoadSelected = 4;
inline constexpr uint16_t kCloseList = 5;
inline constexpr uint16_t kLeaveOptions = 6;
inline constexpr uint16_t kShowOptions = 7;
inline constexpr uint16_t kExitGame = 8;

// The screen's exit requests.
inline constexpr uint16_t kExitEnd = 12;
inline constexpr uint16_t kExitBack = 13;    // to the room in the return-screen word
inline constexpr uint16_t kExitLoaded = 14;  // to the office of the loaded league

inline constexpr int kListEntries = 100;
inline constexpr int kNameBytes = 50;
// The page's list shows this many rows; the current league is put among them.
inline constexpr int kShownRows = 5;

}  // namespace game_menu

// Shared with the game menu page (panel 2). Names are zero-terminated.
struct GameMenuCommandBlock : CommandBlock {
  uint8_t page = game_menu::kMenuPage;
  uint8_t league_count = 0;
  std::array<std::array<char, game_menu::kNameBytes>, game_menu::kListEntries> league_list{};
  uint8_t selected_league = 0;
  // The general manager's options, as the league header keeps them.
  uint8_t roster_option = 0;    // the computer manages his roster
  uint8_t draft_option = 0;     // the computer makes his draft picks
  uint8_t simulate_option = 0;  // his games are simulated
  // Why the last command failed (a save, a load), shown until the next
  // command; empty when it did not.
  std::string message;
};

// The saved leagues as the menu lists them, sorted by name, with the current
// league (the base path buffer's) moved among the first five rows when it
// lies further down: it changes places with the first. Fills the block's
// list, count and selection.
void ListLeaguesCurrentFirst(GameMenuCommandBlock& block);

// The block's three options into the league header.
void StoreGMOptions(const GameMenuCommandBlock& block);

class GameMenuScreen : public SeasonCalendarScreen {
 public:
  GameMenuScreen();
  ~GameMenuScreen() override;

  // Takes the options from the header, stops the clock, lists the leagues
  // and shows the page.
  void Enter() override;
  // Restores the clock's speed and stores it with the options; back to the
  // game goes to the room the user came from, a load to the office.
  ScreenId Leave() override;
  // The page's command, then the calendar's tick (the clock stands still).
  void Tick() override;

  GameMenuCommandBlock& Block() { return block_; }
  uint8_t SavedSpeed() const { return saved_speed_; }

 private:
  void RunCommand(uint16_t command);
  // A failed write of the league that stopped the clock, shown on the page.
  void ShowWriteFailure();
  void Save();
  void LoadSelected();

  uint8_t saved_speed_ = kSecondPerSecond;
  Panel* panel_ = nullptr;
  GameMenuCommandBlock block_;
};

}  // namespace hm
