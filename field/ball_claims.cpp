/*
 * Chooses, for each side, the one player who goes for a loose or kicked ball, runs the chase
 * behaviour, and decides whether a player goes after the new carrier after a turnover.
 * UpdateBallClaim writes the side's claim slot from BallClaimSlots by comparing each player's
 * arrivalTick with the claimant's and with the ball's landing tick. The chase behaviour keeps
 * calling StartChaseBall on a timer, so the chaser re-aims and claims again until the play or
 * possession moves him on.
 */
#include "field/ball_claims.h"

#include <cstdlib>

#include "field/behaviour.h"
#include "field/field_hooks.h"
#include "field/movement_commands.h"

namespace hm {

inline constexpr int16_t kChaseReaimTicks = 7;
inline constexpr Fixed kTurnoverPursuitReach = 5 * kYard;

// On a tie the current claimant keeps the claim; only a strictly earlier arrival moves it.
bool TakeBallClaimIfSooner(OnFieldObject& p, int32_t* claim) {
  if (p.arrivalTick >= Obj(*claim).arrivalTick) return false;
  *claim = p.index;
  return true;
}

bool UpdateBallClaim(OnFieldObject& p) {
  Field().behaviour.ballChasers |= p.ownBit;
  int32_t* own = nullptr;
  int32_t* other = nullptr;
  BallClaimSlots(p, &own, &other);
  // A claim that names no player is taken like an empty one.
  if (!IsPlayerIndex(*own) || *own == p.index) {
    *own = p.index;
    return true;
  }
  if ((Play().ballFlags & kBallHeld) != 0) return TakeBallClaimIfSooner(p, own);
  const OnFieldObject& claimant = Obj(*own);
  const int32_t landing = Obj(kBallIndex).arrivalTick;
  // The ball is down before this player arrives: he wins only if the claimant also arrives after
  // the landing and he gets there sooner.
  if (landing < p.arrivalTick) {
    return landing < claimant.arrivalTick && TakeBallClaimIfSooner(p, own);
  }
  if (claimant.arrivalTick > landing) {
    *own = p.index;
    return true;
  }
  // Both there before the ball: the deeper of the two takes it.
  const int smaller = p.posX < claimant.posX ? 1 : 0;
  // Equal posX counts as not smaller, so in that case the player takes the claim only when his
  // side attacks toward minus X.
  if ((AttacksTowardMinusX(p) ^ smaller) == 1) {
    *own = p.index;
    return true;
  }
  return false;
}

void StartChaseBall(OnFieldObject& p) {
  p.backpedalSpeed = 0;
  p.scriptFlags &= static_cast<uint8_t>(~kScriptRunning);
  p.behaviourTimer = kChaseReaimTicks;
  InstallBehaviour(p, BehaviourChaseBall);
  ChaseBall(p);
}

void BehaviourChaseBall(OnFieldObject& p) {
  if (IsPlayOver()) {
    StartAfterWhistle(p);
  } else if (OpponentsHaveBall(p)) {
    StartPursueNow(p);
  } else if (ShouldRunWithBall(p)) {
    StartRunner(p);
  } else if (OwnSideHasBall(p)) {
    StartEscort(p);
  } else if (--p.behaviourTimer < 0) {
    StartChaseBall(p);
  }
}

bool ShouldPursueAfterTurnover(const OnFieldObject& p) {
  const PlayState& s = Play();
  const OnFieldObject& carrier = Obj(IsPlayerIndex(s.ballCarrier) ? s.ballCarrier : kBallIndex);
  const Fixed dx = carrier.posX - p.posX;
  // This first test combines the side of the player the carrier is on (the sign of dx), the
  // player's side and playDirection; when it holds he pursues.
  if (((dx < 0 ? 1 : 0) ^ (p.IsDefence() ? 1 : 0)) == s.playDirection) return true;
  int32_t* own = nullptr;
  int32_t* other = nullptr;
  BallClaimSlots(p, &own, &other);
  if (*own == p.index) return true;
  const OnFieldObject& claimant = Obj(IsPlayerIndex(*own) ? *own : kBallIndex);
  // Being faster than either the claimant or the carrier is enough; otherwise he pursues only
  // within 5 yards along X.
  if (p.topSpeed > claimant.topSpeed || p.topSpeed > carrier.topSpeed) return true;
  return std::abs(dx) < kTurnoverPursuitReach;
}

}  // namespace hm
