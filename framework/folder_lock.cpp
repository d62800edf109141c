#include "framework/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "framework/fatal_error.h"
#include "framework/game_path.h"
#include "framework/log.h"

namespace hm {

FolderLockResult FolderLock::Acquire(const std::filesystem::path& lock_file, std::string* error) {
  Release();
  // Close-on-exec: a program the game starts (a print spooler) must not
  // keep the lock after the game has ended.
  int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // A lock file another user made may be read-only to this one; a lock
  // needs no writing.
  if (fd < 0 && errno == EACCES) fd = ::open(lock_file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = lock_file.string() + ": unable to open: " + std::strerror(errno);
    return FolderLockResult::kUnavailable;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int saved = errno;
    ::close(fd);
    if (saved == EWOULDBLOCK) return FolderLockResult::kInUse;
    if (error) *error = lock_file.string() + ": unable to lock: " + std::strerror(saved);
    return FolderLockResult::kUnavailable;
  }
  fd_ = fd;
  return FolderLockResult::kLocked;
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // the lock goes with the descriptor
  fd_ = -1;
}

void LockGameFolder(FolderLock& lock) {
  std::string why;
  switch (lock.Acquire(ResolveGamePath(kGameFolderLockFile), &why)) {
    case FolderLockResult::kLocked: return;
    case FolderLockResult::kInUse: FatalError(std::string(kGameFolderInUseText));
    case FolderLockResult::kUnavailable:
      LogWarning("the game folder is not locked against a second copy: " + why);
      return;
  }
}

}  // namespace hm
