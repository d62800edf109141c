// A saved league whose copy or disk went wrong, tried through the real
// program: a schedule of random bytes of its usual length is refused on the
// start menu with the file named; a working folder that can no longer be
// written (read-only, or a full disk) stops the season clock at the first
// failed write, with the file and the reason on screen, and the user may try
// again once the folder is writable. The saved league is never changed.
// Stale copies of its files in other spellings, put beside it while the
// user plays, are replaced by his save, which the next load takes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "league/league_records.h"
#include "league/league_write_failure.h"
#include "office/game_menu_panel.h"
#include "office/game_menu_screen.h"
#include "office/start_menu_screen.h"
#include "tests/e2e/saved_league.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

class LeagueFilesFlow : public test::SavedLeagueFlow {
 protected:
  LeagueFilesFlow() : SavedLeagueFlow("league_files", "DMG", 6, 31) {}

  void TearDown() override {
    SetAtomicWriteHook(nullptr);
    ClearLeagueWriteFailure();
    SavedLeagueFlow::TearDown();
  }

  // Every file of the saved league, by name.
  std::map<std::string, std::vector<uint8_t>> SavedSet() const {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::directory_iterator(root_ / "game" / "data")) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("DMG.", 0) == 0) {
        EXPECT_TRUE(ReadWholeFile(entry.path(), files[name]));
      }
    }
    return files;
  }

  // Every write in the working folder fails at `step` with `error`, as in a
  // folder made read-only (the tests run as root, whom no mode bit stops) or
  // on a full disk.
  static void RefuseWrites(const char* refused_step, int error) {
    SetAtomicWriteHook([refused_step, error](const fs::path&, const char* step) {
      if (std::strcmp(step, refused_step) != 0) return true;
      errno = error;
      return false;
    });
  }

  // The league is loaded and its clock runs at full speed in the office;
  // then the folder fails, and the clock must stop at the first daily write.
  void PlayIntoAFolderThatFails(const char* step, int error, const std::string& name) {
    const auto saved = SavedSet();
    LoadTheLeague();
    Check([step, error] {
      ASSERT_EQ(CurrentId(), screen_id::kGMOffice);
      ScreenOf<SeasonCalendarScreen>()->SetSpeed(kTurbo);
      RefuseWrites(step, error);
    });
    Wait(300);
    Capture(name + "-clock-stopped");
    Check([error] {
      ASSERT_EQ(CurrentId(), screen_id::kGameMenu);
      GameMenuScreen* menu = ScreenOf<GameMenuScreen>();
      EXPECT_EQ(menu->Speed(), kClockStopped);
      const std::string& message = menu->Block().message;
      EXPECT_EQ(message.rfind("The clock is stopped: the league's files cannot be written.\ngame/data/TMP_LGE.", 0), 0u)
          << message;
      EXPECT_NE(message.find(std::strerror(error)), std::string::npos) << message;
    });
    // Nothing more is played: the date stands while the menu is up.
    uint32_t stopped_at = 0;
    Check([&stopped_at] { stopped_at = g_league.block.header.events_done_date.Get(); });
    Wait(100);
    Check([&stopped_at] { EXPECT_EQ(g_league.block.header.events_done_date.Get(), stopped_at); });
    // SAVE GAME fails too, and says so on the page.
    Click(318, 120);
    Wait(4);
    Capture(name + "-save-failed");
    Check([error] {
      const std::string& message = ScreenOf<GameMenuScreen>()->Block().message;
      EXPECT_EQ(message.rfind("The game was not saved: ", 0), 0u) << message;
      EXPECT_NE(message.find(std::strerror(error)), std::string::npos) << message;
    });
    // The folder is writable again; BACK TO GAME tries again and play goes on.
    Check([] { SetAtomicWriteHook(nullptr); });
    Click(318, 356);
    Wait(30);
    Check([] {
      EXPECT_EQ(CurrentId(), screen_id::kGMOffice);
      EXPECT_NE(ScreenOf<SeasonCalendarScreen>()->Speed(), kClockStopped);
      EXPECT_EQ(LeagueWriteFailure(), "");
    });
    Run();
    EXPECT_EQ(SavedSet(), saved);
  }
};

TEST_F(LeagueFilesFlow, AScheduleOfRandomBytesIsRefusedAndTheOfficeNeverOpens) {
  std::vector<uint8_t> schedule;
  ASSERT_TRUE(ReadWholeFile(Data("DMG.SCH"), schedule));
  uint32_t state = 2026;
  for (uint8_t& b : schedule) {
    state = state * 69069u + 1u;
    b = uint8_t(state >> 24);
  }
  ASSERT_TRUE(WriteFileAtomic(Data("DMG.SCH"), schedule));
  const auto saved = SavedSet();
  LoadTheLeague();
  Capture("01-random-schedule-refused");
  Check([this] {
    ASSERT_EQ(CurrentId(), screen_id::kStartMenu);
    const std::string& message = ScreenOf<StartMenuScreen>()->Block().message;
    EXPECT_EQ(message.rfind("Could not load DMG: game/data/DMG.SCH: ", 0), 0u) << message;
  });
  Wait(20);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kStartMenu); });
  Run();
  EXPECT_EQ(SavedSet(), saved);
}

// The league's files as created, copied back in other spellings while the
// user plays some days on (as a copy through a file system that changes
// case leaves them): SAVE GAME replaces every spelling of each file, and
// LOAD LEAGUE right after loads the days he played.
TEST_F(LeagueFilesFlow, ASaveOverStaleCopiesInOtherSpellingsIsWhatTheNextLoadTakes) {
  const auto created = SavedSet();
  const std::vector<std::string> stale = {"dmg.lge", "dmg.tms", "Dmg.BUD", "dmg.Bud", "dmg.sta"};
  LoadTheLeague();
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kGMOffice);
    ScreenOf<SeasonCalendarScreen>()->SetSpeed(kTurbo);
  });
  Wait(120);
  Check([this, &created, &stale] {
    // Slow again, so that nothing runs on between the load and the look.
    ScreenOf<SeasonCalendarScreen>()->SetSpeed(kSecondPerSecond);
    for (const std::string& name : stale) {
      std::string own = name;
      for (char& c : own) c = char(std::toupper(static_cast<unsigned char>(c)));
      ASSERT_TRUE(WriteFileAtomic(Data(name), created.at(own)));
    }
  });
  Key(host::scan::kF1);
  Wait(4);
  Click(318, 120);  // SAVE GAME
  Wait(4);
  Capture("04-saved-over-stale-copies");
  std::map<std::string, std::vector<uint8_t>> saved;
  Check([this, &created, &saved] {
    EXPECT_EQ(ScreenOf<GameMenuScreen>()->Block().message, "The game is saved.");
    saved = SavedSet();
    EXPECT_NE(saved.at("DMG.LGE"), created.at("DMG.LGE")) << "no day was played";
  });
  Click(318, 170);  // LOAD LEAGUE: the running league is the first row
  Wait(3);
  Click(227, 291);  // LOAD
  Wait(10);
  Capture("05-loaded-after-the-save");
  Check([this, &saved] {
    ASSERT_EQ(CurrentId(), screen_id::kGMOffice);
    const std::vector<uint8_t>& lge = saved.at("DMG.LGE");
    LeagueHeader header;
    ASSERT_TRUE(ReadRecord(lge, 0, header));
    EXPECT_EQ(g_league.block.header.events_done_date.Get(), header.events_done_date.Get());
    EXPECT_EQ(g_league.block.header.week, header.week);
    for (const auto& [name, bytes] : saved) {
      std::vector<uint8_t> working;
      if (name == "DMG.LGE" || name == "DMG.GPF") continue;
      ASSERT_TRUE(ReadWholeFile(Data("TMP_LGE" + name.substr(3)), working)) << name;
      EXPECT_EQ(working, bytes) << name;
    }
  });
  Run();
  // One spelling of each file, the one the league had.
  for (const auto& entry : fs::directory_iterator(root_ / "game" / "data")) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.rfind("dmg.", 0) == 0 || name.rfind("Dmg.", 0) == 0) << name << " is still there";
  }
  EXPECT_EQ(SavedSet().size(), created.size());
}

TEST_F(LeagueFilesFlow, AReadOnlyFolderStopsTheClockAtTheFirstFailedWrite) {
  PlayIntoAFolderThatFails("open", EROFS, "02-read-only");
}

TEST_F(LeagueFilesFlow, AFullDiskStopsTheClockAtTheFirstFailedWrite) {
  PlayIntoAFolderThatFails("write", ENOSPC, "03-full-disk");
}

}  // namespace
}  // namespace hm
