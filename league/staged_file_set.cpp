/*
 * Writes replacement files beside their targets and later swaps them in as one group. Stage writes
 * each file atomically under its staged path and keeps one entry per target; Drop records further
 * paths to remove; Commit passes the targets and drops to CommitGroup. Any Stage or Drop clears
 * committed_, and the destructor deletes the staged files unless the most recent Commit succeeded.
 * InFolder keeps every path in the folder of the first one recorded.
 */
#include "league/staged_file_set.h"

#include <algorithm>
#include <system_error>

#include "framework/atomic_file.h"
#include "framework/group_commit.h"
#include "league/league_write_failure.h"

namespace hm {

namespace fs = std::filesystem;

StagedFileSet::~StagedFileSet() {
  // After a successful Commit the staged files have become the targets, so nothing is removed; the
  // error_code form of remove reports a failure instead of throwing, so the destructor never
  // throws here.
  if (committed_) return;
  std::error_code ec;
  for (const Entry& e : entries_) fs::remove(e.staged, ec);
}

bool StagedFileSet::InFolder(const fs::path& path, std::string* error) const {
  // The folder is set by the first staged target or, with none staged yet, by the first drop; an
  // empty set accepts any path. With game/data/LGE.OCO staged first, game/LGE.DCO is refused.
  const fs::path* first = !entries_.empty() ? &entries_.front().target : !drops_.empty() ? &drops_.front() : nullptr;
  if (first == nullptr || path.parent_path() == first->parent_path()) return true;
  if (error) {
    *error = path.string() + ": not in the folder of the files it is replaced with (" +
             first->parent_path().string() + ")";
  }
  return false;
}

bool StagedFileSet::Drop(const fs::path& path, std::string* error) {
  if (!InFolder(path, error)) return false;
  // A new Stage or Drop after a Commit starts a new group, which the destructor must clean up if
  // it is never committed.
  committed_ = false;
  if (std::find(drops_.begin(), drops_.end(), path) == drops_.end()) drops_.push_back(path);
  return true;
}

bool StagedFileSet::Stage(const fs::path& target, std::span<const uint8_t> bytes,
                          std::string* error) {
  if (!InFolder(target, error)) return false;
  committed_ = false;
  Entry e{target, StagedPathOf(target)};
  std::string why;
  // The commit syncs the folder once for all the staged files.
  AtomicWriteOptions options;
  options.sync_folder = false;
  if (!WriteFileAtomic(e.staged, bytes, &why, options)) {
    // Name the file the caller knows, not the staging name.
    std::string staged = e.staged.string() + ": ";
    // When the message starts with the staged path and ": ", that prefix is replaced by the target
    // path, so the message names a file the caller knows.
    if (why.compare(0, staged.size(), staged) == 0) why.erase(0, staged.size());
    why = target.string() + ": " + why;
    NoteLeagueWriteFailure(target, why);
    if (error) *error = why;
    return false;
  }
  // Staging a target again replaces what it was staged with.
  for (const Entry& old : entries_) {
    // The entry already there is kept as it is, so entries_ holds one entry per target and Commit
    // lists no target twice.
    if (old.target == target) return true;
  }
  entries_.push_back(std::move(e));
  return true;
}

bool StagedFileSet::Commit(std::string* error) {
  std::vector<fs::path> targets;
  targets.reserve(entries_.size());
  for (const Entry& e : entries_) targets.push_back(e.target);
  std::string why;
  // Each target is reported with the same reason, since the group fails as a whole.
  committed_ = CommitGroup(targets, drops_, &why);
  if (!committed_) {
    for (const fs::path& target : targets) NoteLeagueWriteFailure(target, why);
    if (error) *error = why;
  }
  return committed_;
}

}  // namespace hm
