/*
 * Opens game paths and does positioned reads and writes on stdio streams. Each read or write seeks
 * first, moves the whole block or fails, and logs a warning naming `who`. Size, Tell and Seek
 * report positions as int32, and -1 stands for any failure.
 */
#include "framework/stream_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/log.h"

namespace hm::stream_ops {

namespace {
std::string Format(const char* who, const char* fmt, long a, long b) {
  char text[160];
  // The message is cut at 159 characters by the buffer.
  std::snprintf(text, sizeof(text), fmt, a, b);
  return std::string(who) + ": " + text;
}

bool SeekTo(std::FILE* f, const char* who, int32_t position, int32_t size) {
  // A negative position is refused before fseek and logged like a failed seek.
  if (position >= 0 && std::fseek(f, position, SEEK_SET) == 0) return true;
  LogWarning(Format(who, "Could not seek to position %ld to read %ld bytes.", position, size));
  return false;
}
}  // namespace

std::FILE* OpenGamePath(const std::string& name, const char* mode) {
  if (name.empty() || mode == nullptr) return nullptr;
  const std::filesystem::path path = ResolveGamePath(name);
  const bool update = std::strchr(mode, '+') != nullptr;
  int flags = 0;
  // For example "rb" maps to O_RDONLY, "r+b" to O_RDWR and "wb" to O_WRONLY|O_CREAT|O_TRUNC. Any
  // other first letter opens nothing.
  switch (mode[0]) {
    case 'r': flags = update ? O_RDWR : O_RDONLY; break;
    case 'w': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: return nullptr;
  }
  // Only reading may go through a link (shipped data may be one); a stream
  // that can write never does, so that its writes cannot land in the file
  // the link points at. The refusal is at the open itself.
  if (flags == O_RDONLY) return std::fopen(path.c_str(), mode);
  const int fd = OpenWithoutLink(path, flags);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, mode);
  // If fdopen fails, the descriptor has no stream to own it, so it is closed here.
  if (f == nullptr) ::close(fd);
  return f;
}

int32_t ReadAt(std::FILE* f, const char* who, void* buffer, int32_t position, int32_t size) {
  // A zero-byte request with a null buffer is allowed. It still seeks and then returns 0.
  if (f == nullptr || size < 0 || (size > 0 && buffer == nullptr)) return -1;
  if (!SeekTo(f, who, position, size)) return -1;
  size_t got = std::fread(buffer, 1, static_cast<size_t>(size), f);
  if (got != static_cast<size_t>(size)) {
    LogWarning(Format(who, "Could not read %ld bytes, only read %ld", size, static_cast<long>(got)));
    return -1;
  }
  return size;
}

int32_t WriteAt(std::FILE* f, const char* who, const void* buffer, int32_t position, int32_t size) {
  if (f == nullptr || size < 0 || (size > 0 && buffer == nullptr)) return -1;
  // The seek message is the reading one: a write seeks the same way.
  if (!SeekTo(f, who, position, size)) return -1;
  size_t put = std::fwrite(buffer, 1, static_cast<size_t>(size), f);
  // The flush makes success mean the bytes left the stdio buffer. A failed flush is reported with
  // the full count written.
  if (put != static_cast<size_t>(size) || std::fflush(f) != 0) {
    LogWarning(Format(who, "Could not write %ld bytes, only wrote %ld", size, static_cast<long>(put)));
    return -1;
  }
  return size;
}

int32_t Size(std::FILE* f) {
  if (f == nullptr) return -1;
  long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  long end = std::ftell(f);
  // The old position is restored so that asking the size does not move the stream.
  std::fseek(f, here, SEEK_SET);
  return end < 0 || end > INT32_MAX ? -1 : static_cast<int32_t>(end);
}

int32_t Tell(std::FILE* f) {
  if (f == nullptr) return -1;
  long here = std::ftell(f);
  return here < 0 || here > INT32_MAX ? -1 : static_cast<int32_t>(here);
}

int32_t Seek(std::FILE* f, const char* who, int32_t offset, int origin, int32_t expected) {
  if (f == nullptr) return -1;
  if (std::fseek(f, offset, origin) != 0) return -1;
  int32_t now = Tell(f);
  // A negative `expected` skips the check. A failed Tell gives -1, which never matches an expected
  // position of 0 or more.
  if (expected >= 0 && now != expected) {
    LogWarning(Format(who, "Seek expected position %ld not correctly seeked to (%ld)", expected, now));
    return -1;
  }
  return now;
}

void Close(std::FILE*& f) {
  if (f != nullptr) std::fclose(f);
  f = nullptr;
}

}  // namespace hm::stream_ops
