// The depth chart board of the coaches' office (panel 22): the unit and
// formation shown, its eleven slots with their players, two lists of
// candidates (offensive players and kickers, defensive players and
// punters) that scroll, and an exchange that puts the chosen candidate
// into the chosen slot. A right click shows a player's card. The screen
// owns the page record: it builds the lines, applies the exchange and
// saves the playbook.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/art_use.h"
#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "framework/screen_catalogue.h"
#include "framework/text_writer.h"
#include "league/league_records.h"
#include "office/page_cursors.h"
#include "office/room_strip.h"
#include "playbook/depth_chart.h"
#include "playbook/nav_bar_panel.h"
#include "roster/card_view.h"

namespace hm {

namespace depth_page {

inline constexpr char kOffense = 'B';
inline constexpr char kDefense = 'M';
inline constexpr char kSpecialTeams = 'X';
inline constexpr uint8_t kNone = 255;

// Units in the order of the forward button, and their formation counts.
char NextUnit(char unit);
char PreviousUnit(char unit);
int FormationCount(char unit);
const char* UnitTitle(char unit);
const char* FormationName(char unit, int formation);
// The four-character position label of a slot of a unit's formation.
std::string SlotLabel(char unit, int formation, int slot);

inline constexpr uint8_t kRowColour = 128;
inline constexpr uint8_t kLabelColour = 133;
inline constexpr uint8_t kChosenColour = 138;

}  // namespace depth_page

// The page record of the depth chart screens.
struct DepthChartBlock : CommandBlock {
  uint8_t formation = 0;
  char unit = depth_page::kOffense;
  uint8_t ready = 0;  // 0: the screen rebuilds the shown unit
  // The exchange: the slot, the list-1 and list-2 entries, the list to use.
  std::array<int16_t, 4> exchange{};
  std::array<uint8_t, 2> counts{};
  std::array<int, kSlotsPerUnit> depth_list{};
  TeamRecord team{};
  std::array<std::string, kSlotsPerUnit> slot_lines;
  std::array<uint8_t, kSlotsPerUnit> slot_map{};
  DepthChartLists lists;
};

namespace depth_page {

// Where a depth chart page has its rows, lists and controls, and how its
// card turns.
struct BoardLayout {
  const HotArea* areas;  // entry 0 the whole screen
  int area_count;
  int slot_area, list1_area, list2_area;  // the unit, formation, list arrows and exchange are 1-9
  int first_room_area;                    // 0: no room buttons
  int slot_y, list_y, row_height, visible_rows;
  bool max_at_least_zero;
  uint16_t exchange_command;
  // The card's page turn: a right click at x [x0, x1] (or [left_x0,
  // left_x1] for a list-2 player's card). With `toggle` a click at y
  // [toggle_y0, toggle_y1] turns the page on the next frame; without it a
  // click at y [page2_y0, page2_y1] shows page 2 and at [page1_y0,
  // page1_y1] page 1.
  int edge_x0, edge_x1, left_edge_x0, left_edge_x1;
  bool toggle;
  int toggle_y0, toggle_y1, page2_y0, page2_y1, page1_y0, page1_y1;
  int first_card_page;
};

}  // namespace depth_page

// The choices of a depth chart page and what the mouse does with them; the
// pages draw.
class DepthChartBoard {
 public:
  explicit DepthChartBoard(const depth_page::BoardLayout& layout);
  void Attach(DepthChartBlock* block) { block_ = block; }
  DepthChartBlock* Block() const { return block_; }

  // One frame of input at (x, y) with the buttons that went down: the
  // action left pending by the last frame is carried out first. True when
  // the page must be drawn again.
  bool Input(int x, int y, bool left, bool right);
  void UpdateMaxima();

  char Unit() const { return unit_; }
  int Formation() const { return formation_; }
  int SelectedSlot() const { return slot_; }
  int Selected(int list) const { return list == 1 ? sel1_ : sel2_; }
  int Scroll(int list) const { return scroll_[size_t(list - 1)]; }
  int ScrollMax(int list) const { return max_[size_t(list - 1)]; }
  int CardPage() const { return card_page_; }
  int LastList() const { return last_list_; }
  int Hovered() const { return area_; }
  int PendingAction() const { return action_; }
  // The roster slot of the last-clicked selection, 255 for none.
  int CardSlot() const;
  bool SomethingSelected() const;

 private:
  bool DoAction();
  bool Select(int area, int y, bool right);

  const depth_page::BoardLayout& layout_;
  DepthChartBlock* block_ = nullptr;
  char unit_ = depth_page::kOffense;
  int formation_ = 0;
  int slot_ = depth_page::kNone;
  int sel1_ = depth_page::kNone;
  int sel2_ = depth_page::kNone;
  int last_list_ = 0;  // 0 the slots, 1 list 1, 2 list 2
  std::array<int, 2> scroll_{};
  std::array<int, 2> max_{};
  int action_ = 0;
  int card_page_ = 0;
  int area_ = 0;
};

class DepthChartPanel : public PicturePanel {
 public:
  enum Area {
    kUnitBack = 1, kUnitForward, kFormationBack, kFormationForward, kList1Down, kList1Up, kList2Down,
    kList2Up, kExchange, kNoAction, kSlotRows, kList1, kList2, kFirstRoom,
  };
  static constexpr int kVisibleRows = 16;
  static const std::array<HotArea, 20>& Areas();
  static const std::vector<ArtUse>& ArtUses();

  DepthChartPanel();
  ~DepthChartPanel() override;

  void Render() override;
  void Attach(Actor* client) override;

  char Unit() const { return board_.Unit(); }
  int Formation() const { return board_.Formation(); }
  int SelectedSlot() const { return board_.SelectedSlot(); }
  int Selected(int list) const { return board_.Selected(list); }
  int Scroll(int list) const { return board_.Scroll(list); }
  int ScrollMax(int list) const { return board_.ScrollMax(list); }
  int CardPage() const { return board_.CardPage(); }

 private:
  void DrawPage();

  DepthChartBoard board_;
  RoomStrip strip_{2};
  PageCursors cursors_;
  TextWriter text_;
  std::array<std::unique_ptr<ResourceImage>, 12> hovers_;
  std::unique_ptr<CardView> card_;
  bool card_drawn_ = false;
};

// The same board as a page of the general manager's computer (panel 23),
// with the navigation bar; the exchange is command 202.
class ComputerDepthChartPanel : public NavBarPanel {
 public:
  enum Area {
    kUnitBack = 1, kUnitForward, kFormationBack, kFormationForward, kList1Down, kList1Up, kList2Down,
    kList2Up, kExchange, kSlotRows, kList1, kList2,
  };
  static constexpr int kVisibleRows = 21;
  static constexpr uint16_t kExchangeCommand = 202;
  static constexpr int kFirstLampEntry = 192;  // entries 193-201 light areas 1-9
  static const std::array<HotArea, 13>& Areas();
  static const std::vector<ArtUse>& ArtUses();

  ComputerDepthChartPanel();
  ~ComputerDepthChartPanel() override;

  void Render() override;
  void Attach(Actor* client) override;

  const DepthChartBoard& Board() const { return board_; }

 private:
  void DrawPage();
  void LightLamps();

  DepthChartBoard board_;
  TextWriter text_;
  std::unique_ptr<ResourceImage> board_picture_;
  std::unique_ptr<ResourceImage> slot_mark_;
  std::unique_ptr<ResourceImage> list_mark_;
  std::unique_ptr<ResourceImage> page_tab_;
  std::unique_ptr<CardView> card_;
  bool card_drawn_ = false;
  int lit_area_ = -1;
};

}  // namespace hm
