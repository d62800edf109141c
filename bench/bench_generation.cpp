// The drawing a new league waits for besides its files: both rating bin
// files, the draft and free-agent pools, and a club's staff and finances,
// all in memory (the files' writing is measured with the league set's).
// And what every build waits for in the data generator: all the game's
// sounds, its three videos and the players' sprite sets, made in memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/random.h"
#include "league/league_records.h"
#include "league/person_name.h"
#include "league/player_pools.h"
#include "league/rating_bins.h"
#include "league/staff_finance_generator.h"
#include "tools/mkdata/art_players.h"
#include "tools/mkdata/game_tree.h"
#include "tools/mkdata/sound_files.h"
#include "tools/mkdata/video_files.h"

namespace {

void BM_RatingBinFiles(benchmark::State& state) {
  const hm::RatingBinAdjustments adjustments = hm::BuildRatingBinAdjustments();
  hm::GameRand().Seed(1);
  for (auto _ : state) {
    auto offense = hm::BuildRatingBinFile(hm::RatingBinSide::kOffense, adjustments);
    auto defense = hm::BuildRatingBinFile(hm::RatingBinSide::kDefense, adjustments);
    benchmark::DoNotOptimize(offense.data());
    benchmark::DoNotOptimize(defense.data());
  }
}
BENCHMARK(BM_RatingBinFiles);

void BM_PlayerPools(benchmark::State& state) {
  // An empty surname list gives empty surnames; the drawing is the same.
  const hm::SurnameList surnames;
  auto pool = std::make_unique<hm::PlayerPoolFile>();
  hm::GameRand().Seed(1);
  hm::SetRandomSeed(1);
  for (auto _ : state) {
    hm::BuildPlayerPool(hm::PoolKind::kDraft, surnames, *pool);
    hm::BuildPlayerPool(hm::PoolKind::kFreeAgent, surnames, *pool);
    benchmark::DoNotOptimize(pool->data());
  }
}
BENCHMARK(BM_PlayerPools);

void BM_StaffAndFinances(benchmark::State& state) {
  auto team = std::make_unique<hm::TeamRecord>();
  hm::GMFile managers{};
  auto generator = std::make_unique<hm::StaffFinanceGenerator>();
  int32_t seed = 0;
  for (auto _ : state) {
    if (!generator->Generate(1 + seed % 5, seed, *team, managers, 0)) std::abort();
    ++seed;
    benchmark::DoNotOptimize(generator->budget.cash.data());
  }
}
BENCHMARK(BM_StaffAndFinances);

void BM_AllSounds(benchmark::State& state) {
  hm::SoundTable table;
  std::string error;
  if (!hm::ReadSoundTable(hm::DefaultContentFolder(), table, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    std::vector<hm::GeneratedSound> sounds;
    if (!hm::BuildSounds(table, sounds, &error)) std::abort();
    benchmark::DoNotOptimize(sounds.data());
  }
}
BENCHMARK(BM_AllSounds)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AllVideos(benchmark::State& state) {
  std::string error;
  for (auto _ : state) {
    for (int v = 0; v < 3; ++v) {
      std::vector<uint8_t> file;
      if (!hm::BuildVideo(v, file, &error)) std::abort();
      benchmark::DoNotOptimize(file.data());
    }
  }
}
BENCHMARK(BM_AllVideos)->Unit(benchmark::kMillisecond)->Iterations(1);

// Both sides' packs of the players' sprite sets: every view drawn and
// placed, then the second side's kit.
void BM_PlayerSprites(benchmark::State& state) {
  for (auto _ : state) {
    hm::player_art::PlayerSprites first;
    std::string why;
    if (!hm::player_art::MakePlayerSprites(first, why)) state.SkipWithError(why.c_str());
    const hm::player_art::PlayerSprites second = hm::player_art::SecondKit(first);
    benchmark::DoNotOptimize(second.bitmaps.data());
  }
}
BENCHMARK(BM_PlayerSprites)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
