// The wall calendar and the medical room through the real application: a
// saved league is loaded from the start menu; the office's left view opens
// the calendar, whose arrows browse into the next season; the medical room
// opens the injury report over rosters with no, one, three and thirteen
// injured players. Each page is saved as a picture.
#include <gtest/gtest.h>

#include <string>

#include "frontoffice/calendar_screen.h"
#include "frontoffice/injury_report_screen.h"
#include "frontoffice/screen_family.h"
#include "league/record_file.h"
#include "office/calendar_panel.h"
#include "office/injury_report_panel.h"
#include "tests/e2e/saved_league.h"
#include "tests/e2e/strip_corner.h"

namespace hm {
namespace {

namespace cp = calendar_page;

constexpr int kOfficeRoomsClub = 7;

class OfficeRoomsFlow : public test::SavedLeagueFlow {
 protected:
  OfficeRoomsFlow() : SavedLeagueFlow("office_rooms", "ROOMS", kOfficeRoomsClub, 23) {}

  // The cell's centre, or its lower half for a split cell's second day.
  static int CellX(int cell) { return cp::kGridX + cp::kCellWidth * (cell % 7) + 30; }
  static int CellY(int cell, bool lower = false) {
    return cp::kGridY + cp::kCellHeight * (cell / 7) + (lower ? 44 : 12);
  }

  // Gives the first `count` players of the working team the injuries.
  static void Injure(int count, int injuries) {
    TeamRecord team{};
    std::string why;
    ASSERT_TRUE(ReadTeamRecord(kOfficeRoomsClub, team, &why)) << why;
    int done = 0;
    for (PlayerRecord& p : team.players) {
      if (p.IsEmpty()) continue;
      for (int slot = 0; slot < kInjurySlots; ++slot) p.SetInjury(slot, 0, 0);
      if (done < count) {
        // Kind 0 is a bruised hand, listed like any other injury.
        p.SetInjury(0, done == 0 ? 0 : 18, 9);
        if (injuries > 1) p.SetInjury(1, 6, 4);
        if (injuries > 2) p.SetInjury(2, 20, 1);
        ++done;
      }
    }
    ASSERT_TRUE(StoreWorkingTeamRecord(kOfficeRoomsClub, team, &why)) << why;
  }

  // From the report back to the medical room and into the report again.
  void ReopenReport() {
    Click(529, 440);  // the medical room's button
    Wait(5);
    Click(440, 120);  // the injury report
    Wait(5);
  }
};

TEST_F(OfficeRoomsFlow, TheCalendarBrowsesIntoTheNextSeasonAndPutsTheDateBack) {
  LoadTheLeague();
  Click(15, 150);  // the left edge: the left view
  Wait(5);
  Click(150, 80);  // the wall calendar
  Wait(5);
  Capture("01-march");
  Check([] {
    auto* screen = ScreenOf<CalendarScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Speed(), kClockStopped);
    EXPECT_EQ(screen->Block().shown_month, calendar::kMarch);
    // March of the first season starts on a Friday: day 31 is in cell 35.
    EXPECT_EQ(g_calendar.month_view[5], 1);
    EXPECT_EQ(g_calendar.month_view[35], 31);
  });
  Click(CellX(5), CellY(5));  // March 1: unsigned players go to free agency
  Wait(2);
  Capture("02-march-1-detail");
  Check([] { EXPECT_EQ(PageOf<CalendarPanel>()->Selected(), 5); });
  Click(CellX(20), CellY(20));  // anywhere on the grid closes the detail
  Wait(2);
  Check([] { EXPECT_EQ(PageOf<CalendarPanel>()->Selected(), cp::kNoSelection); });

  MoveTo(420, 45);
  host_.ScriptClick(frame_, 420, 45, 1);  // the next month: its arrow lit for a frame
  Check([] { EXPECT_EQ(PageOf<CalendarPanel>()->PendingArrow(), 1); });
  Capture("03-next-arrow-lit");
  Wait(3);
  Capture("04-april");
  Check([] { EXPECT_EQ(ScreenOf<CalendarScreen>()->Block().shown_month, calendar::kApril); });
  Click(218, 45);  // back to March
  Click(218, 45);  // and not before it
  Wait(3);
  Check([] {
    EXPECT_EQ(ScreenOf<CalendarScreen>()->Block().shown_month, calendar::kMarch);
    EXPECT_EQ(ScreenOf<CalendarScreen>()->Block().shown_year, 0);
  });
  for (int i = 0; i < 12; ++i) Click(420, 45);
  Wait(3);
  // March of the second season starts on a Saturday: days 30 and 31 share
  // the cells of days 23 and 24.
  Check([] {
    EXPECT_EQ(ScreenOf<CalendarScreen>()->Block().shown_month, calendar::kMarch);
    EXPECT_EQ(ScreenOf<CalendarScreen>()->Block().shown_year, 1);
    EXPECT_EQ(g_calendar.month_view[6], 1);
    EXPECT_EQ(g_calendar.month_view[36], 31);
  });
  Click(CellX(29), CellY(29, true));  // the lower part of day 24's cell
  Wait(2);
  Capture("05-next-march-day-31");
  Check([] { EXPECT_EQ(PageOf<CalendarPanel>()->Selected(), 36); });
  Click(CellX(29), CellY(29));
  Click(CellX(29), CellY(29));  // the upper part: day 24
  Wait(2);
  Check([] { EXPECT_EQ(PageOf<CalendarPanel>()->Selected(), 29); });
  Click(130, 440);  // room 1: back to the left view
  Wait(5);
  Capture("06-left-view-again");
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kGMOfficeLeft);
    const LeagueHeader& header = g_league.block.header;
    EXPECT_EQ(header.month, calendar::kMarch);
    EXPECT_EQ(header.season, 0);
    EXPECT_EQ(header.clock_speed, kSecondPerSecond);
    // The left view keeps its own id only when it is left.
    EXPECT_EQ(ReturnScreen(), screen_id::kCalendar);
  });
  Run();
  // The page asked its art only for pictures the art holds: every month of
  // two seasons was shown, with each event's icon.
  for (const std::string& w : Warnings()) EXPECT_EQ(w.find("calendar.pak"), std::string::npos) << w;
}

TEST_F(OfficeRoomsFlow, TheInjuryReportListsTheInjuredPlayers) {
  LoadTheLeague();
  Click(529, 440);  // the medical room
  Wait(5);
  Capture("11-medical-room");
  Check([this] { EXPECT_EQ(test::StripCornerFault(host_.LastFrame(), true), ""); });
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kMedicalRoom);
    EXPECT_EQ(ReturnScreen(), screen_id::kMedicalRoom);
  });
  Click(440, 120);  // the injury report
  Wait(5);
  Capture("12-no-injuries");
  // The injury report has no game menu: nothing of its button shows.
  Check([this] { EXPECT_EQ(test::StripCornerFault(host_.LastFrame(), false), ""); });
  Check([] {
    auto* screen = ScreenOf<InjuryReportScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Block().injured_count, 0);
    EXPECT_EQ(screen->Block().injured[0], InjuryReportBlock::kFree);
  });
  Check([] { Injure(1, 1); });
  ReopenReport();
  Capture("13-one-injury");
  Check([] {
    auto* page = PageOf<InjuryReportPanel>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ScreenOf<InjuryReportScreen>()->Block().injured_count, 1);
    EXPECT_EQ(page->InjuryCount(), 1);
  });
  Click(348, 338);  // the next injury: there is none
  Wait(2);
  Check([] { EXPECT_EQ(PageOf<InjuryReportPanel>()->ShownInjury(), 0); });

  Check([] { Injure(3, 3); });
  ReopenReport();
  Check([] { EXPECT_EQ(PageOf<InjuryReportPanel>()->InjuryCount(), 3); });
  Click(348, 338);
  Click(348, 338);
  Click(348, 338);  // stops at the third
  Wait(2);
  Capture("14-three-injuries-third");
  Check([] { EXPECT_EQ(PageOf<InjuryReportPanel>()->ShownInjury(), 2); });
  Click(557, 338);  // back to the second
  Wait(1);
  Check([] { EXPECT_EQ(PageOf<InjuryReportPanel>()->ShownInjury(), 1); });
  Click(420, 90 + 15 * 2 + 5);  // the third player: his first injury
  Wait(2);
  Check([] {
    EXPECT_EQ(PageOf<InjuryReportPanel>()->SelectedEntry(), 2);
    EXPECT_EQ(PageOf<InjuryReportPanel>()->ShownInjury(), 0);
  });

  Check([] { Injure(13, 1); });
  ReopenReport();
  Capture("15-thirteen-injured");
  Check([] { EXPECT_EQ(ScreenOf<InjuryReportScreen>()->Block().injured_count, 13); });
  Click(352, 292);  // down
  Click(352, 292);  // and no further
  Wait(2);
  Capture("16-thirteen-scrolled");
  Check([] { EXPECT_EQ(PageOf<InjuryReportPanel>()->ScrollOffset(), 1); });
  Click(352, 69);  // up
  Wait(1);
  Check([] { EXPECT_EQ(PageOf<InjuryReportPanel>()->ScrollOffset(), 0); });
  Click(130, 440);  // room 1: the office
  Wait(6);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kGMOffice); });
  Run();
}

}  // namespace
}  // namespace hm
