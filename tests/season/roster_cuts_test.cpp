#include "season/roster_cuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "league/free_agent_pool.h"
#include "league/player_valuation.h"
#include "tests/league/game_root_fixture.h"
#include "tests/league/roster_fixture.h"

namespace hm {
namespace {

using G = PositionGroup;
constexpr int kCutClub = 5;

int RankSum(const TeamRecord& team, int slot) {
  return FillRankEntry(team.players[slot].Group(), slot, team).ratingSum;
}

class RosterCutTest : public GameRootTest {
 protected:
  // Club kCutClub gets a seeded roster of the make-up, every other club 53.
  void WriteLeague(const std::array<int, kPositionGroups>& makeUp, uint32_t seed = 7) {
    teams_ = std::make_unique<TeamFile>();
    for (int c = 0; c < kClubCount; ++c) GenerateRoster((*teams_)[c], seed + c, kRoster53);
    GenerateRoster(Club(), seed, makeUp);
    WriteWorkingLeague(*teams_, *EmptyPool());
  }
  TeamRecord& Club() { return (*teams_)[kCutClub]; }

  // Every player no longer on the roster must be in the pool, and none of
  // them may be stronger than a player his group kept.
  void ExpectWeakestCutIntoPool(const TeamRecord& before, const TeamRecord& after,
                                const PlayerPoolFile& pool) {
    for (int s = 0; s < kRosterSlots; ++s) {
      if (before.players[s].IsEmpty() || !after.players[s].IsEmpty()) continue;
      const PlayerRecord& cut = before.players[s];
      bool inPool = std::any_of(pool.begin(), pool.end(), [&](const PlayerRecord& e) {
        return e.name.Str() == cut.name.Str() && e.pos == cut.pos && e.num == 0;
      });
      EXPECT_TRUE(inPool) << cut.name.Str();
      for (int k = 0; k < kRosterSlots; ++k) {
        if (!after.players[k].IsEmpty() && after.players[k].Group() == cut.Group()) {
          EXPECT_LE(RankSum(before, s), RankSum(before, k)) << cut.name.Str();
        }
      }
    }
  }

  // Inactive players who are fit must be the weakest of their groups, and
  // no group may give up more of them than it has above its minimum.
  void ExpectWeakestMarkedInactive(const TeamRecord& team) {
    std::array<int, kPositionGroups> present{}, marked{};
    for (int s = 0; s < kRosterSlots; ++s) {
      const PlayerRecord& p = team.players[s];
      if (p.IsEmpty()) continue;
      ++present[p.Group()];
      if (!p.IsInactive() || IsPlayerUnfit(p)) continue;
      ++marked[p.Group()];
      for (int k = 0; k < kRosterSlots; ++k) {
        const PlayerRecord& q = team.players[k];
        if (!q.IsEmpty() && !q.IsInactive() && q.Group() == p.Group()) {
          EXPECT_LE(RankSum(team, s), RankSum(team, k)) << p.name.Str();
        }
      }
    }
    for (int g = 0; g < kPositionGroups; ++g) {
      EXPECT_LE(marked[g], std::max(0, present[g] - kCutGroupMinima[g])) << "group " << g;
    }
  }

  std::unique_ptr<TeamFile> teams_;
};

int Count(const TeamRecord& team, bool (*pred)(const PlayerRecord&)) {
  int n = 0;
  for (const PlayerRecord& p : team.players) n += !p.IsEmpty() && pred(p);
  return n;
}
bool IsInactive(const PlayerRecord& p) { return p.IsInactive(); }

std::array<int, kPositionGroups> Groups(const TeamRecord& team) {
  std::array<int, kPositionGroups> n{};
  for (const PlayerRecord& p : team.players) {
    if (!p.IsEmpty()) ++n[p.Group()];
  }
  return n;
}

// 70 players: three punters, two kickers, seven corners, twelve linemen...
std::array<int, kPositionGroups> Roster70() {
  auto m = kRoster53;
  for (auto [g, extra] : {std::pair{G::kP, 2}, {G::kK, 1}, {G::kCB, 3}, {G::kOL, 3}, {G::kWR, 3},
                          {G::kQB, 2}, {G::kTE, 1}, {G::kFS, 1}, {G::kSS, 1}}) {
    m = WithExtra(m, g, extra);
  }
  return m;
}

TEST(GroupMinima, TheMostLackingGroupIsTheFurthestBelowItsMinimumAmongThoseOffered) {
  auto counts = [](std::initializer_list<std::pair<G, int>> changes) {
    GroupCounts c{};
    for (int g = 0; g < kPositionGroups; ++g) c[g] = uint8_t(kRoster53[g]);
    for (auto [g, n] : changes) c[int(g)] = uint8_t(n);
    return c;
  };
  GroupCounts everyone{};
  everyone.fill(1);
  GroupCounts no_punters = everyone;
  no_punters[int(G::kP)] = 0;
  struct Case {
    const char* what;
    GroupCounts club, offered;
    int group;
  } cases[] = {
      {"every group at or above its minimum", counts({{G::kTE, 4}, {G::kK, 1}}), everyone, -1},
      // None of one for a minimum of one is further below than one of two.
      {"no punter, one passer", counts({{G::kQB, 1}, {G::kP, 0}}), everyone, int(G::kP)},
      // Three of seven linemen against one of two passers.
      {"three linemen, one passer", counts({{G::kQB, 1}, {G::kOL, 3}}), everyone, int(G::kOL)},
      // Equally short for their minima: the first in group order.
      {"one passer, two corners", counts({{G::kQB, 1}, {G::kCB, 2}}), everyone, int(G::kQB)},
      {"the shortest not offered", counts({{G::kQB, 1}, {G::kP, 0}}), no_punters, int(G::kQB)},
      {"nothing offered", counts({{G::kP, 0}}), GroupCounts{}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(MostLackingGroup(c.club, c.offered), c.group) << c.what;

  TeamRecord team;
  GenerateRoster(team, 3, WithExtra(kRoster53, G::kK, -1));
  team.players[0].pos = kEmptySlot;  // a passer's slot
  GroupCounts expected = counts({{G::kQB, 2}, {G::kK, 0}});
  EXPECT_EQ(RosterGroupCounts(team), expected);
}

TEST_F(RosterCutTest, CutDaysLeaveTheLimitAndReleaseTheWeakest) {
  struct Case {
    const char* name;
    CutStage stage;
    std::array<int, kPositionGroups> makeUp;
    std::vector<std::pair<G, int>> cuts;  // players each group loses, in cut order
    int inactive;
  };
  const Case cases[] = {
      // Each cut from the group with the most players for its minimum:
      // three punters for one, five passers for two, nine receivers for
      // four; then the groups at twice their minimum in cut order.
      {"first cut day, 70 players", CutStage::kFirstCut, Roster70(),
       {{G::kP, 2}, {G::kK, 1}, {G::kWR, 1}, {G::kQB, 1}}, 0},
      {"second cut day, 60 players", CutStage::kSecondCut, WithExtra(kRoster53, G::kOL, 7),
       {{G::kOL, 3}}, 0},
      // Sixteen linemen give up six; four backs for two, one.
      {"third cut day, 60 players", CutStage::kThirdCut, WithExtra(kRoster53, G::kOL, 7),
       {{G::kOL, 6}, {G::kHB, 1}}, 8},
      // The group last in the order is cut like any other.
      {"second cut day, eleven tackles", CutStage::kSecondCut, WithExtra(kRoster53, G::kDT, 7),
       {{G::kDT, 3}}, 0},
      {"game day, 53 players", CutStage::kGameDay, kRoster53, {}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteLeague(c.makeUp);
    for (int s : {0, 10, 20}) Club().players[s].SetInactive(true);  // last week's marks
    WriteWorkingLeague(*teams_, *EmptyPool());
    ASSERT_TRUE(ComputerRosterCut(kCutClub, c.stage));

    auto after = ReadWorkingTeams();
    const TeamRecord& club = (*after)[kCutClub];
    int total = 0;
    for (int g : c.makeUp) total += g;
    for (auto [g, n] : c.cuts) total -= n;
    EXPECT_EQ(PlayerCount(club), total);
    EXPECT_LE(total, CutStageLimit(c.stage));
    auto expected = c.makeUp;
    for (auto [g, n] : c.cuts) expected[static_cast<int>(g)] -= n;
    EXPECT_EQ(Groups(club), expected);
    ExpectWeakestCutIntoPool(Club(), club, *ReadWorkingPool());
    EXPECT_EQ(Count(club, IsInactive), c.inactive);
    ExpectWeakestMarkedInactive(club);
    // Nobody moves: every player left is in his old slot.
    for (int s = 0; s < kRosterSlots; ++s) {
      if (!club.players[s].IsEmpty()) {
        EXPECT_EQ(club.players[s].name.Str(), Club().players[s].name.Str());
      }
    }
    // The other clubs are untouched.
    EXPECT_EQ(std::memcmp(&(*after)[kCutClub + 1], &(*teams_)[kCutClub + 1], sizeof(TeamRecord)), 0);
  }
}

TEST_F(RosterCutTest, WithinTheLimitNothingChanges) {
  struct Case {
    CutStage stage;
    std::array<int, kPositionGroups> makeUp;
    bool rewritten;  // game days clear last week's marks even then
  };
  const Case cases[] = {
      {CutStage::kFirstCut, WithExtra(kRoster53, G::kOL, 12), false},  // exactly 65
      {CutStage::kSecondCut, WithExtra(kRoster53, G::kOL, 4), false},  // exactly 57
      {CutStage::kGameDay, WithExtra(kRoster53, G::kOL, -8), true},    // 45
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stage));
    WriteLeague(c.makeUp);
    Club().players[3].SetInactive(true);
    WriteWorkingLeague(*teams_, *EmptyPool());
    ASSERT_TRUE(ComputerRosterCut(kCutClub, c.stage));
    auto after = ReadWorkingTeams();
    EXPECT_EQ((*after)[kCutClub].players[3].IsInactive(), !c.rewritten);
    EXPECT_EQ(PlayerCount((*after)[kCutClub]), PlayerCount(Club()));
    EXPECT_EQ(Count((*after)[kCutClub], IsInactive), c.rewritten ? 0 : 1);
  }
}

// The unfit go first, in slot order and whatever their group; the group
// passes then take the weakest of each group, never a group at its minimum.
TEST_F(RosterCutTest, UnfitPlayersAreMarkedFirst) {
  WriteLeague(kRoster53, 11);
  TeamRecord& club = Club();
  const int kicker = 51;  // the only kicker: his group is at its minimum
  ASSERT_EQ(club.players[kicker].Group(), static_cast<int>(G::kK));
  for (int s : {2, 30, kicker}) {
    club.players[s].reduction[AdjustmentIndex(Rating::kSpd)] = club.players[s].RatingByte(Rating::kSpd);
    club.players[s].reduction[AdjustmentIndex(Rating::kQu)] = club.players[s].RatingByte(Rating::kQu);
    club.players[s].reduction[AdjustmentIndex(Rating::kStr)] = club.players[s].RatingByte(Rating::kStr);
    ASSERT_TRUE(IsPlayerUnfit(club.players[s])) << s;
  }
  WriteWorkingLeague(*teams_, *EmptyPool());
  ASSERT_TRUE(ComputerRosterCut(kCutClub, CutStage::kGameDay));
  auto teams = ReadWorkingTeams();
  const TeamRecord& after = (*teams)[kCutClub];
  for (int s : {2, 30, kicker}) EXPECT_TRUE(after.players[s].IsInactive()) << s;
  EXPECT_EQ(Count(after, IsInactive), 8);
  ExpectWeakestMarkedInactive(after);
}

// A day's clubs cut together come out as if cut one after another: the
// same rosters, the same pool, for a cut day and for a game day.
TEST_F(RosterCutTest, ClubsCutTogetherEqualClubsCutOneByOne) {
  const std::vector<int> clubs = {3, kCutClub, 8, 29};
  for (CutStage stage : {CutStage::kFirstCut, CutStage::kGameDay}) {
    SCOPED_TRACE(static_cast<int>(stage));
    WriteLeague(kRoster53);
    for (int club : clubs) GenerateRoster((*teams_)[club], 40 + club, Roster70());
    for (int s : {0, 10, 20}) (*teams_)[8].players[s].SetInactive(true);
    WriteWorkingLeague(*teams_, *EmptyPool());
    for (int club : clubs) ASSERT_TRUE(ComputerRosterCut(club, stage));
    const auto one_by_one_teams = ReadWorkingTeams();
    const auto one_by_one_pool = ReadWorkingPool();

    WriteWorkingLeague(*teams_, *EmptyPool());
    const auto picked = [&clubs](int club) {
      return std::find(clubs.begin(), clubs.end(), club) != clubs.end();
    };
    ASSERT_TRUE(ComputerRosterCuts(picked, stage));
    EXPECT_EQ(std::memcmp(ReadWorkingTeams().get(), one_by_one_teams.get(), sizeof(TeamFile)), 0);
    EXPECT_EQ(std::memcmp(ReadWorkingPool().get(), one_by_one_pool.get(), sizeof(PlayerPoolFile)), 0);
    EXPECT_NE(std::memcmp(one_by_one_teams.get(), teams_.get(), sizeof(TeamFile)), 0);
  }
}

TEST_F(RosterCutTest, FailuresLeaveBothFilesAsTheyWere) {
  WriteLeague(Roster70());
  auto pool = ReadWorkingPool();
  std::string error;
  EXPECT_FALSE(ComputerRosterCut(kClubCount, CutStage::kFirstCut, &error));
  EXPECT_FALSE(ComputerRosterCut(kCutClub, static_cast<CutStage>(44), &error));

  // The pool cannot be written: the team file is not replaced either.
  int renames = 0;
  SetAtomicWriteHook([&renames](const std::filesystem::path&, const char* step) {
    return std::strcmp(step, "rename") != 0 || ++renames < 2;
  });
  EXPECT_FALSE(ComputerRosterCut(kCutClub, CutStage::kFirstCut, &error));
  SetAtomicWriteHook(nullptr);
  EXPECT_EQ(std::memcmp(ReadWorkingTeams().get(), teams_.get(), sizeof(TeamFile)), 0);
  EXPECT_EQ(std::memcmp(ReadWorkingPool().get(), pool.get(), sizeof(PlayerPoolFile)), 0);

  // The pool cut short while it is read: nothing is written from it.
  SetFileReadHook([](const std::filesystem::path& path) {
    if (path.filename() == "TMP_LGE.FAP") std::filesystem::resize_file(path, 1000);
  });
  EXPECT_FALSE(ComputerRosterCut(kCutClub, CutStage::kFirstCut, &error));
  SetFileReadHook(nullptr);
  EXPECT_NE(error.find("Free Agent Pool Filename not known!"), std::string::npos) << error;
  EXPECT_EQ(std::memcmp(ReadWorkingTeams().get(), teams_.get(), sizeof(TeamFile)), 0);
  EXPECT_EQ(std::filesystem::file_size(Data() / "TMP_LGE.FAP"), 1000u);

  std::filesystem::remove(Data() / "TMP_LGE.FAP");
  EXPECT_FALSE(ComputerRosterCut(kCutClub, CutStage::kFirstCut, &error));
  EXPECT_NE(error.find("Free Agent Pool Filename not known!"), std::string::npos) << error;
  EXPECT_EQ(std::memcmp(ReadWorkingTeams().get(), teams_.get(), sizeof(TeamFile)), 0);
}

}  // namespace
}  // namespace hm
