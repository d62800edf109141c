// The start menu (panel 0): the title picture with five choices, the
// name-entry dialog for a new league, the question asked when that league
// already exists, and the scrolling list of saved leagues with load and
// delete. The page does no file work: it leaves commands in the start menu
// screen's command block, and the screen says which page shows next.
//
// The page reads the mouse and the keys while it draws. A button of the
// dialogs shows its pressed picture for one frame and acts on the next; the
// title picture's choices act at once.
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

struct StartMenuCommandBlock;

class StartMenuPanel : public PicturePanel {
 public:
  // Pending buttons of the dialogs.
  static constexpr int kPendingNone = 0;
  static constexpr int kPendingClose = 1;
  static constexpr int kPendingCancel = 2;
  static constexpr int kPendingLoad = 3;
  static constexpr int kPendingUp = 4;
  static constexpr int kPendingDown = 5;
  static constexpr int kPendingDelete = 6;
  static constexpr int kPendingYes = 8;
  static constexpr int kPendingNo = 9;
  static constexpr int kPendingLoading = 10;

  static constexpr int kVisibleRows = 5;

  // The hit areas of each page; entry 0 stands for the whole screen.
  static const std::array<HotArea, 6>& MainAreas();
  static const std::array<HotArea, 7>& ListAreas();
  static const std::array<HotArea, 4>& NameEntryAreas();
  static const std::array<HotArea, 3>& QuestionAreas();
  // Every picture, palette, font and cursor the page loads, and where the
  // fixed ones are drawn.
  static const std::vector<office_art::ArtUse>& ArtUses();

  // The title picture and its palette, both text writers, every dialog
  // picture; shows the arrow cursor at (0, 0).
  StartMenuPanel();
  ~StartMenuPanel() override;

  void Render() override;
  void Attach(Actor* client) override;
  // Showing puts the page's palette on screen at once and shows the cursor.
  void Show(int on) override;

  void HandleInput();

  // For tests: the panel's own state.
  int ActiveField() const { return active_field_; }
  int CursorRow() const { return cursor_row_; }
  int ScrollOffset() const { return scroll_; }
  int Pending() const { return pending_; }

 private:
  void DrawStaticPage();
  void DrawPicture(const std::unique_ptr<ResourceImage>& picture, int x, int y);
  void DrawNameEntry();
  void DrawMessage();
  void ChooseCursor();
  void HandleMainPage(int area, bool click);
  void HandleQuestion(int x, int y, bool click);
  void HandleNameEntry(int x, int y, bool click);
  void HandleList(int x, int y, bool click);
  void TypeCharacter(char c);
  int Count() const;
  void SendCommand(uint16_t command);

  StartMenuCommandBlock* block_ = nullptr;
  TextWriter writer_;          // the hovered caption
  TextWriter list_writer_;     // names and list entries
  TextWriter message_writer_;  // the page's report
  const BitmapFont* font_ = nullptr;
  PageCursors cursors_;
  std::unique_ptr<ResourceImage> list_dialog_;
  std::unique_ptr<ResourceImage> list_bar_;
  std::unique_ptr<ResourceImage> list_pressed_[5];  // cancel, load, up, down, delete
  std::unique_ptr<ResourceImage> name_dialog_;
  std::unique_ptr<ResourceImage> close_pressed_;
  std::unique_ptr<ResourceImage> question_;
  std::unique_ptr<ResourceImage> delete_question_;
  std::unique_ptr<ResourceImage> yes_pressed_;
  std::unique_ptr<ResourceImage> no_pressed_;

  int page_ = 0;
  int active_field_ = 1;  // 1 the league name, 2 the general manager's name
  int league_length_ = 0;
  int gm_length_ = 0;
  int cursor_row_ = 0;
  int scroll_ = 0;
  int pending_ = kPendingNone;
  int area_ = 0;
  int previous_area_ = 0;
  bool hovering_ = false;
  // Set when the page is shown: the input of its first frame was given
  // while the page before it (the notice) was on screen, and is not its own.
  bool just_shown_ = false;
  int blink_ = 0;
  std::string shown_message_;
};

}  // namespace hm
