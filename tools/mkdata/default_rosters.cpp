#include "tools/mkdata/default_rosters.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <set>

#include "framework/atomic_file.h"
#include "framework/random.h"
#include "league/league_generator.h"
#include "league/surname_table.h"

namespace hm {

namespace {

struct GroupPlan {
  int players;   // on every roster
  int starters;  // of them on the first line of the depth chart
};
// QB, HB, FB, TE, WR, OL, DT, DE, ILB, OLB, FS, SS, CB, K, P.
constexpr std::array<GroupPlan, kPositionGroups> kGroupPlans = {{
    {3, 1}, {3, 1}, {2, 1}, {3, 1}, {6, 3}, {9, 5}, {4, 2}, {4, 2},
    {3, 2}, {4, 2}, {2, 1}, {2, 1}, {6, 2}, {1, 1}, {1, 1},
}};
constexpr int PlanTotal() {
  int n = 0;
  for (const GroupPlan& p : kGroupPlans) n += p.players;
  return n;
}
static_assert(PlanTotal() == kRosterTextPlayers);

// How much each of the 15 ratings (QU SPD STR HANDS RUSH PASSACC RBLOCK
// TKLING LEGSTR AGIL ARMSTR KICKACC PASSRUSH PASSCOVER PBLOCK) matters at a
// position: A the heart of the job, B important, C useful, D minor, E hardly
// at all.
constexpr std::array<const char*, kPositionGroups> kRatingProfiles = {
    "BCCCCAEEDBAEEEE",  // QB: accuracy and arm
    "AABBACCCDADEDDC",  // HB
    "BBABAEACDBDEDDB",  // FB: a blocker who carries
    "CBAACEACDCDEDEA",  // TE
    "AACABDDDDADEEDE",  // WR
    "CDAEEEACEBDEDEA",  // OL
    "BCADEECAEBDEADC",  // DT
    "BBADEEDAEBDEACD",  // DE
    "BBACDECADBDEBBD",  // ILB
    "ABBCDEDADBDEABD",  // OLB
    "AABACEDADADECAD",  // FS
    "ABAACEDADADECAD",  // SS
    "AACACEEBDADEDAE",  // CB
    "CDEDEEEEACDAEEE",  // K
    "CDECEDEEACCAEEE",  // P
};
// Where the scale of the passing game's craft ratings starts: a player of
// quality q is rated as one of quality floor + q x (100 - floor) / 100 would
// be (see MakePlayer). Throwing and catching start lower than coverage: with
// both at 60 the standard league's passers completed near 67 % for about 240
// net yards a game, above what the professional game sees.
constexpr int kPassingCraftFloor = 50;  // passing accuracy and hands
constexpr int kCoverageCraftFloor = 60;

// The rating a perfect player has in each class.
int ClassIdeal(char c) {
  switch (c) {
    case 'A': return 97;
    case 'B': return 86;
    case 'C': return 70;
    case 'D': return 52;
    default: return 34;
  }
}

// The rating columns in the order of the profiles.
constexpr std::array<RosterColumn, 15> kProfileColumns = {
    kColQu, kColSpd, kColStr, kColHands, kColRush, kColPassAcc, kColRBlock, kColTkling,
    kColLegStr, kColAgil, kColArmStr, kColKickAcc, kColPassRush, kColPassCover, kColPBlock};

struct Body {
  int height_low, height_high;  // height codes: feet = code / 8 + 5, inches = code % 8
  int weight_low, weight_high;  // weight codes: pounds - 150
};
constexpr std::array<Body, kPositionGroups> kBodies = {{
    {9, 13, 60, 85},     // QB: 6'1" to 6'5", 210 to 235 lb
    {5, 10, 45, 75},     // HB: 5'5" to 6'2"
    {8, 11, 85, 105},    // FB
    {11, 14, 95, 115},   // TE
    {7, 12, 30, 65},     // WR
    {12, 15, 145, 180},  // OL
    {11, 15, 140, 175},  // DT
    {11, 15, 105, 135},  // DE
    {9, 12, 80, 100},    // ILB
    {10, 13, 80, 105},   // OLB
    {8, 11, 35, 60},     // FS
    {8, 12, 45, 65},     // SS
    {6, 11, 30, 50},     // CB
    {7, 11, 30, 60},     // K
    {8, 12, 40, 70},     // P
}};

struct NumberRange {
  int low, high;
};
// Where a position's jersey numbers come from, most usual first.
const std::vector<NumberRange>& JerseyRanges(int group) {
  static const std::array<std::vector<NumberRange>, kPositionGroups> ranges = {{
      {{1, 19}},                        // QB
      {{20, 49}},                       // HB
      {{30, 49}},                       // FB
      {{80, 89}, {40, 49}},             // TE
      {{80, 89}, {10, 19}},             // WR
      {{60, 79}, {50, 59}},             // OL
      {{90, 99}, {70, 79}, {60, 69}},   // DT
      {{90, 99}, {50, 59}, {70, 79}},   // DE
      {{50, 59}, {40, 49}, {90, 99}},   // ILB
      {{50, 59}, {40, 49}, {90, 99}},   // OLB
      {{20, 49}},                       // FS
      {{20, 49}},                       // SS
      {{20, 49}},                       // CB
      {{1, 19}},                        // K
      {{1, 19}},                        // P
  }};
  return ranges[static_cast<size_t>(group)];
}

class Draws {
 public:
  explicit Draws(uint32_t seed) : rand_(seed) {}
  int Below(int n) { return rand_.Below(n); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  // A draw that gathers around the centre: the mean of two even draws.
  int Around(int centre, int spread) {
    return centre - spread + (Below(2 * spread + 1) + Below(2 * spread + 1)) / 2;
  }

 private:
  Rand15 rand_;
};

int Clamp(int v, int low, int high) { return std::clamp(v, low, high); }

// Each level one step from the middle moves a club's players three points.
int ClubStrength(int club) { return (3 - kDefaultTeamLevels[static_cast<size_t>(club)]) * 3; }

int JerseyNumber(Draws& d, int group, std::bitset<100>& worn) {
  for (const NumberRange& r : JerseyRanges(group)) {
    std::vector<int> free;
    for (int n = r.low; n <= r.high; ++n) {
      if (!worn.test(static_cast<size_t>(n))) free.push_back(n);
    }
    if (!free.empty()) {
      int n = free[static_cast<size_t>(d.Below(static_cast<int>(free.size())))];
      worn.set(static_cast<size_t>(n));
      return n;
    }
  }
  for (int n = 1; n < 100; ++n) {
    if (!worn.test(static_cast<size_t>(n))) {
      worn.set(static_cast<size_t>(n));
      return n;
    }
  }
  return 0;  // never: a club has 53 players and 99 numbers
}

std::string PlayerName(Draws& d, const std::vector<std::string>& surnames, std::set<std::string>& taken) {
  std::string name;
  // A club never has two players of one name; a few tries always find one.
  for (int attempt = 0; attempt < 50; ++attempt) {
    int letter;
    do {
      letter = d.Below(23);
    } while (letter == 'I' - 'A' || letter == 'Q' - 'A' || letter == 'U' - 'A' || letter == 'V' - 'A');
    name = std::string(1, static_cast<char>('A' + letter)) + "." +
           surnames[static_cast<size_t>(d.Below(static_cast<int>(surnames.size())))];
    if (taken.insert(name).second) break;
  }
  return name;
}

RosterTextLine MakePlayer(Draws& d, int club, int group, int depth, const GroupPlan& plan,
                          std::bitset<100>& worn, std::set<std::string>& names) {
  RosterTextLine line;
  line.name = PlayerName(d, ShippedSurnames(), names);
  auto& f = line.fields;
  f[kColNum] = JerseyNumber(d, group, worn);
  f[kColPos] = group * 10 + std::min(depth, 9);

  // Quality: starters are the club's best, first backups a step down, the
  // rest a step further; a strong club's players are better at every place.
  int strength = ClubStrength(club);
  int quality;
  if (depth < plan.starters) {
    quality = Clamp(d.Around(80 + strength, 6), 64, 99);
  } else if (depth < 2 * plan.starters) {
    quality = Clamp(d.Around(71 + strength / 2, 5), 58, 90);
  } else {
    quality = Clamp(d.Around(63, 5), 52, 80);
  }

  bool kicker = group >= static_cast<int>(PositionGroup::kK);
  int age_top = kicker ? 38 : 34;
  if (depth < plan.starters) {
    f[kColAge] = Clamp(d.Around(28, 4), 23, age_top);
  } else if (depth < 2 * plan.starters) {
    f[kColAge] = Clamp(d.Around(26, 3), 22, age_top - 2);
  } else {
    f[kColAge] = Clamp(d.Around(24, 2), 21, 29);
  }
  f[kColPro] = Clamp(f[kColAge] - 22 + d.Around(0, 1), 0, f[kColAge] - 21);

  const Body& body = kBodies[static_cast<size_t>(group)];
  f[kColHeight] = d.Between(body.height_low, body.height_high);
  f[kColWeight] = d.Between(body.weight_low, body.weight_high);
  // Most players come from the many smaller colleges, fewer from the big
  // programmes at the top of the table.
  int college_roll = d.Below(10);
  f[kColCollege] = college_roll == 0 ? d.Between(74, kMaxCollegeIndex)
                   : college_roll < 4 ? d.Between(49, 73)
                                      : d.Between(0, 48);

  f[kColIq] = group == static_cast<int>(PositionGroup::kQB) ? Clamp(d.Around(76, 14), 45, 99)
                                                             : Clamp(d.Around(64, 18), 25, 99);
  f[kColDur] = Clamp(d.Around(80, 15), 45, 99);

  const char* profile = kRatingProfiles[static_cast<size_t>(group)];
  for (size_t k = 0; k < kProfileColumns.size(); ++k) {
    char cls = profile[k];
    int ideal = ClassIdeal(cls);
    // What a position lives on rises and falls with the player's quality;
    // what it hardly uses varies less.
    int scaled = cls <= 'B' ? ideal * quality / 100 : ideal * (50 + quality / 2) / 100;
    // Throwing, catching and covering are the craft every professional
    // passer, receiver and defensive back has mastered: they sit nearer the
    // ideal than the player's overall quality and spread less between
    // starters and backups.
    const RosterColumn column = kProfileColumns[k];
    const bool craft = column == kColPassAcc || column == kColHands || column == kColPassCover;
    const int craftFloor = column == kColPassCover ? kCoverageCraftFloor : kPassingCraftFloor;
    if (craft && cls <= 'B') scaled = ideal * (craftFloor + quality * (100 - craftFloor) / 100) / 100;
    f[kProfileColumns[k]] = Clamp(scaled + d.Around(0, cls <= 'B' ? 5 : 8), 5, 100);
  }
  if (kicker) f[kColLegStr] = std::max(f[kColLegStr], 80);
  return line;
}

}  // namespace

std::vector<RosterTextLine> BuildDefaultRosters(uint32_t seed) {
  Draws d(seed);
  std::vector<RosterTextLine> lines;
  lines.reserve(kRosterTextLines);
  for (int club = 0; club < kClubCount; ++club) {
    std::bitset<100> worn;
    std::set<std::string> names;
    for (int group = 0; group < kPositionGroups; ++group) {
      const GroupPlan& plan = kGroupPlans[static_cast<size_t>(group)];
      for (int depth = 0; depth < plan.players; ++depth) {
        lines.push_back(MakePlayer(d, club, group, depth, plan, worn, names));
      }
    }
  }
  return lines;
}

std::vector<uint8_t> EncodeRosterText(const std::vector<RosterTextLine>& lines) {
  std::vector<uint8_t> bytes;
  for (const RosterTextLine& line : lines) {
    std::string text = FormatRosterLine(line);
    bytes.insert(bytes.end(), text.begin(), text.end());
  }
  return bytes;
}

bool WriteDefaultRosterText(const std::filesystem::path& root, std::string* error) {
  return WriteFileAtomic(root / kRosterTextFile, EncodeRosterText(BuildDefaultRosters()), error);
}

}  // namespace hm
