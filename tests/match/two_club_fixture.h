// Two clubs ready for a snap: the generated playbooks and game plans in a
// fresh game root, clubs 4 (visitors) and 9 (home) with rosters of their
// own and the computer's depth charts, the visitors with the ball at their
// 35, first and ten.
#pragma once

#include <memory>

#include "field/on_field.h"
#include "league/player_ratings.h"
#include "match/game_core.h"
#include "match/game_statistics.h"
#include "match/match_screen.h"
#include "match/match_state.h"
#include "playbook/depth_chart.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"
#include "tests/league/roster_fixture.h"
#include "tests/playbook/playbook_fixture.h"

namespace hm {

class TwoClubTest : public PlaybookTest {
 protected:
  void SetUp() override {
    PlaybookTest::SetUp();
    WriteGameData();
    Match().Reset();
    Field().Reset();
    GameStats().Reset();
    PlaybookState& st = Playbooks();
    st.sides[0].clubIndex = 4;
    st.sides[1].clubIndex = 9;
    for (int side = 0; side < 2; ++side) {
      TeamRecord& team = GameStats().teams[static_cast<size_t>(side)];
      GenerateRoster(team, 300u + static_cast<uint32_t>(side), kRoster53);
      ComputeCompositeRatings(team);
    }
    MatchState& m = Match().state;
    m.quarter = 1;
    m.quarterLength = 15;
    m.minutesLeft = 10;
    m.down = 1;
    m.yardsToGo = 10;
    m.yardLine = 35;
    m.possessionSide = 0;
    m.userSide = 0;
    m.playClock = 40;
    PreparePlayLists(0);
    for (int side = 0; side < 2; ++side) {
      TeamPlaybook& s = st.sides[static_cast<size_t>(side)];
      BuildComputerDepthChart(s, GameStats().teams[static_cast<size_t>(side)]);
      s.timeOutsLeft = 3;
    }
  }
  void TearDown() override {
    Match().Reset();
    Field().Reset();
    GameStats().Reset();
    PlaybookTest::TearDown();
  }
};

// The same with a game core on a match screen, the computer playing both
// sides.
class TwoClubCoreTest : public TwoClubTest {
 protected:
  void SetUp() override {
    TwoClubTest::SetUp();
    Match().options[kOptionCpuControl] = 2;
    core_ = std::make_unique<GameCore>(screen_, nullptr);
    core_->ApplyCpuControl();
  }
  void TearDown() override {
    core_.reset();
    TwoClubTest::TearDown();
  }

  MatchScreen screen_;
  std::unique_ptr<GameCore> core_;
};

}  // namespace hm
