// simcheck: plays a regular season of each kind of league through the
// simulated-game screen's week loop (the players' weekly recovery between
// the weeks, as the calendar runs it) and prints the league's averages beside
// the professional game's figures and the bands the simulation should keep
// to. Exits 1 when a figure falls outside its band.
//
//   simcheck [seasons]     (3 by default: one season's 510 team-games
//                           leave the interception rate about a tenth of
//                           a point to chance; the leagues are made in a
//                           temporary folder and removed afterwards)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/random.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "match/game_statistics.h"
#include "match/match_state.h"
#include "match/simulated_game_screen.h"
#include "playbook/play_setup.h"
#include "season/season_upkeep.h"
#include "tests/season/created_league.h"

namespace {

namespace fs = std::filesystem;

struct Totals {
  double teamGames = 0, points = 0, attempts = 0, completions = 0, rushes = 0, rushingYards = 0,
         passingYards = 0, sacks = 0, interceptions = 0;
};

struct Figure {
  const char* name;
  double published, low, high;
  double (*value)(const Totals&);
  const char* format;
};

const Figure kFigures[] = {
    {"points per team-game", 22.0, 20.0, 24.0, [](const Totals& t) { return t.points / t.teamGames; }, "%6.1f"},
    {"completion %", 64.5, 62.0, 67.0, [](const Totals& t) { return 100 * t.completions / t.attempts; }, "%6.1f"},
    {"yards per carry", 4.3, 4.0, 4.6, [](const Totals& t) { return t.rushingYards / t.rushes; }, "%6.2f"},
    {"net passing yards per team-game", 218, 200, 235, [](const Totals& t) { return t.passingYards / t.teamGames; },
     "%6.1f"},
    {"sacks per team-game", 2.2, 1.8, 2.7, [](const Totals& t) { return t.sacks / t.teamGames; }, "%6.2f"},
    {"interceptions per attempt %", 2.3, 1.8, 2.8, [](const Totals& t) { return 100 * t.interceptions / t.attempts; },
     "%6.2f"},
};

// One regular season on a fresh league of the mode; false when the league
// could not be made.
bool PlaySeason(char mode, uint32_t seed, Totals& totals, std::string* error) {
  const fs::path root = fs::temp_directory_path() / ("hm-simcheck-" + std::to_string(::getpid()));
  fs::remove_all(root);
  hm::LogSink old = hm::SetLogSink([](hm::LogLevel level, const std::string& m) {
    if (level >= hm::LogLevel::kWarning) std::fprintf(stderr, "%s\n", m.c_str());
  });
  bool ok = hm::CreateLeagueAt(root, error, mode);
  hm::Schedule schedule;
  ok = ok && schedule.Load(error);
  if (ok) {
    const int first = schedule.Header().preseason_weeks;
    const int last = first + schedule.Header().regular_weeks;
    hm::GameRand().Seed(seed);
    hm::g_league.block.header.week = static_cast<uint8_t>(first);
    for (int week = first; week < last; ++week) {
      hm::SimulatedGameScreen screen;
      screen.Enter();
      for (int frame = 0; frame < 10000 && !screen.box.weekDone; ++frame) screen.Tick();
      screen.Leave();
      // The week between two games, as the calendar runs it: the hurt heal
      // and their ratings come back. Without it every injury of the season
      // lasts to its end and the depth charts fill with the unhurt.
      if (!hm::SeasonUpkeep().DecayConditions(error)) {
        ok = false;
        break;
      }
    }
    hm::SeasonTeamStats teams{};
    ok = ok && hm::ReadLeagueFile(hm::g_league.block.Path(hm::LeaguePath::kSta), teams, error);
    for (int week = first; ok && week < last; ++week) {
      for (int club = 0; club < hm::kClubCount; ++club) {
        const hm::TeamGameStats& r = teams[static_cast<size_t>(week * hm::kClubCount + club)];
        if (r.rushes.Get() + r.passAttempts.Get() == 0) continue;  // no game that week
        totals.teamGames += 1;
        totals.points += r.points.Get();
        totals.attempts += r.passAttempts.Get();
        totals.completions += r.completions.Get();
        totals.rushes += r.rushes.Get();
        totals.rushingYards += r.rushingYards.Get();
        totals.passingYards += r.passingYards.Get();
        totals.interceptions += r.interceptionsThrown.Get();
        totals.sacks += r.sacks.Get();
      }
    }
  }
  hm::SetLogSink(old);
  hm::SetClubNicknameSource(nullptr);
  hm::SetGameRoot(".");
  hm::g_league.Reset();
  hm::Match().Reset();
  hm::GameStats().Reset();
  hm::Playbooks().Reset();
  fs::remove_all(root);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const int seasons = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  struct Kind {
    const char* name;
    char mode;
  };
  const Kind kinds[] = {{"generated players", hm::kCustomLeagueMode}, {"standard league", hm::kDefaultLeagueMode}};
  bool inBands = true;
  std::printf("%-34s %9s %9s %13s", "figure", "published", "band", "");
  for (const Kind& k : kinds) std::printf(" %17s", k.name);
  std::printf("\n");
  Totals totals[2];
  for (int k = 0; k < 2; ++k) {
    for (int s = 0; s < seasons; ++s) {
      std::string error;
      if (!PlaySeason(kinds[k].mode, 1000u + static_cast<uint32_t>(s), totals[k], &error)) {
        std::fprintf(stderr, "simcheck: %s: %s\n", kinds[k].name, error.c_str());
        return 2;
      }
    }
  }
  for (const Figure& f : kFigures) {
    std::printf("%-34s %9.1f %6.1f-%-6.1f", f.name, f.published, f.low, f.high);
    for (const Totals& t : totals) {
      const double v = f.value(t);
      const bool in = v >= f.low && v <= f.high;
      inBands = inBands && in;
      std::printf("          ");
      std::printf(f.format, v);
      std::printf(" %s", in ? " " : "*");
    }
    std::printf("\n");
  }
  std::printf("team-games: %.0f and %.0f; * marks a figure outside its band\n", totals[0].teamGames,
              totals[1].teamGames);
  return inBands ? 0 : 1;
}
