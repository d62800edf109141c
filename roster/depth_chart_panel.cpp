/*
 * Runs two depth-chart pages on one shared board. DepthChartBoard turns clicks into a chosen
 * formation slot and list entries and queues button actions. It writes the unit, formation,
 * exchange requests and room commands into the attached DepthChartBlock. Each panel's Render calls
 * UpdateMaxima, redraws the whole page only after ClearDrawn, draws the player card once per
 * redraw, and then hands the pointer to the board's Input; a true result forces the next full
 * redraw. A left click's action is only queued here; DoAction serves it in the following frame's
 * Input, so the two pages differ mainly in layout values, art and highlighting.
 */
#include "roster/depth_chart_panel.h"

#include <algorithm>

#include "framework/application.h"
#include "framework/display.h"
#include "framework/input_manager.h"
#include "league/league_tables.h"
#include "office/page_art.h"
#include "roster/contract_pack_layout.h"

namespace hm {

namespace dp = depth_page;

namespace {

constexpr char kLineupPak[] = "game/win95/art/lineup.pak";
const std::array<ResourceRef, 12> kChunks = page::ChunkRefs<12>(kLineupPak);
using contract_pack::kFont;

// Entry 0 of both pages' area tables, covering the whole 640 by 480 screen.
constexpr HotArea kScreen{0, 0, 640, 480, 0, ""};

constexpr int kSlotY = 127;
constexpr int kListY = 107;
// Slot rows and list rows share this pitch: slot 3 is drawn at 127 + 3 * 13 = 166, and Select
// reverses the same sum to turn a click's y into a row.
constexpr int kRowHeight = 13;
constexpr int kLabelX = 28;
constexpr int kSlotLineX = 66;
constexpr std::array<int, 2> kListX = {238, 426};
constexpr int kTitleX = 126;

// The hover pictures by hot area (chunk, place); chunk 0 none.
struct Hover {
  uint16_t chunk;
  int16_t x, y;
};
// Indexed by hot-area number. Area 5, the first list's down arrow, shows chunk 9 at (359, 81).
// Areas 7 and 8 reuse chunks 9 and 8 at the second list's arrows.
constexpr std::array<Hover, 10> kHovers = {{
    {0, 0, 0}, {4, 33, 71}, {5, 215, 72}, {6, 33, 102}, {7, 215, 102},
    {9, 359, 81}, {8, 242, 81}, {9, 582, 81}, {8, 468, 81}, {11, 240, 325}}};

// Labels of the depth places, in the order of the places.
constexpr std::array<const char*, kDepthPlaceCount> kPlaceLabels = {
    "OL 1", "OL 2", "OL 3", "OL 4", "OL 5", "QB 1", "QB 2", "HB 1", "HB 2", "FB 1", "FB 2", "WR 1", "WR 2",
    "WR 3", "WR 4", "TE 1", "TE 2", "TE 3", "TE 4", "OL 6", "OL 7", "OL 8", "WR 5", "WR 6", "HB 3", "K   ",
    "P   ", "DT  ", "DT  ", "DE  ", "DE  ", "ILB ", "ILB ", "ILB ", "ILB ", "OLB ", "OLB ", "OLB ", "OLB ",
    "FS  ", "FS  ", "SS  ", "SS  ", "CB  ", "CB  ", "CB  ", "CB  ", "DE  ", "DE  ", "DT  ", "DT  "};

}  // namespace

// Steps through offense, defense, special teams and back to offense. Any unrecognised unit steps
// to offense in both directions.
char dp::NextUnit(char unit) { return unit == kOffense ? kDefense : unit == kDefense ? kSpecialTeams : kOffense; }
char dp::PreviousUnit(char unit) { return unit == kOffense ? kSpecialTeams : unit == kSpecialTeams ? kDefense : kOffense; }

int dp::FormationCount(char unit) {
  return unit == kDefense ? kDefenseDepthFormations : unit == kSpecialTeams ? kSpecialUnits : kOffenseDepthFormations;
}

const char* dp::UnitTitle(char unit) {
  return unit == kDefense ? "DEFENSE" : unit == kSpecialTeams ? "SPECIAL TEAMS" : "OFFENSE";
}

// A formation outside the unit's count gives an empty name, so the title line draws nothing
// instead of reading past a name table.
const char* dp::FormationName(char unit, int formation) {
  if (formation < 0 || formation >= FormationCount(unit)) return "";
  if (unit == kDefense) return kDefenseDepthFormationNames[size_t(formation)];
  if (unit == kSpecialTeams) return kSpecialUnitNames[size_t(formation)];
  return kOffenseDepthFormationNames[size_t(formation)];
}

// Every label comes back four characters wide, so the slot lines drawn after it line up.
// Out-of-range input gives four spaces.
std::string dp::SlotLabel(char unit, int formation, int slot) {
  if (slot < 0 || slot >= kSlotsPerUnit || formation < 0 || formation >= FormationCount(unit)) return "    ";
  if (unit == kSpecialTeams) {
    std::string label = SpecialTeamsSlotLabels[formation][slot];
    // Pads a short special-teams label with spaces, or cuts a long one, to the four characters the
    // offense and defense labels already have.
    label.resize(4, ' ');
    return label;
  }
  const DepthPlace place = unit == kDefense ? kDefenseFormationPlaces[size_t(formation)][size_t(slot)]
                                            : kOffenseFormationPlaces[size_t(formation)][size_t(slot)];
  // A place past the label table draws as blank rather than indexing out of kPlaceLabels.
  return place < kDepthPlaceCount ? kPlaceLabels[place] : "    ";
}

const dp::BoardLayout& CoachesLayout();

// The index order is the hot-area numbering the board depends on: 1-4 unit and formation arrows,
// 5-8 list arrows, 9 exchange, 10 no action, 11-13 the slot rows and two lists, 14-19 the six room
// buttons. Areas 1-9 are also the action numbers Input queues.
const std::array<HotArea, 20>& DepthChartPanel::Areas() {
  namespace rs = room_strip;
  static const std::array<HotArea, 20> areas = {{
      kScreen,
      {33, 72, 9, 10, 0, ""},      // unit back
      {213, 72, 9, 10, 0, ""},     // unit forward
      {31, 102, 9, 10, 0, ""},     // formation back
      {214, 102, 9, 10, 0, ""},    // formation forward
      {358, 80, 19, 10, 0, ""},    // list 1 down
      {242, 80, 19, 10, 0, ""},    // list 1 up
      {581, 80, 19, 10, 0, ""},    // list 2 down
      {467, 80, 19, 10, 0, ""},    // list 2 up
      {240, 325, 59, 16, 0, ""},   // exchange
      {394, 325, 210, 16, 0, ""},  // no action
      {26, 126, 200, 162, 0, ""},  // the slot rows
      {234, 106, 183, 206, 0, ""}, // list 1
      {423, 106, 188, 206, 0, ""}, // list 2
      rs::kRooms[0], rs::kRooms[1], rs::kRooms[2], rs::kRooms[3], rs::kRooms[4], rs::kRooms[5],
  }};
  return areas;
}

const std::vector<ArtUse>& DepthChartPanel::ArtUses() {
  // Built once, on the first call. It lists the palettes, background, font, cursor, hover pictures
  // at their places and the room strip's art that the page draws.
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {
        {&kChunks[0], "palette"},
        {&kChunks[1], "picture", true, 0, 0},
        {&kChunks[3], "palette"},
        {&kFont, "font"},
        {&office_art::kArrowCursor, "cursor"},
    };
    for (size_t i = 1; i < kHovers.size(); ++i) {
      // The list arrows' pictures serve both lists.
      const bool second = i == 7 || i == 8;
      // Areas 7 and 8 show the same chunks as areas 5 and 6, so listing them would name those
      // pictures twice.
      if (!second) u.push_back({&kChunks[kHovers[i].chunk], "picture", true, kHovers[i].x, kHovers[i].y});
    }
    const auto& strip = RoomStrip::ArtUses(2);
    u.insert(u.end(), strip.begin(), strip.end());
    return u;
  }();
  return uses;
}

// Built once, on first use, from the page's own area table and row geometry. The board's area
// numbers and row positions therefore match what DrawPage draws.
const dp::BoardLayout& CoachesLayout() {
  static const dp::BoardLayout layout{DepthChartPanel::Areas().data(), int(DepthChartPanel::Areas().size()),
                                      DepthChartPanel::kSlotRows, DepthChartPanel::kList1, DepthChartPanel::kList2,
                                      DepthChartPanel::kFirstRoom, kSlotY, kListY, kRowHeight,
                                      DepthChartPanel::kVisibleRows, false, 2,
                                      602, 621, 301, 322, false, 0, 0, 261, 425, 67, 231, 0};
  return layout;
}

// --- the board ------------------------------------------------------------------

DepthChartBoard::DepthChartBoard(const dp::BoardLayout& layout)
    : layout_(layout), card_page_(layout.first_card_page) {}

// The largest scroll that still fills the visible rows. For example, 40 entries with 15 rows
// visible gives 25. When a list is shorter than the visible rows and the layout does not clamp,
// the maximum goes negative and the down arrow never queues a scroll.
void DepthChartBoard::UpdateMaxima() {
  if (block_ == nullptr) return;
  for (int list = 0; list < 2; ++list) {
    max_[size_t(list)] = block_->counts[size_t(list)] - layout_.visible_rows;
    if (layout_.max_at_least_zero) max_[size_t(list)] = std::max(max_[size_t(list)], 0);
  }
}

bool DepthChartBoard::SomethingSelected() const {
  return slot_ != dp::kNone || sel1_ != dp::kNone || sel2_ != dp::kNone;
}

// Maps the latest selection to a roster index: a slot goes through the block's slot_map, a list
// entry through that list's places. The result is kNone when the selection is out of range.
int DepthChartBoard::CardSlot() const {
  if (block_ == nullptr) return dp::kNone;
  if (last_list_ == 0) return slot_ < kSlotsPerUnit ? block_->slot_map[size_t(slot_)] : dp::kNone;
  const int entry = last_list_ == 1 ? sel1_ : sel2_;
  if (entry < 0 || entry >= kRosterSlots) return dp::kNone;
  return block_->lists.places[size_t(last_list_ - 1)][size_t(entry)];
}

// Returns false for a click on a row that holds nobody, so the page is not redrawn.
bool DepthChartBoard::Select(int area, int y, bool right) {
  if (block_ == nullptr) return false;
  if (area == layout_.slot_area) {
    // Rows below the eleventh slot hold nobody.
    const int row = (y - layout_.slot_y) / layout_.row_height;
    // The y check is needed because integer division truncates toward zero. A click at y 120 with
    // slot_y 127 gives -7 / 13 = 0 and would otherwise pick slot 0.
    if (y < layout_.slot_y || row >= kSlotsPerUnit) return false;
    // A second left click on the chosen slot clears it. A right click keeps it so the card can
    // open for it.
    if (!right && row == slot_) {
      slot_ = dp::kNone;
      if (layout_.first_card_page == 0) card_page_ = 0;
    } else {
      slot_ = row;
    }
    last_list_ = 0;
  } else {
    const int list = area == layout_.list1_area ? 1 : 2;
    // Example: list_y 107, row height 13, scroll 4 and a click at y 140 give 33 / 13 + 4 = entry
    // 6.
    const int entry = (y - layout_.list_y) / layout_.row_height + scroll_[size_t(list - 1)];
    // Rows past the list's entries hold nobody.
    if (y < layout_.list_y || entry >= block_->counts[size_t(list - 1)]) return false;
    // A left click keeps an entry in one list only. A right click leaves the other list's choice
    // alone, which is why the exchange test in Input still checks for exactly one.
    if (list == 1) {
      sel1_ = entry;
      if (!right) sel2_ = dp::kNone;
    } else {
      sel2_ = entry;
      if (!right) sel1_ = dp::kNone;
    }
    last_list_ = list;
  }
  // A right-click selection opens the card on its first page if it was closed.
  if (right && card_page_ == 0) card_page_ = 1;
  return true;
}

bool DepthChartBoard::DoAction() {
  // The queued action is taken and cleared first, so each one is served exactly once.
  const int action = action_;
  action_ = 0;
  if (block_ == nullptr || action == 0) return false;
  const int count = dp::FormationCount(unit_);
  switch (action) {
    case 1:
    case 2:
      // The formation goes back to 0 because each unit has its own formation count.
      unit_ = action == 1 ? dp::PreviousUnit(unit_) : dp::NextUnit(unit_);
      formation_ = 0;
      block_->ready = 0;
      break;
    case 3:
      // Wraps both ways. With 4 formations, going back from 0 gives 3 and going forward from 3
      // gives 0.
      formation_ = formation_ > 0 ? formation_ - 1 : count - 1;
      slot_ = dp::kNone;
      block_->ready = 0;
      break;
    case 4:
      formation_ = formation_ + 1 < count ? formation_ + 1 : 0;
      slot_ = dp::kNone;
      block_->ready = 0;
      break;
    case 5: --scroll_[0]; break;
    case 6: ++scroll_[0]; break;
    case 7: --scroll_[1]; break;
    case 8: ++scroll_[1]; break;
    case 9:
      block_->command = layout_.exchange_command;
      // Packs the slot, both list choices and which list holds the candidate: 1 when sel1_ is set,
      // otherwise 2.
      block_->exchange = {int16_t(slot_), int16_t(sel1_), int16_t(sel2_), int16_t(sel1_ == dp::kNone ? 2 : 1)};
      block_->ready = 0;
      break;
    case 11: card_page_ = card_page_ == 1 ? 2 : 1; break;
    default: break;
  }
  // Any served action, even a scroll, reports a redraw.
  return true;
}

// Order per frame: track the hovered area, handle a right click, serve the action queued last
// frame, queue a new one from a left click, then publish unit and formation.
bool DepthChartBoard::Input(int x, int y, bool left, bool right) {
  bool redraw = false;
  const int area = FindHotArea(layout_.areas, layout_.area_count, int16_t(x), int16_t(y));
  if (area != area_) {
    area_ = area;
    redraw = true;
  }
  if (right) {
    const bool left_card = last_list_ == 2;
    // The card sits on the left when the second list was used last, so its edge column is taken
    // from the left-edge bounds.
    const bool on_edge = left_card ? (x >= layout_.left_edge_x0 && x <= layout_.left_edge_x1)
                                   : (x >= layout_.edge_x0 && x <= layout_.edge_x1);
    // Layouts with a toggle queue action 11 for the next frame. The others flip the card page at
    // once by which y range the click falls in.
    if (card_page_ != 0 && on_edge && layout_.toggle && y >= layout_.toggle_y0 && y <= layout_.toggle_y1) {
      action_ = 11;
    } else if (card_page_ == 1 && on_edge && !layout_.toggle && y >= layout_.page2_y0 && y <= layout_.page2_y1) {
      card_page_ = 2;
      redraw = true;
    } else if (card_page_ == 2 && on_edge && !layout_.toggle && y >= layout_.page1_y0 && y <= layout_.page1_y1) {
      card_page_ = 1;
      redraw = true;
    } else if ((area == layout_.slot_area && last_list_ == 0) || (area == layout_.list1_area && last_list_ == 1) ||
               (area == layout_.list2_area && last_list_ == 2)) {
      redraw |= Select(area, y, true);
    }
  }
  // In the frame a right click queued the toggle, DoAction is skipped so action 11 waits a frame.
  // Otherwise the previous frame's action runs here, before a left click queues the next one.
  if (action_ != 11 || !right) redraw |= DoAction();
  if (left && block_ != nullptr) {
    switch (area) {
      case 1: case 2: case 3: case 4:
        action_ = area;
        break;
      // The down arrow, area 5, queues a +1 scroll only below the maximum, and the up arrow, area
      // 6, queues -1 only above 0. The scroll therefore stays within 0 to max.
      case 5: if (scroll_[0] < max_[0]) action_ = 6; break;
      case 6: if (scroll_[0] > 0) action_ = 5; break;
      case 7: if (scroll_[1] < max_[1]) action_ = 8; break;
      case 8: if (scroll_[1] > 0) action_ = 7; break;
      case 9:
        // A slot and exactly one candidate.
        if (slot_ != dp::kNone && ((sel1_ == dp::kNone) != (sel2_ == dp::kNone))) action_ = 9;
        break;
      default:
        if (area == layout_.slot_area || area == layout_.list1_area || area == layout_.list2_area) {
          redraw |= Select(area, y, false);
        } else if (layout_.first_room_area > 0 && area >= layout_.first_room_area &&
                   area < layout_.first_room_area + 6) {
          // The six room buttons send commands 6 to 11 in order, so the third button sends 8. A
          // layout whose first room area is 0 has no room buttons.
          block_->command = uint16_t(6 + area - layout_.first_room_area);
        }
        break;
    }
  }
  if (block_ != nullptr) {
    // Written on every call, so the block always holds the unit and formation on screen, even when
    // no action ran.
    block_->formation = uint8_t(formation_);
    block_->unit = unit_;
  }
  return redraw;
}

// --- the coaches' board -----------------------------------------------------------

DepthChartPanel::DepthChartPanel() : PicturePanel(&kChunks[1], &kChunks[3]), board_(CoachesLayout()) {
  if (g_display != nullptr) {
    text_.SetFont(FontOf(g_display->AcquireResource(&kFont)));
    g_display->SetCursorVisible(true);
  }
  cursors_.Use(PageCursors::kArrow);
  // Area 0 has chunk 0, meaning no picture, so only entries 1-9 are loaded.
  for (size_t i = 1; i < kHovers.size(); ++i) hovers_[i] = LoadImage(&kChunks[kHovers[i].chunk]);
  card_ = std::make_unique<CardView>();
}

DepthChartPanel::~DepthChartPanel() { card_.reset(); }

void DepthChartPanel::Attach(Actor* client) { board_.Attach(static_cast<DepthChartBlock*>(client)); }

// With no block attached, only the background and room strip are drawn.
void DepthChartPanel::DrawPage() {
  Image& target = Target();
  PicturePanel::Render();
  strip_.DrawStrip(target);
  const DepthChartBlock* block = board_.Block();
  if (block == nullptr) return;
  for (int k = 0; k < kSlotsPerUnit; ++k) {
    const int y = kSlotY + kRowHeight * k;
    text_.DrawColorText(dp::SlotLabel(board_.Unit(), board_.Formation(), k), kLabelX, y, dp::kLabelColour);
    text_.DrawColorText(block->slot_lines[size_t(k)], kSlotLineX, y,
                        k == board_.SelectedSlot() ? dp::kChosenColour : dp::kRowColour);
  }
  for (int list = 0; list < 2; ++list) {
    const int selected = board_.Selected(list + 1);
    for (int row = 0; row < kVisibleRows; ++row) {
      const int entry = board_.Scroll(list + 1) + row;
      // Stops at the list's count or at kRosterSlots, whichever comes first, so the line arrays
      // are never read past their end.
      if (entry >= block->counts[size_t(list)] || entry >= kRosterSlots) break;
      text_.DrawColorText(block->lists.lines[size_t(list)][size_t(entry)], kListX[size_t(list)],
                          kListY + kRowHeight * row, entry == selected ? dp::kChosenColour : dp::kRowColour);
    }
  }
  const int area = board_.Hovered();
  // Only the arrow and exchange areas have hover pictures, drawn at their kHovers places.
  if (area >= kUnitBack && area <= kExchange) {
    const Hover& h = kHovers[size_t(area)];
    page::Draw(hovers_[size_t(area)], target, h.x, h.y);
  }
}

void DepthChartPanel::Render() {
  board_.UpdateMaxima();
  Image& target = Target();
  text_.SetTarget(&target);
  // The whole page is drawn only when marked undrawn; other frames only render the children.
  if (!IsDrawn()) {
    DrawPage();
    SetDrawn();
    card_drawn_ = false;
  } else {
    RenderChildren();
  }
  // A card on the left covers the title spot, so the unit and formation titles are left off while
  // it shows.
  const bool left_card = board_.CardPage() != 0 && board_.LastList() == 2;
  if (!left_card) {
    text_.DrawColorTextCentered(dp::UnitTitle(board_.Unit()), kTitleX, 72, dp::kRowColour);
    text_.DrawColorTextCentered(dp::FormationName(board_.Unit(), board_.Formation()), kTitleX, 101,
                                dp::kLabelColour);
  }
  const DepthChartBlock* block = board_.Block();
  // The card is drawn once per full redraw; card_drawn_ keeps it from being drawn again every
  // frame.
  if (board_.CardPage() != 0 && !card_drawn_ && board_.SomethingSelected() && block != nullptr) {
    const int slot = board_.CardSlot();
    if (slot != dp::kNone && slot < kRosterSlots) {
      card_->DrawPlayer(board_.CardPage(), block->team.players[size_t(slot)], board_.LastList() == 2 ? 1 : 0);
    }
    card_drawn_ = true;
  }
  // Input runs last, so this frame's clicks show in the next frame's full redraw.
  if (board_.Input(page::PointerX(), page::PointerY(), page::Clicked(InputState::kLeft),
                   page::Clicked(InputState::kRight))) {
    ClearDrawn();
    card_drawn_ = false;
  }
}

// --- the computer's board ----------------------------------------------------------

namespace {

constexpr char kSkylinupPak[] = "game/win95/art/skylinup.pak";
const std::array<ResourceRef, 4> kComputerChunks = page::ChunkRefs<4>(kSkylinupPak);
constexpr ResourceRef kPageTab{ResourceRef::kOneChunk, 10, "game/win95/art/roster.pak"};
// The board picture is drawn this far down, below the nav bar.
constexpr int kComputerBoardY = 62;
constexpr int kComputerSlotY = 199;
constexpr int kComputerListY = 115;
constexpr int kComputerRowHeight = 15;
constexpr int kComputerLabelX = 44;
constexpr int kComputerLineX = 79;
constexpr std::array<int, 2> kComputerListX = {261, 452};
constexpr std::array<int, 2> kCaptionX = {335, 553};
constexpr int kCaptionY = 90;
constexpr uint8_t kComputerRowColour = 111;
constexpr uint8_t kCaptionColour = 208;
constexpr uint8_t kQuietCaptionColour = 210;

// Room buttons are off here (first room area 0), and card pages flip through action 11.
const dp::BoardLayout& ComputerLayout() {
  using P = ComputerDepthChartPanel;
  static const dp::BoardLayout layout{P::Areas().data(), int(P::Areas().size()), P::kSlotRows, P::kList1,
                                      P::kList2, 0, kComputerSlotY, kComputerListY, kComputerRowHeight,
                                      P::kVisibleRows, true, P::kExchangeCommand,
                                      491, 507, 199, 215, true, 129, 143, 0, 0, 0, 0, 1};
  return layout;
}

}  // namespace

// Uses the same area numbers 1-9 as the coaches' page. With no no-action or room areas, the slot
// rows and the two lists are areas 10-12.
const std::array<HotArea, 13>& ComputerDepthChartPanel::Areas() {
  static const std::array<HotArea, 13> areas = {{
      kScreen,
      {20, 119, 11, 15, 0, ""},     // unit back
      {225, 119, 11, 15, 0, ""},    // unit forward
      {20, 167, 11, 15, 0, ""},     // formation back
      {225, 167, 11, 15, 0, ""},    // formation forward
      {272, 88, 16, 10, 0, ""},     // list 1 down
      {376, 88, 16, 10, 0, ""},     // list 1 up
      {491, 88, 16, 10, 0, ""},     // list 2 down
      {599, 88, 16, 10, 0, ""},     // list 2 up
      {420, 433, 50, 17, 0, ""},    // exchange
      {36, 198, 183, 163, 0, ""},   // the slot rows
      {257, 114, 179, 312, 0, ""},  // list 1
      {449, 114, 175, 312, 0, ""},  // list 2
  }};
  return areas;
}

const std::vector<ArtUse>& ComputerDepthChartPanel::ArtUses() {
  static const std::vector<ArtUse> uses = {
      {&kComputerChunks[0], "palette"},
      {&kComputerChunks[1], "picture", true, 0, kComputerBoardY},
      {&kComputerChunks[2], "picture"},
      {&kComputerChunks[3], "picture"},
      {&kPageTab, "picture"},
      {&kFont, "font"},
  };
  return uses;
}

// The backdrop is picked by the user's club modulo kChalkboardBackdrop, so clubs share backdrops
// in turn.
ComputerDepthChartPanel::ComputerDepthChartPanel()
    : NavBarPanel(g_league.block.header.user_club % kChalkboardBackdrop, nav_bar::StandardBar().data(),
                  &kComputerChunks[0]),
      board_(ComputerLayout()) {
  if (g_display != nullptr) {
    text_.SetFont(FontOf(g_display->AcquireResource(&kFont)));
    g_display->SetCursorVisible(true);
  }
  board_picture_ = LoadImage(&kComputerChunks[1]);
  slot_mark_ = LoadImage(&kComputerChunks[2]);
  list_mark_ = LoadImage(&kComputerChunks[3]);
  page_tab_ = LoadImage(&kPageTab);
  card_ = std::make_unique<CardView>();
}

ComputerDepthChartPanel::~ComputerDepthChartPanel() { card_.reset(); }

void ComputerDepthChartPanel::Attach(Actor* client) {
  NavBarPanel::Attach(client);
  board_.Attach(static_cast<DepthChartBlock*>(client));
}

// Each arrow and the exchange button has its own palette entry, kFirstLampEntry plus its area. The
// hovered one is set bright and the rest dim. Nothing is rewritten while the hovered area stays
// the same.
void ComputerDepthChartPanel::LightLamps() {
  const int area = board_.Hovered();
  if (area == lit_area_) return;
  lit_area_ = area;
  for (int a = kUnitBack; a <= kExchange; ++a) {
    const bool lit = a == area;
    page::SetPaletteEntry(kFirstLampEntry + a, lit ? 255 : 150, lit ? 214 : 120, lit ? 107 : 40);
  }
}

void ComputerDepthChartPanel::DrawPage() {
  Image& target = Target();
  page::Draw(board_picture_, target, 0, kComputerBoardY);
  const DepthChartBlock* block = board_.Block();
  if (block == nullptr) return;
  for (int k = 0; k < kSlotsPerUnit; ++k) {
    const int y = kComputerSlotY + kComputerRowHeight * k;
    // The mark behind the chosen slot or entry is drawn one pixel above the row, and for list
    // entries four pixels left of the text.
    if (k == board_.SelectedSlot()) page::Draw(slot_mark_, target, 36, y - 1);
    text_.DrawColorText(dp::SlotLabel(board_.Unit(), board_.Formation(), k), kComputerLabelX, y, kComputerRowColour);
    text_.DrawColorText(block->slot_lines[size_t(k)], kComputerLineX, y, kComputerRowColour);
  }
  for (int list = 0; list < 2; ++list) {
    for (int row = 0; row < kVisibleRows; ++row) {
      const int entry = board_.Scroll(list + 1) + row;
      if (entry >= block->counts[size_t(list)] || entry >= kRosterSlots) break;
      const int y = kComputerListY + kComputerRowHeight * row;
      if (entry == board_.Selected(list + 1)) page::Draw(list_mark_, target, kComputerListX[size_t(list)] - 4, y - 1);
      text_.DrawColorText(block->lists.lines[size_t(list)][size_t(entry)], kComputerListX[size_t(list)], y,
                          kComputerRowColour);
    }
    // The caption of the list used last gets the stronger colour.
    const bool last = board_.LastList() == list + 1;
    text_.DrawColorTextCentered(list == 0 ? "OFFENSE" : "DEFENSE", kCaptionX[size_t(list)], kCaptionY,
                                last ? kCaptionColour : kQuietCaptionColour);
  }
  text_.DrawColorTextCentered(dp::UnitTitle(board_.Unit()), 126, 122, kCaptionColour);
  text_.DrawColorTextCentered(dp::FormationName(board_.Unit(), board_.Formation()), 126, 170, kCaptionColour);
}

void ComputerDepthChartPanel::Render() {
  board_.UpdateMaxima();
  // The nav bar's input is handled before anything is drawn.
  NavBarPanel::HandleInput();
  Image& target = Target();
  text_.SetTarget(&target);
  const bool redraw = !IsDrawn();
  if (redraw) {
    const Image* backdrop = Picture() != nullptr ? Picture()->Get() : nullptr;
    // The backdrop goes under the board picture only on a full redraw.
    if (backdrop != nullptr) backdrop->BlitTransparent(target, 0, 0);
    DrawPage();
    SetDrawn();
    card_drawn_ = false;
  }
  // Buttons are drawn every frame, using the highlighted picture whenever the button's state is
  // nonzero.
  for (int i = 0; i < ButtonCount(); ++i) {
    const NavBarButton& b = Button(i);
    const auto& picture = b.state == 0 ? b.normal : b.highlighted;
    if (const Image* image = picture ? picture->Get() : nullptr) image->BlitTransparent(target, b.x, b.y);
  }
  const DepthChartBlock* block = board_.Block();
  if (board_.CardPage() != 0 && !card_drawn_ && board_.SomethingSelected() && block != nullptr) {
    const int slot = board_.CardSlot();
    if (slot != dp::kNone && slot < kRosterSlots) {
      const bool left_card = board_.LastList() == 2;
      // The depth chart's card keeps to the card's entries, which this
      // page's palette leaves to it.
      WriteCardColours();
      card_->DrawPlayerDepthChart(board_.CardPage(), block->team.players[size_t(slot)], left_card ? 1 : 0);
      // The page tab sits beside the card: at x 199 for a card on the left, 491 for one on the
      // right.
      page::Draw(page_tab_, target, left_card ? 199 : 491, 129);
    }
    card_drawn_ = true;
  }
  LightLamps();
  // Here a true result only clears the drawn flag; card_drawn_ is reset on the full redraw that
  // follows.
  if (board_.Input(page::PointerX(), page::PointerY(), page::Clicked(InputState::kLeft),
                   page::Clicked(InputState::kRight))) {
    ClearDrawn();
  }
}

}  // namespace hm
