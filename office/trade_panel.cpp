/*
 * Runs the trade page: the user walks from a division menu to one division's clubs to a partner
 * club's roster, and moves partner players and the user's own players or draft picks onto a
 * proposal sheet. Render draws the static page when it is marked undrawn, animates the sheet
 * sliding in or out, draws the sheet and the player card over it, and only then reads the mouse
 * and keys, so a click shows on the following frame. The offer, the partner's roster and the flags
 * partner_loaded, accepted and refused live in the attached TradeBlock, which must be attached
 * before Render does anything. Proposing slides the sheet out and sets the block's proposal once
 * it is gone.
 */
#include "office/trade_panel.h"

#include <algorithm>

#include "framework/display.h"
#include "framework/input_manager.h"
#include "league/club_identities.h"
#include "office/page_art.h"
#include "office/room_strip.h"
#include "season/trade_screen.h"

namespace hm {

namespace tp = trade_page;

namespace {

constexpr char kScoutPak[] = "game/win95/art/scout.pak";
constexpr char kSheetPak[] = "game/win95/art/tradecon.pak";
constexpr char kContractPak[] = "game/win95/art/contract.pak";

constexpr ResourceRef kBackground{ResourceRef::kOneChunk, 11, kScoutPak};
constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 16, kScoutPak};
constexpr ResourceRef kRoomBar{ResourceRef::kOneChunk, 2, office_art::kGMOfficePak};
constexpr ResourceRef kRoomMarker{ResourceRef::kOneChunk, 13, office_art::kGMOfficePak};
constexpr ResourceRef kAccepted{ResourceRef::kOneChunk, tp::kAcceptedStamp, kScoutPak};
constexpr ResourceRef kProposePressed{ResourceRef::kOneChunk, 14, kScoutPak};
// The contract page's stamp (chunk 15) says the talks ended; the trade has
// its own.
constexpr ResourceRef kRejected{ResourceRef::kOneChunk, tp::kRejectedStamp, kScoutPak};
constexpr ResourceRef kWithdrawPressed{ResourceRef::kOneChunk, 18, kScoutPak};
constexpr ResourceRef kFont{ResourceRef::kOneChunk, 22, kContractPak};

constexpr int kHeadingX = 401;
constexpr int kListTop = 77;
constexpr int kUserTop = 256;
constexpr int kRowStep = 16;
constexpr int kClubX = 515;
constexpr int kPositionX = 517;
constexpr int kNameX = 540;
constexpr int kUserClubX = 490;
constexpr int kUserClubY = 235;
using tp::kSheetX, tp::kSheetY;
using tp::kStampX, tp::kStampY;
constexpr int kButtonX = 222;
constexpr int kProposeY = 3;
constexpr int kWithdrawY = 24;
constexpr int kMarkerX = 335;
// The card's page-tab strip, both bounds outside it: the card stands on
// the left while the sheet is away, on the right beside the shown sheet.
constexpr int kCardStripLeft = 301;
constexpr int kCardStripRight = 322;
constexpr int kSheetCardStripLeft = 602;
constexpr int kSheetCardStripRight = 621;
constexpr int kMarkerY = 416;
// The user's logo colours 9-15 move up by kUserLogoShift so both logos show.
constexpr int kFirstLogoEntry = 9;
constexpr int kLastLogoEntry = 15;
constexpr int kUserLogoShift = 16;

constexpr uint8_t kInk = 192;
constexpr uint8_t kHighlight = 182;
// The back buttons' colours, flashed on a click.
constexpr int kPartnerBackDark = 201;
constexpr int kPartnerBackLight = 202;
constexpr int kUserBackDark = 205;
constexpr int kUserBackLight = 206;
constexpr uint8_t kNearWhite = 251;

// Indexed by mode_ - 1: mode 1 offence, 2 defence, 3 picks.
constexpr std::array<const char*, 3> kModeNames = {"OFFENSIVE PLAYERS", "DEFENSIVE PLAYERS", "DRAFT PICKS"};

// The frames of the sheet's slide, 0 to kLastSheetFrame, all drawn at the sheet's place; the last
// frame is the full sheet.
const std::array<ResourceRef, tp::kLastSheetFrame + 1>& SheetRefs() {
  static const auto refs = page::ChunkRefs<tp::kLastSheetFrame + 1>(kSheetPak);
  return refs;
}

// The round is clamped to 1..kDraftRounds, so round 0 reads "ROUND 1".
std::string RoundLabel(int round) { return "ROUND " + std::to_string(std::clamp(round, 1, kDraftRounds)); }

// Drops the trailing spaces of a padded name; a name of spaces alone, or an empty one, becomes
// empty.
std::string Trimmed(const std::string& s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// Player slots and pick items both lie below kPickSelectionEnd; pick items start at
// kPickSelection.
bool IsItem(uint16_t v) { return v < trade::kPickSelectionEnd; }

// The row under y in a list starting at top: y 109 with top 77 gives 32 / 16 = row 2.
int RowOf(int y, int top) { return (y - top) / kRowStep; }

}  // namespace

// The same six groups of five clubs as kDivisionTeamOrder, in another division order, each with
// its heading.
const std::array<tp::Division, 6>& tp::Divisions() {
  static const std::array<Division, 6> divisions = {{
      {"LGC EASTERN", {21, 5, 18, 20, 27}},
      {"LGC CENTRAL", {2, 7, 8, 15, 26}},
      {"LGC WESTERN", {0, 29, 16, 13, 25}},
      {"KGC EASTERN", {1, 9, 14, 17, 19}},
      {"KGC CENTRAL", {3, 4, 11, 28, 22}},
      {"KGC WESTERN", {6, 10, 12, 23, 24}},
  }};
  return divisions;
}

const std::array<HotArea, tp::kAreaCount>& TradePanel::Areas() {
  static const std::array<HotArea, tp::kAreaCount> areas = [] {
    std::array<HotArea, tp::kAreaCount> a{};
    a[0] = {0, 0, 640, 480, 0, ""};
    for (int i = 0; i < 6; ++i) a[size_t(tp::kFirstRoom + i)] = room_strip::kRooms[size_t(i)];
    for (int k = 0; k < 6; ++k) {
      // The six division headings stack kRowStep apart from kListTop; LeftClick takes them only
      // while the division menu is drawn.
      a[size_t(tp::kFirstDivision + k)] = {kHeadingX, int16_t(kListTop + kRowStep * k), 101, 11, 0, ""};
    }
    for (int k = 0; k < 3; ++k) {
      a[size_t(tp::kFirstMode + k)] = {kHeadingX, int16_t(kUserTop + kRowStep * k), 101, 11, 0, ""};
    }
    a[tp::kPropose] = {kButtonX, kProposeY, 78, 16, 0, "PROPOSE"};
    a[tp::kWithdraw] = {kButtonX, kWithdrawY, 78, 16, 0, "WITHDRAW"};
    a[tp::kWithdrawShown] = {kButtonX, 45, 78, 16, 0, ""};
    a[tp::kPartnerBack] = {553, 211, 24, 10, 0, ""};
    a[tp::kPartnerDown] = {594, 211, 18, 10, 0, ""};
    a[tp::kPartnerUp] = {519, 211, 18, 10, 0, ""};
    a[tp::kUserBack] = {553, 370, 24, 10, 0, ""};
    a[tp::kUserDown] = {594, 370, 18, 10, 0, ""};
    a[tp::kUserUp] = {519, 370, 18, 10, 0, ""};
    a[tp::kPartnerColumn] = {509, 77, 109, 130, 0, ""};
    a[tp::kUserColumn] = {508, 257, 109, 112, 0, ""};
    // The partner's items are removed where they are drawn: each area
    // covers its row of text, from just above it to the next row.
    for (int i = 0; i < 3; ++i) {
      a[size_t(tp::kFirstPartnerRemove + i)] = {100, int16_t(tp::kPartnerItemY - 4 + tp::kItemStep * i), 150,
                                               tp::kItemStep, 0, ""};
    }
    // The user's remove areas sit on fixed rows 20 apart.
    a[tp::kFirstUserRemove] = {100, 315, 150, 18, 0, ""};
    a[tp::kFirstUserRemove + 1] = {100, 335, 150, 18, 0, ""};
    a[tp::kFirstUserRemove + 2] = {100, 355, 150, 18, 0, ""};
    return a;
  }();
  return areas;
}

const std::vector<office_art::ArtUse>& TradePanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = [] {
    std::vector<office_art::ArtUse> u = {
        {&kBackground, "picture", true, 0, 0},
        {&kPalette, "palette"},
        {&kRoomBar, "picture", true, 0, room_strip::kStripY},
        {&kRoomMarker, "picture", true, kMarkerX, kMarkerY},
        {&kAccepted, "picture", true, kStampX, kStampY},
        {&kRejected, "picture", true, kStampX, kStampY},
        {&kProposePressed, "picture", true, kButtonX, kProposeY},
        {&kWithdrawPressed, "picture", true, kButtonX, kWithdrawY},
        {&kFont, "font"},
        {&office_art::kArrowCursor, "cursor"},
        {&office_art::kHandCursor, "cursor"},
    };
    for (const ResourceRef& frame : SheetRefs()) u.push_back({&frame, "picture", true, kSheetX, kSheetY});
    for (int club = 0; club < kClubCount; ++club) {
      u.push_back({&page::FaxLogo(club), "picture"});
      u.push_back({&page::FaxLogoPalette(club), "palette"});
    }
    return u;
  }();
  return uses;
}

TradePanel::TradePanel() : PicturePanel(&kBackground, &kPalette) {
  if (g_display != nullptr) {
    g_display->SetCursorVisible(true);
    // The font comes from the display's resources; without a display the writer gets none.
    writer_.SetFont(FontOf(g_display->AcquireResource(&kFont)));
  }
  cursors_.Use(PageCursors::kArrow);
  room_bar_ = LoadImage(&kRoomBar);
  room_marker_ = LoadImage(&kRoomMarker);
  accepted_ = LoadImage(&kAccepted);
  rejected_ = LoadImage(&kRejected);
  propose_pressed_ = LoadImage(&kProposePressed);
  withdraw_pressed_ = LoadImage(&kWithdrawPressed);
  for (size_t i = 0; i < sheet_.size(); ++i) sheet_[i] = LoadImage(&SheetRefs()[i]);
  card_ = MakePageCard();
}

TradePanel::~TradePanel() = default;

void TradePanel::Attach(Actor* client) { block_ = static_cast<TradeBlock*>(client); }

void TradePanel::Show(int on) {
  Panel::Show(on);
  Redraw();
}

// Reads the block, so it needs an attached block.
bool TradePanel::ResultUp() const { return block_->accepted == 1 || block_->refused == 1; }

void TradePanel::Render() {
  // Nothing is drawn or handled until a TradeBlock is attached.
  if (block_ == nullptr) return;
  writer_.SetTarget(&Target());
  // The club asked for has come: its roster replaces the division's clubs.
  if (division_ > 6 && partner_level_ < 2 && block_->partner_loaded == 1) Redraw();
  if (!IsDrawn()) DrawStatic();
  SlideStep();
  // The sheet, its items, logos and stamp are drawn over the static page every frame while it is
  // up.
  if (sheet_shown_ && sheet_has_items_) DrawSheet();
  DrawCard();
  // The pressed picture shows for one frame after Propose, and arms Withdraw until a result
  // arrives.
  if (propose_pressed_flag_) {
    page::Draw(propose_pressed_, Target(), kButtonX, kProposeY);
    armed_ = true;
    propose_pressed_flag_ = false;
  } else if (ResultUp()) {
    armed_ = false;
    Redraw();
  }
  if (withdraw_pressed_flag_) {
    page::Draw(withdraw_pressed_, Target(), kButtonX, kWithdrawY);
    // Withdraw drops the whole offer: ClearOffer empties both sides and slides the sheet away.
    ClearOffer();
    withdraw_pressed_flag_ = false;
  }
  cursors_.Use(hand_ ? PageCursors::kHand : PageCursors::kArrow);
  // A back click swapped that button's dark and light colours; one frame later both back buttons
  // get their colours back, so the flash lasts a single frame.
  if (back_flash_) {
    page::SetPaletteEntry(kPartnerBackDark, 0, 0, 0);
    page::SetPaletteEntry(kUserBackDark, 0, 0, 0);
    page::SetPaletteEntry(kPartnerBackLight, kNearWhite, kNearWhite, kNearWhite);
    page::SetPaletteEntry(kUserBackLight, kNearWhite, kNearWhite, kNearWhite);
    back_flash_ = false;
    Redraw();
  }
  // Input comes after drawing, so its effects appear on the next frame.
  HandleMouse();
  HandleKeys();
  RenderChildren();
}

void TradePanel::DrawStatic() {
  PicturePanel::Render();
  Image& target = Target();
  page::Draw(room_bar_, target, 0, room_strip::kStripY, true);
  page::Draw(room_marker_, target, kMarkerX, kMarkerY);
  target.FillRect(570, 420, 640, 440, 0);
  if (block_->user_club < kClubCount) {
    writer_.DrawColorText(ClubNicknameUpper(block_->user_club), kUserClubX, kUserClubY, kInk);
  }
  // After an accepted trade both lists start again from the top.
  if (block_->accepted == 1) {
    partner_scroll_ = 0;
    user_scroll_ = 0;
  }
  // The partner column.
  const auto& divisions = tp::Divisions();
  // division_ is the partner column's level: 0 the division menu, 1-6 that division's clubs, 7-12
  // the roster of the club picked in division division_ - 6.
  if (division_ == 0) {
    for (int k = 0; k < 6; ++k) writer_.DrawColorText(divisions[size_t(k)].name, kHeadingX, kListTop + kRowStep * k, kInk);
  } else if (division_ <= 6) {
    writer_.DrawColorText(divisions[size_t(division_ - 1)].name, kHeadingX, kListTop, kInk);
    // Club j is drawn on row j from kListTop, matching the RowOf used when a club is clicked.
    DrawList(division_, kListTop);
    partner_level_ = 1;
  } else if (block_->partner_loaded == 1) {
    writer_.DrawColorText(divisions[size_t(division_ - 7)].name, kHeadingX, kListTop, kInk);
    if (block_->partner_club < kClubCount) {
      writer_.DrawColorText(ClubNicknameUpper(block_->partner_club), kHeadingX, kListTop + kRowStep, kInk);
    }
    DrawList(7, partner_scroll_);
    partner_level_ = 2;
  }
  // The user column.
  if (mode_ == 0) {
    for (int k = 0; k < 3; ++k) writer_.DrawColorText(kModeNames[size_t(k)], kHeadingX, kUserTop + kRowStep * k, kInk);
  } else {
    writer_.DrawColorText(kModeNames[size_t(mode_ - 1)], kHeadingX, kUserTop, kInk);
    // mode_ 1, 2, 3 give list kinds 11 (offence), 12 (defence) and 13 (picks).
    DrawList(10 + mode_, user_scroll_);
  }
  SetDrawn();
}

void TradePanel::SlideStep() {
  // Frames advance two at a time and clamp at kLastSheetFrame, so an odd last frame is still
  // reached: were it 7, the positions would run 2, 4, 6, 7.
  if (slide_ == kSlidingIn) {
    slide_position_ = std::min(slide_position_ + 2, tp::kLastSheetFrame);
    page::Draw(sheet_[size_t(slide_position_)], Target(), kSheetX, kSheetY);
    if (slide_position_ >= tp::kLastSheetFrame) {
      // Once the sheet is fully in, the position returns to 0 and DrawSheet draws the last frame
      // from then on.
      slide_position_ = 0;
      slide_ = kStill;
      sheet_shown_ = true;
      reopen_ = false;
    }
  } else if (slide_ == kSlidingOut) {
    slide_position_ = std::max(slide_position_ - 2, 0);
    page::Draw(sheet_[size_t(slide_position_)], Target(), kSheetX, kSheetY);
    // Each step out repaints the static page so the shrinking sheet leaves nothing behind.
    Redraw();
    if (slide_position_ == 0) {
      slide_ = kStill;
      sheet_shown_ = false;
      // Set by Propose: the block's proposal is set only after the sheet is gone, and the sheet
      // slides straight back in.
      if (reopen_) {
        block_->proposal = 1;
        slide_ = kSlidingIn;
      }
    }
  }
}

void TradePanel::DrawSheet() {
  page::Draw(sheet_[tp::kLastSheetFrame], Target(), kSheetX, kSheetY);
  // Once the trade is accepted, the sheet shows the exchange carried out in place of the two
  // sides' items.
  if (block_->accepted == 1) {
    DrawList(10, 0);
  } else {
    if (partner_count_ > 0) DrawList(8, 0);
    if (user_count_ > 0) DrawList(9, 0);
  }
  DrawLogos();
  if (block_->accepted == 1) {
    page::Draw(accepted_, Target(), kStampX, kStampY);
    partner_scroll_ = 0;
    user_scroll_ = 0;
  } else if (block_->refused == 1) {
    page::Draw(rejected_, Target(), kStampX, kStampY);
  }
}

void TradePanel::DrawLogos() {
  auto draw = [this](std::unique_ptr<ResourceImage>& logo, int& shown, int club, int y, int shift) {
    if (club >= kClubCount) return;
    // The logo and its palette load only when the club differs from the one last shown; the
    // colours go to entries 9-15 moved by shift, so the partner's stay at 9-15 and the user's land
    // at 25-31.
    if (shown != club) {
      shown = club;
      logo = LoadImage(&page::FaxLogo(club));
      // The logo's colours go where its pixels will be.
      page::CopyPaletteEntries(&page::FaxLogoPalette(club), kFirstLogoEntry, kLastLogoEntry, shift);
    }
    if (const Image* image = logo ? logo->Get() : nullptr) {
      // The logo is centred on kLogoX and the given y.
      page::DrawShifted(logo, Target(), tp::kLogoX - image->Width() / 2, y - image->Height() / 2, kFirstLogoEntry,
                        kLastLogoEntry, shift);
    }
  };
  // The partner's logo waits until its roster has loaded.
  if (block_->partner_loaded == 1) {
    draw(partner_logo_, partner_logo_club_, block_->partner_club, tp::kPartnerLogoY, 0);
  }
  draw(user_logo_, user_logo_club_, block_->user_club, tp::kUserLogoY, kUserLogoShift);
}

std::vector<uint8_t> TradePanel::PartnerPlayers() const {
  std::vector<uint8_t> filled;
  // Slots marked kNoEntry are skipped, so rows count only real players.
  for (uint8_t slot : block_->partner_list) {
    if (slot != trade::kNoEntry) filled.push_back(slot);
  }
  return filled;
}

const std::array<uint8_t, 45>* TradePanel::UserList() const {
  if (mode_ == 1) return &block_->offence_list;
  if (mode_ == 2) return &block_->defence_list;
  return nullptr;
}

int TradePanel::PartnerRowItem(int row) const {
  const std::vector<uint8_t> filled = PartnerPlayers();
  const size_t at = size_t(partner_scroll_ + row);
  // Example: with scroll 2, row 1 reads the fourth filled slot; rows outside 0..kPartnerRows-1 or
  // past the players give -1.
  if (row < 0 || row >= tp::kPartnerRows || at >= filled.size()) return -1;
  return filled[at];
}

int TradePanel::UserRowItem(int row) const {
  if (row < 0 || row >= tp::kUserRows) return -1;
  // Picks do not scroll: row r is pick item kPickSelection + r while r is below pick_count.
  if (mode_ == 3) return row < block_->pick_count ? int(trade::kPickSelection) + row : -1;
  const auto* list = UserList();
  if (list == nullptr) return -1;
  const size_t at = size_t(user_scroll_ + row);
  // A row past the list or on a kNoEntry entry gives -1.
  return at < list->size() && (*list)[at] != trade::kNoEntry ? (*list)[at] : -1;
}

std::string TradePanel::UserItemLabel(int index) const {
  const uint16_t item = block_->user_selections[size_t(index)];
  // Picks are labelled with the round saved when they were added, players with their trimmed name.
  if (item >= trade::kPickSelection) return RoundLabel(user_item_rounds_[size_t(index)]);
  return Trimmed(block_->user_team.players[item].name.Str());
}

void TradePanel::DrawList(int kind, int start) {
  const auto& divisions = tp::Divisions();
  auto row_y = [](int top, int r, int step) { return top + step * r; };
  // kind chooses what is drawn: 1-6 a division's clubs from row start, 7 the partner roster, 8 and
  // 9 the partner's and the user's items on the sheet, 10 the exchange carried out, 11 and 12 the
  // user's offence and defence rosters, 13 the user's picks. Kind 7 scrolls by partner_scroll_,
  // not by start.
  if (kind >= 1 && kind <= 6) {
    const auto& clubs = divisions[size_t(kind - 1)].clubs;
    for (size_t j = 0; j < clubs.size(); ++j) {
      writer_.DrawColorText(ClubNicknameUpper(clubs[j]), kClubX, row_y(start, int(j), kRowStep), kInk);
    }
  } else if (kind == 7) {
    for (int r = 0; r < tp::kPartnerRows; ++r) {
      const int slot = PartnerRowItem(r);
      if (slot < 0) break;
      const PlayerRecord& p = block_->partner_team.players[slot];
      const int y = row_y(kListTop, r, kRowStep);
      writer_.DrawColorText(kPositionLabels[size_t(std::min(p.Group(), kPositionGroups - 1))], kPositionX, y, kInk);
      writer_.DrawColorText(Trimmed(p.name.Str()), kNameX, y, kInk);
      HighlightCardRow(true, slot, y);
    }
  } else if (kind == 8) {
    for (int i = 0; i < partner_count_; ++i) {
      const uint16_t slot = block_->partner_selections[size_t(i)];
      // Only roster slots are drawn from the partner's selections.
      if (slot >= kRosterSlots) continue;
      writer_.DrawColorText(Trimmed(block_->partner_team.players[slot].name.Str()), tp::kItemX,
                            row_y(tp::kPartnerItemY, i, tp::kItemStep), kInk);
    }
  } else if (kind == 9) {
    for (int i = 0; i < user_count_; ++i) {
      if (!IsItem(block_->user_selections[size_t(i)])) continue;
      writer_.DrawColorText(UserItemLabel(i), tp::kItemX, row_y(tp::kUserItemY, i, tp::kItemStep), kInk);
    }
  } else if (kind == 10) {
    // The answer: the upper half what the partner receives, the lower half
    // what the user receives.
    int lower = 0;
    for (const PlayerRecord& p : block_->partner_outgoing) {
      if (p.IsEmpty()) continue;
      writer_.DrawColorText(Trimmed(p.name.Str()), tp::kItemX, row_y(tp::kUserItemY, lower++, tp::kItemStep), kInk);
    }
    int upper = 0;
    for (const PlayerRecord& p : block_->user_outgoing) {
      if (p.IsEmpty()) continue;
      writer_.DrawColorText(Trimmed(p.name.Str()), tp::kItemX, row_y(tp::kPartnerItemY, upper++, tp::kItemStep), kInk);
    }
    // The user's picks go to the partner, so they follow the players in the upper half.
    for (int i = 0; i < trade::kItems; ++i) {
      const uint16_t item = block_->user_selections[size_t(i)];
      if (item < trade::kPickSelection || item >= trade::kPickSelectionEnd) continue;
      writer_.DrawColorText(RoundLabel(user_item_rounds_[size_t(i)]), tp::kItemX,
                            row_y(tp::kPartnerItemY, upper++, tp::kItemStep), kInk);
    }
  } else if (kind == 11 || kind == 12) {
    const auto& list = kind == 11 ? block_->offence_list : block_->defence_list;
    for (int r = 0; r < tp::kUserRows; ++r) {
      const size_t at = size_t(start + r);
      // A kNoEntry entry leaves its row blank but still takes the row.
      if (at >= list.size() || list[at] == trade::kNoEntry) continue;
      const PlayerRecord& p = block_->user_team.players[list[at]];
      const int y = row_y(kUserTop, r, kRowStep);
      writer_.DrawColorText(kPositionLabels[size_t(std::min(p.Group(), kPositionGroups - 1))], kPositionX, y, kInk);
      writer_.DrawColorText(Trimmed(p.name.Str()), kNameX, y, kInk);
      HighlightCardRow(false, list[at], y);
    }
  } else if (kind == 13) {
    int r = 0;
    // e walks the draft order round by round, 30 clubs a round: e = 35 is round index 1, entry 5,
    // and is listed as "ROUND 2" when it belongs to the user; at most kUserRows picks are listed.
    for (int e = 0; e < trade::kDraftPicks && r < tp::kUserRows; ++e) {
      if (block_->draft_order.picks[e / kClubCount][e % kClubCount] != block_->user_club) continue;
      writer_.DrawColorText(RoundLabel(e / kClubCount + 1), kPositionX, row_y(kUserTop, r++, kRowStep), kInk);
    }
  }
}

// Empties both sides of the offer in the block and in the panel, clears the result, slides the
// sheet out from its last frame and closes the card.
void TradePanel::ClearOffer() {
  block_->partner_selections.fill(trade::kNoSelection);
  block_->user_selections.fill(trade::kNoSelection);
  block_->saved_partner_selections.fill(256);
  block_->saved_user_selections.fill(256);
  block_->user_values.fill(0);
  block_->partner_values.fill(0);
  block_->accepted = 0;
  block_->refused = 0;
  partner_count_ = 0;
  user_count_ = 0;
  sheet_has_items_ = false;
  armed_ = false;
  sheet_shown_ = false;
  slide_ = kSlidingOut;
  slide_position_ = tp::kLastSheetFrame;
  block_->user_outgoing.fill(trade::NoPlayer());
  block_->partner_outgoing.fill(trade::NoPlayer());
  card_page_ = 0;
  card_shown_ = false;
  Redraw();
}

void TradePanel::HighlightCardRow(bool partner, int slot, int y) {
  // Only the row of the player whose card is open on that side is redrawn, in kHighlight ink over
  // the normal text.
  const bool lit = partner ? partner_highlight_ && slot == partner_card_slot_ : user_highlight_ && slot == user_card_slot_;
  if (!lit || card_page_ == 0) return;
  const PlayerRecord& p = (partner ? block_->partner_team : block_->user_team).players[size_t(slot)];
  writer_.DrawColorText(kPositionLabels[size_t(std::min(p.Group(), kPositionGroups - 1))], kPositionX, y, kHighlight);
  writer_.DrawColorText(Trimmed(p.name.Str()), kNameX, y, kHighlight);
}

// The card stands on the left while the sheet is away and on the right
// while it is shown; it is drawn every frame, over whatever moved under it.
void TradePanel::DrawCard() {
  if (card_page_ == 0 || card_side_ == 0) return;
  const int slot = CardSlot();
  if (slot < 0 || slot >= kRosterSlots) return;
  const PlayerRecord& p = (card_side_ == 1 ? block_->partner_team : block_->user_team).players[size_t(slot)];
  // The card goes on the right while the sheet is up and on the left otherwise.
  if (card_ != nullptr) card_->DrawPlayer(card_page_, p, sheet_shown_ ? page_card::kRightSide : page_card::kLeftSide);
  card_shown_ = true;
}

void TradePanel::HideCard() {
  card_page_ = 0;
  card_side_ = 0;
  card_shown_ = false;
  partner_highlight_ = false;
  user_highlight_ = false;
  Redraw();
}

// Adds a roster slot or a pick item to one side of the offer; item -1, from a row with nothing on
// it, and a full side of kItems are ignored.
void TradePanel::AddItem(bool partner, int item) {
  int& count = partner ? partner_count_ : user_count_;
  auto& items = partner ? block_->partner_selections : block_->user_selections;
  if (count >= trade::kItems || item < 0) return;
  // With a result up, the click clears the old offer instead of adding.
  if (ResultUp()) {
    ClearOffer();
    return;
  }
  // Nothing is added while the sheet moves or when the partner club is the user's own.
  if (slide_ != kStill || block_->partner_club == block_->user_club) return;
  // An item already among the current ones is ignored.
  if (std::find(items.begin(), items.begin() + count, uint16_t(item)) != items.begin() + count) return;
  if (!partner && item >= trade::kPickSelection) {
    const int k = item - trade::kPickSelection;
    // A pick's round comes from its pick_list entry: entry 35 gives 35 / 30 + 1 = round 2.
    user_item_rounds_[size_t(count)] = block_->pick_list[size_t(k)] / kClubCount + 1;
  }
  items[size_t(count++)] = uint16_t(item);
  sheet_has_items_ = true;
  // The first item brings the sheet in from frame 0.
  if (!sheet_shown_) {
    slide_ = kSlidingIn;
    slide_position_ = 0;
  }
}

void TradePanel::RemoveItem(bool partner, int index) {
  int& count = partner ? partner_count_ : user_count_;
  auto& items = partner ? block_->partner_selections : block_->user_selections;
  if (index >= count) return;
  // Later items move down one place, and on the user side their saved rounds move with them:
  // removing index 0 of three leaves the old 1 and 2 at 0 and 1.
  for (int i = index; i + 1 < trade::kItems; ++i) {
    items[size_t(i)] = items[size_t(i + 1)];
    if (!partner) user_item_rounds_[size_t(i)] = user_item_rounds_[size_t(i + 1)];
  }
  items[trade::kItems - 1] = trade::kNoSelection;
  --count;
}

void TradePanel::Propose() {
  // Both sides need an item in their first place, and the sheet must be still with no result up.
  if (!IsItem(block_->partner_selections[0]) || !IsItem(block_->user_selections[0])) return;
  if (ResultUp() || slide_ != kStill) return;
  sheet_shown_ = false;
  // The sheet slides out; reopen_ makes SlideStep set the block's proposal once it is gone.
  slide_ = kSlidingOut;
  slide_position_ = tp::kLastSheetFrame;
  reopen_ = true;
  propose_pressed_flag_ = true;
  Redraw();
}

void TradePanel::HandleMouse() {
  const int x = page::PointerX();
  const int y = page::PointerY();
  const auto& areas = Areas();
  area_ = FindHotArea(areas.data(), int(areas.size()), int16_t(x), int16_t(y));
  if (area_ != previous_area_) {
    previous_area_ = area_;
    // The cursor changes only when the area changes: a hand over the six room areas, an arrow
    // elsewhere.
    hand_ = area_ >= tp::kFirstRoom && area_ < tp::kFirstRoom + 6;
  }
  if (page::Clicked(InputState::kLeft)) LeftClick(area_, x, y);
  if (page::Clicked(InputState::kRight)) RightClick(area_, x, y);
}

void TradePanel::RightClick(int area, int x, int y) {
  // With the card open, a right click first tries its page-tab strip, whose place depends on the
  // sheet; a turned page ends the click.
  if (card_shown_) {
    const int turned = sheet_shown_ ? page_card::Turned(card_page_, x, y, kSheetCardStripLeft, kSheetCardStripRight)
                                    : page_card::Turned(card_page_, x, y, kCardStripLeft, kCardStripRight);
    if (turned != card_page_) {
      card_page_ = turned;
      return;
    }
  }
  // Cards open only on rows of a loaded partner roster or of the user's offence and defence lists.
  const bool partner_row = area == tp::kPartnerColumn && partner_level_ == 2;
  const bool user_row = area == tp::kUserColumn && (mode_ == 1 || mode_ == 2);
  if (!partner_row && !user_row) return;
  // No new card while the card stands beside the shown sheet, while a result is up or while the
  // sheet moves.
  if ((card_shown_ && sheet_shown_) || ResultUp() || slide_ != kStill) return;
  const int slot = partner_row ? PartnerRowItem(RowOf(y, kListTop)) : UserRowItem(RowOf(y, kUserTop));
  if (slot < 0) return;
  (partner_row ? partner_card_slot_ : user_card_slot_) = slot;
  card_side_ = partner_row ? 1 : 2;
  partner_highlight_ = partner_row;
  user_highlight_ = !partner_row;
  // A new card opens on page 1 unless page 2 is already showing.
  if (card_page_ != 2) card_page_ = 1;
  Redraw();
}

void TradePanel::LeftClick(int area, int x, int y) {
  (void)x;
  if (area >= tp::kFirstRoom && area < tp::kFirstRoom + 6) {
    // Room areas give the block commands 1-6.
    block_->command = uint16_t(area - tp::kFirstRoom + 1);
  } else if (area >= tp::kFirstDivision && area < tp::kFirstDivision + 6) {
    // A heading is taken only while the menu is drawn; after that the same rows show one division.
    if (division_ == 0) {
      division_ = area - tp::kFirstDivision + 1;
      Redraw();
    }
  } else if (area >= tp::kFirstMode && area < tp::kFirstMode + 3) {
    if (mode_ == 0) {
      mode_ = area - tp::kFirstMode + 1;
      Redraw();
    }
  } else if (area == tp::kPropose) {
    Propose();
  } else if (area == tp::kWithdraw) {
    // Only between the propose click and the evaluation: the proposal is
    // taken back before the room sees it, and the sheet comes back empty.
    if (armed_ && !sheet_shown_ && slide_ == kSlidingOut) {
      slide_ = kStill;
      armed_ = false;
      reopen_ = false;
      withdraw_pressed_flag_ = true;
    }
  } else if (area == tp::kPartnerBack) {
    // The partner cannot change while the sheet shows the partner's items.
    if (sheet_shown_ && partner_count_ > 0) return;
    if (partner_level_ == 2) {
      // Level 2 goes back to the division's club list (7-12 back to 1-6), level 1 back to the
      // menu.
      division_ -= 6;
      partner_level_ = 1;
    } else if (partner_level_ == 1) {
      division_ = 0;
      partner_level_ = 0;
    }
    // Cleared so Render waits for the next club's roster before drawing it.
    block_->partner_loaded = 0;
    partner_scroll_ = 0;
    HideCard();
    // The button's two colours swap for the flash; Render swaps them back on the next frame.
    page::SetPaletteEntry(kPartnerBackDark, kNearWhite, kNearWhite, kNearWhite);
    page::SetPaletteEntry(kPartnerBackLight, 0, 0, 0);
    back_flash_ = true;
    Redraw();
  } else if (area == tp::kPartnerDown) {
    // Scrolls only while players lie below the last visible row.
    if (partner_level_ == 2 && int(PartnerPlayers().size()) > partner_scroll_ + tp::kPartnerRows) {
      ++partner_scroll_;
      Redraw();
    }
  } else if (area == tp::kPartnerUp) {
    if (partner_scroll_ > 0) {
      --partner_scroll_;
      Redraw();
    }
  } else if (area == tp::kUserBack) {
    mode_ = 0;
    user_scroll_ = 0;
    HideCard();
    page::SetPaletteEntry(kUserBackDark, kNearWhite, kNearWhite, kNearWhite);
    page::SetPaletteEntry(kUserBackLight, 0, 0, 0);
    back_flash_ = true;
    Redraw();
  } else if (area == tp::kUserDown) {
    const auto* list = UserList();
    const size_t below = size_t(user_scroll_ + tp::kUserRows);
    // Scrolls only when the entry just below the window is a real player; modes 0 and 3 have no
    // list.
    if (list != nullptr && below < list->size() && (*list)[below] != trade::kNoEntry) {
      ++user_scroll_;
      Redraw();
    }
  } else if (area == tp::kUserUp) {
    if (user_scroll_ > 0) {
      --user_scroll_;
      Redraw();
    }
  } else if (area == tp::kPartnerColumn) {
    const int row = RowOf(y, kListTop);
    // Example: in division 2 (LGC CENTRAL) a click at y 109 is row 2, club 8; division_ becomes 8
    // and the block is given that club.
    if (partner_level_ == 1 && division_ >= 1 && division_ <= 6 && row >= 0 && row < 5) {
      const uint8_t club = tp::Divisions()[size_t(division_ - 1)].clubs[size_t(row)];
      division_ += 6;
      block_->partner_chosen = club;
      Redraw();
    } else if (partner_level_ == 2 && !card_shown_) {
      AddItem(true, PartnerRowItem(row));
    }
  } else if (area == tp::kUserColumn) {
    if (mode_ != 0 && !card_shown_) AddItem(false, UserRowItem(RowOf(y, kUserTop)));
  } else if (area >= tp::kFirstPartnerRemove && area < tp::kFirstPartnerRemove + 3) {
    // Remove areas 0-2 match the sheet's item rows 0-2.
    if (!card_shown_) RemoveItem(true, area - tp::kFirstPartnerRemove);
  } else if (area >= tp::kFirstUserRemove && area < tp::kFirstUserRemove + 3) {
    if (!card_shown_) RemoveItem(false, area - tp::kFirstUserRemove);
  } else if (area == 0) {
    // A click on area 0 closes the card and clears a shown result.
    if (card_shown_) HideCard();
    if (ResultUp()) ClearOffer();
  }
}

void TradePanel::HandleKeys() {
  // Enter proposes just as the button does.
  if (page::TypedKey() == key::kEnter) Propose();
}

}  // namespace hm
