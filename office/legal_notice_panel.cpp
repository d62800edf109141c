/*
 * Shows the legal notice over the title picture until time runs out or a button is clicked. The
 * first Render paints the picture and the lines and stamps start_; later frames only render
 * children. Every Render then checks the elapsed time and polls the mouse. Either one can leave
 * kNoticeOver in the block given to Attach, which the start menu screen acts on; without a block,
 * nothing here ends the notice.
 */
#include "office/legal_notice_panel.h"

#include "framework/application.h"
#include "framework/clock_ticks.h"
#include "framework/display.h"
#include "office/office_art.h"
#include "office/start_menu_screen.h"

namespace hm {

namespace {

constexpr ResourceRef kTitlePicture{ResourceRef::kOneChunk, 1, office_art::kLeaguePak};
constexpr ResourceRef kTitlePalette{ResourceRef::kOneChunk, 0, office_art::kLeaguePak};
constexpr ResourceRef kSmallFont{ResourceRef::kOneChunk, 22, office_art::kGpeditPak};

constexpr int kTextX = 15;
constexpr int kTextY = 350;
constexpr int kLineSpacing = 10;
constexpr uint8_t kTextColour = 177;
constexpr uint32_t kShownFor = 10;  // whole seconds; the notice ends in the 11th

}  // namespace

const std::array<const char*, LegalNoticePanel::kLines>& LegalNoticePanel::Lines() {
  static const std::array<const char*, kLines> lines = {
      "HOLLOWMARK is a work of fiction.",
      "Its league, its clubs and every player, coach and staff member in it are invented;",
      "any likeness to a real league, club or person is a coincidence.",
      " ",
      "The names, emblems, pictures and sounds of the game were all made for it and",
      "belong to no real league or team. No sports league or club has licensed or",
      "endorsed this game.",
      " ",
      "The leagues you create are saved on this computer only, in the game's data folder.",
      " ",
      "Click to continue.",
      " ",
  };
  return lines;
}

const std::vector<office_art::ArtUse>& LegalNoticePanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = {
      {&kTitlePalette, "palette"},
      {&kTitlePicture, "picture", true, 0, 0},
      {&kSmallFont, "font"},
      {&office_art::kArrowCursor, "cursor"},
  };
  return uses;
}

// Without a display, font_ stays null and the cursor is left as it is.
LegalNoticePanel::LegalNoticePanel() : PicturePanel(&kTitlePicture, &kTitlePalette) {
  if (g_display != nullptr) font_ = FontOf(g_display->AcquireResource(&kSmallFont));
  writer_.SetFont(font_);
  writer_.SetTarget(&Target());
  if (g_display != nullptr) g_display->SetCursorVisible(true);
  cursors_.Use(PageCursors::kArrow);
}

LegalNoticePanel::~LegalNoticePanel() = default;

void LegalNoticePanel::Attach(Actor* client) {
  block_ = static_cast<LegalNoticeCommandBlock*>(client);
}

void LegalNoticePanel::Render() {
  if (!IsDrawn()) {
    PicturePanel::Render();
    // The timer starts at the full paint, so anything that clears the drawn state restarts the
    // count.
    start_ = GetClockTicks();
    writer_.SetTarget(&Target());
    for (int i = 0; i < kLines; ++i) {
      writer_.DrawColorText(Lines()[i], kTextX, kTextY + kLineSpacing * i, kTextColour);
    }
  } else {
    RenderChildren();
  }
  // Ticks are hundredths, cut to whole seconds: 1099 ticks gives 10 and the notice waits, 1100
  // gives 11 and ends it.
  if ((GetClockTicks() - start_) / 100 > kShownFor && block_ != nullptr) {
    block_->command = start_menu::kNoticeOver;
  }
  HandleInput();
}

void LegalNoticePanel::HandleInput() {
  // A press of the left or right button ends the notice, even on the frame that paints it.
  buttons_ = ApplicationBase::InputRecord(2).Pressed(InputState::kLeft | InputState::kRight);
  if (buttons_ != 0 && block_ != nullptr) block_->command = start_menu::kNoticeOver;
}

}  // namespace hm
