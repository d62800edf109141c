// The play-script byte code as data: every opcode's mnemonic, its operands
// and how each operand is read, and how many bytes the two diagram walkers
// take for it. The play-table compiler, the table check and the tools that
// print scripts all read this one table.
//
// A script is a run of opcodes with their signed operand bytes, ended by 126.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

// How an operand byte is read. Distances are in the units named; "lateral"
// operands change sign when a script is mirrored across the field.
enum class OperandKind : uint8_t {
  kDepth,          // quarter-yards along the field
  kLateral,        // quarter-yards across the field (mirrored)
  kDepthYards,     // whole yards along the field
  kLateralYards,   // whole yards across (mirrored)
  kDepthHalves,    // half-yards along the field
  kLateral125,     // units of 1.25 yards across (mirrored)
  kCompass,        // 0-7 eighths of a turn, 8 = none (mirrored)
  kOpponentSlot,   // a slot of the other side, 0-10, or 99 for no one
  kOwnSlot,        // a slot of the own side, 0-10; a negative value means the highlighted receiver
  kTicks,          // a count of ticks, 0-127
  kKickKind,       // 0-5 (the sideways kinds are mirrored)
  kHandOffKind,    // 0 straight, 1, -128 toss to the ball's side, -1
  kZoneDepth,      // drawing of a zone: quarter-yards, 120 in the second byte means "to the deep end"
  kZoneLateral,    // drawing of a zone: quarter-yards across (mirrored, the pair swapped)
  kZoneMask,       // receivers' zone-code mask
  kZoneCode,       // receivers' zone code under the mask (the side bit is mirrored)
  kFlag,           // 0 or 1, read only by the drawings
  kUnused,         // skipped by the interpreter; written as 0
};

struct OpcodeInfo {
  uint8_t code;
  const char* mnemonic;
  std::string_view operands;  // one letter per operand, see OperandLetter()
  // Bytes (opcode included) the offensive and the defensive diagram walker
  // take for this opcode; 0 when the walker has no rule for it (it then
  // steps over the opcode byte alone and draws nothing).
  uint8_t offenseWalk;
  uint8_t defenseWalk;
  const char* meaning;
};

// The opcode table; nullptr for a byte that is no opcode of the interpreter.
const OpcodeInfo* FindOpcode(uint8_t code);
const OpcodeInfo* FindMnemonic(std::string_view mnemonic);
std::span<const OpcodeInfo> AllOpcodes();
OperandKind KindOfLetter(char letter);

inline constexpr uint8_t kOpChoose = 2;
inline constexpr uint8_t kOpOpenMark = 5;
inline constexpr uint8_t kOpSnapTo = 14;
inline constexpr uint8_t kOpSnap = 15;
inline constexpr uint8_t kOpCarry = 41;
inline constexpr uint8_t kOpPass = 43;
inline constexpr uint8_t kOpRoute = 44;
inline constexpr uint8_t kOpZone = 51;
inline constexpr uint8_t kOpContain = 52;
inline constexpr uint8_t kOpRush = 53;
inline constexpr uint8_t kOpMatchZone = 54;
inline constexpr uint8_t kOpMan = 55;
inline constexpr uint8_t kScriptEndByte = 126;
inline constexpr int kScriptBytes = 50;  // the longest script a player's record holds
inline constexpr int kChooseAlternatives = 6;
inline constexpr int kChooseAlternativeBytes = 7;

// One decoded opcode of a script.
struct ScriptOp {
  int offset;                  // of the opcode byte
  uint8_t code;
  std::vector<int8_t> operands;
};

// Decodes a script the way the interpreter reads it, up to and including
// the end byte. An opcode 2 is decoded with each of its alternatives as one
// group of ops (alternative k starts at offset + 1 + 7k). Errors: a byte that
// is no opcode, a script that runs off its bytes, or no end byte within
// `limit` bytes.
struct DecodedScript {
  std::vector<ScriptOp> ops;   // all ops, or the ops up to and including an opcode 2
  bool hasChoice = false;
  std::vector<std::vector<ScriptOp>> alternatives;  // when hasChoice
  int length = 0;              // bytes up to and including the end byte
  std::string error;           // empty when the script decoded
};
DecodedScript DecodeScript(std::span<const uint8_t> bytes, int limit);

// The mirror image of a script across the field (lateral operands negated,
// compass codes turned, sideways kick kinds and zone sides swapped).
std::vector<uint8_t> MirrorScript(std::span<const uint8_t> script);

// The script as mnemonics, for messages and tools: "route; run 5 0; ...".
std::string ScriptToText(std::span<const uint8_t> script);

}  // namespace hm
