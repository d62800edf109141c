#include "framework/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "framework/application.h"
#include "framework/fatal_error.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/message_text.h"
#include "host/host.h"

namespace hm {

namespace fs = std::filesystem;

FolderLockResult FolderLock::Acquire(const fs::path& folder, FolderLockProblem* problem) {
  Release();
  auto unavailable = [&](FolderLockFault fault, const char* what, int error) {
    if (problem != nullptr) *problem = {fault, std::string(what) + ": " + std::strerror(error), folder};
    return FolderLockResult::kUnavailable;
  };

  // Opened for reading, since a descriptor opened by path alone (O_PATH)
  // cannot be locked; through links, so that every road ends at the one
  // folder; close-on-exec, so that a program the game starts (a print
  // spooler) cannot keep the lock after the game has ended.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    switch (error) {
      case ENOENT:
      case ENOTDIR:
      case ELOOP:
      case ENAMETOOLONG:
        return unavailable(FolderLockFault::kNoFolder, "cannot be opened", error);
      case EACCES:
      case EPERM:
        return unavailable(FolderLockFault::kCannotRead, "cannot be opened", error);
      default:
        return unavailable(FolderLockFault::kCannotOpen, "cannot be opened", error);
    }
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return FolderLockResult::kInUse;
    // ENOLCK, EOPNOTSUPP, EINVAL, or EBADF where the file system takes an
    // exclusive lock only on what is open for writing (as a network file
    // system may): this file system does not lock folders.
    return unavailable(FolderLockFault::kCannotLock, "cannot be locked", error);
  }
  fd_ = fd;
  return FolderLockResult::kLocked;
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // the lock goes with the descriptor
  fd_ = -1;
}

std::string FolderNotLockedText(const FolderLockProblem& problem) {
  const std::string folder(kLockedGameFolder);
  std::string mend;
  switch (problem.fault) {
    case FolderLockFault::kCannotRead:
      mend = "let your user read the folder " + folder;
      break;
    case FolderLockFault::kCannotLock:
      mend = "move the game folder to a disc whose file system locks folders";
      break;
    case FolderLockFault::kNoFolder:
      mend = "put the folder " + folder + " back";
      break;
    case FolderLockFault::kNone:
    case FolderLockFault::kCannotOpen:
      mend = "mend what keeps the system from opening the folder " + folder + " (its reason is given above)";
      break;
  }
  return "This game folder cannot be locked against a second copy of the game: " + folder + " " + problem.what +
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
  LogWarning("the league folder is not locked against a second copy: " + problem.folder.string() + ": " +
             problem.what);
  if (problem.fault == FolderLockFault::kNoFolder) return;
  if (host::Host* h = host::Current()) h->ShowMessageBox(kWindowTitle, BoxText(FolderNotLockedText(problem)));
}

}  // namespace hm
