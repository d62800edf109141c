// A season of daily events on a created league, March 1 to the change of
// year, the games themselves left out: every day's pass of the event
// engine, the days that would leave for another screen stepped as the
// calendar steps them. The computer manages the user's roster, so no day
// waits for the user. Every rewrite goes through the atomic replace, so the
// figure includes the disk's sync time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/game_path.h"
#include "framework/log.h"
#include "league/league_tables.h"
#include "season/season_calendar_screen.h"
#include "tests/season/created_league.h"

namespace {

namespace fs = std::filesystem;

// Runs the days until the season year changes; the number of days run.
int RunSeason() {
  hm::SeasonCalendarScreen screen;
  screen.SetSpeed(hm::kTurbo);
  int days = 0;
  while (screen.SeasonYear() == 0 && days < 400) {
    screen.RunDailyEvents();
    if (screen.ExitCode() != 0) {
      // Draft, game and fired requests: Leave steps the day where the
      // calendar would.
      const uint16_t request = screen.ExitCode();
      screen.Leave();
      screen.ClearExitCode();
      screen.SetSpeed(hm::kTurbo);
      if (request == hm::calendar::kExitDraft || request == hm::calendar::kExitPreGame ||
          request == hm::calendar::kExitRoster) {
        ++days;
        continue;
      }
    }
    screen.StepOneDay();
    ++days;
  }
  return days;
}

void BM_SeasonOfDailyEvents(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("hm-bench-season-" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::string error;
  if (!hm::CreateLeagueAt(root, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  hm::g_league.block.header.computer_roster = 1;
  const fs::path created = root / "created";
  fs::copy(root / "game/data", created, fs::copy_options::recursive);
  const hm::LeagueBlock block = hm::g_league.block;
  hm::LogSink old = hm::SetLogSink([](hm::LogLevel, const std::string&) {});
  int days = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::copy(created, root / "game/data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    hm::g_league.block = block;
    hm::g_calendar.Reset();
    state.ResumeTiming();
    days = RunSeason();
  }
  state.counters["days"] = days;
  hm::SetLogSink(old);
  hm::g_calendar.Reset();
  hm::SetClubNicknameSource(nullptr);
  hm::SetGameRoot(".");
  hm::g_league.Reset();
  fs::remove_all(root);
}
BENCHMARK(BM_SeasonOfDailyEvents)->Unit(benchmark::kMillisecond);

}  // namespace
