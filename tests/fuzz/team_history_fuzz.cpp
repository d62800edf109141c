// Arbitrary bytes as the clubs' history file, read for every club and one
// past the last. Beyond the sanitizers' checks: every stored line is
// zero-terminated within its 50 bytes and holds no end of line.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "league/league_records.h"
#include "league/team_history.h"
#include "tests/fuzz/fuzz_check.h"

using hm_fuzz::Check;

namespace {

void CheckLine(const hm::TeamHistory::Line& line) {
  const void* end = std::memchr(line.data(), 0, line.size());
  Check(end != nullptr);
  Check(std::memchr(line.data(), '\n', size_t(static_cast<const char*>(end) - line.data())) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  hm::TeamHistory history;
  for (int club = 0; club <= hm::kClubCount; ++club) {
    hm::ReadTeamHistory(text, club, history);
    CheckLine(history.title);
    for (const auto& section : history.sections) {
      for (const auto& line : section) CheckLine(line);
    }
  }
  return 0;
}
