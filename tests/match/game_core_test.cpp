// The game core's frame: the players' animations once a drawn frame, the
// count of a finished play, and the next round of play calling.
#include <gtest/gtest.h>

#include <memory>

#include "field/on_field.h"
#include "field/play_phases.h"
#include "field/play_stats.h"
#include "field/referee.h"
#include "match/game_core.h"
#include "match/match_screen.h"
#include "match/match_state.h"
#include "tests/match/two_club_fixture.h"

namespace hm {
namespace {

TEST(GameCoreAnimationTest, ShortAnimationsLoopAndLongOnesStopAtTheirLastFrame) {
  struct Case {
    uint8_t animId;
    uint16_t frame, frameAfter;
    bool ended;
  };
  const Case cases[] = {
      {3, 0x0000, 0x2000, false},
      {3, 0xE000, 0x0000, false},  // ids below 7 loop
      {6, 0xF000, 0x1000, false},
      {9, 0xC000, 0xE000, false},
      {9, 0xE000, 0xFFFF, true},   // the last frame holds
      {7, 0xFFFF, 0xFFFF, true},
  };
  for (const Case& c : cases) {
    Field().Reset();
    OnFieldObject& p = Obj(5);
    p.animId = c.animId;
    p.animFrame = static_cast<int16_t>(c.frame);
    GameCore::AdvanceAnimations();
    EXPECT_EQ(static_cast<uint16_t>(p.animFrame), c.frameAfter) << int{c.animId} << " from " << c.frame;
    EXPECT_EQ(p.animEnded, c.ended ? 1 : 0) << int{c.animId} << " from " << c.frame;
  }
  Field().Reset();
}

using GameCoreTest = TwoClubCoreTest;

TEST_F(GameCoreTest, AFinishedPlayIsCountedAndTheNextRoundStarts) {
  MatchState& m = Match().state;
  PlayStats& ps = CurrentPlayStats();
  // A 6-yard run by the visitors, just whistled dead.
  Playbooks().sides[0].currentFormation = 1;
  Playbooks().sides[0].currentPlay = 9;
  GameStats().offenseLineup.fill(0);
  GameStats().defenseLineup.fill(0);
  ps.yardsGained = 6;
  ps.carrierSlot = 6;
  Play().playPhase = kPhaseAfterPlay;
  m.refereeSignal = kSignalFirstDown;
  core_->Frame(3, 2);
  EXPECT_EQ(Play().playPhase, kPhasePause);
  EXPECT_EQ(GameStats().game[0].team.rushes, 1);
  EXPECT_EQ(GameStats().game[0].team.rushingYards, 6);
  // The pause runs out: the next round.
  Play().playPhase = kPhaseNextPlay;
  m.playClock = 3;
  core_->Frame(3, 2);
  EXPECT_EQ(Play().playPhase, kPhaseIdle);
  // A fresh play clock, less the time the computer's offence charged.
  EXPECT_EQ(m.runOffCharged, 1);
  EXPECT_GE(m.playClock, 40 - 29);
  EXPECT_LE(m.playClock, 40 - 25);
  EXPECT_EQ(m.refereeSignal, kSignalNone);
  EXPECT_TRUE(core_->PanelShown(MatchPanel::kPlayCalling));
  EXPECT_FALSE(core_->PanelShown(MatchPanel::kFieldView));
  EXPECT_EQ(core_->playCalling.playCallState, kCallNewRound);
}

}  // namespace
}  // namespace hm
