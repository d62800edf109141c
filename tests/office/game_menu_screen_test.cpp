#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/sound_channel.h"
#include "league/league_file_set.h"
#include "league/league_write_failure.h"
#include "league/record_file.h"
#include "match/match_state.h"
#include "office/game_menu_screen.h"
#include "tests/season/created_league_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
namespace gm = game_menu;

std::vector<char> FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Entry(const GameMenuCommandBlock& block, int i) {
  return std::string(block.league_list[size_t(i)].data());
}

TEST(GameMenuListTest, TheCurrentLeagueIsAmongTheFirstFiveRows) {
  const fs::path root = fs::temp_directory_path() / ("hm-game-menu-list-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "game/data");
  for (const char* name : {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT", "GOLF", "TMP_LGE"}) {
    std::ofstream(root / "game/data" / (std::string(name) + ".TMS")) << "x";
  }
  SetGameRoot(root);
  g_league.Reset();
  GameMenuCommandBlock block;

  struct Case {
    const char* current;
    std::vector<std::string> rows;
    int selected;
  };
  const std::vector<Case> cases = {
      {"DELTA", {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT", "GOLF"}, 3},
      {"golf", {"GOLF", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT", "ALPHA"}, 0},
      {"NONE", {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT", "GOLF"}, 0},
  };
  for (const Case& c : cases) {
    g_league.block.SetPath(LeaguePath::kBase, std::string("game/data/") + c.current);
    block.selected_league = 9;
    ListLeaguesCurrentFirst(block);
    ASSERT_EQ(block.league_count, c.rows.size()) << c.current;
    for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(Entry(block, int(i)), c.rows[i]) << c.current;
    EXPECT_EQ(Entry(block, 7), "");
    EXPECT_EQ(block.selected_league, c.selected) << c.current;
  }
  SetGameRoot(".");
  g_league.Reset();
  fs::remove_all(root);
}

class GameMenuTest : public CreatedLeagueTest {
 protected:
  void SetUp() override {
    CreatedLeagueTest::SetUp();
    g_calendar.Reset();
    GameSoundOptions().Reset();
  }
  void TearDown() override {
    g_calendar.Reset();
    GameSoundOptions().Reset();
    Match().Reset();
    CreatedLeagueTest::TearDown();
  }
  fs::path Data(const std::string& name) const { return root_ / "game/data" / name; }
  // A copy of the created league's saved set under another name.
  void CopySet(const std::string& name, bool whole = true) {
    for (const auto& entry : fs::directory_iterator(root_ / "game/data")) {
      const fs::path file = entry.path();
      if (file.stem() != "SIGNING") continue;
      if (!whole && file.extension() != ".TMS") continue;
      fs::copy_file(file, Data(name + file.extension().string()));
    }
  }
  void Select(GameMenuScreen& menu, const std::string& name) {
    GameMenuCommandBlock& block = menu.Block();
    for (int i = 0; i < block.league_count; ++i) {
      if (Entry(block, i) == name) block.selected_league = uint8_t(i);
    }
  }
  void Run(GameMenuScreen& menu, uint16_t command) {
    menu.Block().command = command;
    menu.Tick();
  }
};

TEST_F(GameMenuTest, SavingKeepsTheRunningSpeedAndAFailedSaveIsReported) {
  g_league.block.header.clock_speed = kDayPerSecond;
  ASSERT_TRUE(WriteStartLeagueFile("SIGNING"));
  {
    GameMenuScreen menu;
    menu.Enter();
    EXPECT_EQ(g_league.block.header.clock_speed, kClockStopped);
    Run(menu, gm::kSave);
    EXPECT_EQ(menu.Block().message, "The game is saved.");
    LeagueHeader saved;
    ASSERT_TRUE(ReadLeagueHeader("game/data/SIGNING.LGE", saved));
    EXPECT_EQ(saved.clock_speed, kDayPerSecond);
    EXPECT_EQ(menu.Speed(), kClockStopped);

    // A saved set that cannot be replaced: the page says so.
    fs::remove(Data("SIGNING.LGE"));
    fs::create_directory(Data("SIGNING.LGE"));
    Run(menu, gm::kSave);
    EXPECT_NE(menu.Block().message.find("not saved"), std::string::npos) << menu.Block().message;
    menu.SetExitCode(gm::kExitBack);
    EXPECT_EQ(menu.Leave(), screen_id::kGMOffice);
  }
  EXPECT_EQ(g_league.block.header.clock_speed, kDayPerSecond);
}

TEST_F(GameMenuTest, AFailedLoadLeavesTheRunningLeagueAsItWas) {
  CopySet("BROKEN", /*whole=*/false);
  ASSERT_TRUE(WriteStartLeagueFile("SIGNING"));
  const std::vector<char> pointer = FileBytes(Data("fbstart.lge"));
  const LeagueBlock before = g_league.block;
  GameMenuScreen menu;
  menu.Enter();
  g_calendar.money.ClearGateSales();
  ASSERT_TRUE(g_calendar.money.this_month_gate_sales.Append(1234));
  Select(menu, "BROKEN");
  Run(menu, gm::kLoadSelected);
  EXPECT_NE(menu.Block().message.find("BROKEN"), std::string::npos);
  EXPECT_EQ(menu.ExitCode(), 0);
  EXPECT_EQ(FileBytes(Data("fbstart.lge")), pointer);
  EXPECT_EQ(g_league.block.Path(LeaguePath::kBase), before.Path(LeaguePath::kBase));
  EXPECT_EQ(g_league.block.header.user_club, before.header.user_club);
  EXPECT_TRUE(fs::exists(Data("TMP_LGE.TMS")));
  ASSERT_EQ(g_calendar.money.this_month_gate_sales.count(), 1);
  EXPECT_EQ(g_calendar.money.this_month_gate_sales[0], 1234);
}

TEST_F(GameMenuTest, ALoadTakesTheOtherLeaguesClockAndOptionsAndGoesToItsOffice) {
  CopySet("OTHER");
  LeagueHeader other;
  ASSERT_TRUE(ReadLeagueHeader("game/data/OTHER.LGE", other));
  other.day = 12;
  other.clock_speed = kTurbo;
  other.computer_roster = 1;
  std::vector<char> lge = FileBytes(Data("OTHER.LGE"));
  std::memcpy(lge.data(), &other, sizeof other);
  std::ofstream(Data("OTHER.LGE"), std::ios::binary | std::ios::trunc).write(lge.data(), std::streamsize(lge.size()));

  g_league.block.header.clock_speed = kHourPerSecond;
  g_calendar.day_events_done = 1;
  // A game day of the running league was left with its game introduced and
  // the user on the home side.
  MatchState& m = Match().state;
  m.announcerStage = 1;
  m.userSide = 1;
  m.matchStarted = 1;
  {
    GameMenuScreen menu;
    menu.Enter();
    Select(menu, "OTHER");
    Run(menu, gm::kLoadSelected);
    EXPECT_EQ(menu.Block().message, "");
    EXPECT_EQ(menu.ExitCode(), gm::kExitLoaded);
    EXPECT_EQ(menu.Leave(), screen_id::kGMOffice);
  }
  EXPECT_EQ(g_league.block.Path(LeaguePath::kBase), "game/data/OTHER");
  EXPECT_EQ(g_league.block.header.day, 12);
  EXPECT_EQ(g_league.block.header.clock_speed, kTurbo);
  EXPECT_EQ(g_league.block.header.computer_roster, 1);
  EXPECT_EQ(g_calendar.day_events_done, 0);
  // The loaded league's next game day is introduced and its side chosen.
  EXPECT_EQ(m.announcerStage, 0);
  EXPECT_EQ(m.userSide, 0);
  EXPECT_EQ(m.matchStarted, 0);
  // The running league's saved set is still there.
  EXPECT_TRUE(fs::exists(Data("SIGNING.TMS")));
  EXPECT_TRUE(fs::exists(Data("SIGNING.LGE")));
}

TEST_F(GameMenuTest, BackToTheGameGoesOnlyToAScreenOfTheGame) {
  struct Case {
    uint16_t word;
    ScreenId next;
  };
  for (const Case& c : std::vector<Case>{{33, 33}, {7, 7}, {0, 7}, {250, 7}, {252, 7}, {399, 7}, {13, 7}}) {
    GameSoundOptions().return_screen_word = c.word;
    GameMenuScreen menu;
    menu.Enter();
    Run(menu, gm::kBackToGame);
    EXPECT_EQ(menu.Leave(), c.next) << "word " << c.word;
  }
  // Back from the stopped clock is the user's retry: a season close that
  // failed today is tried again. Back from a menu merely opened is not.
  for (const bool stopped : {false, true}) {
    g_calendar.season_close_failed_on = 77;
    if (stopped) NoteLeagueWriteFailure(Data("TMP_LGE.TMS"), "disk full");
    GameMenuScreen menu;
    menu.Enter();
    Run(menu, gm::kBackToGame);
    EXPECT_EQ(g_calendar.season_close_failed_on, stopped ? 0u : 77u) << stopped;
    EXPECT_EQ(LeagueWriteFailure(), "");
  }
  // The options go into the header when the options page opens and closes.
  GameMenuScreen menu;
  menu.Enter();
  menu.Block().draft_option = 1;
  menu.Block().roster_option = 1;
  Run(menu, gm::kShowOptions);
  EXPECT_EQ(menu.Block().page, gm::kOptionsPage);
  EXPECT_EQ(g_league.block.header.computer_drafts, 1);
  EXPECT_EQ(g_league.block.header.computer_roster, 1);
  Run(menu, gm::kExitGame);
  EXPECT_EQ(menu.Leave(), kEndProgram);
}

}  // namespace
}  // namespace hm
