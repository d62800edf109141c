// The front-office files of the user's club, written from nothing when a
// league is created or the general manager takes over a new club: the two
// coach candidate pools, the four staff candidate pools, an empty inbox, the
// club's scouts, trainers and administrators, the opening statements, the
// budget and empty ticket-sales and bonus lists.
//
// What the club gets depends on its team level, 1 (strongest) to 5
// (weakest): richer clubs start with more cash, more scouts and trainers, a
// fuller administration, more seats and more luxury boxes.
//
// The files are those of the league's own set (game/data/NAME.EXT, NAME
// from the base path buffer); the user's team record and the general
// managers are read through the .TMS and .GMD path buffers. The whole set of
// 19 files is written, or, on any failure, none of it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "league/budget_records.h"
#include "league/email_inbox.h"
#include "league/league_records.h"
#include "league/staff_records.h"

namespace hm {

class StagedFileSet;

inline constexpr int kStrongestTeamLevel = 1;
inline constexpr int kWeakestTeamLevel = 5;
inline constexpr int kCoachPoolCandidates = 80;

// Season-ticket price of a new club by its general manager's rank.
inline constexpr std::array<int16_t, kClubCount> kSeasonTicketPrices = {
    32, 32, 32, 31, 31, 31, 30, 30, 30, 29, 29, 29, 28, 28, 28,
    27, 27, 27, 26, 26, 26, 25, 25, 25, 24, 24, 24, 23, 23, 23};
// A salary drawn in thousands: RandomNormal(mean, deviation, minimum,
// maximum), truncated.
struct SalaryDraw {
  double mean;
  double deviation;
  double minimum;
  double maximum;
};

class StaffFinanceGenerator {
 public:
  // Draws every file for the user's club at `level` and writes them. `seed`
  // stands for the time the draws are seeded with: GameRand() is seeded
  // with it before the coach pools, the club's figures, the scouts and the
  // trainers. RandomUniform goes on from where it is.
  bool CreateFiles(int level, int32_t seed, std::string* error = nullptr);

  // The drawing alone, from the user's team record and the general
  // managers; fills the members below. Refused for a level outside 1-5 or a
  // rank outside 0-29.
  bool Generate(int level, int32_t seed, const TeamRecord& user_team, const GMFile& managers,
                int user_club, std::string* error = nullptr);
  // Kind 0 the defensive pool, 1 the offensive one: 80 unsigned candidates.
  // Kind 0 seeds GameRand() with `seed` first.
  void CreateCoachPool(int kind, int32_t seed);
  // Stages the 19 files under the league's own name.
  bool StageFiles(StagedFileSet& staged, std::string* error = nullptr) const;
  // Stages the files of the listed extensions as working copies
  // (game/data/TMP_LGE.EXT). Refused for an extension that is not one of the
  // 19.
  bool StageWorkingCopies(StagedFileSet& staged, std::span<const std::string_view> extensions,
                          std::string* error = nullptr) const;

  std::array<CoachPool, kCoachSides> coach_pools{};  // by side: 0 offence, 1 defence
  std::array<StaffPool, kAdminPosts> staff_pools{};  // by post
  EmailInbox inbox{};
  ScoutFile scouts{};
  TrainerRoster trainers{};
  AdministratorFile administrators{};
  BudgetRecord budget{};
  GMFile general_managers{};

 private:
  struct FileImage {
    std::string_view extension;
    std::vector<uint8_t> bytes;
  };
  // Every file's extension and contents, from the members above.
  std::vector<FileImage> FileImages() const;
};

}  // namespace hm
