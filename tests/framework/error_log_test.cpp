/*
 * Tests ErrorLog, a list of fixed capacity holding messages tagged as warning, log line or fatal.
 * Dump writes them as a report, either to the named file or, given null, to standard output.
 * Fatal() remembers a fatal add even when a full log drops the entry itself.
 */
#include "framework/error_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/framework/temp_folder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

class ErrorLogTest : public testing::Test {
 protected:

  std::string DumpToFile(const ErrorLog& log) {
    const fs::path path = dir_ / "report.txt";
    // Dump takes a C string path; the file is then read back whole for comparison.
    log.Dump(path.c_str());
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TempFolder dir_{"hm-errlog"};
};

TEST_F(ErrorLogTest, ReportNamesEachKindInOrder) {
  ErrorLog log(8);
  log.Add("disk nearly full", ErrorLog::kWarning);
  log.Add("loaded 3 files", ErrorLog::kLogLine);
  log.Add("bad chunk", ErrorLog::kFatal);
  log.Add("odd kind", 7);  // any kind but a warning or a log line reads as fatal
  EXPECT_TRUE(log.Fatal());
  EXPECT_EQ(DumpToFile(log),
            "** 4 error(s) logged:\n"
            " * Warning    : disk nearly full\n"
            "   Log        : loaded 3 files\n"
            "** Fatal Error: bad chunk\n"
            "** Fatal Error: odd kind\n");

  // Given null, Dump writes to standard output, and the text must match the file report exactly.
  testing::internal::CaptureStdout();
  log.Dump(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), DumpToFile(log));
}

TEST_F(ErrorLogTest, AFullLogDropsEntriesButAFatalOneStillMarksIt) {
  ErrorLog log(2);
  log.Add("one", ErrorLog::kWarning);
  log.Add("two", ErrorLog::kLogLine);
  EXPECT_FALSE(log.Fatal());
  // The log already holds 2 entries, so "three" is dropped but still marks the log fatal.
  log.Add("three", ErrorLog::kFatal);
  EXPECT_EQ(log.Count(), 2);
  EXPECT_TRUE(log.Fatal());
  EXPECT_EQ(DumpToFile(log),
            "** 2 error(s) logged:\n"
            " * Warning    : one\n"
            "   Log        : two\n");

  ErrorLog only_dropped(0);
  only_dropped.Add("lost", ErrorLog::kFatal);
  EXPECT_TRUE(only_dropped.Fatal());
  EXPECT_EQ(only_dropped.Count(), 0);
  // With no entries nothing is written, and no file is created.
  only_dropped.Dump((dir_ / "empty.txt").c_str());
  EXPECT_FALSE(fs::exists(dir_ / "empty.txt"));  // nothing to report: no file at all
}

TEST_F(ErrorLogTest, AReportThatCannotBeOpenedIsSkipped) {
  ErrorLog log(1);
  log.Add("kept", ErrorLog::kWarning);
  // The missing folder is not created, and a failed dump keeps the log's entries.
  log.Dump((dir_ / "no-such-folder" / "report.txt").c_str());
  EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));
  EXPECT_EQ(log.Count(), 1);
}

}  // namespace
}  // namespace hm
