// One running copy of the game for one league folder.
//
// Two copies that work in one league folder (game/data) would share
// everything in it: the working copies of the loaded league (TMP_LGE.*), the
// pointer to the current league and the saved leagues. Each would load its
// league over the other's working copies and save the other's files under
// its own name. So a running copy holds a lock on its league folder, and a
// second copy started on that folder is refused before it touches any file.
//
// What is locked is the folder itself, found by its real path: a lock file
// in it, so that every road to one folder (a second game tree whose
// game/data is a link to the first's, a game tree reached through a link)
// meets the one lock.
//
// The lock is the system's (flock) on that file, held through a descriptor
// that ends with the process and is never handed to a program the game
// starts: a copy that crashes or is killed leaves no lock behind. The lock
// file itself stays; it holds nothing and is taken again by the next copy.
//
// The lock file is opened only as itself: never through a link (a link to a
// league file would lock that file, and the first save, which renames a new
// file over it, would leave nothing locked) and never waiting (a pipe put
// there must not hold the start). Anything there that is not a plain file is
// refused, and the user is told that the folder is not guarded.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hm {

// The folder a running copy locks, and its lock file, as the game's messages
// name them.
inline constexpr std::string_view kLockedGameFolder = "game/data";
inline constexpr std::string_view kGameFolderLockFile = "game/data/hollowmark.lock";
// The lock file's name inside the folder.
inline constexpr std::string_view kFolderLockFileName = "hollowmark.lock";

enum class FolderLockResult {
  kLocked,       // this object holds the lock
  kInUse,        // another holder has it (another process, or another object)
  kUnavailable,  // the folder cannot be locked here (FolderLockProblem says why)
};

// Why a folder cannot be locked; each asks the user for a different mend.
enum class FolderLockFault {
  kNone,
  kNoFolder,    // the folder itself is not there (nothing in it to guard)
  kNotAFile,    // a folder, a link, a pipe or a device where the lock file belongs
  kCannotOpen,  // the lock file is there but this user may not open it
  kCannotMake,  // there is no lock file and it cannot be made (a read-only folder)
  kCannotLock,  // the file system does not lock files
};

struct FolderLockProblem {
  FolderLockFault fault = FolderLockFault::kNone;
  // What is wrong, after the lock file's name: "is a link, not a file",
  // "cannot be opened: Permission denied".
  std::string what;
  // The lock file by its real path, for the log.
  std::filesystem::path lock_file;
};

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of `folder` (its lock file made when missing) without
  // waiting. `problem` gets the reason for kUnavailable.
  FolderLockResult Acquire(const std::filesystem::path& folder, FolderLockProblem* problem = nullptr);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// What a second copy started on a held folder says before it ends.
inline constexpr std::string_view kGameFolderInUseText =
    "Hollowmark is already running from this game folder. Two copies at once would save their "
    "leagues over each other's: close the other copy first.";

// What the user is told when the league folder cannot be locked: what is
// wrong, what that risks, and how to mend it.
std::string FolderNotLockedText(const FolderLockProblem& problem);

// The start-up step: takes the lock of the league folder into `lock`. A
// folder that another copy holds ends the program (FatalError with
// kGameFolderInUseText). A folder that cannot be locked is told to the user
// in a message box (FolderNotLockedText) and the program goes on without
// the lock: the risk is a second copy, which the user can keep from
// starting, while refusing to run would shut him out of his leagues over a
// fault that loses nothing by itself. A league folder that is not there at
// all is only logged: the data check that follows names what is missing.
void LockGameFolder(FolderLock& lock);

}  // namespace hm
