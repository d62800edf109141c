/*
 * Tests how the on-field records are built from the match tables: side bits, placement from
 * playbook spots, rated attributes scaled by the weather, role and receiver assignment, zone
 * codes, staggered think ticks, zone-defender and receiver-zone walks, role searches, combo
 * blocks, and the snap set-up. Several searches keep a cursor between calls, so a First or Find
 * call must come before the matching Next call. AssignRolesTest gives offence slots 0-10 their
 * roles; slot k becomes record k + 1.
 */
#include "field/on_field.h"

#include <gtest/gtest.h>

#include "field/behaviour.h"
#include "field/movement_commands.h"
#include "league/league_records.h"
#include "tests/field/field_fixture.h"

namespace hm {
namespace {

using OnFieldTest = FieldTest;

TEST_F(OnFieldTest, SideBitsFollowTheRecordAndTheOffence) {
  struct Case {
    uint8_t offenseSide;
    int index;
    bool second, defence;
  };
  // With offenseSide 0, records 12-22 are the second side and the defence. With offenseSide 1,
  // records 12-22 are still the second side, but the defence is records 1-11.
  const Case cases[] = {
      {0, 5, false, false}, {0, 12, true, true}, {1, 5, false, true}, {1, 12, true, false}, {1, 22, true, false},
  };
  for (const Case& c : cases) {
    Play().offenseSide = c.offenseSide;
    ResetObjectsForDisplay();
    const OnFieldObject& o = Obj(c.index);
    EXPECT_EQ(o.index, c.index);
    EXPECT_EQ(o.IsSecondSide(), c.second) << int(c.offenseSide) << "/" << c.index;
    EXPECT_EQ(o.IsDefence(), c.defence) << int(c.offenseSide) << "/" << c.index;
    EXPECT_NE(o.actionTick, nullptr);
  }
}

// Spots are in quarter yards: 400 is 100 yd. With playDirection 1 they are mirrored. Worked
// example: spot (-20, 8) is (-5 yd, +2 yd), which becomes (+5 yd, -2 yd) from the scrimmage at 10
// yd, giving (15 yd, -2 yd).
TEST_F(OnFieldTest, TeamsArePlacedFromTheirSpotsMirroredAndClamped) {
  PlayState& s = Play();
  s.scrimmageX = 10 * kYard;
  s.scrimmageY = 0;
  s.playDirection = 1;
  Playbooks().offense[0].spotX = -20;
  Playbooks().offense[0].spotY = 8;
  Playbooks().defense[3].spotX = 400;  // 100 yd: past the end line
  PlaceTeamsForDisplay();
  const OnFieldObject& off = Obj(1);
  EXPECT_EQ(off.posX, 15 * kYard);
  EXPECT_EQ(off.posY, -2 * kYard);
  EXPECT_EQ(off.targetX, off.posX);
  EXPECT_EQ(off.facing, 0xC000);
  // The offence faces 0xC000 and the first defender heads 0x4000, so the two sides face each
  // other.
  EXPECT_EQ(Obj(12).heading, 0x4000);
  // Toward -x the spot 100 yd deep lies at -90: pulled to a yard inside.
  EXPECT_EQ(Obj(15).posX, -kEndLineX + kYard);

  // A kick line-up ignores the spots.
  s.playDirection = 0;
  s.playResult.Set(kResultKickOff.byte, kResultKickOff.bit);
  PlaceTeamsForDisplay();
  EXPECT_EQ(Obj(1).posX, 5 * kYard);
  EXPECT_EQ(Obj(1).posY, -24 * kYard);
  EXPECT_EQ(Obj(22).posX, 72 * kYard);  // kick rows are not clamped
  EXPECT_EQ(Obj(22).posY, 7 * kYard);
}

TEST_F(OnFieldTest, RatedValueClampsTheRatingAndScales) {
  struct Case {
    int rating, adjustment, deduction;
    Fixed scale, low, high, want;
  };
  // Worked example: rating 50 sits halfway from 1024 to 65536, giving 1024 + 64512 / 2 = 33280. A
  // scale of 58982 then gives 29951. Ratings past 100 or below 0 are clamped first, so the results
  // are 11263 or 3754, and 3754 scaled by 52429 gives 3003.
  const Case cases[] = {
      {100, 10, 0, 65536, 3754, 11263, 11263},    // held at 100
      {100, 0, 120, 65536, 3754, 11263, 3754},    // held at 0
      {100, 0, 120, 52429, 3754, 11263, 3003},    // snow scale on the low end
      {50, 0, 0, 65536, 1024, 65536, 33280},
      {50, 0, 0, 58982, 1024, 65536, 29951},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RatedValue(c.rating, c.adjustment, c.deduction, c.scale, c.low, c.high), c.want)
        << c.rating << " " << c.adjustment << " " << c.deduction << " " << c.scale;
  }
}

TEST_F(OnFieldTest, SnowShrinksEveryAttributeButStrength) {
  PlayerRecord& p = Playbooks().offense[0].player;
  for (auto& r : p.ratings) r = 80;
  NumberRecords();
  OnFieldObject fair = Obj(1);
  RatingsToAttributes(fair);
  // Weather option 2 is the snow case. Speed, hands and the listed skills shrink by 52429, arm and
  // leg by 58982, and strength stays the same.
  Match().options[kOptionWeather] = 2;
  OnFieldObject snow = Obj(1);
  RatingsToAttributes(snow);
  EXPECT_EQ(snow.strengthSkill, fair.strengthSkill);
  EXPECT_EQ(snow.topSpeed, MulFixed(52429, fair.topSpeed));
  EXPECT_EQ(snow.handsSkill, MulFixed(52429, fair.handsSkill));
  EXPECT_EQ(snow.armSkill, MulFixed(58982, fair.armSkill));
  EXPECT_EQ(snow.legSkill, MulFixed(58982, fair.legSkill));
  for (Fixed v : {snow.rushSkill, snow.tackleSkill, snow.runBlockSkill, snow.passBlockSkill, snow.quicknessSkill,
                  snow.passRushSkill}) {
    // With every rating at 80, these skills are expected to match the hands value once scaled.
    EXPECT_EQ(v, MulFixed(52429, fair.handsSkill));
  }
}

class AssignRolesTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    NumberRecords();
    // A quarterback, backs and receivers; the order lists slots 6-10.
    const uint8_t roles[kSidePlayers] = {0, 0, 0, 0, 0, 5, 6, 7, 8, 9, 4};
    for (int k = 0; k < kSidePlayers; ++k) {
      Playbooks().offense[static_cast<size_t>(k)].role = roles[k];
      Playbooks().offense[static_cast<size_t>(k)].script[0] = kScriptEndByte;
    }
    Playbooks().setup.receiverOrder = {6, 7, 8, 9, 10, 255};
  }
  // Sets the current play of side 0, the offence in these cases.
  void Call(int play) { Playbooks().sides[0].currentPlay = static_cast<int16_t>(play); }
  static std::vector<int> Receivers() {
    const PlayState& s = Play();
    // Copies only the first receiverCount entries, so stale entries past the count are ignored.
    return std::vector<int>(s.receiverList.begin(), s.receiverList.begin() + s.receiverCount);
  }
  static std::vector<int> Highlighted() {
    std::vector<int> v;
    for (int i = 1; i < kObjectCount; ++i) {
      if (Obj(i).sideFlags & kSideHighlighted) v.push_back(i);
    }
    return v;
  }
};

TEST_F(AssignRolesTest, ReceiversByTheOrderAndTheDesignatedCarrier) {
  struct Case {
    const char* what;
    int play;
    int carrierSlot;  // -1: none
    std::vector<int> receivers;
    std::vector<int> highlighted;
    int cursor;
  };
  // A run with a designated carrier in slot 2 lists only record 3. A pass lists records 7-11. When
  // the carrier is in slot 8 (record 9), record 9 is highlighted and the cursor is 2, its place in
  // the list.
  const Case cases[] = {
      {"pass, no carrier", 70, -1, {7, 8, 9, 10, 11}, {7}, 0},
      {"run, designated carrier", 10, 2, {3}, {3}, 0},
      {"pass, carrier listed", 70, 8, {7, 8, 9, 10, 11}, {9}, 2},
      // Not in the order: the first receiver stays highlighted.
      {"pass, carrier not listed", 70, 1, {7, 8, 9, 10, 11}, {7}, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Call(c.play);
    if (c.carrierSlot >= 0) Playbooks().offense[static_cast<size_t>(c.carrierSlot)].script[0] = kOpCarry;
    AssignRoles();
    EXPECT_EQ(Receivers(), c.receivers) << c.what;
    EXPECT_EQ(Highlighted(), c.highlighted) << c.what;
    EXPECT_EQ(Play().receiverCursor, c.cursor) << c.what;
    EXPECT_EQ(Play().offensePlay, c.play);
  }
}

TEST_F(AssignRolesTest, KickSetUpHasNoReceiversAndUnknownPositionsAreIneligible) {
  Call(70);
  // With the safety-kick result set there are no receivers and nobody is highlighted, even though
  // a pass is called.
  Play().playResult.Set(kResultSafetyKick.byte, kResultSafetyKick.bit);
  AssignRoles();
  EXPECT_EQ(Play().receiverCount, 0);
  EXPECT_TRUE(Highlighted().empty());

  SetUp();
  // Role 200 makes record 8 ineligible and drops it from the receiver list. Defence slot 4 is
  // record 16.
  Playbooks().offense[7].role = 200;
  Playbooks().defense[4].role = 26;
  AssignRoles();
  EXPECT_EQ(RoleReceiverNumber(Obj(8).roleCode), kIneligibleReceiver);
  EXPECT_EQ(RoleReceiverNumber(Obj(16).roleCode), kIneligibleReceiver);
  EXPECT_EQ(Receivers(), (std::vector<int>{7, 9, 10, 11}));
  // The quarterback's table code.
  EXPECT_EQ(Obj(6).roleCode, 0x0050);
  EXPECT_EQ(FindRole(0x0050, 0xFFFF), 6);
}

TEST_F(OnFieldTest, ZoneCodeOfAReceiver) {
  NumberRecords();
  struct Case {
    uint8_t direction;
    Fixed dx, dy;
    uint8_t want;
  };
  // The second case mirrors the first for a drive toward -x and expects the same code. A receiver
  // 3 yd behind, on y = 0, gets code 0.
  const Case cases[] = {
      {0, 17 * kYard, 10 * kYard, 0xE3},
      {1, -17 * kYard, -10 * kYard, 0xE3},  // the same spot of a drive toward -x
      {0, 1 * kYard, -20 * kYard, 0x78},
      {0, -3 * kYard, 0, 0x00},
  };
  OnFieldObject& r = Obj(8);
  r.roleCode = 0x2070;
  for (const Case& c : cases) {
    Play().playDirection = c.direction;
    Play().playTick = 8;  // record 8's think tick
    r.posX = c.dx;
    r.posY = c.dy;
    UpdateZoneCode(r);
    EXPECT_EQ(r.zoneCode, c.want) << int(c.direction) << " " << c.dx << " " << c.dy;
  }
  // Off its think tick, or without a receiver number, nothing changes.
  r.zoneCode = 0x55;
  Play().playTick = 9;
  UpdateZoneCode(r);
  EXPECT_EQ(r.zoneCode, 0x55);
  Play().playTick = 8;
  // Role 0x2070 carries a receiver number. Role 0x0070 has none, so the zone code stays at 0x55.
  r.roleCode = 0x0070;
  UpdateZoneCode(r);
  EXPECT_EQ(r.zoneCode, 0x55);
}

TEST_F(OnFieldTest, ThinkTicksAreStaggeredByIndex) {
  NumberRecords();
  std::vector<int> ticks;
  for (int t = 0; t < 24; ++t) {
    Play().playTick = t;
    if (IsThinkTick(Obj(5), 7)) ticks.push_back(t);
  }
  // Record 5 thinks whenever the tick masked by 7 equals 5: ticks 5, 13 and 21. With mask 31, tick
  // 37 also qualifies, because 37 & 31 = 5.
  EXPECT_EQ(ticks, (std::vector<int>{5, 13, 21}));
  Play().playTick = 37;
  EXPECT_TRUE(IsThinkTick(Obj(5), 31));
}

TEST_F(OnFieldTest, ZoneDefendersHoldAWholeSide) {
  NumberRecords();
  for (int i = 12; i <= 22; ++i) {
    Obj(i).zoneMask = 0x80;
    Obj(i).zoneCode = i % 2 ? 0x80 : 0;
    AddZoneDefender(Obj(i));
    // Adding the same defender twice stores it once, so the eleven defenders fill entries 0-10 and
    // entry 11 stays 0.
    AddZoneDefender(Obj(i));  // once only
  }
  const auto& list = Play().zoneDefenders;
  EXPECT_EQ(list[10], 22);
  EXPECT_EQ(list[11], 0);
  std::vector<int> walked;
  // Only the odd-numbered records carry zone code 0x80, so the walk finds 13, 15, 17, 19 and 21
  // and returns 0 at the end.
  for (int d = FirstZoneDefender(0x80); d != 0; d = NextZoneDefender(0x80)) walked.push_back(d);
  EXPECT_EQ(walked, (std::vector<int>{13, 15, 17, 19, 21}));
}

TEST_F(OnFieldTest, ReceiverZoneWalkStaysOnItsFind) {
  NumberRecords();
  Play().receiverList = {7, 8, 9, 0, 0, 0};
  Obj(7).zoneCode = 0x02;
  Obj(8).zoneCode = 0x82;
  Obj(9).zoneCode = 0x83;
  // Record 8's code 0x82 matches the 0x80 mask first, and Next returns 8 again. Record 9's 0x83
  // matches 0x01. No receiver has bit 0x10, so the result is 0.
  EXPECT_EQ(FirstReceiverInZone(0x80, 0x80), 8);
  EXPECT_EQ(NextReceiverInZone(0x80, 0x80), 8);
  EXPECT_EQ(FirstReceiverInZone(0x01, 0x01), 9);
  EXPECT_EQ(FirstReceiverInZone(0x10, 0x10), 0);
}

TEST_F(OnFieldTest, SearchesAndComboBlocks) {
  NumberRecords(1);
  Obj(14).roleCode = 0x0090;
  Obj(18).roleCode = 0x0090;
  Obj(18).sideFlags |= kSideHuman;
  Obj(3).roleCode = 0xE0F0;
  // FindRole starts a search that FindNextRole continues: 14, then 18, then 0 when none are left.
  EXPECT_EQ(FindRole(0x90, 0xFF), 14);
  EXPECT_EQ(FindNextRole(), 18);
  EXPECT_EQ(FindNextRole(), 0);
  FindRoleFrom(0x90, 0xFF, 12, 11);
  EXPECT_EQ(FindNextFreeRole(), 0);  // 18 is the human's
  EXPECT_EQ(FindRole(0xF0, 0xF0), 3);  // a defensive class looks at the defence

  // ComboBlockOf gives the combo-block slot whose defender is the given record, or -1. Clearing
  // the blocks removes the match.
  Play().comboBlocks[1].defender = 17;
  EXPECT_EQ(ComboBlockOf(17), 1);
  EXPECT_EQ(ComboBlockOf(16), -1);
  ClearComboBlocks();
  EXPECT_EQ(ComboBlockOf(17), -1);
}

TEST_F(OnFieldTest, SnapSetUpRebuildsEveryRecord) {
  Play().scrimmageX = -20 * kYard;
  Play().scrimmageY = kYard;
  Play().playResult.Set(kResultKickOff.byte, kResultKickOff.bit);
  // The stale position, zone list entry and ball claim are set so the test can see the set-up
  // overwrite each of them.
  Obj(4).posX = 99;
  Play().zoneDefenders[0] = 15;
  Field().behaviour.offenseBallClaim = 3;
  SetUpObjectsForSnap();
  const OnFieldObject& ball = Obj(0);
  EXPECT_EQ(ball.posX, -20 * kYard);
  EXPECT_EQ(ball.ownBit, 1u);
  EXPECT_EQ(ball.commandTick, nullptr);
  const OnFieldObject& p = Obj(4);
  EXPECT_EQ(p.posX, 0);
  // Each record's own bit is 1 shifted by its index, and otherBits is its complement. The ball, as
  // record 0, gets bit 1.
  EXPECT_EQ(p.ownBit, 1u << 4);
  EXPECT_EQ(p.otherBits, ~(1u << 4));
  EXPECT_EQ(p.contactRadius, 0xC000);
  EXPECT_EQ(p.farRadius, 10 * kYard);
  EXPECT_EQ(p.burstTicks, 30);
  EXPECT_EQ(p.topSpeed, p.ratedTopSpeed);
  EXPECT_EQ(p.commandTick, &CommandStop);
  EXPECT_EQ(p.behaviourTick, &BehaviourInitial);
  EXPECT_EQ(Play().nextSpotY, kYard);
  EXPECT_EQ(Play().zoneDefenders[0], 0);
  EXPECT_EQ(Field().behaviour.offenseBallClaim, 0);
  EXPECT_EQ(Play().returnMark, kNoMark);
  // The behaviour it starts with gives way to the idle one.
  OnFieldObject& q = Obj(4);
  // A single behaviour step swaps the initial behaviour for the idle one.
  RunBehaviour(q);
  EXPECT_EQ(q.behaviourTick, &BehaviourIdle);
}

}  // namespace
}  // namespace hm
