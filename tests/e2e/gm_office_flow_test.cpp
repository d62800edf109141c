// A new league from the start menu to the general manager's office through
// the real pages: the club choice, the club levels, the salary sheet, then
// the office and its views. Each page is saved as a picture.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/display.h"
#include "framework/screen_catalogue.h"
#include "framework/sound_channel.h"
#include "frontoffice/gm_office_screens.h"
#include "frontoffice/screen_family.h"
#include "league/club_identities.h"
#include "league/league_file_set.h"
#include "league/record_file.h"
#include "office/gm_office_panels.h"
#include "office/gm_side_panels.h"
#include "office/start_menu_screen.h"
#include "office/team_levels_panel.h"
#include "office/team_select_panel.h"
#include "playbook/game_playbooks.h"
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

  void TearDown() override {
    SetAtomicWriteHook(nullptr);  // a test that stopped early leaves none behind
    FlowTest::TearDown();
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

  // A custom league named `league` up to the salary sheet, the owner's
  // opening figure accepted: the next click on the sheet creates the league.
  void ToSignedSheet(const std::string& league) {
    ToClubPage(300, league, "PAT LEE");
    Click(160, 120);
    Wait(3);
    WaitForSheet();
    Click(260, 31);  // ACCEPT the owner's opening figure
    WaitForSlide();
    Check([] { ASSERT_EQ(SetupScreen()->Offer().result, ls::kAgreed); });
  }
  void WaitForSlide() { Wait(GMContractPanel::kLastFrame + 4); }

  // Through the office: the rankings in their three orders, the left view
  // and its stereo, the right view, the clock's speed.
  void WalkTheOffice() {
    Click(250, 345);  // GM RANKINGS
    Wait(3);
    Capture("12-rankings-team-rank");
    Check([] {
      auto* office = ScreenOf<GMOfficeViewScreen>();
      ASSERT_NE(office, nullptr);
      EXPECT_EQ(office->View(), 1);
      EXPECT_EQ(office->Speed(), kClockStopped);
      EXPECT_NE(PageOf<GMRankingsPanel>(), nullptr);
    });
    Click(420, 28);
    Wait(3);
    Capture("13-rankings-salary");
    Click(420, 28);
    Wait(3);
    Capture("14-rankings-score");
    Check([] {
      const GMOfficeBlock& block = ScreenOf<GMOfficeViewScreen>()->Office();
      EXPECT_EQ(block.mode, gm_office::kByScore);
      // Week 0: the managers in their clubs' start order.
      for (size_t i = 1; i < block.entries.size(); ++i) {
        EXPECT_GE(block.entries[i - 1].score, block.entries[i].score);
      }
    });
    Click(590, 430);  // back
    Wait(3);
    Check([] {
      EXPECT_EQ(ScreenOf<GMOfficeViewScreen>()->View(), 0);
      EXPECT_EQ(ScreenOf<GMOfficeViewScreen>()->Speed(), kSecondPerSecond);
    });
    Click(15, 150);  // the left edge
    Wait(4);
    Capture("15-left-view");
    Check([] { EXPECT_EQ(CurrentId(), screen_id::kGMOfficeLeft); });
    Click(480, 180);  // the stereo
    Wait(4);
    Capture("16-stereo");
    Check([] {
      ASSERT_NE(ScreenOf<StereoScreen>(), nullptr);
      EXPECT_EQ(ScreenOf<StereoScreen>()->Block().music, 1);
      EXPECT_EQ(ScreenOf<StereoScreen>()->Block().volume, 8);
    });
    Click(66, 122);  // the switch: off
    Wait(3);
    Capture("17-stereo-music-off");
    Check([] {
      EXPECT_EQ(SoundsOption(), 0);
      EXPECT_EQ(VoiceOption(), 0);
    });
    for (int i = 0; i < 9; ++i) Click(455, 190);
    Wait(3);
    Capture("18-stereo-volume-0");
    Check([] {
      EXPECT_EQ(ScreenOf<StereoScreen>()->Block().volume, 0);
      // The one volume byte: what the songs play at is the league block's.
      EXPECT_EQ(MusicVolumeOption(), 0);
      EXPECT_EQ(g_league.block.music_volume, 0);
    });
    for (int i = 0; i < 9; ++i) Click(500, 190);
    Click(66, 122);  // on again
    Wait(3);
    Capture("19-stereo-volume-8");
    Check([] {
      EXPECT_EQ(ScreenOf<StereoScreen>()->Block().volume, 8);
      EXPECT_EQ(SoundsOption(), 1);
    });
    Click(130, 440);  // room 1: back to the left view
    Wait(4);
    Check([] { EXPECT_EQ(CurrentId(), screen_id::kGMOfficeLeft); });
    Click(620, 150);  // the right edge: the main view
    Wait(4);
    Click(620, 150);  // and the right view
    Wait(4);
    Capture("20-right-view");
    Check([] { EXPECT_EQ(CurrentId(), screen_id::kGMOfficeRight); });
    Click(50, 440);      // slower: stays at 1
    Click(50, 440, 3);   // faster
    Wait(3);
    Capture("21-speed-up");
    Check([] {
      auto* room = ScreenOf<OfficeRoomScreen>();
      ASSERT_NE(room, nullptr);
      EXPECT_EQ(room->Speed(), kMinutePerSecond);
    });
  }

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
  WalkTheOffice();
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


// Every file of game/data, by name.
std::map<std::string, std::vector<uint8_t>> DataFolder(const fs::path& folder) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_TRUE(ReadWholeFile(entry.path(), files[entry.path().filename().string()])) << entry.path();
  }
  return files;
}

// The data folder made read-only for the length of a test. Its owner (root,
// as the tests may run) is stopped by no mode bit, so then every file made
// in it fails as it would for an ordinary user.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
    EXPECT_EQ(::chmod(folder_.c_str(), 0555), 0) << std::strerror(errno);
    if (::geteuid() == 0) {
      SetAtomicWriteHook([](const fs::path&, const char* step) {
        if (std::strcmp(step, "open") != 0) return true;
        errno = EACCES;
        return false;
      });
    }
  }
  ~ReadOnlyFolder() {
    SetAtomicWriteHook(nullptr);
    ::chmod(folder_.c_str(), 0755);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  fs::path folder_;
};

// A new league in a data folder that cannot be written: the signed sheet
// says why (the folder named, with the system's reason) and stays; a click
// tries again, END TALKS gives the league up for the start menu, and
// nothing of it is left in the folder.
TEST_F(GMOfficeFlow, ALeagueThatCannotBeWrittenIsGivenUpForTheStartMenu) {
  const fs::path data = root_ / "game" / "data";
  const auto before = DataFolder(data);
  ReadOnlyFolder read_only(data);
  ToSignedSheet("LOCKED");
  Click(500, 300);  // the signed sheet: create the league
  Wait(3);
  Capture("26-folder-cannot-be-written");
  auto expect_refused = [] {
    ASSERT_NE(SetupScreen(), nullptr);
    ASSERT_NE(PageOf<GMContractPanel>(), nullptr);
    EXPECT_FALSE(PageOf<GMContractPanel>()->Waiting());  // the arrow again, not the wait cursor
    const OfferBlock& offer = SetupScreen()->Offer();
    EXPECT_TRUE(offer.may_leave);
    EXPECT_EQ(offer.message,
              "The league cannot be created: this folder cannot be written (" + std::string(std::strerror(EACCES)) +
                  "):\ngame/data\nClick the sheet to try again, or END TALKS to go back to the start menu.");
  };
  Check(expect_refused);
  Click(500, 300);  // again: the same answer, and the page takes clicks still
  Wait(3);
  Check(expect_refused);
  Click(260, 52);  // END TALKS
  Wait(3);
  WaitOutVideo(0);  // the start menu plays its introduction again
  Capture("27-back-at-the-start-menu");
  Check([this] {
    EXPECT_EQ(CurrentId(), screen_id::kStartMenu);
    EXPECT_NE(ScreenOf<StartMenuScreen>(), nullptr);
    EXPECT_EQ(FilesOf("LOCKED"), 0);
  });
  Run();
  EXPECT_EQ(DataFolder(data), before);
}

// A new league on a full disk: the signed sheet names the file from the
// game's folder and gives the system's reason, the whole of it on the page.
TEST_F(GMOfficeFlow, AFullDiskAtCreationShowsTheSystemsReason) {
  ToSignedSheet("FULL");
  Check([] {
    // The folder takes new files, but no bytes go into them.
    SetAtomicWriteHook([](const fs::path&, const char* step) {
      if (std::strcmp(step, "write") != 0) return true;
      errno = ENOSPC;
      return false;
    });
  });
  Click(500, 300);  // the signed sheet: create the league
  Wait(3);
  Capture("28-disk-full-at-creation");
  Check([this] {
    SetAtomicWriteHook(nullptr);
    ASSERT_NE(SetupScreen(), nullptr);
    const OfferBlock& offer = SetupScreen()->Offer();
    EXPECT_TRUE(offer.may_leave);
    EXPECT_NE(offer.message.find(": unable to write: " + std::string(std::strerror(ENOSPC))), std::string::npos)
        << offer.message;
    EXPECT_NE(offer.message.find("game/data/"), std::string::npos) << offer.message;
    EXPECT_EQ(offer.message.find(root_.string()), std::string::npos) << offer.message;
  });
  Click(260, 52);  // END TALKS
  Wait(3);
  WaitOutVideo(0);
  Check([this] {
    EXPECT_EQ(CurrentId(), screen_id::kStartMenu);
    EXPECT_EQ(FilesOf("FULL"), 0);
  });
  Run();
}

}  // namespace
}  // namespace hm
