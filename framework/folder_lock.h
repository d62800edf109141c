// One running copy of the game for one league folder.
//
// Two copies that work in one league folder (game/data) would share
// everything in it: the working copies of the loaded league (TMP_LGE.*), the
// pointer to the current league and the saved leagues. Each would load its
// league over the other's working copies and save the other's files under
// its own name. So a running copy holds a lock on its league folder, and a
// second copy started on that folder is refused before it touches any file.
//
// What is locked is the folder itself: the system's lock (flock) on a
// descriptor of the folder, opened through whatever road leads to it. Every
// road to one folder (a link to it, a second game tree whose game/data is a
// link to the first's, a bind mount) ends at that one folder, so they all
// meet the one lock; and nothing removed from the folder or put in it can
// undo the lock, which is on no file in it. The lock is held for as long as
// the folder is that folder: a folder renamed away and another made in its
// place is another folder.
//
// Nothing is made in the folder, so the lock asks for no right to write
// there, and no space: a full disc cannot keep a copy from locking. A lock
// file that an earlier version of the game left in the folder
// (hollowmark.lock) locks nothing now; it is harmless, and left alone.
//
// The descriptor ends with the process and is never handed to a program the
// game starts: a copy that crashes or is killed leaves no lock behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hm {

// The folder a running copy locks, as the game's messages name it.
inline constexpr std::string_view kLockedGameFolder = "game/data";

enum class FolderLockResult {
  kLocked,       // this object holds the lock
  kInUse,        // another holder has it (another process, or another object)
  kUnavailable,  // the folder cannot be locked here (FolderLockProblem says why)
};

// Why a folder cannot be locked; each asks the user for a different mend.
enum class FolderLockFault {
  kNone,
  kNoFolder,    // the folder itself is not there (nothing in it to guard)
  kCannotRead,  // this user may not open the folder to read it
  kCannotOpen,  // the folder is there but the system will not open it (the reason follows)
  kCannotLock,  // the file system does not lock folders
};

struct FolderLockProblem {
  FolderLockFault fault = FolderLockFault::kNone;
  // What is wrong, after the folder's name: "cannot be opened: Permission
  // denied", "cannot be locked: Operation not supported".
  std::string what;
  // The folder as it was given, for the log.
  std::filesystem::path folder;
};

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of `folder` without waiting. `problem` gets the reason
  // for kUnavailable.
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
