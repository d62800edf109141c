// The front office through the real application: a saved league is loaded
// from the start menu and the user walks to the front office. A club that
// never reached a final has no plaque and no picture; a finalist of the
// first conference and a club with three titles see their pictures; the
// club history page steps through the league by club, division and
// conference; the print menu is reached from the office. Each page is
// saved as a picture.
#include <gtest/gtest.h>

#include "framework/screen_catalogue.h"
#include "frontoffice/front_office_screen.h"
#include "league/league_tables.h"
#include "office/front_office_panels.h"
#include "tests/e2e/saved_league.h"
#include "tests/e2e/strip_corner.h"

namespace hm {
namespace {

namespace fo = front_office;

// Alder Ridge: the second club of the first conference's first division.
constexpr int kFrontOfficeClub = 9;
constexpr uint32_t kFinalReached = 1u << 16;
constexpr uint32_t kThreeTitles = 0x07u << 8 | 0x07u << 16;

class FrontOfficeFlow : public test::SavedLeagueFlow {
 protected:
  FrontOfficeFlow() : SavedLeagueFlow("front_office", "FRONT", kFrontOfficeClub, 31) {}

  // Through the general manager's office to the front office, with the
  // club's trophies as given.
  void WalkIn(uint32_t trophies) {
    Click(138, 442);  // the office
    Wait(5);
    Check([trophies] { g_league.block.header.trophies = trophies; });
    Click(451, 442);  // the front office
    Wait(5);
  }
  static FrontOfficeScreen* Room() { return ScreenOf<FrontOfficeScreen>(); }
  void ExpectHistoryOf(int club, const char* title) {
    Check([club, title] {
      ASSERT_NE(Room(), nullptr);
      EXPECT_EQ(Room()->Block().history_club, club);
      EXPECT_EQ(Room()->Block().history.Title(), title);
    });
  }
};

TEST_F(FrontOfficeFlow, ThePlaqueOpensTheClubsChampionshipPicture) {
  LoadTheLeague();
  WalkIn(0);
  Capture("01-office-no-final");
  Click(93, 123);  // the plaque's place: nothing for a club without a final
  Wait(5);
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kFrontOffice);
    EXPECT_EQ(Room()->View(), fo::kOfficeView);
    EXPECT_EQ(Room()->Block().finals, 0);
    EXPECT_EQ(ReturnScreen(), screen_id::kFrontOffice);
  });

  WalkIn(kFinalReached);
  Capture("02-office-finalist");
  Click(93, 123);
  Wait(5);
  Capture("03-picture-finalist-first-conference");
  Check([] {
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->View(), fo::kPictureView);
    EXPECT_EQ(Room()->Block().finals, 1);
    EXPECT_EQ(Room()->Block().titles, 0);
    EXPECT_NE(PageOf<FrontOfficePicturePanel>(), nullptr);
  });
  Click(451, 442);  // this room's button: back to the office view
  Wait(5);
  Check([] { EXPECT_EQ(Room()->View(), fo::kOfficeView); });

  WalkIn(kThreeTitles);
  Capture("04-office-three-titles");
  Click(93, 123);
  Wait(5);
  Capture("05-picture-three-titles");
  Check([] {
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->View(), fo::kPictureView);
    EXPECT_EQ(Room()->Block().titles, 3);
  });
  Click(215, 442);  // a room from the picture: the coaches' office
  Wait(5);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kCoachOffice); });

  // A western club with a title: its picture carries the west's pennant.
  Click(138, 442);
  Wait(5);
  Check([] { g_league.block.header.user_club = 26; });
  WalkIn(0x01u << 8 | 0x01u << 16);
  Click(93, 123);
  Wait(5);
  Capture("06-picture-west-champion");
  Check([] {
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->Block().finals, 2);
    EXPECT_EQ(Room()->Block().titles, 1);
    g_league.block.header.user_club = kFrontOfficeClub;
  });
  Run();
}

TEST_F(FrontOfficeFlow, TheHistoryPageStepsThroughTheLeague) {
  LoadTheLeague();
  WalkIn(0);
  Click(92, 168);  // the club histories
  Wait(5);
  Capture("11-history-own-club");
  // The history page's own strip shows the game menu as the rooms' does.
  Check([this] { EXPECT_EQ(test::StripCornerFault(host_.LastFrame(), true), ""); });
  ExpectHistoryOf(kFrontOfficeClub, "THE QUARRYMEN OF ALDER RIDGE");
  Check([] { EXPECT_EQ(Room()->View(), fo::kHistoryView); });
  Click(359, 110);  // previous: the first club of the division
  Wait(4);
  ExpectHistoryOf(1, "THE FOXHOUNDS OF NORTHMARCH");
  Click(359, 110);  // previous at the first club: the fifth
  Wait(4);
  Capture("12-history-fifth-club");
  ExpectHistoryOf(19, "THE RIDGEBACKS OF EASTHOLLOW");
  // Next at the fifth: the button shows pressed for a frame over a cleared
  // picture, then the first club comes.
  MoveTo(580, 110);
  host_.ScriptClick(frame_, 580, 110, 1);
  Check([] { EXPECT_EQ(PageOf<TeamHistoryPanel>()->Pressed(), fo::kNextClub); });
  Capture("12b-history-next-pressed");
  Wait(4);
  ExpectHistoryOf(1, "THE FOXHOUNDS OF NORTHMARCH");
  Click(359, 110);
  Wait(4);
  Click(469, 160);  // the central division keeps the fifth place
  Wait(4);
  Capture("13-history-central-division");
  ExpectHistoryOf(22, "THE DROVERS OF BRAEMOOR");
  // The conference shown changes nothing and loads nothing: a mark put on
  // the loaded title stays.
  Check([] { Room()->Block().history.title[0] = '#'; });
  Click(506, 134);
  Wait(4);
  ExpectHistoryOf(22, "#HE DROVERS OF BRAEMOOR");
  Click(430, 134);  // the west: same division and place there
  Wait(4);
  Capture("14-history-west");
  ExpectHistoryOf(fo::ClubAt({15, 5, 4}), "THE CORSAIRS OF GALEPORT");
  Click(451, 442);  // back to the office
  Wait(5);
  Check([] { EXPECT_EQ(Room()->View(), fo::kOfficeView); });
  Click(574, 220);  // the print menu
  Wait(6);
  Capture("15-print-menu");
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kPrintMenu); });
  Run();
}

}  // namespace
}  // namespace hm
