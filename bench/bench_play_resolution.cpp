/*
 * Times one snap settled from ratings by the simulated game screen instead of played on the field.
 * SetUp resets the playbooks, indexes both sides' plays, takes the first catalogue fit for the
 * offensive play, sets up the snap against the given defence, then gives every player flat ratings
 * of 60, health 100, fatigue 10 and composites of 700. Resolve seeds the game random once and
 * calls ResolvePlay on each iteration. The four benchmarks differ only in the offensive play and
 * defensive call.
 */
#include <benchmark/benchmark.h>

#include <cstring>

#include "field/play_stats.h"
#include "framework/random.h"
#include "match/match_state.h"
#include "match/simulated_game_screen.h"
#include "playbook/play_setup.h"
#include "playbook/play_tables.h"
#include "playbook/snap_setup.h"

namespace {

hm::PlayCall Call(int formation, int set, int play) {
  hm::PlayCall c;
  c.formation = static_cast<int16_t>(formation);
  c.set = static_cast<int16_t>(set);
  c.play = static_cast<int16_t>(play);
  return c;
}

// The first call the catalogue draws up for a play, set up against a
// defensive call, with every player rated 60 and fit.
hm::PlayCall SetUp(int play, const hm::PlayCall& defense) {
  hm::Playbooks().Reset();
  hm::IndexOffensePlays();
  hm::IndexDefensePlays();
  // Used as it stands, with formation 0 and set 4, when no fit names the play.
  hm::PlayCall offense = Call(0, 4, play);
  for (const hm::PlayFit& f : hm::BuiltInPlayTables().offensePlayFits) {
    if (f.play == play) {
      offense = Call(f.formation, f.setWord, f.play);
      break;
    }
  }
  hm::SetUpSnap(offense, defense);
  // These flat values come after SetUpSnap, so they replace whatever it put in these fields.
  for (auto* records : {&hm::Playbooks().offense, &hm::Playbooks().defense}) {
    for (hm::PlayAssignment& a : *records) {
      // memset fills every byte, so each rating is 60 only because ratings are byte-sized.
      std::memset(a.player.ratings, 60, sizeof a.player.ratings);
      a.player.health = 100;
      a.player.fatigue = 10;
      for (auto& c : a.player.composite) c = 700;
    }
  }
  hm::Match().state.yardLine = 35;
  hm::Match().state.simulatedGame = 1;
  return offense;
}

void Resolve(benchmark::State& state, int play, const hm::PlayCall& defense) {
  const hm::PlayCall offense = SetUp(play, defense);
  hm::SimulatedGameScreen screen;
  // Seeded once before the loop, so each iteration draws further along one sequence rather than
  // repeating the same outcome.
  hm::GameRand().Seed(1);
  for (auto _ : state) {
    screen.ResolvePlay(offense.formation, offense.set, offense.play, defense.formation, defense.set,
                       defense.play);
    benchmark::DoNotOptimize(hm::CurrentPlayStats().yardsGained);
  }
}

}  // namespace

// One snap resolved from the ratings: a run, a pass against a zone and
// against man coverage, a punt.
static void BM_ResolveRun(benchmark::State& state) { Resolve(state, 35, Call(1, 1, 10)); }
BENCHMARK(BM_ResolveRun);
static void BM_ResolvePassZone(benchmark::State& state) { Resolve(state, 120, Call(1, 1, 10)); }
BENCHMARK(BM_ResolvePassZone);
// Same offensive play as the zone case; only the defence's set and play differ.
static void BM_ResolvePassMan(benchmark::State& state) { Resolve(state, 120, Call(1, 2, 1)); }
BENCHMARK(BM_ResolvePassMan);
static void BM_ResolvePunt(benchmark::State& state) { Resolve(state, 484, Call(15, 9, 120)); }
BENCHMARK(BM_ResolvePunt);
