// Small schedule files for tests: a few weeks of games over the league's
// line-ups, written as the working .SCH with its path buffer pointing at it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "league/league_tables.h"
#include "league/schedule.h"
#include "league/schedule_file.h"
#include "tests/league/game_root_fixture.h"

namespace hm {

// A game as tests write it: visitor, visitor's score, home club, home score.
struct Result {
  int visitor;
  int visitor_score;
  int home;
  int home_score;
};

inline ScheduleGame OpenGame(int visitor, int home) {
  ScheduleGame g;
  g.visitor = static_cast<uint8_t>(visitor);
  g.home = static_cast<uint8_t>(home);
  return g;
}

inline ScheduleGame PlayedGame(int visitor, int visitor_score, int home, int home_score) {
  ScheduleGame g = OpenGame(visitor, home);
  g.state = static_cast<uint8_t>(GameState::kPlayed);
  g.visitor_score = static_cast<uint8_t>(visitor_score);
  g.home_score = static_cast<uint8_t>(home_score);
  return g;
}

// `preseason` pre-season weeks and the rest regular weeks, then the four
// playoff weeks waiting for their pairing.
inline ScheduleLayout SmallSchedule(int preseason, const std::vector<std::vector<ScheduleGame>>& weeks) {
  ScheduleLayout layout;
  layout.header = LeagueScheduleHeader(preseason, static_cast<int>(weeks.size()) - preseason);
  layout.lineups = DivisionLineupsByClub();
  layout.weeks = weeks;
  for (auto& week : PlayoffPlaceholderWeeks()) layout.weeks.push_back(week);
  return layout;
}

// One regular week per game, every game open.
inline ScheduleLayout OneGameAWeek(const std::vector<Result>& games) {
  std::vector<std::vector<ScheduleGame>> weeks;
  for (const Result& r : games) weeks.push_back({OpenGame(r.visitor, r.home)});
  return SmallSchedule(0, weeks);
}

class ScheduleTest : public GameRootTest {
 protected:
  static constexpr const char* kSchPath = "game/data/TMP_LGE.SCH";

  void SetUp() override {
    GameRootTest::SetUp();
    g_league.block.SetPath(LeaguePath::kSch, kSchPath);
  }

  void WriteBytes(const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(WriteFileAtomic(Data() / "TMP_LGE.SCH", bytes));
  }
  void WriteSchedule(const ScheduleLayout& layout) { WriteBytes(EncodeScheduleFile(layout)); }
  std::vector<uint8_t> FileBytes() {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(Data() / "TMP_LGE.SCH", bytes));
    return bytes;
  }

  // Records every result in order, week by week as OneGameAWeek lays them out.
  void PlayOneGameAWeek(const std::vector<Result>& games) {
    for (size_t week = 0; week < games.size(); ++week) {
      Record(games[week], static_cast<int>(week));
    }
  }
  void Record(const Result& r, int week) {
    std::string error;
    ASSERT_TRUE(Schedule().RecordResult(r.visitor, r.visitor_score, r.home, r.home_score, week, &error))
        << error;
  }
  Schedule Loaded() {
    Schedule s;
    std::string error;
    EXPECT_TRUE(s.Load(&error)) << error;
    return s;
  }
};

}  // namespace hm
