// Replacing a group of files as one.
//
// Each new file is first written in full beside its target, under its staged
// name; the target is untouched. Only when every one is written do they take
// their targets' names, through the group commit (framework/group_commit.h),
// which keeps a journal while it does: a failure puts every old file back,
// and a crash or a power cut at any instant leaves a group that start-up
// finishes or undoes. Every writer that replaces more than one file at once
// goes through here, so a league's files are never half old and half new.
// A group's files lie in one folder.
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
  // Has `path` (a file of the group's folder that is none of its targets)
  // removed with the group: it goes only once every staged file has taken
  // its target's name, and stays when the group fails. Nothing is done now.
  bool Drop(const std::filesystem::path& path, std::string* error = nullptr);
  // Moves every staged file over its target, and removes the files to drop,
  // all or none.
  bool Commit(std::string* error = nullptr);

 private:
  struct Entry {
    std::filesystem::path target;
    std::filesystem::path staged;
  };
  bool InFolder(const std::filesystem::path& path, std::string* error) const;

  bool committed_ = false;
  std::vector<Entry> entries_;
  std::vector<std::filesystem::path> drops_;
};

}  // namespace hm
