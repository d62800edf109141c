/*
 * Checks that the schedule's coach replacement swaps a club's coach with one entry of the coach
 * pool, and that it changes nothing when the pool's count is out of range or a write fails. The
 * fixture reads whole files through the game path and names the team file and the coach pool
 * files, so each test can compare the files before and after a call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "league/front_office_data.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "league/staff_records.h"
#include "tests/season/created_league_fixture.h"

namespace hm {
namespace {

class CoachReplacementTest : public CreatedLeagueTest {
 protected:
  // An unreadable file fails the expectation and gives an empty vector, so a later byte comparison
  // fails too.
  std::vector<uint8_t> Bytes(std::string_view game_path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(ResolveGamePath(game_path), bytes));
    return bytes;
  }
  std::string Tms() { return g_league.block.Path(LeaguePath::kTms); }
  std::string Pool(std::string_view kind) { return LeagueSetFilePath(kind); }
};

TEST_F(CoachReplacementTest, CandidateTakesThePostAndTheOldCoachTakesHisPlace) {
  // Side 0 is the offensive coach with the OCO pool, side 1 the defensive coach with the DCO pool.
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    const std::string pool_path = Pool(side == 0 ? "OCO" : "DCO");
    auto pool_before = std::make_unique<CoachPool>();
    ASSERT_TRUE(ReadLeagueFile(pool_path, *pool_before));
    auto teams_before = std::make_unique<TeamFile>();
    ASSERT_TRUE(ReadLeagueFile(Tms(), *teams_before));

    std::string error;
    ASSERT_TRUE(Schedule().ReplaceCoach(3, side, &error)) << error;

    auto pool = std::make_unique<CoachPool>();
    ASSERT_TRUE(ReadLeagueFile(pool_path, *pool));
    auto teams = std::make_unique<TeamFile>();
    ASSERT_TRUE(ReadLeagueFile(Tms(), *teams));
    const CoachRecord& old_coach =
        side == 0 ? (*teams_before)[3].offense_coach : (*teams_before)[3].defense_coach;
    const CoachRecord& new_coach = side == 0 ? (*teams)[3].offense_coach : (*teams)[3].defense_coach;
    EXPECT_EQ(new_coach.employed, 1);
    EXPECT_EQ(pool->count, pool_before->count);
    // Index of the one pool entry whose bytes changed; -1 means no entry changed, and the
    // assertion below stops the case there.
    int swapped = -1;
    for (int i = 0; i < pool->count; ++i) {
      if (std::memcmp(&pool->coaches[i], &pool_before->coaches[i], sizeof(CoachRecord)) != 0) {
        EXPECT_EQ(swapped, -1) << "more than one pool entry changed";
        swapped = i;
      }
    }
    ASSERT_GE(swapped, 0);
    // A swap: the new coach must be that pool entry's old record marked employed, and the same
    // pool slot must now hold the old coach, unemployed.
    CoachRecord expect_new = pool_before->coaches[swapped];
    expect_new.employed = 1;
    CoachRecord expect_pooled = old_coach;
    expect_pooled.employed = 0;
    EXPECT_EQ(std::memcmp(&new_coach, &expect_new, sizeof(CoachRecord)), 0);
    EXPECT_EQ(std::memcmp(&pool->coaches[swapped], &expect_pooled, sizeof(CoachRecord)), 0);
    // Club 3's record is checked through its coach alone; every other club must stay byte for byte
    // as it was.
    for (int c = 0; c < kClubCount; ++c) {
      if (c == 3) continue;
      EXPECT_EQ(std::memcmp(&(*teams)[c], &(*teams_before)[c], sizeof(TeamRecord)), 0) << c;
    }
  }
}

TEST_F(CoachReplacementTest, BadCountOrFailedWriteLeavesBothFilesAlone) {
  const std::string pool_path = Pool("OCO");
  auto pool = std::make_unique<CoachPool>();
  ASSERT_TRUE(ReadLeagueFile(pool_path, *pool));
  const int good_count = pool->count;
  // Each count is written into the pool file first, so the call reads it. The call must fail, name
  // the pool in its error, and leave both files byte for byte.
  for (int count : {0, 101, 65535}) {
    SCOPED_TRACE(count);
    pool->count = static_cast<uint16_t>(count);
    ASSERT_TRUE(WriteLeagueFile(pool_path, *pool));
    const auto pool_bytes = Bytes(pool_path);
    const auto team_bytes = Bytes(Tms());
    std::string error;
    EXPECT_FALSE(Schedule().ReplaceCoach(4, 0, &error));
    EXPECT_NE(error.find("OCO"), std::string::npos) << error;
    EXPECT_EQ(Bytes(pool_path), pool_bytes);
    EXPECT_EQ(Bytes(Tms()), team_bytes);
  }

  // The good count goes back so that only the hook below can fail the next call.
  pool->count = static_cast<uint16_t>(good_count);
  ASSERT_TRUE(WriteLeagueFile(pool_path, *pool));
  const auto pool_bytes = Bytes(pool_path);
  const auto team_bytes = Bytes(Tms());
  const std::filesystem::path tms = ResolveGamePath(Tms());
  // The team file is staged after the pool: its failure must take the
  // staged pool back too.
  SetAtomicWriteHook([&](const std::filesystem::path& p, const char*) {
    // The hook returns false only for paths holding the team file's name, so that write fails
    // while the pool's write goes through.
    return p.string().find(tms.filename().string()) == std::string::npos;
  });
  std::string error;
  EXPECT_FALSE(Schedule().ReplaceCoach(4, 0, &error));
  // Cleared straight after the call so no later write in the test fails.
  SetAtomicWriteHook(nullptr);
  EXPECT_EQ(Bytes(pool_path), pool_bytes);
  EXPECT_EQ(Bytes(Tms()), team_bytes);
}

}  // namespace
}  // namespace hm
