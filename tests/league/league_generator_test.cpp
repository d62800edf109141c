/*
 * Tests the league generator: salary tiers, reading a text roster into a ranked and priced team,
 * the payroll floor, coach and general-manager creation by team level, payroll fitting for a
 * custom roster, and writing small league files to the paths held in the league block. The fixture
 * seeds both random sources with 7 so every draw repeats from run to run. It also fills the team
 * record with 0xFF bytes, so any field the generator leaves unset holds that pattern rather than
 * zero. File tests build on GameRootTest, which supplies the data directory that Data() names.
 */
#include "league/league_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "framework/random.h"
#include "framework/atomic_file.h"
#include "league/record_file.h"
#include "league/roster_text.h"
#include "league/surname_table.h"
#include "tests/league/game_root_fixture.h"

namespace hm {
namespace {

// A roster-text line for a player of `pos` whose every rating is `rating`.
RosterTextLine Line(int pos, int num, int rating) {
  // The name carries the number, so each line in a club gets a distinct name.
  RosterTextLine line;
  line.name = "A.TEST" + std::to_string(num);
  line.fields[kColNum] = num;
  line.fields[kColPos] = pos;
  line.fields[kColAge] = 26;
  line.fields[kColHeight] = 10;
  line.fields[kColWeight] = 60;
  line.fields[kColPro] = 3;
  line.fields[kColCollege] = 12;
  // Every rating column from kColIq through kColPBlock gets the same value, so any rating read
  // back from the record traces to `rating`.
  for (int c = kColIq; c <= kColPBlock; ++c) line.fields[static_cast<size_t>(c)] = rating;
  return line;
}

// 53 players of one position, ratings rising with the line.
std::vector<RosterTextLine> OnePositionClub(int pos) {
  std::vector<RosterTextLine> lines;
  // With 53 players, the ratings run from 40 for the first line up to 92 for the last.
  for (int i = 0; i < kRosterTextPlayers; ++i) lines.push_back(Line(pos, i + 1, 40 + i));
  return lines;
}

// Sums the first `count` salaries in an int, so a 53-player payroll cannot wrap the way a 16-bit
// sum would.
int Payroll(const TeamRecord& team, int count) {
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += team.players[i].salary;
  return sum;
}

class LeagueGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both random sources are seeded, because salary draws and other generator draws may use
    // either one.
    GameRand().Seed(7);
    SetRandomSeed(7);
    generator_.levels = kDefaultTeamLevels;
    team_ = std::make_unique<TeamRecord>();
    // Every byte of the record starts as 0xFF, so a zero the test expects must have been written
    // by the code under test.
    std::memset(static_cast<void*>(team_.get()), 0xFF, sizeof(TeamRecord));
  }
  LeagueGenerator generator_;
  std::unique_ptr<TeamRecord> team_;
};

TEST_F(LeagueGeneratorTest, SalaryTiersByLeagueKind) {
  struct Case {
    PositionGroup group;
    int rank;
    bool default_league;
    int low;
    int high;  // inclusive
  };
  const Case cases[] = {
      {PositionGroup::kQB, 0, false, 1852, 3126},
      {PositionGroup::kQB, 3, false, 800, 1851},
      {PositionGroup::kQB, 9, false, 500, 799},
      {PositionGroup::kQB, 10, false, 170, 509},
      {PositionGroup::kQB, 6, true, 1852 * 14 / 10, 3126 * 14 / 10},
      {PositionGroup::kQB, 24, true, 500 * 14 / 10, 799 * 14 / 10},
      {PositionGroup::kK, 4, false, 500, 1056},
      {PositionGroup::kP, 0, false, 170, 525},
      {PositionGroup::kP, 30, true, 238, 735},
      {PositionGroup::kCB, 13, true, 540 * 14 / 10, 1368 * 14 / 10},
  };
  for (const Case& c : cases) {
    // Two hundred draws per case cover the spread of the random salary within each tier.
    for (int draw = 0; draw < 200; ++draw) {
      int s = ComputeGeneratedSalary(static_cast<int>(c.group), c.rank, c.default_league);
      ASSERT_GE(s, c.low) << static_cast<int>(c.group) << " rank " << c.rank;
      ASSERT_LE(s, c.high) << static_cast<int>(c.group) << " rank " << c.rank;
    }
  }
  // Group 15 has no price, so it returns 0, and comparing the generator state before and after
  // proves it consumed no draw.
  uint32_t before = GameRand().State();
  EXPECT_EQ(ComputeGeneratedSalary(15, 0, true), 0);
  EXPECT_EQ(GameRand().State(), before) << "an unpriced group draws nothing";
}

TEST_F(LeagueGeneratorTest, TextRosterIsRankedPricedAndPuntersCanKick) {
  std::vector<RosterTextLine> lines = OnePositionClub(40);  // receivers
  // The first line is swapped for a punter whose text LEGSTR is 70. The test expects the stored
  // leg strength to be 79, with face 0x8000 and health 100.
  lines[0] = Line(140, 99, 70);                             // a punter with LEGSTR 70
  generator_.ReadTextRoster(0, lines, *team_);

  const TeamRecord& t = *team_;
  // Players must leave ReadTextRoster ordered so that RosterSortKey never rises from one rank to
  // the next.
  for (int i = 0; i + 1 < kRosterTextPlayers; ++i) {
    EXPECT_GE(RosterSortKey(t.players[i]), RosterSortKey(t.players[i + 1])) << i;
  }
  auto punter = std::find_if(std::begin(t.players), std::end(t.players),
                             [](const PlayerRecord& p) { return p.pos == 140; });
  ASSERT_NE(punter, std::end(t.players));
  EXPECT_EQ(punter->RatingByte(Rating::kLegStr), 79);
  EXPECT_EQ(punter->face, 0x8000);
  EXPECT_EQ(punter->health, 100);

  for (int rank = 0; rank < kRosterTextPlayers; ++rank) {
    const PlayerRecord& p = t.players[rank];
    EXPECT_GE(p.pot, -10);
    EXPECT_LE(p.pot, 30);
    // Ranks 36 and below get a single-year contract with nothing counted. The first 36 ranks get 1
    // to 5 years, with fewer years counted than signed.
    if (rank >= 36) {
      EXPECT_EQ(p.contract_years, 1);
      EXPECT_EQ(p.contract_counted, 0);
    } else {
      EXPECT_GE(p.contract_years, 1);
      EXPECT_LE(p.contract_years, 5);
      EXPECT_LT(p.contract_counted, p.contract_years);
    }
  }
  // Receivers and a punter are cheap: this club is lifted to the floor.
  EXPECT_GE(Payroll(t, kRosterTextPlayers), kDefaultPayrollFloor - 40);
  EXPECT_LE(Payroll(t, kRosterTextPlayers), kDefaultPayrollFloor + 300);
}

TEST_F(LeagueGeneratorTest, AWellPaidClubGetsNoFloor) {
  // Quarterback tiers reach 3126, so this club is already above the floor. Ranks 36 to 39 stay at
  // kMinimumSalary, showing no raise was spread over them.
  generator_.ReadTextRoster(0, OnePositionClub(0), *team_);  // 53 quarterbacks
  ASSERT_GE(Payroll(*team_, kRosterTextPlayers), kDefaultPayrollFloor);
  for (int rank = 36; rank < 40; ++rank) EXPECT_EQ(team_->players[rank].salary, kMinimumSalary);
}

TEST_F(LeagueGeneratorTest, PayrollFloorSumsInThirtyTwoBits) {
  // 53 players at 1,300 thousand: 68,900 in all, which 16 bits would see as
  // 3,364 and lift by about 37,600.
  for (int i = 0; i < kRosterTextPlayers; ++i) team_->players[i].salary = 1300;
  // 53 × 1300 = 68,900 is already above the floor, so every salary must stay as it was.
  RaiseToPayrollFloor(*team_, kRosterTextPlayers);
  EXPECT_EQ(Payroll(*team_, kRosterTextPlayers), 53 * 1300);

  // At 53 × 500 = 26,500 the club is below the floor and must be raised into the same band as a
  // generated club.
  for (int i = 0; i < kRosterTextPlayers; ++i) team_->players[i].salary = 500;  // 26,500
  RaiseToPayrollFloor(*team_, kRosterTextPlayers);
  int raised = Payroll(*team_, kRosterTextPlayers);
  EXPECT_GE(raised, kDefaultPayrollFloor - 40);
  EXPECT_LE(raised, kDefaultPayrollFloor + 300);
  EXPECT_EQ(team_->players[40].salary, 500) << "only the 40 best share the raise";
}

// Each level from 1 to 5 runs 50 times, so every random field is checked over many draws.
TEST_F(LeagueGeneratorTest, CoachesShowTheirStyleAndAreHiredByLevel) {
  for (int level = 1; level <= 5; ++level) {
    for (int run = 0; run < 50; ++run) {
      CoachRecord offense{}, defense{};
      offense.side = 0;
      // Offensive style 18 is expected to yield a 40/60 run/pass split with no aggression, and
      // defensive style 4 an aggression of 4 with no run share.
      offense.style = 18;
      defense.side = 1;
      defense.style = 4;
      generator_.MakeCoach(offense, level);
      generator_.MakeCoach(defense, level);

      EXPECT_EQ(offense.run_share, 40);
      EXPECT_EQ(offense.pass_share, 60);
      EXPECT_EQ(offense.aggression, 0);
      EXPECT_EQ(defense.run_share, 0);
      EXPECT_EQ(defense.aggression, 4);
      for (const CoachRecord* c : {&offense, &defense}) {
        EXPECT_EQ(c->employed, 1);
        EXPECT_GE(c->contract_years, 1);
        EXPECT_LE(c->contract_counted, c->contract_years);
        EXPECT_GE(c->pay_grade, 20);
        EXPECT_LE(c->pay_grade, 100);
        EXPECT_GE(c->initial, 1);
        EXPECT_LE(c->initial, 25);
        int games1 = c->wins1 + c->losses1;
        // Level 5 coaches have no games in the first record, while every other level has some. The
        // second record always totals a multiple of ten games.
        if (level == 5) {
          EXPECT_EQ(games1, 0);
        } else {
          EXPECT_GT(games1, 0);
        }
        if (level == 1) {
          EXPECT_GE(c->rating, 60);
        }
        EXPECT_EQ((c->wins2 + c->losses2) % 10, 0);
      }
    }
  }
}

TEST_F(LeagueGeneratorTest, GeneralManagersByLevel) {
  SurnameList surnames;  // no file: empty surnames, the names keep their initials
  // Club 5 is the user's club: it gets the given name and a salary of 0.
  GMFile gms = generator_.MakeGMFile(surnames, 5, "MY NAME");
  EXPECT_EQ(gms[5].name.Str(), "MY NAME");
  EXPECT_EQ(gms[5].salary, 0);
  for (int club = 0; club < kClubCount; ++club) {
    if (club == 5) continue;
    const int level = kDefaultTeamLevels[static_cast<size_t>(club)];
    // Salary bounds are indexed by team level 1 to 5, with index 0 unused. A level-1 club pays its
    // manager 750 to 2000.
    const int low[] = {0, 750, 500, 400, 300, 200};
    const int high[] = {0, 2000, 1000, 700, 500, 400};
    EXPECT_GE(gms[static_cast<size_t>(club)].salary, low[level]) << club;
    EXPECT_LE(gms[static_cast<size_t>(club)].salary, high[level]) << club;
    std::string name = gms[static_cast<size_t>(club)].name.Str();
    // With no surnames, each name is just an initial and a dot, and the initial is never one of I,
    // Q, U, V, X, Y or Z.
    ASSERT_EQ(name.size(), 2u);
    EXPECT_EQ(name[1], '.');
    EXPECT_EQ(std::string("IQUVXYZ").find(name[0]), std::string::npos) << name;
  }
}

// A custom club's 50 places as the bins lay them out: 25 offensive and 25
// defensive positions.
void BinLikeRoster(TeamRecord& team) {
  // Places 0–24 take offensive positions and places 25–49 defensive ones, with kickers and punters
  // at the ends of each half.
  const int offense[25] = {0, 1, 2, 10, 11, 12, 20, 21, 30, 31, 32, 40, 41, 42, 43, 44, 50, 51, 52, 53, 54, 55, 56, 130, 131};
  const int defense[25] = {60, 61, 62, 63, 70, 71, 72, 73, 80, 81, 82, 90, 91, 92, 93, 100, 101, 110, 111, 120, 121, 122, 123, 140, 141};
  for (int i = 0; i < 25; ++i) {
    team.players[i].pos = static_cast<uint8_t>(offense[i]);
    team.players[i + 25].pos = static_cast<uint8_t>(defense[i]);
  }
}

TEST_F(LeagueGeneratorTest, FittedSalariesNeverFallBelowTheMinimum) {
  BinLikeRoster(*team_);
  int lowest = 1 << 30;
  // Across 300 seeds and four splits of 10 between the two FitPayroll arguments, the lowest of the
  // 50 salaries is tracked.
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    for (int row : {0, 3, 6, 10}) {
      GameRand().Seed(seed);
      generator_.FitPayroll(*team_, row, 10 - row);
      for (int q = 0; q < 50; ++q) lowest = std::min<int>(lowest, team_->players[q].salary);
    }
  }
  EXPECT_GE(lowest, kMinimumSalary);
}

class LeagueGeneratorFilesTest : public GameRootTest {};

TEST_F(LeagueGeneratorFilesTest, WritesTheSmallFilesWhereThePathBuffersPoint) {
  LeagueGenerator generator;
  generator.levels = kDefaultTeamLevels;
  std::string error;
  // Before any path is set, both creators fail, and the draft-order error says the path is empty.
  EXPECT_FALSE(generator.CreateDraftOrder(&error));
  EXPECT_NE(error.find("path is empty"), std::string::npos);
  EXPECT_FALSE(generator.CreateGMFile(&error));

  // A surname file is written first, so manager names can draw surnames from the list.
  ASSERT_TRUE(WriteFileAtomic(Data() / "playrnam.gpk", EncodeSurnameFile(ShippedSurnames())));
  LeagueBlock& block = g_league.block;
  block.SetPath(LeaguePath::kBase, "game/data/GM1");
  block.SetPath(LeaguePath::kDor, "game/data/GM1.DOR");
  block.SetPath(LeaguePath::kSrt, "game/data/GM1.SRT");
  block.header.user_club = 4;
  block.header.gm_name.SetStr("Q.SETUP");
  ASSERT_TRUE(generator.CreateGMFile(&error)) << error;
  ASSERT_TRUE(generator.CreateDraftOrder(&error)) << error;
  ASSERT_TRUE(generator.CreatePlayCallTallyFile(&error)) << error;

  // CreateGMFile derives the GMD path from the base path by appending ".GMD".
  EXPECT_EQ(block.Path(LeaguePath::kGmd), "game/data/GM1.GMD");
  GMFile managers;
  ASSERT_TRUE(ReadLeagueFile("game/data/GM1.GMD", managers));
  EXPECT_EQ(managers[4].name.Str(), "Q.SETUP");
  // Other clubs' managers carry an initial, a dot and a surname, so their names run longer than
  // three characters.
  EXPECT_NE(managers[5].name.Str().find('.'), std::string::npos);
  EXPECT_GT(managers[5].name.Str().size(), 3u) << "a surname from the list";
  DraftOrder order;
  ASSERT_TRUE(ReadLeagueFile("game/data/GM1.DOR", order));
  const DraftOrder first = FirstDraftOrder();
  // The draft-order file must match FirstDraftOrder byte for byte.
  EXPECT_EQ(std::memcmp(&order, &first, sizeof order), 0);
  std::vector<uint8_t> tallies;
  // The tally file lands in the data directory at the SRT path and holds kPlayCallTallyFileSize
  // zero bytes.
  ASSERT_TRUE(ReadWholeFile(Data() / "GM1.SRT", tallies));
  EXPECT_EQ(tallies, std::vector<uint8_t>(kPlayCallTallyFileSize, 0));
}

}  // namespace
}  // namespace hm
