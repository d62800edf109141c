/*
 * Checks the free agent pool: how many entries of each position group are filled and how many runs
 * they form, which entry a released player takes, and releasing into the working league's pool
 * file. The in-memory cases work on a pool from EmptyPool seeded with MakePlayer records. The file
 * cases go through ReleaseToFreeAgentPool, which must clear the player's contract, and must leave
 * both the caller's record and the pool file as they were when its rewrite fails.
 */
#include "league/free_agent_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "league/player_valuation.h"
#include "tests/league/game_root_fixture.h"
#include "tests/league/roster_fixture.h"

namespace hm {
namespace {

constexpr int kFirstKickerEntry = 238;  // the kickers' six entries of a generated pool
constexpr int kKickerPos = 130;

// Every contract field gets a nonzero value, so the tests can see release clear each one; the file
// test reads the rating back from ratings[5].
PlayerRecord Kicker(int rating, int num = 4) {
  PlayerRecord p = MakePlayer(kKickerPos, rating, num);
  p.fatigue = 30;
  p.status = 0x40000001u;
  p.salary = 900;
  p.bonus = 100;
  p.contract_years = 4;
  p.contract_counted = 2;
  return p;
}

TEST(FreeAgentPoolTest, CountsAvailablePlayersAndRuns) {
  auto pool = EmptyPool();
  // Quarterback entries 0-3 and 5-6 taken, 4 free; a halfback sits in entry
  // 10 and another quarterback after him.
  for (int i : {0, 1, 2, 3, 5, 6, 11}) (*pool)[i] = MakePlayer(0, 50, 7);
  (*pool)[10] = MakePlayer(10, 50, 8);
  // Seven quarterbacks are filled, so available[0] is 7, yet runs[0] is only 1 although they lie
  // in three stretches; group 13 holds no one, so both counts are 0.
  GroupCounts available = CountFreeAgentsByGroup(*pool);
  GroupCounts runs = CountFreeAgentsByGroupRuns(*pool);
  EXPECT_EQ(available[0], 7);
  EXPECT_EQ(runs[0], 1);  // the run after the halfback
  EXPECT_EQ(available[1], 1);
  EXPECT_EQ(runs[1], 1);
  EXPECT_EQ(available[13], 0);
  EXPECT_EQ(runs[13], 0);
}

TEST(FreeAgentPoolTest, WhereAReleasedPlayerGoes) {
  struct Case {
    const char* name;
    std::vector<int> kickers;  // ratings of the six kicker entries, 0 = a free slot
    int released;
    int entry;  // -1: he leaves the league
  };
  // In the second case the released 65 takes entry 1, the 60 and the first rated below him, not
  // entry 4, the 30; in the third a 30 finds no one strictly below him, so the other 30 is not
  // replaced.
  const Case cases[] = {
      {"room: the first free slot of the group", {50, 0, 0, 0, 0, 0}, 40, kFirstKickerEntry + 1},
      {"no room: the first one rated below him, not the weakest", {80, 60, 40, 90, 30, 70}, 65,
       kFirstKickerEntry + 1},
      {"no room and nobody weaker", {80, 60, 40, 90, 30, 70}, 30, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pool = EmptyPool();
    for (int k = 0; k < 6; ++k) {
      if (c.kickers[k] != 0) (*pool)[kFirstKickerEntry + k] = MakePlayer(kKickerPos, c.kickers[k], 9);
    }
    PlayerRecord p = Kicker(c.released);
    EXPECT_EQ(FindFreeAgentPoolEntry(*pool, p, CountFreeAgentsByGroup(*pool)), c.entry);
    auto before = std::make_unique<PlayerPoolFile>(*pool);
    // A placed release must rewrite exactly the chosen entry, and a player who leaves the league
    // must change nothing; the byte compare checks every entry of the pool.
    EXPECT_EQ(ReleaseIntoPool(*pool, p), c.entry >= 0);
    for (int i = 0; i < kPoolPlayers; ++i) {
      bool changed = std::memcmp(&(*pool)[i], &(*before)[i], sizeof(PlayerRecord)) != 0;
      EXPECT_EQ(changed, i == c.entry) << i;
    }
  }
}

class FreeAgentFileTest : public GameRootTest {
 protected:
  void SetUp() override {
    GameRootTest::SetUp();
    auto teams = std::make_unique<TeamFile>();
    // The league starts with an empty team file and an empty pool, so a released kicker lands in
    // the first kicker entry.
    WriteWorkingLeague(*teams, *EmptyPool());
  }
};

TEST_F(FreeAgentFileTest, ReleaseClearsHisContractAndPlacesHim) {
  PlayerRecord p = Kicker(70);
  ASSERT_EQ(ReleaseToFreeAgentPool(p), PoolRelease::kPlaced);
  auto pool = ReadWorkingPool();
  for (const PlayerRecord* r : {&p, &(*pool)[kFirstKickerEntry]}) {
    EXPECT_EQ(r->num, 0);
    EXPECT_EQ(r->fatigue, 0);
    EXPECT_EQ(r->status.Get(), 0u);
    EXPECT_EQ(r->salary.Get(), 0);
    EXPECT_EQ(r->bonus.Get(), 0);
    EXPECT_EQ(r->contract_years, 0);
    EXPECT_EQ(r->contract_counted, 0);
    EXPECT_EQ(r->pos, kKickerPos);
    EXPECT_EQ(r->ratings[5], 70);
  }
}

TEST_F(FreeAgentFileTest, AFailedRewriteChangesNothing) {
  auto before = ReadWorkingPool();
  // Every write step passes except the rename, so the rewrite fails only at its last step.
  SetAtomicWriteHook([](const std::filesystem::path&, const char* step) {
    return std::strcmp(step, "rename") != 0;
  });
  PlayerRecord p = Kicker(70);
  std::string error;
  EXPECT_EQ(ReleaseToFreeAgentPool(p, &error), PoolRelease::kFailed);
  EXPECT_NE(error.find("Free Agent Pool Filename not known!"), std::string::npos) << error;
  EXPECT_NE(error.find("TMP_LGE.FAP"), std::string::npos) << error;
  EXPECT_EQ(p.salary.Get(), 900);  // the caller's record is as it was
  EXPECT_EQ(std::memcmp(ReadWorkingPool().get(), before.get(), sizeof(PlayerPoolFile)), 0);
}

}  // namespace
}  // namespace hm
