/*
 * Builds the playbook data files once in memory and checks them in three ways. Written into a game
 * root, they give every club full offensive and defensive game plans and pass the start-up file
 * check. The offensive style shares from CategoryShares meet situational expectations for every
 * style record. Each content checker accepts the generated bytes but rejects thirteen hand-made
 * kinds of damage. Before each fixture test, the nine files are written afresh, the shared
 * playbook state is reset and the game generator is seeded; the two plain tests only read the
 * shared bytes.
 */
#include "tools/mkdata/playbook_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/bytes.h"
#include "framework/data_check.h"
#include "framework/random.h"
#include "playbook/game_plan.h"
#include "playbook/play_setup.h"
#include "playbook/playbook_data_check.h"
#include "playbook/playbook_files.h"
#include "tests/league/game_root_fixture.h"

namespace hm {
namespace {

// Built on first use and kept for the whole run, so every test and FileBytes see the same bytes.
const std::vector<DataFile>& Files() {
  static const std::vector<DataFile> files = BuildPlaybookFiles();
  return files;
}

// Returns a copy, so a case can damage it without touching the shared list; a path not in the list
// gives an empty vector.
std::vector<uint8_t> FileBytes(const std::string& path) {
  for (const DataFile& f : Files()) {
    if (f.path == path) return f.bytes;
  }
  return {};
}

class PlaybookDataTest : public GameRootTest {
 protected:
  // The base SetUp runs first because the files are written under its root_. Resetting the
  // playbooks and seeding with 7 each time keeps state and random draws from carrying over between
  // tests; a failed write ends SetUp through ASSERT.
  void SetUp() override {
    GameRootTest::SetUp();
    Playbooks().Reset();
    GameRand().Seed(7);
    ASSERT_EQ(Files().size(), 9u);
    for (const DataFile& f : Files()) ASSERT_TRUE(WriteFileAtomic(root_ / f.path, f.bytes));
  }
  // Reset again so suites that run later find no leftover playbook state.
  void TearDown() override {
    Playbooks().Reset();
    GameRootTest::TearDown();
  }
};

// Every club's own plans and styles fill every situation the game can be
// in: twelve offensive calls and twelve defensive plays each.
TEST_F(PlaybookDataTest, EveryClubsGamePlansAreFull) {
  for (int club = 0; club < kClubCount; ++club) {
    SCOPED_TRACE("club " + std::to_string(club));
    // Only side 0 is used: its club index is switched for each club, then the styles, offense book
    // and defense plan are loaded in that order.
    TeamPlaybook& b = Playbooks().sides[0];
    b.clubIndex = static_cast<uint8_t>(club);
    ASSERT_TRUE(ApplyClubDefaultStyles(0));
    ASSERT_TRUE(LoadOffensePlaybook(0));
    ASSERT_TRUE(BuildDefenseGamePlan(0));
    for (int s = 0; s < kOffensiveSituations; ++s) {
      for (int k = 0; k < kCallsPerSituation; ++k) {
        // An offensive slot must be empty exactly when its situation is not a planned one, so both
        // a missing call and a call in an unplanned situation fail.
        EXPECT_EQ(b.offenseGamePlan[s][k].IsEmpty(), !IsPlannedOffenseSituation(s)) << "situation " << s;
      }
    }
    for (int s = 0; s < kDefensiveSituations; ++s) {
      for (int k = 0; k < kCallsPerSituation; ++k) EXPECT_NE(b.defenseGamePlan[s][k], 255) << "situation " << s;
    }
  }
}

// Start-up finds the generated files sound, and names one that is gone.
TEST_F(PlaybookDataTest, StartupCheckNamesAMissingFile) {
  // Clearing first drops registrations left by other tests, so exactly the nine playbook files are
  // counted; clearing at the end does the same for later tests.
  ClearRegisteredDataFiles();
  RegisterPlaybookDataFiles();
  EXPECT_EQ(RegisteredDataFiles().size(), 9u);
  EXPECT_EQ(CheckRegisteredDataFiles(), "");
  // The check names the missing file by its path under game/data, one line per problem.
  std::filesystem::remove(Data() / "ogamepln.gpk");
  EXPECT_EQ(CheckRegisteredDataFiles(), "game/data/ogamepln.gpk not found\n");
  ClearRegisteredDataFiles();
}

// Sums the first five of the sixteen category shares, which the test below treats as the run
// share; the goal-line check takes 100 minus it as the pass share.
int RunShare(const std::array<int, 16>& shares) { return std::accumulate(shares.begin(), shares.begin() + 5, 0); }

// What a coach expects of every style, from the most run-minded (record 0)
// to the most pass-minded (record 10).
TEST(PlaybookTendencyTest, EveryStyleKeepsTheSituationalBasics) {
  constexpr int kDeep = 8, kPlayAction = 9, kLong = 15, kRedZone = 14, kSideline = 13, kHailMary = 11;
  for (int r = 0; r < kOffenseStyleRecords; ++r) {
    SCOPED_TRACE("style record " + std::to_string(r));
    const auto third_and_one = CategoryShares(r, 48 + 3);
    const auto third_and_long = CategoryShares(r, 16 + 3);
    const auto first_and_ten = CategoryShares(r, 0 + 3);
    const auto goal_line = CategoryShares(r, 48 + 7);
    const auto hurry = CategoryShares(r, 2);
    EXPECT_GE(RunShare(third_and_one), 60) << "short yardage runs";
    EXPECT_LE(RunShare(third_and_long), 15) << "long yardage passes";
    EXPECT_GE(third_and_long[kLong] + third_and_long[kDeep], 35);
    EXPECT_GT(RunShare(third_and_one), RunShare(first_and_ten));
    // For each of these four bases, offset 4 must run more than offset 3, in every style.
    for (int row : {16, 32, 40, 48}) {
      EXPECT_GT(RunShare(CategoryShares(r, row + 4)), RunShare(CategoryShares(r, row + 3)))
          << "third down in the field-goal range runs for the kick, row " << row;
    }
    EXPECT_EQ(goal_line[kDeep], 0) << "no deep balls from the 2";
    // With a goal-line run share of 70, the other 30 must be at least half red-zone throws and
    // play action, so those two must sum to 15 or more.
    EXPECT_GE(2 * (goal_line[kRedZone] + goal_line[kPlayAction]), 100 - RunShare(goal_line))
        << "goal-line passes are red-zone throws and play action";
    EXPECT_GE(hurry[kSideline], 10) << "the two-minute offence works the sidelines";
    EXPECT_LT(RunShare(hurry), RunShare(first_and_ten));
    for (int s = 0; s < kOffensiveSituations; ++s) EXPECT_EQ(CategoryShares(r, s)[kHailMary], 0);
    // Record 0 has no neighbour before it, so the comparison starts at 1; the first-and-ten run
    // share must fall strictly as r rises.
    if (r > 0) {
      EXPECT_LT(RunShare(first_and_ten), RunShare(CategoryShares(r - 1, 3))) << "a pass-minded style passes more";
    }
  }
}

void PutWord(std::vector<uint8_t>& bytes, size_t at, int v) {
  // Stores v as sixteen bits through an int16_t, so negatives wrap: -3 is stored as 65533
  // (0xFFFD).
  StoreLe16(bytes.data() + at, static_cast<uint16_t>(static_cast<int16_t>(v)));
}

// The checks the generator and start-up run reject each kind of damage.
TEST(PlaybookDataCheckTest, DamagedFilesAreRejected) {
  ASSERT_EQ(Files().size(), 9u);
  // Each file goes to its checker by a fragment of its path; a path matching none of the three
  // fragments is checked as a defensive game plan.
  for (const DataFile& f : Files()) {
    std::string problem = f.path.find("plybook") != std::string::npos ? CheckOffenseBookFile(f.bytes)
                          : f.path.find("dplbook") != std::string::npos ? CheckDefenseBookFile(f.bytes)
                          : f.path.find("ogamepln") != std::string::npos ? CheckOffenseGamePlanFile(f.bytes)
                                                                        : CheckDefenseGamePlanFile(f.bytes);
    EXPECT_EQ(problem, "") << f.path;
  }
  struct Case {
    const char* what;
    const char* file;
    std::function<void(std::vector<uint8_t>&)> damage;
    std::function<std::string(std::span<const uint8_t>)> check;
    const char* message;
  };
  // Each case gives a damage, the checker to run and a fragment its message must contain. Several
  // lambdas use the comma operator for two writes, e.g. the falling row puts 0 at byte 4 and 90 at
  // byte 2 of the first style record, so a later word sits below an earlier one.
  const Case cases[] = {
      {"a row that stops at 99", "game/data/ogamepln.gpk",
       [](auto& b) { PutWord(b, kOffenseStyleOffset + 5 * kOffenseStyleRecordBytes + 30, 99); },
       CheckOffenseGamePlanFile, "must rise to end at 100"},
      {"a row that falls back", "game/data/ogamepln.gpk",
       [](auto& b) { PutWord(b, kOffenseStyleOffset + 4, 0), PutWord(b, kOffenseStyleOffset + 2, 90); },
       CheckOffenseGamePlanFile, "must rise to end at 100"},
      {"the kick-off formation in a plan", "game/data/ogamepln.gpk", [](auto& b) { PutWord(b, 20, 12); },
       CheckOffenseGamePlanFile, "allows formation 12"},
      {"a short plan file", "game/data/ogamepln.gpk", [](auto& b) { b.resize(b.size() - 2); },
       CheckOffenseGamePlanFile, "bytes, not"},
      {"a play id past the table", "game/data/plybook2.gpk", [](auto& b) { PutWord(b, 4, 499); },
       CheckOffenseBookFile, "out of range"},
      {"a call the catalogue does not draw up", "game/data/plybook2.gpk", [](auto& b) { PutWord(b, 0, 9); },
       CheckOffenseBookFile, "not drawn up in the catalogue"},
      {"a category call not in the play list", "game/data/plybook2.gpk",
       [](auto& b) { PutWord(b, kBookCategoryOffset + 2, 2048 + 24); }, CheckOffenseBookFile,
       "is not in the play list"},
      {"a play list without its end", "game/data/plybook2.gpk",
       [](auto& b) {
         // Every six-byte entry before the category block becomes 0, 0, 1, so no entry can serve
         // as the end marker.
         for (size_t i = 0; i < kBookCategoryOffset; i += 6) PutWord(b, i, 0), PutWord(b, i + 2, 0), PutWord(b, i + 4, 1);
       },
       CheckOffenseBookFile, "no end marker"},
      {"a defensive call off its front", "game/data/dplbook.gpk", [](auto& b) { PutWord(b, 2, 3); },
       CheckDefenseBookFile, "not the play's front"},
      {"a defensive call without assignments", "game/data/dplbook.gpk",
       [](auto& b) { PutWord(b, 2, 1), PutWord(b, 4, 33); }, CheckDefenseBookFile, "has no assignments"},
      {"a distribution id of 5", "game/data/dgamepln.gpk", [](auto& b) { b[kDefenseStyleOffset + 3] = 5; },
       CheckDefenseGamePlanFile, "distribution 5"},
      {"a front with no plays", "game/data/dgamepln.gpk", [](auto& b) { b[17] = 5; }, CheckDefenseGamePlanFile,
       "front without plays"},
      {"a package with no line-up for the front", "game/data/dgamepln.gpk",
       [](auto& b) { b[4] = 5, b[17] = 1; }, CheckDefenseGamePlanFile, "no line-up"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the damages from adding up.
    std::vector<uint8_t> bytes = FileBytes(c.file);
    c.damage(bytes);
    std::string problem = c.check(bytes);
    // Only a fragment is matched, so the full message may carry more detail; it is printed on
    // failure.
    EXPECT_NE(problem.find(c.message), std::string::npos) << c.what << ": " << problem;
  }
}

}  // namespace
}  // namespace hm
