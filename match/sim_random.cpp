#include "match/sim_random.h"

namespace hm {

// Built on first use; every caller then shares this one generator.
SimRandom& SimRand() {
  static SimRandom generator;
  return generator;
}

}  // namespace hm
