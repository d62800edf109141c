// A whole league created from the data the generator writes, and a season
// played on it by seeded results; for the season's tests and benchmarks.
#pragma once

#include <filesystem>
#include <string>

#include "framework/log.h"
#include "framework/random.h"
#include "league/club_identities.h"
#include "league/league_generator.h"
#include "league/league_tables.h"
#include "league/schedule.h"
#include "playbook/game_playbooks.h"
#include "tools/mkdata/league_data.h"
#include "tools/mkdata/playbook_data.h"
#include "tools/mkdata/schedule_template.h"

namespace hm {

inline constexpr int kCreatedLeagueUserClub = 5;

// Writes the generated data under `root` and creates a league there (a
// custom league unless another mode is asked for) with a fixed seed (4321
// unless another is given); the league block is left as creation left it,
// the game root pointing at `root`.
inline bool CreateLeagueAt(const std::filesystem::path& root, std::string* error,
                           char mode = kCustomLeagueMode, int32_t seed = 4321) {
  std::filesystem::create_directories(root / "game/data");
  if (!WriteLeagueData(root, error) || !WriteScheduleTemplate(root, error) ||
      !WritePlaybookFiles(root, error)) {
    return false;
  }
  SetClubNicknameSource(ClubNicknameUpper);
  SetGameRoot(root);
  g_league.Reset();
  g_league.block.header.gm_name.SetStr("R.TESTER");
  LogSink old = SetLogSink([](LogLevel, const std::string&) {});
  NewLeagueServices services;
  services.setup_playbook = [](const std::array<uint8_t, 4>& s, std::string* why) {
    if (SetupTeamPlaybook(0, s[0], s[1], s[2], s[3])) return true;
    if (why) *why = "the user's playbook could not be saved";
    return false;
  };
  LeagueGenerator generator;
  generator.levels = kDefaultTeamLevels;
  const bool created = generator.CreateLeague(kCreatedLeagueUserClub, "SIGNING", mode, seed, services, error);
  SetLogSink(old);
  return created;
}

// Plays every game of the loaded league's schedule in week order through
// RecordResult, with scores of 0-39 drawn from a generator seeded with
// `seed`; each playoff round is paired as the week before it completes.
inline bool PlaySeasonBySeededResults(uint32_t seed, std::string* error) {
  Rand15 scores(seed);
  Schedule schedule;
  if (!schedule.Load(error)) return false;
  for (int week = 0; week < schedule.WeekCount(); ++week) {
    if (!schedule.Load(error)) return false;
    for (int i = 0; i < schedule.GameCount(week); ++i) {
      const ScheduleGame g = schedule.Game(week, i);
      if (!g.Playable() || g.Played()) continue;
      const int visitor_score = scores.Below(40);
      const int home_score = scores.Below(40);
      if (!schedule.RecordResult(g.visitor, visitor_score, g.home, home_score, week, error)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace hm
