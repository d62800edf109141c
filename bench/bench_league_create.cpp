// Creating a new league, as the user waits for it after the set-up screen:
// every file of the set drawn and written (each through the atomic rewrite,
// so the figures include the disk's sync time), then the working copies.
// The 30 clubs alone, in memory, are measured beside it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/game_path.h"
#include "league/league_generator.h"
#include "league/league_tables.h"
#include "league/player_pools.h"
#include "league/rating_bins.h"
#include "tools/mkdata/default_rosters.h"
#include "playbook/game_playbooks.h"
#include "tools/mkdata/league_data.h"
#include "tools/mkdata/playbook_data.h"
#include "tools/mkdata/schedule_template.h"

namespace {

namespace fs = std::filesystem;

// A game/data folder with the shipped league data.
class ShippedDataFolder {
 public:
  ShippedDataFolder() {
    root_ = fs::temp_directory_path() / ("hm-bench-create-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "game" / "data");
    if (!hm::WriteLeagueData(root_, nullptr) || !hm::WriteScheduleTemplate(root_, nullptr) ||
        !hm::WritePlaybookFiles(root_, nullptr)) {
      std::abort();
    }
    hm::SetGameRoot(root_);
    hm::g_league.Reset();
  }
  ~ShippedDataFolder() {
    hm::SetGameRoot(".");
    hm::g_league.Reset();
    fs::remove_all(root_);
  }

 private:
  fs::path root_;
};

// The user's playbook made as the set-up screen has it made.
hm::NewLeagueServices UserPlaybook() {
  hm::NewLeagueServices services;
  services.setup_playbook = [](const std::array<uint8_t, 4>& s, std::string* error) {
    if (hm::SetupTeamPlaybook(0, s[0], s[1], s[2], s[3])) return true;
    if (error) *error = "the user's playbook could not be saved";
    return false;
  };
  return services;
}

void CreateLeague(benchmark::State& state, char mode) {
  ShippedDataFolder folder;
  hm::LeagueGenerator generator;
  generator.levels = hm::kDefaultTeamLevels;
  const hm::NewLeagueServices services = UserPlaybook();
  int32_t seed = 1;
  for (auto _ : state) {
    std::string error;
    if (!generator.CreateLeague(seed % 30, "BENCH", mode, seed, services, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    ++seed;
  }
}

void BM_CreateCustomLeague(benchmark::State& state) { CreateLeague(state, hm::kCustomLeagueMode); }
BENCHMARK(BM_CreateCustomLeague)->Unit(benchmark::kMillisecond);

void BM_CreateDefaultLeague(benchmark::State& state) { CreateLeague(state, hm::kDefaultLeagueMode); }
BENCHMARK(BM_CreateDefaultLeague)->Unit(benchmark::kMillisecond);

// The 30 clubs of a custom league drawn in memory from bins written once.
void BM_CustomClubs(benchmark::State& state) {
  ShippedDataFolder folder;
  if (!hm::RegenerateRatingBins(1)) std::abort();
  hm::SurnameList surnames;
  if (!hm::LoadPoolSurnames(surnames, nullptr)) std::abort();
  hm::LeagueGenerator generator;
  generator.levels = hm::kDefaultTeamLevels;
  auto teams = std::make_unique<hm::TeamFile>();
  int32_t seed = 1;
  for (auto _ : state) {
    if (!generator.BuildTeamFile(false, seed++, {}, surnames, *teams)) std::abort();
    benchmark::DoNotOptimize(teams->data());
  }
}
BENCHMARK(BM_CustomClubs)->Unit(benchmark::kMillisecond);

// The 30 clubs of a default league from the roster text.
void BM_DefaultClubs(benchmark::State& state) {
  const std::vector<hm::RosterTextLine> text = hm::BuildDefaultRosters();
  const hm::SurnameList surnames;
  hm::LeagueGenerator generator;
  generator.levels = hm::kDefaultTeamLevels;
  auto teams = std::make_unique<hm::TeamFile>();
  int32_t seed = 1;
  for (auto _ : state) {
    if (!generator.BuildTeamFile(true, seed++, text, surnames, *teams)) std::abort();
    benchmark::DoNotOptimize(teams->data());
  }
}
BENCHMARK(BM_DefaultClubs)->Unit(benchmark::kMillisecond);

}  // namespace
