// The start menu screen (screen 2): the first screen after start-up. It shows
// the legal notice, then the start menu page, where a new league is named or
// a saved league is loaded or deleted, or the user leaves for an exhibition
// game or ends the program.
//
// The pages draw and read the mouse and keys; they leave a command in the
// screen's command block, and the screen's next tick acts on it: it lists,
// loads and deletes leagues and decides which page shows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/screen.h"
#include "framework/screen_catalogue.h"

namespace hm {

class Panel;
class SoundChannel;

namespace start_menu {

// The pages of the start menu panel.
inline constexpr uint8_t kMainPage = 0;
inline constexpr uint8_t kLeagueListPage = 12;
inline constexpr uint8_t kNameEntryPage = 13;
inline constexpr uint8_t kOverwritePage = 14;
inline constexpr uint8_t kDeletePage = 15;  // the question before a league is deleted

// League modes: what kind of league the named league becomes.
inline constexpr uint8_t kCustomLeague = '7';
inline constexpr uint8_t kDefaultLeague = 'B';

// Commands of the start menu panel.
inline constexpr uint16_t kCreateCustom = 1;   // the names are confirmed, league mode '7'
inline constexpr uint16_t kCreateDefault = 2;  // the same for any other mode
inline constexpr uint16_t kNameEntry = 3;      // a new league, or "no" to the question
inline constexpr uint16_t kShowList = 4;       // LOAD LEAGUE
inline constexpr uint16_t kExhibition = 5;
inline constexpr uint16_t kExit = 6;
inline constexpr uint16_t kLoad = 7;           // load the selected league
inline constexpr uint16_t kDelete = 8;         // ask whether the selected league goes
inline constexpr uint16_t kDeleteConfirmed = 10;  // yes: delete the selected league
inline constexpr uint16_t kDeleteRefused = 11;    // no: back to the list
inline constexpr uint16_t kBackToMenu = 9;     // cancel in the list, close in the name entry

// Commands of the legal notice panel.
inline constexpr uint16_t kNoticeTick = 1;
inline constexpr uint16_t kNoticeOver = 4;

// The screen's exit requests and the screens they lead to.
inline constexpr uint16_t kExitEnd = 5;         // the program ends
inline constexpr uint16_t kExitNewLeague = 6;   // to the new-league set-up (screen 5)
inline constexpr uint16_t kExitLoaded = 7;      // to the office (screen 7)
inline constexpr uint16_t kExitExhibition = 8;  // to the exhibition set-up (screen 6)

inline constexpr int kListEntries = 100;
inline constexpr int kNameBytes = 50;
inline constexpr int kGMNameBytes = 51;
inline constexpr int kMaxLeagueNameLetters = 8;
inline constexpr int kMaxGMNameCharacters = 19;

}  // namespace start_menu

// Shared with the legal notice panel (panel 71).
// Its command: 1 a tick of the notice, 4 the notice is over.
struct LegalNoticeCommandBlock : CommandBlock {
  uint16_t counter = 0;  // 2 when the screen is entered, + 1 on each command 1
};

// Shared with the start menu panel (panel 0). Names are zero-terminated.
// The command is one of start_menu::k...; the screen clears it as it acts.
struct StartMenuCommandBlock : CommandBlock {
  uint8_t page = start_menu::kMainPage;
  std::array<char, start_menu::kNameBytes> league_name{};
  std::array<char, start_menu::kGMNameBytes> gm_name{};
  std::array<std::array<char, start_menu::kNameBytes>, start_menu::kListEntries> league_list{};
  uint8_t league_count = 0;
  uint8_t selected_league = 0;
  uint8_t league_mode = 0;
  // Why the screen's last command failed (a load, a delete, a name it would
  // not take), shown on the page until the next command; empty when none.
  std::string message;
};

class StartMenuScreen : public Screen {
 public:
  StartMenuScreen();
  ~StartMenuScreen() override;

  // Resets the game options, empties the names and the list, creates the
  // start menu panel hidden and the legal notice shown, shows their palette,
  // plays the introduction video and starts the stadium song looping.
  void Enter() override;
  // Stops the song, deletes both panels and the art; exit request 6 leads to the new-league
  // set-up, 7 to the office, 8 to the exhibition set-up, anything else ends
  // the program.
  ScreenId Leave() override;
  // While the legal notice shows, only its command counts; then the start
  // menu's command is carried out. The base tick runs last.
  void Tick() override;

  // game/data/<typed league name>.LGE can be opened.
  bool LeagueExists() const;

  StartMenuCommandBlock& Block() { return block_; }
  LegalNoticeCommandBlock& NoticeBlock() { return notice_block_; }

 private:
  void RunCommand(uint16_t command);
  void ConfirmNames();
  void LoadSelected();
  void DeleteSelected();
  // The saved leagues by name; the entries after the last are emptied.
  void FillList();
  void ClearList();
  // The selected entry's name; empty when the selection is past the list.
  std::string SelectedName() const;

  std::unique_ptr<SoundChannel> channel_;
  Panel* menu_ = nullptr;
  Panel* notice_ = nullptr;
  LegalNoticeCommandBlock notice_block_;
  StartMenuCommandBlock block_;
};

}  // namespace hm
