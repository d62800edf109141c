// The turn of the season on a created league whose season was played by
// seeded results: the close of the season (award, new schedule, coach
// changes, draft order) and the year change (ageing, releases, pool refill,
// tallies, new draft pool). Each group of files is replaced together, so the
// figure includes the disk's sync time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/game_path.h"
#include "framework/log.h"
#include "league/league_tables.h"
#include "season/season_upkeep.h"
#include "tests/season/created_league.h"

namespace {

namespace fs = std::filesystem;

void BM_FinishSeasonAndNewYearFiles(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("hm-bench-turnover-" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::string error;
  if (!hm::CreateLeagueAt(root, &error) || !hm::PlaySeasonBySeededResults(2024, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const fs::path played = root / "played";
  fs::copy(root / "game/data", played, fs::copy_options::recursive);
  const hm::LeagueBlock block = hm::g_league.block;
  hm::LogSink old = hm::SetLogSink([](hm::LogLevel, const std::string&) {});
  for (auto _ : state) {
    state.PauseTiming();
    fs::copy(played, root / "game/data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    hm::g_league.block = block;
    hm::SeasonUpkeep upkeep;
    state.ResumeTiming();
    if (!upkeep.FinishSeason(&error) || !upkeep.NewYearFiles(&error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  hm::SetLogSink(old);
  hm::SetClubNicknameSource(nullptr);
  hm::SetGameRoot(".");
  hm::g_league.Reset();
  fs::remove_all(root);
}
BENCHMARK(BM_FinishSeasonAndNewYearFiles)->Unit(benchmark::kMillisecond);

}  // namespace
