/*
 * Builds a new league's files from a seed. Each club is filled either from the roster text (a
 * default league) or from rating-bin players plus random veterans with a fitted payroll (a custom
 * league). Its coaches, general managers, header, pools and staff finances are made too. The
 * tables, pricing and drawing helpers feed BuildTeamFile, which CreateLeagueFiles calls after
 * everything it reads has been read. All files, with the current-league pointer, are then staged
 * and committed as one group before the playbook set-up and the working copies. CreateLeague wraps
 * this and restores the league block, and after a commit the old pointer, when any step fails.
 */
#include "league/league_generator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <type_traits>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/random.h"
#include "league/club_ranking.h"
#include "league/finance_postings.h"
#include "league/jersey_numbers.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "league/rating_bins.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "league/staff_finance_generator.h"
#include "league/staged_file_set.h"

namespace hm {

namespace {

// Used throughout as a draw from 0 to n-1 (Roll(100) + 1 gives 1 to 100). Every roll comes from
// the one game generator that BuildTeamFile seeds, so the same seed repeats the same league only
// while the order of the draws is kept.
int Roll(int n) { return GameRand().Below(n); }

using G = PositionGroup;

// A salary in thousands is base plus a draw below span. A top quarterback gets 1852 plus 0 to
// 1274, so at most 3126.
struct SalaryTier {
  int base;
  int span;
};
// Top, second, third tier and the rest, by position group: a base and the
// span of the draw above it.
constexpr std::array<std::array<SalaryTier, 4>, kPositionGroups> kSalaryTiers = {{
    {{{1852, 1275}, {800, 1052}, {500, 300}, {170, 340}}},   // QB
    {{{944, 2257}, {744, 659}, {212, 532}, {170, 52}}},      // HB
    {{{944, 2257}, {744, 659}, {212, 532}, {170, 52}}},      // FB
    {{{839, 291}, {477, 362}, {202, 275}, {170, 42}}},       // TE
    {{{870, 582}, {450, 420}, {396, 56}, {170, 236}}},       // WR
    {{{861, 1021}, {350, 511}, {233, 117}, {170, 73}}},      // OL
    {{{1731, 1135}, {698, 1033}, {321, 377}, {170, 161}}},   // DT
    {{{1119, 1581}, {716, 403}, {589, 127}, {170, 429}}},    // DE
    {{{1030, 320}, {450, 580}, {256, 194}, {170, 96}}},      // ILB
    {{{1030, 320}, {450, 580}, {256, 194}, {170, 96}}},      // OLB
    {{{994, 831}, {530, 464}, {249, 281}, {170, 89}}},       // FS
    {{{994, 831}, {530, 464}, {249, 281}, {170, 89}}},       // SS
    {{{1369, 1041}, {540, 829}, {276, 264}, {170, 116}}},    // CB
    {{{500, 557}, {500, 557}, {220, 280}, {170, 60}}},       // K
    {{{170, 356}, {170, 356}, {170, 356}, {170, 356}}},      // P
}};

// How a roster-text line's fields land in a player record.
void CopyTextLine(const RosterTextLine& line, PlayerRecord& p) {
  p.name.SetStr(line.name);
  p.num = static_cast<uint8_t>(line.Field(kColNum));
  p.pos = static_cast<uint8_t>(line.Field(kColPos));
}

}  // namespace

// For each club, the offense coach's philosophy and style, then the defense coach's. StartClub
// copies them in before MakeCoach, which reads style to pick the run/pass split or the aggression.
const std::array<ClubCoachStyles, kClubCount> kClubCoachStyles = {{
    {{3, 18}, {2, 3}}, {{3, 18}, {2, 5}}, {{5, 6}, {4, 4}},   {{3, 12}, {3, 2}}, {{4, 8}, {3, 5}},
    {{5, 10}, {4, 2}}, {{1, 16}, {3, 5}}, {{0, 5}, {1, 3}},   {{1, 18}, {3, 4}}, {{3, 5}, {4, 5}},
    {{1, 6}, {3, 6}},  {{4, 7}, {0, 6}},  {{0, 6}, {0, 4}},   {{2, 5}, {2, 2}},  {{3, 18}, {3, 4}},
    {{2, 15}, {2, 5}}, {{5, 16}, {4, 3}}, {{5, 18}, {1, 4}},  {{4, 6}, {4, 2}},  {{1, 9}, {3, 3}},
    {{1, 12}, {3, 3}}, {{0, 15}, {0, 6}}, {{4, 6}, {1, 6}},   {{2, 7}, {3, 5}},  {{3, 6}, {4, 3}},
    {{1, 17}, {3, 3}}, {{5, 8}, {2, 5}},  {{5, 7}, {4, 4}},   {{5, 6}, {1, 6}},  {{4, 5}, {2, 2}},
}};

// The key adds five ratings that matter for the player's group, plus a constant for the group, so
// players of different positions can be ranked in one list. A quarterback with those five ratings
// at 60 scores 300 + 43 = 343.
int RosterSortKey(const PlayerRecord& p) {
  using namespace rating_names;
  auto sum = [&p](std::initializer_list<Rating> ratings) {
    int total = 0;
    for (Rating r : ratings) total += p.RatingByte(r);
    return total;
  };
  switch (static_cast<G>(p.Group())) {
    case G::kQB: return sum({QU, RUSH, PASSACC, AGIL, ARMSTR}) + 43;
    case G::kHB: return sum({QU, RUSH, SPD, HANDS, AGIL}) + 6;
    case G::kFB: return sum({STR, RUSH, RBLOCK, HANDS, AGIL}) + 32;
    case G::kTE: return sum({STR, RBLOCK, SPD, HANDS, PBLOCK}) + 35;
    case G::kWR: return sum({QU, RUSH, SPD, HANDS, AGIL});
    case G::kOL: return sum({STR, RBLOCK, AGIL, QU, PBLOCK}) + 28;
    case G::kDT: return sum({STR, QU, TKLING, AGIL, PASSRUSH}) + 38;
    case G::kDE: return sum({STR, SPD, TKLING, AGIL, PASSRUSH}) + 33;
    case G::kILB: return sum({STR, SPD, TKLING, PASSCOVER, PASSRUSH}) + 20;
    case G::kOLB: return sum({STR, SPD, TKLING, PASSCOVER, PASSRUSH}) + 15;
    case G::kFS:
    case G::kSS: return sum({STR, SPD, TKLING, PASSCOVER, HANDS}) + 20;
    case G::kCB: return sum({AGIL, SPD, TKLING, PASSCOVER, PASSRUSH}) + 2;
    case G::kK: return sum({QU, SPD, AGIL, LEGSTR, KICKACC}) + 26;
    case G::kP: return sum({QU, ARMSTR, AGIL, LEGSTR, KICKACC}) + 52;
  }
  // Reached only for a group byte outside the enumeration, which then ranks last.
  return 0;
}

// The rank picks the tier. A default league's 36 priced players are spread over wider bands (0-6,
// 7-13, 14-24, the rest) than a custom league's 16 places (0-2, 3-5, 6-9, the rest). A group out
// of range pays 0.
int ComputeGeneratedSalary(int group, int rank, bool default_league) {
  if (group < 0 || group >= kPositionGroups) return 0;
  int tier;
  if (default_league) {
    tier = rank < 7 ? 0 : rank < 14 ? 1 : rank < 25 ? 2 : 3;
  } else {
    tier = rank < 3 ? 0 : rank < 6 ? 1 : rank < 10 ? 2 : 3;
  }
  const SalaryTier& t = kSalaryTiers[static_cast<size_t>(group)][static_cast<size_t>(tier)];
  int amount = t.base + Roll(t.span);
  // A default league pays 40% more in whole numbers. A wide receiver at rank 10 drawing 450 + 100
  // = 550 gets 550 * 14 / 10 = 770.
  if (default_league) amount = static_cast<uint16_t>(amount * 14 / 10);
  return amount;
}

LeagueGenerator::LeagueGenerator() = default;

// The draws follow one fixed order, with `a` and `d` drawn between the stored values only to feed
// the quality average. Moving any draw changes every coach drawn after it for the same seed.
// StartClub sets side and style before this call, and the run/pass split below depends on them.
void LeagueGenerator::MakeCoach(CoachRecord& coach, int level) {
  int a = Roll(100) + 1;
  coach.voice = static_cast<int16_t>(Roll(6));
  coach.value[0] = static_cast<int16_t>(Roll(10) + 1);
  int d = Roll(10) + 1;
  coach.value[1] = static_cast<int16_t>(Roll(10) + 1);
  coach.value[2] = static_cast<int16_t>(Roll(10) + 1);
  coach.surname = static_cast<uint8_t>(Roll(300) + 1);
  coach.initial = static_cast<uint8_t>(Roll(25) + 1);
  int face = Roll(8);
  face += Roll(8) * 8;
  face += Roll(8) * 64;
  face += Roll(6) * 512;
  face += Roll(4) * 4096;
  coach.face = static_cast<uint16_t>(face);

  // The average of one draw of 1 to 100 and four of 1 to 10. With a = 50 and the rest 5, q = 70 /
  // 5 = 14, so the salary draw is centred on 1400 before the chance of a 150 cut or raise.
  int q = (a + coach.value[0] + d + coach.value[1] + coach.value[2]) / 5;
  int t = static_cast<int>(RandomNormal(100.0 * q, 50, 100, 1000));
  if (q > 7 && Roll(5) == 0) t -= 150;
  if (q < 4 && Roll(5) == 0) t += 150;
  // Stored in whole units. The pay grade below divides by 1000 again to work in thousands.
  coach.salary = t * 1000;

  coach.contract_years = static_cast<uint8_t>(Roll(3) + 1);
  int counted;
  // Redrawn until the years counted fit the contract, so contract_counted lies between 1 and
  // contract_years.
  do {
    counted = Roll(3) + 1;
  } while (counted > coach.contract_years);
  coach.contract_counted = static_cast<uint8_t>(counted);
  coach.employed = 1;

  int games = 0;
  int share = 0;
  // A stronger club's coach has more games behind him and a better share. A level 1 coach drawing
  // 80 games at 60% has 48 wins and 32 losses, with no ties.
  switch (level) {
    case 1: games = Roll(40) + 70; share = Roll(14) + 52; break;
    case 2: games = Roll(50) + 40; share = Roll(15) + 46; break;
    case 3: games = Roll(40) + 15; share = Roll(12) + 42; break;
    case 4: games = Roll(30) + 5; share = Roll(16) + 38; break;
    default: break;  // a weakest club's coach has no record yet
  }
  int wins = games * share / 100;
  coach.wins1 = static_cast<int16_t>(wins);
  coach.losses1 = static_cast<int16_t>(games - wins);
  coach.ties1 = 0;

  // A level 1 coach is rated 60 to 99 whatever he drew. Any other coach takes his ability draw, 1
  // to 100.
  coach.rating = static_cast<int16_t>(level == 1 ? Roll(40) + 60 : a);

  // A second record of 20 to 60 games in steps of ten, won at 46% to 73%.
  int games2 = (Roll(5) + 2) * 10;
  int share2 = Roll(28) + 46;
  int wins2 = games2 * share2 / 100;
  coach.wins2 = static_cast<int16_t>(wins2);
  coach.losses2 = static_cast<int16_t>(games2 - wins2);
  coach.ties2 = 0;

  // An offense coach's style indexes the run/pass table, clamped to its last row so a style past
  // the table cannot read beyond it. A defense coach carries his style as aggression and no split.
  if (coach.side == 0) {
    const RunPassShare& split = kRunPassByStyle[std::min<size_t>(coach.style, kRunPassByStyle.size() - 1)];
    coach.run_share = split.run;
    coach.pass_share = split.pass;
    coach.aggression = 0;
  } else {
    coach.run_share = 0;
    coach.pass_share = 0;
    coach.aggression = coach.style;
  }

  coach.rating1 = static_cast<uint8_t>(Roll(10) + 1);
  coach.rating2 = static_cast<uint8_t>(Roll(10) + 1);
  // The pay grade maps a salary of 100 to 1000 thousand onto 0 to 100, at least 20. A salary of
  // 550,000 gives (550 - 100) / 900 * 100 = 50, and 150,000 gives 5, which is raised to 20.
  double grade = (coach.salary.Get() / 1000.0 - 100.0) / (1000.0 - 100.0) * 100.0;
  coach.pay_grade = static_cast<uint8_t>(std::max(20, static_cast<int>(std::clamp(grade, 0.0, 100.0))));
}

// Fills a default league's club from its roster-text lines, at most kRosterTextPlayers of them. It
// fixes listed jersey numbers, draws the traits the text lacks, ranks the club by RosterSortKey,
// prices the top 36, and lifts a payroll below the floor.
void LeagueGenerator::ReadTextRoster(int club, std::span<const RosterTextLine> lines, TeamRecord& team) {
  const int count = std::min<int>(static_cast<int>(lines.size()), kRosterTextPlayers);
  for (int i = 0; i < count; ++i) {
    const RosterTextLine& line = lines[static_cast<size_t>(i)];
    PlayerRecord& p = team.players[i];
    CopyTextLine(line, p);
    for (const JerseyCorrection& fix : kJerseyCorrections) {
      // A correction applies when the club matches and the first 30 characters of the name agree.
      // Where several match, the last one listed wins.
      if (fix.club == club && std::strncmp(fix.name, line.name.c_str(), 30) == 0) p.num = fix.num;
    }
    p.health = 100;
    p.fatigue = 0;
    p.pot = static_cast<int8_t>(static_cast<int>(RandomNormal(5, 7, -10, 30)));
    p.age = static_cast<uint8_t>(line.Field(kColAge));
    p.height = static_cast<uint8_t>(line.Field(kColHeight));
    p.weight = static_cast<uint8_t>(line.Field(kColWeight));
    p.pro = static_cast<uint8_t>(line.Field(kColPro));
    p.college = static_cast<uint8_t>(line.Field(kColCollege));
    p.face = 0x8000;  // the stock face
    p.bonus = 0;
    p.personal[2] = static_cast<uint8_t>(Roll(100));
    p.personal[0] = static_cast<uint8_t>(Roll(99) + 1);
    p.personal[1] = static_cast<uint8_t>(Roll(99) + 1);
    p.status = 0;
    for (int k = 0; k < kRatingCount; ++k) {
      p.ratings[k] = static_cast<uint8_t>(line.fields[static_cast<size_t>(kFirstRatingColumn + k)]);
    }
    // A punter needs the leg to reach the coffin corner.
    if (p.pos == 140 && p.RatingByte(Rating::kLegStr) < 79) p.RatingByte(Rating::kLegStr) = 79;
  }

  // Rank the club's players by their keys, best first; equal keys keep
  // their order.
  std::array<int, kRosterTextPlayers> keys{};
  for (int i = 0; i < count; ++i) keys[static_cast<size_t>(i)] = RosterSortKey(team.players[i]);
  // A bubble sort that swaps keys with players so the two arrays stay aligned. It swaps only on a
  // strictly smaller key, which keeps equal keys in place, and stops after a pass with no swap.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i + 1 < count; ++i) {
      if (keys[static_cast<size_t>(i)] < keys[static_cast<size_t>(i) + 1]) {
        std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(i) + 1]);
        std::swap(team.players[i], team.players[i + 1]);
        swapped = true;
      }
    }
  }

  // Ranks 0 to 35 get tier salaries, 1 to 5 contract years and 0 to years-1 counted. Everyone
  // below them gets the minimum on a one-year deal.
  for (int rank = 0; rank < count; ++rank) {
    PlayerRecord& p = team.players[rank];
    if (rank < 36) {
      p.salary = static_cast<uint16_t>(ComputeGeneratedSalary(p.Group(), rank, true));
      p.contract_years = static_cast<uint8_t>(Roll(5) + 1);
      p.contract_counted = static_cast<uint8_t>(Roll(p.contract_years));
    } else {
      p.salary = kMinimumSalary;
      p.contract_years = 1;
      p.contract_counted = 0;
    }
  }

  RaiseToPayrollFloor(team, count);
}

// The count is clamped to the roster, so a bad count cannot read past it. When the sum falls
// short, each of the first 40 players gets the shortfall plus a draw below 300, divided by 40. A
// shortfall of 4000 with a draw of 100 adds 4100 / 40 = 102 to each.
void RaiseToPayrollFloor(TeamRecord& team, int count) {
  count = std::clamp(count, 0, kRosterSlots);
  // The payroll is summed in 32 bits: a sum cut to 16 bits would lift a
  // club paid over 65,535 thousand to the floor as if it were the worst paid.
  int32_t payroll = 0;
  for (int rank = 0; rank < count; ++rank) payroll += team.players[rank].salary;
  if (payroll >= kDefaultPayrollFloor) return;
  for (int rank = 0; rank < std::min(count, 40); ++rank) {
    PlayerRecord& p = team.players[rank];
    p.salary = static_cast<uint16_t>(p.salary + (kDefaultPayrollFloor - payroll + Roll(300)) / 40);
  }
}

// The club's level picks its rating-bin rows. A lower row has the larger payroll budget
// (BinBudget), so level 1 clubs draw rows 0 to 2, and their offense and defense rows add up to 2.
// Weaker levels draw from 3 up to 10.
void LeagueGenerator::StartClub(int club, TeamRecord& team, int& offense_row, int& defense_row) {
  int level = levels[static_cast<size_t>(club)];
  switch (level) {
    case 1:
      offense_row = Roll(3);
      defense_row = 2 - offense_row;
      break;
    case 2:
      offense_row = Roll(3) + 3;
      defense_row = Roll(3) + 3;
      break;
    case 3:
      offense_row = Roll(4) + 4;
      defense_row = Roll(4) + 4;
      break;
    case 4:
      offense_row = Roll(4) + 6;
      defense_row = Roll(4) + 6;
      break;
    default:
      offense_row = Roll(4) + 7;
      defense_row = Roll(4) + 7;
      break;
  }

  const ClubCoachStyles& styles = kClubCoachStyles[static_cast<size_t>(club)];
  team.offense_coach.side = 0;
  team.offense_coach.philosophy = styles.offense.philosophy;
  team.offense_coach.style = styles.offense.style;
  team.defense_coach.side = 1;
  team.defense_coach.philosophy = styles.defense.philosophy;
  team.defense_coach.style = styles.defense.style;
  MakeCoach(team.offense_coach, level);
  MakeCoach(team.defense_coach, level);
}

// Bonus 1 marks a random player who signed for one. It is priced as a draw below half his salary,
// so a salary of 500 gives 0 to 249, and a salary of 1 gives none. Roster-text players have bonus
// 0 and are passed over.
void LeagueGenerator::FinishClub(TeamRecord& team, int players) {
  for (int i = 0; i < players; ++i) {
    PlayerRecord& p = team.players[i];
    if (p.bonus == 1) {
      int half = p.salary / 2;
      p.bonus = static_cast<uint16_t>(half > 0 ? Roll(half) : 0);
    }
    // The two bytes of each array that stand for no rating stay as filled.
    for (int k = 0; k < kRatingCount; ++k) {
      int at = AdjustmentIndex(static_cast<Rating>(k));
      if (at < 0) continue;
      p.adjustment[at] = 0;
      p.reduction[at] = 0;
    }
  }
}

bool LeagueGenerator::CheckLevels(std::string* error) const {
  for (int club = 0; club < kClubCount; ++club) {
    int level = levels[static_cast<size_t>(club)];
    if (level < 1 || level > 5) {
      if (error) {
        *error = "club " + std::to_string(club) + " has level " + std::to_string(level) +
                 "; levels run from 1 to 5";
      }
      return false;
    }
  }
  return true;
}

// Hands out (years, pick) pairs that no other veteran of this creation holds, marking each as it
// goes. The marks persist in the generator until BuildTeamFile clears them.
void LeagueGenerator::DrawCareer(int years_base, int years_span, int pick_base, int pick_span, int& years,
                                 int& pick) {
  auto used = [this](int y, int k) { return used_combinations_[static_cast<size_t>(y)][static_cast<size_t>(k)]; };
  // Far more pairs than veterans exist in every class, so a free pair turns
  // up within a few draws; should a class ever run out, the search ends at
  // the first free pair of its ranges, or shares one when none is left.
  constexpr int kDraws = 10000;
  int draw = 0;
  do {
    years = Roll(years_span) + years_base;
    pick = Roll(pick_span) + pick_base;
  } while (used(years, pick) && ++draw < kDraws);
  if (draw == kDraws) {
    // The inner break leaves only the inner loop. The outer condition ends the scan once a free
    // pair is set. When none is free, the last drawn pair is kept and shared.
    for (int y = years_base; y < years_base + years_span && used(years, pick); ++y) {
      for (int k = pick_base; k < pick_base + pick_span; ++k) {
        if (!used(y, k)) {
          years = y;
          pick = k;
          break;
        }
      }
    }
  }
  // The largest pair marked is years 15 (2 + 13) with pick 209 (50 + 159), from the depth class.
  used_combinations_[static_cast<size_t>(years)][static_cast<size_t>(pick)] = true;
}

namespace {

// A number from the player's range that nobody of the club wears. When the
// whole range is worn the draw could never end; the player then takes the
// lowest number nobody wears.
int DrawJerseyNumber(const TeamRecord& team, int group) {
  // The group is clamped so a bad group byte still indexes the table.
  const JerseyRange& d = kJerseyRanges[static_cast<size_t>(std::clamp(group, 0, kPositionGroups - 1))];
  bool range_free = false;
  for (int n = d.first; n < d.first + d.size && !range_free; ++n) range_free = !JerseyWorn(team, n);
  if (range_free) {
    int n;
    do {
      n = d.first + Roll(d.size);
    } while (JerseyWorn(team, n));
    return n;
  }
  // Returns 0 only when every number from 1 to 99 is worn.
  for (int n = 1; n < 100; ++n) {
    if (!JerseyWorn(team, n)) return n;
  }
  return 0;
}

// The chance in percent that a generated player of roster place t (0-15)
// signed for a bonus.
constexpr std::array<int, 16> kBonusChance = {50, 30, 25, 20, 15, 12, 10, 9, 8, 6, 5, 4, 3, 2, 1, 1};

// Row 0 allows 21,000 and each row down 1,000 less, so row 5 allows 16,000.
int BinBudget(int row) { return 21000 - 1000 * row; }

// Lifting to the minimum before narrowing to 16 bits keeps a negative result from wrapping to a
// huge salary.
void PaySalary(PlayerRecord& p, int thousands) {
  p.salary = static_cast<uint16_t>(std::max(thousands, kMinimumSalary));
}

}  // namespace

// The players already hold their bin ratings and positions: offense in the first half, defense in
// the second. `t` is the place within a half, so the offense and defense players at the same place
// share a career class, a bonus chance and a contract length range. The numbers are drawn in
// roster order, each avoiding those given before it.
void LeagueGenerator::MakeRandomPlayers(TeamRecord& team, const SurnameList& surnames) {
  constexpr int kPlayers = 2 * kRatingBinPositions;
  for (int q = 0; q < kPlayers; ++q) {
    PlayerRecord& p = team.players[q];
    const int t = q % kRatingBinPositions;
    const int group = p.Group();
    p.height = static_cast<uint8_t>(RandomHeightCode(group));
    p.weight = static_cast<uint8_t>(RandomWeightCode(group));
    p.college = static_cast<uint8_t>(RandomCollegeIndex());
    p.personal[2] = static_cast<uint8_t>(Roll(100));
    p.status = 0;
    p.health = 100;
    p.fatigue = 0;
    p.bonus = 0;
    p.RatingByte(Rating::kDur) = static_cast<uint8_t>(Roll(99) + 1);
    p.RatingByte(Rating::kIq) = static_cast<uint8_t>(Roll(99) + 1);
    p.pot = static_cast<int8_t>(static_cast<int>(RandomNormal(5, 7, -10, 30)));
    p.personal[0] = static_cast<uint8_t>(Roll(99) + 1);
    p.personal[1] = static_cast<uint8_t>(Roll(99) + 1);
    p.face = RandomFaceCode();

    // Three classes of career: the stars of the first three places came in
    // early in the draft, the depth players late or undrafted.
    int years = 0;
    int pick = 0;
    int pro_base;
    // Stars (places 0-2) have 4 to 9 years and picks 1 to 35. Places 3 to 18 have 3 to 11 years
    // and picks 35 to 159. The rest have 2 to 15 years and picks 50 to 209.
    if (t < 3) {
      DrawCareer(4, 6, 1, 35, years, pick);
      pro_base = 2;
    } else if (t < 19) {
      DrawCareer(3, 9, 35, 125, years, pick);
      pro_base = 3;
    } else {
      DrawCareer(2, 14, 50, 160, years, pick);
      pro_base = 4;
    }
    p.pro = static_cast<uint8_t>(Roll(4) + pro_base);
    p.draft_pick = static_cast<uint16_t>(pick);
    // Age follows the years in the league. Four years gives 26.
    p.age = static_cast<uint8_t>(years + 22);
    int length = t < 3 ? Roll(3) + 2 : Roll(2) + 2;
    p.contract_years = static_cast<uint8_t>(length);
    int u = Roll(3) + 1;
    // The years counted are a draw of 1 to 3 when it is below both his pro value and the contract
    // length, else the whole length. A pro value of 2 with a draw of 2 counts the full contract.
    p.contract_counted = static_cast<uint8_t>(u < p.pro && u < length ? u : length);

    if (t < static_cast<int>(kBonusChance.size()) && Roll(100) < kBonusChance[static_cast<size_t>(t)]) {
      p.bonus = 1;  // priced once the salary is known
    }
    p.num = static_cast<uint8_t>(DrawJerseyNumber(team, group));
    MakeRandomPersonName(surnames, p.name);
  }
}

// Prices a custom club to its two rows' budgets. Every player first costs the minimum. Then places
// 0 to 15 of both halves take their tier salaries in rank order while money is left. The budget is
// checked only between places, so it can end below zero.
void LeagueGenerator::FitPayroll(TeamRecord& team, int offense_row, int defense_row) {
  constexpr int kHalf = kRatingBinPositions;
  constexpr int kPriced = 16;
  int32_t budget = BinBudget(offense_row) + BinBudget(defense_row);
  for (int q = 0; q < 2 * kHalf; ++q) team.players[q].salary = kMinimumSalary;
  budget -= 2 * kHalf * kMinimumSalary;

  int steps = 0;
  for (int i = 0; i < kPriced && budget > 0; ++i) {
    for (int q : {i, i + kHalf}) {
      int salary = ComputeGeneratedSalary(team.players[q].Group(), i, false);
      team.players[q].salary = static_cast<uint16_t>(salary);
      budget -= salary - kMinimumSalary;
    }
    steps = i + 1;
  }
  // Salaries are held at the league's minimum: a share taken from a player
  // paid little must not leave him with less, or with a negative figure
  // that would read as a fortune in the record's 16 bits.
  if (steps == kPriced) {
    // After all 16 steps, the remainder (negative when overspent) is shared out by 30. A remainder
    // of 1500 adds 50 to each priced player, and PaySalary keeps the minimum.
    int share = budget / 30;
    for (int i = 0; i < kPriced; ++i) {
      for (int q : {i, i + kHalf}) PaySalary(team.players[q], team.players[q].salary + share);
    }
  } else {
    // When the money ran out early, the offense places from the first unpriced one to 15 take tier
    // salaries. Each pair priced before loses last / (2 * steps), where last is place 15's salary.
    // With 10 steps and a last salary of 400, each loses 20.
    int last = 0;
    for (int j = steps; j < kPriced; ++j) {
      last = ComputeGeneratedSalary(team.players[j].Group(), j, false);
      team.players[j].salary = static_cast<uint16_t>(last);
    }
    int cut = last / (2 * std::max(steps, 1));
    for (int i = 0; i < steps; ++i) {
      for (int q : {i, i + kHalf}) PaySalary(team.players[q], team.players[q].salary - cut);
    }
  }
}

// Fills all clubs for one seed. It checks the levels and the roster-text size, reads the bins a
// custom league needs, clears the careers, and seeds both generators. It then builds each club in
// turn: coaches first, then players, then payroll and bonuses.
bool LeagueGenerator::BuildTeamFile(bool default_league, int32_t seed,
                                    std::span<const RosterTextLine> roster_text, const SurnameList& surnames,
                                    TeamFile& out, std::string* error) {
  if (!CheckLevels(error)) return false;
  if (default_league && roster_text.size() != static_cast<size_t>(kRosterTextLines)) {
    if (error) {
      *error = "the roster text holds " + std::to_string(roster_text.size()) + " players, expected " +
               std::to_string(kRosterTextLines);
    }
    return false;
  }
  // A custom league's clubs start from the bins; a default league's players
  // all come from the roster text, which overwrites everything a bin would
  // give them, so it reads none.
  std::array<RatingBinBlock, kRatingBinRows> offense{};
  std::array<RatingBinBlock, kRatingBinRows> defense{};
  if (!default_league) {
    for (int row = 0; row < kRatingBinRows; ++row) {
      if (!ReadRatingBinBlock(RatingBinSide::kOffense, row, offense[static_cast<size_t>(row)], error) ||
          !ReadRatingBinBlock(RatingBinSide::kDefense, row, defense[static_cast<size_t>(row)], error)) {
        return false;
      }
    }
  }

  // Each creation starts with no careers taken, so that creating league
  // after league on one generator never runs out of them.
  used_combinations_ = {};
  GameRand().Seed(static_cast<uint32_t>(seed));
  SetRandomSeed(seed);
  for (int club = 0; club < kClubCount; ++club) {
    TeamRecord& team = out[static_cast<size_t>(club)];
    // Every byte not set afterwards keeps 0xFF. FinishClub's rating bytes that stand for no rating
    // depend on this.
    std::memset(static_cast<void*>(&team), 0xFF, sizeof(team));
    int offense_row = 0;
    int defense_row = 0;
    StartClub(club, team, offense_row, defense_row);
    if (default_league) {
      // Club 2 takes the lines from 2 * kRosterTextPlayers onward.
      ReadTextRoster(club, roster_text.subspan(static_cast<size_t>(club) * kRosterTextPlayers, kRosterTextPlayers),
                     team);
      FinishClub(team, kRosterTextPlayers);
      continue;
    }
    for (int i = 0; i < kRatingBinPositions; ++i) {
      PlayerRecord& o = team.players[i];
      PlayerRecord& d = team.players[i + kRatingBinPositions];
      CopyRatingBinRecord(offense[static_cast<size_t>(offense_row)][static_cast<size_t>(i)], o);
      CopyRatingBinRecord(defense[static_cast<size_t>(defense_row)][static_cast<size_t>(i)], d);
      o.salary = 0;
      d.salary = 0;
    }
    MakeRandomPlayers(team, surnames);
    FitPayroll(team, offense_row, defense_row);
    FinishClub(team, 2 * kRatingBinPositions);
  }
  return true;
}

// The user's club keeps only its name, its other fields left at zero. Other clubs get a random
// name and a salary by level: level 1 earns 750 to 2000, level 5 earns 200 to 400.
GMFile LeagueGenerator::MakeGMFile(const SurnameList& surnames, int user_club, std::string_view gm_name) {
  GMFile managers{};
  for (int club = 0; club < kClubCount; ++club) {
    GMRecord& gm = managers[static_cast<size_t>(club)];
    if (club == user_club) {
      gm.name.SetStr(gm_name);
      continue;
    }
    Bytes<30> name;
    MakeRandomPersonName(surnames, name);
    gm.name.SetStr(name.Str());
    int salary;
    switch (levels[static_cast<size_t>(club)]) {
      case 1: salary = 750 + Roll(1251); break;
      case 2: salary = 500 + Roll(501); break;
      case 3: salary = 400 + Roll(301); break;
      case 4: salary = 300 + Roll(201); break;
      default: salary = 200 + Roll(201); break;
    }
    gm.salary = static_cast<uint16_t>(salary);
  }
  return managers;
}

namespace {

// A view of the record's own memory, valid only while the record lives. The assertion holds the
// record to plain bytes with alignment 1, so its size is exactly its file image.
template <typename T>
std::span<const uint8_t> BytesOfRecord(const T& record) {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) == 1);
  return {reinterpret_cast<const uint8_t*>(&record), sizeof(T)};
}

// Sets only the fields a new league needs. Everything else in the header, such as the manager's
// name read later, stays as the block held it.
void SetNewLeagueHeader(LeagueHeader& h, int user_club, bool default_league) {
  h.league_kind = default_league ? 2 : 1;
  h.start_kind = default_league ? 2 : 1;
  h.reserved2 = 0;
  h.user_club = static_cast<uint8_t>(user_club);
  for (int k : {0, 1, 3, 4}) h.reserved73[static_cast<size_t>(k)] = 0;  // bytes 73, 74, 76, 77
  h.reserved78 = 15;
  h.computer_drafts = 0;
  h.reserved80[0] = 0;
  h.reserved80[1] = 0;
  h.simulate_games = 1;
  std::memset(h.reserved83.data(), 0, h.reserved83.size());
  h.computer_roster = 0;
  h.events_done_date = 0;
  h.season = 0;
  // A custom league opens on March 1 with the pre-season ahead; a default
  // league on August 31, its four pre-season weeks behind it.
  h.week = default_league ? 4 : 0;
  h.month = default_league ? 5 : 0;
  h.day = default_league ? 30 : 0;
  h.hour = 8;
  h.minute = 0;
  h.second = 0;
  h.clock_speed = 1;
  h.trophies = 0;
  h.last_event_code = 0;
}

// The add is done unsigned so it wraps instead of overflowing. A seed of 2147483647 with step 1
// gives -2147483648. Steps 1 to 3 give the teams, the pools and the staff their own seeds.
int32_t SubSeed(int32_t seed, uint32_t step) {
  return static_cast<int32_t>(static_cast<uint32_t>(seed) + step);
}

}  // namespace

// Fails without writing when the block holds no draft-order path, that is, when no league is
// loaded.
bool LeagueGenerator::CreateDraftOrder(std::string* error) {
  std::string path = g_league.block.Path(LeaguePath::kDor);
  if (path.empty()) {
    if (error) *error = "no league is loaded: the draft order's path is empty";
    return false;
  }
  return WriteLeagueFile(path, FirstDraftOrder(), error);
}

bool LeagueGenerator::CreatePlayCallTallyFile(std::string* error) {
  std::string path = g_league.block.Path(LeaguePath::kSrt);
  if (path.empty()) {
    if (error) *error = "no league is loaded: the play-call tallies' path is empty";
    return false;
  }
  return WriteWholeFile(path, std::vector<uint8_t>(kPlayCallTallyFileSize, 0), error);
}

// The path comes from the base path and is set in the block before the write. A name too long for
// the path buffer fails without writing.
bool LeagueGenerator::CreateGMFile(std::string* error) {
  LeagueBlock& block = g_league.block;
  std::string base = block.Path(LeaguePath::kBase);
  if (base.empty()) {
    if (error) *error = "no league is named: the base path is empty";
    return false;
  }
  std::string path = base + ".GMD";
  if (!block.SetPath(LeaguePath::kGmd, path)) {
    if (error) *error = "\"" + path + "\" is too long for a league path";
    return false;
  }
  SurnameList surnames;
  if (!LoadPoolSurnames(surnames, error)) return false;
  GMFile managers = MakeGMFile(surnames, block.header.user_club, block.header.gm_name.Str());
  return WriteLeagueFile(path, managers, error);
}

// Checks the name, club, levels and playbook service before anything changes. The block is copied
// to the heap so every failure path can put it back. The old pointer is read first, because
// cleanup after a commit must restore it.
bool LeagueGenerator::CreateLeague(int user_club, std::string_view name, char mode, int32_t seed,
                                   const NewLeagueServices& services, std::string* error) {
  std::string why;
  auto fail = [&](const std::string& message) {
    if (error) *error = "The new league \"" + std::string(name) + "\" could not be created: " + message;
    return false;
  };
  if (!CheckLeagueName(name, &why)) return fail(why);
  if (user_club < 0 || user_club >= kClubCount) return fail("there is no club " + std::to_string(user_club));
  if (!CheckLevels(&why)) return fail(why);
  if (!services.setup_playbook) return fail("no playbook set-up was given");

  // Whatever fails, the league block is as it was before.
  auto saved_block = std::make_unique<LeagueBlock>(g_league.block);
  bool committed = false;
  std::vector<uint8_t> old_pointer;
  // False when no pointer could be read. After a failed commit the pointer is then removed, not
  // rewritten.
  const bool had_pointer = ReadStartLeagueFile(old_pointer);
  if (CreateLeagueFiles(user_club, name, mode, seed, services, committed, &why)) return true;

  if (committed) {
    // The new set is in place but could not be completed: take it away, and
    // point the start file back where it pointed.
    std::string cleanup;
    // Only once the commit has succeeded does this code remove files. A failed removal is added to
    // the message.
    if (!DeleteLeague(name, &cleanup)) why += "; " + cleanup;
    std::filesystem::path pointer = ResolveGamePath(kStartLeagueFile);
    if (had_pointer) {
      WriteFileAtomic(pointer, old_pointer);
    } else {
      std::error_code ec;
      std::filesystem::remove(pointer, ec);
    }
  }
  g_league.block = *saved_block;
  return fail(why);
}

bool LeagueGenerator::CreateLeagueFiles(int user_club, std::string_view name, char mode, int32_t seed,
                                        const NewLeagueServices& services, bool& committed,
                                        std::string* error) {
  // Any mode other than kCustomLeagueMode makes a default league.
  const bool default_league = mode != kCustomLeagueMode;
  LeagueBlock& block = g_league.block;
  SetNewLeagueHeader(block.header, user_club, default_league);

  // The league's own base path "game/data/NAME" and its twelve file paths, used by the staging
  // below.
  const std::string base = std::string(kLeagueFolder) + std::string(name);
  block.SetPath(LeaguePath::kBase, base);
  for (const LeaguePathFile& f : kLeaguePathFiles) block.SetPath(f.buffer, base + "." + std::string(f.extension));

  // Everything creation reads comes first, so that nothing is drawn or
  // written for a league that cannot be made.
  SurnameList surnames;
  if (!LoadPoolSurnames(surnames, error)) return false;
  std::vector<RosterTextLine> roster_text;
  if (default_league) {
    std::vector<uint8_t> text;
    if (!ReadWholeFile(ResolveGamePath(kRosterTextFile), text, error, kMaxRosterTextSize)) return false;
    std::string bad;
    if (!ParseRosterText(text, roster_text, &bad)) {
      if (error) *error = ResolveGamePath(kRosterTextFile).string() + ": " + bad;
      return false;
    }
  }
  ScheduleTemplate schedule;
  if (!ReadScheduleTemplate(schedule, error)) return false;

  // The bins are made from the seed itself. BuildTeamFile then reads them for a custom league
  // under seed + 1.
  if (!RegenerateRatingBins(seed, error)) return false;
  auto teams = std::make_unique<TeamFile>();
  if (!BuildTeamFile(default_league, SubSeed(seed, 1), roster_text, surnames, *teams, error)) return false;
  const TeamRecord& user_team = (*teams)[static_cast<size_t>(user_club)];
  // The user's coach styles are kept in the block for the playbook set-up after the commit.
  block.UserCoachStyle(0) = user_team.offense_coach.philosophy;
  block.UserCoachStyle(1) = user_team.offense_coach.style;
  block.UserCoachStyle(2) = user_team.defense_coach.philosophy;
  block.UserCoachStyle(3) = user_team.defense_coach.style;

  SetRandomSeed(SubSeed(seed, 2));
  auto draft_pool = std::make_unique<PlayerPoolFile>();
  auto free_agents = std::make_unique<PlayerPoolFile>();
  BuildPlayerPool(PoolKind::kDraft, surnames, *draft_pool);
  BuildPlayerPool(PoolKind::kFreeAgent, surnames, *free_agents);

  // The set-up screen has written the general managers already, with the
  // user's agreed salary; a league made without it gets new ones.
  GMFile managers{};
  std::string gmd = block.Path(LeaguePath::kGmd);
  // An unreadable or absent file counts as no set-up screen, and new managers are drawn.
  if (!ReadLeagueFile(gmd, managers)) {
    managers = MakeGMFile(surnames, user_club, block.header.gm_name.Str());
  }
  RankNewLeague(*teams, managers);

  auto staff = std::make_unique<StaffFinanceGenerator>();
  if (!staff->Generate(levels[static_cast<size_t>(user_club)], SubSeed(seed, 3), user_team, managers, user_club,
                       error)) {
    return false;
  }
  // The budget starts with the payroll of the club's players as signed.
  staff->budget.payroll = TeamPayroll(user_team);

  // Every file is staged first and committed together. The && chain stops at the first failed
  // stage, whose message stands. The pointer holds the .LGE path zero-padded to its fixed size.
  StagedFileSet staged;
  auto stage = [&](LeaguePath buffer, std::span<const uint8_t> bytes) {
    return staged.Stage(ResolveGamePath(block.Path(buffer)), bytes, error);
  };
  std::array<uint8_t, kStartLeagueFileSize> pointer{};
  std::string lge = block.Path(LeaguePath::kLge);
  std::copy(lge.begin(), lge.end(), pointer.begin());
  const std::vector<uint8_t> team_stats(kTeamStatsFileSize, 0);
  const std::vector<uint8_t> player_stats(kPlayerStatsFileSize, 0);
  const std::vector<uint8_t> record_book(kRecordBookFileSize, 0);
  const std::vector<uint8_t> tallies(kPlayCallTallyFileSize, 0);
  const DraftOrder draft_order = FirstDraftOrder();
  bool staged_all = staged.Stage(ResolveGamePath(kStartLeagueFile), pointer, error) &&
                    stage(LeaguePath::kLge, BytesOfRecord(block.header)) &&
                    stage(LeaguePath::kSta, team_stats) && stage(LeaguePath::kInd, player_stats) &&
                    stage(LeaguePath::kRec, record_book) && stage(LeaguePath::kTms, BytesOfRecord(*teams)) &&
                    stage(LeaguePath::kDor, BytesOfRecord(draft_order)) &&
                    WriteDraftPool(staged, *draft_pool, error) && WriteFreeAgentPool(staged, *free_agents, error) &&
                    stage(LeaguePath::kSch, schedule.image) && stage(LeaguePath::kSrt, tallies) &&
                    stage(LeaguePath::kGmd, BytesOfRecord(managers)) && staff->StageFiles(staged, error);
  // The pointer is the program's own file: whatever stands in its place
  // (a link, an empty folder) goes, and is never written through.
  const std::filesystem::path pointer_path = ResolveGamePath(kStartLeagueFile);
  // The commit comes last, and committed is set only when it succeeds. Earlier failures therefore
  // leave CreateLeague nothing to delete.
  if (!staged_all || !ClearOwnFilePlaces({&pointer_path, 1}, error) || !staged.Commit(error)) return false;
  committed = true;

  std::array<uint8_t, 4> styles = {block.UserCoachStyle(0), block.UserCoachStyle(1), block.UserCoachStyle(2),
                                   block.UserCoachStyle(3)};
  // The playbook set-up and the working copies need the committed set. Their failure comes after
  // the commit, so CreateLeague deletes the set and restores the pointer.
  if (!services.setup_playbook(styles, error)) return false;
  return MakeWorkingCopies(error);
}

}  // namespace hm
