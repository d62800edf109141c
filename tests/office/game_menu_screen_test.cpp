#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/random.h"
#include "framework/sound_channel.h"
#include "league/league_file_set.h"
#include "league/league_write_failure.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "match/match_state.h"
#include "office/game_menu_screen.h"
#include "season/season_calendar_screen.h"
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

// Saving the league from the game menu and loading it again changes nothing
// of what follows. The fixture: every player of the user's club is hurt, for
// a week, on a weekly date a few days before a home game of his. That
// date's work ranks the clubs and then heals the players; the game's gate
// receipts read the ranks. The same days are played straight through one
// room, and with a save and a load from the game menu after the date's
// work; both must leave the same working files and league block.
TEST_F(GameMenuTest, ASaveLoadedAgainChangesNothingThatFollows) {
  namespace cal = calendar;
  const int user = kUserClub;
  // A regular-season week in October or November whose game the user plays
  // at home, its date, and the weekly date (1st, 8th, ...) before it.
  SeasonClock clock;
  clock.ComputeMonthStartWeekdays(0);
  BuildEventGrid(clock, 0, g_league.event_grid);
  Schedule schedule;
  int month = 0, game_date = 0;
  for (int m : {cal::kOctober, cal::kNovember}) {
    for (int date = 1; date <= 31 && game_date == 0; ++date) {
      const CalendarEventCode code = g_league.event_grid.At(m, date);
      if (code < kFirstRegularSeasonCode) continue;
      std::string why;
      schedule.FindTeamGame(user, code - kFirstGameDayCode, &why);
      ASSERT_EQ(why, "");
      if (g_league.schedule.sides[1].club == user) month = m, game_date = date;
    }
    if (game_date != 0) break;
  }
  ASSERT_NE(game_date, 0) << "the user has no home game in October or November";
  const int weekly_date = game_date - (game_date - 1) % 7;
  ASSERT_LT(weekly_date, game_date);
  LeagueHeader& header = g_league.block.header;
  header.month = uint8_t(month);
  header.day = uint8_t(weekly_date - 1);
  header.events_done_date = 0;
  header.last_event_code = 0;
  header.clock_speed = kDayPerSecond;
  TeamRecord team;
  ASSERT_TRUE(ReadTeamRecord(user, team));
  for (PlayerRecord& p : team.players) {
    if (p.IsEmpty()) continue;
    p.SetInjury(0, 1, 1);
    for (uint8_t& r : p.reduction) r = r == 0xFF ? r : 20;
  }
  ASSERT_TRUE(WriteTeamRecord(user, team));
  ASSERT_TRUE(WriteStartLeagueFile("SIGNING"));

  const fs::path start = root_ / "start";
  fs::copy(root_ / "game/data", start, fs::copy_options::recursive);
  const LeagueBlock start_block = g_league.block;

  struct Outcome {
    std::map<std::string, std::vector<char>> files;
    LeagueBlock block;
  };
  // From the weekly date to the home game's posting; with `menu`, the user
  // saves and loads after the weekly date's work and goes on in the office.
  auto play = [&](bool menu) {
    fs::remove_all(root_ / "game/data");
    fs::copy(start, root_ / "game/data", fs::copy_options::recursive);
    g_league.block = start_block;
    g_calendar.Reset();
    Random().Reset();
    GameRand().Seed(1);
    auto room = std::make_unique<SeasonCalendarScreen>();
    room->RunDailyEvents();
    EXPECT_EQ(room->ExitCode(), 0);
    if (menu) {
      room->SetExitCode(cal::kExitGameMenu);
      EXPECT_EQ(room->Leave(), screen_id::kGameMenu);
      room.reset();
      {
        GameMenuScreen game_menu;
        game_menu.Enter();
        Run(game_menu, gm::kSave);
        EXPECT_EQ(game_menu.Block().message, "The game is saved.");
        Select(game_menu, "SIGNING");
        Run(game_menu, gm::kLoadSelected);
        EXPECT_EQ(game_menu.ExitCode(), gm::kExitLoaded) << game_menu.Block().message;
        EXPECT_EQ(game_menu.Leave(), screen_id::kGMOffice);
      }
      room = std::make_unique<SeasonCalendarScreen>();
      room->RunDailyEvents();
    }
    for (int day = 0; day < 10 && room->ExitCode() == 0; ++day) {
      room->StepOneDay();
      room->RunDailyEvents();
    }
    EXPECT_EQ(room->ExitCode(), cal::kExitPreGame);
    EXPECT_EQ(room->DayOfMonth() + 1, game_date);
    EXPECT_EQ(g_calendar.money.this_month_gate_sales.count(), 1) << "the home game's gate is booked";
    room->Leave();
    room.reset();
    Outcome o;
    for (const auto& entry : fs::directory_iterator(root_ / "game/data")) {
      const std::string name = entry.path().filename().string();
      // The working copy of the league file is written, never read: the
      // league block is the league's state, and a load copies in the saved
      // league file that the save wrote from it.
      if (name.rfind("TMP_LGE.", 0) == 0 && name != "TMP_LGE.LGE") o.files[name] = FileBytes(entry.path());
    }
    o.block = g_league.block;
    return o;
  };
  const Outcome straight = play(false);
  const Outcome saved = play(true);
  ASSERT_EQ(straight.files.size(), saved.files.size());
  for (const auto& [name, bytes] : straight.files) {
    const auto other = saved.files.find(name);
    EXPECT_TRUE(other != saved.files.end() && other->second == bytes) << name << " differs";
  }
  EXPECT_EQ(std::memcmp(&straight.block, &saved.block, sizeof(LeagueBlock)), 0) << "the league block differs";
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
