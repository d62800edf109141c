/*
 * Runs a play tick by tick through its phases, counts down to the snap and snaps the ball, decides
 * which player each controller drives, rolls the wind for each play and turns raw controller input
 * into per-tick presses. PlayTick is the entry point: it updates sound and controller input, then
 * acts according to playPhase, and most phases run the shared SimulateTick. While the ball is
 * live, WatchForwardProgress blows the whistle on a carrier who is held in place or stalled.
 * BeginPreSnap must run before a snap, because it resets the tick and ball state and assigns
 * controllers.
 */
#include "field/play_phases.h"

#include <array>

#include "field/action_states.h"
#include "field/ball_flight.h"
#include "field/behaviour.h"
#include "field/field_hooks.h"
#include "field/field_random.h"
#include "field/match_state.h"
#include "field/pair_cache.h"
#include "field/sound_events.h"
#include "playbook/play_setup.h"

namespace hm {

namespace {

// Indexed by the low three bits of the match's wind direction. RollWind may then turn the result
// one step either way.
constexpr std::array<Heading, 8> kWindHeadings = {0, 0xC000, 0xE000, 0xA000, 0x4000, 0x2000, 0x6000, 0x8000};
// Indexed by the wind option after it is clamped to 3. Index 0 is never read, because option 0
// means no wind.
constexpr std::array<int, 4> kHumanWindRange = {0, 8, 16, 32};
constexpr int kComputerWindRange = 8;
// The play ids of kick formations that the kicking unit does not keep.
constexpr std::array<int, 7> kFakeKickPlays = {485, 486, 487, 488, 489, 491, 492};

// The part of a tick every live phase shares.
void SimulateTick() {
  // The pairs are refreshed first so that the ball and the players work from this tick's pairs.
  // The tick count goes up last.
  UpdatePairCache();
  BallTick();
  UpdatePlayers();
  ++Play().playTick;
}

// SetPlayKind runs first so that Snap's kick test sees the formation in use at this moment.
void SnapNow() {
  SetPlayKind();
  Snap();
}

// The count to the snap. A computer offence also waits out its pre-snap
// call, for as long as the call's clips last by their files, so the sound
// device (or the lack of one) never changes when the ball is snapped; with
// SOUNDS off there is no call and no wait.
void AwaitSnapTick() {
  PlayState& s = Play();
  SimulateTick();
  const bool human = OffenseHumanMask() != 0;
  // The hold counts down on every tick, including ticks before the count runs out.
  if (s.snapCallHold > 0) --s.snapCallHold;
  // When the play clock reaches 1, a computer offence snaps at once, whatever its count or hold.
  if (Match().state.playClock == 1 && !human) {
    SnapNow();
    return;
  }
  --s.snapCount;
  if (s.snapCount > 0) return;
  // A human count starts at kHumanSnapCount, so it never runs out in practice. Once a computer
  // count is spent, it keeps going below zero until the call's hold reaches 0, and the snap
  // happens on that tick.
  if (human || s.snapCallHold == 0) SnapNow();
}

// The first record of a controller's side (records 1-11 or 12-22).
int SideBase(int controller) {
  // Only side 2 maps to the second base. Side 1 maps to the first base, and so does an unused
  // controller (side 0).
  return Play().controllerSide[static_cast<size_t>(controller)] == 2 ? kSecondSideBase : kFirstSideBase;
}

// At a set-up the side a controller plays for is on offence exactly when
// it is the side with the ball.
bool ControllerOnOffence(int controller) {
  const uint8_t side = Play().controllerSide[static_cast<size_t>(controller)];
  // Side 0 is never on offence. For example, with offenseSide 3 (odd), only a controller on side 2
  // is on offence.
  return side != 0 && side - 1 == (Play().offenseSide & 1);
}

// The first record of a role class on a side that is not human yet.
int FirstFree(uint16_t match, uint16_t mask, int base) {
  int r = FindRoleFrom(match, mask, base, kSidePlayers);
  // A record that a human already drives is passed over, so two controllers never get the same
  // player.
  if (r != 0 && Obj(r).IsHuman()) r = FindNextFreeRole();
  return r;
}

int FirstFreeOfClasses(std::initializer_list<std::array<uint16_t, 2>> classes, int base) {
  for (const auto& c : classes) {
    const int r = FirstFree(c[0], c[1], base);
    if (r != 0) return r;
  }
  // If none of the listed classes has a free record, match 0 and mask 0 accept any role on the
  // side.
  return FirstFree(0, 0, base);
}

uint8_t SideMask(int side) {
  const PlayState& s = Play();
  return side == 1 ? s.side0HumanMask : side == 2 ? s.side1HumanMask : 0;
}

}  // namespace

// Sound upkeep and input edges run on every tick, in every phase, including idle.
void PlayTick() {
  PlayState& s = Play();
  SoundUpkeep();
  UpdateControllerEdges();
  switch (s.playPhase) {
    case kPhaseFormation:
      // During the formation display the pair cache is not refreshed and playTick does not
      // advance.
      BallTick();
      UpdatePlayers();
      break;
    case kPhasePreSnap:
      SimulateTick();
      // Play waits here until every one of the 22 players has set his ready bit.
      if (s.readyMask == kAllPlayersReady) {
        SetSnapCount();
        s.playPhase = kPhaseAwaitSnap;
      }
      break;
    case kPhaseAwaitSnap:
      AwaitSnapTick();
      break;
    case kPhaseLive:
      // While the kick meter is up, nothing on the field moves and the tick count stands still.
      if (Match().kickMeter.active) break;
      SimulateTick();
      WatchForwardProgress();
      break;
    case kPhaseWhistle:
      SimulateTick();
      // Statistics are recorded exactly once, on the single tick the play spends in this phase.
      RecordPlayStatistics();
      s.playPhase = kPhaseAfterPlay;
      break;
    case kPhaseAfterPlay:
      SimulateTick();
      break;
    case kPhasePause:
      SimulateTick();
      if (s.playTick >= s.postPlayEndTick) {
        s.playPhase = kPhaseNextPlay;
        ResetPlaySpot();
        StopAllSoundEvents();
      }
      break;
    case kPhaseNextPlay:
      // The wind is rolled again on each tick that the play stays in this phase.
      RollWind();
      break;
    default:
      break;
  }
}

namespace {

// Whether the carrier has got no further toward the goal he attacks for the
// stalled-carrier time. The count starts again with every new carrier and
// every yard he gains; a carrier the user steers is never stalled.
bool CarrierStalled(const OnFieldObject& c) {
  PlayState& s = Play();
  // The position is measured toward the goal he attacks, so larger always means further on.
  const Fixed ahead = AttacksTowardMinusX(c) ? -c.posX : c.posX;
  // Only a gain of more than kStalledCarrierRoom past the mark restarts the count; going backward
  // does not. For example, with the mark at 20 yards, reaching 20.5 yards still counts as stalled,
  // while reaching 21.5 yards resets the mark and the count.
  if (c.IsHuman() || s.stallCarrier != c.index || ahead - s.stallMark > kStalledCarrierRoom) {
    s.stallCarrier = c.index;
    s.stallMark = ahead;
    s.stallSince = s.playTick;
    return false;
  }
  return s.playTick - s.stallSince >= kStalledCarrierTicks;
}

}  // namespace

void WatchForwardProgress() {
  PlayState& s = Play();
  // No count survives a dead play, a loose ball or a carrier who is not a player. The next carrier
  // starts fresh.
  if (TestResult(s.playResult, kResultPlayOver) || (s.ballFlags & kBallHeld) == 0 || !IsPlayerIndex(s.ballCarrier)) {
    s.heldSince = -1;
    s.stallCarrier = 0;
    return;
  }
  const OnFieldObject& c = Obj(s.ballCarrier);
  // Nobody brought him down: the play ends there with no tackle to credit.
  if (CarrierStalled(c)) {
    // This whistle does not set kEventCarrierDown.
    BlowWhistle();
    return;
  }
  // The records of the other side.
  const uint32_t opponents = s.ballCarrier <= kSidePlayers ? 0x7FF000u : 0xFFEu;
  const bool held = (c.contactMask & opponents) != 0;
  // The carrier counts as moved if he goes more than half a yard from where the hold began, along
  // either axis.
  const bool moved = s.heldSince >= 0 && (AbsValue(c.posX - s.heldX) > kHeldCarrierRoom ||
                                          AbsValue(c.posY - s.heldY) > kHeldCarrierRoom);
  // Timing starts on the first tick of contact. It starts again when contact is lost or the
  // carrier moves, and it clears to -1 whenever no opponent is touching him.
  if (!held || moved || s.heldSince < 0) {
    s.heldSince = held ? s.playTick : -1;
    s.heldX = c.posX;
    s.heldY = c.posY;
    return;
  }
  // With kHeldCarrierTicks at 120, a carrier held still for 120 ticks is ruled down where he
  // stands.
  if (s.playTick - s.heldSince >= kHeldCarrierTicks) {
    BlowWhistle();
    s.playEvents |= kEventCarrierDown;
  }
}

void BeginPlaySetUp() {
  Play().playPhase = kPhaseFormation;
  RollWind();
  ResetObjectsForDisplay();
}

void BeginPreSnap() {
  PlayState& s = Play();
  s.playPhase = kPhasePreSnap;
  s.readyMask = 0;
  s.playYards = 0;
  s.playTick = 0;
  s.ballSnapped = 0;
  s.snapCallHold = 0;
  BuildPairRows();
  RefreshAllPairs();
  SetUpObjectsForSnap();
  ResetBallForSnap();
  PlaceTeamsForDisplay();
  // Controllers are assigned before snapOffenseSide is overwritten, so AssignControllers can still
  // compare the side now on offence with the side at the last snap.
  AssignControllers();
  s.snapOffenseSide = s.offenseSide;
}

void ResetBallForSnap() {
  PlayState& s = Play();
  OnFieldObject& b = Obj(kBallIndex);
  b.posX = s.scrimmageX;
  b.posY = s.scrimmageY;
  b.posZ = 0;
  b.velX = b.velY = b.velZ = 0;
  // The ball's own and other bits are set before RefreshBallPairs, which works from them.
  b.ownBit = 1;
  b.otherBits = ~1u;
  RefreshBallPairs();
  b.desiredHeading = b.heading = s.viewRotation;
  b.facing = IsKickSetUp() ? 0x4000 : 0;
  s.ballGrounded = 1;
  s.ballFlags = 0;
  s.ballCarrier = 0;
  s.playNotes = 0;
}

// The low bit of offenseSide picks the side.
uint8_t OffenseHumanMask() { return (Play().offenseSide & 1) ? Play().side1HumanMask : Play().side0HumanMask; }

void SetSnapCount() {
  PlayState& s = Play();
  if (OffenseHumanMask() != 0) {
    s.snapCount = kHumanSnapCount;
    return;
  }
  SetPlayKind();
  // Kick plays get a count that starts at 30; other computer plays get a count that starts at 120.
  if (s.playKind & kPlayKindKick) {
    s.snapCount = 30 + FieldRandom(60);
    return;
  }
  // This draw is taken before the count's draw, and the order decides which values come off the
  // shared random sequence. When it is 1, a pre-snap call starts and its length is kept as the
  // hold.
  const int r = FieldRandom(2);
  s.snapCount = 120 + FieldRandom(60);
  if (r == 1) s.snapCallHold = SnapCall(kSnapCallRepeats);
}

void SetPlayKind() {
  PlayState& s = Play();
  const TeamPlaybook& off = Playbooks().sides[s.offenseSide & 1];
  // All three kick bits are cleared first, so a formation below kFirstKickFormation leaves none of
  // them set.
  s.playKind &= static_cast<uint8_t>(~(kPlayKindKickPending | kPlayKindKickersKeep | kPlayKindKick));
  if (off.currentFormation.Get() < kFirstKickFormation) return;
  s.playKind |= kPlayKindKickPending | kPlayKindKickersKeep | kPlayKindKick;
  const int play = off.currentPlay.Get();
  for (int fake : kFakeKickPlays) {
    // A fake-kick play keeps the kick bits but drops kPlayKindKickersKeep.
    if (play == fake) s.playKind &= static_cast<uint8_t>(~kPlayKindKickersKeep);
  }
}

void Snap() {
  PlayState& s = Play();
  if (TestResult(s.playResult, kResultPlayOver)) return;
  s.playTick = 0;
  RefreshAllPairs();
  s.lastCarrier = 0;
  // On a kick set-up no result bits are set and no ball is handed over here.
  if (!IsKickSetUp()) {
    s.playResult.Set(kResultBallInPlay.byte, kResultBallInPlay.bit);
    s.playResult.Set(kResultKickersAdvance.byte, kResultKickersAdvance.bit);
    s.playResult.Set(kResultAnyCatcher.byte, kResultAnyCatcher.bit);
    s.playResult.Set(kResultKickersRecover.byte, kResultKickersRecover.bit);
    const int snapper = FindOffenseRole(0, 0xFFFF);
    if (snapper != 0) GiveBall(Obj(snapper));
  }
  if (!TestResult(s.playResult, kResultPlayOver) && !TestResult(s.playResult, kResultTry) &&
      !TestResult(s.playResult, kResultKickOff)) {
    // The clock-stop flag stays as it is on a try or a kick-off.
    s.clockStopFlag = 0;
  }
  s.ballSnapped = 1;
  s.playPhase = kPhaseLive;
  Match().state.playClockHeld = 1;
  if ((s.playKind & kPlayKindKick) == 0) StartSoundEvent(kSoundHut);
}

// Returns the position of the n-th set bit, counting from 0, or -1 if the mask has fewer set bits.
// For example, mask 0b10110 with n 1 gives 2.
int NthSetBit(int n, uint8_t mask) {
  for (int bit = 0; bit < 8; ++bit) {
    if ((mask >> bit) & 1) {
      if (n == 0) return bit;
      --n;
    }
  }
  return -1;
}

void AssignControllerSides() {
  PlayState& s = Play();
  s.side0HumanMask = s.side1HumanMask = 0;
  s.controllersInUse = 0;
  for (int i = 0; i < kControllerCount; ++i) {
    const uint8_t side = s.controllerSide[static_cast<size_t>(i)];
    if (side == 1) s.side0HumanMask |= static_cast<uint8_t>(1u << i);
    if (side == 2) s.side1HumanMask |= static_cast<uint8_t>(1u << i);
    if (side != 0) s.controllersInUse |= static_cast<uint8_t>(1u << i);
  }
  // Controller i on a side gets bit j, where j is the number of that side's human controllers
  // below i. The side's highest controller also gets every bit above j. For example, with side
  // mask 0b0101, controller 0 gets 0x01 and controller 2 gets 0x02 | 0xFC = 0xFE. Role bit 1 is
  // what PickPlayerForController later uses to give the quarterback.
  for (int i = 0; i < kControllerCount; ++i) {
    const uint8_t m = SideMask(s.controllerSide[static_cast<size_t>(i)]);
    uint8_t bits = 0;
    if (m & (1u << i)) {
      int j = 0;
      for (int k = 0; k < i; ++k) j += (m >> k) & 1;
      bits = static_cast<uint8_t>(1u << j);
      if ((m >> (i + 1)) == 0) bits = static_cast<uint8_t>(bits | ((0xFEu << j) & 0xFFu));
    }
    s.controllerRoleBits[static_cast<size_t>(i)] = bits;
  }
  s.humanSides = static_cast<uint8_t>((s.side0HumanMask ? 1 : 0) | (s.side1HumanMask ? 2 : 0));
  SetControllerDefenceFlags();
  // Clearing this makes the next AssignControllers pick every player afresh.
  s.controlledObject.fill(0);
}

void AssignControllers() {
  PlayState& s = Play();
  // When possession has changed since the last snap, no controller keeps a player from the unit it
  // had before.
  if (s.offenseSide != s.snapOffenseSide) s.controlledObject.fill(0);
  for (int i = 0; i < kControllerCount; ++i) {
    auto& object = s.controlledObject[static_cast<size_t>(i)];
    object = static_cast<uint8_t>(PickPlayerForController(object, i));
  }
}

int PickPlayerForController(int current, int controller) {
  const PlayState& s = Play();
  // An unused controller drives nobody.
  if ((s.controllersInUse & (1u << controller)) == 0) return 0;
  const int base = SideBase(controller);
  const bool offence = ControllerOnOffence(controller);
  int pick = 0;
  if (offence && (s.controllerRoleBits[static_cast<size_t>(controller)] & 1)) {
    pick = FindOffenseRole(kRoleClassQuarterback, kRoleClassMask);
    if (pick == 0) pick = FindOffenseRole(kRoleClassKicker, kRoleClassMask);
    if (pick == 0) pick = FirstFree(0, 0, base);
  } else if (current > 0 && current < kObjectCount) {
    // A controller keeps its current player unless that record is already human-driven, in which
    // case it takes the side's first free record.
    pick = Obj(current).IsHuman() ? FirstFree(0, 0, base) : current;
  } else if (offence) {
    pick = FirstFreeOfClasses({{0x70, 0xF0}, {0x40, 0xF0}, {0x60, 0xF0}}, base);
  } else {
    pick = FirstFreeOfClasses({{0xF0, 0xF0}, {0xC0, 0xE0}, {0xE0, 0xF0}}, base);
  }
  if (pick != 0) {
    // Flagging the pick as human makes later FirstFree calls for other controllers skip it.
    Obj(pick).sideFlags |= kSideHuman;
    Obj(pick).controller = static_cast<uint8_t>(controller);
  }
  return pick;
}

void RollWind() {
  PlayState& s = Play();
  s.windHeading = kWindHeadings[Match().state.windDirection & 7];
  const uint16_t r = NextFieldSeed();
  // Seed values from 0xC000 up turn the heading one way, values up to 0x4000 turn it the other
  // way, and values in between leave it unchanged.
  if (r >= 0xC000) {
    s.windHeading = static_cast<Heading>(s.windHeading + 0x2000);
  } else if (r <= 0x4000) {
    s.windHeading = static_cast<Heading>(s.windHeading - 0x2000);
  }
  int option = Match().options[kOptionWind];
  if (option > 3) option = 3;
  if (option == 0) {
    s.windSpeed = 0;
  } else {
    // A human offence's wind range depends on the option. A computer offence always gets the fixed
    // range kComputerWindRange.
    s.windSpeed = FieldRandom(OffenseHumanMask() != 0 ? kHumanWindRange[static_cast<size_t>(option)] : kComputerWindRange);
  }
  FromPolar(s.windHeading, s.windSpeed, &s.windX, &s.windY);
}

int WindStrengthClass() {
  const int32_t w = Play().windSpeed;
  // For example, speed 0 gives class 0, speed 7 gives 1, speed 8 gives 2, and speed 16 or more
  // gives 3.
  return w == 0 ? 0 : w < 8 ? 1 : w < 16 ? 2 : 3;
}

void UpdateControllerEdges() {
  const MatchState& m = Match().state;
  const bool frozen = m.freeCamera != 0 || m.refereeSignalShown != 0;
  for (ControllerState& c : Play().controllers) {
    // While the camera is free or a referee signal is showing, all input reads as nothing. As a
    // result, a button still held when the freeze ends counts as newly pressed on the next tick.
    if (frozen) {
      c.tickButtons = c.tickPressed = 0;
      c.tickActions = c.tickNewActions = 0;
      continue;
    }
    const uint16_t previousButtons = c.tickButtons;
    c.tickButtons = c.buttons;
    // Bits that are down this tick but were up last tick.
    c.tickPressed = static_cast<uint16_t>(c.tickButtons & ~previousButtons);
    const uint32_t previousActions = c.tickActions;
    c.tickActions = c.actions;
    c.tickNewActions = c.tickActions & ~previousActions;
  }
}

}  // namespace hm
