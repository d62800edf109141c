/*
 * Loads a WAV file's format when the waveform is built and its PCM data only on request, for the
 * host mixer. GetFormat gets the chunk layout from ReadWaveLayout, checks the format against what
 * the mixer can play, and records where the data starts and how many whole frames it holds.
 * ReadData then reads exactly those bytes into a buffer that copies of the waveform share. Every
 * failure goes through Fail, which clears the format and sizes, keeps the reason in problem_ and
 * logs it once per file, so the next GetFormat starts over.
 */
#include "platform/gf_waveform.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <system_error>
#include <type_traits>
#include <utility>

#include "framework/bytes.h"
#include "framework/game_path.h"
#include "framework/log.h"

namespace hm {

namespace {

// Closes the file on every path out.
struct OpenFile {
  std::FILE* f = nullptr;
  ~OpenFile() {
    if (f != nullptr) std::fclose(f);
  }
};

// Seeks to an absolute offset and succeeds only when all size bytes arrive; a read cut short by
// the file's end counts as failure.
bool ReadAt(std::FILE* f, uint64_t offset, void* out, size_t size) {
  return std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 &&
         std::fread(out, 1, size, f) == size;
}

// Each file's first problem is logged once: a game that plays a missing
// sound again and again says so once.
void LogProblemOnce(const std::filesystem::path& file, const std::string& name,
                    const std::string& problem) {
  static std::mutex mutex;
  // Keyed on the full path rather than the logged name, and shared by every waveform under the
  // mutex.
  static std::set<std::string>* logged = new std::set<std::string>;
  {
    std::lock_guard lock(mutex);
    if (!logged->insert(file.string()).second) return;
  }
  LogWarning(name + ": " + problem);
}

}  // namespace

GFWaveform::GFWaveform(std::filesystem::path file) : file_(std::move(file)) { GetFormat(); }

GFWaveform::GFWaveform(const GFWaveform& other)
    : file_(other.file_),
      format_(other.format_),
      data_size_(other.data_size_),
      data_offset_(other.data_offset_),
      data_(other.data_),
      problem_(other.problem_) {
  // A copy of a waveform whose format was never read, or whose read failed, tries the file itself,
  // so the copy can end up with a format the source lacks.
  if (!format_ && !file_.empty()) GetFormat();
}

GFWaveform& GFWaveform::operator=(const GFWaveform& other) {
  if (this == &other) return *this;
  file_ = other.file_;
  format_ = other.format_;
  data_size_ = other.data_size_;
  data_offset_ = other.data_offset_;
  data_ = other.data_;
  problem_ = other.problem_;
  if (!format_ && !file_.empty()) GetFormat();
  return *this;
}

std::string GFWaveform::Name() const {
  std::filesystem::path relative = file_.lexically_relative(GameRoot());
  // A file outside the game root gives a relative path starting with "..", and one on another root
  // gives an empty path; both are named by their full path instead.
  if (relative.empty() || *relative.begin() == "..") return file_.generic_string();
  return relative.generic_string();
}

bool GFWaveform::Fail(std::string problem) {
  problem_ = std::move(problem);
  // With the format cleared, the next GetFormat reads the file again rather than returning a
  // format that failed.
  format_.reset();
  data_size_ = data_offset_ = 0;
  LogProblemOnce(file_, Name(), problem_);
  return false;
}

const WaveFormat* GFWaveform::GetFormat() {
  if (format_) return &*format_;
  if (file_.empty()) {
    problem_ = "no sound file named";
    return nullptr;
  }
  WaveLayout layout;
  std::string problem;
  if (!ReadWaveLayout(file_, &layout, &problem)) {
    Fail(std::move(problem));
    return nullptr;
  }
  const WaveFormat& format = layout.format;
  // Offset and length are both kept in 32-bit fields, so the end of the data must fit; checking
  // the sum covers both at once.
  if (layout.data_offset + layout.data_length > UINT32_MAX) {
    Fail("too large for a sound file");
    return nullptr;
  }
  const host::PcmFormat pcm{static_cast<int>(format.channels), static_cast<int>(format.samples_per_second),
                            static_cast<int>(format.bits_per_sample)};
  // Besides the range limits, the header's frame size and byte rate must equal the values
  // host::PcmFormat derives from channels, rate and bits.
  if (format.channels > 2 || format.bits_per_sample > 16 || format.samples_per_second > 192000 ||
      !host::IsMixable(pcm) || format.block_align != static_cast<uint32_t>(pcm.BlockAlign()) ||
      format.bytes_per_second != static_cast<uint32_t>(pcm.BytesPerSecond())) {
    Fail("a sound format that cannot be played (" + std::to_string(format.channels) + " channels, " +
         std::to_string(format.bits_per_sample) + " bits, " + std::to_string(format.samples_per_second) +
         " samples a second, " + std::to_string(format.block_align) + "-byte frames, " +
         std::to_string(format.bytes_per_second) + " bytes a second)");
    return nullptr;
  }
  format_ = format;
  // The data size stored next drops a partial final frame: 1003 bytes with 4-byte frames keep
  // 1000.
  data_offset_ = static_cast<uint32_t>(layout.data_offset);
  // A trailing part of a sample frame is not sound.
  data_size_ = static_cast<uint32_t>(layout.data_length - layout.data_length % format.block_align);
  problem_.clear();
  return &*format_;
}

bool GFWaveform::ReadData() {
  if (data_) return true;
  // The format read fills data_size_ and data_offset_, so it must come first.
  if (GetFormat() == nullptr) return false;
  OpenFile file;
  file.f = std::fopen(file_.c_str(), "rb");
  // A read that comes up short fails the whole waveform through Fail, which drops its format as
  // well as the buffer.
  auto data = std::make_shared<std::vector<uint8_t>>(data_size_);
  if (file.f == nullptr || !ReadAt(file.f, data_offset_, data->data(), data->size())) {
    return Fail("the sound data cannot be read whole");
  }
  // Only a complete buffer is stored; later calls return at once, and copies share it through the
  // shared pointer.
  data_ = std::move(data);
  return true;
}

host::PcmFormat GFWaveform::Pcm() const {
  if (!format_) return {};
  return host::PcmFormat{static_cast<int>(format_->channels),
                         static_cast<int>(format_->samples_per_second),
                         static_cast<int>(format_->bits_per_sample)};
}

uint64_t GFWaveform::LengthMicros() const { return format_ ? WaveMicros(data_size_, format_->bytes_per_second) : 0; }

}  // namespace hm
