// Draft day: one tick of the draft screen on the board with all 250
// prospects listed (the rows are built anew every tick), and the writing of
// the results after the last pick (both files replaced together, so the
// figure includes the disk's sync time).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/game_path.h"
#include "league/league_tables.h"
#include "season/draft.h"
#include "season/draft_screen.h"
#include "tests/season/draft_league_fixture.h"

namespace {

namespace fs = std::filesystem;

struct BenchLeague {
  explicit BenchLeague(const char* name) {
    root = fs::temp_directory_path() / ("hm-bench-draft-" + std::string(name) + "-" +
                                        std::to_string(::getpid()));
    fs::create_directories(root / "game" / "data");
    hm::SetGameRoot(root);
    prospects = hm::Prospects();
    hm::WriteDraftLeague(*prospects);
  }
  ~BenchLeague() {
    hm::SetGameRoot(".");
    hm::g_league.Reset();
    fs::remove_all(root);
  }
  fs::path root;
  std::unique_ptr<hm::PlayerPoolFile> prospects;
};

void BM_DraftBoardTick(benchmark::State& state) {
  BenchLeague league("tick");
  // The user is first on the clock: nothing moves until he picks, and the
  // board keeps all 250 rows.
  hm::g_league.block.header.user_club = hm::kFirstDraftOrder[0];
  auto screen = std::make_unique<hm::DraftScreen>();
  screen->Enter();
  for (auto _ : state) {
    screen->Block().pick = hm::draft::kAllPositions;  // the board's filter
    screen->Tick();
    benchmark::DoNotOptimize(screen->Block().rows[249].name[0]);
  }
  if (screen->Block().row_count != hm::kPoolPlayers) state.SkipWithError("the board is not full");
  screen->Leave();
}
BENCHMARK(BM_DraftBoardTick)->Unit(benchmark::kMicrosecond);

void BM_WriteDraftResults(benchmark::State& state) {
  BenchLeague league("results");
  std::array<uint8_t, hm::kPoolPlayers> drafted_by{};
  drafted_by.fill(hm::kNoClub);
  for (int i = 0; i < hm::kDraftPicks; ++i) drafted_by[size_t(i)] = uint8_t(i % hm::kClubCount);
  for (auto _ : state) {
    state.PauseTiming();
    hm::WriteDraftLeague(*league.prospects);
    state.ResumeTiming();
    if (!hm::WriteDraftResults(*league.prospects, drafted_by)) state.SkipWithError("not written");
  }
}
BENCHMARK(BM_WriteDraftResults)->Unit(benchmark::kMillisecond);

}  // namespace
