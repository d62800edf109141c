// A saved league whose copy or disk went wrong, tried through the real
// program: a schedule of random bytes of its usual length is refused on the
// start menu with the file named; a working folder that can no longer be
// written (read-only, or a full disk) stops the season clock at the first
// failed write, with the file and the reason on screen, and the user may try
// again once the folder is writable. The saved league is never changed.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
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

TEST_F(LeagueFilesFlow, AReadOnlyFolderStopsTheClockAtTheFirstFailedWrite) {
  PlayIntoAFolderThatFails("open", EROFS, "02-read-only");
}

TEST_F(LeagueFilesFlow, AFullDiskStopsTheClockAtTheFirstFailedWrite) {
  PlayIntoAFolderThatFails("write", ENOSPC, "03-full-disk");
}

}  // namespace
}  // namespace hm
