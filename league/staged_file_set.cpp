#include "league/staged_file_set.h"

#include <system_error>

#include "framework/atomic_file.h"

namespace hm {

namespace fs = std::filesystem;

namespace {
fs::path Beside(const fs::path& target, const char* suffix) {
  return target.parent_path() / ("." + target.filename().string() + suffix);
}
}  // namespace

StagedFileSet::~StagedFileSet() {
  std::error_code ec;
  for (const Entry& e : entries_) {
    if (!e.moved) fs::remove(e.staged, ec);
  }
}

bool StagedFileSet::Stage(const fs::path& target, std::span<const uint8_t> bytes,
                          std::string* error) {
  Entry e{target, Beside(target, ".new"), Beside(target, ".old")};
  std::string why;
  if (!WriteFileAtomic(e.staged, bytes, &why)) {
    // Name the file the caller knows, not the staging name.
    std::string staged = e.staged.string() + ": ";
    if (why.compare(0, staged.size(), staged) == 0) why.erase(0, staged.size());
    if (error) *error = target.string() + ": " + why;
    return false;
  }
  entries_.push_back(std::move(e));
  return true;
}

bool StagedFileSet::Commit(std::string* error) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    std::error_code ec;
    e.had_old = fs::exists(e.target, ec);
    if (e.had_old) {
      // Keep the old file under another name until the whole set is in place.
      fs::remove(e.backup, ec);
      ec.clear();
      fs::create_hard_link(e.target, e.backup, ec);
      if (ec) {
        ec.clear();
        fs::rename(e.target, e.backup, ec);  // a file system without links
      }
    }
    if (!ec) fs::rename(e.staged, e.target, ec);
    if (ec) {
      if (error) *error = e.target.string() + ": unable to replace the file: " + ec.message();
      std::error_code ignored;
      if (e.had_old) {
        // The target is still the old file, unless it was moved aside.
        if (!fs::exists(e.target, ignored)) {
          fs::rename(e.backup, e.target, ignored);
        } else {
          fs::remove(e.backup, ignored);
        }
      }
      RollBack(i, error);
      return false;
    }
    e.moved = true;
  }
  std::error_code ec;
  for (const Entry& e : entries_) {
    if (e.had_old) fs::remove(e.backup, ec);
  }
  return true;
}

void StagedFileSet::RollBack(size_t count, std::string* error) {
  for (size_t j = count; j-- > 0;) {
    const Entry& e = entries_[j];
    std::error_code ec;
    if (e.had_old) {
      fs::rename(e.backup, e.target, ec);
    } else {
      fs::remove(e.target, ec);
    }
    if (ec && error) *error += "; unable to restore " + e.target.string() + ": " + ec.message();
  }
}

}  // namespace hm
