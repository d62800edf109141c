/*
 * Tests the generation of the draft and free-agent player pools and the random helpers it uses.
 * The draft quotas, percent draws, college adjustments, strength classes and rating fills are run
 * from a reseeded game generator. They are judged by their ranges and by how often each outcome
 * comes up. The fixture points the global league block's paths at a league being created under the
 * game root and writes a surname list. GeneratePlayerPools and GeneratePlayerPool are then checked
 * for the files they write, for identical bytes under one seed, and for writing nothing when a
 * write or the surname list fails.
 */
#include "league/player_pools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/random.h"
#include "league/rating_bins.h"
#include "league/record_file.h"
#include "tests/league/file_bytes.h"
#include "tests/league/game_root_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using ByteVector = std::vector<uint8_t>;

// Seeds both the game generator and the random seed the generation code reads. The tests reseed
// before each run so that results repeat.
void Seed(int32_t seed) {
  GameRand().Seed(static_cast<uint32_t>(seed));
  SetRandomSeed(seed);
}

TEST(DraftPoolQuotasTest, AlwaysFillTheDraft) {
  bool raised = false;
  bool lowered = false;
  for (int32_t seed = 0; seed < 3000; ++seed) {
    Seed(seed);
    // A copy of the generator, taken before DraftPoolQuotas runs, replays its draws: one per
    // group, below 26 for group 5, below 6 for groups 13 and up, and below 21 otherwise. Where the
    // sum of these draws plus 140 is below or above kPoolPlayers, the quotas must be walked up or
    // down.
    Rand15 before = GameRand();
    PoolQuotas q = DraftPoolQuotas();
    int drawn = 0;
    for (int g = 0; g < kPositionGroups; ++g) drawn += before.Below(g == 5 ? 26 : g >= 13 ? 6 : 21);
    raised |= drawn + 140 < kPoolPlayers;
    lowered |= drawn + 140 > kPoolPlayers;

    int sum = 0;
    for (int g = 0; g < kPositionGroups; ++g) {
      sum += q[g];
      EXPECT_GE(q[g], g >= 13 ? 5 : 4) << "seed " << seed << " group " << g;
      EXPECT_LE(q[g], 35) << "seed " << seed << " group " << g;
    }
    // However the quotas were drawn, they add up to kPoolPlayers, and each group gets at least 4
    // (5 for groups 13 and up) and at most 35.
    ASSERT_EQ(sum, kPoolPlayers) << "seed " << seed;
  }
  EXPECT_TRUE(raised && lowered) << "both the raising and the lowering walk ran";
}

TEST(RandomPercentTest, RunsFromOneToAHundred) {
  Seed(11);
  std::set<int> seen;
  // 5000 draws are enough to see all 100 values. The set's ends show the range is 1 to 100, not 0
  // to 99.
  for (int i = 0; i < 5000; ++i) seen.insert(RandomPercent());
  EXPECT_EQ(seen.size(), 100u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 100);
}

// Players of every rating 50 from each college class: how many are raised,
// kept or cut, and how far a raise or a cut goes.
TEST(AdjustRatingsByCollegeTest, TheCollegeClassSetsTheChancesAndTheRaise) {
  struct Case {
    int college;
    int raise_percent, keep_percent;  // of the draws
    int highest;                      // 50 raised by the class's most
  };
  // Take college 80: 10% of players are raised, 50% kept and the other 40% cut, and no raised
  // rating goes above 60.
  const Case cases[] = {{80, 10, 50, 60}, {60, 20, 60, 55}, {20, 10, 60, 53}};
  constexpr int kPlayers = 4000;
  for (const Case& c : cases) {
    Seed(3);
    int raised = 0, cut = 0;
    for (int n = 0; n < kPlayers; ++n) {
      PlayerRecord p{};
      p.college = uint8_t(c.college);
      std::fill(std::begin(p.ratings), std::end(p.ratings), uint8_t(50));
      AdjustRatingsByCollege(p);
      // The min and max skip the first two ratings, so only ratings from index 2 on are judged.
      const auto [low, high] = std::minmax_element(std::begin(p.ratings) + 2, std::end(p.ratings));
      if (*high > 50) {
        ++raised;
        EXPECT_GE(*low, 50);
        EXPECT_LE(*high, c.highest) << c.college;
      } else if (*low < 50) {
        ++cut;
        // A 15 percent cut of 50 is 7.5, so a cut rating must stay at 43 or more.
        EXPECT_GE(*low, 43) << c.college;  // 15 percent at most
      }
    }
    const int cut_percent = 100 - c.raise_percent - c.keep_percent;
    // Tolerances of 2.5 and 3 points on 4000 players absorb sampling noise.
    EXPECT_NEAR(raised * 100.0 / kPlayers, c.raise_percent, 2.5) << c.college;
    EXPECT_NEAR(cut * 100.0 / kPlayers, cut_percent, 3.0) << c.college;
  }
}

TEST(AdjustRatingsByCollegeTest, NoRatingPassesAHundredAndAnEmptySlotIsLeftAlone) {
  Seed(5);
  for (int n = 0; n < 500; ++n) {
    PlayerRecord p{};
    p.college = 80;
    // All ratings start at 100 under college 80, the class with the highest raise, so any raise
    // would have to be capped.
    std::fill(std::begin(p.ratings), std::end(p.ratings), uint8_t(100));
    AdjustRatingsByCollege(p);
    EXPECT_LE(*std::max_element(std::begin(p.ratings), std::end(p.ratings)), 100);
  }
  PlayerRecord empty{};
  empty.pos = kEmptySlot;
  std::fill(std::begin(empty.ratings), std::end(empty.ratings), uint8_t(50));
  // An unchanged generator state shows that an empty slot uses no draws, not only that its ratings
  // are kept.
  const uint32_t state = GameRand().State();
  AdjustRatingsByCollege(empty);
  EXPECT_EQ(GameRand().State(), state);
  EXPECT_TRUE(std::all_of(std::begin(empty.ratings), std::end(empty.ratings), [](uint8_t r) { return r == 50; }));
}

TEST(PoolStrengthAdjustmentTest, ClassesByStrength) {
  struct Case {
    int strength;
    int low, high;
  };
  // Strength 0-10 gives -14..0, 11-25 gives 0..7, 26-40 gives 8..17 and 41-50 gives 12..26. Each
  // class is tested at both of its edges.
  const Case cases[] = {{0, -14, 0}, {1, -14, 0}, {10, -14, 0}, {11, 0, 7},  {25, 0, 7},
                        {26, 8, 17}, {40, 8, 17}, {41, 12, 26}, {50, 12, 26}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int32_t seed = 0; seed < 400; ++seed) {
      Seed(seed);
      int a = PoolStrengthAdjustment(c.strength);
      EXPECT_GE(a, c.low) << c.strength;
      EXPECT_LE(a, c.high) << c.strength;
      seen.insert(a);
    }
    // 400 seeds must produce every value in the class, so the whole range is reachable and not
    // merely bounded.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low + 1)) << c.strength;
  }
  // A draw of 0 is the lowest class, drawn afresh: the same draws as 1.
  for (int32_t seed = 0; seed < 50; ++seed) {
    Seed(seed);
    int zero = PoolStrengthAdjustment(0);
    int after_zero = GameRand().Next();
    Seed(seed);
    EXPECT_EQ(zero, PoolStrengthAdjustment(1));
    // The draw after strength 0 matches the one after strength 1, so the generator ends in the
    // same place.
    EXPECT_EQ(after_zero, GameRand().Next());
  }
}

TEST(FillPoolPlayerRatingsTest, AdjustmentGoesToTheKeyRatings) {
  // The key ratings gain exactly the adjustment whatever points move among
  // them; fluctuating ratings move by +1 to -6; the rest keep their base.
  for (int group = 0; group < kPositionGroups; ++group) {
    const GroupRatingTable& table = kGroupRatingTables[group];
    const RatingValues base = GroupBaseRatings(group);
    for (int adjustment : {-14, -5, 0, 7, 17, 26}) {
      for (int32_t seed = 0; seed < 20; ++seed) {
        // The seed changes with both the repetition and the group, so each combination sees
        // different draws.
        Seed(seed * 31 + group);
        PlayerRecord p;
        FillPoolPlayerRatings(p, adjustment, group);
        SCOPED_TRACE("group " + std::to_string(group) + " adjustment " +
                     std::to_string(adjustment));
        int gain = 0;
        // `checked` marks the ratings judged by the key and fluctuating loops. Every other rating
        // in kBinRatingOrder must keep the group's base value.
        std::array<bool, kRatingCount> checked{};
        for (Rating k : table.keys) {
          checked[static_cast<size_t>(k)] = true;
          EXPECT_LE(p.RatingByte(k), 100);
          gain += p.RatingByte(k) - base[static_cast<size_t>(k)];
        }
        EXPECT_EQ(gain, adjustment);
        for (int f : table.fluctuating) {
          // Entries equal to kPositionByteEntry are skipped.
          if (f == kPositionByteEntry) continue;
          checked[static_cast<size_t>(f)] = true;
          int change = p.ratings[f] - base[static_cast<size_t>(f)];
          EXPECT_TRUE(change >= -6 && change <= 1) << change;
        }
        for (Rating r : kBinRatingOrder) {
          if (!checked[static_cast<size_t>(r)]) {
            EXPECT_EQ(p.RatingByte(r), base[static_cast<size_t>(r)]);
          }
        }
      }
    }
  }
}

// A league being created as NEWLG, and a surname list "S000" to "S339".
class PlayerPoolsTest : public GameRootTest {
 protected:
  // Each test starts with 340 surnames and with the base, draft and free-agent paths set as for a
  // league being created.
  void SetUp() override {
    GameRootTest::SetUp();
    WriteSurnames(340);
    g_league.block.SetPath(LeaguePath::kBase, "game/data/NEWLG");
    g_league.block.SetPath(LeaguePath::kDp0, "game/data/NEWLG.DP0");
    g_league.block.SetPath(LeaguePath::kFap, "game/data/NEWLG.FAP");
  }

  // Each name is four characters ("S000", "S001", ...) followed by a NUL. The list is written as
  // playrnam.gpk in the data folder.
  void WriteSurnames(int count) {
    ByteVector names;
    for (int i = 0; i < count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "S%03d", i);
      names.insert(names.end(), name, name + 4);
      names.push_back(0);
    }
    WriteFileBytes(Data() / "playrnam.gpk", names);
  }

  std::unique_ptr<PlayerPoolFile> ReadPool(const std::string& name) {
    auto pool = std::make_unique<PlayerPoolFile>();
    std::string error;
    EXPECT_TRUE(ReadLeagueFile("game/data/" + name, *pool, &error)) << error;
    return pool;
  }

  // A sorted listing lets tests compare the exact set of files left in the data folder.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Data()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// What every generated pool player has, whatever the pool.
void CheckPoolPlayer(const PlayerRecord& p, size_t index) {
  SCOPED_TRACE("player " + std::to_string(index));
  // Pool players have no jersey number and no draft pick yet. Their position is a group code, a
  // multiple of 10.
  EXPECT_EQ(p.num, 0);
  EXPECT_EQ(p.pos % 10, 0);
  EXPECT_LT(p.Group(), kPositionGroups);
  EXPECT_EQ(p.draft_pick.Get(), 0);
  EXPECT_EQ(p.health, 100);
  EXPECT_LE(p.status.Get(), 100u);
  EXPECT_GE(p.pot, -10);
  EXPECT_LE(p.pot, 30);
  EXPECT_LE(p.college, 88);
  EXPECT_LT(p.face.Get(), 6 * 4096);
  for (int r = 0; r < kRatingCount; ++r) EXPECT_LE(p.ratings[r], 100) << "rating " << r;
  EXPECT_GE(p.RatingByte(Rating::kDur), 1);
  for (int k = 0; k < kRatingCount; ++k) {
    EXPECT_EQ(p.adjustment[k], 0);
    EXPECT_EQ(p.reduction[k], 0);
  }
  std::string name = p.name.Str();
  // A name is an initial, '.', and a listed surname, as in "B.S123", 6 characters. The initial
  // runs from A to W without I, Q, U and V, and the surname index stays below kPoolNameSurnames.
  ASSERT_EQ(name.size(), 6u) << name;
  EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'W' &&
              std::string("IQUV").find(name[0]) == std::string::npos)
      << name;
  EXPECT_EQ(name[1], '.');
  EXPECT_EQ(name[2], 'S');
  EXPECT_LT(std::stoi(name.substr(3)), kPoolNameSurnames) << name;
}

TEST_F(PlayerPoolsTest, CreationWritesBothPoolsOfTheNewLeague) {
  // The seeds include a negative one. Each run reseeds the game generator and also passes the seed
  // to GeneratePlayerPools.
  for (int32_t seed : {1, 77, 4242, 90001, -5}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    GameRand().Seed(static_cast<uint32_t>(seed));
    std::string error;
    ASSERT_TRUE(GeneratePlayerPools(seed, &error)) << error;
    // Creation writes the two pools next to the surname list and no other file.
    EXPECT_EQ(Files(), (std::vector<std::string>{"NEWLG.DP0", "NEWLG.FAP", "playrnam.gpk"}));

    auto draft = ReadPool("NEWLG.DP0");
    std::array<int, kPositionGroups> groups{};
    for (size_t i = 0; i < draft->size(); ++i) {
      const PlayerRecord& p = (*draft)[i];
      CheckPoolPlayer(p, i);
      ++groups[p.Group()];
      EXPECT_EQ(p.pro, 0);
      EXPECT_TRUE(p.age >= 21 && p.age <= 24) << int(p.age);
      if (i > 0) {
        // Draft prospects are ordered by their status word, the pool rating, from the highest
        // down.
        EXPECT_LE(p.status.Get(), (*draft)[i - 1].status.Get()) << "best first, at " << i;
      }
    }
    for (int g = 0; g < kPositionGroups; ++g) {
      EXPECT_GE(groups[g], 4);
      EXPECT_LE(groups[g], 35);
    }

    auto free_agents = ReadPool("NEWLG.FAP");
    groups = {};
    for (size_t i = 0; i < free_agents->size(); ++i) {
      const PlayerRecord& p = (*free_agents)[i];
      CheckPoolPlayer(p, i);
      ++groups[p.Group()];
      EXPECT_TRUE(p.pro >= 1 && p.pro <= 7) << int(p.pro);
      // Free agents have 1 to 7 pro years and are aged 21-24 plus those years, so 3 pro years
      // means an age of 24 to 27.
      EXPECT_TRUE(p.age >= p.pro + 21 && p.age <= p.pro + 24) << int(p.age);
      if (i > 0) {
        // Free agents are ordered by position code, so each group's players are together.
        EXPECT_GE(p.pos, (*free_agents)[i - 1].pos) << "group order, at " << i;
      }
    }
    // Free-agent groups match their quotas exactly, while draft groups only have to stay within
    // 4..35.
    for (int g = 0; g < kPositionGroups; ++g) EXPECT_EQ(groups[g], FreeAgentPoolQuotas()[g]);
  }
}

TEST_F(PlayerPoolsTest, TheSameSeedGivesTheSameBytes) {
  std::string error;
  Seed(31337);
  ASSERT_TRUE(GeneratePlayerPools(31337, &error)) << error;
  // Keeps one run's bytes. A different seed must change the draft, and the first seed again must
  // reproduce both files byte for byte.
  ByteVector draft = ReadFileBytes(Data() / "NEWLG.DP0");
  ByteVector free_agents = ReadFileBytes(Data() / "NEWLG.FAP");
  Seed(31338);
  ASSERT_TRUE(GeneratePlayerPools(31338, &error)) << error;
  EXPECT_NE(ReadFileBytes(Data() / "NEWLG.DP0"), draft);
  Seed(31337);
  ASSERT_TRUE(GeneratePlayerPools(31337, &error)) << error;
  EXPECT_EQ(ReadFileBytes(Data() / "NEWLG.DP0"), draft);
  EXPECT_EQ(ReadFileBytes(Data() / "NEWLG.FAP"), free_agents);
}

TEST_F(PlayerPoolsTest, ANewDraftPoolDuringPlayReplacesOnlyTheWorkingCopy) {
  // The saved draft holds 3s and the working copy 4s. With the DP0 path on the working copy, only
  // the working copy may change.
  const ByteVector saved(kPoolFileSize, 3);
  WriteFileBytes(Data() / "NEWLG.DP0", saved);
  WriteFileBytes(Data() / "TMP_LGE.DP0", ByteVector(kPoolFileSize, 4));
  g_league.block.SetPath(LeaguePath::kDp0, "game/data/TMP_LGE.DP0");
  g_league.block.SetPath(LeaguePath::kFap, "game/data/TMP_LGE.FAP");

  std::string error;
  ASSERT_TRUE(GeneratePlayerPool(PoolKind::kDraft, &error)) << error;
  EXPECT_EQ(ReadFileBytes(Data() / "NEWLG.DP0"), saved);
  auto pool = ReadPool("TMP_LGE.DP0");
  for (size_t i = 0; i < pool->size(); ++i) CheckPoolPlayer((*pool)[i], i);
  // No free-agent file appears, so a draft-only generation writes just the draft.
  EXPECT_EQ(Files(), (std::vector<std::string>{"NEWLG.DP0", "TMP_LGE.DP0", "playrnam.gpk"}));
}

TEST_F(PlayerPoolsTest, AFailureWritesNeitherPool) {
  const ByteVector old_draft(kPoolFileSize, 9);
  WriteFileBytes(Data() / "NEWLG.DP0", old_draft);
  // The hook fails the "write" step for any target whose file name contains "FAP", and lets every
  // other step through.
  SetAtomicWriteHook([](const fs::path& target, const char* step) {
    return !(target.filename().string().find("FAP") != std::string::npos &&
             std::string(step) == "write");
  });
  std::string error;
  EXPECT_FALSE(GeneratePlayerPools(8, &error));
  EXPECT_NE(error.find("NEWLG.FAP"), std::string::npos) << error;
  // The draft file keeps its old bytes, and no new file or leftover appears.
  EXPECT_EQ(ReadFileBytes(Data() / "NEWLG.DP0"), old_draft);
  EXPECT_EQ(Files(), (std::vector<std::string>{"NEWLG.DP0", "playrnam.gpk"}));
}

TEST_F(PlayerPoolsTest, NamesNeedTheSurnameList) {
  std::string error;
  // 334 surnames are too few, and the error reports the count it found.
  WriteSurnames(334);
  EXPECT_FALSE(GeneratePlayerPools(1, &error));
  EXPECT_NE(error.find("334 surnames"), std::string::npos) << error;

  fs::remove(Data() / "playrnam.gpk");
  EXPECT_FALSE(GeneratePlayerPool(PoolKind::kFreeAgent, &error));
  EXPECT_NE(error.find("playrnam.gpk"), std::string::npos) << error;
  // The data folder is empty, so the failed generation wrote nothing.
  EXPECT_TRUE(fs::is_empty(Data()));
}

}  // namespace
}  // namespace hm
