// Random numbers.
//
// Two kinds of generator, never the C library's:
//
// * RandomUniform / RandomNormal: the generator of league creation, the draft
//   and free-agent pools, staff and finance generation and the season
//   turnover. Its state is 69069-multiplier congruential over 2^32; each
//   generation run seeds it (SetRandomSeed), so equal seeds give equal
//   leagues.
//
// * Rand15: the 15-bit congruential generator in the style of the classic C
//   library rand(): state = state * 214013 + 2531011 (mod 2^32), result =
//   (state >> 16) & 0x7FFF, so 0..32767; seed 1 until seeded. Every "plain"
//   chance roll of the game (the rolls a C program would make with rand())
//   draws from GameRand(). Presentation (announcer wording, rain, sound
//   variation) draws from PresentationRand(), a separate stream, so nothing
//   shown or heard can change a game's result.
#pragma once

#include <cstdint>

namespace hm {

// The state of RandomUniform / RandomNormal. Main thread only.
struct RandomState {
  static constexpr int32_t kInitialState = 103101;
  int32_t state = kInitialState;
  int32_t depth = 0;  // recursion depth of a bounded RandomNormal; 0 between calls
  void Reset() { *this = RandomState{}; }
};
RandomState& Random();

// Stores `seed` as the new state and returns the state that was in force.
int32_t SetRandomSeed(int32_t seed);
// Advances the state and returns a double in (0, 1]: k / 2^32 for the new
// state k, or 1.0 when the new state is 0.
double RandomUniform();
// A normal draw (Box-Muller). When minimum <= maximum the draw is repeated
// until five have been made and the fifth is clamped into [minimum, maximum];
// otherwise one draw is returned unbounded.
double RandomNormal(double mean, double deviation, double minimum, double maximum);

// A seed for a generation run, from the host's steady clock (the run's
// microsecond count), so two runs differ while a given seed still repeats.
int32_t RandomSeedFromClock();

class Rand15 {
 public:
  static constexpr int kMax = 0x7FFF;
  explicit Rand15(uint32_t seed = 1) : state_(seed) {}
  void Seed(uint32_t seed) { state_ = seed; }
  uint32_t State() const { return state_; }
  // 0..32767.
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & kMax);
  }
  // 0..n-1 as a C program writes it: Next() % n. n must be positive.
  int Below(int n) { return Next() % n; }

 private:
  uint32_t state_;
};

// The game's stream of plain chance rolls.
Rand15& GameRand();
// The stream of presentation-only variation.
Rand15& PresentationRand();

}  // namespace hm
