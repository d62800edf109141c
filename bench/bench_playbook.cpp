#include <benchmark/benchmark.h>

#include <vector>

#include "playbook/game_plan.h"
#include "playbook/play_setup.h"
#include "playbook/play_tables.h"
#include "playbook/snap_setup.h"

// Building both pointer indexes, done before the first play of a game.
static void BM_IndexPlayTables(benchmark::State& state) {
  for (auto _ : state) {
    hm::IndexOffensePlays();
    hm::IndexDefensePlays();
    benchmark::DoNotOptimize(hm::Playbooks().setup.offensePlayCount);
  }
}
BENCHMARK(BM_IndexPlayTables);

// The script work of one snap: 11 defensive and 11 offensive scripts copied
// out of the tables into the players' records.
static void BM_SnapScriptCopies(benchmark::State& state) {
  hm::IndexOffensePlays();
  hm::IndexDefensePlays();
  hm::PlaybookState& st = hm::Playbooks();
  int n = 0;
  for (auto _ : state) {
    for (int slot = 0; slot < 11; ++slot) {
      hm::CopyDefenseScript((n + slot * 17) % hm::kDefenseScriptCount);
      hm::LoadScriptFromBuffer(st.defense[slot]);
      hm::CopyOffenseScript((n + slot * 89) % hm::kOffenseScriptCount);
      hm::LoadScriptFromBuffer(st.offense[slot]);
    }
    ++n;
    benchmark::DoNotOptimize(st.offense[0].script[0]);
  }
}
BENCHMARK(BM_SnapScriptCopies);

// One whole snap set-up: the offence placed with its header and routes, the
// defence lined up with its assignments and cover targets, and all 22
// scripts loaded, over a spread of the catalogue's calls.
static void BM_SnapSetUp(benchmark::State& state) {
  hm::IndexOffensePlays();
  hm::IndexDefensePlays();
  const auto fits = hm::BuiltInPlayTables().offensePlayFits;
  // The defences the game plans call: each pool's plays in the front of
  // their number.
  std::vector<hm::PlayCall> defenses;
  for (const auto& pool : hm::kDefensePlayPools) {
    for (int16_t play : pool) {
      hm::PlayCall c;
      c.formation = 1;
      c.set = static_cast<int16_t>(play / 20);
      c.play = play;
      defenses.push_back(c);
    }
  }
  hm::PlayCall offense;
  size_t n = 0;
  for (auto _ : state) {
    const hm::PlayFit& f = fits[(n * 37) % fits.size()];
    offense.formation = f.formation;
    offense.set = f.setWord;
    offense.play = f.play;
    benchmark::DoNotOptimize(hm::SetUpSnap(offense, defenses[n % defenses.size()]));
    ++n;
  }
}
BENCHMARK(BM_SnapSetUp);
