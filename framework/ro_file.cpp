/*
 * Implements the read-only file over a standard stream: each method hands the stream to the shared
 * stream_ops helpers, with kWho passed as the caller's name. Fixed data files open by index
 * through FixedDataFileName.
 */
#include "framework/ro_file.h"

#include "framework/stream_ops.h"

namespace hm {

namespace {
constexpr const char* kWho = "StdioROFile";
}

const char* FixedDataFileName(int index) {
  if (index < 0 || index >= kFixedDataFileCount) return nullptr;
  return kFixedDataFiles[static_cast<size_t>(index)];
}

// Closing here releases the stream of a file that is dropped while still open.
StdioROFile::~StdioROFile() { Close(); }

int StdioROFile::OpenIndex(int index) {
  const char* name = FixedDataFileName(index);
  if (name == nullptr) return -1;
  // Open's result maps to 1 or 0, so the -1 of a bad index stays distinct.
  return Open(name) ? 1 : 0;
}

bool StdioROFile::Open(const std::string& name) {
  // A second Open is refused so that the stream already held is not lost; the caller must Close
  // first.
  if (stream_ != nullptr) return false;
  stream_ = stream_ops::OpenGamePath(name, "rb");
  return stream_ != nullptr;
}

int32_t StdioROFile::Read(void* buffer, int32_t position, int32_t size) {
  return stream_ops::ReadAt(stream_, kWho, buffer, position, size);
}

void StdioROFile::Close() { stream_ops::Close(stream_); }
int32_t StdioROFile::Size() { return stream_ops::Size(stream_); }
int32_t StdioROFile::Tell() { return stream_ops::Tell(stream_); }
int32_t StdioROFile::Seek(int32_t offset, int origin, int32_t expected) {
  return stream_ops::Seek(stream_, kWho, offset, origin, expected);
}

std::unique_ptr<ROFile> NewROFile() { return std::make_unique<StdioROFile>(); }

}  // namespace hm
