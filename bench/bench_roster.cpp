// Roster work the user waits for: a cut day, on which the computer cuts 29
// clubs (each club's team and pool files replaced through the atomic
// rewrite, so the figure includes the disk's sync time); the depth chart the
// computer builds for a side before every game; and the picking of both
// sides' players before every snap.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/game_path.h"
#include "league/league_tables.h"
#include "playbook/depth_chart.h"
#include "season/roster_cuts.h"
#include "tests/league/roster_fixture.h"

namespace {

namespace fs = std::filesystem;

std::array<int, hm::kPositionGroups> Roster70() {
  auto m = hm::kRoster53;
  m[static_cast<int>(hm::PositionGroup::kP)] += 2;
  m[static_cast<int>(hm::PositionGroup::kCB)] += 5;
  m[static_cast<int>(hm::PositionGroup::kOL)] += 5;
  m[static_cast<int>(hm::PositionGroup::kWR)] += 5;
  return m;
}

void BM_CutDay(benchmark::State& state) {
  fs::path root = fs::temp_directory_path() / ("hm-bench-roster-" + std::to_string(::getpid()));
  fs::create_directories(root / "game" / "data");
  hm::SetGameRoot(root);
  auto teams = std::make_unique<hm::TeamFile>();
  for (int c = 0; c < hm::kClubCount; ++c) hm::GenerateRoster((*teams)[c], 1 + c, Roster70());
  auto pool = hm::EmptyPool();
  for (auto _ : state) {
    state.PauseTiming();
    hm::WriteWorkingLeague(*teams, *pool);
    state.ResumeTiming();
    for (int c = 1; c < hm::kClubCount; ++c) {
      if (!hm::ComputerRosterCut(c, hm::CutStage::kFirstCut)) state.SkipWithError("cut failed");
    }
  }
  hm::SetGameRoot(".");
  hm::g_league.Reset();
  fs::remove_all(root);
}
BENCHMARK(BM_CutDay)->Unit(benchmark::kMillisecond);

void BM_BuildComputerDepthChart(benchmark::State& state) {
  auto team = std::make_unique<hm::TeamRecord>();
  hm::GenerateRoster(*team, 5, hm::kRoster53);
  auto side = std::make_unique<hm::TeamPlaybook>();
  for (auto _ : state) {
    hm::BuildComputerDepthChart(*side, *team);
    benchmark::DoNotOptimize(side->groupDepth[0][0]);
  }
}
BENCHMARK(BM_BuildComputerDepthChart);

void BM_PickPlayersForASnap(benchmark::State& state) {
  auto team = std::make_unique<hm::TeamRecord>();
  hm::GenerateRoster(*team, 5, hm::kRoster53);
  for (hm::PlayerRecord& p : team->players) p.fatigue = 45;  // some give way
  auto side = std::make_unique<hm::TeamPlaybook>();
  hm::BuildComputerDepthChart(*side, *team);
  int formation = 0;
  for (auto _ : state) {
    hm::PlaySideState offense, defense;
    benchmark::DoNotOptimize(hm::PickOffensePlayers(formation % 14, *team, *side, offense));
    benchmark::DoNotOptimize(hm::PickDefensePlayers(formation % 17, *team, *side, defense));
    ++formation;
  }
}
BENCHMARK(BM_PickPlayersForASnap);

}  // namespace
