/*
 * Shows one division's five club helmets at a time and lets the user pick a club for a new league.
 * Render repaints the page through DrawPage only when it is marked undrawn, then calls
 * HandleInput, which reads the pointer and turns a click on a button into a pending action. That
 * action is applied on the next frame, after DrawPage has drawn its button pressed. conference_
 * (15 or 0) plus division_ (10, 5 or 0) plus a slot 0-4 indexes kDivisionTeamOrder, and a chosen
 * club is written to the attached TeamSelectBlock together with the kClubChosen command.
 */
#include "office/team_select_panel.h"

#include <algorithm>

#include "framework/display.h"
#include "framework/input_manager.h"
#include "framework/palette.h"
#include "office/page_art.h"
#include "season/league_setup_screen.h"

namespace hm {

namespace {

constexpr char kPak[] = "game/win95/art/teamsel.pak";
constexpr char kHelmetPak[] = "game/win95/art/thelmets.pak";
constexpr ResourceRef kBackground{ResourceRef::kOneChunk, 8, kPak};
constexpr ResourceRef kPaletteWest{ResourceRef::kOneChunk, 6, kPak};  // offset 15
constexpr ResourceRef kPaletteEast{ResourceRef::kOneChunk, 7, kPak};  // offset 0
constexpr ResourceRef kBannerEast{ResourceRef::kOneChunk, 10, kPak};
constexpr ResourceRef kBannerWest{ResourceRef::kOneChunk, 9, kPak};
constexpr int kBannerX = 72;
constexpr int kBannerY = 18;

// The page buttons by action 1-5: lit and pressed pictures and their place.
struct PageButton {
  ResourceRef lit;
  ResourceRef pressed;
  int x;
  int y;
};
// Ordered by action 1-5: the WEST and EAST conference buttons, then the three division buttons;
// each place matches Buttons() entries 6-10.
constexpr PageButton kPageButtons[5] = {
    {{ResourceRef::kOneChunk, 16, kPak}, {ResourceRef::kOneChunk, 15, kPak}, 149, 366},
    {{ResourceRef::kOneChunk, 13, kPak}, {ResourceRef::kOneChunk, 12, kPak}, 149, 399},
    {{ResourceRef::kOneChunk, 25, kPak}, {ResourceRef::kOneChunk, 24, kPak}, 212, 382},
    {{ResourceRef::kOneChunk, 22, kPak}, {ResourceRef::kOneChunk, 21, kPak}, 306, 382},
    {{ResourceRef::kOneChunk, 19, kPak}, {ResourceRef::kOneChunk, 18, kPak}, 399, 382},
};
// The division offset of actions 3, 4, 5.
constexpr int kDivisionOfAction[3] = {10, 5, 0};

// Two helmet pictures per club, in chunk order: entry 2*club is drawn for the lit or chosen slot,
// entry 2*club+1 for a plain one.
const std::array<ResourceRef, 2 * kClubCount>& HelmetRefs() {
  static const auto refs = page::ChunkRefs<2 * kClubCount>(kHelmetPak);
  return refs;
}

// The reverse of the conference change in HandleInput: offset 15 shows action 1 (WEST) lit, any
// other offset action 2 (EAST).
int ConferenceAction(int conference) { return conference == 15 ? 1 : 2; }
// The reverse of kDivisionOfAction: offset 10 gives action 3, offset 5 action 4, anything else
// action 5.
int DivisionAction(int division) { return division == 10 ? 3 : division == 5 ? 4 : 5; }

}  // namespace

const std::array<HotButton, 11>& TeamSelectPanel::Buttons() {
  static const std::array<HotButton, 11> buttons = [] {
    std::array<HotButton, 11> b{};
    b[0] = {{0, 0, 640, 480, 0, ""}};
    // Slots 1-3 form the upper row at y 70, slots 4-5 the lower row at y 201.
    b[1] = {{88, 70, 145, 105, 0, ""}};
    b[2] = {{241, 70, 145, 105, 0, ""}};
    b[3] = {{394, 70, 145, 105, 0, ""}};
    b[4] = {{88, 201, 145, 105, 0, ""}};
    b[5] = {{241, 201, 145, 105, 0, ""}};
    b[6] = {{149, 366, 46, 26, 0, "WEST"}};
    b[7] = {{149, 399, 46, 26, 0, "EAST"}};
    b[8] = {{212, 382, 82, 27, 0, "SOUTH"}};
    b[9] = {{306, 382, 82, 27, 0, "CENTRAL"}};
    b[10] = {{399, 382, 82, 27, 0, "NORTH"}};
    return b;
  }();
  return buttons;
}

const std::vector<office_art::ArtUse>& TeamSelectPanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = [] {
    std::vector<office_art::ArtUse> u = {
        {&kBackground, "picture", true, 0, 0},
        {&kPaletteWest, "palette"},
        {&kPaletteEast, "palette"},
        {&kBannerEast, "picture", true, kBannerX, kBannerY},
        {&kBannerWest, "picture", true, kBannerX, kBannerY},
        {&office_art::kArrowCursor, "cursor"},
        {&office_art::kWaitCursor, "cursor"},
    };
    for (const PageButton& b : kPageButtons) {
      u.push_back({&b.lit, "picture", true, b.x, b.y});
      u.push_back({&b.pressed, "picture", true, b.x, b.y});
    }
    // Each helmet is placed at the slot its club holds within its division, its position in
    // kDivisionTeamOrder modulo 5: club 21 sits at position 15, 15 % 5 = 0, so it uses slot 1 at
    // (88, 70).
    for (int club = 0; club < kClubCount; ++club) {
      const auto pos = size_t(std::find(kDivisionTeamOrder.begin(), kDivisionTeamOrder.end(), club) -
                              kDivisionTeamOrder.begin());
      const HotButton& slot = Buttons()[pos % 5 + 1];
      u.push_back({&HelmetRefs()[size_t(2 * club)], "picture", true, slot.x, slot.y});
      u.push_back({&HelmetRefs()[size_t(2 * club + 1)], "picture", true, slot.x, slot.y});
    }
    return u;
  }();
  return uses;
}

TeamSelectPanel::TeamSelectPanel() : PicturePanel(&kBackground, &kPaletteWest) {
  banners_[0] = LoadImage(&kBannerEast);
  banners_[1] = LoadImage(&kBannerWest);
  for (size_t i = 0; i < helmets_.size(); ++i) helmets_[i] = LoadImage(&HelmetRefs()[i]);
  for (int i = 0; i < 5; ++i) {
    lit_[i] = LoadImage(&kPageButtons[i].lit);
    pressed_[i] = LoadImage(&kPageButtons[i].pressed);
  }
  if (g_display != nullptr) g_display->SetCursorVisible(true);
  cursors_.Use(PageCursors::kArrow);
}

TeamSelectPanel::~TeamSelectPanel() = default;

void TeamSelectPanel::Attach(Actor* client) { block_ = static_cast<TeamSelectBlock*>(client); }

void TeamSelectPanel::Show(int on) {
  // Clearing the drawn mark makes the next Render repaint the whole page.
  Panel::Show(on);
  ClearDrawn();
}

uint8_t TeamSelectPanel::ClubAt(int slot) const {
  // Example: conference 15, division 5, slot 2 reads position 22, club 8; the largest index, 15 +
  // 10 + 4 = 29, is the array's last.
  return kDivisionTeamOrder[size_t(conference_ + division_ + slot)];
}

void TeamSelectPanel::Render() {
  // While helmets are still appearing, every frame repaints so the next one can show.
  if (reveal_ < kRevealFrames) ClearDrawn();
  if (!IsDrawn()) {
    PicturePanel::Render();
    DrawPage();
  } else {
    RenderChildren();
  }
  // Counts up to kRevealFrames and stays there; each conference or division change resets it to 0.
  reveal_ = std::min(reveal_ + 1, kRevealFrames);
  cursors_.Use(pending_ == kClubChosenAction ? PageCursors::kWait : PageCursors::kArrow);
  // Input is read after drawing, so a clicked button is drawn pressed on the next frame before its
  // action applies.
  HandleInput();
}

void TeamSelectPanel::DrawPage() {
  Image& target = Target();
  if (reload_palette_) {
    // Set by a conference change: the whole palette is replaced by the one for the new conference.
    page::CopyPaletteEntries(conference_ == 0 ? &kPaletteEast : &kPaletteWest, 0, 255);
    reload_palette_ = false;
  }
  page::Draw(banners_[conference_ == 0 ? 0 : 1], target, kBannerX, kBannerY);
  const auto& buttons = Buttons();
  for (int k = 0; k < 5; ++k) {
    // Slot k shows once reveal_ reaches 2k: slot 0 on the first frame, slot 4 from frame 8 on.
    if (reveal_ / 2 < k) continue;
    page::Draw(helmets_[size_t(2 * ClubAt(k) + 1)], target, buttons[size_t(k + 1)].x,
               buttons[size_t(k + 1)].y);
  }
  // A chosen slot stays lit; otherwise the hovered slot is lit only once all five helmets are out.
  const int lit = chosen_ ? chosen_slot_ : (reveal_ >= kRevealFrames ? lit_slot_ : -1);
  if (lit >= 0) {
    page::Draw(helmets_[size_t(2 * ClubAt(lit))], target, buttons[size_t(lit + 1)].x,
               buttons[size_t(lit + 1)].y);
  }
  // The current conference and division lit, or the one being pressed.
  const bool conference_pending = pending_ == 1 || pending_ == 2;
  const bool division_pending = pending_ >= 3 && pending_ <= 5;
  auto draw_button = [&](int action, bool pressed) {
    const PageButton& b = kPageButtons[action - 1];
    page::Draw(pressed ? pressed_[action - 1] : lit_[action - 1], target, b.x, b.y);
  };
  draw_button(conference_pending ? pending_ : ConferenceAction(conference_), conference_pending);
  draw_button(division_pending ? pending_ : DivisionAction(division_), division_pending);
  // Remembering the hover at draw time lets HandleInput repaint only when the pointer reaches
  // another slot.
  drawn_hover_ = hover_;
  SetDrawn();
}

void TeamSelectPanel::HandleInput() {
  const auto& buttons = Buttons();
  hover_ = FindHotButton(buttons.data(), int(buttons.size()), int16_t(page::PointerX()),
                         int16_t(page::PointerY()));
  if (hover_ != drawn_hover_ && hover_ >= 1 && hover_ <= 5 && !chosen_) {
    lit_slot_ = hover_ - 1;
    ClearDrawn();
  }

  switch (pending_) {
    case 1:
    case 2:
      conference_ = pending_ == 1 ? 15 : 0;
      // division_index_ keeps the division across a conference switch, so a switch made on the
      // offset-10 division stays on offset 10.
      division_ = 5 * division_index_;
      reveal_ = 0;
      lit_slot_ = -1;
      reload_palette_ = true;
      pending_ = 0;
      ClearDrawn();
      break;
    case 3:
    case 4:
    case 5:
      division_ = kDivisionOfAction[pending_ - 3];
      division_index_ = division_ / 5;
      reveal_ = 0;
      lit_slot_ = -1;
      pending_ = 0;
      ClearDrawn();
      break;
    // pending_ is never cleared here, so the command is written again each frame and the click
    // test below stays closed.
    case kClubChosenAction:
      if (block_ != nullptr) block_->command = league_setup::kClubChosen;
      break;
    default:
      break;
  }

  if (pending_ != 0 || !page::Clicked(InputState::kLeft)) return;
  if (hover_ >= 1 && hover_ <= 5) {
    // A helmet click counts only once all five helmets are revealed.
    if (reveal_ < kRevealFrames) return;
    if (block_ != nullptr) block_->selected_club = ClubAt(hover_ - 1);
    chosen_slot_ = hover_ - 1;
    chosen_ = true;
    pending_ = kClubChosenAction;
    ClearDrawn();
  } else if (hover_ >= 6) {
    // Buttons 6-10 become actions 1-5: a click on NORTH (10) sets pending_ 5, which next frame
    // selects division offset 0.
    pending_ = hover_ - 5;
    ClearDrawn();
  }
}

}  // namespace hm
