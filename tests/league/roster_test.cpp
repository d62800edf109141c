#include "league/roster.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "league/budget_records.h"
#include "league/finance_postings.h"
#include "league/record_file.h"
#include "tests/league/game_root_fixture.h"
#include "tests/league/roster_fixture.h"

namespace hm {
namespace {

constexpr int kUserClub = 3;

// The user's club: a defensive tackle, two quarterbacks (the second
// inactive), a kicker, a punter, a receiver with a long name, a gap at slot
// 5, and a player carried with the status word 254.
class RosterTest : public GameRootTest {
 protected:
  void SetUp() override {
    GameRootTest::SetUp();
    teams_ = std::make_unique<TeamFile>();
    for (int c = 0; c < kClubCount; ++c) GenerateRoster((*teams_)[c], 100 + c, kRoster53);
    TeamRecord& t = (*teams_)[kUserClub];
    ClearRoster(t);
    t.players[0] = MakePlayer(60, 70, 90, "D.TACKLE");
    t.players[1] = MakePlayer(0, 80, 12, "A.PASSER");
    t.players[2] = MakePlayer(130, 75, 3, "K.FOOT");
    t.players[2].salary = 800;
    t.players[2].fatigue = 20;
    t.players[3] = MakePlayer(140, 60, 8, "P.BOOT");
    t.players[4] = MakePlayer(1, 50, 14, "B.BACKUP");
    t.players[4].SetInactive(true);
    t.players[6] = MakePlayer(40, 65, 81, "ABCDEFGHIJKLMNOPQRSTUVWXYZABC");
    t.players[6].reduction[AdjustmentIndex(Rating::kSpd)] = 40;
    t.players[7] = MakePlayer(50, 66, 77, "O.LINE");
    t.players[7].status = 254;
    WriteWorkingLeague(*teams_, *EmptyPool());
    g_league.block.header.user_club = kUserClub;
    ASSERT_TRUE(roster_.Load());
  }

  std::unique_ptr<TeamFile> teams_;
  Roster roster_;
};

TEST_F(RosterTest, ListsByGroupWithTheirLines) {
  std::vector<std::pair<int, std::string>> offense;
  for (const RosterListEntry& e : roster_.offense) offense.push_back({e.slot, e.label.Str()});
  EXPECT_EQ(offense, (std::vector<std::pair<int, std::string>>{
                         {1, "QB   #12 A.PASSER"},
                         {4, "QB   #14 B.BACKUP"},
                         {6, "WR   #81 ABCDEFGHIJKLMNOPQRSTUVWXY"},  // cut to its 35 bytes
                         {7, "OL   #77 O.LINE"},
                         {2, "K    # 3 K.FOOT"}}));
  ASSERT_EQ(roster_.defense.size(), 2u);
  EXPECT_EQ(roster_.defense[0].slot, 0);
  EXPECT_EQ(roster_.defense[1].slot, 3);

  const RosterListEntry& wr = roster_.offense[2];
  EXPECT_EQ(wr.hurt, 1);  // 40 per cent off his speed
  EXPECT_EQ(wr.ratings[1], 65);
  EXPECT_EQ(wr.adjustments[17 + AdjustmentIndex(Rating::kSpd)], 40);
  EXPECT_EQ(roster_.offense[0].hurt, 0);
}

TEST_F(RosterTest, Counts) {
  EXPECT_EQ(roster_.CountPlayers(), 7);
  EXPECT_EQ(roster_.CountInactive(), 1);
  EXPECT_EQ(roster_.CountActive(), 5);  // not the inactive one, not the one marked 254
}

TEST_F(RosterTest, ReleaseThenCut) {
  ASSERT_EQ(roster_.ReleasePlayer(2), PoolRelease::kPlaced);
  auto pool = ReadWorkingPool();
  const PlayerRecord& placed = (*pool)[238];
  EXPECT_EQ(placed.name.Str(), "K.FOOT");
  EXPECT_EQ(placed.num, 3);        // keeps his jersey number
  EXPECT_EQ(placed.fatigue, 20);   // and his fatigue
  EXPECT_EQ(placed.salary.Get(), 0);
  EXPECT_EQ(roster_.club.players[2].salary.Get(), 0);
  EXPECT_FALSE(roster_.club.players[2].IsEmpty());  // cutting is the caller's next step

  ASSERT_TRUE(roster_.CutPlayer(2));
  EXPECT_EQ(roster_.playerCount, 6);
  auto saved = ReadWorkingTeams();
  EXPECT_TRUE((*saved)[kUserClub].players[2].IsEmpty());
  EXPECT_EQ(PlayerCount((*saved)[kUserClub]), 6);
  for (int c : {0, kUserClub + 1, kClubCount - 1}) {
    EXPECT_EQ(std::memcmp(&(*saved)[c], &(*teams_)[c], sizeof(TeamRecord)), 0) << c;
  }
}

// The roster page's release: the budget, the pool and the team file change
// together; when the last of them cannot be replaced, none changes, nor the
// roster in memory.
TEST_F(RosterTest, AReleaseChangesItsThreeFilesTogetherOrNotAtAll) {
  const std::string bud = "game/data/TMP_LGE.BUD";
  BudgetRecord budget{};
  budget.payroll = 5000000;
  ASSERT_TRUE(WriteLeagueFile(bud, budget));
  roster_.club.players[2].contract_years = 2;
  ASSERT_TRUE(StoreWorkingTeamRecord(kUserClub, roster_.club));
  const int32_t payroll_after = PayrollAfterRelease(5000000, roster_.club.players[2]);
  ASSERT_NE(payroll_after, 5000000);

  auto files = [&] {
    std::vector<std::vector<uint8_t>> bytes(3);
    const std::string paths[] = {"game/data/TMP_LGE.TMS", "game/data/TMP_LGE.FAP", bud};
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ReadWholeFile(ResolveGamePath(paths[i]), bytes[size_t(i)]));
    return bytes;
  };
  const auto before = files();
  SetAtomicWriteHook([](const std::filesystem::path& target, const char*) {
    return target.filename().string().find("TMS") == std::string::npos;
  });
  std::string error;
  EXPECT_EQ(roster_.Release(2, &error), PoolRelease::kFailed);
  SetAtomicWriteHook(nullptr);
  EXPECT_NE(error.find("TMS"), std::string::npos) << error;
  EXPECT_TRUE(files() == before);
  EXPECT_EQ(roster_.club.players[2].name.Str(), "K.FOOT");
  EXPECT_EQ(roster_.club.players[2].salary.Get(), 800);

  ASSERT_EQ(roster_.Release(2, &error), PoolRelease::kPlaced) << error;
  EXPECT_EQ(roster_.playerCount, 6);
  const auto teams = ReadWorkingTeams();
  EXPECT_EQ(PlayerCount((*teams)[kUserClub]), 6);
  for (const PlayerRecord& p : (*teams)[kUserClub].players) {
    EXPECT_FALSE(!p.IsEmpty() && p.name.Str() == "K.FOOT");
  }
  EXPECT_EQ((*ReadWorkingPool())[238].name.Str(), "K.FOOT");
  BudgetRecord saved{};
  ASSERT_TRUE(ReadLeagueFile(bud, saved));
  EXPECT_EQ(saved.payroll.Get(), payroll_after);
  // An empty slot is no release (the release ranked the players again, so
  // look for one).
  size_t empty = 0;
  while (empty < std::size(roster_.club.players) && !roster_.club.players[empty].IsEmpty()) ++empty;
  ASSERT_LT(empty, std::size(roster_.club.players));
  EXPECT_EQ(roster_.Release(int(empty), &error), PoolRelease::kFailed);
}

TEST_F(RosterTest, InactiveMarksStopAtEight) {
  struct Case {
    int inactive;   // players inactive before the toggle, slot 4 among them
    int slot;       // the player toggled
    bool toggled;
  };
  const Case cases[] = {
      {1, 4, true},    // back to active
      {1, 1, true},    // made inactive
      {8, 4, true},    // 8 inactive: an inactive player may come back
      {8, 1, false},   // but nobody more goes
      {9, 4, false},   // above 8 nothing changes
      {1, 5, false},   // an empty slot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inactive << " inactive, slot " << c.slot);
    ASSERT_TRUE(roster_.Load());
    for (int k = 0; k < c.inactive - 1; ++k) {
      roster_.club.players[20 + k] = MakePlayer(80, 50, 20 + k);
      roster_.club.players[20 + k].SetInactive(true);
    }
    bool before = roster_.club.players[c.slot].IsInactive();
    EXPECT_EQ(roster_.ToggleInactive(c.slot), c.toggled);
    EXPECT_EQ(roster_.club.players[c.slot].IsInactive(), before != c.toggled);
    EXPECT_EQ((*ReadWorkingTeams())[kUserClub].players[c.slot].IsInactive(), before != c.toggled);
    // Put the file back for the next case.
    WriteWorkingLeague(*teams_, *ReadWorkingPool());
  }
}

TEST_F(RosterTest, FailedSaveLeavesRosterAndFileAsTheyWere) {
  SetAtomicWriteHook([](const std::filesystem::path&, const char*) { return false; });
  std::string error;
  EXPECT_FALSE(roster_.CutPlayer(1, &error));
  EXPECT_NE(error.find("TMP_LGE.TMS"), std::string::npos) << error;
  EXPECT_FALSE(roster_.club.players[1].IsEmpty());
  EXPECT_FALSE(roster_.ToggleInactive(1, &error));
  EXPECT_FALSE(roster_.club.players[1].IsInactive());
  SetAtomicWriteHook(nullptr);
  EXPECT_EQ(std::memcmp(ReadWorkingTeams().get(), teams_.get(), sizeof(TeamFile)), 0);
  EXPECT_FALSE(roster_.CutPlayer(80, &error));
}

}  // namespace
}  // namespace hm
