/*
 * Defines each office view as a static table and draws and runs any of them through one panel
 * class. Each view function builds its ViewDef once, in a fixed order: the whole screen at entry
 * 0, then the room bar's buttons, the game menu and the date box, then the view's own hot areas,
 * each with the command it leaves. A GMOfficeViewPanel is built from one ViewDef and needs Attach
 * to hand it the room's command block; until then Render does nothing. Each frame it reads the
 * pointer, writes any command into that block and repaints the whole picture only after Show or on
 * the first frame. ArtUses and MedicalArtUses list every picture, palette and cursor the views
 * load.
 */
#include "office/gm_office_panels.h"

#include "framework/display.h"
#include "framework/input_manager.h"
#include "office/page_art.h"
#include "office/room_blocks.h"

namespace hm {

namespace ov = office_view;
namespace rs = room_strip;

namespace {

constexpr const char* kPak = office_art::kGMOfficePak;
constexpr uint16_t kNewspaperCommand = 8;
constexpr int kLogoX = 473;
constexpr int kLogoY = 46;

// The trophies on the shelves by position: awards 5-10, championships 15-20.
const std::array<ResourceRef, 12>& TrophyRefs() {
  // Positions below 6 take chunk 5+i and the rest take 15+i-6, so position 0 gives chunk 5 and
  // position 7 gives chunk 16.
  static const std::array<ResourceRef, 12> refs = [] {
    std::array<ResourceRef, 12> r{};
    for (int i = 0; i < 12; ++i) {
      r[size_t(i)] = {ResourceRef::kOneChunk, uint16_t(i < 6 ? 5 + i : 15 + i - 6), office_art::kTrophyPak};
    }
    return r;
  }();
  return refs;
}

const std::array<ResourceRef, kClubCount>& LogoRefs() {
  static const auto refs = page::ChunkRefs<kClubCount>(office_art::kGMLogosPak);
  return refs;
}

// The room bar of a view: room k leaves command k, but the view's own room
// (0: none) does nothing.
std::vector<ov::Area> RoomBar(uint16_t game_menu, uint16_t speed, size_t own = 1) {
  std::vector<ov::Area> areas;
  for (size_t i = 0; i < rs::kRooms.size(); ++i) {
    // i+1 is never 0, so own 0 leaves every button live. With the default own of 1, the first
    // button leaves 0 and the second leaves 2.
    areas.push_back({rs::kRooms[i], uint16_t(i + 1 == own ? 0 : i + 1)});
  }
  // The game menu and date box follow the rooms, so their indices depend on the bar's length. That
  // is why MakeDef searches for the date box.
  areas.push_back({rs::kGameMenu, game_menu});
  areas.push_back({rs::kDateBox, speed});
  return areas;
}

std::vector<ov::Area> Join(std::vector<ov::Area> a, const std::vector<ov::Area>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The whole-screen rect goes first in every table with command 0. Index 0 is what the hit search
// reports for nothing, as the trophy test in HandleInput shows, so this entry is never a real
// target.
constexpr HotArea kScreen{0, 0, 640, 480, 0, ""};
constexpr HotArea kLeftEdge{0, 0, 37, 316, 0, ""};
// The edge strips are 37 pixels wide and reach down to y 316. The right one starts at 603, so it
// ends at the screen's 640 edge.
constexpr HotArea kRightEdge{603, 0, 37, 316, 0, ""};

// Compares x, y and width only, not height. It returns -1 when nothing matches, and that value
// then serves as the view's date_box_area.
int IndexOf(const std::vector<ov::Area>& areas, const HotArea& rect) {
  for (size_t i = 0; i < areas.size(); ++i) {
    if (areas[i].rect.x == rect.x && areas[i].rect.y == rect.y && areas[i].rect.width == rect.width) {
      return int(i);
    }
  }
  return -1;
}

ov::ViewDef MakeDef(ResourceRef background, ResourceRef palette, std::vector<ov::Area> own,
                      uint16_t game_menu, uint16_t speed, bool main, bool input_last,
                      size_t own_room = 1) {
  // The order is fixed: screen, then bar, then the view's own areas. Adding a room to the bar
  // shifts the indices of every own area.
  std::vector<ov::Area> areas = Join(Join({{kScreen, 0}}, RoomBar(game_menu, speed, own_room)), own);
  const int date_box = IndexOf(areas, rs::kDateBox);
  return {background, palette, std::move(areas), speed, date_box, main, input_last};
}

constexpr char kScoutPak[] = "game/win95/art/scout.pak";
constexpr ResourceRef kTradeRefusal{ResourceRef::kOneChunk, 9, kScoutPak};
constexpr int kRefusalX = 200;
constexpr int kRefusalY = 120;
// The fourth bar button, which is dead in the scouting main view and lit on the strip of both
// scouting views.
constexpr size_t kScoutingRoom = 4;

}  // namespace

const std::array<HotArea, 12>& ov::TrophyAreas() {
  // The awards are 37x44 on the upper shelf and the championships 13x15 below. Entry i pairs with
  // TrophyRefs()[i], and each trophy is drawn at its own hit rect's corner.
  static const std::array<HotArea, 12> areas = {{
      {115, 26, 37, 44, 0, ""}, {172, 28, 37, 44, 0, ""}, {227, 29, 37, 44, 0, ""},
      {281, 31, 37, 44, 0, ""}, {334, 32, 37, 44, 0, ""}, {384, 33, 37, 44, 0, ""},
      {155, 61, 13, 15, 0, ""}, {212, 62, 13, 15, 0, ""}, {267, 63, 13, 15, 0, ""},
      {322, 64, 13, 15, 0, ""}, {372, 65, 13, 15, 0, ""}, {422, 66, 13, 15, 0, ""},
  }};
  return areas;
}

const ov::ViewDef& ov::MainView() {
  // The main view's own room is 1, so its first bar button is dead. It is the only view with
  // trophies and logo on, and it reads input before drawing.
  static const ViewDef def = MakeDef(
      {ResourceRef::kOneChunk, 1, kPak}, {ResourceRef::kOneChunk, 0, kPak},
      {{{4, 320, 118, 67, 0, "STAFF MEETING"}, 7},
       {{349, 318, 62, 45, 0, "NEWSPAPER"}, kNewspaperCommand},
       {kLeftEdge, 10, Pointer::kTurnLeft},
       {kRightEdge, 11, Pointer::kTurnRight},
       {{195, 326, 123, 45, 0, "RANKINGS"}, 15}},
      13, 14, true, false);
  return def;
}

const ov::ViewDef& ov::LeftView() {
  static const ViewDef def = MakeDef(
      {ResourceRef::kOneChunk, 6, kPak}, {ResourceRef::kOneChunk, 5, kPak},
      {{{25, 0, 266, 168, 0, "CALENDAR"}, 18},
       {{115, 279, 202, 57, 0, "STAFF MEETING"}, 7},
       {{419, 129, 124, 108, 0, "STEREO"}, 19},
       {kRightEdge, 11, Pointer::kTurnRight},
       {{276, 348, 266, 50, 0, "RANKINGS"}, 15}},
      13, 14, false, false);
  return def;
}

const ov::ViewDef& ov::RightView() {
  // This is the only view with input_last set, so its clicks are read after the frame is drawn.
  static const ViewDef def = MakeDef(
      {ResourceRef::kOneChunk, 8, kPak}, {ResourceRef::kOneChunk, 7, kPak},
      {{{408, 171, 218, 192, 0, "COMPUTER"}, 1},
       {kLeftEdge, 7, Pointer::kTurnLeft}},
      8, 9, false, true);
  return def;
}

const ov::ViewDef& ov::MedicalRoomView() {
  static const ViewDef def = [] {
    constexpr const char* kXray = "game/win95/art/xray.pak";
    // Rooms 1-5 leave for their rooms; this room's own button does nothing.
    std::vector<Area> areas = {{kScreen, 0}};
    for (size_t i = 0; i < rs::kRooms.size(); ++i) {
      // Unlike RoomBar, which kills a chosen button, this kills only the last bar button. The date
      // box is found by search because these areas are built by hand.
      areas.push_back({rs::kRooms[i], uint16_t(i + 1 < rs::kRooms.size() ? i + 1 : 0)});
    }
    areas.push_back({rs::kGameMenu, 10});
    areas.push_back({rs::kDateBox, 11});
    areas.push_back({{12, 192, 105, 97, 0, "COMPUTER"}, 7});
    areas.push_back({{338, 54, 205, 135, 0, "INJURY REPORT"}, 8});
    const int date_box = IndexOf(areas, rs::kDateBox);
    ViewDef d{{ResourceRef::kOneChunk, 1, kXray}, {ResourceRef::kOneChunk, 0, kXray}, std::move(areas),
              11, date_box, false, false};
    d.lit_room = 6;
    return d;
  }();
  return def;
}

const ov::ViewDef& ov::CoachOfficeView() {
  static const ViewDef def = [] {
    constexpr const char* kPak = office_art::kCoachOfficePak;
    // The other rooms leave commands 1-5 in the bar's order; this room's
    // own button does nothing.
    constexpr size_t kCoaches = 2;
    std::vector<Area> areas = {{kScreen, 0}};
    uint16_t next = 1;
    for (size_t i = 0; i < rs::kRooms.size(); ++i) {
      // next advances only for live buttons, so the commands stay consecutive past the dead second
      // button. Index 0 leaves 1, index 1 leaves 0 and index 2 leaves 2.
      areas.push_back({rs::kRooms[i], uint16_t(i + 1 == kCoaches ? 0 : next++)});
    }
    areas.push_back({rs::kGameMenu, 9});
    areas.push_back({rs::kDateBox, 10});
    areas.push_back({{0, 37, 106, 147, 0, "DEPTH CHART"}, 6});
    areas.push_back({{476, 297, 113, 70, 0, "STAFF MEETING"}, 7});
    areas.push_back({{155, 121, 148, 127, 0, "COMPUTER"}, 8});
    const int date_box = IndexOf(areas, rs::kDateBox);
    ViewDef d{{ResourceRef::kOneChunk, 1, kPak}, {ResourceRef::kOneChunk, 0, kPak}, std::move(areas),
              10, date_box, false, false};
    d.lit_room = int(kCoaches);
    return d;
  }();
  return def;
}

const ov::ViewDef& ov::ScoutingView() {
  static const ViewDef def = [] {
    // The trade table leaves kTradeTable, which HandleInput turns into a change of trade status
    // rather than a room command.
    ViewDef d = MakeDef({ResourceRef::kOneChunk, 1, kScoutPak}, {ResourceRef::kOneChunk, 0, kScoutPak},
                        {{{187, 280, 345, 114, 0, "TRADE TABLE"}, kTradeTable},
                         {kLeftEdge, 8, Pointer::kTurnLeft}},
                        10, 11, false, false, kScoutingRoom);
    d.lit_room = int(kScoutingRoom);
    // The refusal points at a namespace-scope constant, so the pointer stays valid for the
    // program's life.
    d.refusal = &kTradeRefusal;
    return d;
  }();
  return def;
}

const std::vector<office_art::ArtUse>& GMOfficeViewPanel::MedicalArtUses() {
  static const std::vector<office_art::ArtUse> uses = [] {
    // Lists the medical picture and palette plus the strip art for lit room 6. ArtUses does not
    // cover the medical view.
    const ov::ViewDef& def = ov::MedicalRoomView();
    std::vector<office_art::ArtUse> u = {{&def.background, "picture", true, 0, 0},
                                         {&def.palette, "palette"}};
    const auto& strip = RoomStrip::ArtUses(6);
    u.insert(u.end(), strip.begin(), strip.end());
    return u;
  }();
  return uses;
}

const ov::ViewDef& ov::ScoutingLeftView() {
  static const ViewDef def = [] {
    // own_room 0 leaves every bar button live, the scouting one included, while the strip still
    // lights room 4.
    ViewDef d = MakeDef({ResourceRef::kOneChunk, 3, kScoutPak}, {ResourceRef::kOneChunk, 2, kScoutPak},
                        {{{0, 45, 143, 223, 0, "COMPUTER"}, 7},
                         {{165, 2, 236, 157, 0, "DRAFT BOARD"}, 8},
                         {kRightEdge, 9, Pointer::kTurnRight}},
                        10, 11, false, false, 0);
    d.lit_room = int(kScoutingRoom);
    return d;
  }();
  return def;
}

const ov::ViewDef& ov::FrontOfficeView() {
  static const ViewDef def = [] {
    constexpr const char* kFrontOfficePak = office_art::kFrontOfficePak;
    constexpr size_t kFrontOffice = 5;
    ViewDef d = MakeDef({ResourceRef::kOneChunk, 8, kFrontOfficePak}, {ResourceRef::kOneChunk, 7, kFrontOfficePak},
                        {{{61, 106, 65, 34, 0, "TROPHIES"}, 7},
                         {{63, 151, 59, 34, 0, "HISTORY"}, 8},
                         {{520, 191, 109, 58, 0, "PRINT"}, 9}},
                        10, 11, false, false, kFrontOffice);
    d.lit_room = int(kFrontOffice);
    return d;
  }();
  return def;
}

const std::vector<office_art::ArtUse>& GMOfficeViewPanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = [] {
    std::vector<office_art::ArtUse> u;
    // Only these six views' pictures and palettes are listed; neither the front office nor the
    // medical room is among them.
    for (const ov::ViewDef* def : {&ov::MainView(), &ov::LeftView(), &ov::RightView(), &ov::ScoutingView(),
                                   &ov::ScoutingLeftView(), &ov::CoachOfficeView()}) {
      u.push_back({&def->background, "picture", true, 0, 0});
      u.push_back({&def->palette, "palette"});
    }
    const auto& strip = RoomStrip::ArtUses(1);
    u.insert(u.end(), strip.begin(), strip.end());
    const auto& scouting = RoomStrip::ArtUses(int(kScoutingRoom));
    u.insert(u.end(), scouting.begin(), scouting.end());
    const auto& coaches = RoomStrip::ArtUses(ov::CoachOfficeView().lit_room);
    u.insert(u.end(), coaches.begin(), coaches.end());
    // The refusal is listed at the same place Render draws it.
    u.push_back({&kTradeRefusal, "picture", true, kRefusalX, kRefusalY});
    for (int i = 0; i < 12; ++i) {
      u.push_back({&TrophyRefs()[size_t(i)], "picture", true, ov::TrophyAreas()[size_t(i)].x,
                   ov::TrophyAreas()[size_t(i)].y});
    }
    // Every club's logo is listed at the one logo spot, although a panel loads only its user
    // club's logo.
    for (const ResourceRef& logo : LogoRefs()) u.push_back({&logo, "picture", true, kLogoX, kLogoY});
    for (const ResourceRef* cursor : {&office_art::kArrowCursor, &office_art::kHandCursor,
                                      &office_art::kWaitCursor, &office_art::kTurnLeftCursor,
                                      &office_art::kTurnRightCursor}) {
      u.push_back({cursor, "cursor"});
    }
    return u;
  }();
  return uses;
}

GMOfficeViewPanel::GMOfficeViewPanel(const ov::ViewDef& def)
    : PicturePanel(&def.background, &def.palette), def_(def), strip_(def.lit_room) {
  // Images that depend only on the view load here. The logo waits for Attach because it needs the
  // block's user club.
  if (def_.refusal != nullptr) refusal_ = LoadImage(def_.refusal);
  if (def_.trophies_and_logo) {
    for (size_t i = 0; i < trophies_.size(); ++i) trophies_[i] = LoadImage(&TrophyRefs()[i]);
  }
  if (g_display != nullptr) g_display->SetCursorVisible(true);
  cursors_.Use(PageCursors::kArrow);
}

GMOfficeViewPanel::~GMOfficeViewPanel() = default;

void GMOfficeViewPanel::Attach(Actor* client) {
  // The client is cast without a check. A null client leaves block_ null, and Render then returns
  // at once.
  block_ = static_cast<RoomCommandBlock*>(client);
  if (def_.trophies_and_logo && block_ != nullptr) {
    const auto* office = static_cast<GMOfficeBlock*>(block_);
    // A club number at or past kClubCount leaves logo_ empty.
    if (office->user_club < kClubCount) logo_ = LoadImage(&LogoRefs()[office->user_club]);
  }
}

void GMOfficeViewPanel::Show(int on) {
  Panel::Show(on);
  // Clearing the drawn flag makes the next Render repaint the whole view, not just the children.
  ClearDrawn();
}

void GMOfficeViewPanel::Render() {
  if (block_ == nullptr) return;
  strip_.Take(*block_);
  // Most views read input before drawing, so a click's state and cursor show in the same frame.
  // The right view reads it after.
  if (!def_.input_last) HandleInput();
  const bool redraw = !IsDrawn();
  if (redraw) {
    PicturePanel::Render();
    DrawView();
  } else {
    RenderChildren();
  }
  // The date box is drawn every frame and is told whether a full repaint just happened.
  strip_.DrawDateBox(Target(), *block_, redraw);
  // The refused status is consumed: reset to 0 so it is handled once. refused_ then keeps the
  // notice drawn on every later frame of this panel.
  if (def_.refusal != nullptr && block_->trade_status == ov::kTradeRefused) {
    block_->trade_status = 0;
    refused_ = true;
  }
  if (refused_) page::Draw(refusal_, Target(), kRefusalX, kRefusalY, true);
  ChooseCursor();
  if (def_.input_last) HandleInput();
}

void GMOfficeViewPanel::DrawView() {
  Image& target = Target();
  strip_.DrawStrip(target);
  if (def_.trophies_and_logo) {
    page::Draw(logo_, target, kLogoX, kLogoY);
    const auto* office = static_cast<GMOfficeBlock*>(block_);
    for (size_t i = 0; i < office->trophies.size(); ++i) {
      if (office->trophies[i] == 0) continue;
      page::Draw(trophies_[i], target, ov::TrophyAreas()[i].x, ov::TrophyAreas()[i].y);
    }
  }
  DrawOwn(target);
  SetDrawn();
}

void GMOfficeViewPanel::ChooseCursor() {
  // Once the newspaper is clicked, or the room grants a trade on a view with a refusal notice, the
  // wait cursor shows regardless of the pointer.
  if (newspaper_ || (def_.refusal != nullptr && block_->trade_status == ov::kTradeGranted)) {
    cursors_.Use(PageCursors::kWait);
  } else if (!hovering_) {
    cursors_.Use(PageCursors::kArrow);
  } else {
    switch (def_.areas[size_t(area_)].pointer) {
      case ov::Pointer::kTurnLeft: cursors_.Use(PageCursors::kTurnLeft); break;
      case ov::Pointer::kTurnRight: cursors_.Use(PageCursors::kTurnRight); break;
      default: cursors_.Use(PageCursors::kHand); break;
    }
  }
}

void GMOfficeViewPanel::HandleInput() {
  const int x = page::PointerX();
  const int y = page::PointerY();
  std::vector<HotArea> rects;
  rects.reserve(def_.areas.size());
  for (const ov::Area& a : def_.areas) rects.push_back(a.rect);
  // area_ indexes def_.areas, with 0 meaning nothing is under the pointer. The rects are rebuilt
  // from the table on every call.
  area_ = FindHotArea(rects.data(), int(rects.size()), int16_t(x), int16_t(y));
  if (area_ != previous_area_) {
    previous_area_ = area_;
    hovering_ = area_ != 0;
  }
  // A right click matters only on the date box: it sends the speed command with hour 2, where a
  // left click sends hour 1. Every right click ends the input here.
  if (page::Clicked(InputState::kRight)) {
    if (area_ == def_.date_box_area) {
      block_->command = def_.speed_command;
      block_->hour = 2;
    }
    return;
  }
  if (!page::Clicked(InputState::kLeft)) return;
  if (def_.trophies_and_logo) {
    auto* office = static_cast<GMOfficeBlock*>(block_);
    const auto& trophies = ov::TrophyAreas();
    const int t = FindHotArea(trophies.data(), int(trophies.size()), int16_t(x), int16_t(y));
    // Position 0 is found as "nothing" by the table's rule; test it alone.
    const int position = t != 0 ? t
                         : PointInRect(trophies[0].x, trophies[0].y, int16_t(trophies[0].x + trophies[0].width),
                                       int16_t(trophies[0].y + trophies[0].height), int16_t(x), int16_t(y))
                             ? 0
                             : -1;
    // A trophy slot holds 0 when empty, otherwise kind+1; for example, slot value 3 sends trophy
    // kind 2 with command 9. A click on an empty slot falls through to the view's areas.
    if (position >= 0 && office->trophies[size_t(position)] != 0) {
      office->trophy_kind = uint16_t(office->trophies[size_t(position)] - 1);
      block_->command = 9;
      return;
    }
  }
  const uint16_t command = def_.areas[size_t(area_)].command;
  if (command == 0) return;
  if (command == ov::kTradeTable) {
    // A request is raised only from status 0, so clicks while the request is asked, refused or
    // granted change nothing.
    if (block_->trade_status == 0) block_->trade_status = ov::kTradeAsked;
    return;
  }
  block_->command = command;
  if (area_ == def_.date_box_area) block_->hour = 1;
  // Only on the main view does the newspaper click hold the wait cursor until the panel goes.
  if (command == kNewspaperCommand && def_.trophies_and_logo) newspaper_ = true;
}

}  // namespace hm
