// The small LZSS coder of compressed pack chunks.
//
// A stream is a run of groups: one flag byte, then up to eight items, the
// flag's bits taken from the least significant up. A clear bit is one literal
// byte; a set bit is a two-byte reference, read big-endian as w: distance
// (w >> 4) + 1, length (w & 15) + 3, copied byte by byte from the output
// already produced (so a reference may overlap what it produces). There is no
// window before the start: a reference reaches only into this chunk's output.
// Decoding stops once the expected number of bytes has come out.
//
// A block in memory is the unpacked size (4 bytes, big-endian) followed by
// the stream.
//
// Damaged streams are refused: a reference before the start of the output, a
// reference longer than what is still to produce, or a stream that ends
// early. The decoders never read or write outside the spans they are given.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

namespace hm {

inline constexpr int kLzssMinLength = 3;
inline constexpr int kLzssMaxLength = 18;
inline constexpr int kLzssMaxDistance = 4096;

enum class LzssError {
  kNone,
  kTruncated,    // the stream ended before the output was complete
  kBeforeStart,  // a reference reached before the start of the output
  kOverrun,      // a reference ran past the expected end of the output
};

// A short description for messages ("stream ends early" ...).
const char* LzssErrorText(LzssError error);

// A bound on what a stream of stream_size bytes can decode to (a reference
// gives at most 18 bytes for 2 bytes and its flag bit); sizes above it cannot
// be honest and are refused before anything is allocated.
uint64_t LzssMaxOutput(uint64_t stream_size);

// The unpacked size at the start of a block; nothing when the block is
// shorter than 4 bytes.
std::optional<uint32_t> LzssBlockLength(std::span<const uint8_t> block);

// Decodes the stream after the block's 4-byte size into the first size bytes
// of out. kOverrun when out is smaller than the size.
LzssError LzssDecodeBlock(std::span<const uint8_t> block, std::span<uint8_t> out);

// Decodes only the first out.size() bytes of the block's output (all of it
// when it is shorter), reading no more of the stream than they need: enough
// to see the header of a packed chunk without unpacking the rest. What it
// reads is refused as LzssDecodeBlock refuses it.
LzssError LzssDecodeBlockPrefix(std::span<const uint8_t> block, std::span<uint8_t> out);

// Reads the 4-byte big-endian unpacked size from an open file; nothing when
// the file ends first.
std::optional<uint32_t> LzssStreamLength(std::FILE* file);

// Decodes out.size() bytes from an open file, reading at most stream_size
// bytes of it.
LzssError LzssDecodeStream(std::FILE* file, std::span<uint8_t> out, uint64_t stream_size);

}  // namespace hm
