// Arbitrary bytes as the small league files read whole: a month ledger, an
// amount list and the current-league pointer. Beyond the sanitizers' checks,
// whatever a reader accepts must write back to the bytes it was read from.
//
// The same bytes also go through the load's check of every kind of league
// file: the first byte picks the kind, the rest, repeated to the kind's size
// where it is fixed, is the file. What the check accepts must hold what the
// game relies on.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "framework/bytes.h"
#include "league/budget_records.h"
#include "league/league_records.h"
#include "league/league_set_check.h"
#include "league/shipped_data.h"
#include "league/league_file_set.h"
#include "tests/fuzz/fuzz_check.h"

using hm_fuzz::Check;

namespace {

// What an accepted team file promises the game: every club but the user's
// can play, every player is in a group and wears his own number.
void CheckAcceptedTeams(std::span<const uint8_t> file, int user_club) {
  for (int club = 0; club < hm::kClubCount; ++club) {
    hm::TeamRecord team;
    Check(hm::ReadRecord(file, size_t(club) * sizeof(hm::TeamRecord), team));
    bool worn[100] = {};
    int players = 0;
    for (const hm::PlayerRecord& p : team.players) {
      if (p.IsEmpty()) continue;
      ++players;
      Check(p.Group() < hm::kPositionGroups && p.num <= 99 && !worn[p.num]);
      worn[p.num] = true;
      for (uint8_t r : p.ratings) Check(r <= 100);
    }
    Check(club == user_club || players >= hm::kMinimumGamePlayers);
  }
}

void CheckOneKind(uint8_t pick, std::span<const uint8_t> input) {
  const hm::LeagueFileKind& kind = hm::kLeagueFileSet[pick % hm::kLeagueFileSet.size()];
  std::vector<uint8_t> file(input.begin(), input.end());
  if (kind.size != 0 && !input.empty()) {
    // Repeated to the kind's size: a fixed-size file of the input's pattern.
    file.resize(kind.size);
    for (size_t i = input.size(); i < file.size(); ++i) file[i] = input[i % input.size()];
  }
  if (file.size() > kind.max_size && kind.max_size != 0) file.resize(kind.max_size);
  const int user_club = pick / hm::kLeagueFileSet.size() % (hm::kClubCount + 1);
  std::string error;
  const bool accepted = hm::CheckLeagueSetFile(kind.extension, file, "X", &error, {.user_club = user_club});
  Check(!accepted || error.empty());
  if (!accepted) Check(error.rfind("X", 0) == 0);
  if (kind.extension == "TMS" && file.size() == hm::kTeamFileSize) {
    Check(accepted == hm::CheckTeamFile(file, user_club).empty());
    if (accepted) CheckAcceptedTeams(file, user_club);
    // The exhibition clubs take the same check with no club exempt.
    if (hm::CheckExhibitionTeamFile(file).empty()) CheckAcceptedTeams(file, hm::kNoClub);
  }
  if (accepted && kind.extension == "BUD") {
    hm::BudgetRecord b;
    Check(hm::ReadRecord(std::span<const uint8_t>(file), 0, b));
    Check(b.seats.Get() >= 0 && b.seats.Get() <= hm::kMostStadiumSeats && b.trainers <= hm::kMaxTrainers);
    Check(b.season_ticket_price.Get() >= 0 && b.gate_price.Get() >= 0);
  }
  if (accepted && kind.extension == "LGE") {
    hm::LeagueHeader h;
    Check(hm::ReadRecord(std::span<const uint8_t>(file), 0, h));
    Check(h.user_club < hm::kClubCount && h.week < hm::kStatsWeeks && h.month < 12 && h.clock_speed <= 7);
    Check(h.gm_name.Str().size() < h.gm_name.size());
  }
}

}  // namespace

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

  if (size > 0) CheckOneKind(bytes[0], bytes.subspan(1));
  return 0;
}
