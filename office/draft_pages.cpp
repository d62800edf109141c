/*
 * Implements the three draft pages: a shared base that tracks the hovered area, the prospect card
 * and the cursor, plus the board, results and pick panels built on it. Each Render returns at once
 * until Attach has supplied the DraftBlock. Otherwise it repaints the static picture only after
 * ClearDrawn, adds the per-frame extras, picks a cursor, then runs HandleInput and RenderChildren,
 * so input takes effect on the next frame. Input is handed to the draft screen through block
 * fields: command, and also pick, round and last_index, which the pages overwrite with filter,
 * view, selector or selected row. A left click on an arrow or the draft button only records
 * button_ and lights its lamp; the next frame's HandleInput carries it out, resets button_ and
 * repaints.
 */
#include "office/draft_pages.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/display.h"
#include "framework/input_manager.h"
#include "league/club_identities.h"
#include "league/college_names.h"
#include "office/page_art.h"
#include "season/draft_screen.h"

namespace hm {

namespace dp = draft_pages;

namespace {

constexpr char kDraftPak[] = "game/win95/art/draft.pak";
constexpr char kPlayselPak[] = "game/win95/art/playsel.pak";
constexpr char kLogosPak[] = "game/win95/art/logos.pak";

// Each page pairs a picture chunk with its palette chunk from the same pak; the constructor hands
// both to PicturePanel, and ArtUses lists the same refs.
constexpr ResourceRef kBoardPalette{ResourceRef::kOneChunk, 0, kDraftPak};
constexpr ResourceRef kBoardPicture{ResourceRef::kOneChunk, 1, kDraftPak};
constexpr ResourceRef kResultsPalette{ResourceRef::kOneChunk, 2, kDraftPak};
constexpr ResourceRef kResultsPicture{ResourceRef::kOneChunk, 3, kDraftPak};
constexpr ResourceRef kPickPalette{ResourceRef::kOneChunk, 4, kDraftPak};
constexpr ResourceRef kPickPicture{ResourceRef::kOneChunk, 5, kDraftPak};
constexpr ResourceRef kOverlay{ResourceRef::kOneChunk, 6, kDraftPak};
constexpr ResourceRef kListFont{ResourceRef::kOneChunk, 5, kPlayselPak};
constexpr ResourceRef kHeaderFont{ResourceRef::kOneChunk, 4, office_art::kCalendarPak};
constexpr ResourceRef kAnnounceFont{ResourceRef::kOneChunk, 22, office_art::kGpeditPak};
constexpr int kLogoPalettes = 30;  // the palette of logo t: chunk 30 + t

// Area 1 of the board table is the left strip: Render shows the turn-left cursor over it, and
// HandleInput sends a left click there to the results page.
constexpr int kLeftEdgeArea = 1;

// The board.
constexpr uint8_t kBoardText = 231;
constexpr uint8_t kBoardLit = 233;
// The pick clock's box: a light entry of the board's own, so that the
// clock reads on it.
constexpr uint8_t kClockFill = 254;
constexpr int kBoardRows = 10;
constexpr int kBoardRowY = 150;
constexpr int kRowStep = 11;
// Palette entries 228-231 are the lamps of buttons 1-4 and 224-227 the draft button's four shades;
// ShowLamps rewrites them.
constexpr int kFirstLamp = 228;
constexpr int kDraftShade = 224;
constexpr int kDraftButton = 5;

// The results page.
constexpr uint8_t kResultsText = 141;
constexpr uint8_t kResultsLit = 143;
constexpr int kResultsRows = 14;
constexpr int kResultsRowY = 138;
// Palette entries 138-141 are the results page's lamps for buttons 1-4.
constexpr int kFirstResultLamp = 138;
constexpr int kRounds = 7;
constexpr int kConferenceClubs = 15;

// The pick page.
constexpr uint8_t kPickText = 239;
constexpr int kLogoCentreX = 316;
constexpr int kLogoCentreY = 141;
// The pick announcement shows only while the low byte of the block's clock is below this.
constexpr int kAnnounceBelow = 50;
constexpr int kPickRows = 5;

struct Rgb {
  uint8_t r, g, b;
};
// Colours written into palette entries; an array fills consecutive entries from its first index.
constexpr Rgb kLampOff{0, 123, 83};
constexpr Rgb kLampOn{0, 255, 191};
constexpr std::array<Rgb, 4> kDraftIdle = {{{71, 183, 159}, {0, 123, 83}, {0, 63, 39}, {0, 0, 0}}};
constexpr std::array<Rgb, 4> kDraftPressed = {{{0, 0, 0}, {23, 59, 51}, {47, 123, 107}, {99, 227, 191}}};
constexpr Rgb kResultLampOff{39, 95, 79};
constexpr std::array<Rgb, 3> kTabLit = {{{40, 96, 80}, {218, 210, 210}, {184, 177, 177}}};
constexpr std::array<Rgb, 3> kTabUnlit = {{{75, 75, 75}, {97, 97, 97}, {59, 59, 59}}};

void SetEntry(int index, Rgb c) { page::SetPaletteEntry(index, c.r, c.g, c.b); }

// Entry `club` is that club's logo picture and entry kLogoPalettes + club its palette; the
// function-local static builds the table on first use.
const std::array<ResourceRef, kLogoPalettes + kClubCount>& LogoRefs() {
  static const auto refs = page::ChunkRefs<kLogoPalettes + kClubCount>(kLogosPak);
  return refs;
}

// The club of an overall pick 1-210; kNoClub outside the draft.
int ClubOfPick(const DraftBlock& b, int pick) {
  // Zero-based pick p sits in round row p / kClubCount at slot p % kClubCount, so the first pick
  // of the second round is picks[1][0].
  if (pick < 1 || pick > kDraftRounds * kClubCount) return kNoClub;
  return b.order.picks[(pick - 1) / kClubCount][(pick - 1) % kClubCount];
}

// The row of a list click: the place under the pointer from the list's top.
int RowAt(int y, int top_y) { return uint8_t(y - top_y) / kRowStep; }

// A row holds a prospect only inside the built list, the pool size and a non-empty list, and when
// its row_map entry names one.
bool HoldsProspect(const DraftBlock& b, int index) {
  return index <= b.last_index && index < kPoolPlayers && b.row_count > 0 &&
         b.row_map[size_t(index)] != kNoProspect;
}

// The text of a row's column, whatever its terminator.
template <size_t N>
std::string Column(const std::array<char, N>& text) {
  // strnlen stops at N, so a column that fills its array with no terminator still yields all N
  // characters.
  return std::string(text.data(), strnlen(text.data(), N));
}

}  // namespace

DraftPage::DraftPage(const ResourceRef* picture, const ResourceRef* palette) : PicturePanel(picture, palette) {
  if (g_display != nullptr) g_display->SetCursorVisible(true);
  cursors_.Use(PageCursors::kArrow);
}

// The client must be the draft screen's DraftBlock; the cast is unchecked.
void DraftPage::Attach(Actor* client) { block_ = static_cast<DraftBlock*>(client); }

// Clearing the drawn flag makes the next Render repaint the static picture.
void DraftPage::Show(int on) {
  Panel::Show(on);
  ClearDrawn();
}

// hovering_ is updated only when the area number changes, and is true for any area but 0, the
// full-screen entry.
void DraftPage::Hover(const HotArea* table, int count, int x, int y) {
  area_ = FindHotArea(table, count, int16_t(x), int16_t(y));
  if (area_ != previous_area_) {
    previous_area_ = area_;
    hovering_ = area_ != 0;
  }
}

// card_drawn_ is set even without a card object, so the card is drawn once per request and not
// retried every frame.
void DraftPage::DrawCard(int index) {
  if (card_page_ == 0 || card_drawn_ || !HoldsProspect(*block_, index)) return;
  if (card_ != nullptr) {
    card_->DrawPlayer(card_page_, block_->prospects[block_->row_map[size_t(index)]], page_card::kRightSide);
  }
  card_drawn_ = true;
}

// Called on every right click, before the row is checked; a changed page clears card_drawn_ so
// DrawCard paints it again.
void DraftPage::TurnCard(int x, int y) {
  const int turned = page_card::Turned(card_page_, x, y);
  if (turned == card_page_) return;
  card_page_ = turned;
  card_drawn_ = false;
}

// Every page's art list ends with the three cursors.
std::vector<office_art::ArtUse> DraftPage::WithCursors(std::vector<office_art::ArtUse> uses) {
  for (const ResourceRef* cursor :
       {&office_art::kArrowCursor, &office_art::kTurnLeftCursor, &office_art::kTurnRightCursor}) {
    uses.push_back({cursor, "cursor"});
  }
  return uses;
}

const std::array<const char*, 16> dp::kFilterTitles = {
    "ALL POSITIONS",     "QUARTERBACKS",       "RUNNINGBACKS",        "FULLBACKS",
    "TIGHT ENDS",        "WIDE RECEIVERS",     "OFFENSIVE LINEMEN",   "DEFENSIVE TACKLES",
    "DEFENSIVE ENDS",    "INSIDE LINEBACKERS", "OUTSIDE LINEBACKERS", "FREE SAFETIES",
    "STRONG SAFETIES",   "CORNERBACKS",        "KICKERS",             "PUNTERS"};

// Example: last index 25 with 10 rows gives 16, so rows 16-25 fill the page; last index 5 gives
// max(0, -4) = 0.
int dp::ScrollLimit(int last_index, int rows) { return std::max(0, last_index - (rows - 1)); }

// Example: last index 30 gives 16, and since the page scrolls while its top is at most 16, top
// reaches 17 and rows 17-30 fill the 14 places.
int dp::ResultsScrollLimit(int last_index) {
  return last_index > kResultsRows ? last_index - kResultsRows : last_index;
}

// ---------------------------------------------------------------- the board

const std::array<HotArea, 10>& DraftBoardPanel::Areas() {
  // The table index is the area number HandleInput uses: 1 left strip, 2 right strip, 3 the list,
  // 4 and 5 filter back and ahead, 6 scroll down, 7 scroll up, 8 the draft button.
  static const auto areas = dp::FromEdges<10>({{
      {0, 0, 640, 480},
      {0, 0, 37, 316},
      {603, 0, 640, 316},
      {116, 150, 432, 256},
      {210, 116, 224, 133},
      {424, 116, 438, 133},
      {439, 256, 454, 271},
      {440, 137, 455, 152},
      {116, 268, 439, 285},
      {0, 400, 640, 480},
  }});
  return areas;
}

const std::vector<office_art::ArtUse>& DraftBoardPanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses =
      WithCursors({{&kBoardPicture, "picture", true, 0, 0}, {&kBoardPalette, "palette"}, {&kListFont, "font"}});
  return uses;
}

DraftBoardPanel::DraftBoardPanel() : DraftPage(&kBoardPicture, &kBoardPalette) {
  // Without a display the writer has no font.
  if (g_display != nullptr) writer_.SetFont(FontOf(g_display->AcquireResource(&kListFont)));
  card_ = MakePageCard();
}

DraftBoardPanel::~DraftBoardPanel() = default;

// A lamp is on only while button_ is its number, and the draft button takes its pressed shades
// only while button_ is 5; because button_ clears on the next frame, a lamp stays lit for one
// repaint.
void DraftBoardPanel::ShowLamps() {
  for (int i = 0; i < 4; ++i) SetEntry(kFirstLamp + i, button_ == i + 1 ? kLampOn : kLampOff);
  const auto& shades = button_ == kDraftButton ? kDraftPressed : kDraftIdle;
  for (int i = 0; i < 4; ++i) SetEntry(kDraftShade + i, shades[size_t(i)]);
}

void DraftBoardPanel::DrawStatic() {
  PicturePanel::Render();
  writer_.SetTarget(&Target());
  if (shown_club_ < kClubCount) writer_.DrawColorTextCentered(ClubNicknameUpper(shown_club_), 323, 89, kBoardText);
  // Masking with 15 keeps the index within the sixteen titles.
  writer_.DrawColorTextCentered(dp::kFilterTitles[size_t(filter_ & 15)], 323, 119, kBoardText);
  writer_.DrawColorText(std::to_string(round_), 153, 101, kBoardText);
  writer_.DrawColorText(std::to_string(pick_), 211, 101, kBoardText);
  for (int i = 0; i < kBoardRows; ++i) {
    const int index = top_ + i;
    // The list may be shorter than the ten places; the rest stay blank.
    if (index >= block_->row_count) break;
    const DraftRow& row = block_->rows[size_t(index)];
    const uint8_t colour = selection_ != 255 && selection_ == index ? kBoardLit : kBoardText;
    const int y = kBoardRowY + kRowStep * i;
    writer_.DrawColorText(Column(row.first), 116, y, colour);
    writer_.DrawColorText(Column(row.name), 190, y, colour);
    writer_.DrawColorText(Column(row.last), 300, y, colour);
  }
  ShowLamps();
  SetDrawn();
}

void DraftBoardPanel::Render() {
  if (block_ == nullptr) return;
  // Round and pick are read before HandleInput, which at the end of the frame writes the filter
  // into the same pick field.
  round_ = block_->round;
  pick_ = block_->pick;
  const int club = ClubOfPick(*block_, pick_);
  // A pending computer pick or a new club on the clock forces a full repaint.
  if (block_->computer_pick != kNoProspect || club != shown_club_) {
    ClearDrawn();
    shown_club_ = club;
  }
  // Once round_ reaches kDraftOver the static picture is no longer repainted.
  if (!IsDrawn() && round_ < kDraftOver) DrawStatic();
  if (card_page_ == 0) {
    // The clock box, every frame while no card covers it.
    Target().FillRect(391, 82, 468, 113, kClockFill);
    writer_.SetTarget(&Target());
    writer_.DrawColorText(Column(block_->clock_text), 417, 92, kBoardLit);
  } else {
    // With a card open the clock box is skipped, since the card covers that part of the page.
    DrawCard(card_row_);
  }
  // The turn cursors show only over the side strips and only while no card is open.
  if (hovering_ && card_page_ == 0 && area_ == kLeftEdgeArea) {
    cursors_.Use(PageCursors::kTurnLeft);
  } else if (hovering_ && card_page_ == 0 && area_ == 2) {
    cursors_.Use(PageCursors::kTurnRight);
  } else {
    cursors_.Use(PageCursors::kArrow);
  }
  HandleInput();
  RenderChildren();
}

void DraftBoardPanel::HandleInput() {
  const int y = page::PointerY();
  Hover(Areas().data(), int(Areas().size()), page::PointerX(), y);
  // Scrolling down stops at the ScrollLimit row.
  const int limit = dp::ScrollLimit(block_->last_index, kBoardRows);
  if (page::Clicked(InputState::kRight)) {
    TurnCard(page::PointerX(), y);
    if (area_ == 3) {
      const int index = top_ + RowAt(y, kBoardRowY);
      // Right-clicking the row whose card is open closes it; another prospect row selects that row
      // and opens its card at the ratings page, or keeps the page already shown.
      if (index == card_row_ && card_page_ != 0) {
        card_row_ = 255;
        PutCardAway();
      } else if (HoldsProspect(*block_, index)) {
        card_drawn_ = false;
        card_row_ = index;
        selection_ = index;
        if (card_page_ == 0) card_page_ = 1;
      }
      ClearDrawn();
    }
  }
  if (button_ != 0) {
    switch (button_) {
      case 1:
        // Adding 15 modulo 16 steps back without going negative: filter 0 becomes 15.
        filter_ = (filter_ + 15) % 16;
        top_ = 0;
        block_->command = draft::kFilterBack;
        break;
      case 2:
        filter_ = (filter_ + 1) % 16;
        top_ = 0;
        block_->command = draft::kFilterAhead;
        break;
      case 3:
        if (top_ > 0) --top_;
        break;
      case 4:
        if (top_ < limit) ++top_;
        break;
      case kDraftButton:
        block_->command = draft::kDraftSelected;
        // The draft command carries the selected row in the block's round field.
        block_->round = uint16_t(selection_);
        break;
      default:
        break;
    }
    // A filter change or a draft clears the selection; scrolling keeps it.
    if (button_ == 1 || button_ == 2 || button_ == kDraftButton) selection_ = 255;
    button_ = 0;
    // Every button closes the card and repaints.
    card_row_ = 255;
    PutCardAway();
    ClearDrawn();
  } else if (page::Clicked(InputState::kLeft)) {
    switch (area_) {
      case 1: block_->command = draft::kToResults; break;
      case 2: block_->command = draft::kToPickPage; break;
      case 3: {
        const int index = top_ + RowAt(y, kBoardRowY);
        // Left-clicking the selected row deselects it; a prospect row selects it. The card closes
        // either way.
        if (index == selection_) {
          selection_ = 255;
          card_row_ = 255;
        } else if (HoldsProspect(*block_, index)) {
          selection_ = index;
          card_row_ = index;
        }
        PutCardAway();
        ClearDrawn();
        break;
      }
      case 4: button_ = 1; break;
      case 5: button_ = 2; break;
      case 6: button_ = 4; break;
      case 7: button_ = 3; break;
      case 8:
        // The draft button reacts only while a row is selected.
        if (selection_ != 255) button_ = kDraftButton;
        break;
      default:
        break;
    }
    // The repaint shows the pressed lamp before the button is carried out.
    if (button_ != 0) ClearDrawn();
  }
  // The screen builds the next rows for this filter.
  block_->pick = uint16_t(filter_);
}

// -------------------------------------------------------------- the results

const std::array<HotArea, 10>& DraftResultsPanel::Areas() {
  // Area numbers: 1 right strip back to the board, 2-4 the three view tabs, 5 and 6 selector back
  // and ahead, 7 scroll up, 8 scroll down, 9 the list.
  static const auto areas = dp::FromEdges<10>({{
      {0, 0, 640, 480},
      {603, 0, 640, 316},
      {132, 72, 227, 90},
      {253, 72, 348, 90},
      {374, 72, 469, 90},
      {151, 96, 166, 114},
      {435, 96, 450, 114},
      {461, 125, 476, 137},
      {461, 292, 476, 304},
      {131, 137, 460, 290},
  }});
  return areas;
}

const std::vector<office_art::ArtUse>& DraftResultsPanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = WithCursors({{&kResultsPicture, "picture", true, 0, 0},
                                                                   {&kResultsPalette, "palette"},
                                                                   {&kListFont, "font"},
                                                                   {&kHeaderFont, "font"}});
  return uses;
}

DraftResultsPanel::DraftResultsPanel() : DraftPage(&kResultsPicture, &kResultsPalette) {
  if (g_display != nullptr) {
    title_.SetFont(FontOf(g_display->AcquireResource(&kListFont)));
    header_.SetFont(FontOf(g_display->AcquireResource(&kHeaderFont)));
  }
  card_ = MakePageCard();
}

DraftResultsPanel::~DraftResultsPanel() = default;

void DraftResultsPanel::DrawStatic() {
  PicturePanel::Render();
  title_.SetTarget(&Target());
  header_.SetTarget(&Target());
  // Any view but kRoundView lists one club's picks; the round view lists one round.
  const bool by_club = view_ != draft::kRoundView;
  struct Header {
    const char* text;
    int x;
  };
  static constexpr std::array<Header, 5> kClubHeaders = {
      {{"RND", 129}, {"#", 163}, {"POS", 201}, {"NAME", 288}, {"SCHOOL", 409}}};
  static constexpr std::array<Header, 4> kRoundHeaders = {{{"TEAM", 179}, {"PICK#", 255}, {"POS", 300}, {"NAME", 393}}};
  if (by_club) {
    for (const Header& h : kClubHeaders) header_.DrawColorTextCentered(h.text, h.x, 126, kResultsText);
    const int club = draft::ConferenceClubs(view_)[size_t(selector_)];
    title_.DrawColorTextCentered(ClubNicknameUpper(club), 288, 100, kResultsText);
  } else {
    for (const Header& h : kRoundHeaders) header_.DrawColorTextCentered(h.text, h.x, 126, kResultsText);
    title_.DrawColorTextCentered(".... ROUND " + std::to_string(selector_ + 1) + " ....", 288, 100, kResultsText);
  }
  // Each tab owns three palette entries: view 0 uses 128-130, view 1 131-133, view 2 134-136.
  lit_tab_ = 128 + 3 * view_;
  for (int i = 0; i < kResultsRows; ++i) {
    const int index = top_ + i;
    if (index >= block_->row_count) break;
    const DraftRow& row = block_->rows[size_t(index)];
    const uint8_t colour = selection_ != 255 && selection_ == index ? kResultsLit : kResultsText;
    const int y = kResultsRowY + kRowStep * i;
    if (by_club) {
      title_.DrawColorText(Column(row.first), 137, y, colour);
      title_.DrawColorText(Column(row.name), 225, y, colour);
      title_.DrawColorText(Column(row.last), 345, y, colour);
    } else {
      title_.DrawColorText(Column(row.last), 137, y, colour);
      title_.DrawColorText(Column(row.first), 242, y, colour);
      title_.DrawColorText(Column(row.name), 328, y, colour);
    }
  }
  // The old tab's entries are dimmed only when the lit tab changes; previous_tab_ 0 means nothing
  // was lit yet.
  if (lit_tab_ != previous_tab_) {
    for (int i = 0; i < 3; ++i) {
      SetEntry(lit_tab_ + i, kTabLit[size_t(i)]);
      if (previous_tab_ != 0) SetEntry(previous_tab_ + i, kTabUnlit[size_t(i)]);
    }
    previous_tab_ = lit_tab_;
  }
  for (int b = 1; b <= 4; ++b) SetEntry(kFirstResultLamp - 1 + b, button_ == b ? kLampOn : kResultLampOff);
  SetDrawn();
}

void DraftResultsPanel::Render() {
  if (block_ == nullptr) return;
  // The limit is recomputed each frame from last_index, the field HandleInput later fills with the
  // selector.
  scroll_limit_ = dp::ResultsScrollLimit(block_->last_index);
  if (block_->computer_pick != kNoProspect) ClearDrawn();
  if (!IsDrawn()) DrawStatic();
  // The card always follows the selected row; DrawCard returns while none is asked for.
  DrawCard(selection_);
  cursors_.Use(hovering_ && area_ == 1 && card_page_ == 0 ? PageCursors::kTurnRight : PageCursors::kArrow);
  HandleInput();
  RenderChildren();
}

void DraftResultsPanel::HandleInput() {
  const int y = page::PointerY();
  Hover(Areas().data(), int(Areas().size()), page::PointerX(), y);
  if (page::Clicked(InputState::kRight)) {
    TurnCard(page::PointerX(), y);
    if (area_ == 9) {
      // The list area starts at y 137, one above where the first row is drawn.
      const int index = top_ + RowAt(y, 137);
      if (index == selection_) {
        selection_ = 255;
        PutCardAway();
      } else if (HoldsProspect(*block_, index)) {
        selection_ = index;
        card_drawn_ = false;
        if (card_page_ == 0) card_page_ = 1;
      }
      ClearDrawn();
    }
  }
  // The selector wraps over the 7 rounds in round view and the 15 clubs of a conference otherwise.
  const int last_selector = view_ == draft::kRoundView ? kRounds - 1 : kConferenceClubs - 1;
  if (button_ != 0) {
    switch (button_) {
      // Stepping back from 0 wraps to the last selector; stepping past the last wraps to 0.
      case 1: selector_ = selector_ == 0 ? last_selector : selector_ - 1; break;
      case 2: selector_ = selector_ >= last_selector ? 0 : selector_ + 1; break;
      case 3:
        if (top_ > 0) --top_;
        break;
      case 4:
        // Because the test is <=, top can go one past the limit.
        if (top_ <= scroll_limit_) ++top_;
        break;
      default: break;
    }
    if (button_ == 1 || button_ == 2) top_ = 0;
    button_ = 0;
    // Every button clears the selection and closes the card.
    selection_ = 255;
    PutCardAway();
    ClearDrawn();
  } else if (page::Clicked(InputState::kLeft)) {
    // The card's pixels stay until the next repaint.
    PutCardAway();
    if (area_ == 1) {
      block_->command = draft::kToBoard;
    } else if (area_ >= 2 && area_ <= 4) {
      // Tabs 2-4 map to views 0-2 and restart at the first selector and the top of the list.
      view_ = area_ - 2;
      selector_ = 0;
      top_ = 0;
      selection_ = 255;
      ClearDrawn();
    } else if (area_ >= 5 && area_ <= 8) {
      // Areas 5-8 become buttons 1-4, carried out next frame.
      button_ = area_ - 4;
      ClearDrawn();
    }
  }
  // View and selector reach the screen through the pick and last_index fields.
  block_->pick = uint16_t(view_);
  block_->last_index = uint16_t(selector_);
}

// ---------------------------------------------------------------- the pick

const std::vector<office_art::ArtUse>& DraftPickPanel::ArtUses() {
  // The list is built once and also carries every club's logo picture and palette, since any club
  // may come on the clock.
  static const std::vector<office_art::ArtUse> uses = [] {
    std::vector<office_art::ArtUse> u = WithCursors({{&kPickPicture, "picture", true, 0, 0},
                                                     {&kPickPalette, "palette"},
                                                     {&kOverlay, "picture", true, 216, 116},
                                                     {&kAnnounceFont, "font"},
                                                     {&kHeaderFont, "font"}});
    for (int club = 0; club < kClubCount; ++club) {
      u.push_back({&LogoRefs()[size_t(club)], "picture"});
      u.push_back({&LogoRefs()[size_t(kLogoPalettes + club)], "palette"});
    }
    return u;
  }();
  return uses;
}

DraftPickPanel::DraftPickPanel() : DraftPage(&kPickPicture, &kPickPalette) {
  if (g_display != nullptr) {
    list_.SetFont(FontOf(g_display->AcquireResource(&kAnnounceFont)));
    numbers_.SetFont(FontOf(g_display->AcquireResource(&kHeaderFont)));
  }
  // The overlay is loaded once; the logo is loaded later, per club.
  overlay_ = LoadImage(&kOverlay);
}

DraftPickPanel::~DraftPickPanel() = default;

void DraftPickPanel::DrawStatic(int club) {
  PicturePanel::Render();
  Image& target = Target();
  list_.SetTarget(&target);
  numbers_.SetTarget(&target);
  page::Draw(overlay_, target, 216, 116);
  numbers_.DrawColorTextCentered(std::to_string(block_->round), 168, 141, kPickText);
  numbers_.DrawColorTextCentered(std::to_string(block_->pick), 457, 141, kPickText);
  if (club < kClubCount) {
    // The logo image is reloaded only when the club on the clock changes.
    if (club != logo_club_) {
      logo_club_ = club;
      logo_ = LoadImage(&LogoRefs()[size_t(club)]);
    }
    const Image* logo = logo_ ? logo_->Get() : nullptr;
    if (logo != nullptr) {
      // The logo is centred on (316, 141): a 100-pixel-wide logo starts at x 266.
      page::Draw(logo_, target, kLogoCentreX - logo->Width() / 2, kLogoCentreY - logo->Height() / 2);
    }
    // The logo's own palette entries are copied in so it shows in its colours.
    page::CopyPaletteEntries(&LogoRefs()[size_t(kLogoPalettes + club)], 0, 15);
  }
  // At most five names, fewer when the list is shorter.
  for (int k = 0; k < kPickRows && k < block_->row_count; ++k) {
    list_.DrawColorText(Column(block_->rows[size_t(k)].name), 216, 222 + kRowStep * k, kPickText);
  }
  SetDrawn();
}

void DraftPickPanel::Render() {
  if (block_ == nullptr) return;
  // Past the last pick nothing is drawn, but the cursor and input still run so the user can return
  // to the board.
  if (block_->pick > kDraftRounds * kClubCount) {
    SetDrawn();
  } else {
    const int club = ClubOfPick(*block_, block_->pick);
    if (block_->computer_pick != kNoProspect) ClearDrawn();
    if (!IsDrawn()) DrawStatic(club);
    // The club's choice, once made, until the next pick: whatever page was
    // shown when it was made.
    const uint8_t chosen = block_->club_choice;
    // Only picks not made by the user are announced: another club's, or the user's when the
    // computer drafts for it.
    const bool computer = club != block_->user_club || block_->computer_drafts_user != 0;
    // The announcement is drawn over the static picture each frame while the clock's low byte is
    // below 50 and a choice exists.
    if ((block_->clock & 0xFF) < kAnnounceBelow && computer && chosen != kNoProspect && club < kClubCount) {
      const PlayerRecord& p = block_->prospects[chosen];
      list_.SetTarget(&Target());
      list_.DrawColorTextCentered("THE " + ClubNicknameUpper(club) + " DRAFT", 314, 173, kPickText);
      list_.DrawColorTextCentered(p.name.Str() + " FROM " + CollegeName(p.college), 314, 185, kPickText);
    }
  }
  cursors_.Use(hovering_ ? PageCursors::kTurnLeft : PageCursors::kArrow);
  HandleInput();
  RenderChildren();
}

void DraftPickPanel::HandleInput() {
  static constexpr std::array<HotArea, 2> kAreas = {{{0, 0, 640, 480, 0, ""}, {0, 0, 37, 316, 0, ""}}};
  Hover(kAreas.data(), int(kAreas.size()), page::PointerX(), page::PointerY());
  // Any click, left or right, over the left strip returns to the board; clicks elsewhere do
  // nothing.
  if (hovering_ && page::Clicked(InputState::kLeft | InputState::kRight)) block_->command = draft::kToBoard;
}

}  // namespace hm
