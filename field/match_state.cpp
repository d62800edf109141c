#include "field/match_state.h"

#include "framework/input_manager.h"
#include "framework/sound_channel.h"
#include "league/league_tables.h"

namespace hm {

namespace {
MatchTables g_match;
}

MatchTables& Match() { return g_match; }

const std::array<GameOptionText, kGameOptionCount> kGameOptionTexts = {{
    {"PENALTIES", {"OFF", "ON"}, 2},
    {"REFEREES", {"OFF", "ON"}, 2},
    {"WEATHER", {"FAIR", "RAIN", "SNOW"}, 3},
    {"WIND", {"NONE", "LIGHT", "MEDIUM", "STRONG"}, 4},
    {"QUARTER LENGTH", {"15:00", "10:00", "5:00", "3:00"}, 4},
    {"", {}, 0},
    {"VOICE", {"OFF", "ON"}, 2},
    {"CPU CONTROL", {"HOME", "VISITOR", "BOTH"}, 3},
    {"FIELD RESOLUTION", {"640 X 480", "320 X 200"}, 2},
    {"PLAY CALLING", {"AUTOMATIC", "APPROVAL"}, 2},
    {"SOUNDS", {"OFF", "ON"}, 2},
    {"CONTROLS", {"JOYSTICK", "KEYBOARD"}, 2},
}};

int QuarterMinutes(int quarterLengthOption) {
  static constexpr int kMinutes[] = {15, 10, 5, 3};
  return quarterLengthOption >= 0 && quarterLengthOption < 4 ? kMinutes[quarterLengthOption] : 15;
}

void ResetGameOptions() {
  GameOptions& o = g_match.options;
  o.bytes.fill(0);
  for (GameOption on : {kOptionPenalties, kOptionReferees, kOptionVoice, kOptionPlayCalling, kOptionSounds,
                        kOptionControls}) {
    o[on] = 1;
  }
  g_match.state.matchStarted = 0;
  g_match.state.announcerStage = 0;
  g_league.block.pre_game_state = 0;
  g_league.block.music_volume = 8;
  SoundOptions& sound = GameSoundOptions();
  sound.return_screen_word = 0;
  sound.music_volume = g_league.block.music_volume;
  ShareDeviceOptions();
}

void ShareDeviceOptions() {
  // The sound and the input manager sit below the game and keep their own
  // copies of the three options they obey.
  const GameOptions& o = g_match.options;
  SoundOptions& sound = GameSoundOptions();
  sound.sounds_option = o[kOptionSounds];
  sound.voice_option = o[kOptionVoice];
  SetControlsOption(o[kOptionControls]);
}

SnapSituation CurrentSnapSituation() {
  const MatchState& m = g_match.state;
  return {m.down, m.yardLine, m.yardsToGo, m.extraPointPending != 0, m.kickoffPending != 0};
}

int OffenseSituationIndex() {
  const MatchState& m = g_match.state;
  return OffenseSituationOf(m.down, m.yardsToGo, m.yardLine);
}

int DefenseSituationIndex() {
  const MatchState& m = g_match.state;
  return DefenseSituationOf(m.down, m.yardsToGo, m.yardLine);
}

}  // namespace hm
