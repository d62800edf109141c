// One club's roster in memory: its team record as the working team file
// holds it, the counts of its players, and the offence and defence lists the
// roster pages show. Releases, cuts and inactive marks go straight to the
// working .FAP and .TMS files; each file is replaced whole or not at all,
// and a failure leaves the roster in memory as it was before the change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/bytes.h"
#include "league/free_agent_pool.h"
#include "league/league_records.h"

namespace hm {

// One line of a roster list: the player's slot, his line text and a copy of
// what the roster pages show of him.
struct RosterListEntry {
  u8 slot{};
  Bytes<35> label;  // position label, " #", jersey number, " ", name
  u8 pos{};
  u8 height{};
  u8 weight{};
  le16 face;
  u8 health{};
  u8 dur{};
  u8 fatigue{};
  // STR, SPD, AGIL, QU, RUSH, TKLING, HANDS, PASSCOVER, PASSRUSH, ARMSTR,
  // PASSACC, RBLOCK, PBLOCK, LEGSTR, KICKACC.
  u8 ratings[15]{};
  u8 college{};
  u8 age{};
  le16 draftPick;
  u8 pro{};
  le16 salary;
  le16 bonus;
  u8 contractYears{};
  u8 contractCounted{};
  u8 iq{};
  u8 personal3{};
  u8 personal2{};
  u8 personal1{};
  Bytes<4> reserved;
  le32 status;
  u8 hurt{};  // IsPlayerHurt
  // The record's adjustment and reduction bytes, in record order; the two
  // that stand for no rating are left 0.
  Bytes<34> adjustments;

  // The line's jersey ("# 2", "#12") and name, read from the fixed columns
  // the line is written in.
  std::string Jersey() const;
  std::string Name() const;
};
static_assert(sizeof(RosterListEntry) == 117 && alignof(RosterListEntry) == 1);
static_assert(offsetof(RosterListEntry, status) == 78);

// The order of the ratings in a roster line.
extern const std::array<Rating, 15> kRosterListRatings;

inline constexpr int kRosterOffenseRoom = 87;
inline constexpr int kRosterDefenseRoom = 88;
inline constexpr int kMaxInactive = 8;

class Roster {
 public:
  Roster();

  // Reads club t's record of the working team file into `dest` (the roster's
  // own record or any other).
  bool ReadTeam(int t, TeamRecord& dest, std::string* error = nullptr);
  // Reads the user's club into the roster and builds the lists.
  bool Load(std::string* error = nullptr);
  // Offence: QB, HB, FB, TE, WR, OL, K; defence: DT, DE, ILB, OLB, FS, SS, CB,
  // P; within a group in slot order.
  void BuildLists();

  // Releases the player in `slot` into the working free-agent pool: his
  // contract is cleared in the roster's record, and his record (jersey
  // number, fatigue and status as they were) takes an entry of his group.
  // The slot stays filled; the caller cuts it next.
  PoolRelease ReleasePlayer(int slot, std::string* error = nullptr);
  // Empties the slot and saves the club's record into the working team file.
  bool CutPlayer(int slot, std::string* error = nullptr);
  // The whole release of the player in `slot`, as the roster page makes it:
  // his salary leaves the payroll (with the bonus shares still to come
  // charged, as FrontOfficeData::ApplyRelease does), he goes into the
  // free-agent pool as ReleasePlayer puts him, his slot is emptied and the
  // club's players are ranked again. The budget, the pool and the team file
  // change as one group; on a failure none of them changes and neither does
  // the roster in memory.
  PoolRelease Release(int slot, std::string* error = nullptr);
  // Switches the player's inactive mark and saves. Nothing changes (false,
  // no message) for an empty slot, with more than 8 players inactive, or
  // with 8 inactive when the player is active.
  bool ToggleInactive(int slot, std::string* error = nullptr);

  int CountInactive();
  int CountActive();
  int CountPlayers();
  // Fills freeAgentCounts from the working pool file (the run count).
  bool CountFreeAgentsByGroupRuns(std::string* error = nullptr);

  int clubIndex() const { return club_index_; }

  GroupCounts freeAgentCounts{};
  int inactiveCount = 0;
  int activeCount = 0;
  int playerCount = 0;
  std::vector<RosterListEntry> offense;
  std::vector<RosterListEntry> defense;
  TeamRecord club;

 private:
  bool CheckSlot(int slot, std::string* error) const;
  bool Save(std::string* error);

  int club_index_ = 0;
};

}  // namespace hm
