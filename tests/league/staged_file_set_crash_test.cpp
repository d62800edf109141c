// A league's file set replaced over and over by a child process that is
// killed at random instants: after start-up's recovery the set is always whole,
// every file of it from one and the same save, with nothing else left behind.
// Each kill meets a set beside stale copies of two of its files under names
// that differ only in case, which a save drops: they are there as long as
// the old set is, and gone with it.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <iostream>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/group_commit.h"
#include "framework/log.h"
#include "framework/random.h"
#include "league/league_file_set.h"
#include "league/staged_file_set.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// The 31 files a save writes, at their sizes; files whose size varies get the
// size a season in progress gives them.
std::vector<std::pair<std::string, size_t>> SavedSet() {
  std::vector<std::pair<std::string, size_t>> files;
  for (const LeagueFileKind& kind : kLeagueFileSet) {
    if (kind.extension == "GPF") continue;
    size_t size = kind.size;
    if (kind.extension == "LGE") size = kLeagueBlockFileSize;
    if (kind.extension == "PBK") size = 40192;
    if (kind.extension == "SCH") size = 3400;
    if (size == 0) size = 602;  // ledgers, e-mail
    files.emplace_back("CRASH." + std::string(kind.extension), size);
  }
  return files;
}

// The stale copies in other spellings that each save drops, and their bytes.
const std::vector<std::string> kStaleCopies = {"crash.tms", "Crash.BUD"};
constexpr std::string_view kStaleBytes = "a stale copy";

// Where a kill landed, read from what it left before recovery.
enum Phase { kOutside, kJournalWritten, kMidRename, kAllRenamed, kPhases };
const char* const kPhaseNames[kPhases] = {"outside the renames", "journal written, no rename yet",
                                          "between two renames", "every file renamed, journal not yet removed"};

// A small folder in memory where there is one: the set is written thousands
// of times, and the kills, not the disk, are under test.
fs::path ScratchFolder() {
  fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  return base / ("hm-crash-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

class StagedFileSetCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeContents();
    folder_ = ScratchFolder();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    old_sink_ = SetLogSink([](LogLevel, const std::string&) {});
    // Sleeps as short as asked, so that the kill instants spread over a save.
    ::prctl(PR_SET_TIMERSLACK, 1UL);
    // The number of the last save the child finished, shared with it.
    void* shared = ::mmap(nullptr, sizeof(std::atomic<uint64_t>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    finished_ = new (shared) std::atomic<uint64_t>(0);
  }
  void TearDown() override {
    SetAtomicWriteHook(nullptr);
    if (finished_) ::munmap(finished_, sizeof *finished_);
    if (shared_) ::munmap(shared_, shared_size_);
    SetLogSink(old_sink_);
    fs::remove_all(folder_);
  }

  // Saves `save`, `save` + 1, ... for ever; each finished save is told to
  // the parent, and the first journal written to `journal_written`.
  [[noreturn]] void SaveForEver(uint64_t save, int journal_written) {
    SetAtomicWriteHook([journal_written, told = false](const fs::path&, const char* step) mutable {
      if (!told && std::strcmp(step, "journal") == 0) {
        told = true;
        const char byte = 1;
        if (::write(journal_written, &byte, 1) != 1) ::_exit(5);
      }
      return true;
    });
    for (;; ++save) {
      StagedFileSet set;
      for (size_t i = 0; i < files_.size(); ++i) {
        if (!set.Stage(folder_ / files_[i].first, Contents(save, i))) ::_exit(3);
      }
      for (const std::string& stale : kStaleCopies) {
        if (!set.Drop(folder_ / stale)) ::_exit(3);
      }
      if (!set.Commit()) ::_exit(4);
      finished_->store(save);
    }
  }

  Phase PhaseLeft() const {
    bool journal = false;
    size_t staged = 0;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      journal = journal || IsGroupJournalName(name);
      staged += name.size() > 4 && name.compare(name.size() - 4, 4, ".new") == 0;
    }
    if (!journal) return kOutside;
    if (staged == files_.size()) return kJournalWritten;
    return staged == 0 ? kAllRenamed : kMidRename;
  }

  void PutStaleCopies() {
    for (const std::string& stale : kStaleCopies) {
      ASSERT_TRUE(WriteFileAtomic(folder_ / stale, {reinterpret_cast<const uint8_t*>(kStaleBytes.data()),
                                                    kStaleBytes.size()}));
    }
  }

  // The save the folder holds, checking that every file is whole and from
  // that one save and that nothing else is there but the stale copies, as
  // they were, with a save up to `stale_until`.
  uint64_t CheckWholeSet(uint64_t stale_until = 0) {
    uint64_t save = CheckSavedFiles();
    std::set<std::string> expected;
    for (const auto& [name, size] : files_) expected.insert(name);
    if (save <= stale_until) {
      for (const std::string& stale : kStaleCopies) {
        expected.insert(stale);
        const std::span<const uint8_t> bytes = ReadBack(folder_ / stale);
        EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), kStaleBytes) << stale;
      }
    }
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_)) found.insert(entry.path().filename().string());
    EXPECT_EQ(found, expected) << "save " << save << ", stale copies up to save " << stale_until;
    return save;
  }
  uint64_t CheckSavedFiles() {
    uint64_t save = 0;
    for (size_t i = 0; i < files_.size(); ++i) {
      const std::span<const uint8_t> bytes = ReadBack(folder_ / files_[i].first);
      if (bytes.size() != files_[i].second) {
        ADD_FAILURE() << files_[i].first << " is missing or of the wrong size";
        return save;
      }
      uint64_t file_save;
      std::memcpy(&file_save, bytes.data(), sizeof file_save);
      if (i == 0) save = file_save;
      EXPECT_EQ(file_save, save) << files_[i].first << " is from another save";
      const std::span<const uint8_t> wanted = Contents(file_save, i);
      EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), wanted.begin())) << files_[i].first << " is not whole";
    }
    return save;
  }

  // The contents of file `index` as save number `save` writes it: the save's
  // number up front, then bytes that differ from file to file and from one
  // save to the next. They are made once, in memory shared with the child,
  // so that neither copies it after each fork.
  std::span<uint8_t> Contents(uint64_t save, size_t index) {
    std::span<uint8_t> bytes = contents_[save % 2][index];
    std::memcpy(bytes.data(), &save, sizeof save);
    return bytes;
  }
  void MakeContents() {
    size_t total = 0, largest = 0;
    for (const auto& [name, size] : files_) {
      total += size;
      largest = std::max(largest, size);
    }
    shared_size_ = 2 * total + largest;
    void* shared = ::mmap(nullptr, shared_size_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    shared_ = static_cast<uint8_t*>(shared);
    uint8_t* at = shared_;
    for (int odd = 0; odd < 2; ++odd) {
      for (size_t i = 0; i < files_.size(); ++i) {
        const auto fill = static_cast<uint8_t>(i * 17 + 1);
        std::memset(at, odd ? static_cast<uint8_t>(~fill) : fill, files_[i].second);
        contents_[odd].emplace_back(at, files_[i].second);
        at += files_[i].second;
      }
    }
    read_buffer_ = {at, largest};
  }
  // The whole file, in the shared buffer; empty when it cannot be read.
  std::span<const uint8_t> ReadBack(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return {};
    size_t done = 0;
    ssize_t n;
    while (done < read_buffer_.size() && (n = ::read(fd, read_buffer_.data() + done, read_buffer_.size() - done)) > 0) {
      done += size_t(n);
    }
    ::close(fd);
    return read_buffer_.first(done);
  }

  fs::path folder_;
  std::vector<std::pair<std::string, size_t>> files_ = SavedSet();
  uint8_t* shared_ = nullptr;
  size_t shared_size_ = 0;
  std::vector<std::span<uint8_t>> contents_[2];
  std::span<uint8_t> read_buffer_;
  std::atomic<uint64_t>* finished_ = nullptr;
  LogSink old_sink_;
};

TEST_F(StagedFileSetCrashTest, AKilledSaveLeavesTheWholeOldOrTheWholeNewSet) {
  ASSERT_EQ(files_.size(), 31u);
  // Save 1 is in place. A save takes this long here, and its renames this
  // long: the kill instants spread over those.
  using Clock = std::chrono::steady_clock;
  Clock::time_point journal_at, finish_at;
  SetAtomicWriteHook([&](const fs::path&, const char* step) {
    if (std::strcmp(step, "journal") == 0) journal_at = Clock::now();
    if (std::strcmp(step, "finish") == 0) finish_at = Clock::now();
    return true;
  });
  constexpr int kTimedSaves = 5;
  long save_micros = 1, rename_micros = 1;
  auto micros = [](Clock::duration d) { return long(std::chrono::duration_cast<std::chrono::microseconds>(d).count()); };
  for (int i = 0; i < kTimedSaves; ++i) {
    const Clock::time_point started = Clock::now();
    StagedFileSet set;
    for (size_t f = 0; f < files_.size(); ++f) ASSERT_TRUE(set.Stage(folder_ / files_[f].first, Contents(1, f)));
    ASSERT_TRUE(set.Commit());
    save_micros = std::max(save_micros, micros(Clock::now() - started));
    rename_micros = std::max(rename_micros, micros(finish_at - journal_at));
  }
  SetAtomicWriteHook(nullptr);
  ASSERT_EQ(CheckWholeSet(), 1u);

  // Every other kill lands anywhere in the first two saves the child makes;
  // the others land among its first renames, which are over too quickly for
  // kills at large to find often.
  Rand15 random(20261214);
  auto below = [&random](long n) { return long((uint32_t(random.Next()) << 15 | uint32_t(random.Next())) % uint32_t(n)); };
  int hits[kPhases] = {};
  std::vector<long> mid_rename_instants;
  uint64_t held = 1;
  constexpr int kTrials = 1000;
  for (int trial = 0; trial < kTrials; ++trial) {
    finished_->store(held);
    PutStaleCopies();
    const bool among_renames = trial % 2 == 1;
    const long delay = among_renames ? below(rename_micros) : below(2 * save_micros);
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe_ends[0]);
      SaveForEver(held + 1, pipe_ends[1]);
    }
    ::close(pipe_ends[1]);
    char byte;
    if (among_renames) {
      ASSERT_EQ(::read(pipe_ends[0], &byte, 1), 1);
    }
    const timespec wait{0, delay * 1000};
    ::nanosleep(&wait, nullptr);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipe_ends[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;

    const Phase phase = PhaseLeft();
    ++hits[phase];
    if (phase == kMidRename && among_renames) mid_rename_instants.push_back(delay);
    RecoverGroupCommits(folder_);
    const uint64_t save = CheckWholeSet(held);
    // Never older than the last save the child finished, never newer than
    // the one it was making.
    ASSERT_GE(save, finished_->load()) << "trial " << trial;
    ASSERT_LE(save, finished_->load() + 1) << "trial " << trial;
    if (HasFailure()) FAIL() << "trial " << trial << ", killed " << kPhaseNames[phase];
    held = save;
  }

  std::string summary = std::to_string(kTrials) + " kills in saves of " + std::to_string(save_micros) +
                        " us with " + std::to_string(rename_micros) + " us of renames:";
  for (int p = 0; p < kPhases; ++p) summary += " " + std::to_string(hits[p]) + " " + kPhaseNames[p] + ";";
  summary += " between two renames at (us after the journal):";
  for (size_t i = 0; i < std::min<size_t>(mid_rename_instants.size(), 12); ++i) {
    summary += " " + std::to_string(mid_rename_instants[i]);
  }
  std::cout << summary << std::endl;
  // The kills did land inside commits, with the set half replaced.
  EXPECT_GT(hits[kMidRename], 0) << summary;
  EXPECT_GT(hits[kJournalWritten] + hits[kAllRenamed], 0) << summary;
}

}  // namespace
}  // namespace hm
