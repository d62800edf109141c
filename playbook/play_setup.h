// The records of the play about to be snapped: one PlayAssignment per player
// slot (11 for the offence, 11 for the defence), the called play's two
// PlayHeader copies and the shared set-up work area; plus the two side
// blocks and the pointer indexes over the built-in play tables.
//
// The snap set-up, the play diagrams and the on-field interpreter all work
// on these one-of-a-kind globals (PlaybookState), rebuilt at every snap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/bytes.h"
#include "league/league_records.h"
#include "playbook/script_code.h"
#include "playbook/team_playbook.h"

namespace hm {

inline constexpr int kPlayerSlots = 11;
inline constexpr int kScriptBufferBytes = 72;  // the set-up's copy buffer

// One player slot of the play being set up. Byte-packed with fixed offsets:
// the statistical play resolution reads it by position.
struct PlayAssignment {
  PlayerRecord player;     // copy of the record of the player in the slot
  le16s spotX;             // start spot in quarter-yards: depth
  le16s spotY;             //   and lateral position
  u8 blockMarkDirection{};  // written by the diagram walkers
  u8 walkerByte{};
  le16s playValues[2];     // cleared at every set-up
  le16s walkerWord;        // written by the offensive diagram walker
  u8 spotCode{};           // offence: the formation spot code of the slot
  u8 role{};               // role code of the slot in the formation
  u8 boardSlot{};          // offence: third byte of the formation row
  le16s runValue;          // cleared with runInvolved
  u8 runInvolved{};        // 1 when the offensive slot takes part in the run
  le16s routeStyle;        // 3598 when the script is loaded
  le16s action;            // 3598 when the script is loaded
  le16s manTarget;         // defence: the offensive slot covered man to man
  le16s secondTarget;
  Bytes<kScriptBytes> script;
  u8 scriptPos{};          // read position in script
  i8 zoneBox[4]{};         // defence: depth from, depth to, width from, width to
  Bytes<23> reserved;      // the record keeps its 222 bytes
};
static_assert(sizeof(PlayAssignment) == 222 && alignof(PlayAssignment) == 1);
static_assert(offsetof(PlayAssignment, spotX) == 118);
static_assert(offsetof(PlayAssignment, spotCode) == 130);
static_assert(offsetof(PlayAssignment, role) == 131);
static_assert(offsetof(PlayAssignment, runInvolved) == 135);
static_assert(offsetof(PlayAssignment, routeStyle) == 136);
static_assert(offsetof(PlayAssignment, manTarget) == 140);
static_assert(offsetof(PlayAssignment, script) == 144);
static_assert(offsetof(PlayAssignment, scriptPos) == 194);
static_assert(offsetof(PlayAssignment, zoneBox) == 195);

// The 23 words that describe the called offensive play: word 0 the kind (1
// a run, 2 anything from play 60 on), word 1 the script of slot 0, then for
// slots 1 to 10 the pair (slot number, script), word 22 the end marker.
struct PlayHeader {
  std::array<int16_t, 23> words{};
};
inline constexpr int kHeaderCopies = 2;

// The set-up work area shared by the snap set-up of both sides.
struct PlaySetupArea {
  std::array<uint8_t, kScriptBufferBytes> scriptBuffer{};
  std::array<PlayHeader, kHeaderCopies> headers{};
  int16_t playOptions = 0;                 // option bits 10-11 of the called play
  std::array<int16_t, 6> receiverOrder{};  // five slots ended by 255
  std::array<int16_t, kPlayerSlots> defenderAlignment{};
  std::array<int16_t, 5> skillOrder{};
  std::array<std::array<int16_t, 2>, kPlayerSlots> coverTarget{};  // slot and depth
  std::array<int16_t, kPlayerSlots> defenderAssignment{};
  int16_t offensePlayCount = 0;
  int16_t defenseListCount = 0;
  uint8_t playbooksLoaded = 0;
};

// What a side keeps at run time beside its block: the play list the menus
// walk (the side's offensive play list or its defensive book, as words) and
// whether it is the offence's, which call list is in use, and the marks of
// the players picked for the field at the last snap set-up (one per roster
// slot).
struct PlaySideState {
  std::span<const le16s> activePlayList;
  bool onOffense = false;
  PlayCall* activeCallList = nullptr;
  std::array<uint8_t, 80> onFieldMarks{};
};

// Room of the pointer indexes over the built-in tables.
inline constexpr int kOffenseRowRoom = 600;
inline constexpr int kOffenseScriptRoom = 1499;
inline constexpr int kDefenseListRoom = 149;
inline constexpr int kDefenseScriptRoom = 199;

struct PlaybookState {
  std::array<TeamPlaybook, 2> sides{};
  std::array<PlaySideState, 2> sideState{};
  std::array<PlayAssignment, kPlayerSlots> offense{};
  std::array<PlayAssignment, kPlayerSlots> defense{};
  PlaySetupArea setup{};
  // Entries beyond the tables stay null.
  std::array<const int16_t*, kOffenseRowRoom> offenseRows{};
  std::array<const uint8_t*, kOffenseScriptRoom> offenseScripts{};
  std::array<const int16_t*, kDefenseListRoom> defenseLists{};
  std::array<const uint8_t*, kDefenseScriptRoom> defenseScripts{};

  void Reset();
};
PlaybookState& Playbooks();

// Builds the pointer indexes over the offensive play table and its scripts;
// offensePlayCount becomes the number of rows.
void IndexOffensePlays();
// The same over the defensive assignment lists and their scripts;
// defenseListCount becomes the number of lists.
void IndexDefensePlays();

// The script index of a slot in a header copy (word 2 x slot + 1).
int SlotScriptIndex(int headerCopy, int slot);
// Copy a script into scriptBuffer, up to and including its end byte. An
// index the table does not hold leaves an empty script (the end byte alone)
// and returns false.
bool CopyOffenseScript(int scriptIndex);
bool CopyDefenseScript(int assignmentId);
bool FetchOffenseScript(int headerCopy, int set, int slot);
// Copies scriptBuffer into a record's script (up to and including the end
// byte, at most 50 bytes) and marks the script loaded: route and action
// words 3598, read position 0.
void LoadScriptFromBuffer(PlayAssignment& record);

// Clears the per-play words of all 22 records and sets every read position
// to 0; players, spots, roles and scripts stay.
void ClearPlayAssignments();
// Store a word into an offensive record's routeStyle / action and step its
// read position over the opcode.
void SetAssignmentRoute(int slot, int16_t value);
void SetAssignmentAction(int slot, int16_t value);

// Sets a side's four style bytes from its club's defaults.
bool ApplyClubDefaultStyles(int side);

}  // namespace hm
