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

// The file's records, little-endian.
struct RiffHeader {
  Bytes<4> riff;  // "RIFF"
  le32 size;      // not trusted: the file's own size bounds every chunk
  Bytes<4> wave;  // "WAVE"
};
static_assert(sizeof(RiffHeader) == 12);

struct ChunkHeader {
  Bytes<4> id;
  le32 size;  // of the body that follows; bodies are padded to even sizes
};
static_assert(sizeof(ChunkHeader) == 8);

// The first 16 bytes of the "fmt " chunk's body.
struct FormatChunk {
  le16 format_tag;
  le16 channels;
  le32 samples_per_second;
  le32 bytes_per_second;
  le16 block_align;
  le16 bits_per_sample;
};
static_assert(sizeof(FormatChunk) == 16);
static_assert(offsetof(FormatChunk, block_align) == 12);

bool Is(const Bytes<4>& id, const char* tag) { return std::memcmp(id.data(), tag, 4) == 0; }

// Closes the file on every path out.
struct OpenFile {
  std::FILE* f = nullptr;
  ~OpenFile() {
    if (f != nullptr) std::fclose(f);
  }
};

bool ReadAt(std::FILE* f, uint64_t offset, void* out, size_t size) {
  return std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 &&
         std::fread(out, 1, size, f) == size;
}

template <typename Record>
bool ReadRecordAt(std::FILE* f, uint64_t offset, Record& out) {
  static_assert(std::is_trivially_copyable_v<Record> && alignof(Record) == 1);
  return ReadAt(f, offset, &out, sizeof out);
}

// Each file's first problem is logged once: a game that plays a missing
// sound again and again says so once.
void LogProblemOnce(const std::filesystem::path& file, const std::string& name,
                    const std::string& problem) {
  static std::mutex mutex;
  static std::set<std::string>* logged = new std::set<std::string>;
  {
    std::lock_guard lock(mutex);
    if (!logged->insert(file.string()).second) return;
  }
  LogWarning(name + ": " + problem);
}

std::string ChunkName(const Bytes<4>& id) {
  std::string name;
  for (size_t i = 0; i < 4; ++i) {
    const char c = static_cast<char>(id[i]);
    name += (c >= 32 && c < 127) ? c : '?';
  }
  return name;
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
  if (relative.empty() || *relative.begin() == "..") return file_.generic_string();
  return relative.generic_string();
}

bool GFWaveform::Fail(std::string problem) {
  problem_ = std::move(problem);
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
  std::error_code ec;
  const uint64_t size = std::filesystem::file_size(file_, ec);
  OpenFile file;
  if (!ec) file.f = std::fopen(file_.c_str(), "rb");
  if (ec || file.f == nullptr) {
    Fail(std::string("the sound file cannot be opened (") +
         (ec ? ec.message() : std::strerror(errno)) + ")");
    return nullptr;
  }

  RiffHeader header;
  if (size < sizeof header || !ReadRecordAt(file.f, 0, header)) {
    Fail("too short to be a WAV file");
    return nullptr;
  }
  if (!Is(header.riff, "RIFF") || !Is(header.wave, "WAVE")) {
    Fail("not a WAV file (no RIFF WAVE header)");
    return nullptr;
  }

  std::optional<WaveFormat> format;
  uint64_t at = sizeof header;
  while (at + sizeof(ChunkHeader) <= size) {
    ChunkHeader chunk;
    if (!ReadRecordAt(file.f, at, chunk)) break;
    const uint64_t body = at + sizeof chunk;
    const uint64_t length = chunk.size;
    if (length > size - body) {
      Fail("the \"" + ChunkName(chunk.id) + "\" chunk claims " + std::to_string(length) +
           " bytes but only " + std::to_string(size - body) + " follow");
      return nullptr;
    }
    if (Is(chunk.id, "fmt ") && !format) {
      FormatChunk f;
      if (length < sizeof f) {
        Fail("the format chunk holds " + std::to_string(length) + " bytes, fewer than 16");
        return nullptr;
      }
      if (!ReadRecordAt(file.f, body, f)) break;
      format = WaveFormat{f.format_tag,       f.channels,    f.samples_per_second,
                          f.bytes_per_second, f.block_align, f.bits_per_sample};
    } else if (Is(chunk.id, "data")) {
      if (!format) {
        Fail("the data chunk comes before the format chunk");
        return nullptr;
      }
      if (body + length > UINT32_MAX) {
        Fail("too large for a sound file");
        return nullptr;
      }
      const host::PcmFormat pcm{static_cast<int>(format->channels),
                                static_cast<int>(format->samples_per_second),
                                static_cast<int>(format->bits_per_sample)};
      if (format->channels > 2 || format->bits_per_sample > 16 ||
          format->samples_per_second > 192000 || !host::IsMixable(pcm) ||
          format->block_align != static_cast<uint32_t>(pcm.BlockAlign()) ||
          format->bytes_per_second != static_cast<uint32_t>(pcm.BytesPerSecond())) {
        Fail("a sound format that cannot be played (" + std::to_string(format->channels) +
             " channels, " + std::to_string(format->bits_per_sample) + " bits, " +
             std::to_string(format->samples_per_second) + " samples a second, " +
             std::to_string(format->block_align) + "-byte frames, " +
             std::to_string(format->bytes_per_second) + " bytes a second)");
        return nullptr;
      }
      format_ = format;
      data_offset_ = static_cast<uint32_t>(body);
      // A trailing part of a sample frame is not sound.
      data_size_ = static_cast<uint32_t>(length - length % format->block_align);
      problem_.clear();
      return &*format_;
    }
    at = body + length + (length & 1);  // chunks are padded to even sizes
  }
  Fail(format ? "no data chunk" : "no format chunk");
  return nullptr;
}

bool GFWaveform::ReadData() {
  if (data_) return true;
  if (GetFormat() == nullptr) return false;
  OpenFile file;
  file.f = std::fopen(file_.c_str(), "rb");
  auto data = std::make_shared<std::vector<uint8_t>>(data_size_);
  if (file.f == nullptr || !ReadAt(file.f, data_offset_, data->data(), data->size())) {
    return Fail("the sound data cannot be read whole");
  }
  data_ = std::move(data);
  return true;
}

host::PcmFormat GFWaveform::Pcm() const {
  if (!format_) return {};
  return host::PcmFormat{static_cast<int>(format_->channels),
                         static_cast<int>(format_->samples_per_second),
                         static_cast<int>(format_->bits_per_sample)};
}

uint64_t GFWaveform::LengthMicros() const {
  if (!format_ || format_->bytes_per_second == 0) return 0;
  const uint64_t bps = format_->bytes_per_second;
  return (uint64_t{data_size_} * 1000000 + bps - 1) / bps;
}

}  // namespace hm
