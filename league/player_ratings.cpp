/*
 * Turns a player's raw ratings and their adjustment and reduction bytes into the figures the depth
 * charts use. The depth position rating sums five adjusted keys from one table row, while the hurt
 * test walks the other table's row and compares each key's reduction with its raw byte. The roster
 * ranking computes each slot's depth rating once, orders the slots by it, rewrites POS, and then
 * reorders the records themselves by POS. Composite ratings are separate weighted sums written
 * into each record.
 */
#include "league/player_ratings.h"

#include <algorithm>
#include <vector>

namespace hm {

namespace {
using R = Rating;
}  // namespace

// The row index is the group number; the order inside a row does not change the result, since the
// only use sums the five.
const KeyRatingTable kDepthRatingKeys = {{
    {R::kPassAcc, R::kArmStr, R::kRush, R::kQu, R::kAgil},        // QB
    {R::kSpd, R::kHands, R::kRush, R::kQu, R::kAgil},             // HB
    {R::kHands, R::kStr, R::kRush, R::kRBlock, R::kAgil},         // FB
    {R::kSpd, R::kStr, R::kRBlock, R::kPBlock, R::kHands},        // TE
    {R::kSpd, R::kHands, R::kRush, R::kQu, R::kAgil},             // WR
    {R::kPBlock, R::kStr, R::kRBlock, R::kQu, R::kAgil},          // OL
    {R::kPassRush, R::kStr, R::kTkling, R::kQu, R::kAgil},        // DT
    {R::kPassRush, R::kStr, R::kTkling, R::kQu, R::kAgil},        // DE
    {R::kPassRush, R::kStr, R::kTkling, R::kSpd, R::kPassCover},  // ILB
    {R::kPassRush, R::kStr, R::kTkling, R::kSpd, R::kPassCover},  // OLB
    {R::kPassCover, R::kStr, R::kHands, R::kTkling, R::kSpd},     // FS
    {R::kPassCover, R::kStr, R::kHands, R::kTkling, R::kSpd},     // SS
    {R::kPassCover, R::kSpd, R::kTkling, R::kHands, R::kAgil},    // CB
    {R::kKickAcc, R::kLegStr, R::kSpd, R::kQu, R::kAgil},         // K
    {R::kArmStr, R::kLegStr, R::kKickAcc, R::kQu, R::kAgil},      // P
}};

// KeyRatingReducedBeyond returns at the first key past the limit, so the order only decides how
// many keys are checked, never the answer.
const KeyRatingTable kHurtTestKeys = {{
    {R::kQu, R::kRush, R::kPassAcc, R::kAgil, R::kArmStr},        // QB
    {R::kQu, R::kRush, R::kSpd, R::kAgil, R::kHands},             // HB
    {R::kStr, R::kRush, R::kRBlock, R::kAgil, R::kHands},         // FB
    {R::kStr, R::kSpd, R::kRBlock, R::kPBlock, R::kHands},        // TE
    {R::kQu, R::kRush, R::kSpd, R::kAgil, R::kHands},             // WR
    {R::kStr, R::kQu, R::kRBlock, R::kPBlock, R::kAgil},          // OL
    {R::kStr, R::kQu, R::kTkling, R::kPassRush, R::kAgil},        // DT
    {R::kStr, R::kSpd, R::kTkling, R::kPassRush, R::kAgil},       // DE
    {R::kStr, R::kSpd, R::kTkling, R::kPassRush, R::kPassCover},  // ILB
    {R::kStr, R::kSpd, R::kTkling, R::kPassRush, R::kPassCover},  // OLB
    {R::kStr, R::kSpd, R::kTkling, R::kHands, R::kPassCover},     // FS
    {R::kStr, R::kSpd, R::kTkling, R::kHands, R::kPassCover},     // SS
    {R::kAgil, R::kSpd, R::kTkling, R::kHands, R::kPassCover},    // CB
    {R::kQu, R::kSpd, R::kTkling, R::kLegStr, R::kKickAcc},       // K
    {R::kQu, R::kSpd, R::kTkling, R::kLegStr, R::kKickAcc},       // P
}};

int ValidGroup(const PlayerRecord& p) {
  if (p.IsEmpty()) return -1;
  int group = p.Group();
  return group < kPositionGroups ? group : -1;
}

// Summed in int so negative adjusted values cannot wrap before the clamp: adjusted values 50, 40,
// 30, -60 and -80 total -20 and give 0.
uint16_t AdjustedKeySum(const PlayerRecord& p, const KeyRatings& keys) {
  int sum = 0;
  for (Rating r : keys) sum += AdjustedRating(p, r);
  return static_cast<uint16_t>(std::clamp(sum, 0, 0xFFFF));
}

uint16_t DepthPositionRating(const PlayerRecord& p, int group) {
  if (group < 0 || group >= kPositionGroups) return 0;
  return AdjustedKeySum(p, kDepthRatingKeys[group]);
}

// Integer division truncates: a rating of 60 with a reduction of 21 gives 35, not over a limit of
// 35, while 22 gives 36. The zero-rating branch also keeps the division off a zero divisor.
bool KeyRatingReducedBeyond(const PlayerRecord& p, int percent) {
  int group = ValidGroup(p);
  if (group < 0) return false;
  for (Rating r : kHurtTestKeys[group]) {
    int rating = p.RatingByte(r);
    int reduction = p.reduction[AdjustmentIndex(r)];
    if (rating == 0) {
      if (reduction != 0) return true;
      continue;
    }
    if (reduction * 100 / rating > percent) return true;
  }
  return false;
}

bool IsPlayerHurt(const PlayerRecord& p) { return KeyRatingReducedBeyond(p, 35); }

void RankPlayersByPosition(std::span<PlayerRecord> players) {
  struct Entry {
    size_t slot;
    uint16_t rating;
  };
  std::vector<Entry> entries;
  entries.reserve(players.size());
  for (size_t i = 0; i < players.size(); ++i) {
    int group = ValidGroup(players[i]);
    // An empty or invalid slot gets rating 0, and only entries above 0 are ranked below, so every
    // ranked entry has a valid group and met[group] stays in range.
    entries.push_back({i, group < 0 ? uint16_t{0} : DepthPositionRating(players[i], group)});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.rating > b.rating; });
  std::array<int, kPositionGroups> met{};
  for (const Entry& e : entries) {
    if (e.rating == 0) continue;
    PlayerRecord& p = players[e.slot];
    int group = p.Group();
    // Places count per group in the stable order: the third-best OL (group 5) becomes 52, and
    // every OL from the tenth on shares 59.
    p.pos = static_cast<uint8_t>(group * 10 + std::min(met[group]++, 9));
  }
  // Records move between slots here, so a slot index taken before this call no longer names the
  // same player.
  std::stable_sort(players.begin(), players.end(),
                   [](const PlayerRecord& a, const PlayerRecord& b) { return a.pos < b.pos; });
}

// The weights total 14 for the first two composites and 15 for the other three, so byte ratings
// give at most 3825 and always fit int16; ratings of 50 everywhere give 700 and 750.
void ComputeCompositeRatings(TeamRecord& team) {
  for (PlayerRecord& p : team.players) {
    auto r = [&p](Rating k) { return static_cast<int>(p.RatingByte(k)); };
    int qu = r(R::kQu), str = r(R::kStr), spd = r(R::kSpd), agil = r(R::kAgil);
    p.composite[0] = static_cast<int16_t>(5 * qu + 4 * str + 3 * spd + 2 * agil);
    p.composite[1] = static_cast<int16_t>(5 * r(R::kPBlock) + 4 * str + 3 * qu + 2 * agil);
    p.composite[2] = static_cast<int16_t>(5 * r(R::kRBlock) + 4 * str + 3 * agil + 2 * qu + spd);
    p.composite[3] =
        static_cast<int16_t>(5 * r(R::kRush) + 4 * agil + 3 * spd + 2 * qu + r(R::kHands));
    p.composite[4] =
        static_cast<int16_t>(5 * str + 4 * r(R::kTkling) + 3 * spd + 2 * agil + qu);
  }
}

}  // namespace hm
