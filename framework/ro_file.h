// Small file classes for the playbook and game-plan files.
//
// The playbook code reads and writes its files through these objects rather
// than the streams directly: an abstract read-only file and an abstract
// read-write file, each with one implementation over the standard buffered
// streams. Besides opening by name, both open one of the ten fixed data files
// by index. Everything works at absolute positions; failures come back as
// return codes, with a message in the log.
//
// Names are game paths ("game/data/TMP_LGE.PBK"), found without regard to
// case under the game root.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace hm {

// The fixed data files, by index: the six offensive books (index 0 is never
// read: the first offensive plan opens index 1), the defensive book and the
// two game-plan sources.
inline constexpr int kFixedDataFileCount = 10;
inline constexpr std::array<const char*, kFixedDataFileCount> kFixedDataFiles = {
    "game/data/plybook0.gpk", "game/data/plybook1.gpk", "game/data/plybook2.gpk",
    "game/data/plybook3.gpk", "game/data/plybook4.gpk", "game/data/plybook5.gpk",
    "game/data/plybook6.gpk", "game/data/dplbook.gpk",  "game/data/ogamepln.gpk",
    "game/data/dgamepln.gpk"};

// The name of fixed file `index`, or null outside 0..9.
const char* FixedDataFileName(int index);

class ROFile {
 public:
  virtual ~ROFile() = default;
  ROFile(const ROFile&) = delete;
  ROFile& operator=(const ROFile&) = delete;

  // Opens fixed file `index`: -1 for an index outside 0..9, otherwise what
  // Open gives (1 opened, 0 not).
  virtual int OpenIndex(int index) = 0;
  // False when a file is already open (which stays open) or it cannot be
  // opened for reading.
  virtual bool Open(const std::string& name) = 0;
  // Reads `size` bytes at `position`: `size`, or -1 when not open, on a
  // failed seek or a short read.
  virtual int32_t Read(void* buffer, int32_t position, int32_t size) = 0;
  virtual int32_t ReadForward(void* buffer, int32_t position, int32_t size) {
    return Read(buffer, position, size);
  }
  virtual void Close() = 0;
  virtual int32_t Size() { return 0; }
  virtual int32_t Tell() { return 0; }
  // Seeks like fseek; `expected` (unless negative) is the position the seek
  // must arrive at. The new position, or -1.
  virtual int32_t Seek(int32_t /*offset*/, int /*origin*/, int32_t /*expected*/) { return -10; }

 protected:
  ROFile() = default;
};

// The read-only file over a standard stream.
class StdioROFile : public ROFile {
 public:
  StdioROFile() = default;
  ~StdioROFile() override;

  int OpenIndex(int index) override;
  bool Open(const std::string& name) override;
  int32_t Read(void* buffer, int32_t position, int32_t size) override;
  void Close() override;
  int32_t Size() override;
  int32_t Tell() override;
  int32_t Seek(int32_t offset, int origin, int32_t expected) override;
  bool IsOpen() const { return stream_ != nullptr; }

 private:
  std::FILE* stream_ = nullptr;
};

std::unique_ptr<ROFile> NewROFile();

}  // namespace hm
