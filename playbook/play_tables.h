// The built-in play tables: the offensive play rows and their scripts, the
// defensive assignment lists and their scripts, the formation rows, the
// receiver tables and the names and fits of the plays. They are compiled from
// the text catalogue in content/plays by the play-table compiler.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace hm {

inline constexpr int kOffensePlayCount = 499;
inline constexpr int kOffenseScriptCount = 967;
inline constexpr int kDefenseListCount = 138;
inline constexpr int kEmptyDefenseLists = 46;
inline constexpr int kDefenseScriptCount = 193;
inline constexpr int kFormationRowCount = 350;
inline constexpr int kFormationRowBytes = 22;
inline constexpr int kRowWords = 11;
inline constexpr int kLongestOffenseScript = 46;
inline constexpr int kLongestDefenseScript = 23;

// Play id ranges the game treats differently.
inline constexpr int kFirstPassPlay = 60;
inline constexpr int kFirstScreenPlay = 453;
inline constexpr int kLastScreenPlay = 471;
inline constexpr int kFirstKickPlay = 484;

using SlotRow = std::array<uint8_t, 5>;

// A play of the catalogue with the formations and sets it is drawn up for.
struct PlayFit {
  int16_t formation;
  int16_t setWord;  // the set with its modifier bits (bit 11: the quarterback in the shotgun)
  int16_t play;
};

struct OffensePlayInfo {
  const char* name;    // the catalogue's name of the play
  const char* family;  // its kind, for the books: "inside run", "quick pass", "punt"...
};

// Where a pass route ends, which is where the statistical game throws to.
// Relative targets are measured from the receiver's start spot; absolute
// ones from the ball. Yards: depth downfield, width toward the offence's
// right sideline.
struct RouteTarget {
  uint8_t relative;
  int8_t depth;
  int8_t width;
};
inline constexpr int kRouteTargetFirst = 200;  // route scripts 200-511
inline constexpr int kRouteTargetCount = 312;

struct PlayTableSet {
  std::span<const int16_t> offensePlayTable;        // 499 rows of 11 words, then 12345
  std::span<const uint8_t> offenseScriptTable;      // scripts ended by 126, then 127
  std::span<const int16_t> defenseAssignmentTable;  // lists ended by 3598, then 10101
  std::span<const uint8_t> defenseScriptTable;      // scripts ended by 126, then 127
  std::span<const uint8_t> formationRowTable;       // 22-byte rows, then a row starting 255, 255
  // Receiver permutations by set / 2: [0] for plays with option bits, [1] without.
  std::array<std::span<const SlotRow>, 2> permutation;
  // Receiver orders by (set & 63) / 2, chosen by the defence's play; and the
  // rows of the screen plays.
  std::array<std::span<const SlotRow>, 3> receiverOrder;
  std::span<const SlotRow> screenReceiverOrder;
  // Set names: the 127 names by the name index, and the names of sets 100-135.
  std::span<const char* const> setNames;
  std::span<const char* const> extraSetNames;
  std::span<const OffensePlayInfo> offensePlayInfo;  // by play id
  std::span<const char* const> defensePlayNames;     // by defensive play id
  std::span<const PlayFit> offensePlayFits;
  std::span<const RouteTarget> routeTargets;  // route scripts 200-511
};

// The tables compiled into the program, and each of the four by its name.
const PlayTableSet& BuiltInPlayTables();
inline std::span<const int16_t> OffensePlayTable() { return BuiltInPlayTables().offensePlayTable; }
inline std::span<const uint8_t> OffenseScriptTable() { return BuiltInPlayTables().offenseScriptTable; }
inline std::span<const int16_t> DefenseAssignmentTable() {
  return BuiltInPlayTables().defenseAssignmentTable;
}
inline std::span<const uint8_t> DefenseScriptTable() { return BuiltInPlayTables().defenseScriptTable; }
inline std::span<const uint8_t> FormationRowTable() { return BuiltInPlayTables().formationRowTable; }

// The name of an offensive set word: the low byte and the side variant of
// bits 8-9. Every set of the catalogue and the kicking sets have one; other
// values give an empty text.
std::string OffenseSetName(const PlayTableSet& tables, int setWord);

}  // namespace hm
