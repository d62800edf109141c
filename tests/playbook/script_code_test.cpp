#include "playbook/script_code.h"

#include <gtest/gtest.h>

#include <vector>

#include "playbook/receiver_routes.h"
#include "playbook/setup_tables.h"

namespace hm {
namespace {

using ByteVector = std::vector<uint8_t>;

uint8_t B(int v) { return static_cast<uint8_t>(v); }

TEST(ScriptCodeTest, DecodingFindsTheEndOrSaysWhyNot) {
  struct Case {
    const char* what;
    ByteVector script;
    int length;         // 0 when decoding fails
    const char* error;  // part of the message
  };
  std::vector<Case> cases = {
      {"moves and the end", {44, 26, 40, 0, 5, 26, 0, 24, 126}, 9, ""},
      {"an unknown byte", {44, 81, 126}, 0, "is no opcode"},
      {"operands past the end", {44, 26, 40}, 0, "runs past the script"},
      {"no end byte", {44, 35, 35}, 0, "no end byte"},
  };
  // Opcode 2: six seven-byte alternatives, then the end byte.
  ByteVector choose = {44, 5, 2};
  for (int k = 0; k < 6; ++k) {
    ByteVector alt = {26, B(20 + k), 0, 22, B(-4), B(-4), 35};
    choose.insert(choose.end(), alt.begin(), alt.end());
  }
  choose.push_back(126);
  cases.push_back({"a choice", choose, 46, ""});
  ByteVector misaligned = choose;
  misaligned[3 + 6] = 20;  // the first alternative's nop becomes a wait that swallows a byte
  cases.push_back({"a choice whose alternative is not seven bytes", misaligned, 0, "runs past"});

  for (const Case& c : cases) {
    DecodedScript d = DecodeScript(c.script, kScriptBytes);
    EXPECT_EQ(d.length, c.length) << c.what;
    EXPECT_NE(d.error.find(c.error), std::string::npos) << c.what << ": " << d.error;
  }
  DecodedScript d = DecodeScript(choose, kScriptBytes);
  ASSERT_TRUE(d.hasChoice);
  EXPECT_EQ(d.alternatives.size(), 6u);
  EXPECT_EQ(d.alternatives[3][0].operands[0], 23);  // the fourth: 22 bytes after the opcode
  EXPECT_NE(DecodeScript(choose, 45).error, "");    // 46 bytes do not fit in 45
}

TEST(ScriptCodeTest, MirrorTurnsLateralsCompassAndSides) {
  // route; run 10 -4; block-line anyone up-right 1.25 up; kick-off deep-left;
  // zone over the right flat.
  ByteVector s = {44, 26, 40, B(-16), 63, 99, 3, 1, 2, 0, 0, 33, 2, 51, 0, 32, 56, 108, B(0x91), B(0x90), 126};
  ByteVector m = MirrorScript(s);
  ByteVector want = {44, 26, 40, 16, 63, 99,      1,      B(-1),   2,       0,  0,
                33, 1,  51, 0,  32, B(-108), B(-56), B(0x91), B(0x10), 126};
  EXPECT_EQ(m, want);
  EXPECT_EQ(MirrorScript(m), s);
  EXPECT_EQ(ScriptToText(ByteVector{44, 26, 40, B(-16), 5, 126}), "route; run 40 -16; open; end");
}

// How the set-up turns a row into the scripts each skill player runs.
TEST(ScriptCodeTest, AdjustedSlotScripts) {
  const SlotRow identity = {7, 6, 8, 9, 10};
  const SlotRow options = {8, 6, 10, 9, 7};
  std::vector<SlotRow> plain(68, identity), withOptions(68, options);
  std::array<std::span<const SlotRow>, 2> perm = {withOptions, plain};
  // Tight end right, receivers wide on both sides, split backs.
  SkillAlignment pro;
  pro.spot = {16, 0, 11, 22, 24};
  pro.role = {6, 7, 7, 8, 8};

  // A run: a wide receiver with no script of his own runs the clear-out on
  // his side (283 on the left, 282 on the right); the tight end keeps 0.
  std::array<int, 11> run = {600, 601, 602, 603, 604, 36, 0, 0, 0, 606, 114};
  auto h = AdjustedSlotScripts(0, 0, 0, 0, run, pro, perm);
  EXPECT_EQ(h[6], 0);
  EXPECT_EQ(h[7], 283);
  EXPECT_EQ(h[8], 282);
  EXPECT_EQ(h[10], 114);
  // A fixed-side block on a wide receiver stays; another script does not.
  run[7] = 175;
  run[8] = 210;
  h = AdjustedSlotScripts(0, 0, 0, 0, run, pro, perm);
  EXPECT_EQ(h[7], 175);
  EXPECT_EQ(h[8], 282);

  // A pass: each paired route takes its receiver's side.
  std::array<int, 11> pass = {600, 601, 602, 603, 604, 14, 301, 300, 300, 224, 225};
  h = AdjustedSlotScripts(100, 0, 0, 0, pass, pro, perm);
  EXPECT_EQ(h[6], 300);  // tight end on the right: the even copy
  EXPECT_EQ(h[7], 301);  // split end on the left: the odd copy
  EXPECT_EQ(h[8], 300);
  EXPECT_EQ(h[9], 225);
  EXPECT_EQ(h[10], 224);
  // With option bits the routes are listed Z, Y, H, F, X.
  h = AdjustedSlotScripts(100, 0, 0, 1, pass, pro, perm);
  EXPECT_EQ(h[8], 300);   // listed first: 301, on the right
  EXPECT_EQ(h[10], 300);  // listed third
  EXPECT_EQ(h[9], 225);
  EXPECT_EQ(h[7], 225);  // listed last
  // The flip bit trades the backs' scripts.
  h = AdjustedSlotScripts(100, 0, 0x400, 0, pass, pro, perm);
  EXPECT_EQ(h[9], 224);
  EXPECT_EQ(h[10], 225);
  // Formation 5, set 28: the F back's protection becomes script 8;
  // formation 6, set 24: it changes sides.
  SkillAlignment dot = pro;
  dot.spot = {14, 0, 10, 21, 24};
  pass[9] = 482;
  h = AdjustedSlotScripts(100, 5, 28, 0, pass, dot, perm);
  EXPECT_EQ(h[9], 8);
  SkillAlignment hippo = pro;
  hippo.spot = {16, 6, 5, 24, 25};
  h = AdjustedSlotScripts(100, 6, 24, 0, pass, hippo, perm);
  EXPECT_EQ(h[9], 483);
  // Formations 2 and 7 swap the split end's and flanker's routes in the
  // sets the defence reads as flipped.
  pass[6] = 202;  // the split end's route
  pass[8] = 210;  // the flanker's
  h = AdjustedSlotScripts(100, 2, 2, 0, pass, pro, perm);
  EXPECT_EQ(h[7], 211);
  EXPECT_EQ(h[8], 202);
  // Set 46 swaps them too, though the defence does not read it as flipped.
  h = AdjustedSlotScripts(100, 7, 46, 0, pass, pro, perm);
  EXPECT_EQ(h[7], 211);
  EXPECT_EQ(h[8], 202);
  h = AdjustedSlotScripts(100, 0, 46, 0, pass, pro, perm);
  EXPECT_EQ(h[7], 203);
  EXPECT_EQ(h[8], 210);
  // A set past the permutation rows keeps the routes in row order.
  std::vector<SlotRow> oneRow(1, options);
  std::array<std::span<const SlotRow>, 2> shortPerm = {oneRow, oneRow};
  pass[8] = 300;
  h = AdjustedSlotScripts(100, 0, 100, 1, pass, pro, shortPerm);
  EXPECT_EQ(h[6], 202);
  EXPECT_EQ(h[8], 300);
  EXPECT_EQ(h[10], 224);
  // Kicks run as written.
  std::array<int, 11> kick = {700, 701, 702, 703, 704, 705, 301, 300, 300, 224, 225};
  EXPECT_EQ(AdjustedSlotScripts(484, 11, 60, 0, kick, pro, perm), kick);
}

TEST(SetupTablesTest, AlignmentsAndRoleCodes) {
  struct Case {
    int id;
    Spot spot;
  };
  const Case cases[] = {{0, {4, 0}},    {13, {4, 30}},   {40, {36, -76}}, {54, {36, -30}},
                        {55, {36, 30}}, {80, {48, 0}},   {99, {10, 35}},  {104, {4, -8}},
                        {131, {4, 34}}, {136, {160, 0}}, {137, {52, 0}},  {158, {172, 0}}};
  for (const Case& c : cases) {
    EXPECT_EQ(kDefenseAlignmentTable[c.id].x, c.spot.x) << c.id;
    EXPECT_EQ(kDefenseAlignmentTable[c.id].y, c.spot.y) << c.id;
  }
  EXPECT_EQ(DefenseLineupRow(0, 5), 30);
  EXPECT_EQ(DefenseLineupRow(15, 9), 37);
  EXPECT_EQ(DefenseLineupRow(16, 17), 38);
  EXPECT_EQ(DefenseLineupRow(16, 18), 39);
  // The kick-off return line-up's codes all have role codes.
  for (uint8_t code : kDefenseLineupTable[38]) EXPECT_LT(code, kDefenseRoleCodes.size());
  EXPECT_EQ(RouteSide(23, 12), 0);
  EXPECT_EQ(RouteSide(25, 12), 1);
  EXPECT_EQ(RouteSide(25, 30), 2);
  EXPECT_EQ(RouteSide(22, 0), 1);
  EXPECT_TRUE(IsAlternateSideSet(48));
  EXPECT_FALSE(IsAlternateSideSet(46));
}

}  // namespace
}  // namespace hm
