/*
 * Tests the club's money files as FrontOfficeData reads and writes them: the budget record's byte
 * layout, the two month ledgers, and the advance, gate and signing bonus lists. Each list has a
 * current file and a last-month file. Each test writes files into the data folder with Put, runs
 * the loads, books, rolls or saves the calendar would run, and compares the files byte for byte
 * with Slurp. Other tests cover capacity limits, the 254 end marker, damaged files, and rewrites
 * made to fail through the atomic write hook. MoneyText's comma formatting is checked here as
 * well.
 */
#include "league/front_office_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "league/budget_records.h"
#include "league/league_file_set.h"
#include "league/money_text.h"
#include "tests/league/game_root_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using ByteVector = std::vector<uint8_t>;

// Each value becomes four little-endian bytes, the form every amount and ledger header field takes
// on disk.
ByteVector Le32(std::initializer_list<int32_t> values) {
  ByteVector out;
  for (int32_t v : values) {
    out.resize(out.size() + 4);
    StoreLe32(&out[out.size() - 4], static_cast<uint32_t>(v));
  }
  return out;
}

// Copies a list's amounts into a vector, so a whole list can be compared in one expectation.
template <typename List>
std::vector<int32_t> Amounts(const List& list) {
  return {list.amounts().begin(), list.amounts().end()};
}

ByteVector Cat(ByteVector a, const ByteVector& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A ledger file: opening balance, shared revenue, then raw entry bytes.
ByteVector Ledger(int32_t opening, int32_t shared, const ByteVector& entry_bytes) {
  return Cat(Le32({opening, shared}), entry_bytes);
}

class FrontOfficeDataTest : public GameRootTest {
 protected:
  void SetUp() override {
    GameRootTest::SetUp();
    // Every money file name is derived from this team file path, so without it no load or save can
    // find its file.
    g_league.block.SetPath(LeaguePath::kTms, "game/data/TMP_LGE.TMS");
  }

  fs::path File(const std::string& extension) { return Data() / ("TMP_LGE." + extension); }
  void Put(const std::string& extension, const ByteVector& bytes) {
    std::ofstream(File(extension), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ByteVector Slurp(const std::string& extension) {
    ByteVector bytes;
    EXPECT_TRUE(ReadWholeFile(File(extension), bytes)) << extension;
    return bytes;
  }

  // The money files of a new league whose club starts with `cash`.
  void NewLeagueFiles(int32_t cash) {
    BudgetRecord budget;
    budget.cash = cash;
    Put("BUD", ByteVector(reinterpret_cast<const uint8_t*>(&budget),
                     reinterpret_cast<const uint8_t*>(&budget) + sizeof budget));
    // The opening balance is the starting cash, and the shared revenue is zero; an end marker
    // right after the 8-byte header loads as an empty month.
    Put("TMO", Ledger(cash, 0, {kListEnd, kListEnd}));
    Put("LMO", Ledger(0, 0, {kListEnd, kListEnd}));
    // An empty amount list is just one 4-byte end marker.
    for (const char* list : {"TAD", "LAD", "TGA", "LGA", "TBO", "LBO"}) Put(list, Le32({kListEnd}));
  }

  // What the season calendar does when it opens.
  void LoadAll(FrontOfficeData& fo) {
    std::string error;
    // Each list is cleared before its load, because a failed load leaves what the object already
    // held (see the damaged-file test).
    fo.ClearMonthEntries();
    EXPECT_TRUE(fo.LoadMonthLedgers(&error)) << error;
    fo.ClearAdvanceSales();
    fo.ClearGateSales();
    fo.ClearSigningBonuses();
    EXPECT_TRUE(fo.LoadAdvanceSales(&error)) << error;
    EXPECT_TRUE(fo.LoadGateSales(&error)) << error;
    EXPECT_TRUE(fo.LoadSigningBonuses(&error)) << error;
    EXPECT_TRUE(fo.LoadBudget(&error)) << error;
  }
};

TEST(MoneyTextTest, ThousandsCommas) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A minus sign is not counted as a digit, so -123 gets no comma. Fifteen digits still get
  // commas, while the 16-digit input comes back unchanged.
  for (const Case& c : {Case{"0", "0"}, Case{"999", "999"}, Case{"1000", "1,000"},
                        Case{"1234", "1,234"}, Case{"-1", "-1"}, Case{"-123", "-123"},
                        Case{"-1234", "-1,234"}, Case{"-123456", "-123,456"},
                        Case{"-1234567", "-1,234,567"}, Case{"1234567890", "1,234,567,890"},
                        Case{"2147483647", "2,147,483,647"},
                        Case{"-2147483648", "-2,147,483,648"},
                        Case{"123456789012345", "123,456,789,012,345"},
                        Case{"1234567890123456", "1234567890123456"}}) {
    std::string text = c.in;
    AddThousandsCommas(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
  // MoneyText puts the dollar sign before any minus sign.
  EXPECT_EQ(MoneyText(0), "$0");
  EXPECT_EQ(MoneyText(-1234567), "$-1,234,567");
  EXPECT_EQ(MoneyText(1500000000), "$1,500,000,000");
}

TEST_F(FrontOfficeDataTest, BudgetRoundTripsWithItsFileLayout) {
  // The record is 61 bytes on disk. Each of the six staff salaries takes five bytes: a 4-byte
  // amount and then a byte that reads 1 here. That puts the defense coach at 4, the offense coach
  // at 9 and the equipment manager at 29.
  EXPECT_EQ(kBudgetFileSize, 61u);
  FrontOfficeData fo;
  BudgetRecord& b = fo.budget;
  b.cash = -5;
  b.defense_coach_salary = 410000;
  b.offense_coach_salary = 420000;
  b.orthopedist_salary = 1;
  b.personnel_director_salary = 2;
  b.travel_coordinator_salary = 3;
  b.equipment_manager_salary = 4;
  b.trainers = 5;
  b.college_scouts = 3;
  b.luxury_boxes = 20;
  b.month_expense = 6;
  b.seats = 70000;
  b.season_tickets_sold = 12345;
  b.season_ticket_price = 45;
  b.gate_price = -2;
  b.payroll = 0x01020304;
  std::string error;
  ASSERT_TRUE(fo.SaveBudget(&error)) << error;

  ByteVector file = Slurp("BUD");
  ASSERT_EQ(file.size(), 61u);
  // A cash of -5 is stored in two's complement, so the bytes read as 0xFFFFFFFB.
  EXPECT_EQ(LoadLe32(&file[0]), 0xFFFFFFFBu);
  EXPECT_EQ(LoadLe32(&file[4]), 410000u);
  EXPECT_EQ(LoadLe32(&file[9]), 420000u);
  for (size_t post_byte : {8, 13, 18, 23, 28, 33}) EXPECT_EQ(file[post_byte], 1) << post_byte;
  EXPECT_EQ(LoadLe32(&file[14]), 1u);  // orthopedist
  EXPECT_EQ(LoadLe32(&file[29]), 4u);  // equipment manager
  EXPECT_EQ(file[34], 5);
  EXPECT_EQ(file[36], 3);
  EXPECT_EQ(file[40], 20);
  EXPECT_EQ(LoadLe32(&file[49]), 12345u);
  // The gate price is a 16-bit field, so -2 is stored as 0xFFFE.
  EXPECT_EQ(LoadLe16(&file[55]), 0xFFFEu);
  EXPECT_EQ(LoadLe32(&file[57]), 0x01020304u);

  FrontOfficeData other;
  ASSERT_TRUE(other.LoadBudget(&error)) << error;
  // A byte compare of the loaded record with the saved one shows that every field survives the
  // round trip.
  EXPECT_EQ(std::memcmp(&other.budget, &fo.budget, sizeof(BudgetRecord)), 0);
  // AdminSalary(0) is the equipment manager's 4 and AdminSalary(3) is the orthopedist's 1;
  // CoachSalary(0) is the offense coach.
  EXPECT_EQ(other.budget.AdminSalary(0), 4);
  EXPECT_EQ(other.budget.AdminSalary(3), 1);
  EXPECT_EQ(other.budget.CoachSalary(0), 420000);

  // Every money file is named from the team file path.
  g_league.block.SetPath(LeaguePath::kTms, "");
  // With an empty team path, LoadBudget fails and its error says there is no league.
  EXPECT_FALSE(other.LoadBudget(&error));
  EXPECT_NE(error.find("no league"), std::string::npos) << error;
}

TEST_F(FrontOfficeDataTest, NewLeagueFilesLoadEmptyAndEveryListRoundTrips) {
  NewLeagueFiles(25000000);
  FrontOfficeData fo;
  LoadAll(fo);
  EXPECT_EQ(fo.this_month_opening_balance, 25000000);
  EXPECT_EQ(fo.this_month_shared_revenue, 0);
  EXPECT_EQ(fo.this_month_entries.count(), 0);
  EXPECT_EQ(fo.last_month_entries.count(), 0);
  EXPECT_EQ(fo.this_month_gate_sales.count(), 0);
  EXPECT_EQ(fo.last_month_signing_bonuses.count(), 0);

  // A ledger entry is three bytes: a code, a day and a month.
  ASSERT_TRUE(fo.this_month_entries.Append({2, 0, 4}));
  ASSERT_TRUE(fo.this_month_entries.Append({6, 14, 4}));
  fo.this_month_shared_revenue = 1800000;
  fo.this_month_advance_sales.Append(-7);
  fo.this_month_gate_sales.Append(640000);
  fo.this_month_gate_sales.Append(0);
  fo.this_month_signing_bonuses.Append(2000000);
  std::string error;
  ASSERT_TRUE(fo.SaveMonthLedger(&error)) << error;
  ASSERT_TRUE(fo.SaveAdvanceSales(&error)) << error;
  ASSERT_TRUE(fo.SaveGateSales(&error)) << error;
  ASSERT_TRUE(fo.SaveSigningBonuses(&error)) << error;

  // The saved ledger holds the header and then each entry's three bytes, closed by a single end
  // marker, while the new-league file had two.
  EXPECT_EQ(Slurp("TMO"), Ledger(25000000, 1800000, {2, 0, 4, 6, 14, 4, kListEnd}));
  EXPECT_EQ(Slurp("TAD"), Le32({-7, kListEnd}));
  EXPECT_EQ(Slurp("TGA"), Le32({640000, 0, kListEnd}));
  EXPECT_EQ(Slurp("TBO"), Le32({2000000, kListEnd}));

  FrontOfficeData other;
  LoadAll(other);
  EXPECT_EQ(other.this_month_opening_balance, 25000000);
  EXPECT_EQ(other.this_month_shared_revenue, 1800000);
  ASSERT_EQ(other.this_month_entries.count(), 2);
  EXPECT_EQ(other.this_month_entries[1], (LedgerEntry{6, 14, 4}));
  // length() counts bytes, 3 per entry, while count() counts entries.
  EXPECT_EQ(other.this_month_entries.length(), 6);
  EXPECT_EQ(Amounts(other.this_month_advance_sales), (std::vector<int32_t>{-7}));
  // A gate amount of 0 is stored and read back like any other; only the end marker stops a list.
  EXPECT_EQ(Amounts(other.this_month_gate_sales), (std::vector<int32_t>{640000, 0}));
  EXPECT_EQ(Amounts(other.this_month_signing_bonuses), (std::vector<int32_t>{2000000}));
}

// Four months of one club's money, from January over the new season's March
// into April: each month is opened as the calendar opens it, booked, and
// rolled over on its last day in the daily events' order.
TEST_F(FrontOfficeDataTest, LedgersRollOverMonthByMonthAcrossTheYear) {
  struct Month {
    uint8_t month;  // season month index
    std::vector<LedgerEntry> entries;
    std::vector<int32_t> advance, gate, bonuses;
    int32_t shared_revenue;
    int32_t net;  // the month's change of cash
  };
  // Months use the season index, March = 0, so January is 10. In January the cash goes from
  // 10,000,000 by a net of -90,000 to 9,910,000, and that becomes February's opening balance.
  const std::vector<Month> months = {
      {10, {{2, 0, 10}, {1, 14, 10}, {10, 20, 10}, {1, 30, 10}}, {}, {}, {750000}, 1500000, -90000},
      {11, {{2, 0, 11}, {1, 14, 11}, {1, 27, 11}}, {}, {}, {}, 1400000, 800000},
      {0, {{2, 0, 0}, {7, 6, 0}, {1, 14, 0}, {7, 13, 0}, {1, 30, 0}}, {120000, 254}, {}, {},
       1800000, 1200000},
      {1, {{2, 0, 1}, {6, 9, 1}, {9, 9, 1}, {1, 14, 1}, {1, 29, 1}}, {}, {900000}, {}, 1800000,
       1900000},
  };
  int32_t cash = 10000000;
  NewLeagueFiles(cash);
  std::string error;
  // Sets a nonzero ticket count, so the March reset can be seen to bring it back to 0.
  ASSERT_TRUE(FrontOfficeData().ChangeBudget([](BudgetRecord& b) { b.season_tickets_sold = 4000; },
                                             &error));
  const Month* previous = nullptr;
  for (const Month& m : months) {
    SCOPED_TRACE("season month " + std::to_string(m.month));
    FrontOfficeData fo;
    LoadAll(fo);
    // The opening balance each month loads with is the budget cash left after the month before.
    EXPECT_EQ(fo.this_month_opening_balance, cash);
    EXPECT_EQ(fo.this_month_entries.count(), 0);
    if (previous) {
      EXPECT_EQ(fo.last_month_entries.count(), static_cast<int>(previous->entries.size()));
      EXPECT_EQ(fo.last_month_shared_revenue, previous->shared_revenue);
    }
    if (m.month == 0) {  // March 1
      ASSERT_TRUE(fo.ResetYearlyBudgetCounter(&error)) << error;
      EXPECT_EQ(fo.budget.season_tickets_sold, 0);
    }

    fo.this_month_shared_revenue = m.shared_revenue;
    for (const LedgerEntry& e : m.entries) ASSERT_TRUE(fo.this_month_entries.Append(e));
    for (int32_t a : m.advance) ASSERT_TRUE(fo.this_month_advance_sales.Append(a));
    for (int32_t a : m.gate) ASSERT_TRUE(fo.this_month_gate_sales.Append(a));
    for (int32_t a : m.bonuses) ASSERT_TRUE(fo.this_month_signing_bonuses.Append(a));
    // Cash must change before the roll, because the roll starts the new month's ledger from the
    // budget's cash, as the TMO check below shows.
    ASSERT_TRUE(fo.ChangeBudget([&](BudgetRecord& b) { b.cash += m.net; }, &error)) << error;
    const int32_t opening = cash;
    cash += m.net;

    ASSERT_TRUE(fo.RollAdvanceSales(&error)) << error;
    ASSERT_TRUE(fo.RollGateSales(&error)) << error;
    ASSERT_TRUE(fo.RollSigningBonuses(&error)) << error;
    ASSERT_TRUE(fo.RollMonthLedger(&error)) << error;

    ByteVector entry_bytes;
    for (const LedgerEntry& e : m.entries) entry_bytes.insert(entry_bytes.end(), {e.code, e.day, e.month});
    entry_bytes.push_back(kListEnd);
    EXPECT_EQ(Slurp("LMO"), Ledger(opening, m.shared_revenue, entry_bytes));
    // The new current ledger carries over the shared revenue of the month that ended, but none of
    // its entries.
    EXPECT_EQ(Slurp("TMO"), Ledger(cash, m.shared_revenue, {kListEnd}));  // 9 bytes
    auto booked = [](std::vector<int32_t> amounts) {
      // The last-month lists hold amounts as booked, so March's 254 in advance sales is expected
      // as 255.
      for (int32_t& a : amounts) a = BookableAmount(a);
      return amounts;
    };
    auto file = [&](const std::vector<int32_t>& amounts) {
      ByteVector out;
      for (int32_t a : booked(amounts)) out = Cat(out, Le32({a}));
      return Cat(out, Le32({kListEnd}));
    };
    EXPECT_EQ(Slurp("LAD"), file(m.advance));
    EXPECT_EQ(Slurp("LGA"), file(m.gate));
    EXPECT_EQ(Slurp("LBO"), file(m.bonuses));
    // Rolling leaves each current list holding only its end marker.
    for (const char* list : {"TAD", "TGA", "TBO"}) EXPECT_EQ(Slurp(list), Le32({kListEnd})) << list;

    // In memory the month that ended is last month's, and this month is
    // empty; saving it as the calendar does on leaving changes nothing.
    EXPECT_EQ(fo.last_month_opening_balance, opening);
    EXPECT_EQ(fo.this_month_opening_balance, cash);
    EXPECT_EQ(Amounts(fo.last_month_advance_sales), booked(m.advance));
    EXPECT_EQ(Amounts(fo.last_month_gate_sales), booked(m.gate));
    EXPECT_EQ(fo.this_month_gate_sales.count(), 0);
    EXPECT_EQ(fo.this_month_entries.count(), 0);
    ASSERT_TRUE(fo.SaveMonthLedger(&error) && fo.SaveAdvanceSales(&error)) << error;
    EXPECT_EQ(Slurp("TMO"), Ledger(cash, m.shared_revenue, {kListEnd}));
    for (size_t i = 0; i <= m.gate.size(); ++i) {
      // Reading one index past the list's end gives 0.
      EXPECT_EQ(fo.LastMonthGateSale(static_cast<int>(i)), i < m.gate.size() ? m.gate[i] : 0);
    }
    for (size_t i = 0; i <= m.advance.size(); ++i) {
      EXPECT_EQ(fo.LastMonthAdvanceSale(static_cast<int>(i)),
                i < m.advance.size() ? BookableAmount(m.advance[i]) : 0);
    }
    EXPECT_EQ(fo.LastMonthSigningBonus(static_cast<int>(m.bonuses.size())), 0);
    previous = &m;
  }
}

TEST_F(FrontOfficeDataTest, MonthsAndListsHoldWhatTheirRoomHolds) {
  NewLeagueFiles(0);
  FrontOfficeData fo;
  for (int i = 0; i < kMaxLedgerEntries; ++i) {
    // The day runs i % 31, which keeps every entry inside the accepted day range of 0 to 30.
    ASSERT_TRUE(fo.this_month_entries.Append({1, static_cast<uint8_t>(i % 31), 3}));
  }
  EXPECT_FALSE(fo.this_month_entries.Append({1, 0, 3})) << "the 34th entry of a month";
  auto fill = [](auto& list) {
    int n = 0;
    while (list.Append(1000 + n)) ++n;
    return n;
  };
  // The lists take 19, 39 and 99 amounts. On disk each full list is one amount more than that,
  // counting its end marker: 80, 160 and 400 bytes.
  EXPECT_EQ(fill(fo.this_month_advance_sales), 19);
  EXPECT_EQ(fill(fo.this_month_gate_sales), 39);
  EXPECT_EQ(fill(fo.this_month_signing_bonuses), 99);
  std::string error;
  ASSERT_TRUE(fo.SaveMonthLedger(&error) && fo.SaveAdvanceSales(&error) &&
              fo.SaveGateSales(&error) && fo.SaveSigningBonuses(&error))
      << error;
  ByteVector tmo = Slurp("TMO");
  // The 108 bytes include the 8-byte header of opening balance and shared revenue.
  ASSERT_EQ(tmo.size(), 108u);  // 99 entry bytes and the end marker
  EXPECT_EQ(tmo.back(), kListEnd);
  EXPECT_EQ(Slurp("TBO").size(), 400u);

  FrontOfficeData other;
  LoadAll(other);
  EXPECT_EQ(other.this_month_entries.count(), 33);
  EXPECT_EQ(other.this_month_advance_sales.count(), 19);
  EXPECT_EQ(other.this_month_gate_sales.count(), 39);
  EXPECT_EQ(other.this_month_signing_bonuses.count(), 99);
  // The last amount read back is 1000 + 98, which shows the full list keeps its order.
  EXPECT_EQ(other.this_month_signing_bonuses[98], 1098);
}

TEST_F(FrontOfficeDataTest, AnAmountOf254IsBookedAs255SoNoListEndsEarly) {
  EXPECT_EQ(BookableAmount(254), 255);
  // Only 254 itself is changed; -254 and 254000 are kept as they are.
  for (int32_t kept : {253, 255, 0, -254, 254000}) EXPECT_EQ(BookableAmount(kept), kept);

  NewLeagueFiles(0);
  FrontOfficeData fo;
  fo.this_month_gate_sales.Append(100);
  fo.this_month_gate_sales.Append(254);
  fo.this_month_gate_sales.Append(300);
  std::string error;
  ASSERT_TRUE(fo.SaveGateSales(&error)) << error;
  // The 254 is written as 255, so the read that follows sees all three amounts.
  EXPECT_EQ(Slurp("TGA"), Le32({100, 255, 300, kListEnd}));
  FrontOfficeData other;
  ASSERT_TRUE(other.LoadGateSales(&error)) << error;
  EXPECT_EQ(Amounts(other.this_month_gate_sales), (std::vector<int32_t>{100, 255, 300}));

  // A file that holds a 254 inside still ends its list there.
  Put("TGA", Le32({100, kListEnd, 300, kListEnd}));
  ASSERT_TRUE(other.LoadGateSales(&error)) << error;
  EXPECT_EQ(Amounts(other.this_month_gate_sales), (std::vector<int32_t>{100}));

  // Ledger entries: no byte of a valid entry can be the end marker.
  LedgerEntryList entries;
  // Each rejected entry has one byte just outside code 1 to 10, day 0 to 30 or month 0 to 11, or
  // equal to the end marker. The accepted {10, 30, 11} sits at the top of each of those ranges.
  for (LedgerEntry bad : {LedgerEntry{0, 0, 0}, LedgerEntry{11, 0, 0}, LedgerEntry{kListEnd, 0, 0},
                          LedgerEntry{1, 31, 0}, LedgerEntry{1, kListEnd, 0},
                          LedgerEntry{1, 0, 12}, LedgerEntry{1, 0, kListEnd}}) {
    EXPECT_FALSE(entries.Append(bad)) << int(bad.code) << " " << int(bad.day) << " " << int(bad.month);
  }
  EXPECT_TRUE(entries.Append({10, 30, 11}));
}

TEST_F(FrontOfficeDataTest, DamagedLedgersAndListsAreRefusedWithTheirNames) {
  struct Case {
    const char* file;
    ByteVector bytes;  // empty: the file is missing
    const char* why;
  };
  // Twenty amounts of 1 and then the marker make 84 bytes, one amount more than the 80 a list may
  // take.
  ByteVector too_many(21 * 4, 0);
  for (size_t i = 0; i < 20; ++i) too_many[i * 4] = 1;
  StoreLe32(&too_many[80], kListEnd);
  // A valid ledger padded with zeros to 109 bytes, one over the limit; the size check refuses it
  // before the content is read.
  ByteVector long_ledger = Ledger(1, 2, {1, 0, 0, kListEnd});
  long_ledger.resize(109, 0);
  // The LMO file is refused when it is shorter than its 8-byte header or holds entry bytes that
  // are not a multiple of 3; the TBO file when its length is not a multiple of 4.
  const std::vector<Case> cases = {
      {"TMO", Ledger(1, 2, {1, 0, 0}), "no end marker"},
      {"TMO", Ledger(1, 2, ByteVector(100, 1)), "no end marker"},
      {"TMO", long_ledger, "at most 108"},
      {"LMO", ByteVector(6, 0), "too short"},
      {"LMO", Ledger(1, 2, {1, 0, 0, 1, kListEnd}), "not a whole number of entries"},
      {"TAD", too_many, "at most 80"},
      {"LGA", Le32({5, 6}), "no end marker"},
      {"TBO", ByteVector(7, 0), "not a whole number of amounts"},
      {"LBO", {}, "is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.why);
    NewLeagueFiles(500);
    if (c.bytes.empty()) {
      fs::remove(File(c.file));
    } else {
      Put(c.file, c.bytes);
    }
    // What the object held before stays, and the other file of the pair
    // is still read.
    FrontOfficeData fo;
    fo.this_month_opening_balance = fo.last_month_opening_balance = 77;
    // Each field starts as 77, so the test can tell a field left as it was from one that was
    // loaded.
    for (auto* list : {&fo.this_month_signing_bonuses, &fo.last_month_signing_bonuses}) list->Append(77);
    fo.this_month_advance_sales.Append(77);
    fo.last_month_gate_sales.Append(77);
    std::string error;
    // The && stops at the first failed load, so each case checks only the lists of the file pair
    // that failed.
    bool loaded = fo.LoadMonthLedgers(&error) && fo.LoadAdvanceSales(&error) &&
                  fo.LoadGateSales(&error) && fo.LoadSigningBonuses(&error);
    EXPECT_FALSE(loaded);
    EXPECT_NE(error.find(std::string("TMP_LGE.") + c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    std::string ext = c.file;
    if (ext == "TMO") {
      EXPECT_EQ(fo.this_month_opening_balance, 77);
      // The last-month opening reads 0 because the LMO of the same pair was still loaded from the
      // new-league files.
      EXPECT_EQ(fo.last_month_opening_balance, 0);
    } else if (ext == "LMO") {
      EXPECT_EQ(fo.last_month_opening_balance, 77);
      EXPECT_EQ(fo.this_month_opening_balance, 500);
    } else if (ext == "TAD") {
      EXPECT_EQ(Amounts(fo.this_month_advance_sales), std::vector<int32_t>{77});
    } else if (ext == "LGA") {
      EXPECT_EQ(Amounts(fo.last_month_gate_sales), std::vector<int32_t>{77});
    } else if (ext == "TBO") {
      EXPECT_EQ(Amounts(fo.this_month_signing_bonuses), std::vector<int32_t>{77});
      EXPECT_EQ(fo.last_month_signing_bonuses.count(), 0);
    } else {
      EXPECT_EQ(Amounts(fo.last_month_signing_bonuses), std::vector<int32_t>{77});
      EXPECT_EQ(fo.this_month_signing_bonuses.count(), 0);
    }
  }
}

TEST_F(FrontOfficeDataTest, AFailedRewriteLeavesFilesAndCopyAsTheyWere) {
  NewLeagueFiles(1000);
  FrontOfficeData fo;
  LoadAll(fo);
  auto fail_on = [](std::string file, std::string step) {
    // The hook fails only the named step of the named file; returning true lets every other step
    // go through.
    SetAtomicWriteHook([=](const fs::path& target, const char* at) {
      return !(target.filename().string().find(file) != std::string::npos && step == at);
    });
  };
  std::string error;
  const ByteVector budget_before = Slurp("BUD");
  fail_on("TMP_LGE.BUD", "rename");
  EXPECT_FALSE(fo.ChangeBudget([](BudgetRecord& b) { b.cash = 5; }, &error));
  EXPECT_NE(error.find("TMP_LGE.BUD"), std::string::npos) << error;
  EXPECT_EQ(fo.budget.cash, 1000);
  // The reset also rewrites the budget file, and the hook still fails its rename, so it fails too
  // and the file stays as it was.
  EXPECT_FALSE(fo.ResetYearlyBudgetCounter(&error));
  EXPECT_EQ(Slurp("BUD"), budget_before);

  // A month change replaces both ledgers or neither.
  fo.this_month_entries.Append({2, 0, 5});
  fo.this_month_entries.Append({1, 14, 5});
  fo.this_month_gate_sales.Append(42);
  const ByteVector lmo = Slurp("LMO"), tmo = Slurp("TMO"), lga = Slurp("LGA"), tga = Slurp("TGA");
  // Failing the TMO write must also leave the LMO untouched, and it must keep the month's entries
  // in memory so the roll can be run again.
  fail_on("TMP_LGE.TMO", "write");
  EXPECT_FALSE(fo.RollMonthLedger(&error));
  EXPECT_NE(error.find("TMP_LGE.TMO"), std::string::npos) << error;
  EXPECT_EQ(Slurp("LMO"), lmo);
  EXPECT_EQ(Slurp("TMO"), tmo);
  EXPECT_EQ(fo.this_month_entries.count(), 2);
  // The gate list roll and save are failed at the sync step; both files and the in-memory {42}
  // must stay as they were.
  fail_on("TMP_LGE.LGA", "sync");
  EXPECT_FALSE(fo.RollGateSales(&error));
  fail_on("TMP_LGE.TGA", "sync");
  EXPECT_FALSE(fo.SaveGateSales(&error));
  EXPECT_EQ(Slurp("LGA"), lga);
  EXPECT_EQ(Slurp("TGA"), tga);
  EXPECT_EQ(Amounts(fo.this_month_gate_sales), std::vector<int32_t>{42});

  SetAtomicWriteHook(nullptr);
  // With the hook removed, the same object rolls successfully, so a failed roll leaves it fit to
  // retry.
  ASSERT_TRUE(fo.RollMonthLedger(&error)) << error;
  EXPECT_EQ(fo.last_month_entries.count(), 2);
  // No staging file is left behind by the failures.
  for (const auto& entry : fs::directory_iterator(Data())) {
    // The check refuses any file name that starts with a dot, which is how it spots a leftover
    // staging file.
    EXPECT_EQ(entry.path().filename().string().rfind(".", 0), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace hm
