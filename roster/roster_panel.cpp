/*
 * Runs the roster page: a scrolled list of the user club's offence or defence players, a ratings
 * or contract card for the chosen one, release and inactive commands, and the rules that hold the
 * user on the page until the roster meets the cut-day, active and cap limits. The constructor
 * reads the team, ranks it by position, writes it back and rebuilds the depth chart, then loads
 * the pictures. Render handles one command per frame and dispatches to helpers that share side_,
 * first_row_, selected_, card_kind_ and the entry event. The page swaps among the main, release,
 * message and card button lists, and SetTabStates and MarkRows do nothing unless the main list is
 * set. The roster itself is one static shared by every instance.
 */
#include "roster/roster_panel.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/display.h"
#include "framework/log.h"
#include "league/front_office_data.h"
#include "league/league_tables.h"
#include "league/player_ratings.h"
#include "league/record_file.h"
#include "office/office_art.h"
#include "office/page_art.h"
#include "playbook/depth_chart.h"
#include "playbook/playbook_art.h"

namespace hm {

namespace rp = roster_page;

namespace {

constexpr char kRosterPak[] = "game/win95/art/roster.pak";
constexpr char kFacesPak[] = "game/win95/art/plyrpics.pak";
// kRefs[i] names chunk i of the roster pack, so the chunk numbers below index it directly; Def
// keeps pointers into it.
const std::array<ResourceRef, 42> kRefs = page::ChunkRefs<42>(kRosterPak);
const std::array<ResourceRef, 30> kFaceRefs = page::ChunkRefs<30>(kFacesPak);
constexpr int kPalette = 16;
// Entry ranges of this palette are copied into the shown palette before each face is drawn; see
// Painter.
constexpr int kFacePalette = 41;
constexpr uint16_t kNoCommand = nav_bar::kNoCommand;

// The pictures the page loads (the rest of the pack's chunks are the
// palettes and the pictures other pages show).
constexpr std::array<int, 17> kPictures = {0, 2, 3, 5, 6, 12, 13, 14, 15, 37, 19, 20, 38, 22, 33, 34, 40};

// Chunks and places.
constexpr int kListPage = 0;
constexpr int kListX = 30, kListY = 61;
constexpr int kDefenceOn = 2, kDefenceOff = 3, kOffenceOn = 5, kOffenceOff = 6;
constexpr int kDefenceTabX = 188, kOffenceTabX = 42, kTabY = 88;
constexpr int kPlayerCardBack = 12, kContractCardBack = 13;
constexpr int kCardX = 335, kCardY = 61;
constexpr int kShade = 14, kGain = 15, kBar = 37;
constexpr int kHurt = 19, kInactiveMark = 20, kNoContract = 38;
constexpr int kReleaseBox = 22, kMessageBox = 34;
constexpr int kBoxX = 176, kBoxY = 197;
constexpr int kCapWarning = 33;
constexpr int kCapWarningX = 30, kCapWarningY = 413;
constexpr int kStockFace = 40;

// The list's rows.
constexpr int kRowY = 114;
// Row i of the list is written at kRowY + 12*i; its button sits one pixel higher, at 113 + 12*i.
constexpr int kRowStep = 12;
constexpr int kHurtX = 55, kInactiveX = 68, kNoContractX = 44, kTextX = 77;
// The cap room and the counter.
constexpr int kCapBoxX1 = 43, kCapBoxY1 = 430, kCapBoxX2 = 167, kCapBoxY2 = 441;
constexpr uint8_t kCapBoxColour = 16;
constexpr int kCapX = 44, kCapY = 431;
constexpr uint8_t kOverCapColour = 18;
constexpr int kCounterX = 178, kCounterY = 72;
// The boxes' texts.
constexpr int kBoxTextX = 216;

// Day events 40, 41 and 42 are the three cut days, and CheckLeave gives each its own roster limit.
constexpr int kCutDayFirst = 40;
constexpr int kCutDayLast = 42;
// Outside the cut days, the active-player limit applies only in weeks 4 to 24, inclusive.
constexpr int kFirstSeasonWeek = 4;
constexpr int kLastSeasonWeek = 24;

// normal and highlighted are chunk numbers turned into pointers into kRefs; a state of 1 starts
// the button lit.
NavBarButtonDef Def(int16_t kind, uint16_t command, int x, int y, int normal, int highlighted, uint8_t state = 0) {
  return {kind, int16_t(command), int16_t(x), int16_t(y), state, &kRefs[size_t(normal)], &kRefs[size_t(highlighted)]};
}

// Built once: the standard bar without its final entry, then this page's buttons, then an empty
// entry ending the list. SetTabStates and MarkRows reach these buttons by fixed index, so the
// order must stay as it is.
const std::vector<NavBarButtonDef>& MainList() {
  static const std::vector<NavBarButtonDef> list = [] {
    std::vector<NavBarButtonDef> l(nav_bar::StandardBar().begin(), nav_bar::StandardBar().end() - 1);
    l[2].normal = &kRefs[1];
    l[2].highlighted = &kRefs[1];
    l.push_back(Def(0, rp::kDefenceTab, kDefenceTabX, kTabY, kDefenceOff, kDefenceOn));
    // The offence tab starts lit.
    l.push_back(Def(0, rp::kOffenceTab, kOffenceTabX, kTabY, kOffenceOff, kOffenceOn, 1));
    // Each row button's command is kFirstRow plus its row, so RowClick recovers the row by
    // subtraction.
    for (int k = 0; k < rp::kRows; ++k) l.push_back(Def(0, uint16_t(rp::kFirstRow + k), 43, 113 + kRowStep * k, 8, 9));
    l.push_back(Def(0, rp::kPreviousRow, 230, 425, 30, 29));
    l.push_back(Def(0, rp::kNextRow, 195, 425, 17, 18));
    l.push_back(Def(0, rp::kRelease, 42, 448, 25, 26));
    l.push_back(Def(0, rp::kInactive, 162, 448, 27, 28));
    l.push_back({});
    return l;
  }();
  return list;
}

const std::array<NavBarButtonDef, 3>& DialogList() {
  static const std::array<NavBarButtonDef, 3> list = {Def(0, rp::kYes, 185, 309, 31, 32),
                                                      Def(0, rp::kNo, 366, 309, 23, 24), NavBarButtonDef{}};
  return list;
}
const std::array<NavBarButtonDef, 2>& MessageList() {
  static const std::array<NavBarButtonDef, 2> list = {Def(0, rp::kOk, 273, 309, 35, 35), NavBarButtonDef{}};
  return list;
}
const std::array<NavBarButtonDef, 2>& CardList() {
  static const std::array<NavBarButtonDef, 2> list = {Def(0, rp::kSwitchCard, 490, 128, 11, 11), NavBarButtonDef{}};
  return list;
}

bool IsCutDay(int event) { return event >= kCutDayFirst && event <= kCutDayLast; }

// These commands leave the page, so Render routes them through LeaveAllowed instead of Refresh.
bool IsLeaveCommand(uint16_t command) {
  switch (command) {
    case nav_bar::kLeaveComputer:
    case nav_bar::kGamePlan:
    case nav_bar::kStadium:
    case nav_bar::kComputerDepthChart:
    case nav_bar::kGameResults:
      return true;
    default:
      return command >= 1 && command <= 7;
  }
}

void Warn(const std::string& what, const std::string& why) { LogWarning("roster page: " + what + ": " + why); }

}  // namespace

// --- the rules ------------------------------------------------------------------

rp::Leave rp::CheckLeave(const LeaveFacts& f) {
  // A computer-managed roster is never held. On a cut day, that day's player limit is checked
  // first; on the last cut day the active limit and then the payroll follow, so an oversized
  // roster reports kRosterSize before any cap problem. For example, event 41 with 58 players
  // exceeds 57 and is refused.
  if (f.computer_manages) return Leave::kAllowed;
  if (IsCutDay(f.event)) {
    static constexpr int kLimits[3] = {65, 57, 53};
    if (f.players > kLimits[f.event - kCutDayFirst]) return Leave::kRosterSize;
    if (f.event == kCutDayLast) {
      if (f.active > kMaxActive) return Leave::kRosterSize;
      if (f.payroll > kSalaryCapLimit) return Leave::kSalaryCap;
    }
    return Leave::kAllowed;
  }
  if (f.week >= kFirstSeasonWeek && f.week <= kLastSeasonWeek && f.active > kMaxActive) {
    return Leave::kActivePlayers;
  }
  return Leave::kAllowed;
}

// Each line is written at x kBoxTextX at its own y; events without a reminder give an empty list,
// which Refresh takes as no message.
std::vector<rp::Line> rp::ReminderLines(int event) {
  switch (event) {
    case 40: return {{"YOU MUST REDUCE ", 217}, {"YOUR ROSTER TO", 232}, {"65 PLAYERS.", 248}};
    case 41: return {{"YOU MUST REDUCE ", 217}, {"YOUR ROSTER TO", 232}, {"57 PLAYERS.", 248}};
    case 42:
      return {{"YOU MUST REDUCE ", 217},
              {"YOUR ROSTER TO", 232},
              {"53 PLAYERS. ONLY", 248},
              {"45 PLAYERS MAY BE", 264},
              {"ACTIVE.", 280}};
    case kCapRefused: return {{"YOU MUST REDUCE ", 217}, {"TEAM SALARY CAP.", 232}};
    default: return {};
  }
}

// On a cut day the counter shows limit and count, so event 41 with 60 players gives "57-60"; on
// other days it shows only the count.
std::string rp::CounterText(int day_event, int players) {
  switch (day_event) {
    case 40: return "65-" + std::to_string(players);
    case 41: return "57-" + std::to_string(players);
    case 42: return "53-" + std::to_string(players);
    default: return std::to_string(players);
  }
}

// Keeps the window full after a row is removed: a window that would run past the list is pulled
// back to end on the last player, and a list that fits the window starts at row 0. The second
// check also stops the first from going negative.
int rp::FirstRowAfterRelease(int first_row, int count) {
  if (first_row + kRows > count) first_row = count - kRows;
  if (count <= kRows) first_row = 0;
  return first_row;
}

// --- the page ---------------------------------------------------------------------

const std::vector<ArtUse>& RosterPanel::ArtUses() {
  // Lists every resource the page uses; placed pictures carry the point they are drawn at.
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {{&kRefs[kPalette], "palette"},
                             {&kRefs[kFacePalette], "palette"},
                             {&playbook_art::kNormalFont, "font"},
                             {&office_art::kArrowCursor, "cursor"}};
    const std::array<std::pair<int, std::pair<int, int>>, 9> placed = {{
        {kListPage, {kListX, kListY}},
        {kPlayerCardBack, {kCardX, kCardY}},
        {kContractCardBack, {kCardX, kCardY}},
        {kReleaseBox, {kBoxX, kBoxY}},
        {kMessageBox, {kBoxX, kBoxY}},
        {kCapWarning, {kCapWarningX, kCapWarningY}},
        {kDefenceOn, {kDefenceTabX, kTabY}},
        {kOffenceOn, {kOffenceTabX, kTabY}},
        {kStockFace, {roster_card::kFaceX, roster_card::kFaceY}},
    }};
    for (const auto& [chunk, at] : placed) u.push_back({&kRefs[size_t(chunk)], "picture", true, at.first, at.second});
    for (int chunk : {1, 3, 6, 8, 9, 11, 14, 15, 17, 18, 19, 20, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 35, 37, 38}) {
      u.push_back({&kRefs[size_t(chunk)], "picture"});
    }
    for (const ResourceRef& ref : kFaceRefs) u.push_back({&ref, "picture"});
    return u;
  }();
  return uses;
}

// One roster for the whole run, shared by every RosterPanel; Refresh and ToggleInactive reload it
// in place.
Roster& RosterPanel::TheRoster() {
  static Roster roster;
  return roster;
}

// Construction changes the league files: the payroll is recomputed, the team is ranked by position
// and written back, and the depth chart is then rebuilt. Each failure is only logged, and a failed
// read leaves loaded_ false.
RosterPanel::RosterPanel() : ComputerPagePanel(MainList().data(), &kRefs[kPalette]) {
  if (g_display != nullptr) Writer().SetFont(FontOf(g_display->AcquireResource(&playbook_art::kNormalFont)));
  const int club = g_league.block.header.user_club;
  std::string why;
  FrontOfficeData money;
  if (!money.ComputePayroll(&why)) Warn("the payroll", why);
  // entry_event_ drives the reminder and is changed by OK and by refused leaves, while
  // entry_event_copy_ keeps the event the page opened on for the leave rules.
  entry_event_ = g_league.block.header.last_event_code.Get();
  entry_event_copy_ = entry_event_;
  Roster& roster = TheRoster();
  loaded_ = roster.ReadTeam(club, roster.club, &why);
  if (loaded_) {
    RankPlayersByPosition(roster.club.players);
    if (!WriteTeamRecord(club, roster.club, &why)) Warn("the team file", why);
    if (!RebuildDepthChart(club, &why)) Warn("the depth chart", why);
  } else {
    Warn("the team file", why);
  }
  // Only the chunks listed in kPictures are loaded.
  for (int chunk : kPictures) pictures_[size_t(chunk)] = LoadImage(&kRefs[size_t(chunk)]);
  for (size_t i = 0; i < faces_.size(); ++i) faces_[i] = LoadImage(&kFaceRefs[i]);
}

RosterPanel::~RosterPanel() = default;

// side_ 1 is the offence list; any other value is the defence list.
const std::vector<RosterListEntry>& RosterPanel::ShownList() const {
  return side_ == 1 ? TheRoster().offense : TheRoster().defense;
}

void RosterPanel::Write(const std::string& text, int x, int y, uint8_t colour) {
  Writer().SetTarget(&Target());
  Writer().DrawColorText(text, x, y, colour);
}

// Returns -1 when the current list has no such button, for instance kSwitchCard while no card list
// is set.
int RosterPanel::FindButton(uint16_t command) {
  for (int i = 0; i < ButtonCount(); ++i) {
    if (Button(i).command == command) return i;
  }
  return -1;
}

void RosterPanel::UseMainList() { SetPageButtons(MainList().data(), nullptr); }

// Does nothing under the dialog or message lists, which have fewer buttons. Button 9 is lit on the
// defence side and button 10 on the offence side.
void RosterPanel::SetTabStates() {
  if (ButtonCount() < rp::kMainButtons) return;
  Button(9).state = side_ == 1 ? 0 : 1;
  Button(10).state = side_ == 1 ? 1 : 0;
}

// Only the chosen row, when it is on show, is lit.
void RosterPanel::MarkRows() {
  if (ButtonCount() < rp::kMainButtons) return;
  // For example, selected_ 12 with first_row_ 10 lights row button 2; a selection scrolled out of
  // the window gives an index outside the rows, so none is lit.
  const int lit = selected_ == rp::kNone ? -1 : rp::kFirstRowButton + selected_ - first_row_;
  for (int k = 0; k < rp::kRows; ++k) Button(rp::kFirstRowButton + k).state = rp::kFirstRowButton + k == lit ? 1 : 0;
}

void RosterPanel::DrawTabs() {
  DrawPicture(Chunk(side_ == 1 ? kOffenceOn : kOffenceOff), kOffenceTabX, kTabY);
  DrawPicture(Chunk(side_ == 1 ? kDefenceOff : kDefenceOn), kDefenceTabX, kTabY);
}

void RosterPanel::RedrawPage() {
  DrawBackdrop();
  DrawPicture(Chunk(kListPage), kListX, kListY);
  DrawButtonsFrom(0);
}

// rows is how many players remain from first_row, at most kRows. Each row gets an inactive mark
// for an odd status, a hurt mark, a no-contract mark and the line's label.
void RosterPanel::DrawList(const std::vector<RosterListEntry>& list, int first_row) {
  const int count = int(list.size());
  const int rows = std::min(count - first_row, rp::kRows);
  for (int i = 0; i < rows; ++i) {
    const RosterListEntry& e = list[size_t(first_row + i)];
    const int y = kRowY + kRowStep * i;
    const uint32_t status = e.status.Get();
    if ((status & 1u) != 0 && status != 254) DrawPicture(Chunk(kInactiveMark), kInactiveX, y);
    if (e.hurt == 1) DrawPicture(Chunk(kHurt), kHurtX, y);
    if (e.contractYears == 0) DrawPicture(Chunk(kNoContract), kNoContractX, y);
    Write(e.label.Str(), kTextX, y);
  }
  // The room under the cap.
  FrontOfficeData money;
  std::string why;
  if (!money.LoadBudget(&why)) Warn("the budget", why);
  // room is computed in 64 bits and written as its magnitude. When payroll exceeds the cap, the
  // warning picture is drawn and the amount appears in kOverCapColour, so 250,000 over prints
  // "$250,000".
  const int64_t room = int64_t(rp::kSalaryCapLimit) - money.budget.payroll.Get();
  // The box is filled first so an older amount does not show through.
  Target().FillRect(kCapBoxX1, kCapBoxY1, kCapBoxX2, kCapBoxY2, kCapBoxColour);
  std::string digits = std::to_string(std::llabs(room));
  InsertThousandsCommas(digits);
  if (room < 0) {
    DrawPicture(Chunk(kCapWarning), kCapWarningX, kCapWarningY);
    Write("$" + digits, kCapX, kCapY, kOverCapColour);
  } else {
    Write("$" + digits, kCapX, kCapY);
  }
  const LeagueHeader& h = g_league.block.header;
  // The counter follows today's day event, not the event the page opened on.
  const int today = FrontOfficeData::GetDayEvent(h.day, h.month);
  Write(rp::CounterText(today, TheRoster().CountPlayers()), kCounterX, kCounterY);
}

// A painter is built for each card or face. A chunk that failed to load becomes a null picture,
// which the painter skips, and the palette callback copies from the face palette chunk.
RosterCardPainter RosterPanel::Painter() {
  RosterCardArt art;
  auto picture = [this](int chunk) { return Chunk(chunk) ? Chunk(chunk)->Get() : nullptr; };
  art.bar = picture(kBar);
  art.gain = picture(kGain);
  art.shade = picture(kShade);
  art.stock_face = picture(kStockFace);
  for (size_t i = 0; i < faces_.size(); ++i) art.faces[i] = faces_[i] ? faces_[i]->Get() : nullptr;
  art.font = Writer().Font();
  return RosterCardPainter(art, Target(), [](int first, int last) {
    page::CopyPaletteEntries(&kRefs[kFacePalette], first, last);
  });
}

void RosterPanel::ComposeFace(uint16_t code, int x, int y) { Painter().ComposeFace(code, x, y); }

void RosterPanel::DrawPlayerCard(const std::vector<RosterListEntry>& list, int row) {
  // row counts from the top of the window; a row past the list's end draws nothing.
  const size_t i = size_t(row + first_row_);
  if (i < list.size()) Painter().DrawPlayerCard(list[i]);
}

void RosterPanel::DrawContractCard(const std::vector<RosterListEntry>& list, int row) {
  const size_t i = size_t(row + first_row_);
  if (i < list.size()) Painter().DrawContractCard(list[i]);
}

void RosterPanel::DrawCard() {
  // Drawn only for a selection inside the window. card_kind_ 1 is the ratings card and any other
  // value the contract card, each over its own background.
  const int row = selected_ - first_row_;
  if (selected_ == rp::kNone || row < 0 || row >= rp::kRows) return;
  DrawPicture(Chunk(card_kind_ == 1 ? kPlayerCardBack : kContractCardBack), kCardX, kCardY);
  if (card_kind_ == 1) {
    DrawPlayerCard(ShownList(), row);
  } else {
    DrawContractCard(ShownList(), row);
  }
}

void RosterPanel::ShowMessage(const std::vector<rp::Line>& lines) {
  // The message list leaves OK as the only button until it is pressed.
  SetPageButtons(MessageList().data(), nullptr);
  DrawPicture(Chunk(kMessageBox), kBoxX, kBoxY);
  for (const rp::Line& line : lines) Write(line.text, kBoxTextX, line.y);
  DrawButtonsFrom(0);
}

// A failed reload keeps the previous roster and loaded_ as they were. A selection past the list is
// dropped, and first_row_ is clamped so the window stays inside the list; 5 players give
// first_row_ 0. The entry event's reminder shows only when the user manages the roster.
void RosterPanel::Refresh() {
  Roster& roster = TheRoster();
  std::string why;
  if (roster.Load(&why)) {
    loaded_ = true;
  } else {
    Warn("the roster", why);
  }
  const int count = int(ShownList().size());
  if (selected_ >= count) selected_ = rp::kNone;
  first_row_ = std::clamp(first_row_, 0, std::max(count - rp::kRows, 0));
  SetTabStates();
  DrawTabs();
  DrawList(ShownList(), first_row_);
  if (!g_league.block.header.computer_roster) {
    const std::vector<rp::Line> lines = rp::ReminderLines(entry_event_);
    if (!lines.empty()) ShowMessage(lines);
  }
}

// A button pressed this frame is still lit, so it is unlit and true is returned, and its action
// waits for the next frame. The action runs once the button is found unlit or absent.
bool RosterPanel::PressedFrame(uint16_t command) {
  const int i = FindButton(command);
  if (i < 0 || Button(i).state == 0) return false;
  Button(i).state = 0;
  // Under the release box the list waits for the page's redraw.
  if (command != roster_page::kYes && command != roster_page::kNo) DrawList(ShownList(), first_row_);
  return true;
}

// A left click chooses the row, when it holds a player, and redraws the page without a card. A
// right click on a player adds the card's button list, chooses the row and draws the card; a right
// click on an empty row falls back to the main list.
void RosterPanel::RowClick(uint16_t command) {
  const int row = command - rp::kFirstRow;
  const bool holds_player = first_row_ + row < int(ShownList().size());
  if (!RightButton()) {
    if (holds_player) selected_ = first_row_ + row;
    UseMainList();
    SetTabStates();
    MarkRows();
    RedrawPage();
    DrawTabs();
    DrawList(ShownList(), first_row_);
    SetCommand(kNoCommand);
    return;
  }
  SetPageButtons(MainList().data(), CardList().data());
  SetTabStates();
  if (!holds_player) {
    UseMainList();
    SetTabStates();
    MarkRows();
    DrawButtonsFrom(0);
    DrawList(ShownList(), first_row_);
    SetCommand(kNoCommand);
    return;
  }
  DisarmRightButton();
  selected_ = first_row_ + row;
  MarkRows();
  DrawButtonsFrom(0);
  DrawList(ShownList(), first_row_);
  DrawCard();
  // The switch button is drawn after the card so it stays on top.
  DrawButton(FindButton(rp::kSwitchCard));
  SetCommand(kNoCommand);
}

// The whole page is redrawn so the old card does not remain; the card is drawn after the buttons
// and before the switch button, which must end on top.
void RosterPanel::SwitchCard() {
  card_kind_ = card_kind_ == 1 ? 0 : 1;
  DrawBackdrop();
  DrawPicture(Chunk(kListPage), kListX, kListY);
  MarkRows();
  DrawButtonsFrom(0);
  DrawCard();
  DrawButton(FindButton(rp::kSwitchCard));
  DrawList(ShownList(), first_row_);
  DrawTabs();
  SetCommand(kNoCommand);
}

// The rows move under a chosen entry; they never choose one.
void RosterPanel::StepRow(int step) {
  // Moves one row per step. When the list fits the window it never moves down, and at either end a
  // step only redraws.
  const int count = int(ShownList().size());
  if (step < 0 && first_row_ > 0) --first_row_;
  if (step > 0 && count - rp::kRows > 0 && first_row_ < count - rp::kRows) ++first_row_;
  MarkRows();
  for (int k = 0; k < rp::kRows; ++k) DrawButton(rp::kFirstRowButton + k);
  SetCommand(kNoCommand);
  DrawList(ShownList(), first_row_);
}

void RosterPanel::OpenReleaseDialog() {
  // Only reached with a selection, which Render checks before calling.
  const RosterListEntry& e = ShownList()[size_t(selected_)];
  SetPageButtons(DialogList().data(), nullptr);
  DrawPicture(Chunk(kReleaseBox), kBoxX, kBoxY);
  Write("WOULD YOU LIKE TO", kBoxTextX, 217);
  Write("RELEASE", 262, 232);
  Write(e.label.Str(), kBoxTextX, 247);
  // The owner's warning appears when the roster stands at kMinPlayers, so this release would take
  // it below.
  if (TheRoster().CountPlayers() == rp::kMinPlayers) {
    Write("MESSAGE FROM THE OWNER:", 190, 262);
    Write("IF THE ROSTER FALLS", kBoxTextX, 277);
    Write("BELOW 40, YOU'RE FIRED", 190, 292);
  }
  DrawButtonsFrom(0);
  SetCommand(kNoCommand);
}

// Does nothing without a selection that lies inside the shown list.
void RosterPanel::ReleaseChosen() {
  Roster& roster = TheRoster();
  std::vector<RosterListEntry>& list = side_ == 1 ? roster.offense : roster.defense;
  if (selected_ == rp::kNone || selected_ >= int(list.size())) return;
  const int slot = list[size_t(selected_)].slot;
  const int club = g_league.block.header.user_club;
  std::string why;
  // The payroll, the free agents and the team file change together: a
  // failure leaves all three, and the page, as they were.
  if (roster.Release(slot, &why) == PoolRelease::kFailed) return Warn("the release", why);
  // The shown list loses the entry here, so the window and selection are adjusted to its new
  // length.
  list.erase(list.begin() + selected_);
  first_row_ = rp::FirstRowAfterRelease(first_row_, int(list.size()));
  selected_ = rp::kNone;
  if (!RebuildDepthChart(club, &why)) Warn("the depth chart", why);
}

void RosterPanel::ToggleInactive() {
  Roster& roster = TheRoster();
  const int slot = ShownList()[size_t(selected_)].slot;
  std::string why;
  // A false result with an empty reason is not logged. The roster is then reloaded so the list
  // shows the new mark.
  if (!roster.ToggleInactive(slot, &why) && !why.empty()) Warn("the inactive mark", why);
  if (!roster.Load(&why)) Warn("the roster", why);
  if (!RebuildDepthChart(g_league.block.header.user_club, &why)) Warn("the depth chart", why);
}

bool RosterPanel::LeaveAllowed(uint16_t command) {
  Roster& roster = TheRoster();
  const LeagueHeader& h = g_league.block.header;
  rp::LeaveFacts facts;
  // The event the page opened on, unchanged by OK or by refused leaves.
  facts.event = entry_event_copy_;
  facts.computer_manages = h.computer_roster != 0;
  facts.week = h.week;
  facts.players = roster.CountPlayers();
  facts.active = roster.CountActive();
  // The payroll is computed only on the last cut day, the one case in which CheckLeave reads it.
  if (IsCutDay(facts.event) && facts.event == kCutDayLast) {
    FrontOfficeData money;
    std::string why;
    if (money.ComputePayroll(&why)) {
      facts.payroll = money.budget.payroll.Get();
    } else {
      Warn("the payroll", why);
    }
  }
  const rp::Leave verdict = rp::CheckLeave(facts);
  if (verdict == rp::Leave::kAllowed) {
    DrawList(ShownList(), first_row_);
    return true;
  }
  // The clicked bar button goes back to its normal picture.
  if (const int k = FindButton(command); k >= 0 && k < nav_bar::kBarButtons) {
    Button(k).state = 0;
    DrawButton(k);
  }
  // A size refusal restores entry_event_ to the cut day so that ReminderLines gives its reminder
  // again, and a cap refusal sets kCapRefused for the cap reminder; both reset the command to 0.
  // An active-limit refusal shows its message at once.
  switch (verdict) {
    case rp::Leave::kRosterSize:
      entry_event_ = entry_event_copy_;
      SetCommand(0);
      break;
    case rp::Leave::kSalaryCap:
      entry_event_ = rp::kCapRefused;
      SetCommand(0);
      break;
    default:
      DrawList(ShownList(), first_row_);
      ShowMessage({{"YOU CAN HAVE NO", 217}, {"MORE THAN 45", 232}, {"ACTIVE PLAYERS.", 248}});
      SetCommand(kNoCommand);
      break;
  }
  return false;
}

void RosterPanel::Render() {
  // fresh records whether the page was undrawn when this frame began; only then is the list
  // picture laid down again.
  const bool fresh = !IsDrawn();
  if (!BeginFrame()) return;
  if (fresh) DrawPicture(Chunk(kListPage), kListX, kListY);
  const uint16_t command = Command();
  const bool row = command >= rp::kFirstRow && command <= rp::kLastRow;
  // A click on an empty row lights nothing new.
  if (row && first_row_ + command - rp::kFirstRow >= int(ShownList().size())) MarkRows();
  DrawButtonsFrom(0);

  if (row) {
    RowClick(command);
  } else if (command == rp::kDefenceTab || command == rp::kOffenceTab) {
    // Changing side resets the scroll, the selection and the card kind, and returns to the main
    // list.
    side_ = command == rp::kOffenceTab ? 1 : 0;
    first_row_ = 0;
    selected_ = rp::kNone;
    card_kind_ = 1;
    UseMainList();
    SetTabStates();
    MarkRows();
    RedrawPage();
    DrawList(ShownList(), first_row_);
    DrawTabs();
    SetCommand(kNoCommand);
  } else if (command == rp::kSwitchCard || command == rp::kPreviousRow || command == rp::kNextRow ||
             command == rp::kRelease || command == rp::kInactive || command == rp::kNo || command == rp::kYes) {
    // Every button in this group goes through PressedFrame, so its action happens on the frame
    // after the click.
    if (!PressedFrame(command)) {
      switch (command) {
        case rp::kSwitchCard: SwitchCard(); break;
        case rp::kPreviousRow: StepRow(-1); break;
        case rp::kNextRow: StepRow(1); break;
        case rp::kRelease:
          DrawList(ShownList(), first_row_);
          if (selected_ != rp::kNone) {
            OpenReleaseDialog();
          } else {
            SetCommand(kNoCommand);
          }
          break;
        case rp::kInactive:
          DrawList(ShownList(), first_row_);
          // The selection is dropped after this command whether or not a toggle was made.
          if (selected_ != rp::kNone) ToggleInactive();
          selected_ = rp::kNone;
          MarkRows();
          for (int k = 0; k < rp::kRows; ++k) DrawButton(rp::kFirstRowButton + k);
          DrawList(ShownList(), first_row_);
          SetCommand(kNoCommand);
          break;
        case rp::kNo:
          UseMainList();
          selected_ = rp::kNone;
          SetTabStates();
          // ClearDrawn makes the next frame a fresh one, which lays the list picture over the
          // closed box.
          ClearDrawn();
          SetCommand(0);
          break;
        case rp::kYes:
          UseMainList();
          SetTabStates();
          ReleaseChosen();
          ClearDrawn();
          SetCommand(0);
          break;
        default: break;
      }
    }
  } else if (command == rp::kOk) {
    UseMainList();
    // Clearing entry_event_ makes ReminderLines return nothing, so Refresh stops showing the
    // reminder.
    entry_event_ = 0;
    SetTabStates();
    DrawTabs();
    ClearDrawn();
    SetCommand(0);
  } else if (command == kNoCommand) {
    // Only a card request arrives here.
  } else if (IsLeaveCommand(command)) {
    // An allowed kRoster is cleared; other allowed commands stay set.
    if (LeaveAllowed(command) && command == nav_bar::kRoster) SetCommand(kNoCommand);
  } else {
    // Any other command refreshes the page, and it is cleared only when Refresh left it unchanged.
    Refresh();
    if (Command() == command) SetCommand(kNoCommand);
  }

  // A team file that could not be read says nothing about the roster's size.
  if (loaded_ && TheRoster().CountPlayers() < rp::kMinPlayers) SetCommand(rp::kTooFewPlayers);
  RenderChildren();
}

}  // namespace hm
