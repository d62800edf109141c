// Damaged saved leagues met on the start menu as a user meets them: two good
// leagues beside a third that takes one kind of damage after another. Each
// damaged set is refused with a line that names the file and says what is
// wrong (or, when its team file is gone, told on the list), the program goes
// on, and no file of any league changes: the good ones are never touched,
// and a refused league is never written to.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "league/budget_records.h"
#include "league/league_records.h"
#include "office/start_menu_screen.h"
#include "playbook/playbook_data_check.h"
#include "tests/e2e/saved_league.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using LeagueFiles = std::map<std::string, std::vector<uint8_t>>;

class LeagueDamageFlow : public test::SavedLeagueFlow {
 protected:
  LeagueDamageFlow() : SavedLeagueFlow("league_damage", "DMG", 4, 41) {}

  void SetUp() override {
    SavedLeagueFlow::SetUp();
    // The game registers the playbook's check with its data files.
    RegisterLeaguePlaybookCheck();
    test::CreateSavedLeague("GOODA", 9, "G.ONE", 42);
    test::CreateSavedLeague("GOODB", 17, "G.TWO", 43);
    // As a program that ended leaves the folder: no working copies.
    for (const LeagueFileKind& kind : kLeagueFileSet) fs::remove(Data("TMP_LGE." + std::string(kind.extension)));
  }

  // Every regular file of the three leagues, by name; a huge sparse one by
  // its size alone.
  LeagueFiles Leagues() const {
    LeagueFiles files;
    for (const auto& entry : fs::directory_iterator(root_ / "game" / "data")) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("DMG.", 0) != 0 && name.rfind("GOOD", 0) != 0) continue;
      if (!entry.is_regular_file()) continue;
      if (entry.file_size() > (uintmax_t(1) << 24)) {
        files[name] = {};
        continue;
      }
      EXPECT_TRUE(ReadWholeFile(entry.path(), files[name])) << name;
    }
    return files;
  }

  // Rewrites one file of DMG through a change of its bytes.
  void Change(const std::string& file, const std::function<void(std::vector<uint8_t>&)>& change) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(Data(file), bytes));
    change(bytes);
    ASSERT_TRUE(WriteFileAtomic(Data(file), bytes));
  }
};

uint8_t DamageNoise(uint32_t& state) {
  state = state * 69069u + 1u;
  return uint8_t(state >> 24);
}

TEST_F(LeagueDamageFlow, EachKindOfDamageIsRefusedWithItsLineAndNoLeagueChanges) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void()> damage;
    // The line on the list: after a refused load, or (for a set that can no
    // longer be listed) when the list is opened.
    std::string line;
    bool listed;
  };
  const std::vector<Case> cases = {
      {"schedule-folder", "DMG.SCH",
       [this] { fs::remove(Data("DMG.SCH")); fs::create_directories(Data("DMG.SCH") / "inside"); },
       "Could not load DMG: game/data/DMG.SCH: is a folder, not a file", true},
      {"team-file-64g", "DMG.TMS", [this] { fs::resize_file(Data("DMG.TMS"), uintmax_t(64) << 30); },
       "Could not load DMG: game/data/DMG.TMS: is 68,719,476,736 bytes, at most 286,020", true},
      {"schedule-1g", "DMG.SCH", [this] { fs::resize_file(Data("DMG.SCH"), uintmax_t(1) << 30); },
       "Could not load DMG: game/data/DMG.SCH: is 1,073,741,824 bytes, at most 3,007", true},
      {"team-file-ff", "DMG.TMS",
       [this] { Change("DMG.TMS", [](std::vector<uint8_t>& b) { std::fill(b.begin(), b.end(), 0xFF); }); },
       "Could not load DMG: game/data/DMG.TMS: club 0: offensive coach: employed is -1, not 0 or 1", true},
      {"team-file-players-emptied", "DMG.TMS",
       [this] {
         Change("DMG.TMS", [](std::vector<uint8_t>& b) {
           for (int club = 0; club < kClubCount; ++club) {
             std::memset(b.data() + size_t(club) * sizeof(TeamRecord) + offsetof(TeamRecord, players), 0xFF,
                         kRosterSlots * sizeof(PlayerRecord));
           }
         });
       },
       "Could not load DMG: game/data/DMG.TMS: club 0: holds 0 players, fewer than the 40 a game needs", true},
      {"team-file-random-players", "DMG.TMS",
       [this] {
         // Position codes intact, every other byte of every player random.
         Change("DMG.TMS", [](std::vector<uint8_t>& b) {
           uint32_t state = 7;
           for (int club = 0; club < kClubCount; ++club) {
             for (int slot = 0; slot < kRosterSlots; ++slot) {
               uint8_t* p = b.data() + size_t(club) * sizeof(TeamRecord) + offsetof(TeamRecord, players) +
                            size_t(slot) * sizeof(PlayerRecord);
               for (size_t k = 0; k < sizeof(PlayerRecord); ++k) {
                 if (k != offsetof(PlayerRecord, pos)) p[k] = DamageNoise(state);
               }
             }
           }
         });
       },
       "Could not load DMG: game/data/DMG.TMS: club 0, slot ", true},
      {"budget-negative-seats", "DMG.BUD",
       [this] {
         Change("DMG.BUD", [](std::vector<uint8_t>& b) {
           BudgetRecord budget;
           std::memcpy(&budget, b.data(), sizeof budget);
           budget.seats = -15103288;
           std::memcpy(b.data(), &budget, sizeof budget);
         });
       },
       "Could not load DMG: game/data/DMG.BUD: seats is -15103288, not 0 to 85000", true},
      {"header-week-200", "DMG.LGE",
       [this] { Change("DMG.LGE", [](std::vector<uint8_t>& b) { b[offsetof(LeagueHeader, week)] = 200; }); },
       "Could not load DMG: game/data/DMG.LGE: the header's week is 200, not 0 to 25", true},
      {"playbook-club-200", "DMG.PBK",
       [this] { Change("DMG.PBK", [](std::vector<uint8_t>& b) { b[32] = 200; }); },
       "Could not load DMG: game/data/DMG.PBK: the playbook's club index 200", true},
      {"team-file-folder", "DMG.TMS",
       [this] { fs::remove(Data("DMG.TMS")); fs::create_directories(Data("DMG.TMS") / "inside"); },
       "DMG: DMG.TMS is a folder, not a file; its other 30 files are kept", false},
      {"team-file-zero-device", "DMG.TMS",
       [this] { fs::remove(Data("DMG.TMS")); fs::create_symlink("/dev/zero", Data("DMG.TMS")); },
       "DMG: DMG.TMS is a link, not a file; its other 30 files are kept", false},
      {"team-file-missing", "DMG.TMS", [this] { fs::remove(Data("DMG.TMS")); },
       "DMG: DMG.TMS is missing; its other 30 files are kept", false},
      // Another league's file lent through a link: it would load, and no
      // save could ever keep the league.
      {"team-file-link", "DMG.TMS",
       [this] { fs::remove(Data("DMG.TMS")); fs::create_symlink("GOODA.TMS", Data("DMG.TMS")); },
       "DMG: DMG.TMS is a link, not a file; its other 30 files are kept", false},
      {"statistics-link", "DMG.STA",
       [this] { fs::remove(Data("DMG.STA")); fs::create_symlink(Data("GOODB.STA"), Data("DMG.STA")); },
       "Could not load DMG: game/data/DMG.STA: is a link, not a file", true},
  };

  const LeagueFiles before = Leagues();
  // The notice, then the list: DMG stands first.
  Click(100, 120);
  Wait(8);
  for (const Case& c : cases) {
    Check([this, &c] { c.damage(); });
    if (c.listed) {
      // LOAD LEAGUE opens the list; DMG is selected; load.
      Click(100, 150);
      Wait(4);
      Click(220, 291);
      Wait(8);
    } else {
      Click(100, 150);
      Wait(4);
    }
    Capture(std::string("dmg-") + c.name);
    Check([this, &c, &before] {
      ASSERT_EQ(CurrentId(), screen_id::kStartMenu) << c.name;
      StartMenuScreen* menu = ScreenOf<StartMenuScreen>();
      EXPECT_EQ(menu->Block().page, start_menu::kLeagueListPage) << c.name;
      EXPECT_EQ(menu->Block().message.rfind(c.line, 0), 0u) << c.name << ": " << menu->Block().message;
      // DMG is on the list while its team file is a file.
      const bool listed = std::string(menu->Block().league_list[0].data()) == "DMG";
      EXPECT_EQ(listed, c.listed) << c.name;
      EXPECT_EQ(menu->Block().league_count, c.listed ? 3 : 2) << c.name;
      // No working copy was made of a refused set.
      EXPECT_EQ(FilesOf("TMP_LGE"), 0) << c.name;
      // Nothing but the damage is changed, and the damage is put right.
      fs::remove_all(Data(c.file));
      std::ofstream(Data(c.file), std::ios::binary)
          .write(reinterpret_cast<const char*>(before.at(c.file).data()),
                 std::streamsize(before.at(c.file).size()));
      EXPECT_EQ(Leagues(), before) << c.name;
    });
    // Back to the main page, the list and its line gone.
    Click(370, 291);
    Wait(4);
  }
  // Mended, DMG loads, and so does the office.
  Click(100, 150);
  Wait(4);
  Click(220, 291);
  Wait(20);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kGMOffice); });
  Run();
  EXPECT_EQ(Leagues(), before);
}

}  // namespace
}  // namespace hm
