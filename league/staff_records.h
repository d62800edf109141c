// The staff files of a league: the candidate pools for the coaching and
// administrator posts, and the user's club's administrators, trainers and
// scouts. Each file has one fixed size; the counts inside are checked
// against the room of their file whenever one is read.
//
// Files: .OCO and .DCO coach pools (offence, defence); .EQU, .TRA, .PER and
// .ORT staff pools, one per administrator post; .MYA the club's four
// administrators; .MYT its trainers; .SCO its pro and college scouts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/bytes.h"
#include "league/budget_records.h"
#include "league/league_records.h"

namespace hm {

inline constexpr int kPoolRoom = 100;
// A pool this full takes no fired person back: the firing is refused.
inline constexpr int kPoolFullForFiring = 99;

// One administrator or administrator candidate.
struct StaffRecord {
  u8 surname{};  // see person_name.h
  u8 initial{};
  le16s grade;    // 1-100, shown in the lists, raised yearly
  le16s rating1;  // 1-10
  le16s rating2;  // 1-10
  u8 voice{};     // 0-5
  le32s salary;   // units a year
  u8 employed{};  // 1 holds the post; candidates 0
};
static_assert(sizeof(StaffRecord) == 14 && alignof(StaffRecord) == 1);
static_assert(offsetof(StaffRecord, voice) == 8 && offsetof(StaffRecord, salary) == 9);

struct CoachPool {
  le16 count;  // candidates; entries at or beyond it are unused
  CoachRecord coaches[kPoolRoom];
};
static_assert(sizeof(CoachPool) == 4602 && alignof(CoachPool) == 1);

struct StaffPool {
  le16 count;
  StaffRecord staff[kPoolRoom];
};
static_assert(sizeof(StaffPool) == 1402 && alignof(StaffPool) == 1);

// The club's administrators in post order; a vacant post keeps its last
// holder's bytes with employed 0.
struct AdministratorFile {
  StaffRecord posts[kAdminPosts];
};
static_assert(sizeof(AdministratorFile) == 56 && alignof(AdministratorFile) == 1);

struct TrainerRecord {
  u8 surname{};
  u8 initial{};
  le16 active;  // 1 employed
};
static_assert(sizeof(TrainerRecord) == 4 && alignof(TrainerRecord) == 1);

struct TrainerRoster {
  le16 count;  // 0-5: the first count entries are the trainers
  TrainerRecord trainers[kMaxTrainers];
};
static_assert(sizeof(TrainerRoster) == 22 && alignof(TrainerRoster) == 1);

inline constexpr int kScoutRegions = 5;

struct ScoutRecord {
  u8 surname{};
  u8 initial{};
  le16 active;
  u8 regions[kScoutRegions]{};  // set on the personnel screen
};
static_assert(sizeof(ScoutRecord) == 9 && alignof(ScoutRecord) == 1);

struct ScoutGroup {
  le16 count;  // 0-5
  ScoutRecord scouts[kMaxScoutsPerGroup];
};
static_assert(sizeof(ScoutGroup) == 47 && alignof(ScoutGroup) == 1);

// Group 0 the pro scouts, group 1 the college scouts.
struct ScoutFile {
  ScoutGroup groups[2];
};
static_assert(sizeof(ScoutFile) == 94 && alignof(ScoutFile) == 1);

// The file of each pool: coach pools by side (0 offence, 1 defence), staff
// pools by administrator post.
inline constexpr std::array<std::string_view, kCoachSides> kCoachPoolFiles = {"OCO", "DCO"};
inline constexpr std::array<std::string_view, kAdminPosts> kStaffPoolFiles = {"EQU", "TRA", "PER",
                                                                              "ORT"};
inline constexpr std::string_view kAdministratorsFile = "MYA";
inline constexpr std::string_view kTrainersFile = "MYT";
inline constexpr std::string_view kScoutsFile = "SCO";

}  // namespace hm
