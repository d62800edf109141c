/*
 * Tests StaffFinanceGenerator, which turns a level from 1 to 5, a seed, one club's team record and
 * the managers file into a club's starting budget, scouts, trainers, administrators and coach and
 * staff candidate pools. The first three tests call Generate directly and check each level's
 * ranges over many seeds, the candidate pools, and the inputs it refuses. The fixture tests call
 * CreateFiles, which reads NEWLG.TMS and NEWLG.GMD through the league block's paths and writes the
 * 19 club files. Those tests read the files back through FrontOfficeStaffData, compare bytes
 * across seeds, and use the atomic write hook to make a write fail partway. Each run calls
 * SetRandomSeed first, so its output depends only on the seed.
 */
#include "league/staff_finance_generator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/random.h"
#include "league/front_office_staff_data.h"
#include "league/league_file_set.h"
#include "tests/league/file_bytes.h"
#include "tests/league/game_root_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using ByteVector = std::vector<uint8_t>;

// The club whose records are fed to the generator and checked; the fixture also makes it the
// user's club.
constexpr int kStaffClub = 7;
// Club 7 would otherwise get rank 29 - 7 = 22. Club 25 also gets 29 - 25 = 4, so two managers
// share this rank.
constexpr int kRank = 4;

// The 19 files a new club gets.
const std::vector<std::string> kFiles = {"DCO", "OCO", "EMA", "ORT", "PER", "EQU", "TRA",
                                         "LMO", "TMO", "SCO", "MYT", "BUD", "MYA", "LAD",
                                         "TAD", "LGA", "TGA", "LBO", "TBO"};

// Writes the object's raw bytes, so the file is exactly sizeof(T) long and mirrors T's in-memory
// layout.
template <typename T>
void WriteRecordFile(const fs::path& path, const T& record) {
  const auto* first = reinterpret_cast<const uint8_t*>(&record);
  WriteFileBytes(path, ByteVector(first, first + sizeof record));
}

// Only club 7's coach salaries are set; the level test expects the budget to carry 650000 and
// 480000 over unchanged.
std::unique_ptr<TeamFile> Teams() {
  auto teams = std::make_unique<TeamFile>();
  (*teams)[kStaffClub].offense_coach.salary = 650000;
  (*teams)[kStaffClub].defense_coach.salary = 480000;
  return teams;
}

GMFile Managers() {
  GMFile managers{};
  // Ranks count down by club: club 0 gets 29, club 1 gets 28, and so on.
  for (int c = 0; c < kClubCount; ++c) managers[c].rank = static_cast<uint8_t>(29 - c);
  managers[kStaffClub].rank = kRank;
  return managers;
}

// Ranges a club of each level starts with; -1 where a post is filled only
// sometimes.
struct LevelRanges {
  // Every low and high bound is inclusive, since the test checks them with GE and LE.
  int32_t cash_low, cash_high;
  int scouts_low, scouts_high;
  int trainers_low, trainers_high;
  std::array<int, kAdminPosts> filled;  // 1 always, 0 never, -1 sometimes
  int32_t seats_low, seats_high;
  // Only an upper bound; a club may start with no boxes at all.
  int boxes_high;
};
// Row level - 1 holds that level's ranges. For example, level 3 means cash from 34M to 40M, one or
// two scouts per group, posts 0 and 1 sometimes filled, post 2 always filled and post 3 never.
const LevelRanges kLevels[] = {
    {40000000, 45000000, 3, 4, 3, 4, {1, 1, 1, -1}, 65000, 65000, 19},
    {37000000, 42000000, 2, 3, 2, 3, {1, 1, 1, -1}, 60000, 65000, 14},
    {34000000, 40000000, 1, 2, 1, 2, {-1, -1, 1, 0}, 60000, 60000, 9},
    {32000000, 38000000, 1, 2, 1, 2, {-1, -1, 1, 0}, 55000, 60000, 4},
    {30000000, 36000000, 1, 1, 1, 1, {0, 0, 1, 0}, 55000, 55000, 0},
};

TEST(StaffFinanceGeneratorLevelsTest, WhatEachLevelStartsWith) {
  auto teams = Teams();
  const GMFile managers = Managers();
  for (int level = 1; level <= 5; ++level) {
    const LevelRanges& want = kLevels[level - 1];
    std::array<std::array<bool, 2>, kAdminPosts> seen{};
    // Cash comes in whole millions, so level 1 has six possible values; 80 seeds must hit both
    // ends of the range.
    std::array<bool, 2> ends_seen{};
    for (int32_t seed = 0; seed < 80; ++seed) {
      SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
      SetRandomSeed(seed);
      StaffFinanceGenerator gen;
      std::string error;
      // The same seed goes to SetRandomSeed and to Generate, so each run can be reproduced.
      ASSERT_TRUE(gen.Generate(level, seed, (*teams)[kStaffClub], managers, kStaffClub, &error)) << error;
      const BudgetRecord& b = gen.budget;
      EXPECT_GE(b.cash, want.cash_low);
      EXPECT_LE(b.cash, want.cash_high);
      EXPECT_EQ(b.cash % 1000000, 0);
      ends_seen[0] |= b.cash == want.cash_low;
      ends_seen[1] |= b.cash == want.cash_high;
      for (int g = 0; g < 2; ++g) {
        const ScoutGroup& group = gen.scouts.groups[g];
        // Group 0 must hold as many scouts as the budget's pro_scouts, and group 1 as many as its
        // college_scouts.
        EXPECT_EQ(group.count, g == 0 ? b.pro_scouts : b.college_scouts);
        EXPECT_GE(group.count, want.scouts_low);
        EXPECT_LE(group.count, want.scouts_high);
        for (int i = 0; i < group.count; ++i) {
          EXPECT_EQ(group.scouts[i].active, 1);
          int regions = 0;
          // Each region entry is summed as a 0/1 flag, so the sum counts the regions a scout
          // covers: at least one and at most the group's size.
          for (uint8_t r : group.scouts[i].regions) regions += r;
          EXPECT_GE(regions, 1);
          EXPECT_LE(regions, group.count);
        }
      }
      EXPECT_EQ(gen.trainers.count, b.trainers);
      EXPECT_GE(b.trainers, want.trainers_low);
      EXPECT_LE(b.trainers, want.trainers_high);
      for (int post = 0; post < kAdminPosts; ++post) {
        const StaffRecord& s = gen.administrators.posts[post];
        bool filled = s.employed == 1;
        seen[post][filled] = true;
        if (want.filled[post] >= 0) {
          EXPECT_EQ(filled, want.filled[post] == 1) << "post " << post;
        }
        // The budget's salary for each post must equal the administrator record's salary, so an
        // empty post shows 0 in both places.
        EXPECT_EQ(BudgetRecord(b).AdminSalary(post), s.salary) << "post " << post;
        EXPECT_EQ(filled, s.salary > 0) << "post " << post;
        // The grade stays in 20..100 even when the post is empty.
        EXPECT_GE(s.grade, 20);
        EXPECT_LE(s.grade, 100);
      }
      EXPECT_GE(b.seats, want.seats_low);
      EXPECT_LE(b.seats, want.seats_high);
      EXPECT_LE(b.luxury_boxes, want.boxes_high);
      // The values checked from here on do not depend on the level: coach salaries come from the
      // team record, and the travel, ticket and sales values are fixed.
      EXPECT_EQ(b.offense_coach_salary, 650000);
      EXPECT_EQ(b.defense_coach_salary, 480000);
      EXPECT_EQ(b.travel_class, 3);
      EXPECT_EQ(b.accommodation_class, 3);
      EXPECT_EQ(b.season_ticket_price, 31);
      EXPECT_EQ(b.gate_price, 42);
      EXPECT_EQ(b.season_tickets_sold, 0);
      EXPECT_EQ(gen.inbox.count, 0);
    }
    EXPECT_TRUE(ends_seen[0] && ends_seen[1]) << "level " << level;
    for (int post = 0; post < kAdminPosts; ++post) {
      if (want.filled[post] == -1) {
        EXPECT_TRUE(seen[post][0] && seen[post][1]) << "level " << level << " post " << post;
      }
    }
  }
}

// One level-2 run with seed 17 is enough to check the shape of every candidate pool.
TEST(StaffFinanceGeneratorLevelsTest, CandidatePools) {
  auto teams = Teams();
  SetRandomSeed(17);
  StaffFinanceGenerator gen;
  std::string error;
  ASSERT_TRUE(gen.Generate(2, 17, (*teams)[kStaffClub], Managers(), kStaffClub, &error)) << error;

  for (int side = 0; side < kCoachSides; ++side) {
    SCOPED_TRACE("side " + std::to_string(side));
    const CoachPool& pool = gen.coach_pools[side];
    ASSERT_EQ(pool.count, kCoachPoolCandidates);
    for (int i = 0; i < kCoachPoolCandidates; ++i) {
      const CoachRecord& c = pool.coaches[i];
      EXPECT_EQ(c.side, side);
      EXPECT_EQ(c.employed, 0);
      EXPECT_EQ(c.contract_counted, 0);
      EXPECT_TRUE(c.contract_years >= 1 && c.contract_years <= 3);
      EXPECT_TRUE(c.initial >= 1 && c.initial <= 25);
      EXPECT_TRUE(c.rating >= 1 && c.rating <= 100);
      EXPECT_GE(c.salary, 80000);
      EXPECT_LE(c.salary, 1000000);
      EXPECT_EQ(c.salary % 1000, 0);
      EXPECT_TRUE(c.pay_grade >= 20 && c.pay_grade <= 100);
      int games1 = c.wins1 + c.losses1;
      // A candidate may have no first record (0 games); otherwise it has 20 to 69 games, while the
      // second record always has 20 to 87.
      EXPECT_TRUE(games1 == 0 || (games1 >= 20 && games1 <= 69)) << games1;
      int games2 = c.wins2 + c.losses2;
      EXPECT_TRUE(games2 >= 20 && games2 <= 87) << games2;
      EXPECT_LE(c.ties2, 6);
      if (side == 0) {
        EXPECT_EQ(c.run_share, kRunPassByStyle[c.style].run);
        EXPECT_EQ(c.pass_share, kRunPassByStyle[c.style].pass);
        EXPECT_EQ(c.aggression, 0);
      } else {
        EXPECT_EQ(c.run_share + c.pass_share, 0);
        EXPECT_EQ(c.aggression, c.style);
      }
    }
  }

  struct PoolWant {
    int post, count;
    // Bounds are in thousands; for example, post 3 allows salaries from 75000 to 250000.
    int low, high;  // thousands
  };
  const PoolWant pools[] = {{0, 50, 35, 75}, {1, 50, 35, 70}, {2, 50, 40, 80}, {3, 30, 75, 250}};
  for (const PoolWant& want : pools) {
    SCOPED_TRACE("post " + std::to_string(want.post));
    const StaffPool& pool = gen.staff_pools[want.post];
    ASSERT_EQ(pool.count, want.count);
    // The loop covers the whole kPoolRoom array, so unused slots past count must have salary 0.
    for (int i = 0; i < kPoolRoom; ++i) {
      const StaffRecord& s = pool.staff[i];
      if (i >= want.count) {
        EXPECT_EQ(s.salary, 0);
        continue;
      }
      EXPECT_EQ(s.employed, 0);
      EXPECT_GE(s.salary, want.low * 1000);
      EXPECT_LE(s.salary, want.high * 1000);
      EXPECT_TRUE(s.grade >= 20 && s.grade <= 100);
      EXPECT_LE(s.voice, 5);
    }
  }
}

// Levels 0 and 6 lie outside 1..5, and a manager rank of 30 is refused with the rank named in the
// error. The same generator object is reused across the failing calls.
TEST(StaffFinanceGeneratorLevelsTest, RefusesWhatCannotBe) {
  auto teams = Teams();
  GMFile managers = Managers();
  StaffFinanceGenerator gen;
  std::string error;
  EXPECT_FALSE(gen.Generate(0, 1, (*teams)[kStaffClub], managers, kStaffClub, &error));
  EXPECT_FALSE(gen.Generate(6, 1, (*teams)[kStaffClub], managers, kStaffClub, &error));
  managers[kStaffClub].rank = 30;
  EXPECT_FALSE(gen.Generate(3, 1, (*teams)[kStaffClub], managers, kStaffClub, &error));
  EXPECT_NE(error.find("rank 30"), std::string::npos) << error;
}

// A league being created as NEWLG, its team file and general managers
// already written, with the user's club 7.
class StaffFinanceFilesTest : public GameRootTest {
 protected:
  // Points the league block at NEWLG and writes the two inputs CreateFiles reads. It also writes
  // playrnam.gpk: 320 records of five bytes each, "N000" to "N319" plus the terminating zero that
  // snprintf writes.
  void SetUp() override {
    GameRootTest::SetUp();
    LeagueBlock& block = g_league.block;
    block.SetPath(LeaguePath::kBase, "game/data/NEWLG");
    block.SetPath(LeaguePath::kTms, "game/data/NEWLG.TMS");
    block.SetPath(LeaguePath::kGmd, "game/data/NEWLG.GMD");
    block.header.user_club = kStaffClub;
    WriteRecordFile(Data() / "NEWLG.TMS", *Teams());
    WriteRecordFile(Data() / "NEWLG.GMD", Managers());
    ByteVector names;
    for (int i = 0; i < 320; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "N%03d", i);
      names.insert(names.end(), name, name + 5);
    }
    WriteFileBytes(Data() / "playrnam.gpk", names);
  }

  // Maps each extension that exists on disk to its bytes, so the tests can compare whole sets and
  // check for an empty set.
  std::map<std::string, ByteVector> SetFiles() const {
    std::map<std::string, ByteVector> files;
    for (const std::string& ext : kFiles) {
      fs::path path = Data() / ("NEWLG." + ext);
      if (fs::exists(path)) files[ext] = ReadFileBytes(path);
    }
    return files;
  }
};

TEST_F(StaffFinanceFilesTest, TheFilesReadBackThroughTheFrontOffice) {
  SetRandomSeed(4);
  StaffFinanceGenerator gen;
  std::string error;
  // After level 1 with seed 4, all 19 files must exist and every loader must accept what
  // CreateFiles wrote.
  ASSERT_TRUE(gen.CreateFiles(1, 4, &error)) << error;
  ASSERT_EQ(SetFiles().size(), kFiles.size());

  FrontOfficeStaffData office;
  ASSERT_TRUE(office.LoadBudget(&error)) << error;
  EXPECT_EQ(office.budget.cash, gen.budget.cash);
  ASSERT_TRUE(office.LoadMonthLedgers(&error)) << error;
  // A new club's ledger starts this month at its cash, with a zero balance last month and no
  // entries in either month.
  EXPECT_EQ(office.this_month_opening_balance, gen.budget.cash);
  EXPECT_EQ(office.last_month_opening_balance, 0);
  EXPECT_EQ(office.this_month_entries.count() + office.last_month_entries.count(), 0);
  ASSERT_TRUE(office.LoadAdvanceSales(&error)) << error;
  ASSERT_TRUE(office.LoadGateSales(&error)) << error;
  ASSERT_TRUE(office.LoadSigningBonuses(&error)) << error;
  EXPECT_EQ(office.this_month_signing_bonuses.count() + office.last_month_gate_sales.count(), 0);
  ASSERT_TRUE(office.LoadAdministrators(&error)) << error;
  EXPECT_EQ(office.administrators.posts[2].salary, gen.budget.personnel_director_salary);
  // LoadTrainers returns a count rather than a bool, so it is compared with the budget's trainers.
  EXPECT_EQ(office.LoadTrainers(&error), gen.budget.trainers) << error;
  ASSERT_TRUE(office.LoadScouts(&error)) << error;
  EXPECT_EQ(office.scouts.groups[0].count, gen.budget.pro_scouts);
  for (int kind = 0; kind < kCoachSides; ++kind) {
    EXPECT_EQ(office.LoadCoachPool(kind, &error), kCoachPoolCandidates) << error;
  }
  for (int kind = 0; kind < kAdminPosts; ++kind) {
    EXPECT_EQ(office.LoadStaffPool(kind, &error), kind == 3 ? 30 : 50) << error;
  }
  // The fixed sizes of two files that hold no records yet.
  EXPECT_EQ(fs::file_size(Data() / "NEWLG.LMO"), 10u);
  EXPECT_EQ(fs::file_size(Data() / "NEWLG.EMA"), 602u);
}

TEST_F(StaffFinanceFilesTest, TheSameSeedGivesTheSameBytes) {
  std::string error;
  StaffFinanceGenerator gen;
  SetRandomSeed(600);
  ASSERT_TRUE(gen.CreateFiles(3, 600, &error)) << error;
  const auto first = SetFiles();
  SetRandomSeed(601);
  ASSERT_TRUE(gen.CreateFiles(3, 601, &error)) << error;
  // A different seed must change at least one file's bytes, and going back to seed 600 must
  // rebuild the first set exactly.
  EXPECT_NE(SetFiles(), first);
  SetRandomSeed(600);
  ASSERT_TRUE(gen.CreateFiles(3, 600, &error)) << error;
  EXPECT_EQ(SetFiles(), first);
}

TEST_F(StaffFinanceFilesTest, AFailureMidwayLeavesNothingBehind) {
  // The tenth of the 19 files fails to be written.
  int writes = 0;
  // The hook returns false only on the tenth "open" step; the test expects that open to belong to
  // NEWLG.SCO.
  SetAtomicWriteHook([&](const fs::path&, const char* step) {
    return std::string(step) != "open" || ++writes != 10;
  });
  StaffFinanceGenerator gen;
  std::string error;
  EXPECT_FALSE(gen.CreateFiles(2, 9, &error));
  EXPECT_NE(error.find("NEWLG.SCO"), std::string::npos) << error;
  EXPECT_TRUE(SetFiles().empty());
  // Only the fixture's three input files remain: the team file, the managers file and the names
  // file.
  EXPECT_EQ(std::distance(fs::directory_iterator(Data()), fs::directory_iterator()), 3);

  // A club's old files stay as they were.
  SetAtomicWriteHook(nullptr);
  // Writes a complete set first. The failed run that follows, at another level and seed, must
  // leave every one of its files byte for byte as it was.
  ASSERT_TRUE(gen.CreateFiles(2, 9, &error)) << error;
  const auto old_files = SetFiles();
  // The lambda holds writes by reference, so it must be reset before the new hook counts opens
  // again.
  writes = 0;
  SetAtomicWriteHook([&](const fs::path&, const char* step) {
    return std::string(step) != "open" || ++writes != 17;
  });
  EXPECT_FALSE(gen.CreateFiles(4, 10, &error));
  EXPECT_EQ(SetFiles(), old_files);
}

TEST_F(StaffFinanceFilesTest, MissingInputsWriteNothing) {
  StaffFinanceGenerator gen;
  std::string error;
  fs::remove(Data() / "NEWLG.GMD");
  EXPECT_FALSE(gen.CreateFiles(1, 1, &error));
  EXPECT_NE(error.find("NEWLG.GMD"), std::string::npos) << error;
  fs::remove(Data() / "NEWLG.TMS");
  // With both inputs gone, the error names NEWLG.TMS. In neither failed run does any of the 19
  // files get written.
  EXPECT_FALSE(gen.CreateFiles(1, 1, &error));
  EXPECT_NE(error.find("NEWLG.TMS"), std::string::npos) << error;
  EXPECT_TRUE(SetFiles().empty());
}

}  // namespace
}  // namespace hm
