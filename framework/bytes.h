// Byte-order wrapper types for records that mirror file layouts.
//
// Each type stores its value as raw bytes in the file's order and has
// alignment 1, so a struct built from them has exactly the file's layout and
// is read and written with memcpy. Pack files are big-endian; league files and
// WAV are little-endian.
//
//   struct Header {
//     le16 kind;
//     be32 length;
//     Bytes<8> name;
//   };
//   static_assert(sizeof(Header) == 14);
//   static_assert(offsetof(Header, length) == 2);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace hm {

namespace detail {

template <typename T, bool kBig>
class Endian {
  static_assert(std::is_integral_v<T>);
  using U = std::make_unsigned_t<T>;

 public:
  constexpr Endian() = default;
  constexpr Endian(T value) { Set(value); }  // NOLINT: implicit on purpose

  constexpr T Get() const {
    U v = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
      size_t shift = kBig ? (sizeof(T) - 1 - i) * 8 : i * 8;
      v = static_cast<U>(v | (static_cast<U>(b_[i]) << shift));
    }
    return static_cast<T>(v);
  }
  constexpr void Set(T value) {
    U v = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(T); ++i) {
      size_t shift = kBig ? (sizeof(T) - 1 - i) * 8 : i * 8;
      b_[i] = static_cast<uint8_t>(v >> shift);
    }
  }
  constexpr operator T() const { return Get(); }  // NOLINT
  constexpr Endian& operator=(T value) {
    Set(value);
    return *this;
  }
  constexpr Endian& operator+=(T d) { return *this = static_cast<T>(Get() + d); }
  constexpr Endian& operator-=(T d) { return *this = static_cast<T>(Get() - d); }
  const uint8_t* data() const { return b_; }

 private:
  uint8_t b_[sizeof(T)] = {};
};

}  // namespace detail

using le16 = detail::Endian<uint16_t, false>;
using le32 = detail::Endian<uint32_t, false>;
using be16 = detail::Endian<uint16_t, true>;
using be32 = detail::Endian<uint32_t, true>;
using le16s = detail::Endian<int16_t, false>;
using le32s = detail::Endian<int32_t, false>;
using be16s = detail::Endian<int16_t, true>;
using be32s = detail::Endian<int32_t, true>;
using u8 = uint8_t;
using i8 = int8_t;

static_assert(sizeof(le32) == 4 && alignof(le32) == 1);
static_assert(sizeof(be16s) == 2 && alignof(be16s) == 1);

// A fixed run of bytes inside a record (names, flag arrays, padding).
template <size_t N>
struct Bytes {
  uint8_t b[N] = {};

  constexpr size_t size() const { return N; }
  uint8_t& operator[](size_t i) { return b[i]; }
  const uint8_t& operator[](size_t i) const { return b[i]; }
  uint8_t* data() { return b; }
  const uint8_t* data() const { return b; }

  // The text up to the first zero byte (or all N bytes when none).
  std::string Str() const {
    size_t n = 0;
    while (n < N && b[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(b), n);
  }
  // Stores text zero-padded, cut to fit N - 1 bytes so a zero always ends it.
  void SetStr(std::string_view s) {
    std::memset(b, 0, N);
    std::memcpy(b, s.data(), s.size() < N ? s.size() : N - 1);
  }
};

// Copies a record out of a byte buffer. False when the buffer is too short.
template <typename T>
bool ReadRecord(std::span<const uint8_t> bytes, size_t offset, T& out) {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) == 1);
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(&out, bytes.data() + offset, sizeof(T));
  return true;
}

// Copies a record into a byte buffer. False when the buffer is too short.
template <typename T>
bool WriteRecord(std::span<uint8_t> bytes, size_t offset, const T& in) {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) == 1);
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(bytes.data() + offset, &in, sizeof(T));
  return true;
}

// The bytes of a record as a file holds them.
template <typename T>
std::span<const uint8_t> RecordBytes(const T& record) {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) == 1);
  return {reinterpret_cast<const uint8_t*>(&record), sizeof(T)};
}

// Free-standing conversions for code that walks a buffer.
inline uint16_t LoadBe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline uint32_t LoadBe32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
inline uint16_t LoadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[1] << 8 | p[0]); }
inline uint32_t LoadLe32(const uint8_t* p) {
  return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}
inline void StoreBe16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v >> 8);
  p[1] = uint8_t(v);
}
inline void StoreBe32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
}
inline void StoreLe16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline void StoreLe32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

}  // namespace hm
