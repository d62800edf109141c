/*
 * Closes one season and opens the next. From the played final and the regular-season ranking it
 * builds the next draft order, changes coaches at the computer's clubs from the two coach pools,
 * counts the user's final and title in the trophy word, and lays out the next season's games from
 * the schedule template. Every changed file goes into one StagedFileSet and is committed together,
 * while header_ and body_ are rolled back when a step fails. It also lists games as visitor/home
 * byte pairs for the user's club or for one week, and reads one half of a club's play-call tally
 * and turns it into percentages.
 */
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "framework/bytes.h"
#include "framework/fail.h"
#include "framework/game_path.h"
#include "framework/random.h"
#include "league/front_office_data.h"
#include "league/league_tables.h"
#include "league/staff_records.h"
#include "league/staged_file_set.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "framework/log.h"

namespace hm {

namespace {

// The candidate pool of one coach post, when it can take part in a change:
// a pool that cannot be read, or holds no candidate or more than it has
// room for, leaves the coaches of that post where they are.
bool ReadCoachPool(int side, CoachPool& pool, std::string& path, std::string* error) {
  // Side 0 reads the OCO pool and any other side reads the DCO pool. An empty path counts as a
  // failure.
  path = LeagueSetFilePath(side == 0 ? "OCO" : "DCO", error);
  if (path.empty() || !ReadLeagueFile(path, pool, error)) return false;
  const int count = pool.count;
  // SwapCoach calls Below(count), so the count must be at least 1, and the drawn index must fall
  // inside the pool's kPoolRoom slots.
  if (count < 1 || count > kPoolRoom) {
    return Fail(error, ResolveGamePath(path).string() + ": holds a count of " +
                           std::to_string(count) + " candidates; the coach stays");
  }
  return true;
}

// A random candidate of the pool takes the post; the old coach takes his
// place in the pool.
void SwapCoach(TeamRecord& team, int side, CoachPool& pool) {
  CoachRecord& post = side == 0 ? team.offense_coach : team.defense_coach;
  // The flag is cleared before the swap, so the departing coach enters the pool unemployed. After
  // std::swap, post holds the candidate, and only the post is then marked employed. The pool keeps
  // the same count.
  post.employed = 0;
  CoachRecord& candidate = pool.coaches[GameRand().Below(pool.count)];
  std::swap(post, candidate);
  post.employed = 1;
}

// One step along 0, 1, 3, 7, 15, 31, 63 of a six-bit run of the trophy word.
uint32_t CountTrophy(uint32_t word, int shift) {
  // The run is taken out of its six bits and shifted left with a 1 added. Bits outside the run are
  // kept by the mask.
  const uint32_t run = (word >> shift) & 63u;
  // Worked example: a run of 3 (000011) becomes 7. A run of 63 becomes 127 & 63 = 63, so the count
  // stops at its top.
  return (word & ~(63u << shift)) | ((((run << 1) | 1u) & 63u) << shift);
}

}  // namespace

bool Schedule::NextDraftOrder(DraftOrder& order, std::string* error) {
  // The last game of the last regular-table week is treated as the final.
  SelectTable(header_.preseason_weeks);  // the regular-season table
  const int last_week = WeekCount() - 1;
  const ScheduleGame final_game = Game(last_week, GameCount(last_week) - 1);
  // A final that is unplayed, or one that is not playable such as a bye, leaves the draft order
  // unbuilt.
  if (last_week < 0 || !final_game.Played() || !final_game.Playable()) {
    return Fail(error, path_ + ": the final has not been played");
  }
  const uint8_t champion = final_game.Winner();
  // The runner-up is whichever side of the final did not win.
  const uint8_t runner_up = champion == final_game.visitor ? final_game.home : final_game.visitor;

  std::vector<uint8_t> others;
  for (int club = 0; club < kClubCount; ++club) {
    if (club != champion && club != runner_up) others.push_back(static_cast<uint8_t>(club));
  }
  // Best first; a bubble sort keeps equal clubs in club order.
  for (size_t pass = 0; pass + 1 < others.size(); ++pass) {
    for (size_t i = 0; i + 1 < others.size() - pass; ++i) {
      // RankBefore returns 1 when the second club ranks ahead. A strict test means equal clubs are
      // never swapped.
      if (RankBefore(others[i], others[i + 1], false) == 1) std::swap(others[i], others[i + 1]);
    }
  }
  std::array<uint8_t, kClubCount> round{};
  // The ranked list is reversed, so the worst club picks first at slot 0. The runner-up and the
  // champion take the last two slots.
  std::copy(others.rbegin(), others.rend(), round.begin());
  round[kClubCount - 2] = runner_up;
  round[kClubCount - 1] = champion;
  // Every round of the draft uses the same order.
  for (auto& picks : order.picks) std::copy(round.begin(), round.end(), picks);
  return true;
}

// Loads the schedule before ranking, then writes the order to the league's kDor file.
bool Schedule::WriteNextDraftOrder(std::string* error) {
  if (!Load(error)) return false;
  DraftOrder order;
  if (!NextDraftOrder(order, error)) return false;
  const std::string dor = g_league.block.Path(LeaguePath::kDor);
  if (dor.empty()) return Fail(error, "no league is loaded: the draft-order path is not set");
  return WriteLeagueFile(dor, order, error);
}

// Swaps one club's offense (side 0) or defense (side 1) coach with a random pool candidate. The
// pool and the whole team file are staged and committed in one Commit call.
bool Schedule::ReplaceCoach(int club, int side, std::string* error) {
  if (club < 0 || club >= kClubCount || side < 0 || side > 1) {
    return Fail(error, "no coach post " + std::to_string(side) + " at club " + std::to_string(club));
  }
  const std::string tms = g_league.block.Path(LeaguePath::kTms);
  if (tms.empty()) return Fail(error, "no league is loaded: the team file path is not set");
  auto pool = std::make_unique<CoachPool>();
  std::string pool_path;
  if (!ReadCoachPool(side, *pool, pool_path, error)) return false;
  std::vector<uint8_t> teams(kTeamFileSize);
  // The team file is read whole at kTeamFileSize. Only one record is changed, but the file is
  // written back entire.
  if (!ReadExactFile(tms, teams, error)) return false;
  TeamRecord team;
  // Club records lie back to back. For example, club 2 starts at 2 × sizeof(TeamRecord).
  const size_t at = static_cast<size_t>(club) * sizeof(TeamRecord);
  ReadRecord(std::span<const uint8_t>(teams), at, team);
  SwapCoach(team, side, *pool);
  WriteRecord(std::span<uint8_t>(teams), at, team);

  StagedFileSet staged;
  // The pool is staged as its raw in-memory bytes.
  const auto* pool_bytes = reinterpret_cast<const uint8_t*>(pool.get());
  return staged.Stage(ResolveGamePath(pool_path), {pool_bytes, sizeof(CoachPool)}, error) &&
         staged.Stage(ResolveGamePath(tms), teams, error) && staged.Commit(error);
}

// Builds a whole new game list. Line-ups are read from body_ before body_ is replaced at the end,
// so the regular season uses last season's line-ups.
void Schedule::LayOutNextSeason(const std::vector<WeekRow>& rows) {
  const int clubs = kClubCount;
  const int regular_weeks = header_.regular_weeks;
  std::vector<uint8_t> list;
  // Each game is one ScheduleGame-sized record: state open, visitor, a zero byte, home, a zero
  // byte. Any remaining bytes are zero.
  auto append = [&list](uint8_t visitor, uint8_t home) {
    const uint8_t game[sizeof(ScheduleGame)] = {static_cast<uint8_t>(GameState::kOpen), visitor, 0,
                                                home, 0};
    list.insert(list.end(), std::begin(game), std::end(game));
  };
  // Pre-season: random pairs drawn from a pool of every club.
  for (int week = 0; week < header_.preseason_weeks; ++week) {
    // The pool is refilled with every club each pre-season week, and each pair removes its two
    // clubs.
    std::vector<uint8_t> pool(static_cast<size_t>(clubs));
    for (int c = 0; c < clubs; ++c) pool[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
    for (int pair = 0; pair < clubs / 2; ++pair) {
      const int n = static_cast<int>(pool.size());
      const uint8_t x = pool[static_cast<size_t>(GameRand().Below(n))];
      uint8_t y = x;
      while (y == x) y = pool[static_cast<size_t>(GameRand().Below(n))];
      // A coin flip decides which of the two clubs is at home.
      if (GameRand().Below(2) == 1) {
        append(y, x);
      } else {
        append(x, y);
      }
      std::erase(pool, x);
      std::erase(pool, y);
    }
    list.push_back(kWeekEnd);
  }
  // Regular season: the template's rows in a random order, each slot taken
  // by the club at that place of last season's line-ups.
  std::vector<int> order;
  // Rejection sampling builds a random permutation: each template row index below regular_weeks is
  // used exactly once.
  std::vector<bool> drawn(static_cast<size_t>(regular_weeks), false);
  while (static_cast<int>(order.size()) < regular_weeks) {
    const int m = GameRand().Below(regular_weeks);
    if (drawn[static_cast<size_t>(m)]) continue;
    drawn[static_cast<size_t>(m)] = true;
    order.push_back(m);
  }
  for (int m : order) {
    // A row holds line-up positions, not clubs. Entry pair*2 gives the visitor slot and pair*2+1
    // the home slot, and the club is the byte at that position of the old line-ups.
    const WeekRow& row = rows[static_cast<size_t>(m)];
    for (int pair = 0; pair < clubs / 2; ++pair) {
      append(body_[kLineupOffset + row[static_cast<size_t>(pair * 2)]],
             body_[kLineupOffset + row[static_cast<size_t>(pair * 2 + 1)]]);
    }
    list.push_back(kWeekEnd);
  }
  // Playoff weeks keep their placeholder sides. PairWildCardRound, PairDivisionalRound,
  // PairConferenceRound and PairFinal overwrite them later.
  for (const auto& week : PlayoffPlaceholderWeeks()) {
    for (const ScheduleGame& g : week) append(g.visitor, g.home);
    list.push_back(kWeekEnd);
  }
  // After the game list come one zero seed byte per club and the seed list's end marker.
  list.push_back(kGameListEnd);
  list.insert(list.end(), static_cast<size_t>(clubs), 0);  // no seeds yet
  list.push_back(kSeedListEnd);

  // The bytes behind the new seed list's end stay as they were, through
  // the closing 0xFF; a longer list than the old one closes itself.
  std::vector<uint8_t> body(body_.begin(), body_.begin() + kGameListOffset);
  std::fill(body.begin() + kRegularTableOffset, body.end(), 0);  // both standings tables
  body.insert(body.end(), list.begin(), list.end());
  if (body_.size() > body.size()) {
    // Example: with an old body of 900 bytes and a new one of 850, old bytes 850 to 899 are
    // appended unchanged.
    body.insert(body.end(), body_.begin() + static_cast<std::ptrdiff_t>(body.size()), body_.end());
  } else {
    body.push_back(kScheduleEnd);
  }
  body_ = std::move(body);
}

// The draft order is built first, so a missing final stops everything before any state changes.
// Standings are read for coach changes before LayOutNextSeason clears them.
bool Schedule::StartNewSeason(std::string* error) {
  if (!Load(error)) return false;
  LeagueBlock& block = g_league.block;
  const std::string tms = block.Path(LeaguePath::kTms);
  const std::string dor = block.Path(LeaguePath::kDor);
  const std::string lge = block.Path(LeaguePath::kLge);
  if (tms.empty() || dor.empty() || lge.empty()) {
    return Fail(error, "no league is loaded: the team, draft-order or league path is not set");
  }
  ScheduleTemplate tmpl;
  if (!ReadScheduleTemplate(tmpl, error)) return false;

  DraftOrder order;
  if (!NextDraftOrder(order, error)) return false;

  // Coach changes at the computer's clubs, by regular-season wins.
  auto teams = std::make_unique<TeamFile>();
  if (!ReadLeagueFile(tms, *teams, error)) return false;
  std::array<std::unique_ptr<CoachPool>, 2> pools;
  std::array<std::string, 2> pool_paths;
  for (int side = 0; side < 2; ++side) {
    pools[static_cast<size_t>(side)] = std::make_unique<CoachPool>();
    // A pool that cannot be read only logs a warning. Its pointer is reset, and replace then skips
    // that side.
    std::string why;
    if (!ReadCoachPool(side, *pools[static_cast<size_t>(side)], pool_paths[static_cast<size_t>(side)],
                       &why)) {
      LogWarning("new season: no coach changes on side " + std::to_string(side) + ": " + why);
      pools[static_cast<size_t>(side)].reset();
    }
  }
  bool coaches_changed = false;
  auto replace = [&](int club, int side) {
    CoachPool* pool = pools[static_cast<size_t>(side)].get();
    if (pool == nullptr) return;
    SwapCoach((*teams)[static_cast<size_t>(club)], side, *pool);
    coaches_changed = true;
  };
  const int user = block.header.user_club;
  // The user's club never changes coaches.
  for (int club = 0; club < kClubCount; ++club) {
    if (club == user) continue;
    const int wins = RegularStanding(club).wins;
    // A club with at most 3 wins loses each coach independently with a chance of 4 in 6. A club
    // with 4 to 7 wins loses at most one coach, with 1 chance in 4 for each side. A club with 8 or
    // more wins keeps both.
    if (wins <= 3) {
      if (GameRand().Below(6) < 4) replace(club, 0);
      if (GameRand().Below(6) < 4) replace(club, 1);
    } else if (wins <= 7) {
      const int r = GameRand().Below(4);
      if (r == 0) replace(club, 0);
      if (r == 1) replace(club, 1);
    }
  }

  // The user's final and title.
  LeagueHeader header = block.header;
  const int final_week = WeekCount() - 1;
  const ScheduleGame final_game = Game(final_week, GameCount(final_week) - 1);
  uint32_t trophies = header.trophies.Get();
  // The run at bit 16 steps when the user played in the final. The run at bit 8 steps when the
  // user also won it.
  if (final_game.Involves(user)) {
    trophies = CountTrophy(trophies, 16);
    if (final_game.Winner() == user) trophies = CountTrophy(trophies, 8);
  }
  header.trophies = trophies;

  // The first season, laid out from the template's image, has one regular
  // week more than every later one.
  if (header.season == 0 && header_.regular_weeks > 1) {
    header_.regular_weeks = static_cast<uint8_t>(header_.regular_weeks - 1);
  }
  // LayOutNextSeason indexes rows by every week below regular_weeks, so the template must hold at
  // least that many rows.
  if (tmpl.rows.size() < static_cast<size_t>(header_.regular_weeks)) {
    return Fail(error, ResolveGamePath(kScheduleTemplateFile).string() + ": holds " +
                           std::to_string(tmpl.rows.size()) + " week rows, a season needs " +
                           std::to_string(static_cast<int>(header_.regular_weeks)));
  }
  // These snapshots restore the in-memory schedule when validation, staging or commit fails.
  const ScheduleHeader old_header = header_;
  std::vector<uint8_t> old_body = body_;
  LayOutNextSeason(tmpl.rows);

  // The file image is the header record followed by the body.
  std::vector<uint8_t> sch(sizeof(ScheduleHeader));
  WriteRecord(std::span<uint8_t>(sch), 0, header_);
  sch.insert(sch.end(), body_.begin(), body_.end());
  // The new schedule must read back as every reader will read it.
  {
    ScheduleHeader h;
    std::vector<uint8_t> b;
    ScheduleIndex i;
    // The image is parsed into throwaway values only to prove it reads back, and it must fit the
    // body capacity.
    if (sch.size() > sizeof(ScheduleHeader) + kScheduleBodyCapacity ||
        !ParseScheduleFile(sch, path_, h, b, i, error)) {
      header_ = old_header;
      body_ = std::move(old_body);
      return false;
    }
  }

  StagedFileSet staged;
  auto stage = [&](const std::string& game_path, std::span<const uint8_t> bytes) {
    return staged.Stage(ResolveGamePath(game_path), bytes, error);
  };
  // The schedule, draft order and league header are always staged. The team file and the readable
  // pools are staged only when some coach changed.
  bool ok = stage(path_, sch) && stage(dor, RecordBytes(order)) &&
            stage(lge, LeagueFileWithHeader(lge, header));
  if (ok && coaches_changed) {
    ok = stage(tms, RecordBytes(*teams));
    for (int side = 0; ok && side < 2; ++side) {
      if (pools[static_cast<size_t>(side)]) {
        ok = stage(pool_paths[static_cast<size_t>(side)], RecordBytes(*pools[static_cast<size_t>(side)]));
      }
    }
  }
  if (!ok || !staged.Commit(error)) {
    header_ = old_header;
    body_ = std::move(old_body);
    return false;
  }
  // The header is adopted only after the commit, and the reload makes the in-memory schedule match
  // the files.
  block.header = header;
  return Load(error);
}

// Does not call Load itself. For each of kMatchupListWeeks, FindTeamGame leaves the game's sides
// in g_league.schedule.sides, and the visitor then the home club are appended. Two end markers
// close the list.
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
  // When Load fails, the list holds only the two end markers, and error carries Load's reason.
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

// Forwards to the member function.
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
  // Each club's tally holds two halves. For example, club 3, half 1 starts at 3 ×
  // kPlayCallTallySize + kPlayCallHalfSize.
  const size_t at = static_cast<size_t>(club) * kPlayCallTallySize + static_cast<size_t>(half) * kPlayCallHalfSize;
  // The whole file is read at its exact size, so the copy stays inside it for every valid club and
  // half.
  std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), kPlayCallHalfSize, out.begin());
  return true;
}

PlayCallPercentages ComputePlayCallPercentages(const PlayCallHalf& half) {
  auto word = [&](size_t index) {
    // Words are little-endian 16-bit values.
    return static_cast<unsigned>(half[index * 2] | (half[index * 2 + 1] << 8));
  };
  PlayCallPercentages out;
  // Word 0 is the half's total. Each row then takes kPlayCallSituations + 1 words: its own total
  // followed by one count per situation.
  const unsigned total = word(0);
  for (int row = 0; row < kPlayCallRows; ++row) {
    const size_t first = 1 + static_cast<size_t>(row) * (kPlayCallSituations + 1);
    const unsigned row_total = word(first);
    auto& shares = out.rows[static_cast<size_t>(row)];
    // A half with no calls at all gives every row a share of 0.
    shares[0] = row_total == 0 || total == 0 ? 0.0 : row_total * 100.0 / total;
    for (int s = 1; s <= kPlayCallSituations; ++s) {
      const unsigned count = word(first + static_cast<size_t>(s));
      // Situation shares are taken of the row's total, not the half's. For example, a row of 40
      // calls with 10 in one situation gives 25.0, and that row against a half total of 160 also
      // gives 25.0.
      shares[static_cast<size_t>(s)] = count == 0 || row_total == 0 ? 0.0 : count * 100.0 / row_total;
    }
  }
  return out;
}

}  // namespace hm
