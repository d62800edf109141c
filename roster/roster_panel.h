// The roster page of the general manager's computer (panel 45): the user's
// players in two lists, offence and defence, 25 rows at a time. A row is
// chosen, its player shown on a player or contract card (a right click on
// the row), released to the free agents after a confirmation, or marked
// inactive. Before the user may leave, the page holds him to the cut days'
// roster limits, the active-player limit of the season and the salary cap;
// it shows the room under the cap, and reports a roster below 40 players to
// the screen (command 200), which fires the general manager.
//
// Every change goes to the league's working files at once through the
// roster and money services; the page keeps no league data of its own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/art_use.h"
#include "league/roster.h"
#include "office/computer_page_panel.h"
#include "roster/roster_cards.h"

namespace hm {

namespace roster_page {

// Commands of the page's buttons.
inline constexpr uint16_t kFirstRow = 32;  // rows 32-56
inline constexpr uint16_t kLastRow = 56;
inline constexpr uint16_t kDefenceTab = 62;
inline constexpr uint16_t kOffenceTab = 63;
inline constexpr uint16_t kSwitchCard = 169;
inline constexpr uint16_t kPreviousRow = 182;
inline constexpr uint16_t kNextRow = 183;
inline constexpr uint16_t kRelease = 184;
inline constexpr uint16_t kInactive = 185;
inline constexpr uint16_t kNo = 186;
inline constexpr uint16_t kYes = 187;
inline constexpr uint16_t kOk = 190;
inline constexpr uint16_t kTooFewPlayers = 200;

inline constexpr int kRows = 25;
inline constexpr int kFirstRowButton = 11;
inline constexpr int kMainButtons = 40;
inline constexpr int kNone = -1;  // no row chosen
inline constexpr int kMinPlayers = 40;
inline constexpr int kMaxActive = 45;
inline constexpr int32_t kSalaryCapLimit = 45000000;
// The entry-event word after the cap refused a leave.
inline constexpr uint16_t kCapRefused = 254;

// What the page says when the user asks to leave.
enum class Leave : uint8_t {
  kAllowed,
  kRosterSize,    // a cut day's limit (or, on the last cut day, the active limit): the day's reminder
  kSalaryCap,     // the last cut day with the payroll over the cap
  kActivePlayers  // a season week with more than 45 active players
};
struct LeaveFacts {
  int event = 0;  // the day's event when the page was built
  bool computer_manages = false;
  int week = 0;
  int players = 0;
  int active = 0;
  int32_t payroll = 0;
};
Leave CheckLeave(const LeaveFacts& facts);

// The reminder's lines (text, y; all at x 216) for the entry-event word;
// none for a day without one.
struct Line {
  const char* text;
  int y;
};
std::vector<Line> ReminderLines(int event);
// The roster counter: "65-%d" on the first cut day, "57-%d", "53-%d", else
// "%d".
std::string CounterText(int day_event, int players);
// The first row shown once a list has `count` entries left.
int FirstRowAfterRelease(int first_row, int count);

}  // namespace roster_page

class RosterPanel : public ComputerPagePanel {
 public:
  static const std::vector<ArtUse>& ArtUses();
  // The page's roster, kept for the whole run.
  static Roster& TheRoster();

  RosterPanel();
  ~RosterPanel() override;
  void Render() override;

  // The list on show and its first row; the chosen entry (an index into the
  // shown list, roster_page::kNone for none).
  bool ShowsOffence() const { return side_ == 1; }
  int FirstRow() const { return first_row_; }
  int Selected() const { return selected_; }
  bool PlayerCard() const { return card_kind_ == 1; }
  uint16_t EntryEvent() const { return entry_event_; }
  const std::vector<RosterListEntry>& ShownList() const;

  void DrawList(const std::vector<RosterListEntry>& list, int first_row);
  void DrawPlayerCard(const std::vector<RosterListEntry>& list, int row);
  void DrawContractCard(const std::vector<RosterListEntry>& list, int row);
  void ComposeFace(uint16_t code, int x, int y);

 private:
  void Refresh();
  void RowClick(uint16_t command);
  void SwitchCard();
  void StepRow(int step);
  void ReleaseChosen();
  void ToggleInactive();
  void OpenReleaseDialog();
  void ShowMessage(const std::vector<roster_page::Line>& lines);
  bool LeaveAllowed(uint16_t command);
  // The pushed button shows pressed for a frame: true on that frame.
  bool PressedFrame(uint16_t command);

  void UseMainList();
  void SetTabStates();
  void MarkRows();
  void DrawTabs();
  void RedrawPage();
  void DrawCard();
  void Write(const std::string& text, int x, int y, uint8_t colour = 0);
  int FindButton(uint16_t command);
  RosterCardPainter Painter();
  const std::unique_ptr<ResourceImage>& Chunk(int chunk) { return pictures_[size_t(chunk)]; }

  std::array<std::unique_ptr<ResourceImage>, 42> pictures_;
  std::array<std::unique_ptr<ResourceImage>, 30> faces_;
  int selected_ = roster_page::kNone;
  int first_row_ = 0;
  int side_ = 1;
  int card_kind_ = 1;
  bool loaded_ = false;  // the team file was read
  uint16_t entry_event_ = 0;
  uint16_t entry_event_copy_ = 0;
};

}  // namespace hm
