#include "roster/depth_chart_panel.h"

#include <algorithm>

#include "framework/application.h"
#include "framework/display.h"
#include "framework/input_manager.h"
#include "office/page_art.h"

namespace hm {

namespace dp = depth_page;

namespace {

constexpr char kLineupPak[] = "game/win95/art/lineup.pak";
const std::array<ResourceRef, 12> kChunks = page::ChunkRefs<12>(kLineupPak);
constexpr ResourceRef kFont{ResourceRef::kOneChunk, 22, "game/win95/art/contract.pak"};

constexpr HotArea kScreen{0, 0, 640, 480, 0, ""};

constexpr int kSlotY = 127;
constexpr int kListY = 107;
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

char dp::NextUnit(char unit) { return unit == kOffense ? kDefense : unit == kDefense ? kSpecialTeams : kOffense; }
char dp::PreviousUnit(char unit) { return unit == kOffense ? kSpecialTeams : unit == kSpecialTeams ? kDefense : kOffense; }

int dp::FormationCount(char unit) {
  return unit == kDefense ? kDefenseDepthFormations : unit == kSpecialTeams ? kSpecialUnits : kOffenseDepthFormations;
}

const char* dp::UnitTitle(char unit) {
  return unit == kDefense ? "DEFENSE" : unit == kSpecialTeams ? "SPECIAL TEAMS" : "OFFENSE";
}

const char* dp::FormationName(char unit, int formation) {
  if (formation < 0 || formation >= FormationCount(unit)) return "";
  if (unit == kDefense) return kDefenseDepthFormationNames[size_t(formation)];
  if (unit == kSpecialTeams) return kSpecialUnitNames[size_t(formation)];
  return kOffenseDepthFormationNames[size_t(formation)];
}

std::string dp::SlotLabel(char unit, int formation, int slot) {
  if (slot < 0 || slot >= kSlotsPerUnit || formation < 0 || formation >= FormationCount(unit)) return "    ";
  if (unit == kSpecialTeams) {
    std::string label = SpecialTeamsSlotLabels[formation][slot];
    label.resize(4, ' ');
    return label;
  }
  const DepthPlace place = unit == kDefense ? kDefenseFormationPlaces[size_t(formation)][size_t(slot)]
                                            : kOffenseFormationPlaces[size_t(formation)][size_t(slot)];
  return place < kDepthPlaceCount ? kPlaceLabels[place] : "    ";
}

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
      if (!second) u.push_back({&kChunks[kHovers[i].chunk], "picture", true, kHovers[i].x, kHovers[i].y});
    }
    const auto& strip = RoomStrip::ArtUses(2);
    u.insert(u.end(), strip.begin(), strip.end());
    return u;
  }();
  return uses;
}

DepthChartPanel::DepthChartPanel() : PicturePanel(&kChunks[1], &kChunks[3]) {
  if (g_display != nullptr) {
    text_.SetFont(FontOf(g_display->AcquireResource(&kFont)));
    g_display->SetCursorVisible(true);
  }
  cursors_.Use(PageCursors::kArrow);
  for (size_t i = 1; i < kHovers.size(); ++i) hovers_[i] = LoadImage(&kChunks[kHovers[i].chunk]);
  card_ = std::make_unique<CardView>();
}

DepthChartPanel::~DepthChartPanel() { card_.reset(); }

void DepthChartPanel::Attach(Actor* client) { block_ = static_cast<DepthChartBlock*>(client); }

int DepthChartPanel::CardSlot() const {
  if (block_ == nullptr) return dp::kNone;
  if (last_list_ == 0) return slot_ < kSlotsPerUnit ? block_->slot_map[size_t(slot_)] : dp::kNone;
  const int entry = last_list_ == 1 ? sel1_ : sel2_;
  if (entry < 0 || entry >= kRosterSlots) return dp::kNone;
  return block_->lists.places[size_t(last_list_ - 1)][size_t(entry)];
}

void DepthChartPanel::DrawPage() {
  Image& target = Target();
  PicturePanel::Render();
  strip_.DrawStrip(target);
  if (block_ == nullptr) return;
  for (int k = 0; k < kSlotsPerUnit; ++k) {
    const int y = kSlotY + kRowHeight * k;
    text_.DrawColorText(dp::SlotLabel(unit_, formation_, k), kLabelX, y, dp::kLabelColour);
    text_.DrawColorText(block_->slot_lines[size_t(k)], kSlotLineX, y, k == slot_ ? dp::kChosenColour : dp::kRowColour);
  }
  for (int list = 0; list < 2; ++list) {
    const int selected = list == 0 ? sel1_ : sel2_;
    for (int row = 0; row < kVisibleRows; ++row) {
      const int entry = scroll_[size_t(list)] + row;
      if (entry >= block_->counts[size_t(list)] || entry >= kRosterSlots) break;
      text_.DrawColorText(block_->lists.lines[size_t(list)][size_t(entry)], kListX[size_t(list)],
                          kListY + kRowHeight * row, entry == selected ? dp::kChosenColour : dp::kRowColour);
    }
  }
  if (area_ >= kUnitBack && area_ <= kExchange) {
    const Hover& h = kHovers[size_t(area_)];
    page::Draw(hovers_[size_t(area_)], target, h.x, h.y);
  }
}

void DepthChartPanel::Render() {
  if (block_ != nullptr) {
    max_[0] = block_->counts[0] - kVisibleRows;
    max_[1] = block_->counts[1] - kVisibleRows;
  }
  Image& target = Target();
  text_.SetTarget(&target);
  if (!IsDrawn()) {
    DrawPage();
    SetDrawn();
    card_drawn_ = false;
  } else {
    RenderChildren();
  }
  const bool left_card = card_page_ != 0 && last_list_ == 2;
  if (!left_card) {
    text_.DrawColorTextCentered(dp::UnitTitle(unit_), kTitleX, 72, dp::kRowColour);
    text_.DrawColorTextCentered(dp::FormationName(unit_, formation_), kTitleX, 101, dp::kLabelColour);
  }
  const bool something = slot_ != dp::kNone || sel1_ != dp::kNone || sel2_ != dp::kNone;
  if (card_page_ != 0 && !card_drawn_ && something && block_ != nullptr) {
    const int slot = CardSlot();
    if (slot != dp::kNone && slot < kRosterSlots) {
      card_->DrawPlayer(card_page_, block_->team.players[size_t(slot)], last_list_ == 2 ? 1 : 0);
    }
    card_drawn_ = true;
  }
  HandleInput();
}

void DepthChartPanel::Select(int area, int y, bool right) {
  if (block_ == nullptr) return;
  if (area == kSlotRows) {
    // Rows below the eleventh slot hold nobody.
    const int row = (y - kSlotY) / kRowHeight;
    if (y < kSlotY || row >= kSlotsPerUnit) return;
    if (!right && row == slot_) {
      slot_ = dp::kNone;
      card_page_ = 0;
    } else {
      slot_ = row;
    }
    last_list_ = 0;
  } else {
    const int list = area == kList1 ? 1 : 2;
    const int entry = (y - kListY) / kRowHeight + scroll_[size_t(list - 1)];
    // Rows past the list's entries hold nobody.
    if (y < kListY || entry >= block_->counts[size_t(list - 1)]) return;
    if (list == 1) {
      sel1_ = entry;
      if (!right) sel2_ = dp::kNone;
    } else {
      sel2_ = entry;
      if (!right) sel1_ = dp::kNone;
    }
    last_list_ = list;
  }
  if (right && card_page_ == 0) card_page_ = 1;
  Redraw();
}

void DepthChartPanel::DoAction() {
  const int action = action_;
  action_ = 0;
  if (block_ == nullptr || action == 0) return;
  const int count = dp::FormationCount(unit_);
  switch (action) {
    case 1:
    case 2:
      unit_ = action == 1 ? dp::PreviousUnit(unit_) : dp::NextUnit(unit_);
      formation_ = 0;
      block_->ready = 0;
      break;
    case 3:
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
      block_->command = 2;
      block_->exchange = {int16_t(slot_), int16_t(sel1_), int16_t(sel2_), int16_t(sel1_ == dp::kNone ? 2 : 1)};
      block_->ready = 0;
      break;
    default: break;
  }
  Redraw();
}

void DepthChartPanel::HandleInput() {
  const int x = page::PointerX();
  const int y = page::PointerY();
  const int area = FindHotArea(Areas().data(), int(Areas().size()), int16_t(x), int16_t(y));
  if (area != area_) {
    area_ = area;
    Redraw();
  }
  if (page::Clicked(InputState::kRight)) {
    const bool left_card = last_list_ == 2;
    const bool on_edge = left_card ? (x >= 301 && x <= 322) : (x >= 602 && x <= 621);
    if (card_page_ != 0 && on_edge && y >= 261 && y <= 425 && card_page_ == 1) {
      card_page_ = 2;
      Redraw();
    } else if (card_page_ != 0 && on_edge && y >= 67 && y <= 231 && card_page_ == 2) {
      card_page_ = 1;
      Redraw();
    } else if ((area == kSlotRows && last_list_ == 0) || (area == kList1 && last_list_ == 1) ||
               (area == kList2 && last_list_ == 2)) {
      Select(area, y, true);
    }
  }
  DoAction();
  if (page::Clicked(InputState::kLeft) && block_ != nullptr) {
    switch (area) {
      case kUnitBack: case kUnitForward: case kFormationBack: case kFormationForward:
        action_ = area;
        break;
      case kList1Down: if (scroll_[0] < max_[0]) action_ = 6; break;
      case kList1Up: if (scroll_[0] > 0) action_ = 5; break;
      case kList2Down: if (scroll_[1] < max_[1]) action_ = 8; break;
      case kList2Up: if (scroll_[1] > 0) action_ = 7; break;
      case kExchange:
        // A slot and exactly one candidate.
        if (slot_ != dp::kNone && ((sel1_ == dp::kNone) != (sel2_ == dp::kNone))) action_ = 9;
        break;
      case kSlotRows: case kList1: case kList2:
        Select(area, y, false);
        break;
      default:
        if (area >= kFirstRoom && area < kFirstRoom + 6) block_->command = uint16_t(6 + area - kFirstRoom);
        break;
    }
  }
  if (block_ != nullptr) {
    block_->formation = uint8_t(formation_);
    block_->unit = unit_;
  }
}

}  // namespace hm
