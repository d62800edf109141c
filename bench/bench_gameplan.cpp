#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/random.h"
#include "playbook/game_plan.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"
#include "playbook/playbook_files.h"
#include "tools/mkdata/playbook_data.h"

namespace {

// A game root holding the generated playbooks and game plans.
class GameData {
 public:
  GameData() : root_(std::filesystem::temp_directory_path() / ("hm-bench-gameplan-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "game" / "data");
    for (const hm::DataFile& f : hm::BuildPlaybookFiles()) hm::WriteFileAtomic(root_ / f.path, f.bytes);
    hm::SetGameRoot(root_);
  }
  ~GameData() {
    hm::SetGameRoot(".");
    std::filesystem::remove_all(root_);
  }

 private:
  std::filesystem::path root_;
};

// What every game does before its first play for two computer clubs: each
// side's offensive book read into its play list with its offensive game
// plan drawn, its defensive book read and its defensive game plan drawn.
void BM_BothGamePlansForAGame(benchmark::State& state) {
  GameData data;
  hm::PlaybookState& st = hm::Playbooks();
  st.Reset();
  hm::GameRand().Seed(1);
  int game = 0;
  for (auto _ : state) {
    st.sides[0].clubIndex = static_cast<uint8_t>(game % 30);
    st.sides[1].clubIndex = static_cast<uint8_t>((game + 7) % 30);
    ++game;
    for (int side = 0; side < 2; ++side) {
      hm::ApplyClubDefaultStyles(side);
      hm::LoadDefensePlaybook(side);
      hm::LoadOffensePlaybook(side);
      hm::BuildDefenseGamePlan(side);
    }
    benchmark::DoNotOptimize(st.sides[1].offenseGamePlan[0][0]);
  }
}
BENCHMARK(BM_BothGamePlansForAGame)->Unit(benchmark::kMillisecond);

// The offensive draw alone, from a book already in memory.
void BM_OffenseGamePlanFromLoadedBook(benchmark::State& state) {
  GameData data;
  hm::Playbooks().Reset();
  hm::ROPlaybook book;
  book.Load(1);
  for (auto _ : state) {
    hm::BuildOffenseGamePlan(0, book.Area());
    benchmark::DoNotOptimize(hm::Playbooks().sides[0].offenseGamePlan[0][0]);
  }
}
BENCHMARK(BM_OffenseGamePlanFromLoadedBook)->Unit(benchmark::kMicrosecond);

}  // namespace
