// League names through the start menu and the game menu: a league is one
// name whatever the case of each of its files, listed once, loaded and saved
// in the spellings it has; a league whose files are there twice in names
// that differ only in case is refused, naming both, and deleted whole; names
// that would put a league's file over one of the game's own, or whose files
// could not be written (a folder in a file's place), are refused when the
// league is named. Nothing else changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "league/shipped_data.h"
#include "office/game_menu_screen.h"
#include "office/start_menu_screen.h"
#include "tests/e2e/saved_league.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
namespace sm = start_menu;

using LeagueFiles = std::map<std::string, std::vector<uint8_t>>;

class LeagueNamesFlow : public test::SavedLeagueFlow {
 protected:
  LeagueNamesFlow() : SavedLeagueFlow("league_names", "GOOD", 3, 41) {}

  // Every file of game/data whose name starts with `prefix` (any case when
  // asked), with its bytes.
  LeagueFiles FilesStarting(const std::string& prefix) const {
    LeagueFiles files;
    for (const auto& entry : fs::directory_iterator(root_ / "game" / "data")) {
      const std::string name = entry.path().filename().string();
      // The working copies go when the program ends.
      if (name.rfind(prefix, 0) != 0 || name.rfind("TMP_LGE.", 0) == 0 || !entry.is_regular_file()) {
        continue;
      }
      EXPECT_TRUE(ReadWholeFile(entry.path(), files[name]));
    }
    return files;
  }

  // A second league, then renamed "good": every file of GOOD twice, in
  // names that differ only in case.
  void MakeTwin() {
    test::CreateSavedLeague("SECOND", 12, "T.WIN", 43);
    for (const auto& [name, bytes] : FilesStarting("SECOND.")) {
      std::string lower = "good" + name.substr(6);
      for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
      fs::rename(Data(name), Data(lower));
    }
  }
  void OpenTheList() {
    Click(100, 120);
    Wait(8);
    Click(100, 150);
    Wait(4);
  }
  // The start menu's custom league with `name` typed on the name page and
  // the general manager's name after it, not yet confirmed.
  void TypeANewLeague(const std::string& name) {
    Click(100, 120);
    Wait(8);
    Click(500, 25);  // CUSTOM LEAGUE
    Type(name);
    Key(host::scan::kReturn);
    Type("Pat");
  }
  // Loads the first league of the open list (GOOD, the user's club 3), then
  // saves it from the game menu and captures the page that says so.
  void LoadTheFirstAndSave(const std::string& capture) {
    Click(220, 291);  // load
    Wait(20);
    Check([] {
      ASSERT_EQ(CurrentId(), screen_id::kGMOffice);
      EXPECT_EQ(g_league.block.header.user_club, 3);
    });
    Key(host::scan::kF1);
    Wait(4);
    Click(318, 120);  // SAVE GAME
    Wait(4);
    Capture(capture);
  }
};

// As a copy through another file system can leave it: some files of GOOD
// in other cases. One league, listed once, loaded, and saved with each file
// in the spelling it has.
TEST_F(LeagueNamesFlow, ALeagueWhoseFilesAreInMixedCaseIsOneLeague) {
  fs::rename(Data("GOOD.BUD"), Data("good.BUD"));
  fs::rename(Data("GOOD.STA"), Data("Good.STA"));
  OpenTheList();
  Capture("01-mixed-case-listed");
  Check([] {
    const StartMenuCommandBlock& b = ScreenOf<StartMenuScreen>()->Block();
    ASSERT_EQ(b.league_count, 1);
    EXPECT_STREQ(b.league_list[0].data(), "GOOD");
    EXPECT_EQ(b.message, "");
  });
  LoadTheFirstAndSave("02-mixed-case-saved");
  Check([] { EXPECT_EQ(ScreenOf<GameMenuScreen>()->Block().message, "The game is saved."); });
  Run();
  EXPECT_EQ(FilesStarting("GOOD.").size(), 29u);
  EXPECT_EQ(FilesStarting("good.").size(), 1u);
  EXPECT_EQ(FilesStarting("Good.").size(), 1u);
}

// GOOD's files, and every one of them again as good.*: which is the
// league's cannot be told, so the load refuses it, naming both, and
// nothing changes; deleting the league removes every spelling.
TEST_F(LeagueNamesFlow, ALeagueWhoseFilesAreThereTwiceIsRefusedNamingBoth) {
  MakeTwin();
  const LeagueFiles before = FilesStarting("");
  OpenTheList();
  Check([] {
    const StartMenuCommandBlock& b = ScreenOf<StartMenuScreen>()->Block();
    ASSERT_EQ(b.league_count, 1);
    EXPECT_STREQ(b.league_list[0].data(), "GOOD");
  });
  Click(220, 291);  // load
  Wait(4);
  Capture("03-twice-refused");
  Check([this, &before] {
    const StartMenuCommandBlock& b = ScreenOf<StartMenuScreen>()->Block();
    EXPECT_EQ(b.message,
              "Could not load GOOD: game/data/GOOD.LGE and game/data/good.lge: the league's file is there "
              "twice, in names that differ only in case; keep one of them");
    LeagueFiles now = FilesStarting("");
    now.erase("fbstart.lge");  // the load names its league first
    LeagueFiles then = before;
    then.erase("fbstart.lge");
    EXPECT_EQ(now, then);
  });
  Click(300, 291);  // delete
  Wait(2);
  Click(300, 209);  // yes
  Wait(3);
  Capture("04-twice-deleted");
  Check([] { EXPECT_EQ(ScreenOf<StartMenuScreen>()->Block().league_count, 0); });
  Run();
  EXPECT_TRUE(FilesStarting("good.").empty());
  EXPECT_TRUE(FilesStarting("GOOD.").empty());
}

TEST_F(LeagueNamesFlow, NamesOfTheGamesOwnFilesAreRefusedWhenALeagueIsNamed) {
  const LeagueFiles before = FilesStarting("");
  TypeANewLeague("EXIND");
  Key(host::scan::kReturn);
  Wait(2);
  Capture("05-exind-refused");
  Check([] {
    const StartMenuCommandBlock& b = ScreenOf<StartMenuScreen>()->Block();
    EXPECT_EQ(b.page, sm::kNameEntryPage);
    EXPECT_EQ(b.message, "Not a league name: EXIND.STA would replace the game's own exind.sta");
  });
  Click(300, 192);  // the league name again
  for (int i = 0; i < 5; ++i) Key(host::scan::kBackspace);
  Type("FBSTART");
  Click(300, 237);
  Key(host::scan::kReturn);
  Wait(2);
  Capture("06-fbstart-refused");
  Check([] {
    const StartMenuCommandBlock& b = ScreenOf<StartMenuScreen>()->Block();
    EXPECT_EQ(b.page, sm::kNameEntryPage);
    EXPECT_EQ(b.message.rfind("Not a league name: FBSTART.LGE would replace the game's own fbstart.lge", 0), 0u) << b.message;
  });
  Run();
  EXPECT_EQ(FilesStarting(""), before);
}

// A folder where the new league's .LGE would go: the league cannot be
// written, and the user is told at once, on the page where he named it,
// not after the video and the club choice. Nothing is made.
TEST_F(LeagueNamesFlow, ANewLeagueWhoseFileIsAFolderIsRefusedWhenItIsNamed) {
  fs::create_directories(Data("FOLD.LGE") / "inside");
  const LeagueFiles before = FilesStarting("");
  TypeANewLeague("Fold");
  Key(host::scan::kReturn);
  Wait(2);
  Capture("07-folder-refused");
  Check([] {
    const StartMenuCommandBlock& b = ScreenOf<StartMenuScreen>()->Block();
    EXPECT_EQ(b.page, sm::kNameEntryPage);
    EXPECT_EQ(b.message, "The league Fold cannot be made: game/data/FOLD.LGE: is a folder, not a file");
    EXPECT_EQ(CurrentId(), screen_id::kStartMenu);
  });
  Run();
  EXPECT_EQ(FilesStarting(""), before);
  EXPECT_TRUE(fs::is_directory(Data("FOLD.LGE") / "inside"));
}

// The program's own names as someone else left them before the start:
// the pointer and working copies as links to another league's files, to a
// folder or to nothing, as a second name of another league's file and as an
// empty folder, and a folder named like a league's file beside them. The
// list holds the two leagues and tells of no damaged one, GOOD loads and is
// saved, and nothing of SECOND, the folders or what the links lead to
// changes.
TEST_F(LeagueNamesFlow, WhatStandsAtTheGamesOwnNamesNeverTurnsALeagueAway) {
  test::CreateSavedLeague("SECOND", 12, "T.WIN", 43);
  fs::create_directories(Data("elsewhere"));
  fs::create_directories(Data("FOLD.STA") / "inside");
  for (const char* own : {"fbstart.lge", "TMP_LGE.STA", "TMP_LGE.TMS", "TMP_LGE.BUD", "TMP_LGE.GMD", "TMP_LGE.SCH"}) {
    fs::remove(Data(own));
  }
  fs::create_symlink("SECOND.LGE", Data("fbstart.lge"));
  fs::create_symlink("SECOND.STA", Data("TMP_LGE.STA"));
  fs::create_hard_link(Data("SECOND.TMS"), Data("TMP_LGE.TMS"));
  fs::create_directory(Data("TMP_LGE.BUD"));
  fs::create_symlink("gone", Data("TMP_LGE.GMD"));
  fs::create_symlink(Data("elsewhere"), Data("TMP_LGE.SCH"));
  const LeagueFiles second = FilesStarting("SECOND.");
  OpenTheList();
  Capture("08-own-names-listed");
  Check([] {
    const StartMenuCommandBlock& b = ScreenOf<StartMenuScreen>()->Block();
    ASSERT_EQ(b.league_count, 2);
    EXPECT_STREQ(b.league_list[0].data(), "GOOD");
    EXPECT_STREQ(b.league_list[1].data(), "SECOND");
    EXPECT_EQ(b.message, "");
  });
  LoadTheFirstAndSave("09-own-names-saved");
  Check([this] {
    EXPECT_EQ(ScreenOf<GameMenuScreen>()->Block().message, "The game is saved.");
    for (const char* own : {"fbstart.lge", "TMP_LGE.STA", "TMP_LGE.TMS", "TMP_LGE.BUD", "TMP_LGE.GMD", "TMP_LGE.SCH"}) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Data(own)))) << own;
    }
  });
  Run();
  EXPECT_EQ(FilesStarting("SECOND."), second);
  EXPECT_TRUE(fs::is_empty(Data("elsewhere")));
  EXPECT_TRUE(fs::is_directory(Data("FOLD.STA") / "inside"));
}

// A link where the new league's team file would go, whatever it leads to,
// or a folder of the user's where a working copy goes: the name page
// refuses the name with creation's own line, before the video and the club
// choice, and nothing changes. Without it, and with the
// pointer a link to another league's file, the name is taken and the set-up
// begins.
TEST_F(LeagueNamesFlow, ALinkAtANewLeaguesFileIsRefusedWhenItIsNamed) {
  fs::create_directories(Data("elsewhere"));
  const LeagueFiles before = FilesStarting("");
  TypeANewLeague("New");
  for (const char* leads_to : {"GOOD.TMS", "elsewhere", "gone"}) {
    Check([this, leads_to] {
      fs::remove(Data("NEW.TMS"));
      fs::create_symlink(leads_to, Data("NEW.TMS"));
    });
    Key(host::scan::kReturn);
    Wait(2);
    Capture(std::string("10-link-to-") + leads_to + "-refused");
    Check([this, &before, leads_to] {
      SCOPED_TRACE(leads_to);
      const StartMenuCommandBlock& b = ScreenOf<StartMenuScreen>()->Block();
      EXPECT_EQ(b.page, sm::kNameEntryPage);
      EXPECT_EQ(b.message, "The league New cannot be made: game/data/NEW.TMS: is a link, not a file");
      EXPECT_EQ(CurrentId(), screen_id::kStartMenu);
      EXPECT_TRUE(fs::is_symlink(Data("NEW.TMS")));
      LeagueFiles now = FilesStarting("");
      now.erase("NEW.TMS");  // the link itself, read through
      EXPECT_EQ(now, before);
    });
    Click(300, 237);  // the general manager's name, to confirm again
  }
  // A folder with the user's files in it where a working copy goes is his
  // to move: named, and left as it is.
  Check([this] {
    fs::remove(Data("NEW.TMS"));
    fs::remove(Data("TMP_LGE.STA"));
    fs::create_directories(Data("TMP_LGE.STA") / "inside");
  });
  Key(host::scan::kReturn);
  Wait(2);
  Capture("11-working-folder-refused");
  Check([this] {
    const StartMenuCommandBlock& b = ScreenOf<StartMenuScreen>()->Block();
    EXPECT_EQ(b.page, sm::kNameEntryPage);
    EXPECT_EQ(b.message, "The league New cannot be made: game/data/TMP_LGE.STA: is a folder with files in it, "
                         "where the game keeps a file of its own");
    EXPECT_TRUE(fs::is_directory(Data("TMP_LGE.STA") / "inside"));
  });
  Click(300, 237);
  Check([this] {
    fs::remove_all(Data("TMP_LGE.STA"));
    fs::remove(Data("fbstart.lge"));
    fs::create_symlink("GOOD.LGE", Data("fbstart.lge"));
  });
  Key(host::scan::kReturn);
  Wait(3);
  WaitOutVideo(1);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kLeagueSetup); });
  Run();
  for (const auto& [name, bytes] : FilesStarting("GOOD.")) EXPECT_EQ(bytes, before.at(name)) << name;
  EXPECT_TRUE(fs::is_empty(Data("elsewhere")));
}

}  // namespace
}  // namespace hm
