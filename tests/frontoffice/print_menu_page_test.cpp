// The print menu frame by frame over the generated art: a row chosen alone,
// a press of print with nothing chosen, the six frames of the stopwatch
// before the report prints (a row chosen meanwhile printing instead), and
// the outcome's line. Prints go to a recording queue: nothing is written
// into the shared game tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/display.h"
#include "framework/screen_catalogue.h"
#include "frontoffice/print_menu_panel.h"
#include "host/headless/headless_host.h"
#include "tests/newspaper/manifest_uses.h"
#include "tests/playbook/page_fixture.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/game_tree.h"

namespace hm {
namespace {

namespace pm = print_menu;

class TitleQueue : public host::PrintSpooler {
 public:
  explicit TitleQueue(std::vector<std::string>* titles) : titles_(titles) {}
  std::string DefaultDestination() override { return "desk-printer"; }
  bool Submit(const std::string&, const std::string&, const std::string& title, std::string*) override {
    titles_->push_back(title);
    return true;
  }

 private:
  std::vector<std::string>* titles_;
};

class PrintMenuPageTest : public test::PlayPageTest<PrintMenuPanel> {
 protected:
  void SetUp() override {
    PlayPageTest::SetUp();
    if (HasFatalFailure()) return;
    host_.Prints().SetSpooler(std::make_unique<TitleQueue>(&titles_));
    page_ = std::make_unique<PrintMenuPanel>();
    page_->Attach(&block_);
    Frame();
  }
  void TearDown() override {
    // No league is loaded: the statistics reports print empty tables, and
    // say why.
    std::string kept;
    for (size_t at = 0, end = 0; at < log_.size(); at = end + 1) {
      end = log_.find('\n', at);
      if (end == std::string::npos) end = log_.size();
      const std::string line = log_.substr(at, end - at);
      if (line.rfind("printed report", 0) != 0) kept += line + "\n";
    }
    log_ = kept;
    PlayPageTest::TearDown();
  }

  PrintMenuPanel* Page() { return page_.get(); }
  void ClickRow(int row) { Click(pm::kRowX + 20, pm::kRowY + pm::kRowStep * row + 5); }
  void ClickPrint() { Click(260, 320); }
  std::vector<int> LitRows() {
    std::vector<int> lit;
    for (int r = 0; r < pm::kReports; ++r) {
      if (Page()->Button(pm::kFirstRowButton + r).state != 0) lit.push_back(r);
    }
    return lit;
  }

  std::vector<std::string> titles_;
};

TEST_F(PrintMenuPageTest, ARowIsChosenAloneAndPrintWithoutOneDoesNothing) {
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(Page()->Chosen(), pm::kNoReport);
  ClickPrint();
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_TRUE(titles_.empty());
  EXPECT_EQ(Page()->Button(pm::kPrintButton).state, 0);
  EXPECT_EQ(Page()->OutcomeLine(), "");
  ClickRow(2);
  EXPECT_EQ(Page()->Chosen(), 3);
  ClickRow(7);
  EXPECT_EQ(Page()->Chosen(), 8);
  EXPECT_EQ(LitRows(), std::vector<int>{7});
}

TEST_F(PrintMenuPageTest, TheReportPrintsSixFramesAfterThePressUnderTheStopwatch) {
  ClickRow(7);  // the record book
  ClickPrint();
  // The press was taken on the click's last frame: the stopwatch shows.
  const int waited = Page()->PrintFrames();
  EXPECT_GE(waited, 1);
  EXPECT_TRUE(titles_.empty());
  for (int f = waited; f < pm::kWaitFrames; ++f) {
    Frame();
    EXPECT_TRUE(titles_.empty());
  }
  Frame();
  EXPECT_EQ(titles_, std::vector<std::string>{"RECORD BOOK"});
  EXPECT_EQ(Page()->PrintFrames(), 0);
  EXPECT_EQ(Page()->OutcomeLine(), "SENT TO PRINTER desk-printer");
  EXPECT_EQ(block_.command, nav_bar::kNoCommand);
  // Nothing more until print is pressed again.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(titles_.size(), 1u);
  Save("print_menu_printed");
}

TEST_F(PrintMenuPageTest, ARowChosenWhileWaitingIsTheOneThatPrints) {
  ClickRow(5);  // team leaders
  ClickPrint();
  // Choosing another row takes the press back; the counter stops where it
  // stood (the click's own frames still counted).
  ClickRow(6);
  EXPECT_TRUE(titles_.empty());
  const int stopped = Page()->PrintFrames();
  EXPECT_GT(stopped, 0);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Page()->PrintFrames(), stopped);
  EXPECT_TRUE(titles_.empty());
  ClickPrint();
  for (int i = 0; i < pm::kWaitFrames + 1; ++i) Frame();
  EXPECT_EQ(titles_, std::vector<std::string>{"INDV LEAGUE LEADERS"});
}

TEST(PrintMenuArt, EveryPieceThePageLoadsIsInTheManifestWhereItIsDrawn) {
  ArtManifest manifest;
  std::string error;
  ASSERT_TRUE(ReadArtManifest(DefaultContentFolder() / "art", manifest, &error)) << error;
  test::ExpectUsesInManifest(manifest, PrintMenuPanel::ArtUses());
  // The print button's picture is the button its press reads.
  const ArtEntry* print = manifest.Find("foffice.pak", 10);
  ASSERT_NE(print, nullptr);
  ASSERT_FALSE(print->elements.empty());
  EXPECT_EQ(print->elements[0].kind, "button");
  EXPECT_EQ(print->elements[0].text, "PRINT");
}

}  // namespace
}  // namespace hm
