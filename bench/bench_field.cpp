// The per-tick refresh of the pair cache with the players spread over the
// field (a kick-off line-up), the players drifting a little every tick.
#include <benchmark/benchmark.h>

#include "field/on_field.h"
#include "field/pair_cache.h"

namespace {

void SpreadFormation() {
  hm::Field().Reset();
  hm::PlayState& s = hm::Play();
  s.scrimmageX = -20 * hm::kYard;
  s.playResult.Set(hm::kResultKickOff.byte, hm::kResultKickOff.bit);
  for (int i = 0; i < hm::kObjectCount; ++i) {
    hm::OnFieldObject& o = hm::Obj(i);
    o.index = static_cast<uint8_t>(i);
    o.ownBit = 1u << i;
    o.otherBits = ~o.ownBit;
    o.contactRadius = 0xC000;
    o.nearRadius = 5 * hm::kYard;
    o.farRadius = 10 * hm::kYard;
  }
  hm::PlaceTeamsForDisplay();
  hm::Obj(0).posX = s.scrimmageX;
  hm::BuildPairRows();
  hm::RefreshAllPairs();
  hm::UpdatePairCache();  // the first update computes every pair
}

void BM_UpdatePairCacheSpread(benchmark::State& state) {
  SpreadFormation();
  hm::FieldTables& f = hm::Field();
  const uint32_t before = f.polarCalls;
  int64_t ticks = 0;
  for (auto _ : state) {
    for (int i = 1; i < hm::kObjectCount; ++i) hm::Obj(i).posX += (i & 1) ? 300 : -300;
    hm::UpdatePairCache();
    ++f.play.playTick;
    ++ticks;
  }
  state.counters["ToPolar/tick"] =
      benchmark::Counter(static_cast<double>(f.polarCalls - before) / static_cast<double>(ticks ? ticks : 1));
}
BENCHMARK(BM_UpdatePairCacheSpread);

// For comparison: every pair refreshed every tick.
void BM_UpdatePairCacheEveryPair(benchmark::State& state) {
  SpreadFormation();
  for (auto _ : state) {
    hm::RefreshAllPairs();
    hm::UpdatePairCache();
    ++hm::Play().playTick;
  }
}
BENCHMARK(BM_UpdatePairCacheEveryPair);

}  // namespace
