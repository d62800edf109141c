/*
 * Draws and runs the in-game menu and its two dialogs: the league list for loading and the
 * general-manager options box. The block's page field chooses which of these is shown, and the
 * panel sends requests back by writing block commands. Each click or key only sets a pending
 * action and redraws. The pending action is carried out by the handlers on the next frame, so the
 * pressed button or the saving notice is on screen for one frame first. Any change of page, of
 * message, of selection or of pending action clears the drawn flag, and the next Render then
 * repaints the whole page.
 */
#include "office/game_menu_panel.h"

#include <algorithm>
#include <cstring>

#include "framework/display.h"
#include "framework/input_manager.h"
#include "office/game_menu_screen.h"
#include "office/page_art.h"

namespace hm {

namespace gm = game_menu;

namespace {

constexpr const char* kPak = gm::kUsroptPak;
constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 0, kPak};
constexpr ResourceRef kBackground{ResourceRef::kOneChunk, 1, kPak};
constexpr ResourceRef kListDialog{ResourceRef::kOneChunk, 2, kPak};
constexpr ResourceRef kListBar{ResourceRef::kOneChunk, 3, kPak};
constexpr ResourceRef kLoadPressed{ResourceRef::kOneChunk, 4, kPak};
// The cancel button's pressed picture is the options dialog's OK pressed too.
constexpr ResourceRef kCancelPressed{ResourceRef::kOneChunk, 5, kPak};
constexpr ResourceRef kDownPressed{ResourceRef::kOneChunk, 6, kPak};
constexpr ResourceRef kUpPressed{ResourceRef::kOneChunk, 7, kPak};
constexpr ResourceRef kOptionsDialog{ResourceRef::kOneChunk, 8, kPak};
constexpr ResourceRef kMarker{ResourceRef::kOneChunk, 9, kPak};
constexpr ResourceRef kSavingNotice{ResourceRef::kOneChunk, 10, kPak};
constexpr ResourceRef kMenuFont{ResourceRef::kOneChunk, 2, office_art::kCalendarPak};
constexpr ResourceRef kListFont{ResourceRef::kOneChunk, 6, gm::kSimPak};

struct Place {
  int x;
  int y;
};
constexpr Place kListDialogAt{182, 155};
constexpr Place kBarAt{193, 188};
constexpr Place kListTextAt{229, 191};
constexpr Place kOptionsAt{157, 88};
constexpr Place kOKPressedAt{293, 212};
constexpr Place kSavingAt{227, 198};
constexpr Place kSavingTextAt{319, 210};
constexpr Place kMessageAt{320, 464};
constexpr int kMessageLineHeight = 13;
constexpr int kMessageWidth = 620;
constexpr int kRowHeight = 18;
constexpr int kItemX = 318;
// The item rows line up with MenuAreas 1-5. The area number is used directly as the item number in
// HandleMenu, ActOn and the highlight, so the order here must match kItemNames.
constexpr int kItemY[5] = {100, 150, 200, 356, 406};
constexpr const char* kItemNames[5] = {"SAVE GAME", "LOAD LEAGUE", "GM OPTIONS", "BACK TO GAME",
                                       "EXIT GAME"};
// The list's pressed buttons by pending action 2-5: cancel, load, up, down.
constexpr const ResourceRef* kListPressed[4] = {&kCancelPressed, &kLoadPressed, &kUpPressed,
                                                &kDownPressed};
constexpr Place kListPressedAt[4] = {{345, 283}, {191, 283}, {409, 161}, {409, 282}};
// The options' marker: x by value, y by option.
constexpr int kMarkerX[2] = {210, 422};
// The markers for the roster, draft and games options sit in three rows, with value 0 in the left
// column and any other value in the right.
constexpr int kMarkerY[3] = {126, 140, 188};

constexpr HotArea kScreen{0, 0, 640, 480, 0, ""};

}  // namespace

const std::array<HotArea, 6>& GameMenuPanel::MenuAreas() {
  static const std::array<HotArea, 6> areas = {{
      kScreen,
      {100, 100, 440, 40, 0, ""},
      {100, 150, 440, 40, 0, ""},
      {100, 200, 440, 40, 0, ""},
      {100, 356, 440, 40, 0, ""},
      {100, 406, 440, 40, 0, ""},
  }};
  return areas;
}

const std::array<HotArea, 6>& GameMenuPanel::ListAreas() {
  // The rows area begins at the bar's origin (193, 188) and is 90 high, which holds five rows of
  // kRowHeight. HandleList works out the row from this origin.
  static const std::array<HotArea, 6> areas = {{
      kScreen,
      {192, 284, 71, 15, 0, "LOAD"},
      {409, 161, 21, 19, 0, ""},  // scroll up
      {409, 282, 21, 19, 0, ""},  // scroll down
      {346, 284, 56, 15, 0, "CANCEL"},
      {193, 188, 237, 90, 0, ""},  // the five rows
  }};
  return areas;
}

const std::array<HotArea, 8>& GameMenuPanel::OptionAreas() {
  // Areas 2-7 come in pairs, one pair per option. HandleOptions turns area a into option (a - 2) /
  // 2 and value (a - 2) % 2, so area 5 sets the draft option to 1.
  static const std::array<HotArea, 8> areas = {{
      kScreen,
      {292, 211, 58, 17, 0, "OK"},
      {207, 124, 15, 14, 0, ""},  // roster option 0
      {420, 124, 15, 14, 0, ""},  // roster option 1
      {207, 138, 15, 14, 0, ""},  // draft option 0
      {420, 138, 15, 14, 0, ""},  // draft option 1
      {207, 185, 15, 14, 0, ""},  // games option 0
      {420, 185, 15, 14, 0, ""},  // games option 1
  }};
  return areas;
}

const std::vector<office_art::ArtUse>& GameMenuPanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = {
      {&kPalette, "palette"},
      {&kBackground, "picture", true, 0, 0},
      {&kListDialog, "picture", true, kListDialogAt.x, kListDialogAt.y},
      {&kListBar, "picture", true, kBarAt.x, kBarAt.y},
      {&kLoadPressed, "picture", true, kListPressedAt[1].x, kListPressedAt[1].y},
      {&kCancelPressed, "picture", true, kListPressedAt[0].x, kListPressedAt[0].y},
      {&kDownPressed, "picture", true, kListPressedAt[3].x, kListPressedAt[3].y},
      {&kUpPressed, "picture", true, kListPressedAt[2].x, kListPressedAt[2].y},
      {&kOptionsDialog, "picture", true, kOptionsAt.x, kOptionsAt.y},
      {&kMarker, "picture"},
      {&kSavingNotice, "picture", true, kSavingAt.x, kSavingAt.y},
      {&kMenuFont, "font"},
      {&kListFont, "font"},
      {&office_art::kArrowCursor, "cursor"},
      {&office_art::kWaitCursor, "cursor"},
  };
  return uses;
}

GameMenuPanel::GameMenuPanel() : PicturePanel(&kBackground, &kPalette) {
  if (g_display != nullptr) {
    menu_.SetFont(FontOf(g_display->AcquireResource(&kMenuFont)));
    list_.SetFont(FontOf(g_display->AcquireResource(&kListFont)));
    g_display->SetCursorVisible(true);
  }
  list_dialog_ = LoadImage(&kListDialog);
  list_bar_ = LoadImage(&kListBar);
  for (int i = 0; i < 4; ++i) list_pressed_[i] = LoadImage(kListPressed[i]);
  options_dialog_ = LoadImage(&kOptionsDialog);
  marker_ = LoadImage(&kMarker);
  saving_ = LoadImage(&kSavingNotice);
  cursors_.Use(PageCursors::kArrow);
}

GameMenuPanel::~GameMenuPanel() = default;

void GameMenuPanel::Attach(Actor* client) { block_ = static_cast<GameMenuCommandBlock*>(client); }

void GameMenuPanel::Show(int on) {
  // Only the low byte of the argument is read. Zero hides the panel, and any other value shows it
  // again, forces a redraw and puts back the panel's palette and cursor.
  if ((on & 0xFF) == 0) {
    ClearVisible();
    return;
  }
  SetVisible();
  ClearDrawn();
  page::ShowPalette(&kPalette);
  if (g_display != nullptr) g_display->SetCursorVisible(true);
}

int GameMenuPanel::Count() const { return block_ != nullptr ? block_->league_count : 0; }

void GameMenuPanel::Send(uint16_t command) {
  if (block_ != nullptr) block_->command = command;
}

void GameMenuPanel::Render() {
  // Without a block, the menu page is shown.
  const int page = block_ != nullptr ? block_->page : gm::kMenuPage;
  if (page != page_) {
    page_ = page;
    ClearDrawn();
  }
  // A new message from the block forces a redraw, so the message lines are repainted.
  if (block_ != nullptr && block_->message != shown_message_) {
    shown_message_ = block_->message;
    ClearDrawn();
  }
  menu_.SetTarget(&Target());
  list_.SetTarget(&Target());
  if (!IsDrawn()) {
    PicturePanel::Render();
    DrawPage();
    SetDrawn();
  } else {
    RenderChildren();
  }
  // The wait cursor shows only while a load is pending.
  cursors_.Use(pending_ == kPendingLoad ? PageCursors::kWait : PageCursors::kArrow);
  // Input is read after drawing, so an action recorded here is drawn by the next Render before the
  // handlers carry it out on the frame after that.
  HandleInput();
}

void GameMenuPanel::DrawPage() {
  Image& target = Target();
  for (int i = 0; i < 5; ++i) {
    menu_.DrawColorTextCentered(kItemNames[i], kItemX, kItemY[i],
                                i + 1 == selected_ ? kSelectedColour : kItemColour);
  }
  // The saving notice appears for the one frame between choosing SAVE GAME and sending the save.
  if (page_ == gm::kMenuPage && pending_ == kPendingSave) {
    page::Draw(saving_, target, kSavingAt.x, kSavingAt.y);
    list_.DrawColorTextCentered("SAVING GAME", kSavingTextAt.x, kSavingTextAt.y, kDialogTextColour);
  }
  if (page_ == gm::kLeagueListPage && block_ != nullptr) {
    page::Draw(list_dialog_, target, kListDialogAt.x, kListDialogAt.y);
    if (Count() >= 1) {
      page::Draw(list_bar_, target, kBarAt.x, kBarAt.y + kRowHeight * cursor_row_);
      for (int i = 0; i < kVisibleRows; ++i) {
        const int entry = scroll_ + i;
        // Rows past the league count or past the block's fixed list size are left blank.
        if (entry < 0 || entry >= Count() || entry >= gm::kListEntries) continue;
        const auto& name = block_->league_list[size_t(entry)];
        // A name can fill its whole array without a terminating zero, so its length is bounded by
        // strnlen.
        list_.DrawColorText(std::string_view(name.data(), strnlen(name.data(), name.size())),
                            kListTextAt.x, kListTextAt.y + kRowHeight * i, kDialogTextColour);
      }
    }
    // Pending values kPendingCancel to kPendingDown index the pressed pictures in order: cancel,
    // load, up, down.
    if (pending_ >= kPendingCancel && pending_ <= kPendingDown) {
      const int k = pending_ - kPendingCancel;
      page::Draw(list_pressed_[k], target, kListPressedAt[k].x, kListPressedAt[k].y);
    }
  }
  if (page_ == gm::kOptionsPage && block_ != nullptr) {
    page::Draw(options_dialog_, target, kOptionsAt.x, kOptionsAt.y);
    const uint8_t values[3] = {block_->roster_option, block_->draft_option, block_->simulate_option};
    for (int i = 0; i < 3; ++i) {
      // The OK press on the options box reuses the cancel-pressed picture in list_pressed_[0], as
      // noted at kCancelPressed.
      page::Draw(marker_, target, kMarkerX[values[i] != 0 ? 1 : 0], kMarkerY[i]);
    }
    if (pending_ == kPendingOK) page::Draw(list_pressed_[0], target, kOKPressedAt.x, kOKPressedAt.y);
  }
  if (!shown_message_.empty()) {
    page::DrawMessageLines(list_, shown_message_, kMessageAt.x, kMessageAt.y, kMessageLineHeight,
                           kMessageWidth, kMessageColour);
  }
}

void GameMenuPanel::HandleInput() {
  const int x = page::PointerX();
  const int y = page::PointerY();
  const bool click = page::Clicked(InputState::kLeft | InputState::kRight);
  // The page is captured before the handlers run, because a handler can switch back to the menu
  // during this same call.
  const int shown = page_;
  if (page_ == gm::kLeagueListPage) HandleList(x, y, click);
  if (page_ == gm::kOptionsPage) HandleOptions(x, y, click);
  if (page_ == gm::kMenuPage) HandleMenu(x, y, click);
  // The keys work the menu only while the menu is what the user sees: over
  // the league list or the options box they would press rows hidden behind
  // it, as clicks there do not.
  if (shown != gm::kMenuPage || page_ != gm::kMenuPage) return;
  switch (page::TypedKey()) {
    case key::kEnter:
      ActOn(selected_);
      ClearDrawn();
      break;
    case key::kDown:
      // Up and down wrap between the first item and the last.
      selected_ = selected_ == kExitGame ? kSaveGame : selected_ + 1;
      ClearDrawn();
      break;
    case key::kUp:
      selected_ = selected_ == kSaveGame ? kExitGame : selected_ - 1;
      ClearDrawn();
      break;
    default:
      break;
  }
}

void GameMenuPanel::HandleList(int x, int y, bool click) {
  const int count = Count();
  const int acted = pending_;
  // Carries out the action recorded on the previous frame, after its pressed button has been shown
  // once.
  switch (pending_) {
    case kPendingCancel:
      Send(gm::kCloseList);
      page_ = gm::kMenuPage;
      break;
    case kPendingLoad:
      // The league index is the scroll offset plus the cursor row. For example, scroll 3 with row
      // 2 loads entry 5.
      if (block_ != nullptr) block_->selected_league = uint8_t(scroll_ + cursor_row_);
      Send(gm::kLoadSelected);
      break;
    case kPendingUp:
      page::StepListUp(cursor_row_, scroll_);
      break;
    case kPendingDown:
      page::StepListDown(cursor_row_, scroll_, count, kVisibleRows);
      break;
    default:
      break;
  }
  // Every list action lasts a single frame and then clears, whether or not it changed anything.
  if (acted == kPendingCancel || acted == kPendingLoad || acted == kPendingUp ||
      acted == kPendingDown) {
    pending_ = kPendingNone;
    ClearDrawn();
  }
  if (page_ != gm::kLeagueListPage || !click) return;
  const auto& areas = ListAreas();
  switch (FindHotArea(areas.data(), int(areas.size()), int16_t(x), int16_t(y))) {
    case 1:
      if (count > 0) pending_ = kPendingLoad;
      break;
    case 2: pending_ = kPendingUp; break;
    case 3: pending_ = kPendingDown; break;
    case 4: pending_ = kPendingCancel; break;
    case 5:
      if (count > 0) {
        // The row is taken from the y offset and capped at both the visible rows and the last
        // league. For example, y 230 gives (230 - 188) / 18 = 2, which becomes 1 when only two
        // leagues exist.
        cursor_row_ = std::clamp((y - kBarAt.y) / kRowHeight, 0, std::min(kVisibleRows - 1, count - 1));
      }
      break;
    default:
      return;
  }
  ClearDrawn();
}

void GameMenuPanel::HandleOptions(int x, int y, bool click) {
  // OK was pressed on the previous frame. The panel now leaves the options box and returns to the
  // menu page without waiting for the owner.
  if (pending_ == kPendingOK) {
    Send(gm::kLeaveOptions);
    pending_ = kPendingNone;
    page_ = gm::kMenuPage;
    ClearDrawn();
    return;
  }
  if (!click || block_ == nullptr) return;
  const auto& areas = OptionAreas();
  const int area = FindHotArea(areas.data(), int(areas.size()), int16_t(x), int16_t(y));
  uint8_t* options[3] = {&block_->roster_option, &block_->draft_option, &block_->simulate_option};
  // A click on an option writes its value into the block at once, and the marker moves on the
  // redraw. A click outside every area changes nothing.
  if (area == 1) {
    pending_ = kPendingOK;
  } else if (area >= 2) {
    *options[(area - 2) / 2] = uint8_t((area - 2) % 2);
  } else {
    return;
  }
  ClearDrawn();
}

void GameMenuPanel::HandleMenu(int x, int y, bool click) {
  const auto& areas = MenuAreas();
  const int area = FindHotArea(areas.data(), int(areas.size()), int16_t(x), int16_t(y));
  // Hovering moves the highlight, but not while an action is pending.
  if (pending_ == kPendingNone && area != 0 && area != selected_) {
    selected_ = area;
    ClearDrawn();
  }
  // The save is sent one frame after the notice was drawn, and only if SAVE GAME is still the
  // selected item.
  if (pending_ == kPendingSave) {
    if (selected_ == kSaveGame) Send(gm::kSave);
    pending_ = kPendingNone;
    ClearDrawn();
    return;
  }
  // A click on an item selects it and acts on it straight away. A click on the background does
  // nothing.
  if (!click || area == 0) return;
  selected_ = area;
  ActOn(area);
  ClearDrawn();
}

void GameMenuPanel::ActOn(int item) {
  switch (item) {
    case kSaveGame:
      // The notice is drawn first; the save is asked for on the next frame.
      pending_ = kPendingSave;
      break;
    case kLoadLeague:
      Send(gm::kShowList);
      // The list opens at the top with the cursor on the last league chosen. An index past the
      // visible rows is clamped to the last visible row.
      if (block_ != nullptr) cursor_row_ = std::min<int>(block_->selected_league, kVisibleRows - 1);
      scroll_ = 0;
      break;
    case kGMOptions: Send(gm::kShowOptions); break;
    case kBackToGame: Send(gm::kBackToGame); break;
    case kExitGame: Send(gm::kExitGame); break;
    default: break;
  }
}

}  // namespace hm
