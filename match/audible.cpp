/*
 * Turns an audible call into a play id and installs it for the side with the ball. AudiblePlay
 * picks the play: kind 0 reads the table by the offence's formation and the low bits of its set
 * word, and kinds 1 and 2 each give one fixed play. CallAudible then reads the play's header,
 * adjusts the routes, reloads the snap scripts, orders the receivers against the defence's current
 * play, and picks the offence's players again. If the header cannot be read, it stops before any
 * of this state changes.
 */
#include "match/audible.h"

#include <string>

#include "framework/log.h"
#include "match/game_statistics.h"
#include "match/match_screen.h"
#include "match/match_state.h"
#include "playbook/depth_chart.h"
#include "playbook/offense_setup.h"
#include "playbook/play_setup.h"

namespace hm {

namespace {

// Formations above 10 give -1. Row 11 is only reached when a set column runs on from row 10: for
// example, formation 10 with set column 12 gives entry 122, which is row 11, column 1.
constexpr int kLastAudibleFormation = 10;
// Only the low four bits of the set word choose the column, so the column is 0-15. For example,
// set word 0x13 gives column 3; with formation 4 that is entry 47, which holds play 1.
constexpr int kSetColumnMask = 0xF;

}  // namespace

// clang-format off
const std::array<uint8_t, 12 * kAudibleColumns> kAudiblePlays = {
    2,  2,  2,  2,  2,  0, 0, 0, 0, 0, 0,
    2,  34, 34, 2,  34, 0, 0, 0, 0, 0, 0,
    23, 23, 23, 34, 34, 0, 0, 0, 0, 0, 0,
    23, 23, 34, 34, 34, 0, 0, 0, 0, 0, 0,
    24, 24, 24, 1,  50, 0, 0, 0, 0, 0, 0,
    24, 24, 50, 1,  50, 0, 0, 0, 0, 0, 0,
    24, 24, 24, 1,  1,  0, 0, 0, 0, 0, 0,
    24, 24, 34, 1,  34, 0, 0, 0, 0, 0, 0,
    34, 34, 34, 34, 34, 0, 0, 0, 0, 0, 0,
    34, 34, 34, 34, 34, 0, 0, 0, 0, 0, 0,
    1,  1,  1,  1,  1,  0, 0, 0, 0, 0, 0,
    1,  1,  1,  1,  1,  0, 0, 0, 0, 0, 0,
};
// clang-format on

int AudiblePlay(int kind, int formation, int setWord) {
  if (formation < 0 || formation > kLastAudibleFormation) return -1;
  switch (kind) {
    case 0: {
      // Columns 11-15 run on into the next row, as the flat table reads.
      const int entry = formation * kAudibleColumns + (setWord & kSetColumnMask);
      return kAudiblePlays[static_cast<size_t>(entry)];
    }
    case 1: return kAudiblePlayKind1;
    case 2: return kAudiblePlayKind2;
    default: return -1;
  }
}

void CallAudible(int kind) {
  const MatchState& m = Match().state;
  PlaybookState& books = Playbooks();
  // The low bit of the possession side selects the offence's playbook, and the other entry is the
  // defence.
  const int o = m.possessionSide & 1;
  TeamPlaybook& offense = books.sides[static_cast<size_t>(o)];
  const TeamPlaybook& defense = books.sides[static_cast<size_t>(1 - o)];
  const int formation = offense.currentFormation, setWord = offense.currentSet;
  const int play = AudiblePlay(kind, formation, setWord);
  // -1 (a formation past 10, or a kind outside 0-2) returns before anything is touched.
  if (play < 0) return;
  // The header first: a play the tables lack leaves the snap as it was.
  if (!LoadPlayHeader(play, 0)) {
    LogWarning("audible: no play " + std::to_string(play) + " in formation " + std::to_string(formation));
    return;
  }
  // The play is stored only after its header has loaded.
  offense.currentPlay = static_cast<int16_t>(play);
  AdjustReceiverRoutes(0, formation, setWord, play);
  LoadSnapScripts();
  SelectReceiverOrder(formation, setWord, play, defense.currentPlay);
  PlaySideState& marks = books.sideState[static_cast<size_t>(o)];
  // The marks are cleared before PickOffensePlayers, so the new lineup is picked without the old
  // snap's marks.
  marks.onFieldMarks.fill(0);
  GameStatsTables& g = GameStats();
  g.offenseLineup = PickOffensePlayers(formation, g.teams[static_cast<size_t>(o)], offense, marks);
}

}  // namespace hm
