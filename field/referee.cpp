/*
 * Decides how a play ends and where the next one starts. BlowWhistle marks the play over and the
 * ball dead, then ResolvePlay applies a called penalty, or else dispatches on the result bits to
 * the touchdown, try, safety, caught-ball or loose-ball case. These cases set nextSpot, down and
 * firstDownLine in PlayState, may switch possession and award points, and put bits for the next
 * play into nextPlayResult. ResetPlaySpot later moves the ball to nextSpot and makes those bits
 * live, and UpdateMatchFromPlay copies the line, distance, possession and down into the match
 * state. Spots are Fixed field x, zero at midfield, with the goal lines at ±50 yd.
 */
#include "field/referee.h"

#include <algorithm>

#include "field/behaviour.h"
#include "field/match_state.h"
#include "field/play_phases.h"
#include "field/play_rules.h"
#include "field/play_stats.h"
#include "field/sound_events.h"

namespace hm {

// The downChange is subtracted from down before AdvanceDown adds one back, so a change of 1
// replays the down. The yards are signed toward the offence's goal.
const std::array<PenaltyRecord, 4> kPenaltyTable = {{
    {kPenaltyOffside, 1, 1, 5 * kYard},
    {kPenaltyEncroachment, 1, 1, 5 * kYard},
    {kPenaltyDelayOfGame, 1, 1, -5 * kYard},
    {kPenaltyTableEnd, 0, 0, 0},
}};

namespace {

const PenaltyRecord* FindPenalty(uint8_t id) {
  for (const PenaltyRecord& r : kPenaltyTable) {
    if (r.id == kPenaltyTableEnd) break;
    if (r.id == id) return &r;
  }
  return nullptr;
}

void Signal(RefereeSignal code) { Match().state.refereeSignal = code; }
int OffenceSide() { return Play().offenseSide & 1; }
// x as the offence sees it: positive toward the goal it attacks.
Fixed Forward(Fixed x) { return Play().playDirection == 1 ? -x : x; }

// The farther of the dead-ball and forward-progress spots toward the goal the
// offence (as it is now) attacks.
void FartherSpot(Fixed* x, Fixed* y) {
  const PlayState& s = Play();
  // The dead-ball spot wins when it lies farther toward the goal: beyond progressX for
  // playDirection 0, and at or short of it for playDirection 1.
  const bool dead = (s.deadBallX > s.progressX) != (s.playDirection == 1);
  *x = dead ? s.deadBallX : s.progressX;
  *y = dead ? s.deadBallY : s.progressY;
}

void NextPlay(ResultBit b) { Play().nextPlayResult.Set(b.byte, b.bit); }

void StopClock() { Play().clockStopFlag = 1; }

void ScoreTouchdown() {
  PlayState& s = Play();
  Signal(kSignalTouchdown);
  // After a change of possession, the scorers become the offence and get no yards. Otherwise the
  // gain runs from the line to the goal line in the direction of progress; for example, a line at
  // 20 yd gives 30 yards.
  if (HasResult(kResultPossessionChanged)) {
    SwitchPossession();
    s.playYards = 0;
  } else {
    s.playYards = s.progressX > 0 ? kGoalLineX - s.scrimmageX : s.scrimmageX + kGoalLineX;
  }
  NextPlay(kResultTry);
  StopClock();
  // The try starts 98 yards from the offence's own goal.
  SetSpotFromOwnGoal(98 * kYard);
  NewFirstDown();
}

void EndTry() {
  // Only a good place kick scores on a try, and a kick-off from the 30 follows in every case.
  if (HasResult(kResultPlaceKick) && HasResult(kResultKickGood)) {
    Signal(kSignalKickGood);
    AwardTryOne(OffenceSide());
  }
  NextPlay(kResultKickOff);
  StopClock();
  SetControllerDefenceFlags();
  SetSpotFromOwnGoal(30 * kYard);
  NewFirstDown();
}

void ConcedeSafety(int scoringSide) {
  Signal(kSignalSafety);
  AwardSafety(scoringSide);
  SetResult(kResultSafety);
}

void FreeKickFromTwenty() {
  SetSpotFromOwnGoal(20 * kYard);
  NewFirstDown();
  StopClock();
  NextPlay(kResultSafetyKick);
}

bool Safety() {
  PlayState& s = Play();
  // No safety is called for an incomplete forward pass, or for a caught ball whose progress stayed
  // short of the goal line.
  if (!HasResult(kResultInEndZone)) return false;
  if (!HasResult(kResultCaught) && HasResult(kResultForwardPass)) return false;
  if (HasResult(kResultCaught) && AbsValue(s.progressX) < kGoalLineX) return false;
  const bool ownEndZone = s.playDirection == 0 ? s.deadBallX < 0 : s.deadBallX >= 0;
  // In the offence's own end zone the defence scores, unless possession changed during the play.
  // In the other end zone, a returned ball that the offence does not hold gives the offence the
  // score and turns the ball over.
  if (ownEndZone) {
    if (HasResult(kResultPossessionChanged)) return false;
    ConcedeSafety(1 - OffenceSide());
    FreeKickFromTwenty();
    return true;
  }
  if (HasResult(kResultOffenceHolds) || !HasResult(kResultReturned)) return false;
  s.playYards = s.playDirection == 1 ? s.returnMark - kGoalLineX : -kGoalLineX - s.returnMark;
  ConcedeSafety(OffenceSide());
  SwitchPossession();
  FreeKickFromTwenty();
  return true;
}

void ResolveCaught() {
  PlayState& s = Play();
  Fixed x = 0, y = 0;
  if (HasResult(kResultPossessionChanged)) {
    SwitchPossession();
    FartherSpot(&x, &y);
    StopClock();
    // After a change of possession, a spot past either goal line becomes a touchback at the 20.
    if (x < -kGoalLineX || x > kGoalLineX) {
      SetSpotFromOwnGoal(20 * kYard);
      NewFirstDown();
      SetResult(kResultTouchback);
      return;
    }
    SetNextSpot(x, y);
    NewFirstDown();
    s.playYards = Forward(s.nextSpotX - s.returnMark);
    return;
  }
  FartherSpot(&x, &y);
  SetNextSpot(x, y);
  // Ordinary plays measure the gain from the line and, without a return, advance the down.
  // Kick-offs, safety kicks and returns instead give a new first down.
  if (!HasResult(kResultKickOff) && !HasResult(kResultSafetyKick)) {
    s.playYards = Forward(s.nextSpotX - s.scrimmageX);
    if (!HasResult(kResultReturned)) {
      AdvanceDown(s.nextSpotX);
      return;
    }
  }
  if (HasResult(kResultReturned)) StopClock();
  NewFirstDown();
}

void KickEnd() {
  PlayState& s = Play();
  SwitchPossession();
  StopClock();
  if (HasResult(kResultInEndZone)) {
    SetSpotFromOwnGoal(20 * kYard);
    SetResult(kResultTouchback);
  } else if (HasResult(kResultOutOfBounds)) {
    // The receivers take the more favourable of where it went out and 30
    // yards from the kick.
    const Fixed x = s.playDirection == 0 ? std::max(s.deadBallX, s.scrimmageX - 30 * kYard)
                                         : std::min(s.deadBallX, s.scrimmageX + 30 * kYard);
    SetNextSpot(x, 0);
  } else {
    SetNextSpot(s.deadBallX, s.deadBallY);
  }
  NewFirstDown();
}

void PlaceKickEnd() {
  PlayState& s = Play();
  if (HasResult(kResultKickGood)) {
    Signal(kSignalKickGood);
    AwardFieldGoal(OffenceSide());
    SetSpotFromOwnGoal(30 * kYard);
    StopClock();
    NewFirstDown();
    NextPlay(kResultKickOff);
    return;
  }
  Signal(kSignalKickNoGood);
  SwitchPossession();
  // The new offence takes over at the spot of the kick, or at its 20 when
  // that is nearer its own goal.
  const Fixed x = Forward(Forward(s.scrimmageX) + 7 * kYard);
  const Fixed seen = Forward(x);
  if (seen < -30 * kYard) {
    SetSpotFromOwnGoal(20 * kYard);
  } else if (seen > kMissedKickLimitX) {
    SetNextSpot(Forward(kMissedKickLimitX), 0);
  } else {
    SetNextSpot(x, 0);
  }
  StopClock();
  NewFirstDown();
}

void ResolveLoose() {
  PlayState& s = Play();
  // Kick-offs and safety kicks go to KickEnd only when neither side took the ball. A result
  // without any of the listed bits leaves the spot unchanged.
  const bool untaken = !HasResult(kResultPossessionChanged) && !HasResult(kResultOffenceHolds);
  if ((HasResult(kResultKickOff) || HasResult(kResultSafetyKick)) && untaken) {
    KickEnd();
  } else if (HasResult(kResultPlaceKick)) {
    PlaceKickEnd();
  } else if (HasResult(kResultForwardPass)) {
    // An incomplete forward pass goes back to the line and costs a down.
    SetNextSpot(s.scrimmageX, s.scrimmageY);
    StopClock();
    AdvanceDown(s.nextSpotX);
  } else if (HasResult(kResultPunt)) {
    SwitchPossession();
    if (HasResult(kResultInEndZone)) {
      SetSpotFromOwnGoal(20 * kYard);
      SetResult(kResultTouchback);
    } else {
      SetNextSpot(s.deadBallX, s.deadBallY);
    }
    StopClock();
    NewFirstDown();
  } else if (HasResult(kResultBackwardPass)) {
    SetNextSpot(s.deadBallX, s.deadBallY);
    StopClock();
    AdvanceDown(s.nextSpotX);
  }
}

void ResolveLive() {
  if (Safety()) return;
  if (HasResult(kResultCaught)) {
    ResolveCaught();
  } else {
    ResolveLoose();
  }
}

}  // namespace

void BlowWhistle() {
  PlayState& s = Play();
  // A second whistle does nothing.
  if (IsPlayOver()) return;
  SetResult(kResultPlayOver);
  StartSoundEvent(kSoundWhistle);
  s.playPhase = kPhaseWhistle;
  s.postPlayEndTick = s.playTick + kAfterPlayPause;
  ClearResult(kResultKickersRecover);
  ClearResult(kResultReceiversRecover);
  // The ball is marked dead before ResolvePlay runs.
  s.ballFlags |= kBallDead;
  ResolvePlay();
}

bool HasPenalty() { return Play().penaltyId != 0; }

void ApplyPenalty(Fixed x, Fixed y) {
  PlayState& s = Play();
  if (s.penaltyId == 0) return;
  const PenaltyRecord* r = FindPenalty(s.penaltyId);
  if (r == nullptr) return;
  StopClock();
  Fixed yards = s.playDirection == 1 ? -r->yards : r->yards;
  // With penalties switched off in the match options, the yardage becomes zero but the clock stop
  // and the down change still apply.
  if (Match().options[kOptionPenalties] == 0) yards = 0;
  if (yards < 0) {
    const Fixed limit = (-kGoalLineX - x) / 2;
    if (limit > yards) yards = limit;
  } else {
    const Fixed limit = (kGoalLineX - x) / 2;
    if (limit < yards) yards = limit;
  }
  SetNextSpot(x + yards, y);
  // playYards takes the table's sign and the clamped size.
  s.playYards = r->yards < 0 ? -AbsValue(yards) : AbsValue(yards);
  s.down -= r->downChange;
  AdvanceDown(x + yards);
}

void CallDelayOfGame() {
  PlayState& s = Play();
  s.penaltyId = kPenaltyDelayOfGame;
  // During the pre-snap to next-play phases, the penalty goes through the whistle. Otherwise it is
  // applied now and the line is moved to the new spot at once.
  if (s.playPhase >= kPhasePreSnap && s.playPhase <= kPhaseNextPlay) {
    BlowWhistle();
    return;
  }
  StartSoundEvent(kSoundWhistle);
  ApplyPenalty(s.scrimmageX, s.scrimmageY);
  OnFieldObject& ball = Obj(kBallIndex);
  ball.posX = s.scrimmageX = s.nextSpotX;
  ball.posY = s.scrimmageY = s.nextSpotY;
  UpdateMatchFromPlay();
}

void ResolvePlay() {
  PlayState& s = Play();
  if (s.penaltyId != 0) {
    ApplyPenalty(s.scrimmageX, s.scrimmageY);
    return;
  }
  // nextPlayResult is cleared so that each resolution sets only the bits its next play needs.
  if (!HasResult(kResultBallInPlay)) return;
  s.nextPlayResult = PlayResultBits{};
  if (HasResult(kResultTouchdown)) {
    ScoreTouchdown();
  } else if (HasResult(kResultTry)) {
    EndTry();
  } else {
    ResolveLive();
  }
}

void SetNextSpot(Fixed x, Fixed y) {
  PlayState& s = Play();
  s.nextSpotX = x;
  // A spot on or past a goal line becomes the 20, and y is always held within the hash marks.
  if (x <= -kGoalLineX || x >= kGoalLineX) SetSpotFromOwnGoal(20 * kYard);
  s.nextSpotY = std::clamp(y, -kHashMarkY, kHashMarkY);
}

void SetSpotFromOwnGoal(Fixed yards) {
  // Worked example: 30 yards with playDirection 0 gives x = -20 yd, and with playDirection 1 it
  // gives +20 yd.
  const Fixed x = yards - kGoalLineX;
  SetNextSpot(Play().playDirection == 0 ? x : -x, 0);
}

void NewFirstDown() {
  PlayState& s = Play();
  s.down = 1;
  const Fixed line = s.nextSpotX + (s.playDirection == 1 ? -10 * kYard : 10 * kYard);
  // Worked example: a spot at 45 yd attacking toward +x gives 55 yd, which is past the goal line,
  // so the down becomes goal to go.
  s.firstDownLine = (line >= kGoalLineX || line <= -kGoalLineX) ? kGoalToGo : line;
}

bool AdvanceDown(Fixed x) {
  PlayState& s = Play();
  bool reached = false;
  // The line counts as reached on or past it, and goal to go never converts. After a fourth down
  // falls short, the ball goes over with a new first down.
  if (s.firstDownLine != kGoalToGo) reached = s.playDirection == 1 ? x <= s.firstDownLine : x >= s.firstDownLine;
  CurrentPlayStats().firstDown = reached ? 1 : 0;
  if (reached) {
    Signal(kSignalFirstDown);
    NewFirstDown();
    return true;
  }
  ++s.down;
  if (s.down > 4) {
    StopClock();
    SwitchPossession();
    NewFirstDown();
  }
  return false;
}

void ResetPlaySpot() {
  PlayState& s = Play();
  OnFieldObject& ball = Obj(kBallIndex);
  ball.posX = s.scrimmageX = s.nextSpotX;
  ball.posY = s.scrimmageY = s.nextSpotY;
  // Bits set through NextPlay take effect only here, when they become the live result.
  s.playResult = s.nextPlayResult;
}

void SetUpKickoff() {
  PlayState& s = Play();
  StopClock();
  s.playResult = PlayResultBits{};
  s.nextPlayResult = PlayResultBits{};
  s.playEvents = 0;
  NextPlay(kResultReceiversAdvance);
  NextPlay(kResultKickOff);
  s.playDirection = Match().state.goalFlip & 1;
  SetSpotFromOwnGoal(30 * kYard);
  NewFirstDown();
  ResetPlaySpot();
}

void SwitchEnds() {
  PlayState& s = Play();
  StopClock();
  s.playDirection = static_cast<uint8_t>(1 - s.playDirection);
  // The line and the first-down line are mirrored so they keep their place relative to the new
  // direction.
  if (s.firstDownLine != kGoalToGo) s.firstDownLine = -s.firstDownLine;
  s.scrimmageX = -s.scrimmageX;
  s.scrimmageY = -s.scrimmageY;
}

void SetPlayOffenseSide() { Play().offenseSide = Match().state.possessionSide; }

void UpdateMatchFromPlay() {
  const PlayState& s = Play();
  MatchState& m = Match().state;
  const Fixed v = Forward(s.scrimmageX) + kGoalLineX;
  // Forward x plus 50 yd gives the distance from the offence's own goal, and the shift by 16 keeps
  // whole yards. For example, 15 yd attacking toward +x gives 65.
  m.yardLine = static_cast<int16_t>(v >> 16);
  if (s.firstDownLine == kGoalToGo) {
    m.yardsToGo = static_cast<int16_t>(100 - m.yardLine);
  } else {
    const Fixed d = AbsValue(s.scrimmageX - s.firstDownLine);
    // Less than a yard to go is shown as 1.
    m.yardsToGo = static_cast<int16_t>(d < kYard ? 1 : d >> 16);
  }
  m.possessionSide = s.offenseSide;
  m.down = static_cast<uint8_t>(s.down);
}

int RoundYards(Fixed v) { return static_cast<int>((static_cast<int64_t>(v) + 0x8000) / 0x10000); }

// Indices below both bases give slot 0.
int SlotOfIndex(int index) {
  if (index >= kSecondSideBase) return index - kSecondSideBase;
  if (index >= kFirstSideBase) return index - kFirstSideBase;
  return 0;
}

int SlotOfObject(const OnFieldObject& o) { return SlotOfIndex(o.index); }

}  // namespace hm
