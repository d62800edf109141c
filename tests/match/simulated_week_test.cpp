// A league week on the simulated-game screen, without a window: every open
// game of the week played through the screen's own loop, and the files it
// leaves (schedule, statistics, play-call tallies) checked against each
// other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/random.h"
#include "framework/screen_catalogue.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "match/game_statistics.h"
#include "match/match_state.h"
#include "match/play_call_tally.h"
#include "match/sim_random.h"
#include "match/simulated_game_screen.h"
#include "playbook/play_setup.h"
#include "tests/framework/temp_folder.h"
#include "tests/season/created_league.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kSeed = 4242;

class SimulatedWeekTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_root_ = GameRoot();
    std::string error;
    ASSERT_TRUE(CreateLeagueAt(folder_.path(), &error)) << error;
    Schedule schedule;
    ASSERT_TRUE(schedule.Load(&error)) << error;
    week_ = schedule.Header().preseason_weeks;  // the first regular-season week
    g_league.block.header.week = static_cast<uint8_t>(week_);
    old_sink_ = SetLogSink([this](LogLevel level, const std::string& m) {
      if (level >= LogLevel::kWarning) warnings_.push_back(m);
    });
  }
  void TearDown() override {
    SetLogSink(old_sink_);
    Match().Reset();
    GameStats().Reset();
    Playbooks().Reset();
    g_league.Reset();
    SetGameRoot(old_root_);
  }

  fs::path Working(LeaguePath which) const { return ResolveGamePath(g_league.block.Path(which)); }
  std::vector<uint8_t> Bytes(LeaguePath which) const {
    std::vector<uint8_t> out;
    EXPECT_TRUE(ReadWholeFile(Working(which), out));
    return out;
  }

  // The screen's whole week: Enter, frames until the week is done, Leave.
  ScreenId PlayWeek(SimulatedGameScreen& screen) {
    GameRand().Seed(kSeed);
    SimRand().SetState(SimRandom::kInitialState);
    screen.Enter();
    for (int frame = 0; frame < 5000 && !screen.box.weekDone; ++frame) screen.Tick();
    EXPECT_TRUE(screen.box.weekDone);
    return screen.Leave();
  }

  TempFolder folder_{"hm-sim-week"};
  fs::path old_root_;
  LogSink old_sink_;
  std::vector<std::string> warnings_;
  int week_ = 0;
};

TEST_F(SimulatedWeekTest, AWeekPlaysEveryOpenGameAndItsFilesAgree) {
  // The user's game is played already: the week must leave it as it is.
  std::string error;
  Schedule before;
  ASSERT_TRUE(before.Load(&error)) << error;
  int userGame = -1;
  for (int i = 0; i < before.GameCount(week_); ++i) {
    if (before.Game(week_, i).Playable() && before.Game(week_, i).Involves(kCreatedLeagueUserClub)) userGame = i;
  }
  ASSERT_GE(userGame, 0);
  const ScheduleGame mine = before.Game(week_, userGame);
  ASSERT_TRUE(before.RecordResult(mine.visitor, 3, mine.home, 17, week_, &error)) << error;

  SimulatedGameScreen screen;
  EXPECT_EQ(PlayWeek(screen), screen_id::kGMOffice);
  EXPECT_EQ(g_league.block.header.week, week_ + 1);

  Schedule after;
  ASSERT_TRUE(after.Load(&error)) << error;
  SeasonTeamStats teams{};
  SeasonPlayerStats players{};
  TallyWords tally{};
  ASSERT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kSta), teams, &error)) << error;
  ASSERT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kInd), players, &error)) << error;
  ASSERT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kSrt), tally, &error)) << error;

  int played = 0;
  for (int i = 0; i < after.GameCount(week_); ++i) {
    const ScheduleGame g = after.Game(week_, i);
    if (!g.Playable()) continue;
    ASSERT_TRUE(g.Played()) << "game " << i;
    if (i == userGame) {
      EXPECT_EQ(g.visitor_score, 3);
      EXPECT_EQ(g.home_score, 17);
      continue;
    }
    ++played;
    const int scores[2] = {g.visitor_score, g.home_score};
    const int clubs[2] = {g.visitor, g.home};
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE("game " + std::to_string(i) + " side " + std::to_string(side));
      const TeamGameStats& r = teams[static_cast<size_t>(week_ * kClubCount + clubs[side])];
      int sum = r.overtimePoints;
      for (uint8_t q : r.quarterPoints) sum += q;
      EXPECT_EQ(sum, scores[side]);
      EXPECT_EQ(r.finalScore, scores[side]);
      EXPECT_EQ(r.points.Get(), scores[side]);
      // Every snap is a pass, a run or a sack (the sacks are counted on the
      // opponent's row, by the defence that made them).
      const TeamGameStats& opponent = teams[static_cast<size_t>(week_ * kClubCount + clubs[1 - side])];
      EXPECT_GT(r.passAttempts.Get() + r.rushes.Get() + opponent.sacks.Get(), 30);
      // The club's players' season rows add up to the club's game.
      int rushes = 0, rushingYards = 0, attempts = 0, completions = 0;
      for (int slot = 0; slot < kRosterSlots; ++slot) {
        const PlayerSeasonStats& p = players[static_cast<size_t>(clubs[side] * kRosterSlots + slot)];
        rushes += p.rushes.Get();
        rushingYards += p.rushingYards.Get();
        attempts += p.passAttempts.Get();
        completions += p.completions.Get();
      }
      EXPECT_EQ(rushes, r.rushes.Get());
      EXPECT_EQ(rushingYards, r.rushingYards.Get());
      EXPECT_EQ(attempts, r.passAttempts.Get());
      EXPECT_EQ(completions, r.completions.Get());
    }
  }
  EXPECT_EQ(played, screen.gamesPlayed);
  EXPECT_GT(played, 10);

  // Every snap is tallied once on offence when its play has a category, and
  // each club's totals are the sums of their rows and situations.
  long offense = 0, defense = 0;
  for (int club = 0; club < kClubCount; ++club) {
    for (int half : {0, kDefenseTallyHalf}) {
      const int categories = half == 0 ? kOffenseTallyCategories : kDefenseTallyCategories;
      int rows = 0;
      for (int c = 0; c < categories; ++c) {
        const int row = TallyWord(tally, club, half + 1 + kTallyRowWords * c);
        int situations = 0;
        for (int s = 0; s < 56; ++s) situations += TallyWord(tally, club, half + 2 + kTallyRowWords * c + s);
        EXPECT_EQ(situations, row) << "club " << club << " half " << half << " row " << c;
        rows += row;
      }
      EXPECT_EQ(rows, TallyWord(tally, club, half));
      (half == 0 ? offense : defense) += rows;
    }
  }
  EXPECT_GT(offense, screen.snapsPlayed / 2);
  EXPECT_LE(offense, screen.snapsPlayed + 2 * played);
  EXPECT_GT(defense, screen.snapsPlayed / 2);
  EXPECT_EQ(warnings_, std::vector<std::string>{});
}

TEST_F(SimulatedWeekTest, EqualSeedsGiveTheSameFiles) {
  const fs::path data = folder_ / "game/data";
  const fs::path copy = folder_ / "saved";
  fs::copy(data, copy, fs::copy_options::recursive);
  const LeagueHeader header = g_league.block.header;
  std::vector<std::vector<uint8_t>> first;
  {
    SimulatedGameScreen screen;
    PlayWeek(screen);
    for (LeaguePath p : {LeaguePath::kSta, LeaguePath::kInd, LeaguePath::kSrt, LeaguePath::kSch}) first.push_back(Bytes(p));
  }
  fs::remove_all(data);
  fs::copy(copy, data, fs::copy_options::recursive);
  g_league.block.header = header;
  Match().Reset();
  GameStats().Reset();
  Playbooks().Reset();
  SimulatedGameScreen screen;
  PlayWeek(screen);
  int i = 0;
  for (LeaguePath p : {LeaguePath::kSta, LeaguePath::kInd, LeaguePath::kSrt, LeaguePath::kSch}) {
    EXPECT_TRUE(Bytes(p) == first[static_cast<size_t>(i++)]) << g_league.block.Path(p);
  }
}

// A tally file that cannot be read is neither counted nor written over; the
// week is played all the same.
TEST_F(SimulatedWeekTest, AnUnreadableTallyFileIsLeftAsItWas) {
  const fs::path srt = Working(LeaguePath::kSrt);
  const std::vector<uint8_t> damaged(1000, 0x5A);
  ASSERT_TRUE(WriteFileAtomic(srt, damaged));
  SimulatedGameScreen screen;
  PlayWeek(screen);
  EXPECT_GT(screen.gamesPlayed, 10);
  std::vector<uint8_t> now;
  ASSERT_TRUE(ReadWholeFile(srt, now));
  EXPECT_EQ(now, damaged);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("play-call tallies are not counted"), std::string::npos) << warnings_[0];
}

}  // namespace
}  // namespace hm
