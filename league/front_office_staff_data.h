// The user's club's coaches and staff in memory, with the list lines the
// staff pages show, and the hiring, firing, yearly raises and staff-meeting
// changes that work on the staff files.
//
// Every change re-reads the files it works on, and writes all of them (the
// budget, a pool, the administrators, the team file...) as one: either every
// file takes its new contents or none does, and the members stay as the
// files are. A change reports what it did; "nothing to do" (firing a vacant
// post, hiring into a full group) is not a failure.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "league/front_office_data.h"
#include "league/staff_records.h"

namespace hm {

enum class StaffChange {
  kDone,
  kUnchanged,  // nothing to do: a vacant post, an empty or full group
  kRefused,    // the pool is full and takes no fired person back
  kFailed,     // a bad argument, the wrong pool loaded, or a file error (with a message)
};

// One row of a coach list: the texts of its columns.
struct CoachListLine {
  std::string name;        // "D. SURNAME"
  std::string years_left;  // pool lines only
  std::string philosophy;  // the club's coaches only
  std::string pay_grade;
  std::string rating;
  std::string style;  // run and pass shares, or the aggression level
  std::string salary;
  std::string wins1, losses1, ties1, percent1;
  std::string wins2, losses2, ties2, percent2;
  std::string percent_both;
};

// One row of a staff list; trainers' and scouts' rows hold only the name.
struct StaffListLine {
  std::string name;
  std::string grade;
  std::string salary;
};

// Index of the club's coach lines and administrator lines after the pool's.
inline constexpr int kTeamCoachLine = kPoolRoom;
inline constexpr int kAdministratorLine = kPoolRoom;

class FrontOfficeStaffData : public FrontOfficeData {
 public:
  // Coaches; kind and side: 0 offence, 1 defence.

  // Loads the budget and the pool, and formats a line per candidate. The
  // number of candidates, or -1 on failure.
  int LoadCoachPool(int kind, std::string* error = nullptr);
  int LoadedCoachPool() const { return coach_pool_kind_; }  // -1 none
  int CoachPoolCount() const { return coach_pool.count; }
  // The club's two coaches from its team record, with a line for each one
  // employed.
  bool LoadTeamCoaches(std::string* error = nullptr);
  // Action 0 fires the offensive coach, 1 the defensive one, into the
  // loaded pool, which must be that side's; 2 and 3 hire candidate `index`
  // of the loaded pool as offensive or defensive coach. The budget's salary
  // for the post follows.
  StaffChange ChangeCoach(int action, int index, std::string* error = nullptr);
  bool WriteTeamCoaches(std::string* error = nullptr);
  // Writes the loaded pool back; `kind` must be the loaded one.
  bool SaveCoachPool(int kind, std::string* error = nullptr);
  // The yearly raise of the club's employed coaches, in the team file and
  // in the budget's coach salaries that the pay periods charge, both
  // replaced together.
  bool RaiseCoachSalaries(std::string* error = nullptr);
  // The staff meeting's answer `choice` (1 the first, anything else the
  // second) moves the coach's two ratings.
  StaffChange AdjustCoachRatings(int coach, int choice, std::string* error = nullptr);

  // Administrators; kind and post: 0 equipment manager, 1 travel
  // coordinator, 2 personnel director, 3 orthopedist.

  int LoadStaffPool(int kind, std::string* error = nullptr);
  int LoadedStaffPool() const { return staff_pool_kind_; }  // -1 none
  bool SaveStaffPool(int kind, std::string* error = nullptr);
  bool LoadAdministrators(std::string* error = nullptr);
  bool SaveAdministrators(std::string* error = nullptr);
  // Actions 0-3 fire the holder of post 0-3 into the loaded pool, 4-7 hire
  // candidate `index` into post action - 4; the loaded pool must be the
  // post's. A hire into a filled post swaps the holder into the pool.
  StaffChange ChangeAdminStaff(int action, int index, std::string* error = nullptr);
  bool RaiseAdminSalaries(std::string* error = nullptr);
  StaffChange AdjustAdminRatings(int post, int choice, std::string* error = nullptr);

  // The personnel page: the club's two coaches' salaries (from its team
  // record, into the budget copy) with their texts, then the scout,
  // administrator and medical summaries, and the staff total of all.
  bool SummarizeStaffSalaries(std::string* error = nullptr);

  // Trainers and scouts.

  // Loads the budget and the trainers; the number of trainers, or -1.
  int LoadTrainers(std::string* error = nullptr);
  int ReadTrainerCount(std::string* error = nullptr);
  // Mode 0 fires trainer `index`, mode 1 hires one with a random name.
  StaffChange ChangeTrainers(int mode, int index, std::string* error = nullptr);
  bool LoadScouts(std::string* error = nullptr);
  bool SaveScouts(std::string* error = nullptr);
  // In `group` (0 pro, 1 college): modes 0 and 1 fire scout `index`, 2 and 3
  // hire one, 4 and 5 set scout `index`'s five regions from `regions`.
  StaffChange ChangeScouts(int mode, int index, std::span<const uint8_t> regions, int group,
                           std::string* error = nullptr);

  std::array<CoachRecord, kCoachSides> team_coaches{};
  std::array<CoachListLine, kPoolRoom + kCoachSides> coach_lines;
  CoachPool coach_pool{};
  AdministratorFile administrators{};
  std::array<StaffListLine, kPoolRoom + kAdminPosts> staff_lines;
  StaffPool staff_pool{};
  TrainerRoster trainers{};
  std::array<std::string, kMaxTrainers> trainer_lines;
  ScoutFile scouts{};
  std::array<std::array<std::string, kMaxScoutsPerGroup>, 2> scout_lines;

 private:
  void FormatCoachPoolLines();
  void FormatTeamCoachLines();
  void FormatStaffPoolLines();
  void FormatAdministratorLines();
  void FormatTrainerLines();
  void FormatScoutLines();

  int coach_pool_kind_ = -1;
  int staff_pool_kind_ = -1;
};

}  // namespace hm
