// The wall calendar (panel 12): one month of the season as a grid of seven
// columns and five rows, an icon on each day with a season event, a detail
// box with the event's caption for the day clicked, and two arrows that
// browse the months. The calendar screen owns the month on show and builds
// the month view and the event grid the page reads.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "framework/text_writer.h"
#include "league/season_event_grid.h"
#include "office/office_art.h"
#include "office/page_cursors.h"
#include "office/room_strip.h"

namespace hm {

struct CalendarBlock;

namespace calendar_page {

// Cell i (0-34) has its corner at (kGridX + kCellWidth x column, kGridY +
// kCellHeight x row); cells 35-39 share the place of the cell seven before.
inline constexpr int kGridX = 78;
inline constexpr int kGridY = 80;
inline constexpr int kCellWidth = 69;
inline constexpr int kCellHeight = 54;
inline constexpr int kColumns = 7;
inline constexpr int kPlacedCells = 35;
inline constexpr int kNoSelection = 255;

// Commands: 1-6 the rooms, 7 the previous month, 8 the next.
inline constexpr uint16_t kPreviousMonth = 7;
inline constexpr uint16_t kNextMonth = 8;

// Palette entries of the two arrows, lit red for the frame of a click.
inline constexpr int kPreviousArrowEntry = 205;
inline constexpr int kNextArrowEntry = 207;

inline constexpr uint8_t kTextColour = 160;
inline constexpr uint8_t kSplitColour = 164;

struct EventLook {
  CalendarEventCode first;
  CalendarEventCode last;
  uint16_t icon;  // calendar.pak chunk
  const char* caption;
  const char* second_line;
};
// The look of an event code; null for a code without an icon.
const EventLook* LookOf(CalendarEventCode code);

// The cell under (x, y) of the grid: the lower half of a split cell of the
// last row is the sixth-week day drawn in it. `view` is the month view.
int CellAt(int x, int y, const std::array<uint16_t, 40>& view);

}  // namespace calendar_page

class CalendarPanel : public PicturePanel {
 public:
  static const std::array<HotArea, 11>& Areas();
  static const std::vector<office_art::ArtUse>& ArtUses();

  CalendarPanel();
  ~CalendarPanel() override;

  void Render() override;
  void Attach(Actor* client) override;
  void Show(int on) override;
  void HandleInput();

  int Selected() const { return selected_; }
  int PendingArrow() const { return pending_arrow_; }

 private:
  void DrawMonth();
  void DrawIcon(CalendarEventCode code, int x, int y);

  CalendarBlock* block_ = nullptr;
  RoomStrip strip_{1};
  PageCursors cursors_;
  TextWriter big_;
  TextWriter days_;
  TextWriter split_;
  std::unique_ptr<ResourceImage> empty_cell_;
  std::unique_ptr<ResourceImage> split_cell_;
  std::unique_ptr<ResourceImage> detail_;
  std::array<std::unique_ptr<ResourceImage>, 11> icons_;  // one for each event's look, in its order
  int area_ = 0;
  int selected_ = calendar_page::kNoSelection;
  int pending_arrow_ = 0;  // 1 the next month, 2 the previous
};

}  // namespace hm
