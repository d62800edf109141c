// The side block: everything one side of a game keeps about its plays, play
// menus, game plans and depth charts. Two live in the game state (side 0 the
// visiting club, side 1 the home club); the user's club's block is saved whole
// as the league's .PBK file, so this layout is that file's format.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/bytes.h"

namespace hm {

// End markers and special values of the play tables and lists.
inline constexpr int16_t kPlayListEnd = 10101;     // play lists, the defensive assignment table
inline constexpr int16_t kMenuEnd = 10114;         // set and play menus, a book's play list
inline constexpr int16_t kCategoryEnd = 10115;     // one category list of an offensive book
inline constexpr int16_t kEmptyCall = 10117;       // an empty or used call
inline constexpr int16_t kAssignmentEnd = 3598;    // a defensive list, a header; "none" in route words
inline constexpr int16_t kOffenseTableEnd = 12345;  // the offensive play table
inline constexpr uint8_t kScriptEnd = 126;         // '~' ends a play script
inline constexpr uint8_t kScriptTableEnd = 127;    // ends a script table
inline constexpr uint8_t kNoneByte = 255;          // none in byte lists
inline constexpr uint8_t kEmptyDepthSlot = 222;
inline constexpr int16_t kNoCoverTarget = 99;

// One call: formation, set, play.
struct PlayCall {
  le16s formation;
  le16s set;
  le16s play;

  bool IsEmpty() const { return formation == kEmptyCall; }
  void Clear() { formation = set = play = kEmptyCall; }
};
static_assert(sizeof(PlayCall) == 6 && alignof(PlayCall) == 1);

inline constexpr int kOffensiveSituations = 56;
inline constexpr int kDefensiveSituations = 35;
inline constexpr int kCallsPerSituation = 12;
inline constexpr int kOffenseDepthFormations = 11;
inline constexpr int kDefenseDepthFormations = 10;
inline constexpr int kSpecialUnits = 6;
inline constexpr int kSlotsPerUnit = 11;

struct TeamPlaybook {
  Bytes<2> reserved0;
  Bytes<30> teamName;
  u8 clubIndex{};
  u8 commentaryFlag{};
  u8 reserved22{};
  le16s score;
  le16s quarterPoints[4];
  le16s overtimePoints;
  le16s timeOutsLeft;
  Bytes<2> reserved31;
  le16s currentSet;
  le16s currentPlay;
  le16s currentFormation;
  Bytes<3> reserved39;
  // A run-time address in the layout; the file keeps zero here and the
  // address lives in PlaySideState.
  Bytes<4> activePlayList;
  le16s setMenu[50];
  le16s setMenuIndex;
  le16s playMenu[250];
  le16s playMenuIndex;
  le16s offenseJerseys[kOffenseDepthFormations][kSlotsPerUnit];
  le16s defenseJerseys[kDefenseDepthFormations][kSlotsPerUnit];
  le16s specialJerseys[kSpecialUnits][kSlotsPerUnit];
  le16s offenseDepth[kOffenseDepthFormations][kSlotsPerUnit];
  le16s defenseDepth[kDefenseDepthFormations][kSlotsPerUnit];
  le16s specialDepth[kSpecialUnits][kSlotsPerUnit];
  // The offensive book's play list: calls as words, ended by 10101. The area
  // runs to the defensive book (28,000 bytes).
  le16s offensePlayList[14000];
  le16s defenseBook[925];
  Bytes<150> reserved7BDA;
  PlayCall offenseGamePlan[kOffensiveSituations][kCallsPerSituation];
  PlayCall offenseCallList[kCallsPerSituation];
  PlayCall defenseCallList[kCallsPerSituation];
  le16s defensePlanSource[kDefensiveSituations][20];
  le16s defenseGamePlan[kDefensiveSituations][kCallsPerSituation];
  Bytes<1690> reserved9580;
  u8 offensePlanIndex{};
  u8 defensePlanIndex{};
  u8 offenseStyle{};
  u8 defenseStyle{};
  Bytes<4> activeCallList;  // run-time address in the layout; zero in the file
  le16s planPage;
  u8 groupDepth[15][10]{};
  // The on-field marks used to sit over the punters' row of groupDepth and
  // these bytes; they live in PlaySideState now, so saving a block never
  // stores them and a snap never overwrites the punters' depth.
  Bytes<70> reserved9CBA;

  PlayCall CurrentCall() const {
    PlayCall c;
    c.formation = currentFormation;
    c.set = currentSet;
    c.play = currentPlay;
    return c;
  }
  void SetCurrentCall(const PlayCall& c) {
    currentFormation = c.formation;
    currentSet = c.set;
    currentPlay = c.play;
  }
};
static_assert(sizeof(TeamPlaybook) == 40192 && alignof(TeamPlaybook) == 1);
static_assert(offsetof(TeamPlaybook, teamName) == 0x0002);
static_assert(offsetof(TeamPlaybook, clubIndex) == 0x0020);
static_assert(offsetof(TeamPlaybook, score) == 0x0023);
static_assert(offsetof(TeamPlaybook, quarterPoints) == 0x0025);
static_assert(offsetof(TeamPlaybook, overtimePoints) == 0x002D);
static_assert(offsetof(TeamPlaybook, timeOutsLeft) == 0x002F);
static_assert(offsetof(TeamPlaybook, currentSet) == 0x0033);
static_assert(offsetof(TeamPlaybook, currentPlay) == 0x0035);
static_assert(offsetof(TeamPlaybook, currentFormation) == 0x0037);
static_assert(offsetof(TeamPlaybook, activePlayList) == 0x003C);
static_assert(offsetof(TeamPlaybook, setMenu) == 0x0040);
static_assert(offsetof(TeamPlaybook, setMenuIndex) == 0x00A4);
static_assert(offsetof(TeamPlaybook, playMenu) == 0x00A6);
static_assert(offsetof(TeamPlaybook, playMenuIndex) == 0x029A);
static_assert(offsetof(TeamPlaybook, offenseJerseys) == 0x029C);
static_assert(offsetof(TeamPlaybook, defenseJerseys) == 0x038E);
static_assert(offsetof(TeamPlaybook, specialJerseys) == 0x046A);
static_assert(offsetof(TeamPlaybook, offenseDepth) == 0x04EE);
static_assert(offsetof(TeamPlaybook, defenseDepth) == 0x05E0);
static_assert(offsetof(TeamPlaybook, specialDepth) == 0x06BC);
static_assert(offsetof(TeamPlaybook, offensePlayList) == 0x0740);
static_assert(offsetof(TeamPlaybook, defenseBook) == 0x74A0);
static_assert(offsetof(TeamPlaybook, offenseGamePlan) == 0x7C70);
static_assert(offsetof(TeamPlaybook, offenseCallList) == 0x8C30);
static_assert(offsetof(TeamPlaybook, defenseCallList) == 0x8C78);
static_assert(offsetof(TeamPlaybook, defensePlanSource) == 0x8CC0);
static_assert(offsetof(TeamPlaybook, defenseGamePlan) == 0x9238);
static_assert(offsetof(TeamPlaybook, offensePlanIndex) == 0x9C1A);
static_assert(offsetof(TeamPlaybook, defensePlanIndex) == 0x9C1B);
static_assert(offsetof(TeamPlaybook, offenseStyle) == 0x9C1C);
static_assert(offsetof(TeamPlaybook, defenseStyle) == 0x9C1D);
static_assert(offsetof(TeamPlaybook, activeCallList) == 0x9C1E);
static_assert(offsetof(TeamPlaybook, planPage) == 0x9C22);
static_assert(offsetof(TeamPlaybook, groupDepth) == 0x9C24);
static_assert(offsetof(TeamPlaybook, reserved9CBA) == 0x9CBA);

// Depth-chart formation names, by unit.
extern const std::array<const char*, kOffenseDepthFormations> kOffenseDepthFormationNames;
extern const std::array<const char*, kDefenseDepthFormations> kDefenseDepthFormationNames;
extern const std::array<const char*, kSpecialUnits> kSpecialUnitNames;

// A club's default offensive plan and style and defensive plan and style.
struct ClubDefaultStyles {
  uint8_t offensePlan;
  uint8_t offenseStyle;
  uint8_t defensePlan;
  uint8_t defenseStyle;
};
extern const std::array<ClubDefaultStyles, 30> kClubDefaultStyles;

// Sets the block's four style bytes from the club in its clubIndex. A club
// index outside 0..29 leaves them as they are and returns false.
bool ApplyClubDefaultStyles(TeamPlaybook& side);

}  // namespace hm
