#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "field/play_stats.h"
#include "framework/random.h"
#include "league/league_tables.h"
#include "match/match_state.h"
#include "match/resolution_tables.h"
#include "match/sim_random.h"
#include "match/simulated_game_screen.h"
#include "playbook/play_setup.h"
#include "playbook/play_tables.h"
#include "playbook/snap_setup.h"

namespace hm {
namespace {

// The multiplier's inverse mod 2^32, to step the generator back.
uint32_t Inverse(uint32_t a) {
  uint32_t x = a;
  for (int i = 0; i < 5; ++i) x *= 2u - a * x;
  return x;
}
// The state that makes the next draw come from `next`.
uint32_t StateBefore(uint32_t next) { return (next - 1u) * Inverse(69069u); }

TEST(SimRandomTest, WholeDrawsAreTheIntegerPartOfTheRealProduct) {
  SimRandom g;
  EXPECT_DOUBLE_EQ(g.Next(), static_cast<double>(103101u * 69069u + 1u) / 4294967296.0);
  for (int n : {1, 3, 4, 5, 9, 10, 15, 20, 100, 1000}) {
    SimRandom whole, real;
    for (int i = 0; i < 1'000'000; ++i) {
      const int expected = static_cast<int>(real.Next() * (n + 1));
      ASSERT_EQ(whole.Int(n), expected) << "n " << n << " draw " << i;
    }
  }
  // The top of the range is reached: S(15) gives 15 and S(100) gives 100.
  for (int n : {15, 100, 1000}) {
    g.SetState(StateBefore(0xFFFFFFFFu));
    EXPECT_EQ(g.Int(n), n);
    g.SetState(StateBefore(0));
    EXPECT_EQ(g.Int(n), 0);
  }
  g.SetState(StateBefore(0xFFFFFFFFu));
  EXPECT_LT(g.Next(), 1.0);
}

TEST(PlayResolutionTest, SackChanceByRushAndDrop) {
  struct Case {
    int rushers, passerScript, chance;
  };
  for (const Case& c : std::initializer_list<Case>{{3, 12, 20},   // the line holds longer than the drop
                                                   {3, 14, 20},
                                                   {4, 14, 50},   // even
                                                   {5, 16, 66},
                                                   {6, 99, 80},
                                                   {2, 16, 86},   // any other count: 15
                                                   {7, 12, 60}}) {
    EXPECT_EQ(BaseSackChance(LineTime(c.rushers), DropTime(c.passerScript)), c.chance)
        << c.rushers << " rushers, script " << c.passerScript;
  }
}

TEST(PlayResolutionTest, ThrowClassesAndArmPenalty) {
  struct ClassCase {
    int depth, width, throwClass;
  };
  for (const ClassCase& c : std::initializer_list<ClassCase>{{4, -1, 0},
                                                             {25, 0, 1},
                                                             {34, 0, 1},   // value 19
                                                             {35, 0, 2},   // value 20
                                                             {25, 28, 4},
                                                             {8, -12, 1},
                                                             {-12, 0, 0},  // behind the line
                                                             {-40, 3, 0},
                                                             {100, 100, 7}}) {
    EXPECT_EQ(ThrowClass(c.depth, c.width), c.throwClass) << c.depth << ", " << c.width;
  }
  struct ArmCase {
    int throwClass, arm, penalty;
  };
  for (const ArmCase& c : std::initializer_list<ArmCase>{{0, 10, 0},
                                                         {1, 99, 0},
                                                         {2, 10, 4},
                                                         {3, 99, 4},
                                                         {4, 71, 10},
                                                         {4, 83, 8},
                                                         {4, 66, 10},  // k = -5: -5/6 is 0
                                                         {5, 59, 19},
                                                         {6, 80, 22},
                                                         {7, 51, 46},
                                                         {9, 51, 46},   // above 7 counts as 7
                                                         {-1, 51, 0}}) {
    EXPECT_EQ(ArmPenalty(c.throwClass, c.arm), c.penalty) << "class " << c.throwClass << " arm " << c.arm;
  }
}

TEST(PlayResolutionTest, RunClassEdges) {
  struct Case {
    int delta;
    bool standard;
    int runClass;
  };
  for (const Case& c : std::initializer_list<Case>{
           {-1301, true, 0}, {-1300, true, 1}, {-901, true, 1}, {-900, true, 2}, {-1, true, 2},
           {0, true, 3},     {399, true, 3},   {400, true, 3},  {599, true, 3},  {600, true, 4},
           {1199, true, 4},  {1200, true, 5},  {-601, false, 0}, {-600, false, 1}, {-301, false, 1},
           {-300, false, 2}, {-1, false, 2},   {0, false, 3},   {199, false, 3}, {200, false, 4},
           {499, false, 4},  {500, false, 5}}) {
    EXPECT_EQ(RunClass(c.delta, c.standard), c.runClass) << c.delta << (c.standard ? " standard" : " custom");
  }
}

TEST(PlayResolutionTest, TablesAsGiven) {
  // Row 0 of the run matrix and the run kinds' ends.
  const std::array<uint8_t, kRunColumns> row0 = {
      0, 0, 2, 3, 4, 4, 5, 4, 5, 5, 5, 5, 4, 6, 4, 6, 5, 4, 4, 6, 0, 0, 0, 7, 8, 5, 5, 4, 5, 4, 5, 5, 6, 0, 0, 0,
      1, 6, 5, 6, 5, 4, 0, 0, 0, 0, 1, 0, 0, 8, 5, 5, 0, 5, 4, 1, 6, 0, 0, 1, 1, 9, 10, 6, 6, 11, 11, 11, 12, 11, 12, 12};
  EXPECT_EQ(kRunMatrix[0], row0);
  for (const auto& row : kRunMatrix) {
    for (uint8_t index : row) EXPECT_LT(index, kGainRanges);
  }
  for (const GainRange& g : kGainRangeTable) EXPECT_LT(g.low, g.high);
  EXPECT_EQ(RunKindOf(0), 0);
  EXPECT_EQ(RunKindOf(59), 41);
  // Defensive plays without a column take the nearest lower play's.
  struct Case {
    int play, column;
  };
  for (const Case& c : std::initializer_list<Case>{{0, 0},   {32, 32}, {33, 32}, {39, 32}, {40, 33},
                                                   {49, 42}, {55, 42}, {60, 43}, {73, 56}, {79, 56},
                                                   {80, 57}, {87, 64}, {88, 64}, {99, 64}, {100, 65},
                                                   {106, 71}, {109, 71}}) {
    EXPECT_EQ(RunColumnOf(c.play), c.column) << "play " << c.play;
  }
}

// Near the goal line the field is short: against the goal-line calls (the
// last seven columns) every run kind tops out lower on average than
// against the other calls, as row 0 does.
TEST(PlayResolutionTest, GoalLineCallsStopRunsShort) {
  constexpr int kGoalLineColumns = 7;
  for (int k = 0; k < kRunKinds; ++k) {
    double goalLine = 0, other = 0;
    for (int j = 0; j < kRunColumns; ++j) {
      const int high = RunGainRange(k, j).high;
      (j >= kRunColumns - kGoalLineColumns ? goalLine : other) += high;
    }
    goalLine /= kGoalLineColumns;
    other /= kRunColumns - kGoalLineColumns;
    EXPECT_LE(goalLine, other - 0.5) << "run kind " << k;
  }
}

TEST(PlayResolutionTest, RouteTargetsOfTheExamples) {
  struct Case {
    int route, relative, depth, width;
  };
  for (const Case& c : std::initializer_list<Case>{{200, 1, 4, -1},
                                                   {204, 1, 25, 0},
                                                   {208, 1, 25, 28},
                                                   {218, 1, 8, -12},
                                                   {224, 0, 4, 6},
                                                   {225, 0, 4, -6},
                                                   {282, 1, 35, 0},
                                                   {300, 0, 6, 2},
                                                   {482, 1, 0, 0},
                                                   {483, 1, 0, 0},
                                                   {484, 1, 0, 0},
                                                   {485, 1, 0, 0},
                                                   {511, 1, 8, 4}}) {
    const RouteTarget* t = RouteTargetOfScript(c.route);
    ASSERT_NE(t, nullptr) << c.route;
    EXPECT_EQ(t->relative, c.relative) << c.route;
    EXPECT_EQ(t->depth, c.depth) << c.route;
    EXPECT_EQ(t->width, c.width) << c.route;
  }
  EXPECT_EQ(RouteTargetOfScript(199), nullptr);
  EXPECT_EQ(RouteTargetOfScript(512), nullptr);
  EXPECT_EQ(BuiltInPlayTables().routeTargets.size(), static_cast<size_t>(kRouteTargetCount));
}

class ResolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Match().Reset();
    Playbooks().Reset();
    CurrentPlayStats().Reset();
    g_league.Reset();
    GameRand().Seed(7);
    screen_ = std::make_unique<SimulatedGameScreen>();
  }
  void TearDown() override {
    Match().Reset();
    Playbooks().Reset();
    CurrentPlayStats().Reset();
  }
  // Resolves a kick from a yard line; the play's values.
  PlayStats Kick(int formation, int yardLine) {
    Match().state.yardLine = static_cast<int16_t>(yardLine);
    screen_->ResolvePlay(formation, 0, 0, 0, 0, 0);
    return CurrentPlayStats();
  }
  std::unique_ptr<SimulatedGameScreen> screen_;
};

TEST_F(ResolutionTest, FieldGoalsByDistance) {
  struct Case {
    int yardLine, least, most;  // successes in 10,000
  };
  for (const Case& c : std::initializer_list<Case>{{45, 0, 0}, {49, 0, 0}, {50, 350, 650},
                                                   {65, 3700, 4300}, {95, 9600, 9800}, {99, 9600, 9800}}) {
    int good = 0;
    for (int i = 0; i < 10000; ++i) {
      const PlayStats ps = Kick(13, c.yardLine);
      good += ps.kickGood;
      ASSERT_EQ(ps.kickDistance, 117 - c.yardLine);
      ASSERT_EQ(ps.kickerSlot, 10);
    }
    EXPECT_GE(good, c.least) << "from " << c.yardLine;
    EXPECT_LE(good, c.most) << "from " << c.yardLine;
  }
}

TEST_F(ResolutionTest, PuntsReturnedOnlyShortOfTheGoalLine) {
  std::set<int> distances;
  for (int i = 0; i < 2000; ++i) {
    for (int yardLine : {54, 55}) {
      const PlayStats ps = Kick(11, yardLine);
      distances.insert(ps.kickDistance);
      ASSERT_EQ(ps.kickGood, 1);
      ASSERT_EQ(ps.kickerSlot, 10);
      if (yardLine + ps.kickDistance >= 100) {
        // No return: the touchback is the update's.
        EXPECT_EQ(ps.yardsGained, 0);
        EXPECT_EQ(ps.carrierSlot, 0);
      } else {
        EXPECT_EQ(ps.carrierSlot, 10);
        EXPECT_GE(ps.yardsGained, 9);
        EXPECT_LE(ps.yardsGained, 11);
        EXPECT_GE(ps.tacklerSlot, 0);
        EXPECT_LE(ps.tacklerSlot, 9);
      }
      EXPECT_GE(screen_->playSeconds, 5);
      EXPECT_LE(screen_->playSeconds, 12);
    }
  }
  EXPECT_EQ(distances, (std::set<int>{43, 44, 45, 46, 47, 48}));
}

TEST_F(ResolutionTest, KickoffsAndOtherKickingFormations) {
  for (int i = 0; i < 1000; ++i) {
    PlayStats ps = Kick(12, 30);
    ASSERT_GE(ps.kickDistance, 70);
    ASSERT_LE(ps.kickDistance, 75);
    ASSERT_GE(ps.yardsGained, 24);
    ASSERT_LE(ps.yardsGained, 28);
    ASSERT_GE(ps.tacklerSlot, 1);
    ASSERT_LE(ps.tacklerSlot, 10);
    ASSERT_EQ(ps.carrierSlot, 10);
    // A kicking formation other than the three sets only the clock.
    ps = Kick(14, 30);
    ASSERT_EQ(ps.kickGood, 0);
    ASSERT_EQ(ps.kickDistance, 0);
    ASSERT_GT(screen_->playSeconds, 0);
  }
}

TEST_F(ResolutionTest, RunGainRolls) {
  // Class 0 (custom league, strength far below): a draw of 70 or more redraws
  // over the range, and (-2, -1) always redraws to -2.
  SimRandom& sim = SimRand();
  const uint32_t saved = sim.State();
  for (uint32_t seed = 1; seed < 3000; ++seed) {
    sim.SetState(seed * 2654435761u);
    SimRandom probe = sim;
    const int r = probe.Int(100);
    screen_->RollRunGain(-2, -1, 0, 1000);
    const int expected = r >= 70 ? -2 : r >= 50 ? -3 : r >= 20 ? -2 : -1;
    ASSERT_EQ(screen_->runGain, expected) << "r " << r;
  }
  // Class 5: a breakaway that draws 3 goes for 99.
  int breakaways = 0;
  for (uint32_t seed = 1; seed < 20000; ++seed) {
    sim.SetState(seed * 2246822519u);
    SimRandom probe = sim;
    const int r = probe.Int(100);
    screen_->RollRunGain(2, 5, 1000, 0);
    if (r < 20) {
      ASSERT_EQ(screen_->runGain, 6);
    } else if (r < 88) {
      ASSERT_EQ(screen_->runGain, 7);
    } else {
      const int b = probe.Int(5);
      if (b == 3) {
        ASSERT_EQ(screen_->runGain, 99);
        ++breakaways;
      } else if (b == 5) {
        ASSERT_EQ(screen_->runGain, 5);
      } else {
        ASSERT_GE(screen_->runGain, 5 + 6);
        ASSERT_LE(screen_->runGain, 5 + 37);
      }
    }
  }
  EXPECT_GT(breakaways, 0);
  sim.SetState(saved);
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

// A pass play set up against a defensive call from the catalogue, every
// player's ratings given.
class PassCoverageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Match().Reset();
    Playbooks().Reset();
    CurrentPlayStats().Reset();
    g_league.Reset();
    IndexOffensePlays();
    IndexDefensePlays();
    GameRand().Seed(11);
    Match().state.simulatedGame = 1;
    Match().state.yardLine = 35;
  }
  void TearDown() override {
    Match().Reset();
    Playbooks().Reset();
    CurrentPlayStats().Reset();
  }
  static PlayCall MakeCall(int formation, int set, int play) {
    PlayCall c;
    c.formation = static_cast<int16_t>(formation);
    c.set = static_cast<int16_t>(set);
    c.play = static_cast<int16_t>(play);
    return c;
  }
  // Sets up the first call the catalogue draws up for the offensive play.
  void Snap(int offensePlay, int defensePlay) {
    offense_ = MakeCall(0, 4, offensePlay);
    for (const PlayFit& f : BuiltInPlayTables().offensePlayFits) {
      if (f.play == offensePlay) {
        offense_ = MakeCall(f.formation, f.setWord, f.play);
        break;
      }
    }
    defense_ = MakeCall(1, 1, defensePlay);
    ASSERT_TRUE(SetUpSnap(offense_, defense_));
    Playbooks().sides[0].currentFormation = offense_.formation;
  }
  // Ratings: the passer's accuracy and arm, the receivers' hands, the
  // defenders' awareness, cover and hands; nobody gets to the passer.
  void Rate(int passer, int hands, int defQu, int defCover, int defHands) {
    for (PlayAssignment& a : Playbooks().offense) {
      std::memset(a.player.ratings, 50, sizeof a.player.ratings);
      a.player.RatingByte(Rating::kPassAcc) = static_cast<uint8_t>(passer);
      a.player.RatingByte(Rating::kArmStr) = static_cast<uint8_t>(passer);
      a.player.RatingByte(Rating::kHands) = static_cast<uint8_t>(hands);
      a.player.composite[1] = 2000;  // pass block
    }
    for (PlayAssignment& a : Playbooks().defense) {
      std::memset(a.player.ratings, 50, sizeof a.player.ratings);
      a.player.RatingByte(Rating::kQu) = static_cast<uint8_t>(defQu);
      a.player.RatingByte(Rating::kPassCover) = static_cast<uint8_t>(defCover);
      a.player.RatingByte(Rating::kHands) = static_cast<uint8_t>(defHands);
      a.player.composite[0] = 0;  // pass rush
    }
  }
  struct Tally {
    int throws = 0, sacks = 0, completions = 0, interceptions = 0;
    std::array<int, kPlayerSlots> targets{};  // throws by receiver slot
  };
  Tally Throw(int times) {
    SimulatedGameScreen screen;
    Tally t;
    for (int i = 0; i < times; ++i) {
      screen.ResolvePlay(offense_.formation, offense_.set, offense_.play, defense_.formation, defense_.set,
                         defense_.play);
      const PlayStats& ps = CurrentPlayStats();
      t.sacks += ps.sack;
      t.throws += ps.passAttempt;
      t.completions += ps.passCompleted;
      t.interceptions += ps.interception;
      if (ps.passAttempt && ps.carrierSlot >= 0 && ps.carrierSlot < kPlayerSlots) ++t.targets[ps.carrierSlot];
    }
    return t;
  }
  PlayCall offense_, defense_;
};

TEST_F(PassCoverageTest, CoverageKindsAndZonesFromTheDefendersScripts) {
  SimulatedGameScreen screen;
  // Man behind a blitz: the line rushes, the ends contain, the backers drop
  // into hooks and the corners take their men.
  Snap(120, 0);
  screen.LoadDefenseScripts(0, offense_.set / 2);
  const auto& d = Playbooks().defense;
  for (int slot : {0, 1, 2}) EXPECT_EQ(d[static_cast<size_t>(slot)].routeStyle, kCoverRush) << slot;
  for (int slot : {5, 6}) EXPECT_EQ(d[static_cast<size_t>(slot)].routeStyle, kCoverContain) << slot;
  for (int slot : {7, 8}) EXPECT_EQ(d[static_cast<size_t>(slot)].routeStyle, kCoverZone) << slot;
  for (int slot : {9, 10}) {
    EXPECT_EQ(d[static_cast<size_t>(slot)].routeStyle, kCoverMan) << slot;
    EXPECT_GE(d[static_cast<size_t>(slot)].manTarget, 6) << slot;
    EXPECT_LE(d[static_cast<size_t>(slot)].manTarget, 10) << slot;
  }
  // Three deep: the zones in yards, the deep ones running to the end.
  Snap(120, 10);
  screen.LoadDefenseScripts(10, offense_.set / 2);
  struct Zone {
    int slot, from, to, left, right;
  };
  for (const Zone& z : std::initializer_list<Zone>{
           {7, 24, kZoneDeepEnd, -5, 5}, {9, 24, kZoneDeepEnd, -22, -12}, {10, 24, kZoneDeepEnd, 12, 22},
           {3, 7, 10, 2, 6}}) {
    const PlayAssignment& a = d[static_cast<size_t>(z.slot)];
    EXPECT_EQ(a.routeStyle, kCoverZone) << z.slot;
    EXPECT_EQ((std::array<int, 4>{a.zoneBox[0], a.zoneBox[1], a.zoneBox[2], a.zoneBox[3]}),
              (std::array<int, 4>{z.from, z.to, z.left, z.right}))
        << z.slot;
  }
  // Every defensive call: only the kinds the resolution knows, men on
  // receivers' slots, zones with their bounds in order.
  for (int play = 0; play < 110; ++play) {
    screen.LoadDefenseScripts(play, 2);
    for (const PlayAssignment& a : d) {
      const int kind = a.routeStyle;
      ASSERT_TRUE(kind == kCoverNone || (kind >= kCoverZone && kind <= kCoverMan)) << "play " << play;
      if (kind == kCoverMan) {
        EXPECT_TRUE((a.manTarget >= 0 && a.manTarget <= 10) || a.manTarget == 99) << "play " << play;
      }
      if (kind == kCoverZone) {
        EXPECT_LE(a.zoneBox[0], a.zoneBox[1]) << "play " << play;
        EXPECT_LE(a.zoneBox[2], a.zoneBox[3]) << "play " << play;
      }
    }
  }
}

TEST_F(PassCoverageTest, OutcomesByCoverage) {
  // Against man coverage that cannot cover, an accurate passer to sure hands
  // completes nearly everything; nobody reaches the passer.
  Snap(120, 0);
  Rate(100, 100, 0, 0, 0);
  Tally t = Throw(2000);
  EXPECT_EQ(t.sacks, 0);
  EXPECT_EQ(t.throws, 2000);
  EXPECT_GT(t.completions, 1900);
  EXPECT_LT(t.interceptions, 10);  // only the odd throw that goes astray
  // Against men who cover everything and catch, the covered throws are
  // contested: fewer completions, and interceptions.
  Rate(100, 100, 100, 100, 100);
  t = Throw(2000);
  EXPECT_LT(t.completions, 1900);
  EXPECT_GT(t.interceptions, 60);
  // A passer who cannot throw straight: hands do not matter, and a few of
  // the wild throws are picked off.
  Rate(0, 100, 0, 0, 0);
  t = Throw(4000);
  EXPECT_EQ(t.completions, 0);
  EXPECT_GT(t.interceptions, 40);
  EXPECT_LT(t.interceptions, 180);
  // Against zones: a zone defender who reads nothing leaves the receiver to
  // his hands.
  Snap(120, 10);
  Rate(100, 100, 0, 0, 0);
  t = Throw(2000);
  EXPECT_GT(t.completions, 1850);
  // Without hands only the rare throw the zone defender reads and still
  // cannot stop is caught.
  Rate(100, 0, 0, 0, 0);
  t = Throw(2000);
  EXPECT_LT(t.completions, 20);
}

// A back kept in to protect is never the target: his route ends where he
// lined up, behind the line.
TEST_F(PassCoverageTest, ProtectorsAreNotThrownTo) {
  Snap(116, 0);
  Rate(100, 100, 0, 0, 0);
  std::vector<int> protectors, routes;
  for (int slot = 6; slot < kPlayerSlots; ++slot) {
    const RouteTarget* r = RouteTargetOfScript(SlotScriptIndex(1, slot));
    (r != nullptr && r->relative == 1 && r->depth == 0 && r->width == 0 ? protectors : routes).push_back(slot);
  }
  ASSERT_FALSE(protectors.empty()) << "the play keeps a back in";
  ASSERT_FALSE(routes.empty());
  const Tally t = Throw(2000);
  for (int slot : protectors) EXPECT_EQ(t.targets[static_cast<size_t>(slot)], 0) << slot;
  int thrown = 0;
  for (int slot : routes) thrown += t.targets[static_cast<size_t>(slot)];
  EXPECT_EQ(thrown, t.throws);
}

}  // namespace
}  // namespace hm
