#include "league/league_generator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/random.h"

namespace hm {

namespace {

int R(int n) { return GameRand().Below(n); }

using G = PositionGroup;
constexpr int Gi(G g) { return static_cast<int>(g); }

int Rt(const PlayerRecord& p, Rating r) { return p.RatingByte(r); }

struct SalaryTier {
  int base;
  int span;
};
// Top, second, third tier and the rest, by position group; a span of 0
// marks a group the table does not price.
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

const std::array<ClubCoachStyles, kClubCount> kClubCoachStyles = {{
    {{3, 18}, {2, 3}}, {{3, 18}, {2, 5}}, {{5, 6}, {4, 4}},   {{3, 12}, {3, 2}}, {{4, 8}, {3, 5}},
    {{5, 10}, {4, 2}}, {{1, 16}, {3, 5}}, {{0, 5}, {1, 3}},   {{1, 18}, {3, 4}}, {{3, 5}, {4, 5}},
    {{1, 6}, {3, 6}},  {{4, 7}, {0, 6}},  {{0, 6}, {0, 4}},   {{2, 5}, {2, 2}},  {{3, 18}, {3, 4}},
    {{2, 15}, {2, 5}}, {{5, 16}, {4, 3}}, {{5, 18}, {1, 4}},  {{4, 6}, {4, 2}},  {{1, 9}, {3, 3}},
    {{1, 12}, {3, 3}}, {{0, 15}, {0, 6}}, {{4, 6}, {1, 6}},   {{2, 7}, {3, 5}},  {{3, 6}, {4, 3}},
    {{1, 17}, {3, 3}}, {{5, 8}, {2, 5}},  {{5, 7}, {4, 4}},   {{5, 6}, {1, 6}},  {{4, 5}, {2, 2}},
}};

int RosterSortKey(const PlayerRecord& p) {
  using R_ = Rating;
  auto v = [&p](R_ r) { return Rt(p, r); };
  switch (static_cast<G>(p.Group())) {
    case G::kQB: return v(R_::kQu) + v(R_::kRush) + v(R_::kPassAcc) + v(R_::kAgil) + v(R_::kArmStr) + 43;
    case G::kHB: return v(R_::kQu) + v(R_::kRush) + v(R_::kSpd) + v(R_::kHands) + v(R_::kAgil) + 6;
    case G::kFB: return v(R_::kStr) + v(R_::kRush) + v(R_::kRBlock) + v(R_::kHands) + v(R_::kAgil) + 32;
    case G::kTE: return v(R_::kStr) + v(R_::kRBlock) + v(R_::kSpd) + v(R_::kHands) + v(R_::kPBlock) + 35;
    case G::kWR: return v(R_::kQu) + v(R_::kRush) + v(R_::kSpd) + v(R_::kHands) + v(R_::kAgil);
    case G::kOL: return v(R_::kStr) + v(R_::kRBlock) + v(R_::kAgil) + v(R_::kQu) + v(R_::kPBlock) + 28;
    case G::kDT: return v(R_::kStr) + v(R_::kQu) + v(R_::kTkling) + v(R_::kAgil) + v(R_::kPassRush) + 38;
    case G::kDE: return v(R_::kStr) + v(R_::kSpd) + v(R_::kTkling) + v(R_::kAgil) + v(R_::kPassRush) + 33;
    case G::kILB:
      return v(R_::kStr) + v(R_::kSpd) + v(R_::kTkling) + v(R_::kPassCover) + v(R_::kPassRush) + 20;
    case G::kOLB:
      return v(R_::kStr) + v(R_::kSpd) + v(R_::kTkling) + v(R_::kPassCover) + v(R_::kPassRush) + 15;
    case G::kFS:
    case G::kSS: return v(R_::kStr) + v(R_::kSpd) + v(R_::kTkling) + v(R_::kPassCover) + v(R_::kHands) + 20;
    case G::kCB: return v(R_::kAgil) + v(R_::kSpd) + v(R_::kTkling) + v(R_::kPassCover) + v(R_::kPassRush) + 2;
    case G::kK: return v(R_::kQu) + v(R_::kSpd) + v(R_::kAgil) + v(R_::kLegStr) + v(R_::kKickAcc) + 26;
    case G::kP: return v(R_::kQu) + v(R_::kArmStr) + v(R_::kAgil) + v(R_::kLegStr) + v(R_::kKickAcc) + 52;
  }
  return 0;
}

int ComputeGeneratedSalary(int group, int rank, bool default_league) {
  if (group < 0 || group >= kPositionGroups) return 0;
  int tier;
  if (default_league) {
    tier = rank < 7 ? 0 : rank < 14 ? 1 : rank < 25 ? 2 : 3;
  } else {
    tier = rank < 3 ? 0 : rank < 6 ? 1 : rank < 10 ? 2 : 3;
  }
  const SalaryTier& t = kSalaryTiers[static_cast<size_t>(group)][static_cast<size_t>(tier)];
  int amount = t.base + R(t.span);
  if (default_league) amount = static_cast<uint16_t>(amount * 14 / 10);
  return amount;
}

void MakeRandomPersonName(const SurnameList& surnames, Bytes<30>& name) {
  int letter;
  do {
    letter = R(23);
  } while (letter == 'I' - 'A' || letter == 'Q' - 'A' || letter == 'U' - 'A' || letter == 'V' - 'A');
  std::string text(1, static_cast<char>('A' + letter));
  text += '.';
  text += surnames.Surname(R(335));
  name.SetStr(text);
}

LeagueGenerator::LeagueGenerator() = default;

void LeagueGenerator::MakeCoach(CoachRecord& coach, int level) {
  int a = R(100) + 1;
  coach.voice = static_cast<int16_t>(R(6));
  coach.value[0] = static_cast<int16_t>(R(10) + 1);
  int d = R(10) + 1;
  coach.value[1] = static_cast<int16_t>(R(10) + 1);
  coach.value[2] = static_cast<int16_t>(R(10) + 1);
  coach.surname = static_cast<uint8_t>(R(300) + 1);
  coach.initial = static_cast<uint8_t>(R(25) + 1);
  int face = R(8);
  face += R(8) * 8;
  face += R(8) * 64;
  face += R(6) * 512;
  face += R(4) * 4096;
  coach.face = static_cast<uint16_t>(face);

  int q = (a + coach.value[0] + d + coach.value[1] + coach.value[2]) / 5;
  int t = static_cast<int>(RandomNormal(100.0 * q, 50, 100, 1000));
  if (q > 7 && R(5) == 0) t -= 150;
  if (q < 4 && R(5) == 0) t += 150;
  coach.salary = t * 1000;

  coach.contract_years = static_cast<uint8_t>(R(3) + 1);
  int counted;
  do {
    counted = R(3) + 1;
  } while (counted > coach.contract_years);
  coach.contract_counted = static_cast<uint8_t>(counted);
  coach.employed = 1;

  int games = 0;
  int share = 0;
  switch (level) {
    case 1: games = R(40) + 70; share = R(14) + 52; break;
    case 2: games = R(50) + 40; share = R(15) + 46; break;
    case 3: games = R(40) + 15; share = R(12) + 42; break;
    case 4: games = R(30) + 5; share = R(16) + 38; break;
    default: break;  // a weakest club's coach has no record yet
  }
  int wins = games * share / 100;
  coach.wins1 = static_cast<int16_t>(wins);
  coach.losses1 = static_cast<int16_t>(games - wins);
  coach.ties1 = 0;

  coach.rating = static_cast<int16_t>(level == 1 ? R(40) + 60 : a);

  int games2 = (R(5) + 2) * 10;
  int share2 = R(28) + 46;
  int wins2 = games2 * share2 / 100;
  coach.wins2 = static_cast<int16_t>(wins2);
  coach.losses2 = static_cast<int16_t>(games2 - wins2);
  coach.ties2 = 0;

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

  coach.rating1 = static_cast<uint8_t>(R(10) + 1);
  coach.rating2 = static_cast<uint8_t>(R(10) + 1);
  double grade = (coach.salary.Get() / 1000.0 - 100.0) / (1000.0 - 100.0) * 100.0;
  coach.pay_grade = static_cast<uint8_t>(std::max(20, static_cast<int>(std::clamp(grade, 0.0, 100.0))));
}

void LeagueGenerator::ReadTextRoster(int club, std::span<const RosterTextLine> lines, TeamRecord& team) {
  const int count = std::min<int>(static_cast<int>(lines.size()), kRosterTextPlayers);
  for (int i = 0; i < count; ++i) {
    const RosterTextLine& line = lines[static_cast<size_t>(i)];
    PlayerRecord& p = team.players[i];
    CopyTextLine(line, p);
    for (const JerseyCorrection& fix : kJerseyCorrections) {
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
    p.personal[2] = static_cast<uint8_t>(R(100));
    p.personal[0] = static_cast<uint8_t>(R(99) + 1);
    p.personal[1] = static_cast<uint8_t>(R(99) + 1);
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

  for (int rank = 0; rank < count; ++rank) {
    PlayerRecord& p = team.players[rank];
    if (rank < 36) {
      p.salary = static_cast<uint16_t>(ComputeGeneratedSalary(p.Group(), rank, true));
      p.contract_years = static_cast<uint8_t>(R(5) + 1);
      p.contract_counted = static_cast<uint8_t>(R(p.contract_years));
    } else {
      p.salary = kMinimumSalary;
      p.contract_years = 1;
      p.contract_counted = 0;
    }
  }

  RaiseToPayrollFloor(team, count);
}

void RaiseToPayrollFloor(TeamRecord& team, int count) {
  count = std::clamp(count, 0, kRosterSlots);
  // The payroll is summed in 32 bits: a sum cut to 16 bits would lift a
  // club paid over 65,535 thousand to the floor as if it were the worst paid.
  int32_t payroll = 0;
  for (int rank = 0; rank < count; ++rank) payroll += team.players[rank].salary;
  if (payroll >= kDefaultPayrollFloor) return;
  for (int rank = 0; rank < std::min(count, 40); ++rank) {
    PlayerRecord& p = team.players[rank];
    p.salary = static_cast<uint16_t>(p.salary + (kDefaultPayrollFloor - payroll + R(300)) / 40);
  }
}

void LeagueGenerator::StartClub(int club, TeamRecord& team, int& offense_row, int& defense_row) {
  int level = levels[static_cast<size_t>(club)];
  switch (level) {
    case 1:
      offense_row = R(3);
      defense_row = 2 - offense_row;
      break;
    case 2:
      offense_row = R(3) + 3;
      defense_row = R(3) + 3;
      break;
    case 3:
      offense_row = R(4) + 4;
      defense_row = R(4) + 4;
      break;
    case 4:
      offense_row = R(4) + 6;
      defense_row = R(4) + 6;
      break;
    default:
      offense_row = R(4) + 7;
      defense_row = R(4) + 7;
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

void LeagueGenerator::FinishClub(TeamRecord& team, int players) {
  for (int i = 0; i < players; ++i) {
    PlayerRecord& p = team.players[i];
    if (p.bonus == 1) {
      int half = p.salary / 2;
      p.bonus = static_cast<uint16_t>(half > 0 ? R(half) : 0);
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

bool LeagueGenerator::BuildDefaultTeamFile(std::span<const RosterTextLine> roster_text,
                                           int32_t seed, TeamFile& out, std::string* error) {
  if (roster_text.size() != static_cast<size_t>(kRosterTextLines)) {
    if (error) {
      *error = "the roster text holds " + std::to_string(roster_text.size()) + " players, expected " +
               std::to_string(kRosterTextLines);
    }
    return false;
  }
  for (int club = 0; club < kClubCount; ++club) {
    int level = levels[static_cast<size_t>(club)];
    if (level < 1 || level > 5) {
      if (error) *error = "club " + std::to_string(club) + " has level " + std::to_string(level) + "; levels run from 1 to 5";
      return false;
    }
  }
  GameRand().Seed(static_cast<uint32_t>(seed));
  SetRandomSeed(seed);
  for (int club = 0; club < kClubCount; ++club) {
    TeamRecord& team = out[static_cast<size_t>(club)];
    std::memset(static_cast<void*>(&team), 0xFF, sizeof(team));
    int offense_row = 0;
    int defense_row = 0;
    // A default league's players all come from the roster text, which
    // overwrites everything a rating bin would give them.
    StartClub(club, team, offense_row, defense_row);
    ReadTextRoster(club, roster_text.subspan(static_cast<size_t>(club) * kRosterTextPlayers, kRosterTextPlayers),
                   team);
    FinishClub(team, kRosterTextPlayers);
  }
  return true;
}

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
      case 1: salary = 750 + R(1251); break;
      case 2: salary = 500 + R(501); break;
      case 3: salary = 400 + R(301); break;
      case 4: salary = 300 + R(201); break;
      default: salary = 200 + R(201); break;
    }
    gm.salary = static_cast<uint16_t>(salary);
  }
  return managers;
}

}  // namespace hm
