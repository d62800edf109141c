/*
 * Generates the two rating bin files (offence and defence) from a seed and reads one block of them
 * back for team creation. RegenerateRatingBins seeds the game's generators and builds a table of
 * adjustments, one per strength row and record slot. BuildRatingBinFile then walks rows, orderings
 * and slots, taking each slot's position code from a rotated ordering and filling the record from
 * that code's group table. Both files are staged and committed together. ReadRatingBinBlock later
 * takes ordering 0 of one row, and CopyRatingBinRecord moves a record into a player by rating
 * name.
 */
#include "league/rating_bins.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/game_path.h"
#include "framework/random.h"
#include "league/record_file.h"
#include "league/staged_file_set.h"

namespace hm {

namespace {

using namespace rating_names;

// Turns a Rating into an int so that a fluctuating list can hold both ratings and
// kPositionByteEntry.
constexpr int F(Rating r) { return static_cast<int>(r); }
constexpr int POSBYTE = kPositionByteEntry;

// Position codes in slot order; a code's tens digit is the kGroupRatingTables row that fills it,
// so 130 is group 13 and 51 is group 5.
constexpr std::array<uint8_t, kRatingBinPositions> kOffenseOrdering = {
    10, 50, 51, 20,  52, 11, 53, 30, 0,  40, 54, 31, 21,
    41, 42, 55, 130, 32, 43, 1,  56, 57, 44, 33, 45};
constexpr std::array<uint8_t, kRatingBinPositions> kDefenseOrdering = {
    80,  60, 70, 90, 81, 120, 121, 91,  100, 61, 110, 71, 140,
    122, 62, 72, 82, 92, 101, 123, 111, 83,  73, 63,  93};

// With kBlockSize these fix the file sizes: 11 × 22 × 400 = 96,800 offence bytes and 11 × 5 × 400
// = 22,000 defence bytes.
constexpr int kOffenseOrderings = 22;
constexpr int kDefenseOrderings = 5;
constexpr size_t kBlockSize = sizeof(RatingBinBlock);

}  // namespace

const std::array<GroupRatingTable, kPositionGroups> kGroupRatingTables = {{
    // Per group: the base ratings in bin record order, the key ratings in
    // cycle order, the fluctuating ratings. The defenders' tackling starts six
    // points above the rest of their ratings' scale: below it a generated
    // club's runners and blockers outweigh its tacklers by more than a
    // generated league's run classes are drawn for, and its runs go for five
    // and a half yards a carry. The tackles', the ends' and the inside
    // linebackers' tackling, who meet most runs first, sits one point higher
    // again: without it some generated leagues still ran for 4.7 yards a
    // carry, over the 4.0-4.6 a league keeps to. The safeties' and the
    // corners' hands sit below the receivers' they cover, or a generated
    // league's passes are picked off one time in thirty-three.
    {{76, 56, 73, 67, 66, 87, 51, 39, 66, 62, 88, 42, 32, 23, 23},
     {QU, RUSH, PASSACC, AGIL, ARMSTR},
     {F(STR), F(SPD), F(HANDS), F(RBLOCK), F(TKLING), F(LEGSTR), F(KICKACC), F(PASSRUSH),
      F(PASSCOVER), F(PBLOCK)}},
    {{84, 72, 81, 79, 89, 56, 74, 68, 61, 81, 67, 33, 48, 54, 71},
     {QU, SPD, HANDS, RUSH, AGIL},
     {F(STR), F(PASSACC), F(RBLOCK), F(TKLING), F(LEGSTR), F(ARMSTR), F(KICKACC), F(PASSRUSH),
      F(PASSCOVER), F(PBLOCK)}},
    {{73, 77, 74, 76, 84, 54, 81, 78, 56, 72, 63, 28, 51, 52, 74},
     {STR, HANDS, RUSH, RBLOCK, AGIL},
     {F(QU), F(SPD), F(PASSACC), F(TKLING), F(LEGSTR), F(ARMSTR), F(KICKACC), F(PASSRUSH),
      F(PASSCOVER), F(PBLOCK)}},
    {{66, 81, 69, 78, 62, 41, 82, 79, 52, 53, 62, 21, 56, 38, 77},
     {STR, SPD, HANDS, RBLOCK, PBLOCK},
     {F(QU), F(RUSH), F(PASSACC), F(TKLING), F(LEGSTR), F(AGIL), F(ARMSTR), F(KICKACC), F(PASSRUSH),
      F(PASSCOVER)}},
    // Receivers: PBLOCK is neither key nor fluctuating and keeps its base.
    {{83, 68, 89, 88, 79, 53, 64, 61, 62, 83, 61, 36, 41, 57, 24},
     {QU, SPD, HANDS, RUSH, AGIL},
     {F(STR), F(PASSACC), F(RBLOCK), F(TKLING), F(LEGSTR), F(ARMSTR), F(KICKACC), F(PASSRUSH),
      F(PASSCOVER), POSBYTE}},
    {{64, 88, 62, 44, 46, 28, 89, 73, 33, 67, 56, 17, 52, 12, 86},
     {QU, STR, RBLOCK, AGIL, PBLOCK},
     {F(SPD), F(HANDS), F(RUSH), F(PASSACC), F(TKLING), F(LEGSTR), F(ARMSTR), F(KICKACC),
      F(PASSRUSH), F(PASSCOVER)}},
    {{67, 89, 58, 49, 44, 12, 67, 91, 31, 63, 62, 18, 81, 62, 68},
     {QU, STR, TKLING, AGIL, PASSRUSH},
     {F(SPD), F(HANDS), F(RUSH), F(PASSACC), F(RBLOCK), F(LEGSTR), F(ARMSTR), F(KICKACC),
      F(PASSCOVER), F(PBLOCK)}},
    {{63, 87, 61, 51, 49, 9, 64, 93, 42, 66, 64, 13, 89, 71, 61},
     {STR, SPD, TKLING, AGIL, PASSRUSH},
     {F(QU), F(HANDS), F(RUSH), F(PASSACC), F(RBLOCK), F(LEGSTR), F(ARMSTR), F(KICKACC),
      F(PASSCOVER), F(PBLOCK)}},
    {{74, 82, 71, 61, 54, 24, 66, 96, 51, 68, 66, 26, 79, 81, 59},
     {STR, SPD, TKLING, PASSRUSH, PASSCOVER},
     {F(QU), F(HANDS), F(RUSH), F(PASSACC), F(RBLOCK), F(LEGSTR), F(AGIL), F(ARMSTR), F(KICKACC),
      F(PBLOCK)}},
    {{78, 79, 74, 58, 61, 26, 63, 92, 47, 69, 63, 28, 86, 82, 58},
     {STR, SPD, TKLING, PASSRUSH, PASSCOVER},
     {F(QU), F(HANDS), F(RUSH), F(PASSACC), F(RBLOCK), F(LEGSTR), F(AGIL), F(ARMSTR), F(KICKACC),
      F(PBLOCK)}},
    {{79, 73, 83, 72, 76, 36, 58, 85, 58, 79, 64, 37, 71, 89, 52},
     {STR, SPD, HANDS, TKLING, PASSCOVER},
     {F(QU), F(RUSH), F(PASSACC), F(RBLOCK), F(LEGSTR), F(AGIL), F(ARMSTR), F(KICKACC), F(PASSRUSH),
      F(PBLOCK)}},
    {{77, 78, 81, 70, 73, 33, 61, 87, 54, 76, 67, 32, 73, 86, 54},
     {STR, SPD, HANDS, TKLING, PASSCOVER},
     {F(QU), F(RUSH), F(PASSACC), F(RBLOCK), F(LEGSTR), F(AGIL), F(ARMSTR), F(KICKACC), F(PASSRUSH),
      F(PBLOCK)}},
    {{84, 68, 86, 77, 79, 43, 53, 83, 61, 82, 61, 31, 64, 92, 43},
     {SPD, HANDS, TKLING, AGIL, PASSCOVER},
     {F(QU), F(STR), F(RUSH), F(PASSACC), F(RBLOCK), F(LEGSTR), F(ARMSTR), F(KICKACC), F(PASSRUSH),
      F(PBLOCK)}},
    {{71, 36, 72, 54, 38, 46, 12, 26, 88, 79, 53, 86, 11, 16, 18},
     {QU, SPD, LEGSTR, AGIL, KICKACC},
     {F(STR), F(HANDS), F(RUSH), F(PASSACC), F(RBLOCK), F(TKLING), F(ARMSTR), F(PASSRUSH),
      F(PASSCOVER), F(PBLOCK)}},
    {{56, 44, 52, 64, 42, 57, 29, 44, 89, 72, 71, 82, 21, 22, 19},
     {QU, LEGSTR, AGIL, ARMSTR, KICKACC},
     {F(STR), F(SPD), F(HANDS), F(RUSH), F(PASSACC), F(RBLOCK), F(TKLING), F(PASSRUSH),
      F(PASSCOVER), F(PBLOCK)}},
}};

RatingBinFileInfo RatingBinFile(RatingBinSide side) {
  if (side == RatingBinSide::kOffense) {
    return {"game/data/OFFBIN.DAT", "game/data/offbin.dat", kOffenseOrderings,
            size_t{kRatingBinRows} * kOffenseOrderings * kBlockSize};
  }
  return {"game/data/DEFBIN.DAT", "game/data/defbin.dat", kDefenseOrderings,
          size_t{kRatingBinRows} * kDefenseOrderings * kBlockSize};
}

// Rotates left: slot p takes entry (p + ordering) mod 25, so offence ordering 1 starts 50, 51, 20
// and ends with 10 in slot 24.
std::array<uint8_t, kRatingBinPositions> RatingBinOrdering(RatingBinSide side, int ordering) {
  // Nothing reads the orderings past the first; each is the first turned
  // round by its number of places.
  const auto& first = side == RatingBinSide::kOffense ? kOffenseOrdering : kDefenseOrdering;
  std::array<uint8_t, kRatingBinPositions> codes{};
  for (int p = 0; p < kRatingBinPositions; ++p) {
    codes[static_cast<size_t>(p)] =
        first[static_cast<size_t>((p + ordering) % kRatingBinPositions)];
  }
  return codes;
}

// Fills each cell with 36·atan(0.0325·v³)/1.5708, rounded by adding 0.5 and casting. The atan
// keeps every value between -36 and 36, so it fits an int8_t. The value falls from top to bottom
// of a row, and v falls as the row number rises.
RatingBinAdjustments BuildRatingBinAdjustments() {
  RatingBinAdjustments table{};
  for (int row = 0; row < kRatingBinRows; ++row) {
    double top = 8.5 - 0.5 * row;
    double a = 0;
    for (int p = kRatingBinPositions - 1; p >= 0; --p) {
      // An odd position keeps the value of the even one after it.
      if (p % 2 == 0) {
        // Row 0, slot 0: v = 8.5 and v³ = 614.1; atan(19.96) ≈ 1.521 gives a ≈ 34.85, stored as
        // 35. Row 0, slot 24: v = -3.5 gives a ≈ -21.74, and the cast of -21.24 stores -21.
        double v = top - 0.5 * p;
        double cube = 1.0 * v * v * v;
        a = 36.0 * std::atan(0.0325 * cube) / 1.5708;
      }
      table[static_cast<size_t>(row)][static_cast<size_t>(p)] = static_cast<int8_t>(a + 0.5);
    }
  }
  return table;
}

// Places each base value at its Rating index; entries of RatingValues outside kBinRatingOrder stay
// 0.
RatingValues GroupBaseRatings(int group) {
  RatingValues values{};
  const GroupRatingTable& t = kGroupRatingTables[static_cast<size_t>(group)];
  for (int i = 0; i < kBinRatings; ++i) {
    values[static_cast<size_t>(kBinRatingOrder[static_cast<size_t>(i)])] =
        t.base[static_cast<size_t>(i)];
  }
  return values;
}

void FillRatingBinRecord(RatingBinRecord& record, int adjustment, int group) {
  const GroupRatingTable& t = kGroupRatingTables[static_cast<size_t>(group)];
  RatingValues r = GroupBaseRatings(group);
  Rand15& rand = GameRand();

  // Splits the adjustment into a direction and a count of points, so the loop below can spend a
  // positive count either way.
  int sign = 1;
  int left = adjustment;
  if (left < 0) {
    sign = -1;
    left = -left;
  }
  auto key = [&](size_t k) -> int& { return r[static_cast<size_t>(t.keys[k])]; };
  auto keys_full = [&] {
    return std::all_of(t.keys.begin(), t.keys.end(),
                       [&](Rating k) { return r[static_cast<size_t>(k)] >= 100; });
  };
  // The points go round the key ratings; what a rating cannot take above
  // 100 goes on to the next.
  for (size_t k = 0; left > 0; k = (k + 1) % t.keys.size()) {
    // Only a rise is capped at 100. Once all five keys are full, the points left over have nowhere
    // to go, and without this break the loop would never end.
    if (sign > 0 && keys_full()) break;
    // The last step takes only the points left, so the keys together move by exactly the
    // adjustment unless the cap stops them.
    int step = std::min(rand.Below(5) + 4, left);
    int& value = key(k);
    value += sign * step;
    left -= step;
    // The overshoot goes back to the pool: a key at 97 given 6 goes to 103, is set to 100, and 3
    // points return to `left` for the next key.
    if (value > 100) {
      left += value - 100;
      value = 100;
    }
  }

  for (int entry : t.fluctuating) {
    // The direction is drawn before the position byte check, so that entry costs two draws like
    // every other entry.
    int direction = (rand.Below(65535) % 2 == 1) ? 1 : -1;
    // Skipping these draws would shift every later draw from the seed and change all the records
    // that follow.
    if (entry == kPositionByteEntry) {
      rand.Next();  // the draw of the position byte's change, which the writer overwrites
      continue;
    }
    int& value = r[static_cast<size_t>(entry)];
    // A value of 10 or less moves by Below(5) instead of Below(10).
    value += direction * (value <= 10 ? rand.Below(5) : rand.Below(10));
  }

  // Only the fifteen ratings are written; the caller sets `pos`.
  for (int i = 0; i < kBinRatings; ++i) {
    record.ratings[i] =
        static_cast<uint8_t>(r[static_cast<size_t>(kBinRatingOrder[static_cast<size_t>(i)])]);
  }
}

// Records are laid out row by row, each row's orderings in turn, 25 slots each, at 16 bytes a
// record. Offence row 1, ordering 0 therefore starts at 22 × 400 = 8,800 bytes.
std::vector<uint8_t> BuildRatingBinFile(RatingBinSide side,
                                        const RatingBinAdjustments& adjustments) {
  RatingBinFileInfo info = RatingBinFile(side);
  std::vector<uint8_t> bytes(info.size);
  size_t offset = 0;
  for (int row = 0; row < kRatingBinRows; ++row) {
    for (int ordering = 0; ordering < info.orderings; ++ordering) {
      auto codes = RatingBinOrdering(side, ordering);
      for (int p = 0; p < kRatingBinPositions; ++p) {
        RatingBinRecord record;
        record.pos = codes[static_cast<size_t>(p)];
        // The adjustment follows the slot, not the code, so a code gets a different change in each
        // ordering it rotates through.
        FillRatingBinRecord(record, adjustments[static_cast<size_t>(row)][static_cast<size_t>(p)],
                            record.pos / 10);
        WriteRecord(std::span<uint8_t>(bytes), offset, record);
        offset += sizeof record;
      }
    }
  }
  return bytes;
}

bool RegenerateRatingBins(int32_t seed, std::string* error) {
  RatingBinAdjustments adjustments = BuildRatingBinAdjustments();
  // The adjustment table draws nothing, so only the files below depend on the seed. Building
  // offence before defence fixes which draws each file gets.
  GameRand().Seed(static_cast<uint32_t>(seed));
  SetRandomSeed(seed);
  std::vector<uint8_t> offense = BuildRatingBinFile(RatingBinSide::kOffense, adjustments);
  std::vector<uint8_t> defense = BuildRatingBinFile(RatingBinSide::kDefense, adjustments);

  // Each Stage runs only if the one before it succeeded, and Commit runs only when both are
  // staged.
  StagedFileSet staged;
  return staged.Stage(ResolveGamePath(RatingBinFile(RatingBinSide::kOffense).write_path), offense,
                      error) &&
         staged.Stage(ResolveGamePath(RatingBinFile(RatingBinSide::kDefense).write_path), defense,
                      error) &&
         staged.Commit(error);
}

bool ReadRatingBinBlock(RatingBinSide side, int row, RatingBinBlock& out, std::string* error) {
  RatingBinFileInfo info = RatingBinFile(side);
  // The row is checked before the file is opened, so a bad row is refused without any read.
  if (row < 0 || row >= kRatingBinRows) {
    if (error) {
      *error = ResolveGamePath(info.read_path).string() + ": no strength row " +
               std::to_string(row) + " (rows are 0 to " + std::to_string(kRatingBinRows - 1) + ")";
    }
    return false;
  }
  std::vector<uint8_t> bytes;
  // The read is capped at the expected size; the check below also refuses a shorter file.
  if (!ReadFileUpTo(info.read_path, info.size, bytes, error)) return false;
  if (bytes.size() != info.size) {
    if (error) {
      *error = ResolveGamePath(info.read_path).string() + ": is " + std::to_string(bytes.size()) +
               " bytes, expected " + std::to_string(info.size);
    }
    return false;
  }
  // Ordering 0 is the first block of its row. For defence row 3 that is 3 × 5 × 400 = 6,000 bytes
  // in.
  size_t offset = static_cast<size_t>(row) * static_cast<size_t>(info.orderings) * kBlockSize;
  std::memcpy(out.data(), bytes.data() + offset, kBlockSize);
  return true;
}

// Goes by rating name through kBinRatingOrder because the bin and player layouts order STR and SPD
// differently.
void CopyRatingBinRecord(const RatingBinRecord& record, PlayerRecord& player) {
  player.pos = record.pos;
  for (int i = 0; i < kBinRatings; ++i) {
    player.RatingByte(kBinRatingOrder[static_cast<size_t>(i)]) = record.ratings[i];
  }
}

}  // namespace hm
