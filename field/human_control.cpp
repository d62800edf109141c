/*
 * Turns controller input into actions of the human-driven player. MapControllerButtons writes
 * action bits from two joystick buttons by phase and side; HumanButtons reads the tick's new
 * action bits, switching players, calling audibles, snapping and highlighting receivers before the
 * snap, and running special moves, take-overs and throws while the ball is live; HumanMovement
 * turns the stick into desired heading and speed. TakeOverPlayer is where a controller moves to
 * another player, keeping controlledObject, the record's controller and its human flags in step.
 * KickGuard shuts out both buttons and movement while a kick is pending.
 */
#include "field/human_control.h"

#include "field/ball_handling.h"
#include "field/contact_states.h"
#include "field/passing_game.h"
#include "field/behaviour.h"
#include "field/fixed_math.h"
#include "field/pair_cache.h"
#include "field/play_phases.h"

namespace hm {

namespace {

// Bit 0 of a controller's role bits marks the primary controller.
constexpr uint8_t kPrimaryController = 0x01;
constexpr uint16_t kKickerClass = 0x80;

int SideFirst(const OnFieldObject& p) { return p.IsSecondSide() ? kSecondSideBase : kFirstSideBase; }

// The next player of p's side that no human drives, stepping by `step` and
// wrapping within the side; 0 when there is none.
int NextFreePlayer(const OnFieldObject& p, int step) {
  const int first = SideFirst(p);
  int i = p.index;
  // Visits each other player of the side once; adding kSidePlayers keeps the modulo non-negative
  // for step -1, so from the first player it reaches the last.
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

AudibleCall g_audible_call = nullptr;

bool Bit(uint32_t word, int bit) { return ((word >> bit) & 1u) != 0; }
void PutBit(uint32_t* word, int bit, bool on) {
  *word = (*word & ~(1u << bit)) | (on ? 1u << bit : 0u);
}
bool IsPrimary(const OnFieldObject& p) {
  // The modulo keeps a stray controller number inside the arrays.
  return (Play().controllerRoleBits[p.controller % kControllerCount] & kPrimaryController) != 0;
}
ControllerState& ControllerOf(const OnFieldObject& p) { return Play().controllers[p.controller % kControllerCount]; }

// Bit positions in tickNewActions; bits 4 to 8 pick receivers one to five, and bits 14 to 16 are
// the three audibles.
constexpr int kBitSnap = 0, kBitThrow = 1, kBitNextReceiver = 2, kBitFirstReceiver = 4, kBitNextPlayer = 9,
              kBitPreviousPlayer = 10, kBitNextDefender = 11, kBitPreviousDefender = 12, kBitNearest = 13,
              kBitAudible = 14, kBitDive = 17, kBitCoverUp = 18, kBitJump = 19, kBitBurst = 20;

void SpecialMoves(OnFieldObject& p, uint32_t pressed) {
  if (Bit(pressed, kBitDive)) TryDive(p);
  if (Bit(pressed, kBitJump)) StartJump(p);
  if (Bit(pressed, kBitCoverUp)) StartCoverUp(p);
  // Each tick the bit is pressed with burst ticks left, top speed rises by a quarter, e.g. 0x8000
  // to 0xA000; HumanMovement restores the rated speed when steering starts.
  if (Bit(pressed, kBitBurst) && p.burstTicks != 0) {
    p.motionFlags |= kMotionBurst;
    p.topSpeed += p.topSpeed / 4;
  }
}

void ReceiverButtons(const OnFieldObject& p, uint32_t pressed) {
  if (!IsPrimary(p)) return;
  for (int k = 0; k < 5; ++k) {
    // If several receiver bits are pressed the last one wins, and the next-receiver bit acts after
    // them.
    if (Bit(pressed, kBitFirstReceiver + k)) SetHighlightedReceiver(k);
  }
  if (Bit(pressed, kBitNextReceiver)) NextReceiver();
}

void DefenderButtons(OnFieldObject& p, uint32_t* pressed) {
  SpecialMoves(p, *pressed);
  const uint8_t roles = Play().controllerRoleBits[p.controller % kControllerCount];
  // Previous is handled before next, so pressing both moves back and then forward.
  if (Bit(*pressed, kBitPreviousDefender)) PreviousPlayer(p, roles);
  if (Bit(*pressed, kBitNextDefender)) {
    NextPlayer(p, roles);
    PutBit(pressed, kBitNextDefender, false);  // the new player does not switch again this tick
  }
}

}  // namespace

void SetAudibleCall(AudibleCall call) { g_audible_call = call; }

void HumanAudible(OnFieldObject& p) {
  if (!IsPrimary(p)) return;
  const uint32_t pressed = ControllerOf(p).tickNewActions;
  int kind = -1;
  for (int k = 0; k < 3; ++k) {
    // With several audible bits pressed the highest one wins.
    if (Bit(pressed, kBitAudible + k)) kind = k;
  }
  if (kind < 0) return;
  if (g_audible_call != nullptr) g_audible_call(kind);
  // Roles are reassigned after any audible, even without a registered call.
  AssignRoles();
}

void HumanSnap(const OnFieldObject& p) {
  if (IsPrimary(p)) Play().snapCount = 1;
}

void HumanButtons(OnFieldObject& p) {
  // A pending kick blocks every button first.
  if (KickGuard(p)) return;
  PlayState& s = Play();
  uint32_t& pressed = ControllerOf(p).tickNewActions;
  const uint8_t roles = s.controllerRoleBits[p.controller % kControllerCount];
  switch (s.playPhase) {
    case kPhasePreSnap:
    case kPhasePreSnap + 1:
    case kPhaseAwaitSnap:
      // A pending penalty ignores all pre-snap buttons.
      if (s.penaltyId != 0) return;
      if (p.IsDefence()) {
        DefenderButtons(p, &pressed);
        return;
      }
      HumanAudible(p);
      // The snap is taken only once the play awaits it, not in the earlier pre-snap phases.
      if (s.playPhase == kPhaseAwaitSnap && Bit(pressed, kBitSnap)) HumanSnap(p);
      if (Bit(pressed, kBitPreviousPlayer)) PreviousPlayer(p, roles);
      if (Bit(pressed, kBitNextPlayer)) {
        NextPlayer(p, roles);
        PutBit(&pressed, kBitNextPlayer, false);
      }
      if (s.playPhase == kPhaseAwaitSnap) ReceiverButtons(p, pressed);
      return;
    case kPhaseLive:
      SpecialMoves(p, pressed);
      // Both sides may ask for the player nearest the ball; TakeNearestToBall does nothing while
      // the asking side has it.
      if (Bit(pressed, kBitNearest)) TakeNearestToBall(p);
      if (p.IsDefence()) return;
      ReceiverButtons(p, pressed);
      // Only the carrier throws, and only while the ball is live.
      if (p.IsCarrier() && (s.ballFlags & kBallDead) == 0 && Bit(pressed, kBitThrow)) ThrowToHighlighted(p);
      return;
    default:
      return;
  }
}

void MapControllerButtons(int controller, bool stickActive, uint32_t* actions, int deviceKind, bool b1, bool b2) {
  constexpr int kTwoButtonJoystick = 2;
  // Only a two-button joystick is mapped; other devices leave the action word untouched.
  if (deviceKind != kTwoButtonJoystick || controller < 0 || controller >= kControllerCount) return;
  const PlayState& s = Play();
  const int index = s.controlledObject[static_cast<size_t>(controller)];
  if (!IsPlayerIndex(index)) return;
  const OnFieldObject& p = Obj(index);
  // Burst is ready when none is left or one is already running; then button one means dive or jump
  // instead.
  const bool burstReady = p.burstTicks == 0 || (p.motionFlags & kMotionBurst) != 0;
  if (s.playPhase == kPhaseAwaitSnap) {
    if (p.IsDefence()) {
      PutBit(actions, kBitNextDefender, b1);
      PutBit(actions, kBitPreviousDefender, b2);
    } else {
      PutBit(actions, kBitSnap, b1);
      // Button one sets both snap and throw before the snap; the pre-snap branch of HumanButtons
      // reads no throw bit.
      PutBit(actions, kBitThrow, b1);
      PutBit(actions, kBitNextReceiver, b2);
    }
  } else if (s.playPhase == kPhaseLive) {
    PutBit(actions, kBitNearest, b2);
    if (p.IsDefence()) {
      // A live defender bursts when he can, otherwise dives with the stick held or jumps without
      // it.
      if (!burstReady) {
        PutBit(actions, kBitBurst, b1);
      } else if (stickActive) {
        PutBit(actions, kBitDive, b1);
      } else {
        PutBit(actions, kBitJump, b1);
      }
    } else if (s.receiverCount >= 2 || (s.receiverCount == 1 && RoleReceiverNumber(p.roleCode) != 1)) {
      PutBit(actions, kBitThrow, b1);
      PutBit(actions, kBitNextReceiver, b2);
    } else {
      if (p.IsCarrier()) PutBit(actions, kBitCoverUp, b2);
      PutBit(actions, burstReady ? kBitDive : kBitBurst, b1);
    }
  }
}

bool KickGuard(const OnFieldObject& p) {
  const PlayState& s = Play();
  if ((s.playKind & kPlayKindKickPending) == 0) return false;
  // Guarded only while a kick is pending: on a kickoff or safety kick everyone, otherwise only the
  // kicker class.
  return TestResult(s.playResult, kResultKickOff) || TestResult(s.playResult, kResultSafetyKick) ||
         (p.roleCode & kRoleClassMask) == kKickerClass;
}

void HumanMovement(OnFieldObject& p) {
  if (KickGuard(p)) return;
  const PlayState& s = Play();
  // Before the ball is live only defenders move by stick.
  if (s.playPhase < kPhaseLive && !p.IsDefence()) return;
  // The two low motion bits are cleared every tick before steering.
  p.motionFlags &= static_cast<uint8_t>(~0x03);
  const ControllerState& c = s.controllers[p.controller % kControllerCount];
  if (!c.stickActive) {
    // With the stick released a human-steered player stops; while still slowing he keeps his
    // heading, and a standing live carrier faces -x or +x by playDirection.
    if ((p.sideFlags & kSideHumanSteered) != 0) p.desiredSpeed = 0;
    if (p.speed != 0) {
      p.desiredHeading = p.heading;  // run on straight while slowing
    } else if ((p.playerMarks & kMarkLiveCarrier) != 0) {
      p.desiredHeading = s.playDirection == 1 ? 0xC000 : 0x4000;
    }
    return;
  }
  if ((p.sideFlags & kSideHumanSteered) == 0) {
    // The first stick tick takes over steering: backpedal ends and the rated top speed replaces
    // any burst gain.
    p.sideFlags |= kSideHumanSteered;
    p.backpedalSpeed = 0;
    p.topSpeed = p.ratedTopSpeed;
  }
  p.desiredHeading = static_cast<Heading>(c.stickAngle + s.viewRotation);
  // The stick magnitude scales top speed as a 16.16 fraction: 0x8000 gives half speed.
  p.desiredSpeed = MulFixed(p.topSpeed, c.stickMagnitude);
}

void TakeOverPlayer(OnFieldObject& p, int controller) {
  if (controller < 0 || controller >= kControllerCount) return;
  PlayState& s = Play();
  const int old = s.controlledObject[static_cast<size_t>(controller)];
  // Only a controller that drives somebody else hands over; one that
  // drives nobody has no player to change.
  if (!IsPlayerIndex(old) || old == p.index) return;
  OnFieldObject& o = Obj(old);
  // The old player loses both human flags and the may-tackle flag; the new one gets the human flag
  // and a cleared ball lockout, and is marked steered only on his first stick tick.
  o.sideFlags &= static_cast<uint8_t>(~(kSideHuman | kSideHumanSteered));
  o.tackleFlags &= static_cast<uint8_t>(~kTackleMayTackle);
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
  // With the ball held or bounced, players are measured to the carrier (or the ball record if
  // none) through the pair cache; otherwise to where the ball is headed.
  const bool onBall = (s.ballFlags & (kBallHeld | kBallBounced)) != 0;
  const int carrier = IsPlayerIndex(s.ballCarrier) ? s.ballCarrier : kBallIndex;
  int best = 0;
  // Players no nearer than the starting bound are never chosen.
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
  // Nobody found, or p already nearest, leaves control where it is.
  if (best != 0 && best != p.index) TakeOverPlayer(Obj(best), p.controller);
}

void PassApexHandOver() {
  const PlayState& s = Play();
  if (!TestResult(s.playResult, kResultForwardPass)) return;
  const int r = HighlightedReceiver();
  if (!IsPlayerIndex(r) || !IsPlayerIndex(s.lastCarrier)) return;
  const OnFieldObject& target = Obj(r);
  const uint8_t scripted = kScriptRunning | kScriptFollowPath;
  // A receiver running both a script and its path flag keeps his computer control.
  if ((target.scriptFlags & scripted) == scripted) return;
  const OnFieldObject& passer = Obj(s.lastCarrier);
  // Control passes only from a human passer to a receiver no human drives yet.
  if (passer.IsHuman() && !target.IsHuman()) TakeOverPlayer(Obj(r), passer.controller);
}

void ThrowToHighlighted(OnFieldObject& carrier) {
  const int r = HighlightedReceiver();
  if (!IsPlayerIndex(r)) return;
  // Far receivers always get a throw; near ones get a pitch only when the gap along the direction
  // of play exceeds kPitchBehind.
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
