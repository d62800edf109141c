/*
 * Tests the read-only and read-write data file classes, StdioFile and the registered data check.
 * Everything runs against a temporary game root that holds a game/Data folder. Names are given in
 * lower case and found in whatever case is on disc. Write fills a file with the bytes i % 251, so
 * a byte's value reveals its offset. Failures are detected through the messages a replaced log
 * sink gathers into log_. DataCheckTest also clears the registered files after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/data_check.h"
#include "framework/fatal_error.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/ro_file.h"
#include "framework/rw_file.h"
#include "framework/stdio_file.h"
#include "tests/framework/temp_folder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

class FileClassesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "game" / "Data");
    SetGameRoot(root_.path());
    // Each log message is appended with a newline, so tests can search log_ for the exact text.
    old_sink_ = SetLogSink([this](LogLevel, const std::string& m) { log_ += m + "\n"; });
  }
  void TearDown() override {
    SetLogSink(old_sink_);
    // The root goes back to "." so later tests do not resolve names under the deleted folder.
    SetGameRoot(".");
  }
  void Write(const std::string& name, size_t size) {
    std::vector<char> bytes(size);
    // The pattern repeats every 251 bytes, so the byte read at offset 3900 is 3900 % 251.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
    std::ofstream(root_ / "game" / "Data" / name, std::ios::binary).write(bytes.data(), bytes.size());
  }

  TempFolder root_{"hm-fileclasses"};
  std::string log_;
  LogSink old_sink_;
};

// Both classes open the fixed files by index, in whatever case the names
// are on disc; an index outside the table opens nothing.
TEST_F(FileClassesTest, FixedFilesOpenByIndex) {
  Write("DPLBOOK.GPK", 10);
  auto ro = NewROFile();
  auto rw = NewRWFile();
  ASSERT_TRUE(ro && rw);
  // Indices 10 and -1 fall outside the table and open nothing: -1 for the read-only class, false
  // for the read-write one.
  EXPECT_EQ(ro->OpenIndex(10), -1);
  EXPECT_EQ(ro->OpenIndex(-1), -1);
  EXPECT_FALSE(rw->OpenIndex(10));
  EXPECT_EQ(ro->Size(), -1) << "nothing opened";
  // Within the table, a missing file gives 0 and an opened one gives 1; index 7 is dplbook.gpk,
  // found on disc as DPLBOOK.GPK.
  EXPECT_EQ(ro->OpenIndex(6), 0) << "plybook6.gpk does not exist";
  EXPECT_EQ(ro->OpenIndex(7), 1);
  EXPECT_TRUE(rw->OpenIndex(7));
  EXPECT_EQ(ro->Size(), 10);
  EXPECT_EQ(std::string(FixedDataFileName(7)), "game/data/dplbook.gpk");
  EXPECT_EQ(FixedDataFileName(10), nullptr);
  // Creating by an index outside the table gives -3.
  EXPECT_EQ(rw->CreateIndex(10, 4), -3);
}

TEST_F(FileClassesTest, ReadsAtPositionsAndReportsShortReads) {
  Write("book.gpk", 4050);
  StdioROFile f;
  std::vector<uint8_t> buf(100);
  EXPECT_EQ(f.Read(buf.data(), 0, 100), -1) << "not open";
  ASSERT_TRUE(f.Open("game/data/book.gpk"));
  EXPECT_FALSE(f.Open("game/data/book.gpk")) << "a second open leaves the first";
  EXPECT_EQ(f.Read(buf.data(), 3900, 100), 100);
  EXPECT_EQ(buf[0], 3900 % 251);
  // Only 50 of the 100 bytes remain after offset 4000 in a 4050-byte file, so the short read
  // counts as a failure and is logged.
  EXPECT_EQ(f.Read(buf.data(), 4000, 100), -1);
  EXPECT_NE(log_.find("StdioROFile: Could not read 100 bytes, only read 50"), std::string::npos) << log_;
  // Size looks at the end and comes back.
  EXPECT_EQ(f.Seek(17, SEEK_SET, -1), 17);
  EXPECT_EQ(f.Size(), 4050);
  EXPECT_EQ(f.Tell(), 17);
  EXPECT_EQ(f.Seek(0, SEEK_END, -1), 4050);
  // The third argument is the position the caller expects; a mismatch returns -1 and is logged.
  EXPECT_EQ(f.Seek(10, SEEK_SET, 12), -1);
  EXPECT_NE(log_.find("Seek expected position 12 not correctly seeked to (10)"), std::string::npos) << log_;
  f.Close();
  EXPECT_EQ(f.Tell(), -1);
}

TEST_F(FileClassesTest, CreateNeverOverwritesAndWritesLandInPlace) {
  StdioRWFile f;
  // An empty name and, below, a missing folder give -3, while an existing name gives -1.
  EXPECT_EQ(f.Create("", 10), -3);
  // Size 0 still creates the file, empty, and returns 1.
  EXPECT_EQ(f.Create("game/data/new.gpf", 0), 1);
  EXPECT_EQ(fs::file_size(root_ / "game" / "Data" / "new.gpf"), 0u);
  Write("OLD.PBK", 64);
  EXPECT_EQ(f.Create("game/data/old.pbk", 8), -1) << "found in another case";
  EXPECT_EQ(fs::file_size(root_ / "game" / "Data" / "OLD.PBK"), 64u);
  EXPECT_EQ(f.Create("game/nofolder/x.pbk", 8), -3);

  EXPECT_EQ(f.Create("game/data/rw.gpf", 32), 1);
  EXPECT_EQ(f.Write("abc", 0, 3), -1) << "not open";
  ASSERT_TRUE(f.Open("game/data/rw.gpf"));
  EXPECT_EQ(f.Write("abc", 10, 3), 3);
  char back[4] = {};
  EXPECT_EQ(f.Read(back, 10, 3), 3);
  EXPECT_STREQ(back, "abc");
  EXPECT_EQ(f.Size(), 32);
  // Offset 31 of a 32-byte file leaves 1 byte, so the 3-byte read fails.
  EXPECT_EQ(f.Read(back, 31, 3), -1);
  EXPECT_NE(log_.find("StdioRWFile: Could not read 3 bytes, only read 1"), std::string::npos) << log_;
}

// A link in a file's place may be read through (shipped data may be one),
// but never opened to write: the linked-to file stays as it was.
TEST_F(FileClassesTest, ALinkIsOpenedToReadButNeverToWrite) {
  Write("other.pbk", 64);
  // The link target is relative, so it points at other.pbk in the same folder.
  fs::create_symlink("other.pbk", root_ / "game" / "Data" / "TMP_LGE.PBK");
  StdioROFile reader;
  EXPECT_TRUE(reader.Open("game/data/TMP_LGE.PBK"));
  StdioRWFile writer;
  EXPECT_FALSE(writer.Open("game/data/TMP_LGE.PBK"));
  EXPECT_EQ(writer.Write("abc", 0, 3), -1);
  // Create sees the existing name and refuses with -1, so the linked-to file keeps its 64 bytes.
  EXPECT_EQ(writer.Create("game/data/TMP_LGE.PBK", 8), -1) << "an existing name is never made anew";
  EXPECT_EQ(fs::file_size(root_ / "game" / "Data" / "other.pbk"), 64u);
  char first[3] = {};
  EXPECT_EQ(reader.Read(first, 0, 3), 3);
  EXPECT_EQ(first[2], 2);
}

TEST_F(FileClassesTest, StdioFileReadsWholeBlocksOnly) {
  Write("plan.gpk", 40);
  StdioFile f;
  char buf[16];
  // Reading before any open fails.
  EXPECT_FALSE(f.Read(buf, 4));
  EXPECT_FALSE(f.Open("game/data/missing.gpk"));
  ASSERT_TRUE(f.Open("game/data/PLAN.gpk"));
  EXPECT_TRUE(f.Seek(30, SEEK_SET));
  EXPECT_TRUE(f.Read(buf, 10));
  // Seeking to 30 and reading 10 reached the 40-byte end, so a further whole byte cannot be read.
  EXPECT_FALSE(f.Read(buf, 1)) << "at the end";
  EXPECT_TRUE(f.Close());
  EXPECT_TRUE(f.Close()) << "closing a closed file is harmless";
}

class DataCheckTest : public FileClassesTest {
 protected:
  void TearDown() override {
    ClearRegisteredDataFiles();
    FileClassesTest::TearDown();
  }
};

// A check returns an empty string for a good file and otherwise the problem, which the report puts
// after the name.
std::string NeedsEvenSize(std::span<const uint8_t> bytes) {
  return bytes.size() % 2 == 0 ? "" : "odd size";
}

TEST_F(DataCheckTest, NamesEveryMissingOrMalformedFile) {
  Write("good.gpk", 8);
  Write("odd.gpk", 9);
  Write("huge.gpk", 100);
  RegisterDataFile({"game/data/good.gpk", 50, NeedsEvenSize});
  RegisterDataFile({"game/data/odd.gpk", 50, NeedsEvenSize});
  RegisterDataFile({"game/data/huge.gpk", 50, NeedsEvenSize});
  RegisterDataFile({"game/data/gone.gpk", 50, NeedsEvenSize});
  // Registering a name that differs only in case replaces the entry, so there are still 4; with a
  // null check, good.gpk passes on size alone.
  RegisterDataFile({"game/data/GOOD.gpk", 50, nullptr});  // replaces the first entry
  EXPECT_EQ(RegisteredDataFiles().size(), 4u);
  // Problems are reported in registration order: a failed check, a file over its size limit, then
  // a missing file.
  EXPECT_EQ(CheckRegisteredDataFiles(),
            "game/data/odd.gpk: odd size\n"
            "game/data/huge.gpk is too large (more than 50 bytes)\n"
            "game/data/gone.gpk not found\n");
}

TEST_F(DataCheckTest, StartupEndsTheProgramOnABadFileOnly) {
  Write("good.gpk", 8);
  RegisterDataFile({"game/data/good.gpk", 50, NeedsEvenSize});
  RunStartupDataCheck();  // returns
  RegisterDataFile({"game/data/gone.gpk", 50, NeedsEvenSize});
  // EXPECT_EXIT runs the check in a child process, which must exit with kFatalExitStatus and print
  // the report.
  EXPECT_EXIT(RunStartupDataCheck(), ::testing::ExitedWithCode(kFatalExitStatus), "game/data/gone.gpk not found");
}

}  // namespace
}  // namespace hm
