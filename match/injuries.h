// Injuries after a play.
//
// After every counted play one roll decides whether a player got hurt. An
// injury has a kind, a number of weeks, and lowers the player's ratings
// through his penalty bytes, from which his health follows. The user's
// medical staff (trainers and the orthopedist) makes injuries shorter and
// milder. Everything is written into the two sides' team records of the
// game, which reach the team file with the game's result.
#pragma once

#include <array>
#include <cstdint>

#include "league/league_records.h"
#include "league/staff_records.h"

namespace hm {

inline constexpr int kInjuryKinds = 22;
inline constexpr int kInjuryColumns = 15;
inline constexpr int kMaxInjuryWeeks = 31;  // what the injury word's five bits hold

// The names the injury report shows, and each kind's recovery class.
extern const std::array<const char*, kInjuryKinds> kInjuryKindNames;
const char* InjuryRecoveryClass(int kind);

struct MedicalStaff {
  int trainers = 3;  // rows above 5 use the row of 5
  int divisor = 2;   // weeks divisor of the serious kinds
};

// The recovery divisor an orthopedist gives: his first rating x 6 / 10 + 2,
// or 2 when the post is vacant.
int OrthopedistDivisor(const StaffRecord& orthopedist);

// The staff that treats this game's injuries: the user's club's, when a
// league is loaded and the club plays in the game, otherwise 3 trainers and
// divisor 2. Staff files that cannot be read leave those defaults, with a
// message.
MedicalStaff GameMedicalStaff();

// The severity roll for a number of trainers (more trainers roll lower).
int RollSeverity(int trainers);

// Steps of one injury: the weeks it lasts (1-31) for a kind, severity and
// divisor of the serious kinds; and the whole injury applied to a player: the
// injury word kept in order of weeks, the penalty bytes and health. False,
// with nothing changed, when the player's three injuries all last longer.
int InjuryWeeksFor(int kind, int severity, int divisor);
bool ApplyInjury(PlayerRecord& player, int kind, int severity, int divisor);

// The roll after a play, from GameRand(): whether anyone got hurt, who, and
// how badly. True when a player's record changed.
bool RollInjury();

}  // namespace hm
