#include "field/human_control.h"

#include "field/ball_handling.h"
#include "field/behaviour.h"
#include "field/fixed_math.h"
#include "field/pair_cache.h"
#include "field/play_phases.h"

namespace hm {

namespace {

constexpr uint8_t kPrimaryController = 0x01;
constexpr uint16_t kKickerClass = 0x80;

int SideFirst(const OnFieldObject& p) { return p.IsSecondSide() ? kSecondSideBase : kFirstSideBase; }

// The next player of p's side that no human drives, stepping by `step` and
// wrapping within the side; 0 when there is none.
int NextFreePlayer(const OnFieldObject& p, int step) {
  const int first = SideFirst(p);
  int i = p.index;
  for (int k = 0; k < kSidePlayers - 1; ++k) {
    i = first + (i - first + step + kSidePlayers) % kSidePlayers;
    if (!Obj(i).IsHuman()) return i;
  }
  return 0;
}

void SwitchPlayer(OnFieldObject& p, uint8_t roleBits, int step) {
  // The offence's primary controller keeps the player the play gave him.
  if (!p.IsDefence() && (roleBits & kPrimaryController) != 0) return;
  const int next = NextFreePlayer(p, step);
  if (next != 0) TakeOverPlayer(Obj(next), p.controller);
}

}  // namespace

bool KickGuard(const OnFieldObject& p) {
  const PlayState& s = Play();
  if ((s.playKind & kPlayKindKickPending) == 0) return false;
  return TestResult(s.playResult, kResultKickOff) || TestResult(s.playResult, kResultSafetyKick) ||
         (p.roleCode & kRoleClassMask) == kKickerClass;
}

void HumanMovement(OnFieldObject& p) {
  if (KickGuard(p)) return;
  const PlayState& s = Play();
  if (s.playPhase < kPhaseLive && !p.IsDefence()) return;
  p.motionFlags &= static_cast<uint8_t>(~0x03);
  const ControllerState& c = s.controllers[p.controller % kControllerCount];
  if (!c.stickActive) {
    if ((p.sideFlags & kSideHumanSteered) != 0) p.desiredSpeed = 0;
    if (p.speed != 0) {
      p.desiredHeading = p.heading;  // run on straight while slowing
    } else if ((p.playerMarks & kMarkLiveCarrier) != 0) {
      p.desiredHeading = s.playDirection == 1 ? 0xC000 : 0x4000;
    }
    return;
  }
  if ((p.sideFlags & kSideHumanSteered) == 0) {
    p.sideFlags |= kSideHumanSteered;
    p.backpedalSpeed = 0;
    p.topSpeed = p.ratedTopSpeed;
  }
  p.desiredHeading = static_cast<Heading>(c.stickAngle + s.viewRotation);
  p.desiredSpeed = MulFixed(p.topSpeed, c.stickMagnitude);
}

void TakeOverPlayer(OnFieldObject& p, int controller) {
  if (controller < 0 || controller >= kControllerCount) return;
  PlayState& s = Play();
  const int old = s.controlledObject[static_cast<size_t>(controller)];
  if (old == p.index) return;
  if (IsPlayerIndex(old)) {
    OnFieldObject& o = Obj(old);
    o.sideFlags &= static_cast<uint8_t>(~(kSideHuman | kSideHumanSteered));
    o.tackleFlags &= static_cast<uint8_t>(~kTackleMayTackle);
  }
  p.ballLockout = 0;
  p.sideFlags |= kSideHuman;
  p.controller = static_cast<uint8_t>(controller);
  s.controlledObject[static_cast<size_t>(controller)] = p.index;
}

void NextPlayer(OnFieldObject& p, uint8_t roleBits) { SwitchPlayer(p, roleBits, 1); }
void PreviousPlayer(OnFieldObject& p, uint8_t roleBits) { SwitchPlayer(p, roleBits, -1); }

void TakeNearestToBall(OnFieldObject& p) {
  if (OwnSideHasBall(p)) return;
  const PlayState& s = Play();
  const OnFieldObject& ball = Obj(kBallIndex);
  const bool onBall = (s.ballFlags & (kBallHeld | kBallBounced)) != 0;
  const int carrier = IsPlayerIndex(s.ballCarrier) ? s.ballCarrier : kBallIndex;
  int best = 0;
  Fixed nearest = kNearestStart;
  const int first = SideFirst(p);
  for (int i = first; i < first + kSidePlayers; ++i) {
    const OnFieldObject& o = Obj(i);
    const Fixed d = onBall ? PairDistance(carrier, i) : ApproxDistance(ball.targetX - o.posX, ball.targetY - o.posY);
    if (d < nearest) {
      nearest = d;
      best = i;
    }
  }
  if (best != 0 && best != p.index) TakeOverPlayer(Obj(best), p.controller);
}

void PassApexHandOver() {
  const PlayState& s = Play();
  if (!TestResult(s.playResult, kResultForwardPass)) return;
  const int r = HighlightedReceiver();
  if (!IsPlayerIndex(r) || !IsPlayerIndex(s.lastCarrier)) return;
  const OnFieldObject& target = Obj(r);
  const uint8_t scripted = kScriptRunning | kScriptFollowPath;
  if ((target.scriptFlags & scripted) == scripted) return;
  const OnFieldObject& passer = Obj(s.lastCarrier);
  if (passer.IsHuman() && !target.IsHuman()) TakeOverPlayer(Obj(r), passer.controller);
}

void ThrowToHighlighted(OnFieldObject& carrier) {
  const int r = HighlightedReceiver();
  if (!IsPlayerIndex(r)) return;
  if (DistanceToIndex(carrier, r) > kThrowNotPitch) {
    StartThrow(carrier);
    return;
  }
  // Measured along the direction of play.
  const Fixed behind = (carrier.posX - Obj(r).posX) * DirectionSign();
  if (behind > kPitchBehind) {
    StartPitch(carrier, -1);
  } else {
    StartThrow(carrier);
  }
}

}  // namespace hm
