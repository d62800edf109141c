#include "match/match_state.h"

#include <gtest/gtest.h>

#include "framework/input_manager.h"
#include "framework/sound_channel.h"
#include "league/league_tables.h"
#include "match/pre_game_screen.h"

namespace hm {
namespace {

class MatchStateTest : public ::testing::Test {
 protected:
  void SetUp() override { Match().Reset(); }
  void TearDown() override {
    Match().Reset();
    g_league.Reset();
    GameSoundOptions().Reset();
    SetControlsOption(kControlsKeyboard);
  }
};

TEST_F(MatchStateTest, ResetGivesTheDefaultOptions) {
  GameOptions& o = Match().options;
  o.bytes.fill(3);
  Match().state.matchStarted = 1;
  g_league.block.pre_game_state = 3;
  g_league.block.music_volume = 2;
  GameSoundOptions().return_screen_word = 9;
  SoundsOption() = 0;
  SetControlsOption(kControlsJoystick);
  ResetGameOptions();
  const uint8_t expected[kGameOptionCount] = {1, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1};
  for (int i = 0; i < kGameOptionCount; ++i) EXPECT_EQ(o.bytes[static_cast<size_t>(i)], expected[i]) << i;
  // As the options panel shows them.
  auto shown = [&](GameOption k) { return std::string(kGameOptionTexts[k].values[o[k]]); };
  EXPECT_EQ(shown(kOptionCpuControl), "HOME");
  EXPECT_EQ(shown(kOptionQuarterLength), "15:00");
  EXPECT_EQ(shown(kOptionWeather), "FAIR");
  EXPECT_EQ(shown(kOptionWind), "NONE");
  EXPECT_EQ(shown(kOptionPlayCalling), "APPROVAL");
  EXPECT_EQ(shown(kOptionControls), "KEYBOARD");
  EXPECT_EQ(QuarterMinutes(o[kOptionQuarterLength]), 15);
  EXPECT_EQ(QuarterMinutes(3), 3);
  EXPECT_EQ(Match().state.matchStarted, 0);
  EXPECT_EQ(g_league.block.pre_game_state, 0);
  // The music, the room and the copies the sound and the input manager read.
  EXPECT_EQ(g_league.block.music_volume, 8);
  EXPECT_EQ(MusicVolumeOption(), 8);
  EXPECT_EQ(GameSoundOptions().return_screen_word, 0);
  EXPECT_EQ(SoundsOption(), 1);
  EXPECT_EQ(ControlsOption(), kControlsKeyboard);
}

// A game day left for the computer page keeps its announcer at the
// introduction; the start menu's reset starts him over, so the next game is
// introduced and its user side chosen. A fresh match state starts over too.
TEST_F(MatchStateTest, TheOptionsResetStartsThePreGameAnnouncerOver) {
  CurrentAnnouncerStage() = kStageIntroduced;
  ResetGameOptions();
  EXPECT_EQ(CurrentAnnouncerStage(), kStageNone);
  CurrentAnnouncerStage() = kStageFinal;
  Match().Reset();
  EXPECT_EQ(CurrentAnnouncerStage(), kStageNone);
}

TEST_F(MatchStateTest, SituationsComeFromTheDownDistanceAndSpot) {
  MatchState& m = Match().state;
  m.down = 1;
  m.yardsToGo = 12;
  m.yardLine = 50;
  m.kickoffPending = 1;
  EXPECT_EQ(OffenseSituationIndex(), 11);
  EXPECT_EQ(DefenseSituationIndex(), 7);
  SnapSituation snap = CurrentSnapSituation();
  EXPECT_EQ(snap.down, 1);
  EXPECT_EQ(snap.yardLine, 50);
  EXPECT_TRUE(snap.kickoffPending);
  EXPECT_FALSE(snap.extraPointPending);
}

}  // namespace
}  // namespace hm
