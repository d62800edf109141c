// A WAV file's format and PCM data.
//
// The reader walks the file's RIFF chunks within the file's size: it takes
// the first "fmt " chunk and the "data" chunk after it, whatever other chunks
// lie around them, and refuses (with a message naming the file) a file whose
// chunks run past its end, that lacks either chunk, or whose format the mixer
// cannot play. The format tag is not looked at: the data is taken as PCM.
// The data is read only when asked for: a song streams from the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/wave_file.h"
#include "host/audio.h"

namespace hm {

class GFWaveform {
 public:
  GFWaveform() = default;
  // Reads the file's format at once (GetFormat).
  explicit GFWaveform(std::filesystem::path file);
  // A copy shares the data; a copy of a waveform without a format reads it.
  GFWaveform(const GFWaveform& other);
  GFWaveform& operator=(const GFWaveform& other);

  // The format, reading the file's chunks on first use; null when the file
  // cannot be used (Problem() says why, and the first problem with each
  // file is logged). A later call tries the file again.
  const WaveFormat* GetFormat();
  // Reads the PCM data whole. False when the format is unknown or the file
  // no longer holds the data it announced.
  bool ReadData();

  uint32_t Channels() const { return format_ ? format_->channels : 0; }
  uint32_t SamplesPerSecond() const { return format_ ? format_->samples_per_second : 0; }
  uint32_t BytesPerSecond() const { return format_ ? format_->bytes_per_second : 0; }
  uint32_t BitsPerSample() const { return format_ ? format_->bits_per_sample : 0; }
  uint32_t BlockAlign() const { return format_ ? format_->block_align : 0; }
  // Bytes of PCM data (whole sample frames) and where they start in the file.
  uint32_t DataSize() const { return data_size_; }
  uint32_t DataOffset() const { return data_offset_; }
  // The PCM data after ReadData; null before.
  const std::shared_ptr<const std::vector<uint8_t>>& Buffer() const { return data_; }

  const std::filesystem::path& File() const { return file_; }
  const std::string& Problem() const { return problem_; }
  // The format for the mixer.
  host::PcmFormat Pcm() const;
  // How long the data plays, in microseconds, rounded up.
  uint64_t LengthMicros() const;
  // The file as the game names it (relative to the game folder), for logs.
  std::string Name() const;

 private:
  bool Fail(std::string problem);

  std::filesystem::path file_;
  std::optional<WaveFormat> format_;
  uint32_t data_size_ = 0;
  uint32_t data_offset_ = 0;
  std::shared_ptr<const std::vector<uint8_t>> data_;
  std::string problem_;
};

}  // namespace hm
