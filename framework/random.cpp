#include "framework/random.h"

#include <chrono>
#include <cmath>

#include "host/host.h"

namespace hm {

namespace {
RandomState g_random;
Rand15 g_game_rand;
Rand15 g_presentation_rand;
constexpr double kTwoTo32 = 4294967296.0;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

RandomState& Random() { return g_random; }
Rand15& GameRand() { return g_game_rand; }
Rand15& PresentationRand() { return g_presentation_rand; }

int32_t SetRandomSeed(int32_t seed) {
  int32_t previous = g_random.state;
  g_random.state = seed;
  return previous;
}

int32_t RandomSeedFromClock() {
  uint64_t us;
  if (host::Host* h = host::Current()) {
    us = h->NowMicros();
  } else {
    us = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
  }
  return static_cast<int32_t>(static_cast<uint32_t>(us));
}

double RandomUniform() {
  // Modulo 2^32 is unsigned wrap-around.
  uint32_t next = static_cast<uint32_t>(g_random.state) * 69069u + 1u;
  g_random.state = static_cast<int32_t>(next);
  return next == 0 ? 1.0 : next / kTwoTo32;
}

double RandomNormal(double mean, double deviation, double minimum, double maximum) {
  ++g_random.depth;
  double u1 = RandomUniform();
  double u2 = RandomUniform();
  double z = std::sqrt(-2.0 * std::log(u1)) * std::cos(kTwoPi * u2);
  double x = z * deviation + mean;
  if (minimum <= maximum) {
    // Bounded: the draw is always replaced by a deeper one until the fifth,
    // which is clamped. The inner call resets the depth, so this is an `if`
    // rather than a loop.
    if (g_random.depth < 5) {
      x = RandomNormal(mean, deviation, minimum, maximum);
    } else if (x < minimum) {
      x = minimum;
    } else if (x > maximum) {
      x = maximum;
    }
  }
  g_random.depth = 0;
  return x;
}

}  // namespace hm
