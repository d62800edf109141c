/*
 * Checks the play-setup layer against the built-in play tables. Indexing builds pointer arrays
 * into the offence and defence tables. Copying pulls one script through those arrays into a shared
 * scratch buffer, and loading moves that buffer into one assignment record. The order matters: the
 * copy tests index first, and each load reads whatever the last copy left in the buffer. The
 * remaining tests cover clearing and stepping assignment records, club default styles, and the
 * side block's byte-exact round trip through a file, each starting from a reset playbook state.
 */
#include "playbook/play_setup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <numeric>
#include <vector>

#include "framework/atomic_file.h"
#include "playbook/play_tables.h"

namespace hm {
namespace {

class PlaySetupTest : public ::testing::Test {
 protected:
  // Each test starts from a fresh global playbook state, so indexes, the scratch buffer and
  // records from an earlier test cannot carry over.
  void SetUp() override { Playbooks().Reset(); }
};

TEST_F(PlaySetupTest, IndexesCoverTheTablesAndNothingBeyond) {
  IndexOffensePlays();
  IndexDefensePlays();
  PlaybookState& st = Playbooks();
  const PlayTableSet& t = BuiltInPlayTables();
  // Indexing fills each pointer array up to its table's count and leaves the next entry null; the
  // checks on 499, 967, 138 and 193 test both sides of that edge.
  EXPECT_EQ(st.setup.offensePlayCount, 499);
  EXPECT_EQ(st.offenseRows[0], &t.offensePlayTable[0]);
  // Offence rows are 11 table entries apart, so row 498 starts at element 498 * 11 = 5478.
  EXPECT_EQ(st.offenseRows[498], &t.offensePlayTable[498 * 11]);
  EXPECT_EQ(st.offenseRows[499], nullptr);
  EXPECT_NE(st.offenseScripts[966], nullptr);
  EXPECT_EQ(st.offenseScripts[967], nullptr);
  EXPECT_EQ(st.setup.defenseListCount, 138);
  EXPECT_EQ(st.defenseLists[138], nullptr);
  EXPECT_NE(st.defenseScripts[192], nullptr);
  EXPECT_EQ(st.defenseScripts[193], nullptr);
  // Call 33 has no list: its pointer is its own end marker, and the next
  // list starts right after it.
  ASSERT_NE(st.defenseLists[33], nullptr);
  EXPECT_EQ(*st.defenseLists[33], kAssignmentEnd);
  EXPECT_EQ(st.defenseLists[34], st.defenseLists[33] + 1);
  // Each script starts the byte after the previous one's end byte.
  EXPECT_EQ(st.offenseScripts[1][-1], kScriptEnd);
  EXPECT_EQ(st.defenseScripts[40][-1], kScriptEnd);
}

TEST_F(PlaySetupTest, ScriptCopiesEndWithTheEndByte) {
  IndexOffensePlays();
  IndexDefensePlays();
  PlaybookState& st = Playbooks();
  ASSERT_TRUE(CopyOffenseScript(12));  // the three-step drop: pass; to -5 0
  const uint8_t drop[] = {43, 21, static_cast<uint8_t>(-20), 0, kScriptEnd};
  // Both copies write the same scratch buffer, so the defensive copy below overwrites this one;
  // each compare covers only the bytes up to and including the end byte.
  EXPECT_EQ(std::memcmp(st.setup.scriptBuffer.data(), drop, sizeof(drop)), 0);
  ASSERT_TRUE(CopyDefenseScript(91));  // man coverage of the split end
  const uint8_t man[] = {55, 7, kScriptEnd};
  EXPECT_EQ(std::memcmp(st.setup.scriptBuffer.data(), man, sizeof(man)), 0);
  // A script of 46 bytes (the longest) comes over whole.
  int longest = -1;
  // Finds a script whose end byte sits at index 45, meaning 45 bytes plus the end byte. When
  // several match, the last index wins.
  for (int i = 0; i < kOffenseScriptCount; ++i) {
    CopyOffenseScript(i);
    if (std::find(st.setup.scriptBuffer.begin(), st.setup.scriptBuffer.end(), kScriptEnd) -
            st.setup.scriptBuffer.begin() == 45) {
      longest = i;
    }
  }
  ASSERT_GE(longest, 0);
  CopyOffenseScript(longest);
  // The load reads the buffer the last copy filled, so it must come right after the
  // CopyOffenseScript call above.
  LoadScriptFromBuffer(st.offense[7]);
  EXPECT_EQ(st.offense[7].script[45], kScriptEnd);
  EXPECT_EQ(std::memcmp(st.offense[7].script.data(), st.setup.scriptBuffer.data(), 46), 0);
  // Missing scripts give an empty script.
  EXPECT_FALSE(CopyOffenseScript(967));
  EXPECT_EQ(st.setup.scriptBuffer[0], kScriptEnd);
  EXPECT_FALSE(CopyDefenseScript(-1));
  EXPECT_EQ(st.setup.scriptBuffer[0], kScriptEnd);
}

TEST_F(PlaySetupTest, RecordHoldsAFiftyByteScriptAndCutsALongerOne) {
  PlaybookState& st = Playbooks();
  auto& buf = st.setup.scriptBuffer;
  // Filling with 35 leaves no end byte anywhere until one is placed, so the record's cut-off is
  // the only limit in play.
  std::fill(buf.begin(), buf.end(), 35);
  buf[49] = kScriptEnd;  // 49 bytes and the end byte: exactly 50
  PlayAssignment& r = st.offense[3];
  LoadScriptFromBuffer(r);
  EXPECT_EQ(r.script[48], 35);
  EXPECT_EQ(r.script[49], kScriptEnd);
  // Loading also resets the route and action words to the assignment end marker and the read
  // position to zero.
  EXPECT_EQ(r.routeStyle, kAssignmentEnd);
  EXPECT_EQ(r.action, kAssignmentEnd);
  EXPECT_EQ(r.scriptPos, 0);
  // No end byte within the record's 50: the script ends at its last byte
  // instead of running into the next field.
  buf[49] = 35;
  // With the end byte at 60, past the record's 50 bytes, the copy is cut and byte 49 is forced to
  // the end byte. The stale read position 9 is reset as well.
  buf[60] = kScriptEnd;
  r.scriptPos = 9;
  LoadScriptFromBuffer(r);
  EXPECT_EQ(r.script[49], kScriptEnd);
  EXPECT_EQ(r.scriptPos, 0);
}

TEST_F(PlaySetupTest, FetchReadsTheSlotsScriptFromAHeaderCopy) {
  IndexOffensePlays();
  PlaybookState& st = Playbooks();
  // Header words come in pairs per slot, so slot 5's script index is word 2 * 5 + 1 = 11 of header
  // 1.
  st.setup.headers[1].words[2 * 5 + 1] = 14;  // slot 5: the five-step drop
  ASSERT_TRUE(FetchOffenseScript(1, 0, 5));
  EXPECT_EQ(st.setup.scriptBuffer[0], 43);
  EXPECT_EQ(SlotScriptIndex(1, 5), 14);
  // Header 2 and slot 11 hold no index here, and both lookups give -1.
  EXPECT_EQ(SlotScriptIndex(2, 5), -1);
  EXPECT_EQ(SlotScriptIndex(0, 11), -1);
}

TEST_F(PlaySetupTest, ClearingKeepsPlayersSpotsRolesAndScripts) {
  PlaybookState& st = Playbooks();
  for (auto* side : {&st.offense, &st.defense}) {
    for (PlayAssignment& r : *side) {
      // Every byte is set to 0x5A, so kept fields still read 0x5A and cleared fields read zero.
      std::memset(static_cast<void*>(&r), 0x5A, sizeof(r));
    }
  }
  ClearPlayAssignments();
  for (auto* side : {&st.offense, &st.defense}) {
    for (const PlayAssignment& r : *side) {
      EXPECT_EQ(r.player.num, 0x5A);
      EXPECT_EQ(r.spotX, 0x5A5A);
      EXPECT_EQ(r.spotY, 0x5A5A);
      EXPECT_EQ(r.spotCode, 0x5A);
      EXPECT_EQ(r.role, 0x5A);
      EXPECT_EQ(r.boardSlot, 0x5A);
      EXPECT_EQ(r.script[0], 0x5A);
      EXPECT_EQ(r.script[49], 0x5A);
      EXPECT_EQ(r.playValues[0], 0);
      EXPECT_EQ(r.playValues[1], 0);
      EXPECT_EQ(r.runValue, 0);
      EXPECT_EQ(r.runInvolved, 0);
      EXPECT_EQ(r.manTarget, 0);
      EXPECT_EQ(r.secondTarget, 0);
      EXPECT_EQ(r.routeStyle, 0);
      EXPECT_EQ(r.action, 0);
      EXPECT_EQ(r.scriptPos, 0);
    }
  }
}

TEST_F(PlaySetupTest, RouteAndActionWordsStepTheReadPosition) {
  PlaybookState& st = Playbooks();
  // Each setter writes its word and advances scriptPos by one, so a route followed by an action
  // leaves it at 2.
  SetAssignmentRoute(6, 44);
  SetAssignmentAction(6, 63);
  EXPECT_EQ(st.offense[6].routeStyle, 44);
  EXPECT_EQ(st.offense[6].action, 63);
  EXPECT_EQ(st.offense[6].scriptPos, 2);
  // Indexes 11 and -1 name no slot and change nothing; the first defence record keeps its reset
  // zero.
  SetAssignmentRoute(11, 44);  // no such slot: nothing changes
  SetAssignmentAction(-1, 44);
  EXPECT_EQ(st.defense[0].routeStyle, 0);
}

TEST_F(PlaySetupTest, ClubDefaultStyles) {
  struct Case {
    int club;
    ClubDefaultStyles want;
  };
  const Case cases[] = {
      {0, {3, 18, 2, 3}}, {21, {0, 15, 0, 6}}, {15, {2, 15, 2, 5}}, {29, {4, 5, 2, 2}}};
  for (const Case& c : cases) {
    TeamPlaybook& side = Playbooks().sides[1];
    side.clubIndex = static_cast<uint8_t>(c.club);
    ASSERT_TRUE(ApplyClubDefaultStyles(1));
    EXPECT_EQ(side.offensePlanIndex, c.want.offensePlan) << c.club;
    EXPECT_EQ(side.offenseStyle, c.want.offenseStyle) << c.club;
    EXPECT_EQ(side.defensePlanIndex, c.want.defensePlan) << c.club;
    EXPECT_EQ(side.defenseStyle, c.want.defenseStyle) << c.club;
  }
  // Club 21's offensive style selects game-plan record 15 / 2 = 7.
  EXPECT_EQ(kClubDefaultStyles[21].offenseStyle / 2, 7);
  TeamPlaybook& side = Playbooks().sides[0];
  // Club 30 is past the defaults table: the call fails and leaves the style as it was. Side 2 does
  // not exist and fails too.
  side.clubIndex = 30;
  side.offenseStyle = 99;
  EXPECT_FALSE(ApplyClubDefaultStyles(0));
  EXPECT_EQ(side.offenseStyle, 99);
  EXPECT_FALSE(ApplyClubDefaultStyles(2));
}

// The side block is the .PBK file: written and read back it is the same
// bytes, and the on-field marks, which live beside it, never reach it.
TEST_F(PlaySetupTest, SideBlockRoundTripsThroughAFile) {
  TeamPlaybook& block = Playbooks().sides[0];
  std::vector<uint8_t> pattern(sizeof(TeamPlaybook));
  // Each byte is its offset times 7 plus 3, cut to 8 bits, so any misplaced byte shows up in the
  // compares.
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(i * 7 + 3);
  ASSERT_TRUE(ReadRecord(std::span<const uint8_t>(pattern), 0, block));
  // 3 + 2 * 7 = 17 places teamName at byte offset 2 of the block.
  EXPECT_EQ(block.teamName[0], 3 + 2 * 7);
  // groupDepth[14][0] sits at byte offset 0x9CB0, so it holds that offset's pattern byte truncated
  // to 8 bits.
  EXPECT_EQ(block.groupDepth[14][0], static_cast<uint8_t>(0x9CB0 * 7 + 3));

  PlaySideState& marks = Playbooks().sideState[0];
  // The marks live in sideState, outside the block, so the written file must not carry them.
  marks.onFieldMarks.fill(1);  // every roster slot picked at the last snap

  // The directory name includes the process id, so concurrent runs do not share files.
  auto dir = std::filesystem::temp_directory_path() / ("hm-pbk-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto path = dir / "TMP_LGE.PBK";
  std::vector<uint8_t> bytes(sizeof(TeamPlaybook));
  ASSERT_TRUE(WriteRecord(std::span<uint8_t>(bytes), 0, block));
  std::string error;
  ASSERT_TRUE(WriteFileAtomic(path, bytes, &error)) << error;
  std::vector<uint8_t> back;
  ASSERT_TRUE(ReadWholeFile(path, back, &error)) << error;
  // 40192 is sizeof(TeamPlaybook), one whole block.
  EXPECT_EQ(back.size(), 40192u);
  EXPECT_EQ(back, pattern);
  TeamPlaybook reread;
  ASSERT_TRUE(ReadRecord(std::span<const uint8_t>(back), 0, reread));
  EXPECT_EQ(std::memcmp(&reread, &block, sizeof(block)), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hm
