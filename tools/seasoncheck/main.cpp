// seasoncheck: plays season after season of a league headless, as a player
// who lets the computer run his club would: the general manager's roster
// and draft options on, the calendar's daily events day by day, the draft
// on the draft screen, every game day's games on the simulated-game screen,
// and at each change of year the owner's offer taken on the set-up screen.
// Every day it runs the save's own check over what a save would write then
// (the league block in memory and the working files): whatever day the user
// saves, the league must load again. After every season it checks what a
// long career must keep: every league file at its size, the folder not
// growing, rosters (at the close and again after the change of year)
// within their limits with unique jersey numbers and ages of football
// players, each position group at least what the cut-down keeps and near
// its starting size, the money figures in range (the budget's payroll that
// of the roster, at the close too), the finished season's standings
// consistent with its games and the new schedule complete. It prints a
// line a season with the violations found in it, named, goes on while the
// league can be played, and exits 1 when there was any. The line shows the season's points per team-game and
// the starters' mean key rating on each side; over twenty seasons or more,
// the scoring of its eleventh to twentieth seasons must not collapse.
//
//   seasoncheck [seasons] [custom|default|both]    (3 and both by default)
//
// The leagues are made in a temporary folder and removed afterwards.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/panel.h"
#include "framework/panel_factory.h"
#include "framework/random.h"
#include "framework/sound_channel.h"
#include "host/headless/headless_host.h"
#include "league/club_identities.h"
#include "league/finance_postings.h"
#include "league/budget_records.h"
#include "league/front_office_data.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "league/player_ratings.h"
#include "league/player_valuation.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "league/staff_records.h"
#include "match/game_statistics.h"
#include "match/match_state.h"
#include "match/simulated_game_screen.h"
#include "playbook/play_setup.h"
#include "playbook/playbook_data_check.h"
#include "season/draft_screen.h"
#include "season/league_setup_screen.h"
#include "season/roster_cuts.h"
#include "season/season_calendar_screen.h"
#include "tests/season/created_league.h"
#include "tools/temporary_league.h"

namespace {

namespace fs = std::filesystem;
namespace cal = hm::calendar;
namespace ls = hm::league_setup;

using Groups = std::array<double, hm::kPositionGroups>;
constexpr const char* kGroupNames[hm::kPositionGroups] = {"QB", "HB", "FB", "TE", "WR", "OL", "DT", "DE",
                                                          "IL", "OB", "FS", "SS", "CB", "K",  "P"};

// Ages a rostered or free player may have: a rookie is drafted at 21 at
// the youngest, and nobody plays past the retirement age.
constexpr int kYoungest = 20;
constexpr int kOldest = hm::kRetirementAge - 1;
// A club's position group may grow this far above the league's starting
// average for the group; it never falls below what the cut-down keeps, which
// the computer's signings and draft refill (or below the league's starting
// average, where the league began with less: the default rosters carry three
// tight ends).
constexpr double kGroupDrift = 4.0;
// Money bounds that no sound season leaves.
constexpr int32_t kLowestCash = cal::kFiringCash;
constexpr int64_t kHighestCoachSalary = 5'000'000;

struct Violations {
  std::vector<std::string> list;
  void Add(const std::string& what) { list.push_back(what); }
};

std::string Club(int c) { return "club " + std::to_string(c); }

bool ReadTeams(hm::TeamFile& teams, Violations& v) {
  std::string why;
  if (hm::ReadLeagueFile(hm::g_league.block.Path(hm::LeaguePath::kTms), teams, &why)) return true;
  v.Add("the team file: " + why);
  return false;
}

Groups GroupAverages(const hm::TeamFile& teams) {
  Groups g{};
  for (const hm::TeamRecord& t : teams) {
    for (const hm::PlayerRecord& p : t.players) {
      if (!p.IsEmpty() && p.Group() < hm::kPositionGroups) g[size_t(p.Group())] += 1.0 / hm::kClubCount;
    }
  }
  return g;
}

// What a season's line of the table shows.
struct SeasonFigures {
  double seconds = 0;
  int oldest = 0;
  int over_35 = 0;
  double mean_rating = 0;
  Groups shape{};
  int gm_salary = 0;  // thousands
  int64_t offense_coach = 0, defense_coach = 0;
  int64_t other_coaches = 0;  // the other clubs' mean coach salary
  int32_t payroll = 0;
  double points = 0;  // per team-game, every game of the season
  double offense = 0, defense = 0;  // the starters' mean key rating on each side
};

// Every file of the working set at its size, the ones read as records read
// whole, and the folder no larger than it was. (What the load checks inside
// them is checked every day: SaveChecks.)
void CheckFiles(Violations& v, size_t& folder_files) {
  for (const hm::LeagueFileKind& kind : hm::kLeagueFileSet) {
    if (kind.extension == "GPF") continue;  // saved sets only
    std::string why;
    const std::string path = hm::LeagueSetFilePath(kind.extension, &why);
    std::error_code ec;
    const fs::path file = hm::ResolveGamePath(path);
    if (!fs::exists(file, ec)) {
      v.Add("the ." + std::string(kind.extension) + " file is missing");
      continue;
    }
    const auto size = fs::file_size(file, ec);
    if (kind.size != 0 && size != kind.size) {
      v.Add("the ." + std::string(kind.extension) + " file holds " + std::to_string(size) + " bytes, not " +
            std::to_string(kind.size));
    }
  }
  std::string why;
  auto pool = std::make_unique<hm::PlayerPoolFile>();
  if (!hm::ReadLeagueFile(hm::g_league.block.Path(hm::LeaguePath::kFap), *pool, &why)) v.Add(why);
  if (!hm::ReadLeagueFile(hm::g_league.block.Path(hm::LeaguePath::kDp0), *pool, &why)) v.Add(why);
  hm::GMFile managers{};
  if (!hm::ReadLeagueFile(hm::g_league.block.Path(hm::LeaguePath::kGmd), managers, &why)) v.Add(why);
  hm::BudgetRecord budget{};
  if (!hm::ReadLeagueSetRecord(hm::kBudgetFile, budget, &why)) v.Add(why);
  hm::Schedule schedule;
  if (!schedule.Load(&why)) v.Add(why);

  size_t files = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(hm::ResolveGamePath("game/data"), ec)) {
    (void)entry;
    ++files;
  }
  if (folder_files != 0 && files > folder_files) {
    v.Add("game/data grew from " + std::to_string(folder_files) + " to " + std::to_string(files) + " files");
  }
  folder_files = std::max(folder_files, files);
}

// Whatever day the user saves, the league must load again: every day the
// save's own check runs over what a save would write then. A refusal is
// named once a season, with the first day it stood and the number of days.
class SaveChecks {
 public:
  void Day(hm::SeasonCalendarScreen& screen) {
    screen.StoreClock();  // as a save does first
    Check();
  }
  void Check() {
    ++days_checked_;
    std::string why;
    if (hm::CheckLeagueToSave(&why)) return;
    why = hm::PageReason(why);
    auto seen = std::find_if(refusals_.begin(), refusals_.end(), [&why](const Refusal& r) { return r.line == why; });
    if (seen == refusals_.end()) {
      const hm::LeagueHeader& h = hm::g_league.block.header;
      std::string date = cal::kMonthNames[size_t(h.month) % cal::kMonthNames.size()];
      date += " " + std::to_string(h.day + 1);
      seen = refusals_.insert(refusals_.end(), {why, date, 0});
    }
    ++seen->days;
  }
  // The season's refusals; the number of checks run in it.
  int Report(Violations& v) {
    for (const Refusal& r : refusals_) {
      v.Add("a save would not load again, on " + std::to_string(r.days) + " days from " + r.first + ": " + r.line);
    }
    refusals_.clear();
    return std::exchange(days_checked_, 0);
  }

 private:
  struct Refusal {
    std::string line;
    std::string first;
    int days;
  };
  std::vector<Refusal> refusals_;
  int days_checked_ = 0;
};
SaveChecks g_save_checks;

// The rosters as the season played them, before the year change (and again
// after it, when the season's limits of 53 players and 45 active are not
// yet due): sizes, numbers, ages and the shape of each club.
void CheckRosters(const hm::TeamFile& teams, const Groups& start, Violations& v, bool season_limits = true) {
  for (int c = 0; c < hm::kClubCount; ++c) {
    const hm::TeamRecord& t = teams[size_t(c)];
    const int players = hm::PlayerCount(t);
    int active = 0;
    std::set<int> numbers;
    std::array<int, hm::kPositionGroups> groups{};
    for (const hm::PlayerRecord& p : t.players) {
      if (p.IsEmpty()) continue;
      active += !p.IsInactive();
      if (!numbers.insert(p.num).second) v.Add(Club(c) + ": two players wear " + std::to_string(p.num));
      if (p.age < kYoungest || p.age > kOldest) {
        v.Add(Club(c) + ": " + p.name.Str() + " is " + std::to_string(p.age));
      }
      if (p.Group() >= hm::kPositionGroups) {
        v.Add(Club(c) + ": " + p.name.Str() + " has position " + std::to_string(p.pos));
        continue;
      }
      ++groups[size_t(p.Group())];
    }
    if (players < cal::kMinimumPlayers ||
        (season_limits && players > hm::CutStageLimit(hm::CutStage::kThirdCut))) {
      v.Add(Club(c) + " has " + std::to_string(players) + " players");
    }
    if (season_limits && active > hm::kMaxActivePlayers) {
      v.Add(Club(c) + " has " + std::to_string(active) + " active");
    }
    for (int g = 0; g < hm::kPositionGroups; ++g) {
      const int n = groups[size_t(g)];
      // (The average is a sum of thirtieths: a whole count may fall just short.)
      const int fewest = std::min(int(hm::kCutGroupMinima[size_t(g)]), int(start[size_t(g)] + 1e-6));
      if (n < fewest || n > start[size_t(g)] + kGroupDrift) {
        v.Add(Club(c) + " carries " + std::to_string(n) + " " + kGroupNames[g] + " (the league began with " +
              std::to_string(start[size_t(g)]).substr(0, 4) + " a club, the cut-down keeps " +
              std::to_string(hm::kCutGroupMinima[size_t(g)]) + ")");
      }
    }
  }
}

// The rosters right after the change of year, which retirements thin and
// the signings refill: numbers, ages and each group's size as at the close;
// the roster may pass the season's limits until the cut days.
void CheckRostersAfterYearChange(const hm::TeamFile& teams, const Groups& start, Violations& v) {
  Violations found;
  CheckRosters(teams, start, found, false);
  for (const std::string& what : found.list) v.Add("after the change of year, " + what);
}

bool LoadSchedule(hm::Schedule& s, Violations& v) {
  std::string why;
  if (s.Load(&why)) return true;
  v.Add(why);
  return false;
}

// The finished season: every game played, and each club's standing the
// count of its games.
void CheckStandings(Violations& v) {
  hm::Schedule s;
  if (!LoadSchedule(s, v)) return;
  const int pre = s.Header().preseason_weeks;
  const int regular = s.Header().regular_weeks;
  std::array<int, hm::kClubCount> wins{}, losses{};
  for (int week = pre; week < pre + regular; ++week) {
    for (int i = 0; i < s.GameCount(week); ++i) {
      const hm::ScheduleGame g = s.Game(week, i);
      if (!g.Playable()) continue;
      if (!g.Played()) {
        v.Add("week " + std::to_string(week) + ": a game is not played");
        continue;
      }
      ++wins[g.Winner()];
      ++losses[g.Winner() == g.visitor ? g.home : g.visitor];
    }
  }
  for (int c = 0; c < hm::kClubCount; ++c) {
    const hm::TeamStanding st = s.RegularStanding(c);
    if (st.wins != wins[size_t(c)] || st.losses != losses[size_t(c)]) {
      v.Add(Club(c) + " stands " + std::to_string(st.wins) + "-" + std::to_string(st.losses) +
            " after games of " + std::to_string(wins[size_t(c)]) + "-" + std::to_string(losses[size_t(c)]));
    }
  }
  const int final_week = s.WeekCount() - 1;
  if (s.GameCount(final_week) == 0 || !s.Game(final_week, 0).Played()) v.Add("the final is not played");
}

// The starters' mean key rating on offence (quarterback to line) and on
// defence (tackles to corners) as the finished season's games read them:
// the base ratings, which training leaves alone and decline lowers. A
// drift between the two moves the scoring.
void StarterRatings(const hm::TeamFile& teams, SeasonFigures& f) {
  // Starters of each group in the usual line-up, QB to P.
  constexpr int kStarters[hm::kPositionGroups] = {1, 1, 1, 1, 2, 5, 2, 2, 2, 2, 1, 1, 2, 1, 1};
  constexpr int kLastOffense = 5, kLastDefense = 12;
  double sum[2] = {}, count[2] = {};
  for (const hm::TeamRecord& t : teams) {
    for (const hm::PlayerRecord& p : t.players) {
      const int g = hm::ValidGroup(p);
      if (g < 0 || g > kLastDefense || p.pos % 10 >= kStarters[g]) continue;
      const int side = g <= kLastOffense ? 0 : 1;
      for (hm::Rating k : hm::kDepthRatingKeys[size_t(g)]) sum[side] += p.RatingByte(k) / 5.0;
      count[side] += 1;
    }
  }
  f.offense = count[0] > 0 ? sum[0] / count[0] : 0;
  f.defense = count[1] > 0 ? sum[1] / count[1] : 0;
}

// Points per team-game over every game of the finished season, both clubs'
// scores: the pre-season, the regular season and the playoffs.
double SeasonPoints(Violations& v) {
  hm::Schedule s;
  if (!LoadSchedule(s, v)) return 0;
  double points = 0;
  int team_games = 0;
  for (int week = 0; week < s.WeekCount(); ++week) {
    for (int i = 0; i < s.GameCount(week); ++i) {
      const hm::ScheduleGame g = s.Game(week, i);
      if (!g.Playable() || !g.Played()) continue;
      points += g.visitor_score + g.home_score;
      team_games += 2;
    }
  }
  return team_games > 0 ? points / team_games : 0;
}

// A long career's scoring does not collapse: the mean of the later
// seasons' points per team-game stays within a wide band. It is a guard,
// not a target: the veterans' decline settles the scoring a little below a
// new league's after some seasons, and the band leaves room for that.
// Leagues played for fewer seasons than the check's window are not judged.
// (Counted from 0; the table numbers the seasons from 1.)
constexpr int kScoringFrom = 10, kScoringTo = 19;
constexpr double kLowestPoints = 16.0, kHighestPoints = 25.0;
void CheckScoring(const std::vector<double>& points, Violations& v) {
  if (int(points.size()) <= kScoringTo) return;
  double sum = 0;
  for (int s = kScoringFrom; s <= kScoringTo; ++s) sum += points[size_t(s)];
  const double mean = sum / (kScoringTo - kScoringFrom + 1);
  char line[160];
  std::snprintf(line, sizeof line, "seasons %d-%d score %.1f points per team-game", kScoringFrom + 1,
                kScoringTo + 1, mean);
  std::printf("%s (the guard is %.0f-%.0f)\n", line, kLowestPoints, kHighestPoints);
  if (mean < kLowestPoints || mean > kHighestPoints) {
    v.Add(std::string(line) + ", outside " + std::to_string(int(kLowestPoints)) + "-" +
          std::to_string(int(kHighestPoints)));
  }
}

// The next season's schedule: every regular week's games open, each club in
// at most one game a week and in as many as every other, the standings
// cleared.
void CheckNewSchedule(Violations& v) {
  hm::Schedule s;
  if (!LoadSchedule(s, v)) return;
  const int pre = s.Header().preseason_weeks;
  const int regular = s.Header().regular_weeks;
  std::array<int, hm::kClubCount> games{};
  for (int week = 0; week < pre + regular; ++week) {
    std::array<int, hm::kClubCount> in_week{};
    for (int i = 0; i < s.GameCount(week); ++i) {
      const hm::ScheduleGame g = s.Game(week, i);
      if (!g.Playable()) continue;
      if (g.Played()) v.Add("the new schedule's week " + std::to_string(week) + " has a result");
      for (int c : {int(g.visitor), int(g.home)}) {
        if (++in_week[size_t(c)] > 1) v.Add(Club(c) + " plays twice in week " + std::to_string(week));
        if (week >= pre) ++games[size_t(c)];
      }
    }
  }
  const auto [lo, hi] = std::minmax_element(games.begin(), games.end());
  if (*lo != *hi || *lo == 0) {
    v.Add("the new schedule gives clubs " + std::to_string(*lo) + " to " + std::to_string(*hi) + " games");
  }
  for (int c = 0; c < hm::kClubCount; ++c) {
    const hm::TeamStanding st = s.RegularStanding(c);
    if (st.wins != 0 || st.losses != 0) v.Add(Club(c) + "'s standing is not cleared");
  }
}

// Money, and what the table shows of it.
void CheckMoney(const hm::TeamFile& teams, SeasonFigures& f, Violations& v) {
  const int user = hm::g_league.block.header.user_club;
  hm::FrontOfficeData money;
  std::string why;
  if (!money.LoadBudget(&why)) {
    v.Add(why);
    return;
  }
  const hm::BudgetRecord& b = money.budget;
  f.payroll = b.payroll.Get();
  if (b.cash.Get() < kLowestCash) v.Add("the cash is " + std::to_string(b.cash.Get()));
  const int32_t roster_pay = hm::TeamPayroll(teams[size_t(user)]);
  if (b.payroll.Get() != roster_pay) {
    v.Add("the budget's payroll is " + std::to_string(b.payroll.Get()) + ", the roster's " +
          std::to_string(roster_pay));
  }
  if (b.payroll.Get() <= 0 || b.payroll.Get() > cal::kPayrollCeiling) {
    v.Add("the payroll is " + std::to_string(b.payroll.Get()));
  }
  hm::GMFile managers{};
  if (hm::ReadLeagueFile(hm::g_league.block.Path(hm::LeaguePath::kGmd), managers, &why)) {
    f.gm_salary = managers[size_t(user)].salary.Get();
    for (int c = 0; c < hm::kClubCount; ++c) {
      if (managers[size_t(c)].salary.Get() == 0) v.Add(Club(c) + "'s general manager earns nothing");
    }
  }
  int64_t others = 0;
  for (int c = 0; c < hm::kClubCount; ++c) {
    const hm::TeamRecord& t = teams[size_t(c)];
    for (const hm::CoachRecord* coach : {&t.offense_coach, &t.defense_coach}) {
      const int64_t pay = coach->salary.Get();
      if (pay <= 0 || pay > kHighestCoachSalary) v.Add(Club(c) + " pays a coach " + std::to_string(pay));
      if (c != user) others += pay;
    }
  }
  f.offense_coach = teams[size_t(user)].offense_coach.salary.Get();
  f.defense_coach = teams[size_t(user)].defense_coach.salary.Get();
  f.other_coaches = others / (2 * (hm::kClubCount - 1));
}

// The ages after the year change, the pool's too, and the league's figures.
void CheckAges(const hm::TeamFile& teams, SeasonFigures& f, Violations& v) {
  auto pool = std::make_unique<hm::PlayerPoolFile>();
  std::string why;
  if (!hm::ReadLeagueFile(hm::g_league.block.Path(hm::LeaguePath::kFap), *pool, &why)) v.Add(why);
  for (const hm::PlayerRecord& p : *pool) {
    if (p.IsEmpty() || p.num == hm::kFreePoolSlot) continue;
    if (p.age < kYoungest || p.age > kOldest) v.Add("free agent " + p.name.Str() + " is " + std::to_string(p.age));
  }
  int players = 0;
  double ratings = 0;
  for (int c = 0; c < hm::kClubCount; ++c) {
    for (const hm::PlayerRecord& p : teams[size_t(c)].players) {
      if (p.IsEmpty()) continue;
      f.oldest = std::max<int>(f.oldest, p.age);
      f.over_35 += p.age > 35;
      if (p.age > kOldest) v.Add(Club(c) + ": " + p.name.Str() + " is " + std::to_string(p.age));
      ratings += hm::OverallRating(p);
      ++players;
    }
  }
  f.mean_rating = players > 0 ? ratings / players : 0;
}

// The figures a long career is compared by beyond the season's line: each
// group's fewest and most players over the clubs, the user's coaches' pay as
// the team file and as the budget hold it, and the budget's payroll beside
// the roster's. Taken at the season's close, when the year's contracts have
// run out, and after the change of year.
struct Books {
  std::string at_close, after_change;
};
Books g_books;

std::string BooksLine(const hm::TeamFile& teams) {
  const int user = hm::g_league.block.header.user_club;
  std::array<int, hm::kPositionGroups> fewest, most{};
  fewest.fill(hm::kRosterSlots);
  for (const hm::TeamRecord& t : teams) {
    std::array<int, hm::kPositionGroups> n{};
    for (const hm::PlayerRecord& p : t.players) {
      if (!p.IsEmpty() && p.Group() < hm::kPositionGroups) ++n[size_t(p.Group())];
    }
    for (size_t g = 0; g < n.size(); ++g) {
      fewest[g] = std::min(fewest[g], n[g]);
      most[g] = std::max(most[g], n[g]);
    }
  }
  hm::BudgetRecord b{};
  std::string why;
  if (!hm::ReadLeagueSetRecord(hm::kBudgetFile, b, &why)) return why;
  const hm::TeamRecord& t = teams[size_t(user)];
  char line[160];
  std::snprintf(line, sizeof line, "coaches %lld/%lld, budget %lld/%lld; payroll %d, roster %d;",
                static_cast<long long>(t.offense_coach.salary.Get()),
                static_cast<long long>(t.defense_coach.salary.Get()),
                static_cast<long long>(b.offense_coach_salary.Get()),
                static_cast<long long>(b.defense_coach_salary.Get()), b.payroll.Get(), hm::TeamPayroll(t));
  std::string s = line;
  for (int g = 0; g < hm::kPositionGroups; ++g) {
    std::snprintf(line, sizeof line, " %s %d-%d", kGroupNames[g], fewest[size_t(g)], most[size_t(g)]);
    s += line;
  }
  return s;
}

// The budget's payroll at the close, weeks after the year's contracts ran
// out: that of the roster as it stands.
void CheckPayrollAtClose(const hm::TeamFile& teams, Violations& v) {
  hm::BudgetRecord b{};
  std::string why;
  if (!hm::ReadLeagueSetRecord(hm::kBudgetFile, b, &why)) {
    v.Add(why);
    return;
  }
  const int32_t roster_pay = hm::TeamPayroll(teams[size_t(hm::g_league.block.header.user_club)]);
  if (b.payroll.Get() != roster_pay) {
    v.Add("at the close the budget's payroll is " + std::to_string(b.payroll.Get()) + ", the roster's " +
          std::to_string(roster_pay));
  }
}

// The set-up's salary page: the owner's figure is taken.
class SalaryPage : public hm::Panel {};

// Plays the week's games on the simulated-game screen, as the pre-game
// screen's SIMULATE GAME does.
bool PlayWeek(Violations& v) {
  hm::SimulatedGameScreen screen;
  screen.Enter();
  int frames = 0;
  for (; frames < 20000 && !screen.box.weekDone; ++frames) screen.Tick();
  screen.Leave();
  if (frames == 20000) v.Add("a week of games did not end");
  return frames < 20000;
}

bool RunDraft(Violations& v) {
  hm::DraftScreen screen;
  screen.Enter();
  int ticks = 0;
  for (; ticks < 20000 && screen.ExitCode() == 0; ++ticks) screen.Tick();
  screen.Leave();
  if (screen.ExitCode() == 0) v.Add("the draft did not end");
  return screen.ExitCode() != 0;
}

bool TakeOwnersOffer(Violations& v) {
  hm::LeagueSetupScreen screen;
  screen.Enter();
  hm::OfferBlock& offer = screen.Offer();
  for (int tick = 0; tick < 100 && screen.ExitCode() == 0; ++tick) {
    screen.Tick();
    if (offer.result == ls::kCounterOffer && offer.pending != 1) offer.pending = 1;
    if (offer.result == ls::kAgreed && offer.command == 0) offer.command = ls::kContinue;
  }
  const bool agreed = screen.ExitCode() == ls::kExitOffice;
  screen.Leave();
  if (!agreed) v.Add("the owner's offer could not be taken");
  return agreed;
}

// One season: from the calendar's date to the set-up of the next, with the
// checks at the season's close and after the year change.
bool PlaySeason(const Groups& start, size_t& folder_files, SeasonFigures& f, Violations& v) {
  const int year = hm::g_league.block.header.season;
  bool checked_close = false;
  for (int steps = 0; steps < 2000; ++steps) {
    // The calendar room as the office shows it: built anew after every
    // other screen.
    hm::SeasonCalendarScreen screen;
    screen.SetSpeed(hm::kTurbo);
    uint16_t request = 0;
    for (int days = 0; days < 400 && request == 0; ++days) {
      if (!checked_close && hm::g_league.block.header.last_event_code.Get() == cal::kChampionship) {
        checked_close = true;
        hm::TeamFile teams{};
        if (ReadTeams(teams, v)) {
          CheckRosters(teams, start, v);
          StarterRatings(teams, f);
        }
        g_books.at_close = BooksLine(teams);
        CheckPayrollAtClose(teams, v);
        CheckStandings(v);
        f.points = SeasonPoints(v);
      }
      g_save_checks.Day(screen);
      screen.RunDailyEvents();
      if (screen.ExitCode() == 0) screen.StepOneDay();  // the clock's next day (the year change ends here)
      request = screen.ExitCode();
    }
    screen.Leave();
    switch (request) {
      case cal::kExitDraft:
        if (!RunDraft(v)) return false;
        break;
      case cal::kExitPreGame:
        if (!PlayWeek(v)) return false;
        break;
      case cal::kExitLeagueSetup: {
        if (!TakeOwnersOffer(v)) return false;
        g_save_checks.Check();  // the new season as the set-up leaves it
        hm::TeamFile teams{};
        if (!ReadTeams(teams, v)) return false;
        CheckFiles(v, folder_files);
        CheckNewSchedule(v);
        CheckMoney(teams, f, v);
        CheckAges(teams, f, v);
        CheckRostersAfterYearChange(teams, start, v);
        g_books.after_change = BooksLine(teams);
        f.shape = GroupAverages(teams);
        if (!checked_close) v.Add("the season ended without its final");
        return hm::g_league.block.header.season == year + 1;
      }
      case cal::kExitFired:
        v.Add("the general manager was fired (" + std::to_string(hm::GameSoundOptions().return_screen_word) + ")");
        return false;
      default:
        v.Add("the calendar asked for screen request " + std::to_string(request));
        return false;
    }
  }
  v.Add("the season did not end");
  return false;
}

std::string Shape(const Groups& g) {
  std::string s;
  char part[16];
  for (int i = 0; i < hm::kPositionGroups; ++i) {
    std::snprintf(part, sizeof part, "%s%s %.1f", i ? " " : "", kGroupNames[i], g[size_t(i)]);
    s += part;
  }
  return s;
}

// A league of the kind played for `seasons`; false at a violation.
bool Run(const char* name, char mode, int seasons) {
  const fs::path root = fs::temp_directory_path() / ("hm-seasoncheck-" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::vector<std::string> warnings;
  hm::LogSink old = hm::SetLogSink([&warnings](hm::LogLevel level, const std::string& m) {
    if (level >= hm::LogLevel::kWarning) warnings.push_back(m);
  });
  std::string error;
  bool ok = hm::CreateLeagueAt(root, &error, mode);
  Violations v;
  if (!ok) v.Add("the league could not be made: " + error);
  hm::LeagueHeader& h = hm::g_league.block.header;
  h.computer_roster = 1;
  h.computer_drafts = 1;
  hm::GameRand().Seed(20260 + uint32_t(mode));
  hm::g_calendar.Reset();
  Groups start{};
  if (ok) {
    hm::TeamFile teams{};
    ok = ReadTeams(teams, v);
    start = GroupAverages(teams);
    std::printf("%s: the league begins with %s\n", name, Shape(start).c_str());
  }
  std::printf("%6s %7s %6s %5s %6s %8s %10s %10s %10s %10s %6s %5s %5s %5s\n", "season", "s", "oldest", ">35",
              "rating", "GM $000", "off coach", "def coach", "others", "payroll", "points", "off", "def", "saves");
  size_t folder_files = 0;
  int violations = 0;
  std::vector<double> points;
  for (int s = 0; ok && s < seasons; ++s) {
    SeasonFigures f;
    const auto begin = std::chrono::steady_clock::now();
    ok = PlaySeason(start, folder_files, f, v);
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // The saves checked: one a day and one after the change of year.
    const int saves = g_save_checks.Report(v);
    std::printf("%6d %7.1f %6d %5d %6.1f %8d %10lld %10lld %10lld %10d %6.1f %5.1f %5.1f %5d\n", s + 1, f.seconds,
                f.oldest, f.over_35, f.mean_rating, f.gm_salary, static_cast<long long>(f.offense_coach),
                static_cast<long long>(f.defense_coach), static_cast<long long>(f.other_coaches), f.payroll,
                f.points, f.offense, f.defense, saves);
    points.push_back(f.points);
    std::printf("       %s\n", Shape(f.shape).c_str());
    std::printf("       close: %s\n       new year: %s\n", g_books.at_close.c_str(), g_books.after_change.c_str());
    for (const std::string& w : warnings) v.Add("a warning was logged: " + w);
    warnings.clear();
    // A season's violations are named under its line; the seasons go on
    // while the league can be played.
    for (const std::string& what : v.list) std::printf("VIOLATION (%s): %s\n", name, what.c_str());
    violations += int(v.list.size());
    v.list.clear();
    std::fflush(stdout);
  }
  CheckScoring(points, v);
  hm::SetLogSink(old);
  hm::g_calendar.Reset();
  hm::ForgetTemporaryLeague(root);
  for (const std::string& what : v.list) std::printf("VIOLATION (%s): %s\n", name, what.c_str());
  return ok && violations == 0 && v.list.empty();
}

}  // namespace

int main(int argc, char** argv) {
  const int seasons = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::string kind = argc > 2 ? argv[2] : "both";
  if (kind != "custom" && kind != "default" && kind != "both") {
    std::fprintf(stderr, "usage: seasoncheck [seasons] [custom|default|both]\n");
    return 2;
  }
  host::HeadlessHost host;
  host::SetCurrent(&host);
  // The set-up screen shows its salary page only when the program has one.
  hm::RegisterLeaguePlaybookCheck();
  hm::RegisterPanel(hm::panel_id::kGMContract, [] { return std::unique_ptr<hm::Panel>(new SalaryPage); });
  bool ok = true;
  if (kind != "default") ok = Run("custom league", hm::kCustomLeagueMode, seasons) && ok;
  if (kind != "custom") ok = Run("default league", hm::kDefaultLeagueMode, seasons) && ok;
  host::SetCurrent(nullptr);
  return ok ? 0 : 1;
}
