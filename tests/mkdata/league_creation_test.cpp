// Whole leagues created into a fresh game/data/ that holds the shipped data
// the generator writes.
#include "league/league_generator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bitset>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "league/budget_records.h"
#include "league/finance_postings.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/club_identities.h"
#include "playbook/game_playbooks.h"
#include "playbook/playbook_data_check.h"
#include "playbook/team_playbook.h"
#include "tools/mkdata/league_data.h"
#include "tools/mkdata/playbook_data.h"
#include "tools/mkdata/schedule_template.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

constexpr size_t kPlaybookFileSize = sizeof(TeamPlaybook);

// The user's playbook as the set-up screen has it made.
NewLeagueServices Services() {
  NewLeagueServices s;
  s.setup_playbook = [](const std::array<uint8_t, 4>& styles, std::string* error) {
    if (SetupTeamPlaybook(0, styles[0], styles[1], styles[2], styles[3])) return true;
    if (error) *error = "the user's playbook could not be saved";
    return false;
  };
  return s;
}

// Each test gets a private copy of the shipped data, so a test may create leagues, plant links or
// damage files without touching another test. The shipped files themselves are generated once per
// suite.
class LeagueCreationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the folder name keeps concurrent runs of the suite apart. The path lives
    // on the heap and is freed in TearDownTestSuite.
    shipped_ = new fs::path(fs::temp_directory_path() / ("hm-shipped-" + std::to_string(::getpid())));
    fs::remove_all(*shipped_);
    fs::create_directories(*shipped_ / "game/data");
    std::string error;
    ASSERT_TRUE(WriteLeagueData(*shipped_, &error)) << error;
    ASSERT_TRUE(WriteScheduleTemplate(*shipped_, &error)) << error;
    ASSERT_TRUE(WritePlaybookFiles(*shipped_, &error)) << error;
    // The nickname source and the playbook check are process-wide settings. The nickname source is
    // cleared again in TearDownTestSuite.
    SetClubNicknameSource(ClubNicknameUpper);
    // Creation ends by loading the new set as any load does, with every
    // file's check, the playbook's too: a league the game makes passes them.
    RegisterLeaguePlaybookCheck();
  }
  static void TearDownTestSuite() {
    SetClubNicknameSource(nullptr);
    fs::remove_all(*shipped_);
    delete shipped_;
  }

  void SetUp() override {
    // The test's own name is added to the process id, so a test's leftovers never meet another
    // test's files.
    root_ = fs::temp_directory_path() / ("hm-create-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "game");
    // Only `game/` exists at this point, so the recursive copy creates `game/data` itself.
    fs::copy(*shipped_ / "game/data", root_ / "game/data", fs::copy_options::recursive);
    // The tests' relative `game/data/...` paths, such as the ones passed to ReadLeagueFile,
    // resolve under this root.
    SetGameRoot(root_);
    g_league.Reset();
    // Creation keeps the manager's name already in the block. The custom and default tests check
    // that this name comes through.
    g_league.block.header.gm_name.SetStr("R.TESTER");
    // All log output is dropped during a test. The previous sink is put back in TearDown.
    old_sink_ = SetLogSink([](LogLevel, const std::string&) {});
  }
  void TearDown() override {
    // The hook is cleared here too, so a test that stops inside its hooked loop cannot make the
    // next test's writes fail.
    SetAtomicWriteHook(nullptr);
    SetLogSink(old_sink_);
    SetGameRoot(".");
    g_league.Reset();
    fs::remove_all(root_);
  }

  fs::path Data() const { return root_ / "game/data"; }

  // By default this creates club 5 with seed 1234 and the default team levels, always through the
  // set-up screen's playbook service.
  bool Create(const std::string& name, char mode, int club = 5, int32_t seed = 1234,
              std::string* error = nullptr) {
    LeagueGenerator generator;
    generator.levels = kDefaultTeamLevels;
    return generator.CreateLeague(club, name, mode, seed, Services(), error);
  }

  // If the file cannot be read, the test is marked failed and whatever `bytes` then holds is
  // returned.
  std::vector<uint8_t> File(const std::string& file) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(Data() / file, bytes)) << file;
    return bytes;
  }
  // Each call replaces the TeamFile held in `teams_`. Only the reference from the latest call
  // stays valid, which is why the tests call Teams again rather than keeping an earlier result.
  TeamFile& Teams(const std::string& name) {
    teams_ = std::make_unique<TeamFile>();
    EXPECT_TRUE(ReadLeagueFile("game/data/" + name + ".TMS", *teams_));
    return *teams_;
  }
  // Only the top level of the data folder is listed. A file inside a planted folder does not show
  // up here.
  std::set<std::string> DataFiles() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Data())) names.insert(entry.path().filename().string());
    return names;
  }

  static fs::path* shipped_;
  fs::path root_;
  LogSink old_sink_;
  std::unique_ptr<TeamFile> teams_;
};
fs::path* LeagueCreationTest::shipped_ = nullptr;

// Every file of the set and of the working copies, at the size it must have.
void ExpectCompleteSet(const fs::path& data, const std::string& name) {
  // Both the new set and the working copies (TMP_LGE, as the custom test's paths show) must hold
  // every kind of file.
  for (const std::string& set : {name, std::string(kWorkingLeagueName)}) {
    for (const LeagueFileKind& kind : kLeagueFileSet) {
      if (kind.extension == "GPF") continue;  // a game plan file comes later
      fs::path file = data / (set + "." + std::string(kind.extension));
      ASSERT_TRUE(fs::exists(file)) << file;
      size_t expected = kind.size;
      // The LGE and PBK sizes come from the header and playbook structures rather than the kind
      // table. Any kind whose expected size is 0 only has to exist.
      if (kind.extension == "LGE") expected = kLeagueHeaderFileSize;
      if (kind.extension == "PBK") expected = kPlaybookFileSize;
      if (expected != 0) {
        EXPECT_EQ(fs::file_size(file), expected) << file;
      }
    }
  }
}

TEST_F(LeagueCreationTest, CustomLeagueIsCompleteAndItsRostersAreSound) {
  std::string error;
  ASSERT_TRUE(Create("ALPHA", kCustomLeagueMode, 5, 1234, &error)) << error;
  ExpectCompleteSet(Data(), "ALPHA");
  std::vector<uint8_t> pointer = File("fbstart.lge");
  EXPECT_EQ(ParseStartLeagueFile(pointer), "ALPHA");
  // After creation the loaded block points at the working copy, not at the named set.
  EXPECT_EQ(g_league.block.Path(LeaguePath::kTms), "game/data/TMP_LGE.TMS");
  TeamPlaybook playbook;
  ASSERT_TRUE(ReadLeagueFile("game/data/ALPHA.PBK", playbook));
  // The user's playbook belongs to club 5 and takes that club's nickname and its coach's offensive
  // philosophy.
  EXPECT_EQ(playbook.clubIndex, 5);
  EXPECT_EQ(playbook.teamName.Str(), "CONDORS");
  EXPECT_EQ(playbook.offensePlanIndex, kClubCoachStyles[5].offense.philosophy);

  const LeagueHeader& h = g_league.block.header;
  EXPECT_EQ(h.league_kind, 1);
  EXPECT_EQ(h.start_kind, 1);
  EXPECT_EQ(h.user_club, 5);
  EXPECT_EQ(h.month, 0);
  EXPECT_EQ(h.week, 0);
  EXPECT_EQ(h.gm_name.Str(), "R.TESTER");

  BudgetRecord budget;
  ASSERT_TRUE(ReadLeagueFile("game/data/ALPHA.BUD", budget));
  EXPECT_EQ(budget.payroll, TeamPayroll(Teams("ALPHA")[5]));
  // Salaries are kept in thousands and the budget in whole units, as the default test's sum shows.
  // The payroll must therefore exceed what 50 players on minimum contracts would cost.
  EXPECT_GT(budget.payroll, 50 * kMinimumSalary * 1000);

  // This set spans every team, so no two players in the whole league share a years-past-22 and
  // draft-pick pair.
  std::set<std::pair<int, int>> careers;
  for (const TeamRecord& team : Teams("ALPHA")) {
    EXPECT_EQ(PlayerCount(team), 50);
    std::bitset<100> worn;
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      const PlayerRecord& p = team.players[slot];
      // A custom club fills exactly its first 50 slots, and every slot after them must be empty.
      if (slot >= 50) {
        EXPECT_TRUE(p.IsEmpty());
        continue;
      }
      ASSERT_LT(p.Group(), kPositionGroups);
      // Checking the number first keeps the bitset index in range. `std::bitset::test` throws for
      // 100 or more.
      ASSERT_LT(p.num, 100);
      EXPECT_FALSE(worn.test(p.num)) << "jersey " << int(p.num) << " twice";
      worn.set(p.num);
      EXPECT_GE(p.salary, kMinimumSalary);
      EXPECT_TRUE(careers.insert({p.age - 22, p.draft_pick}).second)
          << "two veterans share years " << p.age - 22 << " and pick " << p.draft_pick;
      // Only ratings that have an adjustment slot (index 0 or above) are checked. Each of them
      // starts at 0.
      for (int r = 0; r < kRatingCount; ++r) {
        int at = AdjustmentIndex(static_cast<Rating>(r));
        if (at >= 0) {
          EXPECT_EQ(p.adjustment[at], 0);
        }
      }
    }
  }
}

TEST_F(LeagueCreationTest, DefaultLeagueTakesTheRosterText) {
  std::string error;
  ASSERT_TRUE(Create("BETA", kDefaultLeagueMode, 0, 99, &error)) << error;
  ExpectCompleteSet(Data(), "BETA");
  const LeagueHeader& h = g_league.block.header;
  EXPECT_EQ(h.league_kind, 2);
  EXPECT_EQ(h.month, 5);
  EXPECT_EQ(h.day, 30);
  EXPECT_EQ(h.week, 4);

  GMFile managers;
  ASSERT_TRUE(ReadLeagueFile("game/data/BETA.GMD", managers));
  // A rank of kClubCount or more would make `set` throw. `all()` then demands that every rank from
  // 0 to kClubCount-1 is held.
  std::bitset<kClubCount> ranks;
  for (const GMRecord& gm : managers) {
    ranks.set(gm.rank);
    EXPECT_EQ(gm.rank, gm.start_rank);
  }
  EXPECT_TRUE(ranks.all()) << "every rank 0-29 once";
  // Club 0 is the user's club here, so its manager takes the name set in SetUp.
  EXPECT_EQ(managers[0].name.Str(), "R.TESTER");

  BudgetRecord budget;
  ASSERT_TRUE(ReadLeagueFile("game/data/BETA.BUD", budget));
  int64_t user_salaries = 0;
  for (const PlayerRecord& p : Teams("BETA")[0].players) user_salaries += p.IsEmpty() ? 0 : p.salary * 1000;
  EXPECT_EQ(budget.payroll, user_salaries) << "no bonuses in a default league";

  for (const TeamRecord& team : Teams("BETA")) {
    EXPECT_EQ(PlayerCount(team), 53);
    std::bitset<100> worn;
    int payroll = 0;
    for (int slot = 0; slot < 53; ++slot) {
      const PlayerRecord& p = team.players[slot];
      EXPECT_FALSE(worn.test(p.num));
      worn.set(p.num);
      EXPECT_EQ(p.face, 0x8000);
      payroll += p.salary;
    }
    // The sum stays in thousands. It may fall at most 40 below the default payroll floor.
    EXPECT_GE(payroll, kDefaultPayrollFloor - 40);
  }
}

TEST_F(LeagueCreationTest, OneSeedMakesOneLeague) {
  std::string error;
  ASSERT_TRUE(Create("ONE", kCustomLeagueMode, 3, 777, &error)) << error;
  // All three sets share one data folder, so each later creation must also leave the earlier sets'
  // files as they were.
  ASSERT_TRUE(Create("TWO", kCustomLeagueMode, 3, 777, &error)) << error;
  ASSERT_TRUE(Create("THREE", kCustomLeagueMode, 3, 778, &error)) << error;
  bool any_differs = false;
  for (const LeagueFileKind& kind : kLeagueFileSet) {
    if (kind.extension == "GPF") continue;
    std::string ext(kind.extension);
    EXPECT_EQ(File("ONE." + ext), File("TWO." + ext)) << ext;
    // A different seed has to change at least one file of the set. The test does not require every
    // file to change.
    any_differs = any_differs || File("ONE." + ext) != File("THREE." + ext);
  }
  EXPECT_TRUE(any_differs);
}

// A file that cannot be written fails the whole creation: nothing of the new
// set is left, the start file and the league block are as they were.
TEST_F(LeagueCreationTest, AFailedWriteLeavesNothingBehind) {
  std::string error;
  ASSERT_TRUE(Create("KEEP", kDefaultLeagueMode, 1, 5, &error)) << error;
  std::vector<uint8_t> pointer = File("fbstart.lge");
  // This is a byte copy of the whole block, compared with memcmp after each failed attempt.
  auto block = std::make_unique<LeagueBlock>(g_league.block);
  const std::set<std::string> before = DataFiles();

  // In turn, the failure hits one file of the new set, a second file of it, and the start pointer.
  for (const char* target : {"NEW.SCH", "NEW.BUD", "fbstart.lge"}) {
    // The hook passes every step except the "write" step of a path whose name contains the target.
    // Returning false there fails that one write.
    SetAtomicWriteHook([target](const fs::path& path, const char* step) {
      return !(path.filename().string().find(target) != std::string::npos && std::string(step) == "write");
    });
    EXPECT_FALSE(Create("NEW", kCustomLeagueMode, 2, 6, &error)) << target;
    EXPECT_NE(error.find("could not be created"), std::string::npos) << error;
    // The top-level listing must be the same as before, so no file of the new set survives the
    // failure.
    EXPECT_EQ(DataFiles(), before) << target;
    EXPECT_EQ(File("fbstart.lge"), pointer);
    EXPECT_EQ(std::memcmp(&g_league.block, block.get(), sizeof(LeagueBlock)), 0);
  }
  SetAtomicWriteHook(nullptr);

  // The playbook comes after the set is written: its failure takes the set
  // away again.
  LeagueGenerator generator;
  // The generator is built here with no failing hook and is reused for the long-pointer case
  // below.
  generator.levels = kDefaultTeamLevels;
  NewLeagueServices failing;
  // This service always fails. It writes through `e` without checking it, so it must be given an
  // error string.
  failing.setup_playbook = [](const std::array<uint8_t, 4>&, std::string* e) {
    *e = "the playbook could not be saved";
    return false;
  };
  EXPECT_FALSE(generator.CreateLeague(2, "NEW", kCustomLeagueMode, 6, failing, &error));
  EXPECT_NE(error.find("the playbook could not be saved"), std::string::npos) << error;
  EXPECT_EQ(DataFiles(), before);
  EXPECT_EQ(File("fbstart.lge"), pointer);
  EXPECT_EQ(std::memcmp(&g_league.block, block.get(), sizeof(LeagueBlock)), 0);

  // A pointer longer than its 50 bytes names its league by them, for the
  // load as for a failed creation, which puts back what it named.
  std::vector<uint8_t> longer = pointer;
  // The start file is padded with 'x' to 80 bytes. Only its first 50 bytes name the league.
  longer.resize(80, 'x');
  ASSERT_TRUE(WriteFileAtomic(Data() / "fbstart.lge", longer));
  EXPECT_FALSE(generator.CreateLeague(2, "NEW", kCustomLeagueMode, 6, failing, &error));
  // After the failed creation the pointer holds its original 50 bytes again, not the 80 just
  // written.
  EXPECT_EQ(File("fbstart.lge"), pointer);
  ASSERT_TRUE(LoadLeague(&error)) << error;
  EXPECT_EQ(g_league.block.Path(LeaguePath::kBase), "game/data/KEEP");
}

// The game's own names take whatever stands there: with the pointer and a
// working copy each a link (to another league's file, to a folder, to
// nothing), a second name of another league's file or an empty folder, a
// new league is made and loaded, and nothing of the other league changes.
TEST_F(LeagueCreationTest, WhatStandsAtTheGamesOwnNamesIsReplaced) {
  std::string error;
  ASSERT_TRUE(Create("KEEP", kCustomLeagueMode, 1, 5, &error)) << error;
  // The link targets point here. The folder must still be empty after every case.
  fs::create_directories(Data() / "elsewhere");
  // This snapshot covers the files of the other league. They must come through every case byte for
  // byte, even when a hard link shares their storage.
  std::map<std::string, std::vector<uint8_t>> keep;
  for (const LeagueFileKind& kind : kLeagueFileSet) {
    const std::string file = "KEEP." + std::string(kind.extension);
    if (fs::exists(Data() / file)) keep[file] = File(file);
  }
  struct Case {
    const char* what;
    std::function<void(const fs::path& place, const fs::path& other)> put;
  };
  const Case cases[] = {
      {"a link to another league's file", [](const fs::path& p, const fs::path& o) { fs::create_symlink(o, p); }},
      {"a link to a folder", [this](const fs::path& p, const fs::path&) { fs::create_symlink(Data() / "elsewhere", p); }},
      {"a link to nothing", [](const fs::path& p, const fs::path&) { fs::create_symlink("gone", p); }},
      {"another league's file by a second name", [](const fs::path& p, const fs::path& o) { fs::create_hard_link(o, p); }},
      {"an empty folder", [](const fs::path& p, const fs::path&) { fs::create_directory(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* place : {"fbstart.lge", "TMP_LGE.STA"}) {
      // The link and directory calls fail if the name is already taken, so whatever the previous
      // case or creation left is removed first.
      fs::remove(Data() / place);
      c.put(Data() / place, Data() / (std::string("KEEP.") + (place[0] == 'f' ? "LGE" : "STA")));
    }
    ASSERT_TRUE(Create("NEW", kCustomLeagueMode, 2, 6, &error)) << error;
    EXPECT_EQ(g_league.block.Path(LeaguePath::kBase), "game/data/NEW");
    // `symlink_status` does not follow a link. The pointer must now be a regular file, not any
    // kind of link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Data() / "fbstart.lge")));
    // The working statistics copy must now match the new set's file, whatever was planted at its
    // name.
    EXPECT_EQ(File("TMP_LGE.STA"), File("NEW.STA"));
    for (const auto& [file, bytes] : keep) EXPECT_EQ(File(file), bytes) << file;
    EXPECT_TRUE(fs::is_empty(Data() / "elsewhere"));
  }
}

// A link at a file the new league would write, whatever it leads to, is
// refused by creation, naming the file, and so is a folder with the user's
// files in it where the pointer or a working copy goes; the name page's
// check refuses the name with creation's line, and nothing is changed.
TEST_F(LeagueCreationTest, WhatCreationRefusesTheNamePageRefusesWithOneLine) {
  std::string error;
  ASSERT_TRUE(Create("KEEP", kCustomLeagueMode, 1, 5, &error)) << error;
  fs::create_directories(Data() / "elsewhere");
  const std::vector<uint8_t> kept = File("KEEP.TMS");
  const std::vector<uint8_t> pointer = File("fbstart.lge");
  struct Case {
    const char* place;
    std::function<void(const fs::path&)> put;
    const char* line;  // after the place's path
  };
  const Case cases[] = {
      {"NEW.TMS", [this](const fs::path& p) { fs::create_symlink(Data() / "KEEP.TMS", p); }, "is a link, not a file"},
      {"NEW.TMS", [this](const fs::path& p) { fs::create_symlink(Data() / "elsewhere", p); }, "is a link, not a file"},
      {"NEW.GMD", [](const fs::path& p) { fs::create_symlink("gone", p); }, "is a link, not a file"},
      {"TMP_LGE.STA", [](const fs::path& p) { fs::create_directories(p / "inside"); },
       "is a folder with files in it, where the game keeps a file of its own"},
  };
  for (const Case& c : cases) {
    const fs::path place = Data() / c.place;
    SCOPED_TRACE(place);
    const std::vector<uint8_t> old_statistics = File("TMP_LGE.STA");
    fs::remove(place);
    c.put(place);
    // The listing is taken after the planted link or folder, so it counts as already present.
    const std::set<std::string> before = DataFiles();
    const std::string line = place.string() + ": " + c.line;
    EXPECT_FALSE(CheckNewLeagueFiles("NEW", &error));
    // The name page's check gives the bare line. Creation gives the same line after its own
    // preamble, so the user sees a single cause.
    EXPECT_EQ(error, line);
    EXPECT_FALSE(Create("NEW", kCustomLeagueMode, 2, 6, &error));
    EXPECT_EQ(error, "The new league \"NEW\" could not be created: " + line);
    EXPECT_EQ(DataFiles(), before);
    // Refusal leaves the planted link or the folder's contents in place.
    EXPECT_TRUE(fs::is_symlink(place) || fs::is_directory(place / "inside"));
    EXPECT_EQ(File("KEEP.TMS"), kept);
    EXPECT_EQ(File("fbstart.lge"), pointer);
    // For the NEW files, clearing the place just leaves the name free. The working statistics also
    // need their old bytes back, or later cases would lack that file.
    fs::remove_all(place);
    if (c.place == std::string("TMP_LGE.STA")) {
      ASSERT_TRUE(WriteFileAtomic(place, old_statistics));
    }
  }
}

TEST_F(LeagueCreationTest, RefusesWhatItCannotMake) {
  const std::set<std::string> before = DataFiles();
  struct Case {
    std::string name;
    int club;
    int level;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"../X", 0, 3, "letters and digits"},
      {"TMP_LGE", 0, 3, "reserved"},
      {"OK", 30, 3, "no club 30"},
      {"OK", 0, 6, "levels run from 1 to 5"},
  };
  for (const Case& c : cases) {
    LeagueGenerator generator;
    generator.levels = kDefaultTeamLevels;
    // The three earlier cases keep this level at a valid 3, so only their name or club causes the
    // refusal. The last case sets it to 6.
    generator.levels[7] = static_cast<uint8_t>(c.level);
    std::string error;
    EXPECT_FALSE(generator.CreateLeague(c.club, c.name, kCustomLeagueMode, 1, Services(), &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // The default league reads its rosters from this text, so without it creation must fail and name
  // the file.
  fs::remove(Data() / "QGLNEW.TXT");
  std::string error;
  EXPECT_FALSE(Create("NOTEXT", kDefaultLeagueMode, 0, 1, &error));
  EXPECT_NE(error.find("QGLNEW.TXT"), std::string::npos) << error;
  std::set<std::string> after = DataFiles();
  // The text is added back, since this test removed it, and the two DAT files are left out of the
  // comparison. With those changes, no other file may appear or vanish.
  after.insert("QGLNEW.TXT");
  after.erase("OFFBIN.DAT");
  after.erase("DEFBIN.DAT");
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace hm
