/*
 * Rolls and applies injuries after a play. RollInjury goes on only when a draw below 210 comes out
 * under 6. It reads the medical staff, which is read only in a league game involving the user's
 * club, and picks a play slot. It maps that slot through the snap's line-up to a roster player,
 * then draws a kind from the player's position-group row and a severity from the trainer count.
 * ApplyInjury turns kind and severity into weeks out and keeps the three injury slots longest
 * first. It also raises the rating penalties and sets health from penalties against ratings. Every
 * draw comes from GameRand, so a seeded game repeats its injuries.
 */
#include "match/injuries.h"

#include <algorithm>
#include <memory>
#include <string>

#include "field/play_stats.h"
#include "framework/log.h"
#include "framework/random.h"
#include "league/front_office_staff_data.h"
#include "league/league_tables.h"
#include "match/game_statistics.h"
#include "match/match_state.h"
#include "playbook/play_setup.h"

namespace hm {

namespace {

// The index of the orthopedist among the administrators' posts.
constexpr int kOrthopedistPost = 3;
// RollSeverity clamps any trainer count above 5 to the last row.
constexpr int kSeverityRows = 6;  // 0 to 5 trainers

// Cumulative percentages of the kinds, by table row; the row of a position
// group is kKindRowOfGroup.
constexpr uint8_t kKindPercent[10][kInjuryKinds] = {
    {12, 14, 26, 30, 50, 53, 56, 63, 65, 67, 68, 70, 72, 75, 76, 78, 79, 82, 84, 85, 95, 100},  // QB
    {6, 12, 15, 40, 50, 52, 56, 62, 64, 67, 69, 77, 80, 81, 82, 83, 84, 85, 89, 91, 97, 100},  // HB FB
    {6, 9, 15, 27, 49, 50, 54, 62, 65, 67, 69, 75, 81, 82, 83, 85, 87, 89, 93, 94, 98, 100},   // TE
    {7, 9, 11, 25, 45, 47, 51, 56, 59, 62, 65, 75, 80, 81, 82, 83, 85, 88, 90, 95, 98, 100},   // WR
    {2, 8, 14, 30, 50, 51, 57, 64, 68, 72, 76, 79, 84, 85, 86, 87, 88, 90, 94, 96, 98, 100},   // OL
    {15, 23, 27, 35, 50, 52, 56, 64, 70, 73, 76, 78, 84, 85, 86, 87, 88, 89, 94, 96, 98, 100},  // DT DE
    {7, 14, 21, 41, 50, 52, 57, 62, 66, 71, 74, 78, 83, 84, 85, 86, 87, 88, 92, 94, 96, 100},  // ILB OLB
    {9, 13, 17, 31, 45, 46, 50, 58, 61, 67, 70, 75, 80, 81, 82, 83, 84, 85, 89, 91, 97, 100},  // FS SS
    {5, 10, 15, 25, 40, 41, 47, 55, 58, 62, 67, 75, 78, 79, 80, 81, 82, 84, 88, 90, 96, 100},  // CB
    {11, 29, 40, 51, 62, 64, 71, 76, 78, 80, 82, 85, 88, 89, 90, 91, 93, 94, 96, 97, 99, 100},  // K P
};
// Several position groups share a row; for example, groups 1 and 2 both use row 1.
constexpr uint8_t kKindRowOfGroup[kPositionGroups] = {0, 1, 1, 2, 3, 4, 5, 5, 6, 6, 7, 7, 8, 9, 9};

// How hard each kind hits each column.
constexpr uint8_t kInjuryValues[kInjuryKinds][kInjuryColumns] = {
    {0, 0, 0, 0, 4, 9, 15, 2, 9, 15, 7, 9, 12, 0, 0},
    {3, 15, 15, 15, 15, 9, 0, 9, 12, 4, 0, 15, 9, 12, 11},
    {4, 0, 0, 0, 3, 9, 5, 2, 9, 18, 12, 6, 8, 0, 0},
    {2, 10, 10, 9, 10, 2, 0, 10, 6, 2, 0, 5, 5, 10, 9},
    {5, 5, 7, 7, 12, 11, 2, 12, 10, 8, 8, 10, 10, 8, 8},
    {2, 0, 2, 0, 6, 10, 18, 8, 10, 18, 12, 8, 12, 0, 0},
    {2, 18, 12, 13, 18, 6, 0, 12, 10, 6, 4, 12, 12, 18, 12},
    {5, 30, 18, 18, 20, 13, 0, 13, 18, 6, 4, 18, 18, 18, 15},
    {18, 6, 8, 8, 12, 15, 5, 10, 20, 12, 11, 18, 18, 10, 18},
    {8, 6, 10, 12, 30, 40, 4, 9, 12, 12, 8, 15, 12, 10, 10},
    {3, 13, 12, 11, 10, 9, 0, 10, 9, 6, 4, 15, 8, 10, 8},
    {12, 40, 30, 30, 40, 18, 4, 30, 30, 10, 10, 30, 30, 40, 40},
    {10, 30, 40, 30, 40, 18, 6, 40, 30, 10, 10, 30, 40, 40, 40},
    {2, 0, 0, 0, 4, 10, 20, 4, 6, 40, 12, 8, 10, 0, 0},
    {10, 4, 6, 8, 18, 40, 40, 30, 30, 40, 40, 18, 25, 4, 4},
    {18, 6, 8, 8, 30, 40, 30, 8, 30, 18, 30, 40, 35, 8, 8},
    {18, 40, 40, 40, 40, 40, 2, 40, 40, 12, 10, 40, 40, 40, 40},
    {18, 12, 30, 40, 30, 30, 12, 30, 30, 12, 12, 12, 18, 25, 18},
    {18, 40, 40, 40, 40, 30, 2, 40, 40, 18, 13, 40, 40, 40, 40},
    {10, 40, 40, 40, 40, 40, 4, 40, 40, 12, 18, 40, 40, 40, 40},
    {5, 2, 12, 10, 12, 10, 18, 18, 12, 40, 8, 6, 8, 40, 8},
    {18, 12, 15, 10, 40, 40, 40, 40, 40, 40, 40, 40, 40, 30, 30},
};

// Each column's rating and penalty byte, as record offsets.
struct Column {
  // Offsets within the player record; RatingAt and PenaltyAt subtract the array bases below to
  // index the arrays.
  uint8_t ratingOffset;
  uint8_t penaltyOffset;
};
// Fifteen columns, each pairing a rating with the penalty byte that reduces it.
constexpr Column kColumns[kInjuryColumns] = {
    {61, 98}, {60, 91}, {68, 92}, {59, 93}, {63, 99},  {66, 103}, {62, 100}, {72, 106},
    {71, 107}, {64, 104}, {69, 96}, {65, 101}, {73, 102}, {70, 105}, {67, 97},
};
// With these bases, column 0's offsets 61 and 98 become ratings[4] and reduction[7].
constexpr int kRatingsOffset = 57;
constexpr int kReductionOffset = 91;

uint8_t& RatingAt(PlayerRecord& p, int offset) { return p.ratings[offset - kRatingsOffset]; }
uint8_t& PenaltyAt(PlayerRecord& p, int offset) { return p.reduction[offset - kReductionOffset]; }

// A column's hit for a severity: the value raised or lowered by severity
// percent, kept to a byte.
int Hit(int value, int severity) { return (value + value * severity / 100) & 0xFF; }

int KindDivisor(int kind, int divisor) {
  // These match InjuryRecoveryClass's groups: kinds 0-4 and 20 divide by 20, and kinds 5-12 by 14.
  // Only the longer kinds use the orthopedist's divisor.
  if (kind <= 4 || kind == 20) return 20;
  if (kind <= 12) return 14;
  return divisor;
}

// Returns the first kind whose cumulative percent is above the roll. In the QB row a roll of 13
// gives kind 1, since 14 > 13. Every row ends at 100 and the roll is below 100, so the loop
// returns before the fallback.
int RollKind(int group) {
  const uint8_t* row = kKindPercent[kKindRowOfGroup[group]];
  int x = GameRand().Below(100);
  for (int k = 0; k < kInjuryKinds; ++k) {
    if (row[k] > x) return k;
  }
  return kInjuryKinds - 1;
}

}  // namespace

// The names are in kind order, matching the indices used by the tables.
const std::array<const char*, kInjuryKinds> kInjuryKindNames = {
    "BRUISED HAND ",  "BRUISED FOOT",       "BRUISED ELBOW",      "BRUISED THIGH",
    "BRUISED RIBS",   "SPRAINED WRIST",     "SPRAINED ANKLE",     "SPRAINED KNEE",
    "SPRAINED BACK",  "SPRAINED NECK",      "PULLED CALF",        "PULLED HAMSTRING",
    "PULLED GROIN",   "BROKEN FINGER",      "BROKEN ARM",         "BROKEN COLLARBONE",
    "BROKEN LEG",     "BROKEN RIBS",        "TORN KNEE LIGAMENTS", "TORN ACHILIES TENDON",
    "CONCUSSION",     "SEPARATED SHOULDER",
};

const char* InjuryRecoveryClass(int kind) {
  // An out-of-range kind gives an empty string.
  if (kind < 0 || kind >= kInjuryKinds) return "";
  if (kind <= 4 || kind == 20) return "5 TO 10 DAYS";
  if (kind <= 12) return "2 TO 3 WEEKS";
  if (kind <= 17) return "3 TO 7 WEEKS";
  return "2 MONTHS TO 1 YEAR";
}

int OrthopedistDivisor(const StaffRecord& orthopedist) {
  // An unemployed orthopedist gives 2. An employed one with rating 50 gives 300/10 + 2 = 32. A
  // larger divisor means fewer weeks for kinds 13 and up.
  if (orthopedist.employed != 1) return 2;
  return orthopedist.rating1 * 6 / 10 + 2;
}

MedicalStaff GameMedicalStaff() {
  MedicalStaff staff;
  const LeagueHeader& header = g_league.block.header;
  // Exhibitions and games without the user's club keep the default staff and read no files.
  if (header.league_kind == 0) return staff;
  const auto& sides = Playbooks().sides;
  if (sides[0].clubIndex != header.user_club && sides[1].clubIndex != header.user_club) {
    return staff;
  }
  auto office = std::make_unique<FrontOfficeStaffData>();
  std::string error;
  int trainers = office->ReadTrainerCount(&error);
  // Each read that fails is logged and leaves only its own field at the default.
  if (trainers < 0) {
    LogWarning("injuries: the trainers could not be read (" + error + "); 3 are counted");
  } else {
    staff.trainers = trainers;
  }
  if (!office->LoadAdministrators(&error)) {
    LogWarning("injuries: the orthopedist could not be read (" + error + ")");
  } else {
    staff.divisor = OrthopedistDivisor(office->administrators.posts[kOrthopedistPost]);
  }
  return staff;
}

int RollSeverity(int trainers) {
  struct Row {
    int modulus;
    int offset;
  };
  // Severity ranges by trainer count: 10 to 199 with none, -10 to 99 with one, down to -90 to 39
  // with five. More trainers give milder injuries, since a negative severity shrinks each hit.
  static constexpr Row kRows[kSeverityRows] = {{190, 10}, {110, -10}, {115, -30},
                                               {120, -50}, {125, -70}, {130, -90}};
  const Row& row = kRows[std::clamp(trainers, 0, kSeverityRows - 1)];
  return GameRand().Below(row.modulus) + row.offset;
}

int InjuryWeeksFor(int kind, int severity, int divisor) {
  if (kind < 0 || kind >= kInjuryKinds) return 1;
  // The weeks out are the largest hit over the 15 columns divided by the kind's divisor, at least
  // 1 and at most kMaxInjuryWeeks. For example, kind 7 at severity 50 has a largest value of 30,
  // so the hit is 30 + 15 = 45, and 45/14 gives 3 weeks.
  const int by = std::max(KindDivisor(kind, divisor), 1);
  int weeks = 1;
  for (uint8_t value : kInjuryValues[kind]) weeks = std::max(weeks, Hit(value, severity) / by);
  return std::min(weeks, kMaxInjuryWeeks);
}

bool ApplyInjury(PlayerRecord& player, int kind, int severity, int divisor) {
  if (kind < 0 || kind >= kInjuryKinds) return false;
  const int weeks = InjuryWeeksFor(kind, severity, divisor);

  // The three injuries stay in order of weeks, longest first.
  int place = 0;
  while (place < kInjurySlots && weeks <= player.InjuryWeeks(place)) ++place;
  if (place == kInjurySlots) return false;
  // The later injuries shift down one slot, and the last one falls off.
  for (int s = kInjurySlots - 1; s > place; --s) {
    player.SetInjury(s, player.InjuryKind(s - 1), player.InjuryWeeks(s - 1));
  }
  player.SetInjury(place, kind, weeks);

  int penalties = 0;
  int ratings = 0;
  for (int c = 0; c < kInjuryColumns; ++c) {
    const int rating = RatingAt(player, kColumns[c].ratingOffset);
    uint8_t& penalty = PenaltyAt(player, kColumns[c].penaltyOffset);
    // A zero rating takes no penalty, which also avoids taking a remainder by zero. A penalty is
    // raised only when the new hit is larger, so this never lowers one.
    const int p = rating == 0 ? 0 : Hit(kInjuryValues[kind][c], severity) % rating;
    if (p > penalty) penalty = static_cast<uint8_t>(p);
    penalties += penalty;
    ratings += rating;
  }
  // For example, ratings totalling 600 with penalties of 60 give health 100 - 10 = 90. Penalties
  // at or above the ratings give 0.
  player.health = static_cast<uint8_t>(penalties < ratings ? 100 - penalties * 100 / ratings : 0);
  return true;
}

bool RollInjury() {
  if (GameRand().Below(210) >= 6) return false;
  const MedicalStaff staff = GameMedicalStaff();

  GameStatsTables& t = GameStats();
  const PlayStats& ps = CurrentPlayStats();
  const int o = Match().state.possessionSide & 1;
  const int d = 1 - o;
  // Rolls 0-10 pick offence play slots, 11-20 defence slots 0-9, 21-22 the ball carrier, 23
  // offence slot 5, and 24 the tackler on defence.
  const int roll = GameRand().Below(25);
  bool offense = true;
  int playSlot = roll;
  if (roll >= 11 && roll <= 20) {
    offense = false;
    playSlot = roll - 11;
  } else if (roll == 21 || roll == 22) {
    playSlot = ps.carrierSlot;
  } else if (roll == 23) {
    playSlot = 5;  // the quarterback's slot, whatever the play
  } else if (roll == 24) {
    offense = false;
    playSlot = ps.tacklerSlot;
  }
  // The carrier or tackler slot can fall outside the line-up; then no one is hurt.
  if (playSlot < 0 || playSlot >= kLineupSlots) return false;
  // kNoLineupSlot is above the roster size, so an empty play slot ends the roll here.
  const uint8_t slot = (offense ? t.offenseLineup : t.defenseLineup)[static_cast<size_t>(playSlot)];
  if (slot >= kRosterSlots) return false;
  PlayerRecord& player = t.teams[static_cast<size_t>(offense ? o : d)].players[slot];
  // Kickers, punters and empty slots are never hurt.
  if (player.pos >= 130) return false;

  // The kind and severity are drawn only after a player has been found, so rolls that end early
  // take fewer draws from GameRand.
  const int kind = RollKind(player.Group());
  const int severity = RollSeverity(staff.trainers);
  return ApplyInjury(player, kind, severity, staff.divisor);
}

}  // namespace hm
