/*
 * Runs a match visit frame by frame. GameCore hooks onto the match screen, keeps the game clock
 * and the play clock, drives the rounds of play calling and hands each frame of play to the field
 * step. BeginVisit sets up the clocks, the first play, the panels, the schedule and the
 * statistics. Each Frame then charges game time, sets how many play ticks a frame runs, finishes
 * or prepares rounds according to the play phase, and runs play calling or the field step
 * depending on which panels are shown. Panel visibility is kept in shown_ and passed to the hooks,
 * which carry every sound, camera and display effect. EndVisit stores the result and the
 * statistics.
 */
#include "match/game_core.h"

#include <algorithm>

#include "field/field_hooks.h"
#include "field/on_field.h"
#include "field/play_phases.h"
#include "field/play_stats.h"
#include "field/referee.h"
#include "framework/log.h"
#include "framework/random.h"
#include "league/league_tables.h"
#include "league/schedule.h"
#include "match/game_statistics.h"
#include "match/match_screen.h"
#include "match/match_state.h"
#include "playbook/depth_chart.h"
#include "playbook/game_plan.h"
#include "playbook/game_playbooks.h"
#include "playbook/offense_setup.h"
#include "playbook/play_selection_panel.h"
#include "playbook/play_setup.h"
#include "playbook/snap_setup.h"

namespace hm {

namespace {

constexpr uint8_t kPlayClockSeconds = 40;
constexpr int kCrowdDuringPlay = -500;
// The hundredths carried over plus this frame's time are capped at 100, so at most one second is
// charged per frame.
constexpr int kSecondsAccumulatorCap = 100;
constexpr int kMaxAnimationSteps = 6;
constexpr int kOvertime = 5;
// Control of controller 0 by the CPU CONTROL option: HOME leaves the user
// the visitors, VISITOR the home club, BOTH nobody.
constexpr uint8_t kCpuControlBoth = 2;

// Only the low bit of side counts, so side 2 means side 0.
TeamPlaybook& Side(int side) { return Playbooks().sides[static_cast<size_t>(side & 1)]; }

bool LowResolution() { return Match().options[kOptionFieldResolution] == 1; }

// A period's points: the score less what the earlier periods recorded.
void RecordPeriodPoints(int quarter) {
  // For example, a side with 21 points that recorded 7 and 3 for quarters 1 and 2 gets 11 for
  // quarter 3. Overtime subtracts all four quarters.
  for (TeamPlaybook& s : Playbooks().sides) {
    int points = s.score;
    for (int q = 0; q < quarter - 1 && q < 4; ++q) points -= s.quarterPoints[q];
    if (quarter <= 4) {
      s.quarterPoints[quarter - 1] = static_cast<int16_t>(points);
    } else {
      s.overtimePoints = static_cast<int16_t>(points);
    }
  }
}

void SetTimeOuts(int count) {
  for (TeamPlaybook& s : Playbooks().sides) s.timeOutsLeft = static_cast<int16_t>(count);
}

bool ScoresDiffer() { return Side(0).score != Side(1).score; }

// The index of the first of the first five entries of a call list equal to
// the side's current call; 4 when none is.
uint8_t RecommendedEntry(const PlayCall* list, const TeamPlaybook& s) {
  for (uint8_t k = 0; k < 5; ++k) {
    if (list[k].formation == s.currentFormation && list[k].set == s.currentSet && list[k].play == s.currentPlay) {
      return k;
    }
  }
  // With no match, the recommendation falls to the fifth entry.
  return 4;
}

void SetCall(TeamPlaybook& s, const PlayCall& c) {
  s.currentFormation = c.formation;
  s.currentSet = c.set;
  s.currentPlay = c.play;
}

}  // namespace

void PlayCallingBlock::CallRecommended() {
  PlayMenuState& menu = PlayMenu();
  menu.firstShown = static_cast<int16_t>(recommended / 3 * 3);
  selectedCall = static_cast<uint8_t>(recommended - menu.firstShown);
  playCallState = kCallMade;
}

GameCore::GameCore(MatchScreen& screen, GameCoreHooks* hooks)
    : screen_(screen), hooks_(hooks != nullptr ? hooks : &none_) {
  screen_.gameCore = this;
  playCalling.radio = &screen_.radioChannel;
}

GameCore::~GameCore() {
  // The screen is unhooked only if it still points at this core.
  if (screen_.gameCore == this) screen_.gameCore = nullptr;
}

void GameCore::SetPanel(MatchPanel panel, bool shown) {
  shown_[static_cast<int>(panel)] = shown;
  hooks_->ShowPanel(panel, shown);
}

void GameCore::RequestLeave() {
  leaveRequested_ = true;
  screen_.SetExitCode(5);
}

bool GameCore::SideHasHuman(int side) const {
  const PlayState& s = Play();
  return ((side & 1) ? s.side1HumanMask : s.side0HumanMask) != 0;
}

// --- the screen's slots -----------------------------------------------------

void GameCore::BeginVisit() {
  MatchState& m = Match().state;
  leaveRequested_ = false;
  screen_.ClearExitCode();
  ticksRun = 0;
  // 1.
  m.playClock = kPlayClockSeconds;
  screen_.clockStopped = 1;
  // The quarter length comes from the option through QuarterMinutes, and the clock starts full.
  m.quarterLength = static_cast<int16_t>(QuarterMinutes(Match().options[kOptionQuarterLength]));
  m.minutesLeft = m.quarterLength;
  // 2.
  PrepareFirstPlay();
  hooks_->CameraSetUp();
  SetPlayOffenseSide();
  BeginPlaySetUp();
  // Only a visit that starts in quarter 1 sets up the opening kick-off; a later visit keeps the
  // kick-off EndQuarter prepared.
  if (m.quarter == 1) {
    m.matchStarted = 1;
    SetUpKickoff();
    m.twoMinuteWarningGiven = 0;
  }
  // 3.
  ApplyCpuControl();
  m.freeCamera = 0;
  m.paused = 0;
  // 5.
  SetPanel(MatchPanel::kFieldView, false);
  SetPanel(MatchPanel::kOptions, false);
  // 6.-7.
  schedule_ = std::make_unique<Schedule>();
  if (g_league.block.header.league_kind != 0) {
    std::string why;
    if (!schedule_->Load(&why)) LogWarning("match: the schedule is not read: " + why);
  }
  std::string why;
  if (!BeginGameStatistics(&why)) LogWarning("match: " + why);
  // 8.
  SetPanel(MatchPanel::kKickMeter, false);
  SetPanel(MatchPanel::kHud, false);
  SetPanel(MatchPanel::kReplayControls, false);
  // 11.
  hooks_->SetCrowdVolume(kCrowdBetweenPlays);
  SetPanel(MatchPanel::kPlayCalling, true);
  m.secondsAccumulator = 0;
  m.frameTimeAccumulator = 0;
  m.frameTimeCount = 0;
  // Animation steps are at least one before the first frame.
  if (m.animationSteps == 0) m.animationSteps = 1;
}

bool GameCore::EndVisit(std::string* error) {
  bool ok = true;
  std::string why;
  if (g_league.block.header.league_kind != 0 && Match().state.gameOver && schedule_) {
    if (!StoreGameResult(*schedule_, &why)) {
      ok = false;
      LogWarning("match: the game's result is not stored: " + why);
    }
  }
  std::string merged;
  if (!EndGameStatistics(&merged)) {
    ok = false;
    // Both failures are joined with "; " into the one error text.
    why += (why.empty() ? "" : "; ") + merged;
    LogWarning("match: the statistics are not saved: " + merged);
  }
  schedule_.reset();
  if (!ok && error != nullptr) *error = why;
  return ok;
}

void GameCore::Frame(int elapsedHundredths, int ticksPerFrame) {
  MatchState& m = Match().state;
  // A negative elapsed time counts as zero.
  const int elapsed = std::max(elapsedHundredths, 0);
  now += elapsed;
  // 1. Whole seconds of game time; a long frame is worth one second at most.
  const int acc = std::min(m.secondsAccumulator + elapsed, kSecondsAccumulatorCap);
  const int seconds = acc / 100;
  m.secondsAccumulator = static_cast<uint16_t>(acc - seconds * 100);
  screen_.clockStopped = static_cast<int8_t>(Play().clockStopFlag);  // sign-extended
  AdvanceGameClock(seconds);

  // 2. Ticks per frame: fixed, or from the frame times of every 11th frame.
  if (ticksPerFrame > 0) {
    m.animationSteps = static_cast<uint16_t>(std::min(ticksPerFrame, kMaxAnimationSteps));
  } else {
    m.frameTimeAccumulator = static_cast<uint16_t>(m.frameTimeAccumulator + elapsed);
    // Because of the post-increment, the test passes when the count reaches 10, on the eleventh
    // frame. A sum of 110 hundredths gives 1000/110 = 9 and 30/9 + 1 = 4 steps; a sum of 200 gives
    // 5 and then 7, which is cut to 5, not 6.
    if (m.frameTimeCount++ > 9) {
      const int fps = m.frameTimeAccumulator == 0 ? 0 : 1000 / m.frameTimeAccumulator;
      int steps = fps == 0 ? 1 : 30 / fps + 1;
      if (steps > kMaxAnimationSteps) steps = 5;
      m.animationSteps = static_cast<uint16_t>(steps);
      m.frameTimeAccumulator = 0;
      m.frameTimeCount = 0;
    }
  }

  // 3.
  if (Play().playPhase == kPhaseAfterPlay) {
    AfterPlay();
    // Moving on to the pause makes AfterPlay run once per play.
    Play().playPhase = kPhasePause;
  }
  // 4.
  if (Play().playPhase == kPhaseNextPlay) NextRound();
  // 5.
  if (PanelShown(MatchPanel::kPlayCalling) || PanelShown(MatchPanel::kOptions)) RunPlayCalling();
  // 7.
  if (PanelShown(MatchPanel::kFieldView)) FieldStep();
}

void GameCore::AfterPlay() {
  // An overtime score ends the game from the clock, once the phase has
  // passed 7.
  if (CountPlay(Play().penaltyId)) screen_.AnnouncePlay();
}

void GameCore::NextRound() {
  MatchState& m = Match().state;
  m.refereeSignal = kSignalNone;
  m.refereeSignalShown = 0;
  // The kick meter goes back to its default values every round.
  Match().kickMeter = KickMeterValues{};
  SetPanel(MatchPanel::kKickMeter, false);
  m.playClockHeld = 0;
  m.playClock = kPlayClockSeconds;
  UpdateMatchFromPlay();
  SetPanel(MatchPanel::kPlayCalling, true);
  hooks_->ClearPaletteShown();
  SetPanel(MatchPanel::kHud, false);
  SetPanel(MatchPanel::kReplayControls, false);
  SetPanel(MatchPanel::kFieldView, false);
  hooks_->SetCrowdVolume(kCrowdBetweenPlays);
  // ToggleLowResolution is called at each such panel switch whenever the resolution option is 1.
  if (LowResolution()) hooks_->ToggleLowResolution();
  // Idle before the round is prepared: when the time the computer's call
  // charges runs the quarter out, the clock puts the phase back to 8 and the
  // next frame prepares the round of the new quarter afresh, instead of
  // keeping a call made for the old one (a kick-off with a scrimmage call).
  Play().playPhase = kPhaseIdle;
  PreparePlayCalling();
}

// --- the clock ---------------------------------------------------------------

void GameCore::AdvanceGameClock(int s) {
  MatchState& m = Match().state;
  PlayState& play = Play();
  // During a replay neither clock moves.
  if (m.replayActive) return;
  s = std::max(s, 0);
  // 1.
  const int m0 = m.minutesLeft;
  const uint8_t phase = play.playPhase;
  // 2. The play clock; its delay of game comes on the frame after it showed 0.
  const bool runOffHold = m.runOffCharged && (phase == kPhaseFormation || phase == kPhaseIdle);
  if (!m.playClockHeld && !m.paused && !m.kickoffPending && !runOffHold) {
    if (m.playClock > s) {
      m.playClock = static_cast<uint8_t>(m.playClock - s);
    } else if (m.playClock != 0) {
      m.playClock = 0;
    } else {
      m.playClock = kPlayClockSeconds;
      CallDelayOfGame();
      // During a play the referee shows the signal; otherwise play calling is told the clock ran
      // out.
      if (play.playPhase >= kPhasePreSnap && play.playPhase <= kPhaseAfterPlay) {
        m.refereeSignal = kSignalDelayOfGame;
      } else {
        playCalling.playCallState = kCallPlayClockOut;
      }
    }
  }
  // 3. Sudden death.
  if (m.quarter > 4 && ScoresDiffer() && play.playPhase > kPhasePause) {
    RecordPeriodPoints(kOvertime);
    m.gameOver = 1;
    screen_.gameStatus = kGameOver;
    RequestLeave();
  }
  // 4. The game clock.
  const int r = s % 60;
  if (screen_.clockStopped == 0 && !m.extraPointPending && !m.paused && !m.runOffCharged) {
    TakeClockSeconds(m, s);
  }
  const bool lateQuarter = m.quarter == 2 || m.quarter == 4;
  // 5. A run-off stops at the two-minute mark.
  if (lateQuarter && r > 1 && m0 == 2 && m.minutesLeft == 1) {
    m.minutesLeft = 2;
    m.secondsLeft = 0;
  }
  // 6. The two-minute warning.
  const bool atOrInsideTwo = m.minutesLeft < 2 || (m.minutesLeft == 2 && m.secondsLeft == 0);
  if (lateQuarter && atOrInsideTwo && !m.twoMinuteWarningGiven && play.playPhase != kPhaseLive) {
    m.twoMinuteWarningGiven = 1;
    m.playClockHeld = 1;
    play.clockStopFlag = 1;
    screen_.clockStopped = 1;
    m.playClock = kPlayClockSeconds;
    // A play in progress is left to finish; any other phase is sent to the next play.
    if (play.playPhase < kPhaseLive || play.playPhase > kPhasePause) play.playPhase = kPhaseNextPlay;
    hooks_->SayTwoMinuteWarning();
  }
  // 7. The end of a quarter: never while the ball is live or the play is
  // being finished, and never before a pending try.
  if (m.minutesLeft == 0 && m.secondsLeft == 0 && !TestResult(play.playResult, kResultTry) &&
      (play.playPhase < kPhaseLive || play.playPhase > kPhasePause) && !m.gameOver) {
    EndQuarter();
  }
}

void GameCore::NewOvertimePeriod() {
  MatchState& m = Match().state;
  // Overtime draws both possession and the goal flip at random.
  m.possessionSide = static_cast<uint8_t>(GameRand().Below(2));
  m.goalFlip = static_cast<uint8_t>(GameRand().Below(2));
  SetPlayOffenseSide();
  SetUpKickoff();
  SetTimeOuts(2);
  m.twoMinuteWarningGiven = 0;
  UpdateMatchFromPlay();
}

void GameCore::KickOffOvertime() {
  MatchState& m = Match().state;
  m.yardLine = 30;
  m.down = 1;
  m.yardsToGo = 10;
  m.kickoffPending = 1;
  m.extraPointPending = 0;
  screen_.gameStatus = kGameOvertimeBegins;
}

void GameCore::EndQuarter() {
  MatchState& m = Match().state;
  Play().playPhase = kPhaseNextPlay;
  m.quarter = static_cast<int16_t>(m.quarter + 1);
  const int quarter = m.quarter;
  // Quarters 2 and 4 switch ends and record the quarter just ended; quarter 3 is half time and
  // leaves the screen.
  if (quarter == 2 || quarter == 4) {
    SwitchEnds();
    UpdateMatchFromPlay();
    RecordPeriodPoints(quarter - 1);
    hooks_->SayQuarterEnd(quarter - 1);
  } else if (quarter == 3) {
    RequestLeave();
    // The side that received the opening kick-off kicks off the second half.
    m.possessionSide = static_cast<uint8_t>(1 - m.openingKickingSide);
    // The goal flip is inverted for the second half.
    m.goalFlip = static_cast<uint8_t>(m.goalFlip ^ 1);
    SetPlayOffenseSide();
    SetUpKickoff();
    m.twoMinuteWarningGiven = 0;
    UpdateMatchFromPlay();
    // The second half starts with its kick-off whatever the last play of the
    // first left pending.
    m.kickoffPending = 1;
    m.extraPointPending = 0;
    SetTimeOuts(3);
    RecordPeriodPoints(2);
    screen_.gameStatus = kGameHalfTime;
  } else if (quarter == kOvertime) {
    NewOvertimePeriod();
    RecordPeriodPoints(4);
    if (ScoresDiffer()) {
      m.gameOver = 1;
      screen_.gameStatus = kGameOver;
      RequestLeave();
    } else {
      KickOffOvertime();
    }
  } else if (quarter > kOvertime) {
    if (ScoresDiffer()) {
      RequestLeave();
      RecordPeriodPoints(kOvertime);
      m.gameOver = 1;
      screen_.gameStatus = kGameOver;
    } else {
      NewOvertimePeriod();
      m.quarter = kOvertime;
      KickOffOvertime();
    }
  }
  // Every quarter change stops the game clock and restarts both clocks at full length.
  screen_.clockStopped = 1;
  m.minutesLeft = m.quarterLength;
  m.secondsLeft = 0;
  m.playClock = kPlayClockSeconds;
}

void GameCore::TakeUserTimeout() {
  MatchState& m = Match().state;
  TeamPlaybook& s = Side(m.userSide);
  // With no time-outs left, nothing happens.
  if (s.timeOutsLeft <= 0) return;
  s.timeOutsLeft = static_cast<int16_t>(s.timeOutsLeft - 1);
  Play().clockStopFlag = 1;
  m.playClock = kPlayClockSeconds;
  hooks_->SayTimeOut(m.userSide, s.timeOutsLeft == 0);
  m.refereeSignal = kSignalTimeOut;
  if (Play().playPhase < kPhaseLive) Play().playPhase = kPhaseNextPlay;
}

// --- play calling ------------------------------------------------------------

void GameCore::ApplyCpuControl() {
  PlayState& s = Play();
  const uint8_t option = Match().options[kOptionCpuControl];
  // controllerSide[0] becomes option + 1 for options 0 and 1, and 0 for BOTH or anything above it.
  s.controllerSide[0] = option >= kCpuControlBoth ? 0 : static_cast<uint8_t>(option + 1);
  AssignControllerSides();
}

void GameCore::RunOffBetweenPlays(int seconds) {
  (void)seconds;  // the shown game draws its own
  MatchState& m = Match().state;
  // Only a possession side without a human runs off time. It charges 25 + Below(5) seconds, and
  // runOffCharged keeps the game clock from running until StartSnapSetUp clears it.
  if (SideHasHuman(m.possessionSide)) return;
  AdvanceGameClock(25 + GameRand().Below(5));
  m.runOffCharged = 1;
}

void GameCore::PrepareFirstPlay() {
  MatchState& m = Match().state;
  PreparePlayCalling();
  playCalling.playCallState = kCallNewRound;
  const int o = m.possessionSide & 1;
  screen_.PickCpuOffensePlay(o, OffenseSituationIndex());
  PickCpuDefensePlay(1 - o, DefenseSituationIndex(), m.kickoffPending != 0);
  m.playClockHeld = 0;
}

void GameCore::PreparePlayCalling() {
  MatchState& m = Match().state;
  const int o = m.possessionSide & 1, d = 1 - o;
  const bool kickoff = m.kickoffPending != 0;
  // 1.
  PreparePlayLists(o);
  options.playCallingTimer = now;
  newRound = 1;
  playCalling.playCallState = kCallNewRound;
  const int user = m.userSide & 1;
  // The user's side gets the menus and a recommendation, while the computer picks for the other
  // side.
  if (user == o) {
    // 2. The user has the ball.
    TeamPlaybook& s = Side(o);
    PickCpuDefensePlay(d, DefenseSituationIndex(), kickoff);
    situation = static_cast<int16_t>(OffenseSituationIndex());
    screen_.PickCpuOffensePlay(o, situation);
    playCalling.recommended = RecommendedEntry(s.offenseCallList, s);
    PlayMenu().firstShown = static_cast<int16_t>(playCalling.recommended / 3 * 3);
    // Except on kick-offs, the formation becomes the first entry of the offence play list.
    if (!kickoff) s.currentFormation = s.offensePlayList[0];
    BuildSetMenu(o);
    BuildPlayMenu(o);
  } else {
    // 3. The user defends.
    TeamPlaybook& s = Side(d);
    situation = static_cast<int16_t>(DefenseSituationIndex());
    screen_.PickCpuOffensePlay(o, OffenseSituationIndex());
    FillDefenseCallList(d, Side(o).currentFormation, situation, kickoff);
    const TeamPlaybook& off = Side(o);
    PlaceOffense(off.offensePlayList[0], off.offensePlayList[1]);
    PickCpuDefensePlay(d, DefenseSituationIndex(), kickoff);
    playCalling.recommended = RecommendedEntry(s.defenseCallList, s);
    PlayMenu().firstShown = static_cast<int16_t>(playCalling.recommended / 3 * 3);
    const int16_t formation = s.currentFormation;
    // The menus are built with formation 1 in place, and the real formation is restored
    // afterwards.
    s.currentFormation = 1;
    BuildSetMenu(d);
    BuildPlayMenu(d);
    s.currentFormation = formation;
    // A kick-off takes the first defence call and rebuilds the menus for it. Otherwise the call
    // comes from defenseBook's first three entries.
    if (kickoff) {
      SetCall(s, s.defenseCallList[0]);
      BuildSetMenu(d);
      BuildPlayMenu(d);
    } else {
      s.currentFormation = s.defenseBook[0];
      s.currentSet = s.defenseBook[1];
      s.currentPlay = s.defenseBook[2];
    }
  }
}

void GameCore::RunPlayCalling() {
  // 1.
  if (newRound) {
    options.playCallingTimer = now;
    newRound = 0;
  }
  // 2. Automatic calling takes the recommendation after four seconds.
  if (Match().options[kOptionPlayCalling] == 0 && !PanelShown(MatchPanel::kOptions) &&
      (now - options.playCallingTimer) / 100 > 3) {
    playCalling.CallRecommended();
  }
  // 3.
  switch (playCalling.playCallState) {
    case kCallMade:
      playCalling.playCallState = kCallNone;
      MakeCall();
      break;
    case kCallOptions:
      playCalling.playCallState = kCallNone;
      SetPanel(MatchPanel::kOptions, true);
      Match().state.playClockHeld = 1;
      // The clock-stop flag is saved while the options are open and restored when they close or a
      // replay starts.
      options.savedClockFlag = Play().clockStopFlag;
      Play().clockStopFlag = 1;
      SetPanel(MatchPanel::kPlayCalling, false);
      break;
    case kCallReplay:
      playCalling.playCallState = kCallNone;
      ResumeAndReplay();
      StartSnapSetUp();
      break;
    default:
      break;
  }
  // 4.
  const uint16_t command = options.command;
  options.command = 0;
  if (command == kOptionsClosed) {
    playCalling.playCallState = kCallNewRound;
    SetPanel(MatchPanel::kOptions, false);
    Play().clockStopFlag = options.savedClockFlag;
    Match().state.playClockHeld = 0;
    options.playCallingTimer = now;
    SetPanel(MatchPanel::kPlayCalling, true);
    // The CPU CONTROL option may have changed while the options were open.
    ApplyCpuControl();
    hooks_->RefreshCrowdLoop();
  } else if (command == kOptionsReplay) {
    playCalling.playCallState = kCallNewRound;
    SetPanel(MatchPanel::kOptions, false);
    ResumeAndReplay();
    StartSnapSetUp();
  }
}

void GameCore::ResumeAndReplay() {
  Play().clockStopFlag = options.savedClockFlag;
  Match().state.playClockHeld = 0;
  SetPanel(MatchPanel::kPlayCalling, false);
  hooks_->ClearPaletteShown();
  SetPanel(MatchPanel::kFieldView, true);
  hooks_->RefreshCrowdLoop();
  hooks_->SetCrowdVolume(kCrowdDuringPlay);
  if (LowResolution()) hooks_->ToggleLowResolution();
  SetPanel(MatchPanel::kReplayControls, true);
  hooks_->StartReplay();
}

void GameCore::PickLineups() {
  const MatchState& m = Match().state;
  PlaybookState& books = Playbooks();
  GameStatsTables& g = GameStats();
  const int o = m.possessionSide & 1, d = 1 - o;
  // Both sides' on-field marks are cleared before either lineup is picked.
  for (PlaySideState& s : books.sideState) s.onFieldMarks.fill(0);
  g.offenseLineup = PickOffensePlayers(Side(o).currentFormation, g.teams[static_cast<size_t>(o)], Side(o),
                                       books.sideState[static_cast<size_t>(o)]);
  g.defenseLineup = PickDefensePlayers(Side(d).currentFormation, g.teams[static_cast<size_t>(d)], Side(d),
                                       books.sideState[static_cast<size_t>(d)]);
}

void GameCore::MakeCall() {
  MatchState& m = Match().state;
  const int o = m.possessionSide & 1, d = 1 - o;
  const int user = m.userSide & 1;
  const uint8_t selection = playCalling.selectedCall;
  // The user side's call: an entry of the page the board shows, or its
  // current call.
  if (selection < kSelectCurrentCall) {
    TeamPlaybook& s = Side(user);
    const int entry = std::clamp(PlayMenu().firstShown + selection, 0, kCallsPerSituation - 1);
    SetCall(s, user == o ? s.offenseCallList[entry] : s.defenseCallList[entry]);
  }
  if (user == o) PickCpuDefensePlay(d, DefenseSituationIndex(), m.kickoffPending != 0);
  // A failed snap set-up is logged, and play goes on.
  if (!SetUpSnap(o)) {
    const PlayCall c = Side(o).CurrentCall();
    LogWarning("match: no play " + std::to_string(c.play) + " for formation " + std::to_string(c.formation) +
               "; the last snap's set-up stays");
  }
  PickLineups();
  SetPanel(MatchPanel::kPlayCalling, false);
  hooks_->ClearPaletteShown();
  SetPanel(MatchPanel::kHud, true);
  SetPanel(MatchPanel::kFieldView, true);
  hooks_->SetCrowdVolume(kCrowdDuringPlay);
  if (LowResolution()) hooks_->ToggleLowResolution();
  ClearPlayStatistics();
  if (!m.kickoffPending && !m.extraPointPending) hooks_->SayDown();
  StartSnapSetUp();
  // A human possession side in a formation numbered above 10 gets the kick meter, provided play
  // calling is no longer shown.
  if (Side(o).currentFormation > 10 && SideHasHuman(o) && !PanelShown(MatchPanel::kPlayCalling)) {
    hooks_->StartKickMeter();
    SetPanel(MatchPanel::kKickMeter, true);
  }
}

void GameCore::StartSnapSetUp() {
  hooks_->CameraSetUp();
  SetPlayOffenseSide();
  BeginPlaySetUp();
  BeginPreSnap();
  // The run-off hold ends once the snap set-up begins.
  Match().state.runOffCharged = 0;
}

// --- the field step ----------------------------------------------------------

void GameCore::FieldStep() {
  MatchState& m = Match().state;
  hooks_->ReadControllers();
  if (m.replayActive) {
    hooks_->StepReplay();
  } else {
    LiveStep();
  }
  // While paused, nothing is presented and no animation advances, so the actors keep their state.
  if (!m.paused) {
    hooks_->PresentFrame();
    AdvanceAnimations();
  }
  const uint8_t phase = Play().playPhase;
  // Replay frames are recorded only from the live phase through the next-play phase, and never
  // during a replay.
  if (!m.replayActive && phase >= kPhaseLive && phase <= kPhaseNextPlay) hooks_->RecordReplayFrame();
}

void GameCore::LiveStep() {
  MatchState& m = Match().state;
  // 1. The referee's signal.
  if (m.refereeSignal != kSignalNone && !m.refereeSignalShown) {
    // With referees off, the signal is dropped. Either way the field view is shown and the kick
    // meter hidden.
    if (Match().options[kOptionReferees]) {
      m.refereeSignalShown = 1;
      m.paletteRequest = 1;
      m.playClockHeld = 1;
    } else {
      m.refereeSignal = kSignalNone;
    }
    SetPanel(MatchPanel::kFieldView, true);
    SetPanel(MatchPanel::kKickMeter, false);
  }
  // 2. and 5. The camera.
  hooks_->StepCamera();
  // 3. The time-out key.
  if (m.timeOutRequested) {
    m.timeOutRequested = 0;
    if (Play().playPhase != kPhaseLive && Side(m.userSide).timeOutsLeft > 0) TakeUserTimeout();
  }
  // 4. The kick meter.
  if (Match().kickMeter.active) {
    hooks_->StepKickMeter();
    // The meter's panel hides as soon as StepKickMeter ends its run.
    if (!Match().kickMeter.active) SetPanel(MatchPanel::kKickMeter, false);
  }
  // 6.
  if (!m.paused) {
    // Each frame runs between 1 and 6 play ticks.
    const int steps = std::clamp<int>(m.animationSteps, 1, kMaxAnimationSteps);
    for (int i = 0; i < steps; ++i) PlayTick();
    ticksRun += steps;
  }
}

void GameCore::AdvanceAnimations() {
  for (int i = 1; i < kObjectCount; ++i) {
    OnFieldObject& p = Obj(i);
    const int frame = static_cast<uint16_t>(p.animFrame);
    // Frames advance by 0x2000. Ids below 7 wrap around, while the others stop at 0xFFFF and mark
    // the animation ended: from 0xE000, id 3 wraps to 0 but id 7 ends.
    if (frame + 0x2000 < 0x10000 || p.animId < 7) {
      p.animFrame = static_cast<int16_t>(static_cast<uint16_t>(frame + 0x2000));
    } else {
      p.animFrame = static_cast<int16_t>(0xFFFF);
      p.animEnded = 1;
    }
  }
}

}  // namespace hm
