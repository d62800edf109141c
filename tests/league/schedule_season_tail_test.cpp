#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/record_file.h"
#include "league/schedule.h"
#include "league/schedule_file.h"
#include "tests/league/schedule_fixture.h"

namespace hm {
namespace {

class ScheduleSeasonTailTest : public ScheduleTest {
 protected:
  static constexpr const char* kDorPath = "game/data/TMP_LGE.DOR";
  void SetUp() override {
    ScheduleTest::SetUp();
    g_league.block.SetPath(LeaguePath::kDor, kDorPath);
  }
  // One regular week (0 against 1), then the playoff weeks; the final as given.
  ScheduleLayout Season(const ScheduleGame& final_game) {
    ScheduleLayout layout = SmallSchedule(0, {{OpenGame(0, 1)}});
    layout.weeks.back() = {final_game};
    return layout;
  }
};

TEST_F(ScheduleSeasonTailTest, DraftOrderRunsWorstToBestThenRunnerUpThenChampion) {
  // A level final goes to the home club, which picks last.
  ScheduleLayout layout = Season(PlayedGame(12, 20, 17, 20));
  layout.regular[3] = {10, 0};
  layout.regular[7] = {10, 0};
  WriteSchedule(layout);
  std::string error;
  ASSERT_TRUE(Schedule().WriteNextDraftOrder(&error)) << error;

  std::vector<uint8_t> round;
  for (int club = kClubCount - 1; club >= 0; --club) {
    if (club != 3 && club != 7 && club != 12 && club != 17) round.push_back(static_cast<uint8_t>(club));
  }
  // Equal clubs keep club order best first, so the lower index picks later.
  for (uint8_t club : {7, 3, 12, 17}) round.push_back(club);
  DraftOrder order;
  ASSERT_TRUE(ReadLeagueFile(kDorPath, order, &error)) << error;
  for (const auto& picks : order.picks) {
    EXPECT_EQ(std::vector<uint8_t>(picks, picks + kClubCount), round);
  }
}

TEST_F(ScheduleSeasonTailTest, DraftOrderWaitsForTheFinal) {
  WriteSchedule(Season(OpenGame(kScheduleNoClub, kScheduleNoClub)));
  std::string error;
  EXPECT_FALSE(Schedule().WriteNextDraftOrder(&error));
  EXPECT_NE(error.find("final"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(Data() / "TMP_LGE.DOR"));
}

TEST_F(ScheduleSeasonTailTest, MatchupListsEndWithTheEndPair) {
  ScheduleLayout layout = SmallSchedule(0, {{OpenGame(4, 5), PlayedGame(0, 7, 1, 3)}});
  WriteSchedule(layout);
  const std::vector<uint8_t> end = {kMatchupListEnd, kMatchupListEnd};

  Schedule schedule;
  EXPECT_EQ(ListWeekGames(schedule, 0), (std::vector<uint8_t>{4, 5, 0, 1, 254, 254}));
  EXPECT_EQ(schedule.ListWeekGames(99), end);

  g_league.block.header.user_club = 1;
  const std::vector<uint8_t> user = schedule.ListUserTeamGames();
  ASSERT_EQ(user.size(), 2u * kMatchupListWeeks + 2);
  // The played game still gives its clubs; the unpaired playoff weeks none.
  EXPECT_EQ(user[0], 0);
  EXPECT_EQ(user[1], 1);
  EXPECT_EQ(user[2], kNoClub);
  EXPECT_EQ(user[3], kNoClub);
  EXPECT_EQ(user[user.size() - 2], kMatchupListEnd);

  std::filesystem::remove(Data() / "TMP_LGE.SCH");
  std::string error;
  EXPECT_EQ(schedule.ListWeekGames(0, &error), end);
  EXPECT_FALSE(error.empty());
}

TEST_F(ScheduleSeasonTailTest, PlayCallTallyHalvesAndTheirPercentages) {
  g_league.block.SetPath(LeaguePath::kSrt, "game/data/TMP_LGE.SRT");
  std::vector<uint8_t> file(kPlayCallTallyFileSize, 0);
  auto put = [&](size_t at, unsigned v) {
    file[at] = static_cast<uint8_t>(v);
    file[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  const size_t half1 = 2 * kPlayCallTallySize + kPlayCallHalfSize;  // club 2, half 1
  put(half1, 400);                       // calls in all
  put(half1 + 2, 300);                   // row 0 total
  put(half1 + 4, 30);                    // row 0, situation 1
  put(half1 + 4 + 2 * 55, 270);          // row 0, situation 56
  put(half1 + 2 * 58, 100);              // row 1 total, no situation counted
  put(2 * kPlayCallTallySize + 2, 999);  // half 0 of the same club: not read
  WriteBytes(file);  // any bytes will do beside the schedule; use the .SRT name
  std::filesystem::rename(Data() / "TMP_LGE.SCH", Data() / "TMP_LGE.SRT");

  PlayCallHalf half;
  std::string error;
  ASSERT_TRUE(ReadPlayCallTally(half, 1, 2, &error)) << error;
  PlayCallPercentages p = ComputePlayCallPercentages(half);
  EXPECT_DOUBLE_EQ(p.rows[0][0], 75.0);
  EXPECT_DOUBLE_EQ(p.rows[0][1], 10.0);
  EXPECT_DOUBLE_EQ(p.rows[0][56], 90.0);
  EXPECT_DOUBLE_EQ(p.rows[1][0], 25.0);
  EXPECT_DOUBLE_EQ(p.rows[1][1], 0.0);
  EXPECT_DOUBLE_EQ(p.rows[2][0], 0.0);

  // A half whose call total is 0 gives shares of 0, not a division by it.
  put(half1, 0);
  std::filesystem::remove(Data() / "TMP_LGE.SRT");
  WriteBytes(file);
  std::filesystem::rename(Data() / "TMP_LGE.SCH", Data() / "TMP_LGE.SRT");
  ASSERT_TRUE(ReadPlayCallTally(half, 1, 2, &error)) << error;
  p = ComputePlayCallPercentages(half);
  EXPECT_DOUBLE_EQ(p.rows[0][0], 0.0);
  EXPECT_DOUBLE_EQ(p.rows[0][1], 10.0);

  EXPECT_FALSE(ReadPlayCallTally(half, 2, 2, &error));
  EXPECT_FALSE(ReadPlayCallTally(half, 0, 30, &error));
}

}  // namespace
}  // namespace hm
