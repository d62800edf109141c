// The on-field random generator: a 16-bit linear congruence,
// seed = seed * 8421 + 1 (mod 65536). Its seed runs on from play to play and
// from match to match; nothing on the field resets it.
#pragma once

#include <cstdint>

namespace hm {

struct FieldRandomState {
  uint16_t fieldSeed = 0;
  void Reset() { *this = FieldRandomState{}; }
};
FieldRandomState& FieldRandomGlobals();

void SetFieldSeed(uint16_t seed);
// Advances the seed and returns the new one.
uint16_t NextFieldSeed();
// 0..n-1: the new seed modulo n. n must be positive; 0 or less gives 0
// without advancing the seed.
int FieldRandom(int n);

}  // namespace hm
