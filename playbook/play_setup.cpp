/*
 * Holds the single playbook state and indexes the built-in play tables into it. Indexing covers
 * the fixed-width offence rows, the defence assignment lists and both script tables, each stopping
 * at its end marker or its room limit. A script is copied by index into the shared script buffer
 * and from there into an assignment record, so a Copy or Fetch call must come before
 * LoadScriptFromBuffer. The route and action setters and ClearPlayAssignments work on the same
 * records.
 */
#include "playbook/play_setup.h"

#include <algorithm>
#include <cstring>

#include "framework/log.h"
#include "playbook/play_tables.h"

namespace hm {

namespace {
// The one instance behind Playbooks(); every function here reads or writes it.
PlaybookState g_playbooks;

// Copies one script (up to and including its end byte) out of a table into
// `out`, at most `room` bytes. False when the script is missing or has no
// end byte within `room`; `out` then holds the end byte alone.
bool CopyScript(const uint8_t* script, std::span<const uint8_t> table, uint8_t* out, size_t room) {
  if (script == nullptr || room == 0) {
    if (room > 0) out[0] = kScriptEnd;
    return false;
  }
  const uint8_t* end = table.data() + table.size();
  // Copying stops at the room, at the table's end or at the end byte, so nothing is read past the
  // table. On failure only byte 0 is overwritten with the end byte.
  for (size_t i = 0; i < room && script + i < end; ++i) {
    out[i] = script[i];
    if (script[i] == kScriptEnd) return true;
  }
  out[0] = kScriptEnd;
  return false;
}

// Records where each script starts, up to N, stopping at the table-end byte or at the table's end;
// unused index slots stay null. E.g. two scripts followed by the table-end byte give a count of 2.
template <size_t N>
int IndexScripts(std::span<const uint8_t> table, std::array<const uint8_t*, N>& index) {
  index.fill(nullptr);
  size_t pos = 0;
  size_t count = 0;
  while (pos < table.size() && table[pos] != kScriptTableEnd && count < N) {
    index[count++] = &table[pos];
    while (pos < table.size() && table[pos] != kScriptEnd) ++pos;
    ++pos;  // the byte after the end byte starts the next script
  }
  return static_cast<int>(count);
}
}  // namespace

PlaybookState& Playbooks() { return g_playbooks; }

void PlaybookState::Reset() {
  // The state is large; reset it in place rather than through a temporary.
  std::memset(static_cast<void*>(sides.data()), 0, sizeof(sides));
  sideState = {};
  std::memset(static_cast<void*>(offense.data()), 0, sizeof(offense));
  std::memset(static_cast<void*>(defense.data()), 0, sizeof(defense));
  setup = PlaySetupArea{};
  // The indexes point into the built-in tables and stay null until the Index functions run again.
  offenseRows.fill(nullptr);
  offenseScripts.fill(nullptr);
  defenseLists.fill(nullptr);
  defenseScripts.fill(nullptr);
}

// Each offence row is kRowWords words. A row is taken only when it is whole, its first word is not
// kOffenseTableEnd and room remains; the count goes to setup.offensePlayCount.
void IndexOffensePlays() {
  PlaybookState& st = g_playbooks;
  const PlayTableSet& t = BuiltInPlayTables();
  st.setup.offensePlayCount = 0;
  st.offenseRows.fill(nullptr);
  size_t pos = 0;
  int count = 0;
  while (pos + kRowWords <= t.offensePlayTable.size() && t.offensePlayTable[pos] != kOffenseTableEnd &&
         count < kOffenseRowRoom) {
    st.offenseRows[count++] = &t.offensePlayTable[pos];
    pos += kRowWords;
  }
  st.setup.offensePlayCount = static_cast<int16_t>(count);
  IndexScripts(t.offenseScriptTable, st.offenseScripts);
}

// Defence lists vary in length, and each ends at a kAssignmentEnd word.
void IndexDefensePlays() {
  PlaybookState& st = g_playbooks;
  const PlayTableSet& t = BuiltInPlayTables();
  st.setup.defenseListCount = 0;
  st.defenseLists.fill(nullptr);
  size_t pos = 0;
  int count = 0;
  while (pos < t.defenseAssignmentTable.size() && t.defenseAssignmentTable[pos] != kPlayListEnd &&
         count < kDefenseListRoom) {
    st.defenseLists[count++] = &t.defenseAssignmentTable[pos];
    while (pos < t.defenseAssignmentTable.size() && t.defenseAssignmentTable[pos] != kAssignmentEnd) ++pos;
    ++pos;  // the word after the list's 3598
  }
  st.setup.defenseListCount = static_cast<int16_t>(count);
  IndexScripts(t.defenseScriptTable, st.defenseScripts);
}

// Header words come in pairs per slot, and slot s's script index is word 2s+1; e.g. slot 3 reads
// word 7. An out-of-range copy or slot gives -1, which CopyOffenseScript rejects.
int SlotScriptIndex(int headerCopy, int slot) {
  if (headerCopy < 0 || headerCopy >= kHeaderCopies || slot < 0 || slot >= kPlayerSlots) return -1;
  return g_playbooks.setup.headers[headerCopy].words[2 * slot + 1];
}

// An index out of range or not indexed leaves only the end byte in the buffer and logs a warning.
bool CopyOffenseScript(int scriptIndex) {
  PlaybookState& st = g_playbooks;
  const uint8_t* script =
      scriptIndex >= 0 && scriptIndex < kOffenseScriptRoom ? st.offenseScripts[scriptIndex] : nullptr;
  bool ok = CopyScript(script, BuiltInPlayTables().offenseScriptTable, st.setup.scriptBuffer.data(),
                       st.setup.scriptBuffer.size());
  if (!ok) LogWarning("offensive script " + std::to_string(scriptIndex) + " does not exist");
  return ok;
}

bool CopyDefenseScript(int assignmentId) {
  PlaybookState& st = g_playbooks;
  const uint8_t* script =
      assignmentId >= 0 && assignmentId < kDefenseScriptRoom ? st.defenseScripts[assignmentId] : nullptr;
  bool ok = CopyScript(script, BuiltInPlayTables().defenseScriptTable, st.setup.scriptBuffer.data(),
                       st.setup.scriptBuffer.size());
  if (!ok) LogWarning("defensive script " + std::to_string(assignmentId) + " does not exist");
  return ok;
}

// The set argument is ignored; the script index comes from the header copy and slot alone.
bool FetchOffenseScript(int headerCopy, int /*set*/, int slot) {
  return CopyOffenseScript(SlotScriptIndex(headerCopy, slot));
}

// Measures the script up to kScriptBytes. A script that fills the whole record is cut one byte
// short so its end byte fits. routeStyle and action are set to kAssignmentEnd and the read
// position restarts at 0.
void LoadScriptFromBuffer(PlayAssignment& record) {
  const auto& buffer = g_playbooks.setup.scriptBuffer;
  size_t n = 0;
  while (n < static_cast<size_t>(kScriptBytes) && buffer[n] != kScriptEnd) ++n;
  if (n == static_cast<size_t>(kScriptBytes))
    n = kScriptBytes - 1;  // too long: the script ends at its last byte
  std::memcpy(record.script.data(), buffer.data(), n);
  record.script[n] = kScriptEnd;
  record.routeStyle = kAssignmentEnd;
  record.action = kAssignmentEnd;
  record.scriptPos = 0;
}

// Clears both sides' per-play values and script positions; the scripts themselves stay in place.
void ClearPlayAssignments() {
  for (auto* side : {&g_playbooks.offense, &g_playbooks.defense}) {
    for (PlayAssignment& r : *side) {
      r.playValues[0] = 0;
      r.playValues[1] = 0;
      r.runValue = 0;
      r.runInvolved = 0;
      r.manTarget = 0;
      r.secondTarget = 0;
      r.routeStyle = 0;
      r.action = 0;
      r.scriptPos = 0;
    }
  }
}

// Each setter advances scriptPos by one; a slot outside 0..kPlayerSlots-1 is ignored.
void SetAssignmentRoute(int slot, int16_t value) {
  if (slot < 0 || slot >= kPlayerSlots) return;
  PlayAssignment& r = g_playbooks.offense[slot];
  r.routeStyle = value;
  ++r.scriptPos;
}

void SetAssignmentAction(int slot, int16_t value) {
  if (slot < 0 || slot >= kPlayerSlots) return;
  PlayAssignment& r = g_playbooks.offense[slot];
  r.action = value;
  ++r.scriptPos;
}

// side must be 0 or 1; any other value returns false and changes nothing.
bool ApplyClubDefaultStyles(int side) {
  if (side < 0 || side > 1) return false;
  return ApplyClubDefaultStyles(g_playbooks.sides[side]);
}

}  // namespace hm
