// A whole shown game, computer against computer, through the match screen's
// own Enter, Tick and Leave with the frame time taken from the host's clock:
// the same plays, score and statistics files as the bare game core gives
// for the same seeds and frame times.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "field/on_field.h"
#include "field/play_phases.h"
#include "framework/atomic_file.h"
#include "framework/screen_catalogue.h"
#include "host/headless/headless_host.h"
#include "league/record_file.h"
#include "league/shipped_data.h"
#include "match/game_statistics.h"
#include "match/headless_game.h"
#include "match/match_camera.h"
#include "match/match_screen.h"
#include "match/match_state.h"
#include "match/replay_recorder.h"
#include "tests/playbook/playbook_fixture.h"
#include "tools/mkdata/league_data.h"

namespace hm {
namespace {

class MatchScreenGameTest : public PlaybookTest {
 protected:
  void SetUp() override {
    PlaybookTest::SetUp();
    WriteGameData();
    auto teams = std::make_unique<TeamFile>();
    std::string error;
    ASSERT_TRUE(BuildExhibitionTeams(*teams, &error)) << error;
    ASSERT_TRUE(WriteLeagueFile(kExhibitionTeamFile, *teams, &error)) << error;
    host::SetCurrent(&host_);
  }
  void TearDown() override {
    host::SetCurrent(nullptr);
    Match().Reset();
    GameStats().Reset();
    Camera().Reset();
    Replay().Reset();
    PlaybookTest::TearDown();
  }

  // What both ways of playing must agree on, play by play.
  struct Play {
    int quarter, minutes, seconds, offenseSide, formation, call, penalty;
    PlayStats stats;
    int score[2];
    bool operator==(const Play&) const = default;
  };
  struct Game {
    std::vector<Play> plays;
    int score[2] = {};
    bool finished = false;
    int visits = 0;
    std::vector<uint8_t> teamFile, playerFile;
  };
  static Play Noted() {
    const MatchState& m = Match().state;
    const TeamPlaybook& o = Playbooks().sides[m.possessionSide & 1];
    return Play{m.quarter,   m.minutesLeft, m.secondsLeft, m.possessionSide, o.currentFormation,
                o.currentPlay, hm::Play().penaltyId, CurrentPlayStats(), {Playbooks().sides[0].score, Playbooks().sides[1].score}};
  }
  void ReadFiles(Game& g) {
    std::string error;
    EXPECT_TRUE(ReadWholeFile(root_ / TeamStatsPath(), g.teamFile, &error)) << error;
    EXPECT_TRUE(ReadWholeFile(root_ / PlayerStatsPath(), g.playerFile, &error)) << error;
  }

  Game ThroughCore(const HeadlessGameSetup& setup) {
    Game g;
    HeadlessGame game(setup);
    EXPECT_TRUE(game.Start()) << game.Result().failure;
    for (;;) {
      if (hm::Play().playPhase == kPhaseAfterPlay) g.plays.push_back(Noted());
      if (!game.Step()) break;
    }
    g.finished = game.Result().finished;
    g.score[0] = game.Result().score[0];
    g.score[1] = game.Result().score[1];
    ReadFiles(g);
    return g;
  }

  Game ThroughScreen(const HeadlessGameSetup& setup) {
    Game g;
    std::string why;
    EXPECT_TRUE(PrepareHeadlessGame(setup, &why)) << why;
    auto screen = std::make_unique<MatchScreen>();
    screen->Enter();
    ++g.visits;
    int64_t cycle = 0;
    for (int64_t frame = 0; frame < setup.maxFrames; ++frame) {
      if (hm::Play().playPhase == kPhaseAfterPlay) g.plays.push_back(Noted());
      host_.SleepMicros(uint64_t(HeadlessFrameHundredths(cycle, setup.hundredthsPer30Frames)) * 10000);
      cycle = (cycle + 1) % 30;
      screen->Tick();
      if (screen->ExitCode() == 0) continue;
      EXPECT_EQ(screen->Leave(), screen_id::kPreGame);
      if (Match().state.gameOver) {
        g.finished = true;
        break;
      }
      // Half time: the pre-game screen leads back into a new match screen.
      screen = std::make_unique<MatchScreen>();
      screen->gameStatus = kGamePlaying;
      screen->Enter();
      ++g.visits;
    }
    g.score[0] = Playbooks().sides[0].score;
    g.score[1] = Playbooks().sides[1].score;
    ReadFiles(g);
    return g;
  }

  host::HeadlessHost host_;
};

TEST_F(MatchScreenGameTest, TheScreenPlaysTheSameGameAsTheCore) {
  HeadlessGameSetup setup;
  setup.visitorClub = 3;
  setup.homeClub = 11;
  setup.quarterLengthOption = 3;
  setup.gameSeed = 7;
  setup.fieldSeed = 50;
  setup.presentationSeed = 7;
  setup.ticksPerFrame = 0;  // measured from the frame times, as the screen does
  setup.hundredthsPer30Frames = 100;
  const Game core = ThroughCore(setup);
  const Game shown = ThroughScreen(setup);
  ASSERT_TRUE(core.finished);
  ASSERT_TRUE(shown.finished);
  EXPECT_EQ(shown.visits, 2) << "out at half time and back";
  ASSERT_EQ(shown.plays.size(), core.plays.size());
  for (size_t i = 0; i < core.plays.size(); ++i) {
    ASSERT_TRUE(shown.plays[i] == core.plays[i]) << "play " << i << " differs";
  }
  EXPECT_EQ(shown.score[0], core.score[0]);
  EXPECT_EQ(shown.score[1], core.score[1]);
  EXPECT_EQ(shown.teamFile, core.teamFile);
  EXPECT_EQ(shown.playerFile, core.playerFile);
  // Four quarters of three minutes: some forty snaps, a few more or fewer as
  // the play content spends the clock.
  EXPECT_GE(core.plays.size(), 35u);
}

}  // namespace
}  // namespace hm
