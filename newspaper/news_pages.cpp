/*
 * Builds the newspaper screens: a base page panel draws the page picture and the dated masthead,
 * and turns a click on a section tab into a command on the attached command block. Panels for box
 * scores, leaders, standings, record book, club season statistics and the firing story build on
 * it. Each section's Render reads the pointer against its own hot-area table, whose first seven
 * entries repeat the section tabs in the same order, so indices 0 to 6 mean the same on every
 * page. The panels then call the base Render, paint the static body only while the drawn flag is
 * clear, and draw live text from the block's stat tables. A click that changes what is shown calls
 * ClearDrawn so the next frame repaints the background. The block's shown_week, shown_club, tables
 * and command fields carry state between panels, and RegisterNewspaperPanels maps panel ids to
 * factories.
 */
#include "newspaper/news_pages.h"

#include <algorithm>
#include <cstdio>

#include "framework/application.h"
#include "framework/display.h"
#include "framework/input_manager.h"
#include "framework/panel_factory.h"
#include "framework/random.h"
#include "league/club_identities.h"
#include "league/league_tables.h"
#include "newspaper/fired_stories.h"
#include "office/page_art.h"
#include "office/screen_page.h"

namespace hm {

namespace art = news_art;

namespace {

// Area 0 spans the whole 640x480 screen; HandleSectionHotspots treats index 0 as no tab and sets
// no command for it.
constexpr HotArea kScreen{0, 0, 640, 480, 0, ""};
// The section tabs; the season statistics tab starts a pixel lower on the
// pages with their own areas, where the box scores tab ends.
constexpr HotArea kBoxScoresTab{547, 100, 93, 29, 0, "BOX SCORES"};
constexpr HotArea kStandingsTab{547, 165, 93, 63, 0, "STANDINGS"};
constexpr HotArea kLeadersTab{547, 230, 93, 63, 0, "LEADERS"};
constexpr HotArea kRecordBookTab{547, 295, 93, 63, 0, "RECORD BOOK"};
constexpr HotArea kSeasonStatsTab{547, 129, 93, 34, 0, "SEASON STATS"};
constexpr HotArea kLeaveTab{547, 425, 93, 63, 0, "PUT DOWN"};

// Top row at which each section's body picture is blitted; the art table lists the body pictures
// at the same y.
constexpr int kBodyY = 98;
// Baseline shared by the weekday, the date and the paper's name in the masthead.
constexpr int kMastheadY = 85;

// Indexed by the header's weekday modulo 7, so any stored value stays inside the table.
const char* const kWeekdays[7] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
// The list starts at March and is indexed by the header's month modulo 12, so month 0 prints MARCH
// and month 10 prints JANUARY.
const char* const kMonths[12] = {"MARCH",   "APRIL",    "MAY",      "JUNE",    "JULY",    "AUGUST",
                                 "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER", "JANUARY", "FEBRUARY"};

std::string Nickname(int club) { return ClubNicknameUpper(club); }

// The league header read by the masthead, the box scores week logic and the firing story.
const LeagueHeader& Header() { return g_league.block.header; }

// --- the leader tables -------------------------------------------------------------

struct Column {
  // Header text printed on the header row at header_x; each row's figure for this column is drawn
  // at value_x.
  const char* title;
  int header_x;
  int value_x;
};

// One row of a leader table: the club, the jersey, the name, and the
// category's figures in column order.
struct LeaderRow {
  uint8_t club = 0;
  uint8_t jersey = 0;
  std::string name;
  // Up to three figures; only the first value_count are drawn, so the unused slots of the
  // one-figure categories are ignored.
  std::array<int, 3> values{};
  // 3 for passing, rushing, receiving and field goals, 1 for interceptions and sacks.
  int value_count = 0;
};

// Works for any entry type with club, jersey and name members, so every leader list can share it.
template <typename E>
void Identify(const E& e, LeaderRow& row) {
  row.club = e.club;
  row.jersey = e.jersey;
  row.name = e.name.Str();
}

// Row i of a category (0 passing, 1 rushing, 2 receiving, 3 field goals,
// 4 interceptions, 5 sacks); false past the players the list holds.
template <size_t N>
bool LeaderRowOf(const LeaderLists<N>& l, int category, int i, LeaderRow& row) {
  switch (category) {
    case 0:
      if (i >= l.passing.count) return false;
      Identify(l.passing.entries[size_t(i)], row);
      // The order completions, attempts, yards matches the Comp, Attempts, Yards columns of
      // kLeaderColumns.
      row.values = {l.passing.entries[size_t(i)].completions, l.passing.entries[size_t(i)].attempts,
                    l.passing.entries[size_t(i)].yards};
      row.value_count = 3;
      return true;
    case 1:
    case 2: {
      // Rushing and receiving lists hold the same entry type, so one branch serves both and only
      // the list differs.
      const auto& list = category == 1 ? l.rushing : l.receiving;
      if (i >= list.count) return false;
      const YardageLeaderEntry& e = list.entries[size_t(i)];
      Identify(e, row);
      row.values = {e.count, e.yards, e.touchdowns};
      row.value_count = 3;
      return true;
    }
    case 3:
      if (i >= l.field_goals.count) return false;
      Identify(l.field_goals.entries[size_t(i)], row);
      // Order extra points, attempts, made goals matches the PATs, FG Att, FG made columns.
      row.values = {l.field_goals.entries[size_t(i)].extra_points, l.field_goals.entries[size_t(i)].attempts,
                    l.field_goals.entries[size_t(i)].field_goals};
      row.value_count = 3;
      return true;
    default: {
      // Category 4 reads interceptions; 5 and any other value fall through to the sacks list.
      const auto& list = category == 4 ? l.interceptions : l.sacks;
      if (i >= list.count) return false;
      Identify(list.entries[size_t(i)], row);
      // These categories carry only a count, so the other two slots are zeroed and value_count is
      // 1.
      row.values = {list.entries[size_t(i)].count, 0, 0};
      row.value_count = 1;
      return true;
    }
  }
}

// Indexed by category 0 to 5 in the order LeaderRowOf uses.
const char* const kIndividualTitles[6] = {"Passing", "Rushing", "Recieving", "Field Goals", "INTS", "Sacks"};
const char* const kTeamTitles[6] = {"Points Scored",         "Net Yards",           "Net Yards Recieving",
                                    "Net Yards Rushing",     "Fewest Points Allowed", "Fewest Yards Allowed"};

// Maps a ranking list to the totals field it ranks by; any list not matched by the earlier cases
// returns yards_allowed.
int TeamValue(const TeamTotalsEntry& t, int list) {
  switch (list) {
    case kRankPointsScored: return t.points_scored;
    case kRankNetYards: return t.net_yards;
    case kRankPassingYards: return t.passing_yards;
    case kRankRushingYards: return t.rushing_yards;
    case kRankPointsAllowed: return t.points_allowed;
    default: return t.yards_allowed;
  }
}

// A step of a wrapping selector: +1 or -1 within 0..count - 1.
int Step(int value, int delta, int count) { return (value + delta + count) % count; }

}  // namespace

// --- art --------------------------------------------------------------------------

const std::vector<office_art::ArtUse>& art::ArtUses() {
  // A function-local static, built once on first call. The coordinates on picture entries match
  // where this file blits them, e.g. the headline at 85,132 in the firing story and the standings
  // body at 151,kBodyY.
  static const std::vector<office_art::ArtUse> uses = {
      {&kPalette, "palette"},
      {&kPage, "picture", true, 0, 0},
      {&kHeadline, "picture", true, 85, 132},
      {&kStoryPage, "picture", true, 0, 0},
      {&kSecondTab, "picture", true, 339, 125},
      {&kFirstTab, "picture", true, 154, 125},
      {&kPreviousLit, "picture"},
      {&kNextLit, "picture"},
      {&kSpare, "picture"},
      {&kIndividualTab, "picture", true, 113, 125},
      {&kTeamTab, "picture", true, 285, 125},
      {&kStandingsBody, "picture", true, 151, kBodyY},
      {&kLeadersBody, "picture", true, 0, kBodyY},
      {&kBoxScoresBody, "picture", true, 0, kBodyY},
      {&kRecordBookBody, "picture", true, 0, kBodyY},
      {&kFont, "font"},
      {&office_art::kArrowCursor, "cursor"},
  };
  return uses;
}

// --- the page ---------------------------------------------------------------------

const std::array<HotArea, NewsPagePanel::kSectionAreas>& NewsPagePanel::SectionAreas() {
  // The order here matches kCommands in SectionCommand index for index, so an area index maps
  // straight to its command.
  static const std::array<HotArea, kSectionAreas> areas = {
      {kScreen, kBoxScoresTab, kStandingsTab, kLeadersTab, kRecordBookTab, kSeasonStatsTab, kLeaveTab}};
  return areas;
}

// Area 0 and any index outside the table give 0, which means no command; area 3, for instance,
// gives the leaders command.
uint16_t NewsPagePanel::SectionCommand(int area) {
  static constexpr uint16_t kCommands[kSectionAreas] = {
      0, news_command::kBoxScores, news_command::kStandings, news_command::kLeaders, news_command::kRecordBook,
      news_command::kSeasonStats, news_command::kLeave};
  return area >= 0 && area < kSectionAreas ? kCommands[area] : 0;
}

// Font and cursor are only set up when a display exists; without one the text drawer keeps
// whatever font it starts with.
NewsPagePanel::NewsPagePanel(const ResourceRef* picture, const ResourceRef* palette)
    : PicturePanel(picture, palette) {
  if (g_display != nullptr) {
    text_.SetFont(FontOf(g_display->AcquireResource(&art::kFont)));
    g_display->SetCursorVisible(true);
  }
  cursors_.Use(PageCursors::kArrow);
}

NewsPagePanel::~NewsPagePanel() = default;

void NewsPagePanel::Attach(Actor* client) {
  // The story is also shown by the fired screen, on a plain command block.
  command_ = static_cast<CommandBlock*>(client);
  // Null unless the client is a NewsCommandBlock; every section panel checks block_ before reading
  // tables, week or club, so on the fired screen only the plain command is used.
  block_ = dynamic_cast<NewsCommandBlock*>(client);
}

int NewsPagePanel::AreaUnderPointer(const HotArea* table, int count) {
  // Pointer coordinates are narrowed to 16 bits to match the hot-area lookup.
  return FindHotArea(table, count, int16_t(page::PointerX()), int16_t(page::PointerY()));
}

// Either mouse button counts as a click on every newspaper page.
bool NewsPagePanel::Clicked() { return page::Clicked(InputState::kLeft | InputState::kRight); }

// Derived panels call this before testing IsDrawn, so a ClearDrawn earlier in the frame repaints
// the page picture here before their body art is drawn over it.
void NewsPagePanel::Render() {
  text_.SetTarget(&Target());
  // The background is only blitted while the drawn flag is clear; text drawn afterwards each frame
  // lands on top of it.
  if (!IsDrawn() && Picture() != nullptr && Picture()->Get() != nullptr) Picture()->Get()->Blit(Target(), 0, 0);
  cursors_.Use(PageCursors::kArrow);
  HandleSectionHotspots();
}

void NewsPagePanel::HandleSectionHotspots() {
  section_area_ = AreaUnderPointer(SectionAreas().data(), kSectionAreas);
  // Clicks over tabs 1 to 6 write their command; a click elsewhere (area 0) leaves the command
  // untouched.
  if (command_ != nullptr && section_area_ != 0 && Clicked()) command_->command = SectionCommand(section_area_);
}

void NewsPagePanel::DrawMasthead() {
  Image& target = Target();
  if (target.Pixels() == nullptr) return;
  // Two rule lines cross the tab column at y 128 and 129, where the box scores tab ends and the
  // season statistics tab begins.
  target.DrawLine(547, 128, 639, 128, kRuleColour);
  target.DrawLine(547, 129, 639, 129, kRuleColour);
  const LeagueHeader& h = Header();
  text_.DrawColorText(kWeekdays[h.weekday % 7], 230, kMastheadY, kTextColour);
  char date[32];
  // The day is stored zero-based and printed padded to two places: month 1, day 4 gives "APRIL
  // 5".
  std::snprintf(date, sizeof date, "%s %2d", kMonths[h.month % 12], h.day + 1);
  text_.DrawColorText(date, 10, kMastheadY, kTextColour);
  text_.DrawColorText("Greyfen Sports", 430, kMastheadY, kTextColour);
}

// --- box scores ---------------------------------------------------------------------

namespace {

// Areas 7, 8 and 9 of NewsBoxScoresPanel::Areas; the game rows box starts a little above kListY,
// so clicks there still map to row 1.
constexpr HotArea kNextWeek{423, 126, 17, 17, 0, ">"};
constexpr HotArea kPreviousWeek{101, 126, 17, 17, 0, "<"};
constexpr HotArea kGameRows{101, 143, 347, 225, 0, ""};
constexpr int kListY = 150;
constexpr int kRowHeight = 15;
constexpr int kVisitorX = 113;
constexpr int kAtX = 270;
constexpr int kHomeX = 303;
constexpr int kVisitorScoreX = 230;
constexpr int kHomeScoreX = 420;
constexpr int kLabelX = 103;
constexpr int kFirstColumnX = 230;
constexpr int kSecondColumnX = 363;
constexpr int kBoxFirstRowY = 165;

// One label per BoxValue row, in the same order; kRows rows are drawn by DrawBoxScore.
const char* const kBoxLabels[NewsBoxScoresPanel::kRows] = {
    "Score",           "First Downs", "Net Yds",     "Net Yds Rushed", "Rushes", "Net Yds Passing",
    "Attempts",        "Completions", "Int's",       "Punts",          "Net Yds Punted", "Fumbles"};

int BoxValue(const TeamGameStats& s, int row) {
  switch (row) {
    // Points are read through a 16-bit unsigned cast, as the list scores are.
    case 0: return uint16_t(s.points);
    case 1: return s.firstDowns;
    // Net yards are derived, not stored: 120 rushing plus 210 passing gives 330.
    case 2: return s.rushingYards + s.passingYards;
    case 3: return s.rushingYards;
    case 4: return s.rushes;
    case 5: return s.passingYards;
    case 6: return s.passAttempts;
    case 7: return s.completions;
    case 8: return s.interceptionsThrown;
    case 9: return s.punts;
    case 10: return s.puntYards;
    default: return s.fumbles;
  }
}

// A team's game counts as played once any of its won, lost or tied flags is set; DrawWeekList
// shows scores only then.
bool HasResult(const TeamGameStats& s) { return s.won != 0 || s.lost != 0 || s.tied != 0; }

}  // namespace

const std::array<HotArea, 10>& NewsBoxScoresPanel::Areas() {
  static const std::array<HotArea, 10> areas = {{kScreen, kBoxScoresTab, kStandingsTab, kLeadersTab, kRecordBookTab,
                                                 kSeasonStatsTab, kLeaveTab, kNextWeek, kPreviousWeek, kGameRows}};
  return areas;
}

// Weeks run preseason first, then regular weeks from kFirstRegularWeek, then play-offs. With
// LastRegularWeek(season) = w, week w+1 is WILD CARD WEEK and w+2 DIVISION FINALS; weeks below 0
// or past LastSeasonWeek give an empty string.
const char* NewsBoxScoresPanel::WeekName(int season, int week) {
  static const char* const kPreseason[4] = {"PRESEASON WEEK 1", "PRESEASON WEEK 2", "PRESEASON WEEK 3",
                                            "PRESEASON WEEK 4"};
  static const char* const kRegular[17] = {"WEEK 1",  "WEEK 2",  "WEEK 3",  "WEEK 4",  "WEEK 5",  "WEEK 6",
                                           "WEEK 7",  "WEEK 8",  "WEEK 9",  "WEEK 10", "WEEK 11", "WEEK 12",
                                           "WEEK 13", "WEEK 14", "WEEK 15", "WEEK 16", "WEEK 17"};
  static const char* const kPlayoffs[4] = {"WILD CARD WEEK", "DIVISION FINALS", "CONFERENCE TITLE", "CROWNBOWL"};
  if (week < 0 || week > LastSeasonWeek(season)) return "";
  if (week < news::kFirstRegularWeek) return kPreseason[week];
  const int wild_card = LastRegularWeek(season) + 1;
  if (week < wild_card) return kRegular[week - news::kFirstRegularWeek];
  return kPlayoffs[week - wild_card];
}

NewsBoxScoresPanel::NewsBoxScoresPanel() : NewsPagePanel(&art::kPage, &art::kPalette) {
  // The lit arrows are drawn over the plain ones for one frame after a week step.
  previous_lit_ = Load(art::kPreviousLit);
  next_lit_ = Load(art::kNextLit);
  spare_ = Load(art::kSpare);
  body_ = Load(art::kBoxScoresBody);
  // The play-off weeks come from the schedule itself.
  schedule_loaded_ = schedule_.Load();
}

// Runs before the base Render so a ClearDrawn here is repainted in the same frame; only clicks
// change state, and nothing happens without a NewsCommandBlock.
void NewsBoxScoresPanel::HandleHotspots() {
  area_ = AreaUnderPointer(Areas().data(), int(Areas().size()));
  if (block_ == nullptr || !Clicked()) return;
  const int season = Header().season;
  const int counter = Header().week;
  const int week = block_->shown_week;
  const bool game_shown = regular_shown_ || playoff_shown_;
  const int last = LastSeasonWeek(season);
  // Area 7 steps forward, 8 back. The flash code 2 lights the next arrow, 1 the previous one.
  if (area_ == 7 || area_ == 8) {
    if (!game_shown) {
      flash_ = area_ == 7 ? 2 : 1;
      // Weeks wrap within 0..last: with last = 20, stepping forward from 20 gives 0, and back from
      // 0 gives 20. Stepping is ignored while a game's box score is up.
      block_->shown_week = uint8_t(Step(week, area_ == 7 ? 1 : -1, last + 1));
    }
    ClearDrawn();
  } else if (area_ == 9) {
    // Rows are one-based from kListY: y 150 to 164 gives row 1, 165 to 179 row 2; y 145 gives
    // -5/15 = 0 (truncation) and so also row 1.
    const int row = (page::PointerY() - kListY) / kRowHeight + 1;
    // A regular game is chosen only in a week already played, with no box up, inside the matchup
    // table.
    if (week < counter && !regular_shown_ && week < news::kMatchupWeeks) {
      const bool wild_card_in_table = season != 0 && week == LastRegularWeek(season) + 1;
      // In seasons after the first the wild card week's table is used, and only its first four
      // rows can be picked there.
      if (!wild_card_in_table || row <= 4) {
        selected_ = uint16_t(row);
        // Row r covers entries 2r-2 and 2r-1 of the week's matchups, so row 3 reads entries 4 and
        // 5; the box only opens if the second slot holds a club.
        const size_t at = size_t(row - 1) * 2;
        if (at + 1 < kClubCount && block_->tables != nullptr &&
            block_->tables->matchups[size_t(week)][at + 1] != news::kNoClub) {
          regular_shown_ = true;
        }
      }
    } else if (game_shown) {
      // A click on the rows while a box score is up sends the box scores command.
      block_->command = news_command::kBoxScores;
    } else if (week < counter && schedule_loaded_ && schedule_.SeekWeek(week) && row <= schedule_.GameCount(week)) {
      // Play-off picks are zero-based (row - 1), unlike regular picks, which keep the one-based
      // row; Render reads each kind accordingly.
      selected_ = uint16_t(row - 1);
      playoff_shown_ = true;
      // Hiding the play-off list keeps it from being drawn under the chosen game's box score.
      playoff_hidden_ = true;
    }
    ClearDrawn();
  } else if (area_ == 0 && regular_shown_) {
    block_->command = news_command::kBoxScores;
    ClearDrawn();
  }
}

void NewsBoxScoresPanel::Render() {
  HandleHotspots();
  NewsPagePanel::Render();
  const int season = Header().season;
  const int counter = Header().week;
  const int week = block_ != nullptr ? block_->shown_week : 0;
  // Body art and the week title are painted only on a repaint; the game text below is drawn every
  // frame.
  if (!IsDrawn()) {
    page::Draw(body_, Target(), 0, kBodyY, true);
    text_.DrawColorTextCentered(WeekName(season, week), 275, 130, kTextColour);
    SetDrawn();
  }
  DrawMasthead();
  // Without a NewsCommandBlock or its tables only the frame and masthead appear.
  if (block_ == nullptr || block_->tables == nullptr) {
    RenderChildren();
    return;
  }
  if (!regular_shown_) {
    // The lit arrow is shown for this frame only; clearing the drawn flag makes the next frame
    // repaint the plain arrow, and the selection is dropped because the week changed.
    if (flash_ != 0) {
      if (flash_ == 1) page::Draw(previous_lit_, Target(), kPreviousWeek.x, kPreviousWeek.y);
      if (flash_ == 2) page::Draw(next_lit_, Target(), kNextWeek.x, kNextWeek.y);
      flash_ = 0;
      selected_ = 0;
      ClearDrawn();
    }
    DrawWeekList(week, counter, season);
  }
  // The play-off list appears for weeks past the matchup table that have been reached by the week
  // counter.
  if (!playoff_hidden_ && week >= news::kMatchupWeeks && week <= counter) DrawPlayoffList(week);
  // selected_ 0 means no regular game; values from 1 index the pair as in HandleHotspots.
  if (regular_shown_ && selected_ >= 1) {
    const auto& row = block_->tables->matchups[size_t(week)];
    const size_t at = size_t(selected_ - 1) * 2;
    DrawBoxScore(row[at], row[at + 1], week);
  }
  // The play-off box is drawn only while the schedule holds that week and the zero-based pick is
  // within its game count.
  if (playoff_shown_ && schedule_loaded_ && schedule_.SeekWeek(week) && selected_ < schedule_.GameCount(week)) {
    const ScheduleGame g = schedule_.Game(week, selected_);
    DrawBoxScore(g.visitor, g.home, week);
  }
  RenderChildren();
}

// Draws only weeks inside the matchup table; play-off weeks come from DrawPlayoffList.
void NewsBoxScoresPanel::DrawWeekList(int week, int counter, int season) {
  if (week >= news::kMatchupWeeks) return;
  const int wild_card = LastRegularWeek(season) + 1;
  // In the first season every table week lists its names; later, weeks from the wild card on list
  // names only once the counter has reached the wild card week.
  const bool listed = season == 0 ? week < news::kMatchupWeeks : week < wild_card || counter > wild_card - 1;
  const auto& row = block_->tables->matchups[size_t(week)];
  const bool scored = week < counter;
  // Each game keeps its own line: names and scores alike take their place
  // from the game's position in the week.
  for (size_t pair = 0; pair * 2 + 1 < row.size(); ++pair) {
    const uint8_t home = row[pair * 2];
    const uint8_t visitor = row[pair * 2 + 1];
    // The first slot without a valid club index ends the list, so later slots are never read.
    if (home >= kClubCount || visitor >= kClubCount) break;
    const int y = kListY + kRowHeight * int(pair);
    if (listed) {
      text_.DrawColorText(Nickname(visitor), kVisitorX, y, kTextColour);
      text_.DrawColorText("at", kAtX, y, kTextColour);
      text_.DrawColorText(Nickname(home), kHomeX, y, kTextColour);
    }
    // Game stats are stored week-major: week 2, club 5 reads entry 2 * kClubCount + 5.
    const TeamGameStats& h = block_->tables->team_stats[size_t(week) * kClubCount + home];
    const TeamGameStats& v = block_->tables->team_stats[size_t(week) * kClubCount + visitor];
    // Scores appear only for weeks already played and only when the home side has a recorded
    // result.
    if (scored && HasResult(h)) {
      text_.DrawNumber(uint16_t(v.points), kVisitorScoreX, y, kTextColour);
      text_.DrawNumber(uint16_t(h.points), kHomeScoreX, y, kTextColour);
    }
  }
}

void NewsBoxScoresPanel::DrawPlayoffList(int week) {
  if (!schedule_loaded_ || !schedule_.SeekWeek(week)) return;
  for (int i = 0; i < schedule_.GameCount(week); ++i) {
    const ScheduleGame g = schedule_.Game(week, i);
    const int y = kListY + kRowHeight * i;
    // An unplayed game shows "at" between the names; a played one shows both scores in its place.
    if (!g.Played()) {
      text_.DrawColorText("at", kAtX, y, kTextColour);
    } else {
      text_.DrawNumber(g.visitor_score, kVisitorScoreX, y, kTextColour);
      text_.DrawNumber(g.home_score, kHomeScoreX, y, kTextColour);
    }
    text_.DrawColorText(Nickname(g.visitor), kVisitorX, y, kTextColour);
    text_.DrawColorText(Nickname(g.home), kHomeX, y, kTextColour);
  }
}

// The first club fills the left column and the second the right, under their names at kListY;
// nothing is drawn unless both are valid club indices.
void NewsBoxScoresPanel::DrawBoxScore(int first, int second, int week) {
  if (first >= kClubCount || second >= kClubCount) return;
  text_.DrawColorText(Nickname(first), kFirstColumnX, kListY, kTextColour);
  text_.DrawColorText(Nickname(second), kSecondColumnX, kListY, kTextColour);
  const TeamGameStats& a = block_->tables->team_stats[size_t(week) * kClubCount + size_t(first)];
  const TeamGameStats& b = block_->tables->team_stats[size_t(week) * kClubCount + size_t(second)];
  for (int r = 0; r < kRows; ++r) {
    const int y = kBoxFirstRowY + kRowHeight * r;
    text_.DrawColorText(kBoxLabels[r], kLabelX, y, kTextColour);
    text_.DrawNumber(BoxValue(a, r), kFirstColumnX, y, kTextColour);
    text_.DrawNumber(BoxValue(b, r), kSecondColumnX, y, kTextColour);
  }
}

// --- leaders ------------------------------------------------------------------------

namespace {

// Areas 7 to 10 on both the leaders and season statistics pages, matching the cases of
// HandleCategoryArea.
constexpr HotArea kNextCategory{428, 151, 17, 17, 0, ">"};
constexpr HotArea kPreviousCategory{113, 151, 17, 17, 0, "<"};
constexpr HotArea kIndividualMode{113, 125, 160, 17, 0, "INDIVIDUAL"};
constexpr HotArea kTeamMode{285, 125, 160, 17, 0, "TEAM"};
constexpr int kTitleX = 280;
constexpr int kTitleY = 155;
constexpr int kHeaderY = 175;
constexpr int kFirstRowY = 190;

struct LeaderColumns {
  Column club;
  Column jersey;
  Column name;
  std::array<Column, 3> values;
};

// Categories 4 and 5 give one value column; the other two Column entries are zero-initialised, so
// their null titles end the header loop in DrawIndividual.
const LeaderColumns kLeaderColumns[6] = {
    {{"Team", 55, 45}, {"Jersey", 150, 165}, {"Name", 240, 230},
     {{{"Comp", 340, 350}, {"Attempts", 390, 410}, {"Yards", 460, 470}}}},
    {{"Team", 55, 45}, {"Jersey", 150, 165}, {"Name", 240, 230},
     {{{"Rushes", 315, 330}, {"Yards", 390, 400}, {"Tds", 460, 470}}}},
    {{"Team", 55, 45}, {"Jersey", 150, 165}, {"Name", 240, 230},
     {{{"Receptions", 300, 330}, {"Yards", 390, 400}, {"Tds", 460, 470}}}},
    {{"Team", 55, 45}, {"Jersey", 150, 165}, {"Name", 240, 230},
     {{{"PATs", 325, 335}, {"FG Att", 390, 410}, {"FG made", 460, 485}}}},
    {{"Team", 95, 85}, {"Jersey", 170, 185}, {"Name", 270, 260}, {{{"Ints", 400, 410}}}},
    {{"Team", 95, 85}, {"Jersey", 170, 185}, {"Name", 270, 260}, {{{"Sacks", 400, 410}}}},
};

}  // namespace

const std::array<HotArea, 11>& NewsLeadersPanel::Areas() {
  static const std::array<HotArea, 11> areas = {{kScreen, kBoxScoresTab, kStandingsTab, kLeadersTab, kRecordBookTab,
                                                 kSeasonStatsTab, kLeaveTab, kNextCategory, kPreviousCategory,
                                                 kIndividualMode, kTeamMode}};
  return areas;
}

// Mode 2 picks the team titles, any other mode the individual ones; out-of-range categories are
// clamped to 0 or 5.
const char* NewsLeadersPanel::Title(int mode, int category) {
  const int c = std::clamp(category, 0, 5);
  return mode == 2 ? kTeamTitles[c] : kIndividualTitles[c];
}

NewsCategoryPage::NewsCategoryPage() : NewsPagePanel(&art::kPage, &art::kPalette) {
  previous_lit_ = Load(art::kPreviousLit);
  next_lit_ = Load(art::kNextLit);
  individual_tab_ = Load(art::kIndividualTab);
  team_tab_ = Load(art::kTeamTab);
}

// Any area other than 7 to 10 returns early and leaves the page drawn.
void NewsCategoryPage::HandleCategoryArea(int area) {
  switch (area) {
    // Categories wrap within kCategories, so stepping forward from the last one gives 0.
    case 7: category_flash_ = 2; category_ = Step(category_, 1, kCategories); break;
    case 8: category_flash_ = 1; category_ = Step(category_, -1, kCategories); break;
    // Changing mode starts again at the first category of that mode.
    case 9: mode_ = kIndividual; category_ = 0; category_flash_ = 0; break;
    case 10: mode_ = kTeam; category_ = 0; break;
    default: return;
  }
  ClearDrawn();
}

// A flash of 1 lights the previous arrow and 2 the next; it lasts one frame, then the flag is
// reset and the page repainted so the plain arrow returns.
void NewsCategoryPage::DrawFlash(uint8_t& flash, const HotArea& previous, const HotArea& next) {
  if (flash == 0) return;
  if (flash == 1) page::Draw(previous_lit_, Target(), previous.x, previous.y);
  if (flash == 2) page::Draw(next_lit_, Target(), next.x, next.y);
  flash = 0;
  ClearDrawn();
}

// Only the tab of the current mode is overlaid; the other tab keeps the art under it.
void NewsCategoryPage::DrawModeTab() {
  if (mode_ == kIndividual) {
    page::Draw(individual_tab_, Target(), kIndividualMode.x, kIndividualMode.y);
  } else {
    page::Draw(team_tab_, Target(), kTeamMode.x, kTeamMode.y);
  }
}

NewsLeadersPanel::NewsLeadersPanel() { body_ = Load(art::kLeadersBody); }

void NewsLeadersPanel::Render() {
  // Clicks are handled before the base Render so that a mode or category change repaints in this
  // same frame.
  const int area = AreaUnderPointer(Areas().data(), int(Areas().size()));
  if (Clicked()) HandleCategoryArea(area);
  NewsPagePanel::Render();
  if (!IsDrawn()) {
    page::Draw(body_, Target(), 0, kBodyY, true);
    SetDrawn();
  }
  DrawMasthead();
  DrawFlash(category_flash_, kPreviousCategory, kNextCategory);
  DrawModeTab();
  // The title is redrawn every frame because it changes with mode and category without repainting
  // the body.
  text_.DrawColorTextCentered(Title(mode_, category_), kTitleX, kTitleY, kTextColour);
  if (block_ != nullptr && block_->tables != nullptr) {
    if (mode_ == kIndividual) {
      DrawIndividual();
    } else {
      DrawTeam();
    }
  }
  RenderChildren();
}

// Column headers are drawn even when the category's list is empty; rows follow only when it holds
// at least one player.
void NewsLeadersPanel::DrawIndividual() {
  const LeaderColumns& cols = kLeaderColumns[category_];
  for (const Column* c : {&cols.club, &cols.jersey, &cols.name}) {
    text_.DrawColorText(c->title, c->header_x, kHeaderY, kTextColour);
  }
  LeaderRow row;
  const bool has_values = LeaderRowOf(block_->tables->leaders, category_, 0, row);
  for (int k = 0; k < 3; ++k) {
    // Stops at the first zero-initialised column, so one-figure categories print one value header.
    if (cols.values[size_t(k)].title == nullptr) break;
    text_.DrawColorText(cols.values[size_t(k)].title, cols.values[size_t(k)].header_x, kHeaderY, kTextColour);
  }
  if (!has_values) return;
  // Only players who lead: rows past the list's last player stay blank.
  for (int i = 0; i < kIndividualRows && LeaderRowOf(block_->tables->leaders, category_, i, row); ++i) {
    const int y = kFirstRowY + kRowHeight * i;
    text_.DrawColorText(Nickname(row.club), cols.club.value_x, y, kTextColour);
    // The jersey is drawn as a number in the jersey column.
    text_.DrawNumber(row.jersey, cols.jersey.value_x, y, kTextColour);
    text_.DrawColorText(row.name, cols.name.value_x, y, kTextColour);
    for (int k = 0; k < row.value_count; ++k) {
      text_.DrawNumber(row.values[size_t(k)], cols.values[size_t(k)].value_x, y, kTextColour);
    }
  }
}

// Clubs are listed in ranking order for the category; a slot without a valid club is skipped but
// keeps its row, since y uses the slot index.
void NewsLeadersPanel::DrawTeam() {
  const LeagueStatTables& t = *block_->tables;
  for (int i = 0; i < kTeamRows; ++i) {
    const uint8_t club = t.rankings[size_t(category_)][size_t(i)];
    if (club >= kClubCount) continue;
    const int y = kHeaderY + kRowHeight * i;
    text_.DrawColorText(Nickname(club), 145, y, kTextColour);
    // Team rows start at the header row, and every figure sits at x 380 beside the club nickname.
    text_.DrawNumber(TeamValue(t.totals[club], category_), 380, y, kTextColour);
  }
}

// --- standings ----------------------------------------------------------------------

namespace {
constexpr HotArea kFirstConference{154, 125, 176, 17, 0, "KGC"};
constexpr HotArea kSecondConference{339, 125, 176, 17, 0, "LGC"};
constexpr int kStandingsY = 170;
constexpr int kDivisionGap = 27;
constexpr int kStandingsColumns[6] = {155, 290, 340, 388, 440, 490};
}  // namespace

const std::array<HotArea, 9>& NewsStandingsPanel::Areas() {
  static const std::array<HotArea, 9> areas = {{kScreen, kBoxScoresTab, kStandingsTab, kLeadersTab, kRecordBookTab,
                                                kSeasonStatsTab, kLeaveTab, kFirstConference, kSecondConference}};
  return areas;
}

NewsStandingsPanel::NewsStandingsPanel() : NewsPagePanel(&art::kPage, &art::kPalette) {
  first_tab_ = Load(art::kFirstTab);
  second_tab_ = Load(art::kSecondTab);
  body_ = Load(art::kStandingsBody);
}

void NewsStandingsPanel::Render() {
  area_ = AreaUnderPointer(Areas().data(), int(Areas().size()));
  // Only the two conference areas react here; the section tabs are handled by the base Render.
  if (Clicked() && (area_ == 7 || area_ == 8)) {
    conference_ = area_ == 7 ? 1 : 2;
    ClearDrawn();
  }
  NewsPagePanel::Render();
  if (!IsDrawn()) {
    page::Draw(body_, Target(), 151, kBodyY, true);
    SetDrawn();
  }
  DrawMasthead();
  if (conference_ == 1) {
    page::Draw(first_tab_, Target(), kFirstConference.x, kFirstConference.y);
  } else {
    page::Draw(second_tab_, Target(), kSecondConference.x, kSecondConference.y);
  }
  if (block_ != nullptr && block_->tables != nullptr) {
    const LeagueStatTables& t = *block_->tables;
    // Conference 1 shows divisions 3 to 5; any other value shows divisions 0 to 2.
    const int first_division = conference_ == 1 ? 3 : 0;
    int y = kStandingsY;
    // y moves down one row per listed club and by kDivisionGap after each division; with four
    // clubs per division the second division starts at 170 + 60 + 27 = 257.
    for (int d = first_division; d < first_division + 3; ++d) {
      for (uint8_t club : t.divisions[size_t(d)]) {
        // Empty division slots are skipped without using a row.
        if (club >= kClubCount) continue;
        const StandingsEntry& s = t.standings[club];
        text_.DrawColorText(Nickname(club), kStandingsColumns[0], y, kTextColour);
        // Columns run wins, losses, percentage, points for, points against, at kStandingsColumns 1
        // to 5.
        const int values[5] = {s.wins, s.losses, s.percentage, s.points_for, s.points_against};
        for (int k = 0; k < 5; ++k) text_.DrawNumber(values[k], kStandingsColumns[k + 1], y, kTextColour);
        y += kRowHeight;
      }
      y += kDivisionGap;
    }
  }
  RenderChildren();
}

// --- record book --------------------------------------------------------------------

const char* NewsRecordBookPanel::kNoRecords = "No Records Set Yet";

NewsRecordBookPanel::NewsRecordBookPanel() : NewsPagePanel(&art::kPage, &art::kPalette) {
  body_ = Load(art::kRecordBookBody);
}

void NewsRecordBookPanel::Render() {
  NewsPagePanel::Render();
  if (!IsDrawn()) {
    page::Draw(body_, Target(), 0, kBodyY, true);
    SetDrawn();
  }
  DrawMasthead();
  if (block_ != nullptr && block_->tables != nullptr) {
    // The longest punt has no row on this page.
    static constexpr struct {
      int entry;
      const char* label;
    } kRows[7] = {{kLongestPass, "Yard Pass"},
                  {kLongestRush, "Yard Rush"},
                  {kLongestReception, "Yard Reception"},
                  {kLongestFieldGoal, "Yard Field Goal"},
                  {kLongestInterceptionReturn, "Yard INT Return"},
                  {kLongestPuntReturn, "Yard Punt Return"},
                  {kLongestKickReturn, "Yard Kick Return"}};
    const RecordBook& book = block_->tables->record_book;
    bool any = false;
    // The book is indexed by the entry constant, and the same constant selects which value the
    // entry reports.
    for (const auto& r : kRows) any = any || book[size_t(r.entry)].Value(r.entry) != 0;
    // With every listed category at zero, the page shows only the no-records line.
    if (!any) {
      text_.DrawColorText(kNoRecords, 205, 135, kTextColour);
    } else {
      const int header_y = 135;
      text_.DrawColorText("Team", 55, header_y, kTextColour);
      text_.DrawColorText("Jersey", 150, header_y, kTextColour);
      text_.DrawColorText("Name", 240, header_y, kTextColour);
      text_.DrawColorText("Record", 340, header_y, kTextColour);
      for (int i = 0; i < 7; ++i) {
        const RecordBookEntry& e = book[size_t(kRows[i].entry)];
        // A category nobody has a play in stays blank.
        if (e.Value(kRows[i].entry) == 0) continue;
        // Rows keep fixed positions by category, so a blank category leaves a gap rather than
        // moving later rows up.
        const int y = 150 + kRowHeight * i;
        text_.DrawColorText(Nickname(e.club), 35, y, kTextColour);
        text_.DrawNumber(e.jersey, 165, y, kTextColour);
        text_.DrawColorText(e.name.Str(), 230, y, kTextColour);
        text_.DrawNumber(e.Value(kRows[i].entry), 350, y, kTextColour);
        // The label follows the value, so a value of 62 reads "62 Yard Pass".
        text_.DrawColorText(kRows[i].label, 380, y, kTextColour);
      }
    }
  }
  RenderChildren();
}

// --- season statistics --------------------------------------------------------------

namespace {

// Areas 11 and 12, placed in the bar above the category bar.
constexpr HotArea kNextClub{428, 99, 17, 17, 0, ">"};
constexpr HotArea kPreviousClub{113, 99, 17, 17, 0, "<"};
constexpr int kBarGap = 52;

// The club column is empty because the page covers one club; jersey and name sit further left than
// on the leaders page.
const LeaderColumns kClubColumns[6] = {
    {{"", 0, 0}, {"Jersey", 100, 120}, {"Name", 200, 220},
     {{{"Comp", 280, 298}, {"Attempts", 340, 370}, {"Yards", 420, 438}}}},
    {{"", 0, 0}, {"Jersey", 100, 120}, {"Name", 200, 220},
     {{{"Rushes", 280, 298}, {"Yards", 350, 370}, {"Tds", 425, 438}}}},
    {{"", 0, 0}, {"Jersey", 100, 120}, {"Name", 200, 220},
     {{{"Recepts", 280, 298}, {"Yards", 350, 370}, {"Tds", 425, 438}}}},
    {{"", 0, 0}, {"Jersey", 100, 120}, {"Name", 200, 220},
     {{{"PATs", 280, 298}, {"FG Att", 350, 370}, {"FG made", 415, 438}}}},
    {{"", 0, 0}, {"Jersey", 170, 185}, {"Name", 270, 260}, {{{"Ints", 400, 410}}}},
    {{"", 0, 0}, {"Jersey", 170, 185}, {"Name", 270, 260}, {{{"Sacks", 400, 410}}}},
};

// A bar of the season statistics page: the box with an arrow box at each
// end.
void DrawBar(Image& target, int top) {
  // The box is 17 pixels tall; dividers at x 130 and 428 mark off the 17-pixel arrow boxes
  // matching the club and category arrow areas.
  const int bottom = top + 17;
  target.DrawLine(113, top, 445, top, 0);
  target.DrawLine(113, bottom, 445, bottom, 0);
  for (int x : {113, 130, 428, 445}) target.DrawLine(x, top, x, bottom, 0);
  // Two line pairs draw a left-pointing chevron in the left box and a right-pointing one in the
  // right box.
  target.DrawLine(123, top + 3, 118, top + 8, 0);
  target.DrawLine(118, top + 8, 123, top + 13, 0);
  target.DrawLine(435, top + 3, 440, top + 8, 0);
  target.DrawLine(440, top + 8, 435, top + 13, 0);
}


}  // namespace

// The first eleven entries match the leaders table, so HandleCategoryArea reads the same indices
// here.
const std::array<HotArea, 13>& NewsSeasonStatsPanel::Areas() {
  static const std::array<HotArea, 13> areas = {{kScreen, kBoxScoresTab, kStandingsTab, kLeadersTab, kRecordBookTab,
                                                 kSeasonStatsTab, kLeaveTab, kNextCategory, kPreviousCategory,
                                                 kIndividualMode, kTeamMode, kNextClub, kPreviousClub}};
  return areas;
}

NewsSeasonStatsPanel::NewsSeasonStatsPanel() = default;

// This page has no body picture; its bars and mode boxes are drawn as lines every frame instead.
void NewsSeasonStatsPanel::DrawFrames() {
  Image& target = Target();
  if (target.Pixels() == nullptr) return;
  DrawBar(target, kNextClub.y);
  DrawBar(target, kNextCategory.y);
  target.DrawRect(113, 125, 273, 142, 0);
  target.DrawRect(285, 125, 445, 142, 0);
  text_.DrawColorTextCentered("INDIVIDUAL", 193, 129, kTextColour);
  text_.DrawColorTextCentered("TEAM", 365, 129, kTextColour);
}

void NewsSeasonStatsPanel::Render() {
  const int area = AreaUnderPointer(Areas().data(), int(Areas().size()));
  // Clicks are ignored without a NewsCommandBlock, since the club choice is stored on it.
  if (Clicked() && block_ != nullptr) {
    HandleCategoryArea(area);
    if (area == 11 || area == 12) {
      club_flash_ = area == 11 ? 2 : 1;
      // The stored club is reduced modulo kClubCount before stepping, so stepping forward from the
      // last club wraps to club 0.
      block_->shown_club = uint8_t(Step(block_->shown_club % kClubCount, area == 11 ? 1 : -1, kClubCount));
      ClearDrawn();
    }
  }
  NewsPagePanel::Render();
  // There is no body art, so the drawn flag is set at once to stop the base panel repainting every
  // frame.
  if (!IsDrawn()) SetDrawn();
  DrawMasthead();
  DrawFrames();
  DrawFlash(category_flash_, kPreviousCategory, kNextCategory);
  DrawFlash(club_flash_, kPreviousClub, kNextClub);
  if (block_ != nullptr && block_->tables != nullptr) {
    text_.DrawColorTextCentered(Nickname(block_->shown_club % kClubCount), 280, 102, kTextColour);
    DrawModeTab();
    if (mode_ == kIndividual) {
      // The title is shown only in individual mode; in team mode DrawTeam prints all six team
      // titles as row labels.
      text_.DrawColorTextCentered(kIndividualTitles[category_], kTitleX, kTitleY, kTextColour);
      DrawIndividual();
    } else {
      DrawTeam();
    }
  }
  RenderChildren();
}

void NewsSeasonStatsPanel::DrawIndividual() {
  const LeaderColumns& cols = kClubColumns[category_];
  // Reads the shown club's own leader lists rather than the league-wide ones.
  const LeaderLists<kRosterSlots>& lists = block_->tables->club_leaders[block_->shown_club % kClubCount];
  text_.DrawColorText(cols.jersey.title, cols.jersey.header_x, kHeaderY, kTextColour);
  text_.DrawColorText(cols.name.title, cols.name.header_x, kHeaderY, kTextColour);
  for (const Column& c : cols.values) {
    if (c.title != nullptr) text_.DrawColorText(c.title, c.header_x, kHeaderY, kTextColour);
  }
  // The first four categories are centred on their columns; interceptions and sacks are
  // left-aligned.
  const bool centred = category_ < 4;
  auto text = [&](const std::string& s, int x, int y) {
    if (centred) {
      text_.DrawColorTextCentered(s, x, y, kTextColour);
    } else {
      text_.DrawColorText(s, x, y, kTextColour);
    }
  };
  LeaderRow row;
  for (int i = 0; i < kRows && LeaderRowOf(lists, category_, i, row); ++i) {
    const int y = kFirstRowY + kRowHeight * i;
    // Numbers are converted to text so that the centred and left-aligned paths share one drawer.
    text(std::to_string(row.jersey), cols.jersey.value_x, y);
    text(row.name, cols.name.value_x, y);
    for (int k = 0; k < row.value_count; ++k) text(std::to_string(row.values[size_t(k)]), cols.values[size_t(k)].value_x, y);
  }
}

void NewsSeasonStatsPanel::DrawTeam() {
  const TeamTotalsEntry& t = block_->tables->totals[block_->shown_club % kClubCount];
  // Net yards are derived here from passing plus rushing: 2100 and 1500 give 3600.
  const int values[6] = {t.points_scored, t.passing_yards + t.rushing_yards, t.passing_yards,
                         t.rushing_yards, t.points_allowed,                 t.yards_allowed};
  for (int i = 0; i < 6; ++i) {
    const int y = kHeaderY + kRowHeight * i;
    text_.DrawColorTextCentered(kTeamTitles[i], 215, y, kTextColour);
    text_.DrawNumber(values[i], 380, y, kTextColour);
  }
}

// --- the firing story ---------------------------------------------------------------

NewsFiredStoryPanel::NewsFiredStoryPanel() : NewsPagePanel(&art::kStoryPage, &art::kPalette) {
  headline_ = Load(art::kHeadline);
}

// The story is composed once, on the first frame that needs drawing; later frames only run the
// base Render.
void NewsFiredStoryPanel::Render() {
  if (!IsDrawn()) {
    text_.SetTarget(&Target());
    if (Picture() != nullptr && Picture()->Get() != nullptr) Picture()->Get()->BlitTransparent(Target(), 0, 0);
    page::Draw(headline_, Target(), 85, 132);
    // A random variant of the story is picked each time the page is repainted.
    variant_ = PresentationRand().Below(kFiredStoryVariants);
    uint16_t code = ReturnScreen();
    // A return code below the first firing code is replaced by the money code and stored back, so
    // the story and return screen agree.
    if (code < firing_code::kFirst) {
      code = firing_code::kMoney;
      SetReturnScreen(code);
    }
    const LeagueHeader& h = Header();
    const std::vector<std::string> lines =
        FiredStoryLines(code - firing_code::kFirst, variant_, h.gm_name.Str(), ClubMixedCaseNickname(h.user_club));
    for (size_t i = 0; i < lines.size(); ++i) {
      text_.DrawColorText(lines[i], kLineX, kFirstLineY + kLineHeight * int(i), kTextColour);
    }
    // Setting the drawn flag before the base Render keeps it from blitting the page picture over
    // the story.
    SetDrawn();
  }
  NewsPagePanel::Render();
}

// --- registration -------------------------------------------------------------------

void RegisterNewspaperPanels() {
  // Factories use non-throwing new, so a failed allocation yields an empty pointer rather than an
  // exception.
  RegisterPanel(panel_id::kNewsBoxScores, [] { return std::unique_ptr<Panel>(new (std::nothrow) NewsBoxScoresPanel); });
  RegisterPanel(panel_id::kNewsStandings, [] { return std::unique_ptr<Panel>(new (std::nothrow) NewsStandingsPanel); });
  RegisterPanel(panel_id::kNewsLeaders, [] { return std::unique_ptr<Panel>(new (std::nothrow) NewsLeadersPanel); });
  RegisterPanel(panel_id::kNewsRecordBook,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) NewsRecordBookPanel); });
  RegisterPanel(panel_id::kNewsSeasonStats,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) NewsSeasonStatsPanel); });
  // Both fired-story ids create the same panel type.
  for (PanelId id : {panel_id::kNewsFiredStory, panel_id::kNewsFiredStoryAgain}) {
    RegisterPanel(id, [] { return std::unique_ptr<Panel>(new (std::nothrow) NewsFiredStoryPanel); });
  }
}

}  // namespace hm
