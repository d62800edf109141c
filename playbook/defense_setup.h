// The defence's side of a snap: the line-up codes of the defensive
// formation, the front's alignments (with the fronts and widenings some
// defences switch to against some sets), each defender's assignment and so
// his script, and then the cover targets: the receiver each defender lines
// up on and how deep, the kick-return spots, and the corrections a few
// defences make to where their men stand.
//
// The offence must be placed first (offense_setup.h): the defence reads its
// spots. Results go into the defence's PlayAssignment records (spots, role)
// and the set-up area (defenderAlignment, defenderAssignment, skillOrder,
// coverTarget) of Playbooks().
#pragma once

#include <cstdint>
#include <initializer_list>

namespace hm {

inline constexpr int16_t kNoAssignment = -1;  // a defender his list gives nothing
inline constexpr int16_t kCoverKeepDepth = 98;  // keeps his depth unless his man is wide
inline constexpr int16_t kNoCover = 99;         // no target; as a depth, keeps his depth
inline constexpr int kFirstManId = 90;          // man coverage of slot id - 84
inline constexpr int kLastManId = 94;
inline constexpr int kManIdBase = 84;
inline constexpr int kKickoffReturnFormation = 16;

// Sets up the 11 defenders for a defensive call (formation, set, play)
// against the offence's formation and set word (its low byte is the set):
// role codes, alignments and spots, assignments, skillOrder, and (except
// for a kick-off return) cover targets and cover placement.
void SetupDefenseForSnap(int formation, int set, int play, int offenseFormation, int offenseSetWord);

// The front a defensive call lines up in against an offensive set (low byte).
int DefenseFrontOf(int set, int play, int offenseSet);
// Whether a set is a defensive set (one that has a front of its own).
bool IsDefenseSet(int set);

// defenderAssignment for a defensive play against an offensive set (its low
// byte counts). Each defender takes the next entry of the play's list; a
// list that ends early leaves the rest without an assignment.
void PickDefenseAssignments(int play, int offenseSet, int offenseFormation);

// Picks the assignments again (with play 105's re-assignment) and copies
// one defender's script into scriptBuffer; a defender without an assignment
// gets an empty script. Returns 0.
int LoadDefenderScript(int play, int offenseSet, int slot, int offenseFormation);

// skillOrder: offensive slots 6-10 by spotY, largest first; equal spots keep
// slot order.
void SortSkillSlots();

// Cover targets, cover placement and the play corrections, for a defence
// whose alignments and assignments are in place (the last step of
// SetupDefenseForSnap).
void PlaceCoverTargets(int set, int play, int offenseSetWord);

// Whether a play (or set) is one of a rule's list.
inline bool OneOf(int v, std::initializer_list<int> values) {
  for (int x : values) {
    if (v == x) return true;
  }
  return false;
}

// Play 105 covers by position: rewrites defenderAssignment so that each
// defender takes the receiver (or deep half) his place in skillOrder gives.
void ReassignForPlay105(int offenseSet);

}  // namespace hm
