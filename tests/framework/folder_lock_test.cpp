// The league folder's lock, on the folder itself: a second holder, in
// another process or in the same one, is refused while the first holds it;
// the lock goes with the first however it ends, even when a program it
// started lives on; and taking it leaves nothing in the folder.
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
// killed. Whatever becomes of the test, the holder and its program end with
// it: an assertion that returns early must not leave them running.
class Holder {
 public:
  Holder(const std::filesystem::path& folder, bool start_program) { Start(folder, start_program); }
  ~Holder() {
    LetGo();
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    if (program > 0) ::kill(program, SIGKILL);  // the holder's child, not ours to reap
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  // Lets the holder end by itself.
  void LetGo() {
    if (go >= 0) ::close(go);
    go = -1;
  }
  // Waits for the holder's end and gives its status.
  int Reap() {
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid) pid = -1;
    return status;
  }

  pid_t pid = -1;
  pid_t program = -1;  // the program it started, or -1
  bool locked = false;

 private:
  struct Report {
    bool locked;
    pid_t program;
  };

  void Start(const std::filesystem::path& folder, bool start_program) {
    int ready[2];
    int go_pipe[2];
    if (::pipe(ready) != 0) return;
    if (::pipe(go_pipe) != 0) {
      ::close(ready[0]);
      ::close(ready[1]);
      return;
    }
    pid = ::fork();
    if (pid == 0) {
      ::close(ready[0]);
      ::close(go_pipe[1]);
      FolderLock lock;
      Report report{lock.Acquire(folder) == FolderLockResult::kLocked, -1};
      if (start_program) {
        char sleep[] = "sleep";
        char seconds[] = "60";
        char* argv[] = {sleep, seconds, nullptr};
        if (::posix_spawnp(&report.program, "sleep", nullptr, nullptr, argv, environ) != 0) report.program = -1;
      }
      if (::write(ready[1], &report, sizeof report) != ssize_t(sizeof report)) ::_exit(3);
      char c;
      while (::read(go_pipe[0], &c, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(go_pipe[0]);
    go = go_pipe[1];
    Report report{};
    if (pid > 0 && ::read(ready[0], &report, sizeof report) == ssize_t(sizeof report)) {
      locked = report.locked;
      program = report.program;
    }
    ::close(ready[0]);
  }

  int go = -1;  // closing it lets the holder end
};

TEST(FolderLock, IsRefusedWhileItsHolderLivesAndFreeOnceItIsGone) {
  TempFolder folder("hm-folder-lock");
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
    Holder holder(folder.path(), c.start_program);
    ASSERT_GT(holder.pid, 0);
    ASSERT_TRUE(holder.locked);
    if (c.start_program) {
      ASSERT_GT(holder.program, 0);
    }

    FolderLock second;
    EXPECT_EQ(second.Acquire(folder.path()), FolderLockResult::kInUse);
    EXPECT_FALSE(second.Held());

    if (c.killed) ::kill(holder.pid, SIGKILL);
    holder.LetGo();
    EXPECT_EQ(c.killed, WIFSIGNALED(holder.Reap()));

    // Nothing is left behind, and the lock is taken again.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_EQ(second.Acquire(folder.path()), FolderLockResult::kLocked);
    EXPECT_TRUE(second.Held());
    second.Release();
  }

  // Two holders in one process are two holders too, whatever road each
  // takes to the folder, and a folder that is not there cannot be locked at
  // all.
  std::filesystem::create_directory_symlink(folder.path(), folder / "road");
  FolderLock a;
  FolderLock b;
  EXPECT_EQ(a.Acquire(folder.path()), FolderLockResult::kLocked);
  EXPECT_EQ(b.Acquire(folder.path()), FolderLockResult::kInUse);
  EXPECT_EQ(b.Acquire(folder / "road"), FolderLockResult::kInUse);
  a.Release();
  EXPECT_EQ(b.Acquire(folder.path()), FolderLockResult::kLocked);
  FolderLockProblem problem;
  EXPECT_EQ(a.Acquire(folder / "gone", &problem), FolderLockResult::kUnavailable);
  EXPECT_EQ(problem.fault, FolderLockFault::kNoFolder);
}

}  // namespace
}  // namespace hm
