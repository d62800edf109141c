/*
 * Keeps a packed triangle of heading and distance for every pair of records, recomputing each pair
 * only when its own countdown runs out. BuildPairRows must run before the others, because
 * PairIndex and UpdatePairCache both rely on its row starts matching the loop order.
 * UpdatePairCache, run once per tick, refreshes due pairs, sets their next interval and updates
 * the near, far and contact masks. The accessors turn the stored lower-to-higher heading by a half
 * turn when asked in the other order.
 */
#include "field/pair_cache.h"

#include <algorithm>

#include "field/field_hooks.h"

namespace hm {

namespace {

bool ValidIndex(int i) { return i >= 0 && i < kObjectCount; }

}  // namespace

void BuildPairRows() {
  PairCache& c = Field().pairs;
  int32_t sum = 0;
  for (int i = 0; i < kObjectCount - 1; ++i) {
    // Row i holds pairs (i, i+1) to (i, N-1), with N being kObjectCount: row 0 starts at 0, row 1
    // at N-1 and row 2 at 2N-3.
    c.rowStart[static_cast<size_t>(i)] = sum;
    sum += kObjectCount - 1 - i;
  }
}

// A countdown of 1 makes the next update refresh the pair; a 0 would wrap to 255 on decrement and
// stall it.
void RefreshAllPairs() { Field().pairs.countdown.fill(1); }

void RefreshBallPairs() {
  auto& countdown = Field().pairs.countdown;
  // The first kObjectCount entries include every pair of record 0.
  std::fill(countdown.begin(), countdown.begin() + kObjectCount, uint8_t{1});
}

int PairRefreshInterval(bool withBall, Fixed distance) {
  // Distance is taken in units of 65536 and clamped to 0-31; at 10 units, a ball pair waits 9
  // ticks and a player pair 20.
  int d = std::clamp(distance >> 16, 0, 31);
  if (withBall) return d <= 1 ? 1 : d <= 3 ? 2 : d - 1;
  return d <= 1 ? 1 : d == 2 ? 3 : 2 * d;
}

void UpdateContactMasks(OnFieldObject& a, OnFieldObject& b, Fixed d) {
  auto look = [d](OnFieldObject& from, const OnFieldObject& to) {
    // Each record uses its own radii, so a's and b's masks can disagree about the same pair.
    if (d < from.farRadius) {
      from.farMask |= to.ownBit;
      if (d < from.nearRadius) {
        from.nearbyMask |= to.ownBit;
      } else {
        from.nearbyMask &= to.otherBits;
      }
    } else {
      from.nearbyMask &= to.otherBits;
      from.farMask &= to.otherBits;
    }
  };
  look(a, b);
  look(b, a);
  // Contact is symmetric and strict: radii that exactly touch do not count.
  if (a.contactRadius + b.contactRadius > d) {
    a.contactMask |= b.ownBit;
    b.contactMask |= a.ownBit;
  } else {
    a.contactMask &= b.otherBits;
    b.contactMask &= a.otherBits;
  }
}

void UpdatePairCache() {
  FieldTables& f = Field();
  PairCache& c = f.pairs;
  const uint8_t tickByte = static_cast<uint8_t>(f.play.playTick & 0xFF);
  size_t i = 0;
  for (int a = 0; a < kObjectCount - 1; ++a) {
    OnFieldObject& oa = f.objects[static_cast<size_t>(a)];
    for (int b = a + 1; b < kObjectCount; ++b, ++i) {
      // i advances for every pair, due or not, so it keeps matching PairIndex.
      if (--c.countdown[i] != 0) continue;
      OnFieldObject& ob = f.objects[static_cast<size_t>(b)];
      ToPolar(ob.posX - oa.posX, ob.posY - oa.posY, &c.heading[i], &c.distance[i]);
      ++f.polarCalls;
      UpdateContactMasks(oa, ob, c.distance[i]);
      // The ball interval applies only when the ball is the lower index a of the pair.
      c.countdown[i] = static_cast<uint8_t>(PairRefreshInterval(a == kBallIndex, c.distance[i]));
      c.lastRefresh[i] = tickByte;
    }
  }
}

int PairIndex(int a, int b) {
  if (a == b || !ValidIndex(a) || !ValidIndex(b)) return -1;
  const int lo = std::min(a, b);
  const int hi = std::max(a, b);
  return Field().pairs.rowStart[static_cast<size_t>(lo)] + hi - lo - 1;
}

void PairHeadingDistance(int a, int b, Heading* heading, Fixed* distance) {
  const int i = PairIndex(a, b);
  // The cached heading points from the lower index to the higher; asked from higher to lower, it
  // is turned by 0x8000. An invalid pair leaves both outputs as the caller set them.
  if (i < 0) return;
  const PairCache& c = Field().pairs;
  *heading = static_cast<Heading>(c.heading[static_cast<size_t>(i)] + (a > b ? 0x8000 : 0));
  *distance = c.distance[static_cast<size_t>(i)];
}
void ObjectsHeadingDistance(const OnFieldObject& a, const OnFieldObject& b, Heading* heading, Fixed* distance) {
  PairHeadingDistance(a.index, b.index, heading, distance);
}

Heading PairHeading(int a, int b) {
  Heading h = 0xFFFF;
  Fixed d = 0;
  PairHeadingDistance(a, b, &h, &d);
  return h;
}
Heading HeadingToIndex(const OnFieldObject& a, int b) { return PairHeading(a.index, b); }
Heading HeadingBetweenObjects(const OnFieldObject& a, const OnFieldObject& b) { return PairHeading(a.index, b.index); }

Fixed PairDistance(int a, int b) {
  const int i = PairIndex(a, b);
  return i < 0 ? 0 : Field().pairs.distance[static_cast<size_t>(i)];
}
Fixed DistanceToIndex(const OnFieldObject& a, int b) { return PairDistance(a.index, b); }
Fixed DistanceBetweenObjects(const OnFieldObject& a, const OnFieldObject& b) { return PairDistance(a.index, b.index); }

int PairLastRefresh(const OnFieldObject& a, const OnFieldObject& b) {
  const int i = PairIndex(a.index, b.index);
  return i < 0 ? -1 : Field().pairs.lastRefresh[static_cast<size_t>(i)];
}
void SetPairLastRefresh(const OnFieldObject& a, const OnFieldObject& b, int value) {
  const int i = PairIndex(a.index, b.index);
  if (i >= 0) Field().pairs.lastRefresh[static_cast<size_t>(i)] = static_cast<uint8_t>(value);
}

void ResolveContacts(OnFieldObject& o) {
  // Only higher indices are checked, so a pair in contact is resolved once, when the lower
  // record's pass runs.
  for (int b = o.index + 1; b < kObjectCount; ++b) {
    if (o.contactMask & (1u << b)) PairContact(o, Obj(b));
  }
}

void SetPlayingBall(OnFieldObject& p) { p.engageFlags |= kEngagePlayingBall; }
void ClearPlayingBall(OnFieldObject& p) { p.engageFlags &= static_cast<uint8_t>(~kEngagePlayingBall); }

}  // namespace hm
