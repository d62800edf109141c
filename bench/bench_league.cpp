// Saving and loading a full league set, as the user waits for it from the
// game menu and the start menu. Every file goes through the atomic rewrite
// (written, synced, renamed), so the figures include the disk's sync time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/game_path.h"
#include "league/league_file_set.h"
#include "league/league_records.h"
#include "league/league_tables.h"

namespace {

namespace fs = std::filesystem;

// Sizes of the files whose size varies, as a season in progress has them.
size_t TypicalSize(std::string_view extension) {
  if (extension == "SCH") return 3400;
  if (extension == "PBK") return 40192;
  if (extension == "OCO" || extension == "DCO") return 4602;
  if (extension == "ORT" || extension == "PER" || extension == "EQU" || extension == "TRA") {
    return 1402;
  }
  if (extension == "EMA") return 602;
  return 200;  // budget, ledgers, scouts, trainers, administrators
}

class LeagueFolder {
 public:
  LeagueFolder() {
    root_ = fs::temp_directory_path() / ("hm-bench-league-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "game" / "data");
    hm::SetGameRoot(root_);
    for (const hm::LeagueFileKind& kind : hm::kLeagueFileSet) {
      size_t size = kind.extension == "LGE" ? hm::kLeagueHeaderFileSize
                    : kind.size           ? kind.size
                                          : TypicalSize(kind.extension);
      std::vector<char> bytes(size, 1);
      std::ofstream(root_ / "game" / "data" / ("BENCH." + std::string(kind.extension)),
                    std::ios::binary)
          .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    if (!hm::WriteStartLeagueFile("BENCH") || !hm::LoadLeague()) std::abort();
  }
  ~LeagueFolder() {
    hm::SetGameRoot(".");
    hm::g_league.Reset();
    fs::remove_all(root_);
  }

 private:
  fs::path root_;
};

void BM_SaveLeague(benchmark::State& state) {
  LeagueFolder folder;
  for (auto _ : state) {
    if (!hm::SaveLeague()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveLeague)->Unit(benchmark::kMillisecond);

void BM_LoadLeague(benchmark::State& state) {
  LeagueFolder folder;
  for (auto _ : state) {
    if (!hm::LoadLeague()) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadLeague)->Unit(benchmark::kMillisecond);

}  // namespace
