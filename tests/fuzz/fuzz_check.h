// What a fuzz target asserts beyond the sanitizers' own checks: a broken
// promise ends the run at once, so the fuzzer records the input.
#pragma once

#include <cstdlib>

namespace hm_fuzz {

inline void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace hm_fuzz
