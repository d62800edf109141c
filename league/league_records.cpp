/*
 * Reads and updates the packed league records field by field: ratings with their adjustments and
 * reductions, the three injury slots packed into a player's status word, a coach's coded initial
 * and surname index, roster counts, the starting draft order and the league block's path buffers.
 * The path accessors and the coach style accessors share the .SRT buffer, so the path code must
 * stay within kPathCapacity bytes of each buffer.
 */
#include "league/league_records.h"

#include <algorithm>
#include <cstring>

namespace hm {

// Example: kStr sits at record index 4 but maps to slot 7, while slots 3 and 4 of the arrays
// belong to no rating. The return after the switch gives -1 for any byte outside the enumerators.
int AdjustmentIndex(Rating rating) {
  // The adjustment and reduction arrays run SPD, AGIL, QU, two unused bytes,
  // ARMSTR, LEGSTR, STR, RUSH, HANDS, RBLOCK, PBLOCK, TKLING, PASSACC,
  // KICKACC, PASSCOVER, PASSRUSH.
  switch (rating) {
    case Rating::kIq:
    case Rating::kDur: return -1;
    case Rating::kSpd: return 0;
    case Rating::kAgil: return 1;
    case Rating::kQu: return 2;
    case Rating::kArmStr: return 5;
    case Rating::kLegStr: return 6;
    case Rating::kStr: return 7;
    case Rating::kRush: return 8;
    case Rating::kHands: return 9;
    case Rating::kRBlock: return 10;
    case Rating::kPBlock: return 11;
    case Rating::kTkling: return 12;
    case Rating::kPassAcc: return 13;
    case Rating::kKickAcc: return 14;
    case Rating::kPassCover: return 15;
    case Rating::kPassRush: return 16;
  }
  return -1;
}

int AdjustedRating(const PlayerRecord& p, Rating r) {
  int value = p.RatingByte(r);
  int k = AdjustmentIndex(r);
  // With rating 90, adjustment +15 and reduction 0 the result is 105, and ShownRating then holds
  // it to 100. IQ and DUR come back unadjusted.
  if (k >= 0) value += p.adjustment[k] - p.reduction[k];
  return value;
}

int ShownRating(const PlayerRecord& p, Rating r) { return std::clamp(AdjustedRating(p, r), 0, 100); }

namespace {
// Slot s keeps its kind in the five bits at 27 - 10s and its weeks left in
// the five bits below them.
int KindShift(int slot) { return 27 - 10 * slot; }
bool ValidSlot(int slot) { return slot >= 0 && slot < kInjurySlots; }
}  // namespace

// Slot 0 keeps its kind in bits 27-31 and its weeks in 22-26, slot 1 in 17-21 and 12-16, and slot
// 2 in 7-11 and 2-6. A slot outside 0..2 reads as kind 0 with 0 weeks.
int PlayerRecord::InjuryKind(int slot) const {
  if (!ValidSlot(slot)) return 0;
  return static_cast<int>((status.Get() >> KindShift(slot)) & 31u);
}

int PlayerRecord::InjuryWeeks(int slot) const {
  if (!ValidSlot(slot)) return 0;
  return static_cast<int>((status.Get() >> (KindShift(slot) - 5)) & 31u);
}

void PlayerRecord::SetInjury(int slot, int kind, int weeks) {
  if (!ValidSlot(slot)) return;
  int shift = KindShift(slot) - 5;
  uint32_t field = (static_cast<uint32_t>(kind & 31) << 5 | static_cast<uint32_t>(weeks & 31))
                   << shift;
  // The mask clears only this slot's ten bits, so bits 0 and 1 and the other slots keep their
  // values. Kind and weeks are cut to five bits each, so weeks 33 is stored as 1.
  status = (status.Get() & ~(0x3FFu << shift)) | field;
}

char CoachRecord::Initial() const {
  // An initial byte of 0x83 gives 'D'. With bit 7 set, SurnameIndex adds 100 to the surname byte.
  int code = (initial & 0x80) ? (initial & 31) : initial;
  return static_cast<char>('A' + code);
}

int CoachRecord::SurnameIndex() const { return surname + ((initial & 0x80) ? 100 : 0); }

int PlayerCount(const TeamRecord& team) {
  int count = 0;
  for (const PlayerRecord& p : team.players) count += p.IsEmpty() ? 0 : 1;
  return count;
}

DraftOrder FirstDraftOrder() {
  DraftOrder order;
  for (auto& round : order.picks) std::copy(kFirstDraftOrder.begin(), kFirstDraftOrder.end(), round);
  return order;
}

std::string LeagueBlock::Path(LeaguePath which) const {
  const auto& buffer = paths[static_cast<int>(which)];
  size_t n = 0;
  while (n < kPathCapacity && buffer[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(buffer.data()), n);
}

bool LeagueBlock::SetPath(LeaguePath which, std::string_view path) {
  // Refusing 50 bytes or more leaves room for a zero within the first 50 bytes. The memset clears
  // only those 50 bytes, so the buffer's last two bytes are kept.
  if (path.size() >= kPathCapacity) return false;
  auto& buffer = paths[static_cast<int>(which)];
  std::memset(buffer.data(), 0, kPathCapacity);
  std::memcpy(buffer.data(), path.data(), path.size());
  return true;
}

uint8_t& LeagueBlock::UserCoachStyle(int k) {
  // k 5 becomes 3 and reaches coach_style_tail[1]. The const overload returns the same byte by
  // value.
  k = std::clamp(k, 0, 3);
  if (k < 2) return paths[static_cast<int>(LeaguePath::kSrt)][kPathCapacity + k];
  return coach_style_tail[k - 2];
}

uint8_t LeagueBlock::UserCoachStyle(int k) const {
  return const_cast<LeagueBlock*>(this)->UserCoachStyle(k);
}

}  // namespace hm
