// A static descriptor of one piece of art: where it comes from (the medium),
// which chunk, and a pointer whose meaning depends on the medium. Descriptors
// stand in constant tables, several per pack file, all of one file sharing
// one name string; the resource cache keys what it loads by the pointer and
// the chunk index.
//
//   constexpr const char kManprof[] = "game/win95/art/manprof.pak";
//   constexpr ResourceRef kBackdrop{ResourceRef::kWholeFile, 3, kManprof};
#pragma once

#include <cstdint>

namespace hm {

struct ResourceRef {
  // Media.
  static constexpr uint8_t kAlias = 1;          // pointer: another ResourceRef
  static constexpr uint8_t kMemory = 2;         // pointer: a chunk lying in memory
  static constexpr uint8_t kMemoryAlt = 3;      //   (the same)
  static constexpr uint8_t kWholeFile = 4;      // pointer: pack file name; load every chunk
  static constexpr uint8_t kOneChunk = 5;       // pointer: pack file name; load only this chunk
  static constexpr uint8_t kWholeFileAlt = 6;   //   (as kWholeFile)
  static constexpr uint8_t kOneChunkAlt = 7;    //   (as kOneChunk)
  // pointer: four characters naming a type ("PMAP"); chunk_index is the
  // ordinal among the loaded resources of that type, from 0.
  static constexpr uint8_t kLoaded = 8;

  uint8_t medium = 0;
  uint16_t chunk_index = 0;
  const void* pointer = nullptr;

  // Data read from a pack file: big-endian, owned by the resource that keeps
  // it, converted in place by its loader. Data in memory is in machine order
  // and never freed by a resource.
  bool IsFromFile() const { return medium > 3; }
  // Media 4 to 7.
  bool NamesFile() const { return medium >= kWholeFile && medium <= kOneChunkAlt; }

  const char* FileName() const { return static_cast<const char*>(pointer); }
  const ResourceRef* Target() const { return static_cast<const ResourceRef*>(pointer); }
};

}  // namespace hm
