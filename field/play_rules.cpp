/*
 * Applies the rules of a live ball by setting and clearing result bits. The record functions mark
 * each new kick or pass along with who may advance or recover it. GiveBall uses those bits to
 * decide whether a player who gets the ball keeps it, and whether the play goes on. TrackBall and
 * CheckBoundaries follow the ball or its carrier to detect the sidelines, end lines, end zones,
 * the line of scrimmage and the goal posts, blowing the whistle or scoring as needed. The
 * "kickers" bits refer to the offence's records and the "receivers" bits to the defence's, which
 * is how GiveBall reads them.
 */
#include "field/play_rules.h"

#include <algorithm>

#include "field/ball_flight.h"
#include "field/behaviour.h"
#include "field/field_hooks.h"
#include "field/play_stats.h"
#include "field/referee.h"

namespace hm {

namespace {

void AssignResult(ResultBit b, bool on) {
  if (on) {
    SetResult(b);
  } else {
    ClearResult(b);
  }
}

// Every new ball in the air starts uncaught.
void NewRecord() {
  ClearResult(kResultCaught);
  NewBallInAir();
}

void MarkHeld() {
  Play().ballFlags |= kBallHeld;
  SetResult(kResultBallTaken);
}

// The record the live-ball rules look at: the carrier, or the ball itself
// when nobody holds it.
OnFieldObject& TrackedRecord() {
  const PlayState& s = Play();
  // The carrier is used only if the ball is held and the carrier index lies inside the object
  // range; otherwise the ball's own record is used.
  if ((s.ballFlags & kBallHeld) && s.ballCarrier > 0 && s.ballCarrier < kObjectCount) return Obj(s.ballCarrier);
  return Ball();
}

void DefenceTakes(OnFieldObject& p, bool returner) {
  ClearResult(kResultOffenceHolds);
  // The result bits are set before the controller flags are recomputed, so the after-play flags
  // see the change of possession and switch sides.
  SetResult(kResultPossessionChanged);
  SetResult(kResultCaught);
  TakePossession(p);
  RecordInterception(p);
  if (returner) RecordReturner(p);
  SetControllerDefenceFlagsAfterPlay();
  // Tracking follows the new holder, so a catch made in the end zone or past a line is ruled at
  // that spot.
  TrackBall();
  MarkReturnDepth(p);
}

void OffenceTakes(OnFieldObject& p, bool receiver) {
  // Clearing the possession change keeps each controller's after-play flag as it was before the
  // play.
  ClearResult(kResultPossessionChanged);
  SetResult(kResultOffenceHolds);
  SetResult(kResultCaught);
  if (receiver) RecordReceiver(p);
  TakePossession(p);
  RecordCompletion(p);
  SetControllerDefenceFlagsAfterPlay();
  TrackBall();
}

void SetControllerFlags(bool afterPlay) {
  PlayState& s = Play();
  for (int i = 0; i < kControllerCount; ++i) {
    const uint8_t side = s.controllerSide[static_cast<size_t>(i)];
    s.controllerOnDefence[static_cast<size_t>(i)] = (afterPlay ? IsControllerOnDefenceAfterPlay(side) : IsControllerOnDefence(side)) ? 1 : 0;
  }
}

}  // namespace

void NewBallInAir() {
  // Clearing these bits means each new ball in the air is classed only by the record call that
  // follows.
  for (ResultBit b : {kResultForwardPass, kResultBackwardPass, kResultUntouchable, kResultKickedOff, kResultPlaceKick, kResultPunt}) {
    ClearResult(b);
  }
}

void RecordKickOff(const OnFieldObject& kicker) {
  PlayState& s = Play();
  NewRecord();
  s.kickerIndex = kicker.index;
  SetResult(kResultKickedOff);
  s.playEvents |= kEventKickOff;
  // On a safety kick the kickers can neither advance nor recover until TenYardsPast gives those
  // rights back.
  if (HasResult(kResultSafetyKick)) {
    SetResult(kResultKickUntouched);
    ClearResult(kResultKickersAdvance);
    ClearResult(kResultKickersRecover);
  }
  SetResult(kResultBallInPlay);
  SetResult(kResultReceiversAdvance);
  SetResult(kResultReceiversRecover);
  ClearResult(kResultAnyCatcher);
}

void RecordPunt(const OnFieldObject& punter) {
  PlayState& s = Play();
  NewRecord();
  s.kickerIndex = punter.index;
  ClearResult(kResultBackwardPass);
  SetResult(kResultPunt);
  SetResult(kResultKickUntouched);
  s.playEvents |= kEventPunt;
  // Both sides may advance and recover a punt. CrossedLine later takes the kickers' rights away.
  for (ResultBit b : {kResultKickersAdvance, kResultKickersRecover, kResultReceiversAdvance, kResultReceiversRecover}) SetResult(b);
}

void RecordPlaceKick(const OnFieldObject& kicker) {
  PlayState& s = Play();
  NewRecord();
  s.kickerIndex = kicker.index;
  SetResult(kResultPlaceKick);
  SetResult(kResultKickUntouched);
  s.playEvents |= kEventPlaceKick;
  // On a try the kicking side cannot play the ball again.
  if (HasResult(kResultTry)) {
    ClearResult(kResultKickersAdvance);
    ClearResult(kResultKickersRecover);
  } else {
    for (ResultBit b : {kResultKickersAdvance, kResultKickersRecover, kResultReceiversAdvance, kResultReceiversRecover}) SetResult(b);
  }
}

void ClassifyPass() {
  // A pass is backward when the sign of its x velocity disagrees with the direction of play. For
  // example, with playDirection 0, a velX of -3 is backward and a velX of 0 is forward.
  const bool backward = (Ball().velX < 0) != (Play().playDirection == 1);
  if (backward) {
    RecordBackwardPass();
  } else {
    RecordForwardPass();
  }
}

void RecordForwardPass() {
  if (IsPlayOver()) return;
  NewRecord();
  SetResult(kResultBallInPlay);
  SetResult(kResultForwardPass);
  // Without kResultAnyCatcher, GiveBall ignores any offence record whose receiver number is 0.
  ClearResult(kResultAnyCatcher);
  SetResult(kResultKickersAdvance);
  SetResult(kResultKickersRecover);
  Play().ballFlags |= kBallDead;  // no second forward pass
}

void RecordBackwardPass() {
  if (IsPlayOver()) return;
  NewRecord();
  for (ResultBit b : {kResultBallInPlay, kResultBackwardPass, kResultAnyCatcher, kResultKickersAdvance, kResultKickersRecover}) SetResult(b);
  if (!HasResult(kResultTry)) {
    SetResult(kResultReceiversAdvance);
    SetResult(kResultReceiversRecover);
  }
}

void RecordTouch(const OnFieldObject& p) {
  // A place kick or punt that is still rising when touched is recorded as blocked.
  if (Ball().velZ > 0 && (HasResult(kResultPlaceKick) || HasResult(kResultPunt))) CurrentPlayStats().kickBlocked = 1;
  // A defender's touch lets the kickers recover the ball and ends the kick's untouched status,
  // except on a try.
  if (p.IsDefence() && !HasResult(kResultKickersRecover) && !HasResult(kResultTry)) {
    SetResult(kResultKickersRecover);
    ClearResult(kResultKickUntouched);
  }
}

void GiveBall(OnFieldObject& p) {
  if (!HasResult(kResultBallInPlay)) return;
  if (IsPlayOver()) {
    MarkHeld();
    return;
  }
  // A catch out of bounds is ruled by CatchInBounds, and possession does not change.
  if (!CatchInBounds(p)) return;
  if (p.IsDefence()) {
    if (HasResult(kResultReceiversAdvance)) {
      // A defender who may advance keeps the ball and the play goes on, with no whistle.
      DefenceTakes(p, true);
      MarkHeld();
      return;
    }
    // A defender who may only recover takes the ball, then the whistle below ends the play. With
    // neither right, the whistle blows and possession stays with the offence.
    if (HasResult(kResultReceiversRecover)) DefenceTakes(p, false);
  } else {
    // An ineligible offence record returns here without the ball being held and without a whistle.
    if (RoleReceiverNumber(p.roleCode) == 0 && !HasResult(kResultAnyCatcher)) return;
    if (HasResult(kResultKickersAdvance)) {
      OffenceTakes(p, true);
      MarkHeld();
      return;
    }
    if (HasResult(kResultKickersRecover)) OffenceTakes(p, false);
  }
  BlowWhistle();
  MarkHeld();
}

bool CatchInBounds(OnFieldObject& p) {
  // Beyond the end line is checked before the sideline.
  if (AbsValue(p.posX) > kEndLineX) {
    MarkHeld();
    BeyondEndLine(p);
    return false;
  }
  if (AbsValue(p.posY) > kSidelineY) {
    MarkHeld();
    OutOfBounds();
    return false;
  }
  return true;
}

void BallLanded() {
  if (IsPlayOver()) return;
  if (HasResult(kResultPlaceKick)) {
    // A place kick is dead on landing unless the kickers may recover it.
    if (!HasResult(kResultKickersRecover)) BlowWhistle();
  } else if (HasResult(kResultForwardPass)) {
    BlowWhistle();
  } else if (HasResult(kResultPunt)) {
    if (!HasResult(kResultKickersRecover) && HasResult(kResultInEndZone)) BlowWhistle();
  } else if (HasResult(kResultBackwardPass)) {
    // A backward pass that lands can still be recovered, but the defence can no longer advance it.
    ClearResult(kResultReceiversAdvance);
  }
}

void BallAtRest() {
  if (!IsPlayOver() && HasResult(kResultKickUntouched)) BlowWhistle();
}

void TrackBall() {
  if (!HasResult(kResultBallInPlay) || IsPlayOver()) return;
  PlayState& s = Play();
  OnFieldObject& o = TrackedRecord();
  s.deadBallX = o.posX;
  s.deadBallY = o.posY;
  // The progress spot moves only while the ball is held and the holder has no kMoveTouched flag
  // set.
  if ((s.ballFlags & kBallHeld) && (o.moveFlags & kMoveTouched) == 0) {
    s.progressX = o.posX;
    s.progressY = o.posY;
  }
  CheckBoundaries(o);
}

void CheckBoundaries(OnFieldObject& o) {
  const PlayState& s = Play();
  // The order of checks matters: the sideline beats the end line, and the end line beats the end
  // zone. Each of the first two returns before the line of scrimmage is tested.
  if (AbsValue(o.posY) > kSidelineY) {
    OutOfBounds();
    return;
  }
  if (AbsValue(o.posX) > kDeadEndLineX) {
    BeyondEndLine(o);
    return;
  }
  if (AbsValue(o.posX) > kGoalLineX) {
    InEndZone(o);
  } else {
    ClearResult(kResultInEndZone);
    MarkReturn(o);
  }
  // With playDirection 0 the offence advances toward +x. CrossedLine and TenYardsPast each act
  // only once per play.
  const bool forward = s.playDirection == 0;
  if (forward ? o.posX >= s.scrimmageX : o.posX <= s.scrimmageX) CrossedLine();
  if (forward ? o.posX >= s.scrimmageX + 10 * kYard : o.posX <= s.scrimmageX - 10 * kYard) TenYardsPast();
}

void OutOfBounds() {
  if (IsPlayOver()) return;
  // A carrier out of bounds beyond the goal line is also marked as in the end zone.
  if (AbsValue(TrackedRecord().posX) > kGoalLineX) SetResult(kResultInEndZone);
  Play().clockStopFlag = 1;
  SetResult(kResultOutOfBounds);
  BlowWhistle();
}

void BeyondEndLine(OnFieldObject& o) {
  if (IsPlayOver()) return;
  // The goal posts are tested only when the ball passes within kPostsZoneY of the centre.
  if (AbsValue(o.posY) < kPostsZoneY) GoalPosts(o);
  Play().clockStopFlag = 1;
  // With playDirection 0, a ball beyond the end line at positive x counts as beyond the far end
  // line; with playDirection 1, that side is the own end line.
  SetResult((o.posX > 0) != (Play().playDirection == 1) ? kResultBeyondFarEndLine : kResultBeyondOwnEndLine);
  BlowWhistle();
}

void InEndZone(OnFieldObject& o) {
  const PlayState& s = Play();
  SetResult(kResultInEndZone);
  // Scoring needs a held ball in a player's hands at the end he attacks.
  if ((s.ballFlags & kBallHeld) == 0 || o.index == kBallIndex) return;
  const bool scoringEnd = AttacksTowardMinusX(o) ? o.posX < 0 : o.posX > 0;
  if (!scoringEnd) return;
  const int offence = s.offenseSide & 1;
  if (HasResult(kResultTry)) {
    // A try's two points go to the offence if it holds the ball, and to the other side if it does
    // not.
    AwardTryTwo(HasResult(kResultOffenceHolds) ? offence : 1 - offence);
    BlowWhistle();
    CurrentPlayStats().touchdown |= 1;
    return;
  }
  AwardTouchdown(o.IsSecondSide() ? 1 : 0);
  SetResult(kResultTouchdown);
  BlowWhistle();
}

void MarkReturn(const OnFieldObject& o) {
  // This is set only once, the first time a defender carries the ball in the field of play.
  if (!HasResult(kResultReturned) && (Play().ballFlags & kBallHeld) && o.index != kBallIndex && o.IsDefence()) {
    SetResult(kResultReturned);
  }
}

void CrossedLine() {
  if (HasResult(kResultCrossedLine)) return;
  PlayState& s = Play();
  SetResult(kResultCrossedLine);
  // Once the line is crossed, no forward pass can follow, just as after a forward pass.
  s.ballFlags |= kBallDead;
  const bool loose = (s.ballFlags & kBallHeld) == 0;
  // A loose place kick, or any punt, that crosses the line takes the kickers' rights away.
  if ((loose && HasResult(kResultPlaceKick)) || HasResult(kResultPunt)) {
    ClearResult(kResultKickersAdvance);
    ClearResult(kResultKickersRecover);
  }
}

void TenYardsPast() {
  if (HasResult(kResultTenYards)) return;
  SetResult(kResultTenYards);
  // Once a kick-off has gone ten yards, anyone may catch it, and the kicking side may recover and
  // advance it.
  if (HasResult(kResultKickedOff)) {
    SetResult(kResultAnyCatcher);
    SetResult(kResultKickersRecover);
    SetResult(kResultKickersAdvance);
  }
}

void MarkReturnDepth(const OnFieldObject& p) {
  PlayState& s = Play();
  const bool deeper = s.playDirection == 0 ? p.posX < s.returnMark : p.posX >= s.returnMark;
  // The mark moves only to a deeper spot. It is clamped to the goal lines, so a return taken in an
  // end zone is marked at the goal line.
  if (s.returnMark == kNoMark || deeper) s.returnMark = std::clamp(p.posX, -kGoalLineX, kGoalLineX);
}

void GoalPosts(const OnFieldObject& o) {
  PlayState& s = Play();
  // Only a loose ball is tested against the posts.
  if (IsPlayOver() || (s.ballFlags & kBallHeld)) return;
  const bool placeKick = HasResult(kResultPlaceKick);
  if (o.posZ < kCrossbarZ) {
    s.playNotes |= kNoteUnderCrossbar;
    // Under the crossbar, PostBounce(0) deflects the ball but never turns a kick good.
    if (AbsValue(o.posY) < kPostHalfWidth) PostBounce(0);
    return;
  }
  if (o.posZ > kUprightTopZ && AbsValue(o.posY) < kUprightY) {
    AssignResult(kResultKickGood, placeKick);
  } else if (o.posY < -kUprightInsideY) {
    // A ball outside the inner limit of an upright is good only when it bounces inward off the
    // post, the ball has not bounced before and the kick is a place kick.
    AssignResult(kResultKickGood, PostBounce(-kUprightY) && placeKick);
  } else if (o.posY > kUprightInsideY) {
    AssignResult(kResultKickGood, PostBounce(kUprightY) && placeKick);
  } else {
    AssignResult(kResultKickGood, placeKick);
  }
}

bool PostBounce(Fixed postY) {
  OnFieldObject& b = Ball();
  // Every contact with a post halves the forward speed.
  b.velX /= 2;
  bool r = false;
  if (b.posY < postY) {
    b.velY = -AbsValue(b.velX);
    b.desiredHeading = static_cast<Heading>(b.desiredHeading > 0x8000 ? b.desiredHeading + 0x2000 : b.desiredHeading - 0x2000);
    // The ball is sent away from the post's side. The result is true only when that sends it back
    // toward the centre. For example, with postY -kUprightY, a ball between -kUprightY and
    // -kUprightInsideY goes to the else branch and gives r true.
    r = b.posY > 0;
  } else {
    b.velY = AbsValue(b.velX);
    b.desiredHeading = static_cast<Heading>(b.desiredHeading > 0x8000 ? b.desiredHeading - 0x2000 : b.desiredHeading + 0x2000);
    r = b.posY < 0;
  }
  // A low, inward bounce also reverses the vertical speed and halves it, and halves the forward
  // speed once more.
  if (r && b.posZ < kPostBounceLowZ) {
    b.velZ = -b.velZ / 2;
    b.velX /= 2;
  }
  return r && (Play().ballFlags & kBallBounced) == 0;
}

bool IsControllerOnDefence(uint8_t side) {
  // A controller is on defence when its side bit does not match the side on offence. Side 0 is on
  // defence either way: with offenseSide odd, only a controller whose side has bit 2 set is not on
  // defence.
  return (Play().offenseSide & 1) ? (side & 2) == 0 : (side & 1) == 0;
}

bool IsControllerOnDefenceAfterPlay(uint8_t side) {
  const bool onDefence = IsControllerOnDefence(side);
  // A change of possession flips every controller's flag after the play.
  return HasResult(kResultPossessionChanged) ? !onDefence : onDefence;
}

void SetControllerDefenceFlags() { SetControllerFlags(false); }
void SetControllerDefenceFlagsAfterPlay() { SetControllerFlags(true); }

void SwitchPossession() {
  PlayState& s = Play();
  // The direction of play and the side on offence always flip together, and the controller flags
  // follow them.
  s.playDirection = static_cast<uint8_t>(1 - s.playDirection);
  s.offenseSide = static_cast<uint8_t>(1 - s.offenseSide);
  s.possessionChanged = 1;
  SetControllerDefenceFlags();
}

int AwardPoints(int side, int) { return side; }
int AwardTouchdown(int side) { return AwardPoints(side, 6); }
int AwardSafety(int side) { return AwardPoints(side, 2); }
int AwardTryOne(int side) { return AwardPoints(side, 1); }
int AwardTryTwo(int side) { return AwardPoints(side, 2); }
int AwardFieldGoal(int side) { return AwardPoints(side, 3); }

}  // namespace hm
