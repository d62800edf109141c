#include <gtest/gtest.h>

#include <vector>

#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"
#include "tests/playbook/playbook_fixture.h"

namespace hm {
namespace {

struct Entry {
  int formation, set, play;
};

class PlayMenuTest : public PlaybookTest {
 protected:
  // Side 0 has the ball and these plays; side 1 defends with these calls.
  void Load(const std::vector<Entry>& offence, const std::vector<Entry>& defence) {
    auto fill = [](le16s* words, const std::vector<Entry>& entries) {
      size_t w = 0;
      for (const Entry& e : entries) {
        words[w++] = static_cast<int16_t>(e.formation);
        words[w++] = static_cast<int16_t>(e.set);
        words[w++] = static_cast<int16_t>(e.play);
      }
      words[w] = kPlayListEnd;
    };
    fill(Playbooks().sides[0].offensePlayList, offence);
    fill(Playbooks().sides[1].defenseBook, defence);
    Playbooks().setup.playbooksLoaded = 1;
    PreparePlayLists(0);
  }
  TeamPlaybook& Side(int s) { return Playbooks().sides[s]; }
  std::vector<int> Menu(const le16s* menu) {
    std::vector<int> out;
    for (int i = 0; i < 250 && menu[i] != kMenuEnd; ++i) out.push_back(menu[i]);
    return out;
  }
};

TEST_F(PlayMenuTest, FormationStepping) {
  Load({{0, 0, 1}, {3, 24, 60}, {11, 60, 484}, {12, 65, 493}, {13, 64, 490}},
       {{1, 0, 4}, {5, 0, 6}, {14, 14, 129}, {15, 9, 120}, {16, 17, 132}});
  struct Case {
    int side, from, step, to;
  };
  const Case cases[] = {
      {0, 11, 1, 13},  // the kick-off formation is skipped
      {0, 13, -1, 11},
      {0, 13, 1, 0},
      {0, 0, 1, 3},    // formations without plays are passed over
      {0, 3, -1, 0},
      {0, 0, -1, 13},
      {0, 12, 1, 12},  // at a kick-off nothing changes
      {1, 5, 1, 14},   // the defence cycles 0-5, 14, 15
      {1, 15, 1, 1},   // 0 has no calls here
      {1, 14, -1, 5},
      {1, 1, -1, 15},
      {1, 16, 1, 16},
  };
  for (const Case& c : cases) {
    Side(c.side).currentFormation = static_cast<int16_t>(c.from);
    StepFormation(c.side, c.step);
    EXPECT_EQ(Side(c.side).currentFormation, c.to) << "side " << c.side << " from " << c.from << " step " << c.step;
  }
  // Stepping rebuilds the menus for the new formation.
  Side(0).currentFormation = 11;
  NextFormation(0);
  EXPECT_EQ(Menu(Side(0).setMenu), std::vector<int>{64});
  EXPECT_EQ(Side(0).currentPlay, 490);
}

TEST_F(PlayMenuTest, AListWithOneFormationStepsNowhere) {
  Load({{2, 24, 60}, {2, 25, 61}}, {});
  PreviousFormation(0);
  EXPECT_EQ(Side(0).currentFormation, 2);
  EXPECT_EQ(Side(0).currentSet, 24);
  // An empty defensive book: empty menus, and stepping them changes nothing.
  Side(1).currentSet = 3;
  Side(1).currentPlay = 44;
  NextSet(1);
  PreviousSet(1);
  EXPECT_EQ(NextPlay(1), 44);
  EXPECT_EQ(Side(1).currentSet, 3);
  EXPECT_EQ(Side(1).setMenu[0], kMenuEnd);
  NextFormation(1);
  EXPECT_EQ(Side(1).currentFormation, 0);
}

TEST_F(PlayMenuTest, SetsAndPlaysStepRoundTheirMenus) {
  Load({{0, 4, 10}, {0, 4, 473}, {0, 4, 11}, {0, 4, 15}, {0, 2048 + 4, 12}, {0, 0, 13}, {0, 100, 14}}, {});
  // Sets by number, the shotgun variant after the plain one; sets 70 and
  // up never enter the menu.
  EXPECT_EQ(Menu(Side(0).setMenu), (std::vector<int>{0, 4, 2048 + 4}));
  EXPECT_EQ(Side(0).currentSet, 0);
  PreviousSet(0);
  EXPECT_EQ(Side(0).currentSet, 2048 + 4);
  NextSet(0);
  EXPECT_EQ(Side(0).currentSet, 0);
  NextSet(0);
  EXPECT_EQ(Side(0).currentSet, 4);
  // Play 473 is never listed.
  EXPECT_EQ(Menu(Side(0).playMenu), (std::vector<int>{10, 11, 15}));
  EXPECT_EQ(PreviousPlay(0), 15);
  EXPECT_EQ(NextPlay(0), 10);
  EXPECT_EQ(NextPlay(0), 11);
}

TEST_F(PlayMenuTest, MenusStopAtTheirRoom) {
  std::vector<Entry> many;
  for (int set = 0; set < 60; ++set) many.push_back({0, set % 50 + (set >= 50 ? 2048 : 0), 60});
  for (int play = 0; play < 300; ++play) many.push_back({0, 0, play});
  Load(many, {});
  EXPECT_EQ(Menu(Side(0).setMenu).size(), static_cast<size_t>(kSetMenuRoom));
  EXPECT_EQ(Side(0).setMenu[kSetMenuRoom], kMenuEnd);
  EXPECT_EQ(BuildPlayMenu(0), kPlayMenuRoom);
  EXPECT_EQ(Side(0).playMenu[kPlayMenuRoom], kMenuEnd);
  // A menu index that a file left out of range starts the menu again.
  Side(0).playMenuIndex = 900;
  EXPECT_EQ(NextPlay(0), Side(0).playMenu[0]);
}

}  // namespace
}  // namespace hm
