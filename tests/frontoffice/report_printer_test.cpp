// The printed reports from small leagues: what each page holds and where,
// read back from the recorded jobs and from the PDFs themselves, and what a
// report says when it cannot print.
#include "frontoffice/report_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "host/headless/headless_host.h"
#include "league/club_identities.h"
#include "league/record_file.h"
#include "roster/card_tables.h"
#include "tests/host/pdf_text.h"
#include "tests/league/roster_fixture.h"
#include "tests/league/schedule_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

using Line = std::tuple<int, int, int, std::string>;  // page, x, y, text

// Flattens a recorded job into (page, x, y, text) tuples, page by page and in the order each page
// recorded its lines, so a whole report or its start can be compared with a single EXPECT_EQ; the
// page number is the page's index in doc.pages.
std::vector<Line> Table(const host::PrintDocument& doc) {
  std::vector<Line> lines;
  for (size_t p = 0; p < doc.pages.size(); ++p) {
    for (const host::PrintedText& t : doc.pages[p].lines) lines.emplace_back(int(p), t.x, t.y, t.text);
  }
  return lines;
}

// Takes at most n lines, so a report shorter than expected yields a shorter vector and the
// comparison fails instead of reading past the end.
std::vector<Line> Head(const std::vector<Line>& lines, size_t n) {
  return {lines.begin(), lines.begin() + std::min(n, lines.size())};
}

// Matches all four fields exactly, so the right text at the wrong page or position does not count.
bool Has(const std::vector<Line>& lines, const Line& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The user's club for every test; the standings test also relies on it heading one of the
// standings divisions.
constexpr int kUser = 3;

class ReportPrinterTest : public ScheduleTest {
 protected:
  // The base fixture is set up first, then the headless host is made current so the printer prints
  // into host_. All six league paths live under game/data, and every test starts from empty
  // rosters and zeroed season stores.
  void SetUp() override {
    ScheduleTest::SetUp();
    host::SetCurrent(&host_);
    g_league.block.header.user_club = kUser;
    g_league.block.SetPath(LeaguePath::kTms, "game/data/TMP_LGE.TMS");
    g_league.block.SetPath(LeaguePath::kFap, "game/data/TMP_LGE.FAP");
    g_league.block.SetPath(LeaguePath::kDp0, "game/data/TMP_LGE.DP0");
    g_league.block.SetPath(LeaguePath::kSta, "game/data/TMP_LGE.STA");
    g_league.block.SetPath(LeaguePath::kInd, "game/data/TMP_LGE.IND");
    g_league.block.SetPath(LeaguePath::kRec, "game/data/TMP_LGE.REC");
    teams_ = std::make_unique<TeamFile>();
    // With every roster cleared, only the players a test places appear on the printed roster.
    for (TeamRecord& t : *teams_) ClearRoster(t);
    team_stats_ = std::make_unique<SeasonTeamStats>();
    player_stats_ = std::make_unique<SeasonPlayerStats>();
  }
  void TearDown() override {
    // The current host is cleared before host_ is destroyed with the fixture, so no test leaves it
    // pointing at a dead host.
    host::SetCurrent(nullptr);
    ScheduleTest::TearDown();
  }

  // ASSERT_TRUE inside a void helper returns only from the helper, so a failed write is reported
  // but the calling test carries on.
  void WriteTeams() { ASSERT_TRUE(WriteLeagueFile(g_league.block.Path(LeaguePath::kTms), *teams_)); }
  void WritePool(LeaguePath which, const PlayerPoolFile& pool) {
    ASSERT_TRUE(WriteLeagueFile(g_league.block.Path(which), pool));
  }
  // Writes all three statistics files together; the default book holds no records, which is what
  // the record-book test expects to print as "No Records Set Yet".
  void WriteStatistics(const RecordBook& book = {}) {
    ASSERT_TRUE(WriteLeagueFile(g_league.block.Path(LeaguePath::kSta), *team_stats_));
    ASSERT_TRUE(WriteLeagueFile(g_league.block.Path(LeaguePath::kInd), *player_stats_));
    ASSERT_TRUE(WriteLeagueFile(g_league.block.Path(LeaguePath::kRec), book));
  }
  // Player stats are one flat array of kRosterSlots entries per club, so club 9, slot 0 is entry 9
  // * kRosterSlots. Only the jersey and name are set here; the caller fills in the counts through
  // the returned reference.
  PlayerSeasonStats& Stats(int club, int slot, int jersey, const std::string& name) {
    PlayerSeasonStats& p = (*player_stats_)[size_t(club) * kRosterSlots + size_t(slot)];
    p.jersey = uint8_t(jersey);
    p.name.SetStr(name);
    return p;
  }

  // Prints and checks that the report was kept as a PDF whose pages match
  // the recorded ones, none of them empty; the recorded job.
  const host::PrintDocument& Print(host::PrintOutcome (ReportPrinter::*report)()) {
    // Calls the chosen report through the member pointer, so one helper serves every report.
    const host::PrintOutcome outcome = (printer_.*report)();
    EXPECT_EQ(outcome.kind, host::PrintOutcome::kSaved) << outcome.error;
    // The job the report just recorded is the last one in the host's print list.
    const host::PrintDocument& doc = host_.Prints().Printed().back();
    // pdf_ is replaced on every Print call, so PdfHas always reads the most recent report's saved
    // file.
    pdf_ = host::PdfPages(outcome.path);
    // The saved PDF must have as many pages as the recorded job; together with the check below,
    // this rules out a trailing blank page.
    EXPECT_EQ(pdf_.size(), doc.pages.size());
    for (size_t p = 0; p < doc.pages.size(); ++p) EXPECT_FALSE(doc.pages[p].lines.empty()) << "page " << p;
    return doc;
  }
  bool PdfHas(size_t page, const std::string& text) const {
    // A page past the end is treated as not containing the text, rather than being indexed.
    return page < pdf_.size() && pdf_[page].find(text) != std::string::npos;
  }

  host::HeadlessHost host_;
  ReportPrinter printer_;
  std::unique_ptr<TeamFile> teams_;
  std::unique_ptr<SeasonTeamStats> team_stats_;
  std::unique_ptr<SeasonPlayerStats> player_stats_;
  std::vector<std::string> pdf_;
};

// Grouping follows position, not slot order: the quarterback in slot 9 prints before the halfback
// in slot 5. Each group's heading is 100 units above its first player, a player's ratings follow
// 100 and 150 below him, and the next heading is 100 further. So the quarterback sits at 500, his
// ratings at 600 and 650, and the halfbacks heading at 750.
TEST_F(ReportPrinterTest, TheRosterListsEachGroupUnderItsHeadingWithRatingsAndTheLegend) {
  TeamRecord& team = (*teams_)[kUser];
  team.players[5] = MakePlayer(10, 60, 22, "J.RUNNER");   // a halfback in a later slot
  team.players[9] = MakePlayer(0, 70, 12, "B.PASSER");   // the quarterback
  // 10 here prints as 6'2".
  team.players[9].height = 10;   // 6'2"
  // 60 here prints as "210 IBS", the text exactly as the report spells it.
  team.players[9].weight = 60;   // 210 pounds
  team.players[9].pro = 4;
  team.players[9].college = 7;
  // Only IQ and DU are set by hand, so they alone differ from the 70 that MakePlayer gives every
  // other rating.
  team.players[9].RatingByte(Rating::kIq) = 91;
  team.players[9].RatingByte(Rating::kDur) = 33;
  WriteTeams();
  const host::PrintDocument& doc = Print(&ReportPrinter::PrintRoster);
  EXPECT_EQ(doc.name, "ROSTER");
  ASSERT_EQ(doc.pages.size(), 1u);
  // Player names print without their initial on the roster, and the group headings are padded to a
  // fixed width.
  const std::vector<Line> expected = {
      {0, 0, 0, ClubNicknameUpper(kUser) + " ROSTER"},
      {0, 0, 50, "-------------------"},
      {0, 0, 200, "No."}, {0, 200, 200, "Name"}, {0, 700, 200, "Ht."},
      {0, 900, 200, "Wt."}, {0, 1200, 200, "Exp."}, {0, 1500, 200, "College"},
      {0, 0, 400, "QUARTERBACKS       "},
      {0, 0, 500, "12"}, {0, 200, 500, "PASSER"}, {0, 700, 500, "6'2\""}, {0, 900, 500, "210 IBS"},
      {0, 1200, 500, "4"}, {0, 1500, 500, CollegeNameTable(7)},
      {0, 0, 600, "IQ:91,Q:70,SP:70,STR:70,H:70,R:70,PA:70,RB:70,T:70,LS:70,AG:70,AS:70,KA:70,"},
      {0, 0, 650, "PR:70,PC:70,PB:70,DU:33"},
      {0, 0, 750, "HALFBACKS          "},
      {0, 0, 850, "22"}, {0, 200, 850, "RUNNER"},
  };
  EXPECT_EQ(Head(Table(doc), expected.size()), expected);
  // Groups without players: their headings follow one another.
  const std::vector<Line> lines = Table(doc);
  // The halfback's ratings end at 1000, so fullbacks come at 1100; with no fullbacks listed, the
  // tight ends heading follows just 100 later.
  EXPECT_TRUE(Has(lines, {0, 0, 1100, "FULLBACKS          "}));
  EXPECT_TRUE(Has(lines, {0, 0, 1200, "TIGHTENDS          "}));
  // The last group's heading, then the legend after a gap.
  EXPECT_TRUE(Has(lines, {0, 0, 2300, "PUNTERS            "}));
  // The legend begins 300 below the punters heading and its last line lands at 2900, making the
  // legend the final text on the page.
  EXPECT_TRUE(Has(lines, {0, 0, 2600, "Q=Quickness,SP=Speed,STR=Strength,H=Hands,R=Rushing,"}));
  EXPECT_EQ(lines.back(), Line(0, 0, 2900, "PB=PassBlock,DU=Durability"));
  EXPECT_TRUE(PdfHas(0, "PASSER"));
  EXPECT_TRUE(PdfHas(0, "210 IBS"));
}

TEST_F(ReportPrinterTest, ALongRosterRunsOntoNewPagesFromLine200) {
  // A 53-player roster is long enough to need at least four pages.
  GenerateRoster((*teams_)[kUser], 7, kRoster53);
  WriteTeams();
  const host::PrintDocument& doc = Print(&ReportPrinter::PrintRoster);
  ASSERT_GE(doc.pages.size(), 4u);
  for (const host::PrintedPage& page : doc.pages) {
    for (const host::PrintedText& t : page.lines) EXPECT_LE(t.y, report_print::kLastLine) << t.text;
  }
  // Each new page goes on from line 200, the lines after the break in
  // their steps from there.
  for (size_t p = 1; p < doc.pages.size(); ++p) {
    const std::vector<host::PrintedText>& lines = doc.pages[p].lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].y, 200) << "page " << p;
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_GE(lines[i].y, lines[i - 1].y) << lines[i].text;
  }
  EXPECT_TRUE(PdfHas(0, ClubNicknameUpper(kUser) + " ROSTER"));
  EXPECT_TRUE(PdfHas(pdf_.size() - 1, "PB=PassBlock,DU=Durability"));
}

TEST_F(ReportPrinterTest, TheFreeAgentListLeavesTheNumbersOut) {
  // Only slot 0 is filled, so the list holds a single player.
  auto pool = EmptyPool();
  (*pool)[0] = MakePlayer(0, 50, 0, "A.FREEMAN");
  (*pool)[0].num = 17;  // a number from his last club is not shown
  WritePool(LeaguePath::kFap, *pool);
  const host::PrintDocument& doc = Print(&ReportPrinter::PrintFreeAgentList);
  EXPECT_EQ(doc.name, "FREE AGENT LIST");
  const std::vector<Line> lines = Table(doc);
  // The page title is printed as "FREEAGENT LIST", while the job itself is named "FREE AGENT
  // LIST"; the "No." column head is kept even though it stays empty.
  EXPECT_EQ(Head(lines, 3), (std::vector<Line>{{0, 0, 0, "FREEAGENT LIST"}, {0, 0, 50, "--------------"},
                                              {0, 0, 200, "No."}}));
  EXPECT_TRUE(Has(lines, {0, 200, 500, "FREEMAN"}));
  // No text on the player's row (y 500) may sit at x 0, the number column.
  for (const Line& l : lines) {
    if (std::get<2>(l) == 500) {
      EXPECT_NE(std::get<1>(l), 0) << std::get<3>(l);
    }
  }
  EXPECT_TRUE(PdfHas(0, "FREEMAN"));
}

TEST_F(ReportPrinterTest, TheDraftListRanksPlayersByTheirPlaceSoDraftedOnesLeaveGaps) {
  auto pool = EmptyPool();
  // The first argument of MakePlayer decides the position group; here 40 lands in RECEIVERS.
  for (int i = 0; i < 4; ++i) (*pool)[size_t(i)] = MakePlayer(40 + i, 50, 0, "P.ROOKIE" + std::to_string(i));
  (*pool)[1].num = kFreePoolSlot;  // drafted
  // Every slot from 4 onward is marked as drafted, so only slots 0, 2 and 3 are printed.
  for (size_t i = 4; i < pool->size(); ++i) (*pool)[i].num = kFreePoolSlot;
  WritePool(LeaguePath::kDp0, *pool);
  const host::PrintDocument& doc = Print(&ReportPrinter::PrintDraftList);
  const std::vector<Line> lines = Table(doc);
  EXPECT_EQ(Head(lines, 6), (std::vector<Line>{{0, 0, 0, "DRAFT LIST"}, {0, 0, 50, "----------"},
                                              {0, 0, 200, "RANK"}, {0, 200, 200, "Name"},
                                              {0, 700, 200, "POSITION"}, {0, 1500, 200, "College"}}));
  // Each player takes 350 units: his line, two rating lines and a gap.
  EXPECT_TRUE(Has(lines, {0, 0, 400, "1"}));
  EXPECT_TRUE(Has(lines, {0, 200, 400, "P.ROOKIE0"}));
  EXPECT_TRUE(Has(lines, {0, 700, 400, "RECEIVERS          "}));
  EXPECT_TRUE(Has(lines, {0, 0, 750, "3"}));
  EXPECT_TRUE(Has(lines, {0, 0, 1100, "4"}));
  EXPECT_FALSE(PdfHas(0, "ROOKIE1"));
  EXPECT_TRUE(PdfHas(0, "ROOKIE3"));
}

// Only five weeks are given, yet the schedule prints 21 week pages: page 1 is "PRESEAON 1"
// (spelled as printed), page 5 is "WEEK 1" and page 21 is "WEEK 17". Each game prints with its
// first club first, as page 5's "5 VS 4" shows.
TEST_F(ReportPrinterTest, TheScheduleHasTheClubsPageThenOnePagePerWeekAndNoEmptyPage) {
  // The user's club plays in weeks 0 and 2; week 1 is its bye.
  std::vector<std::vector<ScheduleGame>> weeks = {
      {OpenGame(kUser, 9), OpenGame(4, 5)},
      {OpenGame(4, 5)},
      {OpenGame(9, kUser)},
      {OpenGame(4, 5)},
      {OpenGame(5, 4)},
  };
  WriteSchedule(SmallSchedule(4, weeks));
  const host::PrintDocument& doc = Print(&ReportPrinter::PrintSchedule);
  EXPECT_EQ(doc.name, "SCHEDULE");
  ASSERT_EQ(doc.pages.size(), 22u);  // the club's page and weeks 0-20
  const std::vector<Line> lines = Table(doc);
  const std::string user = ClubNicknameUpper(kUser);
  const std::string nine = ClubNicknameUpper(9);
  // The club's page gives one line per week, 100 apart from 200, with BYE for any week in which
  // the club does not play.
  EXPECT_EQ(Head(lines, 5), (std::vector<Line>{{0, 0, 0, user + " SCHEDULE"},
                                              {0, 0, 50, "-------------------"},
                                              {0, 0, 200, user + " VS " + nine},
                                              {0, 0, 300, "BYE"},
                                              {0, 0, 400, nine + " VS " + user}}));
  EXPECT_TRUE(Has(lines, {1, 0, 0, "QGL SCHEDULE"}));
  EXPECT_TRUE(Has(lines, {1, 0, 200, "PRESEAON 1"}));
  EXPECT_TRUE(Has(lines, {1, 0, 300, user + " VS " + nine}));
  EXPECT_TRUE(Has(lines, {1, 0, 400, ClubNicknameUpper(4) + " VS " + ClubNicknameUpper(5)}));
  EXPECT_TRUE(Has(lines, {5, 0, 200, "WEEK 1"}));
  EXPECT_TRUE(Has(lines, {5, 0, 300, ClubNicknameUpper(5) + " VS " + ClubNicknameUpper(4)}));
  EXPECT_TRUE(Has(lines, {21, 0, 200, "WEEK 17"}));
  EXPECT_TRUE(PdfHas(0, "BYE"));
  EXPECT_TRUE(PdfHas(21, "WEEK 17"));
}

TEST_F(ReportPrinterTest, StandingsPrintBothConferencesOnTheirOwnPages) {
  // Week 4 of the first season: the four pre-season weeks count, as the
  // newspaper counts them.
  WriteSchedule(SmallSchedule(4, std::vector<std::vector<ScheduleGame>>(21, {OpenGame(kUser, 9)})));
  for (int w = 0; w < 4; ++w) {
    TeamGameStats& winner = (*team_stats_)[size_t(w) * kClubCount + kUser];
    winner.won = 1;
    winner.points = 21;
    TeamGameStats& loser = (*team_stats_)[size_t(w) * kClubCount + 9];
    loser.lost = 1;
    loser.points = 7;
  }
  WriteStatistics();
  // With the week set to 4, the standings cover exactly the four weeks of results written above.
  g_league.block.header.week = 4;
  const host::PrintDocument& doc = Print(&ReportPrinter::PrintStandings);
  ASSERT_EQ(doc.pages.size(), 2u);
  const std::vector<Line> lines = Table(doc);
  for (int page : {0, 1}) {
    EXPECT_TRUE(Has(lines, {page, 0, 0, page == 0 ? "KGC STANDING" : "LGC STANDING"}));
    // Both pages share one layout: division headings at 100, 800 and 1500, each followed by its
    // five rows and a gap.
    for (const Line& head : {Line(page, 0, 100, "EAST"), Line(page, 1300, 100, "OP"), Line(page, 0, 800, "CENTRAL"),
                             Line(page, 0, 1500, "WEST")}) {
      EXPECT_TRUE(Has(lines, head)) << std::get<3>(head);
    }
  }
  // The user's club leads the first page's second division, whose rows
  // begin after the first division's five and a gap.
  ASSERT_EQ(kStandingsDivisions[4][0], kUser);
  // Four wins at 21 and four losses for club 9 at 7 give won 4, lost 0, a percentage printed in
  // thousandths as "1000", 84 points for (4 × 21) and 28 against (4 × 7).
  const std::vector<Line> row = {{0, 0, 900, ClubNicknameUpper(kUser)}, {0, 500, 900, "4"}, {0, 700, 900, "0"},
                                 {0, 900, 900, "1000"}, {0, 1100, 900, "84"}, {0, 1300, 900, "28"}};
  for (const Line& l : row) EXPECT_TRUE(Has(lines, l)) << std::get<3>(l);
  EXPECT_TRUE(PdfHas(0, "KGC STANDING"));
  EXPECT_TRUE(PdfHas(1, "LGC STANDING"));
}

TEST_F(ReportPrinterTest, TeamLeadersPrintSixListsOfTenWithoutATrailingPage) {
  // One game week in which the user's club scores 35 and club 9 scores 3.
  WriteSchedule(SmallSchedule(0, {{OpenGame(kUser, 9)}}));
  (*team_stats_)[kUser].points = 35;
  (*team_stats_)[9].points = 3;
  WriteStatistics();
  g_league.block.header.week = 1;
  const host::PrintDocument& doc = Print(&ReportPrinter::PrintTeamLeaders);
  ASSERT_EQ(doc.pages.size(), 6u);
  const char* titles[] = {"Points Scored",     "Net Yards",   "Net Yards Receiving", "Net Yards Rushing",
                          "Fewest Points Allowed", "Fewest Yards Allowed"};
  const std::vector<Line> lines = Table(doc);
  for (int p = 0; p < 6; ++p) {
    EXPECT_TRUE(Has(lines, {p, 0, 0, "TEAM LEAGUE LEADERS"}));
    EXPECT_TRUE(Has(lines, {p, 0, 100, titles[p]}));
    // Each page holds its title, the category heading and two lines for each of ten entries, even
    // though only two clubs played.
    EXPECT_EQ(doc.pages[size_t(p)].lines.size(), 2u + 2u * 10u);
    EXPECT_TRUE(PdfHas(size_t(p), titles[p]));
  }
  EXPECT_TRUE(Has(lines, {0, 0, 200, ClubNicknameUpper(kUser)}));
  EXPECT_TRUE(Has(lines, {0, 700, 200, "35"}));
}

TEST_F(ReportPrinterTest, IndividualLeadersPrintOnlyFilledEntriesWithTheCompletionRate) {
  WriteSchedule(SmallSchedule(0, {{OpenGame(kUser, 9)}}));
  // 12 completions in 20 attempts print as a percentage of "600", that is 0.600 in thousandths.
  PlayerSeasonStats& passer = Stats(kUser, 4, 12, "B.PASSER");
  passer.passAttempts = 20;
  passer.completions = 12;
  passer.passingYards = 180;
  Stats(9, 0, 55, "D.SACKER").sacks = 3;
  WriteStatistics();
  const host::PrintDocument& doc = Print(&ReportPrinter::PrintIndividualLeaders);
  ASSERT_EQ(doc.pages.size(), 6u);
  const std::vector<Line> lines = Table(doc);
  const std::vector<Line> passing = {
      {0, 0, 0, "INDIVIDUAL LEAGUE LEADERS PASSING"},
      {0, 0, 100, "Team"}, {0, 600, 100, "Jersey"}, {0, 950, 100, "Name"},
      {0, 1300, 100, "Comp"}, {0, 1500, 100, "Attempts"}, {0, 1800, 100, "Percent"},
      {0, 0, 200, ClubNicknameUpper(kUser)}, {0, 650, 200, "12"}, {0, 900, 200, "B.PASSER"},
      {0, 1325, 200, "12"}, {0, 1550, 200, "20"}, {0, 1850, 200, "600"},
  };
  EXPECT_EQ(Head(lines, passing.size()), passing);
  // Only one player passed, so the passing page stops after his single row.
  EXPECT_EQ(doc.pages[0].lines.size(), passing.size());
  // A category without leaders prints its title and heads only.
  EXPECT_EQ(doc.pages[1].lines.size(), 7u);
  EXPECT_TRUE(Has(lines, {1, 0, 0, "INDIVIDUAL LEAGUE LEADERS RUSHING"}));
  EXPECT_EQ(doc.pages[4].lines.size(), 5u);  // interceptions: one head of its own
  // Sacks begin a line lower.
  EXPECT_TRUE(Has(lines, {5, 0, 300, ClubNicknameUpper(9)}));
  EXPECT_TRUE(Has(lines, {5, 1325, 300, "3"}));
  EXPECT_TRUE(PdfHas(0, "Percent"));
  EXPECT_TRUE(PdfHas(5, "D.SACKER"));
}

TEST_F(ReportPrinterTest, TheRecordBookListsEveryCategoryOrSaysNoneIsSet) {
  WriteSchedule(SmallSchedule(0, {{OpenGame(kUser, 9)}}));
  WriteStatistics();
  const host::PrintDocument& empty = Print(&ReportPrinter::PrintRecordBook);
  // With an empty book the whole report is this one line.
  EXPECT_EQ(Table(empty), (std::vector<Line>{{0, 0, 0, "No Records Set Yet"}}));
  EXPECT_TRUE(PdfHas(0, "No Records Set Yet"));

  RecordBook book{};
  // Only the longest pass gets a club, jersey and name; the kick return gets just its value.
  book[kLongestPass].club = 9;
  book[kLongestPass].jersey = 7;
  book[kLongestPass].name.SetStr("L.ARM");
  book[kLongestPass].values[kLongestPass] = 88;
  // Values are indexed by category inside each entry, so an entry's value for its own category is
  // what prints.
  book[kLongestKickReturn].values[kLongestKickReturn] = 101;
  WriteStatistics(book);
  const host::PrintDocument& doc = Print(&ReportPrinter::PrintRecordBook);
  const std::vector<Line> lines = Table(doc);
  // The record text joins the value with the category's wording, and the entry's columns are
  // offset from their heads (650 under 600, 1325 under 1400).
  EXPECT_EQ(Head(lines, 9), (std::vector<Line>{{0, 0, 0, "RECORD BOOK"},
                                              {0, 0, 100, "Team"}, {0, 600, 100, "Jersey"},
                                              {0, 950, 100, "Name"}, {0, 1400, 100, "Record"},
                                              {0, 0, 200, ClubNicknameUpper(9)}, {0, 650, 200, "7"},
                                              {0, 900, 200, "L.ARM"}, {0, 1325, 200, "88 Yard Pass"}}));
  // A category whose entry has only a value still prints that value.
  EXPECT_TRUE(Has(lines, {0, 1325, 900, "101 Yard Kick Return"}));
  EXPECT_TRUE(PdfHas(0, "88 Yard Pass"));
}

TEST_F(ReportPrinterTest, AReportThatCannotPrintSaysWhy) {
  TeamRecord& team = (*teams_)[kUser];
  team.players[0] = MakePlayer(0, 70, 12, "B.PASSER");
  WriteTeams();
  // No printer at all.
  host::SetCurrent(nullptr);
  host::PrintOutcome outcome = printer_.PrintRoster();
  EXPECT_EQ(outcome.kind, host::PrintOutcome::kFailed);
  EXPECT_EQ(PrintOutcomeLine(outcome), "NOT PRINTED: no printer on this machine");
  host::SetCurrent(&host_);
  // A file where the prints folder should be.
  fs::create_directories(root_ / "game");
  // A plain file named prints blocks the folder from being made; only the message prefix is
  // checked, since the rest comes from the file system's error text.
  std::ofstream(root_ / "game" / "prints") << "x";
  outcome = printer_.PrintRoster();
  EXPECT_EQ(outcome.kind, host::PrintOutcome::kFailed);
  // rfind anchored at position 0 is a starts-with test.
  EXPECT_EQ(PrintOutcomeLine(outcome).rfind("NOT PRINTED: cannot make game/prints: ", 0), 0u)
      << PrintOutcomeLine(outcome);
  fs::remove(root_ / "game" / "prints");
  // A league file that cannot be read.
  fs::remove(Data() / "TMP_LGE.FAP");
  outcome = printer_.PrintFreeAgentList();
  EXPECT_EQ(outcome.kind, host::PrintOutcome::kFailed);
  EXPECT_NE(outcome.error.find("TMP_LGE.FAP"), std::string::npos) << outcome.error;
  // And a print that went through.
  outcome = printer_.PrintRoster();
  // None of the earlier attempts saved a file, so this is the first save and is named
  // roster-1.pdf.
  EXPECT_EQ(PrintOutcomeLine(outcome), "SAVED AS game/prints/roster-1.pdf");
}

// A queue that records what it is handed.
class RecordingSpooler : public host::PrintSpooler {
 public:
  // Stores the caller's vector by pointer, so that vector has to outlive the spooler the host is
  // given.
  explicit RecordingSpooler(std::vector<std::pair<std::string, size_t>>* jobs) : jobs_(jobs) {}
  // This name is what the outcome line reports after a successful send.
  std::string DefaultDestination() override { return "front-office"; }
  // Records each job's title and the page count read back from the submitted file. It always
  // returns true and leaves the error untouched, so the host reports kPrinted.
  bool Submit(const std::string&, const std::string& file, const std::string& title, std::string*) override {
    jobs_->emplace_back(title, host::PdfPages(file).size());
    return true;
  }

 private:
  std::vector<std::pair<std::string, size_t>>* jobs_;
};

TEST_F(ReportPrinterTest, EachReportIsOneJobNamedAfterIt) {
  WriteSchedule(SmallSchedule(0, {{OpenGame(kUser, 9)}}));
  WriteStatistics();
  std::vector<std::pair<std::string, size_t>> jobs;
  host_.Prints().SetSpooler(std::make_unique<RecordingSpooler>(&jobs));
  // Report 6 comes out as the team leaders and report 2 as the schedule, as the recorded titles
  // show.
  const host::PrintOutcome outcome = printer_.PrintReport(6);
  EXPECT_EQ(outcome.kind, host::PrintOutcome::kPrinted) << outcome.error;
  EXPECT_EQ(PrintOutcomeLine(outcome), "SENT TO PRINTER front-office");
  printer_.PrintReport(2);
  // Each report is one job holding all its pages: six for the leaders and 22 for the schedule,
  // even from a one-week schedule.
  EXPECT_EQ(jobs, (std::vector<std::pair<std::string, size_t>>{{"TEAM LEAGUE LEADERS", 6}, {"SCHEDULE", 22}}));
  // Sending a report to the printer saves no copy and creates no prints folder.
  EXPECT_FALSE(fs::exists(root_ / "game" / "prints"));
}

}  // namespace
}  // namespace hm
