/*
 * Times two of the framework's random draws, each reseeded with 1 before its loop so every run
 * draws the same sequence.
 */
#include <benchmark/benchmark.h>

#include "framework/random.h"

static void BM_RandomUniform(benchmark::State& state) {
  hm::SetRandomSeed(1);
  for (auto _ : state) benchmark::DoNotOptimize(hm::RandomUniform());
}
BENCHMARK(BM_RandomUniform);

static void BM_RandomNormalBounded(benchmark::State& state) {
  hm::SetRandomSeed(1);
  for (auto _ : state) benchmark::DoNotOptimize(hm::RandomNormal(50, 10, 30, 70));
}
BENCHMARK(BM_RandomNormalBounded);
