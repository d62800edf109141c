// Arbitrary bytes as a compressed block and as a pack file, read whole and
// chunk by chunk. Beyond the sanitizers' checks, the two readers must agree:
// every chunk that loads whole through one loads the same through the other.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/log.h"
#include "framework/lzss.h"
#include "framework/pack_file.h"
#include "tests/fuzz/fuzz_check.h"

using hm_fuzz::Check;

namespace {

bool Silence() {
  hm::SetLogSink([](hm::LogLevel, const std::string&) {});
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silenced = Silence();
  (void)silenced;
  const std::span<const uint8_t> bytes(data, size);

  std::optional<uint32_t> unpacked = hm::LzssBlockLength(bytes);
  if (unpacked && *unpacked <= hm::LzssMaxOutput(size - 4)) {
    std::vector<uint8_t> out(*unpacked);
    hm::LzssDecodeBlock(bytes, out);
  }

  if (size == 0) return 0;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!file) return 0;
  std::map<uint32_t, std::vector<uint8_t>> whole;
  uint32_t positions = 0;
  hm::ReadPackFile(file, "fuzz.pak", [&](uint32_t index, hm::ChunkBuffer chunk) {
    Check(chunk.size() == uint64_t(chunk.length()) + hm::kChunkHeaderSize);
    whole[index].assign(chunk.data(), chunk.data() + chunk.size());
    positions = index + 1;
  });
  for (uint32_t index = 0; index <= positions && index < 64; ++index) {
    std::rewind(file);
    hm::ChunkBuffer chunk = hm::ReadPackChunk(file, "fuzz.pak", index);
    auto it = whole.find(index);
    Check(bool(chunk) == (it != whole.end()));
    if (chunk) Check(std::vector<uint8_t>(chunk.data(), chunk.data() + chunk.size()) == it->second);
  }
  std::fclose(file);
  return 0;
}
