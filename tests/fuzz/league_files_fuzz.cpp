// Arbitrary bytes as the small league files read whole: a month ledger, an
// amount list and the current-league pointer. Beyond the sanitizers' checks,
// whatever a reader accepts must write back to the bytes it was read from.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "league/budget_records.h"
#include "league/league_file_set.h"
#include "tests/fuzz/fuzz_check.h"

using hm_fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  std::string error;

  int32_t opening = 0;
  int32_t shared = 0;
  hm::LedgerEntryList entries;
  if (hm::DecodeMoneyLedger(bytes, opening, shared, entries, &error)) {
    Check(entries.count() <= hm::kMaxLedgerEntries);
    std::vector<uint8_t> again = hm::EncodeMoneyLedger(opening, shared, entries);
    Check(again.size() <= size);
    Check(std::equal(again.begin(), again.end(), bytes.begin()));
  }

  int32_t room[100];
  int count = -1;
  if (hm::DecodeAmountList(bytes, room, count, &error)) {
    Check(count >= 0 && count <= 100);
    std::vector<uint8_t> again = hm::EncodeAmountList(std::span<const int32_t>(room, count));
    Check(again.size() <= size);
    Check(std::equal(again.begin(), again.end(), bytes.begin()));
  }

  std::string name = hm::ParseStartLeagueFile(bytes, &error);
  if (!name.empty()) Check(hm::CheckLeagueName(name));
  return 0;
}
