/*
 * Writes whole files by creating a fresh temporary file beside the target, writing, syncing and
 * closing it, then renaming it over the target, with an optional folder sync afterwards; a failed
 * step closes and removes the temporary file and names that step. Reads go through
 * BoundedFileRead, whose Open asks fstat for the file's kind and size before anything is
 * allocated, and whose Read fills the caller's buffer with pread from offset zero. ReadRegularFile
 * and ReadRegularFileStart share one helper that only chooses whether a longer file is refused or
 * cut to the limit. Two test hooks, each behind its own mutex with an atomic flag for the quick
 * check, can fail write steps or change a file just before it is read.
 */
#include "framework/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace hm {

namespace fs = std::filesystem;

namespace {
std::mutex g_hook_mutex;
AtomicWriteHook g_hook;
// Read without the mutex on every step: a hook is set only by tests.
std::atomic<bool> g_hook_set{false};
std::mutex g_read_hook_mutex;
FileReadHook g_read_hook;
std::atomic<bool> g_read_hook_set{false};
// Numbers temporary names within this process; the process id in the name keeps two processes
// apart.
std::atomic<unsigned> g_counter{0};

// Always returns false, so callers can return it directly; `error` may be null.
bool Fail(std::string* error, const fs::path& path, const std::string& what) {
  if (error) *error = path.string() + ": " + what;
  return false;
}

// A name for a temporary file in `folder` that no other write uses.
fs::path TempName(const fs::path& folder, const std::string& tail) {
  // With pid 4242, counter 7 and tail "league.dat" the name is ".tmp-4242-7-league.dat".
  return folder / (std::string(kAtomicTempPrefix) + std::to_string(::getpid()) + "-" +
                   std::to_string(g_counter.fetch_add(1)) + "-" + tail);
}
}  // namespace

void SetAtomicWriteHook(AtomicWriteHook hook) {
  std::lock_guard lock(g_hook_mutex);
  g_hook = std::move(hook);
  // The flag is stored under the lock, so it mirrors whether the hook just set is non-empty.
  g_hook_set = bool(g_hook);
}

bool AtomicWriteStepAllowed(const fs::path& target, const char* step) {
  if (!g_hook_set) return true;
  std::lock_guard lock(g_hook_mutex);
  // An empty hook, cleared between the flag check and the lock, lets the step go ahead.
  return !g_hook || g_hook(target, step);
}

void SetFileReadHook(FileReadHook hook) {
  std::lock_guard lock(g_read_hook_mutex);
  g_read_hook = std::move(hook);
  g_read_hook_set = bool(g_read_hook);
}

void BeforeFileRead(const fs::path& path) {
  if (!g_read_hook_set) return;
  std::lock_guard lock(g_read_hook_mutex);
  if (g_read_hook) g_read_hook(path);
}

int OpenWithoutLink(const fs::path& path, int flags, std::string* why, FileReadResult* kind) {
  // O_NOFOLLOW makes the open itself fail with ELOOP on a link in the file's own place; the mode
  // matters only when flags include O_CREAT.
  const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd >= 0) return fd;
  const int saved = errno;
  std::string what = std::string("unable to open file: ") + std::strerror(saved);
  FileReadResult result = saved == ENOENT ? FileReadResult::kMissing : FileReadResult::kUnreadable;
  struct stat own {};
  // ELOOP is also a chain of links in the folders above; only a link in the
  // file's own place is told as one.
  if (saved == ELOOP && ::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) {
    // A link is told as a link, whatever it leads to: that is what the user
    // finds in the file's place and has to remove. What it leads to only
    // sorts the failure (a link to nothing is a missing file to the caller).
    what = std::string(kLinkRefusal);
    struct stat target {};
    // stat follows the link: a link to nothing gives kMissing, a link to anything else (a file
    // too) kNotAFile.
    result = ::stat(path.c_str(), &target) != 0 && errno == ENOENT ? FileReadResult::kMissing
                                                                    : FileReadResult::kNotAFile;
  }
  if (why != nullptr) *why = what;
  if (kind != nullptr) *kind = result;
  // lstat and stat may change errno, and callers test it for ELOOP.
  errno = saved;
  return -1;
}

std::string NotAFileInPlace(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  // symlink_status does not follow links, so a link to a plain file still counts as a link here.
  if (!fs::exists(status) || fs::is_regular_file(status)) return "";
  if (fs::is_symlink(status)) return std::string(kLinkRefusal);
  return fs::is_directory(status) ? "is a folder, not a file" : "is not a file";
}

bool OwnFilePlaceCanBeCleared(const fs::path& path, std::string* error) {
  std::error_code ec;
  // A place that is not a folder, or an empty folder, can be cleared.
  if (!fs::is_directory(fs::symlink_status(path, ec)) || fs::is_empty(path, ec)) return true;
  return Fail(error, path, "is a folder with files in it, where the game keeps a file of its own");
}

// Two passes: every place is checked before the first removal, so a refusal removes nothing.
bool ClearOwnFilePlaces(std::span<const fs::path> paths, std::string* error) {
  for (const fs::path& path : paths) {
    if (!OwnFilePlaceCanBeCleared(path, error)) return false;
  }
  for (const fs::path& path : paths) {
    // Plain files and empty places are left; the writer's rename replaces a plain file.
    if (NotAFileInPlace(path).empty()) continue;
    // remove() takes a link itself, never what it leads to, and a folder
    // only when it is empty.
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) return Fail(error, path, "unable to remove what stands in the game's own file's place: " + ec.message());
  }
  return true;
}

bool SyncFolder(const fs::path& folder, std::string* error) {
  // An empty path means the current folder.
  const fs::path name = folder.empty() ? fs::path(".") : folder;
  int dir = ::open(name.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0) return Fail(error, name, std::string("unable to open the folder: ") + std::strerror(errno));
  int rc = ::fsync(dir);
  // errno is kept before close can change it.
  int saved = errno;
  ::close(dir);
  if (rc != 0) return Fail(error, name, std::string("unable to sync the folder: ") + std::strerror(saved));
  return true;
}

std::string FolderWriteError(const fs::path& folder) {
  const fs::path probe = TempName(folder.empty() ? fs::path(".") : folder, "probe");
  errno = 0;
  int fd = -1;
  if (AtomicWriteStepAllowed(probe, "open")) fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  // errno was zeroed, so a hook that refuses the open (no open call made) reports "refused".
  if (fd < 0) return errno ? std::strerror(errno) : "refused";
  ::close(fd);
  std::error_code ec;
  fs::remove(probe, ec);
  return "";
}

bool WriteFileAtomic(const fs::path& path, std::span<const uint8_t> bytes, std::string* error) {
  return WriteFileAtomic(path, bytes, error, AtomicWriteOptions{});
}

bool WriteFileAtomic(const fs::path& path, std::span<const uint8_t> bytes, std::string* error,
                     const AtomicWriteOptions& options) {
  // With options.hooked false the test hook is never consulted.
  auto step_allowed = [&options](const fs::path& target, const char* step) {
    return !options.hooked || AtomicWriteStepAllowed(target, step);
  };
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  // The temporary file is new, never one found in its place: whatever has
  // its name (a link put there, another write's file) is left alone and
  // another name is taken.
  fs::path temp;
  int fd = -1;
  errno = 0;
  if (step_allowed(path, "open")) {
    // Up to 16 names are tried; only EEXIST moves on to a new counter value, any other error stops
    // at once.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
      temp = TempName(folder, path.filename().string());
      fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (fd < 0 && errno != EEXIST) break;
    }
  }
  if (fd < 0) return Fail(error, path, std::string("unable to create temporary file: ") +
                                           (errno ? std::strerror(errno) : "refused"));
  // Saves errno before close and remove can change it, then removes the temporary file so a
  // failure never leaves one behind.
  auto abandon = [&](const std::string& what) {
    int saved = errno;
    if (fd >= 0) ::close(fd);
    std::error_code ec;
    fs::remove(temp, ec);
    return Fail(error, path, what + (saved ? std::string(": ") + std::strerror(saved) : ""));
  };
  // Zeroed so a hook refusal adds no stale system reason to the message.
  errno = 0;
  if (!step_allowed(path, "write")) return abandon("unable to write");
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than asked; the loop resumes at `done`, and EINTR simply
    // retries.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("unable to write");
    }
    done += static_cast<size_t>(n);
  }
  errno = 0;
  if (!step_allowed(path, "sync") || ::fsync(fd) != 0) return abandon("unable to sync");
  int rc = ::close(fd);
  // Cleared before the check so abandon does not close the descriptor a second time.
  fd = -1;
  if (rc != 0) return abandon("unable to close");
  errno = 0;
  // rename replaces the name itself, so a link in the target's place is replaced rather than the
  // file it leads to.
  if (!step_allowed(path, "rename") || ::rename(temp.c_str(), path.c_str()) != 0) {
    return abandon("unable to replace the file");
  }
  // Make the rename itself durable.
  if (options.sync_folder) SyncFolder(folder);
  return true;
}

std::string GroupedDigits(uint64_t n) {
  std::string digits = std::to_string(n);
  // Commas go in from the right so earlier positions stay valid: 1234567 becomes "1234,567", then
  // "1,234,567".
  for (size_t pos = digits.size(); pos > 3;) {
    pos -= 3;
    digits.insert(pos, 1, ',');
  }
  return digits;
}

BoundedFileRead::~BoundedFileRead() {
  if (fd_ >= 0) ::close(fd_);
}

FileReadResult BoundedFileRead::Open(const fs::path& path, uint64_t max_size, std::string* error,
                                     FileLinks links) {
  // A second Open on the same object closes the first file.
  if (fd_ >= 0) ::close(fd_);
  path_ = path.native();
  size_ = 0;
  // Non-blocking, so that a pipe put where a file belongs cannot hold the
  // open; it is refused below like any other thing that is not a file.
  std::string link;
  FileReadResult link_kind = FileReadResult::kRead;
  // With kRefuse, OpenWithoutLink adds O_NOFOLLOW and O_CLOEXEC to these flags.
  fd_ = links == FileLinks::kRefuse ? OpenWithoutLink(path, O_RDONLY | O_NONBLOCK, &link, &link_kind)
                                    : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) {
    const int saved = errno;
    // link_kind leaves kRead only when OpenWithoutLink found a link in the file's own place; an
    // ELOOP from folders above gets the system's message.
    if (saved == ELOOP && link_kind != FileReadResult::kRead) {
      Fail(error, path, link);
      return link_kind;
    }
    if (saved == ENOENT) {
      Fail(error, path, "is missing");
      return FileReadResult::kMissing;
    }
    Fail(error, path, std::string("unable to open file: ") + std::strerror(saved));
    return FileReadResult::kUnreadable;
  }
  struct stat st {};
  FileReadResult result = FileReadResult::kRead;
  if (::fstat(fd_, &st) != 0) {
    Fail(error, path, std::string("unable to read file: ") + std::strerror(errno));
    result = FileReadResult::kUnreadable;
  } else if (S_ISDIR(st.st_mode)) {
    Fail(error, path, "is a folder, not a file");
    result = FileReadResult::kNotAFile;
  } else if (!S_ISREG(st.st_mode)) {
    Fail(error, path, "is not a file");
    result = FileReadResult::kNotAFile;
  } else {
    // The size is kept even when over the limit, so size() reports it.
    size_ = uint64_t(st.st_size);
    if (size_ > max_size) {
      Fail(error, path, "is " + GroupedDigits(size_) + " bytes, at most " + GroupedDigits(max_size));
      result = FileReadResult::kTooLarge;
    }
  }
  // Every refusal closes the file, so a later Read reports it is not open.
  if (result != FileReadResult::kRead) {
    ::close(fd_);
    fd_ = -1;
  }
  return result;
}

FileReadResult BoundedFileRead::Read(std::span<uint8_t> out, size_t& got, std::string* error) {
  got = 0;
  if (fd_ < 0) {
    Fail(error, path_, "unable to read file: it is not open");
    return FileReadResult::kUnreadable;
  }
  // The hook runs after Open's checks and before any byte is read.
  BeforeFileRead(path_);
  while (got < out.size()) {
    // pread at offset `got` reads from the file's start whatever its current position; 0 means the
    // file ended early, and the result is still kRead with `got` short.
    const ssize_t n = ::pread(fd_, out.data() + got, out.size() - got, off_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Fail(error, path_, std::string("unable to read file: ") + std::strerror(errno));
      return FileReadResult::kUnreadable;
    }
    if (n == 0) break;
    got += size_t(n);
  }
  return FileReadResult::kRead;
}

namespace {
FileReadResult ReadRegular(const fs::path& path, size_t max_size, bool cut, std::vector<uint8_t>& out,
                           std::string* error, FileLinks links) {
  BoundedFileRead file;
  // In cut mode the limit passed to Open is UINT64_MAX, so size never refuses; a 40,000-byte file
  // with max 29,500 is read to 29,500 bytes here but refused as kTooLarge by ReadRegularFile.
  const FileReadResult opened = file.Open(path, cut ? UINT64_MAX : max_size, error, links);
  if (opened != FileReadResult::kRead) return opened;
  // Sized from the size fstat reported, capped at the limit; bytes a growing file adds are not
  // read.
  out.resize(size_t(std::min<uint64_t>(file.size(), max_size)));
  size_t got = 0;
  if (file.Read(out, got, error) != FileReadResult::kRead) {
    out.clear();
    return FileReadResult::kUnreadable;
  }
  // Shrinks the vector to what was read when the file was cut short meanwhile.
  out.resize(got);
  return FileReadResult::kRead;
}

}  // namespace

FileReadResult ReadRegularFile(const fs::path& path, size_t max_size, std::vector<uint8_t>& out,
                               std::string* error, FileLinks links) {
  return ReadRegular(path, max_size, false, out, error, links);
}

FileReadResult ReadRegularFileStart(const fs::path& path, size_t max_size, std::vector<uint8_t>& out,
                                    std::string* error, FileLinks links) {
  return ReadRegular(path, max_size, true, out, error, links);
}

bool ReadWholeFile(const fs::path& path, std::vector<uint8_t>& out, std::string* error, size_t max_size,
                   FileLinks links) {
  return ReadRegularFile(path, max_size, out, error, links) == FileReadResult::kRead;
}

}  // namespace hm
