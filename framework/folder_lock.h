// One running copy of the game for one game folder.
//
// Two copies started on the same folder would share everything in it: the
// working copies of the loaded league (game/data/TMP_LGE.*), the pointer to
// the current league and the saved leagues. Each would load its league over
// the other's working copies and save the other's files under its own name.
// So a running copy holds a lock on its game folder, and a second copy
// started on that folder is refused before it touches any file.
//
// The lock is the system's (flock) on a lock file in the folder, held
// through a descriptor that ends with the process and is never handed to a
// program the game starts: a copy that crashes or is killed leaves no lock
// behind. The lock file itself stays; it holds nothing and is taken again
// by the next copy.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hm {

// The game folder's lock file.
inline constexpr std::string_view kGameFolderLockFile = "game/hollowmark.lock";

enum class FolderLockResult {
  kLocked,       // this object holds the lock
  kInUse,        // another holder has it (another process, or another object)
  kUnavailable,  // the lock file cannot be made or locked here
};

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of `lock_file`, made when missing, without waiting.
  // `error` gets the system's reason for kUnavailable.
  FolderLockResult Acquire(const std::filesystem::path& lock_file, std::string* error = nullptr);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// What a second copy started on a held folder says before it ends.
inline constexpr std::string_view kGameFolderInUseText =
    "Hollowmark is already running from this game folder. Two copies at once would save their "
    "leagues over each other's: close the other copy first.";

// The start-up step: takes the lock of the game folder into `lock`. A folder
// that another copy holds ends the program (FatalError with
// kGameFolderInUseText). A folder that cannot be locked at all (a file
// system without locks) is logged, and the program goes on without.
void LockGameFolder(FolderLock& lock);

}  // namespace hm
