/*
 * Shows the scouting report on the user club's next opponent. The constructor finds that opponent
 * in the schedule and reads its team record for the two coaches' names and philosophies. Render
 * turns presses of the offence, defence and play-type buttons into drawing. A side press updates
 * the requested side at once, but the report is redrawn for it only after kSideFrames renders,
 * when ShowSide sets buttons_side_ and table_side_. DrawSummary reads the opponent's play-call
 * tally for a side into shares_, and DrawSituationGrid prints one play type's row of shares_ by
 * situation.
 */
#include "office/scouting_report_panel.h"

#include <cstdio>

#include "framework/display.h"
#include "framework/log.h"
#include "league/club_identities.h"
#include "league/league_tables.h"
#include "league/person_name.h"
#include "league/record_file.h"
#include "office/page_art.h"
#include "playbook/playbook_art.h"

namespace hm {

namespace {

namespace sc = scouting_page;

constexpr char kScoutsPak[] = "game/win95/art/scouts.pak";
const std::array<ResourceRef, 14> kRefs = page::ChunkRefs<14>(kScoutsPak);

constexpr uint16_t kNoCommand = nav_bar::kNoCommand;
// Chunk indices into kRefs. The constructor loads every chunk below kPalette into the pictures_
// slot of the same index; pictures_ has 13 slots and kPalette is 13.
constexpr int kReportArea = 0;
constexpr int kGrid = 1;
constexpr int kOwnBar = 2;
constexpr int kTypeLit = 3;
constexpr int kTypeNormal = 4;
constexpr int kOffenceHeading = 5;
constexpr int kDefenceHeading = 6;
constexpr int kOffencePlain = 7;
constexpr int kOffencePressed = 8;
constexpr int kOffenceLit = 9;
constexpr int kDefencePlain = 10;
constexpr int kDefencePressed = 11;
constexpr int kDefenceLit = 12;
constexpr int kPalette = 13;

// Screen places of the page's art and text. Rows step kRowStep (15) down, so summary label i
// prints at y = 222 + 15 i, and grid column c prints at x = 391 + 29 c.
constexpr int kReportX = 3;
constexpr int kReportY = 83;
constexpr int kGridX = 262;
constexpr int kGridY = 208;
constexpr int kSideX = 445;
constexpr int kOffenceY = 80;
constexpr int kDefenceY = 126;
constexpr int kHeadingX = 14;
constexpr int kHeadingY = 96;
constexpr int kTypeX = 16;
constexpr int kTypeY = 220;
constexpr int kRowStep = 15;
constexpr int kLabelX = 18;
constexpr int kLabelY = 222;
constexpr int kShareX = 213;
constexpr int kClubX = 30;
constexpr int kClubY = 150;
constexpr int kCoachX = 84;
constexpr int kCoachY = 169;
constexpr int kStyleY = 181;
constexpr int kCellX = 391;
constexpr int kCellStep = 29;
constexpr int kCellY = 265;
constexpr int kTypeTitleX = 277;
constexpr int kTypeTitleY = 222;
constexpr int kGridColumns = 8;
constexpr int kGridRows = 7;

// Built once. Render tests for the commands kOffence and kDefence, and the buttons' own pictures
// are the unlit ones; the lit side is drawn as a separate picture by ShowSide and Render.
const std::vector<NavBarButtonDef>& SideButtons() {
  static const std::vector<NavBarButtonDef> list = {
      {0, int16_t(sc::kOffence), kSideX, kOffenceY, 0, &kRefs[kOffencePlain], &kRefs[kOffencePressed]},
      {0, int16_t(sc::kDefence), kSideX, kDefenceY, 0, &kRefs[kDefencePlain], &kRefs[kDefencePressed]}};
  return list;
}

// The bar and the two side buttons.
const std::vector<NavBarButtonDef>& PageList() {
  // Built once: the bar with this page's own bar picture at place 4, then the two side buttons,
  // then the empty entry that closes each button list in this file.
  static const std::vector<NavBarButtonDef> list = [] {
    std::vector<NavBarButtonDef> l = BarWith(4, &kRefs[kOwnBar]);
    l.insert(l.end(), SideButtons().begin(), SideButtons().end());
    l.push_back({});
    return l;
  }();
  return list;
}

// The play-type buttons of a side.
const std::vector<NavBarButtonDef>& TypeButtons(int side) {
  // One list per side, built once. Row k gets command kFirstPlayType + k at y = 220 + 15 k, so
  // offence's 14 rows use 151-164 and defence's 16 rows use 151-166. Because both sides share
  // commands, a type command means a row, not a side.
  static const std::array<std::vector<NavBarButtonDef>, 2> lists = [] {
    std::array<std::vector<NavBarButtonDef>, 2> l;
    for (int s = 0; s < 2; ++s) {
      const int rows = s == 0 ? sc::kOffenceRows : sc::kDefenceRows;
      for (int k = 0; k < rows; ++k) {
        l[size_t(s)].push_back({1, int16_t(sc::kFirstPlayType + k), kTypeX, int16_t(kTypeY + kRowStep * k), 0,
                                &kRefs[kTypeNormal], &kRefs[kTypeLit]});
      }
      l[size_t(s)].push_back({});
    }
    return l;
  }();
  return lists[size_t(side)];
}

}  // namespace

int sc::FindNextOpponent(Schedule& schedule, int club, int week) {
  if (!schedule.Load()) return kNoOpponent;
  // Every week of the list is asked at most once; past its end the search
  // would only be told so.
  for (int w = week < 0 ? 0 : week; w <= schedule.WeekCount(); ++w) {
    const uint8_t found = schedule.FindTeamGame(club, w);
    if (found == Schedule::kBeyondSchedule) return kNoOpponent;
    if (found == Schedule::kOpenGame) {
      // The open game's two sides are read from the league's schedule state; the opponent is
      // whichever side is not club.
      const auto& sides = g_league.schedule.sides;
      return sides[0].club == club ? sides[1].club : sides[0].club;
    }
  }
  return kNoOpponent;
}

const std::vector<const char*>& sc::PlayTypeLabels(int side) {
  // Offence has 14 labels and defence 16, matching the type buttons' row counts. Index i is both
  // summary row i and play type i.
  static const std::vector<const char*> offence = {
      "RUN SHORT YARDAGE", "RUN INSIDE STRONG", "RUN INSIDE WEAK", "RUN OUTSIDE STRONG", "RUN OUTSIDE WEAK",
      "DRAW STRONG",       "DRAW WEAK",         "SCREEN PASS",     "SHORT PASS",         "MEDIUM PASS",
      "LONG PASS",         "PLAY ACTION PASS",  "GADGET RUN",      "GADGET PASS"};
  static const std::vector<const char*> defence = {
      "AGG PINCH WK MAN",    "AGG PINCH STR MAN", "AGG EVEN WK MAN",   "AGG EVEN WK ZONE",
      "PASS EVEN WK ZONE",   "AGG SPREAD WK ZONE", "AGG EVEN STR ZONE", "AGG PINCH STR ZONE",
      "AGG SPREAD STR ZONE", "AGG PINCH WK ZONE", "AGG EVEN STR MAN",  "PASS EVEN WK MAN",
      "AGG SPREAD WK MAN",   "PASS EVEN GL ZONE", "PASS EVEN GL MAN",  "AGG PINCH GL MAN"};
  return side == 0 ? offence : defence;
}

const char* sc::PhilosophyName(int side, uint8_t philosophy) {
  static constexpr const char* kOffence[] = {"VERTICAL", "WEST COAST", "BIG BACK", "RED GUN", "POWER TRAP", "DAYLIGHT"};
  static constexpr const char* kDefence[] = {"BLITZKRIEG", "ZONE DOG", "PRESSURE", "PLATOON", "SCRAPE"};
  // A byte past the table gives "": offence 6 or defence 5 both print nothing.
  if (side == 0) return philosophy < std::size(kOffence) ? kOffence[philosophy] : "";
  return philosophy < std::size(kDefence) ? kDefence[philosophy] : "";
}

std::string sc::ShareText(double share) {
  char text[32];
  // Rounded to a whole number and right-aligned in three places: 7.6 prints as "  8" and 100 as
  // "100".
  std::snprintf(text, sizeof text, "%3.0f", share);
  return text;
}

const std::vector<ArtUse>& ScoutingReportPanel::ArtUses() {
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {{&kRefs[kPalette], "palette"},
                             {&playbook_art::kNormalFont, "font"},
                             {&kRefs[kOwnBar], "picture", true, 218, nav_bar::kBarY},
                             {&kRefs[kReportArea], "picture", true, kReportX, kReportY},
                             {&kRefs[kGrid], "picture", true, kGridX, kGridY},
                             {&kRefs[kOffenceHeading], "picture", true, kHeadingX, kHeadingY},
                             {&kRefs[kDefenceHeading], "picture", true, kHeadingX, kHeadingY},
                             {&kRefs[kOffenceLit], "picture", true, kSideX, kOffenceY},
                             {&kRefs[kDefenceLit], "picture", true, kSideX, kDefenceY}};
    AddBarUses(u);
    AddListUses(u, SideButtons());
    // The play-type buttons' pictures stand at the first row's place.
    AddListUses(u, {TypeButtons(0).front()});
    return u;
  }();
  return uses;
}

std::string ScoutingReportPanel::FormatCoachName(const CoachRecord& coach) {
  return BuildPersonName(coach.surname, coach.initial);
}

ScoutingReportPanel::ScoutingReportPanel() : ComputerPagePanel(PageList().data(), &kRefs[kPalette]) {
  // Without a display the font stays null, and the page only gathers its data.
  if (g_display != nullptr) font_ = FontOf(g_display->AcquireResource(&playbook_art::kNormalFont));
  // The search starts from the league's current week for the user club. A missing schedule, or one
  // with no game left, leaves kNoOpponent, and the coach names stay empty.
  opponent_ = sc::FindNextOpponent(schedule_, g_league.block.header.user_club, g_league.block.header.week);
  if (opponent_ != sc::kNoOpponent) {
    std::string why;
    // A record that cannot be read leaves the coach names and styles empty; DrawSummary still
    // prints the club.
    if (!ReadTeamRecord(opponent_, team_, &why)) {
      LogWarning("scouting report: " + why);
    } else {
      offence_coach_ = FormatCoachName(team_.offense_coach);
      defence_coach_ = FormatCoachName(team_.defense_coach);
      offence_style_ = sc::PhilosophyName(0, team_.offense_coach.philosophy);
      defence_style_ = sc::PhilosophyName(1, team_.defense_coach.philosophy);
    }
  }
  // Loads chunks 0-12 into the slots of the same index, so pictures_[kGrid] holds chunk kGrid; the
  // palette chunk (13) falls outside the array.
  for (size_t i = 0; i < pictures_.size(); ++i) pictures_[i] = LoadImage(&kRefs[i]);
}

void ScoutingReportPanel::SetSideButtons(int side, uint16_t pressed) {
  // kNone leaves out the type buttons. Otherwise that side's 14 or 16 type buttons follow the bar
  // and side buttons.
  SetPageButtons(PageList().data(), side == sc::kNone ? nullptr : TypeButtons(side).data());
  // Only buttons past the bar are searched, so a bar button with the same command is never lit.
  for (int i = nav_bar::kBarButtons; i < ButtonCount(); ++i) {
    if (Button(i).command == pressed) Button(i).state = 1;
  }
}

void ScoutingReportPanel::Render() {
  if (!BeginFrame()) return;
  Writer().SetFont(font_);
  const uint16_t command = Command();
  const bool side_button = command == sc::kOffence || command == sc::kDefence;
  const bool type_button = command >= sc::kFirstPlayType && command <= sc::kLastPlayType;
  // While the requested side still differs from the buttons shown, a side command first resets the
  // buttons to the bar and side buttons, with the pressed one lit; the side branch below adds the
  // type buttons back.
  if (side_button && requested_ != buttons_side_) SetSideButtons(sc::kNone, command);
  // Buttons are redrawn only while a side change is pending or a type has just been chosen, not on
  // every frame.
  if (requested_ != buttons_side_ || type_button) DrawButtonsFrom(0);
  if (type_button) {
    const int side = requested_ == 0 ? 0 : 1;
    DrawPicture(pictures_[side == 0 ? kOffenceLit : kDefenceLit], kSideX, side == 0 ? kOffenceY : kDefenceY);
    // Type commands share one range for both sides, so 151 is play type 0 of whichever side the
    // table shows.
    play_type_ = command - sc::kFirstPlayType;
    // Clearing the command means the chosen type is drawn once and not again on later frames.
    SetCommand(kNoCommand);
    // The grid picture is redrawn to blank the previous type's cells. DrawSummary then refills
    // shares_ before DrawSituationGrid prints the new row.
    DrawPicture(pictures_[kGrid], kGridX, kGridY);
    DrawSummary(table_side_);
    DrawPicture(pictures_[table_side_ == 0 ? kOffenceLit : kDefenceLit], kSideX,
                table_side_ == 0 ? kOffenceY : kDefenceY);
    DrawSituationGrid(play_type_);
    const auto& labels = sc::PlayTypeLabels(table_side_);
    // Defence commands reach play type 15, but the offence table has only 14 labels, so the title
    // prints only for a type the shown side has.
    if (size_t(play_type_) < labels.size()) Writer().Print(labels[size_t(play_type_)], kTypeTitleX, kTypeTitleY);
  } else if (side_button) {
    // kOffence gives 0 and kDefence gives 1.
    requested_ = command - sc::kOffence;
    if (requested_ != buttons_side_) {
      // side_frames_ counts the renders that see a side command for a side not yet shown. The
      // fifth such render (kSideFrames) calls ShowSide and restarts the count.
      ++side_frames_;
      SetSideButtons(requested_, command);
    }
  }
  if (side_frames_ == sc::kSideFrames) {
    side_frames_ = 0;
    ShowSide(command);
  }
  RenderChildren();
}

void ScoutingReportPanel::RedrawBackground() {
  DrawBackdrop();
  DrawButtonsFrom(0);
}

void ScoutingReportPanel::ShowSide(uint16_t command) {
  buttons_side_ = requested_;
  table_side_ = command == sc::kOffence ? 0 : 1;
  // Pressed 0 matches no button, so both side buttons come back unlit; the lit side is drawn as a
  // picture below.
  SetSideButtons(buttons_side_, 0);
  RedrawBackground();
  DrawPicture(pictures_[kReportArea], kReportX, kReportY);
  // The report's ground lies over the play-type buttons' column.
  DrawButtonsFrom(nav_bar::kBarButtons + 2);
  const bool offence = table_side_ == 0;
  DrawPicture(pictures_[offence ? kOffenceLit : kOffencePlain], kSideX, kOffenceY);
  DrawPicture(pictures_[offence ? kDefencePlain : kDefenceLit], kSideX, kDefenceY);
  DrawPicture(pictures_[offence ? kOffenceHeading : kDefenceHeading], kHeadingX, kHeadingY);
  DrawSummary(table_side_);
  // Once the command is cleared and buttons_side_ equals requested_, Render stops counting frames
  // for this side.
  SetCommand(kNoCommand);
}

void ScoutingReportPanel::DrawSummary(int side) {
  Writer().SetFont(font_);
  const auto& labels = sc::PlayTypeLabels(side);
  // The labels print whether or not there is an opponent, one row every 15 pixels down from y 222.
  for (size_t i = 0; i < labels.size(); ++i) Writer().Print(labels[i], kLabelX, kLabelY + kRowStep * int(i));
  if (opponent_ == sc::kNoOpponent) {
    Writer().Print("NO OPPONENT", kClubX, kClubY);
    return;
  }
  Writer().Print(ClubNicknameUpper(opponent_), kClubX, kClubY);
  Writer().Print(CoachName(side), kCoachX, kCoachY);
  Writer().Print(Philosophy(side), kCoachX, kStyleY);
  PlayCallHalf half{};
  std::string why;
  if (!ReadPlayCallTally(half, side, opponent_, &why)) {
    half.fill(0);  // an unreadable tally shows as no calls
    LogWarning("scouting report: " + why);
  }
  // shares_ keeps these percentages for DrawSituationGrid. Column 0 of row i prints beside label
  // i; columns 1 onward are the situation cells.
  shares_ = ComputePlayCallPercentages(half);
  for (size_t i = 0; i < labels.size(); ++i) {
    Writer().Print(sc::ShareText(shares_.rows[i][0]), kShareX, kLabelY + kRowStep * int(i));
  }
}

void ScoutingReportPanel::DrawSituationGrid(int play_type) {
  // A negative or too-large play type draws nothing.
  if (play_type < 0 || play_type >= kPlayCallRows) return;
  const auto& row = shares_.rows[size_t(play_type)];
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      // Cell (r, c) reads column 1 + 8 r + c, which skips column 0. For example, row 2, column 3
      // reads column 20 and prints at x 391 + 87 = 478, y 265 + 30 = 295.
      Writer().Print(sc::ShareText(row[size_t(1 + kGridColumns * r + c)]), kCellX + kCellStep * c, kCellY + kRowStep * r);
    }
  }
}

}  // namespace hm
