// The game in progress and the game options.
//
// MatchState holds the values the match screen and the on-field rules read and
// write: clock, quarter, down and distance, possession, the user's side, the
// clock holds, presentation flags and frame pacing. GameOptions holds the twelve
// option bytes that configure games. Neither is saved in a file; both live
// as long as the program runs, and the program starts with both zeroed but
// for SOUNDS, VOICE and CONTROLS, which start on (the keyboard): the sound
// and the input manager obey those three bytes where they lie here, and
// play and read the keyboard before the options are first reset.
#pragma once

#include <array>
#include <cstdint>

#include "playbook/game_plan.h"

namespace hm {

struct MatchState {
  int16_t quarter = 0;        // 1-4; 5 overtime
  int16_t minutesLeft = 0;    // the game clock of the quarter
  int16_t secondsLeft = 0;
  int16_t kickoffPending = 0;   // 1 while the next play is a kick-off
  uint8_t down = 0;             // 1-4
  int16_t yardLine = 0;         // 0-100 from the offence's own goal line; 30 at a kick-off
  int16_t yardsToGo = 0;
  uint8_t possessionSide = 0;   // the side with the ball
  uint8_t userSide = 0;         // the side the user controls
  int16_t extraPointPending = 0;  // 1 while the try after a touchdown is to be played
  uint8_t playClock = 0;        // seconds left on the 40-second play clock
  int16_t quarterLength = 0;    // minutes: 15, 10, 5 or 3
  uint8_t twoMinuteWarningGiven = 0;
  uint8_t playClockHeld = 0;    // two-minute warning, referee signal, options panel
  uint8_t runOffCharged = 0;    // the time between plays was charged for a computer offence
  uint8_t matchStarted = 0;     // set by the first Enter of a game
  uint8_t gameOver = 0;
  uint8_t paused = 0;           // no simulation ticks and no clock
  uint8_t freeCamera = 0;
  uint8_t replayActive = 0;
  int32_t refereeSignal = 0;    // signal to show; 0 none
  uint8_t refereeSignalShown = 0;
  uint8_t paletteRequest = 0;   // the field view reloads its referee palette once
  uint8_t timeOutRequested = 0;
  uint8_t simulatedGame = 0;    // set while a game is being simulated
  uint8_t openingKickingSide = 0;  // the side that kicked off the game
  uint8_t goalFlip = 0;
  uint8_t windDirection = 0;
  uint8_t tossCallSide = 0;
  uint8_t tossFace = 0;         // the face the coin shows: 0 heads, 1 tails
  uint16_t animationSteps = 0;  // simulation ticks per frame, 1-6
  uint16_t secondsAccumulator = 0;
  uint16_t frameTimeAccumulator = 0;
  uint16_t frameTimeCount = 0;
  int32_t fieldViewPanelId = 0;  // always 58 once a match has set it
  // How far the pre-game announcer has got with the game: 0 nothing said,
  // 1 the introduction, 2 the half-time report, 3 the final report.
  uint8_t announcerStage = 0;

  void Reset() { *this = MatchState{}; }
};

// The option bytes, by index.
enum GameOption : int {
  kOptionPenalties = 0,       // 0 OFF, 1 ON
  kOptionReferees = 1,        // 0 OFF, 1 ON
  kOptionWeather = 2,         // 0 FAIR, 1 RAIN, 2 SNOW
  kOptionWind = 3,            // 0 NONE, 1 LIGHT, 2 MEDIUM, 3 STRONG
  kOptionQuarterLength = 4,   // 0 15:00, 1 10:00, 2 5:00, 3 3:00
  kOptionSpare = 5,
  kOptionVoice = 6,           // 0 OFF, 1 ON
  kOptionCpuControl = 7,      // 0 HOME, 1 VISITOR, 2 BOTH
  kOptionFieldResolution = 8, // 0 640 X 480, 1 320 X 200
  kOptionPlayCalling = 9,     // 0 AUTOMATIC, 1 APPROVAL
  kOptionSounds = 10,         // 0 OFF, 1 ON
  kOptionControls = 11,       // 0 JOYSTICK, 1 KEYBOARD
};
inline constexpr int kGameOptionCount = 12;

struct GameOptions {
  std::array<uint8_t, kGameOptionCount> bytes{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1};

  uint8_t& operator[](GameOption o) { return bytes[static_cast<size_t>(o)]; }
  uint8_t operator[](GameOption o) const { return bytes[static_cast<size_t>(o)]; }
};

// What the options panel shows of an option: its label (empty for the spare
// byte) and the text of each value.
struct GameOptionText {
  const char* label;
  std::array<const char*, 4> values;  // null past the last value
  int valueCount;
};
extern const std::array<GameOptionText, kGameOptionCount> kGameOptionTexts;

// The quarter length in minutes of a QUARTER LENGTH value (15 for one out of
// range).
int QuarterMinutes(int quarterLengthOption);

// The kick meter of a human kick: run by the match's field step each frame,
// drawn by its panel, and read by the kick when the ball is struck.
struct KickMeterValues {
  int16_t aim = 0;          // -44..47, to the right positive
  int16_t power = 0;        // 0 down to -160
  int16_t lockedAim = 0;
  int16_t lockedPower = 0;
  uint8_t active = 0;
  uint8_t running = 0;
  uint8_t risingDone = 0;
  uint8_t locked = 0;
  uint8_t shown = 0;
};

struct MatchTables {
  MatchState state;
  GameOptions options;
  KickMeterValues kickMeter;
  void Reset() {
    state.Reset();
    options = GameOptions{};
    kickMeter = KickMeterValues{};
  }
};
MatchTables& Match();

// The start menu's reset: every option to its default (PENALTIES, REFEREES,
// VOICE, PLAY CALLING, SOUNDS and CONTROLS on, everything else 0), no game
// under way (ForgetGameInProgress), the music volume 8 and no return room.
void ResetGameOptions();
// No game is under way any more: the match-started flag cleared, the
// pre-game announcer back at the start and the user's side the visitors',
// so that the next game day is introduced and the user's side chosen for
// it. The start menu's reset and every load of a league run it.
void ForgetGameInProgress();

// The down, distance and yard line of the match, for the call lists.
SnapSituation CurrentSnapSituation();
int OffenseSituationIndex();
int DefenseSituationIndex();

}  // namespace hm
