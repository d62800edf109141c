/*
 * Generates the draft and free-agent player pools and stages them for writing to the pool paths in
 * the league block. BuildPlayerPool drives the rest: it takes per-group quotas, then draws each
 * player's body, ratings and name, and stores a pool rating in each record's status. The draft
 * pool is then sorted by that rating, its best prospects are raised, rated again and sorted again.
 * Every draw comes from GameRand, so the order of calls fixes which numbers each pool gets;
 * GeneratePlayerPools seeds the draws first and builds the draft pool before the free agents.
 */
#include "league/player_pools.h"

#include <algorithm>
#include <cmath>

#include "framework/game_path.h"
#include "framework/random.h"
#include "league/free_agent_pool.h"
#include "league/league_tables.h"
#include "league/rating_bins.h"
#include "league/staged_file_set.h"

namespace hm {

namespace {

using namespace rating_names;

// Group indexes that the quota rules treat apart from the rest.
constexpr int kGroupOL = 5;
constexpr int kGroupCB = 12;
constexpr int kGroupK = 13;
constexpr int kGroupP = 14;

// The first of the 15 ratings in a player record; the others follow in
// the order the tables below use.
constexpr int kFirstRating = static_cast<int>(Rating::kQu);

// Key ratings in the order the strength adjustment goes round them.
constexpr std::array<std::array<Rating, 5>, kPositionGroups> kPoolKeys = {{
    {PASSACC, ARMSTR, AGIL, QU, RUSH},
    {RUSH, HANDS, AGIL, QU, SPD},
    {STR, RUSH, RBLOCK, HANDS, AGIL},
    {STR, HANDS, RBLOCK, PBLOCK, SPD},
    {HANDS, SPD, QU, AGIL, RUSH},
    {PBLOCK, RBLOCK, STR, AGIL, QU},
    {PASSRUSH, TKLING, STR, QU, AGIL},
    {PASSRUSH, TKLING, SPD, STR, AGIL},
    {TKLING, STR, PASSRUSH, PASSCOVER, SPD},
    {TKLING, SPD, PASSCOVER, PASSRUSH, STR},
    {PASSCOVER, TKLING, SPD, HANDS, STR},
    {PASSCOVER, TKLING, SPD, HANDS, STR},
    {PASSCOVER, SPD, HANDS, TKLING, AGIL},
    {KICKACC, LEGSTR, AGIL, QU, SPD},
    {KICKACC, LEGSTR, ARMSTR, AGIL, QU},
}};

// Up to seven ratings, of which only the first `count` are used; Get returns just those.
struct RatingSet {
  int count;
  std::array<Rating, 7> ratings;
  std::span<const Rating> Get() const { return {ratings.data(), static_cast<size_t>(count)}; }
};

// The ratings the pool rating compares with the reference player.
const std::array<RatingSet, kPositionGroups> kPoolRatingSets = {{
    {7, {QU, RUSH, PASSACC, AGIL, ARMSTR, PASSRUSH, PBLOCK}},
    {5, {QU, SPD, HANDS, RUSH, AGIL}},
    {5, {STR, HANDS, RUSH, RBLOCK, AGIL}},
    {5, {SPD, STR, HANDS, RBLOCK, PBLOCK}},
    {5, {QU, SPD, HANDS, RUSH, AGIL}},
    {5, {QU, STR, RBLOCK, AGIL, PBLOCK}},
    {5, {SPD, STR, TKLING, AGIL, PASSRUSH}},
    {5, {QU, STR, TKLING, AGIL, PASSRUSH}},
    {5, {SPD, STR, TKLING, PASSRUSH, PASSCOVER}},
    {5, {SPD, STR, TKLING, PASSRUSH, PASSCOVER}},
    {5, {SPD, STR, HANDS, TKLING, PASSCOVER}},
    {5, {SPD, STR, HANDS, TKLING, PASSCOVER}},
    {5, {SPD, HANDS, TKLING, AGIL, PASSCOVER}},
    {5, {QU, SPD, LEGSTR, AGIL, KICKACC}},
    {5, {QU, LEGSTR, AGIL, ARMSTR, KICKACC}},
}};

// The ratings the best prospects are raised in.
const std::array<RatingSet, kPositionGroups> kProspectBoostSets = [] {
  // Starts from the pool rating sets and differs only for groups 0 and 3: group 0 loses its last
  // two ratings, and group 3 gains KICKACC and PASSCOVER.
  auto sets = kPoolRatingSets;
  sets[0] = {5, {QU, RUSH, PASSACC, AGIL, ARMSTR}};
  sets[3] = {7, {SPD, STR, HANDS, RBLOCK, KICKACC, PASSCOVER, PBLOCK}};
  return sets;
}();

// The groups whose prospects gain 9 points; the others gain 6.
constexpr std::array<bool, kPositionGroups> kBigBoost = {true,  true,  true,  false, true,
                                                         false, true,  false, true,  true,
                                                         false, false, false, false, false};

// A reference player of each group, QU to PBLOCK in record order.
constexpr std::array<std::array<int, 15>, kPositionGroups> kReferenceRatings = {{
    {85, 86, 82, 91, 80, 95, 67, 56, 79, 80, 95, 53, 39, 41, 28},
    {100, 97, 87, 96, 100, 74, 83, 81, 69, 100, 76, 44, 59, 68, 82},
    {84, 87, 91, 92, 99, 72, 93, 89, 62, 91, 73, 39, 64, 61, 88},
    {78, 83, 93, 96, 77, 66, 96, 84, 69, 73, 74, 36, 76, 46, 89},
    {96, 100, 82, 100, 89, 71, 69, 77, 74, 100, 71, 47, 46, 71, 33},
    {78, 77, 98, 56, 49, 36, 100, 79, 42, 79, 69, 27, 71, 16, 100},
    {76, 72, 100, 61, 53, 31, 78, 96, 41, 74, 69, 29, 97, 69, 73},
    {78, 78, 99, 66, 54, 29, 73, 97, 48, 78, 71, 24, 100, 79, 68},
    {88, 86, 96, 79, 71, 34, 76, 100, 59, 84, 72, 33, 91, 91, 68},
    {91, 89, 94, 77, 74, 37, 71, 98, 59, 86, 69, 38, 99, 92, 66},
    {96, 98, 92, 93, 87, 47, 71, 93, 64, 97, 76, 44, 87, 99, 63},
    {93, 93, 93, 91, 84, 44, 72, 94, 63, 94, 74, 39, 88, 98, 66},
    {98, 100, 89, 97, 86, 52, 67, 92, 68, 100, 77, 38, 81, 100, 57},
    {88, 79, 54, 68, 44, 58, 21, 44, 100, 84, 69, 100, 16, 38, 24},
    {87, 73, 64, 79, 54, 76, 36, 63, 100, 88, 84, 99, 32, 33, 38},
}};

// Each divisor is the sum of the group's 15 reference ratings, so a player whose ratings add up to
// the reference player's total scores 100 on the all-ratings half of the pool rating.
constexpr std::array<int, kPositionGroups> kPoolRatingSumDivisors = {
    1057, 1216, 1185, 1136, 1126, 977, 1019, 1042, 1128, 1140, 1207, 1186, 1202, 887, 1006};

// A draw of `span` values from `base` on.
struct Range {
  int span;
  int base;
};
// For example, group 0 draws a height code from 6 to 14, and group 5 draws a weight code from 100
// to 170.
constexpr std::array<Range, kPositionGroups> kHeightCodes = {{{9, 6},
                                                              {8, 3},
                                                              {6, 5},
                                                              {9, 6},
                                                              {9, 4},
                                                              {10, 6},
                                                              {11, 6},
                                                              {11, 6},
                                                              {7, 6},
                                                              {7, 6},
                                                              {7, 5},
                                                              {7, 5},
                                                              {7, 4},
                                                              {9, 0},
                                                              {9, 0}}};
constexpr std::array<Range, kPositionGroups> kWeightCodes = {{{61, 20},
                                                              {61, 10},
                                                              {81, 30},
                                                              {76, 35},
                                                              {76, 0},
                                                              {71, 100},
                                                              {81, 90},
                                                              {81, 90},
                                                              {61, 70},
                                                              {61, 70},
                                                              {61, 30},
                                                              {61, 30},
                                                              {71, 0},
                                                              {41, 0},
                                                              {41, 0}}};

bool ValidGroup(int group) { return group >= 0 && group < kPositionGroups; }

int Draw(const std::array<Range, kPositionGroups>& table, int group) {
  if (!ValidGroup(group)) return 0;
  const Range& r = table[static_cast<size_t>(group)];
  return GameRand().Below(r.span) + r.base;
}

// Shifts by a half, then truncates: 2.5 gives 3, -2.5 gives -3, and 2.49 gives 2.
int RoundHalfAway(double x) { return static_cast<int>(x < 0 ? x - 0.5 : x + 0.5); }

// Adds (sign +1) or takes away (-1) `points` from key ratings chosen at
// random, in small steps; what a rating cannot take above 100 is handed on.
void MovePoints(RatingValues& r, const std::array<Rating, 5>& keys, int sign, int points) {
  Rand15& rand = GameRand();
  while (points > 0) {
    if (sign > 0 && std::all_of(keys.begin(), keys.end(),
                                [&](Rating k) { return r[static_cast<size_t>(k)] >= 100; })) {
      // Once every key is at 100, no point can be placed and the excess handed back would keep the
      // loop going, so adding stops here.
      break;
    }
    // Each step is 0 to 3, never more than is left; a step of 0 only spends a draw.
    int step = std::min(rand.Below(4), points);
    int& value = r[static_cast<size_t>(keys[static_cast<size_t>(rand.Below(5))])];
    value += sign * step;
    points -= step;
    if (value > 100) {
      points += value - 100;
      value = 100;
    }
  }
}

// Empty when the league block holds no path for this pool; the message then reports no league and
// names the pool.
std::string PoolPath(LeaguePath which, std::string* error) {
  std::string path = g_league.block.Path(which);
  if (path.empty() && error) {
    *error = std::string("no league: the ") + (which == LeaguePath::kDp0 ? "draft" : "free-agent") +
             " pool path is not set";
  }
  return path;
}

bool StagePool(StagedFileSet& staged, LeaguePath which, const PlayerPoolFile& pool,
               std::string* error) {
  std::string path = PoolPath(which, error);
  if (path.empty()) return false;
  return staged.Stage(ResolveGamePath(path),
                      {reinterpret_cast<const uint8_t*>(pool.data()), sizeof(PlayerPoolFile)},
                      error);
}

}  // namespace

// Group kGroupOL draws 10 to 35, groups kGroupK and kGroupP draw 5 to 10, and every other group
// draws 10 to 30. The two loops below then bring the total to exactly kPoolPlayers.
PoolQuotas DraftPoolQuotas() {
  Rand15& rand = GameRand();
  PoolQuotas quotas{};
  int sum = 0;
  for (int g = 0; g < kPositionGroups; ++g) {
    int& q = quotas[static_cast<size_t>(g)];
    if (g == kGroupOL) {
      q = rand.Below(26) + 10;
    } else if (g == kGroupK || g == kGroupP) {
      q = rand.Below(6) + 5;
    } else {
      q = rand.Below(21) + 10;
    }
    sum += q;
  }

  // Too few: one more each, round the groups, to those below 25.
  for (int g = 0; sum < kPoolPlayers; g = (g + 1) % kPositionGroups) {
    if (quotas[static_cast<size_t>(g)] >= 25) continue;
    ++quotas[static_cast<size_t>(g)];
    ++sum;
  }
  // Too many: one fewer each, walking down from the punters. A group at 5
  // or below gives nothing; the first group from the corners down with 5 or
  // more gives instead, so the kickers and punters keep at least 5.
  auto below = [](int g, int top) { return g == 0 ? top : g - 1; };
  for (int g = kGroupP; sum > kPoolPlayers;) {
    int giver = g;
    if (quotas[static_cast<size_t>(g)] <= 5) {
      giver = -1;
      for (int k = 0, c = kGroupCB; k <= kGroupCB; ++k, c = below(c, kGroupCB)) {
        if (quotas[static_cast<size_t>(c)] >= 5) {
          giver = c;
          break;
        }
      }
      if (giver < 0) break;  // cannot happen while the sum is above 250
    }
    --quotas[static_cast<size_t>(giver)];
    --sum;
    // The next turn falls to the group below the one that gave, not below the group that was
    // spared; from group 0 the walk wraps to kGroupP.
    g = below(giver, kGroupP);
  }
  return quotas;
}

PoolQuotas FreeAgentPoolQuotas() {
  PoolQuotas quotas{};
  std::copy(kFreeAgentGroupCaps.begin(), kFreeAgentGroupCaps.end(), quotas.begin());
  return quotas;
}

int RandomHeightCode(int group) { return Draw(kHeightCodes, group); }

int RandomWeightCode(int group) { return Draw(kWeightCodes, group); }

namespace {

// Each of the 15 ratings up (sign +1) or down (-1) by its own 1 to `span`
// percent, rounded half away from zero, kept to 0-100.
void ScaleRatings(PlayerRecord& p, int span, int sign) {
  // Example: a rating of 80 lowered by a drawn 7 percent becomes 80 × 0.93 = 74.4, rounded to 74.
  // A rating of 100 raised by 3 percent comes to 103 and is held at 100.
  Rand15& rand = GameRand();
  for (int i = kFirstRating; i < kRatingCount; ++i) {
    const int percent = rand.Below(span) + 1;
    const int rating = RoundHalfAway(p.ratings[i] * (1.0 + sign * percent / 100.0));
    p.ratings[i] = static_cast<uint8_t>(std::clamp(rating, 0, 100));
  }
}

}  // namespace

int RandomPercent() { return GameRand().Below(100) + 1; }

// The college index picks a class, and one draw of 0-99 decides the change. Above 73, 10 in 100
// raise by up to 20 percent and 40 lower. From 49 to 73, 20 raise by up to 10 and 20 lower. Below
// 49, 10 raise by up to 5 and 30 lower. The rest keep their ratings. Empty records are left alone.
void AdjustRatingsByCollege(PlayerRecord& player) {
  if (player.IsEmpty()) return;
  struct CollegeClass {
    int raise_below, keep_below, raise_span;
  };
  const CollegeClass c = player.college > 73   ? CollegeClass{10, 60, 20}
                         : player.college >= 49 ? CollegeClass{20, 80, 10}
                                                : CollegeClass{10, 70, 5};
  const int draw = GameRand().Below(100);
  if (draw < c.raise_below) {
    ScaleRatings(player, c.raise_span, +1);
  } else if (draw >= c.keep_below) {
    ScaleRatings(player, 15, -1);
  }
}

// One draw in 10 gives 74 to 88, three give 49 to 73, and six give 0 to 48, the same class bounds
// that AdjustRatingsByCollege and BuildPlayerPool use.
int RandomCollegeIndex() {
  Rand15& rand = GameRand();
  int kind = rand.Below(10);
  if (kind == 0) return rand.Below(15) + 74;
  if (kind <= 3) return rand.Below(25) + 49;
  return rand.Below(49);
}

// Packs five digits: four of 0-7 in bits 0-11 and one of 0-5 from bit 12, so the largest code,
// 24575, fits in 16 bits.
uint16_t RandomFaceCode() {
  Rand15& rand = GameRand();
  int code = rand.Below(8);
  code += rand.Below(8) * 8;
  code += rand.Below(8) * 64;
  code += rand.Below(8) * 512;
  code += rand.Below(6) * 4096;
  return static_cast<uint16_t>(code);
}

// A strength of 10 or below gives 0 to -14; 11-25 gives 0 to 7; 26-40 gives 8 to 17; above 40
// gives 12 to 26. The result is the signed point count that FillPoolPlayerRatings spreads over the
// key ratings.
int PoolStrengthAdjustment(int strength) {
  Rand15& rand = GameRand();
  if (strength <= 10) return -rand.Below(15);
  if (strength <= 25) return rand.Below(8);
  if (strength <= 40) return rand.Below(10) + 8;
  return rand.Below(15) + 12;
}

// Builds from the group's base ratings. The adjustment goes onto (or off) the five keys, then the
// fluctuating entries shift a little, then points are moved between keys, and only the rating
// bytes are written back.
void FillPoolPlayerRatings(PlayerRecord& player, int adjustment, int group) {
  if (!ValidGroup(group)) return;
  const auto& keys = kPoolKeys[static_cast<size_t>(group)];
  RatingValues r = GroupBaseRatings(group);
  Rand15& rand = GameRand();

  int sign = adjustment < 0 ? -1 : 1;
  int left = adjustment < 0 ? -adjustment : adjustment;
  // Walks the keys in kPoolKeys order, wrapping round, in steps of 2 to 5. For example, an
  // adjustment of 12 could go 3 to the first key, 5 to the second and 4 to the third.
  for (size_t k = 0; left > 0; k = (k + 1) % keys.size()) {
    if (sign > 0 && std::all_of(keys.begin(), keys.end(),
                                [&](Rating key) { return r[static_cast<size_t>(key)] >= 100; })) {
      break;
    }
    int step = std::min(rand.Below(4) + 2, left);
    int& value = r[static_cast<size_t>(keys[k])];
    value += sign * step;
    left -= step;
    if (value > 100) {
      left += value - 100;
      value = 100;
    }
  }

  for (int entry : kGroupRatingTables[static_cast<size_t>(group)].fluctuating) {
    // Each fluctuating entry moves by +1 down to -6. The draw is made even for the
    // kPositionByteEntry entry, which is never changed, so the sequence of draws is the same
    // either way.
    int change = 1 - rand.Below(8);
    if (entry != kPositionByteEntry) r[static_cast<size_t>(entry)] += change;
  }

  // The same 0 to 5 points go up onto random keys and then come off random keys, shifting strength
  // between keys while the total stays about level.
  int moved = rand.Below(6);
  MovePoints(r, keys, +1, moved);
  MovePoints(r, keys, -1, moved);

  for (int i = kFirstRating; i < kRatingCount; ++i) {
    player.ratings[i] = static_cast<uint8_t>(r[static_cast<size_t>(i)]);
  }
}

// Averages two percentages against the group's reference player: the key-set sum against the
// reference key-set sum, and the all-ratings sum against the reference total, capped at 100.
// Example for group 13: h1 of 75, and a sum of 800 giving 100 × 800 / 887 = 90.2, rounded to 90,
// make (75 + 90) / 2 = 82. Records with no valid group keep their status.
void ComputePoolRating(std::span<PlayerRecord> records) {
  for (PlayerRecord& p : records) {
    int g = p.Group();
    if (!ValidGroup(g)) continue;
    const auto& reference = kReferenceRatings[static_cast<size_t>(g)];
    int sum_set = 0;
    int reference_set = 0;
    for (Rating r : kPoolRatingSets[static_cast<size_t>(g)].Get()) {
      sum_set += p.RatingByte(r);
      reference_set += reference[static_cast<size_t>(static_cast<int>(r) - kFirstRating)];
    }
    int sum_all = 0;
    for (int i = kFirstRating; i < kRatingCount; ++i) sum_all += p.ratings[i];

    int h1 = static_cast<uint8_t>(RoundHalfAway(100.0 * sum_set / reference_set));
    int h2 =
        std::min(100, RoundHalfAway(100.0 * sum_all / kPoolRatingSumDivisors[static_cast<size_t>(g)]));
    p.status = static_cast<uint32_t>(std::min(100, (h1 + h2) / 2));
  }
}

// Highest pool rating comes first; the sort is stable, so players of equal rating keep their build
// order, which is by group.
void SortPoolByRating(std::span<PlayerRecord> records) {
  std::stable_sort(
      records.begin(), records.end(),
      [](const PlayerRecord& a, const PlayerRecord& b) { return a.status.Get() > b.status.Get(); });
}

void BoostTopProspects(std::span<PlayerRecord> records) {
  // Takes 10 to 25 records from the front, so it must follow the sort to reach the best players.
  // Each gains 9 (kBigBoost groups) or 6 in its boost set, held at 100.
  size_t count = std::min(records.size(), static_cast<size_t>(GameRand().Below(16) + 10));
  for (PlayerRecord& p : records.first(count)) {
    int g = p.Group();
    if (!ValidGroup(g)) continue;
    int gain = kBigBoost[static_cast<size_t>(g)] ? 9 : 6;
    for (Rating r : kProspectBoostSets[static_cast<size_t>(g)].Get()) {
      p.RatingByte(r) = static_cast<uint8_t>(std::min(100, p.RatingByte(r) + gain));
    }
  }
}

// Draws an initial from A to W other than I, Q, U and V, and writes the initial, a dot and the
// surname with no space between. The surname index stays below kPoolNameSurnames, which
// LoadPoolSurnames has checked the list reaches.
void MakePoolPlayerName(const SurnameList& surnames, Bytes<30>& name) {
  Rand15& rand = GameRand();
  char initial;
  do {
    initial = static_cast<char>('A' + rand.Below(23));
  } while (initial == 'I' || initial == 'Q' || initial == 'U' || initial == 'V');
  std::string text(1, initial);
  text += '.';
  text += surnames.Surname(rand.Below(kPoolNameSurnames));
  name.SetStr(text);
}

bool LoadPoolSurnames(SurnameList& surnames, std::string* error) {
  if (!surnames.Load(error)) return false;
  if (surnames.size() < static_cast<size_t>(kPoolNameSurnames)) {
    if (error) {
      *error = ResolveGamePath(kSurnameFile).string() + ": holds " +
               std::to_string(surnames.size()) + " surnames; player names need " +
               std::to_string(kPoolNameSurnames);
    }
    return false;
  }
  return true;
}

// Sets num to 0, the position byte to group × 10, health to 100, status to 0 until the pool rating
// fills it, and pot to -10 to 30. Age is years as a pro plus 21 to 24: for example, 4 years and a
// draw of 2 make 27. Draft players are rookies with 0 years.
void DrawPoolPlayerBody(PlayerRecord& p, int group, bool rookie) {
  Rand15& rand = GameRand();
  p.num = 0;
  p.pos = static_cast<uint8_t>(group * 10);
  p.RatingByte(Rating::kIq) = static_cast<uint8_t>(RandomNormal(65, 10, 0, 100));
  p.RatingByte(Rating::kDur) = static_cast<uint8_t>(rand.Below(100) + 1);
  p.personal[1] = static_cast<uint8_t>(rand.Below(100) + 1);
  p.personal[0] = static_cast<uint8_t>(rand.Below(100) + 1);
  p.pot = static_cast<int8_t>(rand.Below(41) - 10);

  p.pro = static_cast<uint8_t>(rookie ? 0 : rand.Below(7) + 1);
  p.age = static_cast<uint8_t>(p.pro + rand.Below(4) + 21);

  p.height = static_cast<uint8_t>(RandomHeightCode(group));
  p.weight = static_cast<uint8_t>(RandomWeightCode(group));
  p.health = 100;
  p.status = 0;
  p.college = static_cast<uint8_t>(RandomCollegeIndex());
  p.personal[2] = static_cast<uint8_t>(rand.Below(100) + 1);
  p.fatigue = 0;
  p.face = RandomFaceCode();
}

// Resets the pool, then fills it group by group in quota order, stopping at the pool's size. Each
// player gets a body, a strength turned into a rating adjustment, a name, and a final cut of 1-5
// percent per rating for middle colleges or 1-10 percent for the others.
void BuildPlayerPool(PoolKind kind, const SurnameList& surnames, PlayerPoolFile& pool) {
  const bool draft = kind == PoolKind::kDraft;
  pool = PlayerPoolFile{};
  PoolQuotas quotas = draft ? DraftPoolQuotas() : FreeAgentPoolQuotas();

  size_t next = 0;
  for (int g = 0; g < kPositionGroups; ++g) {
    for (int n = 0; n < quotas[static_cast<size_t>(g)] && next < pool.size(); ++n) {
      PlayerRecord& p = pool[next++];
      DrawPoolPlayerBody(p, g, draft);

      int strength = draft ? static_cast<int>(RandomNormal(15, 10, 0, 50))
                           : static_cast<int>(RandomNormal(10, 10, 0, 28));
      FillPoolPlayerRatings(p, PoolStrengthAdjustment(strength), g);

      MakePoolPlayerName(surnames, p.name);

      // Colleges outside the middle class send their players out a little
      // rawer.
      ScaleRatings(p, (p.college >= 49 && p.college <= 73) ? 5 : 10, -1);
    }
  }

  ComputePoolRating(pool);
  // Only the draft pool is sorted and boosted; the free-agent pool stays in group order.
  if (draft) {
    SortPoolByRating(pool);
    BoostTopProspects(pool);
    // The boost touches at most 25 records, so rating the first 30 again covers every boosted
    // player before the final sort.
    ComputePoolRating(std::span<PlayerRecord>(pool).first(30));
    SortPoolByRating(pool);
  }
}

bool WriteDraftPool(StagedFileSet& staged, const PlayerPoolFile& pool, std::string* error) {
  return StagePool(staged, LeaguePath::kDp0, pool, error);
}

bool WriteFreeAgentPool(StagedFileSet& staged, const PlayerPoolFile& pool, std::string* error) {
  return StagePool(staged, LeaguePath::kFap, pool, error);
}

// Surnames are loaded before anything is built, so a short list stops the run with nothing staged;
// Commit is reached only when staging succeeded.
bool GeneratePlayerPool(PoolKind kind, std::string* error) {
  SurnameList surnames;
  if (!LoadPoolSurnames(surnames, error)) return false;
  PlayerPoolFile pool;
  BuildPlayerPool(kind, surnames, pool);
  StagedFileSet staged;
  bool staged_ok = kind == PoolKind::kDraft ? WriteDraftPool(staged, pool, error)
                                            : WriteFreeAgentPool(staged, pool, error);
  return staged_ok && staged.Commit(error);
}

// Seeds the draws, then builds the draft pool before the free agents; Commit is reached only once
// both pools are staged, and it runs once for the pair.
bool GeneratePlayerPools(int32_t seed, std::string* error) {
  SetRandomSeed(seed);
  SurnameList surnames;
  if (!LoadPoolSurnames(surnames, error)) return false;
  PlayerPoolFile draft;
  PlayerPoolFile free_agents;
  BuildPlayerPool(PoolKind::kDraft, surnames, draft);
  BuildPlayerPool(PoolKind::kFreeAgent, surnames, free_agents);
  StagedFileSet staged;
  return WriteDraftPool(staged, draft, error) && WriteFreeAgentPool(staged, free_agents, error) &&
         staged.Commit(error);
}

}  // namespace hm
