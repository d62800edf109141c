// The draft screen: draft day's one screen. The clubs pick in turn on a pick
// clock; the computer picks for every club but the user's (and for the
// user's too when his draft option is on), the user picks from the board.
// When the seventh round is over the rookies join their clubs and the
// prospects nobody took become free agents; a user who leaves early drafts
// nobody and changes nothing.
//
// The screen has three pages, one shown at a time: the board (the prospects
// still available), the picks made so far, and the pick announcement. They
// talk to the screen through the DraftBlock alone: each tick the screen acts
// on the command a page left, builds the rows of the shown page and writes
// the round, pick and pick clock into the block; the page then draws from it
// and leaves its next command and arguments in the same words.
#pragma once

#include <array>
#include <cstdint>

#include "framework/actor.h"
#include "framework/screen.h"
#include "framework/screen_catalogue.h"
#include "league/league_records.h"
#include "league/player_valuation.h"
#include "season/draft.h"

namespace hm {

class Panel;

namespace draft {

// The screen's id and where it leaves to (the office).
inline constexpr ScreenId kDraftScreenId = screen_id::kDraft;
inline constexpr ScreenId kOfficeScreenId = screen_id::kGMOffice;
// Its one exit request.
inline constexpr uint16_t kExitDraft = 6;

// Commands the pages leave in the block.
inline constexpr uint16_t kLeave = 1;        // leave the draft now; nothing is written
inline constexpr uint16_t kToBoard = 2;      // back to the board
inline constexpr uint16_t kToResults = 3;    // the picks made so far
inline constexpr uint16_t kToPickPage = 4;   // the pick announcement
inline constexpr uint16_t kFilterBack = 5;   // the board moved its filter: nothing to do
inline constexpr uint16_t kFilterAhead = 6;
inline constexpr uint16_t kDraftSelected = 7;  // the user takes the selected board row

// The pages, and the panels that show them.
enum class Page : uint8_t { kBoard = 0, kResults = 1, kPickPage = 2 };

// The board's position filter: 0 all positions, group + 1 one group.
inline constexpr uint16_t kAllPositions = 0;
// The results page's views: the picks of a club of the first or second
// conference, or the picks of a round.
inline constexpr uint16_t kFirstConferenceView = 0;
inline constexpr uint16_t kSecondConferenceView = 1;
inline constexpr uint16_t kRoundView = 2;

// The pick clock, in screen ticks.
inline constexpr int32_t kPickClockFull = 120;
inline constexpr int32_t kPickChoiceBelow = 60;
inline constexpr int32_t kBoardTickStep = 20;
// The displayed clock loses a second once this many hundredths have passed.
inline constexpr uint32_t kDisplaySecondHundredths = 90;

// The clubs of the results page's two conference views, in club order.
const std::array<uint8_t, 15>& ConferenceClubs(int view);

}  // namespace draft

// One list row of a page: three columns of text, NUL-terminated.
struct DraftRow {
  std::array<char, 20> first{};
  std::array<char, 50> name{};
  std::array<char, 20> last{};
};

// Shared with the three pages. The four words after the command carry the
// screen's figures to the pages and the pages' arguments back.
struct DraftBlock : Actor {
  uint16_t command = 0;
  // Out: the round 1-7 (8 once the draft is over). In: with command 7, the
  // board's selected row.
  uint16_t round = 0;
  // Out: the overall pick 1-210 (211 once over). In: the board's filter, or
  // the results page's view; the next rows are built from it.
  uint16_t pick = 0;
  // Out: the index of the last row, 0 without rows. In: the results page's
  // club (0-14) or round (0-6).
  uint16_t last_index = 0;
  // Out: the pick clock's ticks left, 120 at the start of a computer pick.
  uint16_t clock = 0;
  // The prospect a computer club took in this tick (kNoProspect none).
  uint8_t computer_pick = kNoProspect;
  // The prospect the club on the clock has taken, from the tick of its
  // choice until the next pick (kNoProspect before it chooses): the pick
  // page announces him whenever it is shown.
  uint8_t club_choice = kNoProspect;
  // The computer drafts for the user's club too.
  uint8_t computer_drafts_user = 0;
  uint8_t user_club = kNoClub;

  std::array<DraftRow, kPoolPlayers> rows{};
  int row_count = 0;
  // The pool index of each row's prospect (kNoProspect none).
  std::array<uint8_t, kPoolPlayers> row_map{};
  // The prospects, in pool order; a drafted one holds his pick at +42 and
  // his round at +53, an available one 255 in both.
  PlayerPoolFile prospects{};
  DraftOrder order{};
  // "%2d:%1d%1d": the displayed clock of the club on the clock.
  std::array<char, 8> clock_text{};
};

class DraftScreen : public Screen {
 public:
  DraftScreen();
  ~DraftScreen() override;

  // Stops the location music, loads the pool, the needs, the user's club and
  // the draft order, starts the clocks and shows the board. A pool or order
  // that cannot be read is logged and the screen leaves at its first tick.
  void Enter() override;
  // Removes the page; the next screen is the office whatever the request.
  ScreenId Leave() override;
  // The command of the page, the pick clock, the computer's choice, the
  // displayed clock and the rows of the page; then the base tick.
  void Tick() override;

  DraftBlock& Block() { return block_; }
  const DraftBlock& Block() const { return block_; }
  draft::Page CurrentPage() const { return page_; }
  DraftPosition Position() const { return at_; }
  int32_t PickClock() const { return pick_clock_; }
  const std::array<uint8_t, kPoolPlayers>& DraftedBy() const { return drafted_by_; }
  const ClubNeedTable& Needs() const { return needs_; }
  // Each pick's prospect, kNoProspect for a pick lost or not yet made.
  const std::array<uint8_t, kDraftPicks>& PickedProspects() const { return picked_; }

  // The club on the clock; kNoClub once the draft is over.
  uint8_t ClubOnClock() const;

  // The displayed clock: 15:00 in round 1, 10:00 in round 2, 5:00 after.
  void ResetPickTimer();
  // A displayed second goes once 0.9 s of the program's clock have passed
  // since the last; when the minutes run out the club on the clock loses
  // its pick.
  void TickPickDisplay();
  // Fills the rows of the current page from the page's two arguments, then
  // runs the displayed clock.
  void BuildDraftLists(uint16_t list_argument, uint16_t second_argument);

 private:
  bool LoadDraftPool(std::string* error);
  bool ReadDraftOrder(std::string* error);
  bool ComputeClubNeeds(std::string* error);
  void FormatPickTimer();

  // The prospect of a board row, when he is still available.
  uint8_t ProspectOfRow(uint16_t row) const;
  void TakeProspect(uint8_t prospect, uint8_t club);
  void ComputerPick(uint8_t club);
  void HandleCommand(uint8_t club, uint8_t selected);
  void FinishDraft();
  void ShowPage();

  void AddRow(uint8_t prospect);
  void BuildBoardRows(uint16_t filter);
  void BuildResultRows(uint16_t view, uint16_t selector);
  void BuildPickPageRows();

  draft::Page page_ = draft::Page::kBoard;
  bool page_changed_ = false;
  DraftPosition at_;
  int32_t pick_clock_ = 0;
  uint32_t last_clock_reading_ = 0;
  int8_t displayed_minutes_ = 0;
  int8_t displayed_seconds_ = 0;
  ClubNeedTable needs_{};
  // Each club's players of each group, with its picks so far.
  std::array<GroupCounts, kClubCount> group_counts_{};
  uint8_t computer_pick_phase_ = 0;  // 0 waiting, 1 choice due, 2 chosen
  Panel* current_panel_ = nullptr;
  DraftBlock block_;
  std::array<uint8_t, kPoolPlayers> drafted_by_{};
  std::array<uint8_t, kDraftPicks> picked_{};
  // The user's choice, held from the command until his turn comes.
  uint8_t pending_choice_ = kNoProspect;
  bool draft_option_ = false;
  bool loaded_ = false;
  bool finished_ = false;
};

}  // namespace hm
