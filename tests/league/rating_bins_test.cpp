/*
 * Checks the rating bin adjustment table and the two bin files that regeneration writes from a
 * seed. CheckBinFile works out each record's row, ordering and position from its index, then tests
 * the record against the table, the group's base ratings and its key ratings. The fixture tests
 * cover reusing an existing file name that differs only in case, repeatable output for one seed,
 * failed writes that keep both old files, and the name, size and row checks of block reads.
 */
#include "league/rating_bins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/random.h"
#include "tests/league/file_bytes.h"
#include "tests/league/game_root_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using ByteVector = std::vector<uint8_t>;

TEST(RatingBinAdjustmentsTest, RowsAsTheBinsUseThem) {
  const RatingBinAdjustments table = BuildRatingBinAdjustments();
  struct Row {
    int row;
    std::array<int, kRatingBinPositions> entries;
  };
  // Rows 0 and 1 are pinned in full, and row 10 is the last row that block reads accept; along
  // each row the entries never rise from position 0 to the end.
  const Row rows[] = {
      {0, {35, 34, 34, 33, 33, 32, 32, 29, 29,  22,  22,  11, 11,
           3,  3,  0,  0,  0,  0,  -2, -2, -10, -10, -21, -21}},
      {1, {35, 34, 34, 33, 33, 30, 30, 26, 26,  17,  17,  6,  6,
           1,  1,  0,  0,  0,  0,  -5, -5, -16, -16, -25, -25}},
      {10, {22,  11,  11,  3,   3,   0,   0,   0,   0,   -2,  -2,  -10, -10,
            -21, -21, -28, -28, -31, -31, -32, -32, -33, -33, -34, -34}},
  };
  for (const Row& r : rows) {
    for (int p = 0; p < kRatingBinPositions; ++p) {
      EXPECT_EQ(table[r.row][p], r.entries[p]) << "row " << r.row << " position " << p;
    }
  }
  // Each row two rows down is the row moved two places toward position 0.
  for (int row = 0; row + 2 < kRatingBinRows; ++row) {
    for (int p = 0; p + 2 < kRatingBinPositions; ++p) {
      EXPECT_EQ(table[row + 2][p], table[row][p + 2]) << "row " << row << " position " << p;
    }
  }
}

class RatingBinsTest : public GameRootTest {};

// Every record of a bin file: its position code from its ordering, the
// adjustment of its row and place spread over its key ratings, each
// fluctuating rating moved by a small amount, and the rest at the base.
void CheckBinFile(RatingBinSide side, const ByteVector& bytes) {
  const RatingBinFileInfo info = RatingBinFile(side);
  ASSERT_EQ(bytes.size(), info.size);
  const RatingBinAdjustments adjustments = BuildRatingBinAdjustments();
  // Records run row by row, each row holding info.orderings blocks of kRatingBinPositions records,
  // so record (row * info.orderings + ordering) * kRatingBinPositions + p gives back those three
  // values below.
  for (size_t i = 0; i < bytes.size() / sizeof(RatingBinRecord); ++i) {
    RatingBinRecord record;
    ReadRecord(std::span<const uint8_t>(bytes), i * sizeof record, record);
    int p = static_cast<int>(i % kRatingBinPositions);
    int ordering = static_cast<int>(i / kRatingBinPositions) % info.orderings;
    int row = static_cast<int>(i / kRatingBinPositions) / info.orderings;
    // The position code depends only on side, ordering and place, never on the row.
    ASSERT_EQ(record.pos, RatingBinOrdering(side, ordering)[p]) << "record " << i;

    const int group = record.pos / 10;
    const GroupRatingTable& table = kGroupRatingTables[group];
    RatingValues base = GroupBaseRatings(group);
    PlayerRecord player;
    CopyRatingBinRecord(record, player);
    // The gains over the base, summed across the key ratings, must equal the table entry for this
    // row and place however they are spread, and each key stays at most 100.
    int key_gain = 0;
    for (Rating k : table.keys) {
      EXPECT_LE(player.RatingByte(k), 100) << "record " << i;
      key_gain += player.RatingByte(k) - base[static_cast<size_t>(k)];
    }
    ASSERT_EQ(key_gain, adjustments[row][p]) << "record " << i;
    std::array<bool, kRatingCount> seen{};
    for (Rating k : table.keys) seen[static_cast<size_t>(k)] = true;
    // A fluctuating rating may drift from the base by at most 4 when the base is 10 or less, and
    // by at most 9 otherwise; the kPositionByteEntry marker in that list is passed over rather
    // than used as a rating index.
    for (int f : table.fluctuating) {
      if (f == kPositionByteEntry) continue;
      seen[static_cast<size_t>(f)] = true;
      int most = base[static_cast<size_t>(f)] <= 10 ? 4 : 9;
      EXPECT_LE(std::abs(player.ratings[f] - base[static_cast<size_t>(f)]), most) << "record " << i;
    }
    // Any rating that is neither a key nor fluctuating must equal the base exactly.
    for (Rating r : kBinRatingOrder) {
      if (!seen[static_cast<size_t>(r)]) {
        EXPECT_EQ(player.RatingByte(r), base[static_cast<size_t>(r)]) << "record " << i;
      }
    }
  }
}

TEST_F(RatingBinsTest, RegeneratedFilesReadBackUnderTheOtherName) {
  // An older, longer file in lower case is the same file and is replaced.
  WriteFileBytes(Data() / "offbin.dat", ByteVector(200000, 7));
  std::string error;
  ASSERT_TRUE(RegenerateRatingBins(1234, &error)) << error;

  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(Data()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  // Names sort by byte, upper case first. The list shows the lower-case offense file was rewritten
  // in place, with no upper-case twin and no leftover temporary file.
  EXPECT_EQ(names, (std::vector<std::string>{"DEFBIN.DAT", "offbin.dat"}));

  CheckBinFile(RatingBinSide::kOffense, ReadFileBytes(Data() / "offbin.dat"));
  CheckBinFile(RatingBinSide::kDefense, ReadFileBytes(Data() / "DEFBIN.DAT"));

  // Team creation's reads: ordering 0 of a row, with the codes of the
  // first ordering and ratings by name.
  RatingBinBlock block;
  // Row 4's block is the ordering 0 records of that row, so its codes match ordering 0.
  ASSERT_TRUE(ReadRatingBinBlock(RatingBinSide::kDefense, 4, block, &error)) << error;
  const auto codes = RatingBinOrdering(RatingBinSide::kDefense, 0);
  for (int p = 0; p < kRatingBinPositions; ++p) EXPECT_EQ(block[p].pos, codes[p]);
  EXPECT_EQ(codes[12], 140);
  ASSERT_TRUE(ReadRatingBinBlock(RatingBinSide::kOffense, 10, block, &error)) << error;
  EXPECT_EQ(block[0].pos, 10);
  EXPECT_EQ(block[16].pos, 130);
  PlayerRecord player;
  // Copying moves record slots into named ratings: slot 1 becomes STR and slot 2 becomes SPD, so
  // the record's order is not the player's.
  CopyRatingBinRecord(block[0], player);
  EXPECT_EQ(player.pos, 10);
  EXPECT_EQ(player.RatingByte(Rating::kStr), block[0].ratings[1]);
  EXPECT_EQ(player.RatingByte(Rating::kSpd), block[0].ratings[2]);
}

TEST_F(RatingBinsTest, TheSameSeedGivesTheSameBytes) {
  std::string error;
  ASSERT_TRUE(RegenerateRatingBins(99, &error)) << error;
  ByteVector offense = ReadFileBytes(Data() / "OFFBIN.DAT");
  ByteVector defense = ReadFileBytes(Data() / "DEFBIN.DAT");
  // A different seed changes the offense bytes, and rerunning seed 99 over them restores both
  // files exactly, so the output depends on the seed alone and not on files already present.
  ASSERT_TRUE(RegenerateRatingBins(100, &error)) << error;
  EXPECT_NE(ReadFileBytes(Data() / "OFFBIN.DAT"), offense);
  ASSERT_TRUE(RegenerateRatingBins(99, &error)) << error;
  EXPECT_EQ(ReadFileBytes(Data() / "OFFBIN.DAT"), offense);
  EXPECT_EQ(ReadFileBytes(Data() / "DEFBIN.DAT"), defense);
}

TEST_F(RatingBinsTest, AFailedWriteLeavesBothOldFiles) {
  const ByteVector old_offense(96800, 1), old_defense(22000, 2);
  WriteFileBytes(Data() / "OFFBIN.DAT", old_offense);
  WriteFileBytes(Data() / "DEFBIN.DAT", old_defense);
  // Returning false fails a step; here only the sync of the defense file fails. Yet neither old
  // file is replaced, and the directory count of 2 shows no temporary file remains.
  SetAtomicWriteHook([](const fs::path& target, const char* step) {
    return !(target.filename().string().find("DEFBIN") != std::string::npos &&
             std::string(step) == "sync");
  });
  std::string error;
  EXPECT_FALSE(RegenerateRatingBins(5, &error));
  EXPECT_NE(error.find("DEFBIN.DAT"), std::string::npos) << error;
  EXPECT_EQ(ReadFileBytes(Data() / "OFFBIN.DAT"), old_offense);
  EXPECT_EQ(ReadFileBytes(Data() / "DEFBIN.DAT"), old_defense);
  EXPECT_EQ(std::distance(fs::directory_iterator(Data()), fs::directory_iterator()), 2);

  // With no old files, nothing at all is left.
  fs::remove(Data() / "OFFBIN.DAT");
  fs::remove(Data() / "DEFBIN.DAT");
  EXPECT_FALSE(RegenerateRatingBins(5, &error));
  EXPECT_TRUE(fs::is_empty(Data()));
}

TEST_F(RatingBinsTest, BadReadsAreRefusedWithTheFileName) {
  RatingBinBlock block;
  std::string error;
  // With no file at all, the error names the lower-case offense file.
  EXPECT_FALSE(ReadRatingBinBlock(RatingBinSide::kOffense, 0, block, &error));
  EXPECT_NE(error.find("offbin.dat"), std::string::npos) << error;

  // A file 16 bytes short is refused by size alone, and the error quotes its actual length, 96800
  // - 16 = 96784.
  WriteFileBytes(Data() / "OFFBIN.DAT", ByteVector(96800 - 16, 0));
  EXPECT_FALSE(ReadRatingBinBlock(RatingBinSide::kOffense, 0, block, &error));
  EXPECT_NE(error.find("96784"), std::string::npos) << error;

  // A zero-filled defense file of the right size is accepted, so reads check length and row but
  // not contents; row 10 is read, while -1 and 11 are refused.
  WriteFileBytes(Data() / "DEFBIN.DAT", ByteVector(22000, 0));
  EXPECT_TRUE(ReadRatingBinBlock(RatingBinSide::kDefense, 10, block, &error)) << error;
  for (int row : {-1, 11}) {
    EXPECT_FALSE(ReadRatingBinBlock(RatingBinSide::kDefense, row, block, &error)) << row;
  }
}

}  // namespace
}  // namespace hm
