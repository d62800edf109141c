/*
 * Reads and writes the club's money files. Ledger entry lists are written as raw entry bytes, and
 * amount lists and ledger headers as little-endian words, each list closed by the end marker.
 * Decoding scans for that marker within bounded room and refuses input that is not whole entries
 * or amounts. DecodeMoneyLedger parses into a local list and assigns its outputs only after the
 * whole file is accepted, so a refused file leaves the caller's values as they were.
 */
#include "league/budget_records.h"

#include <algorithm>
#include <cstring>

#include "framework/fail.h"

namespace hm {

le32s& BudgetRecord::AdminSalary(int post) {
  switch (post) {
    // Returns a reference, so callers can assign the salary through it.
    case 0: return equipment_manager_salary;
    case 1: return travel_coordinator_salary;
    case 2: return personnel_director_salary;
    default: return orthopedist_salary;
  }
}

bool LedgerEntryList::Append(LedgerEntry entry) {
  // With codes up to 10, days below 31 and months below 12, no entry byte can equal the end marker
  // 254. This is what lets Parse find the end of the list by scanning.
  bool valid = entry.code >= static_cast<uint8_t>(LedgerCode::kPayPeriod) &&
               entry.code <= static_cast<uint8_t>(LedgerCode::kSigningBonus) && entry.day < 31 &&
               entry.month < 12;
  if (!valid || count_ >= kMaxLedgerEntries) return false;
  entries_[static_cast<size_t>(count_++)] = entry;
  return true;
}

void LedgerEntryList::AppendBytes(std::vector<uint8_t>& out) const {
  // LedgerEntry is three one-aligned bytes, so the array is copied byte for byte in file order.
  const auto* first = reinterpret_cast<const uint8_t*>(entries_.data());
  out.insert(out.end(), first, first + length());
  out.push_back(kListEnd);
}

bool LedgerEntryList::Parse(std::span<const uint8_t> bytes, std::string* error) {
  // The end marker must lie within the bytes and within the month's room.
  size_t limit = std::min(bytes.size(), kLedgerEntryRoom);
  auto end = std::find(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(limit), kListEnd);
  if (end == bytes.begin() + static_cast<ptrdiff_t>(limit)) {
    return Fail(error, "the entry list has no end marker within its " + std::to_string(limit) +
                           " bytes (a month holds at most " + std::to_string(kMaxLedgerEntries) +
                           " entries)");
  }
  size_t length = static_cast<size_t>(end - bytes.begin());
  // The list length must be a multiple of three. For example, a marker at offset 7 is refused.
  if (length % sizeof(LedgerEntry) != 0) {
    return Fail(error, "the entry list is " + std::to_string(length) +
                           " bytes, not a whole number of entries");
  }
  count_ = static_cast<int>(length / sizeof(LedgerEntry));
  // length is below limit, at most 100, and a multiple of 3, so at most 99 bytes are copied, which
  // fits the 33-entry array.
  std::memcpy(entries_.data(), bytes.data(), length);
  return true;
}

std::vector<uint8_t> EncodeAmountList(std::span<const int32_t> amounts) {
  // One word per amount plus one for the marker. For example, three amounts take 16 bytes.
  std::vector<uint8_t> out((amounts.size() + 1) * 4);
  for (size_t i = 0; i < amounts.size(); ++i) {
    StoreLe32(&out[i * 4], static_cast<uint32_t>(amounts[i]));
  }
  StoreLe32(&out[amounts.size() * 4], kListEnd);
  return out;
}

bool DecodeAmountList(std::span<const uint8_t> bytes, std::span<int32_t> room, int& count,
                      std::string* error) {
  if (bytes.size() % 4 != 0) {
    return Fail(error, "is " + std::to_string(bytes.size()) + " bytes, not a whole number of amounts");
  }
  size_t places = bytes.size() / 4;
  // The room includes the marker's place, so a file may use every place only if the last one is
  // the marker.
  if (places > room.size()) {
    return Fail(error, "holds " + std::to_string(places) + " amounts, more than the " +
                           std::to_string(room.size()) + " places of its list");
  }
  for (size_t i = 0; i < places; ++i) {
    int32_t amount = static_cast<int32_t>(LoadLe32(&bytes[i * 4]));
    // Reading stops at the first 254, and any words after it are ignored. AmountList::Append books
    // 254 as 255, so a real amount never ends a list early.
    if (amount == kListEnd) {
      count = static_cast<int>(i);
      return true;
    }
    room[i] = amount;
  }
  return Fail(error, "has no end marker");
}

std::vector<uint8_t> EncodeMoneyLedger(int32_t opening_balance, int32_t shared_revenue,
                                       const LedgerEntryList& entries) {
  // The eight header bytes are allocated first and then filled with the two words, and the entries
  // follow.
  std::vector<uint8_t> out(kLedgerHeaderSize);
  StoreLe32(&out[0], static_cast<uint32_t>(opening_balance));
  StoreLe32(&out[4], static_cast<uint32_t>(shared_revenue));
  entries.AppendBytes(out);
  return out;
}

bool DecodeMoneyLedger(std::span<const uint8_t> bytes, int32_t& opening_balance,
                       int32_t& shared_revenue, LedgerEntryList& entries, std::string* error) {
  if (bytes.size() < kLedgerHeaderSize) {
    return Fail(error, "is " + std::to_string(bytes.size()) + " bytes, too short for a ledger");
  }
  // The size limit is checked before parsing, so an oversized file is refused even if its marker
  // comes early.
  if (bytes.size() > kMaxLedgerFileSize) {
    return Fail(error, "is " + std::to_string(bytes.size()) + " bytes, more than the " +
                           std::to_string(kMaxLedgerFileSize) + " a month's ledger can hold");
  }
  LedgerEntryList list;
  if (!list.Parse(bytes.subspan(kLedgerHeaderSize), error)) return false;
  opening_balance = static_cast<int32_t>(LoadLe32(&bytes[0]));
  shared_revenue = static_cast<int32_t>(LoadLe32(&bytes[4]));
  entries = list;
  return true;
}

}  // namespace hm
