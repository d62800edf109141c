// Simulated games on a created league: one whole game between two clubs
// whose books, game plans and team records are prepared once; that
// preparation beside it; and a whole league week through the simulated-game
// screen's loop, the schedule, team, statistics and tally files written as
// the screen writes them (every rewrite synced), without a window.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_game_root.h"
#include "framework/random.h"
#include "league/league_tables.h"
#include "league/schedule.h"
#include "match/game_statistics.h"
#include "match/match_state.h"
#include "match/new_game.h"
#include "match/sim_random.h"
#include "match/simulated_game_screen.h"
#include "playbook/depth_chart.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"
#include "tests/season/created_league.h"

namespace {

namespace fs = std::filesystem;

// A created league in a temporary folder, for the length of one benchmark.
class BenchLeague : public hm::bench::BenchGameRoot {
 public:
  BenchLeague() : BenchGameRoot("week", CreateLeague) { block_ = hm::g_league.block; }
  // The league's files and block as created.
  void Restore() {
    fs::copy(Path() / "created", Path() / "game/data", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    hm::g_league.block = block_;
  }

 private:
  // A league at the first week of its regular season, its files kept aside.
  static bool CreateLeague(const fs::path& root, std::string* error) {
    if (!hm::CreateLeagueAt(root, error)) return false;
    hm::Schedule schedule;
    const bool ok = schedule.Load(error);
    hm::g_league.block.header.week = schedule.Header().preseason_weeks;
    fs::copy(root / "game/data", root / "created", fs::copy_options::recursive);
    return ok;
  }

  hm::LeagueBlock block_;
};

// Both clubs into the sides and prepared for a new game, as the screen
// prepares each game of its week.
void PrepareGame(int visitor, int home) {
  hm::PlaybookState& books = hm::Playbooks();
  books.sides[0].clubIndex = static_cast<uint8_t>(visitor);
  books.sides[1].clubIndex = static_cast<uint8_t>(home);
  hm::ResetGameStatistics();
  hm::ForgetGamePlaybooks();
  hm::PreparePlayLists(0);
  hm::InitNewGame(false);
  hm::Match().state.simulatedGame = 1;
  hm::Match().state.quarterLength = 15;
  hm::PreparePlayLists(hm::Match().state.possessionSide);
  hm::GameStatsTables& stats = hm::GameStats();
  hm::LoadGameTeams(visitor, stats.teams[0], home, stats.teams[1]);
}

void BM_GamePreparation(benchmark::State& state) {
  BenchLeague league;
  if (!league.Ok(state)) return;
  hm::GameRand().Seed(3);
  for (auto _ : state) PrepareGame(2, 17);
}
BENCHMARK(BM_GamePreparation)->Unit(benchmark::kMicrosecond);

void BM_SimulatedGame(benchmark::State& state) {
  BenchLeague league;
  if (!league.Ok(state)) return;
  hm::GameRand().Seed(3);
  hm::SimRand().SetState(hm::SimRandom::kInitialState);
  PrepareGame(2, 17);
  const hm::PlaybookState books = hm::Playbooks();
  const hm::GameStatsTables stats = hm::GameStats();
  const hm::MatchTables match = hm::Match();
  hm::SimulatedGameScreen screen;
  long snaps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    hm::Playbooks() = books;
    hm::GameStats() = stats;
    hm::Match() = match;
    screen.gameStatus = hm::kGamePlaying;
    screen.overtime = 0;
    screen.ResetQuarterClock();
    screen.gameInProgress = 1;
    state.ResumeTiming();
    for (int i = 0; i < 3000 && screen.gameInProgress; ++i) {
      screen.PlaySnap();
      ++snaps;
    }
  }
  state.counters["snaps/game"] = benchmark::Counter(static_cast<double>(snaps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SimulatedGame)->Unit(benchmark::kMicrosecond);

void BM_LeagueWeek(benchmark::State& state) {
  BenchLeague league;
  if (!league.Ok(state)) return;
  int games = 0;
  for (auto _ : state) {
    state.PauseTiming();
    league.Restore();
    hm::GameRand().Seed(3);
    state.ResumeTiming();
    hm::SimulatedGameScreen screen;
    screen.Enter();
    for (int frame = 0; frame < 5000 && !screen.box.weekDone; ++frame) screen.Tick();
    screen.Leave();
    games = screen.gamesPlayed;
  }
  state.counters["games"] = games;
}
BENCHMARK(BM_LeagueWeek)->Unit(benchmark::kMillisecond);

}  // namespace
