/*
 * Hires, fires, raises and rates the user's club staff (two coaches, the administrator posts, the
 * trainers and two groups of scouts) and formats the list lines the staff pages show. Each change
 * reads the files it needs again and works on local copies. Every file it alters (the budget, a
 * pool, the team file or a staff file) is staged in one StagedFileSet and committed together, and
 * only after the commit are the budget copy, the pool and staff copies and their lines replaced.
 * Hiring and firing from a pool need LoadCoachPool or LoadStaffPool to have loaded that pool
 * first: the kind they record is checked, and the change works on that loaded copy rather than on
 * the pool file. Outcomes are kDone, kUnchanged (nothing to do, no message), kRefused (with a
 * message) or kFailed (with a message).
 */
#include "league/front_office_staff_data.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/random.h"
#include "league/finance_postings.h"
#include "league/league_tables.h"
#include "league/money_text.h"
#include "league/person_name.h"
#include "league/staged_file_set.h"

namespace hm {

namespace {

// Sets the message when one is wanted and gives kFailed; the int-returning loaders call it only
// for the message and return -1 themselves.
StaffChange Failed(std::string* error, const std::string& message) {
  if (error) *error = message;
  return StaffChange::kFailed;
}

std::string Number(long value) { return std::to_string(value); }

// A count read from a file must fit the places of its file.
bool CheckCount(std::string_view extension, int count, int room, std::string* error) {
  // A count equal to the room still passes, since it fills every place exactly.
  if (count <= room) return true;
  if (error) {
    *error = ResolveGamePath(LeagueSetFilePath(extension)).string() + ": holds a count of " +
             Number(count) + ", more than its " + Number(room) + " places";
  }
  return false;
}

// `kind` indexes the pool file names unchecked, so callers check it against kCoachSides first; the
// count is checked only after the read succeeds.
bool ReadCoachPool(int kind, CoachPool& pool, std::string* error) {
  std::string_view file = kCoachPoolFiles[static_cast<size_t>(kind)];
  return ReadLeagueSetRecord(file, pool, error) && CheckCount(file, pool.count, kPoolRoom, error);
}

bool ReadStaffPool(int kind, StaffPool& pool, std::string* error) {
  std::string_view file = kStaffPoolFiles[static_cast<size_t>(kind)];
  return ReadLeagueSetRecord(file, pool, error) && CheckCount(file, pool.count, kPoolRoom, error);
}

bool ReadTrainers(TrainerRoster& trainers, std::string* error) {
  return ReadLeagueSetRecord(kTrainersFile, trainers, error) &&
         CheckCount(kTrainersFile, trainers.count, kMaxTrainers, error);
}

// Both groups' counts are checked, so one damaged group refuses the whole file.
bool ReadScouts(ScoutFile& scouts, std::string* error) {
  return ReadLeagueSetRecord(kScoutsFile, scouts, error) &&
         CheckCount(kScoutsFile, scouts.groups[0].count, kMaxScoutsPerGroup, error) &&
         CheckCount(kScoutsFile, scouts.groups[1].count, kMaxScoutsPerGroup, error);
}

using ClubCoaches = std::array<CoachRecord, kCoachSides>;

// Index 0 is the offense coach and 1 the defense coach, the same order as `side` everywhere in
// this file.
bool ReadClubCoaches(ClubCoaches& coaches, std::string* error) {
  TeamRecord team;
  if (!ReadTeamRecord(UserClub(), team, error)) return false;
  coaches = {team.offense_coach, team.defense_coach};
  return true;
}

// The team file with the club's two coaches replaced, staged whole.
bool StageClubCoaches(StagedFileSet& staged, const ClubCoaches& coaches, std::string* error) {
  // Reads the whole team file (kTeamFileSize bytes) and overwrites only the two coach records
  // inside the club's record: for club 3 they start at 3 * sizeof(TeamRecord) plus each field's
  // offset. Every other club and the rest of this club's record keep the bytes just read.
  std::string path = g_league.block.Path(LeaguePath::kTms);
  if (path.empty()) {
    if (error) *error = "no league is loaded: the team file path is not set";
    return false;
  }
  int club = UserClub();
  if (club < 0 || club >= kClubCount) {
    if (error) *error = "the user's club " + Number(club) + " is out of range";
    return false;
  }
  std::vector<uint8_t> teams(kTeamFileSize);
  if (!ReadExactFile(path, teams, error)) return false;
  size_t record = static_cast<size_t>(club) * sizeof(TeamRecord);
  WriteRecord(std::span<uint8_t>(teams), record + offsetof(TeamRecord, offense_coach), coaches[0]);
  WriteRecord(std::span<uint8_t>(teams), record + offsetof(TeamRecord, defense_coach), coaches[1]);
  return staged.Stage(ResolveGamePath(path), teams, error);
}

// A set of one file, so the team file is replaced whole or not at all.
bool WriteClubCoaches(const ClubCoaches& coaches, std::string* error) {
  StagedFileSet staged;
  return StageClubCoaches(staged, coaches, error) && staged.Commit(error);
}

// Removes entry `index` of the first `count`: the later ones move up one
// place and the freed last place is cleared.
template <typename T, size_t N>
void RemoveAt(T (&items)[N], int count, int index) {
  // Needs 1 <= count and index < count. For count 4 and index 1: items[1] = items[2], items[2] =
  // items[3], then items[3] is cleared.
  for (int k = index; k + 1 < count; ++k) items[k] = items[k + 1];
  items[count - 1] = T{};
}

bool ValidIndex(int index, int count) { return index >= 0 && index < count; }

// Grades and ratings after a raise or a meeting are held to their records'
// ranges, which the load checks: a rating of 1 moved down stays 1 (0 is no
// rating), one of 10 moved up stays 10; a grade goes no higher than 100.
int ClampGrade(int grade, int lowest) { return std::clamp(grade, lowest, kHighestGrade); }
// Holds a rating to kLowestStaffRating ... kHighestStaffRating after a meeting move, or after a
// raise, which moves no rating.
int ClampRating(int rating) { return std::clamp(rating, kLowestStaffRating, kHighestStaffRating); }

// Rating levels: 0 high (8 or more), 1 middle (4-7), 2 low (3 or less).
int Level(int rating) { return rating >= 8 ? 0 : rating >= 4 ? 1 : 2; }

// grade_step is added to the pay grade or grade, and rate is the fraction of the salary added to
// it.
struct Raise {
  int grade_step;
  double rate;
};
// By the levels of the first and second rating.
constexpr Raise kRaises[3][3] = {
    {{2, 0.007}, {1, 0.005}, {0, 0.004}},
    {{1, 0.007}, {1, 0.006}, {0, 0.005}},
    {{1, 0.0075}, {1, 0.0065}, {0, 0.0055}},
};

// Worked in double so the fraction is kept until the end: 100000 at 0.007 gives 100700; the final
// conversion drops any fraction toward zero.
int32_t RaisedSalary(int32_t salary, double rate) {
  double raised = salary + salary * rate;
  // A damaged salary must not overflow the conversion.
  raised = std::clamp(raised, static_cast<double>(std::numeric_limits<int32_t>::min()),
                      static_cast<double>(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(raised);
}

// The change to the first and second rating for each answer; any choice other than 1 takes the
// second answer.
struct RatingMoves {
  int first_answer[2];
  int second_answer[2];
};
// The staff meeting, by the levels of the first and second rating.
constexpr RatingMoves kMeetingMoves[3][3] = {
    {{{1, 1}, {-1, -1}}, {{1, 1}, {-1, -1}}, {{1, 1}, {-1, -1}}},
    {{{0, 1}, {-1, 0}}, {{0, 0}, {-1, 1}}, {{1, -1}, {1, 1}}},
    {{{0, 1}, {-1, 0}}, {{-1, 0}, {1, 1}}, {{-1, -1}, {1, 1}}},
};

// The two ratings after the meeting's answer.
void MoveRatings(int& r1, int& r2, int choice) {
  // Ratings 5 and 5 are both middle level, giving {0, 0} and {-1, 1}: answer 1 leaves them, answer
  // 2 makes them 4 and 6. Ratings 9 and 2 move to 10 and 3 on answer 1, or to 8 and 1 on answer 2.
  const RatingMoves& moves = kMeetingMoves[Level(r1)][Level(r2)];
  const int* d = choice == 1 ? moves.first_answer : moves.second_answer;
  r1 = ClampRating(r1 + d[0]);
  r2 = ClampRating(r2 + d[1]);
}

// Text longer than 63 characters is cut off by snprintf.
std::string Formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Wins in percent of the games won or lost; ties do not count.
std::string WinPercent(int wins, int losses) {
  // 7 wins and 3 losses give "70.0". With no games won or lost it gives "0.0" rather than dividing
  // by zero.
  int games = wins + losses;
  return Formatted("%3.1f", games != 0 ? wins * 100.0 / games : 0.0);
}

// Side 0 takes the offense names and any other side the defense names; an index past the end of
// the list gives an empty text.
std::string PhilosophyName(int side, int index) {
  if (side == 0) {
    return index < static_cast<int>(kOffensePhilosophyNames.size())
               ? std::string(kOffensePhilosophyNames[static_cast<size_t>(index)]) + " OFFENSE"
               : std::string();
  }
  return index < static_cast<int>(kDefensePhilosophyNames.size())
             ? std::string(kDefensePhilosophyNames[static_cast<size_t>(index)]) + " DEFENSE"
             : std::string();
}

// A club coach's line shows his philosophy, and a pool candidate's line shows the contract years
// still to run instead. Both show pay grade, rating, style, salary, two win-loss-tie records with
// their percents, and a combined percent of both records.
CoachListLine FormatCoachLine(const SurnameList& names, const CoachRecord& c, int side,
                              bool club_coach) {
  CoachListLine line;
  line.name = names.PersonName(c.surname, c.initial);
  if (club_coach) {
    line.philosophy = PhilosophyName(side, c.philosophy);
  } else {
    line.years_left = Number(c.contract_years - c.contract_counted);
  }
  line.pay_grade = Number(c.pay_grade);
  line.rating = Number(c.rating);
  char style[64];
  // Offense style reads like "60% RUN 40% PASS ", defense like " AGRESS LEV 3".
  if (side == 0) {
    std::snprintf(style, sizeof style, "%d%% RUN %d%% PASS ", c.run_share, c.pass_share);
  } else {
    std::snprintf(style, sizeof style, " AGRESS LEV %d", c.aggression);
  }
  line.style = style;
  line.salary = MoneyText(c.salary);
  line.wins1 = Number(c.wins1);
  line.losses1 = Number(c.losses1);
  line.ties1 = Number(c.ties1);
  line.percent1 = WinPercent(c.wins1, c.losses1);
  line.wins2 = Number(c.wins2);
  line.losses2 = Number(c.losses2);
  line.ties2 = Number(c.ties2);
  line.percent2 = WinPercent(c.wins2, c.losses2);
  line.percent_both = WinPercent(c.wins1 + c.wins2, c.losses1 + c.losses2);
  return line;
}

// Name, grade and salary, in the order of StaffListLine's fields.
StaffListLine FormatStaffLine(const SurnameList& names, const StaffRecord& s) {
  return {names.PersonName(s.surname, s.initial), Number(s.grade), MoneyText(s.salary)};
}

// A failed surname load is only logged, so the lines are still formatted from whatever the list
// holds; each Format... call loads the list again.
SurnameList LoadSurnames() {
  SurnameList names;
  std::string why;
  if (!names.Load(&why)) LogWarning("surnames: " + why);
  return names;
}

// A new trainer's or scout's name, drawn as the club's hiring always has:
// a surname index and an initial of 1 to 25 from a freshly seeded stream.
std::pair<uint8_t, uint8_t> RandomStaffName() {
  // Reseeding from the clock also moves the shared GameRand sequence for every later draw.
  Rand15& rand = GameRand();
  rand.Seed(static_cast<uint32_t>(RandomSeedFromClock()));
  auto surname = static_cast<uint8_t>(rand.Below(25) + 1);
  auto initial = static_cast<uint8_t>(rand.Below(25) + 1);
  return {surname, initial};
}

const char* SideName(int side) { return side == 0 ? "offensive" : "defensive"; }
// Indexed without a check: callers pass a post already reduced with % kAdminPosts.
const char* PostName(int post) {
  static constexpr const char* kNames[kAdminPosts] = {"equipment managers", "travel coordinators",
                                                      "personnel directors", "orthopedists"};
  return kNames[post];
}

}  // namespace

// Coaches.

int FrontOfficeStaffData::LoadCoachPool(int kind, std::string* error) {
  // Returns the number of candidates, or -1. The pool and its kind are replaced only when both the
  // budget and the pool file load.
  if (kind < 0 || kind >= kCoachSides) {
    Failed(error, "coach pool " + Number(kind) + " does not exist");
    return -1;
  }
  CoachPool pool;
  if (!LoadBudget(error) || !ReadCoachPool(kind, pool, error)) return -1;
  coach_pool = pool;
  coach_pool_kind_ = kind;
  FormatCoachPoolLines();
  return coach_pool.count;
}

bool FrontOfficeStaffData::LoadTeamCoaches(std::string* error) {
  if (!ReadClubCoaches(team_coaches, error)) return false;
  FormatTeamCoachLines();
  return true;
}

// Actions 0 and 1 fire the offense or defense coach, and 2 and 3 hire into that side: action 3 is
// hire = true, side = 1.
StaffChange FrontOfficeStaffData::ChangeCoach(int action, int index, std::string* error) {
  if (action < 0 || action > 3) return Failed(error, "unknown coach change " + Number(action));
  const bool hire = action >= 2;
  const int side = action % 2;
  // Candidate indices refer to the loaded pool copy, so the pool shown must be the pool of this
  // side.
  if (coach_pool_kind_ != side) {
    return Failed(error, std::string("the pool of ") + SideName(side) + " coaches is not loaded");
  }
  ClubCoaches coaches;
  if (!ReadClubCoaches(coaches, error)) return StaffChange::kFailed;
  // The member takes the file's coaches before any change, so even a failure below leaves it as
  // the file stands.
  team_coaches = coaches;
  CoachPool pool = coach_pool;
  int count = pool.count;
  CoachRecord& coach = coaches[static_cast<size_t>(side)];

  if (!hire) {
    // There is no coach to fire; the lines are refreshed from the file and nothing is written.
    if (coach.employed != 1) {
      FormatTeamCoachLines();
      return StaffChange::kUnchanged;
    }
    if (count >= kPoolFullForFiring) {
      if (error) {
        *error = std::string("the pool of ") + SideName(side) + " coaches is full (" +
                 Number(count) + " candidates): the coach stays";
      }
      return StaffChange::kRefused;
    }
    // A fired coach joins the end of the pool with salary 0.
    coach.employed = 0;
    coach.salary = 0;
    pool.coaches[count] = coach;
    pool.count = static_cast<uint16_t>(count + 1);
  } else {
    if (!ValidIndex(index, count)) {
      return Failed(error, "there is no candidate " + Number(index) + " among " + Number(count));
    }
    // The coach who held the side is overwritten and does not go back to the pool; the candidate's
    // record, salary included, becomes the club's.
    coach = pool.coaches[index];
    coach.employed = 1;
    RemoveAt(pool.coaches, count, index);
    pool.count = static_cast<uint16_t>(count - 1);
  }

  BudgetRecord next;
  if (!ReadLeagueSetRecord(kBudgetFile, next, error)) return StaffChange::kFailed;
  // The pay periods charge this figure: 0 after a firing, the candidate's salary after a hire.
  next.CoachSalary(side) = coach.salary;
  StagedFileSet staged;
  // Budget, pool and team file are committed as one, and the members change only after the commit
  // succeeds.
  if (!StageLeagueSetRecord(staged, kBudgetFile, next, error) ||
      !StageLeagueSetRecord(staged, kCoachPoolFiles[static_cast<size_t>(side)], pool, error) ||
      !StageClubCoaches(staged, coaches, error) || !staged.Commit(error)) {
    return StaffChange::kFailed;
  }
  budget = next;
  coach_pool = pool;
  team_coaches = coaches;
  FormatCoachPoolLines();
  FormatTeamCoachLines();
  return StaffChange::kDone;
}

// Writes the member copy as it stands, without reading the file first.
bool FrontOfficeStaffData::WriteTeamCoaches(std::string* error) {
  return WriteClubCoaches(team_coaches, error);
}

bool FrontOfficeStaffData::SaveCoachPool(int kind, std::string* error) {
  // Only the pool loaded last can be saved, so one side's candidates never overwrite the other
  // side's file.
  if (kind < 0 || kind >= kCoachSides || kind != coach_pool_kind_) {
    if (error) *error = "coach pool " + Number(kind) + " is not the loaded one";
    return false;
  }
  return WriteLeagueSetRecord(kCoachPoolFiles[static_cast<size_t>(kind)], coach_pool, error);
}

bool FrontOfficeStaffData::RaiseCoachSalaries(std::string* error) {
  ClubCoaches coaches;
  BudgetRecord next;
  if (!ReadClubCoaches(coaches, error) || !ReadLeagueSetRecord(kBudgetFile, next, error)) return false;
  for (int side = 0; side < kCoachSides; ++side) {
    CoachRecord& c = coaches[static_cast<size_t>(side)];
    if (c.employed == 1) {
      // Ratings 9 and 5 are levels 0 and 1, giving {1, 0.005}: pay grade +1 (no higher than
      // kHighestGrade) and 100000 becomes 100500.
      const Raise& raise = kRaises[Level(c.rating1)][Level(c.rating2)];
      c.pay_grade = static_cast<uint8_t>(ClampGrade(c.pay_grade + raise.grade_step, kLowestPayGrade));
      c.salary = RaisedSalary(c.salary, raise.rate);
      // The ratings are not moved, only held to their range before the write.
      c.rating1 = static_cast<uint8_t>(ClampRating(c.rating1));
      c.rating2 = static_cast<uint8_t>(ClampRating(c.rating2));
    }
    // The pay periods charge the budget's figure: it is the raised salary,
    // or nothing for a vacant post, as the administrators' are.
    next.CoachSalary(side) = c.employed == 1 ? c.salary.Get() : 0;
  }
  StagedFileSet staged;
  if (!StageLeagueSetRecord(staged, kBudgetFile, next, error) || !StageClubCoaches(staged, coaches, error) ||
      !staged.Commit(error)) {
    return false;
  }
  budget = next;
  team_coaches = coaches;
  FormatTeamCoachLines();
  return true;
}

// Only the team file is written: the ratings touch no salary, so the budget stays as it is.
StaffChange FrontOfficeStaffData::AdjustCoachRatings(int coach, int choice, std::string* error) {
  if (coach < 0 || coach >= kCoachSides) return Failed(error, "there is no coach " + Number(coach));
  ClubCoaches coaches;
  if (!ReadClubCoaches(coaches, error)) return StaffChange::kFailed;
  CoachRecord& c = coaches[static_cast<size_t>(coach)];
  if (c.employed != 1) return StaffChange::kUnchanged;
  int r1 = c.rating1;
  int r2 = c.rating2;
  MoveRatings(r1, r2, choice);
  c.rating1 = static_cast<uint8_t>(r1);
  c.rating2 = static_cast<uint8_t>(r2);
  if (!WriteClubCoaches(coaches, error)) return StaffChange::kFailed;
  team_coaches = coaches;
  FormatTeamCoachLines();
  return StaffChange::kDone;
}

// Administrators.

int FrontOfficeStaffData::LoadStaffPool(int kind, std::string* error) {
  // Returns the number of candidates, or -1; the pool and its kind change only when both loads
  // succeed.
  if (kind < 0 || kind >= kAdminPosts) {
    Failed(error, "staff pool " + Number(kind) + " does not exist");
    return -1;
  }
  StaffPool pool;
  if (!LoadBudget(error) || !ReadStaffPool(kind, pool, error)) return -1;
  staff_pool = pool;
  staff_pool_kind_ = kind;
  FormatStaffPoolLines();
  return staff_pool.count;
}

bool FrontOfficeStaffData::SaveStaffPool(int kind, std::string* error) {
  if (kind < 0 || kind >= kAdminPosts || kind != staff_pool_kind_) {
    if (error) *error = "staff pool " + Number(kind) + " is not the loaded one";
    return false;
  }
  return WriteLeagueSetRecord(kStaffPoolFiles[static_cast<size_t>(kind)], staff_pool, error);
}

bool FrontOfficeStaffData::LoadAdministrators(std::string* error) {
  if (!ReadLeagueSetRecord(kAdministratorsFile, administrators, error)) return false;
  FormatAdministratorLines();
  return true;
}

bool FrontOfficeStaffData::SaveAdministrators(std::string* error) {
  return WriteLeagueSetRecord(kAdministratorsFile, administrators, error);
}

// Actions 0-3 fire the holder of that post and 4-7 hire into post action - 4: action 6 hires a
// personnel director candidate into post 2.
StaffChange FrontOfficeStaffData::ChangeAdminStaff(int action, int index, std::string* error) {
  if (action < 0 || action > 7) return Failed(error, "unknown staff change " + Number(action));
  const bool hire = action >= kAdminPosts;
  const int post = action % kAdminPosts;
  if (staff_pool_kind_ != post) {
    return Failed(error, std::string("the pool of ") + PostName(post) + " is not loaded");
  }
  AdministratorFile admins;
  if (!ReadLeagueSetRecord(kAdministratorsFile, admins, error)) return StaffChange::kFailed;
  administrators = admins;
  StaffPool pool = staff_pool;
  int count = pool.count;
  StaffRecord& holder = admins.posts[post];

  if (!hire) {
    if (holder.employed != 1) {
      FormatAdministratorLines();
      return StaffChange::kUnchanged;
    }
    if (count >= kPoolFullForFiring) {
      if (error) {
        *error = std::string("the pool of ") + PostName(post) + " is full (" + Number(count) +
                 " candidates): the holder stays";
      }
      return StaffChange::kRefused;
    }
    // Unlike a fired coach, the holder keeps his salary in the pool, so hiring him back costs the
    // same.
    holder.employed = 0;
    pool.staff[count] = holder;  // with the salary the post paid
    pool.count = static_cast<uint16_t>(count + 1);
  } else {
    if (!ValidIndex(index, count)) {
      return Failed(error, "there is no candidate " + Number(index) + " among " + Number(count));
    }
    StaffRecord candidate = pool.staff[index];
    // With the post already held, the old holder takes the candidate's place in the pool and the
    // count stays the same. With the post vacant, the candidate is removed and the count drops by
    // one.
    if (holder.employed == 1) {
      holder.employed = 0;
      pool.staff[index] = holder;
    } else {
      RemoveAt(pool.staff, count, index);
      pool.count = static_cast<uint16_t>(count - 1);
    }
    holder = candidate;
    holder.employed = 1;
  }

  BudgetRecord next;
  if (!ReadLeagueSetRecord(kBudgetFile, next, error)) return StaffChange::kFailed;
  // After a firing the post is vacant and charges 0; after a hire it charges the new holder's
  // salary.
  next.AdminSalary(post) = holder.employed == 1 ? holder.salary.Get() : 0;
  StagedFileSet staged;
  // Budget, pool and administrator file are committed as one.
  if (!StageLeagueSetRecord(staged, kBudgetFile, next, error) ||
      !StageLeagueSetRecord(staged, kStaffPoolFiles[static_cast<size_t>(post)], pool, error) ||
      !StageLeagueSetRecord(staged, kAdministratorsFile, admins, error) || !staged.Commit(error)) {
    return StaffChange::kFailed;
  }
  budget = next;
  staff_pool = pool;
  administrators = admins;
  FormatStaffPoolLines();
  FormatAdministratorLines();
  return StaffChange::kDone;
}

bool FrontOfficeStaffData::RaiseAdminSalaries(std::string* error) {
  AdministratorFile admins;
  BudgetRecord next;
  if (!ReadLeagueSetRecord(kAdministratorsFile, admins, error) ||
      !ReadLeagueSetRecord(kBudgetFile, next, error)) {
    return false;
  }
  for (int post = 0; post < kAdminPosts; ++post) {
    StaffRecord& s = admins.posts[post];
    // Same raise table and worked numbers as the coaches, but the grade's floor is
    // kLowestStaffGrade.
    if (s.employed == 1) {
      const Raise& raise = kRaises[Level(s.rating1)][Level(s.rating2)];
      s.grade = static_cast<int16_t>(ClampGrade(s.grade + raise.grade_step, kLowestStaffGrade));
      s.salary = RaisedSalary(s.salary, raise.rate);
      s.rating1 = static_cast<int16_t>(ClampRating(s.rating1));
      s.rating2 = static_cast<int16_t>(ClampRating(s.rating2));
    }
    // Vacant posts are written as 0 even if the budget held another figure.
    next.AdminSalary(post) = s.employed == 1 ? s.salary.Get() : 0;
  }
  StagedFileSet staged;
  if (!StageLeagueSetRecord(staged, kBudgetFile, next, error) ||
      !StageLeagueSetRecord(staged, kAdministratorsFile, admins, error) || !staged.Commit(error)) {
    return false;
  }
  budget = next;
  administrators = admins;
  FormatAdministratorLines();
  return true;
}

StaffChange FrontOfficeStaffData::AdjustAdminRatings(int post, int choice, std::string* error) {
  if (post < 0 || post >= kAdminPosts) return Failed(error, "there is no post " + Number(post));
  AdministratorFile admins;
  if (!ReadLeagueSetRecord(kAdministratorsFile, admins, error)) return StaffChange::kFailed;
  StaffRecord& s = admins.posts[post];
  // A vacant post is left as it is and nothing is written.
  if (s.employed != 1) return StaffChange::kUnchanged;
  int r1 = s.rating1;
  int r2 = s.rating2;
  MoveRatings(r1, r2, choice);
  s.rating1 = static_cast<int16_t>(r1);
  s.rating2 = static_cast<int16_t>(r2);
  if (!WriteLeagueSetRecord(kAdministratorsFile, admins, error)) return StaffChange::kFailed;
  administrators = admins;
  FormatAdministratorLines();
  return StaffChange::kDone;
}

// Trainers and scouts.

int FrontOfficeStaffData::LoadTrainers(std::string* error) {
  // Formats the lines only when the roster loaded, and returns its count or -1.
  if (ReadTrainerCount(error) < 0) return -1;
  FormatTrainerLines();
  return trainers.count;
}

// Loads the budget and the roster without formatting any lines; the roster member changes only
// when both reads succeed.
int FrontOfficeStaffData::ReadTrainerCount(std::string* error) {
  TrainerRoster roster;
  if (!LoadBudget(error) || !ReadTrainers(roster, error)) return -1;
  trainers = roster;
  return trainers.count;
}

StaffChange FrontOfficeStaffData::ChangeTrainers(int mode, int index, std::string* error) {
  // Mode 0 lets trainer `index` go and mode 1 hires one with a drawn name.
  if (mode != 0 && mode != 1) return Failed(error, "unknown trainer change " + Number(mode));
  TrainerRoster roster;
  if (!ReadTrainers(roster, error)) return StaffChange::kFailed;
  int count = roster.count;
  if (mode == 0) {
    if (count == 0) return StaffChange::kUnchanged;
    if (!ValidIndex(index, count)) {
      return Failed(error, "there is no trainer " + Number(index) + " among " + Number(count));
    }
    RemoveAt(roster.trainers, count, index);
    roster.count = static_cast<uint16_t>(count - 1);
  } else {
    // A full roster is kUnchanged with no message, not a refusal.
    if (count >= kMaxTrainers) return StaffChange::kUnchanged;
    auto [surname, initial] = RandomStaffName();
    roster.trainers[count] = TrainerRecord{surname, initial, 1};
    roster.count = static_cast<uint16_t>(count + 1);
  }
  BudgetRecord next;
  if (!ReadLeagueSetRecord(kBudgetFile, next, error)) return StaffChange::kFailed;
  // The budget's trainer count follows the roster and is committed with it, so the two always
  // agree after a change.
  next.trainers = static_cast<uint8_t>(roster.count);
  StagedFileSet staged;
  if (!StageLeagueSetRecord(staged, kBudgetFile, next, error) ||
      !StageLeagueSetRecord(staged, kTrainersFile, roster, error) || !staged.Commit(error)) {
    return StaffChange::kFailed;
  }
  budget = next;
  trainers = roster;
  FormatTrainerLines();
  return StaffChange::kDone;
}

bool FrontOfficeStaffData::LoadScouts(std::string* error) {
  ScoutFile file;
  if (!ReadScouts(file, error)) return false;
  scouts = file;
  FormatScoutLines();
  return true;
}

bool FrontOfficeStaffData::SaveScouts(std::string* error) {
  return WriteLeagueSetRecord(kScoutsFile, scouts, error);
}

StaffChange FrontOfficeStaffData::ChangeScouts(int mode, int index, std::span<const uint8_t> regions,
                                               int group, std::string* error) {
  // Modes 0 and 1 remove a scout, 2 and 3 add one, and 4 and 5 set a scout's regions; the group
  // comes only from `group` (0 pro, 1 college).
  if (mode < 0 || mode > 5) return Failed(error, "unknown scout change " + Number(mode));
  if (group != 0 && group != 1) return Failed(error, "there is no scout group " + Number(group));
  ScoutFile file;
  if (!ReadScouts(file, error)) return StaffChange::kFailed;
  ScoutGroup& g = file.groups[group];
  int count = g.count;

  if (mode >= 4) {
    if (!ValidIndex(index, count)) {
      return Failed(error, "there is no scout " + Number(index) + " among " + Number(count));
    }
    // Only the first kScoutRegions bytes are copied; extra bytes are ignored.
    if (regions.size() < kScoutRegions) {
      return Failed(error, "a scout needs " + Number(kScoutRegions) + " regions");
    }
    std::copy_n(regions.begin(), kScoutRegions, g.scouts[index].regions);
    // Regions change no count, so only the scouts file is written.
    if (!WriteLeagueSetRecord(kScoutsFile, file, error)) return StaffChange::kFailed;
    scouts = file;
    FormatScoutLines();
    return StaffChange::kDone;
  }

  if (mode <= 1) {
    if (count == 0) return StaffChange::kUnchanged;
    if (!ValidIndex(index, count)) {
      return Failed(error, "there is no scout " + Number(index) + " among " + Number(count));
    }
    RemoveAt(g.scouts, count, index);
    g.count = static_cast<uint16_t>(count - 1);
  } else {
    if (count >= kMaxScoutsPerGroup) return StaffChange::kUnchanged;
    auto [surname, initial] = RandomStaffName();
    // A new scout starts with empty regions until modes 4-5 set them.
    g.scouts[count] = ScoutRecord{surname, initial, 1, {}};
    g.count = static_cast<uint16_t>(count + 1);
  }
  BudgetRecord next;
  if (!ReadLeagueSetRecord(kBudgetFile, next, error)) return StaffChange::kFailed;
  (group == 0 ? next.pro_scouts : next.college_scouts) = static_cast<uint8_t>(g.count);
  StagedFileSet staged;
  if (!StageLeagueSetRecord(staged, kBudgetFile, next, error) ||
      !StageLeagueSetRecord(staged, kScoutsFile, file, error) || !staged.Commit(error)) {
    return StaffChange::kFailed;
  }
  budget = next;
  scouts = file;
  FormatScoutLines();
  return StaffChange::kDone;
}

// List lines.

void FrontOfficeStaffData::FormatCoachPoolLines() {
  SurnameList names = LoadSurnames();
  for (int i = 0; i < kPoolRoom; ++i) {
    coach_lines[static_cast<size_t>(i)] =
        i < coach_pool.count ? FormatCoachLine(names, coach_pool.coaches[i], coach_pool_kind_, false)
                             : CoachListLine{};
  }
}

void FrontOfficeStaffData::FormatTeamCoachLines() {
  SurnameList names = LoadSurnames();
  for (int side = 0; side < kCoachSides; ++side) {
    const CoachRecord& c = team_coaches[static_cast<size_t>(side)];
    // The club's coaches share the coach line array, at kTeamCoachLine and the line after it.
    coach_lines[static_cast<size_t>(kTeamCoachLine + side)] =
        c.employed != 0 ? FormatCoachLine(names, c, side, true) : CoachListLine{};
  }
}

void FrontOfficeStaffData::FormatStaffPoolLines() {
  SurnameList names = LoadSurnames();
  for (int i = 0; i < kPoolRoom; ++i) {
    staff_lines[static_cast<size_t>(i)] =
        i < staff_pool.count ? FormatStaffLine(names, staff_pool.staff[i]) : StaffListLine{};
  }
}

void FrontOfficeStaffData::FormatAdministratorLines() {
  SurnameList names = LoadSurnames();
  for (int post = 0; post < kAdminPosts; ++post) {
    const StaffRecord& s = administrators.posts[post];
    // The posts' lines sit at kAdministratorLine onward, in the staff line array the pool lines
    // use.
    staff_lines[static_cast<size_t>(kAdministratorLine + post)] =
        s.employed == 1 ? FormatStaffLine(names, s) : StaffListLine{};
  }
}

void FrontOfficeStaffData::FormatTrainerLines() {
  SurnameList names = LoadSurnames();
  for (int i = 0; i < kMaxTrainers; ++i) {
    const TrainerRecord& t = trainers.trainers[i];
    trainer_lines[static_cast<size_t>(i)] =
        i < trainers.count && t.active == 1 ? names.PersonName(t.surname, t.initial) : std::string();
  }
}

// Fills both groups' lines, clearing every place past each group's count.
void FrontOfficeStaffData::FormatScoutLines() {
  SurnameList names = LoadSurnames();
  for (int group = 0; group < 2; ++group) {
    const ScoutGroup& g = scouts.groups[group];
    for (int i = 0; i < kMaxScoutsPerGroup; ++i) {
      const ScoutRecord& s = g.scouts[i];
      scout_lines[static_cast<size_t>(group)][static_cast<size_t>(i)] =
          i < g.count ? names.PersonName(s.surname, s.initial) : std::string();
    }
  }
}

// Reloads the club's coaches and copies their salaries into the budget copy (not saved) and the
// page texts. It then starts the running total with their sum, taken in 64 bits and saturated to
// int32, before the scout, administrator and medical summaries run in that order. Any failure
// stops the rest.
bool FrontOfficeStaffData::SummarizeStaffSalaries(std::string* error) {
  if (!LoadTeamCoaches(error)) return false;
  const int32_t offense = team_coaches[0].salary;
  const int32_t defense = team_coaches[1].salary;
  budget.offense_coach_salary = offense;
  budget.defense_coach_salary = defense;
  page_texts.offense_coach_salary = MoneyText(offense);
  page_texts.defense_coach_salary = MoneyText(defense);
  running_total = SaturateToInt32(static_cast<int64_t>(offense) + defense);
  return SummarizeScoutSalaries(error) && SummarizeAdminSalaries(error) &&
         SummarizeMedicalSalaries(error);
}

}  // namespace hm
