// The offence's audible: the play it calls by formation and set, and what
// calling it does to the snap already set up.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "league/player_ratings.h"
#include "match/audible.h"
#include "match/game_statistics.h"
#include "match/match_state.h"
#include "playbook/depth_chart.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"
#include "playbook/snap_setup.h"
#include "tests/match/two_club_fixture.h"

namespace hm {
namespace {

TEST(AudiblePlayTest, ThePlayByKindFormationAndSet) {
  struct Case {
    int kind, formation, setWord, play;
  };
  const Case cases[] = {
      {0, 4, 3, 1},      // formation 4, column 3
      {0, 2, 6, 0},      // columns 5-10 hold nothing
      {0, 2, 13, 34},    // column 13 reads row 3, column 2
      {0, 0, 0x20, 2},   // only the set word's low four bits pick the column
      {1, 5, 0, 126},
      {2, 9, 4, 135},
      {0, 11, 0, -1},    // kick formations have no audible
      {1, 11, 0, -1},
      {3, 4, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AudiblePlay(c.kind, c.formation, c.setWord), c.play)
        << "kind " << c.kind << " formation " << c.formation << " set " << c.setWord;
  }
}

class CallAudibleTest : public TwoClubTest {
 protected:
  // The offence set up for a call, against the first defensive call.
  static void SetUpCall(int formation, int setWord, int play) {
    TeamPlaybook& o = Playbooks().sides[0];
    o.currentFormation = static_cast<int16_t>(formation);
    o.currentSet = static_cast<int16_t>(setWord);
    o.currentPlay = static_cast<int16_t>(play);
    const PlayCall d = kDefaultDefenseCalls[0];
    TeamPlaybook& def = Playbooks().sides[1];
    def.currentFormation = d.formation;
    def.currentSet = d.set;
    def.currentPlay = d.play;
    ASSERT_TRUE(SetUpSnap(0));
    GameStats().offenseLineup.fill(kNoLineupSlot);
  }
};

TEST_F(CallAudibleTest, AnAudibleReloadsTheSnapForTheNewPlay) {
  // A run of formation 2 with set word 13: the audible calls play 34.
  SetUpCall(2, 13, 9);
  const auto scriptsBefore = Playbooks().offense;
  CallAudible(0);
  EXPECT_EQ(Playbooks().sides[0].currentPlay, 34);
  EXPECT_EQ(Playbooks().sides[0].currentFormation, 2);
  bool scriptChanged = false;
  for (size_t slot = 0; slot < kPlayerSlots; ++slot) {
    scriptChanged = scriptChanged || std::memcmp(&scriptsBefore[slot].script, &Playbooks().offense[slot].script,
                                                 sizeof(scriptsBefore[slot].script)) != 0;
  }
  EXPECT_TRUE(scriptChanged);
  // The offence is picked again: eleven players, none twice.
  std::array<int, kRosterSlots> seen{};
  for (uint8_t slot : GameStats().offenseLineup) {
    ASSERT_NE(slot, kNoLineupSlot);
    EXPECT_EQ(++seen[slot], 1);
  }
}

TEST_F(CallAudibleTest, KickFormationsAndMissingPlaysKeepTheSnap) {
  SetUpCall(11, 62, 484);
  const auto before = Playbooks().offense;
  for (int kind = 0; kind < 3; ++kind) CallAudible(kind);
  EXPECT_EQ(Playbooks().sides[0].currentPlay, 484);
  EXPECT_EQ(std::memcmp(before.data(), Playbooks().offense.data(), sizeof(before)), 0);
  EXPECT_EQ(GameStats().offenseLineup[0], kNoLineupSlot);
}

}  // namespace
}  // namespace hm
