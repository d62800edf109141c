// The game menu's page (panel 2): five items (save, load another league,
// the general manager's options, back to the game, exit), the list of saved
// leagues and the options dialog. The page does no file work: it leaves
// commands in the game menu screen's block, and the screen says which page
// shows next. A dialog's button shows its pressed picture for one frame and
// acts on the next; so does the save, whose notice shows while it runs.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "framework/text_writer.h"
#include "office/office_art.h"
#include "office/page_cursors.h"

namespace hm {

struct GameMenuCommandBlock;

namespace game_menu {
inline constexpr char kUsroptPak[] = "game/win95/art/usropt.pak";
inline constexpr char kSimPak[] = "game/win95/art/sim.pak";
}  // namespace game_menu

class GameMenuPanel : public PicturePanel {
 public:
  // The menu items, 1-5.
  static constexpr int kSaveGame = 1;
  static constexpr int kLoadLeague = 2;
  static constexpr int kGMOptions = 3;
  static constexpr int kBackToGame = 4;
  static constexpr int kExitGame = 5;

  // Pending actions.
  static constexpr int kPendingNone = 0;
  static constexpr int kPendingOK = 1;
  static constexpr int kPendingCancel = 2;
  static constexpr int kPendingLoad = 3;
  static constexpr int kPendingUp = 4;
  static constexpr int kPendingDown = 5;
  static constexpr int kPendingSave = 6;

  static constexpr int kVisibleRows = 5;
  static constexpr uint8_t kItemColour = 3;
  static constexpr uint8_t kSelectedColour = 10;
  static constexpr uint8_t kDialogTextColour = 0;
  static constexpr uint8_t kMessageColour = 211;

  static const std::array<HotArea, 6>& MenuAreas();
  static const std::array<HotArea, 6>& ListAreas();
  static const std::array<HotArea, 8>& OptionAreas();
  static const std::vector<office_art::ArtUse>& ArtUses();

  GameMenuPanel();
  ~GameMenuPanel() override;

  void Render() override;
  void Attach(Actor* client) override;
  void Show(int on) override;
  void HandleInput();

  int Selected() const { return selected_; }
  int Pending() const { return pending_; }
  int CursorRow() const { return cursor_row_; }
  int ScrollOffset() const { return scroll_; }

 private:
  void DrawPage();
  void HandleList(int x, int y, bool click);
  void HandleOptions(int x, int y, bool click);
  void HandleMenu(int x, int y, bool click);
  void ActOn(int item);
  void Send(uint16_t command);
  int Count() const;

  GameMenuCommandBlock* block_ = nullptr;
  TextWriter menu_;
  TextWriter list_;
  PageCursors cursors_;
  std::unique_ptr<ResourceImage> list_dialog_;
  std::unique_ptr<ResourceImage> list_bar_;
  std::unique_ptr<ResourceImage> list_pressed_[4];  // load, cancel, up, down
  std::unique_ptr<ResourceImage> options_dialog_;
  std::unique_ptr<ResourceImage> marker_;
  std::unique_ptr<ResourceImage> saving_;

  int page_ = 0;
  int selected_ = kSaveGame;
  int pending_ = kPendingNone;
  int cursor_row_ = 0;
  int scroll_ = 0;
  std::string shown_message_;
};

}  // namespace hm
