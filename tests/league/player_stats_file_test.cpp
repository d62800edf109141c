/*
 * Tests that building the player statistics file from the working team file writes, for every
 * roster slot of every club, a zeroed 104-byte record whose first byte is the jersey of an
 * occupied slot or the empty marker. It also checks that a failed build leaves the old statistics
 * file untouched. Paths come from the league path block, and files sit under the fixture's data
 * directory.
 */
#include "league/player_stats_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "league/league_records.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "tests/league/game_root_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

class PlayerStatsFileTest : public GameRootTest {
 protected:
  void PutText(const std::string& file, const std::string& text) { std::ofstream(Data() / file) << text; }
  // A failed read is reported with its path, so a missing file is not mistaken for a mismatch in
  // content.
  std::vector<uint8_t> Slurp(const fs::path& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
  }
};

TEST_F(PlayerStatsFileTest, HoldsTheJerseyOfEverySlot) {
  auto teams = std::make_unique<TeamFile>();
  for (TeamRecord& t : *teams) {
    for (PlayerRecord& p : t.players) p.pos = kEmptySlot;
  }
  TeamRecord& club2 = teams->at(2);
  club2.players[0] = {};
  club2.players[0].num = 12;
  club2.players[1].num = 7;  // an empty slot whose old jersey byte is left behind
  club2.players[40] = {};
  club2.players[40].num = 99;  // after a gap
  ASSERT_TRUE(WriteLeagueFile("game/data/TMP_LGE.TMS", *teams));
  g_league.block.SetPath(LeaguePath::kTms, "game/data/TMP_LGE.TMS");
  g_league.block.SetPath(LeaguePath::kInd, "game/data/TMP_LGE.IND");
  PutText("TMP_LGE.IND", "last season");

  std::string error;
  ASSERT_TRUE(CreatePlayerStatsFile(&error)) << error;
  std::vector<uint8_t> expected(kPlayerStatsFileSize, 0);
  // Slot 1 of club 2 stays marked empty although its record still holds jersey 7, so a jersey is
  // copied only from an occupied slot.
  for (int slot = 0; slot < kClubCount * kRosterSlots; ++slot) expected[slot * 104] = kEmptySlot;
  // Club c's slot s is record c * 80 + s, so club 2's slot 40 starts at byte (160 + 40) * 104 =
  // 20800.
  expected[(2 * 80 + 0) * 104] = 12;
  expected[(2 * 80 + 40) * 104] = 99;
  EXPECT_EQ(Slurp(Data() / "TMP_LGE.IND"), expected);

  // Without a whole team file the old statistics stay.
  PutText("TMP_LGE.IND", "last season");
  // One byte short of a whole team file is enough to make the build fail with the team file named.
  fs::resize_file(Data() / "TMP_LGE.TMS", kTeamFileSize - 1);
  EXPECT_FALSE(CreatePlayerStatsFile(&error));
  EXPECT_NE(error.find("TMP_LGE.TMS"), std::string::npos) << error;
  const std::string old = "last season";
  EXPECT_EQ(Slurp(Data() / "TMP_LGE.IND"), std::vector<uint8_t>(old.begin(), old.end()));
}

}  // namespace
}  // namespace hm
