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
  void HandleInput();

  char Unit() const { return unit_; }
  int Formation() const { return formation_; }
  int SelectedSlot() const { return slot_; }
  int Selected(int list) const { return list == 1 ? sel1_ : sel2_; }
  int Scroll(int list) const { return scroll_[size_t(list - 1)]; }
  int ScrollMax(int list) const { return max_[size_t(list - 1)]; }
  int CardPage() const { return card_page_; }
  int PendingAction() const { return action_; }

 private:
  void DoAction();
  void Select(int area, int y, bool right);
  // The roster slot of the last-clicked selection, 255 for none.
  int CardSlot() const;
  void DrawPage();
  void Redraw() { ClearDrawn(); card_drawn_ = false; }

  DepthChartBlock* block_ = nullptr;
  RoomStrip strip_{2};
  PageCursors cursors_;
  TextWriter text_;
  std::array<std::unique_ptr<ResourceImage>, 12> hovers_;
  std::unique_ptr<CardView> card_;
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
  bool card_drawn_ = false;
  int area_ = 0;
};

}  // namespace hm
