// Building WAV files for the sound tests, chunk by chunk, with sizes that
// may lie.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hm::test {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A chunk whose size field says `size` (its body's size unless told), padded
// to an even length.
inline Bytes Chunk(const char* id, const Bytes& body, int64_t size = -1) {
  Bytes b(id, id + 4);
  Put32(b, size < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(size));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2 != 0) b.push_back(0);
  return b;
}

inline Bytes FormatBody(uint32_t channels, uint32_t rate, uint32_t bits, uint32_t tag = 1) {
  const uint32_t align = channels * bits / 8;
  Bytes b;
  Put16(b, tag);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * align);
  Put16(b, align);
  Put16(b, bits);
  return b;
}

inline Bytes Riff(const std::vector<Bytes>& chunks) {
  Bytes body{'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b{'R', 'I', 'F', 'F'};
  Put32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

inline Bytes Wav(uint32_t channels, uint32_t rate, uint32_t bits, const Bytes& data) {
  return Riff({Chunk("fmt ", FormatBody(channels, rate, bits)), Chunk("data", data)});
}

// 8-bit mono at 8,000 samples a second: one byte lasts 125 us, so any whole
// number of milliseconds is a whole number of samples.
inline Bytes Silence8k(uint32_t millis) {
  return Wav(1, 8000, 8, Bytes(static_cast<size_t>(millis) * 8, 128));
}

// A 16-bit mono sine tone.
inline Bytes Tone16(uint32_t rate, double seconds, double hertz, double amplitude) {
  Bytes data;
  const size_t frames = static_cast<size_t>(rate * seconds);
  for (size_t i = 0; i < frames; ++i) {
    const double v = amplitude * std::sin(2 * 3.14159265358979 * hertz * i / rate);
    Put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v))));
  }
  return Wav(1, rate, 16, data);
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace hm::test
