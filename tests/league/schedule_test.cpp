/*
 * Tests Schedule against the working .SCH file that the ScheduleTest fixture points the league at.
 * The tests cover the division and conference tables, how results are booked into games and
 * standings tables, and the division sort once a week is complete. They also cover the finders
 * that fill g_league.schedule.sides, the refusal of bad results and damaged files, byte-preserving
 * saves, and building the file from the schedule.qgl template. Each test first writes bytes with
 * WriteSchedule or WriteBytes, then acts through a Schedule and mostly checks through a fresh
 * Loaded() or FileBytes(), so results are read back from disk.
 */
#include "league/schedule.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "league/schedule_file.h"
#include "tests/league/schedule_fixture.h"

namespace hm {
namespace {

// Clubs by division: 0: 1 9 14 17 19; 1: 3 4 11 22 29; 2: 6 10 12 23 24;
// 3: 5 18 20 21 27; 4: 2 7 8 15 26; 5: 0 13 16 25 28.

TEST(ScheduleLayoutTest, LineupsAndConferencesFollowTheDivisionTable) {
  // The line-up array lists clubs five per division in division order, so entries 0 to 4 are
  // division 0 and entries 5 to 9 are division 1.
  std::array<uint8_t, kClubCount> lineups = DivisionLineupsByClub();
  const std::array<uint8_t, kClubCount> expected = {1, 9,  14, 17, 19, 3, 4,  11, 22, 29,
                                                    6, 10, 12, 23, 24, 5, 18, 20, 21, 27,
                                                    2, 7,  8,  15, 26, 0, 13, 16, 25, 28};
  EXPECT_EQ(lineups, expected);
  EXPECT_TRUE(Schedule::SameDivision(1, 19));
  EXPECT_FALSE(Schedule::SameDivision(1, 3));
  EXPECT_TRUE(Schedule::SameConference(1, 24));
  EXPECT_TRUE(Schedule::SameConference(5, 28));
  EXPECT_FALSE(Schedule::SameConference(24, 5));
  // kScheduleNoClub belongs to no division or conference, not even its own.
  EXPECT_FALSE(Schedule::SameConference(1, kScheduleNoClub));
  EXPECT_FALSE(Schedule::SameDivision(kScheduleNoClub, kScheduleNoClub));
}

// Each result goes into its own week's table, in the right columns whichever
// club comes first, and a level game is a home win.
TEST_F(ScheduleTest, StoresResultsAndBooksThemInTheWeeksTable) {
  // Each case is one game as scheduled and the order in which RecordResult is given its clubs.
  // Clubs 5 and 6 sit in divisions 3 and 2, so their game counts as neither a division game nor a
  // conference game.
  struct Case {
    const char* name;
    Result game;          // visitor at home, as scheduled
    int a, score_a, b, score_b;  // as passed, either club first
    int winner, loser;
    bool division, conference;
  };
  const std::vector<Case> cases = {
      {"visitor wins", {3, 0, 14, 0}, 3, 24, 14, 10, 3, 14, false, true},
      {"home club passed first", {9, 0, 1, 0}, 1, 31, 9, 7, 1, 9, true, true},
      {"level game, visitor first", {17, 0, 19, 0}, 17, 17, 19, 17, 19, 17, true, true},
      {"level game, home first", {5, 0, 6, 0}, 6, 20, 5, 20, 6, 5, false, false},
  };
  // Week 0 is the pre-season; the same games again make weeks 1 to 4.
  std::vector<std::vector<ScheduleGame>> weeks;
  // Week 0 holds all four games as the pre-season. Weeks 1 to 4 each repeat one of them, so
  // SmallSchedule(1, weeks) yields one pre-season week and four regular weeks.
  std::vector<ScheduleGame> preseason;
  for (const Case& c : cases) preseason.push_back(OpenGame(c.game.visitor, c.game.home));
  weeks.push_back(preseason);
  for (const Case& c : cases) weeks.push_back({OpenGame(c.game.visitor, c.game.home)});
  WriteSchedule(SmallSchedule(1, weeks));

  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // The offset of 1 skips the pre-season week.
    const int week = static_cast<int>(i) + 1;
    std::string error;
    ASSERT_TRUE(Schedule().RecordResult(c.a, c.score_a, c.b, c.score_b, week, &error)) << error;
    Schedule s = Loaded();
    ScheduleGame g = s.Game(week, 0);
    EXPECT_TRUE(g.Played());
    EXPECT_EQ(g.visitor, c.game.visitor);
    // Scores land by club, not by argument order. In the second case club 1 is passed first with
    // 31, and club 1 is home, so home_score is 31 and visitor 9 gets 7.
    EXPECT_EQ(g.visitor_score, c.a == c.game.visitor ? c.score_a : c.score_b);
    EXPECT_EQ(g.home_score, c.a == c.game.home ? c.score_a : c.score_b);
    TeamStanding w = s.RegularStanding(c.winner);
    TeamStanding l = s.RegularStanding(c.loser);
    EXPECT_EQ(w.wins, 1);
    EXPECT_EQ(l.losses, 1);
    // Every case uses clubs with no other regular game, so the winner has no losses and the loser
    // no wins.
    EXPECT_EQ(w.losses + l.wins, 0);
    EXPECT_EQ(w.division_wins, c.division ? 1 : 0);
    EXPECT_EQ(l.division_losses, c.division ? 1 : 0);
    EXPECT_EQ(w.conference_wins, c.conference ? 1 : 0);
    EXPECT_EQ(l.conference_losses, c.conference ? 1 : 0);
    EXPECT_EQ(s.PreseasonStanding(c.winner).wins, 0) << "a regular week leaves the pre-season table";
  }

  // The pre-season week goes into the pre-season table only.
  Record({3, 10, 14, 3}, 0);
  // Club 3 beat 14 in the pre-season, while its regular win comes from week 1.
  Schedule s = Loaded();
  EXPECT_EQ(s.PreseasonStanding(3).wins, 1);
  EXPECT_EQ(s.PreseasonStanding(14).losses, 1);
  EXPECT_EQ(s.RegularStanding(3).wins, 1) << "from its regular-season game only";
}

TEST_F(ScheduleTest, CompleteWeekSortsTheDivisionsByWins) {
  // Division 0 (1 9 14 17 19): 17 and 19 win in week 0, 19 again in week 1.
  WriteSchedule(SmallSchedule(0, {{OpenGame(1, 17), OpenGame(9, 19), OpenGame(3, 4)},
                                  {OpenGame(14, 19)}}));
  // Week 0 holds three games, and the division sort waits until all three are played.
  Record({1, 3, 17, 10}, 0);
  Record({9, 0, 19, 7}, 0);
  EXPECT_EQ(Loaded().LineupClub(0, 0), 1) << "not sorted before the week is complete";
  Record({3, 7, 4, 0}, 0);
  Schedule s = Loaded();
  std::vector<int> order;
  for (int p = 0; p < 5; ++p) order.push_back(s.LineupClub(0, p));
  // After week 0, clubs 17 and 19 each have one win and the rest none. 17 stays ahead of 19
  // because it came first before the sort, and 1, 9, 14 keep their order.
  EXPECT_EQ(order, (std::vector<int>{17, 19, 1, 9, 14})) << "equal wins keep their order";
  EXPECT_EQ(s.LineupClub(1, 0), 3);
}

TEST_F(ScheduleTest, FindersFillTheMatchSides) {
  WriteSchedule(SmallSchedule(0, {{OpenGame(3, 14), OpenGame(5, 1)}, {OpenGame(9, 3)}}));
  // The name file holds NUL-terminated names by club number for clubs 0 to 3 only, so higher clubs
  // get an empty name.
  std::ofstream(Data() / "teamnamp.gpk", std::ios::binary)
      .write("Zero\0One\0Two\0Three\0", 19);
  ScheduleState& state = g_league.schedule;
  Schedule s;

  // Club 1 is home against 5 in week 0. sides[0] takes the visitor and sides[1] the home club,
  // each with its name.
  EXPECT_EQ(s.FindTeamGame(1, 0), Schedule::kOpenGame);
  EXPECT_EQ(state.sides[0].club, 5);
  EXPECT_EQ(state.sides[1].club, 1);
  EXPECT_EQ(state.sides[0].name.Str(), "") << "club 5 has no name in the file";
  EXPECT_EQ(state.sides[1].name.Str(), "One");

  Record({5, 3, 1, 10}, 0);
  // A played game is no open game, yet its sides are still filled.
  EXPECT_EQ(s.FindTeamGame(5, 0), Schedule::kNoOpenGame) << "played";
  EXPECT_EQ(state.sides[0].club, 5);
  EXPECT_EQ(state.sides[1].club, 1);

  EXPECT_EQ(s.FindTeamGame(20, 0), Schedule::kNoOpenGame) << "no game that week";
  // A week without a game for the club clears both sides to kNoClub.
  EXPECT_EQ(state.sides[0].club, kNoClub);
  EXPECT_EQ(state.sides[1].club, kNoClub);

  state.sides[0].club = 7;
  // A week past the schedule returns kBeyondSchedule and leaves the sides untouched, unlike a week
  // that merely has no game.
  EXPECT_EQ(s.FindTeamGame(1, 40), Schedule::kBeyondSchedule);
  EXPECT_EQ(state.sides[0].club, 7) << "beyond the list the sides stay";

  // A game day walks every open game until none is left.
  EXPECT_EQ(s.FindNextOpenGame(0), 0);
  // With 5 at 1 already played, the next open game in week 0 is index 0, club 3 at 14. Club 14 has
  // no name in the file.
  EXPECT_EQ(state.sides[0].club, 3);
  EXPECT_EQ(state.sides[1].name.Str(), "");
  EXPECT_EQ(state.sides[0].name.Str(), "Three");
  Record({3, 0, 14, 0}, 0);
  EXPECT_EQ(s.FindNextOpenGame(0), Schedule::kNoOpenGame);
  EXPECT_EQ(state.sides[0].club, kNoClub);
  // Past the schedule, FindNextOpenGame answers kNoOpenGame rather than kBeyondSchedule.
  EXPECT_EQ(s.FindNextOpenGame(40), Schedule::kNoOpenGame);
}

// Unpaired playoff games hold no club, so nobody's search finds them.
TEST_F(ScheduleTest, UnpairedPlayoffGamesAreNobodysGames) {
  // With one regular week and no pre-season, weeks 1 to 4 are the playoff placeholders, so the
  // wild card week is 1 and the final is week 4.
  WriteSchedule(SmallSchedule(0, {{OpenGame(3, 14)}}));
  const int wild_card = 1;
  Schedule s;
  for (int week = wild_card; week < wild_card + 4; ++week) {
    EXPECT_EQ(s.FindTeamGame(0, week), Schedule::kNoOpenGame) << week;
    EXPECT_EQ(g_league.schedule.sides[0].club, kNoClub);
    EXPECT_EQ(s.FindNextOpenGame(week), Schedule::kNoOpenGame) << week;
  }
  std::string error;
  // Even a refused result loads the file, which sets wild_card_week and final_week in the shared
  // schedule state.
  EXPECT_FALSE(s.RecordResult(0, 7, 1, 3, wild_card, &error));
  EXPECT_EQ(g_league.schedule.wild_card_week, wild_card);
  EXPECT_EQ(g_league.schedule.final_week, wild_card + 3);
}

TEST_F(ScheduleTest, RefusesResultsThatFitNoOpenGame) {
  WriteSchedule(SmallSchedule(0, {{OpenGame(3, 14), OpenGame(9, 1)}, {OpenGame(3, 9)}}));
  // This result plays 9 at 1, so the already-played case below finds that game played.
  Record({9, 3, 1, 0}, 0);
  const std::vector<uint8_t> before = FileBytes();
  struct Case {
    const char* name;
    int a, score_a, b, score_b, week;
    const char* why;
  };
  // Every refusal must name its reason fragment and the file, and leave the file byte for byte as
  // it was. Scores run 0 to 250, and 249 names no club.
  const std::vector<Case> cases = {
      {"wrong opponent", 3, 10, 1, 7, 0, "the game that week is club 3 at club 14"},
      {"same club twice", 3, 10, 3, 7, 0, "the game that week"},
      {"already played", 1, 10, 9, 7, 0, "already played"},
      {"no game that week", 20, 10, 21, 7, 0, "club 20 has no game"},
      {"not a club", 249, 10, 3, 7, 0, "has no game"},
      {"beyond the list", 3, 10, 14, 7, 9, "beyond the schedule"},
      {"score too high", 3, 251, 14, 7, 0, "outside 0..250"},
      {"negative score", 3, 10, 14, -1, 0, "outside 0..250"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(Schedule().RecordResult(c.a, c.score_a, c.b, c.score_b, c.week, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_NE(error.find("TMP_LGE.SCH"), std::string::npos) << error;
    EXPECT_EQ(FileBytes(), before);
  }
}

// A file cut short anywhere, or damaged where the schedule would look, is
// refused with a message naming it; nothing is read past its end and the
// file is left alone.
TEST_F(ScheduleTest, RefusesTruncatedAndMalformedFiles) {
  const ScheduleLayout base = SmallSchedule(1, {{OpenGame(3, 14)}, {OpenGame(9, 1), OpenGame(4, 5)}});
  const std::vector<uint8_t> good = EncodeScheduleFile(base);
  // The header is 7 bytes, and the game list starts kGameListOffset bytes after it.
  const size_t list = 7 + kGameListOffset;
  // The seed list is the kClubCount bytes ending two bytes before the end of the file.
  const size_t seeds = good.size() - 2 - kClubCount;  // right after the 0xFD

  using Edit = std::function<void(std::vector<uint8_t>&)>;
  // The cut helper truncates, set overwrites one byte, and the layout helper re-encodes an edited
  // copy of base. That way, structural faults arrive as well-formed encodings and are caught by
  // the content checks.
  auto cut = [](size_t n) { return Edit([n](std::vector<uint8_t>& b) { b.resize(n); }); };
  auto set = [](size_t at, uint8_t v) { return Edit([at, v](std::vector<uint8_t>& b) { b[at] = v; }); };
  auto layout = [](std::function<void(ScheduleLayout&)> f, const ScheduleLayout& from) {
    return Edit([f, from](std::vector<uint8_t>& b) {
      ScheduleLayout l = from;
      f(l);
      b = EncodeScheduleFile(l);
    });
  };
  struct Case {
    const char* name;
    Edit edit;
    const char* why;
  };
  // Header byte 1 is read as the club count and byte 6 as the number of regular weeks. Base has
  // one pre-season week, one regular week and four playoff weeks, six in all, so dropping one
  // leaves 5, and week 3 loses one of its four games.
  const std::vector<Case> cases = {
      {"empty", cut(0), "too short for its header"},
      {"header only", cut(7), "before its end marker"},
      {"inside the line-ups", cut(7 + 20), "before its end marker"},
      {"inside the tables", cut(7 + 200), "before its end marker"},
      {"inside the game list", cut(list + 7), "before its end marker"},
      {"before the list end", cut(seeds - 1), "before its end marker"},
      {"inside the seed list", cut(seeds + 10), "before its end marker"},
      {"without its last byte", cut(good.size() - 1), "before its end marker"},
      {"end marker inside the tables", set(7 + 100, kScheduleEnd), "inside its standings tables"},
      {"end marker inside a game", set(list + 2, kScheduleEnd), "inside its game list"},
      {"end marker in the seed list", set(seeds + 3, kScheduleEnd), "inside its seed list"},
      {"too many clubs", set(1, 31), "31 clubs"},
      {"no regular week", set(6, 0), "no regular-season week"},
      {"game with club 40", set(list + 3, 40), "names club 40"},
      {"game with state 2", set(list, 2), "has state 2"},
      {"score that is a marker", set(list + 2, kWeekEnd), "score above 250"},
      {"club twice in the line-ups", set(7 + 1, 1), "every club once"},
      {"club in another division", layout([](ScheduleLayout& l) { std::swap(l.lineups[0], l.lineups[5]); }, base),
       "not its own"},
      {"club against itself", layout([](ScheduleLayout& l) { l.weeks[0][0].home = 3; }, base), "against itself"},
      {"half a seed list", set(seeds + 1, 7), "seed list"},
      {"no marker after the seeds", set(seeds + kClubCount, 0), "not followed by its end marker"},
      {"too few weeks", layout([](ScheduleLayout& l) { l.weeks.pop_back(); }, base),
       "holds 5 weeks, expected 6"},
      {"playoff week short of games",
       layout([](ScheduleLayout& l) { l.weeks[3].pop_back(); }, base), "playoff week 3 holds 3 games, expected 4"},
      {"games after the last week end",
       Edit([seeds](std::vector<uint8_t>& b) { b.erase(b.begin() + static_cast<long>(seeds) - 2); }),
       "ends inside a week"},
      {"body over 3,000 bytes",
       Edit([](std::vector<uint8_t>& b) { b.insert(b.end() - 1, 3000, 0); }), "within 3000 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = good;
    c.edit(bytes);
    WriteBytes(bytes);
    Schedule s;
    std::string error;
    EXPECT_FALSE(s.Load(&error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_NE(error.find("TMP_LGE.SCH"), std::string::npos) << error;

    // A finder on a refused file must still clear sides[0] and report the reason through the log,
    // since it has no error string.
    g_league.schedule.sides[0].club = 3;
    log_.clear();
    EXPECT_EQ(s.FindTeamGame(3, 1), Schedule::kNoOpenGame);
    EXPECT_EQ(g_league.schedule.sides[0].club, kNoClub);
    EXPECT_NE(log_.find(c.why), std::string::npos) << "a finder's caller sees no message: " << log_;
    // RecordResult must refuse as well, without rewriting the damaged bytes.
    EXPECT_FALSE(s.RecordResult(9, 3, 1, 0, 1, &error));
    EXPECT_EQ(FileBytes(), bytes) << "a refused file is left as it was";
  }

  // Bytes after the end marker are not part of the schedule.
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0x42);
  WriteBytes(trailing);
  Record({9, 3, 1, 0}, 1);
  // Saving after a result drops the trailing byte, so the file shrinks back to the encoded size.
  EXPECT_EQ(FileBytes().size(), good.size());
}

TEST_F(ScheduleTest, SavesBackEveryByteItDoesNotChange) {
  ScheduleLayout layout = SmallSchedule(0, {{OpenGame(3, 14)}, {OpenGame(14, 3)}});
  // The header fields flag and kept carry arbitrary values that must come back unchanged.
  layout.header.flag = 7;
  layout.header.kept = 9;
  std::vector<uint8_t> bytes = EncodeScheduleFile(layout);
  // Bytes between the seed list's marker and the end are kept as they are.
  bytes.insert(bytes.end() - 1, {0xFB, 1, 2, 0xFD});
  WriteBytes(bytes);
  Record({3, 10, 14, 7}, 0);
  std::vector<uint8_t> after = FileBytes();
  ASSERT_EQ(after.size(), bytes.size());
  size_t game = 7 + kGameListOffset;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Recording 3 at 14 may touch only the game's 5 bytes and the regular standings table. Every
    // other byte, including the inserted ones, must be identical.
    bool changed_field = (i >= game && i < game + 5) ||  // the game
                         (i >= 7 + kRegularTableOffset && i < 7 + kPreseasonTableOffset);
    if (!changed_field) {
      EXPECT_EQ(after[i], bytes[i]) << "byte " << i;
    }
  }
}

TEST_F(ScheduleTest, CreatesTheLeagueScheduleFromTheTemplate) {
  ScheduleTemplate t;
  WeekRow row;
  // The single week row lists clubs 0 to 29 once each, in order.
  for (int i = 0; i < kClubCount; ++i) row[i] = static_cast<uint8_t>(i);
  t.rows = {row};
  t.image = EncodeScheduleFile(SmallSchedule(0, {{OpenGame(3, 14)}, {OpenGame(14, 3)}}));
  auto put_template = [this](const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(WriteFileAtomic(Data() / "schedule.qgl", bytes));
  };
  put_template(EncodeScheduleTemplate(t));
  std::string error;
  ASSERT_TRUE(Schedule().CreateScheduleFile(&error)) << error;
  // CreateScheduleFile writes the template's image as the .SCH file unchanged. Week 1 of that
  // image is its one-game regular week.
  EXPECT_EQ(FileBytes(), t.image);
  EXPECT_EQ(Loaded().GameCount(1), 1);

  // A damaged template makes nothing and leaves the old schedule alone.
  std::vector<uint8_t> repeated = EncodeScheduleTemplate(t);
  // The row starts the template, so setting byte 1 to 0 names club 0 twice in week row 0.
  repeated[1] = 0;
  ScheduleTemplate too_few = t;
  // The image has three empty regular weeks against one week row.
  too_few.image = EncodeScheduleFile(SmallSchedule(0, {{}, {}, {}}));
  std::vector<uint8_t> cut = EncodeScheduleTemplate(t);
  cut.resize(cut.size() - 40);
  const std::vector<std::pair<std::vector<uint8_t>, std::string>> damaged = {
      {std::vector<uint8_t>(row.begin(), row.end()), "no separator"},
      {std::vector<uint8_t>(40, 1), "no separator"},
      {repeated, "week row 0"},
      {EncodeScheduleTemplate(too_few), "holds 1 week rows, expected at least 2"},
      {cut, "before its end marker"},
  };
  for (const auto& [bytes, why] : damaged) {
    put_template(bytes);
    EXPECT_FALSE(Schedule().CreateScheduleFile(&error));
    EXPECT_NE(error.find(why), std::string::npos) << error;
    EXPECT_NE(error.find("SCHEDULE.QGL"), std::string::npos) << error;
    // Each damaged template fails with its reason and the file's name, and the schedule written
    // earlier stays as it was.
    EXPECT_EQ(FileBytes(), t.image);
  }
  std::filesystem::remove(Data() / "schedule.qgl");
  // A missing template also fails, naming the file.
  EXPECT_FALSE(Schedule().CreateScheduleFile(&error));
  EXPECT_NE(error.find("SCHEDULE.QGL"), std::string::npos) << error;
}

}  // namespace
}  // namespace hm
