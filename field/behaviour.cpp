#include "field/behaviour.h"

namespace hm {

void RunBehaviour(OnFieldObject& p) {
  if (p.behaviourTick != nullptr) p.behaviourTick(p);
}

void BehaviourInitial(OnFieldObject& p) { p.behaviourTick = BehaviourIdle; }

void BehaviourIdle(OnFieldObject&) {}

bool IsPlayOver() { return TestResult(Play().playResult, kResultPlayOver); }

namespace {
bool BallHeldBySide(const OnFieldObject& p, bool sameSide) {
  const PlayState& s = Play();
  if ((s.ballFlags & kBallHeld) == 0 || s.ballCarrier <= 0 || s.ballCarrier >= kObjectCount) return false;
  bool same = Obj(s.ballCarrier).IsDefence() == p.IsDefence();
  return same == sameSide;
}
}  // namespace

bool OwnSideHasBall(const OnFieldObject& p) { return BallHeldBySide(p, true); }
bool OpponentsHaveBall(const OnFieldObject& p) { return BallHeldBySide(p, false); }

int AttacksTowardMinusX(const OnFieldObject& p) { return (p.IsDefence() ? 1 : 0) ^ Play().playDirection; }

void BallClaimSlots(const OnFieldObject& p, int32_t** own, int32_t** other) {
  BehaviourStatics& b = Field().behaviour;
  *own = p.IsDefence() ? &b.defenseBallClaim : &b.offenseBallClaim;
  *other = p.IsDefence() ? &b.offenseBallClaim : &b.defenseBallClaim;
}

}  // namespace hm
