#include "league/league_file_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/rw_file.h"
#include "league/budget_records.h"
#include "league/free_agent_pool.h"
#include "league/front_office_data.h"
#include "league/league_records.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/staged_file_set.h"
#include "tests/league/game_root_fixture.h"
#include "tests/league/league_set_fixture.h"
#include "tests/league/schedule_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::vector<uint8_t>>;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

class LeagueFileSetTest : public GameRootTest {
 protected:
  // A complete saved set, each file with contents a load takes and of its
  // own; the .LGE is a new league's 106-byte header whose user's club is
  // `seed`.
  void WriteSet(const std::string& name, uint8_t seed, bool lower_case = false) {
    for (const LeagueFileKind& kind : kLeagueFileSet) {
      std::string file = name + "." + std::string(kind.extension);
      Put(lower_case ? Lower(file) : file, test::SoundLeagueFile(kind.extension, seed));
    }
  }
  void Put(const std::string& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(Data() / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void PutText(const std::string& file, const std::string& text) {
    Put(file, std::vector<uint8_t>(text.begin(), text.end()));
  }
  std::vector<uint8_t> Slurp(const fs::path& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
  }
  // Every file of game/data (hidden ones too) with its contents.
  Files Snapshot() {
    Files files;
    for (const auto& entry : fs::directory_iterator(Data())) {
      // A huge sparse file stands in the folder for one test: its size is
      // its contents.
      if (entry.is_regular_file() && entry.file_size() > (uintmax_t(1) << 24)) {
        files[entry.path().filename().string()] = {};
      } else if (entry.is_regular_file()) {
        files[entry.path().filename().string()] = Slurp(entry.path());
      }
    }
    return files;
  }
  // How many files of game/data carry this name in some case.
  int CountNoCase(const std::string& file) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(Data())) {
      n += EqualsNoCase(entry.path().filename().string(), file) ? 1 : 0;
    }
    return n;
  }
  std::vector<std::string> SortedList() {
    std::vector<std::string> names = ListLeagues();
    std::sort(names.begin(), names.end());
    return names;
  }
  // Loads a league through the pointer file.
  void Load(const std::string& name) {
    std::string error;
    ASSERT_TRUE(WriteStartLeagueFile(name, &error)) << error;
    ASSERT_TRUE(LoadLeague(&error)) << error;
  }

};

TEST_F(LeagueFileSetTest, OnlyPlainLeagueNamesAreAccepted) {
  struct Case {
    std::string name;
    bool plain;
  };
  const Case cases[] = {
      {"ALPHA", true},     {"abc123", true},    {"Z", true},         {"EIGHTCHR", true},
      {"", false},         {"NINECHARS", false}, {"TMP_LGE", false}, {"tmp_lge", false},
      {"..", false},       {"../x", false},     {"a/b", false},      {"a\\b", false},
      {"a.b", false},      {"a b", false},      {"\xC3\x84X", false}, {std::string("a\0b", 3), false},
  };
  WriteSet("ALPHA", 1);
  const Files before = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(CheckLeagueName(c.name, &error), c.plain) << error;
    if (c.plain) continue;
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(WriteStartLeagueFile(c.name, &error));
    EXPECT_FALSE(DeleteLeague(c.name, &error));
    EXPECT_FALSE(DeleteLeagueFilesAtPath("game/data/" + c.name, &error));
  }
  EXPECT_FALSE(DeleteLeagueFilesAtPath("elsewhere/ALPHA"));
  EXPECT_EQ(Snapshot(), before);  // nothing written, nothing removed
}

TEST_F(LeagueFileSetTest, BadPointerFileContentsAreRefusedAndTheRunningLeagueStays) {
  WriteSet("ALPHA", 1);
  WriteSet("BETA", 2);
  Load("BETA");
  const auto block_before = std::make_unique<LeagueBlock>(g_league.block);
  const std::vector<uint8_t> working_tms = Slurp(Data() / "TMP_LGE.TMS");

  const std::string contents[] = {
      "",
      "game/data/TMP_LGE.LGE",
      "game/data/../ALPHA.LGE",
      "game/data/../../etc/x.LGE",
      "game/data/sub/ALPHA.LGE",
      "/tmp/ALPHA.LGE",
      "game/data/ALPHA.TMS",
      "game/data/ALPHALONGER.LGE",
      "game/data/.LGE",
      "game/data/AL PHA.LGE",
      std::string(50, 'A'),
      std::string("game/data/ALPHA") + std::string(40, 'x') + ".LGE",  // no zero in 50 bytes
  };
  for (const std::string& text : contents) {
    SCOPED_TRACE(text);
    std::vector<uint8_t> bytes(text.begin(), text.end());
    if (bytes.size() < kStartLeagueFileSize) bytes.resize(kStartLeagueFileSize, 0);
    Put("fbstart.lge", bytes);
    std::string error;
    EXPECT_FALSE(LoadLeague(&error));
    EXPECT_NE(error.find("fbstart.lge"), std::string::npos) << error;
    EXPECT_EQ(std::memcmp(&g_league.block, block_before.get(), sizeof(LeagueBlock)), 0);
    EXPECT_EQ(Slurp(Data() / "TMP_LGE.TMS"), working_tms);
  }

  // The same name in another case, padded or not, is the same league.
  for (std::string text : {"GAME/DATA/alpha.lge", "game/data/ALPHA.LGE"}) {
    PutText("fbstart.lge", text);
    std::string error;
    EXPECT_TRUE(LoadLeague(&error)) << text << ": " << error;
    EXPECT_EQ(g_league.block.header.user_club, 1);
  }

  fs::remove(Data() / "fbstart.lge");
  std::string error;
  EXPECT_FALSE(LoadLeague(&error));
  EXPECT_NE(error.find("fbstart.lge"), std::string::npos) << error;
}

TEST_F(LeagueFileSetTest, SaveLoadListDeleteCycleSurvivesAFailingWrite) {
  WriteSet("ALPHA", 1);
  WriteSet("BETA", 2);
  WriteSet("TMP_LGE", 9);  // working copies left over from an earlier run
  PutText("A.B.TMS", "x");
  PutText("TOOLONGNAME.TMS", "x");
  PutText("NOTES.TXT", "x");
  EXPECT_EQ(SortedList(), (std::vector<std::string>{"ALPHA", "BETA"}));
  EXPECT_NE(log_.find("TOOLONGNAME.TMS"), std::string::npos) << log_;

  std::string error;
  ASSERT_TRUE(WriteStartLeagueFile("ALPHA", &error)) << error;
  std::vector<uint8_t> pointer(kStartLeagueFileSize, 0);
  std::memcpy(pointer.data(), "game/data/ALPHA.LGE", 19);
  EXPECT_EQ(Slurp(Data() / "fbstart.lge"), pointer);

  ASSERT_TRUE(LoadLeague(&error)) << error;
  const LeagueBlock& block = g_league.block;
  EXPECT_EQ(block.header.user_club, 1);
  EXPECT_EQ(block.Path(LeaguePath::kBase), "game/data/ALPHA");
  EXPECT_EQ(block.Path(LeaguePath::kTms), "game/data/TMP_LGE.TMS");
  EXPECT_EQ(block.Path(LeaguePath::kLge), "game/data/TMP_LGE.LGE");
  EXPECT_EQ(block.Path(LeaguePath::kSrt), "game/data/TMP_LGE.SRT");
  EXPECT_EQ(block.Path(LeaguePath::kGamePlan), "");
  for (const LeagueFileKind& kind : kLeagueFileSet) {
    std::string ext(kind.extension);
    if (ext == "GPF") continue;
    EXPECT_EQ(Slurp(Data() / ("TMP_LGE." + ext)), Slurp(Data() / ("ALPHA." + ext))) << ext;
  }
  EXPECT_EQ(ReplaceFileExtension(block.Path(LeaguePath::kTms), "BUD"), "game/data/TMP_LGE.BUD");

  // Play changes the working copies and the block.
  TeamRecord team;
  ASSERT_TRUE(ReadTeamRecord(3, team, &error)) << error;
  team.players[5].num = 88;
  ASSERT_TRUE(WriteTeamRecord(3, team, &error)) << error;
  g_league.block.header.week = 9;
  const std::vector<uint8_t> working_lge = Slurp(Data() / "TMP_LGE.LGE");

  // A write or a replace that fails anywhere in the set leaves the old saved
  // set exactly as it was, with no stray files, and says which file failed.
  const Files before = Snapshot();
  struct Failure {
    const char* file;
    const char* step;
  };
  for (const Failure& f : {Failure{"ALPHA.LGE", "open"}, Failure{"ALPHA.IND", "write"},
                           Failure{"ALPHA.TMS", "sync"}, Failure{"ALPHA.REC", "rename"}}) {
    SCOPED_TRACE(f.file);
    SetAtomicWriteHook([&](const fs::path& target, const char* step) {
      return !(target.filename().string().find(f.file) != std::string::npos &&
               std::string(step) == f.step);
    });
    EXPECT_FALSE(SaveLeague({}, &error));
    EXPECT_NE(error.find(f.file), std::string::npos) << error;
    EXPECT_EQ(Snapshot(), before);
  }
  SetAtomicWriteHook(nullptr);

  // A save stores the clock first, writes the block whole and copies the
  // working set back; the working .LGE is never touched.
  ASSERT_TRUE(SaveLeague([] { g_league.block.header.hour = 13; }, &error)) << error;
  const std::vector<uint8_t> saved_lge = Slurp(Data() / "ALPHA.LGE");
  ASSERT_EQ(saved_lge.size(), kLeagueBlockFileSize);
  EXPECT_EQ(std::memcmp(saved_lge.data(), &g_league.block, kLeagueBlockFileSize), 0);
  EXPECT_EQ(saved_lge[96], 13);
  EXPECT_EQ(saved_lge[92], 9);
  for (std::string_view ext : {"TMS", "IND", "MYA", "SCH"}) {
    std::string e(ext);
    EXPECT_EQ(Slurp(Data() / ("ALPHA." + e)), Slurp(Data() / ("TMP_LGE." + e))) << e;
  }
  EXPECT_EQ(Slurp(Data() / "TMP_LGE.LGE"), working_lge);
  const Files once = Snapshot();
  ASSERT_TRUE(SaveLeague({}, &error)) << error;
  EXPECT_EQ(Snapshot(), once);  // saving twice writes the same files, and nothing else

  // Reloading the save brings the changes back.
  Load("ALPHA");
  EXPECT_EQ(g_league.block.header.week, 9);
  ASSERT_TRUE(ReadTeamRecord(3, team, &error)) << error;
  EXPECT_EQ(team.players[5].num, 88);

  // One file copied again from the saved set into the working copies.
  Put("ALPHA.BUD", std::vector<uint8_t>(61, 0x5A));
  ASSERT_TRUE(CopyToWorkingFile("game/data/ALPHA.BUD", &error)) << error;
  EXPECT_EQ(Slurp(Data() / "TMP_LGE.BUD"), Slurp(Data() / "ALPHA.BUD"));
  EXPECT_FALSE(CopyToWorkingFile("game/data/../ALPHA.BUD", &error));
  EXPECT_FALSE(CopyToWorkingFile("game/data/ALPHA.XYZ", &error));

  // Deleting removes all 32 files, the .GPF too, and nothing of another set.
  ASSERT_TRUE(DeleteLeague("alpha", &error)) << error;
  for (const auto& [file, bytes] : Snapshot()) EXPECT_NE(file.rfind("ALPHA.", 0), 0u) << file;
  EXPECT_EQ(Snapshot().count("BETA.GPF"), 1u);
  EXPECT_EQ(Snapshot().count("TMP_LGE.TMS"), 1u);
  EXPECT_EQ(SortedList(), std::vector<std::string>{"BETA"});
  EXPECT_TRUE(DeleteLeague("ALPHA", &error)) << "deleting a missing league passes over it";
}

// Files that cannot be removed are each named with the system's reason; past
// two with the same reason the first stands for the rest, which the log names.
TEST_F(LeagueFileSetTest, ADeleteThatFailsNamesWhatStaysAndWhy) {
  const std::string busy = std::error_code(ENOTEMPTY, std::generic_category()).message();
  const std::string data = Data().string() + "/";
  struct Case {
    std::vector<const char*> folders;  // files of the set that are folders holding a file
    std::string error;
  };
  const Case cases[] = {
      {{"ALPHA.DOR"}, data + "ALPHA.DOR: unable to remove: " + busy},
      {{"ALPHA.DOR", "ALPHA.DP0"},
       data + "ALPHA.DOR: unable to remove: " + busy + "; " + data + "ALPHA.DP0: unable to remove: " + busy},
      {{"ALPHA.TMS", "ALPHA.DOR", "ALPHA.DP0"},
       data + "ALPHA.TMS and 2 other files of the league: unable to remove: " + busy},
  };
  for (const Case& c : cases) {
    WriteSet("ALPHA", 1);
    for (const char* folder : c.folders) {
      std::filesystem::remove(Data() / folder);
      std::filesystem::create_directories(Data() / folder / "inside");
    }
    log_.clear();
    std::string error;
    EXPECT_FALSE(DeleteLeague("ALPHA", &error));
    EXPECT_EQ(error, c.error);
    for (const char* folder : c.folders) {
      EXPECT_NE(log_.find(data + folder + ": unable to remove: " + busy), std::string::npos) << log_;
      std::filesystem::remove_all(Data() / folder);
    }
  }
}

TEST_F(LeagueFileSetTest, LoadWithAMissingOrDamagedFileKeepsTheRunningLeague) {
  WriteSet("ALPHA", 1);
  WriteSet("BETA", 2);
  Load("BETA");
  const auto block_before = std::make_unique<LeagueBlock>(g_league.block);
  std::string error;
  ASSERT_TRUE(WriteStartLeagueFile("ALPHA", &error));
  const Files before = Snapshot();

  struct Case {
    const char* file;
    int size_change;  // 0 = remove the file; kScramble = other bytes of its size
  };
  constexpr int kScramble = 99;
  for (const Case& c : {Case{"ALPHA.SCO", 0}, Case{"ALPHA.REC", 0}, Case{"ALPHA.LGE", 0},
                        Case{"ALPHA.TMS", -1}, Case{"ALPHA.IND", +1}, Case{"ALPHA.LGE", +1},
                        Case{"ALPHA.SCH", kScramble}, Case{"ALPHA.TMS", kScramble},
                        Case{"ALPHA.LGE", kScramble}}) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.size_change));
    fs::path path = Data() / c.file;
    if (c.size_change == 0) {
      fs::remove(path);
    } else if (c.size_change == kScramble) {
      std::vector<uint8_t> noise(before.at(c.file).size());
      uint32_t state = 7;
      for (uint8_t& b : noise) b = uint8_t((state = state * 69069u + 1u) >> 24);
      Put(c.file, noise);
    } else {
      fs::resize_file(path, static_cast<uintmax_t>(static_cast<long>(fs::file_size(path)) + c.size_change));
    }
    EXPECT_FALSE(LoadLeague(&error));
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_EQ(std::memcmp(&g_league.block, block_before.get(), sizeof(LeagueBlock)), 0);
    Put(c.file, before.at(c.file));
    EXPECT_EQ(Snapshot(), before);  // the working copies are still BETA's
  }

  // With no league loaded there is nothing to save or copy.
  g_league.Reset();
  EXPECT_FALSE(SaveLeague({}, &error));
  EXPECT_FALSE(MakeWorkingCopies(&error));
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(LeagueFileSetTest, NamesInAnyCaseAreOneFile) {
  WriteSet("Alpha", 1, /*lower_case=*/true);
  WriteSet("TMP_LGE", 9, /*lower_case=*/true);
  PutText("FBSTART.LGE", "stale");
  EXPECT_EQ(SortedList(), std::vector<std::string>{"alpha"});

  std::string error;
  ASSERT_TRUE(WriteStartLeagueFile("ALPHA", &error)) << error;
  EXPECT_EQ(CountNoCase("fbstart.lge"), 1);
  ASSERT_TRUE(LoadLeague(&error)) << error;
  EXPECT_EQ(CountNoCase("TMP_LGE.TMS"), 1);
  EXPECT_EQ(Slurp(Data() / "tmp_lge.tms"), Slurp(Data() / "alpha.tms"));

  g_league.block.header.week = 5;
  ASSERT_TRUE(SaveLeague({}, &error)) << error;
  for (const LeagueFileKind& kind : kLeagueFileSet) {
    EXPECT_EQ(CountNoCase("ALPHA." + std::string(kind.extension)), 1) << kind.extension;
  }
  EXPECT_EQ(Slurp(Data() / "alpha.lge").size(), kLeagueBlockFileSize);

  ASSERT_TRUE(DeleteLeague("ALPHA", &error)) << error;
  EXPECT_TRUE(SortedList().empty());
  EXPECT_EQ(CountNoCase("ALPHA.GPF"), 0);
}

TEST_F(LeagueFileSetTest, AReplaceThatFailsPartWayPutsTheOldSetBack) {
  WriteSet("ALPHA", 1);
  Load("ALPHA");
  g_league.block.header.week = 7;
  // Something in the way of one of the last files to be replaced.
  fs::create_directories(Data() / ".ALPHA.TBO.old" / "in-the-way");
  const Files before = Snapshot();
  std::string error;
  EXPECT_FALSE(SaveLeague({}, &error));
  EXPECT_NE(error.find("ALPHA.TBO"), std::string::npos) << error;
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(LeagueFileSetTest, ListingStopsAtOneHundredLeagues) {
  for (int i = 0; i < 105; ++i) PutText("L" + std::to_string(i) + ".TMS", "x");
  EXPECT_EQ(ListLeagues().size(), kMaxListedLeagues);
  fs::remove_all(Data());
  EXPECT_TRUE(ListLeagues().empty());
}

TEST_F(LeagueFileSetTest, TeamRecordsAreUpdatedInPlace) {
  auto teams = std::make_unique<TeamFile>();
  for (int c = 0; c < kClubCount; ++c) teams->at(c).players[0].num = static_cast<uint8_t>(c);
  ASSERT_TRUE(WriteLeagueFile("game/data/TMP_LGE.TMS", *teams));
  g_league.block.SetPath(LeaguePath::kTms, "game/data/TMP_LGE.TMS");

  TeamRecord team;
  std::string error;
  ASSERT_TRUE(ReadTeamRecord(29, team, &error)) << error;
  EXPECT_EQ(team.players[0].num, 29);
  team.players[79].num = 77;
  ASSERT_TRUE(WriteTeamRecord(29, team, &error)) << error;
  teams->at(29).players[79].num = 77;
  auto back = std::make_unique<TeamFile>();
  ASSERT_TRUE(ReadLeagueFile("game/data/TMP_LGE.TMS", *back, &error)) << error;
  EXPECT_EQ(std::memcmp(back.get(), teams.get(), sizeof(TeamFile)), 0);

  for (int club : {-1, 30}) {
    EXPECT_FALSE(ReadTeamRecord(club, team, &error));
    EXPECT_FALSE(WriteTeamRecord(club, team, &error));
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
  }
  // A file that is short of the club's record is neither read nor grown.
  fs::resize_file(Data() / "TMP_LGE.TMS", 29 * sizeof(TeamRecord));
  EXPECT_FALSE(ReadTeamRecord(29, team, &error));
  EXPECT_FALSE(WriteTeamRecord(29, team, &error));
  EXPECT_NE(error.find("TMP_LGE.TMS"), std::string::npos) << error;
  EXPECT_EQ(fs::file_size(Data() / "TMP_LGE.TMS"), 29 * sizeof(TeamRecord));
  EXPECT_TRUE(ReadTeamRecord(28, team, &error)) << error;
  // A missing file is told with the system's reason, for a read and a write.
  fs::remove(Data() / "TMP_LGE.TMS");
  EXPECT_FALSE(ReadTeamRecord(28, team, &error));
  EXPECT_NE(error.find("TMP_LGE.TMS: unable to open file: No such file"), std::string::npos) << error;
  EXPECT_FALSE(WriteTeamRecord(28, team, &error));
  EXPECT_NE(error.find("TMP_LGE.TMS: unable to open file: No such file"), std::string::npos) << error;
}

// A working copy that is a link to another league's file lends that file
// to no read and no write: each open refuses the link itself, and a whole
// file written replaces the link. The other league's files never change.
TEST_F(LeagueFileSetTest, AWorkingCopyThatIsALinkIsNeitherReadNorWrittenThrough) {
  WriteSet("ALPHA", 1);
  WriteSet("BETA", 2);
  struct Case {
    const char* what;
    const char* extension;
    std::function<bool(std::string*)> run;
    bool replaces_the_link;  // a whole-file write: done, the link gone
  };
  const Case cases[] = {
      {"one club's record read", "TMS", [](std::string* e) { TeamRecord t; return ReadTeamRecord(3, t, e); }, false},
      {"one club's record written", "TMS",
       [](std::string* e) { return WriteTeamRecord(3, TeamRecord{}, e); }, false},
      {"a whole file read", "FAP",
       [](std::string* e) {
         auto pool = std::make_unique<PlayerPoolFile>();
         return ReadLeagueFile("game/data/TMP_LGE.FAP", *pool, e);
       },
       false},
      {"a list read", "TMO",
       [](std::string* e) {
         std::vector<uint8_t> bytes;
         return ReadFileUpTo("game/data/TMP_LGE.TMO", kMaxLedgerFileSize, bytes, e);
       },
       false},
      {"the header read", "LGE",
       [](std::string* e) { LeagueHeader h; return ReadLeagueHeader("game/data/TMP_LGE.LGE", h, e); }, false},
      {"the playbook opened to read and write", "PBK",
       [](std::string* e) {
         StdioRWFile file;
         *e = "game/data/TMP_LGE.PBK: is a link, not a file";  // the stream says no more than no
         return file.Open("game/data/TMP_LGE.PBK");
       },
       false},
      {"a save", "STA", [](std::string* e) { return SaveLeague({}, e); }, false},
      {"a whole file written", "BUD",
       [](std::string* e) { return WriteWholeFile("game/data/TMP_LGE.BUD", std::vector<uint8_t>(61, 7), e); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load("ALPHA");
    const std::string ext = c.extension;
    const fs::path working = Data() / ("TMP_LGE." + ext);
    fs::remove(working);
    fs::create_symlink("BETA." + ext, working);
    Files before = Snapshot();
    std::string error;
    EXPECT_EQ(c.run(&error), c.replaces_the_link) << error;
    Files after = Snapshot();
    for (const auto& [file, bytes] : before) {
      if (file.rfind("TMP_LGE.", 0) != 0) {
        EXPECT_EQ(after[file], bytes) << file;
      }
    }
    EXPECT_EQ(fs::is_symlink(working), !c.replaces_the_link);
    if (!c.replaces_the_link) {
      EXPECT_EQ(PageReason(error), "game/data/TMP_LGE." + ext + ": is a link, not a file");
    }
    fs::remove(working);
  }
}

// The working copies and the pointer are the program's own names: whatever
// stands there before a load (a link to another league's file, to a folder
// or to nothing, a second name of another league's file, an empty folder)
// is replaced, never followed or written through, and the league loads,
// plays and saves; nothing outside its set changes. A folder with files in
// it is not the program's to remove: the load names it and changes nothing.
TEST_F(LeagueFileSetTest, WhatStandsAtTheGamesOwnNamesNeverTurnsALeagueAway) {
  WriteSet("ALPHA", 1);
  WriteSet("BETA", 2);
  fs::create_directories(Data() / "elsewhere");
  PutText("elsewhere/kept", "the user's");
  // Each own name, and the file of BETA's a link there would lend it.
  const std::pair<std::string, std::string> places[] = {
      {"fbstart.lge", "BETA.LGE"}, {"TMP_LGE.LGE", "BETA.LGE"}, {"TMP_LGE.TMS", "BETA.TMS"},
      {"TMP_LGE.STA", "BETA.STA"}, {"TMP_LGE.PBK", "BETA.PBK"}};
  struct Case {
    const char* what;
    std::function<void(const fs::path& place, const fs::path& other)> put;
  };
  const Case cases[] = {
      {"a link to another league's file", [](const fs::path& p, const fs::path& o) { fs::create_symlink(o.filename(), p); }},
      {"a link to a folder", [](const fs::path& p, const fs::path& o) { fs::create_symlink(o.parent_path() / "elsewhere", p); }},
      {"a link to nothing", [](const fs::path& p, const fs::path&) { fs::create_symlink("gone", p); }},
      {"another league's file by a second name", [](const fs::path& p, const fs::path& o) { fs::create_hard_link(o, p); }},
      {"an empty folder", [](const fs::path& p, const fs::path&) { fs::create_directory(p); }},
  };
  auto others = [this] {
    Files files = Snapshot();
    for (auto it = files.begin(); it != files.end();) {
      const bool own = it->first.rfind("TMP_LGE.", 0) == 0 || it->first == "fbstart.lge";
      it = own ? files.erase(it) : std::next(it);
    }
    files["elsewhere/kept"] = Slurp(Data() / "elsewhere" / "kept");
    return files;
  };
  const Files before = others();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [place, other] : places) {
      fs::remove(Data() / place);
      c.put(Data() / place, Data() / other);
    }
    Load("ALPHA");
    EXPECT_EQ(g_league.block.header.user_club, 1);
    for (const auto& [place, other] : places) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Data() / place))) << place;
      if (place != "fbstart.lge") {
        EXPECT_EQ(Slurp(Data() / place), Slurp(Data() / ("ALPHA" + place.substr(7)))) << place;
      }
    }
    // Played on and saved: the other league's files are as they were.
    std::string error;
    TeamRecord team{};
    ASSERT_TRUE(ReadTeamRecord(3, team, &error)) << error;
    team.reserved[0] = 0x5A;
    ASSERT_TRUE(WriteTeamRecord(3, team, &error)) << error;
    ASSERT_TRUE(SaveLeague({}, &error)) << error;
    Files after = others();
    EXPECT_NE(after["ALPHA.TMS"], before.at("ALPHA.TMS"));
    after["ALPHA.TMS"] = before.at("ALPHA.TMS");
    after["ALPHA.LGE"] = before.at("ALPHA.LGE");
    EXPECT_EQ(after, before);
    Put("ALPHA.TMS", before.at("ALPHA.TMS"));
    Put("ALPHA.LGE", before.at("ALPHA.LGE"));
  }

  // A folder with the user's files in it, at the pointer and at a working
  // copy: named, and left with everything else as it was.
  g_league.block.header.user_club = 7;
  for (const std::string& place : {std::string("TMP_LGE.STA"), std::string("fbstart.lge")}) {
    SCOPED_TRACE(place);
    fs::remove(Data() / place);
    fs::create_directories(Data() / place);
    PutText(place + "/inside", "the user's");
    const Files files = Snapshot();
    std::string error;
    EXPECT_FALSE(WriteStartLeagueFile("ALPHA", &error) && LoadLeague(&error));
    EXPECT_EQ(PageReason(error), "game/data/" + place + ": is a folder with files in it, where the game keeps a "
                                 "file of its own");
    EXPECT_EQ(Snapshot(), files);
    EXPECT_EQ(Slurp(Data() / place / "inside"), Slurp(Data() / "elsewhere" / "kept"));
    EXPECT_EQ(g_league.block.header.user_club, 7);
    fs::remove_all(Data() / place);
  }
}

// Names alone are no league: folders called like a league's files, a lone
// team file that is no file, or a link to another league's file keep
// nothing of one, and are neither listed nor told as a league whose files
// are missing.
TEST_F(LeagueFileSetTest, AFolderNamedLikeALeagueIsNoDamagedLeague) {
  WriteSet("ALPHA", 1);
  fs::create_directories(Data() / "FOLD.STA" / "inside");
  fs::create_directories(Data() / "EMPTY.TMS");
  fs::create_directories(Data() / "BOTH.TMS");
  fs::create_directories(Data() / "BOTH.BUD");
  fs::create_symlink("ALPHA.TMS", Data() / "LONE.TMS");
  fs::create_symlink("ALPHA.STA", Data() / "LNK.STA");
  fs::create_directories(Data() / "PLAIN");
  EXPECT_EQ(SortedList(), (std::vector<std::string>{"ALPHA"}));
  EXPECT_EQ(IncompleteLeagues(), std::vector<std::string>{});
  // One file of the set there is a league whose team file is missing.
  PutText("FOLD.EMA", "");
  EXPECT_EQ(IncompleteLeagues(), (std::vector<std::string>{"FOLD: FOLD.TMS is missing; its other 1 file is kept"}));
  // ... and a link beside it is not counted among the files kept.
  PutText("LNK.EMA", "");
  EXPECT_EQ(IncompleteLeagues(), (std::vector<std::string>{"FOLD: FOLD.TMS is missing; its other 1 file is kept",
                                                           "LNK: LNK.TMS is missing; its other 1 file is kept"}));
}

// A file cut short between its reader's size check and its read is
// refused, and the record it was read for is left as it was.
TEST_F(LeagueFileSetTest, AFileCutShortWhileItIsReadLeavesTheRecordAsItWas) {
  WriteSet("ALPHA", 1);
  struct Case {
    const char* what;
    std::function<bool(std::span<uint8_t>, std::string*)> read;
    size_t size;
  };
  const Case cases[] = {
      {"the whole team file",
       [](std::span<uint8_t> into, std::string* e) { return ReadExactFile("game/data/TMP_LGE.TMS", into, e); },
       sizeof(TeamFile)},
      {"one club's record",
       [](std::span<uint8_t> into, std::string* e) {
         return ReadTeamRecord(0, *reinterpret_cast<TeamRecord*>(into.data()), e);
       },
       sizeof(TeamRecord)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load("ALPHA");
    SetFileReadHook([](const fs::path& path) {
      if (path.filename() == "TMP_LGE.TMS") fs::resize_file(path, 1000);
    });
    std::vector<uint8_t> record(c.size, 0xA5);
    std::string error;
    EXPECT_FALSE(c.read(record, &error));
    EXPECT_NE(error.find("TMP_LGE.TMS"), std::string::npos) << error;
    EXPECT_EQ(std::count(record.begin(), record.end(), 0xA5), std::ptrdiff_t(c.size));
    SetFileReadHook(nullptr);
  }
}

// A caller that reads a file into a record of its own, which the read
// writes straight into, gives up when the file is cut short meanwhile: it
// writes nothing of what it read and leaves its own records as they were.
TEST_F(LeagueFileSetTest, AFileCutShortWhileReadIntoARecordOfItsOwnChangesNothing) {
  WriteSet("ALPHA", 1);
  PlayerRecord released{};
  released.pos = 0;
  released.num = 12;
  released.salary = 500;
  released.contract_years = 3;
  struct Case {
    const char* what;
    const char* cut;
    std::function<bool(std::string*)> run;
  };
  const Case cases[] = {
      {"a release into the pool", "TMP_LGE.FAP",
       [&](std::string* e) { return ReleaseToFreeAgentPool(released, e) != PoolRelease::kFailed; }},
      {"a club's record stored", "TMP_LGE.TMS",
       [](std::string* e) { return StoreWorkingTeamRecord(0, TeamRecord{}, e); }},
      {"a club's record staged", "TMP_LGE.TMS",
       [](std::string* e) {
         StagedFileSet staged;
         return StageTeamRecord(staged, 0, TeamRecord{}, e) && staged.Commit(e);
       }},
      {"the user's payroll", "TMP_LGE.TMS",
       [](std::string* e) { return std::make_unique<FrontOfficeData>()->ComputePayroll(e); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load("ALPHA");
    const std::string cut = c.cut;
    SetFileReadHook([cut](const fs::path& path) {
      if (path.filename() == cut) fs::resize_file(path, 1000);
    });
    const PlayerRecord player = released;
    Files expected = Snapshot();
    expected[cut].resize(1000);
    std::string error;
    EXPECT_FALSE(c.run(&error));
    EXPECT_NE(error.find(cut), std::string::npos) << error;
    SetFileReadHook(nullptr);
    EXPECT_EQ(Snapshot(), expected);
    EXPECT_EQ(std::memcmp(&released, &player, sizeof(player)), 0);
  }
}

TEST(ReplaceFileExtensionTest, EverythingFromTheFirstPeriodIsReplaced) {
  EXPECT_EQ(ReplaceFileExtension("game/data/TMP_LGE.TMS", "EMA"), "game/data/TMP_LGE.EMA");
  EXPECT_EQ(ReplaceFileExtension("game/data/ALPHA", "BUD"), "game/data/ALPHA.BUD");
  EXPECT_EQ(ReplaceFileExtension("game/data/A.B.C", "OCO"), "game/data/A.OCO");
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

// A league is one name whatever the case of each of its files, as a copy
// through another file system can leave them: it is listed once, loads, and
// a save keeps each file's spelling. One file in two spellings cannot be
// told apart where case does not count: the load and a new league of the
// name refuse it, naming both.
TEST_F(LeagueFileSetTest, ALeaguesFilesInAnyCaseAreOneLeagueButNotOneFileTwice) {
  WriteSet("DMG", 1);
  WriteSet("BETA", 2);
  fs::rename(Data() / "DMG.BUD", Data() / "dmg.BUD");
  fs::rename(Data() / "DMG.STA", Data() / "Dmg.STA");
  EXPECT_EQ(SortedList(), (std::vector<std::string>{"BETA", "DMG"}));
  EXPECT_TRUE(IncompleteLeagues().empty());
  Load("DMG");
  EXPECT_EQ(Slurp(Data() / "TMP_LGE.BUD"), Slurp(Data() / "dmg.BUD"));
  EXPECT_EQ(Slurp(Data() / "TMP_LGE.STA"), Slurp(Data() / "Dmg.STA"));
  g_league.block.header.week = 3;
  std::string error, refusal;
  ASSERT_TRUE(SaveLeague({}, &error, &refusal)) << error;
  EXPECT_EQ(refusal, "");
  for (const LeagueFileKind& kind : kLeagueFileSet) {
    EXPECT_EQ(CountNoCase("DMG." + std::string(kind.extension)), 1) << kind.extension;
  }
  EXPECT_EQ(Slurp(Data() / "dmg.BUD"), Slurp(Data() / "TMP_LGE.BUD"));
  EXPECT_EQ(Slurp(Data() / "DMG.LGE").size(), kLeagueBlockFileSize);

  // The same file in two spellings, met by the load.
  Put("dmg.bud", Slurp(Data() / "dmg.BUD"));
  const std::string twice = (Data() / "dmg.BUD").string() + " and " + (Data() / "dmg.bud").string() +
                            ": the league's file is there twice, in names that differ only in case; keep one "
                            "of them";
  ASSERT_TRUE(WriteStartLeagueFile("BETA", &error));
  Load("BETA");
  ASSERT_TRUE(WriteStartLeagueFile("DMG", &error));
  const Files before = Snapshot();
  EXPECT_FALSE(LoadLeague(&error));
  EXPECT_EQ(error, twice);
  EXPECT_EQ(g_league.block.header.user_club, 2);
  EXPECT_FALSE(CheckNewLeagueFiles("dMg", &error));
  EXPECT_EQ(error, twice);
  EXPECT_EQ(SortedList(), (std::vector<std::string>{"BETA", "DMG"}));
  EXPECT_EQ(Snapshot(), before);

  // Two whole sets whose names differ only in case are one league with
  // every file twice: listed once, refused from the first file on, and
  // deleted whole.
  WriteSet("good", 3, /*lower_case=*/true);
  WriteSet("GOOD", 4);
  EXPECT_EQ(SortedList(), (std::vector<std::string>{"BETA", "DMG", "GOOD"}));
  ASSERT_TRUE(WriteStartLeagueFile("good", &error));
  EXPECT_FALSE(LoadLeague(&error));
  EXPECT_EQ(PageReason(error), "game/data/GOOD.LGE and game/data/good.lge: the league's file is there twice, in "
                               "names that differ only in case; keep one of them");
  ASSERT_TRUE(DeleteLeague("Good", &error)) << error;
  EXPECT_EQ(SortedList(), (std::vector<std::string>{"BETA", "DMG"}));
  EXPECT_EQ(CountNoCase("GOOD.TMS") + CountNoCase("GOOD.GPF"), 0);
}

// A save over a file that is there in several spellings (a stale copy left
// beside it in another case) writes the spelling the league finds the file
// by, its name's own when there, else the first in name order, and drops
// the others in the same group: right after the save the league loads what
// was saved. A failure at any step leaves every file as it was, the stale
// copies too; a stale copy the user marked read-only is asked about, not
// removed; one that is no file (a folder) stays, and the save says which
// file holds it and what to remove.
TEST_F(LeagueFileSetTest, ASaveReplacesEverySpellingOfEachFileItWrites) {
  struct Case {
    const char* extension;
    const char* kept;                  // the spelling that holds the save
    std::vector<const char*> stale;    // the other spellings, stale copies
  };
  const std::vector<Case> cases = {
      {"LGE", "DMG.LGE", {"dmg.lge"}},
      {"TMS", "DMG.TMS", {"DMG.tms", "dmg.TMS"}},
      {"BUD", "dmg.BUD", {"dmg.bud"}},
      {"STA", "Dmg.STA", {"dmg.STA", "dmg.sta"}},
  };
  WriteSet("DMG", 1);
  WriteSet("BETA", 2);
  Load("DMG");
  g_league.block.header.week = 5;
  // What the save writes differs from the stale copies in every file.
  Put("TMP_LGE.STA", test::SoundLeagueFile("STA", 3));
  for (const Case& c : cases) {
    const std::string own = "DMG." + std::string(c.extension);
    if (c.kept != own) fs::rename(Data() / own, Data() / c.kept);
    for (const char* stale : c.stale) Put(stale, test::SoundLeagueFile(c.extension, 9));
  }
  std::string error, refusal;
  EXPECT_TRUE(CheckLeagueToSave(&error)) << error;

  // Any step of the save cut: nothing changes, the stale copies stay.
  const Files before = Snapshot();
  for (const char* step : {"replace", "drop", "finish"}) {
    SetAtomicWriteHook([step](const fs::path&, const char* at) { return std::strcmp(at, step) != 0; });
    EXPECT_FALSE(SaveLeague({}, &error, &refusal)) << step;
    EXPECT_EQ(Snapshot(), before) << step;
  }
  SetAtomicWriteHook(nullptr);
  // A stale copy marked read-only: the save asks first.
  fs::permissions(Data() / "dmg.bud", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(SaveLeague({}, &error, &refusal));
  EXPECT_EQ(error, (Data() / "dmg.bud").string() + ": the file is marked read-only; the league is not saved");
  EXPECT_EQ(Snapshot(), before);
  fs::permissions(Data() / "dmg.bud", fs::perms::owner_write, fs::perm_options::add);

  ASSERT_TRUE(SaveLeague({}, &error, &refusal)) << error;
  EXPECT_EQ(refusal, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    EXPECT_EQ(CountNoCase(std::string("DMG.") + c.extension), 1);
    ASSERT_TRUE(fs::exists(Data() / c.kept));
    if (std::string_view(c.extension) != "LGE") {
      EXPECT_EQ(Slurp(Data() / c.kept), Slurp(Data() / ("TMP_LGE." + std::string(c.extension))));
    }
  }
  EXPECT_NE(log_.find("the league's save removed dmg.bud (saved as dmg.BUD)"), std::string::npos) << log_;
  // The load right after the save takes what was saved.
  Load("BETA");
  Load("DMG");
  EXPECT_EQ(g_league.block.header.user_club, 1);
  EXPECT_EQ(g_league.block.header.week, 5);
  EXPECT_EQ(Slurp(Data() / "TMP_LGE.STA"), test::SoundLeagueFile("STA", 3));
  for (const Case& c : cases) {
    EXPECT_EQ(Slurp(Data() / ("TMP_LGE." + std::string(c.extension))), Slurp(Data() / c.kept)) << c.extension;
  }

  // A spelling that is no file stays: the set is saved all the same, and
  // the line says which file holds the save and what to remove.
  fs::create_directories(Data() / "dmg.sch");
  const std::string line = (Data() / "DMG.SCH").string() + " and " + (Data() / "dmg.sch").string() +
                           ": the league's file is there twice, in names that differ only in case; the save is "
                           "in DMG.SCH: remove " + (Data() / "dmg.sch").string();
  EXPECT_FALSE(CheckLeagueToSave(&error));
  EXPECT_EQ(error, line);
  ASSERT_TRUE(SaveLeague({}, &error, &refusal)) << error;
  EXPECT_EQ(refusal, line);
  EXPECT_TRUE(fs::is_directory(Data() / "dmg.sch"));
  EXPECT_EQ(Slurp(Data() / "DMG.SCH"), Slurp(Data() / "TMP_LGE.SCH"));
}

TEST_F(LeagueFileSetTest, NamesThatWouldReplaceTheGamesOwnFilesAreRefused) {
  struct Case {
    const char* name;
    bool taken;
  };
  for (const Case& c : {Case{"EXIND", true}, Case{"exind", true}, Case{"ExTeam", true},
                        Case{"FBSTART", true}, Case{"EXHIBITN", false}, Case{"GOOD", false}}) {
    std::string error;
    EXPECT_EQ(CheckNewLeagueName(c.name, &error), !c.taken) << c.name << ": " << error;
  }
  // A league made under such a name before is never saved over them (and
  // no longer loads beside them: its .STA is there twice).
  WriteSet("EXIND", 4);
  Load("EXIND");
  PutText("exind.sta", "the exhibition's own");
  const Files before = Snapshot();
  std::string error;
  EXPECT_FALSE(SaveLeague({}, &error));
  EXPECT_NE(error.find("game's own"), std::string::npos) << error;
  EXPECT_FALSE(LoadLeague(&error));
  EXPECT_NE(error.find("exind.sta: the league's file is there twice"), std::string::npos) << error;
  EXPECT_EQ(Snapshot(), before);
}

// A save runs the load's checks over what it writes, the block from memory
// and the working copies: a set the next load would refuse is written all
// the same, so nothing played is lost, and the save hands back the load's
// own line for it. The user's own club may be thinned below a game's needs
// (the load lets him), another club may not.
TEST_F(LeagueFileSetTest, ASaveTheLoadWouldRefuseIsWrittenAndCarriesTheLoadsLine) {
  auto change = [this](const std::string& ext, const std::function<void(std::vector<uint8_t>&)>& edit) {
    std::vector<uint8_t> bytes = Slurp(Data() / ("TMP_LGE." + ext));
    edit(bytes);
    Put("TMP_LGE." + ext, bytes);
  };
  auto thin = [&change](int club) {
    change("TMS", [club](std::vector<uint8_t>& b) {
      for (int slot = 30; slot < kRosterSlots; ++slot) {
        b[size_t(club) * sizeof(TeamRecord) + offsetof(TeamRecord, players) + size_t(slot) * sizeof(PlayerRecord) +
          offsetof(PlayerRecord, pos)] = kEmptySlot;
      }
    });
  };
  struct Case {
    const char* name;
    std::function<void()> fault;
    std::string line;  // as the page shows it; "" when the load takes the set
  };
  const Case cases[] = {
      {"week 200 in memory", [] { g_league.block.header.week = 200; },
       "game/data/ALPHA.LGE: the header's week is 200, not 0 to 25"},
      {"90,000 seats", [&change] {
         change("BUD", [](std::vector<uint8_t>& b) {
           BudgetRecord budget;
           std::memcpy(&budget, b.data(), sizeof budget);
           budget.seats = 90000;
           std::memcpy(b.data(), &budget, sizeof budget);
         });
       },
       "game/data/ALPHA.BUD: seats is 90000, not 0 to 85000"},
      {"another club thinned", [&thin] { thin(2); },
       "game/data/ALPHA.TMS: club 2: holds 30 players, fewer than the 40 a game needs"},
      {"the user's club thinned", [&thin] { thin(1); }, ""},
      // Of two faults the save names the one the load meets first.
      {"week 200 and 90,000 seats", [&cases] { cases[0].fault(); cases[1].fault(); },
       "game/data/ALPHA.LGE: the header's week is 200, not 0 to 25"},
      {"90,000 seats and another club thinned", [&cases] { cases[1].fault(); cases[2].fault(); },
       "game/data/ALPHA.BUD: seats is 90000, not 0 to 85000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSet("ALPHA", 1);
    Load("ALPHA");
    c.fault();
    std::string checked;
    EXPECT_EQ(CheckLeagueToSave(&checked), c.line.empty()) << checked;
    std::string error, refusal = "stale";
    ASSERT_TRUE(SaveLeague({}, &error, &refusal)) << error;
    EXPECT_EQ(PageReason(refusal), c.line);
    if (!c.line.empty()) {
      EXPECT_EQ(checked, refusal);
    }
    // Written whole: the block and every working copy.
    const std::vector<uint8_t> lge = Slurp(Data() / "ALPHA.LGE");
    ASSERT_EQ(lge.size(), sizeof(LeagueBlock));
    EXPECT_EQ(std::memcmp(lge.data(), &g_league.block, sizeof(LeagueBlock)), 0);
    for (const LeagueFileKind& kind : kLeagueFileSet) {
      const std::string e(kind.extension);
      if (e == "GPF" || e == "LGE") continue;
      EXPECT_EQ(Slurp(Data() / ("ALPHA." + e)), Slurp(Data() / ("TMP_LGE." + e))) << e;
    }
    // The load says the same.
    std::string load_error;
    EXPECT_EQ(LoadLeague(&load_error), c.line.empty()) << load_error;
    if (!c.line.empty()) {
      EXPECT_EQ(load_error, refusal);
    }
  }
}

TEST_F(LeagueFileSetTest, AFileMarkedReadOnlyIsNotSavedOver) {
  WriteSet("ALPHA", 1);
  Load("ALPHA");
  fs::permissions(Data() / "ALPHA.BUD", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Files before = Snapshot();
  std::string error;
  EXPECT_FALSE(SaveLeague({}, &error));
  EXPECT_NE(error.find("ALPHA.BUD: the file is marked read-only"), std::string::npos) << error;
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(fs::status(Data() / "ALPHA.BUD").permissions() & fs::perms::owner_write, fs::perms::none);
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

// A file of the set that is a folder, a device, a huge sparse file, a link
// to another league's file or gone: the load refuses it by name before
// reading it, the running league stays, the other league's file is never
// changed, and a set without its team file is told on the list instead of
// vanishing.
TEST_F(LeagueFileSetTest, AFileThatIsNoFileOrTooLargeIsRefusedUnread) {
  WriteSet("ALPHA", 1);
  WriteSet("BETA", 2);
  Load("BETA");
  const auto block_before = std::make_unique<LeagueBlock>(g_league.block);
  std::string error;
  ASSERT_TRUE(WriteStartLeagueFile("ALPHA", &error));

  struct Case {
    const char* file;
    std::function<void(const fs::path&)> spoil;
    const char* refusal;   // the load's reason after the file's name
    const char* listed;    // the list's line, or "" when the league is listed
  };
  const Case cases[] = {
      {"ALPHA.TMS", [](const fs::path& p) { fs::create_directories(p / "inside"); },
       "is a folder, not a file", "ALPHA: ALPHA.TMS is a folder, not a file; its other 30 files are kept"},
      {"ALPHA.SCH", [](const fs::path& p) { fs::create_directories(p / "inside"); },
       "is a folder, not a file", ""},
      {"ALPHA.TMS", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "is a link, not a file", "ALPHA: ALPHA.TMS is a link, not a file; its other 30 files are kept"},
      {"ALPHA.TMS", [](const fs::path&) {}, "is missing",
       "ALPHA: ALPHA.TMS is missing; its other 30 files are kept"},
      {"ALPHA.TMS", [](const fs::path& p) { fs::create_symlink("BETA.TMS", p); }, "is a link, not a file",
       "ALPHA: ALPHA.TMS is a link, not a file; its other 30 files are kept"},
      {"ALPHA.STA", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "BETA.STA", p); },
       "is a link, not a file", ""},
      {"ALPHA.TMS", [](const fs::path& p) { std::ofstream(p).put('x'); fs::resize_file(p, uintmax_t(64) << 30); },
       "is 68,719,476,736 bytes, at most 286,020", ""},
      {"ALPHA.SCH", [](const fs::path& p) { std::ofstream(p).put('x'); fs::resize_file(p, uintmax_t(1) << 30); },
       "is 1,073,741,824 bytes, at most 3,007", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.refusal);
    const fs::path path = Data() / c.file;
    const std::vector<uint8_t> good = Slurp(path);
    fs::remove(path);
    c.spoil(path);
    const Files before = Snapshot();
    EXPECT_FALSE(LoadLeague(&error));
    EXPECT_EQ(error, path.string() + ": " + c.refusal);
    EXPECT_EQ(std::memcmp(&g_league.block, block_before.get(), sizeof(LeagueBlock)), 0);
    EXPECT_EQ(Snapshot(), before);
    const std::vector<std::string> names = ListLeagues();
    const bool listed = std::find(names.begin(), names.end(), "ALPHA") != names.end();
    EXPECT_EQ(listed, std::string(c.listed).empty());
    const std::vector<std::string> incomplete = IncompleteLeagues();
    if (listed) {
      EXPECT_TRUE(incomplete.empty());
    } else {
      EXPECT_EQ(incomplete, std::vector<std::string>{c.listed});
    }
    fs::remove_all(path);
    Put(c.file, good);
  }
  Load("ALPHA");

  // A link that comes after the load is refused by the save, which never
  // writes through it: the other league's file stays as it was.
  const fs::path statistics = Data() / "ALPHA.STA";
  fs::remove(statistics);
  fs::create_symlink("BETA.STA", statistics);
  const Files before = Snapshot();
  EXPECT_FALSE(SaveLeague({}, &error));
  EXPECT_NE(error.find("ALPHA.STA"), std::string::npos) << error;
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(fs::is_symlink(statistics));

  // The pointer file too is replaced, never written through.
  const fs::path pointer = ResolveGamePath(kStartLeagueFile);
  fs::remove(pointer);
  fs::create_symlink("BETA.LGE", pointer);
  const std::vector<uint8_t> beta = Slurp(Data() / "BETA.LGE");
  ASSERT_TRUE(WriteStartLeagueFile("ALPHA", &error)) << error;
  EXPECT_FALSE(fs::is_symlink(pointer));
  EXPECT_EQ(Slurp(Data() / "BETA.LGE"), beta);
}

}  // namespace
}  // namespace hm
