// Game plans and the computer's play calling lists.
//
// A side calls plays from a game plan: 12 calls for each game situation.
// The offensive plan has 56 situations, drawn from the side's offensive book
// and ogamepln.gpk; the defensive plan has 35, drawn from built-in pools of
// defensive plays and dgamepln.gpk. Both are built when a playbook is set
// up; before each snap the side's call list is filled from its plan.
//
// ogamepln.gpk: six records of 560 bytes (offensive plan n: for each of the
// 56 situations the five formations the plan uses there), then from byte
// 3,360 one record of 1,792 bytes for each pair of offensive styles (style
// / 2): for each situation 16 cumulative percentages over the book's 16
// play categories, the last 100.
// dgamepln.gpk: five records of 700 bytes (defensive plan n: for each of the
// 35 situations 20 bytes; bytes 0, 4, 8, 12 and 16 the defensive formation
// against five groups of offensive formations, bytes 17-19 the fronts the
// plan plays there), then from byte 3,500 one record of 35 bytes per
// defensive style: the distribution id (1-4) of each situation.
//
// Situations. Offence: distance row + field band. Rows: 1st down 0 with 11
// yards or less to go, 8 with more; 2nd down 0 below 8 yards, 8 from 8 on;
// later downs 16 with 15 or more, 24 with 11-14, 32 with 6-10, 40 with 2-5,
// 48 with 1 or less. Bands by the yard line (0 the offence's own goal line):
// 0 below 10, 1 10-19, 2 20-34, 3 35-64, 4 65-79, 5 80-89, 6 90-96, 7 97 on.
// Defence: rows in steps of 5 with the same splits (0, 5; 10 ... 30), bands
// 0 below 20, 1 20-49, 2 50-79, 3 80-96, 4 97 on.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "playbook/team_playbook.h"

namespace hm {

inline constexpr int kOffensePlanRecordBytes = 560;
inline constexpr int kOffenseFormationsPerSituation = 5;
inline constexpr int kOffenseStyleOffset = 3360;
inline constexpr int kOffenseStyleRecordBytes = 1792;
inline constexpr int kOffenseStyles = 22;  // style rows 0-21, two to a record
inline constexpr int kOffenseStyleRecords = kOffenseStyles / 2;
inline constexpr int kOffenseGamePlanFileBytes =
    kOffenseStyleOffset + kOffenseStyleRecords * kOffenseStyleRecordBytes;

inline constexpr int kDefensePlanRecordBytes = 700;
inline constexpr int kDefensePlanRowBytes = 20;
inline constexpr int kDefenseStyleOffset = 3500;
inline constexpr int kDefenseStyles = 10;  // aggression levels 0-9
inline constexpr int kDefenseGamePlanFileBytes =
    kDefenseStyleOffset + kDefenseStyles * kDefensiveSituations;

inline constexpr const char* kOffenseGamePlanFile = "game/data/ogamepln.gpk";
inline constexpr const char* kDefenseGamePlanFile = "game/data/dgamepln.gpk";

// The offensive situations no plan is drawn for: more yards to go than the
// field has left.
inline constexpr std::array<int, 6> kUnplannedSituations = {15, 22, 23, 30, 31, 39};
bool IsPlannedOffenseSituation(int situation);

// The situation of a down, distance and yard line (whole yards).
int OffenseSituationOf(int down, int yardsToGo, int yardLine);
int DefenseSituationOf(int down, int yardsToGo, int yardLine);

// What the call lists need to know of the game at the snap.
struct SnapSituation {
  int down = 1;
  int yardLine = 0;
  int yardsToGo = 10;
  bool extraPointPending = false;
  bool kickoffPending = false;
};

// Defensive play pools and the distributions over pools 0-3 (cumulative,
// by distribution id 1-4).
inline constexpr int kDefensePools = 5;
extern const std::array<std::span<const int16_t>, kDefensePools> kDefensePlayPools;
extern const std::array<std::array<int, 4>, 4> kDefenseDistributions;

// The built-in call lists.
extern const std::array<PlayCall, 12> kDefaultDefenseCalls;
extern const std::array<std::array<PlayCall, 6>, 2> kPuntReturnCalls;  // sets 60-61, then above
extern const std::array<PlayCall, 3> kFieldGoalBlockCalls;
extern const std::array<PlayCall, 12> kKickoffReturnCalls;
extern const std::array<PlayCall, 6> kKickoffCalls;
extern const std::array<PlayCall, 3> kFieldGoalCalls;
// Punt lists by punt style (club index even 0, odd 1) and field position
// (0 open field, 1 inside the own 15).
extern const std::array<std::array<std::array<PlayCall, 3>, 2>, 2> kPuntCalls;

// Fills the side's offensive game plan from a loaded 52,000-byte book and
// ogamepln.gpk. The plan starts empty (10117); on any failure (a plan or
// style byte out of range, the file missing or short, a malformed book) it
// stays empty, the reason goes to the log and the result is false.
bool BuildOffenseGamePlan(int side, std::span<const uint8_t> book);
// Fills the side's defensePlanSource and defenseGamePlan from dgamepln.gpk;
// on failure both stay empty (zeros, 255s) with a message; false.
bool BuildDefenseGamePlan(int side);

// The side's offensive call list for a situation (0-55; above 55 asks for
// the field-goal list). Kicking lists replace the first calls on 4th down,
// at a try after a touchdown and at a kick-off.
void FillOffenseCallList(int side, int situation, const SnapSituation& snap);
// The side's defensive call list against the offence's formation; the other
// side is the offence, whose set chooses the list against a punt.
void FillDefenseCallList(int side, int offenseFormation, int situation, bool kickoffPending);
// Fills the defending side's call list and takes a call from it as the
// side's current formation, set and play.
void PickCpuDefensePlay(int side, int situation, bool kickoffPending);

}  // namespace hm
