/*
 * Tests the path resolver, atomic whole-file writes, the folder write check and the bounded
 * regular-file readers. Each test uses its own folder in the system temporary directory, named by
 * process id and test name. Failures are forced with SetAtomicWriteHook, a callback given the path
 * and a step name that fails that step by returning false; TearDown clears it. The readers are
 * checked on their result, on the error text built from the path, and on leaving the byte vector
 * unallocated when they refuse a file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "framework/atomic_file.h"
#include "framework/fatal_error.h"
#include "framework/game_path.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("hm-files-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers from an earlier run that stopped early are removed first.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "game" / "Data");
  }
  void TearDown() override {
    SetAtomicWriteHook(nullptr);
    fs::remove_all(dir_);
  }
  void Touch(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  std::string Slurp(const fs::path& p) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(p, bytes));
    return std::string(bytes.begin(), bytes.end());
  }
  fs::path dir_;
};

TEST_F(TempDir, ResolverFindsFilesInAnyCase) {
  Touch(dir_ / "game" / "Data" / "FBSTART.LGE", "x");
  struct Case {
    const char* asked;
    fs::path expected;
  };
  // The asked name may use any case and backslashes as separators; the answer always carries the
  // spelling found on disc.
  const Case cases[] = {
      {"game/data/fbstart.lge", dir_ / "game" / "Data" / "FBSTART.LGE"},
      {"GAME/DATA/FBSTART.LGE", dir_ / "game" / "Data" / "FBSTART.LGE"},
      {"game\\Data\\FbStart.lge", dir_ / "game" / "Data" / "FBSTART.LGE"},
      // Missing files keep the spelling asked for under the folders found.
      {"game/DATA/new.tms", dir_ / "game" / "Data" / "new.tms"},
      {"game/nothing/here.txt", dir_ / "game" / "nothing" / "here.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolvePathUnder(dir_, c.asked), c.expected) << c.asked;
  }
  SetGameRoot(dir_);
  EXPECT_EQ(ResolveGamePath("game/data/fbstart.lge"), dir_ / "game" / "Data" / "FBSTART.LGE");
  SetGameRoot(".");
  // Of names that differ only in case, the first in name order, whatever the
  // order the folder lists them in.
  Touch(dir_ / "game" / "Data" / "fbstart.LGE", "y");
  Touch(dir_ / "game" / "Data" / "Fbstart.lge", "z");
  // Of three spellings, FBSTART.LGE is chosen: 'B' sorts before 'b', and 'F' before 'f'.
  EXPECT_EQ(ResolvePathUnder(dir_, "game/data/FbStArT.lge"), dir_ / "game" / "Data" / "FBSTART.LGE");
}

TEST_F(TempDir, AtomicWriteReplacesWholeFile) {
  fs::path target = dir_ / "game" / "Data" / "a.bin";
  Touch(target, "old contents");
  const std::string text = "new";
  ASSERT_TRUE(WriteFileAtomic(target, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}));
  EXPECT_EQ(Slurp(target), "new");
  // The folder holds only the target, so no temporary file stayed behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator{}), 1);
}

TEST_F(TempDir, FailedAtomicWriteKeepsTheOldFileAndSaysWhy) {
  fs::path target = dir_ / "game" / "Data" / "a.bin";
  for (const char* step : {"open", "write", "sync", "rename"}) {
    SCOPED_TRACE(step);
    Touch(target, "old contents");
    // The hook fails only the step named by the loop, so each pass stops the write at a different
    // point: open, write, sync or rename.
    SetAtomicWriteHook([&](const fs::path&, const char* s) { return std::string(s) != step; });
    const std::string text = "new";
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(target, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                                 &error));
    // The error text names the file, whichever step failed.
    EXPECT_NE(error.find("a.bin"), std::string::npos) << error;
    EXPECT_EQ(Slurp(target), "old contents");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator{}),
              1);
  }
}

TEST_F(TempDir, AtomicWriteIntoMissingFolderFails) {
  std::string error;
  // Even an empty write fails when its folder is missing, and the error names the file.
  EXPECT_FALSE(WriteFileAtomic(dir_ / "nope" / "x.bin", {}, &error));
  EXPECT_NE(error.find("x.bin"), std::string::npos);
}

// Whether a file can be made in a folder: the system's reason when not, and
// nothing left behind either way.
TEST_F(TempDir, AFolderThatCannotBeWrittenGivesTheSystemsReason) {
  const fs::path folder = dir_ / "game" / "Data";
  // An empty string means writable; the folder staying empty shows the probe file was removed.
  EXPECT_EQ(FolderWriteError(folder), "");
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_EQ(FolderWriteError(dir_ / "nope"), std::strerror(ENOENT));
  // A read-only folder, as its owner's mode bits or the test hook make it.
  SetAtomicWriteHook([](const fs::path&, const char* step) {
    // The hook sets errno before failing the open, so the reported reason is the system text for
    // EROFS.
    errno = EROFS;
    return std::string(step) != "open";
  });
  EXPECT_EQ(FolderWriteError(folder), std::strerror(EROFS));
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(TempDir, ReadingAMissingFileNamesIt) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(ReadWholeFile(dir_ / "missing.dat", bytes, &error));
  EXPECT_NE(error.find("missing.dat"), std::string::npos);
}

// Only a regular file within the caller's limit is read; anything else is
// refused by what it is before a byte is allocated for it.
TEST_F(TempDir, OnlyARegularFileWithinTheLimitIsRead) {
  struct Case {
    const char* name;
    void (*make)(const fs::path&);
    FileReadResult result;
    const char* why;
  };
  // The limit is 1000 bytes: exactly 1000 is read, 1001 is refused, and a 64 GiB sparse file is
  // refused by its size alone, shown with thousands separators. Folders, devices, pipes and
  // missing names are refused by what they are.
  const Case cases[] = {
      {"small", [](const fs::path& p) { std::ofstream(p) << "12345"; }, FileReadResult::kRead, ""},
      {"at-limit", [](const fs::path& p) { std::ofstream(p) << std::string(1000, 'x'); },
       FileReadResult::kRead, ""},
      {"over-limit", [](const fs::path& p) { std::ofstream(p) << std::string(1001, 'x'); },
       FileReadResult::kTooLarge, "is 1,001 bytes, at most 1,000"},
      {"sparse", [](const fs::path& p) { std::ofstream(p).put('x'); fs::resize_file(p, uintmax_t(64) << 30); },
       FileReadResult::kTooLarge, "is 68,719,476,736 bytes, at most 1,000"},
      {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, FileReadResult::kNotAFile,
       "is a folder, not a file"},
      {"zero-device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       FileReadResult::kNotAFile, "is not a file"},
      {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, FileReadResult::kNotAFile,
       "is not a file"},
      {"gone", [](const fs::path&) {}, FileReadResult::kMissing, "is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir_ / c.name;
    c.make(path);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_EQ(ReadRegularFile(path, 1000, bytes, &error), c.result);
    if (c.result == FileReadResult::kRead) {
      EXPECT_EQ(bytes.size(), fs::file_size(path));
    } else {
      EXPECT_EQ(error, path.string() + ": " + c.why);
      // Zero capacity shows no buffer was allocated for a refused file.
      EXPECT_EQ(bytes.capacity(), 0u);
    }
    // With a limit, ReadWholeFile succeeds exactly when ReadRegularFile gives kRead.
    EXPECT_EQ(ReadWholeFile(path, bytes, &error, 1000), c.result == FileReadResult::kRead);
    // Where only the start counts, a longer file gives its first bytes.
    const FileReadResult start = ReadRegularFileStart(path, 1000, bytes, &error);
    // The start reader turns kTooLarge into a read of the first 1000 bytes; every other result is
    // unchanged.
    EXPECT_EQ(start, c.result == FileReadResult::kTooLarge ? FileReadResult::kRead : c.result);
    if (start == FileReadResult::kRead) {
      EXPECT_EQ(bytes.size(), std::min<uintmax_t>(fs::file_size(path), 1000));
    }
  }
}

// Where a reader refuses links, a link is refused at the open and told as a
// link whatever it leads to (a link to nothing reads as a missing file);
// where it follows them, a link to a file is read.
TEST_F(TempDir, ARefusedLinkIsToldAsALinkWhateverItLeadsTo) {
  const fs::path folder = dir_ / "game" / "Data";
  Touch(folder / "file", "12345");
  fs::create_directories(folder / "folder");
  struct Case {
    const char* name;
    fs::path leads_to;
    FileReadResult refused;
    const char* why;
    FileReadResult followed;
  };
  // Refused, every link reads as a link; only a dangling one is kMissing. Followed, each link
  // takes the result of what it leads to.
  const Case cases[] = {
      {"to-file", "file", FileReadResult::kNotAFile, "is a link, not a file", FileReadResult::kRead},
      {"to-folder", "folder", FileReadResult::kNotAFile, "is a link, not a file", FileReadResult::kNotAFile},
      {"to-device", "/dev/zero", FileReadResult::kNotAFile, "is a link, not a file", FileReadResult::kNotAFile},
      {"to-nothing", "gone", FileReadResult::kMissing, "is a link, not a file", FileReadResult::kMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path link = folder / c.name;
    fs::create_symlink(c.leads_to, link);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_EQ(ReadRegularFile(link, 1000, bytes, &error, FileLinks::kRefuse), c.refused);
    EXPECT_EQ(error, link.string() + ": " + c.why);
    // Without FileLinks::kRefuse, links are followed.
    EXPECT_EQ(ReadRegularFile(link, 1000, bytes, &error), c.followed);
    BoundedFileRead file;
    // BoundedFileRead::Open refuses links the same way ReadRegularFile does.
    EXPECT_EQ(file.Open(link, 1000, &error, FileLinks::kRefuse), c.refused);
  }
  std::vector<uint8_t> bytes;
  // A plain file is still read under kRefuse, and a null error pointer is accepted.
  EXPECT_EQ(ReadRegularFile(folder / "file", 1000, bytes, nullptr, FileLinks::kRefuse), FileReadResult::kRead);
  EXPECT_EQ(bytes.size(), 5u);
}

TEST(FatalErrorTest, ExitsNonZeroWithTheMessageOnStandardError) {
  // FatalError runs in a child process, which must exit with kFatalExitStatus and print the
  // message to standard error.
  EXPECT_EXIT(FatalError("PLAYRNAM.GPK not found!"), ::testing::ExitedWithCode(kFatalExitStatus),
              "PLAYRNAM.GPK not found!");
}

}  // namespace
}  // namespace hm
