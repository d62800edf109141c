// Rating bins: ready-made rating records that give a new league's clubs
// their players.
//
// For each of 11 strength rows (row 0 the strongest) a bin file holds a few
// orderings of 25 records, one per roster position, offence and defence in
// two files. League creation writes both files anew, then reads for each
// club ordering 0 of one offensive and one defensive row chosen by the
// club's strength. The files are scratch: they belong to no league and are
// written only for the creation that reads them.
//
// The per-group base ratings, key ratings and fluctuating ratings defined
// here also drive the generated players of the draft and free-agent pools.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bytes.h"
#include "league/league_records.h"

namespace hm {

inline constexpr int kRatingBinRows = 11;
inline constexpr int kRatingBinPositions = 25;
inline constexpr int kBinRatings = 15;

// Short names of the ratings for the rating tables.
namespace rating_names {
inline constexpr Rating QU = Rating::kQu, STR = Rating::kStr, SPD = Rating::kSpd,
                        HANDS = Rating::kHands, RUSH = Rating::kRush, PASSACC = Rating::kPassAcc,
                        RBLOCK = Rating::kRBlock, TKLING = Rating::kTkling,
                        LEGSTR = Rating::kLegStr, AGIL = Rating::kAgil, ARMSTR = Rating::kArmStr,
                        KICKACC = Rating::kKickAcc, PASSRUSH = Rating::kPassRush,
                        PASSCOVER = Rating::kPassCover, PBLOCK = Rating::kPBlock;
}  // namespace rating_names

// The fifteen ratings of a bin record, in its order. STR and SPD stand the
// other way round from a player record, so every copy goes by name.
inline constexpr std::array<Rating, kBinRatings> kBinRatingOrder = {
    Rating::kQu,      Rating::kStr,     Rating::kSpd,      Rating::kHands,     Rating::kRush,
    Rating::kPassAcc, Rating::kRBlock,  Rating::kTkling,   Rating::kLegStr,    Rating::kAgil,
    Rating::kArmStr,  Rating::kKickAcc, Rating::kPassRush, Rating::kPassCover, Rating::kPBlock};

struct RatingBinRecord {
  u8 pos{};                   // position code: group x 10 + variant
  u8 ratings[kBinRatings]{};  // in kBinRatingOrder
};
static_assert(sizeof(RatingBinRecord) == 16 && alignof(RatingBinRecord) == 1);

using RatingBinBlock = std::array<RatingBinRecord, kRatingBinPositions>;
static_assert(sizeof(RatingBinBlock) == 400);

enum class RatingBinSide : uint8_t { kOffense = 1, kDefense = 2 };

struct RatingBinFileInfo {
  std::string_view write_path;  // the name the writer gives it
  std::string_view read_path;   // the name the reader asks for: the same file
  int orderings;
  size_t size;
};
RatingBinFileInfo RatingBinFile(RatingBinSide side);

// The position codes of ordering `ordering` of a side, in record order.
// Ordering 0 is the one team creation reads.
std::array<uint8_t, kRatingBinPositions> RatingBinOrdering(RatingBinSide side, int ordering);

// One entry per strength row and position: the total rating change of the
// record at that position in every ordering of the row.
using RatingBinAdjustments = std::array<std::array<int8_t, kRatingBinPositions>, kRatingBinRows>;
RatingBinAdjustments BuildRatingBinAdjustments();

// A group's ratings as a player record orders them (IQ and DUR unused).
using RatingValues = std::array<int, kRatingCount>;

// Marks the tenth fluctuating entry of the receivers, which names the
// position byte: it draws like the others and changes no rating.
inline constexpr int kPositionByteEntry = -1;

struct GroupRatingTable {
  std::array<uint8_t, kBinRatings> base;  // in kBinRatingOrder
  std::array<Rating, 5> keys;             // in the order the bins cycle through them
  std::array<int, 10> fluctuating;        // Rating values, or kPositionByteEntry
};
extern const std::array<GroupRatingTable, kPositionGroups> kGroupRatingTables;

// The base ratings of a group (0-14) by name.
RatingValues GroupBaseRatings(int group);

// Bytes 1 to 15 of one record: the group's base ratings, `adjustment` points
// spread over its key ratings (none of them above 100), and a small random
// change of each fluctuating rating. Draws from GameRand().
void FillRatingBinRecord(RatingBinRecord& record, int adjustment, int group);

// The whole contents of one bin file, drawn from GameRand().
std::vector<uint8_t> BuildRatingBinFile(RatingBinSide side,
                                        const RatingBinAdjustments& adjustments);

// Seeds GameRand() and RandomUniform with `seed` and rewrites both bin
// files. Both files are replaced, or, on a failure, neither.
bool RegenerateRatingBins(int32_t seed, std::string* error = nullptr);

// The 25 records of ordering 0 of strength row `row` (0-10). Refused, with
// a message naming the file, when the row is out of range or the file is
// missing or not of its size.
bool ReadRatingBinBlock(RatingBinSide side, int row, RatingBinBlock& out,
                        std::string* error = nullptr);

// Puts a bin record's position code and ratings into a player record.
void CopyRatingBinRecord(const RatingBinRecord& record, PlayerRecord& player);

}  // namespace hm
