/*
 * Draws and drives the start menu's views: the main choices, the league list, the name entry
 * dialog, and the yes/no question shown for overwriting or deleting a league. The attached
 * StartMenuCommandBlock holds the current view, the names being typed, the league list and the
 * latest report. The panel reads the block every frame and writes requests into its command field
 * for the screen to carry out. Render repaints the static layer only when the drawn flag has been
 * cleared, then draws name entry, picks the cursor and handles input. Buttons work over two
 * frames: a click sets pending_ and shows the pressed picture, and the next frame's handler sends
 * the command and clears pending_.
 */
#include "office/start_menu_panel.h"

#include <algorithm>
#include <cstring>

#include "framework/application.h"
#include "framework/display.h"
#include "framework/input_manager.h"
#include "office/page_art.h"
#include "office/start_menu_screen.h"

namespace hm {

namespace sm = start_menu;

namespace {

// Every picture, font and the palette of this page come from chunks 0-16 of this one pack.
constexpr const char* kPak = office_art::kLeaguePak;
constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 0, kPak};
constexpr ResourceRef kTitle{ResourceRef::kOneChunk, 1, kPak};
constexpr ResourceRef kNameDialog{ResourceRef::kOneChunk, 2, kPak};
constexpr ResourceRef kListDialog{ResourceRef::kOneChunk, 3, kPak};
constexpr ResourceRef kDeletePressed{ResourceRef::kOneChunk, 4, kPak};
constexpr ResourceRef kDownPressed{ResourceRef::kOneChunk, 5, kPak};
constexpr ResourceRef kUpPressed{ResourceRef::kOneChunk, 6, kPak};
constexpr ResourceRef kLoadPressed{ResourceRef::kOneChunk, 7, kPak};
constexpr ResourceRef kCancelPressed{ResourceRef::kOneChunk, 8, kPak};
constexpr ResourceRef kSelectionBar{ResourceRef::kOneChunk, 9, kPak};
constexpr ResourceRef kFont{ResourceRef::kOneChunk, 10, kPak};
constexpr ResourceRef kClosePressed{ResourceRef::kOneChunk, 11, kPak};
constexpr ResourceRef kQuestion{ResourceRef::kOneChunk, 12, kPak};
constexpr ResourceRef kYesPressed{ResourceRef::kOneChunk, 13, kPak};
constexpr ResourceRef kNoPressed{ResourceRef::kOneChunk, 14, kPak};
constexpr ResourceRef kDeleteQuestion{ResourceRef::kOneChunk, 15, kPak};
// The names' font draws ';' as the text cursor; a report (a league not
// loaded, not deleted, not listed) is written in its twin, whose ';' is a
// semicolon.
constexpr ResourceRef kMessageFont{ResourceRef::kOneChunk, 16, kPak};

struct Place {
  int x;
  int y;
};
constexpr Place kNameDialogAt{225, 140};
constexpr Place kListDialogAt{182, 155};
constexpr Place kQuestionAt{197, 139};
constexpr Place kDeleteNameAt{320, 181};
constexpr Place kClosePressedAt{320, 263};
constexpr Place kYesPressedAt{289, 201};
constexpr Place kNoPressedAt{335, 201};
constexpr Place kBarAt{193, 188};
constexpr Place kListTextAt{229, 191};
constexpr Place kLeagueNameAt{248, 189};
constexpr Place kGMNameAt{248, 236};
constexpr Place kCaptionAt{320, 449};
// Each list row is 18 pixels high, so the bar for cursor row r sits at y = 188 + 18r.
constexpr int kRowHeight = 18;
constexpr int kCaretGap = 3;  // the text cursor stands this far after the text

// The pressed pictures of the list's buttons by pending button 2-6.
constexpr const ResourceRef* kListPressed[5] = {&kCancelPressed, &kLoadPressed, &kUpPressed,
                                                &kDownPressed, &kDeletePressed};
// Indexed by pending_ - kPendingCancel, in the same order as kListPressed.
constexpr Place kListPressedAt[5] = {{346, 284}, {192, 284}, {410, 162}, {410, 283}, {269, 284}};

constexpr uint8_t kCaptionColour = 67;
constexpr uint8_t kTextColour = 119;
constexpr uint8_t kMessageColour = 211;
constexpr uint8_t kCaretColour = 234;
// blink_ counts 0 to 20 and wraps, and the caret shows while it is below 10: 10 frames out of
// every 21.
constexpr int kBlinkPeriod = 20;
constexpr int kBlinkOn = 10;
constexpr int kMessageWidth = 620;
// A report's lines stand apart by the font's whole height, and all of them
// on the band along the bottom, below the EXHIBITION choice.
constexpr int kMessageLineHeight = 13;
constexpr int kMessageTop = 443;

// Entry 0 of each area table, so a point outside every control gives area 0.
constexpr HotArea kScreen{0, 0, 640, 480, 0, ""};

// Only ASCII letters count, so digits and punctuation are refused in both names.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

// Area indexes are the cases of HandleMainPage: 1 custom, 2 load, 3 exhibition, 4 exit and 5
// default. Areas 1-5 set hovering and give the caption shown.
const std::array<HotArea, 6>& StartMenuPanel::MainAreas() {
  static const std::array<HotArea, 6> areas = {{
      kScreen,
      {412, 0, 205, 54, 0, "CUSTOM LEAGUE"},
      {26, 38, 173, 248, 0, "LOAD LEAGUE"},
      {0, 311, 640, 128, 0, "EXHIBITION"},
      {306, 151, 100, 132, 0, "EXIT"},
      {204, 0, 193, 53, 0, "DEFAULT LEAGUE"},
  }};
  return areas;
}

// Area 6 covers the five rows together; HandleList works out the row from the pointer's y.
const std::array<HotArea, 7>& StartMenuPanel::ListAreas() {
  static const std::array<HotArea, 7> areas = {{
      kScreen,
      {192, 284, 71, 15, 0, "LOAD"},
      {269, 284, 71, 15, 0, "DELETE"},
      {409, 161, 21, 19, 0, ""},  // scroll up
      {409, 282, 21, 19, 0, ""},  // scroll down
      {346, 284, 56, 15, 0, "CANCEL"},
      {193, 188, 237, 90, 0, ""},  // the five rows
  }};
  return areas;
}

const std::array<HotArea, 4>& StartMenuPanel::NameEntryAreas() {
  static const std::array<HotArea, 4> areas = {{
      kScreen,
      {235, 185, 385, 15, 0, ""},  // the league name
      {235, 230, 385, 15, 0, ""},  // the general manager's name
      {320, 263, 72, 17, 0, "CLOSE"},
  }};
  return areas;
}

const std::array<HotArea, 3>& StartMenuPanel::QuestionAreas() {
  static const std::array<HotArea, 3> areas = {{
      kScreen,
      {289, 201, 39, 17, 0, "YES"},
      {335, 201, 39, 17, 0, "NO"},
  }};
  return areas;
}

// Every resource the page can use, with the spot each picture is drawn at.
const std::vector<office_art::ArtUse>& StartMenuPanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = {
      {&kPalette, "palette"},
      {&kTitle, "picture", true, 0, 0},
      {&kNameDialog, "picture", true, kNameDialogAt.x, kNameDialogAt.y},
      {&kListDialog, "picture", true, kListDialogAt.x, kListDialogAt.y},
      {&kCancelPressed, "picture", true, kListPressedAt[0].x, kListPressedAt[0].y},
      {&kLoadPressed, "picture", true, kListPressedAt[1].x, kListPressedAt[1].y},
      {&kUpPressed, "picture", true, kListPressedAt[2].x, kListPressedAt[2].y},
      {&kDownPressed, "picture", true, kListPressedAt[3].x, kListPressedAt[3].y},
      {&kDeletePressed, "picture", true, kListPressedAt[4].x, kListPressedAt[4].y},
      {&kSelectionBar, "picture", true, kBarAt.x, kBarAt.y},
      {&kFont, "font"},
      {&kClosePressed, "picture", true, kClosePressedAt.x, kClosePressedAt.y},
      {&kQuestion, "picture", true, kQuestionAt.x, kQuestionAt.y},
      {&kYesPressed, "picture", true, kYesPressedAt.x, kYesPressedAt.y},
      {&kNoPressed, "picture", true, kNoPressedAt.x, kNoPressedAt.y},
      {&kDeleteQuestion, "picture", true, kQuestionAt.x, kQuestionAt.y},
      {&kMessageFont, "font"},
      {&office_art::kArrowCursor, "cursor"},
      {&office_art::kHandCursor, "cursor"},
      {&office_art::kWaitCursor, "cursor"},
  };
  return uses;
}

// The title and the name and list writers share the names' font, while the message writer takes
// the twin font, so a ';' in a report is not drawn as the caret.
StartMenuPanel::StartMenuPanel() : PicturePanel(&kTitle, &kPalette) {
  if (g_display != nullptr) font_ = FontOf(g_display->AcquireResource(&kFont));
  for (TextWriter* writer : {&writer_, &list_writer_}) {
    writer->SetFont(font_);
    writer->SetTarget(&Target());
  }
  if (g_display != nullptr) message_writer_.SetFont(FontOf(g_display->AcquireResource(&kMessageFont)));
  message_writer_.SetTarget(&Target());
  list_dialog_ = LoadImage(&kListDialog);
  list_bar_ = LoadImage(&kSelectionBar);
  // list_pressed_ follows kListPressed, so pending_ - kPendingCancel picks both the picture and
  // its place.
  for (int i = 0; i < 5; ++i) list_pressed_[i] = LoadImage(kListPressed[i]);
  name_dialog_ = LoadImage(&kNameDialog);
  close_pressed_ = LoadImage(&kClosePressed);
  question_ = LoadImage(&kQuestion);
  delete_question_ = LoadImage(&kDeleteQuestion);
  yes_pressed_ = LoadImage(&kYesPressed);
  no_pressed_ = LoadImage(&kNoPressed);
  if (g_display != nullptr) {
    g_display->SetCursorVisible(true);
    g_display->SetCursorPosition(0, 0);
  }
  cursors_.Use(PageCursors::kArrow);
}

StartMenuPanel::~StartMenuPanel() = default;

// The typed lengths come from the stored names, counting up to the first NUL or the whole array,
// so typing resumes at their ends.
void StartMenuPanel::Attach(Actor* client) {
  block_ = static_cast<StartMenuCommandBlock*>(client);
  if (block_ != nullptr) {
    league_length_ = int(strnlen(block_->league_name.data(), block_->league_name.size()));
    gm_length_ = int(strnlen(block_->gm_name.data(), block_->gm_name.size()));
  }
}

void StartMenuPanel::Show(int on) {
  // Only the low byte of on counts.
  if ((on & 0xFF) == 0) {
    ClearVisible();
    return;
  }
  // Becoming visible sets just_shown_, so the click polled on the first frame is ignored.
  if (!IsVisible()) just_shown_ = true;
  SetVisible();
  ClearDrawn();
  if (g_display == nullptr) return;
  g_display->LoadPalette(&kPalette);
  DisplayPalette& palette = g_display->GamePalette();
  // The palette's target colours are copied straight into the current ones and marked dirty.
  palette.Current().CopyFrom(palette.Target());
  palette.MarkDirty();
  g_display->SetCursorVisible(true);
}

// Without a block the list counts as empty, which disables load, delete and row picking.
int StartMenuPanel::Count() const { return block_ != nullptr ? block_->league_count : 0; }

void StartMenuPanel::SendCommand(uint16_t command) {
  if (block_ != nullptr) block_->command = command;
}

void StartMenuPanel::DrawPicture(const std::unique_ptr<ResourceImage>& picture, int x, int y) {
  if (const Image* image = picture ? picture->Get() : nullptr) {
    image->BlitTransparent(Target(), x, y);
  }
}

void StartMenuPanel::Render() {
  // The view is read from the block every frame; without a block the main page is assumed.
  page_ = block_ != nullptr ? block_->page : sm::kMainPage;
  if (++blink_ > kBlinkPeriod) blink_ = 0;
  writer_.SetTarget(&Target());
  list_writer_.SetTarget(&Target());
  message_writer_.SetTarget(&Target());
  // A new report forces a repaint because it is drawn on the static layer.
  if (block_ != nullptr && block_->message != shown_message_) {
    shown_message_ = block_->message;
    ClearDrawn();
  }
  if (!IsDrawn()) {
    PicturePanel::Render();
    DrawStaticPage();
  } else {
    RenderChildren();
  }
  // Name entry is redrawn every frame on top of the static layer, which lets the caret blink.
  if (page_ == sm::kNameEntryPage) DrawNameEntry();
  ChooseCursor();
  HandleInput();
}

void StartMenuPanel::DrawStaticPage() {
  if (page_ == sm::kLeagueListPage && block_ != nullptr) {
    DrawPicture(list_dialog_, kListDialogAt.x, kListDialogAt.y);
    if (Count() >= 1) {
      // The bar is drawn only when there is at least one league, at the row under the cursor.
      DrawPicture(list_bar_, kBarAt.x, kBarAt.y + kRowHeight * cursor_row_);
      for (int i = 0; i < kVisibleRows; ++i) {
        const int entry = scroll_ + i;
        if (entry < 0 || entry >= sm::kListEntries) continue;
        const auto& name = block_->league_list[entry];
        list_writer_.DrawColorText(std::string_view(name.data(), strnlen(name.data(), name.size())),
                                   kListTextAt.x, kListTextAt.y + kRowHeight * i, kTextColour);
      }
    }
    // Shows the pressed picture of the list button waiting to act on the next frame.
    if (pending_ >= kPendingCancel && pending_ <= kPendingDelete) {
      const int k = pending_ - kPendingCancel;
      DrawPicture(list_pressed_[k], kListPressedAt[k].x, kListPressedAt[k].y);
    }
  } else if (page_ == sm::kOverwritePage || page_ == sm::kDeletePage) {
    if (page_ == sm::kDeletePage) {
      DrawPicture(delete_question_, kQuestionAt.x, kQuestionAt.y);
      // The selected index is checked against the list's size before it indexes the names.
      if (block_ != nullptr && block_->selected_league < sm::kListEntries) {
        const auto& name = block_->league_list[block_->selected_league];
        list_writer_.DrawColorTextCentered(
            std::string_view(name.data(), strnlen(name.data(), name.size())), kDeleteNameAt.x,
            kDeleteNameAt.y, kTextColour);
      }
    } else {
      DrawPicture(question_, kQuestionAt.x, kQuestionAt.y);
    }
    if (pending_ == kPendingYes) DrawPicture(yes_pressed_, kYesPressedAt.x, kYesPressedAt.y);
    if (pending_ == kPendingNo) DrawPicture(no_pressed_, kNoPressedAt.x, kNoPressedAt.y);
  }
  DrawMessage();
}

void StartMenuPanel::DrawMessage() {
  // An empty report draws nothing and also lets the main page's hover caption show.
  if (shown_message_.empty()) return;
  page::DrawMessageLines(message_writer_, shown_message_, kCaptionAt.x, kCaptionAt.y, kMessageLineHeight,
                         kMessageWidth, kMessageColour, kMessageTop);
}

void StartMenuPanel::DrawNameEntry() {
  DrawPicture(name_dialog_, kNameDialogAt.x, kNameDialogAt.y);
  // The pressed close button goes over the dialog, which is drawn again
  // every frame.
  if (pending_ == kPendingClose) {
    DrawPicture(close_pressed_, kClosePressedAt.x, kClosePressedAt.y);
  }
  if (block_ == nullptr) return;
  const std::string_view league(block_->league_name.data(), size_t(league_length_));
  const std::string_view gm(block_->gm_name.data(), size_t(gm_length_));
  list_writer_.DrawColorText(league, kLeagueNameAt.x, kLeagueNameAt.y, kTextColour);
  list_writer_.DrawColorText(gm, kGMNameAt.x, kGMNameAt.y, kTextColour);
  // The caret stands kCaretGap pixels after the active name. For example, a league name 40 pixels
  // wide puts it at x = 248 + 3 + 40 = 291.
  if (blink_ < kBlinkOn) {
    const bool first = active_field_ == 1;
    const int width = list_writer_.TextWidth(first ? league : gm);
    list_writer_.DrawColorText(";", kLeagueNameAt.x + kCaretGap + width,
                               first ? kLeagueNameAt.y : kGMNameAt.y, kCaretColour);
  }
}

void StartMenuPanel::ChooseCursor() {
  // The wait cursor during a pending load overrides hovering. The caption and hand cursor are
  // shown only on the main page.
  if (pending_ == kPendingLoading) {
    cursors_.Use(PageCursors::kWait);
  } else if (!hovering_) {
    cursors_.Use(PageCursors::kArrow);
  } else if (page_ == sm::kMainPage) {
    if (shown_message_.empty()) {
      writer_.DrawColorTextCentered(MainAreas()[previous_area_].caption, kCaptionAt.x,
                                    kCaptionAt.y, kCaptionColour);
    }
    cursors_.Use(PageCursors::kHand);
  }
}

void StartMenuPanel::HandleInput() {
  const int x = g_display != nullptr ? g_display->GetCursorX() : 0;
  const int y = g_display != nullptr ? g_display->GetCursorY() : 0;
  // A click polled on the frame the page first shows was made over the
  // notice, which it ended: one click does one thing.
  const bool click = !just_shown_ &&
      ApplicationBase::InputRecord(2).Pressed(InputState::kLeft | InputState::kRight) != 0;
  // Cleared here, so only the first frame after showing drops its click.
  just_shown_ = false;

  // Hover is tested against the main page's areas whatever view is open, and a change of area
  // forces a repaint.
  area_ = FindHotArea(MainAreas().data(), int(MainAreas().size()), int16_t(x), int16_t(y));
  if (area_ != previous_area_) {
    previous_area_ = area_;
    hovering_ = area_ >= 1 && area_ <= 5;
    ClearDrawn();
  }
  // A command may end a page: the rest of the frame then reads as the main
  // page, so that the same click does nothing more.
  if (page_ == sm::kMainPage) HandleMainPage(area_, click);
  if (page_ == sm::kOverwritePage || page_ == sm::kDeletePage) HandleQuestion(x, y, click);
  if (page_ == sm::kNameEntryPage) HandleNameEntry(x, y, click);
  if (page_ == sm::kLeagueListPage) HandleList(x, y, click);
}

void StartMenuPanel::HandleMainPage(int area, bool click) {
  if (!click || block_ == nullptr) return;
  switch (area) {
    case 1:
    case 5:
      // Both new-league choices open name entry in the league name field. league_mode later
      // decides whether a custom or a default league is created.
      block_->league_mode = area == 1 ? sm::kCustomLeague : sm::kDefaultLeague;
      active_field_ = 1;
      SendCommand(sm::kNameEntry);
      ClearDrawn();
      break;
    case 2:
      SendCommand(sm::kShowList);
      ClearDrawn();
      break;
    case 3:
      SendCommand(sm::kExhibition);
      break;
    case 4:
      SendCommand(sm::kExit);
      break;
    default:
      break;
  }
}

void StartMenuPanel::HandleQuestion(int x, int y, bool click) {
  // The frame after a yes or no click sends the answer. On the delete question it sends confirmed
  // or refused. On the overwrite question, no goes back to name entry and yes creates the league
  // in the block's mode.
  if (pending_ == kPendingYes || pending_ == kPendingNo) {
    const bool custom = block_ != nullptr && block_->league_mode == sm::kCustomLeague;
    if (page_ == sm::kDeletePage) {
      SendCommand(pending_ == kPendingYes ? sm::kDeleteConfirmed : sm::kDeleteRefused);
      // The entry above takes the deleted one's place in view.
      if (pending_ == kPendingYes && scroll_ > 0) {
        --scroll_;
      } else if (pending_ == kPendingYes && cursor_row_ > 0) {
        --cursor_row_;
      }
    } else {
      SendCommand(pending_ == kPendingNo ? sm::kNameEntry
                  : custom              ? sm::kCreateCustom
                                        : sm::kCreateDefault);
    }
    pending_ = kPendingNone;
    // Setting the main page makes the rest of the frame's handlers skip, so the same click does
    // nothing more.
    page_ = sm::kMainPage;
    ClearDrawn();
    return;
  }
  if (!click) return;
  const auto& areas = QuestionAreas();
  const int area = FindHotArea(areas.data(), int(areas.size()), int16_t(x), int16_t(y));
  if (area == 1) pending_ = kPendingYes;
  if (area == 2) pending_ = kPendingNo;
  // A click on yes or no repaints to show it pressed; a click elsewhere changes nothing.
  if (area != 0) ClearDrawn();
}

void StartMenuPanel::HandleNameEntry(int x, int y, bool click) {
  // The frame after the close click sends the request back to the menu.
  if (pending_ == kPendingClose) {
    SendCommand(sm::kBackToMenu);
    pending_ = kPendingNone;
    page_ = sm::kMainPage;
    ClearDrawn();
    return;
  }
  if (click) {
    const auto& areas = NameEntryAreas();
    switch (FindHotArea(areas.data(), int(areas.size()), int16_t(x), int16_t(y))) {
      case 1: active_field_ = 1; break;
      case 2: active_field_ = 2; break;
      case 3:
        pending_ = kPendingClose;
        ClearDrawn();
        break;
      default: break;
    }
  }
  // Only the first character typed this frame is used.
  if (g_input_manager != nullptr && g_input_manager->TypedCount() > 0 &&
      g_input_manager->TypedText() != nullptr) {
    TypeCharacter(g_input_manager->TypedText()[0]);
  }
}

void StartMenuPanel::TypeCharacter(char c) {
  if (block_ == nullptr) return;
  ClearDrawn();
  // In the league field Enter moves to the manager field. In the manager field Enter sends create
  // only when both names are non-empty.
  if (active_field_ == 1) {
    auto& name = block_->league_name;
    if (c == key::kEnter) {
      active_field_ = 2;
    } else if (c == key::kBackspace) {
      if (league_length_ > 0) name[--league_length_] = '\0';
    } else if (IsLetter(c) && league_length_ < sm::kMaxLeagueNameLetters) {
      // Each letter is followed by a new terminator, so the array stays NUL-terminated for strnlen
      // in Attach.
      name[league_length_++] = c;
      name[league_length_] = '\0';
    }
    return;
  }
  auto& name = block_->gm_name;
  if (c == key::kEnter) {
    if (league_length_ > 0 && gm_length_ > 0) {
      SendCommand(block_->league_mode == sm::kCustomLeague ? sm::kCreateCustom
                                                           : sm::kCreateDefault);
    }
  } else if (c == key::kBackspace) {
    if (gm_length_ > 0) name[--gm_length_] = '\0';
  } else if ((IsLetter(c) || c == ' ') && gm_length_ < sm::kMaxGMNameCharacters) {
    name[gm_length_++] = c;
    name[gm_length_] = '\0';
  }
}

void StartMenuPanel::HandleList(int x, int y, bool click) {
  const int count = Count();
  // Remembers whether a pending button acted this frame, because the switch clears pending_.
  const int acted = pending_;
  switch (pending_) {
    case kPendingCancel:
      SendCommand(sm::kBackToMenu);
      page_ = sm::kMainPage;
      pending_ = kPendingNone;
      break;
    case kPendingLoad:
      // The chosen league is the scroll plus the cursor row: scroll 3 and row 1 choose entry 4.
      if (block_ != nullptr) block_->selected_league = uint8_t(scroll_ + cursor_row_);
      // Load takes a third frame: the next frame shows the wait cursor, and only then is kLoad
      // sent.
      pending_ = kPendingLoading;
      break;
    case kPendingLoading:
      // The screen loads and leaves; when the load fails it stays on the
      // list, which then works again.
      SendCommand(sm::kLoad);
      page_ = sm::kMainPage;
      pending_ = kPendingNone;
      break;
    case kPendingUp:
      page::StepListUp(cursor_row_, scroll_);
      pending_ = kPendingNone;
      break;
    case kPendingDown:
      // Steps the cursor and scroll down within count leagues and kVisibleRows rows.
      page::StepListDown(cursor_row_, scroll_, count, kVisibleRows);
      pending_ = kPendingNone;
      break;
    case kPendingDelete:
      if (block_ != nullptr) block_->selected_league = uint8_t(scroll_ + cursor_row_);
      SendCommand(sm::kDelete);
      pending_ = kPendingNone;
      break;
    default:
      break;
  }
  if (acted != kPendingNone) ClearDrawn();
  // No new click is taken once the list has been left, or while a load is pending.
  if (page_ != sm::kLeagueListPage || !click || pending_ == kPendingLoading) return;
  const auto& areas = ListAreas();
  switch (FindHotArea(areas.data(), int(areas.size()), int16_t(x), int16_t(y))) {
    case 1:
      // Load and delete need at least one league.
      if (count > 0) pending_ = kPendingLoad;
      break;
    case 2:
      if (count > 0) pending_ = kPendingDelete;
      break;
    case 3: pending_ = kPendingUp; break;
    case 4: pending_ = kPendingDown; break;
    case 5: pending_ = kPendingCancel; break;
    case 6:
      if (count > 0) {
        // The row comes from the pointer's offset below the bar's top and is clamped to the
        // visible rows and the league count. For example, y 230 gives (230 - 188) / 18 = 2, and
        // with only 2 leagues it is clamped to 1.
        cursor_row_ = std::clamp((y - kBarAt.y) / kRowHeight, 0,
                                 std::min(kVisibleRows - 1, count - 1));
      }
      break;
    default:
      break;
  }
  ClearDrawn();
}

}  // namespace hm
