/*
 * Runs the scouting room's draft board and its list view over a shared DraftListBlock. The block
 * supplies the list lines, the prospects and the line-to-prospect table. Each frame, HandleInput
 * writes back whether the list is open (rebuild) and the chosen mode (list), and a click on a room
 * area sets the block's command. Clicking a board box opens the list in that box's mode. In the
 * list, a left click selects a line or closes the list, the arrows scroll one line, and a right
 * click shows or turns a player card. Drawing is lazy: ClearDrawn makes the next Render repaint
 * through DrawStatic, and the card is redrawn after each repaint.
 */
#include "office/draft_list_panel.h"

#include <cstring>
#include <string>

#include "framework/display.h"
#include "framework/input_manager.h"
#include "office/page_art.h"
#include "office/room_blocks.h"

namespace hm {

namespace dl = draft_list;

namespace {

constexpr char kScoutPak[] = "game/win95/art/scout.pak";
constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 4, kScoutPak};
constexpr ResourceRef kBackground{ResourceRef::kOneChunk, 5, kScoutPak};
constexpr ResourceRef kListFrame{ResourceRef::kOneChunk, 8, kScoutPak};
constexpr ResourceRef kFont{ResourceRef::kOneChunk, 22, office_art::kGpeditPak};

constexpr int kFrameX = 53;
constexpr int kFrameY = 64;
constexpr int kTitleX = 88;
constexpr int kTitleY = 74;
constexpr int kLinesX = 67;
constexpr int kLinesY = 116;
constexpr int kLineStep = 11;
constexpr uint8_t kInk = 113;  // the office palette gives 112 to the injury report
constexpr uint8_t kSelectedInk = 181;
constexpr int kUpArrow = 126;
constexpr int kDownArrow = 127;
constexpr uint8_t kArrowGrey = 131;
// After the whole-screen area, the order box, the all box and the 15 position boxes, the room
// strip's areas start at index 18.
constexpr int kFirstRoomArea = 18;

}  // namespace

const std::array<HotArea, 24>& DraftListPanel::BoardAreas() {
  static const std::array<HotArea, 24> areas = [] {
    std::array<HotArea, 24> a{};
    a[0] = {0, 0, 640, 480, 0, ""};
    // Board area indices equal the list modes. Area 1 is the draft order and area 2 is all
    // positions. Areas 3 to 17 follow the order of Titles, for example area 3 (QB) shows
    // QUARTERBACKS.
    a[1] = {70, 101, 47, 123, 0, "ORDER"};
    a[2] = {135, 100, 49, 182, 0, "ALL"};
    struct Box {
      int16_t x, y;
      const char* caption;
    };
    static constexpr std::array<Box, 15> kGroups = {{
        {200, 89, "QB"}, {283, 89, "HB"}, {365, 89, "FB"}, {527, 89, "TE"}, {450, 89, "WR"},
        {198, 179, "OL"}, {363, 179, "DT"}, {448, 179, "DE"}, {528, 179, "ILB"}, {201, 274, "OLB"},
        {366, 274, "FS"}, {281, 274, "SS"}, {450, 274, "CB"}, {280, 179, "K"}, {529, 274, "P"},
    }};
    for (size_t g = 0; g < kGroups.size(); ++g) a[3 + g] = {kGroups[g].x, kGroups[g].y, 49, 63, 0, kGroups[g].caption};
    for (size_t r = 0; r < room_strip::kRooms.size(); ++r) a[kFirstRoomArea + r] = room_strip::kRooms[r];
    return a;
  }();
  return areas;
}

const std::array<HotArea, 5>& DraftListPanel::ListAreas() {
  // List areas: 1 is the lines box, 2 is the up arrow, 3 is the down arrow, and 4 is the right
  // half of the screen, which closes the list.
  static const std::array<HotArea, 5> areas = {{
      {0, 0, 640, 480, 0, ""},
      {kLinesX, kLinesY, 180, 240, 0, ""},
      {66, 72, 20, 13, 0, ""},
      {66, 90, 20, 13, 0, ""},
      {320, 0, 320, 480, 0, ""},
  }};
  return areas;
}

const std::array<const char*, 17>& DraftListPanel::Titles() {
  static const std::array<const char*, 17> titles = {
      "DRAFT ORDER",     "ALL POSITIONS",      "QUARTERBACKS",        "RUNNINGBACKS",   "FULLBACKS",
      "TIGHT ENDS",      "WIDE RECEIVERS",     "OFFENSIVE LINEMEN",   "DEFENSIVE TACKLES",
      "DEFENSIVE ENDS",  "INSIDE LINEBACKERS", "OUTSIDE LINEBACKERS", "FREE SAFETIES",
      "STRONG SAFETIES", "CORNERBACKS",        "KICKERS",             "PUNTERS"};
  return titles;
}

const std::vector<office_art::ArtUse>& DraftListPanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = [] {
    std::vector<office_art::ArtUse> u = {{&kBackground, "picture", true, 0, 0},
                                         {&kPalette, "palette"},
                                         {&kListFrame, "picture", true, kFrameX, kFrameY},
                                         {&kFont, "font"},
                                         {&office_art::kArrowCursor, "cursor"},
                                         {&office_art::kHandCursor, "cursor"}};
    const auto& strip = RoomStrip::ArtUses(4);
    u.insert(u.end(), strip.begin(), strip.end());
    return u;
  }();
  return uses;
}

DraftListPanel::DraftListPanel() : PicturePanel(&kBackground, &kPalette) {
  if (g_display != nullptr) {
    g_display->SetCursorVisible(true);
    writer_.SetFont(FontOf(g_display->AcquireResource(&kFont)));
  }
  cursors_.Use(PageCursors::kArrow);
  frame_ = LoadImage(&kListFrame);
  card_ = MakePageCard();
}

DraftListPanel::~DraftListPanel() = default;

// Until a block is attached, Render does nothing.
void DraftListPanel::Attach(Actor* client) { block_ = static_cast<DraftListBlock*>(client); }

void DraftListPanel::Show(int on) {
  Panel::Show(on);
  // Showing the panel forces a full repaint on the next Render.
  ClearDrawn();
}

void DraftListPanel::DrawStatic() {
  PicturePanel::Render();
  Image& target = Target();
  strip_.DrawStrip(target);
  if (list_shown_) {
    page::Draw(frame_, target, kFrameX, kFrameY);
    writer_.SetTarget(&target);
    // Mode m shows title m - 1, so mode 1 shows "DRAFT ORDER".
    writer_.DrawColorText(Titles()[size_t(mode_ - 1)], kTitleX, kTitleY, kInk);
    for (int i = 0; i < kShownLines; ++i) {
      const int line = scroll_ + i;
      // Drawing stops at the end of the block's line buffer, even if fewer than kShownLines lines
      // are left.
      if (line >= dl::kLines) break;
      const auto& text = block_->lines[size_t(line)];
      // strnlen keeps a line without a terminating NUL inside its buffer.
      const std::string shown(text.data(), strnlen(text.data(), text.size()));
      // The round headers start with a tab the font has no glyph for.
      const std::string drawn = !shown.empty() && shown[0] == '\t' ? "  " + shown.substr(1) : shown;
      // The draft order never shows a selected line.
      const bool lit = mode_ != dl::kDraftOrder && line == selected_;
      writer_.DrawColorText(drawn, kLinesX, kLinesY + kLineStep * i, lit ? kSelectedInk : kInk);
    }
  }
  // Both arrow entries are set to black on every repaint. The arrow being flashed is then set to
  // grey for this repaint only.
  page::SetPaletteEntry(kUpArrow, 0, 0, 0);
  page::SetPaletteEntry(kDownArrow, 0, 0, 0);
  if (flash_ == 1 || flash_ == 2) {
    page::SetPaletteEntry(flash_ == 1 ? kUpArrow : kDownArrow, kArrowGrey, kArrowGrey, kArrowGrey);
  }
  SetDrawn();
}

void DraftListPanel::Render() {
  if (block_ == nullptr) return;
  // This value bounds how far the down arrow may scroll.
  max_scroll_ = int(block_->list) - kShownLines;
  if (!IsDrawn()) {
    DrawStatic();
    // A repaint covers the card; a card still asked for comes back over it.
    card_drawn_ = false;
  }
  DrawCard();
  HandleInput();
  RenderChildren();
}

void DraftListPanel::DrawCard() {
  // A card is drawn once per repaint, only while a card page is set, prospects are available and
  // card_line_ (255 for none) is within the bound.
  if (card_page_ == 0 || card_drawn_ || block_->available == 0 || card_line_ > block_->list) return;
  const size_t entry = block_->line_prospect[size_t(card_line_)];
  // An entry outside the prospect list draws no card, but is still marked drawn so it is not
  // retried every frame.
  if (card_ != nullptr && block_->prospects != nullptr && entry < block_->prospects->size()) {
    card_->DrawPlayer(card_page_, (*block_->prospects)[entry], page_card::kRightSide);
  }
  card_drawn_ = true;
}

void DraftListPanel::RightClick(int list_area, int x, int y) {
  if (!list_shown_ || mode_ == dl::kDraftOrder) return;
  // A right click that turns the card only turns it and does nothing else.
  const int turned = page_card::Turned(card_page_, x, y);
  if (turned != card_page_) {
    card_page_ = turned;
    card_drawn_ = false;
    return;
  }
  if (list_area != 1) return;
  // The line comes from the pointer's height: y 140 gives (140 - 116) / 11 = 2, so line scroll_ +
  // 2.
  const int line = scroll_ + (y - kLinesY) / kLineStep;
  // A right click on the line whose card is shown hides the card.
  if (line == card_line_) {
    card_line_ = 255;
    card_page_ = 0;
  } else {
    card_line_ = line;
    selected_ = line;
    // A card already on page 2 stays there when it moves to a new line.
    if (card_page_ != 2) card_page_ = 1;
  }
  card_drawn_ = false;
  ClearDrawn();
}

void DraftListPanel::CloseList() {
  // 255 marks no selection and no card line.
  selected_ = 255;
  card_line_ = 255;
  scroll_ = 0;
  card_page_ = 0;
  card_drawn_ = false;
  list_shown_ = false;
}

void DraftListPanel::HandleInput() {
  const int x = page::PointerX();
  const int y = page::PointerY();
  const auto& board = BoardAreas();
  const int area = FindHotArea(board.data(), int(board.size()), int16_t(x), int16_t(y));
  const auto& list = ListAreas();
  const int list_area = list_shown_ ? FindHotArea(list.data(), int(list.size()), int16_t(x), int16_t(y)) : 0;
  // The hand cursor shows over board areas while the list is closed.
  cursors_.Use(!list_shown_ && area != 0 ? PageCursors::kHand : PageCursors::kArrow);
  if (page::Clicked(InputState::kRight)) RightClick(list_area, x, y);
  // An arrow click sets flash_ on one frame. The repaint shows that arrow grey, and the scroll
  // happens on the next frame before flash_ is cleared.
  if (flash_ != 0) {
    if (flash_ == 1 && scroll_ > 0) --scroll_;
    if (flash_ == 2 && scroll_ <= max_scroll_) ++scroll_;
    flash_ = 0;
    ClearDrawn();
  } else if (page::Clicked(InputState::kLeft)) {
    if (list_shown_) {
      if (list_area == 1) {
        const int line = scroll_ + (y - kLinesY) / kLineStep;
        // A click in the draft order, on the selected line again, or past the list closes the
        // list.
        if (mode_ == dl::kDraftOrder || line == selected_ || line > block_->list) {
          CloseList();
        } else {
          // The card follows the selection.
          selected_ = line;
          card_line_ = line;
          card_drawn_ = false;
        }
        ClearDrawn();
      } else if (list_area == 2 || list_area == 3) {
        // Area 2 sets flash 1 (up) and area 3 sets flash 2 (down).
        flash_ = list_area - 1;
        ClearDrawn();
      } else if (list_area == 4) {
        CloseList();
        ClearDrawn();
      }
    } else if (area >= 1 && area <= dl::kLastMode) {
      list_shown_ = true;
      mode_ = area;
      ClearDrawn();
    } else if (area >= kFirstRoomArea) {
      // Room areas map to commands from 1: area 18 gives command 1.
      block_->command = uint16_t(area - kFirstRoomArea + 1);
    }
  }
  // These are written on every frame, whether or not anything was clicked.
  block_->rebuild = list_shown_ ? 1 : 0;
  block_->list = uint8_t(mode_);
}

}  // namespace hm
