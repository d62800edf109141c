/*
 * The contract room: each frame it draws the room strip, two list boards, a contract sheet that
 * slides in and out, a player or coach card and notices, then turns clicks and typed keys into
 * changes of the NegotiationState block that Attach hands it. Render runs in a fixed order: draw
 * the page, step the sheet's slide, serve events raised by earlier clicks, draw the sheet and the
 * card, then find the hot area under the pointer and handle input. A click therefore only raises
 * an event, which ServeEvents serves on the next frame. The panel talks to the block's other
 * reader through pending, new_talks, sign_request and room_choice, and reads back result, offer
 * and bonus.
 */
#include "roster/contract_negotiation_panel.h"

#include <algorithm>

#include "framework/display.h"
#include "framework/input_manager.h"
#include "league/club_identities.h"
#include "league/league_tables.h"
#include "league/person_name.h"
#include "office/injury_report_panel.h"
#include "office/page_art.h"
#include "season/contract_negotiation_screen.h"

namespace hm {

namespace cp = contract_pack;
namespace np = negotiation_page;
using np::kBonusCaretX, np::kBonusX, np::kBonusY, np::kCandidateSignatureY, np::kFiguresY, np::kLogoX, np::kLogoY,
    np::kManagerSignatureY, np::kNameX, np::kNameY, np::kSalaryX, np::kSalaryY, np::kSignatureX, np::kYearsX;

namespace {

// The sliding sheet's frames, 0 to kLastSheetFrame, for player talks and for coach talks;
// PlayerSheet picks which of the two is drawn.
constexpr char kPlayerSheetPak[] = "game/win95/art/pcontrac.pak";
constexpr char kCoachSheetPak[] = "game/win95/art/ccontrac.pak";
// The room's picture and palette come from chunks 0 and 19 of the contract pack.
constexpr ResourceRef kBackground{ResourceRef::kOneChunk, 0, cp::kPak};
constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 19, cp::kPak};
// Offensive coach hired, defensive coach hired, roster full.
constexpr ResourceRef kNotices[3] = {{ResourceRef::kOneChunk, 15, cp::kPak},
                                     {ResourceRef::kOneChunk, 16, cp::kPak},
                                     {ResourceRef::kOneChunk, 17, cp::kPak}};
// Where each notice is drawn; notice_ holds its chunk number, 15 to 17, and Render draws
// notices_[notice_ - 15].
constexpr int kNoticeX = 401;
constexpr int kNoticeY = 320;
// Shown when a room button is clicked while the block's unsigned flag stays set.
constexpr ResourceRef kRefusal{ResourceRef::kOneChunk, 18, cp::kPak};
constexpr int kRefusalX = 201;
constexpr int kRefusalY = 120;
// The stamp in the room's own colours, over the sheet.
constexpr ResourceRef kStamp{ResourceRef::kOneChunk, 27, kPlayerSheetPak};
// Entries put back from the room palette when the card goes, because the card's colours overwrite
// them.
constexpr int kFirstCardColour = 128;  // the stock face's and the card's entries
constexpr int kLastCardColour = 191;
// The entries the logo picture's pixels use, which DrawShifted and CopyPaletteEntries move up by
// kLogoShift.
constexpr int kFirstLogoEntry = 9;
constexpr int kLastLogoEntry = 15;
// The logo's colours go to entries 25-31, which no picture of the room
// uses: 9-15 are the room strip's.
constexpr int kLogoShift = 16;

// Board layout: rows are kRowStep apart, so a click at y = 100 on the upper board is row (100 -
// 77) / 16 = 1.
constexpr int kCaptionX = 401;
constexpr int kUpperY = 77;
constexpr int kLowerY = 256;
constexpr int kRowStep = 16;
constexpr int kAbbreviationX = 515;
constexpr int kLowerAbbreviationX = 517;
constexpr int kNameColumnX = 540;
// Names are cut to this many characters by Column, so a 20-character name shows its first 13.
constexpr size_t kNameColumnChars = 13;
constexpr int kNicknameX = 490;
constexpr int kNicknameY = 235;

constexpr uint8_t kText = 192;       // lists and captions on the paper boards
constexpr uint8_t kLit = 182;        // the chosen row
constexpr uint8_t kNickname = 176;   // the club's name under the upper board

// The kinds of talks OpenTalks stores in open_kind_; any nonzero kind lets EnterOffer read keys.
constexpr int kOwnPlayerTalks = 1;
constexpr int kFreeAgentTalks = 2;
constexpr int kOffenseCoachTalks = 3;
constexpr int kDefenseCoachTalks = 4;
// The highest year digit EnterOffer accepts: '1' to '5' for players, '1' to '3' for coaches.
constexpr int kPlayerYears = 5;
constexpr int kCoachYears = 3;
// A free agent can't be opened once roster_size reaches this; notice 17 is shown instead.
constexpr int kFullRoster = 80;

// Kept between visits, as the room's own papers are.
int g_upper_scroll = 0;
// The blink counter runs only while the sheet can be typed on; it wraps at cp::kBlinkPeriod.
int g_lower_scroll = 0;
int g_blink = 0;

// One reference per sheet frame, built on the first call and kept; ArtUses and the constructor
// both index it by frame.
const std::array<ResourceRef, cp::kLastSheetFrame + 1>& PlayerSheetRefs() {
  static const auto refs = page::ChunkRefs<cp::kLastSheetFrame + 1>(kPlayerSheetPak);
  return refs;
}
const std::array<ResourceRef, cp::kLastSheetFrame + 1>& CoachSheetRefs() {
  static const auto refs = page::ChunkRefs<cp::kLastSheetFrame + 1>(kCoachSheetPak);
  return refs;
}

// Both ends count as inside.
bool Inside(int v, int low, int high) { return v >= low && v <= high; }

// substr takes the whole rest of a shorter name, so short names pass unchanged.
std::string Column(const std::string& name) { return name.substr(0, kNameColumnChars); }

}  // namespace

// Entry 0 covers the whole 640x480 screen, and LeftClick treats area 0 as empty space. The index
// of every entry is what LeftClick and RightClick compare with the np area constants, so moving an
// entry changes which action a click takes.
const std::array<HotArea, np::kAreaCount>& np::Areas() {
  static const std::array<HotArea, kAreaCount> areas = {{
      {0, 0, 640, 480, 0, ""},
      {100, 416, 76, 53, 0, "OFFICE"},
      {179, 416, 76, 53, 0, "COACHES"},
      {257, 416, 76, 53, 0, "CONTRACTS"},
      {335, 416, 76, 53, 0, "SCOUTING"},
      {413, 416, 76, 53, 0, "FRONT OFFICE"},
      {491, 416, 76, 53, 0, "MEDICAL"},
      {401, 77, 101, 11, 0, ""},
      {401, 93, 101, 11, 0, ""},
      {401, 109, 101, 11, 0, ""},
      {401, 125, 101, 11, 0, ""},
      {553, 211, 24, 10, 0, "<"},
      {594, 211, 18, 10, 0, ""},
      {519, 211, 18, 10, 0, ""},
      {509, 77, 109, 130, 0, ""},
      cp::kButtonAreas[cp::kOffer],
      cp::kButtonAreas[cp::kAccept],
      cp::kButtonAreas[cp::kEndTalks],
      {401, 256, 101, 11, 0, ""},
      {401, 272, 101, 11, 0, ""},
      {401, 288, 101, 11, 0, ""},
      {553, 370, 24, 10, 0, "<"},
      {594, 370, 18, 10, 0, ""},
      {519, 370, 18, 10, 0, ""},
      {508, 257, 109, 112, 0, ""},
      {185, 207, 24, 10, 0, ""},
      {110, 230, 78, 16, 0, ""},
      {235, 272, 78, 16, 0, ""},
  }};
  return areas;
}

// Index 0 is empty, 1-4 the upper board's categories, 5-7 the lower board's, 8-22 the fifteen
// position groups, 23-28 the six offensive philosophies and 29-33 the five defensive ones. n is
// clamped, so Caption(-2) gives "" and Caption(40) gives "SCRAPE".
const std::string& np::Caption(int n) {
  static const std::array<std::string, 34> captions = {
      "",
      "PLAYER CONTRACTS", "FREE AGENTS", "OFFENSIVE COACHES", "DEFENSIVE COACHES",
      "OFFENSIVE PLAYERS", "DEFENSIVE PLAYERS", "COACHES",
      "QUARTER BACK", "HALF BACK", "FULL BACK", "TIGHT END", "WIDE RECEIVER", "OFF. LINE",
      "DEFENSIVE TACKLE", "DEFENSIVE ENDS", "I. LINEBACKER", "O. LINEBACKER", "FREE SAFETY",
      "STRONG SAFETY", "CORNER BACK", "KICKER", "PUNTER",
      "VERTICAL", "WEST COAST", "BIG BACK", "RED GUN ", "POWER TRAP", "DAYLIGHT",
      "BLITZKRIEG", "ZONE DOG", "PRESSURE", "PLATOON", "SCRAPE",
  };
  return captions[size_t(std::clamp(n, 0, 33))];
}

// Walks the roster positions from the scroll (a negative scroll counts as 0), keeping those whose
// unsigned_list entry names a player, until kUpperRowCount are found. It returns positions, not
// player indices: with scroll 2 and an empty entry at 2, the first row is position 3.
std::vector<int> np::ContractRows(const NegotiationState& block, int scroll) {
  std::vector<int> rows;
  for (int p = std::max(scroll, 0); p < kRosterSlots && int(rows.size()) < kUpperRowCount; ++p) {
    if (block.unsigned_list[size_t(p)] < kRosterSlots) rows.push_back(p);
  }
  return rows;
}

// The first three characters keep their case and the rest go to lower case, so "J. SMITH" signs as
// "J. smith".
std::string np::CandidateSignature(const std::string& name) {
  std::string out = name;
  for (size_t i = 3; i < out.size(); ++i) out[i] = ContractNegotiationPanel::ToLower(out[i]);
  return out;
}

// Refuses a leading 0, a digit beyond kMaxDigits and a value above `largest`, and leaves figure
// and digits unchanged on refusal. The product is formed in 64 bits, so figure * 10 can't wrap
// before the comparison. For example, 1234 with 4 digits and digit 5 becomes 12345 with 5 digits.
bool np::AppendDigit(uint32_t& figure, int& digits, int digit, uint32_t largest) {
  if (digit == 0 && digits == 0) return false;  // a leading 0 is no digit
  if (digits >= kMaxDigits) return false;
  const uint64_t next = uint64_t(figure) * 10u + uint64_t(digit);
  if (next > largest) return false;
  figure = uint32_t(next);
  ++digits;
  return true;
}

// Only ASCII letters change; every other byte passes through.
char ContractNegotiationPanel::ToLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
char ContractNegotiationPanel::ToUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Lists every picture, palette, font and cursor the room uses, with the draw position of the
// pictures. That covers all frames of both sheets, the logo and logo palette of every club, and
// the uses of room strip 3. The list is built once, on the first call.
const std::vector<office_art::ArtUse>& ContractNegotiationPanel::ArtUses() {
  static const std::vector<office_art::ArtUse> uses = [] {
    std::vector<office_art::ArtUse> u = {
        {&kBackground, "picture", true, 0, 0},
        {&kPalette, "palette"},
        {&cp::kFont, "font"},
        {&cp::kSignatureFont, "font"},
        {&kRefusal, "picture", true, kRefusalX, kRefusalY},
        {&kStamp, "picture", true, cp::kStampX, cp::kStampY},
        {&office_art::kArrowCursor, "cursor"},
        {&office_art::kHandCursor, "cursor"},
        {&office_art::kWaitCursor, "cursor"},
    };
    for (int i = 0; i < 3; ++i) {
      u.push_back({&cp::kButtons[i], "picture", true, cp::kButtonAreas[i].x, cp::kButtonAreas[i].y});
      u.push_back({&kNotices[i], "picture", true, kNoticeX, kNoticeY});
    }
    for (const ResourceRef& r : PlayerSheetRefs()) u.push_back({&r, "picture", true, cp::kSheetX, cp::kSheetY});
    for (const ResourceRef& r : CoachSheetRefs()) u.push_back({&r, "picture", true, cp::kSheetX, cp::kSheetY});
    for (int club = 0; club < kClubCount; ++club) {
      u.push_back({&page::FaxLogo(club), "picture"});
      u.push_back({&page::FaxLogoPalette(club), "palette"});
    }
    const auto& strip = RoomStrip::ArtUses(3);
    u.insert(u.end(), strip.begin(), strip.end());
    return u;
  }();
  return uses;
}

// Loads every sheet frame, button and notice up front. Fonts and cursor visibility are set only
// when a display exists. The wait cursor stays until Render finds the block's lists loaded.
ContractNegotiationPanel::ContractNegotiationPanel() : PicturePanel(&kBackground, &kPalette), strip_(3) {
  for (size_t i = 0; i <= cp::kLastSheetFrame; ++i) {
    player_sheet_[i] = LoadImage(&PlayerSheetRefs()[i]);
    coach_sheet_[i] = LoadImage(&CoachSheetRefs()[i]);
  }
  for (size_t i = 0; i < 3; ++i) {
    buttons_[i] = LoadImage(&cp::kButtons[i]);
    notices_[i] = LoadImage(&kNotices[i]);
  }
  refusal_ = LoadImage(&kRefusal);
  stamp_ = LoadImage(&kStamp);
  if (g_display != nullptr) {
    writer_.SetFont(FontOf(g_display->AcquireResource(&cp::kFont)));
    signature_.SetFont(FontOf(g_display->AcquireResource(&cp::kSignatureFont)));
    g_display->SetCursorVisible(true);
  }
  cursors_.Use(PageCursors::kWait);
}

ContractNegotiationPanel::~ContractNegotiationPanel() = default;

// static_cast checks nothing, so the client must really be a NegotiationState.
void ContractNegotiationPanel::Attach(Actor* client) { block_ = static_cast<NegotiationState*>(client); }

// The user's logo, its colours put into the entries its pixels use.
void ContractNegotiationPanel::UseClubLogo() {
  const int club = g_league.block.header.user_club;
  if (club == logo_club_ || club >= kClubCount) return;
  logo_club_ = club;
  logo_ = LoadImage(&page::FaxLogo(club));
  page::CopyPaletteEntries(&page::FaxLogoPalette(club), kFirstLogoEntry, kLastLogoEntry, kLogoShift);
}

// True while a sheet shows or is still sliding. It puts the card on the right half and lets
// DrawUpper light the candidate's row.
bool ContractNegotiationPanel::SheetOpen() const { return sheet_ != Sheet::kNone || direction_ != kStill; }

void ContractNegotiationPanel::Render() {
  // Nothing is drawn until Attach has given a block whose lists are loaded.
  if (block_ == nullptr || block_->lists_loaded == 0) {
    cursors_.Use(PageCursors::kWait);
    return;
  }
  writer_.SetTarget(&Target());
  signature_.SetTarget(&Target());
  // The page is drawn whole every frame: the sheet slides over the strip,
  // and the lists, the card and the sheet change with nearly every click.
  ClearDrawn();
  PicturePanel::Render();
  DrawPage();
  if (refusal_shown_) page::Draw(refusal_, Target(), kRefusalX, kRefusalY, true);
  // StepSheet runs before ServeEvents, so an event raised at the end of a slide is served in the
  // same frame.
  StepSheet();
  ServeEvents();
  DrawSheet();
  DrawCard();
  // notice_ is 0 or a chunk number from 15 to 17.
  if (notice_ != 0) page::Draw(notices_[size_t(notice_ - 15)], Target(), kNoticeX, kNoticeY, true);
  // A pressed button is drawn for this one frame only.
  if (button_shown_ >= 0) {
    const HotArea& button = cp::kButtonAreas[button_shown_];
    page::Draw(buttons_[size_t(button_shown_)], Target(), button.x, button.y);
    button_shown_ = -1;
  }
  const auto& areas = np::Areas();
  // The area is found after drawing and kept in area_ for HandleInput and the next frame.
  area_ = FindHotArea(areas.data(), int(areas.size()), int16_t(page::PointerX()), int16_t(page::PointerY()));
  cursors_.Use(area_ >= np::kFirstRoom && area_ < np::kFirstRoom + 6 ? PageCursors::kHand : PageCursors::kArrow);
  // Typed keys are read only while talks are open and the sheet stands still.
  if (open_kind_ != 0 && direction_ == kStill) EnterOffer();
  HandleInput();
}

void ContractNegotiationPanel::DrawPage() {
  Image& target = Target();
  strip_.DrawStrip(target);
  target.FillRect(570, 420, 640, 440, 0);
  const int club = g_league.block.header.user_club;
  if (club < kClubCount) writer_.DrawColorTextCentered(ClubNicknameUpper(club), kNicknameX, kNicknameY, kNickname);
  DrawUpper();
  DrawLower();
}

// The group's abbreviation, then the name cut to the column; the chosen row takes the lit colour.
void ContractNegotiationPanel::DrawRow(int y, int group, const std::string& name, bool lit, int abbreviation_x) {
  const uint8_t colour = lit ? kLit : kText;
  writer_.DrawColorText(injury_report::GroupAbbreviation(group), abbreviation_x, y, colour);
  writer_.DrawColorText(Column(name), kNameColumnX, y, colour);
}

// Each category draws its caption in the left column and its list in the right column. The caption
// view shows the four choices with nothing beside them.
void ContractNegotiationPanel::DrawUpper() {
  const NegotiationState& b = *block_;
  if (upper_category_ == np::kCaptions) {
    for (int i = 0; i < 4; ++i) writer_.DrawColorText(np::Caption(i + 1), kCaptionX, kUpperY + kRowStep * i, kText);
    return;
  }
  // The highlighted place: the candidate on the sheet, else the selection.
  const int lit = SheetOpen() && candidate_ >= 0 && sheet_ != Sheet::kSigned ? candidate_ : selection_list_ == 1 ? selected_upper_ : -1;
  switch (upper_category_) {
    case np::kContracts: {
      writer_.DrawColorText(np::Caption(1), kCaptionX, kUpperY, kText);
      const auto rows = np::ContractRows(b, g_upper_scroll);
      for (size_t r = 0; r < rows.size(); ++r) {
        const PlayerRecord& p = b.club.players[b.unsigned_list[size_t(rows[r])]];
        DrawRow(kUpperY + kRowStep * int(r), p.Group(), p.name.Str(), rows[r] == lit, kAbbreviationX);
      }
      break;
    }
    case np::kPositions:
      writer_.DrawColorText(np::Caption(2), kCaptionX, kUpperY, kText);
      // position_page_ is the first group shown, so Caption(8 + position_page_ + r) names row r.
      for (int r = 0; r < np::kUpperRowCount && position_page_ + r < kPositionGroups; ++r) {
        writer_.DrawColorText(np::Caption(8 + position_page_ + r), kAbbreviationX, kUpperY + kRowStep * r, kText);
      }
      break;
    case np::kOffensePhilosophies:
    case np::kDefensePhilosophies: {
      const bool offense = upper_category_ == np::kOffensePhilosophies;
      writer_.DrawColorText(np::Caption(upper_category_), kCaptionX, kUpperY, kText);
      for (int r = 0; r < (offense ? 6 : 5); ++r) {
        writer_.DrawColorText(np::Caption((offense ? 23 : 29) + r), kAbbreviationX, kUpperY + kRowStep * r, kText);
      }
      break;
    }
    case np::kFreeAgents: {
      writer_.DrawColorText(np::Caption(2), kCaptionX, kUpperY, kText);
      // The second caption names the group whose free agents are listed.
      writer_.DrawColorText(np::Caption(8 + b.free_agent_page), kCaptionX, kUpperY + kRowStep, kText);
      for (int r = 0; r < np::kUpperRowCount; ++r) {
        const PlayerRecord* p = UpperPlayer(g_upper_scroll + r);
        if (p == nullptr) break;
        DrawRow(kUpperY + kRowStep * r, p->Group(), p->name.Str(), g_upper_scroll + r == lit, kAbbreviationX);
      }
      break;
    }
    case np::kOffenseCoaches:
    case np::kDefenseCoaches: {
      const bool offense = upper_category_ == np::kOffenseCoaches;
      writer_.DrawColorText(np::Caption(offense ? 3 : 4), kCaptionX, kUpperY, kText);
      writer_.DrawColorText(np::Caption(offense ? 23 + b.offense_coach_page : 29 + b.defense_coach_page),
                            kCaptionX, kUpperY + kRowStep, kText);
      for (int r = 0; r < np::kUpperRowCount; ++r) {
        const CoachRecord* c = UpperCoach(g_upper_scroll + r);
        if (c == nullptr) break;
        writer_.DrawColorText(Column(BuildPersonName(c->surname, c->initial)), kAbbreviationX,
                              kUpperY + kRowStep * r, g_upper_scroll + r == lit ? kLit : kText);
      }
      break;
    }
    default: break;
  }
}

// lower_category_ is 0 for the caption view or 5 to 7, the Caption index of the list chosen.
void ContractNegotiationPanel::DrawLower() {
  const NegotiationState& b = *block_;
  if (lower_category_ == 0) {
    for (int i = 0; i < 3; ++i) writer_.DrawColorText(np::Caption(5 + i), kCaptionX, kLowerY + kRowStep * i, kText);
    return;
  }
  writer_.DrawColorText(np::Caption(lower_category_), kCaptionX, kLowerY, kText);
  const int lit = selection_list_ == 2 ? selected_lower_ : -1;
  // Row 0 is the offensive coach and row 1 the defensive one. A row stays blank while that post is
  // vacant, but still keeps its place.
  if (lower_category_ == np::kOwnCoaches) {
    if (b.no_offense_coach == 0) {
      writer_.DrawColorText("OC", kAbbreviationX, kLowerY, lit == 0 ? kLit : kText);
      writer_.DrawColorText(Column(BuildPersonName(b.offense_coach.surname, b.offense_coach.initial)),
                            kNameColumnX, kLowerY, lit == 0 ? kLit : kText);
    }
    if (b.no_defense_coach == 0) {
      writer_.DrawColorText("DC", kAbbreviationX, kLowerY + kRowStep, lit == 1 ? kLit : kText);
      writer_.DrawColorText(Column(BuildPersonName(b.defense_coach.surname, b.defense_coach.initial)),
                            kNameColumnX, kLowerY + kRowStep, lit == 1 ? kLit : kText);
    }
    return;
  }
  for (int r = 0; r < np::kLowerRowCount; ++r) {
    const PlayerRecord* p = LowerPlayer(g_lower_scroll + r);
    if (p == nullptr) break;
    DrawRow(kLowerY + kRowStep * r, p->Group(), p->name.Str(), g_lower_scroll + r == lit, kLowerAbbreviationX);
  }
}

// category -1 means the board's current category. Contracts index unsigned_list by position. Free
// agents index the pool through the table of the current group, and an entry of kPoolPlayers or
// more is an empty slot. Any other category gives null, and so does a position past the end, which
// is how the scroll and click checks find the list's end.
const PlayerRecord* ContractNegotiationPanel::UpperPlayer(int position, int category) const {
  const NegotiationState& b = *block_;
  if (category < 0) category = upper_category_;
  if (position < 0) return nullptr;
  if (category == np::kContracts) {
    if (position >= kRosterSlots || b.unsigned_list[size_t(position)] >= kRosterSlots) return nullptr;
    return &b.club.players[b.unsigned_list[size_t(position)]];
  }
  if (category != np::kFreeAgents || b.free_agent_pool == nullptr || b.free_agent_page >= kPositionGroups ||
      position >= kFreeAgentTableRoom) {
    return nullptr;
  }
  const uint16_t entry = b.free_agents[b.free_agent_page][size_t(position)];
  return entry < kPoolPlayers ? &(*b.free_agent_pool)[entry] : nullptr;
}

// Reads the offensive or defensive side list of roster slots; null past kSideListRoom, for an
// empty slot, or when neither player list is chosen.
const PlayerRecord* ContractNegotiationPanel::LowerPlayer(int position) const {
  const NegotiationState& b = *block_;
  if (position < 0 || position >= kSideListRoom) return nullptr;
  const auto& list = lower_category_ == np::kOffensePlayers ? b.offense_list : b.defense_list;
  if (lower_category_ != np::kOffensePlayers && lower_category_ != np::kDefensePlayers) return nullptr;
  const uint8_t slot = list[size_t(position)];
  return slot < kRosterSlots ? &b.club.players[slot] : nullptr;
}

// Reads the coach table of the current philosophy page. An entry at or beyond the pool's count is
// empty and gives null, as do a missing pool and a page out of range.
const CoachRecord* ContractNegotiationPanel::UpperCoach(int position, int category) const {
  const NegotiationState& b = *block_;
  if (category < 0) category = upper_category_;
  const bool offense = category == np::kOffenseCoaches;
  if (!offense && category != np::kDefenseCoaches) return nullptr;
  const CoachPool* pool = offense ? b.offense_coach_pool.get() : b.defense_coach_pool.get();
  if (pool == nullptr || position < 0 || position >= kCoachPageRoom) return nullptr;
  const int page = offense ? b.offense_coach_page : b.defense_coach_page;
  if (page >= (offense ? kOffenseCoachPages : kDefenseCoachPages)) return nullptr;
  const uint8_t entry = offense ? b.offense_coach_pages[size_t(page)][size_t(position)]
                                : b.defense_coach_pages[size_t(page)][size_t(position)];
  return entry < pool->count ? &pool->coaches[entry] : nullptr;
}

// Uses sheet_kind_, the category stored when the talks opened, so the name does not depend on the
// board's category. An empty string comes back when the position names nobody.
std::string ContractNegotiationPanel::CandidateName() const {
  if (sheet_kind_ == np::kContracts || sheet_kind_ == np::kFreeAgents) {
    const PlayerRecord* p = UpperPlayer(candidate_, sheet_kind_);
    return p != nullptr ? p->name.Str() : std::string();
  }
  const CoachRecord* c = UpperCoach(candidate_, sheet_kind_);
  return c != nullptr ? BuildPersonName(c->surname, c->initial) : std::string();
}

// Each frame moves the sheet two frames, clamped at both ends. follow_up_ says what happens when a
// slide ends: 1 raises the signed event when sliding in and slides back in with 1 when sliding
// out; 3, at the end of a slide out, slides back in when the talks are over and otherwise raises
// the outcome event at once; 0 does nothing more.
void ContractNegotiationPanel::StepSheet() {
  if (direction_ == kSlidingIn) {
    frame_ = std::min(frame_ + 2, cp::kLastSheetFrame);
    if (frame_ == cp::kLastSheetFrame) {
      direction_ = kStill;
      sheet_ = Sheet::kEditing;
      // The figures come from the block when the sheet stands still, so it shows whatever the
      // block holds then.
      LoadEntries();
      if (block_->result == NegotiationResult::kTalksOver) outcome_event_ = true;
      if (follow_up_ == 1) signed_event_ = true;
      follow_up_ = 0;
    }
  } else if (direction_ == kSlidingOut) {
    frame_ = std::max(frame_ - 2, 0);
    if (frame_ == 0) {
      direction_ = kStill;
      sheet_ = Sheet::kNone;
      if (follow_up_ == 1) {
        SlideIn(1);
      } else if (follow_up_ == 3) {
        if (block_->result == NegotiationResult::kTalksOver) {
          SlideIn(0);
        } else {
          outcome_event_ = true;
        }
      }
    }
  }
}

// sheet_ stays kNone during the slide, so DrawSheet draws only the moving frame.
void ContractNegotiationPanel::SlideIn(int follow_up) {
  direction_ = kSlidingIn;
  frame_ = 0;
  follow_up_ = follow_up;
  sheet_ = Sheet::kNone;
}

// sheet_ keeps its state until frame 0 is reached, so SheetOpen stays true throughout the slide.
void ContractNegotiationPanel::SlideOut(int follow_up) {
  direction_ = kSlidingOut;
  frame_ = cp::kLastSheetFrame;
  follow_up_ = follow_up;
}

void ContractNegotiationPanel::LoadEntries() {
  years_ = block_->offered_years;
  salary_ = block_->offer;
  bonus_ = block_->bonus;
  CountDigits();
}

// Counts the digits of the field being typed, the bonus for field 2 and the salary otherwise. For
// example, 45000 gives 5, and 0 gives 0, so the caret sits at the start of the field.
void ContractNegotiationPanel::CountDigits() {
  const uint32_t figure = field_ == 2 ? bonus_ : salary_;
  digits_ = 0;
  for (uint32_t f = figure; f > 0; f /= 10) ++digits_;
}

// Signing copies the name and figures before ResetNegotiation zeroes the block's offer, bonus and
// years, then asks the block to sign the position and shows the signed sheet. An outcome is a
// counter offer, which slides the sheet back in for another round, or the end of the talks, which
// stamps the sheet.
void ContractNegotiationPanel::ServeEvents() {
  if (signed_event_) {
    signed_event_ = false;
    // The contract as signed stays on the sheet; the talks' figures go.
    signed_name_ = CandidateName();
    signed_years_ = block_->offered_years;
    signed_salary_ = block_->offer;
    signed_bonus_ = block_->bonus;
    const int position = candidate_;
    ResetNegotiation();
    g_upper_scroll = 0;
    talks_closed_ = true;
    negotiating_ = true;
    sheet_ = Sheet::kSigned;
    block_->sign_request = 1;
    block_->pending = position;
    talk_state_ = 0;
    open_kind_ = 0;  // nothing more is typed on a signed contract
  } else if (outcome_event_) {
    outcome_event_ = false;
    if (block_->result == NegotiationResult::kCounterOffer) {
      SlideIn(0);
    } else if (block_->result == NegotiationResult::kTalksOver) {
      sheet_ = Sheet::kEnded;
      open_kind_ = 0;
      talk_state_ = 0;
      talks_closed_ = true;
    }
  }
  if (offer_event_ || accept_event_) {
    button_shown_ = offer_event_ ? 0 : 1;
    offer_event_ = accept_event_ = false;
    // The follow-up is chosen from the result the block holds when the event is served: 1 for
    // signed, 3 otherwise.
    SlideOut(block_->result == NegotiationResult::kSigned ? 1 : 3);
  } else if (end_event_) {
    end_event_ = false;
    button_shown_ = 2;
    // The end button is shown even while the sheet slides; the stamp only comes when it stands
    // still.
    if (direction_ == kStill) {
      sheet_ = Sheet::kEnded;
      open_kind_ = 0;
      talk_state_ = 0;
      talks_closed_ = true;
    }
  }
}

// While sliding, only the current frame is drawn. A sheet at rest shows the logo centred on
// (kLogoX, kLogoY), then either the signed contract or the current figures with a blinking caret.
void ContractNegotiationPanel::DrawSheet() {
  const bool player = PlayerSheet();
  auto& frames = player ? player_sheet_ : coach_sheet_;
  if (direction_ != kStill) {
    page::Draw(frames[size_t(frame_)], Target(), cp::kSheetX, cp::kSheetY);
    return;
  }
  if (sheet_ == Sheet::kNone) return;
  page::Draw(frames[cp::kLastSheetFrame], Target(), cp::kSheetX, cp::kSheetY);
  UseClubLogo();
  if (const Image* logo = logo_ ? logo_->Get() : nullptr) {
    page::DrawShifted(logo_, Target(), kLogoX - logo->Width() / 2, kLogoY - logo->Height() / 2, kFirstLogoEntry,
                      kLastLogoEntry, kLogoShift);
  }
  if (sheet_ == Sheet::kSigned) {
    writer_.DrawColorTextCentered(signed_name_, kNameX, kNameY, cp::kInk);
    signature_.DrawColorTextCentered(np::CandidateSignature(signed_name_), kSignatureX, kCandidateSignatureY, cp::kInk);
    writer_.DrawColorText(std::to_string(signed_years_), kYearsX, kFiguresY, cp::kInk);
    writer_.DrawColorText(std::to_string(signed_salary_), kSalaryX, kSalaryY, cp::kInk);
    if (signed_bonus_ != 0) writer_.DrawColorText(std::to_string(signed_bonus_), kBonusX, kBonusY, cp::kInk);
    std::string manager = g_league.block.header.gm_name.Str();
    // Capitalises the first letter of each word among the first 10 characters, so "john doe" signs
    // as "John Doe".
    for (size_t i = 0; i < manager.size() && i < 10; ++i) {
      if (i == 0 || manager[i - 1] == ' ') manager[i] = ToUpper(manager[i]);
    }
    signature_.DrawColorTextCentered(manager, kSignatureX, kManagerSignatureY, cp::kInk);
    return;
  }
  writer_.DrawColorTextCentered(CandidateName(), kNameX, kNameY, cp::kInk);
  if (years_ != 0) writer_.DrawNumber(years_, kYearsX, kFiguresY, cp::kInk);
  if (salary_ != 0) writer_.DrawNumber(int32_t(salary_), kSalaryX, kSalaryY, cp::kInk);
  // Coach sheets show no bonus.
  if (bonus_ != 0 && player) writer_.DrawNumber(int32_t(bonus_), kBonusX, kBonusY, cp::kInk);
  if (sheet_ == Sheet::kEnded) {
    page::Draw(stamp_, Target(), cp::kStampX, cp::kStampY);
    return;
  }
  if (open_kind_ == 0) return;
  // The caret shows for the first cp::kBlinkOn frames of every cp::kBlinkPeriod.
  if (++g_blink >= cp::kBlinkPeriod) g_blink = 0;
  if (g_blink >= cp::kBlinkOn) return;
  switch (field_) {
    // The years caret moves one digit right once a year is typed; the salary and bonus carets
    // follow their digits.
    case 0: writer_.DrawColorText("$", kYearsX + (years_ != 0 ? cp::kDigitWidth : 0), kFiguresY, cp::kInk); break;
    case 1: writer_.DrawColorText("$", kSalaryX + cp::kDigitWidth * digits_, kSalaryY, cp::kInk); break;
    default: writer_.DrawColorText("$", kBonusCaretX + cp::kDigitWidth * digits_, kBonusY, cp::kInk); break;
  }
}

// card_mode_ is 0 for no card, 1 or 2 for a player card on that page, 3 or 4 for a coach from the
// upper board, and 5 for one of the club's own coaches. The card goes on the right half while a
// sheet is open, side 0 for DrawPlayer and side 2 for DrawCoach.
void ContractNegotiationPanel::DrawCard() {
  if (card_mode_ == 0) {
    // The card's colours share entries with the lit room button: the
    // room's own come back when the card goes.
    if (card_coloured_) page::CopyPaletteEntries(&kPalette, kFirstCardColour, kLastCardColour);
    card_coloured_ = false;
    return;
  }
  card_coloured_ = true;
  const NegotiationState& b = *block_;
  const bool right = SheetOpen();
  if (card_mode_ == 1 || card_mode_ == 2) {
    const PlayerRecord* p = nullptr;
    if (selection_list_ == 1) {
      p = UpperPlayer(selected_upper_);
    } else if (selection_list_ == 2) {
      p = LowerPlayer(selected_lower_);
    }
    if (p != nullptr) card_.DrawPlayer(card_page_, *p, right ? 0 : 1);
    return;
  }
  const CoachRecord* c = nullptr;
  if (card_mode_ == 5) {
    // selected_lower_ 0 is the offensive coach's row; any other value is the defensive coach's.
    c = selected_lower_ == 0 ? &b.offense_coach : &b.defense_coach;
  } else {
    c = UpperCoach(selected_upper_);
  }
  if (c != nullptr) card_.DrawCoach(right ? 2 : 1, *c);
}

// Clears the block's talk figures and the panel's typing state and drops the selection.
// candidate_, sheet_ and open_kind_ are left to the caller.
void ContractNegotiationPanel::ResetNegotiation() {
  NegotiationState& b = *block_;
  b.result = NegotiationResult::kNone;
  b.bonus = 0;
  b.offer = 0;
  b.last_counter_offer = 0;
  b.last_counter_years = 0;
  b.offered_years = 0;
  b.round = 0;
  talk_state_ = 0;
  field_ = 0;
  bonus_ = 0;
  negotiating_ = false;
  selection_list_ = 0;
  talks_closed_ = false;
  salary_ = 0;
  years_ = 0;
  digits_ = 0;
  offer_event_ = accept_event_ = end_event_ = false;
}

// Reads at most one key per frame, and any key marks the talks as started. In the years field a
// digit from 1 to the year limit sets the years and moves to the salary, which starts from the
// block's offer; for a coach '4' is refused, since the limit there is '3'.
void ContractNegotiationPanel::EnterOffer() {
  const uint8_t c = page::TypedKey();
  if (c == 0) return;
  NegotiationState& b = *block_;
  talk_state_ = 1;
  if (field_ == 0) {
    const int most = PlayerTalks() ? kPlayerYears : kCoachYears;
    if (c >= '1' && c <= '0' + most) {
      years_ = c - '0';
      b.offered_years = years_;
      field_ = 1;
      salary_ = b.offer;
      CountDigits();
    }
    return;
  }
  uint32_t& figure = field_ == 1 ? salary_ : bonus_;
  // Coach figures may have up to eight digits.
  const uint32_t largest = PlayerTalks() ? kLargestPlayerFigure : 99999999u;
  if (c >= '0' && c <= '9') {
    np::AppendDigit(figure, digits_, c - '0', largest);
  } else if (c == key::kBackspace) {
    if (digits_ > 0) {
      figure /= 10;
      --digits_;
    }
  } else if (c == key::kTab) {
    if (field_ == 1 && PlayerTalks()) {
      field_ = 2;
      CountDigits();
    } else {
      field_ = 0;
      years_ = 0;
      b.offered_years = 0;
    }
    return;
  } else if (c == key::kEnter) {
    MakeOffer();
    return;
  } else {
    return;
  }
  (field_ == 1 ? b.offer : b.bonus) = figure;
}

// An offer needs open talks that are not closed and nonzero salary and years. talk_state_ 2 then
// enables Accept and End Talks.
void ContractNegotiationPanel::MakeOffer() {
  NegotiationState& b = *block_;
  if (!negotiating_ || talks_closed_ || b.offer == 0 || b.offered_years == 0) return;
  b.pending = candidate_;
  b.new_talks = 1;
  talk_state_ = 2;
  offer_event_ = true;
}

// Hides the card, clears the block's figures, stores the kind, the category and the candidate's
// position, and starts the sheet sliding in.
void ContractNegotiationPanel::OpenTalks(int kind, int position, int row) {
  NegotiationState& b = *block_;
  card_mode_ = 0;
  bonus_ = 0;
  b.offered_years = 0;
  b.bonus = 0;
  b.result = NegotiationResult::kNone;
  b.offer = 0;
  b.round = 0;
  b.kind = CandidateKind(upper_category_);
  open_kind_ = kind;
  sheet_kind_ = upper_category_;
  candidate_ = position;
  clicked_row_ = row;
  years_ = 0;
  salary_ = 0;
  field_ = 0;
  digits_ = 0;
  talk_state_ = 0;
  SlideIn(0);
  negotiating_ = true;
}

// Only one click is handled per frame, and a left click takes precedence over a right click.
void ContractNegotiationPanel::HandleInput() {
  const int x = page::PointerX();
  const int y = page::PointerY();
  if (page::Clicked(InputState::kLeft)) {
    LeftClick(area_, y);
  } else if (page::Clicked(InputState::kRight)) {
    RightClick(area_, x, y);
  }
}

// Room buttons are ignored during talks. While the block's unsigned flag is set, only the third
// room can be chosen; any other shows the refusal, but only when nothing is selected and the sheet
// stands still.
void ContractNegotiationPanel::LeftClick(int area, int y) {
  NegotiationState& b = *block_;
  if (area >= np::kFirstRoom && area < np::kFirstRoom + 6) {
    if (negotiating_) return;
    const int room = area - np::kFirstRoom + 1;
    if (b.unsigned_flag_copy != 0 && room != 3) {
      if (selection_list_ == 0 && direction_ == kStill) refusal_shown_ = true;
      return;
    }
    b.room_choice = uint16_t(room);
    cursors_.Use(PageCursors::kWait);
    return;
  }
  if (area >= np::kFirstUpperCaption && area < np::kFirstUpperCaption + 4) {
    // A category is only chosen from the caption view; its number is the caption's index plus one.
    if (upper_category_ != np::kCaptions) return;
    upper_category_ = area - np::kFirstUpperCaption + 1;
    if (upper_category_ == np::kContracts) card_mode_ = 0;
    return;
  }
  switch (area) {
    case np::kUpperBack:
      if (negotiating_) return;
      // Back goes up one level: from free agents to positions, from coaches to philosophies, and
      // from anything else to the captions.
      upper_category_ = upper_category_ == np::kFreeAgents        ? np::kPositions
                        : upper_category_ == np::kOffenseCoaches  ? np::kOffensePhilosophies
                        : upper_category_ == np::kDefenseCoaches  ? np::kDefensePhilosophies
                                                                  : np::kCaptions;
      card_mode_ = 0;
      g_upper_scroll = 0;
      position_page_ = 0;
      b.offense_coach_page = 0;
      b.defense_coach_page = 0;
      selection_list_ = 0;
      return;
    case np::kUpperDown:
      if (negotiating_) return;
      switch (upper_category_) {
        case np::kContracts: {
          // Scroll to the second entry shown while a ninth one follows.
          const auto rows = np::ContractRows(b, g_upper_scroll);
          if (rows.size() == size_t(np::kUpperRowCount) &&
              !np::ContractRows(b, rows.back() + 1).empty()) {
            g_upper_scroll = rows[1];
          }
          break;
        }
        // Positions scroll by group, up to a first group of 7.
        case np::kPositions: position_page_ = std::min(position_page_ + 1, 7); break;
        case np::kFreeAgents:
          if (UpperPlayer(g_upper_scroll + np::kUpperRowCount) != nullptr) ++g_upper_scroll;
          break;
        case np::kOffenseCoaches:
        case np::kDefenseCoaches:
          if (UpperCoach(g_upper_scroll + np::kUpperRowCount) != nullptr) ++g_upper_scroll;
          break;
        default: break;
      }
      return;
    case np::kUpperUp:
      // Up also works during talks. For contracts it walks back past empty positions, stopping at
      // 0.
      if (upper_category_ == np::kContracts) {
        // Back to the entry before the first shown.
        int p = g_upper_scroll - 1;
        while (p > 0 && b.unsigned_list[size_t(p)] >= kRosterSlots) --p;
        g_upper_scroll = std::max(p, 0);
      } else {
        g_upper_scroll = std::max(g_upper_scroll - 1, 0);
      }
      if (upper_category_ == np::kPositions) position_page_ = std::max(position_page_ - 1, 0);
      return;
    case np::kUpperRows: {
      if (negotiating_) return;
      const int row = (y - kUpperY) / kRowStep;
      if (row < 0 || row >= np::kUpperRowCount) return;
      switch (upper_category_) {
        case np::kPositions:
          // position_page_ moves to the chosen group, so Back returns to a list starting at it.
          if (position_page_ + row < kPositionGroups) {
            b.free_agent_page = uint16_t(position_page_ + row);
            position_page_ += row;
            upper_category_ = np::kFreeAgents;
            g_upper_scroll = 0;
          }
          return;
        case np::kOffensePhilosophies:
          if (row < 6) {
            b.offense_coach_page = uint8_t(row);
            upper_category_ = np::kOffenseCoaches;
            g_upper_scroll = 0;
          }
          return;
        case np::kDefensePhilosophies:
          if (row < 5) {
            b.defense_coach_page = uint8_t(row);
            upper_category_ = np::kDefenseCoaches;
            g_upper_scroll = 0;
          }
          return;
        default: break;
      }
      // For contracts the row maps to the position ContractRows shows there; other lists are
      // indexed by scroll plus row.
      int position = g_upper_scroll + row;
      if (upper_category_ == np::kContracts) {
        const auto rows = np::ContractRows(b, g_upper_scroll);
        if (size_t(row) >= rows.size()) return;
        position = rows[size_t(row)];
      }
      notice_ = 0;
      switch (upper_category_) {
        case np::kContracts:
          if (UpperPlayer(position) != nullptr && talk_state_ == 0) OpenTalks(kOwnPlayerTalks, position, row);
          break;
        case np::kFreeAgents:
          if (UpperPlayer(position) == nullptr || talk_state_ != 0) break;
          if (b.roster_size < kFullRoster) {
            OpenTalks(kFreeAgentTalks, position, row);
          } else {
            notice_ = 17;
          }
          break;
        case np::kOffenseCoaches:
          if (UpperCoach(position) == nullptr) break;
          // A coach can only be talked to while that post is vacant; otherwise notice 15 or 16 is
          // shown.
          if (b.no_offense_coach != 0) {
            OpenTalks(kOffenseCoachTalks, position, row);
          } else {
            notice_ = 15;
          }
          break;
        case np::kDefenseCoaches:
          if (UpperCoach(position) == nullptr) break;
          if (b.no_defense_coach != 0) {
            OpenTalks(kDefenseCoachTalks, position, row);
          } else {
            notice_ = 16;
          }
          break;
        default: break;
      }
      return;
    }
    case np::kOffer:
      MakeOffer();
      return;
    case np::kAccept:
      // Accept answers an offer already made: it takes the block's bonus and asks the block to
      // settle on the same candidate.
      if (direction_ != kStill || talk_state_ != 2) return;
      bonus_ = b.bonus;
      b.pending = candidate_;
      b.new_talks = 1;
      talk_state_ = 1;
      accept_event_ = true;
      return;
    case np::kEndTalks:
      // The talks end at once in the block; the stamp follows when ServeEvents serves the event.
      if (direction_ != kStill || talk_state_ != 2) return;
      b.pending = candidate_;
      b.result = NegotiationResult::kTalksOver;
      negotiating_ = false;
      talk_state_ = 1;
      end_event_ = true;
      return;
    // Clicking the years clears them, so salary and bonus can't be typed until a year is entered
    // again.
    case np::kYearsField:
      if (!negotiating_ || talks_closed_) return;
      field_ = 0;
      b.offered_years = 0;
      years_ = 0;
      return;
    case np::kSalaryField:
    case np::kBonusField:
      if (!negotiating_ || talks_closed_ || years_ == 0) return;
      if (area == np::kBonusField && !PlayerTalks()) return;
      // The fields are reloaded from the block before switching, so the caret counts the digits of
      // the figure shown.
      LoadEntries();
      field_ = area == np::kSalaryField ? 1 : 2;
      CountDigits();
      return;
    default: break;
  }
  if (area >= np::kFirstLowerCaption && area < np::kFirstLowerCaption + 3) {
    // A lower list is only chosen from the caption view while no talks are started or closed.
    if (lower_category_ == 0 && !talks_closed_ && talk_state_ == 0) lower_category_ = area - np::kFirstLowerCaption + 5;
    return;
  }
  if (area == np::kLowerBack) {
    if (talks_closed_ || talk_state_ != 0) return;
    lower_category_ = 0;
    g_lower_scroll = 0;
    card_mode_ = 0;
    if (selection_list_ == 2) selection_list_ = 0;
    return;
  }
  if (area == np::kLowerDown) {
    if ((lower_category_ == np::kOffensePlayers || lower_category_ == np::kDefensePlayers) &&
        LowerPlayer(g_lower_scroll + np::kLowerRowCount) != nullptr) {
      ++g_lower_scroll;
    }
    return;
  }
  if (area == np::kLowerUp) {
    g_lower_scroll = std::max(g_lower_scroll - 1, 0);
    return;
  }
  if (area != 0) return;
  // Empty space: a closed sheet, or one with nothing offered, goes away.
  const bool sheet_in_place = direction_ == kStill && sheet_ != Sheet::kNone;
  if (sheet_in_place && selection_list_ == 0 && (talks_closed_ || (years_ == 0 && b.round == 0))) {
    ResetNegotiation();
    SlideOut(0);
    open_kind_ = 0;
    candidate_ = -1;
  } else if (selection_list_ != 0) {
    selection_list_ = 0;
    card_mode_ = 0;
    if (talks_closed_ && sheet_in_place) {
      ResetNegotiation();
      SlideOut(0);
      open_kind_ = 0;
      candidate_ = -1;
    }
  }
  notice_ = 0;
  refusal_shown_ = false;
}

void ContractNegotiationPanel::RightClick(int area, int x, int y) {
  // Right clicks are ignored while the sheet slides and after the talks close.
  if (direction_ != kStill || talks_closed_) return;
  const NegotiationState& b = *block_;
  if (card_mode_ == 1 || card_mode_ == 2) {
    // The card's page tab is the column at x 602-621 when the card is on the right, else 301-322.
    // Page 1's lower tab (y 261-425) turns to page 2, and page 2's upper tab (y 67-231) turns
    // back.
    const bool column = SheetOpen() ? Inside(x, 602, 621) : Inside(x, 301, 322);
    if (column && card_page_ == 1 && Inside(y, 261, 425)) {
      card_page_ = 2;
      card_mode_ = 2;
      return;
    }
    if (column && card_page_ == 2 && Inside(y, 67, 231)) {
      card_page_ = 1;
      card_mode_ = 1;
      return;
    }
  }
  if (area == np::kUpperRows) {
    const int row = (y - kUpperY) / kRowStep;
    if (row < 0 || row >= np::kUpperRowCount) return;
    int position = g_upper_scroll + row;
    if (upper_category_ == np::kContracts) {
      const auto rows = np::ContractRows(b, g_upper_scroll);
      if (size_t(row) >= rows.size()) return;
      position = rows[size_t(row)];
    }
    switch (upper_category_) {
      case np::kContracts:
      case np::kFreeAgents:
        // A click on an empty player row hides the card; one on an empty coach row leaves it.
        if (UpperPlayer(position) == nullptr) {
          card_mode_ = 0;
          return;
        }
        selected_upper_ = position;
        selection_list_ = 1;
        // A player card opens on the page last shown.
        card_mode_ = card_page_;
        return;
      case np::kOffenseCoaches:
      case np::kDefenseCoaches:
        if (UpperCoach(position) == nullptr) return;
        selected_upper_ = position;
        selection_list_ = 1;
        card_mode_ = upper_category_ == np::kOffenseCoaches ? 3 : 4;
        return;
      default: return;
    }
  }
  if (area == np::kLowerRows) {
    // Rows below the list are caught by LowerPlayer, which gives null past the side list's room.
    const int row = (y - kLowerY) / kRowStep;
    if (row < 0) return;
    if (lower_category_ == np::kOffensePlayers || lower_category_ == np::kDefensePlayers) {
      if (LowerPlayer(g_lower_scroll + row) == nullptr) {
        card_mode_ = 0;
        return;
      }
      selected_lower_ = g_lower_scroll + row;
      selection_list_ = 2;
      card_mode_ = card_page_;
      return;
    }
    // Only a coach who holds the post can be shown, row 0 offensive and row 1 defensive.
    if (lower_category_ == np::kOwnCoaches && row <= 1 &&
        (row == 0 ? b.no_offense_coach == 0 : b.no_defense_coach == 0)) {
      selected_lower_ = row;
      selection_list_ = 2;
      card_mode_ = 5;
      return;
    }
    card_mode_ = 0;
  }
}

}  // namespace hm
