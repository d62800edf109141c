/*
 * Draws the wall calendar's month grid from the calendar screen's month view and the league's
 * event grid, and turns clicks into commands in the calendar block. Render repaints the whole page
 * only while the drawn flag is clear, then handles input on every frame. A click on an arrow or a
 * day only changes panel state and clears the flag, so the next frame repaints. Room clicks write
 * their command at once.
 */
#include "office/calendar_panel.h"

#include <algorithm>
#include <iterator>

#include "framework/display.h"
#include "framework/input_manager.h"
#include "league/league_tables.h"
#include "office/page_art.h"
#include "office/room_blocks.h"
#include "season/season_calendar_screen.h"

namespace hm {

namespace cp = calendar_page;
namespace rs = room_strip;

namespace {

constexpr const char* kPak = office_art::kCalendarPak;
constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 0, kPak};
constexpr ResourceRef kBackground{ResourceRef::kOneChunk, 1, kPak};
constexpr ResourceRef kBigFont{ResourceRef::kOneChunk, 2, kPak};
constexpr ResourceRef kDayFont{ResourceRef::kOneChunk, 3, kPak};
constexpr ResourceRef kEmptyCell{ResourceRef::kOneChunk, 5, kPak};
constexpr ResourceRef kSplitCell{ResourceRef::kOneChunk, 7, kPak};
constexpr ResourceRef kDetailBox{ResourceRef::kOneChunk, 8, kPak};
constexpr ResourceRef kSplitFont{ResourceRef::kOneChunk, 23, office_art::kGpeditPak};
const std::array<ResourceRef, 21> kChunks = page::ChunkRefs<21>(kPak);

constexpr int kMonthX = 318;
constexpr int kMonthY = 34;
constexpr int kDayDx = 4;
constexpr int kDayDy = 38;
constexpr int kSplitTopY = 300;
constexpr int kSplitLowDx = 53;
constexpr int kSplitLowY = 340;
constexpr int kIconDx = 22;
constexpr int kIconDy = 4;
constexpr int kLowIconDx = 35;
constexpr int kLowIconDy = 19;
constexpr int kDetailX = 159;
constexpr int kDetailY = 62;
constexpr int kDetailDayX = 179;
constexpr int kDetailDayY = 238;
constexpr int kDetailIconX = 178;
constexpr int kDetailIconY = 78;
constexpr int kCaptionX = 320;
constexpr int kCaptionY[2] = {152, 180};

constexpr HotArea kScreen{0, 0, 640, 480, 0, ""};

// LookOf takes the first range holding a code; each entry's position also picks its slot in
// icons_, so reordering this table reorders the icons with it.
constexpr cp::EventLook kLooks[] = {
    {1, 1, 9, "DRAFT DAY", nullptr},
    {2, 2, 10, "TRAINING CAMP", nullptr},
    {6, 6, 14, "TRADING DEADLINE", nullptr},
    {8, 8, 16, "CROWNBOWL", nullptr},
    {9, 9, 17, "STARBOWL", nullptr},
    {30, 30, 19, "CONTRACTS EXPIRE", nullptr},
    {31, 31, 20, "UNSIGNED PLAYERS", "GO TO FREE AGENCY"},
    {40, 42, 12, "ROSTER CUTS", nullptr},
    {70, 72, 15, "PLAYOFF GAME", nullptr},
    {100, 103, 11, "PRESEASON GAME", nullptr},
    {104, 120, 13, "REGULAR SEASON", nullptr},
};

// Cell 10, for example, is column 3, row 1: (78 + 207, 80 + 54) = (285, 134).
int CellX(int i) { return cp::kGridX + cp::kCellWidth * (i % cp::kColumns); }
int CellY(int i) { return cp::kGridY + cp::kCellHeight * (i / cp::kColumns); }

const std::array<uint16_t, 40>& MonthView() { return g_calendar.month_view; }

}  // namespace

const cp::EventLook* cp::LookOf(CalendarEventCode code) {
  for (const EventLook& look : kLooks) {
    if (code >= look.first && code <= look.last) return &look;
  }
  return nullptr;
}

int cp::CellAt(int x, int y, const std::array<uint16_t, 40>& view) {
  // Points outside the grid clamp to the nearest column and row, so any point maps to a cell.
  const int column = std::clamp((x - kGridX) / kCellWidth, 0, kColumns - 1);
  const int row = std::clamp((y - kGridY) / kCellHeight, 0, 4);
  const int cell = column + kColumns * row;
  // The lower half of a split cell is the sixth week's day drawn there.
  if (row == 4 && cell + kColumns < int(view.size()) && view[size_t(cell + kColumns)] != 0 &&
      y - CellY(cell) >= kCellHeight / 2) {
    return cell + kColumns;
  }
  return cell;
}

const std::array<HotArea, 11>& CalendarPanel::Areas() {
  // FindHotArea's result indexes this table: 0 the screen, 1 and 2 the arrows, 3 the days, 4-9 the
  // rooms, 10 the game menu; HandleInput's switch relies on these positions.
  static const std::array<HotArea, 11> areas = {{
      kScreen,
      {212, 37, 12, 16, 0, ""},  // the previous month
      {414, 37, 12, 16, 0, ""},  // the next month
      {78, 80, 484, 271, 0, ""},  // the days
      rs::kRooms[0], rs::kRooms[1], rs::kRooms[2], rs::kRooms[3], rs::kRooms[4], rs::kRooms[5],
      rs::kGameMenu,
  }};
  return areas;
}

const std::vector<office_art::ArtUse>& CalendarPanel::ArtUses() {
  // Built once on first call: the fixed art, one icon per event look, then the room strip's art.
  static const std::vector<office_art::ArtUse> uses = [] {
    std::vector<office_art::ArtUse> u = {
        {&kPalette, "palette"},
        {&kBackground, "picture", true, 0, 0},
        {&kBigFont, "font"},
        {&kDayFont, "font"},
        {&kEmptyCell, "picture"},
        {&kSplitCell, "picture"},
        {&kDetailBox, "picture", true, kDetailX, kDetailY},
        {&kSplitFont, "font"},
        {&office_art::kArrowCursor, "cursor"},
    };
    for (const cp::EventLook& look : kLooks) u.push_back({&kChunks[look.icon], "picture"});
    const auto& strip = RoomStrip::ArtUses(1);
    u.insert(u.end(), strip.begin(), strip.end());
    return u;
  }();
  return uses;
}

CalendarPanel::CalendarPanel() : PicturePanel(&kBackground, &kPalette) {
  // Without a display no fonts are set, yet the pictures are still loaded.
  if (g_display != nullptr) {
    big_.SetFont(FontOf(g_display->AcquireResource(&kBigFont)));
    days_.SetFont(FontOf(g_display->AcquireResource(&kDayFont)));
    split_.SetFont(FontOf(g_display->AcquireResource(&kSplitFont)));
    g_display->SetCursorVisible(true);
  }
  empty_cell_ = LoadImage(&kEmptyCell);
  split_cell_ = LoadImage(&kSplitCell);
  detail_ = LoadImage(&kDetailBox);
  // One icon for each event's look: the pack has no picture at a chunk no
  // event shows (18).
  static_assert(std::size(kLooks) == std::tuple_size_v<decltype(icons_)>);
  for (size_t i = 0; i < icons_.size(); ++i) icons_[i] = LoadImage(&kChunks[kLooks[i].icon]);
  cursors_.Use(PageCursors::kArrow);
}

CalendarPanel::~CalendarPanel() = default;

void CalendarPanel::Attach(Actor* client) { block_ = static_cast<CalendarBlock*>(client); }

void CalendarPanel::Show(int on) {
  // Clearing the drawn flag makes the next Render repaint the whole page.
  Panel::Show(on);
  ClearDrawn();
}

void CalendarPanel::Render() {
  if (!IsDrawn()) {
    PicturePanel::Render();
    DrawMonth();
    SetDrawn();
  }
  HandleInput();
  RenderChildren();
}

void CalendarPanel::DrawIcon(CalendarEventCode code, int x, int y) {
  const cp::EventLook* look = cp::LookOf(code);
  if (look == nullptr) return;
  // The pointer difference from kLooks is the look's index, which is also its icon's slot.
  page::Draw(icons_[size_t(look - kLooks)], Target(), x, y);
}

void CalendarPanel::DrawMonth() {
  Image& target = Target();
  strip_.DrawStrip(target);
  big_.SetTarget(&target);
  days_.SetTarget(&target);
  split_.SetTarget(&target);
  // Without a block month 0 is shown; a shown month past the last is held at the last.
  const int month = block_ != nullptr ? std::min<int>(block_->shown_month, calendar::kMonths - 1) : 0;
  big_.DrawColorTextCentered(calendar::kMonthNames[size_t(month)], kMonthX, kMonthY, cp::kTextColour);
  const auto& view = MonthView();
  for (int i = 0; i < int(view.size()); ++i) {
    const int d = view[size_t(i)];
    // Entries 35-39 draw only their icon, at the lower offset, in the cell seven before.
    const int placed = i < cp::kPlacedCells ? i : i - cp::kColumns;
    const int x = CellX(placed);
    const int y = CellY(placed);
    if (i < cp::kPlacedCells) {
      if (d == 0) {
        page::Draw(empty_cell_, target, x, y, true);
      } else {
        days_.DrawNumber(d, x + kDayDx, y + kDayDy, cp::kTextColour);
      }
      const int below = i + cp::kColumns;
      // In the last row a cell whose entry seven further holds a day is covered by the split
      // picture, its own day at the top and the sixth-week day below; e.g. cell 30 splits when
      // view[37] is nonzero.
      if (i >= 28 && below < int(view.size()) && view[size_t(below)] != 0) {
        page::Draw(split_cell_, target, x, y, true);
        split_.DrawNumber(d, x + kDayDx, kSplitTopY, cp::kSplitColour);
        split_.DrawNumber(view[size_t(below)], x + kSplitLowDx, kSplitLowY, cp::kSplitColour);
      }
    }
    if (d == 0) continue;
    const CalendarEventCode code = g_league.event_grid.At(month, d);
    if (i < cp::kPlacedCells) {
      DrawIcon(code, x + kIconDx, y + kIconDy);
    } else {
      DrawIcon(code, x + kLowIconDx, y + kLowIconDy);
    }
  }
  if (selected_ != cp::kNoSelection) {
    // A selection on a blank day or outside the view is dropped here rather than drawn.
    const int d = selected_ < int(view.size()) ? view[size_t(selected_)] : 0;
    if (d == 0) {
      selected_ = cp::kNoSelection;
    } else {
      page::Draw(detail_, target, kDetailX, kDetailY);
      big_.DrawNumber(d, kDetailDayX, kDetailDayY, cp::kTextColour);
      const CalendarEventCode code = g_league.event_grid.At(month, d);
      if (const cp::EventLook* look = cp::LookOf(code)) {
        DrawIcon(code, kDetailIconX, kDetailIconY);
        big_.DrawColorTextCentered(look->caption, kCaptionX, kCaptionY[0], cp::kTextColour);
        if (look->second_line != nullptr) {
          big_.DrawColorTextCentered(look->second_line, kCaptionX, kCaptionY[1], cp::kTextColour);
        }
      }
    }
  }
  // The arrows are palette entries: black, the pressed one red for a frame.
  const bool next = pending_arrow_ == 1;
  const bool previous = pending_arrow_ == 2;
  // Both entries are set on every paint, so the lit arrow turns black again on the repaint after
  // its command.
  page::SetPaletteEntry(cp::kPreviousArrowEntry, previous ? 255 : 0, 0, 0);
  page::SetPaletteEntry(cp::kNextArrowEntry, next ? 255 : 0, 0, 0);
}

void CalendarPanel::HandleInput() {
  const int x = page::PointerX();
  const int y = page::PointerY();
  area_ = FindHotArea(Areas().data(), int(Areas().size()), int16_t(x), int16_t(y));
  // The frame after a click: the arrow has just been painted red, so the month command is written
  // now and the page is cleared to repaint; clicks are ignored while an arrow is pending.
  if (pending_arrow_ != 0) {
    if (block_ != nullptr) block_->command = pending_arrow_ == 1 ? cp::kNextMonth : cp::kPreviousMonth;
    pending_arrow_ = 0;
    ClearDrawn();
    return;
  }
  if (!page::Clicked(InputState::kLeft | InputState::kRight)) return;
  switch (area_) {
    case 1:
      // The previous-month arrow sets 2; it waits one frame, drawn lit, before its command is
      // sent.
      pending_arrow_ = 2;
      ClearDrawn();
      break;
    case 2:
      pending_arrow_ = 1;
      ClearDrawn();
      break;
    case 3:
      // A click on the days toggles: with nothing selected it picks the cell under the pointer,
      // otherwise it only clears the selection.
      selected_ = selected_ == cp::kNoSelection ? cp::CellAt(x, y, MonthView()) : cp::kNoSelection;
      ClearDrawn();
      break;
    case 4: case 5: case 6: case 7: case 8: case 9:
      // Areas 4-9 become room commands 1-6; area 10 and the whole-screen area fall to default and
      // do nothing.
      if (block_ != nullptr) block_->command = uint16_t(area_ - 3);
      break;
    default:
      break;
  }
}

}  // namespace hm
