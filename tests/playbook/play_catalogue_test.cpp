/*
 * Checks the play tables built into the program in two ways: the table checker must find no
 * problem, and a fresh compile of the play catalogue must give the same tables. It then pins down
 * the tables' sizes, a few scripts looked up by play and slot, set names and where chosen routes
 * end. It also checks the compiler's error messages on broken or missing input files. The offense
 * play table has 11 words per play, and a word's low 10 bits index the list of scripts that
 * SplitScriptTable cuts from the script table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "playbook/play_table_check.h"
#include "playbook/play_tables.h"
#include "playbook/script_code.h"
#include "playbook/team_playbook.h"
#include "tools/playc/catalogue.h"

namespace hm {
namespace {

// Puts each line on its own line, so a failing expectation prints every problem; an empty list
// gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(PlayCatalogueTest, CompiledTablesPassTheCheck) {
  std::vector<std::string> problems = CheckPlayTables(BuiltInPlayTables());
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The tables compiled into the program are those the catalogue gives today.
TEST(PlayCatalogueTest, CompiledTablesMatchTheCatalogue) {
  playc::CompiledTables fresh;
  std::vector<std::string> errors;
  // The empty list means no extra files go in with the catalogue. The fits are then compared by
  // count only, not entry by entry.
  ASSERT_TRUE(playc::CompileCatalogue(HM_PLAY_CATALOGUE, {}, &fresh, &errors)) << Joined(errors);
  const PlayTableSet& built = BuiltInPlayTables();
  EXPECT_TRUE(std::ranges::equal(fresh.offensePlayTable, built.offensePlayTable));
  EXPECT_TRUE(std::ranges::equal(fresh.offenseScriptTable, built.offenseScriptTable));
  EXPECT_TRUE(std::ranges::equal(fresh.defenseAssignmentTable, built.defenseAssignmentTable));
  EXPECT_TRUE(std::ranges::equal(fresh.defenseScriptTable, built.defenseScriptTable));
  EXPECT_TRUE(std::ranges::equal(fresh.formationRowTable, built.formationRowTable));
  EXPECT_EQ(fresh.fits.size(), built.offensePlayFits.size());
}

TEST(PlayCatalogueTest, ShapesOfTheTables) {
  const PlayTableSet& t = BuiltInPlayTables();
  // 499 plays of 11 words each, plus one end word: 5490 words.
  ASSERT_EQ(t.offensePlayTable.size(), 499u * 11 + 1);
  EXPECT_EQ(t.offensePlayTable.back(), kOffenseTableEnd);
  auto offense = SplitScriptTable(t.offenseScriptTable);
  auto defense = SplitScriptTable(t.defenseScriptTable);
  EXPECT_EQ(offense.size(), 967u);
  EXPECT_EQ(defense.size(), 193u);
  EXPECT_EQ(t.offenseScriptTable.back(), kScriptTableEnd);
  EXPECT_EQ(t.defenseScriptTable.back(), kScriptTableEnd);
  // Gives the length in bytes of the longest script, or 0 if there are none.
  auto longest = [](const std::vector<std::span<const uint8_t>>& scripts) {
    size_t n = 0;
    for (auto s : scripts) n = std::max(n, s.size());
    return n;
  };
  EXPECT_EQ(longest(offense), 46u);
  EXPECT_EQ(longest(defense), 23u);

  std::vector<DefenseListEntries> lists;
  std::string error;
  // On failure the message comes back through error, and the lists are not counted.
  ASSERT_TRUE(SplitDefenseLists(t.defenseAssignmentTable, &lists, &error)) << error;
  ASSERT_EQ(lists.size(), 138u);
  int empty = 0;
  bool sideShape = false, setShape = false;
  for (const auto& l : lists) {
    // Entries of 2 and of 26 values must each occur at least once somewhere in the lists.
    empty += l.entries.empty();
    for (const auto& e : l.entries) {
      sideShape = sideShape || e.size() == 2;
      setShape = setShape || e.size() == 26;
    }
  }
  EXPECT_EQ(empty, 46);
  EXPECT_TRUE(sideShape);
  EXPECT_TRUE(setShape);
  EXPECT_EQ(t.defenseAssignmentTable.back(), kPlayListEnd);
  EXPECT_EQ(t.formationRowTable.size(), 351u * 22);
}

// Every kind of play is a whole play: a look at one of each.
TEST(PlayCatalogueTest, PlaysByKind) {
  const PlayTableSet& t = BuiltInPlayTables();
  auto scripts = SplitScriptTable(t.offenseScriptTable);
  auto script = [&](int play, int slot) {
    // The mask drops the bits above the script id. For example, play 35 slot 10 reads table word
    // 35 * 11 + 10 = 395.
    int id = t.offensePlayTable[play * 11 + slot] & 0x3FF;
    return scripts[id];
  };
  // Play 35, a power run: the tailback carries, the quarterback keeps to
  // his steps with the ball and hands off.
  EXPECT_EQ(script(35, 10)[0], kOpCarry);
  EXPECT_EQ(script(35, 5)[0], 3);   // follow the path
  EXPECT_EQ(script(35, 5)[4], 28);  // "to" then the hand-off
  // Play 60, a quick pass: a three-step drop (script 12), routes outside.
  EXPECT_EQ(t.offensePlayTable[60 * 11 + 5], 12);
  EXPECT_EQ(script(60, 7)[0], kOpRoute);
  // The punt's punter and the field goal's kicker and holder.
  EXPECT_EQ(script(484, 5)[0], 56);
  EXPECT_EQ(script(490, 10)[0], 32);
  EXPECT_EQ(script(490, 5)[0], 34);
  // Every play has a name and at least one formation to be called from.
  std::vector<int> fits(499);
  // Counts the formations each play can be called from; a play with none fails below.
  for (const PlayFit& f : t.offensePlayFits) ++fits[f.play];
  for (int p = 0; p < 499; ++p) {
    EXPECT_GT(fits[p], 0) << p;
    EXPECT_STRNE(t.offensePlayInfo[p].name, "") << p;
  }
}

// Where a route ends, in yards: from the receiver's start (relative) or
// from the ball (absolute, once a move goes to a spot).
struct RouteEnd {
  bool relative = true;
  int depth = 0;
  int width = 0;
  bool operator==(const RouteEnd&) const = default;
};

// Codes 22, 24 and 26 add their operands to the position. Codes 21 and 25 set the position
// outright and make the end absolute, and later adds continue from that spot. The result is
// divided by 4 with truncation toward zero, so operands count in quarters of a yard. For example,
// adds of (100, 0) and then (0, -5) end at depth 25 and width -1.
RouteEnd EndOfRoute(std::span<const uint8_t> script) {
  DecodedScript d = DecodeScript(script, kScriptBytes);
  int x = 0, y = 0;
  bool relative = true;
  for (const ScriptOp& op : d.ops) {
    if (op.code == 22 || op.code == 24 || op.code == 26) {
      x += op.operands[0];
      y += op.operands[1];
    } else if (op.code == 21 || op.code == 25) {
      x = op.operands[0];
      y = op.operands[1];
      relative = false;
    }
  }
  return {relative, x / 4, y / 4};
}

// The statistical game throws to where these routes end; the catalogue's
// routes end there.
TEST(PlayCatalogueTest, RoutesTheGameCountsOnEndWhereItExpects) {
  auto scripts = SplitScriptTable(BuiltInPlayTables().offenseScriptTable);
  struct Case {
    int id;
    RouteEnd end;
  };
  // Each entry is a script id (not a play) with its expected end. Ids 482 and 485 have no move
  // that shifts them, so they end at 0, 0.
  const Case cases[] = {{200, {true, 4, -1}},  {204, {true, 25, 0}}, {208, {true, 25, 28}},
                        {218, {true, 8, -12}}, {224, {false, 4, 6}}, {225, {false, 4, -6}},
                        {282, {true, 35, 0}},  {300, {false, 6, 2}}, {482, {true, 0, 0}},
                        {485, {true, 0, 0}},   {511, {true, 8, 4}}};
  for (const Case& c : cases) {
    RouteEnd e = EndOfRoute(scripts[c.id]);
    EXPECT_EQ(e, c.end) << c.id << ": " << e.relative << " " << e.depth << " " << e.width;
  }
}

TEST(PlayCatalogueTest, SetNames) {
  const PlayTableSet& t = BuiltInPlayTables();
  struct Case {
    int word;
    const char* name;
  };
  // Bit 0x100 adds KING and 0x200 adds QUEEN to the set's name, while 0x800 leaves BLACK
  // unchanged. A word with no set, such as 99, gives an empty name.
  const Case cases[] = {
      {0, "RED"},          {1, "RED LEFT"},    {24 | 0x100, "WHITE KING"}, {25 | 0x200, "WHITE LEFT QUEEN"},
      {28 | 0x800, "BLACK"}, {60, "OPEN PUNT"}, {64, "FIELD GOAL/PAT"},    {66, "ONSIDE KICK"},
      {100, "WING"},       {101 | 0x200, "WING LEFT QUEEN"}, {135 | 0x100, "SHADOW LEFT KING"}, {99, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(OffenseSetName(t, c.word), c.name) << c.word;
}

// A deliberately broken catalogue: the check names each fault.
TEST(PlayCatalogueTest, CheckRejectsABrokenCatalogue) {
  playc::CompiledTables out;
  std::vector<std::string> errors;
  // The fixture is compiled along with the catalogue. Every expected message must appear somewhere
  // in the errors, in any order.
  EXPECT_FALSE(playc::CompileCatalogue(HM_PLAY_CATALOGUE, {HM_TEST_FIXTURES "/fixtures/broken_catalogue.txt"},
                                       &out, &errors));
  const std::string all = Joined(errors);
  const char* expected[] = {
      "(hitch5): no end byte within 50 bytes",
      "(c-dive): an operand 5 stands right before a move",
      "play 34: a run has one designated ball carrier, this one 0",
      "formation 9 set 0: not one end on the line on each side",
      "351 formation rows, not 350",
      "(man-x): must be man coverage of offensive slot 7",
      "(hook-left): operand 52 reads as a coverage opcode",
      "defensive play 6: assignment 96 is read as man coverage of a slot that does not exist",
  };
  for (const char* e : expected) EXPECT_NE(all.find(e), std::string::npos) << e << "\n" << all;
}

TEST(PlayCatalogueTest, CompilerNamesTheLineOfAnUnknownOpcode) {
  playc::CompiledTables out;
  std::vector<std::string> errors;
  std::string fixture = HM_TEST_FIXTURES "/fixtures/unknown_opcode.txt";
  EXPECT_FALSE(playc::CompileCatalogue(HM_PLAY_CATALOGUE, {fixture}, &out, &errors));
  ASSERT_EQ(errors.size(), 1u) << Joined(errors);
  // The message names the file, then the line number after a colon, then the opcode in quotes.
  EXPECT_EQ(errors[0], fixture + ":3: unknown opcode \"sprint\"");
}

TEST(PlayCatalogueTest, MissingCatalogueFileIsReported) {
  playc::CompiledTables out;
  std::vector<std::string> errors;
  // A path that cannot be opened gives exactly one error, and it names that path.
  EXPECT_FALSE(playc::CompileCatalogue("/nonexistent/catalogue.txt", {}, &out, &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "/nonexistent/catalogue.txt: cannot open");
}

}  // namespace
}  // namespace hm
