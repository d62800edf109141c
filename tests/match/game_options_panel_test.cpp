// The game options box over a stand-in match: which lines it greys in each
// situation, what it shows of the weather under a roof, and what EXIT,
// TIMEOUT and REPLAY do to the match and tell the screen.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "field/on_field.h"
#include "framework/input_manager.h"
#include "framework/sound_channel.h"
#include "league/league_tables.h"
#include "match/game_options_panel.h"
#include "match/match_screen.h"
#include "match/match_state.h"
#include "playbook/play_setup.h"

namespace hm {
namespace {

namespace go = game_options;

constexpr int kRoofed = 0;
constexpr int kColdWindy = 1;

class GameOptionsPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    Match().Reset();
    Playbooks().Reset();
    Field().play = PlayState{};
    g_league.Reset();
    GameSoundOptions().Reset();
    SetControlsOption(kControlsKeyboard);
  }
  // A match under way: the user on side `side` with `timeouts` left, in
  // `quarter` with `minutes` of a 15-minute quarter left.
  static void StandInMatch(int side, int timeouts, int quarter, int minutes) {
    MatchState& m = Match().state;
    m.matchStarted = 1;
    m.userSide = uint8_t(side);
    m.quarter = int16_t(quarter);
    m.quarterLength = 15;
    m.minutesLeft = int16_t(minutes);
    m.playClock = 12;
    Playbooks().sides[size_t(side)].timeOutsLeft = int16_t(timeouts);
    Playbooks().sides[size_t(side)].clubIndex = 21;
  }
  // The colour of each label, by its text.
  static std::map<std::string, uint8_t> LabelColours(uint16_t flags = go::kFlagExit) {
    std::map<std::string, uint8_t> colours;
    for (const GameOptionsText& t : GameOptionsTexts(Match().options, flags)) {
      if (!t.centred) colours[t.text] = t.colour;
    }
    return colours;
  }
  static std::vector<std::string> Values() {
    std::vector<std::string> values;
    for (const GameOptionsText& t : GameOptionsTexts(Match().options, go::kFlagExit)) {
      if (t.centred && t.text != "EXIT") values.push_back(t.text);
    }
    return values;
  }
};

TEST_F(GameOptionsPanelTest, OutsideAMatchEveryOptionCanChangeButNotTimeoutOrReplay) {
  const auto colours = LabelColours();
  EXPECT_EQ(colours.at("OPTIONS"), go::kTitleColour);
  for (const char* line : {"CPU CONTROL", "QUARTER LENGTH", "WEATHER", "WIND", "PENALTIES", "VOICE"}) {
    EXPECT_EQ(colours.at(line), go::kLineColour) << line;
  }
  EXPECT_EQ(colours.at("TIMEOUT"), go::kGreyColour);
  EXPECT_EQ(colours.at("REPLAY"), go::kGreyColour);
  // Each label on its hot area's row, EXIT only with its flag.
  for (const GameOptionsText& t : GameOptionsTexts(Match().options, go::kFlagExit)) {
    if (t.text == "WIND") { EXPECT_EQ(t.y, go::kHotAreas[kLineWind].y); }
    if (t.text == "REPLAY") { EXPECT_EQ(t.y, go::kHotAreas[go::kReplayArea].y); }
  }
  EXPECT_EQ(LabelColours(0).count("EXIT"), 0u);
  bool exitShown = false;
  for (const GameOptionsText& t : GameOptionsTexts(Match().options, go::kFlagExit)) exitShown |= t.text == "EXIT";
  EXPECT_TRUE(exitShown);
}

TEST_F(GameOptionsPanelTest, OverAMatchTheGameChangingLinesAreGreyed) {
  struct Case {
    int quarter, minutes, timeouts;
    uint8_t timeout, replay;
  };
  const std::vector<Case> cases = {
      {1, 15, 3, go::kLineColour, go::kGreyColour},  // the opening kick-off: nothing to replay
      {3, 15, 1, go::kLineColour, go::kGreyColour},  // the second half's kick-off
      {1, 14, 0, go::kGreyColour, go::kLineColour},
      {2, 15, 2, go::kLineColour, go::kLineColour},  // a quarter that is not a half's first
      {4, 2, 3, go::kLineColour, go::kLineColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("quarter " + std::to_string(c.quarter) + " minutes " + std::to_string(c.minutes));
    StandInMatch(1, c.timeouts, c.quarter, c.minutes);
    const auto colours = LabelColours();
    for (const char* line : {"QUARTER LENGTH", "WEATHER", "WIND", "PENALTIES"}) {
      EXPECT_EQ(colours.at(line), go::kGreyColour) << line;
    }
    EXPECT_EQ(colours.at("SOUNDS"), go::kLineColour);
    EXPECT_EQ(colours.at("TIMEOUT"), c.timeout);
    EXPECT_EQ(colours.at("REPLAY"), c.replay);
  }
}

TEST_F(GameOptionsPanelTest, TheValuesShownAndTheWeatherKeptToTheStadium) {
  GameOptions& o = Match().options;
  o[kOptionCpuControl] = 2;
  o[kOptionQuarterLength] = 3;
  o[kOptionWeather] = 2;
  o[kOptionWind] = 3;
  o[kOptionFieldResolution] = 1;
  Playbooks().sides[1].clubIndex = kColdWindy;
  const std::vector<std::string> cold = Values();
  ASSERT_EQ(cold.size(), 11u);
  EXPECT_EQ(cold[0], "BOTH");
  EXPECT_EQ(cold[2], "3:00");
  EXPECT_EQ(cold[4], "320 X 200");
  EXPECT_EQ(cold[5], "SNOW");
  EXPECT_EQ(cold[6], "STRONG");
  // Under a roof the box shows fair and calm whatever the bytes say.
  Playbooks().sides[1].clubIndex = kRoofed;
  const std::vector<std::string> roofed = Values();
  EXPECT_EQ(roofed[5], "FAIR");
  EXPECT_EQ(roofed[6], "NONE");
}

// SOUNDS, VOICE and CONTROLS take effect at once where they are obeyed:
// the sound channels and the input manager.
TEST_F(GameOptionsPanelTest, SoundsVoiceAndControlsTakeEffectAtOnce) {
  ResetGameOptions();
  GameOptionsBlock block;
  StandInMatch(0, 3, 2, 6);
  struct Case {
    int line;
    uint8_t (*obeyed)();
  } cases[] = {
      {kLineSounds, [] { return SoundsOption(); }},
      {kLineVoice, [] { return VoiceOption(); }},
      {kLineControls, [] { return ControlsOption(); }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.obeyed(), 1) << c.line;
    EXPECT_TRUE(ActOnGameOptionsArea(c.line, false, go::kFlagExit, block)) << c.line;
    EXPECT_EQ(c.obeyed(), 0) << c.line << " turned off (JOYSTICK for CONTROLS)";
    EXPECT_TRUE(ActOnGameOptionsArea(c.line, true, go::kFlagExit, block)) << c.line;
    EXPECT_EQ(c.obeyed(), 1) << c.line;
  }
}

TEST_F(GameOptionsPanelTest, ExitTimeoutAndReplayTellTheScreen) {
  GameOptionsBlock block;
  // EXIT works only with its flag.
  EXPECT_FALSE(ActOnGameOptionsArea(go::kExitArea, false, 0, block));
  EXPECT_EQ(block.command, 0);
  EXPECT_TRUE(ActOnGameOptionsArea(go::kExitArea, false, go::kFlagExit, block));
  EXPECT_EQ(block.command, go::kCommandClose);
  // Outside a match neither TIMEOUT nor REPLAY does anything.
  block.command = 0;
  EXPECT_FALSE(ActOnGameOptionsArea(go::kTimeoutArea, false, go::kFlagExit, block));
  EXPECT_FALSE(ActOnGameOptionsArea(go::kReplayArea, false, go::kFlagExit, block));
  EXPECT_EQ(block.command, 0);

  // A time-out: one fewer, the clock stopped, a fresh play clock, closed.
  StandInMatch(0, 2, 2, 6);
  EXPECT_TRUE(ActOnGameOptionsArea(go::kTimeoutArea, false, 0, block));
  EXPECT_EQ(Playbooks().sides[0].timeOutsLeft, 1);
  EXPECT_EQ(Field().play.clockStopFlag, 1);
  EXPECT_EQ(Match().state.playClock, 40);
  EXPECT_EQ(block.command, go::kCommandClose);
  EXPECT_TRUE(ActOnGameOptionsArea(go::kTimeoutArea, false, 0, block));
  block.command = 0;
  EXPECT_FALSE(ActOnGameOptionsArea(go::kTimeoutArea, false, 0, block)) << "none left";
  EXPECT_EQ(Playbooks().sides[0].timeOutsLeft, 0);
  EXPECT_EQ(block.command, 0);

  // REPLAY during a half; not at either half's kick-off.
  EXPECT_TRUE(ActOnGameOptionsArea(go::kReplayArea, false, 0, block));
  EXPECT_EQ(block.command, go::kCommandReplay);
  for (int quarter : {1, 3}) {
    block.command = 0;
    StandInMatch(0, 3, quarter, 15);
    EXPECT_FALSE(ActOnGameOptionsArea(go::kReplayArea, false, 0, block)) << quarter;
    EXPECT_EQ(block.command, 0);
  }

  // Over a match the lines that would change the game are refused; CPU
  // CONTROL still moves the user's side.
  StandInMatch(0, 3, 2, 8);
  Match().options[kOptionPenalties] = 1;
  EXPECT_FALSE(ActOnGameOptionsArea(kLinePenalties, false, 0, block));
  EXPECT_EQ(Match().options[kOptionPenalties], 1);
  EXPECT_TRUE(ActOnGameOptionsArea(kLineCpuControl, true, 0, block));
  EXPECT_EQ(Match().options[kOptionCpuControl], 1);
  EXPECT_EQ(Match().state.userSide, 1);
}

TEST_F(GameOptionsPanelTest, ATimeoutIsAnnouncedByNicknameAndTheLastByCity) {
  const int club = 21;
  EXPECT_EQ(TimeoutClips(club, false), (std::vector<SoundId>{kClubNameClips[club], 281, 0}));
  EXPECT_EQ(TimeoutClips(club, true), (std::vector<SoundId>{kClubCityClips[club], 283, 0}));
}

}  // namespace
}  // namespace hm
