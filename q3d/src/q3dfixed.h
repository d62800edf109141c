// The 3D library's number: a signed 16.16 fixed-point value, 1.0 = 0x10000.
#pragma once

#include <cstdint>

namespace hm {

using Q3DFixed = int32_t;
inline constexpr Q3DFixed kQ3DOne = 0x10000;

}  // namespace hm
