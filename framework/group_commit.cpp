#include "framework/group_commit.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <set>
#include <system_error>

#include "framework/atomic_file.h"
#include "framework/fail.h"
#include "framework/log.h"
#include "framework/message_text.h"

namespace hm {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kJournalHeader = "hollowmark group commit 1";
constexpr std::string_view kJournalPrefix = ".commit-";
constexpr std::string_view kJournalSuffix = ".journal";
constexpr std::string_view kStagedSuffix = ".new";
constexpr std::string_view kBackupSuffix = ".old";
constexpr std::string_view kDroppedSuffix = ".drop";
// Far more files than any group holds; a bigger journal is damaged.
constexpr size_t kMaxJournalFiles = 4096;
// The largest journal read back; a larger file is refused unread.
constexpr size_t kMaxJournalSize = 1 << 20;

std::atomic<unsigned> g_journal_counter{0};

fs::path FolderOf(const fs::path& target) {
  fs::path folder = target.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string StagedName(std::string_view target) {
  return "." + std::string(target) + std::string(kStagedSuffix);
}
std::string BackupName(std::string_view target) {
  return "." + std::string(target) + std::string(kBackupSuffix);
}
// Where a file the group drops is kept until the group is in place.
std::string DroppedName(std::string_view target) {
  return "." + std::string(target) + std::string(kDroppedSuffix);
}

// A name a journal may hold: one plain file of its own folder.
bool PlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || static_cast<unsigned char>(c) < 32 || c == 127;
  });
}

uint64_t Fnv1a(std::span<const uint8_t> bytes) {
  uint64_t h = 14695981039346656037ull;
  for (uint8_t b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, value);
  return text;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// The old files back in place: each target that had one gets its backup
// again (a dropped file too), and a target that had none is removed once its
// staged file has been moved in. Staged files still present go. Safe to
// repeat after a crash: no step undoes an earlier one, and the journal stays
// until all succeeded.
bool RollBack(const fs::path& folder, std::span<const GroupJournalEntry> entries, std::string& why) {
  bool ok = true;
  auto note = [&](const fs::path& path, const std::string& what, const std::error_code& ec) {
    if (!why.empty()) why += "; ";
    why += path.string() + ": " + what + ": " + ec.message();
    ok = false;
  };
  for (size_t i = entries.size(); i-- > 0;) {
    const GroupJournalEntry& e = entries[i];
    // A file to drop that was not yet given its backup was never touched.
    if (e.drop && !e.had_old) continue;
    const fs::path target = folder / e.target;
    const fs::path staged = folder / e.staged;
    const fs::path backup = folder / e.backup;
    std::error_code ec;
    if (e.had_old) {
      if (Exists(backup)) {
        fs::rename(backup, target, ec);
        if (ec) {
          note(target, "unable to put the old file back", ec);
          continue;
        }
        // Renaming one link of a file over another of the same file leaves
        // both names: the backup may still be there.
        fs::remove(backup, ec);
      }
    } else if (!Exists(staged)) {
      fs::remove(target, ec);
      if (ec) {
        note(target, "unable to remove the new file", ec);
        continue;
      }
    }
    fs::remove(staged, ec);
    if (ec) note(staged, "unable to remove", ec);
  }
  return ok;
}

std::string FinishFailure(const fs::path& folder, const GroupJournalEntry& e, const std::error_code& ec) {
  return (folder / e.target).string() + (e.drop ? ": unable to remove the file: " : ": unable to replace the file: ") +
         ec.message();
}

// The last step for one file of a group: its staged file takes its name, or
// a file to drop goes, to a name of its own that the group's end removes
// and a rollback puts back (one already gone is gone).
bool FinishEntry(const fs::path& folder, const GroupJournalEntry& e, std::string* why) {
  std::error_code ec;
  if (e.drop) {
    fs::rename(folder / e.target, folder / e.backup, ec);
    if (ec == std::errc::no_such_file_or_directory) ec.clear();
  } else {
    fs::rename(folder / e.staged, folder / e.target, ec);
  }
  return !ec || Fail(why, FinishFailure(folder, e, ec));
}

void RemoveBackups(const fs::path& folder, std::span<const GroupJournalEntry> entries) {
  for (const GroupJournalEntry& e : entries) {
    std::error_code ec;
    if (e.had_old) fs::remove(folder / e.backup, ec);
  }
}

std::string NameList(std::span<const GroupJournalEntry> entries) {
  std::string names;
  for (const GroupJournalEntry& e : entries) names += (names.empty() ? "" : ", ") + e.target;
  return names;
}

}  // namespace

fs::path StagedPathOf(const fs::path& target) {
  return target.parent_path() / StagedName(target.filename().string());
}

fs::path BackupPathOf(const fs::path& target) {
  return target.parent_path() / BackupName(target.filename().string());
}

bool IsGroupJournalName(std::string_view name) {
  return name.size() > kJournalPrefix.size() + kJournalSuffix.size() &&
         StartsWith(name, kJournalPrefix) && EndsWith(name, kJournalSuffix);
}

std::vector<uint8_t> EncodeGroupJournal(std::span<const GroupJournalEntry> entries) {
  std::string text(kJournalHeader);
  text += "\nfiles " + std::to_string(entries.size()) + "\n";
  for (const GroupJournalEntry& e : entries) {
    text += (e.drop ? "drop\t" : e.had_old ? "replace\t" : "create\t") + e.target + "\t" + e.staged + "\t" +
            e.backup + "\n";
  }
  const uint64_t sum = Fnv1a({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  text += "end " + Hex(sum) + "\n";
  return {text.begin(), text.end()};
}

bool ParseGroupJournal(std::span<const uint8_t> bytes, std::vector<GroupJournalEntry>& out,
                       std::string* why) {
  out.clear();
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.empty() || text.back() != '\n') return Fail(why, "it is cut short");
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (lines.size() < 3 || !StartsWith(lines.back(), "end ")) return Fail(why, "it is cut short");
  const size_t summed = text.size() - lines.back().size() - 1;
  if (lines.back().substr(4) != Hex(Fnv1a(bytes.first(summed)))) {
    return Fail(why, "its check sum does not match");
  }
  if (lines[0] != kJournalHeader) return Fail(why, "it is not a journal of this program");
  const size_t count = lines.size() - 3;
  if (lines[1] != "files " + std::to_string(count) || count > kMaxJournalFiles) {
    return Fail(why, "its count of files is wrong");
  }
  std::set<std::string, std::less<>> targets;
  for (size_t i = 0; i < count; ++i) {
    const std::string_view line = lines[2 + i];
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
      size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    const std::string where = "file " + std::to_string(i + 1);
    if (fields.size() != 4 || (fields[0] != "replace" && fields[0] != "create" && fields[0] != "drop")) {
      return Fail(why, where + " is malformed");
    }
    GroupJournalEntry e{fields[0] != "create", std::string(fields[1]), std::string(fields[2]),
                        std::string(fields[3]), fields[0] == "drop"};
    if (!PlainName(e.target) || e.staged != StagedName(e.target) ||
        e.backup != (e.drop ? DroppedName(e.target) : BackupName(e.target))) {
      return Fail(why, where + " names files the commit does not use");
    }
    if (!targets.insert(e.target).second) return Fail(why, where + " is named twice");
    out.push_back(std::move(e));
  }
  return true;
}

bool CommitGroup(std::span<const fs::path> targets, std::string* error) { return CommitGroup(targets, {}, error); }

bool CommitGroup(std::span<const fs::path> targets, std::span<const fs::path> drops, std::string* error) {
  if (targets.empty() && drops.empty()) return true;
  const fs::path folder = FolderOf(targets.empty() ? drops.front() : targets.front());
  std::vector<GroupJournalEntry> entries;
  std::set<std::string> seen;
  for (size_t i = 0; i < targets.size() + drops.size(); ++i) {
    const bool drop = i >= targets.size();
    const fs::path& target = drop ? drops[i - targets.size()] : targets[i];
    const std::string name = target.filename().string();
    std::string problem;
    if (FolderOf(target) != folder) {
      problem = "is not in the group's folder " + folder.string();
    } else if (!PlainName(name)) {
      problem = "is not a plain file name";
    } else if (!seen.insert(name).second) {
      problem = "is in the group twice";
    }
    if (!problem.empty()) {
      for (const fs::path& t : targets) {
        std::error_code ec;
        fs::remove(StagedPathOf(t), ec);
      }
      return Fail(error, target.string() + ": " + problem);
    }
    entries.push_back({false, name, StagedName(name), drop ? DroppedName(name) : BackupName(name), drop});
  }

  // Any failure before the last rename puts the old files back.
  fs::path journal;
  auto abandon = [&](const std::string& message) {
    std::string why;
    if (!RollBack(folder, entries, why)) LogError("replacing files in " + folder.string() + ": " + why);
    SyncFolder(folder);
    std::error_code ec;
    if (!journal.empty()) fs::remove(journal, ec);
    return Fail(error, message);
  };

  // 1. Every old file keeps a second name until the group is in place. (A
  // file to drop keeps its own until it goes.)
  for (GroupJournalEntry& e : entries) {
    const fs::path target = folder / e.target;
    const fs::path backup = folder / e.backup;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(target, ec);
    if (!fs::exists(status)) continue;
    if (!fs::is_regular_file(status)) {
      const std::string what = NotAFileInPlace(target);
      return abandon(target.string() + ": " + (what.empty() ? "is not a file" : what));
    }
    if (e.drop) {
      e.had_old = true;
      continue;
    }
    fs::remove(backup, ec);
    ec.clear();
    fs::create_hard_link(target, backup, ec);
    if (ec) {
      ec.clear();
      fs::rename(target, backup, ec);  // a file system without links
    }
    if (ec) return abandon(target.string() + ": unable to keep the old file: " + ec.message());
    e.had_old = true;
  }
  // A file to drop that is not there is nothing of the group's.
  std::erase_if(entries, [](const GroupJournalEntry& e) { return e.drop && !e.had_old; });
  std::string why;
  if (!SyncFolder(folder, &why)) return abandon(why);

  // 2. The journal, on disk before any target changes.
  journal = folder / (std::string(kJournalPrefix) + std::to_string(::getpid()) + "-" +
                      std::to_string(g_journal_counter.fetch_add(1)) + std::string(kJournalSuffix));
  if (!AtomicWriteStepAllowed(journal, "journal")) {
    return abandon(journal.string() + ": unable to write the journal");
  }
  AtomicWriteOptions quiet;
  quiet.sync_folder = false;
  quiet.hooked = false;
  if (!WriteFileAtomic(journal, EncodeGroupJournal(entries), &why, quiet) || !SyncFolder(folder, &why)) {
    return abandon(why);
  }

  // 3. The new files take their targets' names; only then do the files to
  // drop go (the files to drop come last).
  for (const GroupJournalEntry& e : entries) {
    if (!AtomicWriteStepAllowed(folder / e.target, e.drop ? "drop" : "replace")) {
      return abandon(FinishFailure(folder, e, std::make_error_code(std::errc::operation_canceled)));
    }
    if (!FinishEntry(folder, e, &why)) return abandon(why);
  }
  if (!SyncFolder(folder, &why)) return abandon(why);
  if (!AtomicWriteStepAllowed(journal, "finish")) {
    return abandon(journal.string() + ": unable to finish the replacement");
  }

  // 4. Done: the journal goes first, so that the backups are never needed.
  std::error_code ec;
  fs::remove(journal, ec);
  SyncFolder(folder);
  RemoveBackups(folder, entries);
  return true;
}

GroupRecoveryReport RecoverGroupCommits(const fs::path& folder) {
  GroupRecoveryReport report;
  auto done = [&](const std::string& line) {
    LogWarning(line);
    report.done.push_back(line);
  };
  auto refused = [&](const std::string& line) {
    LogError(line);
    report.refused.push_back(line);
  };
  auto list = [&folder] {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code type_ec;
      if (it->is_regular_file(type_ec)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };

  const std::string where = folder.string();
  bool unreadable = false;
  std::set<std::string> claimed;
  for (const std::string& name : list()) {
    if (!IsGroupJournalName(name)) continue;
    const fs::path journal = folder / name;
    std::vector<uint8_t> bytes;
    std::vector<GroupJournalEntry> entries;
    std::string why;
    std::error_code ec;
    if (ReadWholeFile(journal, bytes, &why, kMaxJournalSize)) ParseGroupJournal(bytes, entries, &why);
    if (!why.empty()) {
      refused(where + ": the journal " + name + " of an interrupted save cannot be read (" + why +
              "); every file in the folder is left as it is");
      unreadable = true;
      continue;
    }
    for (const GroupJournalEntry& e : entries) {
      claimed.insert(e.staged);
      claimed.insert(e.backup);
    }
    // The files to drop go only after every rename, so while every staged
    // file is there, nothing is dropped yet either.
    const bool forward = std::all_of(entries.begin(), entries.end(), [&](const GroupJournalEntry& e) {
      return e.drop || Exists(folder / e.staged);
    });
    std::string failure;
    if (forward) {
      std::stable_partition(entries.begin(), entries.end(), [](const GroupJournalEntry& e) { return !e.drop; });
      for (const GroupJournalEntry& e : entries) {
        if (!FinishEntry(folder, e, &failure)) break;
      }
    } else {
      RollBack(folder, entries, failure);
    }
    if (failure.empty()) SyncFolder(folder, &failure);
    if (!failure.empty()) {
      refused(where + ": an interrupted save could not be " +
              (forward ? "finished" : "undone") + " (" + failure + "); its journal " + name +
              " stays for the next start");
      continue;
    }
    fs::remove(journal, ec);
    SyncFolder(folder);
    if (forward) RemoveBackups(folder, entries);
    done(where + ": " + (forward ? "finished" : "undid") + " an interrupted save of " +
         std::to_string(entries.size()) + " files (" + NameList(entries) + ")" +
         (forward ? "" : ": the old files are back"));
  }
  // Which leftovers belong to a journal nobody can read is unknown.
  if (unreadable) return report;

  std::string removed;
  for (const std::string& name : list()) {
    if (claimed.count(name) != 0 || IsGroupJournalName(name)) continue;
    const bool temporary = StartsWith(name, kAtomicTempPrefix);
    const bool staged = name.size() > 1 + kStagedSuffix.size() && name[0] == '.' && EndsWith(name, kStagedSuffix);
    const bool backup = name.size() > 1 + kBackupSuffix.size() && name[0] == '.' && EndsWith(name, kBackupSuffix);
    // A dropped file outlives its journal only when the group is in place.
    const bool dropped =
        name.size() > 1 + kDroppedSuffix.size() && name[0] == '.' && EndsWith(name, kDroppedSuffix);
    if (!temporary && !staged && !backup && !dropped) continue;
    std::error_code ec;
    if (backup) {
      // Without a journal the target is whole; a backup whose target is
      // missing is the only copy of that file.
      const std::string target = name.substr(1, name.size() - 1 - kBackupSuffix.size());
      if (!Exists(folder / target)) {
        fs::rename(folder / name, folder / target, ec);
        if (ec) {
          refused(where + ": unable to put " + target + " back from " + name + ": " + ec.message());
        } else {
          done(where + ": put " + target + " back from its backup " + name);
        }
        continue;
      }
    }
    fs::remove(folder / name, ec);
    if (!ec) removed += (removed.empty() ? "" : ", ") + name;
  }
  if (!removed.empty()) done(where + ": removed what an interrupted write left: " + removed);
  return report;
}

std::string RecoveryRefusalText(const std::string& line, const std::string& folder) {
  // The log has the whole path; the box names the game's folder.
  std::string text = line;
  if (!folder.empty() && text.rfind(folder, 0) == 0) text = "game/data" + text.substr(folder.size());
  return "A save was interrupted and cannot be repaired.\n" + BoxText(text);
}

}  // namespace hm
