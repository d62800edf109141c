// The printed lists of the print menu: the user's roster, the schedule, the
// standings, the free agents, the draft list, the team and individual league
// leaders and the record book. Each report is one print job named after it,
// laid out in printer units (300 to the inch, y down the page) and handed to
// the host's printer when it is complete; it returns what became of it.
//
// The statistics reports read the same tables, by the same rules, as the
// newspaper (newspaper/league_stat_tables.h), so the two never disagree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/printer.h"
#include "league/league_records.h"
#include "newspaper/league_stat_tables.h"

namespace hm {

namespace report_print {
// A line below this y goes to a new page, at kContinuedLine.
inline constexpr int kLastLine = 3100;
inline constexpr int kContinuedLine = 200;
// The most entries a leader list prints.
inline constexpr int kLeaderRows = 19;
inline constexpr int kTeamRankingRows = 10;
// The folder, under the game root, that keeps prints no printer took.
inline constexpr char kPrintsFolder[] = "game/prints";
}  // namespace report_print

// A print job being laid out: the printer it goes to, its pages so far and
// the current line of the long lists.
struct PrintContext {
  host::Printer* printer = nullptr;
  host::PrintDocument document;
  bool page_open = false;
  bool failed = false;  // a page could not be begun: the report stops
  std::string error;
  int16_t line = 0;
};

// The host's printer, for a job of that name. The context always exists;
// without a printer its first page cannot be begun.
std::unique_ptr<PrintContext> OpenDefaultPrinter(const std::string& job);
// Starts a new page; false (and the context failed) without a printer.
bool BeginPrintPage(PrintContext& dc);
// Ends the page begun last; false when none is open.
bool EndPrintPage(PrintContext& dc);
// Puts the text on the page at (x, y); a y below the last line ends the
// page and puts it at (x, 200) of a new one, which becomes the current line.
void PrintTextLine(PrintContext& dc, int x, int y, const std::string& text);
// Ends the last page and hands the job to the printer.
host::PrintOutcome ClosePrinter(PrintContext& dc);

// The one line the print menu shows for a report's outcome.
std::string PrintOutcomeLine(const host::PrintOutcome& outcome);

class ReportPrinter {
 public:
  ReportPrinter();
  ~ReportPrinter();

  host::PrintOutcome PrintRoster();
  host::PrintOutcome PrintSchedule();
  host::PrintOutcome PrintStandings();
  host::PrintOutcome PrintFreeAgentList();
  host::PrintOutcome PrintDraftList();
  host::PrintOutcome PrintTeamLeaders();
  host::PrintOutcome PrintIndividualLeaders();
  host::PrintOutcome PrintRecordBook();
  // Report 1-8 in the menu's order; anything else fails.
  host::PrintOutcome PrintReport(int report);
  // The job name of report 1-8, as the menu labels it.
  static const char* ReportName(int report);

  // Ends the page and begins the next; false when it cannot be begun.
  bool NextPage(PrintContext& dc);
  // The player's two rating lines below the current line.
  void PrintPlayerRatings(const PlayerRecord& player, PrintContext& dc);

  // The league's working free-agent (.FAP) and draft (.DP0) pools.
  static bool LoadFreeAgentPool(PlayerPoolFile& pool, std::string* error);
  static bool LoadDraftPool(PlayerPoolFile& pool, std::string* error);

  // The newspaper's tables, rebuilt from the league's statistics files;
  // false (logged) when one of them could not be read.
  bool LoadStatistics();
  const LeagueStatTables& Tables() const { return *tables_; }

 private:
  // The roster and free-agent lists: each position group's heading, then
  // its players in record order, then the rating legend.
  void PrintGroupedPlayers(const PlayerRecord* players, int count, bool numbers, PrintContext& dc);
  void PrintLegend(PrintContext& dc);

  std::unique_ptr<LeagueStatTables> tables_;
};

}  // namespace hm
