/*
 * Builds the eight league reports as paged text documents and hands each to the host's printer,
 * returning an outcome that the print menu shows as one line. A PrintContext is carried through
 * each job. OpenDefaultPrinter fetches the host printer, and BeginPrintPage appends a page.
 * PrintTextLine places text at print coordinates and moves to a fresh page when a line falls below
 * the last line, and ClosePrinter sends the document off. Each report first loads its data, then
 * opens the job, prints headings and rows while advancing a local y or dc.line, and closes.
 * ReportPrinter owns the statistic tables that four of the reports compute into.
 */
#include "frontoffice/report_printer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/game_path.h"
#include "framework/log.h"
#include "host/host.h"
#include "league/club_identities.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/roster.h"
#include "league/schedule.h"
#include "roster/card_tables.h"

namespace hm {

namespace {

namespace rp = report_print;

// Ends a pair list; no pair after it is read.
constexpr uint8_t kListEnd = 254;
// A week's pair with this on either side is skipped and does not count toward the row limit.
constexpr uint8_t kNoGame = 249;
// Club numbers above this print as BYE.
constexpr int kByeAbove = 100;
constexpr int kMatchupRows = 21;
constexpr int kScheduleWeeks = 21;
constexpr int kPreseasonWeeks = 4;

// Indexed by a player's position group; the names are padded to one width.
const std::array<const char*, kPositionGroups> kGroupHeadings = {
    "QUARTERBACKS       ", "HALFBACKS          ", "FULLBACKS          ", "TIGHTENDS          ",
    "RECEIVERS          ", "OFFENSIVE LINEMEN  ", "DEFENSIVE TACKLES  ", "DEFENSIVE ENDS     ",
    "INSIDE LINEBACKERS ", "OUTSIDE LINEBACKERS", "FREE SAFTIES       ", "STRONG SAFTIES     ",
    "CORNERBACKS        ", "KICKERS            ", "PUNTERS            "};

// Printed after the roster, free agent and draft lists to spell out the rating abbreviations.
const std::array<const char*, 4> kLegend = {
    "Q=Quickness,SP=Speed,STR=Strength,H=Hands,R=Rushing,",
    "PA=PassAccuracy,RB=RunBlock,T=Tackling,LS=LegStrength,AG=Agility,",
    "AS=ArmStrength,KA=KickAccuracy,PR=PassRush,PC=PassCover,",
    "PB=PassBlock,DU=Durability",
};

// The player lists' columns.
constexpr int kNumberX = 0;
// Columns of the player lists in print units, shared by headings and rows. Rows begin at kListTop,
// below the headings at y 200.
constexpr int kNameX = 200;
constexpr int kHeightX = 700;
constexpr int kWeightX = 900;
constexpr int kProX = 1200;
constexpr int kCollegeX = 1500;
constexpr int kListTop = 400;

// snprintf cuts any output longer than 63 characters to fit the buffer.
std::string Format(const char* format, int value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::string Number(int value) { return std::to_string(value); }

// Club indices above 100 stand for a week without a game.
std::string ClubName(int club) { return club > kByeAbove ? "BYE" : ClubNicknameUpper(club); }

// A group outside the table gives an empty heading.
std::string GroupHeading(int group) {
  return group >= 0 && group < kPositionGroups ? kGroupHeadings[size_t(group)] : "";
}

// Every early return carries its error text this way, so the menu can show the reason.
host::PrintOutcome Failure(const std::string& error) {
  host::PrintOutcome outcome;
  outcome.error = error;
  return outcome;
}

// Opens the job and begins its first page; the outcome when that fails.
bool Open(const char* job, std::unique_ptr<PrintContext>& dc, host::PrintOutcome& failure) {
  // dc is set even when the first page fails. The closed job's outcome then holds BeginPrintPage's
  // reason; with no printer it reads no printer on this machine.
  dc = OpenDefaultPrinter(job);
  if (BeginPrintPage(*dc)) return true;
  failure = ClosePrinter(*dc);
  return false;
}

// Headings sit at y 200, between the title lines at 0 and 50 and the first row at kListTop.
// Passing false for numbers leaves out the No. head.
void PrintHeads(PrintContext& dc, bool numbers) {
  const int y = 200;
  if (numbers) PrintTextLine(dc, kNumberX, y, "No.");
  PrintTextLine(dc, kNameX, y, "Name");
  PrintTextLine(dc, kHeightX, y, "Ht.");
  PrintTextLine(dc, kWeightX, y, "Wt.");
  PrintTextLine(dc, kProX, y, "Exp.");
  PrintTextLine(dc, kCollegeX, y, "College");
}

}  // namespace

// --- the page protocol -------------------------------------------------------------

std::unique_ptr<PrintContext> OpenDefaultPrinter(const std::string& job) {
  // A missing host, or a host without a printer, leaves printer null. That is reported by the
  // first BeginPrintPage, not here.
  auto dc = std::make_unique<PrintContext>();
  host::Host* h = host::Current();
  dc->printer = h != nullptr ? h->GetPrinter() : nullptr;
  dc->document.name = job;
  return dc;
}

bool BeginPrintPage(PrintContext& dc) {
  // The printer check comes first so that a job without one gets its reason. Once failed, a
  // context never opens another page, and every later line is dropped.
  if (dc.printer == nullptr) {
    dc.failed = true;
    dc.error = "no printer on this machine";
    return false;
  }
  if (dc.failed) return false;
  dc.document.pages.emplace_back();
  dc.page_open = true;
  return true;
}

bool EndPrintPage(PrintContext& dc) {
  // Ending only clears the flag: the page stays in the document. A second call finds no open page
  // and returns false.
  if (!dc.page_open) return false;
  dc.page_open = false;
  return true;
}

void PrintTextLine(PrintContext& dc, int x, int y, const std::string& text) {
  if (!dc.page_open) return;
  // A line below kLastLine starts a new page and lands at kContinuedLine. dc.line is set there
  // too, so rows that read dc.line continue down the new page. If the new page cannot begin, the
  // line is dropped.
  if (y > rp::kLastLine) {
    EndPrintPage(dc);
    if (!BeginPrintPage(dc)) return;
    dc.line = rp::kContinuedLine;
    y = rp::kContinuedLine;
  }
  dc.document.pages.back().lines.push_back({x, y, text});
}

host::PrintOutcome ClosePrinter(PrintContext& dc) {
  EndPrintPage(dc);
  // A failed job, or one that never began a page, is not sent. Otherwise the prints folder under
  // the game root is passed to the printer with the document.
  if (dc.failed || dc.document.pages.empty()) return Failure(dc.error.empty() ? "nothing printed" : dc.error);
  const std::string folder = (GameRoot() / rp::kPrintsFolder).string();
  return dc.printer->Print(dc.document, folder);
}

std::string PrintOutcomeLine(const host::PrintOutcome& outcome) {
  // Paths as the user finds them: from the game's folder on.
  std::string root = GameRoot().string();
  // The root is matched with a trailing slash, so a root /g turns /g/prints/r.pdf into
  // prints/r.pdf. Every occurrence is removed, searching again from where the last cut was made.
  // An empty root removes nothing.
  if (!root.empty() && root.back() != '/') root += '/';
  auto from_root = [&root](std::string text) {
    for (size_t at = text.find(root); !root.empty() && at != std::string::npos; at = text.find(root, at)) {
      text.erase(at, root.size());
    }
    return text;
  };
  // kPrinted names the destination as given; kFailed breaks out to the NOT PRINTED line below.
  switch (outcome.kind) {
    case host::PrintOutcome::kPrinted: return "SENT TO PRINTER " + outcome.destination;
    case host::PrintOutcome::kSaved: return "SAVED AS " + from_root(outcome.path);
    case host::PrintOutcome::kFailed: break;
  }
  return "NOT PRINTED: " + from_root(outcome.error);
}

// --- the report printer ------------------------------------------------------------

ReportPrinter::ReportPrinter() : tables_(std::make_unique<LeagueStatTables>()) {}
ReportPrinter::~ReportPrinter() = default;

const char* ReportPrinter::ReportName(int report) {
  static constexpr std::array<const char*, 8> kNames = {
      "ROSTER",           "SCHEDULE", "STANDINGS", "FREE AGENT LIST", "DRAFT LIST", "TEAM LEAGUE LEADERS",
      "INDV LEAGUE LEADERS", "RECORD BOOK"};
  // Reports are numbered from 1; any other number gives an empty name, which is also the job's
  // name.
  return report >= 1 && report <= 8 ? kNames[size_t(report - 1)] : "";
}

host::PrintOutcome ReportPrinter::PrintReport(int report) {
  // These are the numbers the print menu derives from its rows (row command minus 172). The menu's
  // 254, meaning nothing chosen, lands in default.
  switch (report) {
    case 1: return PrintRoster();
    case 2: return PrintSchedule();
    case 3: return PrintStandings();
    case 4: return PrintFreeAgentList();
    case 5: return PrintDraftList();
    case 6: return PrintTeamLeaders();
    case 7: return PrintIndividualLeaders();
    case 8: return PrintRecordBook();
    default: return Failure("no report chosen");
  }
}

bool ReportPrinter::LoadFreeAgentPool(PlayerPoolFile& pool, std::string* error) {
  return ReadLeagueFile(g_league.block.Path(LeaguePath::kFap), pool, error);
}

bool ReportPrinter::LoadDraftPool(PlayerPoolFile& pool, std::string* error) {
  return ReadLeagueFile(g_league.block.Path(LeaguePath::kDp0), pool, error);
}

// Returns false once the context has failed; the multi-page reports use this to stop early.
bool ReportPrinter::NextPage(PrintContext& dc) {
  EndPrintPage(dc);
  return BeginPrintPage(dc);
}

void ReportPrinter::PrintPlayerRatings(const PlayerRecord& p, PrintContext& dc) {
  auto r = [&p](Rating rating) { return int(p.RatingByte(rating)); };
  char text[160];
  dc.line = int16_t(dc.line + 100);
  std::snprintf(text, sizeof text, "IQ:%d,Q:%d,SP:%d,STR:%d,H:%d,R:%d,PA:%d,RB:%d,T:%d,LS:%d,AG:%d,AS:%d,KA:%d,",
                r(Rating::kIq), r(Rating::kQu), r(Rating::kSpd), r(Rating::kStr), r(Rating::kHands),
                r(Rating::kRush), r(Rating::kPassAcc), r(Rating::kRBlock), r(Rating::kTkling), r(Rating::kLegStr),
                r(Rating::kAgil), r(Rating::kArmStr), r(Rating::kKickAcc));
  PrintTextLine(dc, 0, dc.line, text);
  dc.line = int16_t(dc.line + 50);
  std::snprintf(text, sizeof text, "PR:%d,PC:%d,PB:%d,DU:%d", r(Rating::kPassRush), r(Rating::kPassCover),
                r(Rating::kPBlock), r(Rating::kDur));
  PrintTextLine(dc, 0, dc.line, text);
  dc.line = int16_t(dc.line + 100);
}

void ReportPrinter::PrintLegend(PrintContext& dc) {
  dc.line = int16_t(dc.line + 200);
  for (const char* line : kLegend) {
    PrintTextLine(dc, 0, dc.line, line);
    dc.line = int16_t(dc.line + 100);
  }
}

void ReportPrinter::PrintGroupedPlayers(const PlayerRecord* players, int count, bool numbers, PrintContext& dc) {
  // One pass over all players per group, so the list comes out in group order and, within a group,
  // in slot order. Each heading prints even when no player falls in its group, and a failed
  // context stops both loops.
  for (int group = 0; group < kPositionGroups && !dc.failed; ++group) {
    PrintTextLine(dc, 0, dc.line, GroupHeading(group));
    dc.line = int16_t(dc.line + 100);
    for (int i = 0; i < count && !dc.failed; ++i) {
      const PlayerRecord& p = players[i];
      if (p.IsEmpty() || p.Group() != group || p.num == kFreePoolSlot) continue;
      // Each column reads the current line: the first may have begun a page.
      if (numbers) PrintTextLine(dc, kNumberX, dc.line, Number(p.num));
      const std::string name = p.name.Str();
      // The list shows the surname: the initial and its dot go.
      PrintTextLine(dc, kNameX, dc.line, name.size() > 2 ? name.substr(2) : std::string());
      char height[32];
      // Height counts inches above five feet: 10 gives 6'2".
      std::snprintf(height, sizeof height, "%d'%d\"", p.height / 8 + 5, p.height % 8);
      PrintTextLine(dc, kHeightX, dc.line, height);
      // Weight is stored less 150: 60 prints 210 IBS.
      PrintTextLine(dc, kWeightX, dc.line, Format("%d IBS", p.weight + 150));
      PrintTextLine(dc, kProX, dc.line, Number(p.pro));
      PrintTextLine(dc, kCollegeX, dc.line, CollegeNameTable(p.college));
      PrintPlayerRatings(p, dc);
    }
  }
  PrintLegend(dc);
}

host::PrintOutcome ReportPrinter::PrintRoster() {
  // The team is read before the job opens, so a read error returns without starting a print.
  auto team = std::make_unique<TeamRecord>();
  std::string error;
  const int club = g_league.block.header.user_club;
  Roster roster;
  if (!roster.ReadTeam(club, *team, &error)) return Failure(error);
  std::unique_ptr<PrintContext> dc;
  host::PrintOutcome failure;
  if (!Open(ReportName(1), dc, failure)) return failure;
  PrintTextLine(*dc, 0, 0, ClubNicknameUpper(club) + " ROSTER");
  PrintTextLine(*dc, 0, 50, "-------------------");
  PrintHeads(*dc, true);
  dc->line = kListTop;
  PrintGroupedPlayers(team->players, kRosterSlots, true, *dc);
  return ClosePrinter(*dc);
}

host::PrintOutcome ReportPrinter::PrintFreeAgentList() {
  auto pool = std::make_unique<PlayerPoolFile>();
  std::string error;
  // A pool file that cannot be read ends the report with its error before the printer is asked.
  if (!LoadFreeAgentPool(*pool, &error)) return Failure(error);
  std::unique_ptr<PrintContext> dc;
  host::PrintOutcome failure;
  if (!Open(ReportName(4), dc, failure)) return failure;
  PrintTextLine(*dc, 0, 0, "FREEAGENT LIST");
  PrintTextLine(*dc, 0, 50, "--------------");
  // The pool's players have no numbers: the column stays empty.
  PrintHeads(*dc, true);
  dc->line = kListTop;
  PrintGroupedPlayers(pool->data(), kPoolPlayers, false, *dc);
  return ClosePrinter(*dc);
}

host::PrintOutcome ReportPrinter::PrintDraftList() {
  auto pool = std::make_unique<PlayerPoolFile>();
  std::string error;
  if (!LoadDraftPool(*pool, &error)) return Failure(error);
  std::unique_ptr<PrintContext> dc;
  host::PrintOutcome failure;
  if (!Open(ReportName(5), dc, failure)) return failure;
  PrintTextLine(*dc, 0, 0, "DRAFT LIST");
  PrintTextLine(*dc, 0, 50, "----------");
  PrintTextLine(*dc, 0, 200, "RANK");
  PrintTextLine(*dc, kNameX, 200, "Name");
  PrintTextLine(*dc, kHeightX, 200, "POSITION");
  PrintTextLine(*dc, kCollegeX, 200, "College");
  dc->line = kListTop;
  for (int i = 0; i < kPoolPlayers && !dc->failed; ++i) {
    const PlayerRecord& p = (*pool)[size_t(i)];
    // A drafted player keeps his place: the ranks show the gap.
    if (p.num == kFreePoolSlot) continue;
    PrintTextLine(*dc, kNumberX, dc->line, Number(i + 1));
    PrintTextLine(*dc, kNameX, dc->line, p.name.Str());
    PrintTextLine(*dc, kHeightX, dc->line, GroupHeading(p.Group()));
    PrintTextLine(*dc, kCollegeX, dc->line, CollegeNameTable(p.college));
    PrintPlayerRatings(p, *dc);
    // Each shown draft player takes 350 units: 250 from the ratings and 100 more here.
    dc->line = int16_t(dc->line + 100);
  }
  PrintLegend(*dc);
  return ClosePrinter(*dc);
}

host::PrintOutcome ReportPrinter::PrintSchedule() {
  const int club = g_league.block.header.user_club;
  Schedule schedule;
  std::string error;
  if (!schedule.Load(&error)) return Failure(error);
  // The user's games come as flat pairs: entries 2k and 2k+1 form one matchup.
  const std::vector<uint8_t> games = schedule.ListUserTeamGames();
  std::unique_ptr<PrintContext> dc;
  host::PrintOutcome failure;
  if (!Open(ReportName(2), dc, failure)) return failure;
  // Pairs until the end mark, at most a page's worth, from `y` on.
  auto print_pairs = [&dc](const std::vector<uint8_t>& list, int y, bool skip_no_game) {
    // The test i + 1 < size keeps a trailing odd entry from being read. shown counts only printed
    // pairs, so skipped pairs do not use up the 21 rows.
    for (size_t i = 0, shown = 0; i + 1 < list.size() && shown < kMatchupRows; i += 2) {
      const uint8_t a = list[i];
      const uint8_t b = list[i + 1];
      if (a == kListEnd) break;
      if (skip_no_game && (a == kNoGame || b == kNoGame)) continue;
      ++shown;
      // Only the second club decides a lone BYE. The pair (3, 120) prints BYE, while (120, 3)
      // prints BYE VS and club 3's name.
      PrintTextLine(*dc, 0, y, b <= kByeAbove ? ClubName(a) + " VS " + ClubName(b) : "BYE");
      y += 100;
    }
  };
  PrintTextLine(*dc, 0, 0, ClubNicknameUpper(club) + " SCHEDULE");
  PrintTextLine(*dc, 0, 50, "-------------------");
  print_pairs(games, 200, false);
  // One page per week after the user's list. A page that cannot begin stops the loop, and the job
  // closes with its error.
  for (int w = 0; w < kScheduleWeeks; ++w) {
    if (!NextPage(*dc)) break;
    PrintTextLine(*dc, 0, 0, "QGL SCHEDULE");
    PrintTextLine(*dc, 0, 50, "-------------");
    // w 0 to 3 print PRESEAON 1 to 4; from w 4 the count restarts, so w 4 gives WEEK 1.
    PrintTextLine(*dc, 0, 200, w < kPreseasonWeeks ? Format("PRESEAON %d", w + 1) : Format("WEEK %d", w - 3));
    print_pairs(schedule.ListWeekGames(w), 300, true);
  }
  return ClosePrinter(*dc);
}

bool ReportPrinter::LoadStatistics() {
  const LeagueHeader& h = g_league.block.header;
  std::string error;
  // A statistics file that cannot be read leaves its tables cleared: the
  // report prints what there is, as the newspaper shows it.
  if (ComputeLeagueStatTables(*tables_, h.season, h.week, &error)) return true;
  LogWarning("printed report: " + error);
  return false;
}

host::PrintOutcome ReportPrinter::PrintStandings() {
  LoadStatistics();
  SortDivisions(*tables_);
  std::unique_ptr<PrintContext> dc;
  host::PrintOutcome failure;
  if (!Open(ReportName(3), dc, failure)) return failure;
  struct Conference {
    const char* title;
    int first_division;
  };
  // The conference starting at division 3 prints first; only the one starting at division 0 is
  // preceded by a new page.
  const Conference conferences[] = {{"KGC STANDING", 3}, {"LGC STANDING", 0}};
  for (const Conference& c : conferences) {
    if (c.first_division == 0 && !NextPage(*dc)) break;
    PrintTextLine(*dc, 0, 0, c.title);
    PrintTextLine(*dc, 0, 50, "-------------");
    PrintTextLine(*dc, 0, 100, "EAST");
    PrintTextLine(*dc, 500, 100, "W");
    PrintTextLine(*dc, 700, 100, "L");
    PrintTextLine(*dc, 900, 100, "Pct");
    PrintTextLine(*dc, 1100, 100, "Pts");
    PrintTextLine(*dc, 1300, 100, "OP");
    PrintTextLine(*dc, 0, 800, "CENTRAL");
    PrintTextLine(*dc, 0, 1500, "WEST");
    // Rows start at 200, 100 per club, with 200 added after each division. With five clubs a
    // division, they fall at 200-600, 900-1300 and 1600-2000, each 100 under the EAST, CENTRAL and
    // WEST heads.
    int y = 200;
    for (int d = c.first_division; d < c.first_division + 3; ++d) {
      for (uint8_t club : tables_->divisions[size_t(d)]) {
        // club % kClubCount keeps the index inside the standings table.
        const StandingsEntry& s = tables_->standings[club % kClubCount];
        PrintTextLine(*dc, 0, y, ClubNicknameUpper(club));
        PrintTextLine(*dc, 500, y, Number(s.wins));
        PrintTextLine(*dc, 700, y, Number(s.losses));
        PrintTextLine(*dc, 900, y, Number(s.percentage));
        PrintTextLine(*dc, 1100, y, Number(s.points_for));
        PrintTextLine(*dc, 1300, y, Number(s.points_against));
        y += 100;
      }
      y += 200;
    }
  }
  return ClosePrinter(*dc);
}

host::PrintOutcome ReportPrinter::PrintTeamLeaders() {
  LoadStatistics();
  SortTeamRankings(*tables_);
  std::unique_ptr<PrintContext> dc;
  host::PrintOutcome failure;
  if (!Open(ReportName(6), dc, failure)) return failure;
  struct List {
    const char* title;
    RankingList list;
    int (*total)(const TeamTotalsEntry&);
  };
  // Captureless lambdas convert to the function pointers the table stores. Each of the six lists
  // gets its own page.
  static const List kLists[] = {
      {"Points Scored", kRankPointsScored, [](const TeamTotalsEntry& t) { return int(t.points_scored); }},
      {"Net Yards", kRankNetYards, [](const TeamTotalsEntry& t) { return int(t.net_yards); }},
      {"Net Yards Receiving", kRankPassingYards, [](const TeamTotalsEntry& t) { return int(t.passing_yards); }},
      {"Net Yards Rushing", kRankRushingYards, [](const TeamTotalsEntry& t) { return int(t.rushing_yards); }},
      {"Fewest Points Allowed", kRankPointsAllowed, [](const TeamTotalsEntry& t) { return int(t.points_allowed); }},
      {"Fewest Yards Allowed", kRankYardsAllowed, [](const TeamTotalsEntry& t) { return int(t.yards_allowed); }},
  };
  bool first = true;
  for (const List& l : kLists) {
    // A page between lists, none after the last.
    if (!first && !NextPage(*dc)) break;
    first = false;
    PrintTextLine(*dc, 0, 0, "TEAM LEAGUE LEADERS");
    PrintTextLine(*dc, 0, 100, l.title);
    int y = 200;
    // kTeamRankingRows clubs per list, in the order SortTeamRankings left in the rankings.
    for (int i = 0; i < rp::kTeamRankingRows; ++i) {
      const uint8_t club = tables_->rankings[l.list][size_t(i)];
      PrintTextLine(*dc, 0, y, ClubNicknameUpper(club));
      PrintTextLine(*dc, 700, y, Number(l.total(tables_->totals[club % kClubCount])));
      y += 100;
    }
  }
  return ClosePrinter(*dc);
}

namespace {

// One category page of the individual leaders: up to three value columns.
struct LeaderRow {
  uint8_t club = 0;
  uint8_t jersey = 0;
  std::string name;
  std::array<int, 3> values{};
};

struct LeaderPage {
  const char* title;
  std::array<const char*, 3> heads;
  int columns;
  int first_y;
  std::vector<LeaderRow> rows;
};

template <typename Entry, size_t N, typename Values>
std::vector<LeaderRow> Rows(const LeaderList<Entry, N>& list, Values values) {
  std::vector<LeaderRow> rows;
  // Only the filled entries: an empty one has nothing to show.
  const int count = std::min(list.count, rp::kLeaderRows);
  for (int i = 0; i < count; ++i) {
    const Entry& e = list.entries[size_t(i)];
    rows.push_back({e.club, e.jersey, e.name.Str(), values(e)});
  }
  return rows;
}

// Unused columns stay 0; a page's columns count keeps them from printing.
std::array<int, 3> Three(int a, int b = 0, int c = 0) { return {a, b, c}; }

}  // namespace

host::PrintOutcome ReportPrinter::PrintIndividualLeaders() {
  LoadStatistics();
  const auto& leaders = tables_->leaders;
  // The completion percentage is kept per thousand: 15 of 25 gives 600.
  const LeaderPage pages[] = {
      {"INDIVIDUAL LEAGUE LEADERS PASSING", {"Comp", "Attempts", "Percent"}, 3, 200,
       Rows(leaders.passing,
            [](const PassingLeaderEntry& e) {
              // Entries are made only for passers with attempts.
              const int rate = e.attempts != 0 ? int(double(e.completions) / double(e.attempts) * 1000.0) : 0;
              return Three(e.completions, e.attempts, rate);
            })},
      {"INDIVIDUAL LEAGUE LEADERS RUSHING", {"Rushes", "Yards", "Tds"}, 3, 200,
       Rows(leaders.rushing, [](const YardageLeaderEntry& e) { return Three(e.count, e.yards, e.touchdowns); })},
      {"INDIVIDUAL LEAGUE LEADERS RECEIVING", {"Recpt", "Yards", "Tds"}, 3, 200,
       Rows(leaders.receiving, [](const YardageLeaderEntry& e) { return Three(e.count, e.yards, e.touchdowns); })},
      {"INDIVIDUAL LEAGUE LEADERS FIELD GOALS", {"PATs", "FG Att", "FG made"}, 3, 200,
       Rows(leaders.field_goals,
            [](const KickingLeaderEntry& e) { return Three(e.extra_points, e.attempts, e.field_goals); })},
      {"INDIVIDUAL LEAGUE LEADERS INTS", {"Ints", "", ""}, 1, 200,
       Rows(leaders.interceptions, [](const DefenseLeaderEntry& e) { return Three(e.count); })},
      {"INDIVIDUAL LEAGUE LEADERS SACKS", {"Sacks", "", ""}, 1, 300,
       Rows(leaders.sacks, [](const DefenseLeaderEntry& e) { return Three(e.count); })},
  };
  // Heads and values have separate x positions, so each value sits slightly right of its head.
  constexpr int kHeadX[] = {1300, 1500, 1800};
  constexpr int kValueX[] = {1325, 1550, 1850};
  std::unique_ptr<PrintContext> dc;
  host::PrintOutcome failure;
  if (!Open(ReportName(7), dc, failure)) return failure;
  bool first = true;
  for (const LeaderPage& page : pages) {
    if (!first && !NextPage(*dc)) break;
    first = false;
    PrintTextLine(*dc, 0, 0, page.title);
    PrintTextLine(*dc, 0, 100, "Team");
    PrintTextLine(*dc, 600, 100, "Jersey");
    PrintTextLine(*dc, 950, 100, "Name");
    for (int k = 0; k < page.columns; ++k) PrintTextLine(*dc, kHeadX[k], 100, page.heads[size_t(k)]);
    int y = page.first_y;
    for (const LeaderRow& row : page.rows) {
      PrintTextLine(*dc, 0, y, ClubNicknameUpper(row.club));
      PrintTextLine(*dc, 650, y, Number(row.jersey));
      PrintTextLine(*dc, 900, y, row.name);
      for (int k = 0; k < page.columns; ++k) PrintTextLine(*dc, kValueX[k], y, Number(row.values[size_t(k)]));
      y += 100;
    }
  }
  return ClosePrinter(*dc);
}

host::PrintOutcome ReportPrinter::PrintRecordBook() {
  LoadStatistics();
  std::unique_ptr<PrintContext> dc;
  host::PrintOutcome failure;
  if (!Open(ReportName(8), dc, failure)) return failure;
  const RecordBook& book = tables_->record_book;
  // A longest-pass record of 0 is taken to mean no records at all, and one line is printed instead
  // of the table.
  if (book[kLongestPass].Value(kLongestPass) == 0) {
    PrintTextLine(*dc, 0, 0, "No Records Set Yet");
    return ClosePrinter(*dc);
  }
  static constexpr std::array<const char*, news::kRecordCategories> kFormats = {
      "%d Yard Pass", "%d Yard Rush", "%d Yard Reception", "%d Yard Field Goal",
      "%d Yard INT Return", "%d Yard Punt", "%d Yard Punt Return", "%d Yard Kick Return"};
  PrintTextLine(*dc, 0, 0, "RECORD BOOK");
  PrintTextLine(*dc, 0, 100, "Team");
  PrintTextLine(*dc, 600, 100, "Jersey");
  PrintTextLine(*dc, 950, 100, "Name");
  PrintTextLine(*dc, 1400, 100, "Record");
  int y = 200;
  // One line per category, with the category's value put into its own format: 62 in the first
  // category prints 62 Yard Pass.
  for (int k = 0; k < news::kRecordCategories; ++k) {
    const RecordBookEntry& r = book[size_t(k)];
    PrintTextLine(*dc, 0, y, ClubNicknameUpper(r.club));
    PrintTextLine(*dc, 650, y, Number(r.jersey));
    PrintTextLine(*dc, 900, y, r.name.Str());
    PrintTextLine(*dc, 1325, y, Format(kFormats[size_t(k)], r.Value(k)));
    y += 100;
  }
  return ClosePrinter(*dc);
}

}  // namespace hm
