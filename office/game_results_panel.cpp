/*
 * Draws the game results page for one week's game between two clubs. The constructor picks the two
 * clubs, either the exhibition's two playbook sides or the league schedule's two sides for the
 * user club's week, then reads the season's team statistics table. `Record` finds each side's row
 * in that table by week and club index. `Render` draws the navigation bar, then the frame, then
 * the quarter scores, the final score, any overtime and the figure rows on top of it. The second
 * side's statistics index can differ from its club number, so names come from the clubs and
 * numbers come from the indexes.
 */
#include "office/game_results_panel.h"

#include <string>

#include "framework/display.h"
#include "framework/log.h"
#include "league/club_identities.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "match/game_statistics.h"
#include "office/page_art.h"
#include "playbook/play_setup.h"
#include "playbook/playbook_art.h"

namespace hm {

namespace {

namespace rp = results_page;

constexpr char kGmcompPak[] = "game/win95/art/gmcomp.pak";
constexpr char kSimPak[] = "game/win95/art/sim.pak";
constexpr ResourceRef kOwnBar{ResourceRef::kOneChunk, 23, kGmcompPak};
constexpr ResourceRef kFrame{ResourceRef::kOneChunk, 25, kGmcompPak};
constexpr ResourceRef kFont{ResourceRef::kOneChunk, 6, kSimPak};

// This page's slot in the navigation bar, given to `BarWith` with the own-bar picture.
constexpr int kOwnPlace = 6;
constexpr int kFrameX = 96;
constexpr int kFrameY = 100;
constexpr uint8_t kPlain = 0;
constexpr uint8_t kFinalColour = 7;
constexpr int kFirstY = 170;
constexpr int kSecondY = 193;
constexpr int kHeadY = 149;
// Column centres of the four quarter scores; the heading row and both club rows share them.
constexpr std::array<int, 4> kQuarterX = {279, 320, 362, 403};
constexpr int kNameX = 120;
constexpr int kLabelX = 123;
constexpr int kFirstValueX = 312;
constexpr int kSecondValueX = 421;
constexpr int kCategoryY = 258;
constexpr int kFirstRowY = 282;
constexpr int kRowStep = 12;

// The base class receives just the pointer with no count, so the list ends with a default-built
// entry after the bar's buttons.
const std::vector<NavBarButtonDef>& PageList() {
  static const std::vector<NavBarButtonDef> list = [] {
    std::vector<NavBarButtonDef> l = BarWith(kOwnPlace, &kOwnBar);
    l.push_back({});
    return l;
  }();
  return list;
}

// A club outside 0 to `kClubCount - 1`, such as -1, gets an empty abbreviation instead of indexing
// the shipped table.
std::string Abbreviation(int club) {
  return club >= 0 && club < kClubCount ? ShippedClubs()[size_t(club)].abbreviation : std::string();
}


}  // namespace

// A tie also opens the overtime columns. For example, 21-21 with no overtime points still shows
// "O.T." with zeros.
bool rp::ShowsOvertime(const TeamGameStats& a, const TeamGameStats& b) {
  return a.overtimePoints != 0 || b.overtimePoints != 0 || a.finalScore == b.finalScore;
}

// A club playing itself keeps its second record in the next slot. For example, 7 against 7 reads
// index 8, while 7 against 12 reads 12.
int rp::SecondStatsIndex(int first, int second) { return first == second ? second + 1 : second; }

const std::vector<ArtUse>& GameResultsPanel::ArtUses() {
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {{&playbook_art::kGpeditPalette, "palette"},
                             {&kFont, "font"},
                             {&kOwnBar, "picture", true, 346, nav_bar::kBarY},
                             {&kFrame, "picture", true, kFrameX, kFrameY}};
    AddBarUses(u);
    return u;
  }();
  return uses;
}

GameResultsPanel::GameResultsPanel()
    : ComputerPagePanel(PageList().data(), &playbook_art::kGpeditPalette),
      stats_(std::make_unique<SeasonTeamStats>()) {
  if (g_display != nullptr) font_ = FontOf(g_display->AcquireResource(&kFont));
  text_.SetFont(font_);
  frame_ = LoadImage(&kFrame);
  LeagueHeader& header = g_league.block.header;
  // League kind 0 is taken as an exhibition; its week is forced to 0 in the shared header, so
  // later readers of the header see week 0 too.
  if (header.league_kind == 0) {
    // An exhibition: its two sides, in week 0 of the exhibition's file.
    header.week = 0;
    first_ = Playbooks().sides[0].clubIndex;
    second_ = Playbooks().sides[1].clubIndex;
  } else {
    // The user club's game of this week, played or not.
    Schedule schedule;
    schedule.FindTeamGame(header.user_club, header.week);
    first_ = g_league.schedule.sides[0].club;
    second_ = g_league.schedule.sides[1].club;
  }
  // Worked out before the statistics load, so every `Record` call for the second side uses this
  // index rather than `second_`.
  second_index_ = results_page::SecondStatsIndex(first_, second_);
  LoadStatistics();
  ClearDrawn();
}

bool GameResultsPanel::LoadStatistics() {
  // Zeroed first, so a failed or partial read leaves empty records and the page draws zeros.
  stats_->fill(TeamGameStats{});
  const std::string path = TeamStatsPath();
  std::string why;
  // Only a file of the whole season's table is read, straight into it.
  if (!ReadLeagueFile(path, *stats_, &why)) {
    stats_->fill(TeamGameStats{});  // a file cut short while it was read
    LogWarning("game results: " + path + " cannot be read: " + why);
    return false;
  }
  return true;
}

TeamGameStats GameResultsPanel::Record(int week, int index) const {
  // Index 30 is the second side of the last club against itself: the next
  // week's first record, as the file lies; past the file there is none.
  const int at = week * kClubCount + index;
  // A negative week or index, an index above `kClubCount`, or a slot past the table's end gives an
  // all-zero record rather than reading outside `stats_`.
  if (week < 0 || index < 0 || index > kClubCount || at >= int(stats_->size())) return {};
  return (*stats_)[size_t(at)];
}

void GameResultsPanel::Render() {
  // Order matters: the bar is drawn, the frame goes over it, and the text is drawn last on the
  // frame.
  NavBarPanel::Render();
  page::Draw(frame_, Target(), kFrameX, kFrameY, true);
  DrawResults();
  SetDrawn();
}

void GameResultsPanel::DrawResults() {
  text_.SetTarget(&Target());
  text_.SetFont(font_);
  const int week = g_league.block.header.week;
  const TeamGameStats a = Record(week, first_);
  const TeamGameStats b = Record(week, second_index_);
  text_.DrawColorTextCentered("GAME RESULTS", 320, 115, kPlain);
  static constexpr std::array<const char*, 4> kQuarters = {"1ST", "2ND", "3RD", "4TH"};
  for (size_t q = 0; q < kQuarters.size(); ++q) text_.DrawColorTextCentered(kQuarters[q], kQuarterX[q], kHeadY, kPlain);
  // With overtime, the final column moves right to x 502 to make room for the O.T. column at x
  // 444; without it, the final scores sit at x 461.
  if (results_page::ShowsOvertime(a, b)) {
    text_.DrawColorTextCentered("O.T.", 444, kHeadY, kFinalColour);
    text_.DrawColorTextCentered("FINAL", 502, kHeadY, kFinalColour);
    text_.DrawNumberCentered(a.overtimePoints, 444, kFirstY, kFinalColour);
    text_.DrawNumberCentered(b.overtimePoints, 444, kSecondY, kFinalColour);
    text_.DrawNumberCentered(a.finalScore, 502, kFirstY, kFinalColour);
    text_.DrawNumberCentered(b.finalScore, 502, kSecondY, kFinalColour);
  } else {
    text_.DrawColorTextCentered("FINAL", 489, kHeadY, kFinalColour);
    text_.DrawNumberCentered(a.finalScore, 461, kFirstY, kFinalColour);
    text_.DrawNumberCentered(b.finalScore, 461, kSecondY, kFinalColour);
  }
  // Names come from the club numbers; the second side's scores came from `second_index_`.
  text_.DrawColorText(ClubNicknameUpper(first_), kNameX, kFirstY, kPlain);
  text_.DrawColorText(ClubNicknameUpper(second_), kNameX, kSecondY, kPlain);
  for (size_t q = 0; q < kQuarterX.size(); ++q) {
    text_.DrawNumberCentered(a.quarterPoints[q], kQuarterX[q], kFirstY, kPlain);
    text_.DrawNumberCentered(b.quarterPoints[q], kQuarterX[q], kSecondY, kPlain);
  }
  text_.DrawColorText("CATEGORY", kLabelX, kCategoryY, kPlain);
  text_.DrawColorText(Abbreviation(first_), kFirstValueX, kCategoryY, kPlain);
  text_.DrawColorText(Abbreviation(second_), kSecondValueX, kCategoryY, kPlain);
  // Each row holds a label and both sides' values as text, laid out 12 pixels apart from y 282
  // downwards.
  const std::vector<results_page::FigureRow> rows = results_page::FigureRows(a, b);
  for (size_t i = 0; i < rows.size(); ++i) {
    const int y = kFirstRowY + kRowStep * int(i);
    text_.DrawColorText(rows[i].label, kLabelX, y, kPlain);
    text_.DrawColorText(rows[i].first, kFirstValueX, y, kPlain);
    text_.DrawColorText(rows[i].second, kSecondValueX, y, kPlain);
  }
}

}  // namespace hm
