// The simulated games' own generator.
//
// Games that are not shown draw their play outcomes from this generator:
// x becomes x * 69069 + 1 (mod 2^32), and the draw is the new x / 2^32, a
// real in [0, 1). It starts at 103,101 when the program starts and is never
// reseeded, so its sequence runs on across games and weeks. The plain chance
// rolls of the resolution (written rand() there) come from GameRand().
#pragma once

#include <cstdint>

namespace hm {

class SimRandom {
 public:
  static constexpr uint32_t kInitialState = 103101;

  // The next draw in [0, 1).
  double Next() {
    Step();
    return static_cast<double>(state_) / 4294967296.0;
  }
  // S(n): a whole number 0..n, the integer part of a draw times n + 1. The
  // product is taken in 64 bits, which gives exactly the integer part of
  // the real product. n must be 0 or more.
  int Int(int n) {
    Step();
    return static_cast<int>((static_cast<uint64_t>(state_) * static_cast<uint64_t>(n + 1)) >> 32);
  }
  // A receiver's slot: S(4) + 6, so 6..10.
  int PickReceiverSlot() { return Int(4) + 6; }

  uint32_t State() const { return state_; }
  void SetState(uint32_t state) { state_ = state; }

 private:
  void Step() { state_ = state_ * 69069u + 1u; }
  uint32_t state_ = kInitialState;
};

// The one generator of the simulated games.
SimRandom& SimRand();

}  // namespace hm
