/*
 * Tests the game-plan code. It covers situation indexes from down, distance and yard line, and
 * filling the offensive call list with kicking, kickoff and fallback calls. It also covers the
 * defensive call list and the computer's picks from a plan row, and building offensive and
 * defensive plans from playbook and plan-file bytes. MakeBook and MakeOffensePlans lay out 16-bit
 * little-endian words at fixed offsets, so each test controls exactly which calls and cumulative
 * rows the builder reads. The fixtures fill side 0 or side 1 of the shared Playbooks() before the
 * calls under test read them back.
 */
#include "playbook/game_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "framework/bytes.h"
#include "playbook/play_setup.h"
#include "playbook/playbook_files.h"
#include "tests/playbook/playbook_fixture.h"

namespace hm {
namespace {

// Wraps MakeCall so the case tables stay one call per cell.
PlayCall C(int f, int s, int p) { return MakeCall(f, s, p); }

// Compares only formation, set and play, so any other field of PlayCall never makes two calls
// differ here.
bool Same(const PlayCall& a, const PlayCall& b) {
  return a.formation == b.formation && a.set == b.set && a.play == b.play;
}

// Writes the low 16 bits little-endian at byte offset `at`, e.g. -1 becomes FF FF. The caller
// keeps at + 2 within the buffer.
void Put(std::vector<uint8_t>& out, size_t at, int v) {
  StoreLe16(out.data() + at, static_cast<uint16_t>(static_cast<int16_t>(v)));
}

// A book with the given play list and category lists.
std::vector<uint8_t> MakeBook(const std::vector<PlayCall>& list,
                              const std::array<std::vector<PlayCall>, 16>& categories) {
  // Every byte the lists below do not write stays zero.
  std::vector<uint8_t> out(kOffenseBookBytes, 0);
  // Each call takes three words (6 bytes), then the end marker follows. The lambda returns the
  // offset just past the marker, e.g. two calls from 0 put the marker at 12 and return 14, so the
  // next list starts right after.
  auto put_calls = [&](size_t at, const std::vector<PlayCall>& calls, int end) {
    for (const PlayCall& c : calls) {
      Put(out, at, c.formation);
      Put(out, at + 2, c.set);
      Put(out, at + 4, c.play);
      at += 6;
    }
    Put(out, at, end);
    return at + 2;
  };
  // The play list starts at offset 0 and ends with kMenuEnd.
  put_calls(0, list, kMenuEnd);
  size_t at = kBookCategoryOffset;
  // The sixteen category lists are packed back to back from kBookCategoryOffset, each closed by
  // kCategoryEnd. An empty category is just its marker.
  for (const auto& c : categories) at = put_calls(at, c, kCategoryEnd);
  return out;
}

// ogamepln.gpk allowing formations 0-4 everywhere, with the same cumulative
// row for every situation of every style.
std::vector<uint8_t> MakeOffensePlans(const std::array<int, 16>& cumulative) {
  std::vector<uint8_t> out(kOffenseGamePlanFileBytes, 0);
  // The first block is 6 records of 560 bytes, each 56 situations of 5 words holding 0-4. For
  // example, record 1, situation 2, word 3 lands at 560 + 13 * 2 = 586.
  for (int n = 0; n < 6; ++n) {
    for (int s = 0; s < 56; ++s) {
      for (int i = 0; i < 5; ++i) Put(out, static_cast<size_t>(n * 560 + (s * 5 + i) * 2), i);
    }
  }
  // The style records start at 3360 = 6 * 560, each 1792 bytes = 56 situations of 16 words. The
  // same cumulative row is repeated in every situation.
  for (int r = 0; r < kOffenseStyleRecords; ++r) {
    for (int s = 0; s < 56; ++s) {
      for (int k = 0; k < 16; ++k) {
        Put(out, static_cast<size_t>(3360 + r * 1792 + (s * 16 + k) * 2), cumulative[static_cast<size_t>(k)]);
      }
    }
  }
  return out;
}

// The situation indexes, all in one table: down, yards to go, yard line.
TEST(SituationTest, DownDistanceAndFieldPosition) {
  struct Case {
    int down, togo, line, offense, defense;
  };
  const Case cases[] = {
      {1, 12, 50, 11, 7},    // 1st and 12 at the own 50: the long row, midfield
      {3, 1, 98, 55, 34},    // 3rd and 1 at the opponent's 2
      {1, 10, 20, 2, 1},     // 1st and 10 at the own 20
      {1, 11, 35, 3, 1},     // 11 yards is still the short row on 1st down
      {2, 7, 64, 3, 2},      // 2nd down splits at 8 yards
      {2, 8, 65, 12, 7},
      {2, 20, 5, 8, 5},
      {3, 15, 9, 16, 10},
      {4, 14, 10, 25, 15},
      {3, 11, 19, 25, 15},
      {3, 10, 80, 37, 23},
      {3, 6, 89, 37, 23},
      {4, 5, 90, 46, 28},
      {3, 2, 96, 46, 28},
      {4, 1, 97, 55, 34},
      {3, 0, 100, 55, 34},
      {3, 3, 0, 40, 25},
  };
  // The message names the inputs so a failing row can be found in the table.
  for (const Case& c : cases) {
    EXPECT_EQ(OffenseSituationOf(c.down, c.togo, c.line), c.offense) << c.down << " and " << c.togo << " at " << c.line;
    EXPECT_EQ(DefenseSituationOf(c.down, c.togo, c.line), c.defense) << c.down << " and " << c.togo << " at " << c.line;
  }
  // These six are the gaps in the situation grid. 55 is the last planned situation and 56 lies
  // past the range.
  for (int s : {15, 22, 23, 30, 31, 39}) EXPECT_FALSE(IsPlannedOffenseSituation(s));
  EXPECT_TRUE(IsPlannedOffenseSituation(55));
  EXPECT_FALSE(IsPlannedOffenseSituation(56));
}

class CallListTest : public PlaybookTest {
 protected:
  void SetUp() override {
    PlaybookTest::SetUp();
    TeamPlaybook& b = Playbooks().sides[0];
    // Each call is tagged with formation s % 11 and play k, so a filled list shows which situation
    // and which index it came from, e.g. situation 40, call 3 is C(7, 24, 3).
    for (int s = 0; s < kOffensiveSituations; ++s) {
      for (int k = 0; k < kCallsPerSituation; ++k) b.offenseGamePlan[s][k] = C(s % 11, 24, k);
    }
  }
  const PlayCall* List() const { return Playbooks().sides[0].offenseCallList; }
};

// Which kicking list replaces the first calls, by down, yard line and club.
TEST_F(CallListTest, KickingListsByDownAndFieldPosition) {
  struct Case {
    int club, situation, down, line;
    bool try_pending;
    PlayCall first, second;
    int from_plan;  // the situation calls 3-11 come from
  };
  const Case cases[] = {
      {0, 36, 4, 65, false, C(13, 64, 490), C(13, 64, 491), 36},   // in range: field goal
      {0, 35, 4, 64, false, C(11, 60, 484), C(11, 60, 485), 35},   // a yard short: punt
      {1, 35, 4, 64, false, C(11, 62, 484), C(11, 62, 487), 35},   // odd clubs punt their own way
      {0, 17, 4, 14, false, C(11, 61, 484), C(11, 61, 485), 17},   // deep in the own end
      {1, 17, 4, 14, false, C(11, 63, 484), C(11, 63, 489), 17},
      {0, 2, 1, 20, true, C(13, 64, 490), C(13, 64, 491), 47},     // the try after a touchdown
      {0, 56, 1, 20, false, C(13, 64, 490), C(13, 64, 491), 47},   // past the last situation: a kick
      {0, 99, 1, 20, false, C(13, 64, 490), C(13, 64, 491), 47},
      {0, 40, 3, 64, false, C(40 % 11, 24, 0), C(40 % 11, 24, 1), 40},  // 3rd down: no kick
  };
  for (const Case& c : cases) {
    // Set per case, because odd and even clubs punt from different sets.
    Playbooks().sides[0].clubIndex = static_cast<uint8_t>(c.club);
    SnapSituation snap;
    snap.down = c.down;
    snap.yardLine = c.line;
    snap.extraPointPending = c.try_pending;
    FillOffenseCallList(0, c.situation, snap);
    SCOPED_TRACE("situation " + std::to_string(c.situation) + " down " + std::to_string(c.down) + " at " +
                 std::to_string(c.line));
    EXPECT_TRUE(Same(List()[0], c.first));
    EXPECT_TRUE(Same(List()[1], c.second));
    // Calls 0-2 may be kicking calls. From call 3 on, every call must match the plan of from_plan,
    // which is 47 for the try and for situations out of range.
    for (int k = 3; k < 12; ++k) EXPECT_TRUE(Same(List()[k], C(c.from_plan % 11, 24, k)));
  }
}

TEST_F(CallListTest, KickoffAndEmptySituations) {
  SnapSituation snap;
  snap.kickoffPending = true;
  // A pending kickoff replaces the first six calls whatever the situation.
  FillOffenseCallList(0, 9, snap);
  EXPECT_TRUE(Same(List()[0], C(12, 65, 493)));
  EXPECT_TRUE(Same(List()[5], C(12, 66, 498)));
  for (int k = 6; k < 12; ++k) EXPECT_TRUE(Same(List()[k], C(9, 24, k))) << "calls 6-11 stay from the plan";

  // A situation without a plan takes situation 0's calls.
  for (PlayCall& c : Playbooks().sides[0].offenseGamePlan[15]) c.Clear();
  FillOffenseCallList(0, 15, SnapSituation{});
  // Situation 15's own calls were cleared, so call 4 must carry situation 0's tag.
  EXPECT_TRUE(Same(List()[4], C(0, 24, 4)));
}

class DefenseCallTest : public PlaybookTest {
 protected:
  TeamPlaybook& Defence() { return Playbooks().sides[1]; }
  TeamPlaybook& Offence() { return Playbooks().sides[0]; }
  void Row(int situation, std::vector<int> plays, int planFormation) {
    // All 20 source bytes get the same formation, so the formation does not depend on which byte
    // the offence's formation selects.
    for (int k = 0; k < 20; ++k) Defence().defensePlanSource[situation][k] = planFormation;
    for (int k = 0; k < 12; ++k) {
      // Plays past the given list are padded with 255, which the list treats as no call.
      Defence().defenseGamePlan[situation][k] = k < static_cast<int>(plays.size()) ? plays[k] : 255;
    }
  }
};

TEST_F(DefenseCallTest, CallsFollowThePlanRowAndTheOffence) {
  Row(7, {4, 5, 24, 44, 62, 63, 80}, 2);
  Offence().currentFormation = 0;
  FillDefenseCallList(1, 0, 7, false);
  const PlayCall* list = Defence().defenseCallList;
  // The set follows play / 20, e.g. play 24 gives set 1 and play 80 gives set 4.
  EXPECT_TRUE(Same(list[0], C(2, 0, 4)));
  EXPECT_TRUE(Same(list[2], C(2, 1, 24)));
  EXPECT_TRUE(Same(list[6], C(2, 4, 80)));
  for (int k = 7; k < 12; ++k) EXPECT_TRUE(list[k].IsEmpty());
  // The computer only ever takes one of the seven.
  std::set<int> taken;
  // 200 draws are taken so that every one of the seven plays is expected to appear at least once.
  for (int i = 0; i < 200; ++i) {
    PickCpuDefensePlay(1, 7, false);
    taken.insert(Defence().currentPlay);
  }
  EXPECT_EQ(taken, (std::set<int>{4, 5, 24, 44, 62, 63, 80}));

  // A row without plays: the base call.
  Row(8, {}, 1);
  // With no plays in the row, the pick falls back to set 0 and play 0 of the row's formation.
  PickCpuDefensePlay(1, 8, false);
  EXPECT_EQ(Defence().currentFormation, 1);
  EXPECT_EQ(Defence().currentSet, 0);
  EXPECT_EQ(Defence().currentPlay, 0);

  // Plan formation 0: the goal-line calls.
  Row(9, {4}, 0);
  FillDefenseCallList(1, 0, 9, false);
  EXPECT_TRUE(Same(list[0], kDefaultDefenseCalls[0]));
}

// Which byte of the row names the defensive formation, by the offence's.
TEST_F(DefenseCallTest, OffensiveFormationGroups) {
  // Maps the offence's formation f to the byte of the row that is read. The row holds 1-5 at bytes
  // 0, 4, 8, 12, 16, so the formation read is 1 + byte / 4, e.g. f = 3 reads byte 12 and gives
  // formation 4.
  const int byte_of[] = {8, 4, 4, 12, 0, 8, 4, 4, 0, 12, 16, 0, 0, 0};
  for (int k = 0; k < 20; k += 4) Defence().defensePlanSource[3][k] = 1 + k / 4;
  Defence().defenseGamePlan[3][0] = 4;
  for (int f = 0; f <= 10; ++f) {
    FillDefenseCallList(1, f, 3, false);
    EXPECT_EQ(Defence().defenseCallList[0].formation, 1 + byte_of[f] / 4) << "offence formation " << f;
  }
}

TEST_F(DefenseCallTest, KickingGame) {
  Row(4, {4, 5}, 1);
  // Formation 11 with set 62 is a punt, so the plan row's plays 4 and 5 are never taken.
  Offence().currentFormation = 11;
  Offence().currentSet = 62;
  std::set<int> taken;
  for (int i = 0; i < 100; ++i) {
    PickCpuDefensePlay(1, 4, false);
    taken.insert(Defence().currentPlay);
  }
  EXPECT_EQ(taken, (std::set<int>{122, 123, 125, 126, 127, 128})) << "the second punt-return list";
  Offence().currentSet = 61;
  FillDefenseCallList(1, 11, 4, false);
  // With set 61, the punt return list heads the calls in place of the plan row.
  EXPECT_TRUE(Same(Defence().defenseCallList[0], C(15, 9, 120)));
  EXPECT_TRUE(Defence().defenseCallList[6].IsEmpty()) << "the plan's calls after the six";
  // Against formation 13 the defence answers with formation 14.
  Offence().currentFormation = 13;
  PickCpuDefensePlay(1, 4, false);
  EXPECT_EQ(Defence().currentFormation, 14);
  FillDefenseCallList(1, 0, 4, true);
  EXPECT_TRUE(Same(Defence().defenseCallList[11], C(16, 18, 137)));
}

class GamePlanBuildTest : public PlaybookTest {
 protected:
  void SetUp() override {
    PlaybookTest::SetUp();
    // Plan index 0 and style 4 select the records the builder reads from the plan file.
    Playbooks().sides[0].offensePlanIndex = 0;
    Playbooks().sides[0].offenseStyle = 4;
  }
  const PlayCall* Plan(int s) { return Playbooks().sides[0].offenseGamePlan[s]; }
};

// Each bucket entry is drawn once; a situation that cannot fill its calls
// keeps the rest empty after the bounded draws; play 473 is never drawn.
TEST_F(GamePlanBuildTest, DrawsAreBoundedAndUnique) {
  std::array<std::vector<PlayCall>, 16> cats;
  // Formation 9 is outside the 0-4 the plan file allows, and play 473 is never drawn, so only two
  // of these four can be placed.
  cats[3] = {C(1, 24, 5), C(2, 24, 5), C(1, 24, 473), C(9, 24, 6)};  // formation 9 is not allowed
  cats[7] = {C(0, 0, 60), C(0, 0, 61)};
  std::vector<PlayCall> list = {C(0, 0, 60), C(0, 0, 61), C(1, 24, 5), C(2, 24, 5), C(1, 24, 473), C(9, 24, 6)};
  std::array<int, 16> rows{};
  // The row rises only at category 3 (0 to 50) and at category 7 (50 to 100), so only those two
  // categories get a share.
  for (int k = 0; k < 16; ++k) rows[static_cast<size_t>(k)] = k < 3 ? 0 : (k < 7 ? 50 : 100);
  WriteBytes("game/data/ogamepln.gpk", MakeOffensePlans(rows));
  ASSERT_TRUE(BuildOffenseGamePlan(0, MakeBook(list, cats)));
  for (int s = 0; s < kOffensiveSituations; ++s) {
    std::vector<int> plays;
    for (int k = 0; k < 12; ++k) {
      if (!Plan(s)[k].IsEmpty()) plays.push_back(Plan(s)[k].play * 10 + Plan(s)[k].formation);
    }
    if (!IsPlannedOffenseSituation(s)) {
      EXPECT_TRUE(plays.empty()) << s;
      continue;
    }
    std::sort(plays.begin(), plays.end());
    // Each play is encoded as play * 10 + formation. Play 5 in formations 1 and 2, plus plays 60
    // and 61 in formation 0, are the only four drawable calls.
    EXPECT_EQ(plays, (std::vector<int>{51, 52, 600, 610})) << "situation " << s;
  }
}

// A row that stops short of 100 sends the draws above it to the last
// category instead of past the sixteen.
TEST_F(GamePlanBuildTest, ShortRowFallsToTheLastCategory) {
  std::array<std::vector<PlayCall>, 16> cats;
  std::vector<PlayCall> list;
  for (int p = 60; p < 80; ++p) {
    list.push_back(C(0, 0, p));
    cats[15].push_back(list.back());
  }
  std::array<int, 16> rows{};
  rows.fill(30);  // ends at 30; categories 0-14 are empty, 15 gets the rest
  WriteBytes("game/data/ogamepln.gpk", MakeOffensePlans(rows));
  ASSERT_TRUE(BuildOffenseGamePlan(0, MakeBook(list, cats)));
  // Category 15 holds twenty different plays, so all twelve calls can be filled.
  for (int k = 0; k < 12; ++k) EXPECT_FALSE(Plan(0)[k].IsEmpty()) << k;
}

TEST_F(GamePlanBuildTest, FailuresLeaveTheSideWithAnEmptyPlan) {
  WriteGameData();
  std::vector<uint8_t> book = DataBytes("game/data/plybook1.gpk");
  // This successful build is the baseline, so each failure below must actively empty a plan that
  // was full.
  ASSERT_TRUE(BuildOffenseGamePlan(0, book));
  EXPECT_FALSE(Plan(0)[0].IsEmpty());

  struct Case {
    const char* what;
    int plan, style;
    bool remove_file;
    const char* message;
  };
  const Case cases[] = {
      {"a plan without a book", 6, 4, false, "no game plan for offensive plan 6"},
      {"a style the file lacks", 0, 22, false, "style 22"},
      {"the file missing", 0, 4, true, "cannot open file ogamepln.gpk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The game data is rewritten for each case, so a file removed by one case does not carry into
    // the next.
    WriteGameData();
    if (c.remove_file) std::filesystem::remove(Data() / "ogamepln.gpk");
    Playbooks().sides[0].offensePlanIndex = static_cast<uint8_t>(c.plan);
    Playbooks().sides[0].offenseStyle = static_cast<uint8_t>(c.style);
    // The log is cleared so the expected message must come from this case alone.
    log_.clear();
    EXPECT_FALSE(BuildOffenseGamePlan(0, book));
    for (int s = 0; s < kOffensiveSituations; ++s) EXPECT_TRUE(Plan(s)[0].IsEmpty());
    EXPECT_NE(log_.find(c.message), std::string::npos) << log_;
  }
}

TEST_F(GamePlanBuildTest, DefensivePlanDrawsFromTheAllowedFronts) {
  WriteGameData();
  TeamPlaybook& b = Playbooks().sides[1];
  b.defensePlanIndex = 2;
  b.defenseStyle = 5;
  ASSERT_TRUE(BuildDefenseGamePlan(1));
  for (int s = 0; s < kDefensiveSituations; ++s) {
    std::set<int> seen;
    for (int k = 0; k < 12; ++k) {
      int play = b.defenseGamePlan[s][k];
      // 255 marks an empty call, so every situation must have all twelve calls.
      ASSERT_NE(play, 255) << "situation " << s;
      EXPECT_TRUE(seen.insert(play).second) << "twice in situation " << s;
      // A defensive play's front is play / 20, and it must be one of the allowed fronts in bytes
      // 17-19 of the situation's source row.
      int front = play / 20;
      EXPECT_TRUE(front == b.defensePlanSource[s][17] || front == b.defensePlanSource[s][18] ||
                  front == b.defensePlanSource[s][19]);
    }
  }
  std::filesystem::remove(Data() / "dgamepln.gpk");
  EXPECT_FALSE(BuildDefenseGamePlan(1));
  // After a failed build, call 0 of situation 0 is left as 255.
  EXPECT_EQ(b.defenseGamePlan[0][0], 255);
  b.defensePlanIndex = 5;
  EXPECT_FALSE(BuildDefenseGamePlan(1));
}

}  // namespace
}  // namespace hm
