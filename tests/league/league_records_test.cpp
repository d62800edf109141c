/*
 * Pins the byte layout of the league's fixed-size records and files, and checks the accessors that
 * decode their packed fields. Each record is filled with known values, copied raw into bytes,
 * checked at chosen offsets, and read back through ReadRecord to the same bytes. The file tests
 * write whole league files under the game root fixture and read them back at their exact sizes.
 * The remaining tests trace how the code computes adjusted and shown ratings, the status word's
 * injury slots, coach name codes, roster counts and the block's path slots from those bytes.
 */
#include "league/league_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "framework/game_path.h"
#include "league/record_file.h"
#include "tests/league/game_root_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// Copies the object's representation as it is, padding included, so the result shows exactly where
// each field lands.
template <typename T>
std::vector<uint8_t> BytesOf(const T& record) {
  std::vector<uint8_t> bytes(sizeof(T));
  std::memcpy(bytes.data(), &record, sizeof(T));
  return bytes;
}

// Parses the bytes from offset 0 into a new record and turns that record back into bytes. Equality
// with the input then proves ReadRecord puts every byte into the field it came from. The record is
// made on the heap because the block alone is 26316 bytes.
template <typename T>
std::vector<uint8_t> ReadBack(const std::vector<uint8_t>& bytes) {
  auto record = std::make_unique<T>();
  EXPECT_TRUE(ReadRecord(std::span<const uint8_t>(bytes), 0, *record));
  return BytesOf(*record);
}

// One record type under test: its expected size, its filled bytes, the offset/value pairs to
// check, and the read-back whose bytes must match.
struct RecordCase {
  const char* name;
  size_t size;
  std::vector<uint8_t> bytes;                        // a record with fields set
  std::vector<std::pair<size_t, uint8_t>> expected;  // where those fields must land
  std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> read_back;
};

// The values make byte order visible. The salary 1500 is 0x05DC and lands as DC 05 at 47-48. The
// face 0x8123 lands as 23 81 at 40-41, and pot -10 as byte 246 at 34.
PlayerRecord SamplePlayer() {
  PlayerRecord p;
  p.name.SetStr("J.SMITH");
  p.num = 12;
  p.pos = 42;
  p.pot = -10;
  p.face = 0x8123;
  p.salary = 1500;
  p.status = 0x80000001u;
  p.RatingByte(Rating::kPBlock) = 77;
  p.adjustment[0] = -3;
  p.reduction[16] = 9;
  p.composite[4] = -2;
  return p;
}

// The salary 250000 is 0x0003D090, so it is expected as 90 D0 03 00 at offsets 7-10. ties2 0x0102
// is expected as 02 01 at 33-34.
CoachRecord SampleCoach() {
  CoachRecord c;
  c.initial = 0x83;
  c.side = 1;
  c.salary = 250000;
  c.employed = 1;
  c.ties2 = 0x0102;
  c.philosophy = 4;
  c.rating2 = 9;
  return c;
}

TEST(LeagueRecordsTest, RecordsHaveTheirFileLayout) {
  TeamRecord team;
  // 0xFF at the team's first two bytes and a player in slot 79 test both ends of the record. Since
  // 9534 = 94 + 80 × 118, slot 79's last byte is the record's last, 9533.
  team.reserved[0] = team.reserved[1] = 0xFF;
  team.defense_coach = SampleCoach();
  team.players[79] = SamplePlayer();
  GMRecord gm;
  gm.salary = 750;
  gm.rank = 3;
  gm.name.SetStr("K.JONES");
  LeagueHeader header;
  header.user_club = 7;
  header.gm_name.SetStr("PAT");
  header.week = 4;
  // trophies 0x00010203 is expected little-endian as 03 02 01 at 100-102, and last_event_code
  // 0x1234 as 34 12 at 104-105.
  header.trophies = 0x00010203u;
  header.last_event_code = 0x1234;
  auto block = std::make_unique<LeagueBlock>();
  block->header = header;
  block->music_volume = 8;
  block->pre_game_state = 2;
  // The base path starts at 12144, so the final 'A' of "game/data/ALPHA", at index 14, lands at
  // 12158.
  block->SetPath(LeaguePath::kBase, "game/data/ALPHA");
  for (int k = 0; k < 4; ++k) block->UserCoachStyle(k) = static_cast<uint8_t>(0xA0 + k);

  // Slot 79 starts 94 + 79 × 118 = 9416 bytes into the team. Its number and position then sit at
  // +30 and +31, as in the player case.
  const size_t last_player = 94 + 79 * 118;
  const RecordCase cases[] = {
      {"PlayerRecord", 118, BytesOf(SamplePlayer()),
       {{0, 'J'}, {30, 12}, {31, 42}, {34, 246}, {40, 0x23}, {41, 0x81}, {47, 0xDC}, {48, 0x05},
        {53, 0x01}, {56, 0x80}, {73, 77}, {74, 0xFD}, {107, 9}, {116, 0xFE}, {117, 0xFF}},
       ReadBack<PlayerRecord>},
      {"CoachRecord", 46, BytesOf(SampleCoach()),
       {{1, 0x83}, {2, 1}, {7, 0x90}, {8, 0xD0}, {9, 0x03}, {10, 0}, {21, 1}, {33, 0x02},
        {34, 0x01}, {35, 4}, {45, 9}},
       ReadBack<CoachRecord>},
      {"TeamRecord", 9534, BytesOf(team),
       {{0, 0xFF}, {1, 0xFF}, {48 + 1, 0x83}, {48 + 35, 4}, {last_player + 30, 12},
        {last_player + 31, 42}, {9533, 0xFF}},
       ReadBack<TeamRecord>},
      {"GMRecord", 54, BytesOf(gm), {{0, 0xEE}, {1, 0x02}, {3, 3}, {4, 'K'}}, ReadBack<GMRecord>},
      {"DraftOrder", 210, BytesOf(FirstDraftOrder()), {{0, 19}, {29, 5}, {30, 19}, {209, 5}},
       ReadBack<DraftOrder>},
      {"LeagueHeader", 106, BytesOf(header),
       {{5, 7}, {6, 'P'}, {92, 4}, {100, 0x03}, {101, 0x02}, {102, 0x01}, {104, 0x34}, {105, 0x12}},
       ReadBack<LeagueHeader>},
      {"LeagueBlock", 26316, BytesOf(*block),
       {{5, 7}, {12108, 8}, {12140, 2}, {12144, 'g'}, {12158, 'A'}, {12870, 0xA0}, {12871, 0xA1},
        {12872, 0xA2}, {12873, 0xA3}},
       ReadBack<LeagueBlock>},
  };
  // The size is asserted first so that indexing the expected offsets stays inside the vector.
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.bytes.size(), c.size);
    for (auto [offset, value] : c.expected) EXPECT_EQ(c.bytes[offset], value) << "offset " << offset;
    // The read-back must restore every byte, not only the offsets checked above.
    EXPECT_EQ(c.read_back(c.bytes), c.bytes);
  }
}

// Tests that create real files under the fixture's game root, root_.
class LeagueFileTest : public GameRootTest {
 protected:
  // Writes `value` as a whole file, checks its size on disk, reads it back,
  // and sees a file a byte short or a byte long refused with its name and
  // size, before the record read into is touched.
  template <typename T>
  void ExpectFileRoundTrip(const char* path, const T& value, size_t size) {
    SCOPED_TRACE(path);
    std::string error;
    ASSERT_TRUE(WriteLeagueFile(path, value, &error)) << error;
    EXPECT_EQ(fs::file_size(root_ / path), size);
    auto back = std::make_unique<T>();
    ASSERT_TRUE(ReadLeagueFile(path, *back, &error)) << error;
    EXPECT_EQ(std::memcmp(back.get(), &value, sizeof(T)), 0);

    for (const size_t wrong : {size - 1, size + 1}) {
      fs::resize_file(root_ / path, wrong);
      // Filling the record with 0xA5 before each bad read lets the check below tell whether
      // ReadLeagueFile wrote into it before refusing the size.
      std::memset(static_cast<void*>(back.get()), 0xA5, sizeof(T));
      EXPECT_FALSE(ReadLeagueFile(path, *back, &error));
      // For example, a team file cut short gives "<resolved path>: is 286019 bytes, expected
      // 286020".
      EXPECT_EQ(error, ResolveGamePath(path).string() + ": is " + std::to_string(wrong) + " bytes, expected " +
                           std::to_string(size));
      EXPECT_TRUE(std::all_of(reinterpret_cast<const uint8_t*>(back.get()),
                              reinterpret_cast<const uint8_t*>(back.get()) + sizeof(T),
                              [](uint8_t b) { return b == 0xA5; }));
    }
  }
};

TEST_F(LeagueFileTest, LeagueFilesRoundTripAtTheirSizes) {
  auto teams = std::make_unique<TeamFile>();
  // Each club c gets the sample player in its own slot c, so no two club records are alike. 286020
  // is 30 records of 9534 bytes.
  for (int c = 0; c < kClubCount; ++c) (*teams)[c].players[c] = SamplePlayer();
  ExpectFileRoundTrip("game/data/ALPHA.TMS", *teams, 286020);

  auto pool = std::make_unique<PlayerPoolFile>();
  (*pool)[249] = SamplePlayer();
  (*pool)[0].num = kFreePoolSlot;
  ExpectFileRoundTrip("game/data/ALPHA.FAP", *pool, 29500);
  // The draft pool has the same layout, so the same object is written under the DP0 extension.
  ExpectFileRoundTrip("game/data/ALPHA.DP0", *pool, 29500);

  GMFile gms;
  gms[29].name.SetStr("A.BAKER");
  // 1620 is 30 records of 54 bytes. Slot 29, the last, gets a name.
  ExpectFileRoundTrip("game/data/ALPHA.GMD", gms, 1620);
  ExpectFileRoundTrip("game/data/ALPHA.DOR", FirstDraftOrder(), 210);
}

TEST_F(LeagueFileTest, HeaderReadsFromACreatedAndASavedLeagueFile) {
  LeagueHeader header;
  header.league_kind = 2;
  header.user_club = 17;
  auto block = std::make_unique<LeagueBlock>();
  block->header = header;
  // The same header is written alone (106 bytes) and at the front of a whole block.
  // ReadLeagueHeader must accept both sizes.
  ASSERT_TRUE(WriteLeagueFile("game/data/NEW.LGE", header));
  ASSERT_TRUE(WriteLeagueFile("game/data/SAVED.LGE", *block));
  for (const char* path : {"game/data/NEW.LGE", "game/data/SAVED.LGE"}) {
    LeagueHeader back;
    std::string error;
    ASSERT_TRUE(ReadLeagueHeader(path, back, &error)) << error;
    EXPECT_EQ(back.user_club, 17);
    EXPECT_EQ(back.league_kind, 2);
  }
  // Any other size is a damaged file.
  fs::resize_file(root_ / "game/data/NEW.LGE", 105);
  LeagueHeader back;
  std::string error;
  EXPECT_FALSE(ReadLeagueHeader("game/data/NEW.LGE", back, &error));
  // The refusal must name the file.
  EXPECT_NE(error.find("NEW.LGE"), std::string::npos);
}

TEST(LeagueRecordsTest, AdjustedRatingsUseTheirOwnArrayOrder) {
  // Each rating with an adjustment meets its byte in the order SPD, AGIL, QU,
  // (none), (none), ARMSTR, LEGSTR, STR, RUSH, HANDS, RBLOCK, PBLOCK, TKLING,
  // PASSACC, KICKACC, PASSCOVER, PASSRUSH.
  PlayerRecord p;
  // Every rating starts at 50 and adjustment[k] holds k + 1, so the gain read back shows which
  // adjustment byte a rating uses. SPD gains 1 from adjustment[0] and ARMSTR gains 6 from
  // adjustment[5]. IQ and DUR gain 0.
  for (int k = 0; k < kRatingCount; ++k) {
    p.ratings[k] = 50;
    p.adjustment[k] = static_cast<int8_t>(k + 1);
  }
  const std::pair<Rating, int> order[] = {
      {Rating::kSpd, 1},     {Rating::kAgil, 2},    {Rating::kQu, 3},        {Rating::kArmStr, 6},
      {Rating::kLegStr, 7},  {Rating::kStr, 8},     {Rating::kRush, 9},      {Rating::kHands, 10},
      {Rating::kRBlock, 11}, {Rating::kPBlock, 12}, {Rating::kTkling, 13},   {Rating::kPassAcc, 14},
      {Rating::kKickAcc, 15}, {Rating::kPassCover, 16}, {Rating::kPassRush, 17},
      {Rating::kIq, 0},      {Rating::kDur, 0},
  };
  for (auto [rating, gain] : order) {
    EXPECT_EQ(AdjustedRating(p, rating), 50 + gain) << static_cast<int>(rating);
  }

  struct Case {
    int rating, adjustment, reduction, adjusted, shown;
  };
  // The adjusted value is rating + adjustment - reduction, for example 10 - 5 - 12 = -7. The shown
  // value clamps that result to 0..100.
  const Case cases[] = {
      {50, 5, 0, 55, 55},
      {10, -5, 12, -7, 0},  // never shown below 0
      {98, 5, 0, 103, 100},  // nor above 100
      {70, -2, 3, 65, 65},
  };
  for (const Case& c : cases) {
    // HANDS uses adjustment and reduction index 9, so each case rewrites only those bytes and the
    // HANDS rating.
    p.RatingByte(Rating::kHands) = static_cast<uint8_t>(c.rating);
    p.adjustment[9] = static_cast<int8_t>(c.adjustment);
    p.reduction[9] = static_cast<uint8_t>(c.reduction);
    EXPECT_EQ(AdjustedRating(p, Rating::kHands), c.adjusted);
    EXPECT_EQ(ShownRating(p, Rating::kHands), c.shown);
  }
}

TEST(LeagueRecordsTest, StatusWordAndCoachNameBits) {
  PlayerRecord p;
  p.status = (5u << 27) | (3u << 22) | 2u;  // current injury: kind 5, 3 weeks; flag bit 1
  EXPECT_TRUE(p.IsInjured());
  EXPECT_EQ(p.InjuryKind(0), 5);
  EXPECT_EQ(p.InjuryWeeks(0), 3);
  // Slot 2 uses bits 2-11 here: kind 31 and 31 weeks set all ten of them, giving 0xFFC. Slot 0's
  // bits 22-31 and flag bit 1 are kept, and SetInactive adds bit 0.
  p.SetInjury(2, 31, 31);
  p.SetInactive(true);
  EXPECT_EQ(p.status.Get(), (5u << 27) | (3u << 22) | 0xFFCu | 3u);
  // IsInjured looks at slot 0 alone: clearing slot 0 makes the player uninjured even though slot 2
  // still holds kind 31 for 31 weeks.
  p.SetInjury(0, 0, 0);
  EXPECT_FALSE(p.IsInjured());
  p.SetInjury(0, 0, 2);  // kind 0 is a real injury: weeks say whether a slot holds one
  EXPECT_TRUE(p.IsInjured());
  EXPECT_FALSE(p.HasInjury(1));
  EXPECT_EQ(p.InjuryKind(2), 31);
  EXPECT_TRUE(p.IsInactive());

  // pot is a signed byte, so the raw 246 reads as -10.
  const uint8_t pot_byte = 246;
  std::memcpy(&p.pot, &pot_byte, 1);
  EXPECT_EQ(p.pot, -10);

  struct Case {
    uint8_t code, surname;
    char initial;
    int surname_index;
  };
  // The code's low bits pick a letter counted from 'A': 3 gives 'D' and 25 gives 'Z'. Its top bit
  // adds 100 to the surname byte, so 0x83 with surname 7 gives 107.
  for (const Case& c : {Case{3, 7, 'D', 7}, Case{0x83, 7, 'D', 107}, Case{0x80 | 25, 0, 'Z', 100}}) {
    CoachRecord coach;
    coach.initial = c.code;
    coach.surname = c.surname;
    EXPECT_EQ(coach.Initial(), c.initial);
    EXPECT_EQ(coach.SurnameIndex(), c.surname_index);
  }
}

TEST(LeagueRecordsTest, PlayersAfterAGapAreCounted) {
  TeamRecord team;
  for (PlayerRecord& p : team.players) p.pos = kEmptySlot;
  // Empty slots lie between slots 0, 40 and 79, and all three players count, so counting goes on
  // past an empty slot.
  for (int slot : {0, 40, 79}) team.players[slot].pos = 12;
  EXPECT_EQ(PlayerCount(team), 3);
}

TEST(LeagueRecordsTest, PathsNeverReachTheCoachStyleBytes) {
  auto block = std::make_unique<LeagueBlock>();
  for (int k = 0; k < 4; ++k) block->UserCoachStyle(k) = static_cast<uint8_t>(k + 1);
  // A path of kPathCapacity - 1 characters still fits, which leaves room for the terminator; one
  // character more is refused.
  const std::string longest(kPathCapacity - 1, 'x');
  EXPECT_TRUE(block->SetPath(LeaguePath::kSrt, longest));
  EXPECT_EQ(block->Path(LeaguePath::kSrt), longest);
  EXPECT_FALSE(block->SetPath(LeaguePath::kSrt, longest + "x"));
  EXPECT_TRUE(block->SetPath(LeaguePath::kSrt, "game/data/TMP_LGE.SRT"));
  EXPECT_EQ(block->Path(LeaguePath::kSrt), "game/data/TMP_LGE.SRT");
  // The style bytes set before the longest path was written are unchanged, so a full path slot
  // stays within its capacity.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(block->UserCoachStyle(k), k + 1);
}

}  // namespace
}  // namespace hm
