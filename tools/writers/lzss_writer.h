// The compressing side of the pack coder, for the data generator and tests.
//
// The output follows the stream format the game's decoder reads: flag bytes
// taken from the least significant bit up, literals, and two-byte big-endian
// references (distance - 1 in the high 12 bits, length - 3 in the low 4) that
// reach only into data already produced. Same input, same bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace hm {

// The stream alone.
std::vector<uint8_t> LzssEncode(std::span<const uint8_t> data);

// A block: the size of data (4 bytes, big-endian), then the stream.
std::vector<uint8_t> LzssEncodeBlock(std::span<const uint8_t> data);

}  // namespace hm
