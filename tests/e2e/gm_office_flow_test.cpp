// A new league from the start menu to the general manager's office through
// the real pages: the club choice, the club levels, the salary sheet, then
// the office and its views. Each page is saved as a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/display.h"
#include "framework/screen_catalogue.h"
#include "league/club_identities.h"
#include "league/league_file_set.h"
#include "league/record_file.h"
#include "newspaper/screen_family.h"
#include "playbook/game_playbooks.h"
#include "office/team_levels_panel.h"
#include "office/team_select_panel.h"
#include "roster/gm_contract_panel.h"
#include "roster/roster_registry.h"
#include "season/league_setup_screen.h"
#include "season/season_registry.h"
#include "tests/e2e/flow_test.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
namespace ls = league_setup;

LeagueSetupScreen* SetupScreen() {
  return g_application ? dynamic_cast<LeagueSetupScreen*>(g_application->CurrentScreen()) : nullptr;
}

template <typename P>
P* PageOf() {
  if (g_display == nullptr) return nullptr;
  PanelList::Iterator it(g_display->Panels());
  while (Panel* p = it.Next()) {
    if (auto* page = dynamic_cast<P*>(p)) return page;
  }
  return nullptr;
}

class GMOfficeFlow : public FlowTest {
 protected:
  GMOfficeFlow() : FlowTest("gm_office") {}

  void SetUp() override {
    FlowTest::SetUp();
    RegisterSeasonScreens();
    RegisterRosterPanels();
    RegisterScreenFamily();
    SetClubNicknameSource(ClubNicknameUpper);
  }

  void Digits(const std::string& digits) {
    for (char c : digits) Key(c == '0' ? host::scan::k0 : host::scan::k1 + (c - '1'));
  }

  // From the legal notice to the club page, its helmets all shown.
  void ToClubPage(int menu_x, const std::string& league, const std::string& gm) {
    const std::string first = menu_x > 400 ? "0" : "2";
    Capture(first + "1-notice");
    Click(10, 10);
    Wait(2);
    MoveTo(menu_x, 25);
    Capture(first + (menu_x > 400 ? "2-custom-league" : "2-default-league"));
    Click(menu_x, 25);
    Type(league);
    Key(host::scan::kReturn);
    Type(gm);
    Capture(first + "3-names-typed");
    Key(host::scan::kReturn);
    Wait(VideoFrameCount(1) + 4);
    Wait(TeamSelectPanel::kRevealFrames + 2);
  }

  // The sheet slides in (13 frames); the owner's opening figure is on it.
  void WaitForSheet() { Wait(GMContractPanel::kLastFrame / 2 + 3); }
  void WaitForSlide() { Wait(GMContractPanel::kLastFrame + 4); }

  void ExpectWorkingSet() {
    for (const LeagueFileKind& kind : kLeagueFileSet) {
      const std::string ext(kind.extension);
      if (ext == "GPF") continue;
      const fs::path path = Data("TMP_LGE." + ext);
      ASSERT_TRUE(fs::exists(path)) << path;
      if (kind.size != 0) {
        EXPECT_EQ(fs::file_size(path), kind.size) << path;
      }
    }
  }
};

TEST_F(GMOfficeFlow, ACustomLeagueFromTheStartMenuToTheOffice) {
  ToClubPage(500, "TEST", "JOHN DOE");
  Capture("04-club-page");
  Check([] {
    auto* page = PageOf<TeamSelectPanel>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Reveal(), TeamSelectPanel::kRevealFrames);
    EXPECT_EQ(page->ConferenceOffset(), 15);
  });
  MoveTo(160, 120);  // helmet slot 0: the first club of the west's first division
  Capture("05-helmet-lit");
  Click(160, 120);
  Wait(3);
  Check([] {
    EXPECT_EQ(g_league.block.header.user_club, 21);
    ASSERT_NE(SetupScreen(), nullptr);
    EXPECT_EQ(SetupScreen()->State(), ls::kSettingLevels);
    EXPECT_NE(PageOf<TeamLevelsPanel>(), nullptr);
  });
  // Club 5 is the second row of the first column; it becomes level 3.
  Click(100, 127 + 14 + 6);
  Digits("3");
  Wait(2);
  Capture("06-level-typed");
  Check([] { EXPECT_EQ(SetupScreen()->TeamSelect().levels[5], 3); });
  Click(520, 423);  // continue
  Wait(3);
  WaitForSheet();
  Capture("07-sheet-owner-opens");
  Check([] {
    ASSERT_NE(SetupScreen(), nullptr);
    EXPECT_EQ(SetupScreen()->State(), ls::kSalaryTalk);
    EXPECT_EQ(SetupScreen()->Offer().result, ls::kCounterOffer);
    EXPECT_EQ(SetupScreen()->Generator().levels[5], 3);
  });
  for (int i = 0; i < 9; ++i) Key(host::scan::kBackspace);
  Digits("2000000");
  Wait(2);
  Capture("08-amount-typed");
  Key(host::scan::kReturn);
  WaitForSlide();
  Capture("09-counter-offer");
  int32_t counter = 0;
  Check([&counter] {
    EXPECT_EQ(SetupScreen()->Offer().round, 2);
    EXPECT_EQ(SetupScreen()->Offer().result, ls::kCounterOffer);
    counter = SetupScreen()->Offer().figure;
    EXPECT_LT(counter, 2000000);
  });
  Click(260, 31);  // ACCEPT
  WaitForSlide();
  Capture("10-signed");
  Check([&counter] {
    EXPECT_EQ(SetupScreen()->Offer().result, ls::kAgreed);
    EXPECT_EQ(SetupScreen()->Offer().figure, counter);
  });
  Click(500, 300);
  Wait(6);
  Capture("11-office");
  Check([this, &counter] {
    ASSERT_NE(g_application, nullptr);
    EXPECT_EQ(g_application->CurrentScreenId(), screen_id::kGMOffice);
    ExpectWorkingSet();
    std::vector<uint8_t> lge;
    ASSERT_TRUE(ReadWholeFile(Data("TMP_LGE.LGE"), lge));
    ASSERT_GE(lge.size(), 106u);
    EXPECT_EQ(lge[5], 21);
    GMFile managers{};
    std::string error;
    ASSERT_TRUE(ReadLeagueFile("game/data/TMP_LGE.GMD", managers, &error)) << error;
    EXPECT_EQ(managers[21].salary, counter / 1000);
    EXPECT_EQ(managers[21].name.Str(), "JOHN DOE");
  });
  Run();
}

TEST_F(GMOfficeFlow, ADefaultLeagueSkipsTheLevels) {
  ToClubPage(300, "DEFLT", "PAT LEE");
  Click(160, 120);
  Wait(3);
  WaitForSheet();
  Capture("24-default-sheet");
  Check([] {
    ASSERT_NE(SetupScreen(), nullptr);
    EXPECT_EQ(SetupScreen()->State(), ls::kSalaryTalk);
    EXPECT_EQ(PageOf<TeamLevelsPanel>(), nullptr);
    EXPECT_NE(PageOf<GMContractPanel>(), nullptr);
  });
  Click(260, 52);  // END TALKS
  WaitForSlide();
  Capture("25-talks-ended");
  Key(host::scan::kReturn);
  Wait(4);
  Check([] {
    ASSERT_NE(SetupScreen(), nullptr);
    EXPECT_EQ(SetupScreen()->State(), ls::kChoosingClub);
    EXPECT_NE(PageOf<TeamSelectPanel>(), nullptr);
  });
  Run();
}

}  // namespace
}  // namespace hm
