/*
 * Builds and queries the 23 records and the play state, all held in one static FieldTables. The
 * snap set-up first places both formations. It then wipes and rebuilds every record, turns ratings
 * into attributes and finally gives out role codes and receiver numbers. The order matters because
 * each step reads what the one before wrote. The other functions mostly search the records and the
 * play-state lists (receivers by zone, zone defenders, combo blocks, role codes). A search that
 * can be continued keeps its position in FieldTables, so a First or From call must come before its
 * Next calls.
 */
#include "field/on_field.h"

#include <algorithm>

#include "field/action_states.h"
#include "field/behaviour.h"
#include "field/field_hooks.h"
#include "field/match_state.h"
#include "field/movement_commands.h"
#include "league/league_records.h"
#include "playbook/defense_setup.h"
#include "playbook/offense_setup.h"
#include "playbook/play_setup.h"

namespace hm {

namespace {

// The single instance behind Field(); every record and the play state live here.
FieldTables g_field;

// Indexed by a slot's position byte and read only through OffenseRoleCode and DefenseRoleCode,
// which bound the index.
constexpr std::array<uint16_t, kOffenseRoleCount> kOffenseRoles = {
    0x0000, 0x0110, 0x0210, 0x0120, 0x0220, 0x0050, 0x0440, 0x0060, 0x0070,
    0x0070, 0xE0A0, 0xE0D0, 0xE0F0, 0x0081, 0x0080, 0x0090, 0x0000, 0x0000};
constexpr std::array<uint16_t, kDefenseRoleCount> kDefenseRoles = {
    0xE0A0, 0xE1B0, 0xE2B0, 0xE0B0, 0xE0D0, 0xE0D0, 0xE0D0, 0xE0D0, 0xE8F0, 0xE4F0, 0xE1E0, 0xE2E0, 0xE0F0,
    0xE0F0, 0xE0F0, 0xE0F0, 0xE0A0, 0xE0B0, 0xE1A0, 0xE2A0, 0xE0D0, 0xE0F0, 0x0060, 0xE0F0, 0xE0A0, 0x0000};
// What a position byte outside its table gets: never a receiver, no class
// any search looks for by accident.
constexpr uint16_t kUnknownRole = static_cast<uint16_t>(kIneligibleReceiver << kReceiverNumberShift);

// Kick line-ups, (x, y) in yards for a play toward +x.
constexpr std::array<std::array<int, 2>, kSidePlayers> kKickOffenseRows = {{
    {-5, -24}, {-5, -20}, {-5, -16}, {-5, -12}, {-5, -8}, {-4, -4}, {-5, 8}, {-5, 12}, {-5, 16}, {-5, 20}, {-5, 24}}};
constexpr std::array<std::array<int, 2>, kSidePlayers> kKickDefenseRows = {{
    {13, 0}, {13, -8}, {13, 8}, {13, -16}, {13, 16}, {35, -14}, {35, 14}, {45, -5}, {45, 5}, {62, -7}, {62, 7}}};

constexpr Fixed kQuarterYard = kYard / 4;

// Only the low bit of offenseSide picks the offence's playbook block; the defence gets the other
// one.
TeamPlaybook& OffenseBlock() { return Playbooks().sides[Play().offenseSide & 1]; }
TeamPlaybook& DefenseBlock() { return Playbooks().sides[(Play().offenseSide & 1) ^ 1]; }

bool IsOffenseRecord(const OnFieldObject& o) {
  return (o.IsSecondSide() ? 1 : 0) == (Play().offenseSide & 1);
}

// The slot within the side, 0 to 10; for example, record 14 on the second side is slot 2.
int SlotOf(const OnFieldObject& o) { return o.IsSecondSide() ? o.index - kSecondSideBase : o.index - kFirstSideBase; }

void SetSideFlags(OnFieldObject& o) {
  // Records 12 to 22 are the second side; the ball, record 0, counts as first side.
  bool second = o.index > kSidePlayers;
  o.sideFlags = 0;
  if (second) o.sideFlags |= kSideSecond;
  // Defence is whichever side differs from offenseSide: with offenseSide 1, record 3 gets
  // kSideDefence and record 14 does not.
  if (second != ((Play().offenseSide & 1) != 0)) o.sideFlags |= kSideDefence;
}

// Weather scales: general, and kicking and throwing.
constexpr std::array<Fixed, 3> kGeneralScale = {65536, 58982, 52429};
constexpr std::array<Fixed, 3> kKickingScale = {65536, 62259, 58982};

}  // namespace

FieldTables& Field() { return g_field; }

bool IsKickSetUp() {
  const PlayState& s = Play();
  return TestResult(s.playResult, kResultKickOff) || TestResult(s.playResult, kResultSafetyKick);
}

uint16_t OffenseRoleCode(int position) {
  // A position outside the table gives kUnknownRole instead of reading past it.
  return position >= 0 && position < kOffenseRoleCount ? kOffenseRoles[static_cast<size_t>(position)] : kUnknownRole;
}
uint16_t DefenseRoleCode(int position) {
  return position >= 0 && position < kDefenseRoleCount ? kDefenseRoles[static_cast<size_t>(position)] : kUnknownRole;
}

int OffenseBase() { return Play().offenseSide & 1 ? kSecondSideBase : kFirstSideBase; }
int DefenseBase() { return Play().offenseSide & 1 ? kFirstSideBase : kSecondSideBase; }

// Null for the ball and for out-of-range indices. Otherwise the offence or defence array is picked
// by whether the record's side is the offence this play, then indexed by slot.
PlayAssignment* AssignmentOf(const OnFieldObject& o) {
  if (o.index < 1 || o.index >= kObjectCount) return nullptr;
  auto& records = IsOffenseRecord(o) ? Playbooks().offense : Playbooks().defense;
  return &records[static_cast<size_t>(SlotOf(o))];
}

// Each record is wiped, and only its index, side flags and idle action are restored before the
// teams are placed.
void ResetObjectsForDisplay() {
  for (int i = 0; i < kObjectCount; ++i) {
    OnFieldObject& o = Obj(i);
    o = OnFieldObject{};
    o.index = static_cast<uint8_t>(i);
    SetSideFlags(o);
    o.actionTick = StartIdle;
  }
  PlaceTeamsForDisplay();
}

void SetUpObjectsForSnap() {
  PlayState& s = Play();
  const TeamPlaybook& off = OffenseBlock();
  const TeamPlaybook& def = DefenseBlock();
  // Both formations are set up from the current playbook choices before any record is rebuilt.
  PlaceOffense(off.currentFormation, off.currentSet);
  SetupDefenseForSnap(def.currentFormation, def.currentSet, def.currentPlay, off.currentFormation, off.currentSet);

  for (int i = 0; i < kObjectCount; ++i) {
    OnFieldObject& o = Obj(i);
    o = OnFieldObject{};
    o.index = static_cast<uint8_t>(i);
    // Each record owns one bit, 1 << index, and otherBits marks every other record; 23 records fit
    // in 32 bits.
    o.ownBit = 1u << i;
    o.otherBits = ~o.ownBit;
    o.contactRadius = 0xC000;
    // The ball keeps only its index, bits and contact radius: no speed, side flags or tick
    // functions.
    if (i == kBallIndex) continue;
    o.nearRadius = 5 * kYard;
    o.farRadius = 10 * kYard;
    o.topSpeed = kTopSpeedHigh;
    // Side flags come before RatingsToAttributes because AssignmentOf picks the offence or defence
    // array from them.
    SetSideFlags(o);
    o.burstTicks = 30;
    RatingsToAttributes(o);
    // RatingsToAttributes overwrites the kTopSpeedHigh default, and ratedTopSpeed keeps the
    // result. A record without an assignment keeps the default.
    o.ratedTopSpeed = o.topSpeed;
    o.actionTick = StartWait;
    o.commandTick = CommandStop;
    o.behaviourTick = BehaviourInitial;
  }

  s.sellFakeFlag = 0;
  s.penaltyId = 0;
  s.ballReleaseTick = 0;
  s.ballState = 0;
  s.zoneDefenders.fill(0);
  ClearComboBlocks();
  ClearBallClaims();

  Obj(kBallIndex).posX = s.scrimmageX;
  Obj(kBallIndex).posY = s.scrimmageY;
  s.nextSpotX = s.scrimmageX;
  s.nextSpotY = s.scrimmageY;

  // Roles are given only after every record's side flags exist, since AssignRoles reads them for
  // all 22 players.
  AssignRoles();

  s.kickerIndex = s.returnerIndex = s.receiverIndex = s.tacklerIndex = 0;
  s.returnMark = kNoMark;
  s.playEvents = 0;
  s.possessionChanged = 0;
  // -1 means no hold yet for the forward-progress watch.
  s.heldSince = -1;
  s.stallCarrier = 0;
}

void PlaceTeamsForDisplay() {
  PlayState& s = Play();
  const int sign = DirectionSign();
  const bool kick = IsKickSetUp();
  const Heading offenseHeading = s.playDirection == 1 ? 0xC000 : 0x4000;
  for (int team = 0; team < 2; ++team) {
    const bool offense = team == 0;
    const int base = offense ? OffenseBase() : DefenseBase();
    const Heading h = offense ? offenseHeading : static_cast<Heading>(offenseHeading + 0x8000);
    for (int k = 0; k < kSidePlayers; ++k) {
      OnFieldObject& o = Obj(base + k);
      Fixed x = 0;
      Fixed y = 0;
      // Kick line-ups use the fixed rows in whole yards and are not clamped. Other plays use the
      // slot's playbook spot in quarter-yards, clamped a yard inside the field. A spotX of -4 with
      // sign +1 puts the player one yard behind scrimmageX.
      if (kick) {
        const auto& row = (offense ? kKickOffenseRows : kKickDefenseRows)[static_cast<size_t>(k)];
        x = s.scrimmageX + sign * row[0] * kYard;
        y = s.scrimmageY + sign * row[1] * kYard;
      } else {
        const PlayAssignment& a = (offense ? Playbooks().offense : Playbooks().defense)[static_cast<size_t>(k)];
        x = s.scrimmageX + sign * a.spotX.Get() * kQuarterYard;
        y = s.scrimmageY + sign * a.spotY.Get() * kQuarterYard;
        ClampToField(&x, &y, kYard);
      }
      // The target equals the position, so no leg is pending right after placement.
      o.posX = o.targetX = x;
      o.posY = o.targetY = y;
      o.heading = o.desiredHeading = o.facing = h;
      o.posZ = 0;
    }
  }
}

Fixed RatedValue(int rating, int adjustment, int deduction, Fixed scale, Fixed low, Fixed high) {
  // The adjusted rating is clamped to 0..100, mapped linearly from low to high and then scaled.
  // Rating 70, adjustment 5 and deduction 10 give 65. With low 1024 and high 65536 that is 1024 +
  // 64512*65/100 = 42956 before MulFixed.
  int g = std::clamp(rating + adjustment - deduction, 0, 100);
  // The product is formed in 64 bits so that the span times the rating does not overflow int.
  Fixed v = low + static_cast<Fixed>(static_cast<int64_t>(high - low) * g / 100);
  return MulFixed(scale, v);
}

void RatingsToAttributes(OnFieldObject& o) {
  const PlayAssignment* a = AssignmentOf(o);
  // The ball, which has no assignment, keeps its attributes.
  if (a == nullptr) return;
  const PlayerRecord& p = a->player;
  int weather = Match().options[kOptionWeather];
  // An unknown weather option counts as level 0.
  if (weather < 0 || weather > 2) weather = 0;
  const Fixed general = kGeneralScale[static_cast<size_t>(weather)];
  const Fixed kicking = kKickingScale[static_cast<size_t>(weather)];
  auto rated = [&](Rating r, Fixed scale, Fixed low = kAttributeLow, Fixed high = kAttributeHigh) {
    int k = AdjustmentIndex(r);
    return RatedValue(p.RatingByte(r), p.adjustment[k], p.reduction[k], scale, low, high);
  };
  o.topSpeed = rated(Rating::kSpd, general, kTopSpeedLow, kTopSpeedHigh);
  o.handsSkill = rated(Rating::kHands, general);
  // Leg and arm use the kicking scale, while strength always uses the first general entry whatever
  // the weather.
  o.legSkill = rated(Rating::kLegStr, kicking);
  o.armSkill = rated(Rating::kArmStr, kicking);
  o.strengthSkill = rated(Rating::kStr, kGeneralScale[0]);
  o.rushSkill = rated(Rating::kRush, general);
  o.tackleSkill = rated(Rating::kTkling, general);
  o.runBlockSkill = rated(Rating::kRBlock, general);
  o.passBlockSkill = rated(Rating::kPBlock, general);
  o.quicknessSkill = rated(Rating::kQu, general);
  // blockSkill is not set here and keeps its value from the record reset.
  o.passRushSkill = rated(Rating::kPassRush, general);
}

void AssignRoles() {
  PlayState& s = Play();
  ClearReceiverList();
  s.offensePlay = OffenseBlock().currentPlay;
  // Every player record gets its role code from its slot's position byte, and any highlight from
  // an earlier set-up is cleared.
  for (int i = 1; i < kObjectCount; ++i) {
    OnFieldObject& o = Obj(i);
    o.sideFlags &= static_cast<uint8_t>(~kSideHighlighted);
    const PlayAssignment* a = AssignmentOf(o);
    // a is not null here, since i starts at 1 and stays below kObjectCount.
    o.roleCode = IsOffenseRecord(o) ? OffenseRoleCode(a->role) : DefenseRoleCode(a->role);
  }
  // Kick set-ups stop here, leaving the receiver list empty as ClearReceiverList left it.
  if (IsKickSetUp()) return;

  const int base = OffenseBase();
  int carrier = -1;
  for (int slot = 0; slot < kSidePlayers; ++slot) {
    // The carrier is the last offence slot whose script starts with kOpCarry, or -1 when none
    // does.
    if (Playbooks().offense[static_cast<size_t>(slot)].script[0] == kOpCarry) carrier = slot;
  }
  // The receiver order: slot numbers ended by one of 11 or more.
  std::array<int, kReceiverRoom> order{};
  int listed = 0;
  for (int16_t v : Playbooks().setup.receiverOrder) {
    // The order ends at the first entry outside 0..10 or when kReceiverRoom entries are filled, so
    // at most six are listed.
    if (v < 0 || v >= kSidePlayers || listed == kReceiverRoom) break;
    order[static_cast<size_t>(listed++)] = v;
  }
  auto number = [&](int slot, int n) {
    OnFieldObject& o = Obj(base + slot);
    // number replaces bits 13-15 and keeps the rest, while the other branches OR the number into
    // those bits.
    o.roleCode = static_cast<uint16_t>((o.roleCode & 0x1FFF) | (n << kReceiverNumberShift));
  };
  auto highlight = [&](int slot) { Obj(base + slot).sideFlags |= kSideHighlighted; };

  // No carrier: receivers are numbered 1, 2 and so on in listed order, and the first is
  // highlighted.
  if (carrier < 0) {
    for (int k = 0; k < listed; ++k) {
      Obj(base + order[static_cast<size_t>(k)]).roleCode |= static_cast<uint16_t>((k + 1) << kReceiverNumberShift);
    }
    if (listed > 0) highlight(order[0]);
  } else if (s.offensePlay < 60) {
    for (int k = 0; k < listed; ++k) number(order[static_cast<size_t>(k)], kIneligibleReceiver);
    number(carrier, 1);
    highlight(carrier);
  } else {
    for (int k = 0; k < listed; ++k) {
      Obj(base + order[static_cast<size_t>(k)]).roleCode |= static_cast<uint16_t>((k + 1) << kReceiverNumberShift);
    }
    // A carrier the order does not list: the first receiver stays the
    // highlighted one.
    int at = 0;
    for (int k = 0; k < listed; ++k) {
      if (order[static_cast<size_t>(k)] == carrier) at = k;
    }
    if (listed > 0) {
      highlight(order[static_cast<size_t>(at)]);
      s.receiverCursor = at;
    }
  }
  // Must visit every index through 22, because AddReceiver compacts the list only when it reaches
  // the last record.
  for (int i = 1; i < kObjectCount; ++i) AddReceiver(Obj(i));
}

void SetAnimation(OnFieldObject& o, uint8_t animationId) {
  o.animId = animationId;
  o.animFrame = 0;
  o.animEnded = 0;
}

// Staggers thinking by index: with mask 7, record 3 thinks on ticks 3, 11 and 19, and record 8 on
// ticks 0, 8 and 16.
bool IsThinkTick(const OnFieldObject& o, int mask) { return ((o.index ^ Play().playTick) & mask) == 0; }

void ClearReceiverList() {
  PlayState& s = Play();
  s.receiverCount = 0;
  s.receiverCursor = 0;
  s.receiverList.fill(0);
}

void AddReceiver(const OnFieldObject& o) {
  PlayState& s = Play();
  int n = RoleReceiverNumber(o.roleCode);
  if (n != 0 && n != kIneligibleReceiver) {
    // Receiver number n goes to entry n-1; numbers 1 to 6 fit the six entries, and 0 and 7 are
    // skipped.
    s.receiverList[static_cast<size_t>(n - 1)] = o.index;
    ++s.receiverCount;
  }
  // On the last record the list is compacted in order: [a, 0, b, 0, 0, 0] becomes [a, b, 0, 0, 0,
  // 0].
  if (o.index == kObjectCount - 1) {
    auto end = std::stable_partition(s.receiverList.begin(), s.receiverList.end(), [](uint8_t v) { return v != 0; });
    (void)end;
  }
}

namespace {
// receiverZoneCursor is left on the matching entry, on the first empty entry, or at kReceiverRoom.
int WalkReceivers(int from, uint8_t mask, uint8_t value) {
  int& cursor = Field().receiverZoneCursor;
  for (cursor = from; cursor < kReceiverRoom; ++cursor) {
    uint8_t r = Play().receiverList[static_cast<size_t>(cursor)];
    if (r == 0) break;
    // A receiver matches when its zoneCode ANDed with mask equals value.
    if ((Obj(r).zoneCode & mask) == value) return r;
  }
  return 0;
}
}  // namespace

int FirstReceiverInZone(uint8_t mask, uint8_t value) { return WalkReceivers(0, mask, value); }
int NextReceiverInZone(uint8_t mask, uint8_t value) { return WalkReceivers(Field().receiverZoneCursor, mask, value); }

void UpdateZoneCode(OnFieldObject& o) {
  // Only offence players with a receiver number update, and only on their think ticks.
  if (o.IsDefence() || RoleReceiverNumber(o.roleCode) == 0 || !IsThinkTick(o, 7)) return;
  const PlayState& s = Play();
  Fixed dx = o.posX - s.scrimmageX;
  Fixed dy = o.posY - s.scrimmageY;
  // Bit 0x80 gives the side of the scrimmage spot. Bits 0x40 to 0x08 build up as the lateral
  // distance passes 8, 9, 13 and 16 yards.
  uint8_t code = dy > 0 ? 0x80 : 0;
  Fixed d = AbsValue(dy);
  if (d > 8 * kYard) code |= 0x40;
  if (d > 9 * kYard) code |= 0x20;
  if (d > 13 * kYard) code |= 0x10;
  if (d > 16 * kYard) code |= 0x08;
  // For a play toward -x, dx is mirrored and the side bit flipped. Example, direction 0: 10 yards
  // to the -y side and 5 yards downfield give 0x40|0x20|0x02 = 0x62.
  if (s.playDirection == 1) {
    dx = -dx;
    code ^= 0x80;
  }
  if (dx > 2 * kYard) code |= 0x02;
  if (dx > 16 * kYard) code |= 0x01;
  o.zoneCode = code;
}

void AddZoneDefender(const OnFieldObject& o) {
  auto& list = Play().zoneDefenders;
  // The last entry is kept for the end mark, so at most kZoneDefenderRoom - 1 defenders are
  // listed. A duplicate or a full list changes nothing.
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    if (list[i] == o.index) return;
    if (list[i] == 0) {
      list[i] = o.index;
      list[i + 1] = 0;
      return;
    }
  }
}

namespace {
int WalkZoneDefenders(int from, uint8_t bits) {
  int& cursor = Field().zoneDefenderCursor;
  const auto& list = Play().zoneDefenders;
  for (cursor = from; cursor < kZoneDefenderRoom; ++cursor) {
    uint8_t d = list[static_cast<size_t>(cursor)];
    if (d == 0) break;
    // A defender matches when the given bits masked by his zoneMask equal his zoneCode. The cursor
    // then moves past him, so NextZoneDefender continues after him.
    if ((Obj(d).zoneMask & bits) == Obj(d).zoneCode) {
      ++cursor;
      return d;
    }
  }
  return 0;
}
}  // namespace

int FirstZoneDefender(uint8_t bits) { return WalkZoneDefenders(0, bits); }
int NextZoneDefender(uint8_t bits) { return WalkZoneDefenders(Field().zoneDefenderCursor, bits); }

void ClearComboBlocks() { Play().comboBlocks.fill(ComboBlockRecord{}); }

int ComboBlockOf(int index) {
  const auto& blocks = Play().comboBlocks;
  for (int i = 0; i < static_cast<int>(blocks.size()); ++i) {
    // A record with defender 0 is free, so ComboBlockOf(0) finds the first free record; -1 means
    // none.
    if (blocks[static_cast<size_t>(i)].defender == index) return i;
  }
  return -1;
}

void ClearBallClaims() {
  BehaviourStatics& b = Field().behaviour;
  b.offenseBallClaim = 0;
  b.defenseBallClaim = 0;
  b.ballChasers = 0;
}

namespace {
int ScanRoles(bool skipHumans) {
  RoleScan& scan = Field().roleScan;
  while (scan.count > 0) {
    // Each record examined uses up one of count, matching or not. position already points past a
    // match, so FindNextRole continues after it.
    int r = scan.position++;
    --scan.count;
    // Indices outside the player records are skipped but still use up count.
    if (r < 1 || r >= kObjectCount) continue;
    const OnFieldObject& o = Obj(r);
    // FindNextFreeRole skips records flagged kSideHuman.
    if (skipHumans && o.IsHuman()) continue;
    if ((o.roleCode & scan.mask) == scan.match) return r;
  }
  return 0;
}
}  // namespace

int FindRoleFrom(uint16_t match, uint16_t mask, int first, int count) {
  // Starts a new scan and discards any earlier one; the Next calls continue whichever scan was
  // started last.
  Field().roleScan = RoleScan{first, count, match, mask};
  return ScanRoles(false);
}
int FindNextRole() { return ScanRoles(false); }
int FindNextFreeRole() { return ScanRoles(true); }
int FindOffenseRole(uint16_t match, uint16_t mask) { return FindRoleFrom(match, mask, OffenseBase(), kSidePlayers); }
int FindDefenseRole(uint16_t match, uint16_t mask) { return FindRoleFrom(match, mask, DefenseBase(), kSidePlayers); }
int FindRole(uint16_t match, uint16_t mask) {
  // The class bits of match pick the side: classes below kFirstDefensiveClass search the offence's
  // 11 records, and the rest search the defence's.
  return (match & kRoleClassMask) < kFirstDefensiveClass ? FindOffenseRole(match, mask) : FindDefenseRole(match, mask);
}

}  // namespace hm
