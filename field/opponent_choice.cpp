/*
 * Picks an opponent for a player and bends its heading around nearby players, reading only the
 * pair cache's headings and distances and the records' masks. PickOpponent narrows a record mask
 * to the other side and passes it to PickInCone. PickInCone scores each unclaimed candidate with
 * ScoreConeCandidate, and PickOpponent then records and claims the winner. SteerAroundObstacles
 * folds each masked record into an ObstacleScan through GatherObstacle, turns the goal heading one
 * step away from the nearer side, and lets the sideline checks veto that turn.
 */
#include "field/opponent_choice.h"

#include <algorithm>

#include "field/fixed_math.h"
#include "field/pair_cache.h"

namespace hm {

namespace {
constexpr uint32_t kFirstSideMask = 0xFFE;
constexpr uint32_t kSecondSideMask = 0x7FF000;
constexpr Fixed kCloseObstacle = 2 * kYard;

bool Blocked(const OnFieldObject& o) { return (o.engageFlags & kEngageBlocked) != 0; }

// The weighted distance of an obstacle at angle a off the goal heading.
Fixed WeighByAngle(Fixed d, Heading a) {
  // Each halving makes an obstacle nearer the goal heading count as closer: 4 yd at 0x1000 weighs
  // 1 yd, at 0x4000 2 yd, at 0x7000 4 yd.
  if (a < 0x6000) d /= 2;
  if (a < 0x2000) d /= 2;
  return d;
}

bool TowardPlusY(Heading h) { return h >= 0x4000 && h < 0xC000; }
}  // namespace

int PickOpponent(OnFieldObject& p, uint32_t mask, uint32_t preference, int cone) {
  if (p.IsSecondSide()) {
    mask &= kFirstSideMask;
    // Preference slots 0-10 shift onto record bits 1-11 here, or onto bits 12-22 below, so they
    // line up with the side left in the mask.
    preference <<= 1;
  } else {
    mask &= kSecondSideMask;
    preference <<= 12;
  }
  if (mask == 0) return 0;
  if ((mask & preference) != 0) mask &= preference;
  const int t = PickInCone(p, mask, cone);
  if (t == 0) return 0;
  p.assignTarget = static_cast<uint8_t>(t);
  OnFieldObject& target = Obj(t);
  if (target.claimedBy == 0) target.claimedBy = p.index;
  return t;
}

int PickNearOpponent(OnFieldObject& p, uint32_t preference, int cone) {
  return PickOpponent(p, p.nearbyMask, preference, cone);
}

int PickFarOpponent(OnFieldObject& p, uint32_t preference, int cone) {
  return PickOpponent(p, p.farMask, preference, cone);
}

int PickInCone(const OnFieldObject& p, uint32_t mask, int cone) {
  int32_t best = kNoConeScore;
  int bestIndex = 0;
  // The loop stops once no higher bit is left. The strict < keeps the lowest index on ties and
  // never picks a kNoConeScore candidate, so 0 means none was found.
  for (int i = 1; i < kObjectCount && (mask >> i) != 0; ++i) {
    if ((mask & (1u << i)) == 0) continue;
    const OnFieldObject& c = Obj(i);
    if (c.claimedBy != 0 || i == p.index) continue;
    const int32_t score = ScoreConeCandidate(p, c, p.assignHeading, cone);
    if (score < best) {
      best = score;
      bestIndex = i;
    }
  }
  return bestIndex;
}

int32_t ScoreConeCandidate(const OnFieldObject& p, const OnFieldObject& c, Heading centre, int cone) {
  if (cone == 0) cone = Play().playTick < kLateConeTick ? kEarlyCone : kLateCone;
  if (Blocked(c)) return kNoConeScore;
  Heading h = 0;
  Fixed d = 0;
  PairHeadingDistance(p.index, c.index, &h, &d);
  if (c.IsHuman()) d /= 2;
  const Heading a = AbsAngle(static_cast<Heading>(h - centre));
  if (a > cone) return kNoConeScore;
  // The angle dominates: 0x1000 off the centre costs 65536, as much as a distance of 32768.
  return 16 * static_cast<int32_t>(a) + 2 * d;
}

void GatherObstacle(const OnFieldObject& p, const OnFieldObject& o, ObstacleScan& scan) {
  Heading h = 0;
  Fixed d = 0;
  PairHeadingDistance(p.index, o.index, &h, &d);
  const Heading r = static_cast<Heading>(h - p.goalHeading);
  // This makes sixteen sectors of 0x1000 each; bits 0 and 15 are the two touching the goal
  // heading.
  scan.sectors |= 1u << (r >> 12);
  // While p blocks or is blocked, a record closer than 2 yd and within 0x3000 of the goal heading
  // counts at its raw distance, whichever side it is on. Otherwise it falls through to the
  // opponent test.
  if (d < kCloseObstacle && (p.engageFlags & (kEngageBlocking | kEngageBlocked)) != 0) {
    if (r >= 0x8000) {
      if (AbsAngle(r) < 0x3000 && d < scan.negMin) {
        scan.negMin = d;
        return;
      }
    } else if (r < 0x3000 && d < scan.posMin) {
      scan.posMin = d;
      return;
    }
  }
  if (o.IsSecondSide() == p.IsSecondSide()) return;
  // A blocked opponent counts as six times as far away.
  if (Blocked(o)) d *= 6;
  if (r >= 0x8000) {
    scan.negMin = std::min(scan.negMin, WeighByAngle(d, AbsAngle(r)));
  } else {
    scan.posMin = std::min(scan.posMin, WeighByAngle(d, r));
  }
}

void SteerAroundObstacles(OnFieldObject& p, uint32_t mask, Heading step) {
  if ((mask & ~1u) == 0) {
    p.desiredHeading = p.goalHeading;
    return;
  }
  ObstacleScan scan;
  for (int i = 1; i < kObjectCount; ++i) {
    if ((mask & (1u << i)) != 0 && i != p.index) GatherObstacle(p, Obj(i), scan);
  }
  const uint32_t ahead = scan.sectors & 0x8001;
  // Equal minimums include the case where nothing set either side, leaving both at 100 yd.
  if (scan.negMin == scan.posMin && (ahead == 0 || ahead == 0x8001)) {
    p.desiredHeading = p.goalHeading;
    return;
  }
  // The turn goes away from the side with the nearer weighted obstacle. On a tie, an occupied
  // sector 0 sends it negative, and sector 15 alone sends it positive.
  const bool turnNegative = scan.negMin > scan.posMin || (scan.negMin == scan.posMin && (scan.sectors & 1) != 0);
  const Heading turned = static_cast<Heading>(turnNegative ? p.goalHeading - step : p.goalHeading + step);
  if (RefuseTurnNearSideline(p, turned)) return;
  // A turn more than 0x5000 from the current desired heading is not taken. The heading is then
  // reset to the goal only when it has drifted past 0x4001; otherwise it is left as it was.
  if (AbsAngle(static_cast<Heading>(turned - p.desiredHeading)) < 0x5000) {
    p.desiredHeading = turned;
  } else if (AbsAngle(static_cast<Heading>(p.desiredHeading - p.goalHeading)) > 0x4001) {
    p.desiredHeading = p.goalHeading;
  }
}

bool RefuseTurnHigh(OnFieldObject& p, Heading h) {
  if (!TowardPlusY(h) || p.posY <= kSidelineTurnLimit) return false;
  p.desiredHeading = p.goalHeading;
  return true;
}

bool RefuseTurnLow(OnFieldObject& p, Heading h) {
  if (TowardPlusY(h) || p.posY >= -kSidelineTurnLimit) return false;
  p.desiredHeading = p.goalHeading;
  return true;
}

bool RefuseTurnNearSideline(OnFieldObject& p, Heading h) {
  // The refusals treat headings from 0x4000 up to 0xC000 as moving toward positive posY, and the
  // rest as moving toward negative posY.
  if (TowardPlusY(h)) return RefuseTurnHigh(p, h);
  return RefuseTurnLow(p, h);
}

}  // namespace hm
