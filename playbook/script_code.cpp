/*
 * Holds the play-script opcode table and the routines that read it: lookup by code or mnemonic,
 * decoding a script into ops, mirroring a script to the other side of the field, and printing it
 * as text. Each op is one opcode byte followed by one signed byte for each letter of its operand
 * string, and the end opcode closes a script. Opcode 2 is followed by six fixed seven-byte
 * alternatives and then the end byte. The decoder reads it in two phases, while mirroring and
 * printing just step over it and treat the alternatives as ordinary ops.
 */
#include "playbook/script_code.h"

#include <array>
#include <cstdio>

namespace hm {

namespace {

// Operand letters:
//   x depth, quarter-yards      y lateral, quarter-yards
//   X depth, yards              Y lateral, yards
//   H depth, half-yards         L lateral, 1.25 yards
//   c compass                   t opponent slot      s own slot
//   n ticks                     k kick kind          h hand-off kind
//   d zone depth (drawing)      w zone lateral (drawing)
//   m zone mask                 q zone code          f flag     _ unused
constexpr std::array<OpcodeInfo, 68> kOpcodes = {{
    {1, "yield", "", 0, 0, "let the command in place run"},
    {2, "choose", "", 255, 0, "one of six 7-byte alternatives by the defence's front"},
    {3, "follow-path", "", 1, 0, "a carrier keeps to his scripted legs, swerving"},
    {4, "break-at", "xc", 3, 0, "the route's break: distance and direction"},
    {5, "open", "", 1, 0, "mark the player open for the passer"},
    {6, "sell-fake", "", 1, 0, "the defence's coverage waits for the fake"},
    {14, "snap-to", "s", 2, 0, "hand the ball to a slot of the own side"},
    {15, "snap", "", 0, 0, "the snapper's stance and snap"},
    {20, "wait", "n", 2, 0, "wait some ticks"},
    {21, "to", "xy", 3, 3, "go to a spot from the ball and stop"},
    {22, "step", "xy", 3, 3, "move by an offset and stop"},
    {23, "to-line", "xy", 3, 0, "go to a depth from the line, own lateral plus an offset, and stop"},
    {24, "release", "xy", 3, 3, "move by an offset unless an opponent is close (then stay and block)"},
    {25, "dash-to", "xy", 3, 3, "as to, at full speed through the spot"},
    {26, "run", "xy", 3, 3, "as step, at full speed through the point"},
    {27, "line-run", "xy", 3, 0, "as to-line, at full speed"},
    {28, "hand-off", "hn", 3, 0, "hand the ball to the play's runner when holding it"},
    {29, "lateral", "n", 2, 0, "lateral to the highlighted receiver"},
    {30, "lateral-to", "ns", 3, 0, "lateral to a slot"},
    {31, "pump", "n", 2, 0, "pump fake"},
    {32, "place-kick", "", 0, 0, "approach the holder and kick"},
    // The offensive diagram steps over the kick kind too: read as an opcode,
    // kinds 2 and 4 would send it into a choice or a three-byte opcode.
    {33, "kick-off", "k", 2, 0, "approach the ball and kick off"},
    {34, "take-ball", "", 1, 0, "wait until holding the ball"},
    {35, "nop", "", 1, 0, "nothing"},
    {40, "react", "", 0, 0, "react to the play"},
    {41, "carry", "", 1, 0, "the play's ball carrier: wait for the ball"},
    {42, "option", "", 1, 0, "option runner: pitch when a defender closes"},
    {43, "pass", "", 1, 0, "the passer"},
    {44, "route", "", 1, 0, "a receiver"},
    {45, "fire-out", "", 1, 0, "drive block straight ahead"},
    {46, "escort", "", 1, 0, "escort the ball carrier"},
    {47, "pass-set", "", 1, 0, "pass protection"},
    {49, "cover-kick", "x", 2, 0, "kick coverage"},
    {50, "spy", "", 0, 0, "spy the passer"},
    {51, "zone", "ddwwmq", 0, 7, "zone coverage"},
    {52, "contain", "", 0, 1, "read, then pursue"},
    {53, "rush", "", 0, 1, "rush the passer"},
    {54, "match-zone", "ddwwtt__mq", 0, 11, "zone coverage reading two receivers"},
    {55, "man", "t", 0, 2, "man coverage of a receiver"},
    {56, "punt", "", 0, 0, "the punter"},
    {57, "punt-return", "", 0, 0, "punt-return team"},
    {58, "kick-return", "", 0, 0, "kick-off return team"},
    {59, "pursue", "", 0, 1, "pursue the ball"},
    {60, "charge", "", 0, 1, "charge the ball"},
    {61, "lead-block", "txyc__", 0, 7, "lead block (drawn to a spot from the ball)"},
    {62, "lead-block-by", "txyc__", 0, 7, "lead block (drawn to an offset)"},
    {63, "block-line", "tcLc__", 7, 0, "block at the line"},
    {64, "block-past", "tcLc__", 7, 0, "block past the line"},
    {65, "combo-first", "ttcLcf", 7, 0, "double team, first man"},
    {66, "combo-second", "ttcLcf", 7, 0, "double team, second man"},
    {67, "block-spot", "txyc__", 7, 0, "block from a spot"},
    {68, "chip-climb", "ttcLcf", 7, 0, "chip, then the second man"},
    {69, "trap", "tHXyc_", 7, 0, "trap block"},
    {70, "kick-out", "tHXyc_", 7, 0, "kick-out block"},
    {71, "pull", "Xxyxy_", 7, 0, "pull and lead"},
    {72, "spot-protect", "XXYcf_", 7, 0, "drop to a spot and protect"},
    {73, "double-pickup", "tt____", 7, 0, "protect, preferring two men"},
    {74, "pass-set-2", "", 0, 0, "pass protection"},
    {75, "slide", "", 1, 0, "slide protection"},
    {76, "chip", "n", 2, 0, "chip then go on"},
    {77, "chip-left", "n", 2, 0, "chip to the left then go on"},
    {78, "chip-right", "n", 2, 0, "chip to the right then go on"},
    {79, "chip-in-left", "n", 2, 0, "chip inside left then go on"},
    {80, "chip-in-right", "n", 2, 0, "chip inside right then go on"},
    {82, "note", "______", 7, 0, "editor data"},
    {84, "dash", "xy", 3, 0, "editor data: a dashed stroke"},
    {85, "dash-stay", "xy", 3, 0, "editor data: a dashed stroke"},
    {126, "end", "", 1, 1, "end of script"},
}};

}  // namespace

std::span<const OpcodeInfo> AllOpcodes() { return kOpcodes; }

// Linear search over the table. Codes with no entry, such as 7 to 13, give null, which the decoder
// reports as a byte that is no opcode.
const OpcodeInfo* FindOpcode(uint8_t code) {
  for (const OpcodeInfo& op : kOpcodes) {
    if (op.code == code) return &op;
  }
  return nullptr;
}

// Matches the whole mnemonic exactly and gives null when no entry has it.
const OpcodeInfo* FindMnemonic(std::string_view mnemonic) {
  for (const OpcodeInfo& op : kOpcodes) {
    if (mnemonic == op.mnemonic) return &op;
  }
  return nullptr;
}

// Maps one operand letter to its kind. '_' and any unlisted letter give kUnused, which mirroring
// leaves untouched.
OperandKind KindOfLetter(char letter) {
  switch (letter) {
    case 'x': return OperandKind::kDepth;
    case 'y': return OperandKind::kLateral;
    case 'X': return OperandKind::kDepthYards;
    case 'Y': return OperandKind::kLateralYards;
    case 'H': return OperandKind::kDepthHalves;
    case 'L': return OperandKind::kLateral125;
    case 'c': return OperandKind::kCompass;
    case 't': return OperandKind::kOpponentSlot;
    case 's': return OperandKind::kOwnSlot;
    case 'n': return OperandKind::kTicks;
    case 'k': return OperandKind::kKickKind;
    case 'h': return OperandKind::kHandOffKind;
    case 'd': return OperandKind::kZoneDepth;
    case 'w': return OperandKind::kZoneLateral;
    case 'm': return OperandKind::kZoneMask;
    case 'q': return OperandKind::kZoneCode;
    case 'f': return OperandKind::kFlag;
    default: return OperandKind::kUnused;
  }
}

namespace {

// Decodes ops from `pos` until the end byte (inclusive) or `stop`.
bool DecodeRun(std::span<const uint8_t> bytes, int pos, int stop, bool stopAtChoose,
               std::vector<ScriptOp>* out, int* next, std::string* error) {
  // Running out of bytes before an end byte is not an error here; `next` is left at `stop`, and
  // the caller decides whether that fails.
  while (pos < stop) {
    uint8_t code = bytes[pos];
    const OpcodeInfo* info = FindOpcode(code);
    if (info == nullptr) {
      *error = "byte " + std::to_string(pos) + " (" + std::to_string(code) + ") is no opcode";
      return false;
    }
    // At top level the choice is recorded with no operands and decoding pauses on it, with `next`
    // left on the choice byte for DecodeScript.
    if (code == kOpChoose && stopAtChoose) {
      out->push_back({pos, code, {}});
      *next = pos;
      return true;
    }
    // A choice nested inside an alternative is refused.
    if (code == kOpChoose) {
      *error = "opcode 2 inside an alternative at byte " + std::to_string(pos);
      return false;
    }
    int n = static_cast<int>(info->operands.size());
    // An op whose operands would cross `stop` fails instead of reading past the run. For example,
    // a step at byte 5 with stop 7 needs bytes 6 and 7, gives 8 > 7, and fails.
    if (pos + 1 + n > stop) {
      *error = "opcode " + std::to_string(code) + " at byte " + std::to_string(pos) +
               " runs past the script";
      return false;
    }
    ScriptOp op{pos, code, {}};
    // Operands are sign-extended, so a byte of 252 is kept as -4.
    for (int i = 0; i < n; ++i) op.operands.push_back(static_cast<int8_t>(bytes[pos + 1 + i]));
    out->push_back(op);
    pos += 1 + n;
    // The end op is included in the output, and `next` points just past it.
    if (code == kScriptEndByte) {
      *next = pos;
      return true;
    }
  }
  *next = pos;
  return true;
}

}  // namespace

DecodedScript DecodeScript(std::span<const uint8_t> bytes, int limit) {
  DecodedScript d;
  // Decoding never goes beyond the smaller of the span's size and `limit`.
  int stop = static_cast<int>(bytes.size()) < limit ? static_cast<int>(bytes.size()) : limit;
  int next = 0;
  if (!DecodeRun(bytes, 0, stop, true, &d.ops, &next, &d.error)) return d;
  // A script that reaches its end byte with no choice is complete, and its length counts the end
  // byte.
  if (!d.ops.empty() && d.ops.back().code == kScriptEndByte) {
    d.length = next;
    return d;
  }
  // Otherwise the run must have paused on opcode 2. Running out of bytes means the end byte was
  // missing, and the message names `limit` even when the span was shorter.
  if (next >= stop || bytes[next] != kOpChoose) {
    d.error = "no end byte within " + std::to_string(limit) + " bytes";
    return d;
  }
  // Opcode 2: six alternatives of exactly seven bytes, then the end byte.
  d.hasChoice = true;
  int first = next + 1;
  // For a choice at byte 4, the alternatives fill bytes 5 to 46 and the end byte must sit at 47,
  // so `stop` must be above 47.
  int end = first + kChooseAlternatives * kChooseAlternativeBytes;
  if (end >= stop) {
    d.error = "the alternatives of opcode 2 run past the script";
    return d;
  }
  for (int k = 0; k < kChooseAlternatives; ++k) {
    std::vector<ScriptOp> alt;
    int from = first + k * kChooseAlternativeBytes;
    int to = from + kChooseAlternativeBytes;
    int after = 0;
    if (!DecodeRun(bytes, from, to, false, &alt, &after, &d.error)) return d;
    // An end byte inside an alternative is refused, whether it stops the run early (after differs
    // from to) or falls on the alternative's last byte.
    if (after != to || (!alt.empty() && alt.back().code == kScriptEndByte)) {
      d.error = "alternative " + std::to_string(k) + " of opcode 2 is not seven bytes of opcodes";
      return d;
    }
    d.alternatives.push_back(std::move(alt));
  }
  // The byte after the last alternative must be the end byte. `ops` keeps only the ops up to and
  // including the choice, not this end byte.
  if (bytes[end] != kScriptEndByte) {
    d.error = "opcode 2 must be followed by its alternatives and the end byte";
    return d;
  }
  // The length covers everything before the choice, the choice byte, its 42 alternative bytes and
  // the end byte.
  d.length = end + 1;
  return d;
}

namespace {

// Mirrors one operand across the field by its letter's kind. Lateral kinds change sign, compass
// and kick kinds are remapped, and depths, slots, ticks and masks stay as they are.
int8_t MirrorOperand(char letter, int8_t v) {
  switch (KindOfLetter(letter)) {
    case OperandKind::kLateral:
    case OperandKind::kLateralYards:
    case OperandKind::kLateral125:
    case OperandKind::kZoneLateral:
      return static_cast<int8_t>(-v);
    case OperandKind::kCompass:
      // (12 - v) % 8 swaps 0 and 4, 1 and 3, 5 and 7, and leaves 2 and 6 fixed. Values outside 0
      // to 7 pass through unchanged.
      return v >= 0 && v <= 7 ? static_cast<int8_t>((12 - v) % 8) : v;
    case OperandKind::kKickKind:
      if (v == 1) return 2;
      if (v == 2) return 1;
      if (v == 4) return 5;
      if (v == 5) return 4;
      return v;
    default:
      return v;
  }
}

}  // namespace

std::vector<uint8_t> MirrorScript(std::span<const uint8_t> script) {
  // Works on a copy. Mirroring stops at the end opcode or at a byte with no entry, and everything
  // from there on is copied unchanged.
  std::vector<uint8_t> out(script.begin(), script.end());
  size_t pos = 0;
  while (pos < out.size()) {
    const OpcodeInfo* info = FindOpcode(out[pos]);
    if (info == nullptr || info->code == kScriptEndByte) break;
    // The choice byte has no operands. Stepping one byte lands on the first alternative, whose ops
    // are then mirrored like any others.
    if (info->code == kOpChoose) {  // alternatives follow as plain ops
      ++pos;
      continue;
    }
    std::string_view letters = info->operands;
    // Stops when the op's last operand would lie past the end of the copy, leaving that op as it
    // was.
    if (pos + letters.size() >= out.size()) break;
    uint8_t* o = &out[pos + 1];
    for (size_t i = 0; i < letters.size(); ++i) {
      o[i] = static_cast<uint8_t>(MirrorOperand(letters[i], static_cast<int8_t>(o[i])));
    }
    // After the lateral edges are negated they are swapped too, so the left edge stays left. The
    // mask is operand 4 for zone and operand 8 for match-zone (54), after its two receiver slots
    // and two unused bytes, and the zone code follows each.
    if (info->code == kOpZone || info->code == 54) {
      // The two lateral edges of the drawn zone swap, and the side bit of
      // the receivers' zone code flips when the mask tests it.
      std::swap(o[2], o[3]);
      size_t maskAt = info->code == kOpZone ? 4 : 8;
      if (o[maskAt] & 0x80) o[maskAt + 1] ^= 0x80;
    }
    // Moves to the next opcode, which for a choice's alternatives keeps stepping op by op through
    // them.
    pos += 1 + letters.size();
  }
  return out;
}

// Joins ops as the mnemonic and its signed operands, separated by "; ". For example, bytes 22, 4,
// 252 print as "step 4 -4".
std::string ScriptToText(std::span<const uint8_t> script) {
  std::string text;
  size_t pos = 0;
  while (pos < script.size()) {
    const OpcodeInfo* info = FindOpcode(script[pos]);
    if (!text.empty()) text += "; ";
    // A byte with no entry prints as '?' plus its value, and printing resumes at the next byte.
    if (info == nullptr) {
      text += "?" + std::to_string(script[pos]);
      ++pos;
      continue;
    }
    text += info->mnemonic;
    // Printing stops after the end mnemonic, so any bytes after it are never shown.
    if (info->code == kScriptEndByte) break;
    if (info->code == kOpChoose) {
      ++pos;
      continue;
    }
    // An op cut short by the end of the span prints only the operands that are present.
    for (size_t i = 0; i < info->operands.size() && pos + 1 + i < script.size(); ++i) {
      text += " " + std::to_string(static_cast<int8_t>(script[pos + 1 + i]));
    }
    pos += 1 + info->operands.size();
  }
  return text;
}

}  // namespace hm
