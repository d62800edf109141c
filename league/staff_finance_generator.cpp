/*
 * Builds the staff and finance files of a new league for the user's club. These are two coach
 * candidate pools, four administrator candidate pools, scouts, administrators, trainers, a budget,
 * an empty inbox, two ledgers and six empty amount lists. Generate fills the member records from a
 * team-level row and GameRand, reseeding it with the given seed at fixed points, so the call order
 * of the draws decides every value. FileImages turns the members into byte images keyed by file
 * extension. StageFiles and StageWorkingCopies stage them, and CreateFiles reads the user's team
 * and the general managers' file, runs Generate and commits.
 */
#include "league/staff_finance_generator.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "framework/fail.h"
#include "framework/game_path.h"
#include "framework/random.h"
#include "league/finance_postings.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/staged_file_set.h"

namespace hm {

namespace {

// These post numbers index staff_pools, kStaffPoolFiles, administrators.posts and each row's
// admins.
constexpr int kPostEquipment = 0;
constexpr int kPostTravel = 1;
constexpr int kPostPersonnel = 2;
constexpr int kPostOrthopedist = 3;

// The pool's post, how many candidates it holds, and their pay draw.
struct StaffPoolParameters {
  int post;
  int records;
  SalaryDraw pay;
};
// In the order the pools are drawn.
constexpr std::array<StaffPoolParameters, kAdminPosts> kStaffPoolParameters = {{
    {kPostOrthopedist, 30, {162.5, 70, 75, 250}},
    {kPostPersonnel, 50, {60, 10, 40, 80}},
    {kPostEquipment, 50, {55, 13, 35, 75}},
    {kPostTravel, 50, {52.5, 10, 35, 70}},
}};

// Only the deviation and the bounds are used, because the mean is replaced by quality × 100.
constexpr SalaryDraw kCoachPay{0, 50, 80, 1000};  // the mean follows the coach's quality

// Only the two half kinds consume a random draw when an administrator post is decided.
enum class Post : uint8_t {
  kVacant,
  kFilled,
  kHalfUnlessOne,  // filled unless a draw of rand % 2 is 1
  kHalfIfOne,      // filled when a draw of rand % 2 is 1
};

struct AdminDraw {
  Post post;
  SalaryDraw pay;
  // The extra name draw shifts every later draw.
  bool named_twice = false;  // the first name drawn is thrown away
};

// A draw of base + step x (rand % span); a span of 0 draws nothing.
struct LevelDraw {
  int32_t base;
  int32_t step;
  int span;
  // Example: cash {40000000, 1000000, 6} gives 40,000,000 plus 0 to 5 million.
  int32_t Draw() const { return span == 0 ? base : base + step * GameRand().Below(span); }
};

// One row per team level, taken at index level - 1.
struct TeamLevelRow {
  LevelDraw cash;
  LevelDraw scouts;                           // pro and college alike
  std::array<AdminDraw, kAdminPosts> admins;  // by post
  LevelDraw trainers;
  LevelDraw seats;
  LevelDraw luxury_boxes;
};

constexpr SalaryDraw kPersonnelPay{60, 10, 40, 80};
constexpr SalaryDraw kEquipmentPay{55, 10, 35, 75};
constexpr SalaryDraw kTravelPay{55, 10, 35, 70};
// Vacant posts carry this pay, but it is never drawn.
constexpr SalaryDraw kNoPay{0, 0, 0, 0};

// Rows run from the strongest level to the weakest. The weakest draws no extra scouts, trainers or
// luxury boxes, and fills only the personnel post.
const std::array<TeamLevelRow, kWeakestTeamLevel> kTeamLevels = {{
    {{40000000, 1000000, 6},
     {3, 1, 2},
     {{{Post::kFilled, {55, 13, 35, 75}},
       {Post::kFilled, {52.5, 10, 35, 70}},
       {Post::kFilled, kPersonnelPay},
       {Post::kHalfUnlessOne, {162.5, 70, 75, 250}}}},
     {3, 1, 2},
     {65000, 0, 0},
     {0, 1, 20}},
    {{37000000, 1000000, 6},
     {2, 1, 2},
     {{{Post::kFilled, kEquipmentPay},
       {Post::kFilled, kTravelPay},
       {Post::kFilled, kPersonnelPay},
       {Post::kHalfUnlessOne, {150, 70, 75, 250}}}},
     {2, 1, 2},
     {60000, 1000, 6},
     {0, 1, 15}},
    {{34000000, 1000000, 7},
     {1, 1, 2},
     {{{Post::kHalfIfOne, kEquipmentPay},
       {Post::kHalfIfOne, kTravelPay},
       {Post::kFilled, kPersonnelPay},
       {Post::kVacant, kNoPay}}},
     {1, 1, 2},
     {60000, 0, 0},
     {0, 1, 10}},
    {{32000000, 1000000, 7},
     {1, 1, 2},
     {{{Post::kHalfIfOne, kEquipmentPay, true},
       {Post::kHalfIfOne, kTravelPay},
       {Post::kFilled, kPersonnelPay},
       {Post::kVacant, kNoPay}}},
     {1, 1, 2},
     {55000, 1000, 6},
     {0, 1, 5}},
    {{30000000, 1000000, 7},
     {1, 0, 0},
     {{{Post::kVacant, kNoPay},
       {Post::kVacant, kNoPay},
       {Post::kFilled, kPersonnelPay},
       {Post::kVacant, kNoPay}}},
     {1, 0, 0},
     {55000, 0, 0},
     {0, 0, 0}},
}};

struct PairEntry {
  uint8_t philosophy;
  uint8_t style;
};
// A coach draws one of these 30 entries at random. An offensive style also picks a run/pass share.
constexpr std::array<PairEntry, 30> kOffensiveCoachPairs = {
    {{3, 18}, {3, 18}, {5, 6}, {3, 12}, {4, 8},  {5, 10}, {1, 16}, {0, 5},  {1, 18}, {3, 5},
     {1, 6},  {4, 7},  {0, 6}, {2, 5},  {3, 18}, {2, 15}, {5, 16}, {5, 18}, {4, 6},  {1, 9},
     {1, 12}, {0, 15}, {4, 6}, {2, 7},  {3, 6},  {1, 17}, {5, 8},  {5, 7},  {5, 6},  {4, 5}}};
// For defensive coaches, the style is copied into aggression.
constexpr std::array<PairEntry, 30> kDefensiveCoachPairs = {
    {{2, 3}, {2, 5}, {4, 4}, {3, 2}, {3, 5}, {4, 2}, {3, 5}, {1, 3}, {3, 4}, {4, 5},
     {3, 6}, {0, 6}, {0, 4}, {2, 2}, {3, 4}, {2, 5}, {4, 3}, {1, 4}, {4, 2}, {3, 3},
     {3, 3}, {0, 6}, {1, 6}, {3, 5}, {4, 3}, {3, 3}, {2, 5}, {4, 4}, {1, 6}, {2, 2}}};

// A salary in thousands never below its draw's minimum, whatever the
// adjustments after the draw did to it.
int FloorSalary(int thousands, const SalaryDraw& draw) {
  // Example: a draw of 30 against a minimum of 35 gives 35.
  return std::max(thousands, static_cast<int>(draw.minimum));
}

// The grade of a salary within its draw's range: 20 to 100.
int SalaryGrade(int thousands, const SalaryDraw& draw) {
  // The salary's place between the draw's minimum and maximum is scaled to 100 and raised to 20 at
  // the least.
  int grade = static_cast<int>((thousands - draw.minimum) / (draw.maximum - draw.minimum) * 100);
  return std::max(grade, 20);
}

// Surname index (kept to its byte) and initial code of a new person.
void DrawName(uint8_t& surname, uint8_t& initial) {
  Rand15& rand = GameRand();
  // Surname 1 to 300 and initial 1 to 25 are drawn in that order, always two draws.
  surname = static_cast<uint8_t>(rand.Below(300) + 1);
  initial = static_cast<uint8_t>(rand.Below(25) + 1);
}

// Ratings, voice, salary and grade of an administrator or candidate whose
// name is drawn.
void DrawStaffTerms(StaffRecord& s, const SalaryDraw& pay) {
  Rand15& rand = GameRand();
  // The draw order is rating1, rating2, voice, then the salary. The salary is stored in whole
  // units, thousands × 1000.
  s.rating1 = static_cast<int16_t>(rand.Below(10) + 1);
  s.rating2 = static_cast<int16_t>(rand.Below(10) + 1);
  s.voice = static_cast<uint8_t>(rand.Below(6));
  int thousands = FloorSalary(
      static_cast<int>(RandomNormal(pay.mean, pay.deviation, pay.minimum, pay.maximum)), pay);
  s.salary = thousands * 1000;
  s.grade = static_cast<int16_t>(SalaryGrade(thousands, pay));
}

// A coach's record: games g = units + tens x 10 + 20 (tens drawn first)
// and wins by a percentage.
struct CoachRecordDraw {
  int games;
  int percent;
};

void SetRecord(le16s& wins, le16s& losses, const CoachRecordDraw& d) {
  // Example: 45 games at 50 percent gives 22 wins and 23 losses, because the division truncates.
  int w = d.games * d.percent / 100;
  wins = static_cast<int16_t>(w);
  losses = static_cast<int16_t>(d.games - w);
}

std::vector<uint8_t> Ledger(int32_t opening_balance) {
  // Opening balance, shared revenue, then the empty list's end marker and
  // one more.
  std::vector<uint8_t> bytes(10, kListEnd);
  StoreLe32(&bytes[0], static_cast<uint32_t>(opening_balance));
  StoreLe32(&bytes[4], 0);
  return bytes;
}

template <typename T>
std::span<const uint8_t> BytesOf(const T& record) {
  // A raw view of the record's bytes that lives only as long as the record. FileImages copies it.
  return {reinterpret_cast<const uint8_t*>(&record), sizeof(T)};
}

}  // namespace

// Kind 0 reseeds and fills the defensive pool (index 1). Any other kind continues the stream and
// fills the offensive pool (index 0), so kind 0 must come first.
void StaffFinanceGenerator::CreateCoachPool(int kind, int32_t seed) {
  Rand15& rand = GameRand();
  if (kind == 0) rand.Seed(static_cast<uint32_t>(seed));
  const bool defensive = kind == 0;
  const auto& pairs = defensive ? kDefensiveCoachPairs : kOffensiveCoachPairs;
  CoachPool& pool = coach_pools[defensive ? 1 : 0];
  pool = CoachPool{};
  pool.count = kCoachPoolCandidates;

  for (int i = 0; i < kCoachPoolCandidates; ++i) {
    CoachRecord& c = pool.coaches[i];
    DrawName(c.surname, c.initial);
    c.side = defensive ? 1 : 0;
    const PairEntry& pair = pairs[static_cast<size_t>(rand.Below(30))];

    c.rating = static_cast<int16_t>(rand.Below(100) + 1);
    c.voice = static_cast<int16_t>(rand.Below(6));
    c.value[0] = static_cast<int16_t>(rand.Below(10) + 1);
    // Drawn and counted into quality, but stored nowhere.
    int unstored = rand.Below(10) + 1;
    c.value[1] = static_cast<int16_t>(rand.Below(10) + 1);
    c.value[2] = static_cast<int16_t>(rand.Below(10) + 1);

    // Five draws are packed into one value: three 3-bit fields, then ×512 (0–5) and ×4096 (0–3).
    // Example: 2, 1, 0, 3, 1 gives 2 + 8 + 1536 + 4096 = 5642.
    int face = rand.Below(8);
    face += rand.Below(8) * 8;
    face += rand.Below(8) * 64;
    face += rand.Below(6) * 512;
    face += rand.Below(4) * 4096;
    c.face = static_cast<uint16_t>(face);

    // Example: rating 60 with four values of 5 gives 80 / 5 = 16.
    int quality = (c.rating + c.value[0] + unstored + c.value[1] + c.value[2]) / 5;
    int thousands = static_cast<int>(
        RandomNormal(quality * 100.0, kCoachPay.deviation, kCoachPay.minimum, kCoachPay.maximum));
    // A high-quality coach has one chance in five to ask 150 thousand less, and a low-quality
    // coach one in five to ask 150 more.
    if (quality >= 8 && rand.Below(5) == 0) thousands -= 150;
    if (quality <= 3 && rand.Below(5) == 0) thousands += 150;
    thousands = FloorSalary(static_cast<int16_t>(thousands), kCoachPay);
    c.salary = thousands * 1000;

    c.contract_years = static_cast<uint8_t>(rand.Below(3) + 1);
    c.contract_counted = 0;
    c.employed = 0;

    // One candidate in four gets a first record of 20 to 69 games at 42 to 60 percent. The others
    // keep what CoachPool{} gave them.
    if (rand.Below(4) == 0) {
      int tens = rand.Below(5);
      CoachRecordDraw first{rand.Below(10) + tens * 10 + 20, 0};
      first.percent = rand.Below(19) + 42;
      SetRecord(c.wins1, c.losses1, first);
    }
    c.ties1 = 0;
    int tens = rand.Below(5);
    // The second record spans 20 to 87 games at 46 to 72 percent, with 0 to 6 ties.
    CoachRecordDraw second{rand.Below(28) + tens * 10 + 20, 0};
    second.percent = rand.Below(27) + 46;
    SetRecord(c.wins2, c.losses2, second);
    c.ties2 = static_cast<int16_t>(rand.Below(7));

    c.philosophy = pair.philosophy;
    c.style = pair.style;
    if (defensive) {
      c.pass_share = 0;
      c.run_share = 0;
      c.aggression = pair.style;
    } else {
      // The modulo keeps any style inside the share table.
      const RunPassShare& share = kRunPassByStyle[pair.style % kRunPassByStyle.size()];
      c.run_share = share.run;
      c.pass_share = share.pass;
      c.aggression = 0;
    }

    c.rating1 = static_cast<uint8_t>(rand.Below(10) + 1);
    c.rating2 = static_cast<uint8_t>(rand.Below(10) + 1);
    c.pay_grade = static_cast<uint8_t>(SalaryGrade(thousands, kCoachPay));
  }
}

bool StaffFinanceGenerator::Generate(int level, int32_t seed, const TeamRecord& user_team,
                                     const GMFile& managers, int user_club, std::string* error) {
  // Levels run from kStrongestTeamLevel to kWeakestTeamLevel, and kTeamLevels is indexed by level
  // - 1.
  if (level < kStrongestTeamLevel || level > kWeakestTeamLevel) {
    return Fail(error, "no team level " + std::to_string(level) + " (levels are 1 to 5)");
  }
  if (user_club < 0 || user_club >= kClubCount) {
    return Fail(error, "no club " + std::to_string(user_club));
  }
  int rank = managers[static_cast<size_t>(user_club)].rank;
  // The rank later indexes both price tables at the end of Generate.
  if (rank >= kClubCount) {
    return Fail(error, "the general managers' file gives club " + std::to_string(user_club) +
                           " the rank " + std::to_string(rank) + ", outside 0 to 29");
  }
  general_managers = managers;
  Rand15& rand = GameRand();

  CreateCoachPool(0, seed);
  CreateCoachPool(1, seed);

  inbox = EmailInbox{};

  // Pools are drawn in kStaffPoolParameters order, each candidate unemployed.
  for (const StaffPoolParameters& p : kStaffPoolParameters) {
    StaffPool& pool = staff_pools[static_cast<size_t>(p.post)];
    pool = StaffPool{};
    pool.count = static_cast<uint16_t>(p.records);
    for (int i = 0; i < p.records; ++i) {
      StaffRecord& s = pool.staff[i];
      DrawName(s.surname, s.initial);
      DrawStaffTerms(s, p.pay);
      s.employed = 0;
    }
  }

  // Reseeding makes the cash and both scout counts depend only on the seed and the level. Pro
  // scouts are drawn first, then college scouts.
  rand.Seed(static_cast<uint32_t>(seed));
  const TeamLevelRow& row = kTeamLevels[static_cast<size_t>(level - 1)];
  int32_t cash = row.cash.Draw();
  int pro_scouts = row.scouts.Draw();
  int college_scouts = row.scouts.Draw();

  // The seed is restarted again for the scouts' names and regions.
  rand.Seed(static_cast<uint32_t>(seed));
  scouts = ScoutFile{};
  const std::array<int, 2> counts = {pro_scouts, college_scouts};
  for (size_t g = 0; g < counts.size(); ++g) {
    ScoutGroup& group = scouts.groups[g];
    group.count = static_cast<uint16_t>(counts[g]);
    for (int i = 0; i < counts[g]; ++i) {
      ScoutRecord& s = group.scouts[i];
      DrawName(s.surname, s.initial);
      s.active = 1;
      // Each scout marks as many random regions as its group has scouts. Repeated draws can set
      // fewer distinct regions.
      for (int k = 0; k < counts[g]; ++k) s.regions[rand.Below(kScoutRegions)] = 1;
    }
  }

  administrators = AdministratorFile{};
  for (int post = 0; post < kAdminPosts; ++post) {
    const AdminDraw& draw = row.admins[static_cast<size_t>(post)];
    // Short-circuit evaluation means kVacant and kFilled posts consume no draw.
    bool filled = draw.post == Post::kFilled ||
                  (draw.post == Post::kHalfUnlessOne && rand.Below(2) != 1) ||
                  (draw.post == Post::kHalfIfOne && rand.Below(2) == 1);
    StaffRecord& s = administrators.posts[post];
    // A vacant post keeps the name from the reset, with no salary and the lowest grade.
    if (!filled) {
      s.employed = 0;
      s.salary = 0;
      s.grade = 20;
      continue;
    }
    DrawName(s.surname, s.initial);
    if (draw.named_twice) DrawName(s.surname, s.initial);
    s.employed = 1;
    DrawStaffTerms(s, draw.pay);
  }

  // The count is drawn before the reseed, and the names after it.
  int trainer_count = row.trainers.Draw();
  rand.Seed(static_cast<uint32_t>(seed));
  trainers = TrainerRoster{};
  trainers.count = static_cast<uint16_t>(trainer_count);
  for (int i = 0; i < trainer_count; ++i) {
    DrawName(trainers.trainers[i].surname, trainers.trainers[i].initial);
    trainers.trainers[i].active = 1;
  }

  int32_t seats = row.seats.Draw();
  int luxury_boxes = row.luxury_boxes.Draw();

  budget = BudgetRecord{};
  budget.cash = cash;
  // Coach salaries come from the user's team record, not from the pools.
  budget.defense_coach_salary = user_team.defense_coach.salary;
  budget.offense_coach_salary = user_team.offense_coach.salary;
  for (int post = 0; post < kAdminPosts; ++post) {
    budget.AdminSalary(post) = administrators.posts[post].salary;
  }
  budget.trainers = static_cast<uint8_t>(trainer_count);
  budget.pro_scouts = static_cast<uint8_t>(pro_scouts);
  budget.college_scouts = static_cast<uint8_t>(college_scouts);
  budget.travel_class = 3;
  budget.accommodation_class = 3;
  budget.luxury_boxes = static_cast<uint8_t>(luxury_boxes);
  budget.month_expense = 0;
  budget.seats = seats;
  budget.season_tickets_sold = 0;
  budget.season_ticket_price = kSeasonTicketPrices[static_cast<size_t>(rank)];
  // A new club starts at the reference price for its rank.
  budget.gate_price = static_cast<int16_t>(kReferenceGatePriceTable[static_cast<size_t>(rank)]);
  budget.payroll = 0;
  return true;
}

std::vector<StaffFinanceGenerator::FileImage> StaffFinanceGenerator::FileImages() const {
  std::vector<uint8_t> empty_list = EncodeAmountList({});
  auto copy = [](auto span) { return std::vector<uint8_t>(span.begin(), span.end()); };
  // Entry [1] is the defensive pool. LMO opens at 0 and TMO opens at the drawn cash.
  return {
      {kCoachPoolFiles[1], copy(BytesOf(coach_pools[1]))},
      {kCoachPoolFiles[0], copy(BytesOf(coach_pools[0]))},
      {kEmailFile, copy(BytesOf(inbox))},
      {kStaffPoolFiles[kPostOrthopedist], copy(BytesOf(staff_pools[kPostOrthopedist]))},
      {kStaffPoolFiles[kPostPersonnel], copy(BytesOf(staff_pools[kPostPersonnel]))},
      {kStaffPoolFiles[kPostEquipment], copy(BytesOf(staff_pools[kPostEquipment]))},
      {kStaffPoolFiles[kPostTravel], copy(BytesOf(staff_pools[kPostTravel]))},
      {"LMO", Ledger(0)},
      {"TMO", Ledger(budget.cash)},
      {kScoutsFile, copy(BytesOf(scouts))},
      {kTrainersFile, copy(BytesOf(trainers))},
      {kBudgetFile, copy(BytesOf(budget))},
      {kAdministratorsFile, copy(BytesOf(administrators))},
      {"LAD", empty_list},
      {"TAD", empty_list},
      {"LGA", empty_list},
      {"TGA", empty_list},
      {"LBO", empty_list},
      {"TBO", empty_list},
  };
}

// Stops at the first path or staging failure. The caller commits.
bool StaffFinanceGenerator::StageFiles(StagedFileSet& staged, std::string* error) const {
  for (const FileImage& f : FileImages()) {
    std::string path = LeagueOwnFilePath(f.extension, error);
    if (path.empty() || !staged.Stage(ResolveGamePath(path), f.bytes, error)) return false;
  }
  return true;
}

// Stages only the requested extensions, under the working league's name in kLeagueFolder. An
// extension no image carries fails the call.
bool StaffFinanceGenerator::StageWorkingCopies(StagedFileSet& staged,
                                               std::span<const std::string_view> extensions,
                                               std::string* error) const {
  const std::vector<FileImage> images = FileImages();
  for (std::string_view extension : extensions) {
    auto it = std::find_if(images.begin(), images.end(),
                           [&](const FileImage& f) { return f.extension == extension; });
    if (it == images.end()) {
      return Fail(error, "no staff or finance file has the extension " + std::string(extension));
    }
    const std::string path =
        std::string(kLeagueFolder) + std::string(kWorkingLeagueName) + "." + std::string(extension);
    if (!staged.Stage(ResolveGamePath(path), it->bytes, error)) return false;
  }
  return true;
}

// Reads the user's team and the general managers' file before generating, and commits only when
// every file stages.
bool StaffFinanceGenerator::CreateFiles(int level, int32_t seed, std::string* error) {
  int club = g_league.block.header.user_club;
  if (club >= kClubCount)
    return Fail(error, "the league names no user's club (" + std::to_string(club) + ")");
  TeamRecord team;
  if (!ReadTeamRecord(club, team, error)) return false;
  std::string gmd = g_league.block.Path(LeaguePath::kGmd);
  if (gmd.empty()) return Fail(error, "no league: the general managers' file path is not set");
  GMFile managers;
  if (!ReadLeagueFile(gmd, managers, error)) return false;
  if (!Generate(level, seed, team, managers, club, error)) return false;
  StagedFileSet staged;
  return StageFiles(staged, error) && staged.Commit(error);
}

}  // namespace hm
