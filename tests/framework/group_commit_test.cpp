// Replacing a group of files as one, and the start-up recovery of a group
// whose replacement a crash cut short, on small folders of text files.
#include "framework/group_commit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/log.h"
#include "tests/framework/temp_folder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using Folder = std::map<std::string, std::string>;  // file name -> contents

class GroupCommitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_sink_ = SetLogSink([this](LogLevel, const std::string& m) { log_ += m + "\n"; });
  }
  void TearDown() override {
    SetAtomicWriteHook(nullptr);
    SetLogSink(old_sink_);
  }

  void Fill(const Folder& files) {
    for (const auto& [name, text] : files) std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  Folder Contents() const {
    Folder files;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
    }
    return files;
  }
  // Stages new contents for each target, as a writer of the group does.
  std::vector<fs::path> Stage(const Folder& files) {
    std::vector<fs::path> targets;
    for (const auto& [name, text] : files) {
      targets.push_back(dir_ / name);
      std::ofstream(StagedPathOf(dir_ / name), std::ios::binary) << text;
    }
    return targets;
  }

  TempFolder dir_{"hm-group"};
  std::string log_;
  LogSink old_sink_;
};

const Folder kOldFiles = {{"A.TMS", "old A"}, {"B.TMS", "old B"}};
const Folder kNewFiles = {{"A.TMS", "new A"}, {"B.TMS", "new B"}, {"C.BUD", "new C"}};

TEST_F(GroupCommitTest, ReplacesAndCreatesTheWholeGroupAndLeavesNothingElse) {
  Fill(kOldFiles);
  std::vector<std::string> steps;
  SetAtomicWriteHook([&](const fs::path& path, const char* step) {
    steps.push_back(std::string(step) + " " + path.filename().string());
    return true;
  });
  std::string error;
  ASSERT_TRUE(CommitGroup(Stage(kNewFiles), &error)) << error;
  EXPECT_EQ(Contents(), kNewFiles);
  // The journal is written before the first target changes, and it is still
  // there when the last one has.
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].rfind("journal .commit-", 0), 0u) << steps[0];
  EXPECT_EQ(steps[1], "replace A.TMS");
  EXPECT_EQ(steps[3], "replace C.BUD");
  EXPECT_EQ(steps[4].rfind("finish .commit-", 0), 0u) << steps[4];
}

TEST_F(GroupCommitTest, AFailureAtAnyStepPutsTheOldGroupBack) {
  struct Case {
    const char* step;
    int nth;  // which call of that step fails
  };
  for (const Case& c : {Case{"journal", 1}, Case{"replace", 1}, Case{"replace", 3}, Case{"finish", 1}}) {
    SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.nth));
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    Fill(kOldFiles);
    int seen = 0;
    SetAtomicWriteHook([&](const fs::path&, const char* step) { return !(step == std::string(c.step) && ++seen == c.nth); });
    std::string error;
    EXPECT_FALSE(CommitGroup(Stage(kNewFiles), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Contents(), kOldFiles);
  }
}

// A group may drop files (a file's stale copy under a name that differs
// only in case): they go after every rename, inside the journal's life, and
// a failure at any step puts them back with the old files.
TEST_F(GroupCommitTest, FilesToDropGoWithTheGroupOrStay) {
  const Folder old_files = {{"A.TMS", "old A"}, {"B.TMS", "old B"}, {"a.tms", "stale A"}, {"b.TMS", "stale B"}};
  const std::vector<fs::path> drops = {dir_ / "a.tms", dir_ / "b.TMS", dir_ / "c.bud"};  // c.bud is not there
  struct Case {
    const char* step;  // the step that fails; empty: none
    int nth;
  };
  for (const Case& c : {Case{"", 0}, Case{"journal", 1}, Case{"replace", 2}, Case{"drop", 1}, Case{"drop", 2},
                        Case{"finish", 1}}) {
    SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.nth));
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    Fill(old_files);
    std::vector<std::string> steps;
    int seen = 0;
    SetAtomicWriteHook([&](const fs::path& path, const char* step) {
      steps.push_back(std::string(step) + " " + path.filename().string());
      return !(step == std::string(c.step) && ++seen == c.nth);
    });
    std::string error;
    const bool committed = CommitGroup(Stage(kNewFiles), drops, &error);
    if (*c.step != 0) {
      EXPECT_FALSE(committed);
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(Contents(), old_files);
      continue;
    }
    ASSERT_TRUE(committed) << error;
    EXPECT_EQ(Contents(), kNewFiles);
    // Every rename comes before the first drop, and the journal outlives both.
    const std::vector<std::string> middle(steps.begin() + 1, steps.end() - 1);
    EXPECT_EQ(middle, (std::vector<std::string>{"replace A.TMS", "replace B.TMS", "replace C.BUD", "drop a.tms",
                                                "drop b.TMS"}));
    EXPECT_EQ(steps.back().rfind("finish .commit-", 0), 0u) << steps.back();
  }
}

TEST_F(GroupCommitTest, RefusesAGroupThatIsNotPlainFilesOfOneFolder) {
  fs::create_directories(dir_ / "sub");
  fs::create_directories(dir_ / "B.TMS");
  std::string error;
  EXPECT_FALSE(CommitGroup(Stage({{"A.TMS", "new A"}, {"sub/D.TMS", "new D"}}), &error));
  EXPECT_NE(error.find("not in the group's folder"), std::string::npos) << error;
  // A folder where a file should be stays as it was.
  EXPECT_FALSE(CommitGroup(Stage({{"A.TMS", "new A"}, {"B.TMS", "new B"}}), &error));
  EXPECT_NE(error.find("B.TMS: is a folder, not a file"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(dir_ / "B.TMS"));
  EXPECT_FALSE(fs::exists(dir_ / "A.TMS"));
  EXPECT_TRUE(fs::is_empty(dir_ / "sub"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2);
  // So does a link, told as a link whatever it leads to; what it leads to
  // is not touched.
  fs::remove(dir_ / "B.TMS");
  fs::remove(dir_ / "sub");
  Fill({{"OTHER.TMS", "other's"}});
  for (const fs::path& leads_to : {fs::path("OTHER.TMS"), fs::path("."), fs::path("gone")}) {
    SCOPED_TRACE(leads_to);
    fs::create_symlink(leads_to, dir_ / "B.TMS");
    EXPECT_FALSE(CommitGroup(Stage({{"A.TMS", "new A"}, {"B.TMS", "new B"}}), &error));
    EXPECT_NE(error.find("B.TMS: is a link, not a file"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_symlink(dir_ / "B.TMS"));
    fs::remove(dir_ / "B.TMS");
    EXPECT_EQ(Contents(), (Folder{{"OTHER.TMS", "other's"}}));
  }
}

// The journal of a group A.TMS, B.TMS (both with old files) and C.BUD (new),
// and with `drop`, one that also drops a.tms.
std::string Journal(bool drop = false) {
  std::vector<GroupJournalEntry> entries = {{true, "A.TMS", ".A.TMS.new", ".A.TMS.old"},
                                            {true, "B.TMS", ".B.TMS.new", ".B.TMS.old"},
                                            {false, "C.BUD", ".C.BUD.new", ".C.BUD.old"}};
  if (drop) entries.push_back({true, "a.tms", ".a.tms.new", ".a.tms.drop", true});
  std::vector<uint8_t> bytes = EncodeGroupJournal(entries);
  return {bytes.begin(), bytes.end()};
}

TEST_F(GroupCommitTest, RecoveryFinishesUndoesOrRefusesWhatACrashLeft) {
  const std::string journal = Journal();
  const std::string cut = journal.substr(0, journal.size() - 10);
  const Folder staged_all = {{"A.TMS", "old A"},        {"B.TMS", "old B"},
                             {".A.TMS.old", "old A"},   {".B.TMS.old", "old B"},
                             {".A.TMS.new", "new A"},   {".B.TMS.new", "new B"},
                             {".C.BUD.new", "new C"},   {".commit-1-0.journal", journal}};
  const Folder renamed_two = {{"A.TMS", "new A"},      {"B.TMS", "new B"},     {".C.BUD.new", "new C"},
                              {".A.TMS.old", "old A"}, {".B.TMS.old", "old B"}, {".commit-1-0.journal", journal}};
  const Folder renamed_all = {{"A.TMS", "new A"},      {"B.TMS", "new B"},     {"C.BUD", "new C"},
                              {".A.TMS.old", "old A"}, {".B.TMS.old", "old B"}, {".commit-1-0.journal", journal}};
  Folder damaged = renamed_two;
  damaged[".commit-1-0.journal"] = cut;
  // The same group dropping a.tms, a stale copy of A.TMS: a crash before the
  // renames, between them and the drop, and after the drop.
  const std::string dropping = Journal(true);
  Folder drop_staged = staged_all;
  drop_staged["a.tms"] = "stale A";
  drop_staged[".commit-1-0.journal"] = dropping;
  Folder drop_renamed = renamed_all;
  drop_renamed["a.tms"] = "stale A";
  drop_renamed[".commit-1-0.journal"] = dropping;
  Folder drop_dropped = drop_renamed;
  drop_dropped.erase("a.tms");
  drop_dropped[".a.tms.drop"] = "stale A";
  Folder old_with_twin = kOldFiles;
  old_with_twin["a.tms"] = "stale A";
  struct Case {
    const char* what;
    Folder before;
    Folder after;
    const char* logged;  // part of the line logged; empty: nothing logged
    bool refused;
  };
  const std::vector<Case> cases = {
      {"every staged file there: forward", staged_all, kNewFiles, "finished an interrupted save of 3 files", false},
      {"two renamed, one staged file left: back", renamed_two, kOldFiles, "undid an interrupted save of 3 files",
       false},
      {"all renamed, the journal still there: back", renamed_all, kOldFiles, "the old files are back", false},
      {"a drop, every staged file there: forward, dropped", drop_staged, kNewFiles,
       "finished an interrupted save of 4 files", false},
      {"a drop, all renamed: back, the stale copy too", drop_renamed, old_with_twin, "the old files are back", false},
      {"dropped, the journal still there: back, the stale copy too", drop_dropped, old_with_twin,
       "the old files are back", false},
      {"a dropped file without a journal, the group in place: removed",
       {{"A.TMS", "new A"}, {".A.TMS.old", "old A"}, {".a.tms.drop", "stale A"}}, {{"A.TMS", "new A"}},
       "removed what an interrupted write left: .A.TMS.old, .a.tms.drop", false},
      {"a journal cut short: refused, untouched", damaged, damaged, "cannot be read (it is cut short)", true},
      {"leftovers without a journal: removed",
       {{"A.TMS", "old A"}, {".A.TMS.new", "new A"}, {".A.TMS.old", "old A"}, {".tmp-9-1-B.TMS", "x"}},
       {{"A.TMS", "old A"}},
       "removed what an interrupted write left: .A.TMS.new, .A.TMS.old, .tmp-9-1-B.TMS",
       false},
      {"a backup without its target: put back", {{".B.TMS.old", "old B"}}, {{"B.TMS", "old B"}},
       "put B.TMS back from its backup .B.TMS.old", false},
      {"no journal, no leftovers: nothing done", kOldFiles, kOldFiles, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    Fill(c.before);
    log_.clear();
    const GroupRecoveryReport report = RecoverGroupCommits(dir_.path());
    EXPECT_EQ(Contents(), c.after);
    EXPECT_EQ(report.refused.size(), c.refused ? 1u : 0u);
    if (*c.logged == 0) {
      EXPECT_TRUE(log_.empty()) << log_;
    } else {
      // Each line names the folder.
      EXPECT_NE(log_.find(dir_.path().string() + ": "), std::string::npos) << log_;
      EXPECT_NE(log_.find(c.logged), std::string::npos) << log_;
    }
    // Running it again finds nothing more to do.
    log_.clear();
    RecoverGroupCommits(dir_.path());
    EXPECT_EQ(Contents(), c.after);
    if (!c.refused) {
      EXPECT_TRUE(log_.empty()) << log_;
    }
  }
}

// The box about a journal that cannot be read: short lines, the game's
// folder by its own name, every word of the reason kept.
TEST_F(GroupCommitTest, TheRefusalBoxFitsTheSmallestScreen) {
  const std::string folder = "/home/someone/games/hollowmark/build/stage/game/data";
  const std::string line = folder + ": the journal .commit-123456-7.journal of an interrupted save cannot be read "
                           "(its check sum does not match); every file in the folder is left as it is";
  const std::string text = RecoveryRefusalText(line, folder);
  std::vector<std::string> lines;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "A save was interrupted and cannot be repaired.");
  EXPECT_EQ(lines[1].rfind("game/data: the journal", 0), 0u) << lines[1];
  std::string joined;
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 56u) << lines[i];
    joined += (i > 1 ? " " : "") + lines[i];
  }
  EXPECT_EQ(joined, "game/data" + line.substr(folder.size()));
}

TEST_F(GroupCommitTest, AJournalNamesOnlyTheCommitsOwnFilesInItsFolder) {
  std::vector<GroupJournalEntry> entries;
  ASSERT_TRUE(ParseGroupJournal(EncodeGroupJournal({}), entries));
  const std::string good = Journal();
  std::string why;
  ASSERT_TRUE(ParseGroupJournal({reinterpret_cast<const uint8_t*>(good.data()), good.size()}, entries, &why))
      << why;
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_TRUE(entries[1].had_old);
  EXPECT_FALSE(entries[2].had_old);
  const std::string dropping = Journal(true);
  ASSERT_TRUE(ParseGroupJournal({reinterpret_cast<const uint8_t*>(dropping.data()), dropping.size()}, entries, &why))
      << why;
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_FALSE(entries[2].drop);
  EXPECT_TRUE(entries[3].drop && entries[3].had_old);

  // Journals that say anything else, each with a check sum that fits, so
  // only the contents can refuse them.
  struct Case {
    std::vector<GroupJournalEntry> entries;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {{{true, "../A.TMS", ".../A.TMS.new", ".../A.TMS.old"}}, "names files the commit does not use"},
      {{{true, "A.TMS", "B.TMS", ".A.TMS.old"}}, "names files the commit does not use"},
      {{{true, "A.TMS", ".A.TMS.new", ".A.TMS.old"}, {false, "A.TMS", ".A.TMS.new", ".A.TMS.old"}}, "named twice"},
      {{{true, "A.TMS", ".A.TMS.new", ".A.TMS.old"}, {true, "A.TMS", ".A.TMS.new", ".A.TMS.drop", true}},
       "named twice"},
      {{{true, "a.tms", ".a.tms.new", ".a.tms.old", true}}, "names files the commit does not use"},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = EncodeGroupJournal(c.entries);
    EXPECT_FALSE(ParseGroupJournal(bytes, entries, &why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
  std::string flipped = good;
  flipped[good.find("A.TMS")] = 'X';
  EXPECT_FALSE(ParseGroupJournal({reinterpret_cast<const uint8_t*>(flipped.data()), flipped.size()}, entries, &why));
  EXPECT_NE(why.find("check sum"), std::string::npos) << why;
}

}  // namespace
}  // namespace hm
