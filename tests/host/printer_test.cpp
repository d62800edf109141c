// The printer: documents drawn into PDFs and read back, kept prints numbered
// in their folder, queued prints handed to the spooler, failures reported.
#include "host/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/host/pdf_text.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder, named by process id and test name, cleared before and removed
// after, so tests and runs do not see each other's files.
class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("hm-printer-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Lines carry x, y and text. Byte \xe9 is Latin-1 for é, checked below as its UTF-8 form.
  static PrintDocument TwoPages() {
    PrintDocument doc;
    doc.name = "ROSTER";
    doc.pages.push_back({{{0, 0, "BEARS ROSTER"}, {200, 3100, "last line"}}});
    doc.pages.push_back({{{0, 200, "second page"}, {1500, 200, "Caf\xe9 U"}}});
    return doc;
  }

  fs::path dir_;
};

// Records what it was handed; the file must exist while it is queued.
class FakeSpooler : public PrintSpooler {
 public:
  struct Job {
    std::string destination, file, title;
    std::vector<std::string> pages;
  };
  FakeSpooler(std::string destination, std::vector<Job>* jobs, bool refuse = false)
      : destination_(std::move(destination)), jobs_(jobs), refuse_(refuse) {}
  std::string DefaultDestination() override { return destination_; }
  bool Submit(const std::string& destination, const std::string& file, const std::string& title,
              std::string* error) override {
    // Pages are read back during Submit, because the queued file is removed once Submit returns.
    jobs_->push_back({destination, file, title, PdfPages(file)});
    // A refusing spooler gives its reason, which Print passes on as the outcome's error.
    if (refuse_ && error != nullptr) *error = "queue stopped";
    return !refuse_;
  }

 private:
  std::string destination_;
  std::vector<Job>* jobs_;
  bool refuse_;
};

TEST_F(PrinterTest, APdfHoldsEveryPageAndItsLinesInPlace) {
  const std::string path = (dir_ / "two.pdf").string();
  std::string error;
  ASSERT_TRUE(WritePdf(TwoPages(), path, &error)) << error;
  const std::vector<std::string> pages = PdfPages(path);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("BEARS ROSTER"), std::string::npos);
  // The line at y 3100 still falls on the sheet.
  EXPECT_NE(pages[0].find("last line"), std::string::npos);
  EXPECT_NE(pages[1].find("second page"), std::string::npos);
  // Latin-1 bytes arrive as their characters.
  EXPECT_NE(pages[1].find("Caf\xc3\xa9 U"), std::string::npos);
  // The column at x 1500 stands to the right of the one at x 0.
  EXPECT_GT(pages[1].find("Caf"), pages[1].find("second"));
}

TEST_F(PrinterTest, FileNamesKeepToTheFolder) {
  const struct {
    const char* name;
    int number;
    const char* file;
  } cases[] = {
      {"ROSTER", 1, "roster-1.pdf"},
      {"FREE AGENT LIST", 12, "free-agent-list-12.pdf"},
      {"../../etc/passwd", 2, "etc-passwd-2.pdf"},
      {"/", 3, "print-3.pdf"},
      {"", 1, "print-1.pdf"},
  };
  // Names are lowercased and spaces become hyphens. Path parts and separators are dropped, and an
  // empty result falls back to "print". The number always follows.
  for (const auto& c : cases) EXPECT_EQ(PrintFileName(c.name, c.number), c.file) << c.name;
}

TEST_F(PrinterTest, WithoutADestinationPrintsAreKeptAndNumbered) {
  // With no spooler, prints are saved into the folder.
  Printer printer(nullptr, true);
  const std::string folder = (dir_ / "game" / "prints").string();
  const PrintOutcome first = printer.Print(TwoPages(), folder);
  ASSERT_EQ(first.kind, PrintOutcome::kSaved) << first.error;
  // The folder is created on demand, and each print of the same name takes the next number.
  EXPECT_EQ(first.path, folder + "/roster-1.pdf");
  const PrintOutcome second = printer.Print(TwoPages(), folder);
  ASSERT_EQ(second.kind, PrintOutcome::kSaved) << second.error;
  EXPECT_EQ(second.path, folder + "/roster-2.pdf");
  EXPECT_EQ(PdfPages(first.path).size(), 2u);
  // Only the two prints are in the folder; no temporary file is left there.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
  EXPECT_EQ(printer.Printed().size(), 2u);
}

TEST_F(PrinterTest, APrintsFolderThatCannotBeWrittenGivesTheReason) {
  // A file where the folder should be: no one, not even root, can write in it.
  const fs::path blocked = dir_ / "prints";
  // A regular file named prints blocks creating any folder beneath it.
  std::ofstream(blocked) << "x";
  Printer printer;
  const PrintOutcome outcome = printer.Print(TwoPages(), (blocked / "inner").string());
  EXPECT_EQ(outcome.kind, PrintOutcome::kFailed);
  // The error names the part of the path that could not be created.
  EXPECT_NE(outcome.error.find("prints"), std::string::npos) << outcome.error;
}

TEST_F(PrinterTest, WithADestinationTheJobIsQueuedUnderTheDocumentsName) {
  std::vector<FakeSpooler::Job> jobs;
  // The printer owns the spooler, while jobs stays with the test so it can be read afterwards.
  Printer printer(std::make_unique<FakeSpooler>("office-laser", &jobs));
  const std::string folder = (dir_ / "prints").string();
  const PrintOutcome outcome = printer.Print(TwoPages(), folder);
  ASSERT_EQ(outcome.kind, PrintOutcome::kPrinted) << outcome.error;
  EXPECT_EQ(outcome.destination, "office-laser");
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].destination, "office-laser");
  EXPECT_EQ(jobs[0].title, "ROSTER");
  EXPECT_EQ(jobs[0].pages.size(), 2u);
  // The temporary file is gone, and nothing was kept.
  EXPECT_FALSE(fs::exists(jobs[0].file));
  // When a spooler takes the job, the prints folder is never created.
  EXPECT_FALSE(fs::exists(folder));

  std::vector<FakeSpooler::Job> refused;
  // The spooler is swapped on the same printer, which then reports the refusal as a failure.
  printer.SetSpooler(std::make_unique<FakeSpooler>("office-laser", &refused, true));
  const PrintOutcome failed = printer.Print(TwoPages(), folder);
  EXPECT_EQ(failed.kind, PrintOutcome::kFailed);
  EXPECT_EQ(failed.error, "queue stopped");
}

}  // namespace
}  // namespace host
