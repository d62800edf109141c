// Whole files, written and read so that a file is never half old and half new
// and never anything but what its reader expects.
//
// Writes: the new contents go to a temporary file in the target's folder,
// which is flushed and synced, then renamed over the target. When anything
// fails the old file is untouched, the temporary file is removed, and the
// error names the file and the step. The rename replaces whatever the target
// was, a link too: a write never lands in another file.
//
// Reads: a bounded reader that opens the file first and asks what it is and
// how large, so that a folder, a device, a pipe or a file above its reader's
// limit is refused before a byte is allocated; the league's readers also
// have it refuse a link, at the open itself. Tests reach the steps of both
// through hooks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     std::string* error = nullptr);

struct AtomicWriteOptions {
  // Sync the folder after the rename, so that the new name itself survives a
  // power cut. A caller that writes many files into one folder turns this off
  // and syncs the folder once (SyncFolder) before it relies on them.
  bool sync_folder = true;
  // Offer each step to the test hook below.
  bool hooked = true;
};
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     std::string* error, const AtomicWriteOptions& options);

// What stands at `path` in the place of a file a writer would replace,
// told as its refusal: "is a link, not a file" for a link, whatever it leads
// to or whether it leads anywhere (no write goes through one), "is a folder,
// not a file", "is not a file" (a device, a pipe), or "" for a plain file or
// nothing at all.
std::string NotAFileInPlace(const std::filesystem::path& path);

// The program keeps a few names in its league folder for files of its own
// (the working copies of the loaded league, the current-league pointer).
// Whatever the user or another program put there instead is no file of
// ours and is taken away as ours is written, never followed: a link of any
// kind (to a file, to a folder, to nothing), a device, a pipe or an empty
// folder is removed, and what a link leads to is left as it is. A plain file
// stays; its replacement is renamed over it, which leaves any other name of
// it (a hard link) with the bytes it had. A folder with anything in it is
// the user's to move, never removed: false, "<path>: is a folder with files
// in it, where the game keeps a file of its own".
bool OwnFilePlaceCanBeCleared(const std::filesystem::path& path, std::string* error = nullptr);
// Clears every one of `paths` as above. All are checked before anything is
// removed, so a place that cannot be cleared leaves every one as it was.
bool ClearOwnFilePlaces(std::span<const std::filesystem::path> paths, std::string* error = nullptr);

// Makes the names of a folder's entries (files created, renamed or removed
// in it) durable. False, with a message naming the folder, when it fails.
bool SyncFolder(const std::filesystem::path& folder, std::string* error = nullptr);

// The names the atomic rewrite gives its temporary files start with this.
// Such a file outside a running write is only ever left by a crash.
inline constexpr std::string_view kAtomicTempPrefix = ".tmp-";

// Why no file can be made in `folder` (the system's reason, as "Permission
// denied"), or "" when one can: a temporary file is created there and removed
// at once. The test hook below sees it as an "open".
std::string FolderWriteError(const std::filesystem::path& folder);

// How a bounded read of a whole file ended.
enum class FileReadResult { kRead, kMissing, kNotAFile, kTooLarge, kUnreadable };

// Whether an open goes through a symbolic link in the file's own place. The
// league's files refuse one: a link there would lend the league another
// file, which its reads would take and its writes change. Shipped data may
// be a link (a packager's shared copy); it is only ever read.
enum class FileLinks { kFollow, kRefuse };

// The reason a refused link gives, when it points at a file.
inline constexpr std::string_view kLinkRefusal = "is a link, not a file";

// Opens `path` with `flags` (close-on-exec added; a file it creates gets
// mode 0644 less the umask), refusing a link in the
// file's own place at the open itself, so that nothing can swap a link in
// between a check and the open. -1 when it cannot be opened, errno kept,
// with the reason in `why` and how a read of it ends in `kind`: a link gives
// ELOOP and "is a link, not a file" whatever it leads to (kMissing for a
// link to nothing, else kNotAFile); any other
// failure the system's reason ("unable to open file: ...", kMissing when
// there is no file, else kUnreadable).
int OpenWithoutLink(const std::filesystem::path& path, int flags, std::string* why = nullptr,
                    FileReadResult* kind = nullptr);

// Reads a whole regular file of at most `max_size` bytes. The file is opened
// first and asked what it is and how large: a folder, a device, a pipe or a
// file above the limit is refused unread, so nothing is allocated past the
// limit whatever the path names (a 64 GB sparse file, /dev/zero). On failure
// `error` gets "<path>: <why>": "is missing", "is a folder, not a file", "is
// not a file", "is 68,719,476,736 bytes, at most 29,500", "is a link, not a
// file" (FileLinks::kRefuse), or the system's reason. A file cut short while
// it is read gives the bytes it still held.
FileReadResult ReadRegularFile(const std::filesystem::path& path, size_t max_size,
                               std::vector<uint8_t>& out, std::string* error = nullptr,
                               FileLinks links = FileLinks::kFollow);

// The same, but a longer file is read up to `max_size` bytes, not refused:
// for files of which only the start counts.
FileReadResult ReadRegularFileStart(const std::filesystem::path& path, size_t max_size,
                                    std::vector<uint8_t>& out, std::string* error = nullptr,
                                    FileLinks links = FileLinks::kFollow);

// The bounded read in two steps, for readers that put the bytes straight
// where they belong (a record, the caller's buffer) rather than into a
// vector of the file's size: Open opens the file without blocking and asks
// what it is and how large, refusing what ReadRegularFile refuses with the
// same messages, before a byte is read; Read then fills the caller's buffer
// from the start of the file.
class BoundedFileRead {
 public:
  BoundedFileRead() = default;
  ~BoundedFileRead();
  BoundedFileRead(const BoundedFileRead&) = delete;
  BoundedFileRead& operator=(const BoundedFileRead&) = delete;

  // kRead when `path` names a regular file of at most `max_size` bytes,
  // which is then open for Read.
  FileReadResult Open(const std::filesystem::path& path, uint64_t max_size, std::string* error = nullptr,
                      FileLinks links = FileLinks::kFollow);
  // The file's size as Open found it, a file above the limit's too.
  uint64_t size() const { return size_; }
  // Reads from the start of the file into `out` until it is full or the
  // file ends; `got` is the count read (less than the size when the file
  // was cut short meanwhile, and then `out` holds those bytes only in part:
  // a reader that must not be left half written reads into a spare buffer).
  // kRead, or kUnreadable with the system's reason.
  FileReadResult Read(std::span<uint8_t> out, size_t& got, std::string* error = nullptr);

 private:
  std::string path_;  // for Read's message
  int fd_ = -1;
  uint64_t size_ = 0;
};

// The limit ReadWholeFile applies when its caller names none.
inline constexpr size_t kDefaultReadLimit = size_t(256) << 20;

// ReadRegularFile, true when it read the file.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& out,
                   std::string* error = nullptr, size_t max_size = kDefaultReadLimit,
                   FileLinks links = FileLinks::kFollow);

// "68719476736" as "68,719,476,736", for sizes in messages.
std::string GroupedDigits(uint64_t n);

// Tests inject failures here: called before each step ("open", "write",
// "sync", "rename") of every atomic write; returning false fails that step.
// The group commit (framework/group_commit.h) calls it too, with its own
// steps: "journal" before it writes its journal, "replace" before it moves
// each staged file over its target, "drop" before it removes each file the
// group drops, and "finish" once every target is replaced and every file to
// drop removed, before the journal is removed.
using AtomicWriteHook = std::function<bool(const std::filesystem::path& target, const char* step)>;
void SetAtomicWriteHook(AtomicWriteHook hook);
// True when no hook is set or the hook lets the step go ahead.
bool AtomicWriteStepAllowed(const std::filesystem::path& target, const char* step);

// Tests change a file here between a reader's checks and its read (cut it
// short, for one): BoundedFileRead::Read, and every reader that checks a
// file's size before it reads, call BeforeFileRead at that point.
using FileReadHook = std::function<void(const std::filesystem::path& path)>;
void SetFileReadHook(FileReadHook hook);
void BeforeFileRead(const std::filesystem::path& path);

}  // namespace hm
