/*
 * Keeps the one field seed in a file-local record; every draw advances it through NextFieldSeed,
 * so the sequence depends only on the seed and the number of draws.
 */
#include "field/field_random.h"

namespace hm {

namespace {
FieldRandomState g_field_random;
}  // namespace

FieldRandomState& FieldRandomGlobals() { return g_field_random; }

void SetFieldSeed(uint16_t seed) { g_field_random.fieldSeed = seed; }

uint16_t NextFieldSeed() {
  g_field_random.fieldSeed = static_cast<uint16_t>(g_field_random.fieldSeed * 8421u + 1u);
  return g_field_random.fieldSeed;
}

int FieldRandom(int n) {
  if (n <= 0) return 0;
  return NextFieldSeed() % n;
}

}  // namespace hm
