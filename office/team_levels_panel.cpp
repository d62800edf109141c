/*
 * Draws the team levels page, which shows six boxes of five teams (three boxes above, three below)
 * with each team's level read from the shared TeamSelectBlock, plus RANDOM, DEFAULT and CONTINUE
 * buttons. Render draws the whole page only after ClearDrawn, and it reads input on every frame. A
 * click on a row marks it with the marker box, and a second click on the same row unmarks it. A
 * digit typed while a row is marked is kept in key_ and triggers a redraw, and DrawPage writes it
 * into the block's levels on the next frame. A button click sets pending_, so its pressed picture
 * shows for one frame and its command reaches the block on the frame after.
 */
#include "office/team_levels_panel.h"

#include "framework/display.h"
#include "framework/input_manager.h"
#include "office/page_art.h"
#include "office/team_select_panel.h"
#include "season/league_setup_screen.h"

namespace hm {

namespace {

constexpr char kPak[] = "game/win95/art/teamsel.pak";
constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 0, kPak};
constexpr ResourceRef kBackground{ResourceRef::kOneChunk, 1, kPak};
constexpr ResourceRef kMarker{ResourceRef::kOneChunk, 5, kPak};
constexpr ResourceRef kPressed[3] = {{ResourceRef::kOneChunk, 2, kPak},
                                     {ResourceRef::kOneChunk, 3, kPak},
                                     {ResourceRef::kOneChunk, 4, kPak}};
constexpr ResourceRef kFont{ResourceRef::kOneChunk, 22, office_art::kGpeditPak};
// Indexed by pending_ - 1, so area 7 sends the random-levels command, area 8 the default one and
// area 9 the done one.
constexpr uint16_t kButtonCommands[3] = {league_setup::kRandomLevels, league_setup::kDefaultLevels,
                                         league_setup::kLevelsDone};
constexpr int kMarkerDx = 7;  // the box's left edge from the number's centre
constexpr int kUpperTop = 127;
constexpr int kLowerTop = 266;

}  // namespace

// Entry 0 is the whole screen, 1 to 3 are the upper boxes and 4 to 6 the lower boxes from left to
// right, and 7 to 9 are the buttons, so a pending button's area is pending_ + 6.
const std::array<HotArea, 10>& TeamLevelsPanel::Areas() {
  static const std::array<HotArea, 10> areas = {{
      {0, 0, 640, 480, 0, ""},
      {72, 127, 157, 68, 0, ""},
      {261, 127, 157, 68, 0, ""},
      {424, 127, 157, 68, 0, ""},
      {72, 266, 157, 68, 0, ""},
      {261, 266, 157, 68, 0, ""},
      {424, 266, 157, 68, 0, ""},
      {72, 413, 73, 21, 0, "RANDOM"},
      {278, 413, 73, 21, 0, "DEFAULT"},
      {484, 413, 73, 21, 0, "CONTINUE"},
  }};
  return areas;
}

const std::vector<office_art::ArtUse>& TeamLevelsPanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = {
      {&kPalette, "palette"},
      {&kBackground, "picture", true, 0, 0},
      {&kMarker, "picture", true, 72, 127},
      {&kPressed[0], "picture", true, 72, 413},
      {&kPressed[1], "picture", true, 278, 413},
      {&kPressed[2], "picture", true, 484, 413},
      {&kFont, "font"},
      {&office_art::kArrowCursor, "cursor"},
      {&office_art::kWaitCursor, "cursor"},
  };
  return uses;
}

// Upper and lower columns share the boxes' x. For example, column 4 takes area 2's x of 261, so
// its numbers are centred at 268.
int TeamLevelsPanel::NumberX(int column) { return Areas()[size_t(column % 3 + 1)].x + kMarkerDx; }

int TeamLevelsPanel::NumberY(int column, int row) {
  // Numbers sit one pixel below the marker's top for the same row.
  return (column < 3 ? kUpperTop : kLowerTop) + 1 + kRowHeight * row;
}

TeamLevelsPanel::TeamLevelsPanel() : PicturePanel(&kBackground, &kPalette) {
  marker_ = LoadImage(&kMarker);
  for (int i = 0; i < 3; ++i) pressed_[i] = LoadImage(&kPressed[i]);
  if (g_display != nullptr) {
    writer_.SetFont(FontOf(g_display->AcquireResource(&kFont)));
    g_display->SetCursorVisible(true);
  }
  writer_.SetTarget(&Target());
  cursors_.Use(PageCursors::kArrow);
}

TeamLevelsPanel::~TeamLevelsPanel() = default;

void TeamLevelsPanel::Attach(Actor* client) { block_ = static_cast<TeamSelectBlock*>(client); }

void TeamLevelsPanel::Show(int on) {
  Panel::Show(on);
  // With the drawn flag cleared, the next Render draws the whole page again.
  ClearDrawn();
}

void TeamLevelsPanel::Render() {
  writer_.SetTarget(&Target());
  if (!IsDrawn()) {
    PicturePanel::Render();
    DrawPage();
  } else {
    RenderChildren();
  }
  HandleInput();
}

void TeamLevelsPanel::DrawPage() {
  // key_ is '0' unless HandleInput took a key while a row was marked, so only a typed 1 to 5
  // changes a level.
  const int digit = key_ - '0';
  if (block_ != nullptr && marked_ && digit >= 1 && digit <= 5) {
    // This is the same index the drawing loop reads. For example, lower middle column 4, row 2
    // gives 0 + 5 + 2 = 7.
    block_->levels[kDivisionTeamOrder[size_t(conference_ + division_ + row_)]] = uint8_t(digit);
  }
  if (marked_) {
    page::Draw(marker_, Target(), Areas()[size_t(column_ % 3 + 1)].x,
               (column_ < 3 ? kUpperTop : kLowerTop) + kRowHeight * row_);
  }
  if (block_ != nullptr) {
    for (int column = 0; column < 6; ++column) {
      // Upper columns read entries 15 to 29 of kDivisionTeamOrder, and lower columns read entries
      // 0 to 14.
      const int first = column < 3 ? 15 + 5 * column : 5 * (column - 3);
      for (int row = 0; row < 5; ++row) {
        const uint8_t level = block_->levels[kDivisionTeamOrder[size_t(first + row)]];
        // A level above 5 is drawn with colour entry 0.
        writer_.DrawNumberCentered(level, NumberX(column), NumberY(column, row),
                                   kLevelColour[level <= 5 ? level : 0]);
      }
    }
  }
  if (pending_ >= 1 && pending_ <= 3) {
    page::Draw(pressed_[pending_ - 1], Target(), Areas()[size_t(pending_ + 6)].x,
               Areas()[size_t(pending_ + 6)].y);
  }
  // The wait cursor shows during the frame in which CONTINUE appears pressed, before its command
  // is sent.
  cursors_.Use(pending_ == 3 ? PageCursors::kWait : PageCursors::kArrow);
  SetDrawn();
}

void TeamLevelsPanel::HandleInput() {
  const uint8_t typed = page::TypedKey();
  if (typed != 0 && marked_) {
    key_ = typed;
    ClearDrawn();
  } else {
    key_ = '0';
  }
  const int x = page::PointerX();
  const int y = page::PointerY();
  const auto& areas = Areas();
  area_ = FindHotArea(areas.data(), int(areas.size()), int16_t(x), int16_t(y));

  // A button pressed on the last frame acts now, after its pressed picture was drawn, and no click
  // is read on this frame.
  if (pending_ != 0) {
    if (block_ != nullptr) block_->command = kButtonCommands[pending_ - 1];
    pending_ = 0;
    ClearDrawn();
    return;
  }
  if (!page::Clicked(InputState::kLeft | InputState::kRight)) return;
  if (area_ >= 1 && area_ <= 6) {
    const int column = area_ - 1;
    const int top = column < 3 ? kUpperTop : kLowerTop;
    // Rows are hit where they are drawn, 14 pixels apart.
    const int row = std::min((y - top) / kRowHeight, 4);
    // Clicking the marked row again unmarks it. Any other row becomes the marked one, and its base
    // index is stored for DrawPage.
    if (marked_ && column == column_ && row == row_) {
      marked_ = false;
    } else {
      marked_ = true;
      column_ = column;
      row_ = row;
      conference_ = column < 3 ? 15 : 0;
      division_ = 5 * (column % 3);
    }
    ClearDrawn();
  } else if (area_ >= 7) {
    pending_ = area_ - 6;
    ClearDrawn();
  }
}

}  // namespace hm
