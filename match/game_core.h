// The shown game without its pictures: the game clock and the play clock,
// the rounds of play calling between plays, and the frame step that runs the
// plays on the field, counts them, moves the game from quarter to quarter
// and ends it.
//
// The match screen owns one GameCore and drives it from its slots:
//   Enter -> BeginVisit, Tick -> Frame, Leave -> EndVisit.
// Everything the player sees or hears (panels, actors, the camera, the
// replay, the kick meter, the crowd and the announcer's sentences) goes out
// through GameCoreHooks, whose calls all default to nothing, so the same
// core plays a whole game headless. The core keeps which panels are meant to
// be up, because play calling runs while they are.
//
// The core works on the shared game tables (Match(), Playbooks(), Play(),
// GameStats(), CurrentPlayStats()) and on the MatchScreen it is built with:
// its clock-stopped copy, its game routines (the computer's offensive call,
// the after-play update with the radio) and its exit code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/actor.h"
#include "framework/sound_channel.h"

namespace hm {

class MatchScreen;
class Schedule;

// The panels of the match whose being up or down the game depends on.
enum class MatchPanel : uint8_t {
  kFieldView,
  kPlayCalling,
  kOptions,
  kKickMeter,
  kHud,
  kReplayControls,
};

// Play-call states of the play-calling command block.
inline constexpr int16_t kCallNone = 0;
inline constexpr int16_t kCallMade = 1;
inline constexpr int16_t kCallOptions = 2;
inline constexpr int16_t kCallNewRound = 3;
inline constexpr int16_t kCallReplay = 4;
inline constexpr int16_t kCallPlayClockOut = 5;
// The selection that keeps the side's current call (chosen through the
// formation, set and play menus).
inline constexpr uint8_t kSelectCurrentCall = 3;
// Options commands the options panel leaves.
inline constexpr uint16_t kOptionsClosed = 7002;
inline constexpr uint16_t kOptionsReplay = 7003;

// What the play-calling panel and the match share: the panel writes a state
// and a selection, the match reads and resets them. The selection counts
// from the first call of the page the board shows (PlayMenu().firstShown),
// which the match sets at the start of each round and the board turns.
struct PlayCallingBlock : Actor {
  int16_t playCallState = kCallNone;
  uint8_t selectedCall = 0;
  // The computer's recommendation for the user side: its index in the
  // side's call list. The match sets it each round; the board's arrow keys
  // move it.
  uint8_t recommended = 0;
  SoundChannel* radio = nullptr;

  // Calls the recommendation: the board's page turns to the one that holds
  // it (the list buttons may have turned it away), and the selection is its
  // place there.
  void CallRecommended();
};

// What the options panel and the match share.
struct OptionsBlock : Actor {
  uint16_t command = 0;
  uint8_t savedClockFlag = 0;
  int32_t playCallingTimer = 0;  // hundredths of a second
};

// The crowd loop's volume between plays.
inline constexpr int kCrowdBetweenPlays = -1200;

// The presentation of a shown game. The core calls these at the points the
// screen's own steps would; a headless game leaves them all as they are.
class GameCoreHooks {
 public:
  virtual ~GameCoreHooks() = default;

  // A panel goes up or down (the core has already noted it).
  virtual void ShowPanel(MatchPanel panel, bool shown) { (void)panel, (void)shown; }
  // The crowd loop's volume: -1200 between plays, -500 while a play runs.
  virtual void SetCrowdVolume(int volume) { (void)volume; }
  // The options panel closed: the crowd loop follows the SOUNDS option.
  virtual void RefreshCrowdLoop() {}
  // The display's palette is to be shown afresh.
  virtual void ClearPaletteShown() {}
  // With FIELD RESOLUTION 320 X 200, the display switches resolution.
  virtual void ToggleLowResolution() {}
  // The camera of the current mode is set up for a snap (and at Enter).
  virtual void CameraSetUp() {}
  // The start of a frame's field step: controller 0 read, the camera keys.
  virtual void ReadControllers() {}
  // A replay starts; while it runs (MatchState::replayActive) StepReplay
  // stands in for the live step each frame.
  virtual void StartReplay() {}
  virtual void StepReplay() {}
  // The camera's drift and follow of a live frame.
  virtual void StepCamera() {}
  // The kick meter of a human kick; StepKickMeter runs while it is active.
  virtual void StartKickMeter() {}
  virtual void StepKickMeter() {}
  // After the frame's ticks and before the players' animations advance:
  // the field actors take the on-field objects' state.
  virtual void PresentFrame() {}
  // The frame is kept for the replay (no replay running, phase 4-8).
  virtual void RecordReplayFrame() {}

  // The announcer. Each hook decides for itself whether the radio is free
  // and draws its wording from the presentation stream.
  // The down, as a play is called (no kick-off and no try pending).
  virtual void SayDown() {}
  // The two-minute warning with the score.
  virtual void SayTwoMinuteWarning() {}
  // The score at the end of the first or the third quarter.
  virtual void SayQuarterEnd(int quarterEnded) { (void)quarterEnded; }
  // A time-out of `side`; `last` when it was the side's last one.
  virtual void SayTimeOut(int side, bool last) { (void)side, (void)last; }
};

class GameCore {
 public:
  // `hooks` may be null (nothing shown). Both must outlive the core.
  GameCore(MatchScreen& screen, GameCoreHooks* hooks);
  ~GameCore();
  GameCore(const GameCore&) = delete;
  GameCore& operator=(const GameCore&) = delete;

  // --- the screen's slots ------------------------------------------------

  // Enter's part in the game: play clock and quarter length, the first round
  // of play calling, the kick-off at the start of a game, controller 0's
  // side, the game's statistics loaded (or the exhibition's files created at
  // its start), panels up and down as a new round wants them.
  void BeginVisit();
  // One frame. `elapsedHundredths` is the time since the last frame;
  // `ticksPerFrame` 1-6 fixes the simulation ticks of the frame, 0 lets the
  // frame pacing measure them from the frame times.
  void Frame(int elapsedHundredths, int ticksPerFrame = 0);
  // Leave's part: with a league loaded the result is stored once the game is
  // over; always the game is merged into the season's statistics and both
  // files are written. False, with a message in `error`, when a file was
  // not written (the game goes on all the same).
  bool EndVisit(std::string* error = nullptr);

  // True once the clock asked to leave (half time, or the game is over).
  bool LeaveRequested() const { return leaveRequested_; }

  // --- the clock ---------------------------------------------------------

  // The game clock and the play clock lose `seconds`, with the two-minute
  // warning, the ends of quarters, half time, overtime and the game's end.
  void AdvanceGameClock(int seconds);
  // The user's side calls a time-out (the time-out key).
  void TakeUserTimeout();

  // --- play calling --------------------------------------------------------

  void PrepareFirstPlay();
  void PreparePlayCalling();
  void RunPlayCalling();
  void StartSnapSetUp();
  void ApplyCpuControl();
  // The time between plays for a computer offence (the screen's run-off).
  void RunOffBetweenPlays(int seconds);

  // --- the frame's parts ---------------------------------------------------

  // What the field view's step does to the game: the referee's signal, the
  // time-out key, the kick meter, the ticks (or the replay), the actors and
  // the players' animations, the replay frame.
  void FieldStep();
  void LiveStep();
  // The players' animation phases, once a drawn frame.
  static void AdvanceAnimations();

  // Whether a panel is meant to be up.
  bool PanelShown(MatchPanel panel) const { return shown_[static_cast<int>(panel)]; }
  void SetPanel(MatchPanel panel, bool shown);

  // The command blocks the screen attaches to its panels.
  PlayCallingBlock playCalling;
  OptionsBlock options;

  // The round's values; the recommendation and the page shown are the
  // board's (playCalling.recommended, PlayMenu().firstShown).
  uint8_t newRound = 0;
  int16_t situation = 0;      // the user side's situation index
  // The time of the core, advanced by each frame's elapsed hundredths; the
  // play-calling timer counts on it.
  int32_t now = 0;
  // Simulation ticks run since BeginVisit.
  int64_t ticksRun = 0;

 private:
  void EndQuarter();
  void NewOvertimePeriod();
  void KickOffOvertime();
  void AfterPlay();
  void NextRound();
  void MakeCall();
  void ResumeAndReplay();
  void PickLineups();
  bool SideHasHuman(int side) const;
  void RequestLeave();

  MatchScreen& screen_;
  GameCoreHooks* hooks_;
  GameCoreHooks none_;
  bool shown_[6] = {};
  bool leaveRequested_ = false;
  std::unique_ptr<Schedule> schedule_;
};

}  // namespace hm
