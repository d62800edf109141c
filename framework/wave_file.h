// Where a WAV file keeps its sound: the format chunk's values and the place
// and size of the PCM data, found by walking the file's RIFF chunks within
// the file's size; and, from them, how long a sound of the game plays,
// taken from its file alone (no sound device needed).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "framework/sound_ids.h"

namespace hm {

// The format chunk's six values, the 16-bit ones widened.
struct WaveFormat {
  uint32_t format_tag = 0;
  uint32_t channels = 0;
  uint32_t samples_per_second = 0;
  uint32_t bytes_per_second = 0;
  uint32_t block_align = 0;
  uint32_t bits_per_sample = 0;
};

struct WaveLayout {
  WaveFormat format;
  uint64_t data_offset = 0;  // where the data chunk's body starts
  uint64_t data_length = 0;  // its length as the chunk gives it
};

// The first "fmt " chunk and the "data" chunk after it, whatever other
// chunks lie around them. False, with the reason in `problem`, for a file
// that cannot be opened, is no RIFF WAVE file, has a chunk that runs past
// its end, or lacks either chunk (or has the data first).
bool ReadWaveLayout(const std::filesystem::path& file, WaveLayout* layout, std::string* problem);

// How long `bytes` of data play at `bytes_per_second`, in microseconds,
// rounded up; 0 at a rate of 0.
uint64_t WaveMicros(uint64_t bytes, uint32_t bytes_per_second);

// How long the sound plays, from its file's format and data (whole sample
// frames); 0 when it has no file or the file cannot be read.
uint64_t SoundClipMicros(SoundId id);

}  // namespace hm
