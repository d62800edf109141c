// The coin toss through the real application on the headless host: an
// exhibition set up from the start menu, PLAY on the pre-game skybox, the
// user's call, the spin, the choices and the way on to the match; and with
// the computer playing both sides, the toss running to its end alone.
#include <gtest/gtest.h>

#include <string>

#include "league/league_tables.h"
#include "match/coin_toss_screen.h"
#include "match/game_options_panel.h"
#include "match/match_registry.h"
#include "match/match_state.h"
#include "match/pre_game_screen.h"
#include "playbook/play_setup.h"
#include "tests/e2e/game_day_flow.h"

namespace hm {
namespace {

namespace go = game_options;
namespace ct = coin_toss;

constexpr int kTossButton = 1;

class CoinTossFlow : public GameDayFlow {
 protected:
  CoinTossFlow() : GameDayFlow("coin_toss") {}
  // The match screen may not be registered in this build: its id still
  // names where the toss led.
  void ExpectNoWarnings() {
    for (const std::string& w : Warnings()) {
      if (w.find("no screen is built for id 47") == std::string::npos) ADD_FAILURE() << w;
    }
  }
  // From the start menu through the exhibition set-up (its options box at
  // its place, `cpuClicks` left clicks on CPU CONTROL first) to PLAY on
  // the pre-game screen.
  void PlayAnExhibition(int cpuClicks) {
    OpenExhibition();
    const HotArea& cpu = go::kHotAreas[kLineCpuControl];
    for (int k = 0; k < cpuClicks; ++k) {
      Click(go::kExhibitionX + cpu.x + cpu.width / 2, go::kExhibitionY + cpu.y + cpu.height / 2, kTossButton);
      Wait(2);
    }
    const HotArea& exit = go::kHotAreas[go::kExitArea];
    Click(go::kExhibitionX + exit.x + exit.width / 2, go::kExhibitionY + exit.y + exit.height / 2);
    Wait(20);
    Check([] { EXPECT_EQ(CurrentId(), screen_id::kPreGame); });
    ClickArea(skybox::kHotAreas[skybox::kPlayArea]);
    Wait(10);
  }
};

TEST_F(CoinTossFlow, TheUserCallsAndChooses) {
  PlayAnExhibition(0);
  // The coin lands on the face the new game drew; the winner is highlighted
  // and its choices offered (the user's on the left, or the user's goals
  // after the computer took the ball).
  CallHeadsAndWatchTheSpin("");
  // The top left line: RECEIVE for a user who won, the north goal for one
  // who lost (the home winner's RECEIVE stands in the right column).
  ClickArea(ct::kHotAreas[1]);
  Wait(10);
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kMatch);
    const MatchState& m = Match().state;
    EXPECT_EQ(m.openingKickingSide, m.possessionSide) << "the side kicking off is kept for the second half";
    if (m.tossFace == ct::kHeads) {
      EXPECT_EQ(m.possessionSide, 1) << "the user received: the home side kicks";
    } else {
      EXPECT_EQ(m.possessionSide, 0) << "the computer received";
      EXPECT_EQ(m.goalFlip, 0) << "the user took the north goal";
    }
  });
  Run();
  ExpectNoWarnings();
}

// HEADS tapped, the move that brought the pointer there, the press and the
// release all between two frames: the call is made.
TEST_F(CoinTossFlow, ATapOnHeadsCalls) {
  PlayAnExhibition(0);
  const HotArea& heads = ct::kHotAreas[1];
  Tap(heads.x + heads.width / 2, heads.y + heads.height / 2);
  Wait(30);
  ExpectSpinningOnHeads();
  Run();
  ExpectNoWarnings();
}

// With the computer on both sides nobody clicks: the toss goes from the
// computer's call to the match, the winner receiving.
TEST_F(CoinTossFlow, TheComputerTossesForBothSides) {
  PlayAnExhibition(1);  // HOME steps back to BOTH
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kCoinToss);
    EXPECT_EQ(Match().options[kOptionCpuControl], 2);
    EXPECT_EQ(Match().options[kOptionPlayCalling], 0) << "BOTH calls the plays automatically";
  });
  Capture("both_spinning");
  Wait(120);
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kMatch);
    EXPECT_EQ(Match().state.openingKickingSide, Match().state.possessionSide);
  });
  Run();
  ExpectNoWarnings();
}

}  // namespace
}  // namespace hm
