// The game folder's lock between processes: a second holder is refused while
// the first lives, and the lock goes with the first however it ends, even
// when a program it started lives on.
#include "framework/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/framework/temp_folder.h"

extern char** environ;

namespace hm {
namespace {

// A process of its own that takes the lock, starts a long-running program
// when asked to, reports, and then waits until its pipe closes or it is
// killed.
struct Holder {
  pid_t pid = -1;
  pid_t program = -1;  // the program it started, or -1
  int go = -1;         // closing it lets the holder end
  bool locked = false;
};

Holder StartHolder(const std::filesystem::path& lock_file, bool start_program) {
  int ready[2];
  int go[2];
  if (::pipe(ready) != 0 || ::pipe(go) != 0) return {};
  Holder h;
  h.pid = ::fork();
  if (h.pid == 0) {
    ::close(ready[0]);
    ::close(go[1]);
    FolderLock lock;
    struct {
      bool locked;
      pid_t program;
    } report{lock.Acquire(lock_file) == FolderLockResult::kLocked, -1};
    if (start_program) {
      char sleep[] = "sleep";
      char seconds[] = "60";
      char* argv[] = {sleep, seconds, nullptr};
      if (::posix_spawnp(&report.program, "sleep", nullptr, nullptr, argv, environ) != 0) report.program = -1;
    }
    if (::write(ready[1], &report, sizeof report) != ssize_t(sizeof report)) ::_exit(3);
    char c;
    while (::read(go[0], &c, 1) > 0) {
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(go[0]);
  h.go = go[1];
  struct {
    bool locked;
    pid_t program;
  } report{};
  if (::read(ready[0], &report, sizeof report) == ssize_t(sizeof report)) {
    h.locked = report.locked;
    h.program = report.program;
  }
  ::close(ready[0]);
  return h;
}

TEST(FolderLock, IsRefusedWhileItsHolderLivesAndFreeOnceItIsGone) {
  TempFolder folder("hm-folder-lock");
  const std::filesystem::path lock_file = folder / "hollowmark.lock";
  struct Case {
    const char* name;
    bool killed;         // SIGKILL, else the holder ends by itself
    bool start_program;  // the holder starts a program that outlives it
  };
  const Case cases[] = {
      {"ends", false, false},
      {"is killed", true, false},
      {"is killed while a program it started runs on", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Holder holder = StartHolder(lock_file, c.start_program);
    ASSERT_GT(holder.pid, 0);
    ASSERT_TRUE(holder.locked);
    if (c.start_program) {
      ASSERT_GT(holder.program, 0);
    }

    FolderLock second;
    EXPECT_EQ(second.Acquire(lock_file), FolderLockResult::kInUse);
    EXPECT_FALSE(second.Held());

    if (c.killed) ::kill(holder.pid, SIGKILL);
    ::close(holder.go);
    int status = 0;
    ASSERT_EQ(::waitpid(holder.pid, &status, 0), holder.pid);
    EXPECT_EQ(c.killed, WIFSIGNALED(status));

    // The lock file stays behind and is taken again.
    EXPECT_TRUE(std::filesystem::exists(lock_file));
    EXPECT_EQ(second.Acquire(lock_file), FolderLockResult::kLocked);
    EXPECT_TRUE(second.Held());
    second.Release();
    if (holder.program > 0) {
      ::kill(holder.program, SIGKILL);
      ::waitpid(holder.program, nullptr, 0);
    }
  }

  // Two holders in one process are two holders too, and a folder that is
  // not there cannot be locked at all.
  FolderLock a;
  FolderLock b;
  EXPECT_EQ(a.Acquire(lock_file), FolderLockResult::kLocked);
  EXPECT_EQ(b.Acquire(lock_file), FolderLockResult::kInUse);
  a.Release();
  EXPECT_EQ(b.Acquire(lock_file), FolderLockResult::kLocked);
  std::string why;
  EXPECT_EQ(a.Acquire(folder / "gone" / "hollowmark.lock", &why), FolderLockResult::kUnavailable);
  EXPECT_NE(why.find("gone/hollowmark.lock: unable to open"), std::string::npos) << why;
}

}  // namespace
}  // namespace hm
