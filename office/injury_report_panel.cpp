/*
 * Draws the injury report page and turns clicks on it into list, injury and room choices. Render
 * runs each frame. HandleInput hit-tests the pointer against Areas and updates scroll_, selected_,
 * shown_ and count_. After any change it calls ClearDrawn, so the next Render repaints the
 * picture, details and room strip once; other frames only render children. The list and the
 * palette entries that colour the arrows are redone on every frame. All player data comes from the
 * block given to Attach; with none, the page shows "NO INJURIES" and ignores clicks.
 */
#include "office/injury_report_panel.h"

#include <algorithm>
#include <cstdio>

#include "framework/display.h"
#include "framework/input_manager.h"
#include "league/league_records.h"
#include "office/page_art.h"
#include "office/room_blocks.h"

namespace hm {

namespace ir = injury_report;
namespace rs = room_strip;

namespace {

constexpr char kXrayPak[] = "game/win95/art/xray.pak";
constexpr ResourceRef kBackground{ResourceRef::kOneChunk, 3, kXrayPak};
constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 2, kXrayPak};
constexpr ResourceRef kFont{ResourceRef::kOneChunk, 22, "game/win95/art/contract.pak"};
// The first x-ray chunk: the 14 chunks 4 to 17 fill xrays_, so an injury's chunk minus 4 is its
// slot there.
constexpr uint16_t kFirstXray = 4;
const std::array<ResourceRef, 18> kChunks = page::ChunkRefs<18>(kXrayPak);

constexpr int kXrayX = 68;
constexpr int kXrayY = 35;
constexpr int kListGroupX = 390;
constexpr int kListNameX = 420;
constexpr int kListY = 90;
constexpr int kRowHeight = 15;
constexpr int kNoInjuriesX = 410;
constexpr int kNoInjuriesY = 90;

constexpr HotArea kScreen{0, 0, 640, 480, 0, ""};

// Indexed by injury kind. Every chunk number here lies in 4 to 17, so look->xray - kFirstXray
// stays inside xrays_; several kinds share one picture.
constexpr ir::InjuryLook kLooks[ir::kInjuryKinds] = {
    {"BRUISED HAND ", 8},        {"BRUISED FOOT", 7},         {"BRUISED ELBOW", 10},
    {"BRUISED THIGH", 6},        {"BRUISED RIBS", 14},        {"SPRAINED WRIST", 8},
    {"SPRAINED ANKLE", 4},       {"SPRAINED KNEE", 9},        {"SPRAINED BACK", 5},
    {"SPRAINED NECK", 11},       {"PULLED CALF", 6},          {"PULLED HAMSTRING", 6},
    {"PULLED GROIN", 13},        {"BROKEN FINGER", 8},        {"BROKEN ARM", 17},
    {"BROKEN COLLARBONE", 12},   {"BROKEN LEG", 6},           {"BROKEN RIBS", 14},
    {"TORN KNEE LIGAMENTS", 9},  {"TORN ACHILIES TENDON", 7}, {"CONCUSSION", 16},
    {"SEPARATED SHOULDER", 15},
};

constexpr const char* kGroups[15] = {"QB", "HB", "FB", "TE", "WR", "OL",  "DT", "DE",
                                     "ILB", "OLB", "FS", "SS", "CB", "K", "P"};

}  // namespace

// Null for a kind outside 0-21, which makes DrawDetails skip the picture and the injury name.
const ir::InjuryLook* ir::LookOf(int kind) {
  return kind >= 0 && kind < kInjuryKinds ? &kLooks[kind] : nullptr;
}

int ir::InjuryCount(const PlayerRecord& player) {
  int count = 0;
  for (int slot = 0; slot < kInjurySlots; ++slot) count += player.HasInjury(slot) ? 1 : 0;
  return count;
}

const char* ir::GroupAbbreviation(int group) { return group >= 0 && group < 15 ? kGroups[group] : ""; }

// HandleInput switches on the index: 0 is the screen, 1-6 the strip's room buttons, 7 the list, 8
// and 9 list up and down, 10 next injury and 11 previous injury. Reordering the entries breaks
// those cases and the hand cursor's 1-6 range.
const std::array<HotArea, 12>& InjuryReportPanel::Areas() {
  static const std::array<HotArea, 12> areas = {{
      kScreen,
      rs::kRooms[0], rs::kRooms[1], rs::kRooms[2], rs::kRooms[3], rs::kRooms[4], rs::kRooms[5],
      {380, 90, 100, 180, 0, ""},  // the list
      {346, 66, 15, 8, 0, ""},     // list up
      {346, 289, 15, 8, 0, ""},    // list down
      {344, 331, 8, 15, 0, ""},    // the next injury
      {553, 331, 8, 15, 0, ""},    // the previous injury
  }};
  return areas;
}

const std::vector<office_art::ArtUse>& InjuryReportPanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = [] {
    std::vector<office_art::ArtUse> u = {
        {&kBackground, "picture", true, 0, 0},
        {&kPalette, "palette"},
        {&kFont, "font"},
        {&office_art::kArrowCursor, "cursor"},
        {&office_art::kHandCursor, "cursor"},
    };
    // Chunks 4 to 17, fourteen pictures drawn at the x-ray's place; these are the same chunks the
    // constructor loads into xrays_.
    for (uint16_t c = kFirstXray; c < kChunks.size(); ++c) u.push_back({&kChunks[c], "picture", true, kXrayX, kXrayY});
    const auto& strip = RoomStrip::ArtUses(6);
    u.insert(u.end(), strip.begin(), strip.end());
    return u;
  }();
  return uses;
}

InjuryReportPanel::InjuryReportPanel() : PicturePanel(&kBackground, &kPalette) {
  if (g_display != nullptr) {
    text_.SetFont(FontOf(g_display->AcquireResource(&kFont)));
    g_display->SetCursorVisible(true);
  }
  for (size_t i = 0; i < xrays_.size(); ++i) xrays_[i] = LoadImage(&kChunks[kFirstXray + i]);
  cursors_.Use(PageCursors::kArrow);
}

InjuryReportPanel::~InjuryReportPanel() = default;

// The client is taken to be an InjuryReportBlock; the list, the selection's player and the room
// commands all go through it.
void InjuryReportPanel::Attach(Actor* client) { block_ = static_cast<InjuryReportBlock*>(client); }

void InjuryReportPanel::Show(int on) {
  Panel::Show(on);
  ClearDrawn();
}

// The block's count capped at kListSize, or 0 without a block, so indexes into injured stay inside
// it.
int InjuryReportPanel::Injured() const {
  return block_ != nullptr ? std::min<int>(block_->injured_count, InjuryReportBlock::kListSize) : 0;
}

// Null without a block, when the selection is past the injured entries, or when the stored slot is
// not a roster slot.
const PlayerRecord* InjuryReportPanel::SelectedPlayer() const {
  if (block_ == nullptr || selected_ >= Injured()) return nullptr;
  const uint8_t slot = block_->injured[size_t(selected_)];
  return slot < kRosterSlots ? &block_->team.players[slot] : nullptr;
}

void InjuryReportPanel::Render() {
  // Input comes first so that a click's ClearDrawn repaints in this same frame.
  HandleInput();
  Image& target = Target();
  text_.SetTarget(&target);
  if (!IsDrawn()) {
    PicturePanel::Render();
    // The page counts as empty when the first entry is free.
    if (block_ == nullptr || block_->injured[0] == InjuryReportBlock::kFree) {
      text_.DrawColorText("NO INJURIES", kNoInjuriesX, kNoInjuriesY, ir::kDetailColour);
    } else {
      DrawDetails();
    }
    strip_.DrawStrip(target);
    // This page has no game menu: its corner of the strip is covered.
    target.FillRect(570, 420, 639, 440, 0);
    SetDrawn();
  } else {
    RenderChildren();
  }
  // With fewer than two injuries there is nothing to step through, so both injury arrows get an
  // equal 43 in each channel; otherwise they turn pure red.
  const uint8_t injury_red = count_ < 2 ? 43 : 140;
  const uint8_t injury_rest = count_ < 2 ? 43 : 0;
  for (int i = 0; i < 2; ++i) {
    page::SetPaletteEntry(ir::kFirstInjuryArrow + i, injury_red, injury_rest, injury_rest);
  }
  // The list's arrows are black while the whole list fits in its rows.
  const uint8_t list_red = Injured() <= ir::kListRows ? 0 : 140;
  for (int i = 0; i < 2; ++i) page::SetPaletteEntry(ir::kFirstListArrow + i, list_red, 0, 0);
  cursors_.Use(area_ >= 1 && area_ <= 6 ? PageCursors::kHand : PageCursors::kArrow);
  DrawList();
}

void InjuryReportPanel::DrawList() {
  if (block_ == nullptr) return;
  for (int row = 0; row < ir::kListRows; ++row) {
    // Rows show entries scroll_ to scroll_+11: with scroll_ 3, row 0 is entry 3 at y 90 and row 2
    // is entry 5 at y 120.
    const int entry = scroll_ + row;
    if (entry >= InjuryReportBlock::kListSize) break;
    const uint8_t slot = block_->injured[size_t(entry)];
    // A free or out-of-roster entry leaves its row empty rather than ending the list.
    if (slot == InjuryReportBlock::kFree || slot >= kRosterSlots) continue;
    const PlayerRecord& p = block_->team.players[slot];
    const int y = kListY + kRowHeight * row;
    const uint8_t colour = entry == selected_ ? ir::kSelectedColour : ir::kListColour;
    text_.DrawColorText(ir::GroupAbbreviation(p.Group()), kListGroupX, y, colour);
    text_.DrawColorText(p.name.Str(), kListNameX, y, colour);
  }
}

void InjuryReportPanel::DrawDetails() {
  const PlayerRecord* p = SelectedPlayer();
  if (p == nullptr) return;
  const uint8_t c = ir::kDetailColour;
  text_.DrawColorText(ir::GroupAbbreviation(p->Group()), 90, 330, c);
  text_.DrawColorText(p->name.Str(), 120, 330, c);
  text_.DrawColorText("HEALTH :", 220, 330, c);
  text_.DrawNumber(p->health, 270, 330, c);
  // The sign's place leaves room for two digits of the sheets' six-pixel
  // font; a full health of 100 pushes it on, clear of the last digit.
  text_.DrawColorText("%", std::max(287, text_.X() + 1), 330, c);
  // count_ is 0 after a new selection, so the injuries are counted and the first is shown; a
  // player with none is recounted on each repaint.
  if (count_ == 0) {
    count_ = ir::InjuryCount(*p);
    shown_ = 0;
  }
  // shown_ is used as the injury slot itself, clamped into the slots.
  const int slot = std::clamp(shown_, 0, kInjurySlots - 1);
  if (const ir::InjuryLook* look = ir::LookOf(p->InjuryKind(slot))) {
    // SPRAINED ANKLE, chunk 4, draws xrays_[0]; BROKEN ARM, chunk 17, draws xrays_[13].
    page::Draw(xrays_[size_t(look->xray - kFirstXray)], Target(), kXrayX, kXrayY);
    text_.DrawColorTextCentered(look->name, 450, 333, c);
  }
  text_.DrawColorText("PROJECTED WEEKS FOR RECOVERY : ", 90, 345, c);
  text_.DrawNumber(p->InjuryWeeks(slot), 275, 345, c);
}

void InjuryReportPanel::HandleInput() {
  const int x = page::PointerX();
  const int y = page::PointerY();
  area_ = FindHotArea(Areas().data(), int(Areas().size()), int16_t(x), int16_t(y));
  if (block_ == nullptr || !page::Clicked(InputState::kLeft | InputState::kRight)) return;
  switch (area_) {
    case 1: case 2: case 3: case 4: case 5: case 6:
      block_->command = uint16_t(area_);
      break;
    case 7: {
      // Row from height: y 127 with scroll_ 2 gives (127 - 90) / 15 = 2, so entry 4. The list
      // area's bottom edge, y 270, gives 12, which the cap keeps on row 11.
      const int entry = std::min((y - kListY) / kRowHeight, ir::kListRows - 1) + scroll_;
      // The y check stops a point above the first row from being rounded to row 0 by the division.
      // A new selection resets count_ so DrawDetails recounts.
      if (y >= kListY && entry != selected_ && entry < Injured()) {
        selected_ = entry;
        count_ = 0;
        ClearDrawn();
      }
      break;
    }
    case 8:
      if (scroll_ > 0) --scroll_;
      ClearDrawn();
      break;
    case 9:
      // Down while a twelfth row after the first shown exists.
      if (scroll_ + ir::kListRows < Injured()) ++scroll_;
      ClearDrawn();
      break;
    case 10:
      // Stops at the last counted injury; with count_ at 0 or 1 it never moves.
      if (shown_ < count_ - 1) ++shown_;
      ClearDrawn();
      break;
    case 11:
      if (shown_ > 0) --shown_;
      ClearDrawn();
      break;
    default:
      break;
  }
}

}  // namespace hm
