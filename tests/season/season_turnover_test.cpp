// The turn from one season to the next on a created league: the new
// schedule with its coach changes, trophies and draft order, the close of
// the season, and the year change of the players and pools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "framework/random.h"
#include "league/free_agent_pool.h"
#include "league/front_office_data.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "league/staff_records.h"
#include "season/season_upkeep.h"
#include "tests/league/schedule_fixture.h"
#include "tests/season/created_league_fixture.h"

namespace hm {
namespace {

// Drives a created league through the turn of a season and checks what ends up on disk and in the
// global league block. The fixture writes a finished schedule with chosen regular-season wins and
// a chosen final. A test then calls Schedule::StartNewSeason, SeasonUpkeep::FinishSeason or
// SeasonUpkeep::NewYearFiles and reads the team, pool, header and draft-order files back. Snapshot
// and Restore copy the bytes of every file the turnover rewrites, so randomized runs can start
// again from one state and failure cases can show that nothing changed. Where a test forces a
// write to fail through SetAtomicWriteHook, it clears the hook with nullptr right after the call
// under test.
class SeasonTurnoverTest : public CreatedLeagueTest {
 protected:
  // The files a new season rewrites, and those of the year change.
  std::vector<std::string> TurnoverFiles() {
    // Every path but two is taken from the current g_league.block, so the list follows whichever
    // block a test has installed; the OCO and DCO files are named through LeagueSetFilePath
    // instead.
    const LeagueBlock& b = g_league.block;
    return {b.Path(LeaguePath::kSch), b.Path(LeaguePath::kDor), b.Path(LeaguePath::kTms),
            b.Path(LeaguePath::kLge), LeagueSetFilePath("OCO"), LeagueSetFilePath("DCO"),
            b.Path(LeaguePath::kFap), b.Path(LeaguePath::kDp0), b.Path(LeaguePath::kSrt),
            b.Path(LeaguePath::kGmd)};
  }
  // files[path] creates the entry before the read, so each listed path has a key even if its read
  // fails, and two snapshots compare all ten files with a single ==.
  std::map<std::string, std::vector<uint8_t>> Snapshot() {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const std::string& path : TurnoverFiles()) {
      EXPECT_TRUE(ReadWholeFile(ResolveGamePath(path), files[path])) << path;
    }
    return files;
  }
  // Writes each saved byte vector back under the key Snapshot used; a failed ASSERT here returns
  // only from this helper, not from the calling test.
  void Restore(const std::map<std::string, std::vector<uint8_t>>& files) {
    for (const auto& [path, bytes] : files) ASSERT_TRUE(WriteWholeFile(path, bytes)) << path;
  }

  // A finished first season (4 pre-season weeks, 17 regular weeks) with the
  // regular-season wins given by club and the final as given.
  void WriteFinishedSeason(const std::array<int, kClubCount>& wins, const ScheduleGame& final_game,
                           int regular_weeks = 17,
                           const std::array<uint8_t, kClubCount>& lineups = DivisionLineupsByClub()) {
    // Each club's regular record is its wins against 17 minus its wins, whatever regular_weeks is:
    // 12 wins gives 12-5 and 0 wins gives 0-17. Every pre-season and regular week holds one played
    // game of clubs 0 and 1, and the playoff placeholder weeks follow.
    ScheduleLayout layout;
    layout.header = LeagueScheduleHeader(4, regular_weeks);
    layout.lineups = lineups;
    for (int c = 0; c < kClubCount; ++c) {
      layout.regular[static_cast<size_t>(c)] = {static_cast<uint8_t>(wins[static_cast<size_t>(c)]),
                                                static_cast<uint8_t>(17 - wins[static_cast<size_t>(c)])};
    }
    for (int w = 0; w < 4 + regular_weeks; ++w) layout.weeks.push_back({PlayedGame(0, 1, 1, 0)});
    for (auto& week : PlayoffPlaceholderWeeks()) layout.weeks.push_back(week);
    // The final is the first game of the last playoff week, the place the played-season test also
    // reads it from.
    layout.weeks.back()[0] = final_game;
    std::string error;
    // On failure WriteWholeFile leaves its reason in error, which the assertion prints.
    ASSERT_TRUE(WriteWholeFile(g_league.block.Path(LeaguePath::kSch), EncodeScheduleFile(layout),
                               &error))
        << error;
  }

  // Each call reads the team file fresh from disk, so a copy taken before a step stays a separate
  // object the step cannot reach.
  std::unique_ptr<TeamFile> Teams() {
    auto teams = std::make_unique<TeamFile>();
    EXPECT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kTms), *teams));
    return teams;
  }
  std::unique_ptr<PlayerPoolFile> Pool(LeaguePath which) {
    auto pool = std::make_unique<PlayerPoolFile>();
    EXPECT_TRUE(ReadLeagueFile(g_league.block.Path(which), *pool));
    return pool;
  }
  // Reads the header as stored in the league file, to set beside the in-memory
  // g_league.block.header.
  LeagueHeader FileHeader() {
    LeagueHeader h;
    EXPECT_TRUE(ReadLeagueHeader(g_league.block.Path(LeaguePath::kLge), h));
    return h;
  }

};

// Coach changes are random, so the number of runs in which each club lost one or both coaches is
// gathered over 40 seeds. Most clubs win 12, club 1 wins 3, club 2 wins 7, club 3 wins 8 and the
// user's club 0; only clubs 1 and 2 may change, and only club 1 may lose both.
TEST_F(SeasonTurnoverTest, CoachChangesFollowRegularSeasonWins) {
  std::array<int, kClubCount> wins;
  wins.fill(12);
  wins[1] = 3;
  wins[2] = 7;
  wins[3] = 8;
  wins[kUserClub] = 0;  // the user's club never changes coaches here
  WriteFinishedSeason(wins, PlayedGame(10, 24, 11, 17));
  // Taken after the finished season is written, so every seed starts from that season and not from
  // the previous seed's new one.
  const auto files = Snapshot();
  const auto before = Teams();
  // Compares the raw bytes of one coach record, offense for side 0 and defense otherwise; summing
  // both sides gives 0, 1 or 2 changed coaches.
  auto changed = [&](const TeamRecord& a, const TeamRecord& b, int side) {
    const CoachRecord& x = side == 0 ? a.offense_coach : a.defense_coach;
    const CoachRecord& y = side == 0 ? b.offense_coach : b.defense_coach;
    return std::memcmp(&x, &y, sizeof(CoachRecord)) != 0;
  };
  std::map<int, int> both, one;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    // StartNewSeason changes the files and the global block alike, so both are put back before
    // each seed.
    Restore(files);
    g_league.block = *block_;
    // One fixed seed per run keeps each run reproducible, while the 40 seeds together must show
    // both outcomes for club 1.
    GameRand().Seed(seed);
    std::string error;
    ASSERT_TRUE(Schedule().StartNewSeason(&error)) << error;
    const auto after = Teams();
    for (int c = 0; c < kClubCount; ++c) {
      const int n = changed((*before)[c], (*after)[c], 0) + changed((*before)[c], (*after)[c], 1);
      if (n == 2) ++both[c];
      if (n == 1) ++one[c];
    }
  }
  // Club 1 at 3 wins must have lost both coaches in some run and a single coach in another; club 2
  // at 7 wins only ever a single one.
  EXPECT_GT(both[1], 0);
  EXPECT_GT(one[1], 0);
  EXPECT_EQ(both[2], 0);
  EXPECT_GT(one[2], 0);
  // Every other club, the 8-win club 3 and the user's 0-win club included, kept both coaches in
  // all 40 runs.
  for (int c = 0; c < kClubCount; ++c) {
    if (c == 1 || c == 2) continue;
    EXPECT_EQ(both[c] + one[c], 0) << "club " << c;
  }
}

// Wins run c mod 17, so the standings differ by club. The trophies word counts the user's finals
// from bit 16 and titles from bit 8, one more set bit per count: 3 (two finals) becomes 7, while
// 63 (six) cannot grow. Bit 0 passes through unchanged.
TEST_F(SeasonTurnoverTest, FinalCountsTheUsersTrophiesAndOrdersTheDraft) {
  std::array<int, kClubCount> wins;
  for (int c = 0; c < kClubCount; ++c) wins[static_cast<size_t>(c)] = c % 17;
  struct Case {
    ScheduleGame final_game;
    uint32_t trophies, trophies_after;
    int champion, runner_up;
  };
  const uint32_t kThirdFinal = 3u << 16, kMaxFinals = 63u << 16;
  const Case cases[] = {
      // A level final goes to the home club: the user's third final, no title.
      {PlayedGame(kUserClub, 20, 9, 20), kThirdFinal | 1u, (7u << 16) | 1u, 9, kUserClub},
      // A seventh final and a won title: the final count stays at 63.
      {PlayedGame(9, 10, kUserClub, 13), kMaxFinals | (3u << 8), kMaxFinals | (7u << 8), kUserClub, 9},
      // Not the user's final: nothing counted.
      {PlayedGame(9, 31, 12, 3), kThirdFinal, kThirdFinal, 9, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trophies);
    g_league.block = *block_;
    // The trophies are set on the in-memory header only; after the new season they must match both
    // in memory and in the league file.
    g_league.block.header.trophies = c.trophies;
    WriteFinishedSeason(wins, c.final_game);
    std::string error;
    ASSERT_TRUE(Schedule().StartNewSeason(&error)) << error;
    EXPECT_EQ(g_league.block.header.trophies.Get(), c.trophies_after);
    EXPECT_EQ(FileHeader().trophies.Get(), c.trophies_after);
    DraftOrder order;
    ASSERT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kDor), order));
    // The final's winner must hold the last pick of the first round, and its loser the
    // second-to-last pick of round index 6.
    EXPECT_EQ(order.picks[0][kClubCount - 1], c.champion);
    EXPECT_EQ(order.picks[6][kClubCount - 2], c.runner_up);
  }
}

// Builds the new schedule over line-ups that differ from the defaults, so laying the template over
// the wrong line-ups would show up in the club numbers.
TEST_F(SeasonTurnoverTest, NewScheduleLaysTheTemplateRowsOverLastSeasonsLineups) {
  // Line-ups as last season sorted them: every division reversed.
  const std::array<uint8_t, kClubCount> by_club = DivisionLineupsByClub();
  std::array<uint8_t, kClubCount> lineups;
  // Position p of division d takes the club that by_club holds at 4 - p, so lineups[0] is
  // by_club[4] and lineups[4] is by_club[0].
  for (int d = 0; d < kDivisionCount; ++d) {
    for (int p = 0; p < kClubsPerDivision; ++p) {
      lineups[static_cast<size_t>(d * 5 + p)] = by_club[static_cast<size_t>(d * 5 + 4 - p)];
    }
  }
  ScheduleTemplate tmpl;
  ASSERT_TRUE(ReadScheduleTemplate(tmpl));

  // The first season has one regular week more than every later one.
  for (int season : {0, 1}) {
    SCOPED_TRACE(season);
    WriteFinishedSeason({}, PlayedGame(3, 7, 4, 10), season == 0 ? 17 : 16, lineups);
    // The season index is set after the file is written; both seasons must produce a schedule of
    // 16 regular weeks.
    g_league.block.header.season = static_cast<uint8_t>(season);
    // The seed fixes the order in which the rows are laid; the multiset comparison below accepts
    // any order but no row twice.
    GameRand().Seed(77);
    std::string error;
    Schedule schedule;
    ASSERT_TRUE(schedule.StartNewSeason(&error)) << error;
    ASSERT_TRUE(schedule.Load(&error)) << error;  // parses as every reader reads it
    const ScheduleHeader& h = schedule.Header();
    EXPECT_EQ(h.preseason_weeks, 4);
    EXPECT_EQ(h.regular_weeks, 16);
    ASSERT_EQ(schedule.WeekCount(), 4 + 16 + kPlayoffWeeks);

    // Each template row once, over the line-ups, in some order.
    std::multiset<std::vector<uint8_t>> expected, laid;
    // Each expected week maps the template row's slot indexes through the line-ups to club
    // numbers, read as visitor and home pairs like the laid weeks.
    for (int r = 0; r < 16; ++r) {
      std::vector<uint8_t> games;
      for (int k = 0; k < kClubCount; ++k) games.push_back(lineups[tmpl.rows[static_cast<size_t>(r)][k]]);
      expected.insert(games);
    }
    // All 20 weeks, the pre-season included, must hold 15 unplayed games over 30 different clubs;
    // only the 16 regular weeks are compared with the template rows.
    for (int week = 0; week < 4 + 16; ++week) {
      ASSERT_EQ(schedule.GameCount(week), 15) << week;
      std::set<int> clubs;
      std::vector<uint8_t> games;
      for (int i = 0; i < 15; ++i) {
        const ScheduleGame g = schedule.Game(week, i);
        EXPECT_FALSE(g.Played());
        clubs.insert(g.visitor);
        clubs.insert(g.home);
        games.push_back(g.visitor);
        games.push_back(g.home);
      }
      EXPECT_EQ(clubs.size(), 30u) << week;
      if (week >= 4) laid.insert(games);
    }
    EXPECT_EQ(laid, expected);
    // Playoff weeks start at index 20 and hold kPlayoffGames[k] placeholder games, none of them
    // playable yet.
    for (int k = 0; k < kPlayoffWeeks; ++k) {
      ASSERT_EQ(schedule.GameCount(20 + k), kPlayoffGames[static_cast<size_t>(k)]);
      for (int i = 0; i < kPlayoffGames[static_cast<size_t>(k)]; ++i) {
        EXPECT_FALSE(schedule.Game(20 + k, i).Playable());
      }
    }
    // Every standing and seed is cleared, and LineupClub(division, position) reads back the
    // line-up the test wrote.
    for (int c = 0; c < kClubCount; ++c) {
      EXPECT_EQ(schedule.RegularStanding(c).wins + schedule.RegularStanding(c).losses, 0);
      EXPECT_EQ(schedule.PreseasonStanding(c).wins, 0);
      EXPECT_EQ(schedule.SeedClub(c), 0);
      EXPECT_EQ(schedule.LineupClub(c / 5, c % 5), lineups[static_cast<size_t>(c)]);
    }
    // No placeholder is a game of club 0.
    EXPECT_EQ(schedule.FindTeamGame(0, 20), Schedule::kNoOpenGame);
    // The global schedule's first side holds no club after the new season.
    EXPECT_EQ(g_league.schedule.sides[0].club, kNoClub);
  }
}

// Makes FinishSeason fail in three ways: the schedule template is missing, the header file's
// replace fails, or the schedule file's replace fails. Each time all ten turnover files and the
// whole in-memory block must stay as they were.
TEST_F(SeasonTurnoverTest, RefusedNewSeasonLeavesEveryFileAsItWas) {
  std::array<int, kClubCount> wins{};
  wins[1] = 2;
  WriteFinishedSeason(wins, PlayedGame(3, 7, 4, 10));
  const auto files = Snapshot();
  const LeagueBlock block = g_league.block;
  struct Case {
    const char* what;
    std::string fail_path;  // a file whose replacement fails, or "" for the template gone
    std::string message;
  };
  // An empty message is found at position 0 of any string, so the two write cases accept any error
  // text; only the missing template must be named.
  const Case cases[] = {
      {"template missing", "", "SCHEDULE.QGL"},
      {"header write fails", g_league.block.Path(LeaguePath::kLge), ""},
      {"schedule write fails", g_league.block.Path(LeaguePath::kSch), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restore(files);
    // The template's bytes are kept so that the removal case can put the file back.
    std::vector<uint8_t> tmpl;
    const auto tmpl_path = ResolveGamePath(kScheduleTemplateFile);
    ASSERT_TRUE(ReadWholeFile(tmpl_path, tmpl));
    if (c.fail_path.empty()) {
      std::filesystem::remove(tmpl_path);
    } else {
      const auto target = ResolveGamePath(c.fail_path);
      // The hook answers false only for the replace step of the target file, so that one write
      // fails while every other step goes ahead.
      SetAtomicWriteHook([target](const std::filesystem::path& p, const char* step) {
        return !(p == target && std::string(step) == "replace");
      });
    }
    SeasonUpkeep upkeep;
    std::string error;
    EXPECT_FALSE(upkeep.FinishSeason(&error));
    // Cleared right after the call, so the next case's Restore and the template rewrite below
    // write normally.
    SetAtomicWriteHook(nullptr);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(Snapshot(), files);
    // Compared byte for byte with the block copied after the finished season was written, so no
    // header field may change when the season is refused.
    EXPECT_EQ(std::memcmp(&g_league.block, &block, sizeof(LeagueBlock)), 0);
    if (c.fail_path.empty()) {
      // Only the removal case needs the template written back; the other cases never touch it.
      ASSERT_TRUE(WriteFileAtomic(tmpl_path, tmpl));
    }
  }
}

// Plays a whole season with seeded results, then runs FinishSeason and NewYearFiles in that order
// on it.
TEST_F(SeasonTurnoverTest, PlayedSeasonTurnsOverIntoTheNextYear) {
  g_league.block.header.week = 25;
  std::string error;
  ASSERT_TRUE(PlaySeasonBySeededResults(2024, &error)) << error;
  Schedule played;
  ASSERT_TRUE(played.Load());
  // The final is the first game of the last week; its winner must receive the last pick of the
  // first draft round.
  const ScheduleGame final_game = played.Game(played.WeekCount() - 1, 0);
  ASSERT_TRUE(final_game.Played());
  const auto teams_before = Teams();
  const auto draft_before = Pool(LeaguePath::kDp0);
  // Fills the tally file with kPlayCallTallyFileSize bytes of 7, so an all-zero file afterwards
  // shows that the year change cleared it.
  std::vector<uint8_t> tallies(kPlayCallTallyFileSize, 7);
  ASSERT_TRUE(WriteWholeFile(g_league.block.Path(LeaguePath::kSrt), tallies));

  SeasonUpkeep upkeep;
  ASSERT_TRUE(upkeep.FinishSeason(&error)) << error;
  // FinishSeason sets the week back to 0 both in memory and in the stored header.
  EXPECT_EQ(g_league.block.header.week, 0);
  EXPECT_EQ(FileHeader().week, 0);
  DraftOrder order;
  ASSERT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kDor), order));
  EXPECT_EQ(order.picks[0][kClubCount - 1], final_game.Winner());
  ASSERT_TRUE(upkeep.NewYearFiles(&error)) << error;

  Schedule next;
  ASSERT_TRUE(next.Load(&error)) << error;
  // The next season's schedule has 16 regular weeks.
  EXPECT_EQ(next.Header().regular_weeks, 16);
  const auto teams = Teams();
  const auto pool = Pool(LeaguePath::kFap);
  const auto draft = Pool(LeaguePath::kDp0);
  // Everyone a year older; only the user's club may have let players go,
  // besides those who reached the age to retire.
  for (int c = 0; c < kClubCount; ++c) {
    // A player by his name and face: a club may have two of one name.
    auto key = [](const PlayerRecord& p) { return p.name.Str() + "/" + std::to_string(p.face.Get()); };
    std::map<std::string, int> age;
    for (const PlayerRecord& p : (*teams)[c].players) {
      if (!p.IsEmpty()) age[key(p)] = p.age;
    }
    // kept counts the players found again exactly one year older; each club must keep at least
    // one.
    int kept = 0;
    for (const PlayerRecord& p : (*teams_before)[c].players) {
      if (p.IsEmpty()) continue;
      auto it = age.find(key(p));
      if (it == age.end()) {
        // A player missing after the year change is allowed only from the user's club, or at
        // kFirstRetirementAge or older once the new year is counted.
        EXPECT_TRUE(c == kUserClub || p.age + 1 >= kFirstRetirementAge) << p.name.Str();
        continue;
      }
      EXPECT_EQ(it->second, p.age + 1) << p.name.Str();
      ++kept;
    }
    EXPECT_GT(kept, 0);
  }
  // The free-agent pool ends at or above every group's cap.
  const GroupCounts counts = CountFreeAgentsByGroup(*pool);
  for (int g = 0; g < kPositionGroups; ++g) {
    EXPECT_GE(counts[static_cast<size_t>(g)], kFreeAgentGroupCaps[static_cast<size_t>(g)]) << g;
  }
  // The draft pool must have been replaced, and every one of its slots must hold a player.
  EXPECT_NE(std::memcmp(draft.get(), draft_before.get(), sizeof(PlayerPoolFile)), 0);
  for (const PlayerRecord& p : *draft) EXPECT_FALSE(p.IsEmpty());
  std::vector<uint8_t> srt;
  ASSERT_TRUE(ReadWholeFile(ResolveGamePath(g_league.block.Path(LeaguePath::kSrt)), srt));
  // The year change zeroes the whole tally file.
  EXPECT_EQ(srt, std::vector<uint8_t>(kPlayCallTallyFileSize, 0));
}

// Makes each of four files (team, free-agent, draft and tally) fail at its replace step in turn.
// All ten files must still match the snapshot taken once at the start, so no Restore is needed
// between cases.
TEST_F(SeasonTurnoverTest, FailedYearChangeLeavesEveryFileAsItWas) {
  const auto files = Snapshot();
  for (LeaguePath which : {LeaguePath::kTms, LeaguePath::kFap, LeaguePath::kDp0, LeaguePath::kSrt}) {
    const auto target = ResolveGamePath(g_league.block.Path(which));
    SCOPED_TRACE(target.string());
    SetAtomicWriteHook([target](const std::filesystem::path& p, const char* step) {
      return !(p == target && std::string(step) == "replace");
    });
    std::string error;
    EXPECT_FALSE(SeasonUpkeep().NewYearFiles(&error));
    SetAtomicWriteHook(nullptr);
    EXPECT_EQ(Snapshot(), files);
  }
}

}  // namespace
}  // namespace hm
