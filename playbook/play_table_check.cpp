/*
 * Checks the built-in play tables against one another and returns each inconsistency as a message.
 * The free functions cut the flat script and defensive tables into pieces, and Checker::Run then
 * runs the checks in a fixed order. CheckShapes fills lists_ for CheckDefenseLists. CheckScript
 * records the longest scripts for CheckNamesAndRoles. CheckFormationRows fills rows_, which the
 * receiver, fit and name checks read. A check that indexes the tables by fixed ids returns early
 * when the table counts are wrong, so one bad count does not flood the list.
 */
#include "playbook/play_table_check.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "playbook/receiver_routes.h"
#include "playbook/script_code.h"
#include "playbook/setup_tables.h"
#include "playbook/team_playbook.h"

namespace hm {

// Each returned span is one script including its end byte. The table-end byte is looked for only
// where a script starts, so the same value inside a script stays part of that script. Example: {a,
// b, kScriptEnd, c, kScriptEnd, kScriptTableEnd} gives {a, b, kScriptEnd} and {c, kScriptEnd}. An
// empty table gives an empty result.
std::vector<std::span<const uint8_t>> SplitScriptTable(std::span<const uint8_t> table) {
  std::vector<std::span<const uint8_t>> out;
  size_t start = 0;
  while (start < table.size() && table[start] != kScriptTableEnd) {
    size_t end = start;
    while (end < table.size() && table[end] != kScriptEnd) ++end;
    // A script that runs off the table without its end byte empties the whole result, so the count
    // checks then report zero scripts.
    if (end == table.size()) return {};
    out.push_back(table.subspan(start, end - start + 1));
    start = end + 1;
  }
  // The same happens when no table-end byte follows the last script.
  if (start >= table.size()) return {};
  return out;
}

// A list is a run of entries closed by kAssignmentEnd, and kPlayListEnd stands where the next list
// would start. An entry is one word followed by 255, two words followed by 255, or else 26 words
// with no terminator. The 255 is consumed but not stored. On failure it writes the message and
// returns false, and lists may already hold the lists read so far.
bool SplitDefenseLists(std::span<const int16_t> table, std::vector<DefenseListEntries>* lists,
                       std::string* error) {
  size_t i = 0;
  lists->clear();
  while (i < table.size() && table[i] != kPlayListEnd) {
    DefenseListEntries list;
    while (i < table.size() && table[i] != kAssignmentEnd) {
      std::vector<int> e;
      // The one-word form is tried first, so a 255 in the second word always makes a one-word
      // entry.
      if (i + 1 < table.size() && table[i + 1] == 255) {
        e = {table[i]};
        i += 2;
      } else if (i + 2 < table.size() && table[i + 2] == 255) {
        e = {table[i], table[i + 1]};
        i += 3;
      } else if (i + 26 <= table.size()) {
        e.assign(table.begin() + static_cast<long>(i), table.begin() + static_cast<long>(i + 26));
        i += 26;
      } else {
        *error = "defensive list " + std::to_string(lists->size()) + " runs past the table";
        return false;
      }
      list.entries.push_back(e);
      // More entries than the 11 defenders stop the split at once.
      if (list.entries.size() > 11) {
        *error = "defensive list " + std::to_string(lists->size()) + " has more than 11 entries";
        return false;
      }
    }
    // Running off the table here means the list never reached kAssignmentEnd.
    if (i >= table.size()) {
      *error = "defensive list " + std::to_string(lists->size()) + " has no end marker";
      return false;
    }
    // Steps over kAssignmentEnd.
    ++i;
    lists->push_back(list);
  }
  // The outer loop must stop on the list-end word, and that word must be the table's last. A table
  // that simply runs out leaves i equal to the size, so this test fails too.
  if (i + 1 != table.size()) {
    *error = "the defensive assignment table does not end with 10101 right after its lists";
    return false;
  }
  return true;
}

namespace {

// Keeps a reference to the table set and the pieces cut from it. rows_ and problems_ are never
// cleared, so each Checker runs once, as CheckPlayTables does.
class Checker {
 public:
  explicit Checker(const PlayTableSet& t) : t_(t) {}

  // The order of the calls below is needed, because later checks read the state that earlier ones
  // fill.
  std::vector<std::string> Run() {
    offense_ = SplitScriptTable(t_.offenseScriptTable);
    defense_ = SplitScriptTable(t_.defenseScriptTable);
    CheckShapes();
    for (size_t i = 0; i < offense_.size(); ++i) CheckScript(offense_[i], static_cast<int>(i), true);
    for (size_t i = 0; i < defense_.size(); ++i) CheckScript(defense_[i], static_cast<int>(i), false);
    CheckPairs();
    CheckSpecialScripts();
    CheckRows();
    CheckDefenseLists();
    CheckFormationRows();
    CheckReceiverTables();
    CheckFits();
    CheckNamesAndRoles();
    return problems_;
  }

 private:
  // At most 200 messages are kept, and any later ones are dropped without notice.
  void Problem(const std::string& m) {
    if (problems_.size() < 200) problems_.push_back(m);
  }

  static std::string OffName(int id) { return "offensive script " + std::to_string(id); }
  static std::string DefName(int id) { return "defensive script " + std::to_string(id); }

  // --- shapes ----------------------------------------------------------------
  void CheckShapes() {
    // The row table must hold exactly kOffensePlayCount rows of kRowWords words, plus one end
    // word.
    const auto& rows = t_.offensePlayTable;
    if (rows.size() != static_cast<size_t>(kOffensePlayCount * kRowWords + 1) ||
        rows.back() != kOffenseTableEnd) {
      Problem("the offensive play table is not 499 rows of 11 words ended by 12345");
    }
    // The loop is bounded by the table size, so a short table is still scanned without reading
    // past it.
    for (int p = 0; p < kOffensePlayCount && static_cast<size_t>(p * kRowWords) < rows.size(); ++p) {
      if (rows[p * kRowWords] == kOffenseTableEnd) Problem("row " + std::to_string(p) + " starts with 12345");
    }
    if (offense_.size() != static_cast<size_t>(kOffenseScriptCount)) {
      Problem("the offensive script table holds " + std::to_string(offense_.size()) + " scripts, not 967");
    }
    if (defense_.size() != static_cast<size_t>(kDefenseScriptCount)) {
      Problem("the defensive script table holds " + std::to_string(defense_.size()) + " scripts, not 193");
    }
    // Holds only when the scripts plus the table-end byte fill the table exactly, so no bytes
    // follow the marker. When the split failed, used is 0, and only a one-byte table passes.
    auto endsRight = [](std::span<const uint8_t> table,
                        const std::vector<std::span<const uint8_t>>& scripts) {
      size_t used = 0;
      for (auto s : scripts) used += s.size();
      return used + 1 == table.size() && table.back() == kScriptTableEnd;
    };
    if (!endsRight(t_.offenseScriptTable, offense_))
      Problem("the offensive script table does not end with 127");
    if (!endsRight(t_.defenseScriptTable, defense_))
      Problem("the defensive script table does not end with 127");
    std::string error;
    // lists_ is filled here. On a split error it may be partial, and CheckDefenseLists then skips
    // because of its size test.
    if (!SplitDefenseLists(t_.defenseAssignmentTable, &lists_, &error)) {
      Problem(error);
    } else if (lists_.size() != static_cast<size_t>(kDefenseListCount)) {
      Problem("the defensive table holds " + std::to_string(lists_.size()) + " lists, not 138");
    }
    const auto& fr = t_.formationRowTable;
    // The table must hold kFormationRowCount rows plus an end row whose first two bytes are 255.
    if (fr.size() != static_cast<size_t>((kFormationRowCount + 1) * kFormationRowBytes) ||
        fr[fr.size() - kFormationRowBytes] != 255 || fr[fr.size() - kFormationRowBytes + 1] != 255) {
      Problem("the formation table is not 350 rows and an end row");
    }
  }

  // --- one script --------------------------------------------------------------
  static bool DefenceOnly(uint8_t op) { return (op >= 51 && op <= 55) || (op >= 57 && op <= 62); }
  // This is the full set of opcodes a defensive script may use. It includes every DefenceOnly
  // opcode.
  static bool AllowedOnDefence(uint8_t op) {
    static const std::set<uint8_t> k = {1,  6,  20, 21, 22, 24, 25, 26, 34, 35, 40, 45, 46, 49,
                                        50, 51, 52, 53, 54, 55, 57, 58, 59, 60, 61, 62, 126};
    return k.count(op) != 0;
  }

  // Range-checks each operand by the kind of its letter in the opcode's table entry. Compass 0-8,
  // opponent slot 0-10 or 99, own slot at most 10 (negatives pass), ticks at least 0, kick kind
  // 0-5, hand-off kind 0, 1, -1 or -128, flag 0 or 1, unused 0. Kinds not listed are not checked.
  // Messages count operands from 1.
  void CheckOperands(const ScriptOp& op, const std::string& who) {
    const OpcodeInfo* info = FindOpcode(op.code);
    for (size_t i = 0; i < info->operands.size(); ++i) {
      int v = op.operands[i];
      bool ok = true;
      switch (KindOfLetter(info->operands[i])) {
        case OperandKind::kCompass:
          ok = v >= 0 && v <= 8;
          break;
        case OperandKind::kOpponentSlot:
          ok = (v >= 0 && v <= 10) || v == 99;
          break;
        case OperandKind::kOwnSlot:
          ok = v <= 10;
          break;
        case OperandKind::kTicks:
          ok = v >= 0;
          break;
        case OperandKind::kKickKind:
          ok = v >= 0 && v <= 5;
          break;
        case OperandKind::kHandOffKind:
          ok = v == 0 || v == 1 || v == -128 || v == -1;
          break;
        case OperandKind::kFlag:
          ok = v == 0 || v == 1;
          break;
        case OperandKind::kUnused:
          ok = v == 0;
          break;
        default:
          break;
      }
      if (!ok) {
        Problem(who + ": operand " + std::to_string(i + 1) + " of opcode " + std::to_string(op.code) +
                " is out of range (" + std::to_string(v) + ")");
      }
    }
  }

  // Walks the script as a diagram walker would and checks that it sees the
  // same opcodes: an operand it steps onto must be a byte it draws nothing for.
  void CheckWalker(std::span<const uint8_t> s, const std::set<int>& opStarts, bool offence, int variantEnd,
                   const std::string& who) {
    // An opcode start must take the same number of bytes in the walker table as the interpreter's
    // 1 + operand count. Example: an opcode with two operands takes 3, so a walk of 2 is reported.
    // A walk of 0 means the walker draws nothing and advances one byte. A byte that is not an
    // opcode start must have walk 0, or the diagram would misread it.
    int pos = 0;
    int end = variantEnd;
    while (pos < end) {
      uint8_t b = s[pos];
      if (b == kScriptEnd) return;
      const OpcodeInfo* info = FindOpcode(b);
      int walk = info == nullptr ? 0 : (offence ? info->offenseWalk : info->defenseWalk);
      if (!opStarts.count(pos)) {
        if (walk != 0) {
          Problem(who + ": the " + std::string(offence ? "offensive" : "defensive") +
                  " diagram reads operand byte " + std::to_string(pos) + " (" + std::to_string(b) +
                  ") as an opcode");
          return;
        }
        ++pos;
        continue;
      }
      // Nothing after the choose opcode belongs to the main run, so the walk stops here.
      if (b == kOpChoose) return;  // the alternatives are walked on their own
      int interp = 1 + static_cast<int>(info->operands.size());
      if (walk != 0 && walk != interp) {
        Problem(who + ": the diagram takes " + std::to_string(walk) + " bytes for opcode " +
                std::to_string(b) + ", the interpreter " + std::to_string(interp));
        return;
      }
      pos += walk == 0 ? 1 : walk;
    }
  }

  // Decode errors end the check for that script. A decoded length shorter than the span means the
  // decoder met the end byte early, inside an operand. The longest lengths count the end byte and
  // only include scripts that decoded cleanly.
  void CheckScript(std::span<const uint8_t> s, int id, bool offence) {
    std::string who = offence ? OffName(id) : DefName(id);
    DecodedScript d = DecodeScript(s, kScriptBytes);
    if (!d.error.empty()) {
      Problem(who + ": " + d.error);
      return;
    }
    if (d.length != static_cast<int>(s.size())) {
      Problem(who + ": an operand byte is 126, which splits the script");
      return;
    }
    int& longest = offence ? longestOffense_ : longestDefense_;
    longest = std::max(longest, d.length);
    std::vector<ScriptOp> all = d.ops;
    for (const auto& alt : d.alternatives) all.insert(all.end(), alt.begin(), alt.end());
    std::set<int> starts;
    for (const ScriptOp& op : all) {
      starts.insert(op.offset);
      CheckOperands(op, who);
      // Opcodes 82, 84 and 85 are rejected in every built-in script, whether offensive or
      // defensive.
      if (op.code == 82 || op.code == 84 || op.code == 85)
        Problem(who + ": editor data in a built-in script");
      if (offence && DefenceOnly(op.code))
        Problem(who + ": opcode " + std::to_string(op.code) + " is for defenders");
      if (!offence && !AllowedOnDefence(op.code)) {
        Problem(who + ": opcode " + std::to_string(op.code) + " is not for defenders");
      }
    }
    // The walkers: the main run, and for a choice each alternative as the
    // walker cuts it (it ends the script after the chosen seven bytes).
    CheckWalker(s, starts, offence, d.length, who);
    // The choose opcode is the last op of the main run, and alternative k starts
    // kChooseAlternativeBytes x k bytes after it. Offsets are rebased to that start. Example with
    // seven-byte alternatives: choose at 10 puts alternative 1 at 18, and an op at offset 20
    // becomes local offset 2.
    if (d.hasChoice) {
      int choose = d.ops.back().offset;
      for (int k = 0; k < kChooseAlternatives; ++k) {
        int from = choose + 1 + k * kChooseAlternativeBytes;
        std::set<int> local;
        for (int st : starts) {
          if (st >= from) local.insert(st - from);
        }
        CheckWalker(s.subspan(from), local, offence, kChooseAlternativeBytes, who);
      }
    }
    if (offence) {
      // A move right after the byte 5 is drawn as an offset of at most nine
      // yards; only a real open mark may stand there, before a relative move.
      for (const ScriptOp& op : all) {
        // Moves are opcodes 21-27 and 84. Only those right after a kOpOpenMark byte are checked.
        bool move = (op.code >= 21 && op.code <= 27) || op.code == 84;
        if (!move || op.offset == 0 || s[op.offset - 1] != kOpOpenMark) continue;
        bool relative = op.code == 22 || op.code == 24 || op.code == 26 || op.code == 84;
        // 36 is nine yards in the quarter-yards the spots use (36 / 4 = 9).
        bool small = std::abs(op.operands[0]) <= 36 && std::abs(op.operands[1]) <= 36;
        // If the byte before is not an opcode start, it is an operand that equals the mark's
        // value.
        if (!starts.count(op.offset - 1)) {
          Problem(who + ": an operand 5 stands right before a move, which the diagram then draws wrongly");
        } else if (!relative || !small) {
          Problem(who + ": a move after the open mark must be an offset of at most nine yards");
        }
      }
    } else {
      // The statistical game scans a defender's bytes for 51 to 55.
      for (const ScriptOp& op : all) {
        for (int8_t v : op.operands) {
          // CoverageKind below takes the last such byte, so an operand here would change the
          // coverage kind it reports.
          if (v >= 51 && v <= 55) {
            Problem(who + ": operand " + std::to_string(v) + " reads as a coverage opcode");
          }
        }
      }
    }
  }

  // --- pairs and special ids ----------------------------------------------
  std::vector<uint8_t> Body(std::span<const uint8_t> s) { return {s.begin(), s.end()}; }

  // Scripts come in pairs (0, 1), (2, 3), and so on below 600. Each odd script must equal the
  // mirror of the even one before it. Pairs 170/171 through 198/199 are skipped.
  void CheckPairs() {
    for (int id = 0; id + 1 < static_cast<int>(offense_.size()) && id < 600; id += 2) {
      if (id >= 170 && id <= 199) continue;
      if (MirrorScript(offense_[id]) != Body(offense_[id + 1])) {
        Problem("offensive scripts " + std::to_string(id) + " and " + std::to_string(id + 1) +
                " are not mirror images");
      }
    }
  }

  // Searches the main run and every alternative.
  bool Has(std::span<const uint8_t> s, uint8_t code) {
    DecodedScript d = DecodeScript(s, kScriptBytes);
    for (const ScriptOp& op : d.ops) {
      if (op.code == code) return true;
    }
    for (const auto& alt : d.alternatives) {
      for (const ScriptOp& op : alt) {
        if (op.code == code) return true;
      }
    }
    return false;
  }
  bool Starts(std::span<const uint8_t> s, uint8_t code) { return !s.empty() && s[0] == code; }
  // Only the main run is searched. Opcode 24 counts both as a block and as a move (see Moves), so
  // a script using it fails the stays-home test below.
  bool Blocks(std::span<const uint8_t> s) {
    DecodedScript d = DecodeScript(s, kScriptBytes);
    for (const ScriptOp& op : d.ops) {
      uint8_t c = op.code;
      if (c == 45 || c == 46 || c == 47 || (c >= 63 && c <= 80) || c == 24) return true;
    }
    return false;
  }
  bool Moves(std::span<const uint8_t> s) {
    DecodedScript d = DecodeScript(s, kScriptBytes);
    for (const ScriptOp& op : d.ops) {
      if (op.code >= 21 && op.code <= 27) return true;
    }
    return false;
  }
  // Out-of-range ids give an empty span, on which Starts yields false.
  std::span<const uint8_t> Off(int id) {
    return id >= 0 && id < static_cast<int>(offense_.size()) ? offense_[id] : std::span<const uint8_t>();
  }

  // The fixed ids below index defense_ directly, so the checks run only when both counts are
  // right.
  void CheckSpecialScripts() {
    if (offense_.size() != static_cast<size_t>(kOffenseScriptCount) ||
        defense_.size() != static_cast<size_t>(kDefenseScriptCount)) {
      return;
    }
    for (int id : {282, 283}) {
      if (!Has(Off(id), kOpRoute))
        Problem(OffName(id) + ": must be a receiver's route (wide receivers on runs)");
    }
    for (int id : {12, 14, 16}) {
      if (!Has(Off(id), kOpPass)) Problem(OffName(id) + ": must be a passer's drop");
    }
    for (int id : {4, 5, 6, 7, 190, 191}) {
      if (!Starts(Off(id), kOpCarry)) Problem(OffName(id) + ": must be a ball carrier's run");
    }
    for (int id = 100; id <= 159; ++id) {
      if (!Starts(Off(id), kOpCarry)) Problem(OffName(id) + ": must be a ball carrier's run");
    }
    for (int id : {0, 1, 8, 9}) {
      if (!Blocks(Off(id))) Problem(OffName(id) + ": must be a block");
    }
    for (int id = 482; id <= 485; ++id) {
      if (!Blocks(Off(id)) || Moves(Off(id))) Problem(OffName(id) + ": must be protection that stays home");
    }
    // The last coverage opcode must be kOpMan covering slot id - 84: 90 covers slot 6, 94 covers
    // slot 10. A later coverage of another kind resets the target to -1.
    for (int id = 90; id <= 94; ++id) {
      int target = -1;
      DecodedScript d = DecodeScript(defense_[id], kScriptBytes);
      for (const ScriptOp& op : d.ops) {
        if (op.code >= 51 && op.code <= 55) target = op.code == kOpMan ? op.operands[0] : -1;
      }
      if (target != id - 84) {
        Problem(DefName(id) + ": must be man coverage of offensive slot " + std::to_string(id - 84));
      }
    }
    // The last kOpZone decides: bit 0 of both operand 4 and operand 5 must be set.
    for (int id : {40, 41}) {
      bool deep = false;
      DecodedScript d = DecodeScript(defense_[id], kScriptBytes);
      for (const ScriptOp& op : d.ops) {
        if (op.code == kOpZone) deep = (op.operands[4] & 1) && (op.operands[5] & 1);
      }
      if (!deep) Problem(DefName(id) + ": must be a deep zone");
    }
  }

  // --- offensive rows ---------------------------------------------------------
  std::array<int, 11> Row(int p) {
    // Bits 10-11 of word 0 carry the play's option bits (CheckFits reads them), and bits 12-15
    // must be clear. So only the low 10 bits name the script. Example: 0x0C05 names script 5 with
    // options 3.
    std::array<int, 11> r{};
    for (int k = 0; k < 11; ++k) r[k] = t_.offensePlayTable[p * kRowWords + k];
    r[0] &= 0x3FF;
    return r;
  }

  // These are the same ids CheckSpecialScripts requires to start with kOpCarry.
  static bool RunInvolved(int s) {
    return (s >= 4 && s <= 7) || (s >= 100 && s <= 159) || s == 190 || s == 191;
  }

  // Rows index scripts through Off and need the full row table, so both counts must be right.
  void CheckRows() {
    if (t_.offensePlayTable.size() != static_cast<size_t>(kOffensePlayCount * kRowWords + 1) ||
        offense_.size() != static_cast<size_t>(kOffenseScriptCount)) {
      return;
    }
    for (int p = 0; p < kOffensePlayCount; ++p) {
      std::string who = "play " + std::to_string(p);
      int word0 = t_.offensePlayTable[p * kRowWords];
      if (word0 & 0xF000) Problem(who + ": bits 12-15 of slot 0's word are set");
      auto r = Row(p);
      bool bad = false;
      // One bad script id skips every further check of that row.
      for (int s : r) {
        if (s < 0 || s >= kOffenseScriptCount) bad = true;
      }
      if (bad) {
        Problem(who + ": a slot names a script the table does not hold");
        continue;
      }
      // Plays from kFirstKickPlay on are kicks, and from 493 on kick-offs, for which the center is
      // not checked. On scrimmage plays that are not kicks, the center must snap to slot 5 and
      // slots 0-4 must all block.
      bool kick = p >= kFirstKickPlay;
      bool kickoff = p >= 493;
      if (!kickoff) {
        auto c = Off(r[0]);
        if (c.size() < 3 || c[0] != kOpSnap || c[1] != kOpSnapTo)
          Problem(who + ": the center does not snap the ball");
        if (!kick) {
          if (c.size() >= 3 && c[2] != 5)
            Problem(who + ": the center snaps to someone other than the quarterback");
          for (int s = 0; s < 5; ++s) {
            if (!Blocks(Off(r[s]))) Problem(who + ": lineman " + std::to_string(s) + " has no block");
          }
        }
      }
      // A run needs exactly one of slots 5-10 whose script starts with kOpCarry. If the carrier is
      // not slot 5, slot 5's script must hold opcode 28, 29, 30 or 42 to give him the ball.
      if (p < kFirstPassPlay) {
        std::vector<int> carriers;
        for (int s = 5; s <= 10; ++s) {
          if (Starts(Off(r[s]), kOpCarry)) carriers.push_back(s);
        }
        if (carriers.size() != 1) {
          Problem(who + ": a run has one designated ball carrier, this one " +
                  std::to_string(carriers.size()));
        } else {
          int q = carriers[0];
          if (!RunInvolved(r[q]))
            Problem(who + ": the carrier's script is not one the game counts in the run");
          auto qb = Off(r[5]);
          if (q != 5 && !Has(qb, 28) && !Has(qb, 29) && !Has(qb, 30) && !Has(qb, 42)) {
            Problem(who + ": the quarterback never gives the ball to the carrier");
          }
        }
      } else if (!kick) {
        // A pass needs kOpPass somewhere and a route-range script in one of slots 6-10. Screens
        // also need kOpOpenMark in slots 6-10.
        bool passer = false, route = false;
        for (int s = 0; s < 11; ++s) passer = passer || Has(Off(r[s]), kOpPass);
        for (int s = 6; s <= 10; ++s)
          route = route || (r[s] >= kFirstRouteScript && r[s] <= kLastRouteScript);
        if (!passer) Problem(who + ": a pass without a passer");
        if (!route) Problem(who + ": a pass without a receiver's route");
        if (p >= kFirstScreenPlay && p <= kLastScreenPlay) {
          bool open = false;
          for (int s = 6; s <= 10; ++s) open = open || Has(Off(r[s]), kOpOpenMark);
          if (!open) Problem(who + ": a screen without a marked target");
        }
      } else {
        CheckKickRow(p, r, who);
      }
    }
  }

  // Checks kicks by fixed play number. 484 needs opcode 56 in slot 5. 490 needs 32 in some slot
  // and 34 in slot 5. The fakes 485-489, 491 and 492 must use neither 56 nor 32 and need a carry
  // or a pass. Each kick-off needs slot 5's last opcode 33 to give one of the kinds allowed for
  // that play. Example: play 497 accepts 4 or 5, and a missing 33 leaves -1, which always fails.
  void CheckKickRow(int p, const std::array<int, 11>& r, const std::string& who) {
    auto any = [&](uint8_t code) {
      for (int s = 0; s < 11; ++s) {
        if (Has(Off(r[s]), code)) return true;
      }
      return false;
    };
    if (p == 484 && !Has(Off(r[5]), 56)) Problem(who + ": the punt has no punter in slot 5");
    if (p == 490 && (!any(32) || !Has(Off(r[5]), 34)))
      Problem(who + ": the field goal has no kicker and holder");
    if ((p >= 485 && p <= 489) || p == 491 || p == 492) {
      if (any(56) || any(32)) Problem(who + ": a fake kick kicks");
      if (!any(kOpCarry) && !any(kOpPass)) Problem(who + ": a fake kick with neither runner nor passer");
    }
    if (p >= 493) {
      static const std::map<int, std::set<int>> kKinds = {{493, {1}}, {494, {2}},    {495, {0}},
                                                          {496, {3}}, {497, {4, 5}}, {498, {4, 5}}};
      DecodedScript d = DecodeScript(Off(r[5]), kScriptBytes);
      int kind = -1;
      for (const ScriptOp& op : d.ops) {
        if (op.code == 33) kind = op.operands[0];
      }
      if (!kKinds.at(p).count(kind)) Problem(who + ": the kick-off kicker kicks the wrong kind of kick");
    }
  }

  // --- defensive lists ----------------------------------------------------------
  static bool EmptyById(int p) {
    // These ranges name 7 + 1 + 8 + 6 + 11 + 13 = 46 ids, the count that CheckDefenseLists
    // compares with kEmptyDefenseLists.
    return (p >= 33 && p <= 39) || p == 50 || (p >= 52 && p <= 59) || (p >= 74 && p <= 79) ||
           (p >= 89 && p <= 99) || (p >= 107 && p <= 119);
  }

  // The coverage kind the statistical game reads from a script: the last
  // byte from 51 to 55 (0 when there is none).
  int CoverageKind(int id) {
    // Scans raw bytes, operands included. Example: bytes {51, 3, 53, end} give 53.
    int kind = 0;
    for (uint8_t b : defense_[id]) {
      if (b >= 51 && b <= 55) kind = b;
    }
    return kind;
  }
  // A rusher's last coverage byte is kOpRush or kOpContain. A script with no coverage byte also
  // counts if it uses opcode 59 or 60.
  bool Rusher(int id) {
    int k = CoverageKind(id);
    return k == kOpRush || k == kOpContain || (k == 0 && (HasDef(id, 59) || HasDef(id, 60)));
  }
  bool HasDef(int id, uint8_t code) {
    DecodedScript d = DecodeScript(defense_[id], kScriptBytes);
    for (const ScriptOp& op : d.ops) {
      if (op.code == code) return true;
    }
    return false;
  }
  // Searches the main run only. A match zone is deep when bit 0 of operands 8 and 9 is set.
  bool DeepZone(int id) {
    DecodedScript d = DecodeScript(defense_[id], kScriptBytes);
    for (const ScriptOp& op : d.ops) {
      if (op.code == kOpZone && (op.operands[4] & 1) && (op.operands[5] & 1)) return true;
      if (op.code == kOpMatchZone && (op.operands[8] & 1) && (op.operands[9] & 1)) return true;
    }
    return false;
  }

  // Picks the row of kDefenseFrontTable. Example: play 45 uses front 2. Play 73 would give 3 but
  // is mapped to 8.
  static int FrontOf(int play) {
    if (play == 73) return 8;
    return play / 20;
  }

  // Lists index defense_ by script id, so both counts must be right.
  void CheckDefenseLists() {
    if (lists_.size() != static_cast<size_t>(kDefenseListCount) ||
        defense_.size() != static_cast<size_t>(kDefenseScriptCount)) {
      return;
    }
    int empty = 0;
    for (int p = 0; p < kDefenseListCount; ++p) {
      const auto& list = lists_[p].entries;
      std::string who = "defensive play " + std::to_string(p);
      if (list.empty()) {
        ++empty;
        if (!EmptyById(p)) Problem(who + " has no list");
        continue;
      }
      if (EmptyById(p)) Problem(who + " should have no list");
      if (list.size() != 11) {
        Problem(who + ": a list gives each of the 11 defenders an entry");
        continue;
      }
      bool bad = false;
      for (const auto& e : list) {
        for (int id : e) {
          if (id < 0 || id >= kDefenseScriptCount) bad = true;
          // Ids 95-99 follow the 90-94 pattern of slot id - 84. Example: 95 would cover slot 11,
          // and there are only 11 slots, 0-10.
          if (id >= 95 && id <= 99) {
            Problem(who + ": assignment " + std::to_string(id) +
                    " is read as man coverage of a slot that does not exist");
          }
        }
      }
      if (bad) {
        Problem(who + ": an entry names a script the table does not hold");
        continue;
      }
      // Each way the list can be read: the plain set, the side-flag set and
      // each of the 26 set groups.
      for (int variant = 0; variant < 26; ++variant) {
        std::array<int, 11> ids{};
        for (int i = 0; i < 11; ++i) {
          const auto& e = list[i];
          // A one-word entry is read the same in every variant. A pair alternates by parity. A
          // 26-word entry gives its word at the variant. Example: variant 7 takes e[1] of a pair
          // and e[7] of a 26-word entry.
          ids[i] = e.size() == 1 ? e[0] : (e.size() == 2 ? e[variant % 2] : e[variant]);
        }
        CheckDefenseReading(p, ids, who);
      }
    }
    if (empty != kEmptyDefenseLists) Problem(std::to_string(empty) + " empty defensive lists, not 46");
  }

  // The rules depend on the play range. Below 120: no kick-team scripts, 3-8 rushers, at least 3
  // in coverage below 100, and at least 5 rushers from 100. From 120 to 125 a returner (opcode 57)
  // is required. From 126 to 131 at least 6 rushers are required. From 132 on, all 11 defenders
  // must use opcode 58.
  void CheckDefenseReading(int p, const std::array<int, 11>& ids, const std::string& who) {
    int rushers = 0, cover = 0, kickTeam = 0, returners = 0;
    for (int id : ids) {
      if (Rusher(id)) ++rushers;
      int k = CoverageKind(id);
      if (k == kOpZone || k == kOpMatchZone || k == kOpMan) ++cover;
      if (HasDef(id, 57) || HasDef(id, 58)) ++kickTeam;
      if (HasDef(id, 58)) ++returners;
    }
    if (p < 120) {
      if (kickTeam != 0) Problem(who + ": a scrimmage defence uses a kick-return script");
      if (rushers < 3 || rushers > 8) Problem(who + ": " + std::to_string(rushers) + " rushers");
      if (cover < 3 && p < 100) Problem(who + ": " + std::to_string(cover) + " in coverage");
      if (p >= 100 && rushers < 5)
        Problem(who + ": a goal-line defence with " + std::to_string(rushers) + " rushers");
      int front = FrontOf(p);
      for (int i = 0; i < 11; ++i) {
        // The front row gives each defender an alignment index. A defender whose alignment x is at
        // most 4 must not drop to a deep zone.
        const Spot& a = kDefenseAlignmentTable[kDefenseFrontTable[front][i]];
        if (a.x <= 4 && DeepZone(ids[i])) {
          Problem(who + ": defender " + std::to_string(i) + " lines up on the ball and drops to a deep zone");
        }
      }
    } else if (p <= 125) {
      bool returner = false;
      for (int id : ids) returner = returner || HasDef(id, 57);
      if (!returner) Problem(who + ": a punt return without a returner");
    } else if (p <= 131) {
      if (rushers < 6) Problem(who + ": a kick block with " + std::to_string(rushers) + " rushers");
    } else if (returners != 11) {
      Problem(who + ": every player of the kick-off return team takes a return-team script");
    }
  }

  // --- formation rows -------------------------------------------------------------
  struct RowView {
    // A formation row as read: set and formation bytes, then the five skill slots' spot and role
    // codes.
    int set, formation;
    SkillAlignment skills;
  };

  // Rows are kFormationRowBytes long: set, formation, then five 4-byte groups of spot code, role,
  // board slot and a fourth byte. Group j starts at off + 2 + 4j, so group 2 starts at off + 10.
  // The walk stops at the first row that starts with 255, 255.
  void CheckFormationRows() {
    const auto& fr = t_.formationRowTable;
    std::set<std::pair<int, int>> seen;
    for (size_t off = 0; off + kFormationRowBytes <= fr.size(); off += kFormationRowBytes) {
      if (fr[off] == 255 && fr[off + 1] == 255) break;
      RowView r{fr[off], fr[off + 1], {}};
      std::string who = "formation " + std::to_string(r.formation) + " set " + std::to_string(r.set);
      if (!((r.set <= 49) || (r.set >= 100 && r.set <= 135)) || r.formation > 10) {
        Problem(who + ": formation rows are for formations 0-10 and sets 0-49 and 100-135");
      }
      if (!seen.insert({r.set, r.formation}).second) Problem(who + ": listed twice");
      int onLeft = 0, onRight = 0;
      std::set<int> spots;
      for (int j = 0; j < 5; ++j) {
        const uint8_t* q = &fr[off + 2 + 4 * j];
        r.skills.spot[j] = q[0];
        r.skills.role[j] = q[1];
        // A group with a bad spot code keeps its spot and role in the row but is not checked
        // further or counted as an end.
        if (q[0] >= kSkillSpotCount || q[0] == 20) {
          Problem(who + ": spot code " + std::to_string(q[0]));
          continue;
        }
        if (q[1] < 6 || q[1] > 8) Problem(who + ": a skill slot's role is a tight end, a receiver or a back");
        if (q[2] > 10 && q[2] != 255) Problem(who + ": board slot " + std::to_string(q[2]));
        if (!((q[3] >= 1 && q[3] <= 5) || q[3] == 9)) Problem(who + ": the fourth byte is 1-5 or 9");
        if (!spots.insert(q[0]).second) Problem(who + ": two players on one spot");
        const Spot& s = kSkillSpots[q[0]];
        // Spots with x equal to -4 are on the line. y below 0 counts as the left side, and any
        // other y as the right.
        if (s.x == -4) (s.y < 0 ? onLeft : onRight)++;
      }
      // Seven on the line: the five linemen and one end on each side, the
      // ends outside everyone else on the line.
      if (onLeft != 1 || onRight != 1) Problem(who + ": not one end on the line on each side");
      // Rows are kept even when they have problems, because the receiver, fit and name checks
      // search them.
      rows_.push_back(r);
    }
    if (rows_.size() != static_cast<size_t>(kFormationRowCount)) {
      Problem(std::to_string(rows_.size()) + " formation rows, not 350");
    }
  }

  // Returns the first match. A pair listed twice has already been reported.
  const RowView* FindRow(int set, int formation) {
    for (const RowView& r : rows_) {
      if (r.set == set && r.formation == formation) return &r;
    }
    return nullptr;
  }

  // --- receiver tables ------------------------------------------------------------
  static bool IsPermutation(const SlotRow& r) {
    // Holds when the row uses slots 6-10 each exactly once, in any order.
    SlotRow s = r;
    std::sort(s.begin(), s.end());
    return s == SlotRow{6, 7, 8, 9, 10};
  }

  // Permutation tables are indexed by set / 2 and order tables by (set & 63) / 2. Example: set 135
  // needs 68 permutation rows, and set 101 gives order row 37 / 2 = 18.
  void CheckReceiverTables() {
    int lastSet = 0, lastOrderRow = 0;
    for (const RowView& r : rows_) {
      lastSet = std::max(lastSet, r.set);
      lastOrderRow = std::max(lastOrderRow, (r.set & 63) / 2);
    }
    for (int k = 0; k < 2; ++k) {
      if (t_.permutation[k].size() <= static_cast<size_t>(lastSet / 2)) {
        Problem("a receiver permutation table has no row for set " + std::to_string(lastSet));
      }
      for (const SlotRow& r : t_.permutation[k]) {
        if (!IsPermutation(r)) Problem("a receiver permutation row is not a permutation of slots 6-10");
      }
    }
    if (!t_.permutation[0].empty() && t_.permutation[0][0] != SlotRow{8, 6, 10, 9, 7}) {
      Problem("the first permutation row of plays with option bits is 8, 6, 10, 9, 7");
    }
    if (!t_.permutation[1].empty() && t_.permutation[1][0] != SlotRow{7, 6, 8, 9, 10}) {
      Problem("the first permutation row of plays without option bits is 7, 6, 8, 9, 10");
    }
    static const SlotRow kFirst[3] = {{8, 7, 6, 10, 9}, {7, 9, 6, 8, 10}, {8, 6, 10, 7, 9}};
    for (int k = 0; k < 3; ++k) {
      if (t_.receiverOrder[k].size() <= static_cast<size_t>(lastOrderRow)) {
        Problem("receiver order table " + std::to_string(k) + " has no row " + std::to_string(lastOrderRow));
      }
      if (!t_.receiverOrder[k].empty() && t_.receiverOrder[k][0] != kFirst[k]) {
        Problem("receiver order table " + std::to_string(k) + " starts with the wrong row");
      }
      for (const SlotRow& r : t_.receiverOrder[k]) {
        if (!IsPermutation(r)) Problem("a receiver order row is not a permutation of slots 6-10");
      }
    }
    static const SlotRow kScreens[5] = {
        {9, 6, 7, 8, 10}, {10, 6, 7, 8, 9}, {7, 6, 8, 9, 10}, {6, 7, 8, 9, 10}, {8, 6, 7, 9, 10}};
    if (t_.screenReceiverOrder.size() != 5 ||
        !std::equal(t_.screenReceiverOrder.begin(), t_.screenReceiverOrder.end(), kScreens)) {
      Problem("the screen plays' receiver order rows are not the five rows of the screens");
    }
  }

  // --- fits -------------------------------------------------------------------------
  void CheckFits() {
    // Builds each fit's slot scripts, so it needs the full row and script tables.
    if (offense_.size() != static_cast<size_t>(kOffenseScriptCount) ||
        t_.offensePlayTable.size() != static_cast<size_t>(kOffensePlayCount * kRowWords + 1)) {
      return;
    }
    std::vector<int> fitted(kOffensePlayCount);
    for (const PlayFit& f : t_.offensePlayFits) {
      std::string who = "fit (" + std::to_string(f.formation) + ", " + std::to_string(f.setWord) + ", " +
                        std::to_string(f.play) + ")";
      if (f.play < 0 || f.play >= kOffensePlayCount) {
        Problem(who + ": no such play");
        continue;
      }
      ++fitted[f.play];
      // The low byte of setWord is the set, bits 8-9 pick a variant for the fifth skill slot, and
      // bit 11 marks a deep passer. Example: 0x0905 is set 5, variant 1, with a deep passer.
      int set = f.setWord & 0xFF;
      bool kick = f.play >= kFirstKickPlay;
      // Formations 11 and up are only for kicks: formation 11 with sets 60-63, formation 13 with
      // set 64, and formation 12 with sets 65-66.
      if (kick != (f.formation >= 11)) {
        Problem(who + ": kicks are called from the kicking formations and only kicks");
        continue;
      }
      if (kick) {
        bool ok = (f.formation == 11 && set >= 60 && set <= 63) || (f.formation == 13 && set == 64) ||
                  (f.formation == 12 && (set == 65 || set == 66));
        if (!ok) Problem(who + ": a kicking formation with a set that is not its own");
        continue;
      }
      const RowView* row = FindRow(set, f.formation);
      if (row == nullptr) {
        Problem(who + ": no formation row");
        continue;
      }
      bool deepPasser = (f.setWord & 0x800) != 0;
      for (uint8_t spot : row->skills.spot) {
        if ((deepPasser && spot == 23) || (!deepPasser && spot == 21)) {
          Problem(who + ": a back stands on the passer's spot");
        }
      }
      SkillAlignment skills = row->skills;
      int variant = (f.setWord >> 8) & 3;
      if (variant == 1) skills.spot[4] = 24;
      if (variant == 2) skills.spot[4] = 22;
      // The raw first word's option bits, which Row masks away, go to AdjustedSlotScripts. It
      // returns h, the scripts slots 6-10 end up with after the permutation tables.
      int options = (t_.offensePlayTable[f.play * kRowWords] >> 10) & 3;
      auto scripts = Row(f.play);
      auto h = AdjustedSlotScripts(f.play, f.formation, f.setWord, options, scripts, skills, t_.permutation);
      if (f.play < kFirstPassPlay) {
        for (int s = 6; s <= 10; ++s) {
          if (Starts(Off(scripts[s]), kOpCarry) && h[s] != scripts[s]) {
            Problem(who + ": the run's ball carrier loses his run");
          }
        }
      }
      bool route = false;
      for (int s = 6; s <= 10; ++s) {
        if (h[s] < 0 || h[s] >= kOffenseScriptCount)
          Problem(who + ": slot " + std::to_string(s) + " gets no script");
        route = route || (h[s] >= kFirstRouteScript && h[s] <= kLastRouteScript);
      }
      if (f.play >= kFirstPassPlay && !route) Problem(who + ": no receiver runs a route");
    }
    // Each play must be reachable from at least one fit.
    for (int p = 0; p < kOffensePlayCount; ++p) {
      if (fitted[p] == 0) Problem("play " + std::to_string(p) + " has no formation to be called from");
    }
  }

  // --- names and role codes -----------------------------------------------------------
  void CheckNamesAndRoles() {
    // Fit words keep bits 8-9, so each variant needs its own name. Example: 0x0905 & 0x3FF = 0x105
    // = 261.
    std::set<int> words;
    for (const RowView& r : rows_) words.insert(r.set);
    for (int s = 60; s <= 66; ++s) words.insert(s);
    for (const PlayFit& f : t_.offensePlayFits) words.insert(f.setWord & 0x3FF);
    for (int w : words) {
      if (OffenseSetName(t_, w).empty()) Problem("set " + std::to_string(w) + " has no name");
    }
    for (const auto& row : kDefenseLineupTable) {
      for (uint8_t code : row) {
        // Codes equal to kNoLineup are skipped, and every other code must index kDefenseRoleCodes.
        if (code != kNoLineup && code >= kDefenseRoleCodes.size()) {
          Problem("line-up code " + std::to_string(code) + " has no role code");
        }
      }
    }
    for (const RowView& r : rows_) {
      for (uint8_t role : r.skills.role) {
        if (role >= kOffenseRoleCodes.size()) Problem("role " + std::to_string(role) + " has no role code");
      }
    }
    for (const auto& roles : kKickRoles) {
      for (uint8_t role : roles) {
        if (role >= kOffenseRoleCodes.size())
          Problem("kick role " + std::to_string(role) + " has no role code");
      }
    }
    // These lengths come from CheckScript and count each script's end byte.
    if (longestOffense_ != kLongestOffenseScript) {
      Problem("the longest offensive script is " + std::to_string(longestOffense_) + " bytes, not 46");
    }
    if (longestDefense_ != kLongestDefenseScript) {
      Problem("the longest defensive script is " + std::to_string(longestDefense_) + " bytes, not 23");
    }
  }

  // A reference into the caller's table set, which must outlive the Checker. The spans in offense_
  // and defense_ also point into it.
  const PlayTableSet& t_;
  std::vector<std::span<const uint8_t>> offense_, defense_;
  std::vector<DefenseListEntries> lists_;
  std::vector<RowView> rows_;
  std::vector<std::string> problems_;
  int longestOffense_ = 0, longestDefense_ = 0;
};

}  // namespace

// Each call builds a fresh Checker. An empty result means every check passed.
std::vector<std::string> CheckPlayTables(const PlayTableSet& tables) { return Checker(tables).Run(); }

}  // namespace hm
