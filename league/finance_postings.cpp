/*
 * Works out the user club's money and books it. The free functions compute pay-period costs,
 * payroll, game pay, gate receipts, season-ticket sales and shared revenue from budget and team
 * records. All sums are widened to 64 bits and saturated to int32. Each FrontOfficeData posting
 * first checks the date and the room left in the ledger and amount lists, then reads the ranks,
 * grades and team records it needs. It then changes the budget, through ChangeBudget or, for
 * shared revenue, a staged file set. Only after that change succeeds does it append to
 * this_month_entries and the monthly amount lists, so a refused posting books nothing. The
 * schedule's current sides and the league clock in g_league are shared inputs.
 */
#include "league/finance_postings.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "framework/fail.h"
#include "framework/log.h"
#include "framework/random.h"
#include "league/front_office_data.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "league/staff_records.h"
#include "league/staged_file_set.h"

namespace hm {

// Every month from April to August has its mean far below its minimum, so a
// draw there always comes out at the minimum.
const std::array<SharedRevenueRow, 12> kSharedRevenueTable = {{
    {2500, 1200, 3000},  // March
    {700, 1800, 2800},   // April
    {700, 1800, 2800},   // May
    {700, 1800, 2800},   // June
    {700, 1800, 2800},   // July
    {700, 1800, 2800},   // August
    {2800, 2200, 3800},  // September
    {3600, 2000, 4000},  // October
    {3100, 1500, 4000},  // November
    {3000, 1200, 4000},  // December
    {2900, 1000, 4000},  // January
    {3000, 1500, 4000},  // February
}};

// Rows are the user club's rank (0-29) and columns are the personnel director's grade divided by
// 10. Each value is the most season tickets one WeeklySeasonTickets call sells.
const std::array<std::array<uint16_t, kSalesGrades>, kRanks> kAdvanceSalesTable = {{
    {{909, 1608, 1791, 2001, 2184, 2394, 2577, 2787, 2970, 3180, 3363}},  // 0
    {{707, 1553, 1733, 1939, 2119, 2325, 2505, 2711, 2891, 3097, 3277}},  // 1
    {{505, 1498, 1675, 1877, 2054, 2256, 2433, 2635, 2812, 3014, 3191}},  // 2
    {{303, 1443, 1617, 1815, 1989, 2187, 2361, 2559, 2733, 2931, 3105}},  // 3
    {{202, 1388, 1559, 1753, 1924, 2118, 2289, 2483, 2654, 2848, 3019}},  // 4
    {{101, 1333, 1501, 1691, 2049, 2217, 2407, 2575, 2765, 2765, 2933}},  // 5
    {{96, 1278, 1443, 1629, 1794, 1980, 2145, 2331, 2496, 2682, 2847}},   // 6
    {{91, 1223, 1385, 1567, 1729, 1911, 2073, 2255, 2417, 2599, 2761}},   // 7
    {{86, 1168, 1327, 1505, 1664, 1842, 2001, 2179, 2338, 2516, 2675}},   // 8
    {{76, 1113, 1269, 1443, 1599, 1773, 1929, 2103, 2259, 2433, 2589}},   // 9
    {{61, 1058, 1211, 1381, 1534, 1704, 1857, 2027, 2180, 2350, 2503}},   // 10
    {{46, 1003, 1153, 1319, 1469, 1635, 1785, 1951, 2101, 2267, 2417}},   // 11
    {{31, 948, 1095, 1257, 1404, 1566, 1713, 1875, 2022, 2184, 2331}},    // 12
    {{16, 893, 1037, 1195, 1339, 1497, 1641, 1799, 1943, 2101, 2245}},    // 13
    {{4, 838, 979, 1133, 1274, 1428, 1569, 1723, 1864, 2018, 2159}},      // 14
    {{0, 783, 921, 1071, 1209, 1359, 1497, 1647, 1785, 1935, 2073}},      // 15
    {{0, 728, 863, 1009, 1144, 1290, 1425, 1571, 1706, 1852, 1987}},      // 16
    {{0, 673, 805, 947, 1079, 1221, 1353, 1495, 1627, 1769, 1901}},       // 17
    {{0, 618, 747, 885, 1014, 1152, 1281, 1419, 1548, 1686, 1815}},       // 18
    {{0, 563, 689, 823, 949, 1083, 1209, 1343, 1469, 1603, 1729}},        // 19
    {{0, 508, 631, 761, 884, 1014, 1137, 1267, 1390, 1520, 1643}},        // 20
    {{0, 453, 573, 699, 819, 945, 1065, 1191, 1311, 1437, 1557}},         // 21
    {{0, 398, 515, 637, 754, 876, 993, 1115, 1232, 1354, 1471}},          // 22
    {{0, 343, 457, 575, 689, 807, 921, 1039, 1153, 1271, 1385}},          // 23
    {{0, 288, 399, 513, 624, 738, 849, 963, 1074, 1188, 1299}},           // 24
    {{0, 233, 341, 451, 559, 669, 777, 887, 995, 1105, 1213}},            // 25
    {{0, 178, 283, 389, 494, 600, 705, 811, 916, 1022, 1127}},            // 26
    {{0, 123, 225, 327, 429, 531, 633, 735, 837, 939, 1041}},             // 27
    {{0, 108, 167, 265, 384, 462, 561, 705, 811, 916, 945}},              // 28
    {{0, 93, 139, 203, 299, 393, 479, 633, 735, 837, 859}},               // 29
}};

// Indexed by the home club's rank. GateReceipts compares the gate price with this value to choose
// between its dear and cheap branches.
const std::array<uint16_t, kRanks> kReferenceGatePriceTable = {
    45, 44, 43, 43, 42, 42, 41, 41, 40, 40, 40, 39, 39, 39, 38,
    38, 38, 37, 37, 37, 36, 36, 36, 35, 35, 35, 34, 34, 34, 33,
};

// Rows are the two clubs' ranks averaged and columns are the number of crowd-drawing players on
// both rosters. Each value is the base crowd used when the price is at or below the reference.
const std::array<std::array<int32_t, kMaxFlaggedPlayers + 1>, kRanks> kAttendanceTable = {{
    {{59000, 60000, 61000, 61500, 61750, 61850}},  // 0
    {{57000, 58170, 59170, 59670, 59920, 60020}},  // 1
    {{55000, 56250, 57250, 57750, 58000, 58100}},  // 2
    {{53000, 54320, 55320, 55820, 56070, 56170}},  // 3
    {{51000, 52400, 53400, 53900, 54400, 54500}},  // 4
    {{49000, 50500, 51500, 52500, 52500, 52600}},  // 5
    {{46000, 47600, 48600, 49100, 49350, 49450}},  // 6
    {{43000, 44700, 45700, 46200, 46450, 46550}},  // 7
    {{40000, 41730, 42730, 43230, 43480, 43580}},  // 8
    {{38000, 39750, 40750, 41250, 41500, 41600}},  // 9
    {{35000, 36780, 38780, 39780, 40780, 40880}},  // 10
    {{32000, 33820, 35820, 36820, 37820, 37920}},  // 11
    {{30000, 31890, 33890, 34890, 33890, 35890}},  // 12
    {{28000, 29960, 31960, 32960, 33960, 34060}},  // 13
    {{26000, 28030, 30030, 31030, 32030, 32130}},  // 14
    {{24000, 26100, 28100, 29100, 30100, 30600}},  // 15
    {{23000, 25160, 27160, 28160, 29160, 29660}},  // 16
    {{22000, 24210, 26210, 27210, 28210, 28710}},  // 17
    {{21000, 23250, 25250, 26250, 27250, 27750}},  // 18
    {{20000, 22320, 24320, 25320, 26320, 26820}},  // 19
    {{19000, 21410, 23910, 25410, 26010, 26510}},  // 20
    {{18000, 20500, 23000, 24500, 25560, 26060}},  // 21
    {{17000, 19750, 22750, 24250, 25250, 25750}},  // 22
    {{16000, 19000, 22000, 23500, 24500, 25000}},  // 23
    {{15000, 18000, 21000, 22500, 23500, 24000}},  // 24
    {{14000, 17500, 20500, 22000, 23000, 23000}},  // 25
    {{13000, 17000, 20000, 21500, 22500, 23000}},  // 26
    {{12000, 16500, 19500, 21000, 22000, 22500}},  // 27
    {{11000, 16000, 19000, 20500, 21500, 22000}},  // 28
    {{0, 0, 0, 0, 0, 0}},                          // 29
}};

namespace {

// Indexed by travel or accommodation class 0-3; TravelCost charges nothing for any other class.
constexpr int32_t kTravelByClass[4] = {150000, 100000, 50000, 20000};
constexpr int kPersonnelDirectorPost = 2;

// A player under contract: his slot is filled and he has contract years.
bool IsSigned(const PlayerRecord& p) { return !p.IsEmpty() && p.contract_years != 0; }

// His yearly share of his signing bonus, in units.
int64_t BonusShare(const PlayerRecord& p) {
  // The bonus times 1000, split evenly over the contract's years. For example, 300 over 3 years
  // gives 100000 a year. Both callers pass only signed players, so contract_years is never zero
  // here.
  return static_cast<int64_t>(p.bonus.Get()) * 1000 / p.contract_years;
}

}  // namespace

int32_t SaturateToInt32(int64_t amount) {
  // Clamping keeps an out-of-range sum at the int32 limit instead of wrapping it.
  return static_cast<int32_t>(std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Each salary is divided by the pay periods on its own, so each item's remainder is dropped
// separately. Staff counts are multiplied by their fixed yearly pay before dividing.
std::array<int32_t, 9> PayPeriodItems(const BudgetRecord& b) {
  return {
      b.defense_coach_salary / kPayPeriodsPerYear,
      b.offense_coach_salary / kPayPeriodsPerYear,
      b.orthopedist_salary / kPayPeriodsPerYear,
      b.personnel_director_salary / kPayPeriodsPerYear,
      b.travel_coordinator_salary / kPayPeriodsPerYear,
      b.equipment_manager_salary / kPayPeriodsPerYear,
      b.trainers * kTrainerPay / kPayPeriodsPerYear,
      b.pro_scouts * kProScoutPay / kPayPeriodsPerYear,
      b.college_scouts * kCollegeScoutPay / kPayPeriodsPerYear,
  };
}

int32_t PayPeriodCost(const BudgetRecord& budget) {
  int64_t sum = 0;
  for (int32_t item : PayPeriodItems(budget)) sum += item;
  return SaturateToInt32(sum);
}

int32_t GamePlayerSalaries(const TeamRecord& team) {
  int64_t sum = 0;
  for (const PlayerRecord& p : team.players) {
    // A sixteenth of the yearly salary, in units, for each signed player. Unlike TeamPayroll, it
    // adds no bonus share.
    if (IsSigned(p)) sum += static_cast<int64_t>(p.salary.Get()) * 1000 / 16;
  }
  return SaturateToInt32(sum);
}

int32_t PreseasonPlayerPay(const TeamRecord& team) {
  int32_t sum = 0;
  for (const PlayerRecord& p : team.players) {
    // A flat pay per filled slot with a nonzero pro value. Players whose pro value is 0 get no
    // pre-season pay.
    if (!p.IsEmpty() && p.pro != 0) sum += kPreseasonGamePay;
  }
  return sum;
}

int32_t TrainingCampCost(const TeamRecord& team) {
  int32_t sum = 0;
  for (const PlayerRecord& p : team.players) {
    if (!p.IsEmpty()) sum += p.pro == 0 ? kTrainingCampRookieCost : kTrainingCampVeteranCost;
  }
  return sum;
}

int32_t TravelCost(int travel_class) {
  return travel_class >= 0 && travel_class < 4 ? kTravelByClass[travel_class] : 0;
}

// Accommodation classes cost the same as travel classes.
int32_t AccommodationCost(int accommodation_class) { return TravelCost(accommodation_class); }

int32_t TeamPayroll(const TeamRecord& team) {
  int64_t sum = 0;
  for (const PlayerRecord& p : team.players) {
    // A player's payroll charge is his salary in units plus his yearly bonus share.
    if (IsSigned(p)) sum += static_cast<int64_t>(p.salary.Get()) * 1000 + BonusShare(p);
  }
  return SaturateToInt32(sum);
}

int32_t PayrollAfterRelease(int32_t payroll, const PlayerRecord& player) {
  if (!IsSigned(player)) return payroll;
  // The bonus for the years not yet counted is charged at once, and the salary leaves the payroll.
  // For example, bonus 300 over 3 years with 1 counted and salary 500 adds 200000 and takes off
  // 500000.
  int remaining = player.contract_years - player.contract_counted;
  int64_t charge = BonusShare(player) * remaining;
  return SaturateToInt32(payroll + charge - static_cast<int64_t>(player.salary.Get()) * 1000);
}

int CrowdDrawingPlayers(const TeamRecord& team) {
  int n = 0;
  for (const PlayerRecord& p : team.players) {
    if (!p.IsEmpty() && (p.status.Get() & kCrowdDrawFlag) != 0) ++n;
  }
  return n;
}

bool InSeasonTicketTable(int rank, int grade) {
  // The grade selects column grade/10, so it must keep that below kSalesGrades.
  // WeeklySeasonTickets relies on the caller having checked this first.
  return rank >= 0 && rank < kRanks && grade >= 0 && grade / 10 < kSalesGrades;
}

int32_t WeeklySeasonTickets(int rank, int grade, int32_t seats, int32_t sold) {
  // For example, rank 0 and grade 25 select column 2, asking for 1791 tickets. With 60000 seats
  // and 59000 sold, only 1000 are left, so 1000 are sold.
  int32_t wanted = kAdvanceSalesTable[static_cast<size_t>(rank)][static_cast<size_t>(grade / 10)];
  int64_t unsold = std::max<int64_t>(0, static_cast<int64_t>(seats) - sold);
  return static_cast<int32_t>(std::min<int64_t>(wanted, unsold));
}

int32_t AdvanceSalesAmount(int32_t tickets, int season_ticket_price) {
  // Each ticket is paid for every season-ticket game.
  return SaturateToInt32(static_cast<int64_t>(tickets) * season_ticket_price * kSeasonTicketGames);
}

int32_t GateReceipts(const GateFigures& g) {
  // A price of 0 or less earns nothing and never reaches the divisions by price below.
  if (g.price <= 0) return 0;
  // Ranks are clamped so that any figures index the tables.
  int rv = std::clamp(g.visitor_rank, 0, kRanks - 1);
  int rh = std::clamp(g.home_rank, 0, kRanks - 1);
  int reference = kReferenceGatePriceTable[static_cast<size_t>(rh)];
  int n = std::clamp(g.crowd_drawing_players, 0, kMaxFlaggedPlayers);
  int64_t unsold = std::max<int64_t>(0, static_cast<int64_t>(g.seats) - g.season_tickets_sold);
  int64_t seats;
  if (reference < g.price) {
    // Dear tickets: a share of the unsold seats stays empty, more the dearer.
    double x = static_cast<double>(g.price - reference) / g.price;
    // For example, reference 40 and price 50 give x = 0.2, raised to 0.35. Of 10000 unsold seats,
    // 6500 are sold, earning 325000. Below 0.1, x stays as it is, and exactly 0.6 matches no band.
    if (x >= 0.1 && x < 0.2) {
      x += 0.1;
    } else if (x >= 0.2 && x < 0.4) {
      x += 0.15;
    } else if (x >= 0.4 && x < 0.6) {
      x += 0.2;
    } else if (x > 0.6) {
      x += 0.3;
    }
    // Past the whole house (x above 1) nobody comes.
    seats = std::max<int64_t>(0, static_cast<int64_t>(static_cast<double>(unsold) * (1.0 - x)));
  } else {
    // Cheap tickets: the crowd grows by the share the price lies below the
    // reference; the stadium holds what it holds, and the season-ticket
    // holders are in it already.
    double x = static_cast<double>(reference - g.price) / g.price;
    // The average of the two ranks, truncated: ranks 3 and 6 give row 4.
    int row = static_cast<int>((rv + rh) * 0.5);
    double base = kAttendanceTable[static_cast<size_t>(row)][static_cast<size_t>(n)];
    // For example, reference 40 and price 32 give x = 0.25. A base of 52400 (row 4, one flagged
    // player) grows to 65500 and is capped at 60000 seats. Taking off 40000 season tickets leaves
    // 20000 gate tickets, earning 640000.
    double crowd = std::min(base * x + base, static_cast<double>(g.seats));
    int64_t attendance = static_cast<int64_t>(crowd);
    // A crowd smaller than the season-ticket count sells no gate tickets.
    seats = std::max<int64_t>(0, attendance - g.season_tickets_sold);
  }
  return SaturateToInt32(seats * g.price);
}

int32_t DrawSharedRevenue(int month) {
  if (month < 0 || month >= kSeasonMonths) return 0;
  const SharedRevenueRow& row = kSharedRevenueTable[static_cast<size_t>(month)];
  double thousands = RandomNormal(row.mean, kSharedRevenueDeviation, row.minimum, row.maximum);
  // The draw is in thousands; it is truncated to a whole number before scaling to units.
  return static_cast<int32_t>(thousands) * 1000;
}

bool ReadPersonnelDirectorGrade(int& grade, std::string* error) {
  AdministratorFile admins;
  if (!ReadLeagueSetRecord(kAdministratorsFile, admins, error)) return false;
  // The personnel director's grade is read from post 2 of the administrators file.
  grade = admins.posts[kPersonnelDirectorPost].grade;
  return true;
}

bool LookUpClubGame(int club, int week, bool& away, bool& home, std::string* error) {
  away = home = false;
  std::string why;
  // A played game counts too: its money belongs to its day all the same.
  uint8_t found = Schedule().FindTeamGame(club, week, &why);
  if (!why.empty()) {
    if (error) *error = why;
    return false;
  }
  // Past the schedule there is no game: both flags stay false and the call still succeeds.
  if (found == Schedule::kBeyondSchedule) return true;
  const auto& sides = g_league.schedule.sides;
  // The flags come from g_league.schedule.sides after the search. Side 0 is the visitor and side 1
  // the home club, the order ReadGateCrowd takes them in.
  away = sides[0].club == club;
  home = sides[1].club == club;
  return true;
}

bool ReadTicketSalesGrade(int rank, int& grade, std::string* error) {
  if (!ReadPersonnelDirectorGrade(grade, error)) return false;
  if (InSeasonTicketTable(rank, grade)) return true;
  if (error) {
    *error = "no season-ticket sales for rank " + std::to_string(rank) +
             " and the personnel director's grade " + std::to_string(grade);
  }
  return false;
}

// ---------------------------------------------------------------------------
// The postings.

namespace {

// The user's club's record, or null with the message.
NewRecord<TeamRecord> ReadUserTeam(std::string* error) { return ReadNewTeamRecord(UserClub(), error); }

// Cash saturates at the int32 limits instead of wrapping.
void AddToCash(BudgetRecord& b, int64_t amount) { b.cash = SaturateToInt32(b.cash + amount); }

bool CheckDate(int day, int month, std::string* error) {
  // Days 0-30 of one of the season months are accepted.
  if (day >= 0 && day < 31 && month >= 0 && month < kSeasonMonths) return true;
  return Fail(error, "no such day to book on: day " + std::to_string(day) + " of season month " +
                         std::to_string(month));
}

// Room for `entries` more entries in this month's ledger.
bool CheckLedgerRoom(const LedgerEntryList& entries, int more, std::string* error) {
  // Every entry a posting needs must fit, or none is added.
  if (entries.count() + more <= kMaxLedgerEntries) return true;
  return Fail(error, "this month's ledger is full (" + std::to_string(kMaxLedgerEntries) +
                         " entries): nothing is booked");
}

template <int Room>
bool CheckListRoom(const AmountList<Room>& list, const char* what, std::string* error) {
  // A list needs room for one more amount.
  if (list.count() < list.kMaxCount) return true;
  return Fail(error, std::string("this month's list of ") + what + " is full (" +
                         std::to_string(list.kMaxCount) + " amounts): nothing is booked");
}

LedgerEntry Entry(LedgerCode code, int day, int month) {
  return {static_cast<uint8_t>(code), static_cast<uint8_t>(day), static_cast<uint8_t>(month)};
}

}  // namespace

// Reads the whole general-manager file into general_managers on every call. A stored rank outside
// the rank tables is refused.
bool FrontOfficeData::ReadRank(int club, int& rank, std::string* error) {
  std::string path = g_league.block.Path(LeaguePath::kGmd);
  if (path.empty())
    return Fail(error, "no league is loaded: the general-manager file path is not set");
  if (club < 0 || club >= kClubCount) {
    return Fail(error, "club " + std::to_string(club) + " is not one of the league's");
  }
  if (!ReadLeagueFile(path, general_managers, error)) return false;
  rank = general_managers[static_cast<size_t>(club)].rank;
  if (rank >= kRanks) {
    return Fail(error, path + ": club " + std::to_string(club) + " has rank " +
                           std::to_string(rank) + ", outside 0-" + std::to_string(kRanks - 1));
  }
  return true;
}

bool FrontOfficeData::ReadGateCrowd(int visitor, int home, GateFigures& figures,
                                    std::string* error) {
  // The visitor's rank is read before the home club's; the second read reloads general_managers.
  if (!ReadRank(visitor, figures.visitor_rank, error) || !ReadRank(home, figures.home_rank, error)) {
    return false;
  }
  const NewRecord<TeamRecord> visitors = ReadNewTeamRecord(visitor, error);
  // The home team is read only when the visitor's read succeeds. Either failure leaves hosts null,
  // with the message already set.
  const NewRecord<TeamRecord> hosts = visitors ? ReadNewTeamRecord(home, error) : nullptr;
  if (!hosts) return false;
  figures.crowd_drawing_players = CrowdDrawingPlayers(*visitors) + CrowdDrawingPlayers(*hosts);
  return true;
}

bool FrontOfficeData::PostPayPeriod(int day, int month, std::string* error) {
  // Every check runs before the budget changes, so a full ledger books nothing.
  if (!CheckDate(day, month, error) || !CheckLedgerRoom(this_month_entries, 1, error)) return false;
  // The cost is worked out from the budget record ChangeBudget passes in, so the current staff
  // salaries and counts are used.
  if (!ChangeBudget([](BudgetRecord& b) { AddToCash(b, -static_cast<int64_t>(PayPeriodCost(b))); },
                    error)) {
    return false;
  }
  this_month_entries.Append(Entry(LedgerCode::kPayPeriod, day, month));
  return true;
}

bool FrontOfficeData::PostSharedRevenue(int day, int month, std::string* error) {
  if (!CheckDate(day, month, error) || !CheckLedgerRoom(this_month_entries, 1, error)) return false;
  // The draw uses the league clock's month, not the month the entry is dated in.
  int draw_month = g_league.block.header.month;
  if (draw_month >= kSeasonMonths) {
    return Fail(error,
                "the league's month " + std::to_string(draw_month) + " is not a season month");
  }
  BudgetRecord next;
  if (!ReadLeagueSetRecord(kBudgetFile, next, error)) return false;
  int32_t amount = BookableAmount(DrawSharedRevenue(draw_month));
  AddToCash(next, amount);
  // The budget and this month's ledger file, which keeps the month's shared
  // revenue, change together.
  StagedFileSet staged;
  // The budget and the TMO ledger are committed together or not at all. The in-memory budget and
  // shared revenue change only after the commit.
  if (!StageLeagueSetRecord(staged, kBudgetFile, next, error) ||
      !StageLeagueSetFile(staged, "TMO",
                          EncodeMoneyLedger(this_month_opening_balance, amount, this_month_entries),
                          error) ||
      !staged.Commit(error)) {
    return false;
  }
  budget = next;
  this_month_shared_revenue = amount;
  this_month_entries.Append(Entry(LedgerCode::kSharedRevenue, day, month));
  return true;
}

bool FrontOfficeData::PostAdvanceSales(int day, int month, std::string* error) {
  if (!CheckDate(day, month, error) || !CheckLedgerRoom(this_month_entries, 1, error) ||
      !CheckListRoom(this_month_advance_sales, "advance ticket sales", error)) {
    return false;
  }
  int rank = 0;
  int grade = 0;
  // Rank and grade are read, and checked against the sales table, before the budget changes.
  if (!ReadRank(UserClub(), rank, error) || !ReadTicketSalesGrade(rank, grade, error)) return false;
  int32_t amount = 0;
  bool changed = ChangeBudget(
      [&](BudgetRecord& b) {
        // Seats, tickets sold and the price come from the budget record being changed. The amount
        // is captured so it can be appended to the list afterwards.
        int32_t tickets = WeeklySeasonTickets(rank, grade, b.seats, b.season_tickets_sold);
        amount = BookableAmount(AdvanceSalesAmount(tickets, b.season_ticket_price));
        b.season_tickets_sold = b.season_tickets_sold + tickets;
        AddToCash(b, amount);
      },
      error);
  if (!changed) return false;
  this_month_advance_sales.Append(amount);
  this_month_entries.Append(Entry(LedgerCode::kAdvanceSales, day, month));
  return true;
}

bool FrontOfficeData::PostTrainingCamp(int day, int month, std::string* error) {
  if (!CheckDate(day, month, error) || !CheckLedgerRoom(this_month_entries, 1, error)) return false;
  const NewRecord<TeamRecord> team = ReadUserTeam(error);
  if (!team) return false;
  int32_t cost = TrainingCampCost(*team);
  if (!ChangeBudget([&](BudgetRecord& b) { AddToCash(b, -static_cast<int64_t>(cost)); }, error)) {
    return false;
  }
  this_month_entries.Append(Entry(LedgerCode::kTrainingCamp, day, month));
  return true;
}

bool FrontOfficeData::PostGameMoney(int week, int day, int month, std::string* error) {
  if (!CheckDate(day, month, error)) return false;
  int club = UserClub();
  bool away = false;
  bool home = false;
  if (!LookUpClubGame(club, week, away, home, error)) return false;
  // A week with no game for the club books nothing and succeeds.
  if (!away && !home) return true;  // no game of the club this week
  const auto& sides = g_league.schedule.sides;

  const bool regular_season = week > kLastPreseasonWeek;
  // Pre-season pay is booked in cash only.
  const int entries = (regular_season ? 1 : 0) + 2;
  if (!CheckLedgerRoom(this_month_entries, entries, error)) return false;
  // Only a home game adds to the gate-sales list.
  if (home && !CheckListRoom(this_month_gate_sales, "gate ticket sales", error)) return false;

  const NewRecord<TeamRecord> team = ReadUserTeam(error);
  if (!team) return false;
  const int32_t pay = regular_season ? GamePlayerSalaries(*team) : PreseasonPlayerPay(*team);
  GateFigures gate;
  // The ranks and crowd-drawing counts are read before the budget changes. A failure there books
  // nothing.
  if (home && !ReadGateCrowd(sides[0].club, sides[1].club, gate, error)) return false;

  int32_t receipts = 0;
  bool changed = ChangeBudget(
      [&](BudgetRecord& b) {
        int64_t change = -static_cast<int64_t>(pay);
        if (home) {
          // The price, seats and season tickets sold are taken from the budget record being
          // changed.
          gate.price = b.gate_price;
          gate.seats = b.seats;
          gate.season_tickets_sold = b.season_tickets_sold;
          receipts = BookableAmount(GateReceipts(gate));
          // The home club also earns a fixed revenue for each luxury box.
          change += static_cast<int64_t>(receipts) + b.luxury_boxes * kLuxuryBoxRevenue;
        } else {
          // An away game costs the travel and accommodation charges of the budget's classes.
          change -= static_cast<int64_t>(TravelCost(b.travel_class)) +
                    AccommodationCost(b.accommodation_class);
        }
        AddToCash(b, change);
      },
      error);
  if (!changed) return false;

  // Entries are appended only after the budget change succeeded.
  if (regular_season) this_month_entries.Append(Entry(LedgerCode::kPlayerSalaries, day, month));
  if (home) {
    this_month_entries.Append(Entry(LedgerCode::kGateSales, day, month));
    this_month_entries.Append(Entry(LedgerCode::kLuxuryBoxes, day, month));
    this_month_gate_sales.Append(receipts);
  } else {
    this_month_entries.Append(Entry(LedgerCode::kTravel, day, month));
    this_month_entries.Append(Entry(LedgerCode::kAccommodation, day, month));
  }
  return true;
}

bool FrontOfficeData::PostSigningBonus(int day, int month, int32_t amount, std::string* error) {
  if (!CheckDate(day, month, error) || !CheckLedgerRoom(this_month_entries, 1, error) ||
      !CheckListRoom(this_month_signing_bonuses, "signing bonuses", error)) {
    return false;
  }
  // The same bookable amount goes into both the cash and the signing-bonus list.
  const int32_t booked = BookableAmount(amount);
  if (!ChangeBudget([&](BudgetRecord& b) { AddToCash(b, -static_cast<int64_t>(booked)); }, error)) {
    return false;
  }
  this_month_signing_bonuses.Append(booked);
  this_month_entries.Append(Entry(LedgerCode::kSigningBonus, day, month));
  return true;
}

bool FrontOfficeData::ComputePayroll(std::string* error) {
  const NewRecord<TeamRecord> team = ReadUserTeam(error);
  if (!team) return false;
  int32_t payroll = TeamPayroll(*team);
  // The stored payroll is replaced by the recomputed one, not added to.
  return ChangeBudget([&](BudgetRecord& b) { b.payroll = payroll; }, error);
}

void RefreshUserPayroll() {
  // A failure is only logged. The caller cannot tell whether the payroll was updated.
  auto money = std::make_unique<FrontOfficeData>();
  std::string why;
  if (!money->ComputePayroll(&why)) LogWarning("the budget's payroll is not brought up to date: " + why);
}

bool FrontOfficeData::ApplyRelease(int slot, std::string* error) {
  if (slot < 0 || slot >= kRosterSlots) {
    return Fail(error, "roster slot " + std::to_string(slot) + " is outside 0-" +
                           std::to_string(kRosterSlots - 1));
  }
  const NewRecord<TeamRecord> team = ReadUserTeam(error);
  if (!team) return false;
  const PlayerRecord& player = team->players[slot];
  // A player with no contract years has no effect on the payroll; this counts as success.
  if (player.IsEmpty() || player.contract_years == 0) return true;
  // The player is read from the stored team record, so this only takes effect while he still fills
  // that slot.
  return ChangeBudget([&](BudgetRecord& b) { b.payroll = PayrollAfterRelease(b.payroll, player); },
                      error);
}

// Uses the in-memory budget as it stands and the schedule's current sides, without BookableAmount.
bool FrontOfficeData::EstimateGateReceipts(int32_t& receipts, std::string* error) {
  const auto& sides = g_league.schedule.sides;
  GateFigures gate;
  if (!ReadGateCrowd(sides[0].club, sides[1].club, gate, error)) return false;
  gate.price = budget.gate_price;
  gate.seats = budget.seats;
  gate.season_tickets_sold = budget.season_tickets_sold;
  receipts = GateReceipts(gate);
  return true;
}

bool FrontOfficeData::EstimateAdvanceSales(int32_t& amount, std::string* error) {
  amount = 0;
  // Months past the last advance-sales month estimate 0 and succeed.
  if (g_league.block.header.month > kLastAdvanceSalesMonth) return true;
  int rank = 0;
  int grade = 0;
  // The budget is reloaded first, so the estimate uses the stored seats and sales.
  if (!LoadBudget(error) || !ReadRank(UserClub(), rank, error) ||
      !ReadTicketSalesGrade(rank, grade, error)) {
    return false;
  }
  int32_t tickets = WeeklySeasonTickets(rank, grade, budget.seats, budget.season_tickets_sold);
  amount = BookableAmount(AdvanceSalesAmount(tickets, budget.season_ticket_price));
  return true;
}

}  // namespace hm
