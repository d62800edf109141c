#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "framework/bytes.h"
#include "framework/game_path.h"
#include "framework/random.h"
#include "league/front_office_data.h"
#include "league/league_tables.h"
#include "league/staff_records.h"
#include "league/staged_file_set.h"
#include "league/record_file.h"
#include "league/schedule.h"

namespace hm {

bool Schedule::WriteNextDraftOrder(std::string* error) {
  if (!Load(error)) return false;
  SelectTable(header_.preseason_weeks);  // the regular-season table
  const int last_week = WeekCount() - 1;
  const ScheduleGame final_game = Game(last_week, GameCount(last_week) - 1);
  if (last_week < 0 || !final_game.Played() || !final_game.Playable()) {
    if (error) *error = path_ + ": the final has not been played";
    return false;
  }
  const uint8_t champion = final_game.Winner();
  const uint8_t runner_up = champion == final_game.visitor ? final_game.home : final_game.visitor;

  std::vector<uint8_t> others;
  for (int club = 0; club < kClubCount; ++club) {
    if (club != champion && club != runner_up) others.push_back(static_cast<uint8_t>(club));
  }
  // Best first; a bubble sort keeps equal clubs in club order.
  for (size_t pass = 0; pass + 1 < others.size(); ++pass) {
    for (size_t i = 0; i + 1 < others.size() - pass; ++i) {
      if (RankBefore(others[i], others[i + 1], false) == 1) std::swap(others[i], others[i + 1]);
    }
  }
  DraftOrder order;
  std::array<uint8_t, kClubCount> round{};
  std::copy(others.rbegin(), others.rend(), round.begin());
  round[kClubCount - 2] = runner_up;
  round[kClubCount - 1] = champion;
  for (auto& picks : order.picks) std::copy(round.begin(), round.end(), picks);
  const std::string dor = g_league.block.Path(LeaguePath::kDor);
  if (dor.empty()) {
    if (error) *error = "no league is loaded: the draft-order path is not set";
    return false;
  }
  return WriteLeagueFile(dor, order, error);
}

bool Schedule::ReplaceCoach(int club, int side, std::string* error) {
  if (club < 0 || club >= kClubCount || side < 0 || side > 1) {
    if (error) *error = "no coach post " + std::to_string(side) + " at club " + std::to_string(club);
    return false;
  }
  const std::string_view kind = side == 0 ? "OCO" : "DCO";
  const std::string pool_path = LeagueSetFilePath(kind, error);
  const std::string tms = g_league.block.Path(LeaguePath::kTms);
  if (pool_path.empty()) return false;
  if (tms.empty()) {
    if (error) *error = "no league is loaded: the team file path is not set";
    return false;
  }
  auto pool = std::make_unique<CoachPool>();
  if (!ReadLeagueFile(pool_path, *pool, error)) return false;
  const int count = pool->count;
  if (count < 1 || count > kPoolRoom) {
    if (error) {
      *error = ResolveGamePath(pool_path).string() + ": holds a count of " + std::to_string(count) +
               " candidates; the coach stays";
    }
    return false;
  }
  std::vector<uint8_t> teams(kTeamFileSize);
  if (!ReadExactFile(tms, teams, error)) return false;
  TeamRecord team;
  const size_t at = static_cast<size_t>(club) * sizeof(TeamRecord);
  ReadRecord(std::span<const uint8_t>(teams), at, team);
  CoachRecord& post = side == 0 ? team.offense_coach : team.defense_coach;
  post.employed = 0;
  CoachRecord& candidate = pool->coaches[GameRand().Below(count)];
  std::swap(post, candidate);
  post.employed = 1;
  WriteRecord(std::span<uint8_t>(teams), at, team);

  StagedFileSet staged;
  const auto* pool_bytes = reinterpret_cast<const uint8_t*>(pool.get());
  return staged.Stage(ResolveGamePath(pool_path), {pool_bytes, sizeof(CoachPool)}, error) &&
         staged.Stage(ResolveGamePath(tms), teams, error) && staged.Commit(error);
}

std::vector<uint8_t> Schedule::ListUserTeamGames() {
  std::vector<uint8_t> pairs;
  const int user = g_league.block.header.user_club;
  for (int week = 0; week < kMatchupListWeeks; ++week) {
    FindTeamGame(user, week);
    pairs.push_back(g_league.schedule.sides[0].club);
    pairs.push_back(g_league.schedule.sides[1].club);
  }
  pairs.push_back(kMatchupListEnd);
  pairs.push_back(kMatchupListEnd);
  return pairs;
}

std::vector<uint8_t> Schedule::ListWeekGames(int week, std::string* error) {
  std::vector<uint8_t> pairs;
  if (Load(error)) {
    SelectTable(week);
    for (int i = 0; i < GameCount(week); ++i) {
      const ScheduleGame g = Game(week, i);
      pairs.push_back(g.visitor);
      pairs.push_back(g.home);
    }
  }
  pairs.push_back(kMatchupListEnd);
  pairs.push_back(kMatchupListEnd);
  return pairs;
}

std::vector<uint8_t> ListWeekGames(Schedule& schedule, int week, std::string* error) {
  return schedule.ListWeekGames(week, error);
}

}  // namespace hm

namespace hm {

bool ReadPlayCallTally(PlayCallHalf& out, int half, int club, std::string* error) {
  if (half < 0 || half > 1 || club < 0 || club >= kClubCount) {
    if (error) *error = "no play-call tally for club " + std::to_string(club) + " half " +
                        std::to_string(half);
    return false;
  }
  const std::string srt = g_league.block.Path(LeaguePath::kSrt);
  if (srt.empty()) {
    if (error) *error = "no league is loaded: the play-call tally path is not set";
    return false;
  }
  std::vector<uint8_t> file(kPlayCallTallyFileSize);
  if (!ReadExactFile(srt, file, error)) return false;
  const size_t at = static_cast<size_t>(club) * kPlayCallTallySize + static_cast<size_t>(half) * kPlayCallHalfSize;
  std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), kPlayCallHalfSize, out.begin());
  return true;
}

PlayCallPercentages ComputePlayCallPercentages(const PlayCallHalf& half) {
  auto word = [&](size_t index) {
    return static_cast<unsigned>(half[index * 2] | (half[index * 2 + 1] << 8));
  };
  PlayCallPercentages out;
  const unsigned total = word(0);
  for (int row = 0; row < kPlayCallRows; ++row) {
    const size_t first = 1 + static_cast<size_t>(row) * (kPlayCallSituations + 1);
    const unsigned row_total = word(first);
    auto& shares = out.rows[static_cast<size_t>(row)];
    // A half with no calls at all gives every row a share of 0.
    shares[0] = row_total == 0 || total == 0 ? 0.0 : row_total * 100.0 / total;
    for (int s = 1; s <= kPlayCallSituations; ++s) {
      const unsigned count = word(first + static_cast<size_t>(s));
      shares[static_cast<size_t>(s)] = count == 0 || row_total == 0 ? 0.0 : count * 100.0 / row_total;
    }
  }
  return out;
}

}  // namespace hm
