// Reading and writing league files made of fixed records.
//
// Paths are game paths ("game/data/TMP_LGE.TMS"), found without regard to
// case under the game root. Every failure comes back as false with a message
// that names the file; a file of the wrong size is refused, never read past
// its end, and a refused read leaves the caller's record as it was. A league
// file is only ever itself: a link in its place is refused at the open, for
// reading and for writing, and a whole-file write replaces the link rather
// than write through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "league/league_records.h"

namespace hm {

class StagedFileSet;

// Reads a file that must hold exactly `out.size()` bytes. `out` gets them
// only once all are read: a refused read leaves it as it was.
bool ReadExactFile(std::string_view game_path, std::span<uint8_t> out, std::string* error = nullptr);

// The same read straight into `out`, which a failure leaves partly written:
// only for a record the caller throws away when the read fails
// (ReadNewLeagueFile), where the spare copy would cost a season's hot paths
// a copy of every file they read.
bool ReadExactFileInPlace(std::string_view game_path, std::span<uint8_t> out, std::string* error = nullptr);
// Reads a file of at most `max_size` bytes; a longer one is refused unread.
bool ReadFileUpTo(std::string_view game_path, size_t max_size, std::vector<uint8_t>& out,
                  std::string* error = nullptr);
// Replaces a whole file through the atomic rewrite.
bool WriteWholeFile(std::string_view game_path, std::span<const uint8_t> bytes,
                    std::string* error = nullptr);

// A whole league file as one record or array of records: a .TMS as a
// TeamFile, a .FAP or .DP0 as a PlayerPoolFile, a .GMD as a GMFile, a .DOR
// as a DraftOrder.
template <typename T>
bool ReadLeagueFile(std::string_view game_path, T& out, std::string* error = nullptr) {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) == 1);
  return ReadExactFile(game_path, {reinterpret_cast<uint8_t*>(&out), sizeof(T)}, error);
}

// A record of its own for a read that writes every byte of it. Its storage
// is taken raw, not zero-filled first: a record of byte-wrapper types is
// whatever bytes it holds, and the read gives it all of them. The storage
// is given back raw too.
struct FreeRecord {
  void operator()(void* record) const { ::operator delete(record); }
};
template <typename T>
using NewRecord = std::unique_ptr<T, FreeRecord>;
template <typename T>
NewRecord<T> RecordStorage() {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T> && alignof(T) == 1);
  return NewRecord<T>(static_cast<T*>(::operator new(sizeof(T))));
}

// A whole league file read into a record of its own: the record, or null
// with the message. A record whose read failed is never handed out, so it
// is read straight in, with no spare copy and no fill before the read.
template <typename T>
NewRecord<T> ReadNewLeagueFile(std::string_view game_path, std::string* error = nullptr) {
  NewRecord<T> out = RecordStorage<T>();
  if (!ReadExactFileInPlace(game_path, {reinterpret_cast<uint8_t*>(out.get()), sizeof(T)}, error)) return nullptr;
  return out;
}

template <typename T>
bool WriteLeagueFile(std::string_view game_path, const T& in, std::string* error = nullptr) {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) == 1);
  return WriteWholeFile(game_path, {reinterpret_cast<const uint8_t*>(&in), sizeof(T)}, error);
}

// Reads the header of an .LGE file, which is 106 bytes as a new league writes
// it or the whole 26,316-byte block as a save writes it.
bool ReadLeagueHeader(std::string_view game_path, LeagueHeader& out, std::string* error = nullptr);

// The bytes of the .LGE file at `game_path` with `header` in its first 106
// bytes: a saved block keeps the rest of itself; a missing file, or one of
// neither size, gives the header alone.
std::vector<uint8_t> LeagueFileWithHeader(std::string_view game_path, const LeagueHeader& header);

// One club's record of the team file named by the .TMS path buffer. The
// write updates that record in place and leaves the other 29 untouched; it
// never grows the file.
bool ReadTeamRecord(int club, TeamRecord& out, std::string* error = nullptr);
// The same record read into one of its own, or null with the message.
NewRecord<TeamRecord> ReadNewTeamRecord(int club, std::string* error = nullptr);
bool WriteTeamRecord(int club, const TeamRecord& in, std::string* error = nullptr);

// Replaces the whole team file through the atomic rewrite, with the club's
// record taken from `in` and the other 29 as the file holds them.
bool StoreWorkingTeamRecord(int club, const TeamRecord& in, std::string* error = nullptr);
// The same, staged: the whole team file with the club's record replaced is
// written beside it, to be committed with the other files of its group.
bool StageTeamRecord(StagedFileSet& staged, int club, const TeamRecord& in,
                     std::string* error = nullptr);

}  // namespace hm
