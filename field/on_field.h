// The records of a play on the field and the play state beside them.
//
// A play runs on 23 fixed records: record 0 is the ball, records 1-11 the
// first side's players, 12-22 the second side's. Beside them lives one set of
// play-state values (phase, spot, direction, possession, ball flight, receiver
// list, controllers). Both sit in one struct, FieldTables, with everything
// else a play keeps (pair cache, search cursors, behaviour statics), so a
// play's whole state can be copied, compared and reset. The per-tick slots
// are plain function pointers for the same reason.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "field/fixed_math.h"

namespace hm {

struct OnFieldObject;
struct PlayAssignment;
using ObjectFn = void (*)(OnFieldObject&);

inline constexpr int kObjectCount = 23;
inline constexpr int kBallIndex = 0;
inline constexpr int kFirstSideBase = 1;    // records 1-11
inline constexpr int kSecondSideBase = 12;  // records 12-22
inline constexpr int kSidePlayers = 11;

// moveFlags
inline constexpr uint8_t kMoveStopped = 0x01;      // stopped by a contact this tick
inline constexpr uint8_t kMoveWasStopped = 0x02;
inline constexpr uint8_t kMoveSliding = 0x04;
inline constexpr uint8_t kMoveTouched = 0x08;      // touched by an opponent this play
inline constexpr uint8_t kMoveOnGround = 0x20;
// scriptFlags
inline constexpr uint8_t kScriptRunning = 0x01;
inline constexpr uint8_t kScriptFollowPath = 0x04;
// sideFlags
inline constexpr uint8_t kSideHuman = 0x01;
inline constexpr uint8_t kSideSecond = 0x02;
inline constexpr uint8_t kSideCarrier = 0x04;
inline constexpr uint8_t kSideHighlighted = 0x08;
inline constexpr uint8_t kSideHumanSteered = 0x10;
inline constexpr uint8_t kSideDefence = 0x20;
// motionFlags
inline constexpr uint8_t kMotionLegBits = 0x03;    // cleared at every new leg
inline constexpr uint8_t kMotionBrake = 0x02;
inline constexpr uint8_t kMotionTurnFirst = 0x04;
inline constexpr uint8_t kMotionRecomputeArrival = 0x08;
inline constexpr uint8_t kMotionKeepFacing = 0x10;
inline constexpr uint8_t kMotionBurst = 0x20;
// tackleFlags
inline constexpr uint8_t kTackleUpright = 0x01;
inline constexpr uint8_t kTackleMayTackle = 0x02;
inline constexpr uint8_t kTackleContact = 0x04;
inline constexpr uint8_t kTackleTackling = 0x08;
inline constexpr uint8_t kTackleBeingTackled = 0x10;
inline constexpr uint8_t kTackleHit = 0x20;        // a push without the speed limit
// engageFlags
inline constexpr uint8_t kEngageFalling = 0x01;
inline constexpr uint8_t kEngagePlayingBall = 0x02;  // the chase mark
inline constexpr uint8_t kEngageSetToBlock = 0x08;
inline constexpr uint8_t kEngageBlockContact = 0x10;
inline constexpr uint8_t kEngageBlocking = 0x20;
inline constexpr uint8_t kEngageBlocked = 0x40;
// playerMarks
inline constexpr uint8_t kMarkNearBreak = 0x01;
inline constexpr uint8_t kMarkOpen = 0x02;
inline constexpr uint8_t kMarkLiveCarrier = 0x04;
// commandFlags
inline constexpr uint8_t kCommandRunNow = 0x01;
inline constexpr uint8_t kCommandLegDone = 0x02;
inline constexpr uint8_t kCommandLegOverdue = 0x04;
// ballFlags
inline constexpr uint8_t kBallHeld = 0x01;
inline constexpr uint8_t kBallDead = 0x02;
inline constexpr uint8_t kBallBounced = 0x04;
inline constexpr uint8_t kBallTouched = 0x08;

// Role codes: bits 0-3 variant, 4-7 class, 8-12 sub-role, 13-15 receiver number.
inline constexpr uint16_t kRoleClassMask = 0x00F0;
inline constexpr int kReceiverNumberShift = 13;
inline constexpr int kIneligibleReceiver = 7;
inline constexpr uint16_t kRoleClassQuarterback = 0x50;
inline constexpr uint16_t kRoleClassKicker = 0x80;
inline constexpr uint16_t kRoleHolder = 0x90;
inline constexpr uint16_t kFirstDefensiveClass = 0xA0;
inline constexpr int RoleReceiverNumber(uint16_t roleCode) { return roleCode >> kReceiverNumberShift; }

struct OnFieldObject {
  Fixed posX = 0, posY = 0, posZ = 0;
  Fixed targetX = 0, targetY = 0;
  Fixed velX = 0, velY = 0, velZ = 0;
  uint8_t index = 0;
  uint8_t pendingAnim = 0;
  uint8_t animId = 0;
  int16_t animFrame = 0;
  uint8_t animEnded = 0;
  const void* animSet = nullptr;  // chosen by the match screen each frame
  Heading desiredHeading = 0;
  Heading heading = 0;
  Heading facing = 0;
  Fixed desiredSpeed = 0;
  Fixed speed = 0;
  Fixed topSpeed = 0;
  Fixed backpedalSpeed = 0;
  Fixed savedSpeed = 0;
  Fixed ratedTopSpeed = 0;
  Heading legHeading = 0;
  Heading headingToTarget = 0;
  int32_t legTicks = 0;
  int32_t arrivalTick = 0;
  Fixed exitSpeed = 0;
  Fixed distanceToTarget = 0;
  uint16_t roleCode = 0;
  uint8_t controller = 0;
  uint8_t moveFlags = 0;
  uint8_t scriptFlags = 0;
  uint8_t sideFlags = 0;
  uint8_t motionFlags = 0;
  uint8_t tackleFlags = 0;
  uint8_t engageFlags = 0;
  uint8_t playerMarks = 0;
  uint8_t commandFlags = 0;
  int32_t ballLockout = 0;
  Fixed contactRadius = 0, nearRadius = 0, farRadius = 0;
  uint32_t ownBit = 0;
  uint32_t otherBits = 0;
  uint32_t contactMask = 0, nearbyMask = 0, farMask = 0;
  uint8_t lastContact = 0;
  uint8_t engagePartner = 0;
  Fixed reachHeight = 0;
  Heading leanHeading = 0;
  Heading pushHeading = 0;
  Fixed pushStrength = 0;
  int16_t stateTimer = 0;
  int16_t waitTicks = 0;
  int16_t behaviourTimer = 0, engageTimer = 0;
  int16_t burstTicks = 0;
  // The player's script: the 50 bytes of his slot's PlayAssignment (opcode 2
  // rewrites them in place) and the offset of the next byte. Keeping the
  // offset rather than a free pointer lets the interpreter stop at the end
  // of the 50 bytes whatever the bytes say.
  uint8_t* script = nullptr;
  uint8_t scriptCursor = 0;
  ObjectFn actionTick = nullptr;
  ObjectFn commandTick = nullptr;
  ObjectFn behaviourTick = nullptr;
  ObjectFn afterEngageBehaviour = nullptr, resumeBehaviour = nullptr;
  Heading goalHeading = 0;  // also the fall side and the hand-off kind
  Heading assignHeading = 0;
  uint8_t claimedBy = 0, assignTarget = 0, altTarget = 0;
  Fixed pointAX = 0, pointAY = 0;
  Fixed pointBX = 0, pointBY = 0;
  Fixed scriptDistance = 0;
  Heading scriptAngle = 0;
  uint8_t zoneMask = 0, zoneCode = 0;
  Fixed handsSkill = 0, legSkill = 0, armSkill = 0, strengthSkill = 0, rushSkill = 0, tackleSkill = 0,
        blockSkill = 0, runBlockSkill = 0, passBlockSkill = 0, quicknessSkill = 0, passRushSkill = 0;

  Heading fallSide() const { return goalHeading; }
  bool IsSecondSide() const { return (sideFlags & kSideSecond) != 0; }
  bool IsDefence() const { return (sideFlags & kSideDefence) != 0; }
  bool IsHuman() const { return (sideFlags & kSideHuman) != 0; }
  bool IsCarrier() const { return (sideFlags & kSideCarrier) != 0; }

  bool operator==(const OnFieldObject&) const = default;
};

// One double team of the blocking assignments.
struct ComboBlockRecord {
  uint8_t defender = 0;  // 0: the record is free
  Fixed spotX = 0, spotY = 0;
  Fixed firstBlockerY = 0;
  uint8_t decision = 0;
  Fixed separation = 0;
  bool operator==(const ComboBlockRecord&) const = default;
};

// One controller as the match screen builds it each frame.
struct ControllerState {
  uint16_t buttons = 0;      // bits 0-3 up, right, down, left; bit 4 first button
  uint16_t pressed = 0;
  uint16_t tickButtons = 0;
  uint16_t tickPressed = 0;
  uint32_t actions = 0;
  uint32_t tickActions = 0;
  uint32_t tickNewActions = 0;
  uint8_t stickActive = 0;
  Heading stickAngle = 0;
  Fixed stickMagnitude = 0;
  bool operator==(const ControllerState&) const = default;
};
inline constexpr int kControllerCount = 8;

// The five play-result bytes, written byte.bit.
struct PlayResultBits {
  std::array<uint8_t, 5> bytes{};
  bool Test(int byte, int bit) const { return (bytes[static_cast<size_t>(byte)] >> bit) & 1; }
  void Set(int byte, int bit) { bytes[static_cast<size_t>(byte)] |= static_cast<uint8_t>(1u << bit); }
  void Clear(int byte, int bit) { bytes[static_cast<size_t>(byte)] &= static_cast<uint8_t>(~(1u << bit)); }
  bool operator==(const PlayResultBits&) const = default;
};
// Named bits, as {byte, bit}.
struct ResultBit {
  int byte;
  int bit;
};
inline constexpr ResultBit kResultKickOff{0, 0};
inline constexpr ResultBit kResultTry{0, 1};
inline constexpr ResultBit kResultSafetyKick{0, 2};
inline constexpr ResultBit kResultPlayOver{0, 3};
inline constexpr ResultBit kResultBallInPlay{0, 4};
inline constexpr ResultBit kResultKickedOff{0, 5};
inline constexpr ResultBit kResultPlaceKick{0, 6};
inline constexpr ResultBit kResultPunt{0, 7};
inline constexpr ResultBit kResultForwardPass{1, 0};
inline constexpr ResultBit kResultBackwardPass{1, 1};
inline constexpr ResultBit kResultBallTaken{1, 3};
inline constexpr ResultBit kResultReceiversRecover{1, 4};
inline constexpr ResultBit kResultKickersRecover{1, 5};
inline constexpr ResultBit kResultCaught{1, 6};
inline constexpr ResultBit kResultPossessionChanged{1, 7};
inline constexpr ResultBit kResultReturned{2, 0};
inline constexpr ResultBit kResultOffenceHolds{2, 1};
inline constexpr ResultBit kResultReceiversAdvance{2, 2};
inline constexpr ResultBit kResultKickersAdvance{2, 3};
inline constexpr ResultBit kResultAnyCatcher{2, 5};
inline constexpr ResultBit kResultKickUntouched{2, 6};
inline constexpr ResultBit kResultOutOfBounds{2, 7};
inline constexpr ResultBit kResultBeyondFarEndLine{3, 0};
inline constexpr ResultBit kResultBeyondOwnEndLine{3, 1};
inline constexpr ResultBit kResultInEndZone{3, 2};
inline constexpr ResultBit kResultTouchdown{3, 3};
inline constexpr ResultBit kResultTouchback{3, 4};
inline constexpr ResultBit kResultSafety{3, 5};
inline constexpr ResultBit kResultKickGood{3, 6};
inline constexpr ResultBit kResultCrossedLine{3, 7};
inline constexpr ResultBit kResultTenYards{4, 0};
inline bool TestResult(const PlayResultBits& r, ResultBit b) { return r.Test(b.byte, b.bit); }

inline constexpr int kReceiverRoom = 6;
// Zone defenders: room for a whole side and the end mark.
inline constexpr int kZoneDefenderRoom = kSidePlayers + 1;
inline constexpr int32_t kNoMark = static_cast<int32_t>(0x80000000u);

struct PlayState {
  uint8_t playPhase = 0;
  int32_t playTick = 0;
  int32_t postPlayEndTick = 0;
  int32_t snapCount = 0;
  uint32_t readyMask = 0;
  uint8_t playDirection = 0;  // 0: the offence moves toward +x
  uint8_t offenseSide = 0;    // 0: records 1-11 are the offence
  uint8_t snapOffenseSide = 0;
  uint8_t ballSnapped = 0;
  uint8_t clockStopFlag = 0;
  Fixed scrimmageX = 0, scrimmageY = 0;
  Fixed nextSpotX = 0, nextSpotY = 0;
  int32_t down = 0;
  Fixed firstDownLine = 0;
  Fixed playYards = 0;
  uint8_t penaltyId = 0;
  PlayResultBits playResult;
  PlayResultBits nextPlayResult;
  Fixed deadBallX = 0, deadBallY = 0;
  Fixed progressX = 0, progressY = 0;
  Fixed returnMark = 0;
  uint8_t possessionChanged = 0;
  // Where the carrier stood when opponents last held him in place, and since
  // which tick (the forward-progress watch of the play tick).
  Fixed heldX = 0, heldY = 0;
  int32_t heldSince = -1;
  // The carrier's furthest point toward the goal he attacks, and since which
  // tick he has not got past it (the stalled-carrier watch of the play tick).
  int32_t stallCarrier = 0;
  Fixed stallMark = 0;
  int32_t stallSince = 0;
  uint8_t sellFakeFlag = 0;   // set by opcode 6, read by the coverage
  uint8_t ballState = 0;      // kept by the ball-handling actions; cleared at the snap set-up
  int32_t offensePlay = 0;    // 60 and above are pass plays
  uint8_t playKind = 0;
  int32_t ballCarrier = 0;
  int32_t lastCarrier = 0;
  int32_t passTarget = 0;
  uint8_t ballFlags = 0;
  Fixed launchSpeed = 0;
  Heading launchElevation = 0;
  int32_t flightTicks = 0;
  int32_t deadBallCountdown = 0;
  uint8_t ballGrounded = 0;
  uint8_t kickKind = 0;
  int32_t releaseKind = 0;
  int32_t ballReleaseTick = 0;
  Heading viewRotation = 0;
  std::array<uint8_t, kReceiverRoom> receiverList{};
  int32_t receiverCount = 0;
  int32_t receiverCursor = 0;
  std::array<ComboBlockRecord, 3> comboBlocks{};
  std::array<uint8_t, kZoneDefenderRoom> zoneDefenders{};
  // Controllers.
  std::array<uint8_t, kControllerCount> controllerSide{};
  uint8_t side0HumanMask = 0, side1HumanMask = 0;
  uint8_t humanSides = 0;
  uint8_t controllersInUse = 0;
  std::array<uint8_t, kControllerCount> controllerRoleBits{};
  std::array<uint8_t, kControllerCount> controllerOnDefence{};
  std::array<uint8_t, kControllerCount> controlledObject{};
  std::array<ControllerState, kControllerCount> controllers{};
  // Ticks the pre-snap call still holds a computer offence's snap.
  int32_t snapCallHold = 0;
  // Wind.
  Heading windHeading = 0;
  int32_t windSpeed = 0;
  Fixed windX = 0, windY = 0;
  // Statistics notes.
  int32_t kickerIndex = 0, returnerIndex = 0, receiverIndex = 0, tacklerIndex = 0;
  uint8_t playEvents = 0;
  uint8_t playNotes = 0;

  bool operator==(const PlayState&) const = default;
};

// The pair cache: for each of the 253 pairs of records, the heading from the
// lower index to the higher and the distance, refreshed on a countdown.
inline constexpr int kPairCount = kObjectCount * (kObjectCount - 1) / 2;
struct PairCache {
  std::array<int32_t, kObjectCount - 1> rowStart{};
  std::array<uint8_t, kPairCount> countdown{};
  std::array<uint8_t, kPairCount> lastRefresh{};
  std::array<Heading, kPairCount> heading{};
  std::array<Fixed, kPairCount> distance{};
  bool operator==(const PairCache&) const = default;
};

// A walk of a list or of the records that remembers where it stopped.
struct RoleScan {
  int position = 0;
  int count = 0;
  uint16_t match = 0;
  uint16_t mask = 0;
  bool operator==(const RoleScan&) const = default;
};

struct PassOption {
  int32_t receiver = 0;
  int32_t listPosition = 0;
  int32_t score = 0;
  bool operator==(const PassOption&) const = default;
};

// The statics the behaviours share.
struct BehaviourStatics {
  int32_t offenseBallClaim = 0;
  int32_t defenseBallClaim = 0;
  uint32_t ballChasers = 0;
  int16_t slideHeading = 0;  // keeps its value from play to play
  std::array<PassOption, kReceiverRoom> passOptions{};
  bool operator==(const BehaviourStatics&) const = default;
};

// Where a receiver's script takes him, point by point, for a pass solution:
// the tick he is at each point (from the moment of the solution) and the
// heading and speed of the leg leaving it.
struct RoutePoint {
  Fixed x = 0, y = 0;
  int32_t tick = 0;
  Heading heading = 0;
  Fixed speed = 0;
  bool operator==(const RoutePoint&) const = default;
};
inline constexpr int kRoutePoints = 6;
struct RouteTrace {
  std::array<RoutePoint, kRoutePoints> points{};
  int count = 0;
  bool operator==(const RouteTrace&) const = default;
};

struct FieldTables {
  std::array<OnFieldObject, kObjectCount> objects{};
  PlayState play;
  PairCache pairs;
  BehaviourStatics behaviour;
  RouteTrace route;
  RoleScan roleScan;
  int receiverZoneCursor = 0;
  int zoneDefenderCursor = 0;
  // ToPolar calls made by the pair refreshes, for the benchmark.
  uint32_t polarCalls = 0;

  void Reset() { *this = FieldTables{}; }
  bool operator==(const FieldTables&) const = default;
};
FieldTables& Field();
inline OnFieldObject& Obj(int index) { return Field().objects[static_cast<size_t>(index)]; }
inline OnFieldObject& Ball() { return Obj(kBallIndex); }
inline PlayState& Play() { return Field().play; }

// From an object to the object of an index, from where both stand now
// (the pair cache's values may be some ticks old).
inline Fixed DistanceToObject(const OnFieldObject& a, int index) { return DistanceBetween(a, Obj(index)); }
inline Heading HeadingToObject(const OnFieldObject& a, int index) {
  const OnFieldObject& b = Obj(index);
  return HeadingOf(b.posX - a.posX, b.posY - a.posY);
}
inline Fixed LengthWithHeadingToObject(const OnFieldObject& a, int index, Heading heading) {
  const OnFieldObject& b = Obj(index);
  return LengthWithHeading(b.posX - a.posX, b.posY - a.posY, heading);
}

// The role-code tables by the position byte of a slot.
inline constexpr int kOffenseRoleCount = 18;
inline constexpr int kDefenseRoleCount = 26;
// The role code of a position byte; a byte outside its table gives an
// ineligible role (receiver number 7, class 0).
uint16_t OffenseRoleCode(int position);
uint16_t DefenseRoleCode(int position);

// The PlayAssignment of a player record (offence array when the record's
// side is the offence, else defence); null for the ball.
PlayAssignment* AssignmentOf(const OnFieldObject& o);
// The first record of the offence or the defence.
int OffenseBase();
int DefenseBase();

// A kick-off or the free kick after a safety is being set up.
bool IsKickSetUp();

// Rebuilds.
void ResetObjectsForDisplay();
void SetUpObjectsForSnap();
void PlaceTeamsForDisplay();
void AssignRoles();

// Ratings to attributes.
inline constexpr Fixed kAttributeLow = 1024;
inline constexpr Fixed kAttributeHigh = 65536;
inline constexpr Fixed kTopSpeedLow = 3754;
inline constexpr Fixed kTopSpeedHigh = 11263;
Fixed RatedValue(int rating, int adjustment, int deduction, Fixed scale, Fixed low, Fixed high);
void RatingsToAttributes(OnFieldObject& o);

void SetAnimation(OnFieldObject& o, uint8_t animationId);
bool IsThinkTick(const OnFieldObject& o, int mask);

// The receiver list.
void ClearReceiverList();
void AddReceiver(const OnFieldObject& o);
int FirstReceiverInZone(uint8_t mask, uint8_t value);
int NextReceiverInZone(uint8_t mask, uint8_t value);
void UpdateZoneCode(OnFieldObject& o);

// Zone defenders.
void AddZoneDefender(const OnFieldObject& o);
int FirstZoneDefender(uint8_t bits);
int NextZoneDefender(uint8_t bits);

// Combination blocks.
void ClearComboBlocks();
int ComboBlockOf(int index);

// Ball claims (cleared with the snap set-up and whenever the ball changes).
void ClearBallClaims();

// Role searches: the next record whose roleCode AND mask equals match, or 0.
int FindRoleFrom(uint16_t match, uint16_t mask, int first, int count);
int FindNextRole();
int FindNextFreeRole();
int FindRole(uint16_t match, uint16_t mask);
int FindOffenseRole(uint16_t match, uint16_t mask);
int FindDefenseRole(uint16_t match, uint16_t mask);

// The direction sign of the play: +1 toward +x, -1 toward -x.
inline int DirectionSign() { return Play().playDirection == 1 ? -1 : 1; }

}  // namespace hm
