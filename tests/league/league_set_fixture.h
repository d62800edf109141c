// Small league sets for tests: every file of a set with contents a load
// takes, and with `seed` (0-29, the user's club) in fields no check looks at,
// so that the files of two sets differ.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "league/budget_records.h"
#include "league/league_file_set.h"
#include "league/league_records.h"
#include "tests/league/schedule_fixture.h"

namespace hm::test {

template <typename T>
std::vector<uint8_t> SetBytes(const T& record) {
  const auto* p = reinterpret_cast<const uint8_t*>(&record);
  return {p, p + sizeof(T)};
}

// 30 clubs of 40 players (every group, numbers 1-40) with their coach posts
// vacant.
inline std::vector<uint8_t> PlayableTeamFile(uint8_t seed) {
  std::vector<uint8_t> bytes(kTeamFileSize, 0);
  for (int club = 0; club < kClubCount; ++club) {
    TeamRecord team;
    for (int slot = 0; slot < kRosterSlots; ++slot) {
      PlayerRecord& p = team.players[slot];
      if (slot >= kMinimumGamePlayers) {
        p.pos = kEmptySlot;
        continue;
      }
      p.pos = uint8_t((slot % kPositionGroups) * 10);
      p.num = uint8_t(slot + 1);
      p.name.SetStr("A.PLAYER");
      p.health = 100;
      p.weight = seed;  // no check looks at it
      for (uint8_t& r : p.ratings) r = 50;
    }
    std::memcpy(bytes.data() + size_t(club) * sizeof(TeamRecord), &team, sizeof(TeamRecord));
  }
  return bytes;
}

inline LeagueHeader SoundHeader(uint8_t seed) {
  LeagueHeader header;
  header.league_kind = 1;
  header.start_kind = 1;
  header.user_club = seed;
  header.hour = 8;
  header.clock_speed = 1;
  return header;
}

// Amounts ended by the list's end marker.
inline std::vector<uint8_t> AmountList(std::initializer_list<int32_t> amounts) {
  std::vector<uint8_t> bytes;
  for (int32_t a : amounts) {
    for (int k = 0; k < 4; ++k) bytes.push_back(uint8_t(uint32_t(a) >> (8 * k)));
  }
  for (uint8_t b : {kListEnd, uint8_t(0), uint8_t(0), uint8_t(0)}) bytes.push_back(b);
  return bytes;
}

inline std::vector<uint8_t> SoundLeagueFile(std::string_view extension, uint8_t seed) {
  const LeagueFileKind* kind = nullptr;
  for (const LeagueFileKind& k : kLeagueFileSet) {
    if (k.extension == extension) kind = &k;
  }
  std::vector<uint8_t> bytes(kind && kind->size ? kind->size : 16, 0);
  if (extension == "LGE") return SetBytes(SoundHeader(seed));
  if (extension == "TMS") return PlayableTeamFile(seed);
  if (extension == "SCH") {
    return EncodeScheduleFile(OneGameAWeek({{seed % kClubCount, 0, (seed + 1) % kClubCount, 0}}));
  }
  if (extension == "LAD" || extension == "TAD" || extension == "LGA" || extension == "TGA" ||
      extension == "LBO" || extension == "TBO") {
    return AmountList({seed, int32_t(extension[0]) * 1000});
  }
  if (extension == "LMO" || extension == "TMO") {
    std::vector<uint8_t> ledger(kLedgerHeaderSize, 0);
    ledger[0] = seed;
    ledger[4] = uint8_t(extension[0]);
    ledger.push_back(kListEnd);
    return ledger;
  }
  if (extension == "EMA") bytes.assign(602, 0);
  if (extension == "FAP" || extension == "DP0") {
    for (size_t at = 0; at < bytes.size(); at += sizeof(PlayerRecord)) {
      bytes[at + offsetof(PlayerRecord, weight)] = seed;
    }
    return bytes;
  }
  // Fields no check reads: a club's yards in the statistics, a slot's
  // passes, the record book's values, a pool's or a file's unused room.
  const size_t at = extension == "STA" ? 20 : extension == "IND" ? 1 : extension == "REC" ? 32
                  : extension == "SCO" ? 2 : extension == "DOR" ? 0 : bytes.size() / 2;
  if (extension == "DOR") {
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t((seed + i) % kClubCount);
  } else if (extension == "BUD") {
    bytes[0] = seed;  // cash
  } else if (!bytes.empty()) {
    bytes[at] = uint8_t(seed + extension[1]);
  }
  return bytes;
}

}  // namespace hm::test
