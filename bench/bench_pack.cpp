// Reading art: decoding compressed chunks, and loading a whole pack the way a
// screen's first request for one of its chunks does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/game_path.h"
#include "framework/lzss.h"
#include "framework/pack_file.h"
#include "framework/random.h"
#include "framework/resources.h"
#include "tools/writers/lzss_writer.h"
#include "tools/writers/pack_writer.h"

namespace {

namespace fs = std::filesystem;

// 8-bit pixels with runs of colour and a little noise, like drawn art.
std::vector<uint8_t> ArtPixels(int width, int height, uint32_t seed) {
  hm::Rand15 rand(seed);
  std::vector<uint8_t> pixels;
  pixels.reserve(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int colour = (x / 24 + y / 16 + int(seed)) % 12 + 16;
      pixels.push_back(uint8_t(rand.Below(16) == 0 ? rand.Below(256) : colour));
    }
  }
  return pixels;
}

// A pack of `chunks` chunks of art-like sizes (sprites to half screens), half
// of them compressed, in a temporary game tree that lives until exit.
class PackOnDisk {
 public:
  static constexpr const char* kName = "game/win95/art/bench.pak";

  explicit PackOnDisk(uint32_t chunks) {
    root_ = fs::temp_directory_path() / ("hm-bench-pack-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "game" / "win95" / "art");
    hm::PackWriter writer;
    for (uint32_t i = 0; i < chunks; ++i) {
      int side = 32 << (i % 4);  // 32 to 256
      std::vector<uint8_t> pixels = ArtPixels(side, side * 3 / 4, i);
      bytes_ += pixels.size() + hm::kChunkHeaderSize;
      writer.SetChunk(i, hm::ChunkTag("PMAP"), pixels, i % 2 == 0);
    }
    file_size_ = writer.Bytes().size();
    std::string error;
    if (!writer.Write(root_ / kName, &error)) std::fprintf(stderr, "%s\n", error.c_str());
    hm::SetGameRoot(root_);
  }
  ~PackOnDisk() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  size_t bytes() const { return bytes_; }
  size_t file_size() const { return file_size_; }

 private:
  fs::path root_;
  size_t bytes_ = 0;
  size_t file_size_ = 0;
};

PackOnDisk& Pack() {
  static PackOnDisk pack(300);
  return pack;
}

void BM_LzssDecodeBlock(benchmark::State& state) {
  const std::vector<uint8_t> pixels = ArtPixels(640, 480, 1);
  const std::vector<uint8_t> block = hm::LzssEncodeBlock(pixels);
  std::vector<uint8_t> out(pixels.size());
  for (auto _ : state) {
    hm::LzssError error = hm::LzssDecodeBlock(block, out);
    benchmark::DoNotOptimize(error);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels.size()));
  state.counters["ratio"] = double(block.size()) / double(pixels.size());
}
BENCHMARK(BM_LzssDecodeBlock);

void BM_LzssDecodeStream(benchmark::State& state) {
  const std::vector<uint8_t> pixels = ArtPixels(640, 480, 1);
  const std::vector<uint8_t> block = hm::LzssEncodeBlock(pixels);
  std::FILE* file = std::tmpfile();
  std::fwrite(block.data(), 1, block.size(), file);
  std::vector<uint8_t> out(pixels.size());
  for (auto _ : state) {
    std::rewind(file);
    std::optional<uint32_t> size = hm::LzssStreamLength(file);
    hm::LzssError error = hm::LzssDecodeStream(file, out, block.size() - 4);
    benchmark::DoNotOptimize(size);
    benchmark::DoNotOptimize(error);
    benchmark::ClobberMemory();
  }
  std::fclose(file);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels.size()));
}
BENCHMARK(BM_LzssDecodeStream);

void BM_LoadPackFile(benchmark::State& state) {
  PackOnDisk& pack = Pack();
  hm::PackReader reader;
  int64_t chunks = 0;
  for (auto _ : state) {
    reader.LoadFile(PackOnDisk::kName, [&](uint32_t, hm::ChunkBuffer chunk) {
      benchmark::DoNotOptimize(chunk.data());
      ++chunks;
    });
  }
  state.SetItemsProcessed(chunks);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pack.bytes()));
  state.counters["file_kb"] = double(pack.file_size()) / 1024;
}
BENCHMARK(BM_LoadPackFile)->Unit(benchmark::kMillisecond);

void BM_LoadLastChunk(benchmark::State& state) {
  Pack();
  hm::PackReader reader;
  for (auto _ : state) benchmark::DoNotOptimize(reader.LoadChunk(PackOnDisk::kName, 299));
}
BENCHMARK(BM_LoadLastChunk)->Unit(benchmark::kMicrosecond);

// Bitmaps that keep their chunk, standing in for the game's bitmap type.
struct BenchBitmap : hm::Resource {
  const void* Load(hm::ResourceData& chunk, const hm::ResourceRef& request) override {
    SetType(chunk.Tag());
    return Resource::Load(chunk, request);
  }
};

// A screen's first request for one chunk of a pack loaded whole: every chunk
// becomes a cached resource.
void BM_LoadPackIntoCache(benchmark::State& state) {
  Pack();
  hm::RegisterResourceType(hm::ChunkTag("PMAP"), [] { return std::make_unique<BenchBitmap>(); });
  const hm::ResourceRef ref{hm::ResourceRef::kWholeFile, 150, PackOnDisk::kName};
  hm::GameResources cache;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.Get(&ref));
    state.PauseTiming();
    cache.FreeAll();
    state.ResumeTiming();
  }
  hm::ClearResourceTypes();
}
BENCHMARK(BM_LoadPackIntoCache)->Unit(benchmark::kMillisecond);

// A request served from a cache of 300 resources, for the chunk found last.
void BM_CachedGet(benchmark::State& state) {
  Pack();
  hm::RegisterResourceType(hm::ChunkTag("PMAP"), [] { return std::make_unique<BenchBitmap>(); });
  const hm::ResourceRef last{hm::ResourceRef::kWholeFile, 299, PackOnDisk::kName};
  hm::GameResources cache;
  cache.Get(&last);
  for (auto _ : state) benchmark::DoNotOptimize(cache.Get(&last));
  hm::ClearResourceTypes();
}
BENCHMARK(BM_CachedGet)->Unit(benchmark::kMicrosecond);

}  // namespace
