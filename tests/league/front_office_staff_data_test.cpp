/*
 * Tests FrontOfficeStaffData against league files that the fixture writes byte for byte into a
 * temporary game root. The files cover coach and administrator candidate pools, the club's two
 * coaches in the team file, the four administrator posts, trainers, scouts and the budget. Every
 * test starts from the same small league and reads results back through ReadLeagueFile and
 * ReadTeamRecord. The calls show an order: a hire or firing works only against the pool currently
 * loaded into the object. The tests check that a change writes the pool, team, administrator and
 * budget files it touches and refreshes the object's lines and copies to match.
 */
#include "league/front_office_staff_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <fstream>
#include <memory>
#include <vector>

#include "league/finance_postings.h"
#include "league/league_file_set.h"
#include "league/person_name.h"
#include "league/record_file.h"
#include "tests/league/game_root_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using ByteVector = std::vector<uint8_t>;

// The user's club; it is both the team file slot filled below and the header's user_club, so
// ReadTeamRecord(kClub) finds the coaches set up here.
constexpr int kClub = 7;

// Copies a record's in-memory bytes, padding included, so each file written here is exactly
// sizeof(T) long, the size the first test checks against kLeagueFileSet.
template <typename T>
ByteVector StaffRecordBytes(const T& record) {
  ByteVector bytes(sizeof(T));
  std::memcpy(bytes.data(), &record, sizeof(T));
  return bytes;
}

// A small league: the user's club with both coaches, a budget, pools of 50
// candidates (the defensive coaches' pool already at 99), three of the four
// administrator posts filled, five trainers, two pro and five college scouts,
// and a surname list "N000" to "N119".
class StaffTest : public GameRootTest {
 protected:
  void SetUp() override {
    GameRootTest::SetUp();
    // Points the league at the temporary TMP_LGE files, so the loads under test read what Put
    // writes.
    g_league.block.SetPath(LeaguePath::kTms, "game/data/TMP_LGE.TMS");
    g_league.block.header.user_club = kClub;

    // Each surname is four characters and a NUL, five bytes per entry; 120 entries give indexes 0
    // to 119, so index 120 in the name test lies past the end.
    ByteVector names;
    for (int i = 0; i < 120; ++i) {
      char name[8];
      std::snprintf(name, sizeof name, "N%03d", i);
      names.insert(names.end(), name, name + 4);
      names.push_back(0);
    }
    PutPath(Data() / "playrnam.gpk", names);

    auto teams = std::make_unique<TeamFile>();
    // Only kClub's entry of the team file is filled; the other clubs keep their defaults.
    TeamRecord& team = (*teams)[kClub];
    // Surname 3 with initial 2 gives "C. N003"; the 10/6 and 30/18/1 records are what yield 62.5%
    // in the list test, and ratings 9/9 set its raise.
    team.offense_coach = Coach(3, 600000, 9, 9);
    team.offense_coach.initial = 2;
    team.offense_coach.employed = 1;
    team.offense_coach.pay_grade = 60;
    team.offense_coach.rating = 70;
    team.offense_coach.philosophy = 1;
    team.offense_coach.run_share = 55;
    team.offense_coach.pass_share = 45;
    team.offense_coach.wins1 = 10;
    team.offense_coach.losses1 = 6;
    team.offense_coach.wins2 = 30;
    team.offense_coach.losses2 = 18;
    team.offense_coach.ties2 = 1;
    // Ratings 5/2 are what the staff meeting test moves to 6/1; with no initial set, the name
    // starts "A.".
    team.defense_coach = Coach(4, 500000, 5, 2);
    team.defense_coach.side = 1;
    team.defense_coach.employed = 1;
    team.defense_coach.pay_grade = 40;
    team.defense_coach.philosophy = 2;
    team.defense_coach.aggression = 4;
    Put("TMS", StaffRecordBytes(*teams));

    // Salaries match the holders set up below; the personnel director post is vacant, so its
    // budget salary stays at its default.
    BudgetRecord budget;
    budget.cash = 9000000;
    budget.offense_coach_salary = 600000;
    budget.defense_coach_salary = 500000;
    budget.equipment_manager_salary = 100000;
    budget.travel_coordinator_salary = 100000;
    budget.orthopedist_salary = 200000;
    budget.trainers = 5;
    budget.pro_scouts = 2;
    budget.college_scouts = 5;
    Put("BUD", StaffRecordBytes(budget));

    // Candidate i has surname i and salary 100,000 + 1,000 × i, so candidate 3 costs 103,000; the
    // defensive pool starts at 99 so firing into it is refused.
    for (int side = 0; side < 2; ++side) {
      CoachPool pool;
      pool.count = side == 0 ? 50 : 99;
      for (int i = 0; i < pool.count; ++i) {
        pool.coaches[i] = Coach(static_cast<uint8_t>(i), 100000 + i * 1000, 5, 5);
        pool.coaches[i].side = static_cast<uint8_t>(side);
        pool.coaches[i].contract_years = 4;
      }
      Put(side == 0 ? "OCO" : "DCO", StaffRecordBytes(pool));
    }
    // Pools go in kStaffPoolFiles order; candidate i has surname i and salary 80,000 + i, so
    // candidate 7 shows as "$80,007" and candidate 4 costs 80,004.
    for (int post = 0; post < kAdminPosts; ++post) {
      StaffPool pool;
      pool.count = 50;
      for (int i = 0; i < 50; ++i) pool.staff[i] = Staff(static_cast<uint8_t>(i), 80000 + i, 5, 5, 0);
      Put(std::string(kStaffPoolFiles[static_cast<size_t>(post)]), StaffRecordBytes(pool));
    }
    // Post 2 keeps a former holder's bytes with employed 0; the tests expect it to get no list
    // line, no raise and no budget salary.
    AdministratorFile admins;
    admins.posts[0] = Staff(100, 100000, 9, 9, 1);
    admins.posts[1] = Staff(101, 100000, 5, 2, 1);
    admins.posts[2] = Staff(102, 77777, 5, 5, 0);  // vacant: the last holder's bytes
    admins.posts[3] = Staff(103, 200000, 2, 9, 1);
    Put("MYA", StaffRecordBytes(admins));

    TrainerRoster trainers;
    trainers.count = 5;
    // Five active trainers with surnames 10 to 14 and initial 0, so trainer 4 reads "A. N014".
    for (int i = 0; i < 5; ++i) trainers.trainers[i] = {static_cast<uint8_t>(10 + i), 0, 1};
    Put("MYT", StaffRecordBytes(trainers));
    ScoutFile scouts;
    // Both groups get five scout records (surnames 20–24 and 30–34), but the pro group's count is
    // 2, so only its first two are listed.
    scouts.groups[0].count = 2;
    scouts.groups[1].count = 5;
    for (int g = 0; g < 2; ++g) {
      for (int i = 0; i < 5; ++i) {
        scouts.groups[g].scouts[i] = {static_cast<uint8_t>(20 + 10 * g + i), 1, 1, {1, 2, 3, 4, 5}};
      }
    }
    Put("SCO", StaffRecordBytes(scouts));
  }

  // Fills only the fields the tests compare; every other field keeps CoachRecord's defaults.
  static CoachRecord Coach(uint8_t surname, int32_t salary, uint8_t r1, uint8_t r2) {
    CoachRecord c;
    c.surname = surname;
    c.salary = salary;
    c.rating1 = r1;
    c.rating2 = r2;
    return c;
  }
  // Grade 50 is the base from which the raise test measures grade steps.
  static StaffRecord Staff(uint8_t surname, int32_t salary, int16_t r1, int16_t r2, uint8_t employed) {
    StaffRecord s;
    s.surname = surname;
    s.salary = salary;
    s.rating1 = r1;
    s.rating2 = r2;
    s.grade = 50;
    s.employed = employed;
    return s;
  }

  fs::path File(const std::string& extension) { return Data() / ("TMP_LGE." + extension); }
  // Overwrites the whole file, which is how the tests damage or reset a file between steps.
  void PutPath(const fs::path& path, const ByteVector& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void Put(const std::string& extension, const ByteVector& bytes) { PutPath(File(extension), bytes); }
  // A failed read is a non-fatal expectation naming the extension and yields an empty vector, so
  // later byte comparisons fail too.
  ByteVector Slurp(const std::string& extension) {
    ByteVector bytes;
    EXPECT_TRUE(ReadWholeFile(File(extension), bytes)) << extension;
    return bytes;
  }
  template <typename T>
  T Read(const std::string& extension) {
    T record;
    std::string error;
    EXPECT_TRUE(ReadLeagueFile("game/data/TMP_LGE." + extension, record, &error)) << error;
    return record;
  }
  template <typename T>
  void Write(const std::string& extension, const T& record) {
    Put(extension, StaffRecordBytes(record));
  }
  TeamRecord Team() {
    TeamRecord team;
    std::string error;
    EXPECT_TRUE(ReadTeamRecord(kClub, team, &error)) << error;
    return team;
  }
};

// The sizes compared here come from sizeof of the structs, so a layout change that differs from
// kLeagueFileSet shows up before any load.
TEST_F(StaffTest, StaffFilesHaveTheirSizesAndRoundTrip) {
  struct Case {
    const char* extension;
    size_t size;
  };
  for (const Case& c : {Case{"OCO", sizeof(CoachPool)}, Case{"DCO", sizeof(CoachPool)},
                        Case{"EQU", sizeof(StaffPool)}, Case{"TRA", sizeof(StaffPool)},
                        Case{"PER", sizeof(StaffPool)}, Case{"ORT", sizeof(StaffPool)},
                        Case{"MYA", sizeof(AdministratorFile)}, Case{"MYT", sizeof(TrainerRoster)},
                        Case{"SCO", sizeof(ScoutFile)}, Case{"BUD", sizeof(BudgetRecord)}}) {
    auto kind = std::find_if(kLeagueFileSet.begin(), kLeagueFileSet.end(),
                             [&](const LeagueFileKind& k) { return k.extension == c.extension; });
    ASSERT_NE(kind, kLeagueFileSet.end());
    EXPECT_EQ(kind->size, c.size) << c.extension;
    EXPECT_EQ(Slurp(c.extension).size(), c.size) << c.extension;
  }

  // Loading and saving gives back every byte.
  const std::vector<std::string> files = {"OCO", "DCO", "EQU", "TRA", "PER", "ORT", "MYA", "SCO"};
  // Snapshot before any save, to compare after the reload and rewrite.
  std::vector<ByteVector> before;
  for (const std::string& f : files) before.push_back(Slurp(f));
  std::string error;
  FrontOfficeStaffData staff;
  // Removing each file before its save proves the save writes the whole file anew; files is
  // indexed by side and by 2 + post, matching the order of this list.
  for (int side = 0; side < 2; ++side) {
    EXPECT_EQ(staff.LoadCoachPool(side, &error), side == 0 ? 50 : 99) << error;
    fs::remove(File(files[static_cast<size_t>(side)]));
    ASSERT_TRUE(staff.SaveCoachPool(side, &error)) << error;
  }
  for (int post = 0; post < kAdminPosts; ++post) {
    EXPECT_EQ(staff.LoadStaffPool(post, &error), 50) << error;
    fs::remove(File(files[static_cast<size_t>(2 + post)]));
    ASSERT_TRUE(staff.SaveStaffPool(post, &error)) << error;
  }
  ASSERT_TRUE(staff.LoadAdministrators(&error) && staff.LoadScouts(&error)) << error;
  fs::remove(File("MYA"));
  fs::remove(File("SCO"));
  // && stops at the first failure, so error holds that call's message.
  ASSERT_TRUE(staff.SaveAdministrators(&error) && staff.SaveScouts(&error)) << error;
  for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(Slurp(files[i]), before[i]) << files[i];
  // MYT is left out of the byte comparison; only its count is checked, by both the full load and
  // the count-only read.
  EXPECT_EQ(staff.LoadTrainers(&error), 5) << error;
  EXPECT_EQ(staff.ReadTrainerCount(&error), 5) << error;

  // A pool is saved only under its own name.
  EXPECT_FALSE(staff.SaveCoachPool(0, &error));
  // The loops left coach pool 1 and staff pool 3 loaded, so a save of pool 0 of either kind is
  // refused.
  EXPECT_FALSE(staff.SaveStaffPool(0, &error));
}

TEST_F(StaffTest, PersonNames) {
  struct Case {
    uint8_t surname, initial;
    const char* name;
  };
  // Per these cases, the initial's low bits pick the letter (0 → A, 25 → Z) and 0x80 adds 100 to
  // the surname index, as 5 with 0x83 gives "D. N105"; an index past 119, like 120 or 200 + 100,
  // leaves the surname empty.
  for (const Case& c : {Case{5, 0x83, "D. N105"}, Case{0, 0, "A. N000"}, Case{19, 25, "Z. N019"},
                        Case{119, 0x01, "B. N119"}, Case{120, 0, "A. "}, Case{200, 0x80, "A. "}}) {
    EXPECT_EQ(BuildPersonName(c.surname, c.initial), c.name) << int(c.surname) << " " << int(c.initial);
  }
  // Without the surname list the name keeps its initial and an empty surname, and the failure is
  // logged with the file name.
  fs::remove(Data() / "playrnam.gpk");
  EXPECT_EQ(BuildPersonName(5, 2), "C. ");
  EXPECT_NE(log_.find("playrnam.gpk"), std::string::npos) << log_;
}

TEST_F(StaffTest, ListLinesShowTheirColumns) {
  FrontOfficeStaffData staff;
  std::string error;
  ASSERT_EQ(staff.LoadCoachPool(0, &error), 50) << error;
  ASSERT_TRUE(staff.LoadTeamCoaches(&error)) << error;
  // Candidate 3 has no initial, four contract years, no philosophy and no games, so its win
  // percentage is "0.0".
  const CoachListLine& candidate = staff.coach_lines[3];
  EXPECT_EQ(candidate.name, "A. N003");
  EXPECT_EQ(candidate.years_left, "4");
  EXPECT_EQ(candidate.philosophy, "");
  EXPECT_EQ(candidate.salary, "$103,000");
  EXPECT_EQ(candidate.percent_both, "0.0");
  // Lines past the pool's count stay empty.
  EXPECT_EQ(staff.coach_lines[50].name, "");

  // The team's coaches sit at kTeamCoachLine and the line after it, apart from the candidate
  // lines.
  const CoachListLine& offense = staff.coach_lines[kTeamCoachLine];
  EXPECT_EQ(offense.name, "C. N003");
  EXPECT_EQ(offense.years_left, "");
  EXPECT_EQ(offense.philosophy, "WEST COAST OFFENSE");
  EXPECT_EQ(offense.pay_grade, "60");
  EXPECT_EQ(offense.rating, "70");
  // Offense style ends with a space and defense style starts with one; the expected strings keep
  // both.
  EXPECT_EQ(offense.style, "55% RUN 45% PASS ");
  EXPECT_EQ(offense.salary, "$600,000");
  EXPECT_EQ(offense.wins1 + "/" + offense.losses1 + "/" + offense.ties1, "10/6/0");
  // 10 of 16 games is 62.5; 30 of 48 decided games is also 62.5, so the tie in the second record
  // does not lower it, and together 40 of 64 is 62.5.
  EXPECT_EQ(offense.percent1, "62.5");
  EXPECT_EQ(offense.percent2, "62.5");
  EXPECT_EQ(offense.ties2, "1");
  EXPECT_EQ(offense.percent_both, "62.5");
  const CoachListLine& defense = staff.coach_lines[kTeamCoachLine + 1];
  EXPECT_EQ(defense.philosophy, "PRESSURE DEFENSE");
  EXPECT_EQ(defense.style, " AGRESS LEV 4");

  ASSERT_EQ(staff.LoadStaffPool(1, &error), 50) << error;
  ASSERT_TRUE(staff.LoadAdministrators(&error)) << error;
  EXPECT_EQ(staff.staff_lines[7].name, "A. N007");
  EXPECT_EQ(staff.staff_lines[7].grade, "50");
  EXPECT_EQ(staff.staff_lines[7].salary, "$80,007");
  EXPECT_EQ(staff.staff_lines[kAdministratorLine + 3].salary, "$200,000");
  // The vacant post's stored salary of 77,777 never appears.
  EXPECT_EQ(staff.staff_lines[kAdministratorLine + 2].name, "") << "a vacant post has no line";

  ASSERT_EQ(staff.LoadTrainers(&error), 5) << error;
  ASSERT_TRUE(staff.LoadScouts(&error)) << error;
  EXPECT_EQ(staff.trainer_lines[4], "A. N014");
  // Scout 1 of the pro group has surname 21 and initial 1.
  EXPECT_EQ(staff.scout_lines[0][1], "B. N021");
  EXPECT_EQ(staff.scout_lines[0][2], "") << "only the first count scouts";
  EXPECT_EQ(staff.scout_lines[1][4], "B. N034");
}

TEST_F(StaffTest, HiringAndFiringCoaches) {
  FrontOfficeStaffData staff;
  std::string error;
  const ByteVector tms = Slurp("TMS"), oco = Slurp("OCO"), bud = Slurp("BUD");

  // The pool the change works on must be loaded.
  EXPECT_EQ(staff.ChangeCoach(0, 0, &error), StaffChange::kFailed);
  EXPECT_NE(error.find("not loaded"), std::string::npos) << error;
  ASSERT_EQ(staff.LoadCoachPool(0, &error), 50) << error;
  // Action 1 acts on the defense coach, whose pool is not the one loaded.
  EXPECT_EQ(staff.ChangeCoach(1, 0, &error), StaffChange::kFailed);
  EXPECT_EQ(staff.ChangeCoach(2, 50, &error), StaffChange::kFailed) << "no candidate 50";
  // None of the refused calls touched the team, pool or budget files.
  EXPECT_EQ(Slurp("TMS"), tms);
  EXPECT_EQ(Slurp("OCO"), oco);
  EXPECT_EQ(Slurp("BUD"), bud);

  // Hiring candidate 3 of 50 leaves 49 in their old order without him.
  ASSERT_EQ(staff.ChangeCoach(2, 3, &error), StaffChange::kDone) << error;
  CoachPool pool = Read<CoachPool>("OCO");
  ASSERT_EQ(pool.count, 49);
  for (int i = 0; i < 49; ++i) EXPECT_EQ(pool.coaches[i].surname, i < 3 ? i : i + 1) << i;
  // The object's pool copy must match the file byte for byte after the write.
  EXPECT_EQ(std::memcmp(&pool, &staff.coach_pool, sizeof pool), 0);
  EXPECT_EQ(staff.coach_lines[3].name, "A. N004");
  EXPECT_EQ(staff.coach_lines[49].name, "");
  TeamRecord team = Team();
  EXPECT_EQ(team.offense_coach.surname, 3);
  EXPECT_EQ(team.offense_coach.employed, 1);
  EXPECT_EQ(team.offense_coach.salary, 103000);
  EXPECT_EQ(team.defense_coach.salary, 500000) << "the other side stays";
  EXPECT_EQ(Read<BudgetRecord>("BUD").offense_coach_salary, 103000);
  EXPECT_EQ(staff.budget.offense_coach_salary, 103000);
  EXPECT_EQ(staff.coach_lines[kTeamCoachLine].salary, "$103,000");

  // Firing puts him last in the pool with salary 0, and the post is vacant.
  ASSERT_EQ(staff.ChangeCoach(0, 0, &error), StaffChange::kDone) << error;
  pool = Read<CoachPool>("OCO");
  ASSERT_EQ(pool.count, 50);
  EXPECT_EQ(pool.coaches[49].surname, 3);
  EXPECT_EQ(pool.coaches[49].salary, 0);
  EXPECT_EQ(pool.coaches[49].employed, 0);
  EXPECT_EQ(staff.coach_lines[49].salary, "$0");
  EXPECT_EQ(Team().offense_coach.employed, 0);
  EXPECT_EQ(Read<BudgetRecord>("BUD").offense_coach_salary, 0);
  EXPECT_EQ(staff.coach_lines[kTeamCoachLine].name, "");
  // Firing again finds no employed coach and writes nothing.
  EXPECT_EQ(staff.ChangeCoach(0, 0, &error), StaffChange::kUnchanged) << "the post is vacant";

  // A pool of 99 takes no fired coach back: he stays.
  ASSERT_EQ(staff.LoadCoachPool(1, &error), 99) << error;
  const ByteVector dco = Slurp("DCO");
  // The defensive pool is already at 99, so the refusal leaves the pool, team and budget files as
  // they were.
  EXPECT_EQ(staff.ChangeCoach(1, 0, &error), StaffChange::kRefused);
  EXPECT_NE(error.find("full"), std::string::npos) << error;
  EXPECT_EQ(Slurp("DCO"), dco);
  EXPECT_EQ(Team().defense_coach.employed, 1);
  EXPECT_EQ(Read<BudgetRecord>("BUD").defense_coach_salary, 500000);
}

TEST_F(StaffTest, HiringAndFiringAdministrators) {
  FrontOfficeStaffData staff;
  std::string error;
  // Into the vacant post: the candidate leaves the pool.
  ASSERT_EQ(staff.LoadStaffPool(2, &error), 50) << error;
  // Action 6 hires into post 2 from its pool (PER); candidate 4 costs 80,004, and the candidates
  // behind him move up, so surname 5 now sits at index 4.
  ASSERT_EQ(staff.ChangeAdminStaff(6, 4, &error), StaffChange::kDone) << error;
  StaffPool pool = Read<StaffPool>("PER");
  EXPECT_EQ(pool.count, 49);
  EXPECT_EQ(pool.staff[4].surname, 5);
  AdministratorFile admins = Read<AdministratorFile>("MYA");
  EXPECT_EQ(admins.posts[2].surname, 4);
  EXPECT_EQ(admins.posts[2].employed, 1);
  EXPECT_EQ(Read<BudgetRecord>("BUD").personnel_director_salary, 80004);
  EXPECT_EQ(staff.staff_lines[kAdministratorLine + 2].salary, "$80,004");

  // Into a filled post: the holder takes the candidate's place in the pool.
  ASSERT_EQ(staff.LoadStaffPool(0, &error), 50) << error;
  // Action 4 fills post 0; the holder, surname 100 at 100,000, takes candidate 5's slot
  // unemployed, so the count stays 50.
  ASSERT_EQ(staff.ChangeAdminStaff(4, 5, &error), StaffChange::kDone) << error;
  pool = Read<StaffPool>("EQU");
  EXPECT_EQ(pool.count, 50);
  EXPECT_EQ(pool.staff[5].surname, 100);
  EXPECT_EQ(pool.staff[5].salary, 100000);
  EXPECT_EQ(pool.staff[5].employed, 0);
  EXPECT_EQ(Read<AdministratorFile>("MYA").posts[0].surname, 5);
  EXPECT_EQ(Read<BudgetRecord>("BUD").equipment_manager_salary, 80005);

  // Firing: only into the post's own pool; the holder goes last, with his
  // salary, and the budget pays the post nothing.
  EXPECT_EQ(staff.ChangeAdminStaff(1, 0, &error), StaffChange::kFailed);
  ASSERT_EQ(staff.LoadStaffPool(1, &error), 50) << error;
  ASSERT_EQ(staff.ChangeAdminStaff(1, 0, &error), StaffChange::kDone) << error;
  pool = Read<StaffPool>("TRA");
  // A fired administrator is appended after the 50 candidates with his salary kept, unlike a fired
  // coach.
  EXPECT_EQ(pool.count, 51);
  EXPECT_EQ(pool.staff[50].surname, 101);
  EXPECT_EQ(pool.staff[50].salary, 100000);
  EXPECT_EQ(Read<AdministratorFile>("MYA").posts[1].employed, 0);
  EXPECT_EQ(Read<BudgetRecord>("BUD").travel_coordinator_salary, 0);
  EXPECT_EQ(staff.ChangeAdminStaff(1, 0, &error), StaffChange::kUnchanged);

  // A pool of 99 refuses the firing.
  StaffPool full = Read<StaffPool>("ORT");
  // Only the count is raised to 99; entries 50 to 98 keep default bytes, which is enough to
  // trigger the full-pool refusal.
  full.count = 99;
  Write("ORT", full);
  ASSERT_EQ(staff.LoadStaffPool(3, &error), 99) << error;
  EXPECT_EQ(staff.ChangeAdminStaff(3, 0, &error), StaffChange::kRefused);
  EXPECT_EQ(Read<AdministratorFile>("MYA").posts[3].employed, 1);
  EXPECT_EQ(Read<BudgetRecord>("BUD").orthopedist_salary, 200000);
}

TEST_F(StaffTest, YearlyRaises) {
  struct Case {
    int16_t r1, r2;
    int grade_step;
    int32_t salary;  // from 100,000
  };
  // Each case starts at grade 50 and salary 100,000; the table pairs the two ratings with the
  // expected grade step and new salary.
  for (const Case& c : {Case{9, 9, 2, 100700}, Case{9, 5, 1, 100500}, Case{9, 2, 0, 100400},
                        Case{5, 9, 1, 100700}, Case{5, 5, 1, 100600}, Case{5, 2, 0, 100500},
                        Case{2, 9, 1, 100750}, Case{2, 5, 1, 100650}, Case{2, 2, 0, 100550}}) {
    SCOPED_TRACE(std::to_string(c.r1) + "/" + std::to_string(c.r2));
    // A fresh object per case reads post 0 from the file, so one case's raise does not carry into
    // the next.
    AdministratorFile admins = Read<AdministratorFile>("MYA");
    admins.posts[0] = Staff(1, 100000, c.r1, c.r2, 1);
    Write("MYA", admins);
    FrontOfficeStaffData staff;
    std::string error;
    ASSERT_TRUE(staff.RaiseAdminSalaries(&error)) << error;
    const StaffRecord& raised = Read<AdministratorFile>("MYA").posts[0];
    EXPECT_EQ(raised.grade, 50 + c.grade_step);
    EXPECT_EQ(raised.salary, c.salary);
    EXPECT_EQ(Read<BudgetRecord>("BUD").equipment_manager_salary, c.salary);
  }
  // Grades stop at 100 and ratings at 10; a vacant post costs nothing.
  AdministratorFile admins = Read<AdministratorFile>("MYA");
  // Post 3 has ratings 2/9, a grade step of 1 from the table, so 99 becomes 100, and a rating of
  // 12 is brought back to 10.
  admins.posts[3].grade = 99;
  admins.posts[3].rating1 = 12;
  Write("MYA", admins);
  FrontOfficeStaffData staff;
  std::string error;
  ASSERT_TRUE(staff.RaiseAdminSalaries(&error)) << error;
  admins = Read<AdministratorFile>("MYA");
  EXPECT_EQ(admins.posts[3].grade, 100);
  EXPECT_EQ(admins.posts[3].rating1, 10);
  EXPECT_EQ(admins.posts[2].salary, 77777) << "a vacant post is not raised";
  BudgetRecord budget = Read<BudgetRecord>("BUD");
  EXPECT_EQ(budget.personnel_director_salary, 0);
  EXPECT_EQ(budget.orthopedist_salary, admins.posts[3].salary);

  // The offense coach (9/9) goes from grade 60 to 62 and 600,000 to 604,200, 0.7%; the defense
  // coach (5/2) keeps grade 40 and gets 502,500, 0.5%.
  ASSERT_TRUE(staff.RaiseCoachSalaries(&error)) << error;
  TeamRecord team = Team();
  EXPECT_EQ(team.offense_coach.pay_grade, 62);
  EXPECT_EQ(team.offense_coach.salary, 604200);
  EXPECT_EQ(team.defense_coach.pay_grade, 40);
  EXPECT_EQ(team.defense_coach.salary, 502500);
  EXPECT_EQ(staff.coach_lines[kTeamCoachLine].salary, "$604,200");
}

// The coaches' raise is what the pay periods charge from then on, and a
// vacant coaching post costs nothing; the raise reaches both files or
// neither.
TEST_F(StaffTest, CoachRaiseIsChargedByThePayPeriods) {
  FrontOfficeStaffData staff;
  std::string error;
  ASSERT_TRUE(staff.RaiseCoachSalaries(&error)) << error;
  BudgetRecord budget = Read<BudgetRecord>("BUD");
  EXPECT_EQ(budget.offense_coach_salary, 604200);
  EXPECT_EQ(budget.defense_coach_salary, 502500);
  // The first two pay items are the defense and offense salaries over 24, from the budget as
  // raised.
  const std::array<int32_t, 9> items = PayPeriodItems(budget);
  EXPECT_EQ(items[0], 502500 / 24);
  EXPECT_EQ(items[1], 604200 / 24);
  FrontOfficeData money;
  ASSERT_TRUE(money.PostPayPeriod(14, 0, &error)) << error;
  // The cash drop after posting must equal PayPeriodCost of the raised budget.
  EXPECT_EQ(budget.cash.Get() - Read<BudgetRecord>("BUD").cash.Get(), PayPeriodCost(budget));

  TeamRecord team = Team();
  team.defense_coach.employed = 0;
  ASSERT_TRUE(WriteTeamRecord(kClub, team, &error)) << error;
  ASSERT_TRUE(staff.RaiseCoachSalaries(&error)) << error;
  EXPECT_EQ(Read<BudgetRecord>("BUD").defense_coach_salary, 0);
  EXPECT_EQ(Team().defense_coach.salary, 502500) << "a vacant post is not raised";
  // 604,200 × 1.007 = 608,429.4, kept as 608,429.
  EXPECT_EQ(Team().offense_coach.salary, 608429);

  // With the budget file gone the raise fails before the team file is written.
  fs::remove(File("BUD"));
  EXPECT_FALSE(staff.RaiseCoachSalaries(&error));
  EXPECT_EQ(Team().offense_coach.salary, 608429) << "no raise without the budget";
}

TEST_F(StaffTest, StaffMeetingMovesRatings) {
  struct Case {
    int16_t r1, r2;
    int choice;
    int16_t after1, after2;
  };
  // Each case gives starting ratings, the answer chosen and the ratings expected; the last three
  // show ratings held within 1 to 10, with 0 lifted to 1.
  const std::vector<Case> cases = {
      {9, 9, 1, 10, 10}, {9, 9, 2, 8, 8},  {9, 5, 1, 10, 6}, {9, 5, 2, 8, 4},
      {9, 2, 1, 10, 3},  {9, 2, 0, 8, 1},  {5, 9, 1, 5, 10}, {5, 9, 2, 4, 9},
      {5, 5, 1, 5, 5},   {5, 5, 2, 4, 6},  {5, 2, 1, 6, 1},  {5, 2, 2, 6, 3},
      {2, 9, 1, 2, 10},  {2, 9, 2, 1, 9},  {2, 5, 1, 1, 5},  {2, 5, 2, 3, 6},
      {2, 2, 1, 1, 1},   {2, 2, 2, 3, 3},  {10, 10, 1, 10, 10}, {1, 1, 1, 1, 1},
      {0, 0, 1, 1, 1},
  };
  std::string error;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.r1) + "/" + std::to_string(c.r2) + " answer " +
                 std::to_string(c.choice));
    AdministratorFile admins = Read<AdministratorFile>("MYA");
    admins.posts[1].rating1 = c.r1;
    admins.posts[1].rating2 = c.r2;
    Write("MYA", admins);
    FrontOfficeStaffData staff;
    // A fresh object per case reads post 1 from the file, which was just rewritten.
    ASSERT_EQ(staff.AdjustAdminRatings(1, c.choice, &error), StaffChange::kDone) << error;
    admins = Read<AdministratorFile>("MYA");
    EXPECT_EQ(admins.posts[1].rating1, c.after1);
    EXPECT_EQ(admins.posts[1].rating2, c.after2);
  }
  FrontOfficeStaffData staff;
  EXPECT_EQ(staff.AdjustAdminRatings(2, 1, &error), StaffChange::kUnchanged) << "vacant post";
  // The defense coach's 5/2 with answer 1 moves like the administrator case 5/2/1, to 6/1, in the
  // file and in team_coaches.
  ASSERT_EQ(staff.AdjustCoachRatings(1, 1, &error), StaffChange::kDone) << error;  // 5/2
  EXPECT_EQ(Team().defense_coach.rating1, 6);
  EXPECT_EQ(Team().defense_coach.rating2, 1);
  EXPECT_EQ(staff.team_coaches[1].rating1, 6);
}

TEST_F(StaffTest, TrainersAndScouts) {
  FrontOfficeStaffData staff;
  std::string error;
  // Firing the third of five moves the fourth and fifth up.
  ASSERT_EQ(staff.ChangeTrainers(0, 2, &error), StaffChange::kDone) << error;
  TrainerRoster trainers = Read<TrainerRoster>("MYT");
  ASSERT_EQ(trainers.count, 4);
  EXPECT_EQ(trainers.trainers[2].surname, 13);
  EXPECT_EQ(trainers.trainers[3].surname, 14);
  EXPECT_EQ(trainers.trainers[4].active, 0);
  EXPECT_EQ(Read<BudgetRecord>("BUD").trainers, 4);
  EXPECT_EQ(staff.trainer_lines[3], "A. N014");
  EXPECT_EQ(staff.trainer_lines[4], "");
  EXPECT_EQ(staff.ChangeTrainers(0, 4, &error), StaffChange::kFailed) << "no trainer 4 of 4";

  // Action 1 hires a trainer whose surname and initial are only known to fall within 1 to 25.
  ASSERT_EQ(staff.ChangeTrainers(1, 0, &error), StaffChange::kDone) << error;
  trainers = Read<TrainerRoster>("MYT");
  ASSERT_EQ(trainers.count, 5);
  const TrainerRecord& hired = trainers.trainers[4];
  EXPECT_GE(hired.surname, 1);
  EXPECT_LE(hired.surname, 25);
  EXPECT_GE(hired.initial, 1);
  EXPECT_LE(hired.initial, 25);
  EXPECT_EQ(hired.active, 1);
  EXPECT_EQ(Read<BudgetRecord>("BUD").trainers, 5);
  EXPECT_EQ(staff.ChangeTrainers(1, 0, &error), StaffChange::kUnchanged) << "five already";

  // Scouts: group 0 pro, group 1 college.
  const uint8_t regions[kScoutRegions] = {9, 8, 7, 6, 5};
  // Action 2 adds a third pro scout with no regions; action 1 then drops college scout 0, so
  // surname 31 moves to the front.
  ASSERT_EQ(staff.ChangeScouts(2, 0, {}, 0, &error), StaffChange::kDone) << error;
  EXPECT_EQ(staff.ChangeScouts(3, 0, {}, 1, &error), StaffChange::kUnchanged) << "five already";
  ASSERT_EQ(staff.ChangeScouts(1, 0, {}, 1, &error), StaffChange::kDone) << error;
  // Action 5 writes the five given regions to college scout 1.
  ASSERT_EQ(staff.ChangeScouts(5, 1, regions, 1, &error), StaffChange::kDone) << error;
  ScoutFile scouts = Read<ScoutFile>("SCO");
  EXPECT_EQ(scouts.groups[0].count, 3);
  EXPECT_EQ(scouts.groups[0].scouts[2].active, 1);
  EXPECT_EQ(scouts.groups[0].scouts[2].regions[0], 0);
  EXPECT_EQ(scouts.groups[1].count, 4);
  EXPECT_EQ(scouts.groups[1].scouts[0].surname, 31);
  EXPECT_EQ(ByteVector(scouts.groups[1].scouts[1].regions, scouts.groups[1].scouts[1].regions + 5),
            ByteVector(regions, regions + 5));
  BudgetRecord budget = Read<BudgetRecord>("BUD");
  EXPECT_EQ(budget.pro_scouts, 3);
  EXPECT_EQ(budget.college_scouts, 4);
  EXPECT_EQ(staff.scout_lines[1][0], "B. N031");
  EXPECT_EQ(staff.ChangeScouts(4, 4, regions, 1, &error), StaffChange::kFailed) << "no scout 4 of 4";
  EXPECT_EQ(staff.ChangeScouts(0, 0, {}, 2, &error), StaffChange::kFailed) << "no group 2";
}

TEST_F(StaffTest, DamagedStaffFilesAreRefused) {
  struct Case {
    const char* file;
    std::function<void()> damage;
    std::function<bool(FrontOfficeStaffData&, std::string*)> load;
    const char* why;
  };
  // Returns a damage step that writes a 16-bit little-endian count at the given byte offset and
  // leaves the rest of the file as it was.
  auto count_of = [this](const char* file, size_t offset, uint16_t count) {
    return [=, this] {
      ByteVector bytes = Slurp(file);
      StoreLe16(&bytes[offset], count);
      Put(file, bytes);
    };
  };
  const std::vector<Case> cases = {
      {"OCO", count_of("OCO", 0, 101),
       [](FrontOfficeStaffData& s, std::string* e) { return s.LoadCoachPool(0, e) >= 0; },
       "count of 101"},
      {"EQU", [this] { Put("EQU", ByteVector(1401, 0)); },
       [](FrontOfficeStaffData& s, std::string* e) { return s.LoadStaffPool(0, e) >= 0; },
       "expected 1402"},
      {"MYT", count_of("MYT", 0, 6),
       [](FrontOfficeStaffData& s, std::string* e) { return s.LoadTrainers(e) >= 0; }, "count of 6"},
      {"SCO", count_of("SCO", 47, 9),
       [](FrontOfficeStaffData& s, std::string* e) { return s.LoadScouts(e); }, "count of 9"},
      {"MYA", [this] { fs::remove(File("MYA")); },
       [](FrontOfficeStaffData& s, std::string* e) { return s.LoadAdministrators(e); },
       "is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    c.damage();
    FrontOfficeStaffData staff;
    std::string error;
    EXPECT_FALSE(c.load(staff, &error));
    // Each error names the damaged file and the reason.
    EXPECT_NE(error.find(std::string("TMP_LGE.") + c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

TEST_F(StaffTest, AChangeThatCannotBeWrittenChangesNothing) {
  FrontOfficeStaffData staff;
  std::string error;
  ASSERT_EQ(staff.LoadCoachPool(0, &error), 50) << error;
  const ByteVector tms = Slurp("TMS"), oco = Slurp("OCO"), bud = Slurp("BUD");
  const BudgetRecord budget = staff.budget;
  for (const char* file : {"TMP_LGE.BUD", "TMP_LGE.OCO", "TMP_LGE.TMS"}) {
    SCOPED_TRACE(file);
    // The hook makes the write to one file fail while the others go through, to check that no file
    // and no in-memory state changes.
    SetAtomicWriteHook([&](const fs::path& target, const char*) {
      return target.filename().string().find(file) == std::string::npos;
    });
    EXPECT_EQ(staff.ChangeCoach(2, 3, &error), StaffChange::kFailed);
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_EQ(Slurp("TMS"), tms);
    EXPECT_EQ(Slurp("OCO"), oco);
    EXPECT_EQ(Slurp("BUD"), bud);
    // The object's pool count and budget copy must also be untouched after the failed write.
    EXPECT_EQ(staff.CoachPoolCount(), 50);
    EXPECT_EQ(std::memcmp(&staff.budget, &budget, sizeof budget), 0);
  }
  SetAtomicWriteHook(nullptr);
  // With the hook cleared the same hire goes through, showing the failures came only from the
  // hook.
  EXPECT_EQ(staff.ChangeCoach(2, 3, &error), StaffChange::kDone) << error;
}

}  // namespace
}  // namespace hm
