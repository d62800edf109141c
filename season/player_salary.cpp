/*
 * Turns a player's ratings into the salary he asks. The five ratings the key table lists for his
 * position group are summed, and for groups with factors the sum is multiplied by the factor of
 * its band. The negotiation reads ComputePlayerSalary, and SalaryRatingSum is the plain sum
 * beneath it.
 */
#include "season/player_salary.h"

#include <array>

namespace hm {

namespace {

using R = Rating;

// When scaled is false the plain sum is used; otherwise band2, band3 and top multiply the sums of
// the matching bands.
struct SalaryFactors {
  bool scaled;
  double band2;
  double band3;
  double top;  // bands 1 and 4 and above
};
constexpr SalaryFactors kNoFactors{false, 0, 0, 0};

// Only the passers and the defence are paid by factors.
constexpr std::array<SalaryFactors, kPositionGroups> kSalaryFactors = {{
    {true, 1.25, 1.85, 2.95},  // QB
    kNoFactors,
    kNoFactors,
    kNoFactors,
    kNoFactors,
    kNoFactors,
    {true, 1.45, 1.9, 2.2},    // DT
    {true, 1.25, 1.85, 2.15},  // DE
    {true, 1.25, 1.45, 1.6},   // ILB
    {true, 1.25, 1.35, 1.65},  // OLB
    {true, 1.25, 1.35, 1.7},   // FS
    {true, 1.25, 1.35, 1.85},  // SS
    {true, 1.35, 1.35, 1.75},  // CB
    kNoFactors,
    kNoFactors,
}};

}  // namespace

// Rows follow group numbering, matching the factor table, so a row's place decides whose ratings
// it sums.
const KeyRatingTable kSalaryRatingKeys = {{
    {R::kQu, R::kRush, R::kPassAcc, R::kAgil, R::kArmStr},
    {R::kSpd, R::kHands, R::kRush, R::kQu, R::kAgil},
    {R::kHands, R::kStr, R::kRush, R::kRBlock, R::kAgil},
    {R::kSpd, R::kStr, R::kPBlock, R::kRBlock, R::kHands},
    {R::kHands, R::kSpd, R::kAgil, R::kRush, R::kQu},
    {R::kStr, R::kPBlock, R::kRBlock, R::kAgil, R::kQu},
    {R::kStr, R::kPassRush, R::kTkling, R::kAgil, R::kQu},
    {R::kStr, R::kPassRush, R::kTkling, R::kAgil, R::kSpd},
    {R::kStr, R::kPassRush, R::kTkling, R::kPassCover, R::kSpd},
    {R::kStr, R::kPassRush, R::kTkling, R::kPassCover, R::kSpd},
    {R::kStr, R::kHands, R::kTkling, R::kPassCover, R::kSpd},
    {R::kStr, R::kHands, R::kTkling, R::kPassCover, R::kSpd},
    {R::kHands, R::kAgil, R::kTkling, R::kPassCover, R::kSpd},
    {R::kKickAcc, R::kQu, R::kAgil, R::kLegStr, R::kSpd},
    {R::kPassAcc, R::kKickAcc, R::kQu, R::kAgil, R::kLegStr},
}};

int SalaryRatingSum(int group, const PlayerRecord& player) {
  if (group < 0 || group >= kPositionGroups) return 0;
  int sum = 0;
  for (Rating r : kSalaryRatingKeys[static_cast<size_t>(group)]) sum += player.RatingByte(r);
  return sum;
}

int ComputePlayerSalary(int group, const PlayerRecord& player) {
  if (group < 0 || group >= kPositionGroups) return 0;
  const int sum = SalaryRatingSum(group, player);
  const SalaryFactors& f = kSalaryFactors[static_cast<size_t>(group)];
  if (!f.scaled) return sum;
  // The float constant widened to double sits just under 0.01, so a QB sum of 250 gives 2.4999…
  // and band 2. The salary is then 250 × 1.25 = 312.5, returned as 312.
  const int band = static_cast<int>(sum * static_cast<double>(0.01f));
  double factor;
  switch (band) {
    case 0: return sum;
    case 2: factor = f.band2; break;
    case 3: factor = f.band3; break;
    default: factor = f.top; break;
  }
  return static_cast<int>(sum * factor);
}

}  // namespace hm
