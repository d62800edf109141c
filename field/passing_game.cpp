/*
 * Runs the passer and the receivers of a pass play. On each think tick, the quarterback behaviours
 * choose between throwing, running and evading; the receiver behaviours run routes, get open and
 * come back to a thrown ball. Throw decisions go through RankPassOptions, which walks the receiver
 * list with NextReceiver, scores each receiver with ReceiverScore and leaves the best one
 * highlighted. ShouldThrow then compares that score times a weight against a bar that drops as the
 * play goes on. Pressure comes from PassRushThreats, which reads the passer's nearby mask, so the
 * near radius set in StartQuarterback decides how far it looks.
 */
#include "field/passing_game.h"

#include <algorithm>
#include <array>

#include "field/ball_handling.h"
#include "field/behaviour.h"
#include "field/block_assignments.h"
#include "field/field_hooks.h"
#include "field/field_random.h"
#include "field/fixed_math.h"
#include "field/movement_commands.h"
#include "field/opponent_choice.h"
#include "field/pair_cache.h"

namespace hm {

namespace {

constexpr uint32_t kFirstSideBits = 0x00000FFEu;   // records 1-11
constexpr uint32_t kSecondSideBits = 0x007FF000u;  // records 12-22
// The table is indexed by the receiver number's low three bits: numbers 1-5 score 500 down to 200,
// and the others are no option.
constexpr std::array<int32_t, 8> kReceiverBaseScore = {kNoPassOption, 500, 425, 350, 275, 200, kNoPassOption,
                                                        kNoPassOption};
constexpr Heading kEscapeStep = 0x4000;

uint32_t OpponentBits(const OnFieldObject& p) { return p.IsSecondSide() ? kFirstSideBits : kSecondSideBits; }
void ClearRunNow(OnFieldObject& p) { p.commandFlags &= static_cast<uint8_t>(~kCommandRunNow); }
bool ThinkTick(const OnFieldObject& p) { return IsThinkTick(p, 7); }

int32_t ReceiverScore(const OnFieldObject& p, const OnFieldObject& r) {
  if (r.index == p.index) return kNoPassOption;
  int32_t score = kReceiverBaseScore[static_cast<size_t>(RoleReceiverNumber(r.roleCode) & 7)];
  const bool pastBreak = (r.playerMarks & kMarkNearBreak) != 0;
  // A receiver not yet near his break avoids the 400 penalty only when marked open.
  if (!pastBreak && (r.playerMarks & kMarkOpen) == 0) score -= 400;
  uint32_t defenderBit = 0;
  if (IsPlayerIndex(r.claimedBy)) {
    defenderBit = 1u << r.claimedBy;
    // 0xFFFF marks an unset script angle. A defender within 0x4000 of where the receiver is
    // heading costs 400.
    const Heading direction = pastBreak && r.scriptAngle != 0xFFFF ? r.scriptAngle : r.desiredHeading;
    const Heading toDefender = PairHeading(r.index, r.claimedBy);
    if (AbsAngle(static_cast<Heading>(direction - toDefender)) < 0x4000) score -= 400;
  }
  uint32_t near = r.nearbyMask & OpponentBits(p);
  const uint32_t far = r.farMask & OpponentBits(p);
  // The claiming defender is charged once, by the near or far penalty, and is dropped from near so
  // the other-opponent test does not count him again. For example, receiver number 1, open, with
  // his defender near and in his path and no one else close: 500 - 400 - 300 = -200.
  if ((near & defenderBit) != 0) {
    score -= 300;
    near &= ~defenderBit;
  } else if ((far & defenderBit) != 0) {
    score -= 150;
  }
  if (near != 0) {
    score -= 300;
  } else if (far != 0) {
    score -= 100;
  }
  return score;
}

bool ThrowIfGood(OnFieldObject& p, int32_t weight) {
  // RankPassOptions highlights its best receiver even when no throw follows; StartReact runs only
  // once a throw has started.
  if (!ShouldThrow(RankPassOptions(p), weight) || !StartThrow(p)) return false;
  StartReact(p);
  return true;
}

// Away from the rushers when there are any, else set, facing downfield.
void Evade(OnFieldObject& p, uint32_t threats) {
  if (threats != 0) {
    p.desiredSpeed = p.topSpeed;
    SteerAroundObstacles(p, threats, kEscapeStep);
  } else {
    p.desiredSpeed = 0;
    p.desiredHeading = p.goalHeading;
  }
}

// The receiver's route is over and its last leg has ended: the passer
// leads him to where the route ends, so he stays there rather than run on.
bool RouteRunOut(const OnFieldObject& p) {
  return (p.scriptFlags & kScriptRunning) == 0 && (p.commandFlags & kCommandRunNow) != 0;
}

}  // namespace

void SetHighlightedReceiver(int listPosition) {
  PlayState& s = Play();
  // Out-of-range positions change nothing, including the old highlight.
  if (listPosition < 0 || listPosition >= s.receiverCount) return;
  const int current = HighlightedReceiver();
  if (IsPlayerIndex(current)) Obj(current).sideFlags &= static_cast<uint8_t>(~kSideHighlighted);
  s.receiverCursor = listPosition;
  const int next = HighlightedReceiver();
  if (IsPlayerIndex(next)) Obj(next).sideFlags |= kSideHighlighted;
}

void NextReceiver() {
  PlayState& s = Play();
  if ((s.ballFlags & kBallDead) != 0 || s.receiverCount <= 0) return;
  const int current = HighlightedReceiver();
  if (IsPlayerIndex(current)) Obj(current).sideFlags &= static_cast<uint8_t>(~kSideHighlighted);
  auto step = [&s] { s.receiverCursor = (s.receiverCursor + 1) % s.receiverCount; };
  // Any negative cursor becomes -1, so the first step lands on position 0.
  if (s.receiverCursor < 0) s.receiverCursor = -1;
  step();
  int r = HighlightedReceiver();
  if (IsPlayerIndex(r) && Obj(r).IsCarrier()) {
    // With a single receiver who is the carrier, the old highlight stays cleared and no new one is
    // set.
    if (s.receiverCount < 2) return;
    step();
    r = HighlightedReceiver();
  }
  if (IsPlayerIndex(r)) Obj(r).sideFlags |= kSideHighlighted;
}

PassOption RankPassOptions(const OnFieldObject& p) {
  PlayState& s = Play();
  auto& options = Field().behaviour.passOptions;
  // Each pass of the loop moves the cursor with NextReceiver, so the options hold the list in
  // cursor order, starting after the current receiver. The strict > keeps the earliest of equal
  // scores.
  const int count = std::min(s.receiverCount, kReceiverRoom);
  if (count <= 0) return PassOption{0, s.receiverCursor, kNoPassOption};
  int best = 0;
  for (int k = 0; k < count; ++k) {
    NextReceiver();
    const int r = HighlightedReceiver();
    PassOption& o = options[static_cast<size_t>(k)];
    o.receiver = r;
    o.listPosition = s.receiverCursor;
    o.score = IsPlayerIndex(r) ? ReceiverScore(p, Obj(r)) : kNoPassOption;
    if (o.score > options[static_cast<size_t>(best)].score) best = k;
  }
  const PassOption& chosen = options[static_cast<size_t>(best)];
  // The cursor ends on the chosen receiver, not where the walk left it.
  SetHighlightedReceiver(chosen.listPosition);
  return chosen;
}

bool ShouldThrow(const PassOption& option, int32_t weight) {
  const int32_t t = Play().playTick;
  // The product is 64-bit so a large score times weight cannot overflow. For example, score 500
  // with weight 50 gives 25000: too little before tick 60, enough from tick 60 on.
  const int64_t v = static_cast<int64_t>(option.score) * weight;
  if (option.receiver == 0) return false;
  if (t < 30) return v >= 40000;
  if (t < 60) return v >= 30000;
  if (t < 90) return v >= 20000;
  if (t < 120) return v >= 10000;
  // From tick 120 on, any positive score throws, whatever the weight.
  return option.score > 0;
}

bool QuarterbackMustRun(const OnFieldObject& p) {
  const PlayState& s = Play();
  return (s.ballFlags & kBallDead) != 0 || AbsValue(p.posY) > kPocketSidelineY ||
         (!p.IsHuman() && s.playTick > kHoldTicks);
}

uint32_t PassRushThreats(const OnFieldObject& p) {
  const PlayState& s = Play();
  uint32_t threats = 0;
  const uint32_t near = p.nearbyMask & OpponentBits(p);
  for (int i = 1; i < kObjectCount; ++i) {
    if ((near & (1u << i)) == 0) continue;
    const OnFieldObject& o = Obj(i);
    const Heading toPasser = PairHeading(o.index, p.index);
    if (AbsAngle(static_cast<Heading>(o.desiredHeading - toPasser)) > kThreatCone) continue;
    if (o.speed < kThreatSpeed) continue;
    const Fixed past = o.posX - s.scrimmageX;
    // A rusher counts only on one side of scrimmage: x at or below it when playDirection is 0,
    // above it otherwise.
    const bool notAcross = s.playDirection == 0 ? past > 0 : past <= 0;
    if (notAcross) continue;
    threats |= 1u << i;
  }
  return threats;
}

void StartQuarterback(OnFieldObject& p) {
  // This widens the near mask that PassRushThreats reads to 6 yd; the mask follows at each pair
  // refresh.
  p.nearRadius = 6 * kYard;
  InstallBehaviour(p, BehaviourDropBackStart);
}

void BehaviourDropBackStart(OnFieldObject& p) {
  p.goalHeading = Play().playDirection == 1 ? 0xC000 : 0x4000;
  InstallBehaviour(p, BehaviourQuarterback);
}

void BehaviourQuarterback(OnFieldObject& p) {
  // Nothing is decided while a script runs.
  if ((p.scriptFlags & kScriptRunning) != 0) return;
  // A human passer never throws from here; he goes to the pocket watch instead.
  if (p.IsHuman()) {
    StartPocketWatch(p);
    return;
  }
  // A non-human passer faces the goal heading before any decision of this tick.
  p.desiredHeading = p.goalHeading;
  if (QuarterbackMustRun(p)) {
    StartRunner(p);
    return;
  }
  if (!ThinkTick(p)) return;
  // Each attempt ranks the receivers again, so a pressured think tick ranks them twice.
  if (ThrowIfGood(p, ThrowWeight)) return;
  if (PassRushThreats(p) == 0) return;
  if (ThrowIfGood(p, kPressuredThrowWeight)) return;
  InstallBehaviour(p, BehaviourQuarterbackPressured);
}

void BehaviourQuarterbackPressured(OnFieldObject& p) {
  if (IsPlayOver()) {
    StartAfterWhistle(p);
    return;
  }
  if (QuarterbackMustRun(p)) {
    StartRunner(p);
    return;
  }
  if (!ThinkTick(p)) return;
  // A passer standing still and one on the move throw at different weights.
  if (ThrowIfGood(p, p.desiredSpeed == 0 ? kPressuredStillWeight : kPressuredMovingWeight)) return;
  Evade(p, PassRushThreats(p));
}

void StartPocketWatch(OnFieldObject& p) {
  p.desiredHeading = p.goalHeading;
  InstallAndRunBehaviour(p, BehaviourPocketWatch);
}

void BehaviourPocketWatch(OnFieldObject& p) {
  if (QuarterbackMustRun(p)) {
    StartRunner(p);
    return;
  }
  // Watch and escape alternate: escape while any rusher is a threat, and return to watching once
  // none is.
  if (PassRushThreats(p) != 0) InstallBehaviour(p, BehaviourPocketEscape);
}

void BehaviourPocketEscape(OnFieldObject& p) {
  if (QuarterbackMustRun(p)) {
    StartRunner(p);
    return;
  }
  const uint32_t threats = PassRushThreats(p);
  Evade(p, threats);
  if (threats == 0) InstallBehaviour(p, BehaviourPocketWatch);
}

void StartReceiver(OnFieldObject& p) {
  // These radii set the rings behind ReceiverScore's near and far penalties and behind the
  // get-open test below.
  p.nearRadius = 2 * kYard;
  p.farRadius = 5 * kYard;
  InstallBehaviour(p, BehaviourReceiver);
}

void BehaviourReceiver(OnFieldObject& p) {
  if (CheckOffenceReactions(p)) return;
  const PlayState& s = Play();
  if (IsPassTarget(p)) {
    // A target not marked open keeps doing what he was doing.
    if ((p.playerMarks & kMarkOpen) == 0) return;
    if (p.speed == 0 || RouteRunOut(p)) BehaviourFaceCarrier(p);
    // Within kCatchApproachTicks of the ball's arrival, he drops the script and heads for the
    // landing point.
    if (Obj(kBallIndex).arrivalTick - s.playTick > kCatchApproachTicks) return;
    p.scriptFlags &= static_cast<uint8_t>(~kScriptRunning);
    InstallBehaviour(p, BehaviourCatchApproach);
    GoToLandingPoint(p);
    return;
  }
  // A zero script distance never marks the break.
  if (p.scriptDistance != 0 && p.distanceToTarget < p.scriptDistance) p.playerMarks |= kMarkNearBreak;
  if ((p.scriptFlags & kScriptRunning) != 0) return;
  if ((s.ballFlags & kBallDead) != 0) {
    StartEscort(p);
    return;
  }
  if ((p.commandFlags & kCommandRunNow) == 0) return;
  // Only an opponent inside the far radius makes him look for a new spot; otherwise he turns to
  // the carrier.
  if ((p.farMask & OpponentBits(p)) != 0) {
    StartGetOpen(p);
  } else {
    BehaviourFaceCarrier(p);
  }
}

void BehaviourCatchApproach(OnFieldObject& p) { CheckOffenceReactions(p); }

void StartGetOpen(OnFieldObject& p) {
  // The lateral spot is drawn first.
  Fixed y = FieldRandom(53) * kYard - kOpenSpotLateralBase;
  // The spot is 5 yd plus FieldRandom(25) yards downfield, mirrored by play direction, then
  // clamped inside the field by OpenSpotMargin.
  Fixed x = Play().scrimmageX + MirrorByDirection(5 * kYard + FieldRandom(25) * kYard);
  ClampToField(&x, &y, OpenSpotMargin);
  p.targetX = x;
  p.targetY = y;
  MoveLeg(p);
  // Clearing run-now makes later BehaviourReceiver ticks wait at the run-now test instead of
  // drawing a new spot.
  ClearRunNow(p);
}

}  // namespace hm
