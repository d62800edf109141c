/*
 * Wraps one read-only stream opened through stream_ops. Every operation fails, or for Close
 * succeeds, when no stream is open.
 */
#include "framework/stdio_file.h"

#include "framework/stream_ops.h"

namespace hm {

StdioFile::~StdioFile() { Close(); }

bool StdioFile::Open(const std::string& name) {
  if (stream_ != nullptr) return false;
  stream_ = stream_ops::OpenGamePath(name, "rb");
  return stream_ != nullptr;
}

bool StdioFile::Seek(long offset, int origin) {
  return stream_ != nullptr && std::fseek(stream_, offset, origin) == 0;
}

bool StdioFile::Read(void* buffer, size_t size) {
  if (stream_ == nullptr) return false;
  // A zero-byte read succeeds even with a null buffer.
  if (size == 0) return true;
  return buffer != nullptr && std::fread(buffer, size, 1, stream_) == 1;
}

bool StdioFile::Close() {
  if (stream_ == nullptr) return true;
  bool ok = std::fclose(stream_) == 0;
  // The stream is forgotten even when fclose fails, so the destructor never closes it twice.
  stream_ = nullptr;
  return ok;
}

}  // namespace hm
