// A plain wrapper of one read-only stream, for the game-plan readers, which
// seek to a record and read it whole. Closes itself when it goes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace hm {

class StdioFile {
 public:
  StdioFile() = default;
  ~StdioFile();
  StdioFile(const StdioFile&) = delete;
  StdioFile& operator=(const StdioFile&) = delete;

  // Opens a game path for reading; false when it cannot be opened or a file
  // is already open.
  bool Open(const std::string& name);
  bool Seek(long offset, int origin);
  // True when the whole block of `size` bytes was read.
  bool Read(void* buffer, size_t size);
  // True when the stream was closed without error (or none was open).
  bool Close();

 private:
  std::FILE* stream_ = nullptr;
};

}  // namespace hm
