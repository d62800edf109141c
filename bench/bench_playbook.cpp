#include <benchmark/benchmark.h>

#include "playbook/play_setup.h"
#include "playbook/play_tables.h"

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
