/*
 * A computer-page panel showing either the league schedule week by week or the user's team
 * schedule, with all its art in one 77-chunk pack. TeamList holds the bar and the two view
 * buttons. LeagueList adds the week buttons and a playoffs button. Each frame Render acts on the
 * pending command: a week button draws that week's title and games at once. A view button sets
 * requested_ and counts view_frames_, and when the count reaches kViewFrames DrawMode swaps the
 * button list and redraws the page. GameLines turns the schedule's flat visitor/home byte list
 * into text lines.
 */
#include "office/schedule_panel.h"

#include "framework/display.h"
#include "league/club_identities.h"
#include "league/league_tables.h"
#include "office/page_art.h"
#include "playbook/playbook_art.h"

namespace hm {

namespace {

namespace sp = schedule_page;

constexpr char kSchedPak[] = "game/win95/art/sched.pak";
// Index k refers to chunk k of the pack.
const std::array<ResourceRef, 77> kRefs = page::ChunkRefs<77>(kSchedPak);

constexpr uint16_t kNone = nav_bar::kNoCommand;
constexpr int kOwnBar = 5;
constexpr int kPalette = 76;
constexpr int kLeagueHeading = 0;
constexpr int kTeamHeading = 1;
constexpr int kTeamShown = 2;
constexpr int kTeamNormal = 3;
constexpr int kTeamLit = 4;
constexpr int kLeagueNormal = 6;
constexpr int kLeagueLit = 7;
constexpr int kLeagueShown = 8;
constexpr int kPlayoffNormal = 30;
constexpr int kPlayoffLit = 31;
constexpr int kPlayoffTitle = 53;
constexpr int kFirstTitle = 54;
constexpr int kStrip = 75;

constexpr int kViewX = 434;
constexpr int kLeagueButtonY = 79;
constexpr int kTeamButtonY = 108;
constexpr int kHeadingX = 14;
constexpr int kHeadingY = 79;
constexpr int kTitleX = 14;
constexpr int kTitleY = 178;
constexpr int kLeagueTitleX = 164;
constexpr int kTeamTitleX = 102;
constexpr int kTitleTextY = 96;
constexpr int kWeekListX = 129;
constexpr int kWeekListY = 197;
constexpr int kTeamListX = 32;
constexpr int kTeamListY = 136;
constexpr int kLineStep = 12;
constexpr uint8_t kLastValue = 100;  // values above print as a bye

// The chunks of week button k (0-20): normal and lit.
int WeekNormal(int k) { return k < 4 ? 26 + k : k < 12 ? 9 + (k - 4) : 17 + (k - 12); }
// Buttons 0-3, 4-11 and 12-20 come from three separate chunk runs, and each lit chunk is 23 past
// its normal one. For example, k 2 gives 28 and 51, k 5 gives 10 and 33, and k 13 gives 18 and 41.
int WeekLit(int k) { return k < 4 ? 49 + k : k < 12 ? 32 + (k - 4) : 40 + (k - 12); }

std::vector<NavBarButtonDef> ViewButtons() {
  return {{1, int16_t(sp::kLeagueView), kViewX, kLeagueButtonY, 0, &kRefs[kLeagueNormal], &kRefs[kLeagueLit]},
          {1, int16_t(sp::kTeamView), kViewX, kTeamButtonY, 0, &kRefs[kTeamNormal], &kRefs[kTeamLit]}};
}

std::vector<NavBarButtonDef> WeekButtons() {
  std::vector<NavBarButtonDef> l;
  for (int k = 0; k < sp::kWeekButtons; ++k) {
    // Buttons 0-11 form the upper row at y 138 with x = 26 + 32k; the rest restart at x 26 on the
    // row at y 157. For example, k 13 sits at (58, 157).
    const int16_t x = int16_t(26 + 32 * (k < 12 ? k : k - 12));
    const int16_t y = k < 12 ? 138 : 157;
    l.push_back({1, int16_t(sp::kFirstWeek + k), x, y, 0, &kRefs[size_t(WeekNormal(k))], &kRefs[size_t(WeekLit(k))]});
  }
  l.push_back({1, int16_t(sp::kPlayoffs), 314, 157, 0, &kRefs[kPlayoffNormal], &kRefs[kPlayoffLit]});
  return l;
}

// The bar with the two view buttons, and with the week buttons as well.
const std::vector<NavBarButtonDef>& TeamList() {
  static const std::vector<NavBarButtonDef> list = [] {
    // The empty entry appended after the buttons ends the list that data() hands on.
    std::vector<NavBarButtonDef> l = BarWith(3, &kRefs[kOwnBar]);
    for (const NavBarButtonDef& b : ViewButtons()) l.push_back(b);
    l.push_back({});
    return l;
  }();
  return list;
}
const std::vector<NavBarButtonDef>& LeagueList() {
  static const std::vector<NavBarButtonDef> list = [] {
    // Copies TeamList without its terminator, then appends the week buttons and a new terminator.
    // This makes TeamList's static be built first.
    std::vector<NavBarButtonDef> l(TeamList().begin(), TeamList().end() - 1);
    for (const NavBarButtonDef& b : WeekButtons()) l.push_back(b);
    l.push_back({});
    return l;
  }();
  return list;
}

}  // namespace

// Any value from kClubCount up prints as BYE.
std::string sp::ClubText(uint8_t club) {
  return club < kClubCount ? ClubNicknameUpper(club) : std::string("BYE");
}

// Reads the list two bytes at a time, visitor then home, and a trailing odd byte is ignored.
std::vector<std::string> sp::GameLines(const std::vector<uint8_t>& list, int view, int season) {
  std::vector<std::string> lines;
  // In the team view after the first season, one line fewer is allowed.
  const int most = view == 1 && season != 0 ? kMaxLines - 1 : kMaxLines;
  for (size_t i = 0; i + 1 < list.size() && int(i / 2) < most; i += 2) {
    const uint8_t visitor = list[i];
    const uint8_t home = list[i + 1];
    // Two end markers together end the list early.
    if (visitor == kMatchupListEnd && home == kMatchupListEnd) break;
    if (view == 0 && (visitor == kScheduleNoClub || home == kScheduleNoClub)) continue;
    // For example, a pair whose home value is 120 prints a single BYE, while two club ids print as
    // visitor VS home.
    lines.push_back(home <= kLastValue ? ClubText(visitor) + " VS " + ClubText(home) : std::string("BYE"));
  }
  return lines;
}

// Every week title shares the title position. The list uses cover LeagueList's buttons after the
// first nav_bar::kBarButtons entries, without the terminator.
const std::vector<ArtUse>& SchedulePanel::ArtUses() {
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {{&kRefs[kPalette], "palette"},
                             {&playbook_art::kNormalFont, "font"},
                             {&kRefs[kOwnBar], "picture", true, 154, nav_bar::kBarY},
                             {&kRefs[kLeagueHeading], "picture", true, kHeadingX, kHeadingY},
                             {&kRefs[kTeamHeading], "picture", true, kHeadingX, kHeadingY},
                             {&kRefs[kLeagueShown], "picture", true, kViewX, kLeagueButtonY},
                             {&kRefs[kTeamShown], "picture", true, kViewX, kTeamButtonY},
                             {&kRefs[kStrip], "picture", true, kWeekListX, kWeekListY},
                             {&kRefs[kPlayoffTitle], "picture", true, kTitleX, kTitleY}};
    AddBarUses(u);
    for (int k = 0; k < sp::kWeekButtons; ++k) u.push_back({&kRefs[size_t(kFirstTitle + k)], "picture", true, kTitleX, kTitleY});
    AddListUses(u, std::vector<NavBarButtonDef>(LeagueList().begin() + nav_bar::kBarButtons, LeagueList().end() - 1));
    return u;
  }();
  return uses;
}

// The panel starts in the team list. pictures_ is indexed by chunk number, and only the chunks
// listed here are loaded.
SchedulePanel::SchedulePanel() : ComputerPagePanel(TeamList().data(), &kRefs[kPalette]) {
  if (g_display != nullptr) font_ = FontOf(g_display->AcquireResource(&playbook_art::kNormalFont));
  for (int c : {kLeagueHeading, kTeamHeading, kTeamShown, kTeamNormal, kLeagueNormal, kLeagueShown, kStrip,
                kPlayoffTitle}) {
    pictures_[size_t(c)] = LoadImage(&kRefs[size_t(c)]);
  }
  for (int k = 0; k < sp::kWeekButtons; ++k) pictures_[size_t(kFirstTitle + k)] = LoadImage(&kRefs[size_t(kFirstTitle + k)]);
}

void SchedulePanel::Render() {
  if (!BeginFrame()) return;
  const uint16_t command = Command();
  // Relies on the week commands running from kFirstWeek up to kPlayoffs.
  const bool week_button = command >= sp::kFirstWeek && command <= sp::kPlayoffs;
  if (requested_ != shown_ || week_button) DrawButtonsFrom(0);
  if (week_button) {
    chosen_ = command;
    DrawPicture(pictures_[kLeagueShown], kViewX, kLeagueButtonY);
    DrawTitle(command);
    int week = command - sp::kFirstWeek;
    const int current = g_league.block.header.week;
    // With the playoffs chosen and the league week below 25, the current week's games are listed
    // instead.
    if (command == sp::kPlayoffs && current < 25) week = current;
    DrawGames(ListWeekGames(schedule_, week), 0, command);
    // Clears the command so the week is not handled again next frame.
    SetCommand(kNone);
  } else if (command == sp::kLeagueView || command == sp::kTeamView) {
    requested_ = command - sp::kLeagueView;
    // Counts only frames in which a view command arrives while that view is not yet shown.
    if (requested_ != shown_) ++view_frames_;
  }
  if (view_frames_ == sp::kViewFrames) {
    view_frames_ = 0;
    DrawMode(command);
  }
  RenderChildren();
}

void SchedulePanel::RedrawBackground() {
  DrawBackdrop();
  DrawButtonsFrom(0);
}

void SchedulePanel::DrawMode(uint16_t command) {
  // The league view clears lines_ and lists no games until a week is picked; the team view lists
  // the user's games at once.
  shown_ = requested_;
  Writer().SetFont(font_);
  if (command == sp::kLeagueView) {
    SetPageButtons(LeagueList().data(), nullptr);
    RedrawBackground();
    DrawPicture(pictures_[kLeagueShown], kViewX, kLeagueButtonY);
    DrawPicture(pictures_[kTeamNormal], kViewX, kTeamButtonY);
    SetCommand(kNone);
    DrawPicture(pictures_[kLeagueHeading], kHeadingX, kHeadingY);
    Writer().Print("QGL SCHEDULE", kLeagueTitleX, kTitleTextY);
    lines_.clear();
  } else {
    SetPageButtons(TeamList().data(), nullptr);
    RedrawBackground();
    DrawPicture(pictures_[kLeagueNormal], kViewX, kLeagueButtonY);
    DrawPicture(pictures_[kTeamShown], kViewX, kTeamButtonY);
    SetCommand(kNone);
    DrawPicture(pictures_[kTeamHeading], kHeadingX, kHeadingY);
    Writer().Print("TEAM SCHEDULE", kTeamTitleX, kTitleTextY);
    DrawGames(schedule_.ListUserTeamGames(), 1, command);
  }
}

void SchedulePanel::DrawTitle(uint16_t command) {
  // For example, command kFirstWeek + 3 draws chunk 57, and the playoffs draw chunk 53.
  const int chunk = command == sp::kPlayoffs ? kPlayoffTitle : kFirstTitle + (command - sp::kFirstWeek);
  DrawPicture(pictures_[size_t(chunk)], kTitleX, kTitleY);
}

void SchedulePanel::DrawGames(const std::vector<uint8_t>& list, int view, uint16_t command) {
  Writer().SetFont(font_);
  const int x = view == 1 ? kTeamListX : kWeekListX;
  const int y = view == 1 ? kTeamListY : kWeekListY;
  const int season = g_league.block.header.season;
  lines_.clear();
  if (view == 0) {
    // Draws kStrips row backgrounds, 12 pixels apart, under the week's lines.
    for (int k = 0; k < sp::kStrips; ++k) DrawPicture(pictures_[kStrip], kWeekListX, kWeekListY + kLineStep * k);
    // A notice fills lines_, which keeps GameLines from running below.
    if (chosen_ == sp::kPlayoffs && !PlayoffsUnderWay()) {
      lines_ = {"NO PLAYOFF SCHEDULE", "AT THIS TIME."};
    } else if (season != 0 && command == sp::kLastWeek) {
      lines_ = {"ONLY 16 WEEKS", "THIS SEASON."};
    }
  }
  if (lines_.empty()) lines_ = sp::GameLines(list, view, season);
  for (size_t i = 0; i < lines_.size(); ++i) Writer().Print(lines_[i], x, y + kLineStep * int(i));
}

// The play-off weeks of this season: the first season's come a week later
// than those of the later, shorter ones, so they are the schedule's own.
bool SchedulePanel::PlayoffsUnderWay() {
  // For example, with the wild card week at 18, weeks 18 to 21 count. A schedule that fails to
  // load gives false.
  if (!schedule_.Load()) return false;
  const int week = g_league.block.header.week;
  const int first = schedule_.WildCardWeek();
  return week >= first && week <= first + 3;
}

}  // namespace hm
