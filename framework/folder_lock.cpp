#include "framework/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "framework/application.h"
#include "framework/fatal_error.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/message_text.h"
#include "host/host.h"

namespace hm {

namespace {

namespace fs = std::filesystem;

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// What is at the lock file's place, when it is not a plain file.
const char* NotAFileWords(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISLNK(mode)) return "is a link, not a file";
  return "is not a file";
}

}  // namespace

FolderLockResult FolderLock::Acquire(const fs::path& folder, FolderLockProblem* problem) {
  Release();
  const std::string name(kFolderLockFileName);
  fs::path lock_file = folder / name;
  auto unavailable = [&](FolderLockFault fault, std::string what) {
    if (problem != nullptr) *problem = {fault, std::move(what), lock_file};
    return FolderLockResult::kUnavailable;
  };

  // Every road to the folder ends at its real path, so two game trees that
  // share one league folder meet one lock file; the file is then opened
  // relative to that folder, which cannot be swapped for another meanwhile.
  std::error_code ec;
  const fs::path real = fs::canonical(folder, ec);
  if (ec) return unavailable(FolderLockFault::kNoFolder, "cannot be made: " + ec.message());
  lock_file = real / name;
  Descriptor dir(::open(real.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) {
    return unavailable(FolderLockFault::kNoFolder, std::string("cannot be made: ") + std::strerror(errno));
  }

  // Never through a link and never waiting on a pipe; close-on-exec, so that
  // a program the game starts (a print spooler) cannot keep the lock after
  // the game has ended.
  constexpr int kAsItself = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  Descriptor fd(::openat(dir.get(), name.c_str(), O_RDWR | O_CREAT | kAsItself, 0666));
  int open_error = errno;
  if (fd.get() < 0 && (open_error == EACCES || open_error == EROFS)) {
    // A lock needs no writing: a lock file another user made, or one in a
    // folder on a read-only disc, is locked as well through a read-only
    // descriptor. When there is no file to open, the reason to tell is the
    // failed make.
    fd.reset(::openat(dir.get(), name.c_str(), O_RDONLY | kAsItself));
    if (fd.get() < 0 && errno != ENOENT) open_error = errno;
  }
  struct stat st {};
  if (fd.get() < 0) {
    if (::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      return unavailable(FolderLockFault::kCannotMake, std::string("cannot be made: ") + std::strerror(open_error));
    }
    if (!S_ISREG(st.st_mode)) return unavailable(FolderLockFault::kNotAFile, NotAFileWords(st.st_mode));
    return unavailable(FolderLockFault::kCannotOpen, std::string("cannot be opened: ") + std::strerror(open_error));
  }
  if (::fstat(fd.get(), &st) != 0) {
    return unavailable(FolderLockFault::kCannotOpen, std::string("cannot be opened: ") + std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) return unavailable(FolderLockFault::kNotAFile, NotAFileWords(st.st_mode));

  int rc;
  do {
    rc = ::flock(fd.get(), LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    if (errno == EWOULDBLOCK) return FolderLockResult::kInUse;
    return unavailable(FolderLockFault::kCannotLock, std::string("cannot be locked: ") + std::strerror(errno));
  }
  fd_ = fd.release();
  return FolderLockResult::kLocked;
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // the lock goes with the descriptor
  fd_ = -1;
}

std::string FolderNotLockedText(const FolderLockProblem& problem) {
  const std::string file(kGameFolderLockFile);
  const std::string folder(kLockedGameFolder);
  std::string mend;
  switch (problem.fault) {
    case FolderLockFault::kNotAFile:
      mend = "remove " + file + " (the game makes it anew as a plain file)";
      break;
    case FolderLockFault::kCannotOpen:
      mend = "remove " + file + " or let your user read it";
      break;
    case FolderLockFault::kCannotLock:
      mend = "move the game folder to a disc whose file system locks files";
      break;
    case FolderLockFault::kNone:
    case FolderLockFault::kNoFolder:
    case FolderLockFault::kCannotMake:
      mend = "let your user write in the folder " + folder + " (where it cannot be written, no game can be saved either)";
      break;
  }
  return "This game folder cannot be locked against a second copy of the game: " + file + " " + problem.what +
         ".\nThe game runs on, but start no other copy on this game folder, or on another that shares its " +
         folder + ", until this is mended: two copies at once would save their leagues over each other's.\n" +
         "To mend it, end the game, " + mend + ", and start again.";
}

void LockGameFolder(FolderLock& lock) {
  FolderLockProblem problem;
  switch (lock.Acquire(ResolveGamePath(kLockedGameFolder), &problem)) {
    case FolderLockResult::kLocked: return;
    case FolderLockResult::kInUse: FatalError(std::string(kGameFolderInUseText));
    case FolderLockResult::kUnavailable: break;
  }
  LogWarning("the league folder is not locked against a second copy: " + problem.lock_file.string() + ": " +
             problem.what);
  if (problem.fault == FolderLockFault::kNoFolder) return;
  if (host::Host* h = host::Current()) h->ShowMessageBox(kWindowTitle, BoxText(FolderNotLockedText(problem)));
}

}  // namespace hm
