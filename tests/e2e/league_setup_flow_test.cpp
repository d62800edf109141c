// The new-league set-up screen in the real program: reached from the start
// menu, a league is made through the set-up's blocks the way its pages
// drive them (pages of our own stand in for them here, so that the flow
// writes the user's choices into the blocks; the GM office flow clicks the
// real pages), and at a change of season the league is carried on with the
// same or another club.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/message_text.h"
#include "framework/panel.h"
#include "framework/panel_factory.h"
#include "framework/random.h"
#include "framework/screen_catalogue.h"
#include "framework/screen_factory.h"
#include "framework/user_notice.h"
#include "league/club_identities.h"
#include "league/finance_postings.h"
#include "league/front_office_data.h"
#include "league/league_file_set.h"
#include "league/league_generator.h"
#include "league/record_file.h"
#include "office/exhibition_setup.h"
#include "office/game_menu_screen.h"
#include "office/start_menu_screen.h"
#include "playbook/game_playbooks.h"
#include "playbook/team_playbook.h"
#include "season/contract_negotiation_screen.h"
#include "season/draft_screen.h"
#include "season/league_setup_screen.h"
#include "season/season_registry.h"
#include "season/trade_screen.h"
#include "tests/e2e/flow_test.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
namespace ls = league_setup;

// A page that only keeps the block it is given, as the set-up's pages do.
class StandInPage : public Panel {
 public:
  // Only Attach is overridden, so the kept pointer is the page's only state of its own; the flow
  // reaches the same blocks through the set-up screen and writes its commands there.
  void Attach(Actor* client) override { block = client; }
  Actor* block = nullptr;
};

void RegisterStandInPages() {
  for (PanelId id : {panel_id::kTeamSelect, panel_id::kTeamLevels, panel_id::kGMContract}) {
    RegisterPanel(id, [] { return std::unique_ptr<Panel>(new StandInPage); });
  }
}

// Null both when no application runs and when the current screen is of another class, so the tests
// also read null as "the set-up has been left".
LeagueSetupScreen* SetupScreenShown() {
  return g_application ? dynamic_cast<LeagueSetupScreen*>(g_application->CurrentScreen()) : nullptr;
}

// Returns the bytes by value so that a file can be compared in place inside EXPECT_EQ; the flag
// from ReadWholeFile is not looked at here.
std::vector<uint8_t> FileBytes(const fs::path& path) {
  std::vector<uint8_t> bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

// A failed read is a non-fatal expectation carrying the reader's error text, and the caller gets
// the value-initialised records back.
GMFile ReadManagers(const std::string& game_path) {
  GMFile managers{};
  std::string error;
  EXPECT_TRUE(ReadLeagueFile(game_path, managers, &error)) << error;
  return managers;
}

// Drives the real program through frames: each helper writes what a page would into the set-up
// screen's blocks, then waits for the ticks that take it.
class LeagueSetupFlow : public FlowTest {
 protected:
  LeagueSetupFlow() : FlowTest("league_setup") {}

  // Season screens are registered after the base set-up, so that the start menu can switch to
  // kLeagueSetup.
  void SetUp() override {
    FlowTest::SetUp();
    RegisterSeasonScreens();
    SetClubNicknameSource(ClubNicknameUpper);
  }

  // From the notice to a new league's names confirmed: the start menu's
  // CUSTOM LEAGUE (x 500) or DEFAULT LEAGUE (x 300).
  void NameNewLeague(int menu_x, const std::string& league, const std::string& gm) {
    // The first click leaves the opening notice; the two Return keys confirm the league name and
    // then the general manager's.
    Click(10, 10);
    Wait(2);
    Click(menu_x, 25);
    Type(league);
    Key(host::scan::kReturn);
    Type(gm);
    Key(host::scan::kReturn);
    Wait(3);
  }
  // The set-up's first page comes after its video.
  void NameNewLeagueAndWatch(int menu_x, const std::string& league, const std::string& gm) {
    NameNewLeague(menu_x, league, gm);
    // Video 1 is the set-up's own; the quit test measures the same index.
    WaitOutVideo(1);
  }

  // What a page does: a command into the screen's block; the next frame's
  // tick takes it.
  void PickClub(int club) {
    // The next frame's tick consumes the command: after PickClub(21) the custom-league test sees
    // the command back at 0 and the header's user_club at 21.
    Check([club] {
      ASSERT_NE(SetupScreenShown(), nullptr);
      SetupScreenShown()->TeamSelect().selected_club = uint8_t(club);
      SetupScreenShown()->TeamSelect().command = ls::kClubChosen;
    });
    Wait(1);
  }
  void LevelCommand(uint16_t command) {
    Check([command] { SetupScreenShown()->TeamSelect().command = command; });
    Wait(1);
  }
  // The owner answers in the same block. A demand of 2,000,000 comes back as round 2 with a
  // counter offer, and the figure then left in the block is the owner's; sending it back unchanged
  // with pending set gives kAgreed.
  void Demand(int32_t figure) {
    Check([figure] {
      SetupScreenShown()->Offer().figure = figure;
      SetupScreenShown()->Offer().pending = 1;
    });
    Wait(1);
  }
  void OfferCommand(uint16_t command) {
    Check([command] { SetupScreenShown()->Offer().command = command; });
    Wait(2);
  }

  // The count is asserted before warnings[0] is read, and every warning, joined one per line, goes
  // into the failure text.
  void ExpectOnlyWarning(const std::string& text) {
    const std::vector<std::string> warnings = Warnings();
    std::string all;
    for (const std::string& w : warnings) all += w + "\n";
    ASSERT_EQ(warnings.size(), 1u) << all;
    EXPECT_NE(warnings[0].find(text), std::string::npos) << all;
  }

  // The working copies are all there, each at its set's size.
  void ExpectCompleteWorkingSet() {
    // A kind with size 0 has no fixed length, so only its existence is checked; the .LGE is then
    // held to exactly one LeagueHeader, whatever its entry says.
    for (const LeagueFileKind& kind : kLeagueFileSet) {
      const fs::path path = Data("TMP_LGE." + std::string(kind.extension));
      if (kind.extension == "GPF") continue;  // game plans are not copied
      ASSERT_TRUE(fs::exists(path)) << path;
      if (kind.size != 0) {
        EXPECT_EQ(fs::file_size(path), kind.size) << path;
      }
    }
    EXPECT_EQ(fs::file_size(Data("TMP_LGE.LGE")), sizeof(LeagueHeader));
  }
};

// Custom league: club choice, then levels, then salary; each step is checked on the screen's
// State() after its tick.
TEST_F(LeagueSetupFlow, ACustomLeagueIsMadeForTheClubAndSalaryAgreed) {
  RegisterStandInPages();
  NameNewLeagueAndWatch(500, "TEST", "JOHN DOE");
  Check([] {
    ASSERT_NE(SetupScreenShown(), nullptr);
    EXPECT_EQ(SetupScreenShown()->Mode(), ls::kCustomLeague);
    EXPECT_EQ(SetupScreenShown()->State(), ls::kChoosingClub);
    EXPECT_EQ(SetupScreenShown()->TeamSelect().command, ls::kCustomLeague);
    EXPECT_EQ(SetupScreenShown()->TeamSelect().levels, kDefaultTeamLevels);
    EXPECT_EQ(g_league.league_setup_mode, 0);
  });
  PickClub(21);
  Check([] {
    EXPECT_EQ(SetupScreenShown()->State(), ls::kSettingLevels);
    EXPECT_EQ(SetupScreenShown()->TeamSelect().command, 0);
    EXPECT_EQ(g_league.block.header.user_club, 21);
  });
  LevelCommand(ls::kRandomLevels);
  Check([] {
    for (uint8_t level : SetupScreenShown()->TeamSelect().levels) {
      EXPECT_GE(level, 1);
      EXPECT_LE(level, 5);
    }
    // A random draw is expected to differ from the defaults, and the generator must hold the same
    // levels the page shows.
    EXPECT_NE(SetupScreenShown()->TeamSelect().levels, kDefaultTeamLevels);
    EXPECT_EQ(SetupScreenShown()->Generator().levels, SetupScreenShown()->TeamSelect().levels);
  });
  LevelCommand(ls::kDefaultLevels);
  Check([] { EXPECT_EQ(SetupScreenShown()->TeamSelect().levels, kDefaultTeamLevels); });
  LevelCommand(ls::kLevelsDone);
  // The owner speaks first: 12 % under his ceiling for a level-5 club.
  Check([] {
    const OfferBlock& offer = SetupScreenShown()->Offer();
    EXPECT_EQ(SetupScreenShown()->State(), ls::kSalaryTalk);
    EXPECT_EQ(offer.round, 1);
    EXPECT_EQ(offer.result, ls::kCounterOffer);
    EXPECT_GE(offer.ceiling, 200000);
    EXPECT_LE(offer.ceiling, 450000);
    // The owner's first offer is the ceiling less 12 %, truncated to whole units: a ceiling of
    // 250,001 gives 30,000.12, so 30,000, and an offer of 220,001.
    EXPECT_EQ(offer.last_offer, offer.ceiling - int32_t(offer.ceiling * 0.12));
    EXPECT_EQ(SetupScreenShown()->Managers()[21].name.Str(), "JOHN DOE");
    EXPECT_EQ(SetupScreenShown()->Managers()[21].rank, kDefaultTeamLevels[21]);
  });
  Demand(2000000);
  Check([] {
    EXPECT_EQ(SetupScreenShown()->Offer().round, 2);
    EXPECT_EQ(SetupScreenShown()->Offer().result, ls::kCounterOffer);
  });
  // The owner's counter figure, which the next pending flag accepts as it stands.
  int32_t agreed = 0;
  Check([&agreed] {
    agreed = SetupScreenShown()->Offer().figure;
    SetupScreenShown()->Offer().pending = 1;  // the owner's own figure
  });
  Wait(1);
  Check([&agreed] {
    EXPECT_EQ(SetupScreenShown()->Offer().result, ls::kAgreed);
    EXPECT_EQ(SetupScreenShown()->Offer().figure, agreed);
  });
  OfferCommand(ls::kContinue);
  Wait(3);
  Check([this, &agreed] {
    EXPECT_EQ(SetupScreenShown(), nullptr);
    EXPECT_EQ(g_application->CurrentScreenId(), screen_id::kGMOffice);
    ExpectCompleteWorkingSet();
    const std::vector<uint8_t> lge = FileBytes(Data("TMP_LGE.LGE"));
    // The size is checked before byte 5 is read; that byte must hold the chosen club, 21.
    ASSERT_GE(lge.size(), 106u);
    EXPECT_EQ(lge[5], 21);
    LeagueHeader header;
    ASSERT_TRUE(ReadRecord(lge, 0, header));
    EXPECT_EQ(header.gm_name.Str(), "JOHN DOE");
    EXPECT_FALSE(header.owner_name.Str().empty());
    const GMFile managers = ReadManagers("game/data/TMP_LGE.GMD");
    EXPECT_EQ(managers[21].name.Str(), "JOHN DOE");
    // The managers file keeps salaries in thousands: an agreed 264,500 is stored as 264, the
    // remainder dropped.
    EXPECT_EQ(managers[21].salary, agreed / 1000);
    EXPECT_TRUE(fs::exists(Data("TEST.LGE")));
  });
  Run();
  // Exactly one warning may come out of the whole run, and it must mention "id 7".
  ExpectOnlyWarning("id 7");
}

// In a default league the club choice leads straight to salary talk, with no levels page; walking
// away gives club 3 another manager and resets the offer to round 0, figure 0, pending 1.
TEST_F(LeagueSetupFlow, ADefaultLeagueAfterWalkingAwayFromTheFirstClub) {
  RegisterStandInPages();
  NameNewLeagueAndWatch(300, "DEFLT", "PAT LEE");
  PickClub(3);
  Check([] {
    EXPECT_EQ(SetupScreenShown()->Mode(), ls::kDefaultLeague);
    EXPECT_EQ(SetupScreenShown()->State(), ls::kSalaryTalk);
    EXPECT_EQ(SetupScreenShown()->Offer().round, 1);
    EXPECT_EQ(SetupScreenShown()->Managers()[3].name.Str(), "PAT LEE");
  });
  OfferCommand(ls::kWalkAway);
  Check([] {
    EXPECT_EQ(SetupScreenShown()->State(), ls::kChoosingClub);
    EXPECT_EQ(SetupScreenShown()->TeamSelect().command, ls::kDefaultLeague);
    EXPECT_NE(SetupScreenShown()->Managers()[3].name.Str(), "PAT LEE");
    EXPECT_EQ(SetupScreenShown()->Offer().pending, 1);
    EXPECT_EQ(SetupScreenShown()->Offer().round, 0);
    EXPECT_EQ(SetupScreenShown()->Offer().figure, 0);
  });
  PickClub(21);
  Check([] {
    EXPECT_EQ(SetupScreenShown()->Offer().round, 1);
    SetupScreenShown()->Offer().pending = 1;
  });
  Wait(1);
  Check([] { EXPECT_EQ(SetupScreenShown()->Offer().result, ls::kAgreed); });
  OfferCommand(ls::kContinue);
  Wait(3);
  Check([this] {
    EXPECT_EQ(g_application->CurrentScreenId(), screen_id::kGMOffice);
    ExpectCompleteWorkingSet();
    EXPECT_EQ(FileBytes(Data("TMP_LGE.LGE"))[5], 21);
    const GMFile managers = ReadManagers("game/data/TMP_LGE.GMD");
    EXPECT_EQ(managers[21].name.Str(), "PAT LEE");
    EXPECT_NE(managers[3].name.Str(), "PAT LEE");
    EXPECT_GT(managers[21].salary, 0);
    EXPECT_EQ(g_league.block.header.league_kind, 2);
  });
  Run();
}

// Closing the window while the set-up's video plays stops it and ends the
// program.
TEST_F(LeagueSetupFlow, AQuitDuringTheSetUpVideoEndsTheProgram) {
  // The set-up video must run past frame 12, so that a quit five frames in lands while it still
  // plays.
  ASSERT_GT(VideoFrameCount(1), 12);
  RegisterStandInPages();
  NameNewLeague(300, "QUIT", "PAT LEE");
  // The Escape key is scripted far later; the test only passes if the quit alone ends the run.
  host_.ScriptQuit(frame_ + 5);
  host_.ScriptKey(frame_ + 2000, host::scan::kEscape);
  EXPECT_EQ(WinMain(nullptr), 0);
  // More frames than the start menu's video but fewer than both videos together: the set-up video
  // was cut short.
  EXPECT_GT(host_.VideoFrameCount(), uint64_t(VideoFrameCount(0)));
  EXPECT_LT(host_.VideoFrameCount(), uint64_t(VideoFrameCount(0) + VideoFrameCount(1)));
  EXPECT_LT(host_.PresentCount(), frame_ + 10) << "the program ran on after the window was closed";
}

// An empty factory for kTeamSelect leaves the set-up without its first page: the program returns
// to the start menu, makes no TEST files, warns once and shows one box that names the start menu.
TEST_F(LeagueSetupFlow, WithoutItsPagesTheSetUpGoesBackToTheStartMenu) {
  RegisterPanel(panel_id::kTeamSelect, {});
  NameNewLeague(500, "TEST", "JOHN DOE");
  WaitOutVideo(0);  // the start menu plays its introduction again
  Capture("01-no-pages-back-at-the-start");
  Check([] {
    ASSERT_NE(g_application, nullptr);
    EXPECT_EQ(g_application->CurrentScreenId(), screen_id::kStartMenu);
    EXPECT_NE(dynamic_cast<StartMenuScreen*>(g_application->CurrentScreen()), nullptr);
  });
  Run();
  EXPECT_EQ(FilesOf("TEST"), 0);
  ExpectOnlyWarning("no page 7");
  const auto& boxes = host_.Messages();
  EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                          [](const std::string& m) { return m.find("start menu") != std::string::npos; }),
            1);
}

// --- a change of season ------------------------------------------------------

constexpr int kUser = 21;

// Builds the league with LeagueGenerator instead of the menus, and drives its own
// LeagueSetupScreen by calling Tick directly, with no frames between.
class SeasonChange : public LeagueSetupFlow {
 protected:
  // A default league in its second year, loaded: the user earned 500
  // thousand, started 25th and leads the ranking now.
  void SetUp() override {
    LeagueSetupFlow::SetUp();
    RegisterStandInPages();
    LeagueGenerator generator;
    generator.levels = kDefaultTeamLevels;
    g_league.block.header.gm_name.SetStr("JOHN DOE");
    NewLeagueServices services;
    services.setup_playbook = [](const std::array<uint8_t, 4>& s, std::string*) {
      return SetupTeamPlaybook(0, s[0], s[1], s[2], s[3]);
    };
    std::string error;
    // CreateLeague is asserted so a failed build stops the test with the generator's error text.
    ASSERT_TRUE(generator.CreateLeague(kUser, "SEASON", 'B', 77, services, &error)) << error;
    g_league.block.header.season = 1;
    GMFile managers = ReadManagers(g_league.block.Path(LeaguePath::kGmd));
    managers[kUser].salary = 500;
    managers[kUser].start_rank = 25;
    managers[kUser].rank = 0;
    // The edited managers are written to the working copy first, then SaveLeague makes them part
    // of the saved SEASON set, and before_ keeps them for comparison.
    ASSERT_TRUE(WriteLeagueFile(g_league.block.Path(LeaguePath::kGmd), managers, &error)) << error;
    ASSERT_TRUE(SaveLeague({}, &error)) << error;
    before_ = managers;
    // The mode is set only after the save, so that Enter opens in a change of season; seeding
    // GameRand with 5 makes the owner's offers and the new managers' names repeat from run to run.
    g_league.league_setup_mode = ls::kSeasonChange;
    GameRand().Seed(5);
  }

  // The saved set's files, by extension.
  std::map<std::string, std::vector<uint8_t>> SavedSet() const {
    // Reads every kind, .GPF included, which ExpectCompleteWorkingSet passes over.
    std::map<std::string, std::vector<uint8_t>> files;
    for (const LeagueFileKind& kind : kLeagueFileSet) {
      files[std::string(kind.extension)] = FileBytes(Data("SEASON." + std::string(kind.extension)));
    }
    return files;
  }

  // The user walks away and takes club 4.
  void MoveToClub4() {
    // One tick takes one command: Enter opens at salary talk, and the walk-away empties club 21 of
    // the user before club 4 is chosen.
    screen_.Enter();
    screen_.Tick();
    screen_.Offer().command = ls::kWalkAway;
    screen_.Tick();
    ASSERT_EQ(screen_.State(), ls::kChoosingClub);
    EXPECT_NE(screen_.Managers()[kUser].name.Str(), "JOHN DOE");
    screen_.TeamSelect().selected_club = 4;
    screen_.TeamSelect().command = ls::kClubChosen;
    screen_.Tick();
    ASSERT_EQ(screen_.State(), ls::kSalaryTalk);
    screen_.Tick();  // the owner opens
    ASSERT_EQ(screen_.Offer().result, ls::kCounterOffer);
    screen_.Offer().pending = 1;  // the owner's own figure
    screen_.Tick();
    ASSERT_EQ(screen_.Offer().result, ls::kAgreed);
  }

  GMFile before_{};
  LeagueSetupScreen screen_;
};

TEST_F(SeasonChange, AgreementRaisesTheOtherManagersAndTurnsRanksIntoLevels) {
  screen_.Enter();
  EXPECT_EQ(screen_.State(), ls::kSalaryTalk);
  screen_.Tick();
  EXPECT_EQ(screen_.Offer().figure, 700000);  // (500 + 200) thousand
  screen_.Offer().pending = 1;
  screen_.Tick();
  ASSERT_EQ(screen_.Offer().result, ls::kAgreed);
  const GMFile after = ReadManagers(g_league.block.Path(LeaguePath::kGmd));
  int raised = 0;
  for (int c = 0; c < kClubCount; ++c) {
    const GMRecord& was = before_[size_t(c)];
    // Ranks become levels by rank / 6 + 1: rank 0 gives level 1, rank 29 gives 4 + 1 = 5.
    EXPECT_EQ(after[size_t(c)].rank, was.rank / 6 + 1) << c;
    // The user's own club and any club whose manager was replaced get no table raise.
    if (c == kUser || after[size_t(c)].name.Str() != was.name.Str()) continue;
    // Rows are chosen by start rank / 5 and columns by rank / 5: a manager who started 25th and
    // now leads reads row 5, column 0.
    const int raise = ls::kGMSalaryRaiseTable[size_t(was.start_rank / 5)][size_t(was.rank / 5)];
    EXPECT_EQ(after[size_t(c)].salary, was.salary + raise) << c;
    raised += raise > 0;
  }
  EXPECT_GT(raised, 0);
  // The 700,000 agreed, kept in thousands.
  EXPECT_EQ(after[kUser].salary, 700);
  EXPECT_EQ(after[kUser].name.Str(), "JOHN DOE");

  const auto saved = SavedSet();
  screen_.Offer().command = ls::kContinue;
  screen_.Tick();
  EXPECT_EQ(screen_.ExitCode(), ls::kExitOffice);
  EXPECT_EQ(screen_.Leave(), screen_id::kGMOffice);
  EXPECT_EQ(SavedSet(), saved);  // the same club: the user saves when he likes
}

TEST_F(SeasonChange, ANewClubGetsNewFilesAndTheSavedLeagueEqualsItsWorkingCopies) {
  const std::vector<uint8_t> old_budget = FileBytes(Data("TMP_LGE.BUD"));
  MoveToClub4();
  screen_.Offer().command = ls::kContinue;
  screen_.Tick();
  ASSERT_EQ(screen_.ExitCode(), ls::kExitOffice) << screen_.Offer().message;

  EXPECT_EQ(g_league.block.header.user_club, 4);
  EXPECT_NE(FileBytes(Data("TMP_LGE.BUD")), old_budget);
  BudgetRecord budget;
  TeamRecord team;
  ASSERT_TRUE(ReadLeagueSetRecord(kBudgetFile, budget));
  ASSERT_TRUE(ReadTeamRecord(4, team));
  // The new club's budget is rebuilt: its payroll must match club 4's team record and be above
  // zero.
  EXPECT_EQ(budget.payroll.Get(), TeamPayroll(team));
  EXPECT_GT(budget.payroll.Get(), 0);
  TeamPlaybook playbook;
  ASSERT_TRUE(ReadRecord(FileBytes(Data("TMP_LGE.PBK")), 0, playbook));
  EXPECT_EQ(playbook.clubIndex, 4);
  const GMFile managers = ReadManagers("game/data/TMP_LGE.GMD");
  EXPECT_EQ(managers[4].name.Str(), "JOHN DOE");
  EXPECT_NE(managers[kUser].name.Str(), "JOHN DOE");
  for (const LeagueFileKind& kind : kLeagueFileSet) {
    const std::string ext(kind.extension);
    if (ext == "GPF") continue;
    // The saved .LGE must equal the in-memory block's bytes; every other kind but .GPF must equal
    // its working copy byte for byte.
    if (ext == "LGE") {
      EXPECT_EQ(FileBytes(Data("SEASON.LGE")),
                std::vector<uint8_t>(RecordBytes(g_league.block).begin(), RecordBytes(g_league.block).end()));
      continue;
    }
    EXPECT_EQ(FileBytes(Data("SEASON." + ext)), FileBytes(Data("TMP_LGE." + ext))) << ext;
  }
}

TEST_F(SeasonChange, AFailedWriteLeavesTheSavedLeagueAsItWasAndMayBeConfirmedAgain) {
  const auto saved = SavedSet();
  MoveToClub4();
  // One write of the new club's working copies fails, then one of the save.
  for (const char* failing : {"TMP_LGE.BUD", "SEASON."}) {
    SCOPED_TRACE(failing);
    // The hook fails every step of any target whose name contains the string, so "SEASON." refuses
    // each file of the save.
    SetAtomicWriteHook([failing](const fs::path& target, const char*) {
      return target.filename().string().find(failing) == std::string::npos;
    });
    screen_.Offer().command = ls::kContinue;
    screen_.Tick();
    SetAtomicWriteHook(nullptr);
    // A failed write leaves the screen in place with exit code 0 and a message, and the saved set
    // unchanged; the hook is cleared before these checks.
    EXPECT_EQ(screen_.ExitCode(), 0);
    EXPECT_FALSE(screen_.Offer().message.empty());
    EXPECT_EQ(SavedSet(), saved);
  }
  // With writes working again, the same confirmation goes through and clears the message.
  screen_.Offer().command = ls::kContinue;
  screen_.Tick();
  EXPECT_EQ(screen_.ExitCode(), ls::kExitOffice) << screen_.Offer().message;
  EXPECT_TRUE(screen_.Offer().message.empty());
  EXPECT_NE(SavedSet(), saved);
  EXPECT_EQ(FileBytes(Data("SEASON.GMD")), FileBytes(Data("TMP_LGE.GMD")));
}

// The change of year's save, after the user took another club, runs the
// load's checks like every save: a set the next load would refuse is saved
// all the same and the load's line is shown in a box over the next page.
TEST_F(SeasonChange, ASaveTheLoadWouldRefuseIsKeptAndToldAtOnce) {
  std::vector<uint8_t> order = FileBytes(Data("TMP_LGE.DOR"));
  ASSERT_EQ(order.size(), 210u);
  // Byte 3 is what the load's line calls round 0, pick 3.
  order[3] = 40;  // a file the new club's files leave as it is
  ASSERT_TRUE(WriteFileAtomic(Data("TMP_LGE.DOR"), order));
  MoveToClub4();
  screen_.Offer().command = ls::kContinue;
  screen_.Tick();
  ASSERT_EQ(screen_.ExitCode(), ls::kExitOffice) << screen_.Offer().message;
  EXPECT_EQ(FileBytes(Data("SEASON.DOR")), order);
  const size_t shown = host_.Messages().size();
  // The load's refusal waits as a notice; showing the notices adds exactly one box, titled with
  // the window's name.
  ShowUserNotices();
  ASSERT_EQ(host_.Messages().size(), shown + 1);
  EXPECT_EQ(host_.Messages().back(),
            std::string(kWindowTitle) + ": " +
                BoxText("The game is saved, but it could not be loaded again:\ngame/data/SEASON.DOR: round 0, "
                        "pick 3 names club 40"));
}

// --- the catalogue -------------------------------------------------------------

TEST(ScreenCatalogue, EachRegisteredIdBuildsItsClassOnItsBase) {
  // Both registries are filled here and cleared at the end, so that later tests in the same
  // process start with none.
  RegisterOfficeScreensAndPanels();
  RegisterSeasonScreens();
  struct Entry {
    ScreenId id;
    bool (*is_class)(Screen*);
  };
  const Entry built[] = {
      {screen_id::kStartMenu, [](Screen* s) { return dynamic_cast<StartMenuScreen*>(s) != nullptr; }},
      {screen_id::kGameMenu, [](Screen* s) { return dynamic_cast<GameMenuScreen*>(s) != nullptr; }},
      {screen_id::kDraft, [](Screen* s) { return dynamic_cast<DraftScreen*>(s) != nullptr; }},
      {screen_id::kLeagueSetup, [](Screen* s) { return dynamic_cast<LeagueSetupScreen*>(s) != nullptr; }},
      {screen_id::kExhibitionSetup,
       [](Screen* s) { return dynamic_cast<ExhibitionSetupScreen*>(s) != nullptr; }},
      {screen_id::kTrade, [](Screen* s) { return dynamic_cast<TradeScreen*>(s) != nullptr; }},
      {screen_id::kContractNegotiation,
       [](Screen* s) { return dynamic_cast<ContractNegotiationScreen*>(s) != nullptr; }},
  };
  // Ids run one past kLast, so an id beyond the catalogue must also build nothing.
  for (ScreenId id = 0; id <= screen_id::kLast + 1; ++id) {
    std::unique_ptr<Screen> screen = MakeRegisteredScreen(id);
    auto entry = std::find_if(std::begin(built), std::end(built), [id](const Entry& e) { return e.id == id; });
    if (entry == std::end(built)) {
      EXPECT_EQ(screen, nullptr) << id;
      continue;
    }
    ASSERT_NE(screen, nullptr) << id;
    EXPECT_TRUE(entry->is_class(screen.get())) << id;
    // Every screen runs at 60 frames a second: 1,000,000 / 60 is 16,666 microseconds in integer
    // division.
    EXPECT_EQ(screen->FramePeriod(), 1000000u / 60) << id;
  }
  ClearScreenRegistry();
  ClearPanelRegistry();
}

}  // namespace
}  // namespace hm
