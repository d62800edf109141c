#include "playbook/depth_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

#include "framework/random.h"
#include "league/player_ratings.h"
#include "tests/league/game_root_fixture.h"
#include "tests/league/roster_fixture.h"

namespace hm {
namespace {

using G = PositionGroup;

// Slots of the 53-man make-up: QB 0-2, HB 3-6, FB 7-8, TE 9-12, WR 13-18,
// OL 19-27, DT 28-31, DE 32-35, ILB 36-38, OLB 39-42, FS 43-44, SS 45-46,
// CB 47-50, K 51, P 52.
constexpr int kQB = 0, kHB = 3, kTE = 9, kWR = 13, kOL = 19, kDT = 28, kK = 51, kP = 52;

// The slot of the best player of a group by the group's position rating.
int BestOf(const TeamRecord& team, G group, const std::set<int>& except = {}) {
  int best = -1;
  for (int s = 0; s < kRosterSlots; ++s) {
    const PlayerRecord& p = team.players[s];
    if (p.IsEmpty() || p.Group() != static_cast<int>(group) || except.count(s)) continue;
    if (best < 0 || DepthPositionRating(p, p.Group()) > DepthPositionRating(team.players[best], p.Group())) {
      best = s;
    }
  }
  return best;
}

std::set<int> OffensePlaces(const DepthLists& lists) {
  std::set<int> slots;
  for (int p = 0; p < kOffenseDepthPlaces - 2; ++p) slots.insert(lists.slot[p]);
  return slots;
}

class DepthChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Playbooks().Reset();
    team_ = std::make_unique<TeamRecord>();
    GenerateRoster(*team_, 3, kRoster53);
  }
  std::unique_ptr<TeamRecord> team_;
};

TEST_F(DepthChartTest, BuildsFromTheBestEligiblePlayers) {
  TeamRecord& t = *team_;
  DepthLists lists = BuildDepthLists(t);
  EXPECT_EQ(lists[kQB1], BestOf(t, G::kQB));
  EXPECT_EQ(lists[kQB2], BestOf(t, G::kQB, {lists[kQB1]}));
  EXPECT_EQ(lists[kOL1], BestOf(t, G::kOL));
  EXPECT_EQ(lists[kDT1], BestOf(t, G::kDT));
  EXPECT_EQ(lists[kKicker], kK);
  EXPECT_EQ(lists[kPunter], kP);
  for (int p = 0; p < kDepthPlaceCount; ++p) EXPECT_NE(lists.slot[p], kEmptyDepthSlot) << p;

  // An inactive and a hurt starter are in no list.
  int inactive = lists[kQB1];
  int hurt = lists[kOL1];
  t.players[inactive].SetInactive(true);
  t.players[hurt].reduction[AdjustmentIndex(Rating::kStr)] = t.players[hurt].RatingByte(Rating::kStr);
  DepthLists without = BuildDepthLists(t);
  for (uint8_t s : without.slot) EXPECT_TRUE(s != inactive && s != hurt);
  EXPECT_EQ(without[kQB1], lists[kQB2]);
}

TEST_F(DepthChartTest, KickersAndPunters) {
  TeamRecord& t = *team_;
  // A second kicker, better than the first: he kicks, and the other plays
  // no offensive place (he may still play defence).
  t.players[60] = MakePlayer(131, 99, 60);
  DepthLists two = BuildDepthLists(t);
  EXPECT_EQ(two[kKicker], 60);
  EXPECT_EQ(OffensePlaces(two).count(kK), 0u);

  // No punter: once both lists are full, the best eligible foot punts,
  // though he may play elsewhere too.
  t.players[kP].pos = kEmptySlot;
  t.players[60].pos = kEmptySlot;
  t.players[kWR] = MakePlayer(40, 100, 88);  // no one else reaches 100 anywhere
  DepthLists none = BuildDepthLists(t);
  EXPECT_EQ(none[kPunter], kWR);
  EXPECT_EQ(OffensePlaces(none).count(kWR), 1u);
}

// A roster of a kicker, a punter and ten others: the defence runs out of
// players at OLB1, so the punt team's second slot (OLB3/OLB1) and third
// (OLB4/OLB2) have no one and the fourth slot's man moves up.
TEST_F(DepthChartTest, SpecialUnitsCloseTheirGaps) {
  auto team = std::make_unique<TeamRecord>();
  std::array<int, kPositionGroups> makeUp{};
  makeUp[static_cast<int>(G::kOL)] = 5;
  makeUp[static_cast<int>(G::kDT)] = 5;
  makeUp[static_cast<int>(G::kK)] = 1;
  makeUp[static_cast<int>(G::kP)] = 1;
  GenerateRoster(*team, 9, makeUp);
  DepthLists lists = BuildDepthLists(*team);
  EXPECT_NE(lists[kILB2], kEmptyDepthSlot);
  EXPECT_EQ(lists[kOLB1], kEmptyDepthSlot);

  TeamPlaybook& side = Playbooks().sides[0];
  BuildComputerDepthChart(side, *team);
  const auto& punt = side.specialDepth[0];
  EXPECT_EQ(punt[0], lists[kOL1]);
  EXPECT_EQ(punt[1], lists[kOL4]);  // OL8/OL7/OL6/OL4/OL2: the first with a player
  std::set<int> seen;
  int filled = 0;
  for (int k = 0; k < kSlotsPerUnit; ++k) {
    if (punt[k] == kEmptyUnitSlot) continue;
    EXPECT_EQ(filled++, k) << "gaps close up";
    EXPECT_TRUE(seen.insert(punt[k]).second) << "twice in one unit";
    EXPECT_EQ(side.specialJerseys[0][k], team->players[punt[k]].num);
  }
  EXPECT_LT(filled, kSlotsPerUnit);
  // Formation slots name the places; an empty place gives 222.
  EXPECT_EQ(side.offenseDepth[0][5], lists[kQB1]);
  EXPECT_EQ(side.defenseDepth[0][6], kEmptyDepthSlot);  // OLB1
  EXPECT_EQ(side.groupDepth[static_cast<int>(G::kOL)][9], lists[kDT2]);
}

TEST_F(DepthChartTest, TiredOrHurtPlayersGiveWay) {
  struct Case {
    const char* name;
    int qb1Fatigue;
    int qb2Fatigue;
    bool qb1Hurt;
    DepthPlace expected;  // who plays quarterback
  };
  const Case cases[] = {
      {"fresh", 0, 0, false, kQB1},
      {"tired: the backup comes on", 60, 0, false, kQB2},
      {"both tired: the next of the list", 60, 60, false, kFS2},
      {"hurt", 0, 0, true, kQB2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TeamRecord t = *team_;
    DepthLists lists = BuildDepthLists(t);
    t.players[lists[kQB1]].fatigue = static_cast<uint8_t>(c.qb1Fatigue);
    t.players[lists[kQB2]].fatigue = static_cast<uint8_t>(c.qb2Fatigue);
    TeamPlaybook& side = Playbooks().sides[0];
    BuildComputerDepthChart(side, t);
    if (c.qb1Hurt) t.players[lists[kQB1]].reduction[AdjustmentIndex(Rating::kQu)] = 200;
    PlaySideState state;
    auto picked = PickOffensePlayers(0, t, side, state);
    EXPECT_EQ(picked[5], lists[c.expected]);
    EXPECT_EQ(Playbooks().offense[5].player.num, t.players[lists[c.expected]].num);
    EXPECT_EQ(state.onFieldMarks[lists[kQB1]], c.expected == kQB1 ? 1 : 0);
  }
}

// A chart with holes and a player named twice, as an edited or stale chart
// can be: every hole is filled from the group's substitutes and nobody plays
// twice.
TEST_F(DepthChartTest, HolesAndRepeatsAreFilledFromTheSubstitutes) {
  TeamRecord& t = *team_;
  TeamPlaybook& side = Playbooks().sides[0];
  BuildComputerDepthChart(side, t);
  DepthLists lists = BuildDepthLists(t);
  side.offenseDepth[9][6] = kEmptyDepthSlot;     // TE1's slot of formation 9
  side.offenseDepth[9][8] = side.offenseDepth[9][7];  // WR1 twice
  side.specialDepth[1][10] = kEmptyUnitSlot;     // the kickoff team's CB4/CB2
  t.players[side.specialDepth[1][9]].pos = kEmptySlot;  // a player since cut

  PlaySideState state;
  auto offense = PickOffensePlayers(9, t, side, state);
  EXPECT_EQ(offense[6], lists[kTE1]);  // the first tight end of the list not on the field
  EXPECT_EQ(offense[7], lists[kWR1]);
  EXPECT_EQ(offense[8], lists[kWR2]);  // WR1 is on the field already
  EXPECT_EQ(std::set<int>(offense.begin(), offense.end()).size(), 11u);

  PlaySideState kick;
  auto unit = PickDefensePlayers(12, t, side, kick);  // a kicking unit passed to the defence
  EXPECT_EQ(std::set<int>(unit.begin(), unit.end()).size(), 11u);
  EXPECT_EQ(t.players[unit[10]].Group(), static_cast<int>(G::kCB));
}

// Any roster, however thin or battered, and any formation: eleven different
// players whenever the roster has eleven.
TEST_F(DepthChartTest, NoPlayerIsFieldedTwiceOverManyRosters) {
  Rand15 rand(2024);
  for (int seed = 1; seed <= 300; ++seed) {
    auto t = std::make_unique<TeamRecord>();
    std::array<int, kPositionGroups> makeUp{};
    for (int& n : makeUp) n = rand.Below(6);
    GenerateRoster(*t, static_cast<uint32_t>(seed), makeUp);
    int players = PlayerCount(*t);
    for (PlayerRecord& p : t->players) {
      if (p.IsEmpty()) continue;
      p.fatigue = static_cast<uint8_t>(rand.Below(80));
      if (rand.Below(8) == 0) p.SetInactive(true);
      if (rand.Below(8) == 0) p.reduction[AdjustmentIndex(Rating::kSpd)] = 90;
    }
    GameRand().Seed(static_cast<uint32_t>(seed));
    TeamPlaybook& side = Playbooks().sides[1];
    BuildComputerDepthChart(side, *t);
    for (int f = 0; f < kOffenseDepthFormations; ++f) {
      std::set<int> slots;
      for (int k = 0; k < kSlotsPerUnit; ++k) {
        if (side.offenseDepth[f][k] != kEmptyDepthSlot) slots.insert(side.offenseDepth[f][k]);
      }
      int placed = 0;
      for (int k = 0; k < kSlotsPerUnit; ++k) placed += side.offenseDepth[f][k] != kEmptyDepthSlot;
      EXPECT_EQ(static_cast<int>(slots.size()), placed) << "seed " << seed << " formation " << f;
    }
    auto check = [&](const std::array<uint8_t, kSlotsPerUnit>& picked, const PlaySideState& state,
                     const char* what, int f) {
      std::set<int> distinct;
      for (uint8_t s : picked) {
        if (s == kEmptyUnitSlot) continue;
        EXPECT_FALSE(t->players[s].IsEmpty());
        distinct.insert(s);
      }
      int marks = 0;
      for (uint8_t m : state.onFieldMarks) marks += m;
      SCOPED_TRACE(testing::Message() << "seed " << seed << " " << what << " " << f);
      EXPECT_EQ(static_cast<int>(distinct.size()), std::min(players, kSlotsPerUnit));
      EXPECT_EQ(marks, static_cast<int>(distinct.size()));
    };
    for (int f = 0; f <= 14; ++f) {  // 14 counts as formation 0
      PlaySideState state;
      check(PickOffensePlayers(f, *t, side, state), state, "offence", f);
    }
    for (int f = 0; f <= 17; ++f) {  // 10 and 17 count as formation 1
      PlaySideState state;
      check(PickDefensePlayers(f, *t, side, state), state, "defence", f);
    }
  }
}

TEST_F(DepthChartTest, DepthChartPageListsAndSlotChanges) {
  TeamRecord& t = *team_;
  TeamPlaybook& side = Playbooks().sides[0];
  BuildComputerDepthChart(side, t);
  int inactive = kHB;
  while (std::count(side.offenseDepth[0], side.offenseDepth[0] + kSlotsPerUnit, inactive)) ++inactive;
  t.players[inactive].SetInactive(true);
  t.players[70] = MakePlayer(kEmptySlot, 50, 99);  // a cut player's leftovers

  DepthChartUnit shown = LoadDepthChartUnit(0, 'B', t, side);
  int qb = side.offenseDepth[0][5];
  EXPECT_EQ(shown.jerseys[5], t.players[qb].num);
  char line[40];
  std::snprintf(line, sizeof(line), " %2d %s", t.players[qb].num, t.players[qb].name.Str().c_str());
  EXPECT_EQ(shown.lines[5], line);
  EXPECT_EQ(Playbooks().offense[5].player.num, t.players[qb].num);
  DepthChartUnit receiving = LoadDepthChartUnit(15, 'B', t, side);  // punt return: defence records
  EXPECT_EQ(Playbooks().defense[0].player.num, receiving.jerseys[0]);

  DepthChartLists lists = BuildDepthChartLists(shown.jerseys, t);
  EXPECT_EQ(lists.counts[0] + lists.counts[1], 53 - 11 - 1);  // not on the field, not inactive
  auto listed = [&](int list, int slot) {
    return std::find(lists.places[list].begin(), lists.places[list].begin() + lists.counts[list],
                     slot) != lists.places[list].begin() + lists.counts[list];
  };
  EXPECT_TRUE(listed(0, kK));
  EXPECT_TRUE(listed(1, kP));
  EXPECT_TRUE(listed(1, kDT));
  EXPECT_FALSE(listed(0, inactive) || listed(1, inactive));
  EXPECT_FALSE(listed(0, qb) || listed(1, 70));
  EXPECT_EQ(lists.lines[0][0].substr(0, 4), kPositionLabels[t.players[lists.places[0][0]].Group()]);
  EXPECT_EQ(lists.places[0][lists.counts[0]], kEmptyUnitSlot);

  int jersey = side.offenseJerseys[0][5];
  ASSERT_TRUE(SetDepthChartSlot(side, 5, 0, 3, 0, 'B', 1, lists));
  EXPECT_EQ(side.offenseDepth[0][5], lists.places[0][0]);
  EXPECT_EQ(side.offenseJerseys[0][5], jersey);  // the jersey stays
  ASSERT_TRUE(SetDepthChartSlot(side, 10, 0, 3, 4, 'X', 2, lists));
  EXPECT_EQ(side.specialDepth[4][10], lists.places[1][3]);
  EXPECT_FALSE(SetDepthChartSlot(side, 5, lists.counts[0], 0, 0, 'B', 1, lists));  // 255 entry
  EXPECT_FALSE(SetDepthChartSlot(side, 11, 0, 0, 0, 'B', 1, lists));
  EXPECT_FALSE(SetDepthChartSlot(side, 0, 0, 0, 10, 'M', 1, lists));
  EXPECT_EQ(side.offenseDepth[0][5], lists.places[0][0]);
}

class GameTeamsTest : public GameRootTest {
 protected:
  void SetUp() override {
    GameRootTest::SetUp();
    Playbooks().Reset();
    auto teams = std::make_unique<TeamFile>();
    for (int c = 0; c < kClubCount; ++c) GenerateRoster((*teams)[c], 40 + c, kRoster53);
    WriteWorkingLeague(*teams, *EmptyPool());
  }
};

TEST_F(GameTeamsTest, LoadGameTeamsBuildsTheComputerSides) {
  auto a = std::make_unique<TeamRecord>();
  auto b = std::make_unique<TeamRecord>();
  ClearRoster(*a);
  std::string error;
  EXPECT_FALSE(LoadGameTeams(30, *a, 2, *b, &error));
  EXPECT_FALSE(LoadGameTeams(2, *a, -1, *b, &error));
  EXPECT_EQ(PlayerCount(*a), 0);

  g_league.block.header.league_kind = 1;
  g_league.block.header.user_club = 4;
  ASSERT_TRUE(LoadGameTeams(4, *a, 7, *b, &error)) << error;
  EXPECT_EQ(Playbooks().sides[0].offenseDepth[0][0], 0);  // the user's own chart is his
  EXPECT_EQ(Playbooks().sides[1].offenseDepth[0][4], BuildDepthLists(*b)[kOL1]);
  EXPECT_NE(a->players[0].composite[0], 0);
  EXPECT_NE(b->players[0].composite[4], 0);

  g_league.block.header.league_kind = 0;  // an exhibition: both sides are the computer's
  ASSERT_TRUE(LoadGameTeams(4, *a, 7, *b, &error)) << error;
  EXPECT_EQ(Playbooks().sides[0].offenseDepth[0][4], BuildDepthLists(*a)[kOL1]);
}

TEST_F(GameTeamsTest, RebuildDepthChartRewritesOnlyTheChart) {
  std::string error;
  EXPECT_FALSE(RebuildDepthChart(4, &error));  // no playbook file: none is made
  EXPECT_FALSE(std::filesystem::exists(Data() / "TMP_LGE.PBK"));

  auto block = std::make_unique<TeamPlaybook>();
  std::memset(static_cast<void*>(block.get()), 0x5A, sizeof(TeamPlaybook));
  ASSERT_TRUE(WriteLeagueFile(g_league.block.Path(LeaguePath::kPbk), *block));
  ASSERT_TRUE(RebuildDepthChart(4, &error)) << error;
  auto saved = std::make_unique<TeamPlaybook>();
  ASSERT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kPbk), *saved));
  auto team = std::make_unique<TeamRecord>();
  ASSERT_TRUE(ReadTeamRecord(4, *team));
  auto expected = std::make_unique<TeamPlaybook>(*block);
  BuildComputerDepthChart(*expected, *team);
  EXPECT_EQ(std::memcmp(saved.get(), expected.get(), sizeof(TeamPlaybook)), 0);
  EXPECT_EQ(saved->teamName[0], 0x5A);
  EXPECT_EQ(saved->offenseDepth[0][5], BuildDepthLists(*team)[kQB1]);
}

}  // namespace
}  // namespace hm
