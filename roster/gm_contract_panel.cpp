/*
 * A contract offer page: the user types a figure, sends it with OFFER, and after an answer may
 * ACCEPT or END TALKS, while the screen behind the page's OfferBlock answers through its result,
 * pending and message fields. Each Render reads the mouse and keys first, then redraws the page
 * when a new message arrives, and then steps the sheet's slide animation. The sheet slides out and
 * back in after each submission. Once the sheet rests, its state follows the result: both
 * signatures when agreed, the stamp when refused, otherwise a blinking "$" after the typed figure.
 * Requests go to the screen through the block's command field, and the page shows the wait cursor
 * until the screen reports back.
 */
#include "roster/gm_contract_panel.h"

#include <algorithm>

#include "framework/display.h"
#include "framework/input_manager.h"
#include "league/league_tables.h"
#include "office/page_art.h"
#include "season/league_setup_screen.h"

namespace hm {

namespace cp = contract_pack;
namespace ls = league_setup;

namespace {

constexpr char kSheetPak[] = "game/win95/art/gcontrac.pak";
constexpr char kScoutPak[] = "game/win95/art/scout.pak";
constexpr ResourceRef kBackground{ResourceRef::kOneChunk, 1, cp::kPak};
constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 20, cp::kPak};
constexpr ResourceRef kStamp{ResourceRef::kOneChunk, 15, kScoutPak};

// Used by Render to copy the background back under the moving sheet before the next frame is
// drawn.
constexpr int kSheetWidth = 330;
constexpr int kSheetHeight = 364;
// A failed step's report, its last line at kMessageY, in the strip under the
// desk.
constexpr int kMessageX = 320;
constexpr int kMessageY = 466;
constexpr int kMessageLineHeight = 12;
constexpr int kMessageWidth = 620;
constexpr uint8_t kMessageColour = 210;

// One picture per slide frame, 0 to kLastFrame, built on first use and then shared by the
// constructor and ArtUses.
const std::array<ResourceRef, GMContractPanel::kLastFrame + 1>& SheetRefs() {
  static const auto refs = page::ChunkRefs<GMContractPanel::kLastFrame + 1>(kSheetPak);
  return refs;
}

}  // namespace

// Clicks in entries 1 and 5 are ignored by HandleInput; entries 2 to 4 are the offer, accept and
// end-talks buttons, matched by its switch cases.
const std::array<HotArea, 6>& GMContractPanel::Areas() {
  static const std::array<HotArea, 6> areas = {{
      {0, 0, 640, 480, 0, ""},
      {100, 416, 76, 53, 0, ""},
      cp::kButtonAreas[cp::kOffer],
      cp::kButtonAreas[cp::kAccept],
      cp::kButtonAreas[cp::kEndTalks],
      {110, 230, 78, 16, 0, ""},
  }};
  return areas;
}

// Built once: the fixed pictures, then each button at its hot area, every sheet frame at the
// sheet's place, and each club's logo with its palette.
const std::vector<office_art::ArtUse>& GMContractPanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = [] {
    std::vector<office_art::ArtUse> u = {
        {&kBackground, "picture", true, 0, 0},
        {&kPalette, "palette"},
        {&cp::kFont, "font"},
        {&cp::kSignatureFont, "font"},
        {&kStamp, "picture", true, cp::kStampX, cp::kStampY},
        {&office_art::kArrowCursor, "cursor"},
        {&office_art::kWaitCursor, "cursor"},
    };
    for (int i = 0; i < cp::kButtonCount; ++i) {
      u.push_back({&cp::kButtons[i], "picture", true, cp::kButtonAreas[i].x, cp::kButtonAreas[i].y});
    }
    for (const ResourceRef& r : SheetRefs()) u.push_back({&r, "picture", true, cp::kSheetX, cp::kSheetY});
    for (int club = 0; club < kClubCount; ++club) {
      u.push_back({&page::FaxLogo(club), "picture", true, kLogoX, kLogoY});
      u.push_back({&page::FaxLogoPalette(club), "palette"});
    }
    return u;
  }();
  return uses;
}

// Only ASCII lower-case letters change; anything else passes through.
char GMContractPanel::ToUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Cut to kNameChars and then upper-cased.
std::string GMContractPanel::SheetName(const std::string& name) {
  std::string out = name.substr(0, kNameChars);
  for (char& c : out) c = ToUpper(c);
  return out;
}

// Only the first ten characters are looked at, so "mary jo de la cruz" becomes "Mary Jo De la
// cruz".
std::string GMContractPanel::ManagerSignature(const std::string& name) {
  std::string out = name;
  for (size_t i = 0; i < out.size() && i < 10; ++i) {
    if (i == 0 || out[i - 1] == ' ') out[i] = ToUpper(out[i]);
  }
  return out;
}

// The first letter is raised, the two after it keep their case, and capitals from index 3 up to
// kNameChars are lowered; with kNameChars above 4, "mcKAY" gives "McKay".
std::string GMContractPanel::OwnerSignature(const std::string& name) {
  std::string out = name;
  if (!out.empty()) out[0] = ToUpper(out[0]);
  for (size_t i = 3; i < out.size() && i < kNameChars; ++i) {
    if (out[i] >= 'A' && out[i] <= 'Z') out[i] = char(out[i] - 'A' + 'a');
  }
  return out;
}

// Every slide frame and button is loaded up front; the fonts are set only when a display exists.
GMContractPanel::GMContractPanel() : PicturePanel(&kBackground, &kPalette) {
  for (size_t i = 0; i < SheetRefs().size(); ++i) sheet_[i] = LoadImage(&SheetRefs()[i]);
  for (int i = 0; i < cp::kButtonCount; ++i) buttons_[i] = LoadImage(&cp::kButtons[i]);
  stamp_ = LoadImage(&kStamp);
  if (g_display != nullptr) {
    writer_.SetFont(FontOf(g_display->AcquireResource(&cp::kFont)));
    signature_.SetFont(FontOf(g_display->AcquireResource(&cp::kSignatureFont)));
    g_display->SetCursorVisible(true);
  }
  UseClubLogo();
  cursors_.Use(PageCursors::kArrow);
}

GMContractPanel::~GMContractPanel() = default;

// The client is taken to be this page's OfferBlock with no check.
void GMContractPanel::Attach(Actor* client) { block_ = static_cast<OfferBlock*>(client); }

// Clearing the drawn flag makes the next Render repaint the whole page.
void GMContractPanel::Show(int on) {
  Panel::Show(on);
  ClearDrawn();
}

// The logo of the user's club, its colours put into entries 1-15 of the
// page's palette (the shared cursor colours in them stay as they are).
void GMContractPanel::UseClubLogo() {
  // Nothing is reloaded when the club is unchanged or out of range, so the palette copy runs once
  // per club.
  const int club = g_league.block.header.user_club;
  if (club == logo_club_ || club >= kClubCount) return;
  logo_club_ = club;
  logo_ = LoadImage(&page::FaxLogo(club));
  page::CopyPaletteEntries(&page::FaxLogoPalette(club), 1, 15);
}

int32_t GMContractPanel::Amount() const { return block_ != nullptr ? block_->figure : 0; }

void GMContractPanel::SetAmount(int32_t amount) {
  if (block_ != nullptr) block_->figure = amount;
}

// Zero or a negative figure counts as no digits; 4500 counts as 4. The count sets where the
// blinking "$" goes and limits typing.
void GMContractPanel::CountDigits() {
  digits_ = 0;
  for (int32_t a = Amount(); a > 0; a /= 10) ++digits_;
}

void GMContractPanel::Render() {
  writer_.SetTarget(&Target());
  signature_.SetTarget(&Target());
  HandleInput();
  HandleKeys();
  // A changed message forces a full repaint so its lines are drawn.
  if (block_ != nullptr && block_->message != shown_message_) {
    shown_message_ = block_->message;
    ClearDrawn();
  }
  if (waiting_ && block_ != nullptr && block_->command == 0 && !block_->message.empty()) {
    // The screen took the command and failed (perhaps again, with the same
    // reason): the user may confirm again, or leave.
    waiting_ = false;
  }
  if (!IsDrawn()) {
    PicturePanel::Render();
    page::DrawMessageLines(writer_, shown_message_, kMessageX, kMessageY, kMessageLineHeight, kMessageWidth,
                           kMessageColour);
    SetDrawn();
  } else {
    RenderChildren();
  }
  // A pressed button is drawn for this one frame only.
  if (button_shown_ >= 0) {
    const HotArea& button = cp::kButtonAreas[button_shown_];
    page::Draw(buttons_[button_shown_], Target(), button.x, button.y);
    button_shown_ = -1;
  }
  if (direction_ != kStill) {
    // The page under the moving sheet again, then the sheet where it is now.
    if (const ResourceImage* picture = Picture()) {
      if (const Image* image = picture->Get()) {
        image->BlitRect(cp::kSheetX, cp::kSheetY, kSheetWidth, kSheetHeight, Target(), cp::kSheetX, cp::kSheetY);
      }
    }
  }
  // The slide moves two frames per Render, and min clamps the last step, so the last frame is
  // always reached.
  if (direction_ == kSlidingIn) {
    frame_ = std::min(frame_ + 2, kLastFrame);
    page::Draw(sheet_[frame_], Target(), cp::kSheetX, cp::kSheetY);
    if (frame_ == kLastFrame) {
      direction_ = kStill;
      CountDigits();
      ClearDrawn();  // the page again, without the pressed button
    }
  } else if (direction_ == kSlidingOut) {
    // Reaching frame 0 turns the slide around, so the sheet leaves and comes back.
    frame_ = std::max(frame_ - 2, 0);
    page::Draw(sheet_[frame_], Target(), cp::kSheetX, cp::kSheetY);
    if (frame_ == 0) direction_ = kSlidingIn;
  } else if (frame_ == kLastFrame) {
    DrawSheet();
  }
  cursors_.Use(waiting_ ? PageCursors::kWait : PageCursors::kArrow);
}

void GMContractPanel::DrawSheet() {
  UseClubLogo();
  page::Draw(sheet_[kLastFrame], Target(), cp::kSheetX, cp::kSheetY);
  if (Amount() > 0) writer_.DrawNumber(Amount(), kAmountX, kAmountY, cp::kInk);
  const std::string manager = g_league.block.header.gm_name.Str();
  writer_.DrawColorTextCentered(SheetName(manager), kNameX, kNameY, cp::kInk);
  page::Draw(logo_, Target(), kLogoX, kLogoY);
  const uint8_t answer = block_ != nullptr ? block_->result : ls::kNoAnswer;
  if (answer == ls::kAgreed) {
    signature_.DrawColorTextCentered(ManagerSignature(manager), kManagerX, kManagerY, cp::kInk);
    signature_.DrawColorTextCentered(OwnerSignature(g_league.block.header.owner_name.Str()),
                                     kOwnerX, kOwnerY, cp::kInk);
  } else if (answer == ls::kRefused) {
    page::Draw(stamp_, Target(), cp::kStampX, cp::kStampY);
  } else {
    // The counter runs 0 to kBlinkPeriod; the "$" shows while it is below kBlinkOn, kDigitWidth
    // per digit right of the figure.
    if (++blink_ > cp::kBlinkPeriod) blink_ = 0;
    if (blink_ < cp::kBlinkOn) writer_.DrawColorText("$", kAmountX + cp::kDigitWidth * digits_, kAmountY, cp::kInk);
  }
}

// waiting_ keeps the wait cursor up until Render sees the command cleared with a message set.
void GMContractPanel::Finish(uint16_t request) {
  if (block_ != nullptr) block_->command = request;
  waiting_ = true;
}

// The figure is left in the block; CountDigits runs again when the sheet has slid back in.
void GMContractPanel::Submit(int button) {
  if (block_ == nullptr) return;
  block_->pending = 1;
  button_shown_ = button;
  direction_ = kSlidingOut;
}

void GMContractPanel::HandleKeys() {
  const uint8_t c = page::TypedKey();
  if (c == 0 || block_ == nullptr) return;
  // Any key takes back an answered offer: the owner's figure has to be
  // offered again before it can be accepted.
  block_->pending = 0;
  const bool still = frame_ == kLastFrame && direction_ == kStill;
  if (c >= '0' && c <= '9') {
    // A leading zero is ignored, and no more than kMaxDigits digits are taken.
    if (c == '0' && digits_ == 0) return;
    if (digits_ >= kMaxDigits) return;
    SetAmount(Amount() * 10 + (c - '0'));
    ++digits_;
  } else if (c == key::kBackspace) {
    if (digits_ == 0) return;
    SetAmount(Amount() / 10);
    --digits_;
  } else if (c == key::kEnter) {
    // Enter acts like the clicks: continuing after agreement needs the sheet at rest, walking away
    // after a refusal does not, and otherwise only a figure above kLowestOffer is sent.
    if (block_->result == ls::kAgreed && still) {
      Finish(ls::kContinue);
    } else if (block_->result == ls::kRefused) {
      Finish(ls::kWalkAway);
    } else if (still && Amount() > kLowestOffer) {
      Submit(0);
    }
  }
}

void GMContractPanel::HandleInput() {
  const auto& areas = Areas();
  // The hovered area is updated every frame, even without a click.
  area_ = FindHotArea(areas.data(), int(areas.size()), int16_t(page::PointerX()),
                      int16_t(page::PointerY()));
  if (block_ == nullptr || !page::Clicked(InputState::kLeft | InputState::kRight)) return;
  if (area_ == 1 || area_ == 5) return;
  const bool still = frame_ == kLastFrame && direction_ == kStill;
  if (block_->result == ls::kAgreed) {
    // After a new league could not be made, END TALKS gives it up; any
    // other click tries again.
    if (area_ == 4 && block_->may_leave) {
      button_shown_ = cp::kEndTalks;
      Finish(ls::kLeave);
    } else if (area_ != 0 || still) {
      Finish(ls::kContinue);
    }
    return;
  }
  if (block_->result == ls::kRefused) {
    Finish(ls::kWalkAway);
    return;
  }
  // An offer counts as answered only when pending is 2 and the sheet is not moving.
  const bool answered = still && block_->pending == 2;
  switch (area_) {
    case 2:
      if (still && Amount() > kLowestOffer) Submit(0);
      break;
    case 3:
      if (answered) Submit(1);
      break;
    case 4:
      // The refusal is set here on the page, so once the sheet slides back in it shows the stamp,
      // and the next click or Enter sends kWalkAway.
      if (answered) {
        block_->result = ls::kRefused;
        block_->pending = 0;
        button_shown_ = 2;
        direction_ = kSlidingOut;
      }
      break;
    default:
      break;
  }
}

}  // namespace hm
