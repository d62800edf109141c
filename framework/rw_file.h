// The read-write file class of the playbook files; see ro_file.h.
//
// Writes land in place at their position, for callers that update part of a
// file. A caller that replaces a whole file writes it through the atomic
// rewrite (atomic_file.h) instead, so that a failure never leaves half a file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/ro_file.h"

namespace hm {

class RWFile {
 public:
  virtual ~RWFile() = default;
  RWFile(const RWFile&) = delete;
  RWFile& operator=(const RWFile&) = delete;

  // Makes a new file of `size` bytes (zeros) and leaves it closed: 1 done,
  // -1 a file of that name exists (it is never overwritten), -2 the file
  // could not be written, -3 no name or it cannot be created.
  virtual int Create(const std::string& name, int32_t size) = 0;
  // Create for fixed file `index`; -3 for an index outside 0..9.
  virtual int CreateIndex(int index, int32_t size) = 0;
  // Opens fixed file `index`; false for an index outside 0..9.
  virtual bool OpenIndex(int index) = 0;
  // Opens for reading and writing; false when a file is already open (which
  // stays open) or it cannot be opened. A link in the file's place is not
  // opened: what is written here lands in the named file or nowhere.
  virtual bool Open(const std::string& name) = 0;
  virtual int32_t Read(void* buffer, int32_t position, int32_t size) = 0;
  // Writes `size` bytes at `position`: `size`, or -1.
  virtual int32_t Write(const void* buffer, int32_t position, int32_t size) = 0;
  virtual int32_t ReadForward(void* buffer, int32_t position, int32_t size) {
    return Read(buffer, position, size);
  }
  virtual int32_t WriteForward(const void* buffer, int32_t position, int32_t size) {
    return Write(buffer, position, size);
  }
  virtual void Close() = 0;
  virtual int32_t Size() { return 0; }
  virtual int32_t Tell() { return 0; }
  virtual int32_t Seek(int32_t /*offset*/, int /*origin*/, int32_t /*expected*/) { return -10; }

 protected:
  RWFile() = default;
};

class StdioRWFile : public RWFile {
 public:
  StdioRWFile() = default;
  ~StdioRWFile() override;

  int Create(const std::string& name, int32_t size) override;
  int CreateIndex(int index, int32_t size) override;
  bool OpenIndex(int index) override;
  bool Open(const std::string& name) override;
  int32_t Read(void* buffer, int32_t position, int32_t size) override;
  int32_t Write(const void* buffer, int32_t position, int32_t size) override;
  void Close() override;
  int32_t Size() override;
  int32_t Tell() override;
  int32_t Seek(int32_t offset, int origin, int32_t expected) override;
  bool IsOpen() const { return stream_ != nullptr; }

 private:
  std::FILE* stream_ = nullptr;
};

// Null only when memory is exhausted.
std::unique_ptr<RWFile> NewRWFile();

}  // namespace hm
