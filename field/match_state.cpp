/*
 * Holds the single set of match tables, binds the sound and input manager to three option bytes
 * when the program starts, and resets the options and the game in progress. Also gives the options
 * panel its texts and turns the match's down, distance and yard line into call-list situations.
 */
#include "field/match_state.h"

#include "framework/input_manager.h"
#include "framework/sound_channel.h"
#include "league/league_tables.h"

namespace hm {

namespace {
// The single instance that Match() hands out. The bindings below point into it.
MatchTables g_match;

// The sound and the input manager obey SOUNDS, VOICE and CONTROLS where
// they lie among the options, and the music volume where the league keeps
// it: one byte each, whoever writes it.
[[maybe_unused]] const bool g_device_options_bound = [] {
  BindSoundOptionBytes(&g_match.options[kOptionSounds], &g_match.options[kOptionVoice], &g_league.block.music_volume);
  BindControlsOptionByte(&g_match.options[kOptionControls]);
  return true;
}();
}  // namespace

MatchTables& Match() { return g_match; }

// The entries are in GameOption index order. The spare byte has an empty label and no values.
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
  // Out-of-range values fall back to 15. For example, option 2 gives 5 minutes.
  return quarterLengthOption >= 0 && quarterLengthOption < 4 ? kMinutes[quarterLengthOption] : 15;
}

void ResetGameOptions() {
  GameOptions& o = g_match.options;
  // This sets six options on, which is more than the GameOptions defaults, where only VOICE,
  // SOUNDS and CONTROLS start at 1.
  o.bytes.fill(0);
  for (GameOption on : {kOptionPenalties, kOptionReferees, kOptionVoice, kOptionPlayCalling, kOptionSounds,
                        kOptionControls}) {
    o[on] = 1;
  }
  ForgetGameInProgress();
  g_league.block.pre_game_state = 0;
  g_league.block.music_volume = 8;
  SoundOptions& sound = GameSoundOptions();
  sound.return_screen_word = 0;
}

void ForgetGameInProgress() {
  // Only these three fields are cleared. The clock, the score state and the rest of MatchState
  // stay as they were.
  MatchState& m = g_match.state;
  m.matchStarted = 0;
  m.announcerStage = 0;
  m.userSide = 0;
}

SnapSituation CurrentSnapSituation() {
  const MatchState& m = g_match.state;
  // The pending counts become booleans, so any nonzero value counts as pending.
  return {m.down, m.yardLine, m.yardsToGo, m.extraPointPending != 0, m.kickoffPending != 0};
}

int OffenseSituationIndex() {
  const MatchState& m = g_match.state;
  // The arguments are passed as down, yards to go, yard line, which differs from the order in
  // SnapSituation.
  return OffenseSituationOf(m.down, m.yardsToGo, m.yardLine);
}

int DefenseSituationIndex() {
  const MatchState& m = g_match.state;
  return DefenseSituationOf(m.down, m.yardsToGo, m.yardLine);
}

}  // namespace hm
