// Replacing a group of files as one.
//
// Each new file is first written in full beside its target (through the
// atomic rewrite, so a failure is reported and leaves nothing behind). Only
// when every one is written do they take their targets' names; when one of
// those moves fails, the targets already replaced get their old files back.
// A league's file set is saved and its working copies made this way, so a
// failure never leaves a set that is half old and half new.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace hm {

class StagedFileSet {
 public:
  StagedFileSet() = default;
  StagedFileSet(const StagedFileSet&) = delete;
  StagedFileSet& operator=(const StagedFileSet&) = delete;
  // Removes whatever was staged and not committed.
  ~StagedFileSet();

  // Writes the new contents of `target` beside it. The target is untouched.
  bool Stage(const std::filesystem::path& target, std::span<const uint8_t> bytes,
             std::string* error = nullptr);
  // Moves every staged file over its target, all or none.
  bool Commit(std::string* error = nullptr);

 private:
  struct Entry {
    std::filesystem::path target;
    std::filesystem::path staged;
    std::filesystem::path backup;
    bool had_old = false;
    bool moved = false;
  };
  void RollBack(size_t count, std::string* error);

  std::vector<Entry> entries_;
};

}  // namespace hm
