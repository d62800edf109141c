/*
 * Implements the read-write file over a standard stream, alongside the read-only one. Reads,
 * writes and seeks go through the shared stream_ops helpers at absolute positions. Create builds a
 * new zero-filled file through the atomic rewrite and never opens it. Open uses update mode, which
 * needs the file to exist already, so a new file is Created first and then opened.
 */
#include "framework/rw_file.h"

#include <filesystem>
#include <new>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/stream_ops.h"

namespace hm {

namespace {
constexpr const char* kWho = "StdioRWFile";
}

StdioRWFile::~StdioRWFile() { Close(); }

int StdioRWFile::Create(const std::string& name, int32_t size) {
  // A size of 0 is allowed and makes an empty file.
  if (name.empty() || size < 0) return -3;
  std::filesystem::path path = ResolveGamePath(name);
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return -1;
  // If existence cannot be checked, -3 is returned rather than guessing whether the file is there.
  if (ec) return -3;
  // The new file appears whole or not at all.
  std::vector<uint8_t> zeros(static_cast<size_t>(size));
  std::string error;
  if (WriteFileAtomic(path, zeros, &error)) return 1;
  std::filesystem::path folder = path.parent_path();
  // On a failed write, a folder that exists means the file itself could not be written (-2). A
  // missing folder, or one that cannot be checked, gives -3. An empty parent is checked as the
  // current folder.
  return std::filesystem::is_directory(folder.empty() ? "." : folder, ec) ? -2 : -3;
}

int StdioRWFile::CreateIndex(int index, int32_t size) {
  const char* name = FixedDataFileName(index);
  return name == nullptr ? -3 : Create(name, size);
}

bool StdioRWFile::OpenIndex(int index) {
  const char* name = FixedDataFileName(index);
  return name != nullptr && Open(name);
}

bool StdioRWFile::Open(const std::string& name) {
  if (stream_ != nullptr) return false;
  stream_ = stream_ops::OpenGamePath(name, "r+b");
  return stream_ != nullptr;
}

int32_t StdioRWFile::Read(void* buffer, int32_t position, int32_t size) {
  return stream_ops::ReadAt(stream_, kWho, buffer, position, size);
}

int32_t StdioRWFile::Write(const void* buffer, int32_t position, int32_t size) {
  return stream_ops::WriteAt(stream_, kWho, buffer, position, size);
}

void StdioRWFile::Close() { stream_ops::Close(stream_); }
int32_t StdioRWFile::Size() { return stream_ops::Size(stream_); }
int32_t StdioRWFile::Tell() { return stream_ops::Tell(stream_); }
int32_t StdioRWFile::Seek(int32_t offset, int origin, int32_t expected) {
  return stream_ops::Seek(stream_, kWho, offset, origin, expected);
}

std::unique_ptr<RWFile> NewRWFile() {
  // With nothrow, an allocation failure yields null instead of an exception.
  return std::unique_ptr<RWFile>(new (std::nothrow) StdioRWFile());
}

}  // namespace hm
