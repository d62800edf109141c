// Whole shown games, computer against computer, every play run tick by tick
// on the field through the match's game core, with short quarters.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "league/record_file.h"
#include "league/shipped_data.h"
#include "match/game_statistics.h"
#include "match/headless_game.h"
#include "match/match_state.h"
#include "tests/playbook/playbook_fixture.h"
#include "tools/mkdata/league_data.h"

namespace hm {
namespace {

constexpr int kVisitorClub = 3;
constexpr int kHomeClub = 11;

// Each test starts from freshly written game data and an exhibition team file built from it.
class HeadlessGameTest : public PlaybookTest {
 protected:
  void SetUp() override {
    PlaybookTest::SetUp();
    WriteGameData();
    auto teams = std::make_unique<TeamFile>();
    std::string error;
    ASSERT_TRUE(BuildExhibitionTeams(*teams, &error)) << error;
    ASSERT_TRUE(WriteLeagueFile(kExhibitionTeamFile, *teams, &error)) << error;
  }
  void TearDown() override {
    // The match and statistics tables are globals, so they are cleared before the next test
    // begins.
    Match().Reset();
    GameStats().Reset();
    PlaybookTest::TearDown();
  }

  static HeadlessGameSetup Setup(uint32_t seed) {
    HeadlessGameSetup s;
    s.visitorClub = kVisitorClub;
    s.homeClub = kHomeClub;
    s.quarterLengthOption = 3;
    s.gameSeed = seed;
    // All three seeds come from one number; for example, seed 3 gives a field seed of 22.
    s.fieldSeed = static_cast<uint16_t>(seed * 7 + 1);
    s.presentationSeed = seed;
    return s;
  }

  // The game, played to its end, and both statistics files it left.
  struct Played {
    HeadlessGameResult result;
    std::vector<uint8_t> teamFile, playerFile;
  };
  Played Play(const HeadlessGameSetup& setup) {
    Played p;
    p.result = PlayHeadlessGame(setup);
    std::string error;
    // EXPECT rather than ASSERT, so a missing file shows up as an empty vector that the size
    // checks below reject.
    EXPECT_TRUE(ReadWholeFile(root_ / TeamStatsPath(), p.teamFile, &error)) << error;
    EXPECT_TRUE(ReadWholeFile(root_ / PlayerStatsPath(), p.playerFile, &error)) << error;
    return p;
  }
};

// Whether the statistics count a play as a run or a pass (not as a kick, and
// not wiped out by a penalty).
bool ScrimmagePlay(const HeadlessPlay& p) {
  // Play 490 and play 484 in the third slot and formation 12 in the first are the same values the
  // statistics tests count as kicks.
  return p.penalty == 0 && p.offense[2] != 490 && p.offense[2] != 484 && p.offense[0] != 12;
}

TEST_F(HeadlessGameTest, AWholeGameEndsAndItsFilesAgreeWithItsPlays) {
  std::map<HeadlessPlayKind, int> kinds;
  int returns = 0;
  // Seed 4's game has a field goal, which the other two lack.
  for (uint32_t seed : {3u, 10u, 4u}) {
    const Played game = Play(Setup(seed));
    const HeadlessGameResult& r = game.result;
    ASSERT_TRUE(r.failure.empty()) << r.failure;
    ASSERT_TRUE(r.finished) << "seed " << seed;
    ASSERT_GE(r.quarter, 4);
    ASSERT_FALSE(r.plays.empty());

    // The scores are the sums of the periods' points and of the plays'.
    const auto& sides = Playbooks().sides;
    std::array<std::array<int, 5>, 2> byPeriod{};
    for (const HeadlessPlay& p : r.plays) {
      ++kinds[p.kind];
      // A return is any kick-off or punt, without a penalty, that is not a touchback and moved the
      // ball.
      if ((p.kind == HeadlessPlayKind::kKickoff || p.kind == HeadlessPlayKind::kPunt) && p.penalty == 0 &&
          !p.stats.touchback && p.stats.yardsGained != 0) {
        ++returns;
      }
      for (int s = 0; s < 2; ++s) {
        ASSERT_GE(p.scoreAfter[s], p.scoreBefore[s]) << p.Describe();
        // Scores never fall; the min() places every overtime quarter in the fifth period.
        byPeriod[s][std::min(p.quarter, int16_t{5}) - 1] += p.scoreAfter[s] - p.scoreBefore[s];
      }
    }
    for (int s = 0; s < 2; ++s) {
      int periods = sides[s].overtimePoints;
      for (int q = 0; q < 4; ++q) {
        periods += sides[s].quarterPoints[q];
        EXPECT_EQ(sides[s].quarterPoints[q], byPeriod[s][q]) << "side " << s << " quarter " << q + 1;
      }
      EXPECT_EQ(sides[s].score, periods) << "side " << s;
      EXPECT_EQ(sides[s].score, r.score[s]);
    }

    // The team file's records of week 0 against the log.
    ASSERT_EQ(game.teamFile.size(), sizeof(SeasonTeamStats));
    auto stats = std::make_unique<SeasonTeamStats>();
    std::memcpy(stats.get(), game.teamFile.data(), sizeof(SeasonTeamStats));
    ASSERT_EQ(game.playerFile.size(), sizeof(SeasonPlayerStats));
    auto players = std::make_unique<SeasonPlayerStats>();
    std::memcpy(players.get(), game.playerFile.data(), sizeof(SeasonPlayerStats));
    for (int s = 0; s < 2; ++s) {
      int attempts = 0, completions = 0, rushes = 0, rushingYards = 0;
      for (const HeadlessPlay& p : r.plays) {
        if (p.offenseSide != s || !ScrimmagePlay(p)) continue;
        attempts += p.stats.passAttempt;
        completions += p.stats.passCompleted;
        if (!p.stats.passAttempt && !p.stats.sack) {
          ++rushes;
          // The same goal-line cap CountPlay uses: from the 90, a gain of 15 is credited as 10.
          rushingYards += p.yardLine + p.stats.yardsGained >= 100 ? 100 - p.yardLine : p.stats.yardsGained;
        }
      }
      // An exhibition's players are rows 0 and 1 of the player file.
      int playerAttempts = 0, playerRushes = 0, playerRushingYards = 0;
      for (int slot = 0; slot < kRosterSlots; ++slot) {
        // Side s is row s, because the game is an exhibition.
        const PlayerSeasonStats& ps = (*players)[static_cast<size_t>(s * kRosterSlots + slot)];
        playerAttempts += ps.passAttempts;
        playerRushes += ps.rushes;
        playerRushingYards += ps.rushingYards;
      }
      EXPECT_EQ(playerAttempts, attempts) << "side " << s;
      EXPECT_EQ(playerRushes, rushes) << "side " << s;
      EXPECT_EQ(playerRushingYards, rushingYards) << "side " << s;
      const TeamGameStats& t = (*stats)[static_cast<size_t>(s == 0 ? kVisitorClub : kHomeClub)];
      EXPECT_EQ(t.passAttempts, attempts) << "side " << s;
      EXPECT_EQ(t.completions, completions) << "side " << s;
      EXPECT_EQ(t.rushes, rushes) << "side " << s;
      EXPECT_EQ(t.rushingYards, rushingYards) << "side " << s;
      // Only the low 8 bits of the score are compared with the recorded final score.
      EXPECT_EQ(t.finalScore, sides[s].score & 0xFF) << "side " << s;
      for (int q = 0; q < 4; ++q) EXPECT_EQ(t.quarterPoints[q], byPeriod[s][q]) << "side " << s << " quarter " << q;
    }
  }
  // These counts are pooled over all three games, so each kind only has to appear in one of them.
  for (HeadlessPlayKind k : {HeadlessPlayKind::kRun, HeadlessPlayKind::kPass, HeadlessPlayKind::kPunt,
                             HeadlessPlayKind::kFieldGoal, HeadlessPlayKind::kTry, HeadlessPlayKind::kKickoff}) {
    EXPECT_GT(kinds[k], 0) << HeadlessPlayKindName(k);
  }
  EXPECT_GT(returns, 0);
}

TEST_F(HeadlessGameTest, EqualSeedsPlayTheSameGameWithOrWithoutSound) {
  const Played first = Play(Setup(9));
  ASSERT_TRUE(first.result.failure.empty()) << first.result.failure;
  const Played again = Play(Setup(9));
  HeadlessGameSetup quiet = Setup(9);
  quiet.sounds = false;
  quiet.presentationSeed = 4242;
  // Turning sound off and changing the presentation seed must not alter any play, the tick count
  // or either statistics file.
  const Played silent = Play(quiet);
  for (const Played* other : {&again, &silent}) {
    ASSERT_EQ(other->result.plays.size(), first.result.plays.size());
    for (size_t i = 0; i < first.result.plays.size(); ++i) {
      // Play records are compared with ==, and the first play that differs is printed.
      ASSERT_TRUE(other->result.plays[i] == first.result.plays[i]) << "play " << i << ": "
                                                                  << first.result.plays[i].Describe();
    }
    EXPECT_EQ(other->result.ticks, first.result.ticks);
    EXPECT_TRUE(other->teamFile == first.teamFile);
    EXPECT_TRUE(other->playerFile == first.playerFile);
  }
}

}  // namespace
}  // namespace hm
