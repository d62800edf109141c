/*
 * Runs three pages of the general manager's office: the rankings table, a trophy close-up and the
 * stereo. In each page's hot-area table, index 0 is the whole screen, read as nothing. Each page
 * gets its command block through Attach and writes commands into it for the room to act on. It
 * repaints fully only after Show or after a change it caused. The rankings page acts on an arrow
 * click one frame late so the pressed arrow can show white first. The stereo repaints on the frame
 * after any click so the new switch and volume appear.
 */
#include "office/gm_side_panels.h"

#include <string>

#include "framework/display.h"
#include "framework/input_manager.h"
#include "league/club_identities.h"
#include "league/league_tables.h"
#include "office/page_art.h"
#include "office/room_blocks.h"

namespace hm {

namespace rs = room_strip;

namespace {

constexpr const char* kPak = office_art::kGMOfficePak;
constexpr HotArea kScreen{0, 0, 640, 480, 0, ""};

// --- rankings ---
constexpr ResourceRef kRankingsPicture{ResourceRef::kOneChunk, 34, kPak};
constexpr ResourceRef kRankingsPalette{ResourceRef::kOneChunk, 33, kPak};
constexpr ResourceRef kListFont{ResourceRef::kOneChunk, 23, office_art::kGMNewsPak};
constexpr int kTitleX = 357;
constexpr int kTitleY = 23;
constexpr int kFirstRowY = 40;
constexpr int kRowHeight = 14;
constexpr int kNumberX = 210;
constexpr int kNameX = 230;
constexpr int kNicknameX = 370;
constexpr int kSalaryX = 470;

// --- trophy ---
constexpr const char* kTrophyPak = office_art::kTrophyPak;
constexpr ResourceRef kTrophyBackgrounds[5] = {
    {ResourceRef::kOneChunk, 1, kTrophyPak}, {ResourceRef::kOneChunk, 3, kTrophyPak},
    {ResourceRef::kOneChunk, 11, kTrophyPak}, {ResourceRef::kOneChunk, 13, kTrophyPak},
    {ResourceRef::kOneChunk, 21, kTrophyPak}};
constexpr ResourceRef kTrophyPalettes[5] = {
    {ResourceRef::kOneChunk, 2, kTrophyPak}, {ResourceRef::kOneChunk, 4, kTrophyPak},
    {ResourceRef::kOneChunk, 12, kTrophyPak}, {ResourceRef::kOneChunk, 14, kTrophyPak},
    {ResourceRef::kOneChunk, 22, kTrophyPak}};
constexpr ResourceRef kTrophyFont{ResourceRef::kOneChunk, 0, kTrophyPak};

// --- stereo ---
constexpr ResourceRef kStereoPicture{ResourceRef::kOneChunk, 16, kPak};
constexpr ResourceRef kStereoPalette{ResourceRef::kOneChunk, 15, kPak};
constexpr ResourceRef kMusicLight{ResourceRef::kOneChunk, 31, kPak};
constexpr ResourceRef kDialPointer{ResourceRef::kOneChunk, 32, kPak};
constexpr int kLightX = 48;
constexpr int kLightY = 96;

// Either mouse button counts as a click.
bool AnyClick() { return page::Clicked(InputState::kLeft | InputState::kRight); }

int AreaUnderPointer(const HotArea* table, int count) {
  return FindHotArea(table, count, int16_t(page::PointerX()), int16_t(page::PointerY()));
}

}  // namespace

// --- the rankings ---------------------------------------------------------------

const std::array<HotArea, 4>& GMRankingsPanel::Areas() {
  static const std::array<HotArea, 4> areas = {{
      kScreen,
      {291, 21, 12, 15, 0, ""},
      {415, 21, 12, 15, 0, ""},
      {549, 404, 87, 50, 0, "BACK"},
  }};
  return areas;
}

const std::vector<office_art::ArtUse>& GMRankingsPanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = {
      {&kRankingsPicture, "picture", true, 0, 0},
      {&kRankingsPalette, "palette"},
      {&kListFont, "font"},
      {&office_art::kHandCursor, "cursor"},
      {&office_art::kArrowCursor, "cursor"},
  };
  return uses;
}

// Modes 0 and any value above 2 show the team ranking.
const char* GMRankingsPanel::Title(uint8_t mode) {
  switch (mode) {
    case 1: return "GM SALARY";
    case 2: return "GM RANK";
    default: return "TEAM RANK";
  }
}

GMRankingsPanel::GMRankingsPanel() : PicturePanel(&kRankingsPicture, &kRankingsPalette) {
  if (g_display != nullptr) {
    // Without a display, the list has no font and the cursor is not shown.
    list_.SetFont(FontOf(g_display->AcquireResource(&kListFont)));
    g_display->SetCursorVisible(true);
  }
  cursors_.Use(PageCursors::kArrow);
}

GMRankingsPanel::~GMRankingsPanel() = default;

void GMRankingsPanel::Attach(Actor* client) { block_ = static_cast<GMOfficeBlock*>(client); }

void GMRankingsPanel::Show(int on) {
  Panel::Show(on);
  ClearDrawn();
}

void GMRankingsPanel::Render() {
  list_.SetTarget(&Target());
  if (!IsDrawn()) {
    PicturePanel::Render();
    DrawTable();
    // The arrows: black unless pressed, the pressed one white.
    page::SetPaletteEntry(kLeftArrowEntry, pressed_ == 1 ? 255 : 0, pressed_ == 1 ? 255 : 0,
                          pressed_ == 1 ? 255 : 0);
    page::SetPaletteEntry(kRightArrowEntry, pressed_ == 2 ? 255 : 0, pressed_ == 2 ? 255 : 0,
                          pressed_ == 2 ? 255 : 0);
    SetDrawn();
  } else {
    RenderChildren();
  }
  // The hand cursor shows only over back; the two arrows keep the arrow cursor.
  cursors_.Use(area_ == 3 ? PageCursors::kHand : PageCursors::kArrow);
  HandleInput();
}

void GMRankingsPanel::DrawTable() {
  if (block_ == nullptr) return;
  const uint8_t mode = block_->mode;
  list_.DrawColorTextCentered(Title(mode), kTitleX, kTitleY, kTextColour);
  const ClubTable& clubs = ShippedClubs();
  for (size_t i = 0; i < block_->entries.size(); ++i) {
    const GMRankingEntry& entry = block_->entries[i];
    // Rows are 14 pixels apart from y 40, so the third row (i 2) sits at y 68.
    const int y = kFirstRowY + kRowHeight * int(i);
    // An out-of-range club falls back to club 0 for the city and nickname rather than reading past
    // the table.
    const size_t club = entry.club < kClubCount ? entry.club : 0;
    list_.DrawNumber(int32_t(i + 1), kNumberX, y, kTextColour);
    if (mode == 2) {
      // In mode 2 the name comes from records[i], so records needs at least as many entries as
      // entries.
      list_.DrawColorText(block_->records[i].name.Str(), kNameX, y, kTextColour);
    } else {
      list_.DrawColorText(clubs[club].city, kNameX, y, kTextColour);
    }
    list_.DrawColorText(ClubNicknameUpper(int(club)), kNicknameX, y, kTextColour);
    if (mode == 1) list_.DrawNumber(int32_t(entry.salary), kSalaryX, y, kTextColour);
  }
}

void GMRankingsPanel::HandleInput() {
  area_ = AreaUnderPointer(Areas().data(), int(Areas().size()));
  if (block_ == nullptr) return;
  // A press is acted on the frame after the click. Left sends 16 and steps the mode back with
  // (mode+2)%3, so 0 goes to 2. Right sends 17 and steps forward, so 2 goes to 0. Clearing the
  // drawn flag repaints the arrows black and the new title.
  if (pressed_ != 0) {
    block_->command = pressed_ == 1 ? 16 : 17;
    block_->mode = uint8_t(pressed_ == 1 ? (block_->mode + 2) % 3 : (block_->mode + 1) % 3);
    pressed_ = 0;
    ClearDrawn();
    return;
  }
  if (!page::Clicked(InputState::kLeft)) return;
  if (area_ == 1 || area_ == 2) {
    // This frame only records the press and forces a repaint, so Render paints the pressed arrow
    // white first.
    pressed_ = area_;
    ClearDrawn();
  } else if (area_ == 3) {
    block_->command = 20;
  }
}

// --- a trophy close-up ----------------------------------------------------------

const std::array<HotArea, 7>& TrophyPanel::Areas() {
  static const std::array<HotArea, 7> areas = {
      {kScreen, rs::kRooms[0], rs::kRooms[1], rs::kRooms[2], rs::kRooms[3], rs::kRooms[4], rs::kRooms[5]}};
  return areas;
}

const std::vector<office_art::ArtUse>& TrophyPanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = [] {
    std::vector<office_art::ArtUse> u;
    for (int k = 0; k < 5; ++k) {
      u.push_back({&kTrophyBackgrounds[k], "picture", true, 0, 0});
      u.push_back({&kTrophyPalettes[k], "palette"});
    }
    u.push_back({&kTrophyFont, "font"});
    return u;
  }();
  return uses;
}

TrophyPanel::TrophyPanel(uint16_t kind)
    : PicturePanel(&kTrophyBackgrounds[kind < 5 ? kind : 4], &kTrophyPalettes[kind < 5 ? kind : 4]),
      kind_(kind < 5 ? kind : 4) {
  if (g_display != nullptr) {
    name_.SetFont(FontOf(g_display->AcquireResource(&kTrophyFont)));
    g_display->SetCursorVisible(true);
  }
  cursors_.Use(PageCursors::kArrow);
}

TrophyPanel::~TrophyPanel() = default;

void TrophyPanel::Attach(Actor* client) { block_ = static_cast<GMOfficeBlock*>(client); }

void TrophyPanel::Show(int on) {
  Panel::Show(on);
  ClearDrawn();
}

void TrophyPanel::Render() {
  const int area = AreaUnderPointer(Areas().data(), int(Areas().size()));
  // Either button on a room button sends a command: area 1, the first room, sends 12, and areas 2
  // to 6 send their own number.
  if (block_ != nullptr && area != 0 && AnyClick()) block_->command = area == 1 ? 12 : uint16_t(area);
  if (!IsDrawn()) {
    PicturePanel::Render();
    strip_.DrawStrip(Target());
    // Kinds 0 to 3 show the general manager's name; kind 4 shows none.
    if (kind_ <= 3) {
      name_.SetTarget(&Target());
      name_.DrawColorTextCentered(g_league.block.header.gm_name.Str(), 320, 105, kNameColour);
    }
    SetDrawn();
  } else {
    RenderChildren();
  }
  cursors_.Use(area != 0 ? PageCursors::kHand : PageCursors::kArrow);
}

// --- the stereo -----------------------------------------------------------------

const std::array<HotArea, 11>& StereoPanel::Areas() {
  static const std::array<HotArea, 11> areas = {{
      kScreen,
      {0, 400, 640, 80, 0, ""},
      {56, 111, 23, 25, 0, ""},
      {437, 149, 44, 89, 0, ""},
      {482, 149, 44, 89, 0, ""},
      rs::kRooms[0], rs::kRooms[1], rs::kRooms[2], rs::kRooms[3], rs::kRooms[4], rs::kRooms[5],
  }};
  return areas;
}

const std::vector<office_art::ArtUse>& StereoPanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = {
      {&kStereoPicture, "picture", true, 0, 0},
      {&kStereoPalette, "palette"},
      {&kMusicLight, "picture", true, kLightX, kLightY},
      {&kDialPointer, "picture"},
  };
  return uses;
}

StereoPanel::StereoPanel() : PicturePanel(&kStereoPicture, &kStereoPalette) {
  light_ = LoadImage(&kMusicLight);
  pointer_ = LoadImage(&kDialPointer);
  if (g_display != nullptr) g_display->SetCursorVisible(true);
  cursors_.Use(PageCursors::kArrow);
}

StereoPanel::~StereoPanel() = default;

void StereoPanel::Attach(Actor* client) { block_ = static_cast<StereoBlock*>(client); }

void StereoPanel::Show(int on) {
  Panel::Show(on);
  ClearDrawn();
}

void StereoPanel::Render() {
  const int area = AreaUnderPointer(Areas().data(), int(Areas().size()));
  // The areas after the strip: the switch, the dial's halves, then the
  // rooms 1-6 of the bar (commands 1 and 5-9).
  static constexpr uint16_t kCommands[11] = {0, 0, 2, 3, 4, 1, 5, 6, 7, 8, 9};
  // A click is drawn on the next frame, once the screen has changed the
  // switch or the volume.
  if (redraw_) ClearDrawn();
  redraw_ = false;
  if (block_ != nullptr && AnyClick()) {
    // Any click sets redraw_, even where the table leaves no command, so the next frame repaints
    // in full.
    if (kCommands[area] != 0) block_->command = kCommands[area];
    redraw_ = true;
  }
  // Without a block nothing is repainted, because the light and the dial need its music and
  // volume.
  if (!IsDrawn() && block_ != nullptr) {
    PicturePanel::Render();
    strip_.DrawStrip(Target());
    if (block_->music != 0) page::Draw(light_, Target(), kLightX, kLightY);
    // A volume above 8 uses the last pointer place.
    const auto& at = kPointer[block_->volume <= 8 ? block_->volume : 8];
    page::Draw(pointer_, Target(), at[0], at[1]);
    SetDrawn();
  } else {
    RenderChildren();
  }
  // The hand shows from area 2 on, so the screen and the strip band at area 1 keep the arrow
  // cursor.
  cursors_.Use(area >= 2 ? PageCursors::kHand : PageCursors::kArrow);
}

}  // namespace hm
