// A static descriptor of one piece of art: where it comes from (the medium),
// which chunk of its pack file, and a pointer whose meaning depends on the
// medium (for media 4 to 7 the pack file's name). Descriptors stand in
// constant tables; the resource cache keys what it loads by the pointer and
// the chunk index.
#pragma once

#include <cstdint>

namespace hm {

struct ResourceRef {
  // Media the program's tables use.
  static constexpr uint8_t kAlias = 1;      // pointer names another descriptor
  static constexpr uint8_t kWholeFile = 4;  // load every chunk of the pack file
  static constexpr uint8_t kOneChunk = 5;   // load only the indexed chunk

  uint8_t medium = 0;
  uint16_t chunk_index = 0;
  const void* pointer = nullptr;

  // Data read from a pack file (big-endian until its resource converts it).
  bool IsFromFile() const { return medium > 3; }
  const char* FileName() const { return static_cast<const char*>(pointer); }
};

}  // namespace hm
