// Replacing several files of one folder as one, so that a crash or a power
// cut at any instant leaves the group all old or all new.
//
// The caller first writes each new file in full beside its target, under the
// target's staged name (".NAME.new"), and syncs it. A group may also drop
// files of the folder (a file's stale copy under another name): they go with
// the group, never before every new file has its name. CommitGroup then
//   1. links each existing target to its backup name (".NAME.old") and syncs
//      the folder, so that the staged files and the backups are on disk;
//   2. writes a journal naming every target with its staged and backup names
//      and whether it had an old file, and every file to drop, synced with
//      the folder;
//   3. renames each staged file over its target, then each file to drop to
//      its dropped name (".NAME.drop"), and syncs the folder;
//   4. removes the journal, syncs the folder, and removes the backups and
//      the dropped files.
// A failure in steps 1 to 3 puts every old file back, the dropped ones too,
// and is reported.
//
// RecoverGroupCommits, run once at start-up before anything reads the folder,
// finishes or undoes whatever a crash cut short there:
// - a journal whose staged files are all present is rolled forward (none of
//   its targets was replaced yet, and nothing dropped): the renames, then
//   the drops;
// - any other journal is rolled back: each target gets its backup again, a
//   dropped file its name, and a target that had no old file is removed;
// - staged files and temporary files without a journal are removed, and a
//   backup without a journal is removed, or put back when its target is
//   missing; a dropped file without a journal is removed (its group is in
//   place: a file is only dropped once its journal is written);
// - a journal that cannot be read is refused: nothing in its folder is
//   touched, so that the user can see the files as the crash left them.
// A recovery that is itself interrupted can simply be run again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

// ".NAME.new" and ".NAME.old" beside the target NAME.
std::filesystem::path StagedPathOf(const std::filesystem::path& target);
std::filesystem::path BackupPathOf(const std::filesystem::path& target);

// Moves the staged file of every target (all in one folder, each once) over
// its target, all or none. False, with a message naming the file and the step,
// when the group could not be replaced; the old files are then in place again
// and the staged files are gone.
bool CommitGroup(std::span<const std::filesystem::path> targets, std::string* error = nullptr);
// The same, and every file of `drops` (in the same folder, none of the
// targets) is removed with the group: after the commit it is gone, after a
// failure it is there as it was. A file to drop that is not there is passed
// over; one that is there but is no plain file fails the group.
bool CommitGroup(std::span<const std::filesystem::path> targets, std::span<const std::filesystem::path> drops,
                 std::string* error = nullptr);

// One file of a journal: the names are plain names in the journal's folder.
// A file the group drops had an old file, never has a staged one, and its
// backup is its dropped name.
struct GroupJournalEntry {
  bool had_old = false;
  std::string target;
  std::string staged;
  std::string backup;
  bool drop = false;
};

// The journal's bytes, and the reverse. A journal that is cut short, damaged
// or names anything but plain files of its own folder under the names the
// commit gives them is refused with the reason.
std::vector<uint8_t> EncodeGroupJournal(std::span<const GroupJournalEntry> entries);
bool ParseGroupJournal(std::span<const uint8_t> bytes, std::vector<GroupJournalEntry>& out,
                       std::string* why = nullptr);

// True for the name of a journal file (".commit-...journal").
bool IsGroupJournalName(std::string_view name);

// What recovery did in one folder, one line each, in the words it logged.
struct GroupRecoveryReport {
  std::vector<std::string> done;     // groups finished or undone, leftovers removed
  std::vector<std::string> refused;  // journals left alone, and why; failures
};

// The text of the box that tells the user about a line of `refused`: the
// line with the folder's path (`folder`) cut to "game/data", broken into a
// box's lines (BoxText) under one that says what happened.
std::string RecoveryRefusalText(const std::string& line, const std::string& folder);

// Recovers every interrupted group commit in `folder` (see above). Each action
// is logged with the folder's name; a folder that does not exist holds nothing.
GroupRecoveryReport RecoverGroupCommits(const std::filesystem::path& folder);

}  // namespace hm
