// Saving and loading a full league set, as the user waits for it from the
// game menu and the start menu. Every file goes through the atomic rewrite
// (written, synced, renamed), so the figures include the disk's sync time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/game_path.h"
#include "league/league_file_set.h"
#include "league/league_records.h"
#include "league/league_tables.h"
#include "tests/season/created_league.h"

namespace {

namespace fs = std::filesystem;

// A league created as a new game creates one, loaded into its working
// copies, in a folder of its own: the load checks what every file holds, so
// the set has to be a real league.
class LeagueFolder {
 public:
  LeagueFolder() {
    root_ = fs::temp_directory_path() / ("hm-bench-league-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    ok_ = hm::CreateLeagueAt(root_, &error_) && hm::WriteStartLeagueFile("SIGNING") && hm::LoadLeague(&error_);
    if (!ok_ && error_.empty()) error_ = "the league could not be created and loaded";
  }
  ~LeagueFolder() {
    hm::SetGameRoot(".");
    hm::g_league.Reset();
    fs::remove_all(root_);
  }
  bool Ok(benchmark::State& state) const {
    if (!ok_) state.SkipWithError(error_.c_str());
    return ok_;
  }

 private:
  fs::path root_;
  bool ok_ = false;
  std::string error_;
};

void BM_SaveLeague(benchmark::State& state) {
  LeagueFolder folder;
  if (!folder.Ok(state)) return;
  for (auto _ : state) {
    if (!hm::SaveLeague()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveLeague)->Unit(benchmark::kMillisecond);

void BM_LoadLeague(benchmark::State& state) {
  LeagueFolder folder;
  if (!folder.Ok(state)) return;
  for (auto _ : state) {
    if (!hm::LoadLeague()) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadLeague)->Unit(benchmark::kMillisecond);

}  // namespace
