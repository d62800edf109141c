// A whole shown game with 15-minute quarters, computer against computer,
// every play run tick by tick on the field through the match's game core,
// without drawing: the time of the game, the simulation ticks a second, and
// what a tick costs by the kind of play on the field.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_game_root.h"
#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/shipped_data.h"
#include "match/game_core.h"
#include "match/headless_game.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"
#include "tools/mkdata/league_data.h"
#include "tools/mkdata/playbook_data.h"

namespace {

namespace fs = std::filesystem;

// The generated playbooks, game plans and exhibition team file in a
// temporary game root, for the length of one benchmark.
class ShownGameRoot : public hm::bench::BenchGameRoot {
 public:
  ShownGameRoot() : BenchGameRoot("shown", WriteFiles) {}

 private:
  static bool WriteFiles(const fs::path& root, std::string* error) {
    fs::create_directories(root / "game" / "data");
    hm::SetGameRoot(root);
    hm::g_league.Reset();
    auto teams = std::make_unique<hm::TeamFile>();
    return hm::WritePlaybookFiles(root, error) && hm::BuildExhibitionTeams(*teams, error) &&
           hm::WriteLeagueFile(hm::kExhibitionTeamFile, *teams, error);
  }
};

hm::HeadlessGameSetup FullGame(uint32_t seed) {
  hm::HeadlessGameSetup s;
  s.visitorClub = 3;
  s.homeClub = 11;
  s.quarterLengthOption = 0;  // 15:00
  s.gameSeed = seed;
  s.fieldSeed = static_cast<uint16_t>(seed * 7 + 1);
  s.presentationSeed = seed;
  return s;
}

// Whole games, one after another with new seeds.
void BM_ShownGame(benchmark::State& state) {
  ShownGameRoot root;
  if (!root.Ok(state)) return;
  uint32_t seed = 1;
  int64_t ticks = 0, plays = 0;
  for (auto _ : state) {
    const hm::HeadlessGameResult r = hm::PlayHeadlessGame(FullGame(seed++));
    if (!r.failure.empty()) {
      state.SkipWithError(r.failure.c_str());
      return;
    }
    ticks += r.ticks;
    plays += static_cast<int64_t>(r.plays.size());
  }
  state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
  state.counters["ticks/game"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
  state.counters["plays/game"] =
      benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShownGame)->Unit(benchmark::kMillisecond);

// The same games frame by frame, each frame's time charged to the kind of
// play on the field: nanoseconds a tick by kind (frames between plays, which
// run no ticks, are left out).
void BM_ShownGameTickCostByKind(benchmark::State& state) {
  ShownGameRoot root;
  if (!root.Ok(state)) return;
  std::array<double, hm::kHeadlessPlayKinds> nanos{};
  std::array<int64_t, hm::kHeadlessPlayKinds> ticks{};
  uint32_t seed = 1;
  for (auto _ : state) {
    hm::HeadlessGame game(FullGame(seed++));
    if (!game.Start()) {
      state.SkipWithError(game.Result().failure.c_str());
      return;
    }
    for (;;) {
      const int64_t before = game.Core().ticksRun;
      const auto start = std::chrono::steady_clock::now();
      const bool more = game.Step();
      const auto end = std::chrono::steady_clock::now();
      const int64_t ran = game.Core().ticksRun - before;
      if (ran > 0) {
        const auto k = static_cast<size_t>(game.CurrentKind());
        nanos[k] += std::chrono::duration<double, std::nano>(end - start).count();
        ticks[k] += ran;
      }
      if (!more) break;
    }
    if (!game.Result().failure.empty()) {
      state.SkipWithError(game.Result().failure.c_str());
      return;
    }
  }
  for (int k = 0; k < hm::kHeadlessPlayKinds; ++k) {
    const auto i = static_cast<size_t>(k);
    if (ticks[i] == 0) continue;
    state.counters[std::string("ns/tick ") + hm::HeadlessPlayKindName(static_cast<hm::HeadlessPlayKind>(k))] =
        nanos[i] / static_cast<double>(ticks[i]);
  }
}
BENCHMARK(BM_ShownGameTickCostByKind)->Unit(benchmark::kMillisecond);

}  // namespace
