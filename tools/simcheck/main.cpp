// simcheck: plays a regular season of each kind of league through the
// simulated-game screen's week loop (the players' weekly recovery between
// the weeks, as the calendar runs it) and prints the league's averages beside
// the professional game's figures and the bands the simulation should keep
// to. Exits 1 when a figure falls outside its band. It also prints how the
// season's injuries were spread: the share that ran past the last week of
// the regular season from the week they happened.
//
//   simcheck [seasons [seed]]  (3 seasons by default: one season's 510
//                               team-games leave the interception rate about
//                               a tenth of a point to chance; the leagues are
//                               made in a temporary folder and removed
//                               afterwards. The seed, 4321 by default, makes
//                               the leagues; season s's games are played on
//                               seed + s.)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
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
#include "tools/temporary_league.h"

namespace {

namespace fs = std::filesystem;

struct Totals {
  double teamGames = 0, points = 0, attempts = 0, completions = 0, rushes = 0, rushingYards = 0,
         passingYards = 0, sacks = 0, interceptions = 0, firstDowns = 0, punts = 0, fieldGoalAttempts = 0,
         fieldGoals = 0;
  // The box score's first downs leave out a run or a pass that scores; the
  // published figure counts each of those as a first down.
  double scrimmageTouchdowns = 0;
  // Injuries by what they cost: those that outlast the regular season from
  // the week they happened, and all of them.
  double injuries = 0, seasonEnding = 0, injuryWeeks = 0;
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
    {"first downs per team-game", 20.0, 18.0, 22.5,
     [](const Totals& t) { return (t.firstDowns + t.scrimmageTouchdowns) / t.teamGames; }, "%6.1f"},
    {"punts per team-game", 4.0, 3.3, 4.8, [](const Totals& t) { return t.punts / t.teamGames; }, "%6.2f"},
    {"rushes per team-game", 26.5, 23.0, 30.0, [](const Totals& t) { return t.rushes / t.teamGames; }, "%6.1f"},
    {"pass attempts per team-game", 33.5, 30.0, 37.0, [](const Totals& t) { return t.attempts / t.teamGames; },
     "%6.1f"},
    // The simulated kick's chance is set by the yard line alone: 97 % for a
    // kick of up to 27 yards, 90 % to 37, 70 % to 47, 40 % to 52, and no
    // longer kick is tried. A season's kicks spread over those distances about
    // as the professional game's do (about a fifth up to 27 yards, three in
    // ten to 37, a third to 47, one in six beyond), and at those chances such
    // a spread makes about 77 %: the band lies about that figure, not about the
    // published 85, which longer-legged kickers make.
    {"field goal %", 85.0, 74.0, 81.0, [](const Totals& t) { return 100 * t.fieldGoals / t.fieldGoalAttempts; },
     "%6.1f"},
};

using Injuries = std::array<std::array<uint32_t, hm::kRosterSlots>, hm::kClubCount>;

// Every player's injury word, from the team file.
bool ReadInjuries(Injuries& out, std::string* error) {
  auto teams = std::make_unique<hm::TeamFile>();
  if (!hm::ReadLeagueFile(hm::g_league.block.Path(hm::LeaguePath::kTms), *teams, error)) return false;
  for (int c = 0; c < hm::kClubCount; ++c) {
    for (int p = 0; p < hm::kRosterSlots; ++p) {
      const hm::PlayerRecord& r = (*teams)[static_cast<size_t>(c)].players[p];
      uint32_t word = 0;
      for (int i = 0; i < hm::kInjurySlots; ++i) {
        word = word << 10 | static_cast<uint32_t>(r.InjuryKind(i)) << 5 | static_cast<uint32_t>(r.InjuryWeeks(i));
      }
      out[static_cast<size_t>(c)][static_cast<size_t>(p)] = r.IsEmpty() ? 0 : word;
    }
  }
  return true;
}

// Counts the injuries a week brought: every (kind, weeks) pair a player has
// after the week that he did not have before it.
void CountNewInjuries(const Injuries& before, const Injuries& after, int weeksLeft, Totals& totals) {
  for (size_t c = 0; c < before.size(); ++c) {
    for (size_t p = 0; p < before[c].size(); ++p) {
      if (before[c][p] == after[c][p]) continue;
      for (int i = 0; i < hm::kInjurySlots; ++i) {
        const uint32_t pair = after[c][p] >> (10 * (2 - i)) & 1023u;
        if ((pair & 31u) == 0) continue;
        bool old = false;
        for (int j = 0; j < hm::kInjurySlots; ++j) old = old || (before[c][p] >> (10 * (2 - j)) & 1023u) == pair;
        if (old) continue;
        const int weeks = static_cast<int>(pair & 31u);
        totals.injuries += 1;
        totals.injuryWeeks += weeks;
        totals.seasonEnding += weeks > weeksLeft;
      }
    }
  }
}

// One regular season on a fresh league of the mode; false when the league
// could not be made.
bool PlaySeason(char mode, uint32_t leagueSeed, uint32_t seed, Totals& totals, std::string* error) {
  const fs::path root = fs::temp_directory_path() / ("hm-simcheck-" + std::to_string(::getpid()));
  fs::remove_all(root);
  hm::LogSink old = hm::SetLogSink([](hm::LogLevel level, const std::string& m) {
    if (level >= hm::LogLevel::kWarning) std::fprintf(stderr, "%s\n", m.c_str());
  });
  bool ok = hm::CreateLeagueAt(root, error, mode, static_cast<int32_t>(leagueSeed));
  hm::Schedule schedule;
  ok = ok && schedule.Load(error);
  if (ok) {
    const int first = schedule.Header().preseason_weeks;
    const int last = first + schedule.Header().regular_weeks;
    hm::GameRand().Seed(seed);
    hm::g_league.block.header.week = static_cast<uint8_t>(first);
    Injuries before{}, after{};
    for (int week = first; week < last; ++week) {
      if (!ReadInjuries(before, error)) {
        ok = false;
        break;
      }
      hm::SimulatedGameScreen screen;
      screen.Enter();
      for (int frame = 0; frame < 10000 && !screen.box.weekDone; ++frame) screen.Tick();
      screen.Leave();
      if (!ReadInjuries(after, error)) {
        ok = false;
        break;
      }
      CountNewInjuries(before, after, last - 1 - week, totals);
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
        totals.firstDowns += r.firstDowns.Get();
        totals.scrimmageTouchdowns += r.rushingTouchdowns.Get() + r.passingTouchdowns.Get();
        totals.punts += r.punts.Get();
      }
    }
    auto players = std::make_unique<hm::SeasonPlayerStats>();
    ok = ok && hm::ReadLeagueFile(hm::g_league.block.Path(hm::LeaguePath::kInd), *players, error);
    for (size_t i = 0; ok && i < players->size(); ++i) {
      totals.fieldGoalAttempts += (*players)[i].fieldGoalAttempts.Get();
      totals.fieldGoals += (*players)[i].fieldGoalsMade.Get();
    }
  }
  hm::SetLogSink(old);
  hm::ForgetTemporaryLeague(root);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const int seasons = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const uint32_t seed = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 4321u;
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
      if (!PlaySeason(kinds[k].mode, seed, seed + static_cast<uint32_t>(s), totals[k], &error)) {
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
  // The published first downs count every touchdown run or pass as a first
  // down, and the first downs that penalties give (the simulated game has
  // no penalties); the box score counts neither.
  std::printf("first downs as the box score counts them (no touchdowns): %.1f and %.1f\n",
              totals[0].firstDowns / totals[0].teamGames, totals[1].firstDowns / totals[1].teamGames);
  for (int k = 0; k < 2; ++k) {
    const Totals& t = totals[k];
    std::printf("%s: %.0f injuries, %.1f weeks on average, %.1f%% outlast the regular season\n", kinds[k].name,
                t.injuries, t.injuries > 0 ? t.injuryWeeks / t.injuries : 0.0,
                t.injuries > 0 ? 100 * t.seasonEnding / t.injuries : 0.0);
  }
  return inBands ? 0 : 1;
}
