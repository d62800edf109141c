/*
 * Lines up the offense before a play and prepares that play's header and receiver order.
 * PlaceOffense sets each player slot's spot, role and board slot. Kicking sets come from the kick
 * formation table; otherwise the line and quarterback take fixed spots and the five skill slots
 * come from the formation row table. LoadPlayHeader copies a play's slot scripts into a header
 * copy. AdjustReceiverRoutes then fits them to the alignment into the next copy, so PlaceOffense
 * and LoadPlayHeader must run first for the same play. SelectReceiverOrder fills the five-slot
 * receiver order from the screen table or from a general table chosen by the defensive call.
 */
#include "playbook/offense_setup.h"

#include <algorithm>

#include "framework/log.h"
#include "playbook/play_setup.h"
#include "playbook/play_tables.h"
#include "playbook/receiver_routes.h"
#include "playbook/setup_tables.h"

namespace hm {

namespace {

// Slots 0-4 take their role from their slot number, slot 5 is the quarterback, and slots 6-10 are
// the skill slots filled from a formation row.
constexpr int kQuarterback = 5;
constexpr int kFirstSkillSlot = 6;
constexpr int kSkillSlots = 5;
// A formation row holds the set and formation bytes, then four bytes per skill slot: spot code,
// role and board slot. The fourth byte is not read here.
constexpr int kFormationRowSlotBytes = 4;

void PutAt(PlayAssignment& r, const Spot& s) {
  r.spotX = s.x;
  r.spotY = s.y;
}

// The first formation row of a set and formation, or null.
const uint8_t* FindFormationRow(int set, int formation) {
  std::span<const uint8_t> t = FormationRowTable();
  for (size_t off = 0; off + kFormationRowBytes <= t.size(); off += kFormationRowBytes) {
    if (t[off] == 255 && t[off + 1] == 255) break;
    if (t[off] == set && t[off + 1] == formation) return &t[off];
  }
  return nullptr;
}

// The receiver-order row of a screen play for the set it is called from.
int ScreenOrderRow(int play, int set) {
  switch (play) {
    case 453: return set == 8 || set == 20 ? 1 : 0;
    case 454: return set == 4 ? 0 : 1;
    case 457: return set == 8 || set == 20 ? 0 : 1;
    case 458: return set == 4 ? 1 : 0;
    case 461: return 2;
    case 462: return set == 40 ? 0 : (set == 34 || set == 38) ? 4 : 2;
    case 463: return set == 48 ? 0 : 4;
    case 464: return set == 36 ? 0 : 4;
    case 465: return set == 42 ? 0 : set == 48 ? 4 : 2;
    case 466: return set == 36 ? 4 : set == 46 ? 2 : 0;
    case 468: return 0;
    case 470: case 471: return 3;
    default: return 1;  // 455, 456, 459, 460, 467, 469
  }
}

// Which general receiver-order table a defensive play calls for: the
// three-deep shells read the field one way, the quarters shells another.
int OrderTableOf(int defensePlay) {
  int p = defensePlay;
  if ((p >= 9 && p <= 12) || (p >= 27 && p <= 29) || p == 47 || p == 70 || p == 87) return 1;
  if ((p >= 16 && p <= 19) || p == 32 || p == 49 || p == 72 || p == 73) return 2;
  return 0;
}

}  // namespace

// The low byte of the set word is the set id, two bits at kSetVariantShift pick a variant, and
// kSetDeepQbBit moves the quarterback to fixed spot 6. A kick set id beyond the table's count logs
// a warning and leaves the offense untouched. When no formation row matches, the skill slots keep
// their previous values.
void PlaceOffense(int formation, int setWord) {
  PlaybookState& st = Playbooks();
  const int variant = (setWord >> kSetVariantShift) & 3;
  const bool deep = (setWord & kSetDeepQbBit) != 0;
  const int set = setWord & 0xFF;

  if (set >= kFirstKickSetId && set <= kLastKickSetId) {
    if (set >= kFirstKickSet + kKickSetCount) {
      LogWarning("PlaceOffense(): no kicking unit lines up as set " + std::to_string(set));
      return;
    }
    const auto& spots = kKickFormationTable[static_cast<size_t>(set - kFirstKickSet)];
    const auto& roles = KickRolesOfSet(set);
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
      PlayAssignment& r = st.offense[static_cast<size_t>(slot)];
      PutAt(r, spots[static_cast<size_t>(slot)]);
      r.role = roles[static_cast<size_t>(slot)];
      r.spotCode = kKickSpotCode;
      r.boardSlot = kKickBoardSlot;
    }
    return;
  }

  for (int slot = 0; slot < kQuarterback; ++slot) {
    PlayAssignment& r = st.offense[static_cast<size_t>(slot)];
    PutAt(r, kFixedSpots[static_cast<size_t>(slot)]);
    r.role = static_cast<uint8_t>(slot);
  }
  PlayAssignment& qb = st.offense[kQuarterback];
  PutAt(qb, kFixedSpots[deep ? 6 : 5]);
  qb.role = kQuarterback;

  const uint8_t* row = FindFormationRow(set, formation);
  if (row == nullptr) return;
  for (int j = 0; j < kSkillSlots; ++j) {
    const uint8_t* s = row + 2 + j * kFormationRowSlotBytes;
    PlayAssignment& r = st.offense[static_cast<size_t>(kFirstSkillSlot + j)];
    r.spotCode = s[0];
    r.role = s[1];
    r.boardSlot = s[2];
    // Variant 1 puts the last skill slot on spot code 24 and variant 2 on 22, overriding the row.
    if (j == kSkillSlots - 1 && variant == 1) r.spotCode = 24;
    if (j == kSkillSlots - 1 && variant == 2) r.spotCode = 22;
    // The table check keeps formation rows on known spots; a code past the
    // table leaves the player where he was rather than reading beyond it.
    if (r.spotCode < kSkillSpotCount) PutAt(r, kSkillSpots[r.spotCode]);
  }
}

// Word 0 is 1 for plays below kFirstPassPlay and 2 from it on. Odd words hold each slot's script.
// The even word of each slot after 0 holds its slot number, or 7 for the skill slots. Bits 10-11
// of slot 0's script go to playOptions and are stripped. Example: 0x0C05 gives options 3 and word
// 5.
bool LoadPlayHeader(int play, int copy) {
  PlaybookState& st = Playbooks();
  const int16_t* row = play >= 0 && play < kOffenseRowRoom ? st.offenseRows[static_cast<size_t>(play)] : nullptr;
  if (copy < 0 || copy >= kHeaderCopies || row == nullptr) {
    LogError("Play does not exist. (play " + std::to_string(play) + ")");
    return false;
  }
  PlayHeader& h = st.setup.headers[static_cast<size_t>(copy)];
  h.words[0] = play < kFirstPassPlay ? 1 : 2;
  for (int slot = 0; slot < kPlayerSlots; ++slot) {
    h.words[static_cast<size_t>(2 * slot + 1)] = row[slot];
    if (slot > 0) h.words[static_cast<size_t>(2 * slot)] = static_cast<int16_t>(slot < kFirstSkillSlot ? slot : 7);
  }
  h.words[22] = kAssignmentEnd;
  st.setup.playOptions = static_cast<int16_t>((h.words[1] >> 10) & 3);
  h.words[1] = static_cast<int16_t>(h.words[1] & 0x3FF);
  return true;
}

// Needs copy h+1 to exist. The skill spots and roles come from the current offense, so
// PlaceOffense must have lined up this formation and set. Only the script words are rewritten, so
// the type and slot words stay as copied.
bool AdjustReceiverRoutes(int h, int formation, int setWord, int play) {
  PlaybookState& st = Playbooks();
  if (h < 0 || h + 1 >= kHeaderCopies) return false;
  const PlayHeader& from = st.setup.headers[static_cast<size_t>(h)];
  PlayHeader& to = st.setup.headers[static_cast<size_t>(h + 1)];
  // The whole header comes over, its end marker with it, so that the
  // adjusted copy is a header in its own right.
  to = from;
  std::array<int, kPlayerSlots> row{};
  for (int slot = 0; slot < kPlayerSlots; ++slot) row[static_cast<size_t>(slot)] = from.words[static_cast<size_t>(2 * slot + 1)];
  SkillAlignment skills;
  for (int j = 0; j < kSkillSlots; ++j) {
    const PlayAssignment& r = st.offense[static_cast<size_t>(kFirstSkillSlot + j)];
    skills.spot[static_cast<size_t>(j)] = r.spotCode;
    skills.role[static_cast<size_t>(j)] = r.role;
  }
  std::array<int, kPlayerSlots> adjusted = AdjustedSlotScripts(play, formation, setWord, st.setup.playOptions, row,
                                                               skills, BuiltInPlayTables().permutation);
  for (int slot = 0; slot < kPlayerSlots; ++slot) {
    to.words[static_cast<size_t>(2 * slot + 1)] = static_cast<int16_t>(adjusted[static_cast<size_t>(slot)]);
  }
  return true;
}

// Outside screen plays the row is 0 for formations above 10, otherwise the low six bits of the set
// over 2. Example: set 13 reads row 6. An empty table falls back to slots 6-10 in order, and
// kNoReceiver ends the order.
void SelectReceiverOrder(int offenseFormation, int offenseSetWord, int offensePlay, int defensePlay) {
  const PlayTableSet& t = BuiltInPlayTables();
  std::span<const SlotRow> table;
  size_t row = 0;
  if (offensePlay >= kFirstScreenPlay && offensePlay <= kLastScreenPlay) {
    table = t.screenReceiverOrder;
    row = static_cast<size_t>(ScreenOrderRow(offensePlay, offenseSetWord & 0xFF));
  } else {
    table = t.receiverOrder[static_cast<size_t>(OrderTableOf(defensePlay))];
    row = offenseFormation > 10 ? 0 : static_cast<size_t>((offenseSetWord & 63) / 2);
  }
  // A set past the table's rows reads the first row.
  if (row >= table.size()) row = 0;
  SlotRow slots = table.empty() ? SlotRow{6, 7, 8, 9, 10} : table[row];
  auto& order = Playbooks().setup.receiverOrder;
  for (int k = 0; k < kSkillSlots; ++k) order[static_cast<size_t>(k)] = slots[static_cast<size_t>(k)];
  order[kSkillSlots] = kNoReceiver;
}

// Any other side value leaves the order unchanged. The offense's current formation, set and play
// are paired with the defending side's current play.
void SelectReceiverOrder(int possessionSide) {
  if (possessionSide != 0 && possessionSide != 1) return;
  const TeamPlaybook& offense = Playbooks().sides[static_cast<size_t>(possessionSide)];
  const TeamPlaybook& defense = Playbooks().sides[static_cast<size_t>(1 - possessionSide)];
  SelectReceiverOrder(offense.currentFormation, offense.currentSet, offense.currentPlay, defense.currentPlay);
}

}  // namespace hm
