// League names through the start menu and the game menu: leagues whose
// names differ only in case are listed, loaded, saved and deleted each as
// exactly its own files; names that would put a league's file over one of
// the game's own are refused when the league is named. The other league and
// the game's files stay byte for byte as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/folder_lock.h"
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
      // The working copies go when the program ends; the lock file it made
      // at its start is no league's and stays for the next copy.
      if (name.rfind(prefix, 0) != 0 || name.rfind("TMP_LGE.", 0) == 0 || name == kFolderLockFileName) continue;
      EXPECT_TRUE(ReadWholeFile(entry.path(), files[name]));
    }
    return files;
  }

  // A second league, then renamed "good": GOOD's case-twin, of club 12.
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
};

TEST_F(LeagueNamesFlow, CaseTwinsAreListedLoadedAndSavedEachAsItsOwn) {
  MakeTwin();
  const LeagueFiles upper = FilesStarting("GOOD.");
  ASSERT_EQ(upper.size(), 31u);
  OpenTheList();
  Capture("01-twins-listed");
  Check([] {
    const StartMenuCommandBlock& b = ScreenOf<StartMenuScreen>()->Block();
    ASSERT_EQ(b.league_count, 2);
    EXPECT_STREQ(b.league_list[0].data(), "GOOD");
    EXPECT_STREQ(b.league_list[1].data(), "good");
    EXPECT_EQ(b.message, "GOOD and good differ only in case: rename one of them");
  });
  Click(300, 215);  // good
  Click(220, 291);  // load
  Wait(20);
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kGMOffice);
    EXPECT_EQ(g_league.block.header.user_club, 12);
    EXPECT_EQ(g_league.block.header.gm_name.Str(), "T.WIN");
  });
  Key(host::scan::kF1);
  Wait(4);
  Click(318, 120);  // SAVE GAME
  Wait(4);
  Capture("02-twin-saved");
  Check([] { EXPECT_EQ(ScreenOf<GameMenuScreen>()->Block().message, "The game is saved."); });
  Run();
  EXPECT_EQ(FilesStarting("GOOD."), upper);
  EXPECT_EQ(FilesStarting("good.").size(), 31u);
}

TEST_F(LeagueNamesFlow, DeletingATwinAsksAndRemovesOnlyItsFiles) {
  MakeTwin();
  const LeagueFiles upper = FilesStarting("GOOD.");
  OpenTheList();
  Click(300, 215);  // good
  Click(300, 291);  // delete
  Wait(2);
  Capture("03-delete-twin-question");
  Check([this] {
    EXPECT_EQ(ScreenOf<StartMenuScreen>()->Block().page, sm::kDeletePage);
    EXPECT_EQ(FilesStarting("good.").size(), 31u);
  });
  Click(300, 209);  // yes
  Wait(3);
  Capture("04-twin-deleted");
  Check([] {
    const StartMenuCommandBlock& b = ScreenOf<StartMenuScreen>()->Block();
    ASSERT_EQ(b.league_count, 1);
    EXPECT_STREQ(b.league_list[0].data(), "GOOD");
  });
  Run();
  EXPECT_TRUE(FilesStarting("good.").empty());
  EXPECT_EQ(FilesStarting("GOOD."), upper);
}

TEST_F(LeagueNamesFlow, NamesOfTheGamesOwnFilesAreRefusedWhenALeagueIsNamed) {
  const LeagueFiles before = FilesStarting("");
  Click(100, 120);
  Wait(8);
  Click(500, 25);  // CUSTOM LEAGUE
  Type("EXIND");
  Key(host::scan::kReturn);
  Type("Pat");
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

}  // namespace
}  // namespace hm
