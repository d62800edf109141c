// Lays out pack files for the data generator and tests.
//
// Chunks are placed by index, as the game's descriptors address them; an
// index nobody filled gets an empty filler chunk so that every later chunk
// keeps its position. A chunk may be stored compressed, as a "PACK" chunk
// wrapping it. Same chunks, same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "framework/pack_file.h"

namespace hm {

// One chunk: tag, big-endian length, data.
std::vector<uint8_t> MakeChunk(uint32_t tag, std::span<const uint8_t> data);
// A "PACK" chunk holding a whole chunk (header included) compressed.
std::vector<uint8_t> MakePackedChunk(std::span<const uint8_t> chunk);

class PackWriter {
 public:
  // Puts a chunk at index, replacing what was there. False (with the reason
  // in *error) when the chunk is larger than the game will read.
  bool SetChunk(uint32_t index, uint32_t tag, std::span<const uint8_t> data, bool compress,
                std::string* error = nullptr);

  // Number of chunk positions: one past the highest index set.
  uint32_t Count() const { return chunks_.empty() ? 0 : chunks_.rbegin()->first + 1; }

  // The whole file: chunks 0 to Count() - 1, fillers where nothing was set.
  std::vector<uint8_t> Bytes() const;

  // Writes the file atomically. False with the reason in *error.
  bool Write(const std::filesystem::path& path, std::string* error = nullptr) const;

 private:
  std::map<uint32_t, std::vector<uint8_t>> chunks_;  // stored bytes by index
};

}  // namespace hm
