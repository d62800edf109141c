/*
 * Runs the front office's three pages: the office view, the championship picture and the club
 * history. Each page talks to its owner only through a FrontOfficeBlock, by writing a command
 * number and, on the history page, the club to load. Hot areas 1-6 are the room strip on every
 * page, and the history page adds areas 7-13 for stepping through clubs. The history page converts
 * between a club and its place in kDivisionTeamOrder (conference offset + division offset + slot),
 * so that buttons can move within a division or jump between conferences and divisions. Button
 * presses are drawn for one frame and acted on in the frame after.
 */
#include "office/front_office_panels.h"

#include <algorithm>

#include "framework/display.h"
#include "framework/input_manager.h"
#include "league/club_identities.h"
#include "office/page_art.h"
#include "office/team_select_panel.h"

namespace hm {

namespace fo = front_office;
namespace rs = room_strip;

namespace {

constexpr const char* kPak = office_art::kFrontOfficePak;
constexpr char kLogosPak[] = "game/win95/art/fologos.pak";
constexpr char kHistoryLogosPak[] = "game/win95/art/thlogos.pak";
constexpr int kFrontOfficeRoom = 5;

constexpr int kLogoX = 356;
constexpr int kLogoY = 65;
constexpr int kPlaqueX = 61;
constexpr int kPlaqueY = 106;
// The plaques of a finalist without a title, and of one, two and three or
// more titles.
const std::array<ResourceRef, 4> kPlaques = {{
    {ResourceRef::kOneChunk, 19, kPak}, {ResourceRef::kOneChunk, 20, kPak},
    {ResourceRef::kOneChunk, 21, kPak}, {ResourceRef::kOneChunk, 22, kPak}}};

// The championship pictures by variant and the palettes they show with.
const std::array<ResourceRef, fo::kPictureVariants> kPictures = {{
    {ResourceRef::kOneChunk, 23, kPak}, {ResourceRef::kOneChunk, 24, kPak},
    {ResourceRef::kOneChunk, 25, kPak}, {ResourceRef::kOneChunk, 26, kPak},
    {ResourceRef::kOneChunk, 28, kPak}}};
// Variants 0 and 4 share palette chunk 15, and variants 1-3 share chunk 14.
const std::array<ResourceRef, fo::kPictureVariants> kPicturePalettes = {{
    {ResourceRef::kOneChunk, 15, kPak}, {ResourceRef::kOneChunk, 14, kPak},
    {ResourceRef::kOneChunk, 14, kPak}, {ResourceRef::kOneChunk, 14, kPak},
    {ResourceRef::kOneChunk, 15, kPak}}};
// The second conference's pennant on the picture of a club that won there.
constexpr ResourceRef kPennant{ResourceRef::kOneChunk, 27, office_art::kFrontOfficePak};
constexpr int kPennantX = 434;
constexpr int kPennantY = 245;

// The history page.
constexpr ResourceRef kHistoryPicture{ResourceRef::kOneChunk, 18, office_art::kFrontOfficePak};
constexpr ResourceRef kHistoryPalette{ResourceRef::kOneChunk, 17, office_art::kFrontOfficePak};
// The page's own strip: its palette gives entries 80-175 to the club's
// picture, which the office's strip uses.
constexpr ResourceRef kHistoryStrip{ResourceRef::kOneChunk, 16, office_art::kFrontOfficePak};
constexpr ResourceRef kHistoryFont{ResourceRef::kOneChunk, 22, office_art::kGpeditPak};
constexpr int kClubPictureX = 27;
constexpr int kClubPictureY = 21;
constexpr int kClubPictureRight = 307;
constexpr int kClubPictureBottom = 214;
constexpr int kSmallLogoX = 470;
constexpr int kSmallLogoY = 52;
constexpr int kFirstClubColour = 80;
constexpr int kLastClubColour = 175;
constexpr int kNicknameX = 463;
constexpr int kNicknameY = 105;
constexpr int kTitleX = 166;
constexpr int kTitleY = 238;
constexpr uint8_t kTextColour = 76;
constexpr uint8_t kClearColour = 254;
constexpr int kLineStep = 12;
struct Place {
  int x, y;
};
// The history's six sections: the first two sit in the left column and the other four in the
// right.
constexpr std::array<Place, team_history::kSections> kSectionPlaces = {
    {{39, 273}, {39, 309}, {344, 176}, {344, 224}, {344, 261}, {344, 297}}};

// The buttons' pictures by area 7-13: previous and next pressed, the two
// conferences and the three divisions lit.
constexpr std::array<int, 7> kButtonChunk = {5, 6, 1, 0, 2, 3, 4};

// Entry i is the picture for area 7 + i, taken from kButtonChunk. The array is static so that
// art-use entries can point into it.
const std::array<ResourceRef, 7>& ButtonRefs() {
  static const std::array<ResourceRef, 7> refs = [] {
    std::array<ResourceRef, 7> r{};
    for (size_t i = 0; i < r.size(); ++i) r[i] = {ResourceRef::kOneChunk, uint16_t(kButtonChunk[i]), kPak};
    return r;
  }();
  return refs;
}

const std::array<ResourceRef, kClubCount>& FrontOfficeLogos() {
  static const auto refs = page::ChunkRefs<kClubCount>(kLogosPak);
  return refs;
}

// THlogos.pak: the small logos 0-29, the large pictures 30-59, their
// palettes 60-89.
const std::array<ResourceRef, 3 * kClubCount>& HistoryLogoRefs() {
  // The three blocks are laid out as index c, kClubCount + c and 2 * kClubCount + c for club c.
  static const auto refs = page::ChunkRefs<3 * kClubCount>(kHistoryLogosPak);
  return refs;
}

// The strip's rooms, with entry 0 for the whole screen.
const std::array<HotArea, 7>& RoomAreas() {
  // Entries 1 onward are the strip's rooms in their own order, so the index FindHotArea returns
  // here is the room's command number.
  static const std::array<HotArea, 7> areas = [] {
    std::array<HotArea, 7> a{};
    a[0] = {0, 0, 640, 480, 0, ""};
    std::copy(rs::kRooms.begin(), rs::kRooms.end(), a.begin() + 1);
    return a;
  }();
  return areas;
}

std::vector<office_art::ArtUse> CursorUses() {
  return {{&office_art::kArrowCursor, "cursor"}, {&office_art::kHandCursor, "cursor"},
          {&office_art::kWaitCursor, "cursor"}};
}

}  // namespace

// --- the division order ------------------------------------------------------------

const std::array<HotArea, fo::kAreas>& fo::HistoryAreas() {
  // Begins with the screen and the rooms at 0-6, and then places the club-stepping buttons at
  // their own constants.
  static const std::array<HotArea, kAreas> areas = [] {
    std::array<HotArea, kAreas> a{};
    std::copy(RoomAreas().begin(), RoomAreas().end(), a.begin());
    a[kPreviousClub] = {349, 100, 20, 20, 0, "<"};
    a[kNextClub] = {570, 100, 20, 20, 0, ">"};
    a[kSecondConference] = {403, 125, 55, 18, 0, "WEST"};
    a[kFirstConference] = {479, 125, 55, 18, 0, "EAST"};
    a[kFirstDivision] = {347, 150, 78, 20, 0, "NORTH"};
    a[kFirstDivision + 1] = {430, 150, 78, 20, 0, "CENTRAL"};
    a[kFirstDivision + 2] = {513, 150, 78, 20, 0, "SOUTH"};
    return a;
  }();
  return areas;
}

// A club not found in the order is placed at position 0. The place is then split from position p:
// for example, p 23 gives conference 23/15*15 = 15, division 23/5%3*5 = 5 and slot 23%5 = 3.
fo::DivisionPlace fo::PlaceOf(int club) {
  const auto at = std::find(kDivisionTeamOrder.begin(), kDivisionTeamOrder.end(), uint8_t(club));
  const int p = at == kDivisionTeamOrder.end() ? 0 : int(at - kDivisionTeamOrder.begin());
  return {p / 15 * 15, p / 5 % 3 * 5, p % 5};
}

int fo::ClubAt(const DivisionPlace& place) {
  // Undoes PlaceOf by adding the three offsets back together: 15 + 5 + 3 = 23 gives the club at
  // position 23.
  return kDivisionTeamOrder[size_t(place.conference + place.division + place.slot)];
}

// --- panel 34 ------------------------------------------------------------------------

FrontOfficePanel::FrontOfficePanel() : GMOfficeViewPanel(office_view::FrontOfficeView()) {}

const std::vector<office_art::ArtUse>& FrontOfficePanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = [] {
    const office_view::ViewDef& def = office_view::FrontOfficeView();
    std::vector<office_art::ArtUse> u = {{&def.background, "picture", true, 0, 0}, {&def.palette, "palette"}};
    const auto& strip = RoomStrip::ArtUses(kFrontOfficeRoom);
    u.insert(u.end(), strip.begin(), strip.end());
    for (const ResourceRef& plaque : kPlaques) u.push_back({&plaque, "picture", true, kPlaqueX, kPlaqueY});
    for (const ResourceRef& logo : FrontOfficeLogos()) u.push_back({&logo, "picture", true, kLogoX, kLogoY});
    const auto cursors = CursorUses();
    u.insert(u.end(), cursors.begin(), cursors.end());
    return u;
  }();
  return uses;
}

void FrontOfficePanel::Attach(Actor* client) {
  GMOfficeViewPanel::Attach(client);
  const auto* office = static_cast<const FrontOfficeBlock*>(Block());
  if (office == nullptr) return;
  // The logo loads only for a club index below kClubCount. Otherwise logo_ stays empty.
  if (office->user_club < kClubCount) logo_ = LoadImage(&FrontOfficeLogos()[office->user_club]);
  if (office->finals != 0) {
    // A plaque is loaded only for a club that reached a final. Titles 1-3 pick their own plaque,
    // and 0 or any count above 3 picks the finalist-without-title plaque.
    const int t = office->titles >= 1 && office->titles <= fo::kThreeOrMoreTitles ? office->titles : 0;
    plaque_ = LoadImage(&kPlaques[size_t(t)]);
  }
}

void FrontOfficePanel::DrawOwn(Image& target) {
  page::Draw(plaque_, target, kPlaqueX, kPlaqueY);
  page::Draw(logo_, target, kLogoX, kLogoY);
}

// --- panel 35 ------------------------------------------------------------------------

FrontOfficePicturePanel::FrontOfficePicturePanel(int variant)
    : PicturePanel(&kPictures[size_t(std::clamp(variant, 0, fo::kPictureVariants - 1))],
                   &kPicturePalettes[size_t(std::clamp(variant, 0, fo::kPictureVariants - 1))]),
      strip_(kFrontOfficeRoom) {
  // The variant is clamped in the initializer. For example, 7 becomes 4 and -1 becomes 0.
  pennant_ = LoadImage(&kPennant);
  if (g_display != nullptr) g_display->SetCursorVisible(true);
  cursors_.Use(PageCursors::kArrow);
}

const std::vector<office_art::ArtUse>& FrontOfficePicturePanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = [] {
    std::vector<office_art::ArtUse> u;
    for (size_t v = 0; v < kPictures.size(); ++v) {
      u.push_back({&kPictures[v], "picture", true, 0, 0});
      u.push_back({&kPicturePalettes[v], "palette"});
    }
    u.push_back({&kPennant, "picture", true, kPennantX, kPennantY});
    const auto& strip = RoomStrip::ArtUses(kFrontOfficeRoom);
    u.insert(u.end(), strip.begin(), strip.end());
    return u;
  }();
  return uses;
}

void FrontOfficePicturePanel::Attach(Actor* client) { block_ = static_cast<FrontOfficeBlock*>(client); }

void FrontOfficePicturePanel::Render() {
  // Nothing is drawn or handled until a block is attached, because HandleInput writes through
  // block_.
  if (block_ == nullptr) return;
  HandleInput();
  if (!IsDrawn()) {
    PicturePanel::Render();
    Image& target = Target();
    // The pennant is drawn only when the final was reached in the second conference and the club
    // holds at least one title.
    if (block_->finals == 2 && block_->titles != 0) page::Draw(pennant_, target, kPennantX, kPennantY);
    strip_.DrawStrip(target);
    SetDrawn();
  } else {
    RenderChildren();
  }
  // The cursor follows the area found by HandleInput at the start of this Render.
  cursors_.Use(area_ != 0 ? PageCursors::kHand : PageCursors::kArrow);
}

void FrontOfficePicturePanel::HandleInput() {
  const auto& areas = RoomAreas();
  area_ = FindHotArea(areas.data(), int(areas.size()), int16_t(page::PointerX()), int16_t(page::PointerY()));
  // The room number is written as the command on a left click. The area is still refreshed on
  // frames without a click, because the cursor choice uses it.
  if (area_ != 0 && page::Clicked(InputState::kLeft)) block_->command = uint16_t(area_);
}

// --- panel 36 ------------------------------------------------------------------------

TeamHistoryPanel::TeamHistoryPanel() : PicturePanel(&kHistoryPicture, &kHistoryPalette) {
  // Resources load whether or not a display exists. Only the font and the cursor visibility need
  // g_display.
  strip_ = LoadImage(&kHistoryStrip);
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i] = LoadImage(&ButtonRefs()[i]);
  if (g_display != nullptr) {
    writer_.SetFont(FontOf(g_display->AcquireResource(&kHistoryFont)));
    g_display->SetCursorVisible(true);
  }
  cursors_.Use(PageCursors::kArrow);
}

const std::vector<office_art::ArtUse>& TeamHistoryPanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = [] {
    std::vector<office_art::ArtUse> u = {{&kHistoryPicture, "picture", true, 0, 0},
                                         {&kHistoryPalette, "palette"},
                                         {&kHistoryStrip, "picture", true, 0, rs::kStripY},
                                         {&kHistoryFont, "font"}};
    const auto& areas = fo::HistoryAreas();
    for (size_t i = 0; i < ButtonRefs().size(); ++i) {
      // Each button picture is placed at the top-left corner of its hot area. Areas 7-13 line up
      // with buttons 0-6.
      const HotArea& a = areas[size_t(fo::kPreviousClub) + i];
      u.push_back({&ButtonRefs()[i], "picture", true, a.x, a.y});
    }
    const auto& logos = HistoryLogoRefs();
    for (int c = 0; c < kClubCount; ++c) {
      u.push_back({&logos[size_t(c)], "picture", true, kSmallLogoX, kSmallLogoY});
      // The large picture serves the exhibition set-up too, at its own place.
      u.push_back({&logos[size_t(kClubCount + c)], "picture"});
      u.push_back({&logos[size_t(2 * kClubCount + c)], "palette"});
    }
    const auto cursors = CursorUses();
    u.insert(u.end(), cursors.begin(), cursors.end());
    return u;
  }();
  return uses;
}

void TeamHistoryPanel::Attach(Actor* client) { block_ = static_cast<FrontOfficeBlock*>(client); }

void TeamHistoryPanel::DrawPage(Image& target, int club) {
  PicturePanel::Render();
  page::Draw(strip_, target, 0, rs::kStripY, true);
  const auto& logos = HistoryLogoRefs();
  // The large picture and the small logo are loaded again on every redraw, so each load replaces
  // the previous club's images.
  picture_ = LoadImage(&logos[size_t(kClubCount + club)]);
  logo_ = LoadImage(&logos[size_t(club)]);
  page::Draw(picture_, target, kClubPictureX, kClubPictureY, true);
  // The club's palette fills entries 80-175, the range the page's strip palette leaves for the
  // club picture.
  page::CopyPaletteEntries(&logos[size_t(2 * kClubCount + club)], kFirstClubColour, kLastClubColour);
  // The logo is moved back by its hot spot, so that its hot spot lands on (kSmallLogoX,
  // kSmallLogoY).
  page::Draw(logo_, target, kSmallLogoX - (logo_ ? logo_->Get()->HotSpotX() : 0),
             kSmallLogoY - (logo_ ? logo_->Get()->HotSpotY() : 0));
  writer_.SetTarget(&target);
  writer_.DrawColorTextCentered(ClubNicknameUpper(club), kNicknameX, kNicknameY, kTextColour);
  const TeamHistory& history = block_->history;
  writer_.DrawColorTextCentered(history.Title(), kTitleX, kTitleY, kTextColour);
  for (int s = 0; s < team_history::kSections; ++s) {
    for (int l = 0; l < team_history::kSectionLines; ++l) {
      const std::string line = history.LineAt(s, l);
      if (line.empty()) continue;
      writer_.DrawColorText(line, kSectionPlaces[size_t(s)].x, kSectionPlaces[size_t(s)].y + kLineStep * l,
                            kTextColour);
    }
  }
  SetDrawn();
}

void TeamHistoryPanel::Render() {
  if (block_ == nullptr) return;
  // The place is worked out again each frame from the block, so a club set by the owner shows at
  // once. An unknown club maps to position 0, so the first club in the order is shown.
  place_ = fo::PlaceOf(block_->history_club);
  const int club = fo::ClubAt(place_);
  Image& target = Target();
  if (!IsDrawn()) {
    DrawPage(target, club);
  } else {
    RenderChildren();
  }
  const auto& areas = fo::HistoryAreas();
  auto draw_button = [&](int area) {
    page::Draw(buttons_[size_t(area - fo::kPreviousClub)], target, areas[size_t(area)].x, areas[size_t(area)].y);
  };
  // The buttons are drawn over the page on every frame. At rest, the current conference and
  // division are shown lit: division offset 10 lights area 11 + 10/5 = 13.
  if (pressed_ == 0) {
    draw_button(place_.conference == 0 ? fo::kFirstConference : fo::kSecondConference);
    draw_button(fo::kFirstDivision + place_.division / 5);
  } else {
    // During a press, the club picture area is cleared and only the pressed button is shown.
    // HandleInput at the end of this call acts on the press and clears drawn, so the change shows
    // for one frame.
    target.FillRect(kClubPictureX, kClubPictureY, kClubPictureRight, kClubPictureBottom, kClearColour);
    draw_button(pressed_);
  }
  // The hand cursor appears only over the strip's rooms, and it uses the area from the previous
  // HandleInput.
  cursors_.Use(area_ >= 1 && area_ <= int(rs::kRooms.size()) ? PageCursors::kHand : PageCursors::kArrow);
  HandleInput();
}

void TeamHistoryPanel::HandleInput() {
  if (pressed_ != 0) {
    fo::DivisionPlace next = place_;
    switch (pressed_) {
      // Adding 4 modulo 5 steps back with wrap-around, so slot 0 goes to 4. The next button sends
      // 4 to 0, so stepping stays inside one division.
      case fo::kPreviousClub: next.slot = (place_.slot + 4) % 5; break;
      case fo::kNextClub: next.slot = (place_.slot + 1) % 5; break;
      case fo::kSecondConference: next.conference = 15; break;
      case fo::kFirstConference: next.conference = 0; break;
      default: next.division = (pressed_ - fo::kFirstDivision) * 5; break;
    }
    pressed_ = 0;
    // Pressing the conference or division already lit leaves the place unchanged, and then no
    // reload is requested.
    const bool moved = next.conference != place_.conference || next.division != place_.division ||
                       next.slot != place_.slot;
    if (moved) {
      block_->history_club = uint8_t(fo::ClubAt(next));
      // The owner is asked to load the new club's history, and the new club is written to
      // history_club, which the next Render reads.
      block_->command = fo::kLoadHistory;
    }
    ClearDrawn();
    return;
  }
  const auto& areas = fo::HistoryAreas();
  area_ = FindHotArea(areas.data(), int(areas.size()), int16_t(page::PointerX()), int16_t(page::PointerY()));
  if (area_ == 0 || !page::Clicked(InputState::kLeft)) return;
  // Areas 1-6 are rooms and are passed straight to the owner. Only the buttons in areas 7-13 go
  // through the pressed state.
  if (area_ <= int(rs::kRooms.size())) {
    block_->command = uint16_t(area_);
    return;
  }
  // The press is only recorded and the page redrawn here. Render shows the pressed button first,
  // and HandleInput acts on it in the next call.
  pressed_ = area_;
  ClearDrawn();
}

}  // namespace hm
