// The user's club's money files: the budget record (.BUD), the money ledgers
// of this and last month (.TMO, .LMO) and the three amount lists of each
// month (advance ticket sales .TAD/.LAD, gate ticket sales .TGA/.LGA,
// signing bonuses .TBO/.LBO). Only the user's club has them.
//
// Ledgers and amount lists carry no count: a list ends with the value 254.
// The in-memory lists below keep a count instead and never let a real entry
// take the value of the end marker, so a list written from them always reads
// back whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bytes.h"

namespace hm {

// Staff posts as the budget, the administrator file and the staff pools
// number them.
inline constexpr int kCoachSides = 2;  // 0 offence, 1 defence
inline constexpr int kAdminPosts = 4;  // 0 equipment manager, 1 travel coordinator,
                                       // 2 personnel director, 3 orthopedist
inline constexpr int32_t kTrainerPay = 35000;       // a year
inline constexpr int32_t kProScoutPay = 43000;      // a year
inline constexpr int32_t kCollegeScoutPay = 40000;  // a year
inline constexpr int kMaxTrainers = 5;
inline constexpr int kMaxScoutsPerGroup = 5;
inline constexpr int kMaxLuxuryBoxes = 20;
// The stadium grows to at most this many seats; ticket prices go no higher.
inline constexpr int32_t kMostStadiumSeats = 85000;
inline constexpr int kHighestTicketPrice = 90;

struct BudgetRecord {
  le32s cash;  // units
  le32s defense_coach_salary;  // yearly, units; 0 for a vacant post
  u8 defense_coach_post = 1;   // the post bytes are written once and never read
  le32s offense_coach_salary;
  u8 offense_coach_post = 1;
  le32s orthopedist_salary;
  u8 orthopedist_post = 1;
  le32s personnel_director_salary;
  u8 personnel_director_post = 1;
  le32s travel_coordinator_salary;
  u8 travel_coordinator_post = 1;
  le32s equipment_manager_salary;
  u8 equipment_manager_post = 1;
  u8 trainers{};        // 0-5
  u8 pro_scouts{};      // 0-5
  u8 college_scouts{};  // 0-5
  u8 reserved37{};
  u8 travel_class{};         // 0-3
  u8 accommodation_class{};  // 0-3
  u8 luxury_boxes{};         // at most 20
  le32s month_expense;
  le32s seats;
  le32s season_tickets_sold;  // this year; 0 again on March 1
  le16s season_ticket_price;  // per game
  le16s gate_price;
  le32s payroll;  // player salaries and signing-bonus shares, units

  // side 0 offence, 1 defence.
  le32s& CoachSalary(int side) { return side == 0 ? offense_coach_salary : defense_coach_salary; }
  // post as kAdminPosts numbers them; out of range gives the orthopedist.
  le32s& AdminSalary(int post);
};
static_assert(sizeof(BudgetRecord) == 61 && alignof(BudgetRecord) == 1);
static_assert(offsetof(BudgetRecord, offense_coach_salary) == 9);
static_assert(offsetof(BudgetRecord, equipment_manager_salary) == 29);
static_assert(offsetof(BudgetRecord, trainers) == 34);
static_assert(offsetof(BudgetRecord, travel_class) == 38);
static_assert(offsetof(BudgetRecord, month_expense) == 41);
static_assert(offsetof(BudgetRecord, season_ticket_price) == 53);
static_assert(offsetof(BudgetRecord, payroll) == 57);
inline constexpr size_t kBudgetFileSize = sizeof(BudgetRecord);
inline constexpr std::string_view kBudgetFile = "BUD";

// What was booked: one money ledger entry.
enum class LedgerCode : uint8_t {
  kPayPeriod = 1,
  kSharedRevenue = 2,
  kPlayerSalaries = 3,
  kTravel = 4,
  kAccommodation = 5,
  kGateSales = 6,
  kAdvanceSales = 7,
  kTrainingCamp = 8,
  kLuxuryBoxes = 9,
  kSigningBonus = 10,
};

struct LedgerEntry {
  u8 code{};   // LedgerCode
  u8 day{};    // of the month, 0-based
  u8 month{};  // season month: 0 March ... 11 February
  bool operator==(const LedgerEntry&) const = default;
};
static_assert(sizeof(LedgerEntry) == 3 && alignof(LedgerEntry) == 1);

inline constexpr uint8_t kListEnd = 254;  // ends every ledger and amount list
inline constexpr size_t kLedgerHeaderSize = 8;  // opening balance, shared revenue
// Room in memory for a month's entries, in bytes, the end marker included.
inline constexpr size_t kLedgerEntryRoom = 100;
inline constexpr int kMaxLedgerEntries = (kLedgerEntryRoom - 1) / sizeof(LedgerEntry);  // 33
inline constexpr size_t kMaxLedgerFileSize = kLedgerHeaderSize + kLedgerEntryRoom;
// Room for each amount list, in amounts, the end marker included.
inline constexpr int kAdvanceSalesRoom = 20;
inline constexpr int kGateSalesRoom = 40;
inline constexpr int kSigningBonusRoom = 100;

// The amount that is booked for `amount`, in cash and in its list alike: an
// amount of exactly 254 would read back as the end of its list, so it is
// booked one unit higher, as 255. Every other amount is booked as it is.
constexpr int32_t BookableAmount(int32_t amount) { return amount == kListEnd ? kListEnd + 1 : amount; }

// A month's money ledger entries.
class LedgerEntryList {
 public:
  int count() const { return count_; }
  // Bytes used, end marker not counted.
  int length() const { return count_ * static_cast<int>(sizeof(LedgerEntry)); }
  const LedgerEntry& operator[](int i) const { return entries_[static_cast<size_t>(i)]; }
  std::span<const LedgerEntry> entries() const { return {entries_.data(), static_cast<size_t>(count_)}; }

  // False, with nothing added, when the month is full (33 entries) or the
  // entry is not a valid one (code 1-10, day 0-30, month 0-11).
  bool Append(LedgerEntry entry);
  void Clear() { *this = LedgerEntryList{}; }

  // The entries, then the end marker, as the ledger file holds them.
  void AppendBytes(std::vector<uint8_t>& out) const;
  // Reads the list that starts at `bytes` and ends at the first end marker.
  // Refused, with a message, when no end marker lies within the bytes or
  // within the room a month has, or when the list is not whole entries.
  bool Parse(std::span<const uint8_t> bytes, std::string* error);

 private:
  std::array<LedgerEntry, kMaxLedgerEntries> entries_{};
  int count_ = 0;
};

// Shared by every amount list: the file bytes of a list (the amounts, then
// the end marker), and the reading of a whole list file into `room`, which
// is refused, with a message, when the file is not whole amounts, holds more
// places than the room, or has no end marker.
std::vector<uint8_t> EncodeAmountList(std::span<const int32_t> amounts);
bool DecodeAmountList(std::span<const uint8_t> bytes, std::span<int32_t> room, int& count,
                      std::string* error);

// The amounts of one list, in booking order; `Room` places, the end marker
// included, so at most Room - 1 amounts.
template <int Room>
class AmountList {
 public:
  static constexpr int kRoom = Room;
  static constexpr int kMaxCount = Room - 1;

  int count() const { return count_; }
  int32_t operator[](int i) const { return amounts_[static_cast<size_t>(i)]; }
  std::span<const int32_t> amounts() const { return {amounts_.data(), static_cast<size_t>(count_)}; }

  // Adds BookableAmount(amount). False, with nothing added, when the list is
  // full.
  bool Append(int32_t amount) {
    if (count_ >= kMaxCount) return false;
    amounts_[static_cast<size_t>(count_++)] = BookableAmount(amount);
    return true;
  }
  void Clear() { *this = AmountList{}; }

  std::vector<uint8_t> FileBytes() const { return EncodeAmountList(amounts()); }
  // Leaves the list as it was when the bytes are refused.
  bool Parse(std::span<const uint8_t> bytes, std::string* error) {
    std::array<int32_t, Room> amounts{};
    int count = 0;
    if (!DecodeAmountList(bytes, amounts, count, error)) return false;
    amounts_ = amounts;
    count_ = count;
    return true;
  }

 private:
  std::array<int32_t, Room> amounts_{};
  int count_ = 0;
};

using AdvanceSalesList = AmountList<kAdvanceSalesRoom>;
using GateSalesList = AmountList<kGateSalesRoom>;
using SigningBonusList = AmountList<kSigningBonusRoom>;

// A whole money ledger file: opening balance, shared revenue, the entries
// and the end marker.
std::vector<uint8_t> EncodeMoneyLedger(int32_t opening_balance, int32_t shared_revenue,
                                       const LedgerEntryList& entries);
// Reads one; refused, with a message, when it is shorter than its two words,
// longer than the most a month can hold, or its list is refused.
bool DecodeMoneyLedger(std::span<const uint8_t> bytes, int32_t& opening_balance,
                       int32_t& shared_revenue, LedgerEntryList& entries, std::string* error);

}  // namespace hm
