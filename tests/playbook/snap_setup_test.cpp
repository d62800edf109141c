#include "playbook/snap_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/log.h"
#include "playbook/defense_setup.h"
#include "playbook/game_plan.h"
#include "playbook/offense_setup.h"
#include "playbook/play_setup.h"
#include "playbook/play_table_check.h"
#include "playbook/play_tables.h"
#include "playbook/playbook_files.h"
#include "playbook/script_code.h"
#include "playbook/setup_tables.h"
#include "tests/playbook/playbook_fixture.h"

namespace hm {
namespace {

class SnapSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Playbooks().Reset();
    IndexOffensePlays();
    IndexDefensePlays();
    old_sink_ = SetLogSink([this](LogLevel, const std::string& m) { log_ += m + "\n"; });
  }
  void TearDown() override {
    SetLogSink(old_sink_);
    Playbooks().Reset();
  }

  PlaybookState& St() { return Playbooks(); }
  PlayAssignment& Off(int slot) { return St().offense[static_cast<size_t>(slot)]; }
  PlayAssignment& Def(int slot) { return St().defense[static_cast<size_t>(slot)]; }
  static std::pair<int, int> SpotOf(const PlayAssignment& r) { return {r.spotX, r.spotY}; }
  static std::pair<int, int> SpotOf(const Spot& s) { return {s.x, s.y}; }

  // Skill players 6-10 at these lateral spots with these roles and spot
  // codes, skillOrder sorted from them.
  void Receivers(std::array<int, 5> y, std::array<int, 5> role = {7, 7, 7, 7, 7},
                 std::array<int, 5> code = {20, 20, 20, 20, 20}) {
    for (int k = 0; k < 5; ++k) {
      PlayAssignment& r = Off(6 + k);
      r.spotX = -8;
      r.spotY = static_cast<int16_t>(y[static_cast<size_t>(k)]);
      r.role = static_cast<uint8_t>(role[static_cast<size_t>(k)]);
      r.spotCode = static_cast<uint8_t>(code[static_cast<size_t>(k)]);
    }
    SortSkillSlots();
  }
  // Every defender at (20, 0) in a zone he has no rule for, without a
  // target.
  void PlainDefence() {
    for (int i = 0; i < kPlayerSlots; ++i) {
      Def(i).spotX = 20;
      Def(i).spotY = 0;
      St().setup.defenderAssignment[static_cast<size_t>(i)] = 0;
      St().setup.coverTarget[static_cast<size_t>(i)] = {kNoCover, kNoCover};
    }
  }

  std::string log_;
  LogSink old_sink_;
};

// --- the offence ----------------------------------------------------------

TEST_F(SnapSetupTest, OffenceLinesUpByFormationAndSetWord) {
  struct Case {
    int formation, setWord, slot, x, y, role;
  };
  const Case cases[] = {
      {0, 0x0000, 5, -10, 0, 5},   // under the centre
      {0, 0x0800, 5, -32, 0, 5},   // deep
      {0, 0x0100, 10, -28, 15, -1},  // side variant 1: spot code 24
      {0, 0x0200, 10, -28, -15, -1},  // side variant 2: spot code 22
      {0, 0x0000, 3, -4, 20, 3},
      {13, 64, 10, -40, -8, 14},   // the holder of the field-goal unit
      {13, 64, 5, -32, 0, 15},
      {11, 60, 5, -60, 0, 13},     // the punter
      {12, 65, 0, -20, -96, 12},
  };
  for (const Case& c : cases) {
    PlaceOffense(c.formation, c.setWord);
    const PlayAssignment& r = Off(c.slot);
    EXPECT_EQ(SpotOf(r), std::make_pair(c.x, c.y)) << c.formation << "/" << c.setWord << " slot " << c.slot;
    if (c.role >= 0) {
      EXPECT_EQ(r.role, c.role) << c.setWord;
    }
  }
  PlaceOffense(0, 0x0100);
  EXPECT_EQ(Off(10).spotCode, 24);
  PlaceOffense(13, 64);
  for (int slot = 0; slot < kPlayerSlots; ++slot) EXPECT_EQ(Off(slot).boardSlot, kKickBoardSlot);

  // Set 0 in formation 0 takes its skill players from its formation row.
  PlaceOffense(0, 0);
  std::span<const uint8_t> rows = FormationRowTable();
  size_t off = 0;
  while (!(rows[off] == 0 && rows[off + 1] == 0)) off += kFormationRowBytes;
  for (int j = 0; j < 5; ++j) {
    const uint8_t* s = &rows[off + 2 + 4 * static_cast<size_t>(j)];
    EXPECT_EQ(Off(6 + j).spotCode, s[0]);
    EXPECT_EQ(Off(6 + j).role, s[1]);
    EXPECT_EQ(Off(6 + j).boardSlot, s[2]);
    EXPECT_EQ(SpotOf(Off(6 + j)), SpotOf(kSkillSpots[s[0]]));
  }
}

TEST_F(SnapSetupTest, OffenceWithoutARowKeepsWhatItHas) {
  // A set the formation has no row for: the line and the quarterback line
  // up, the skill players stay.
  std::span<const uint8_t> rows = FormationRowTable();
  auto hasRow = [&](int set, int formation) {
    for (size_t off = 0; rows[off] != 255 || rows[off + 1] != 255; off += kFormationRowBytes) {
      if (rows[off] == set && rows[off + 1] == formation) return true;
    }
    return false;
  };
  int set = 0;
  while (hasRow(set, 10)) ++set;
  ASSERT_LT(set, 50);
  for (int slot = 0; slot < kPlayerSlots; ++slot) Off(slot).spotY = 99;
  PlaceOffense(10, set);
  EXPECT_EQ(SpotOf(Off(5)), std::make_pair(-10, 0));
  for (int slot = 6; slot < kPlayerSlots; ++slot) EXPECT_EQ(Off(slot).spotY, 99);
  // A kicking set no unit lines up as: nothing moves.
  Off(5).spotY = 99;
  PlaceOffense(11, 67);
  EXPECT_EQ(Off(5).spotY, 99);
}

TEST_F(SnapSetupTest, PlayHeaderComesFromThePlaysRow) {
  ASSERT_TRUE(LoadPlayHeader(0, 0));
  const PlayHeader& h = St().setup.headers[0];
  std::span<const int16_t> table = OffensePlayTable();
  EXPECT_EQ(h.words[0], 1);
  EXPECT_EQ(h.words[1], table[0] & 0x3FF);
  for (int slot = 1; slot < kPlayerSlots; ++slot) {
    EXPECT_EQ(h.words[static_cast<size_t>(2 * slot)], slot < 6 ? slot : 7);
    EXPECT_EQ(SlotScriptIndex(0, slot), table[static_cast<size_t>(slot)]);
  }
  EXPECT_EQ(h.words[22], kAssignmentEnd);
  ASSERT_TRUE(LoadPlayHeader(60, 1));
  EXPECT_EQ(St().setup.headers[1].words[0], 2);

  // A row whose first word carries option bits 2 (and stray high bits):
  // the bits move into playOptions and the script index keeps 10 bits.
  const std::array<int16_t, kRowWords> optioned = {static_cast<int16_t>(0xF800 | 0x0800 | 603), 1, 2, 3, 4,
                                                   5,  6, 7, 8, 9, 10};
  St().offenseRows[200] = optioned.data();
  ASSERT_TRUE(LoadPlayHeader(200, 0));
  EXPECT_EQ(St().setup.playOptions, 2);
  EXPECT_EQ(h.words[1], 603);
  IndexOffensePlays();

  // A play the table does not hold is reported and changes nothing.
  const PlaySetupArea before = St().setup;
  for (int missing : {499, -1, 12345}) {
    log_.clear();
    EXPECT_FALSE(LoadPlayHeader(missing, 0));
    EXPECT_NE(log_.find("Play does not exist."), std::string::npos);
  }
  EXPECT_EQ(std::memcmp(&before.headers, &St().setup.headers, sizeof(before.headers)), 0);
  EXPECT_EQ(St().setup.playOptions, 2);
  // A whole snap with such a play leaves the last snap as it was.
  PlaceOffense(0, 0x0800);
  EXPECT_FALSE(SetUpSnap(MakeCall(0, 0, 499), MakeCall(1, 0, 4)));
  EXPECT_EQ(SpotOf(Off(5)), std::make_pair(-32, 0));
}

// The adjusted copy: clear-outs for wide receivers on runs, and paired
// routes on the receiver's side of the field on passes.
TEST_F(SnapSetupTest, RoutesTakeTheReceiversSide) {
  struct Case {
    int play, script, spotCode, role, want;
  };
  const Case cases[] = {
      {0, 0, 0, 7, 283},     // a run, split end on the -y side: the clear-out that way
      {0, 0, 10, 7, 282},    // on the +y side
      {0, 0, 16, 6, 0},      // a tight end keeps his block
      {100, 300, 0, 7, 301}, // a pass: the odd copy on the -y side
      {100, 301, 0, 7, 301},
      {100, 300, 10, 7, 300},
      {100, 301, 10, 7, 300},
      {100, 180, 0, 7, 180},  // scripts kept as listed
  };
  for (const Case& c : cases) {
    PlayHeader& h = St().setup.headers[0];
    h = {};
    h.words[0] = c.play < 60 ? 1 : 2;
    for (int slot = 0; slot < kPlayerSlots; ++slot) h.words[static_cast<size_t>(2 * slot + 1)] = 600;
    h.words[2 * 8 + 1] = static_cast<int16_t>(c.script);  // slot 8 keeps its own route in every set
    h.words[22] = kAssignmentEnd;
    St().setup.playOptions = 0;
    Receivers({10, 20, 30, -20, -10});
    Off(8).spotCode = static_cast<uint8_t>(c.spotCode);
    Off(8).role = static_cast<uint8_t>(c.role);
    ASSERT_TRUE(AdjustReceiverRoutes(0, 0, 0, c.play));
    EXPECT_EQ(SlotScriptIndex(1, 8), c.want) << c.play << " " << c.script << " at " << c.spotCode;
    EXPECT_EQ(SlotScriptIndex(0, 8), c.script);  // the copy as read stays
    EXPECT_EQ(St().setup.headers[1].words[0], h.words[0]);
    EXPECT_EQ(St().setup.headers[1].words[22], kAssignmentEnd);
  }
  EXPECT_FALSE(AdjustReceiverRoutes(1, 0, 0, 0));  // no copy after the last
}

TEST_F(SnapSetupTest, ReceiverOrderByPlayAndDefence) {
  const PlayTableSet& t = BuiltInPlayTables();
  struct Case {
    int formation, setWord, play, defensePlay;
    std::span<const SlotRow> table;
    int row;
  };
  const Case cases[] = {
      {0, 0, 470, 0, t.screenReceiverOrder, 3},
      {0, 46, 471, 9, t.screenReceiverOrder, 3},
      {0, 34, 462, 0, t.screenReceiverOrder, 4},
      {0, 40, 462, 0, t.screenReceiverOrder, 0},
      {0, 10, 462, 0, t.screenReceiverOrder, 2},
      {0, 8, 453, 0, t.screenReceiverOrder, 1},
      {0, 36, 466, 0, t.screenReceiverOrder, 4},
      {0, 10, 100, 0, t.receiverOrder[0], 5},
      {0, 10, 100, 9, t.receiverOrder[1], 5},
      {0, 10, 100, 87, t.receiverOrder[1], 5},
      {0, 10, 100, 16, t.receiverOrder[2], 5},
      {0, 10, 100, 73, t.receiverOrder[2], 5},
      {0, 0x040A, 100, 0, t.receiverOrder[0], 5},  // modifier bits do not count
      {0, 120, 100, 0, t.receiverOrder[0], 28},    // sets above 63 by their low six bits
      {11, 60, 484, 120, t.receiverOrder[0], 0},   // kicking units read the first row
  };
  for (const Case& c : cases) {
    ASSERT_LT(static_cast<size_t>(c.row), c.table.size());
    SelectReceiverOrder(c.formation, c.setWord, c.play, c.defensePlay);
    const auto& order = St().setup.receiverOrder;
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(order[k], c.table[static_cast<size_t>(c.row)][k]) << c.play << " " << c.setWord;
    EXPECT_EQ(order[5], kNoReceiver);
  }
  // The sides' current calls: side 1 has the ball.
  St().sides[1].currentFormation = 0;
  St().sides[1].currentSet = 34;
  St().sides[1].currentPlay = 462;
  St().sides[0].currentPlay = 0;
  SelectReceiverOrder(1);
  EXPECT_EQ(St().setup.receiverOrder[0], t.screenReceiverOrder[4][0]);
}

// --- the defence ------------------------------------------------------------

TEST_F(SnapSetupTest, DefenceLinesUpAndTakesItsFront) {
  struct Case {
    int formation, set, play, offenseSet, row, front;
  };
  const Case cases[] = {
      {0, 5, 100, 0, 30, 5},  {15, 9, 120, 60, 37, 9}, {16, 17, 132, 65, 38, 17},
      {16, 18, 137, 65, 39, 18}, {1, 0, 1, 24, 1, 6},  {1, 0, 1, 32, 1, 7},
      {1, 0, 1, 0, 1, 0},     {1, 0, 5, 48, 1, 6},     {1, 0, 5, 32, 1, 0},
      {1, 3, 73, 0, 19, 8},   {1, 0, 6, 24, 1, 0},     {0, 6, 102, 0, 36, 5},
  };
  for (const Case& c : cases) {
    PlaceOffense(c.offenseSet >= 60 ? 11 : 0, c.offenseSet);
    SetupDefenseForSnap(c.formation, c.set, c.play, 0, c.offenseSet);
    EXPECT_EQ(DefenseFrontOf(c.set, c.play, c.offenseSet), c.front) << c.play;
    for (size_t i = 0; i < kPlayerSlots; ++i) {
      EXPECT_EQ(Def(static_cast<int>(i)).role, kDefenseLineupTable[static_cast<size_t>(c.row)][i]) << c.play;
      if (i != 7 && i != 8) {
        EXPECT_EQ(St().setup.defenderAlignment[i], kDefenseFrontTable[static_cast<size_t>(c.front)][i]) << c.play;
      }
    }
  }
  // A kick-off return lines up on its alignments and covers nobody.
  PlaceOffense(12, 65);
  SetupDefenseForSnap(16, 17, 132, 12, 65);
  for (size_t i = 0; i < kPlayerSlots; ++i) {
    const Spot& a = kDefenseAlignmentTable[kDefenseFrontTable[17][i]];
    EXPECT_EQ(SpotOf(St().defense[i]), SpotOf(a));
    EXPECT_EQ(St().setup.coverTarget[i][0], kNoCover);
  }
}

TEST_F(SnapSetupTest, SomeDefencesWidenTheirOutsideBackers) {
  struct Case {
    int play, offenseSet;
    bool wide;
  };
  const Case cases[] = {{5, 0, true},   {5, 33, true},  {4, 0, true},   {4, 8, false},
                        {14, 2, true},  {14, 0, false}, {51, 0, true},  {51, 2, false},
                        {1, 0, false}};
  for (const Case& c : cases) {
    PlaceOffense(0, c.offenseSet);
    SetupDefenseForSnap(1, c.play / 20, c.play, 0, c.offenseSet);
    auto& a = St().setup.defenderAlignment;
    EXPECT_EQ(a[7] == 54 && a[8] == 55, c.wide) << c.play << " against " << c.offenseSet;
  }
  EXPECT_EQ(SpotOf(kDefenseAlignmentTable[54]),
            std::make_pair(36, -30));
  EXPECT_EQ(SpotOf(kDefenseAlignmentTable[55]),
            std::make_pair(36, 30));
}

TEST_F(SnapSetupTest, AssignmentsReadEachEntryShape) {
  std::vector<DefenseListEntries> lists;
  std::string error;
  ASSERT_TRUE(SplitDefenseLists(DefenseAssignmentTable(), &lists, &error)) << error;
  auto& out = St().setup.defenderAssignment;

  // A by-set entry: the offensive set / 2, sets above 50 read as set 0.
  int bySetPlay = -1, bySetSlot = -1;
  for (int p = 0; p < kDefenseListCount && bySetPlay < 0; ++p) {
    for (size_t i = 0; i < lists[static_cast<size_t>(p)].entries.size(); ++i) {
      if (lists[static_cast<size_t>(p)].entries[i].size() == 26) {
        bySetPlay = p;
        bySetSlot = static_cast<int>(i);
        break;
      }
    }
  }
  ASSERT_GE(bySetPlay, 0);
  const auto& bySet = lists[static_cast<size_t>(bySetPlay)].entries[static_cast<size_t>(bySetSlot)];
  const std::initializer_list<std::pair<int, int>> setWords = {{0, 0},  {24, 12}, {49, 24},  {50, 25},
                                                               {51, 0}, {60, 0},  {135, 0}, {0x0131, 24}};
  for (auto [set, word] : setWords) {
    PickDefenseAssignments(bySetPlay, set, 0);
    EXPECT_EQ(out[static_cast<size_t>(bySetSlot)], bySet[static_cast<size_t>(word)]) << "set " << set;
  }

  // A two-way entry: the second id against the sets read as flipped.
  int twoWayPlay = -1, twoWaySlot = -1;
  for (int p = 0; p < kDefenseListCount && twoWayPlay < 0; ++p) {
    for (size_t i = 0; i < lists[static_cast<size_t>(p)].entries.size(); ++i) {
      if (lists[static_cast<size_t>(p)].entries[i].size() == 2) {
        twoWayPlay = p;
        twoWaySlot = static_cast<int>(i);
        break;
      }
    }
  }
  ASSERT_GE(twoWayPlay, 0);
  const auto& twoWay = lists[static_cast<size_t>(twoWayPlay)].entries[static_cast<size_t>(twoWaySlot)];
  PickDefenseAssignments(twoWayPlay, 0, 0);
  EXPECT_EQ(out[static_cast<size_t>(twoWaySlot)], twoWay[0]);
  PickDefenseAssignments(twoWayPlay, 2, 0);
  EXPECT_EQ(out[static_cast<size_t>(twoWaySlot)], twoWay[1]);
  PickDefenseAssignments(twoWayPlay, 46, 0);  // 46 is not read as flipped
  EXPECT_EQ(out[static_cast<size_t>(twoWaySlot)], twoWay[0]);

  // Play 88 against set 46 from formations 2 and 7 moves three men to man.
  for (int formation : {2, 7}) {
    PickDefenseAssignments(88, 46, formation);
    EXPECT_EQ(out[10], 91);
    EXPECT_EQ(out[7], 91);
    EXPECT_EQ(out[4], 92);
  }
  PickDefenseAssignments(88, 46, 0);
  EXPECT_EQ(out[10], lists[88].entries[10][0]);
}

TEST_F(SnapSetupTest, AnEmptyListGivesNoAssignmentsAndStopsAtItsEnd) {
  // Play 39 has no list and play 40 follows it: walking 11 entries from 39
  // would read 40's.
  ASSERT_EQ(*St().defenseLists[39], kAssignmentEnd);
  ASSERT_NE(*St().defenseLists[40], kAssignmentEnd);
  PickDefenseAssignments(39, 0, 0);
  for (int16_t id : St().setup.defenderAssignment) EXPECT_EQ(id, kNoAssignment);
  PickDefenseAssignments(200, 0, 0);  // beyond the table
  for (int16_t id : St().setup.defenderAssignment) EXPECT_EQ(id, kNoAssignment);
  St().setup.scriptBuffer[0] = 55;
  log_.clear();
  EXPECT_EQ(LoadDefenderScript(39, 0, 3, 0), 0);
  EXPECT_EQ(St().setup.scriptBuffer[0], kScriptEnd);
  EXPECT_EQ(log_, "");
  // Through a whole snap every defender gets the empty script.
  ASSERT_TRUE(SetUpSnap(MakeCall(0, 0, 0), MakeCall(1, 1, 39)));
  for (const PlayAssignment& d : St().defense) {
    EXPECT_EQ(d.script[0], kScriptEnd);
    EXPECT_EQ(d.routeStyle, kAssignmentEnd);
  }
}

TEST_F(SnapSetupTest, SkillOrderRunsFromPlusYToMinusYAndKeepsTies) {
  Receivers({10, 30, 10, -5, 30});
  const auto& order = St().setup.skillOrder;
  EXPECT_EQ(std::vector<int>(order.begin(), order.end()), (std::vector<int>{7, 10, 6, 8, 9}));
}

// --- cover targets ------------------------------------------------------------

TEST_F(SnapSetupTest, ManDefendersLineUpOnTheirMen) {
  struct Case {
    int defender, id, manY, manRole, manCode, defenderX;
    int wantTgt, wantDepth, wantX, wantY;
  };
  const Case cases[] = {
      // Id 92 covers slot 8: the corners (9, 10) from three yards, the
      // rest from their own depth unless the man is wide.
      {9, 92, 20, 7, 20, 20, 8, 12, 12, 0},
      {9, 92, -60, 7, 20, 20, 8, 12, 12, -60},
      {3, 92, 20, 7, 20, 20, 8, 98, 20, 0},
      {3, 92, 60, 7, 20, 20, 8, 98, 12, 60},
      // A man at the numbers: a step outside him when close, on him when deep.
      {5, 92, -40, 7, 20, 20, 8, 98, 20, -46},
      {5, 92, -40, 7, 20, 36, 8, 98, 36, -40},
      {5, 92, 40, 7, 20, 20, 8, 98, 20, 46},
      {8, 92, -30, 7, 20, 20, 8, 98, 20, -36},  // at -30 only the deep men step out
      {7, 92, -30, 7, 20, 20, 8, 98, 20, 0},
      {5, 92, -50, 6, 3, 20, 8, 98, 12, -56},   // a tight end split at spot 3
      {10, 94, 30, 6, 20, 36, 10, 12, 12, 36},
      // Ids 95-99 name no receiver.
      {5, 97, 20, 7, 20, 20, 99, 99, 20, 0},
  };
  for (const Case& c : cases) {
    Receivers({10, 5, 0, -5, -10});
    Off(c.id <= 94 ? c.id - 84 : 8).spotY = static_cast<int16_t>(c.manY);
    Off(c.id <= 94 ? c.id - 84 : 8).role = static_cast<uint8_t>(c.manRole);
    Off(c.id <= 94 ? c.id - 84 : 8).spotCode = static_cast<uint8_t>(c.manCode);
    SortSkillSlots();
    PlainDefence();
    Def(c.defender).spotX = static_cast<int16_t>(c.defenderX);
    St().setup.defenderAssignment[static_cast<size_t>(c.defender)] = static_cast<int16_t>(c.id);
    PlaceCoverTargets(1, 0, 0);
    const auto& ct = St().setup.coverTarget[static_cast<size_t>(c.defender)];
    std::string who = "defender " + std::to_string(c.defender) + " id " + std::to_string(c.id) + " man at " +
                      std::to_string(c.manY);
    EXPECT_EQ(ct[0], c.wantTgt) << who;
    EXPECT_EQ(ct[1], c.wantDepth) << who;
    EXPECT_EQ(SpotOf(Def(c.defender)), std::make_pair(c.wantX, c.wantY)) << who;
  }
}

TEST_F(SnapSetupTest, ZoneDefendersTakeReceiversByTheirPlaceAcrossTheField) {
  // Play 5 (two deep): the safeties keep their halves over the widest
  // receivers, the corners sit three yards off the widest on each side.
  Receivers({76, 30, -20, -76, 0}, {7, 6, 8, 7, 8});
  PlainDefence();
  PlaceCoverTargets(1, 5, 0);
  const auto& ct = St().setup.coverTarget;
  // S0..S4 = slots 6 (76), 7 (30), 10 (0), 8 (-20), 9 (-76).
  EXPECT_EQ(ct[5][0], 10);  // S2
  EXPECT_EQ(ct[7][0], 8);   // S3
  EXPECT_EQ(ct[8][0], 7);   // S1
  EXPECT_EQ(ct[9][0], 9);   // S4, at three yards
  EXPECT_EQ(ct[10][0], 6);  // S0
  EXPECT_EQ(SpotOf(Def(9)), std::make_pair(12, -76));
  EXPECT_EQ(SpotOf(Def(10)), std::make_pair(12, 76));
  EXPECT_EQ(SpotOf(Def(8)), std::make_pair(20, 36));  // a deep man steps outside a receiver at 30
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ct[static_cast<size_t>(i)][0], kNoCover);
}

TEST_F(SnapSetupTest, PlayEightyEightPullsItsMenIn) {
  struct Case {
    int manY, d8X;
    int want8Y;
  };
  const Case cases[] = {{-40, 20, -38}, {-70, 20, -35}, {-20, 36, -38}, {60, 20, 60}};
  for (const Case& c : cases) {
    Receivers({10, 5, 0, -5, -10});
    Off(8).spotY = static_cast<int16_t>(c.manY);
    SortSkillSlots();
    PlainDefence();
    Def(4).spotY = 25;
    Def(8).spotX = static_cast<int16_t>(c.d8X);
    St().setup.defenderAssignment[8] = 92;
    PlaceCoverTargets(4, 88, 0);
    EXPECT_EQ(Def(8).spotY, c.want8Y) << c.manY;
    EXPECT_EQ(Def(4).spotY, 0);
    EXPECT_EQ(SpotOf(Def(7)), std::make_pair(48, 10));
    EXPECT_EQ(Def(10).spotX, 36);
  }
  // A deep man without a receiver keeps his line: nothing is read for him.
  Receivers({10, 5, 0, -5, -10});
  PlainDefence();
  Def(10).spotY = -20;
  Def(8).spotY = -10;
  PlaceCoverTargets(4, 88, 0);
  EXPECT_EQ(Def(10).spotY, -20);
  EXPECT_EQ(Def(8).spotY, -38);
}

TEST_F(SnapSetupTest, PlayOneOhFiveCoversByPosition) {
  struct Case {
    int set;
    std::array<int, 5> y;
    std::array<int, 5> role;
    std::array<int, 11> want;  // -1: left as it was (0)
  };
  // Receivers by slot 6-10; S0..S4 follow from their spots.
  const Case cases[] = {
      // No flip, S0 (slot 6) at 76: the corner takes him, the safety the deep half.
      {0, {76, 40, 10, -20, -40}, {7, 7, 6, 8, 7}, {0, 0, 0, 0, 92, 93, 91, 94, 40, 41, 90}},
      // S0 inside the numbers: the safety takes him and the corner the half.
      {0, {50, 40, 10, -20, -60}, {7, 7, 6, 8, 7}, {0, 0, 0, 0, 92, 93, 91, 41, 90, 94, 40}},
      // S1 wide and no tight end: the backer drops to the half.
      {0, {76, 45, 10, -20, -40}, {7, 7, 6, 8, 7}, {0, 0, 0, 0, 92, 93, 40, 94, 91, 41, 90}},
      // Flipped set, S3 wide of -40 and no tight end.
      {2, {76, 40, 10, -45, -60}, {7, 7, 6, 7, 7}, {0, 0, 0, 0, 91, 92, 40, 41, 93, 94, 90}},
  };
  for (const Case& c : cases) {
    Receivers(c.y, c.role);
    PlainDefence();
    ReassignForPlay105(c.set);
    for (size_t i = 0; i < kPlayerSlots; ++i) EXPECT_EQ(St().setup.defenderAssignment[i], c.want[i]) << i;
  }
  // The scripts follow: the corner's is man coverage of S0.
  Receivers({76, 40, 10, -20, -40}, {7, 7, 6, 8, 7});
  LoadDefenderScript(105, 0, 10, 0);
  EXPECT_EQ(St().setup.defenderAssignment[10], 90);
  const uint8_t* man = St().defenseScripts[90];
  EXPECT_EQ(std::memcmp(St().setup.scriptBuffer.data(), man, std::find(man, man + 50, kScriptEnd) - man + 1), 0);
}

TEST_F(SnapSetupTest, PuntReturnsSetTheirWallAgainstTheSpreadUnits) {
  PlaceOffense(11, 61);
  SetupDefenseForSnap(15, 11, 126, 11, 61);
  EXPECT_EQ(SpotOf(Def(8)), std::make_pair(20, 40));
  EXPECT_EQ(SpotOf(Def(9)), std::make_pair(20, -40));
  PlaceOffense(11, 60);
  SetupDefenseForSnap(15, 11, 126, 11, 60);
  for (int i : {8, 9}) {
    const Spot& a = kDefenseAlignmentTable[kDefenseFrontTable[11][static_cast<size_t>(i)]];
    EXPECT_EQ(SpotOf(Def(i)), SpotOf(a));
  }
}

// --- every call of the game ------------------------------------------------------

// The defensive calls the game can make: the built-in lists, the defensive
// book, and the calls the game plans build from the plan file's formations
// and fronts.
std::vector<PlayCall> AllDefensiveCalls() {
  std::set<std::tuple<int, int, int>> calls;
  auto add = [&](const PlayCall& c) { calls.insert({c.formation, c.set, c.play}); };
  for (const auto& c : kDefaultDefenseCalls) add(c);
  for (const auto& list : kPuntReturnCalls) for (const auto& c : list) add(c);
  for (const auto& c : kFieldGoalBlockCalls) add(c);
  for (const auto& c : kKickoffReturnCalls) add(c);
  std::vector<uint8_t> book, plans;
  for (const DataFile& f : GeneratedPlaybookData()) {
    if (f.path.ends_with("dplbook.gpk")) book = f.bytes;
    if (f.path.ends_with("dgamepln.gpk")) plans = f.bytes;
  }
  EXPECT_FALSE(book.empty());
  EXPECT_FALSE(plans.empty());
  std::vector<PlayCall> bookCalls;
  std::string why;
  EXPECT_TRUE(ReadCallRun(std::span<const uint8_t>(book), kPlayListEnd, CallSide::kDefense, 1000, bookCalls, &why))
      << why;
  for (const auto& c : bookCalls) add(c);
  for (int plan = 0; plan < kDefensePlanCount; ++plan) {
    for (int s = 0; s < kDefensiveSituations; ++s) {
      const uint8_t* row = &plans[static_cast<size_t>(plan * kDefensePlanRecordBytes + s * kDefensePlanRowBytes)];
      for (int b : {0, 4, 8, 12, 16}) {
        if (row[b] == 0) continue;
        for (const auto& pool : kDefensePlayPools) {
          for (int16_t play : pool) {
            int front = play / 20;
            if (front == row[17] || front == row[18] || front == row[19]) add(MakeCall(row[b], front, play));
          }
        }
      }
    }
  }
  std::vector<PlayCall> out;
  for (const auto& [f, s, p] : calls) out.push_back(MakeCall(f, s, p));
  return out;
}

uint64_t Mix(uint64_t h, const void* data, size_t n) {
  const auto* b = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

// What a snap set-up decides, apart from the fields it leaves to others.
uint64_t SnapDigest() {
  const PlaybookState& st = Playbooks();
  uint64_t h = 1469598103934665603ull;
  for (const auto* side : {&st.offense, &st.defense}) {
    for (const PlayAssignment& r : *side) {
      int16_t spot[2] = {r.spotX, r.spotY};
      h = Mix(h, spot, sizeof(spot));
      h = Mix(h, &r.role, 1);
      // The bytes after a script's end are whatever an earlier one left.
      const uint8_t* end = std::find(r.script.data(), r.script.data() + r.script.size(), kScriptEnd);
      h = Mix(h, r.script.data(), static_cast<size_t>(end - r.script.data()));
    }
  }
  for (int slot = 6; slot < kPlayerSlots; ++slot) h = Mix(h, &st.offense[static_cast<size_t>(slot)].spotCode, 1);
  h = Mix(h, &st.setup.headers[1], sizeof(PlayHeader));
  h = Mix(h, &st.setup.playOptions, sizeof(st.setup.playOptions));
  h = Mix(h, &st.setup.receiverOrder, sizeof(st.setup.receiverOrder));
  h = Mix(h, &st.setup.defenderAlignment, sizeof(st.setup.defenderAlignment));
  h = Mix(h, &st.setup.skillOrder, sizeof(st.setup.skillOrder));
  h = Mix(h, &st.setup.coverTarget, sizeof(st.setup.coverTarget));
  h = Mix(h, &st.setup.defenderAssignment, sizeof(st.setup.defenderAssignment));
  return h;
}

// What must hold of every snap. `who` names the snap in a failure.
class SnapCheck {
 public:
  explicit SnapCheck(std::function<void(const std::string&)> fail) : fail_(std::move(fail)) {}

  void Check(const std::function<std::string()>& who) {
    constexpr int kSideline = 106;  // half the field's width in quarter-yards
    const PlaybookState& st = Playbooks();
    for (const PlayAssignment& r : st.offense) {
      if (r.spotX > 0 || r.spotX < -80 || r.spotY < -kSideline || r.spotY > kSideline)
        fail_(who() + ": an offensive player at " + std::to_string(r.spotX) + "," + std::to_string(r.spotY));
      const uint8_t* end = r.script.data() + r.script.size();
      if (std::find(r.script.data(), end, kScriptEnd) == end) fail_(who() + ": an offensive script without its end");
    }
    for (size_t i = 0; i < kPlayerSlots; ++i) {
      const PlayAssignment& r = st.defense[i];
      auto d = [&] { return who() + ": defender " + std::to_string(i); };
      if (r.spotX < 0 || r.spotX > 260 || r.spotY < -kSideline || r.spotY > kSideline)
        fail_(d() + " at " + std::to_string(r.spotX) + "," + std::to_string(r.spotY));
      int tgt = st.setup.coverTarget[i][0];
      if (tgt != kNoCover && (tgt < 6 || tgt > 10)) fail_(d() + " covers " + std::to_string(tgt));
      std::string problem = ScriptProblem(r.script.data());
      if (!problem.empty()) fail_(d() + ": " + problem);
    }
    std::vector<int> order(st.setup.receiverOrder.begin(), st.setup.receiverOrder.begin() + 5);
    std::sort(order.begin(), order.end());
    if (order != std::vector<int>{6, 7, 8, 9, 10} || st.setup.receiverOrder[5] != kNoReceiver)
      fail_(who() + ": receivers not numbered 1-5");
  }

 private:
  // A defender's script must end within the record and cover only
  // receivers man to man. Scripts repeat from snap to snap: each is
  // decoded once.
  std::string ScriptProblem(const uint8_t* script) {
    const uint8_t* end = std::find(script, script + kScriptBytes, kScriptEnd);
    if (end == script + kScriptBytes) return "a script without its end within 50 bytes";
    std::string key(script, end);
    auto [it, fresh] = seen_.try_emplace(key);
    if (!fresh) return it->second;
    DecodedScript decoded = DecodeScript(std::span<const uint8_t>(script, kScriptBytes), kScriptBytes);
    std::vector<ScriptOp> ops = decoded.ops;
    for (const auto& alt : decoded.alternatives) ops.insert(ops.end(), alt.begin(), alt.end());
    it->second = decoded.error;
    for (const ScriptOp& op : ops) {
      if (op.code == kOpMan && (op.operands[0] < 6 || op.operands[0] > 10))
        it->second = "covers slot " + std::to_string(op.operands[0]);
    }
    return it->second;
  }

  std::function<void(const std::string&)> fail_;
  std::map<std::string, std::string> seen_;
};

std::string CallText(const PlayCall& o, const PlayCall& d) {
  return "offence " + std::to_string(o.formation) + "/" + std::to_string(o.set) + "/" + std::to_string(o.play) +
         " against " + std::to_string(d.formation) + "/" + std::to_string(d.set) + "/" + std::to_string(d.play);
}

// A running play and its mirror (the next play, of the same name, called
// from the mirror image of the set) line every player up on the mirrored
// spot with the mirrored script. Players are matched by where they stand: a
// guard or tackle by his slot's partner, a skill player by the nearest spot
// on the other side (the split spots on the two sides differ by a yard).
TEST_F(SnapSetupTest, RunsAndTheirMirrorsLineUpAsMirrorImages) {
  const PlayTableSet& t = BuiltInPlayTables();
  std::set<std::tuple<int, int, int>> fits;
  for (const PlayFit& f : t.offensePlayFits) fits.insert({f.formation, f.setWord, f.play});
  struct Snap {
    std::array<std::pair<int, int>, kPlayerSlots> spot;
    std::array<std::vector<uint8_t>, kPlayerSlots> script;
  };
  auto snap = [&](int formation, int set, int play) {
    EXPECT_TRUE(SetUpSnap(MakeCall(formation, set, play), MakeCall(1, 0, 4)));
    Snap s;
    for (int i = 0; i < kPlayerSlots; ++i) {
      s.spot[static_cast<size_t>(i)] = SpotOf(Off(i));
      const auto& b = Off(i).script;
      s.script[static_cast<size_t>(i)].assign(b.data(), b.data() + b.size());
    }
    return s;
  };
  int pairs = 0;
  // A mirror follows the play it repeats and takes its name.
  for (int p = 0; p + 1 < kFirstPassPlay; ++p) {
    const int q = p + 1;
    if (std::strcmp(t.offensePlayInfo[static_cast<size_t>(p)].name, t.offensePlayInfo[static_cast<size_t>(q)].name) != 0)
      continue;
    for (const auto& [formation, set, play] : fits) {
      if (play != p || (set & 0x800) != 0 || !fits.count({formation, set ^ 1, q})) continue;
      const Snap a = snap(formation, set, p), b = snap(formation, set ^ 1, q);
      ++pairs;
      for (int i = 0; i < kPlayerSlots; ++i) {
        static const int kPartner[6] = {0, 2, 1, 4, 3, 5};
        int j = i < 6 ? kPartner[i] : 6;
        for (int k = 7; i >= 6 && k < kPlayerSlots; ++k) {
          auto far = [&](int n) {
            const auto& [x, y] = b.spot[static_cast<size_t>(n)];
            return std::abs(x - a.spot[static_cast<size_t>(i)].first) + std::abs(y + a.spot[static_cast<size_t>(i)].second);
          };
          if (far(k) < far(j)) j = k;
        }
        std::vector<uint8_t> mirrored = MirrorScript(a.script[static_cast<size_t>(i)]);
        mirrored.resize(b.script[static_cast<size_t>(j)].size());
        EXPECT_EQ(mirrored, b.script[static_cast<size_t>(j)])
            << t.offensePlayInfo[static_cast<size_t>(p)].name << " " << formation << "/" << set << " slot " << i
            << " against slot " << j << " of set " << (set ^ 1);
      }
    }
    ++p;  // a mirror starts no pair of its own
  }
  EXPECT_GT(pairs, 0);
}

// A pass called from a set and from its mirror image gives every receiver,
// known by his board label, the same route in both, save for the side of
// the field it is run to. In the sets where the set-up trades the split
// end's and the flanker's routes the two men trade places with them.
TEST_F(SnapSetupTest, PassesGiveEachReceiverHisRouteInASetAndItsMirror) {
  const PlayTableSet& t = BuiltInPlayTables();
  std::set<std::tuple<int, int, int>> fits;
  for (const PlayFit& f : t.offensePlayFits) fits.insert({f.formation, f.setWord, f.play});
  auto routes = [&](int formation, int set, int play) {
    EXPECT_TRUE(SetUpSnap(MakeCall(formation, set, play), MakeCall(1, 0, 4)));
    std::map<int, int> byLabel;
    // A third receiver's label (3 or 5) names the side he stands on.
    for (int slot = 6; slot < kPlayerSlots; ++slot) {
      int label = Off(slot).boardSlot == 5 ? 3 : Off(slot).boardSlot;
      byLabel[label] = SlotScriptIndex(1, slot) & ~1;
    }
    return byLabel;
  };
  int pairs = 0;
  for (const auto& [formation, set, play] : fits) {
    if (play < kFirstPassPlay || play >= kFirstKickPlay || (set & 1) != 0 || !fits.count({formation, set ^ 1, play}))
      continue;
    // In formation 5 the set-up gives slot 9 a script of his own in place
    // of route 482/483 in set 28 alone.
    if (formation == 5 && (set & 0xFF) == 28) continue;
    ++pairs;
    EXPECT_EQ(routes(formation, set, play), routes(formation, set ^ 1, play))
        << "play " << play << " in " << formation << "/" << set << " and its mirror";
  }
  EXPECT_GT(pairs, 0);
}

// Every fit of the catalogue against every defensive call. The defence's
// set-up reads the offence's formation and set word, never its play, and
// the offence's reads of the defence's play only choose the receivers'
// order table; so every fit is set up whole once (against the calls in
// turn, with the receivers' order checked against each kind of defence),
// and every formation and set word of the fits against every call.
TEST_F(SnapSetupTest, EveryFitAgainstEveryDefensiveCall) {
  const std::vector<PlayCall> defenses = AllDefensiveCalls();
  const auto fits = BuiltInPlayTables().offensePlayFits;
  ASSERT_FALSE(fits.empty());
  ASSERT_GT(defenses.size(), 40u);

  // Every set the fits use has its own row in the permutation and order
  // tables.
  const PlayTableSet& t = BuiltInPlayTables();
  for (const PlayFit& f : fits) {
    if (f.formation > 10) continue;
    EXPECT_LT(static_cast<size_t>((f.setWord & 0xFF) / 2), t.permutation[0].size()) << f.setWord;
    EXPECT_LT(static_cast<size_t>((f.setWord & 0xFF) / 2), t.permutation[1].size()) << f.setWord;
    for (const auto& order : t.receiverOrder) EXPECT_LT(static_cast<size_t>((f.setWord & 63) / 2), order.size());
  }

  std::vector<std::pair<PlayCall, PlayCall>> snaps;
  std::set<std::pair<int, int>> lineUps;
  for (size_t i = 0; i < fits.size(); ++i) {
    const PlayFit& f = fits[i];
    const PlayCall offense = MakeCall(f.formation, f.setWord, f.play);
    snaps.push_back({offense, defenses[i % defenses.size()]});
    if (lineUps.insert({f.formation, f.setWord}).second) {
      for (const PlayCall& d : defenses) snaps.push_back({offense, d});
    }
  }

  int failures = 0;
  SnapCheck check([&](const std::string& what) {
    if (++failures <= 20) ADD_FAILURE() << what;
  });
  std::vector<uint64_t> digests;
  digests.reserve(snaps.size());
  for (const auto& snap : snaps) {
    // Plain references: clang 14 refuses a lambda that names a structured binding.
    const PlayCall& o = snap.first;
    const PlayCall& d = snap.second;
    auto who = [&] { return CallText(o, d); };
    if (!SetUpSnap(o, d)) {
      ADD_FAILURE() << who() << ": not set up";
      continue;
    }
    check.Check(who);
    digests.push_back(SnapDigest());
    for (int defensePlay : {0, 9, 16}) {
      SelectReceiverOrder(o.formation, o.set, o.play, defensePlay);
      std::vector<int> slots(Playbooks().setup.receiverOrder.begin(), Playbooks().setup.receiverOrder.begin() + 5);
      std::sort(slots.begin(), slots.end());
      EXPECT_EQ(slots, (std::vector<int>{6, 7, 8, 9, 10})) << who() << " against play " << defensePlay;
    }
  }
  ASSERT_EQ(failures, 0);
  EXPECT_EQ(log_, "");

  // Once more from the other end: each snap comes out the same whatever
  // came before it.
  for (size_t n = snaps.size(); n-- > 0;) {
    const auto& [o, d] = snaps[n];
    ASSERT_TRUE(SetUpSnap(o, d));
    ASSERT_EQ(SnapDigest(), digests[n]) << CallText(o, d);
  }
}

}  // namespace
}  // namespace hm
