/*
 * Lines the defence up for a snap and chooses each defender's assignment, all in the PlaybookState
 * that Playbooks() returns. SetupDefenseForSnap takes roles from the lineup table and alignments
 * from a front that depends on set, play and offense set, widens the outside linebackers for some
 * plays, and turns alignments into spots. It then reads assignments from the play's list, sorts
 * the skill slots by width and, except for a kickoff return, places cover targets, which rely on
 * both. LoadDefenderScript reruns the pick for one defender and copies his script into the shared
 * script buffer.
 */
#include "playbook/defense_setup.h"

#include "framework/log.h"
#include "playbook/play_setup.h"
#include "playbook/play_tables.h"
#include "playbook/setup_tables.h"

namespace hm {

namespace {

// The low byte is the offense set; any set above 50 reads the same column as set 0.
constexpr int kWideSetCut = 50;  // sets above it pick their assignments as set 0
constexpr int kEntryWords26 = 26;
constexpr int kPlayByPosition = 105;

// A formation and set with no lineup row give every slot role 255.
constexpr std::array<uint8_t, kPlayerSlots> kNoLineupRow = {255, 255, 255, 255, 255, 255,
                                                            255, 255, 255, 255, 255};

const std::array<uint8_t, kPlayerSlots>& LineupRow(int formation, int set) {
  int row = DefenseLineupRow(formation, set);
  if (row < 0 || row >= static_cast<int>(kDefenseLineupTable.size())) return kNoLineupRow;
  return kDefenseLineupTable[static_cast<size_t>(row)];
}


// Defences that line their two outside linebackers up wider, off the
// receivers, against some sets.
bool WidensFront(int play, int offenseSet) {
  // Plays 4, 24 and 66 widen only against the listed sets; the plays after them widen against
  // every set.
  if (OneOf(play, {4, 24, 66})) return OneOf(offenseSet, {0, 2, 4, 6, 20, 22, 24, 26, 28, 30, 40, 42, 46, 48});
  if ((play >= 5 && play <= 8) || (play >= 16 && play <= 19) ||
      OneOf(play, {13, 25, 26, 30, 32, 45, 46, 67, 68, 69, 71})) {
    return true;
  }
  if (OneOf(play, {14, 15, 31})) return IsAlternateSideSet(offenseSet);
  if (play == 51) return !IsAlternateSideSet(offenseSet);
  return false;
}

}  // namespace

bool IsDefenseSet(int set) {
  // Defensive set 6 shares front 5.
  const int front = set == 6 ? 5 : set;
  return front >= 0 && front < static_cast<int>(kDefenseFrontTable.size());
}

int DefenseFrontOf(int set, int play, int offenseSet) {
  int front = set == 6 ? 5 : set;
  // Front 0 becomes front 6 or 7 against certain sets for some plays; play 73 always uses front 8
  // whatever the set.
  if (front == 0 && OneOf(play, {0, 1, 2, 5, 7}) && OneOf(offenseSet, {24, 26, 28, 30, 40, 42, 46, 48})) front = 6;
  if (front == 0 && OneOf(play, {0, 1, 2}) && OneOf(offenseSet, {32, 34, 36, 38, 44})) front = 7;
  if (play == 73) front = 8;
  if (front < 0 || front >= static_cast<int>(kDefenseFrontTable.size())) {
    LogWarning("defensive set " + std::to_string(set) + " has no front; the defence lines up in front 0");
    front = 0;
  }
  return front;
}

void SetupDefenseForSnap(int formation, int set, int play, int offenseFormation, int offenseSetWord) {
  PlaybookState& st = Playbooks();
  const int offenseSet = offenseSetWord & 0xFF;
  const auto& lineup = LineupRow(formation, set);
  const auto& front = kDefenseFrontTable[static_cast<size_t>(DefenseFrontOf(set, play, offenseSet))];
  for (size_t i = 0; i < kPlayerSlots; ++i) {
    st.defense[i].role = lineup[i];
    st.setup.defenderAlignment[i] = front[i];
    st.setup.coverTarget[i] = {kNoCover, kNoCover};
  }
  // Alignments 54 and 55 replace the front's choice for slots 7 and 8 before spots are read from
  // the alignment table.
  if (WidensFront(play, offenseSet)) {
    st.setup.defenderAlignment[7] = 54;
    st.setup.defenderAlignment[8] = 55;
  }
  for (size_t i = 0; i < kPlayerSlots; ++i) {
    const Spot& a = kDefenseAlignmentTable[static_cast<size_t>(st.setup.defenderAlignment[i])];
    st.defense[i].spotX = a.x;
    st.defense[i].spotY = a.y;
  }
  // Assignments and the sorted skill order must both exist before PlaceCoverTargets reads them.
  PickDefenseAssignments(play, offenseSet, offenseFormation);
  SortSkillSlots();
  if (formation == kKickoffReturnFormation) return;
  PlaceCoverTargets(set, play, offenseSetWord);
}

void PickDefenseAssignments(int play, int offenseSet, int offenseFormation) {
  PlaybookState& st = Playbooks();
  auto& out = st.setup.defenderAssignment;
  out.fill(kNoAssignment);
  int s = offenseSet & 0xFF;
  if (s > kWideSetCut) s = 0;
  const bool alt = IsAlternateSideSet(s);

  std::span<const int16_t> table = DefenseAssignmentTable();
  // A play outside the list room leaves every defender without an assignment.
  const int16_t* p = play >= 0 && play < kDefenseListRoom ? st.defenseLists[static_cast<size_t>(play)] : nullptr;
  const int16_t* end = table.data() + table.size();
  // Each entry is 2, 3 or 26 words; the walk stops at the list's own end
  // marker, so a short list never reads into the next one.
  auto word = [&](int k) -> int { return p + k < end ? p[k] : kAssignmentEnd; };
  for (size_t i = 0; p != nullptr && i < kPlayerSlots; ++i) {
    if (word(0) == kAssignmentEnd) break;
    // An entry ends in kNoneByte after one id, good for every set, or after two, a normal and an
    // alternate id; otherwise it holds 26 ids, one for each even set.
    if (word(1) == kNoneByte) {
      out[i] = p[0];
      p += 2;
      continue;
    }
    if (word(1) == kAssignmentEnd) break;
    if (word(2) == kNoneByte) {
      out[i] = alt ? p[1] : p[0];
      p += 3;
      continue;
    }
    bool whole = true;
    // A 26-word entry is used only when none of its words is the end marker.
    for (int k = 0; k < kEntryWords26 && whole; ++k) whole = word(k) != kAssignmentEnd;
    if (!whole) break;
    // Example: offense set 24 reads p[12].
    out[i] = p[s / 2];
    p += kEntryWords26;
  }
  // Play 88 against set 46 from offense formations 2 and 7 replaces three assignments, whatever
  // the list gave.
  if (play == 88 && s == 46 && (offenseFormation == 2 || offenseFormation == 7)) {
    out[10] = 91;
    out[7] = 91;
    out[4] = 92;
  }
}

int LoadDefenderScript(int play, int offenseSet, int slot, int offenseFormation) {
  PlaybookState& st = Playbooks();
  PickDefenseAssignments(play, offenseSet, offenseFormation);
  if (play == kPlayByPosition) ReassignForPlay105(offenseSet);
  // A slot outside 0 to 10 is treated as having no assignment.
  int id = slot >= 0 && slot < kPlayerSlots ? st.setup.defenderAssignment[static_cast<size_t>(slot)] : kNoAssignment;
  if (id == kNoAssignment) {
    st.setup.scriptBuffer[0] = kScriptEnd;  // nothing to do but stand
  } else {
    CopyDefenseScript(id);
  }
  // Returns 0 on both paths.
  return 0;
}

void SortSkillSlots() {
  PlaybookState& st = Playbooks();
  auto& order = st.setup.skillOrder;
  // The skill slots are 6 to 10; four bubble passes over five entries fully sort them, the
  // greatest spotY first, and equal spotY values keep their slot order.
  for (int k = 0; k < 5; ++k) order[static_cast<size_t>(k)] = static_cast<int16_t>(6 + k);
  auto y = [&](int16_t slot) -> int { return st.offense[static_cast<size_t>(slot)].spotY; };
  for (int pass = 0; pass < 4; ++pass) {
    for (size_t k = 0; k + 1 < order.size(); ++k) {
      if (y(order[k]) < y(order[k + 1])) std::swap(order[k], order[k + 1]);
    }
  }
}

}  // namespace hm
