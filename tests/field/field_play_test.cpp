// Whole snaps from the play tables: the formation and scripts the snap
// set-up gives, run tick by tick on the field.
#include <gtest/gtest.h>

#include <string>

#include "field/field_random.h"
#include "field/on_field.h"
#include "playbook/game_plan.h"
#include "playbook/play_tables.h"
#include "playbook/snap_setup.h"
#include "tests/field/field_fixture.h"

namespace hm {
namespace {

class FieldPlayTest : public FieldTest {
 protected:
  // Sets up the snap of an offensive call against a defensive one, the
  // offence on side `offenseSide` driving toward +x or -x, and starts every
  // player's script.
  static bool StartSnap(const PlayCall& offense, const PlayCall& defense, uint8_t offenseSide, uint8_t direction) {
    if (!SetUpCall(offense, defense, offenseSide, direction, direction ? 20 * kYard : -20 * kYard, 3 * kYard)) {
      return false;
    }
    SetUpObjectsForSnap();
    PlaceTeamsForDisplay();
    BuildPairRows();
    RefreshAllPairs();
    for (int i = 1; i < kObjectCount; ++i) StartSlotScript(Obj(i));
    return true;
  }
};

TEST_F(FieldPlayTest, ScriptedLegsRunInsideTheFieldAndRepeatExactly) {
  const auto fits = BuiltInPlayTables().offensePlayFits;
  ASSERT_FALSE(fits.empty());
  // A run and a pass of the catalogue, each from both sides and both ends.
  std::vector<PlayFit> picked;
  for (const PlayFit& f : fits) {
    if (f.formation > 10) continue;
    const bool pass = f.play >= 60;
    bool have = false;
    for (const PlayFit& p : picked) have = have || ((p.play >= 60) == pass);
    if (!have) picked.push_back(f);
  }
  ASSERT_EQ(picked.size(), 2u);
  const PlayCall defense = kDefaultDefenseCalls[0];
  for (const PlayFit& f : picked) {
    PlayCall offense;
    offense.formation = f.formation;
    offense.set = f.setWord;
    offense.play = f.play;
    for (uint8_t side : {0, 1}) {
      const std::string who = "play " + std::to_string(f.play) + " side " + std::to_string(side);
      FieldTables first;
      for (int run = 0; run < 2; ++run) {
        SetFieldSeed(4321);
        ASSERT_TRUE(StartSnap(offense, defense, side, side)) << who;
        std::array<Fixed, kObjectCount> startX{};
        for (int i = 0; i < kObjectCount; ++i) startX[static_cast<size_t>(i)] = Obj(i).posX;
        int moved = 0;
        for (int t = 0; t < 150; ++t) {
          TickPlayers();
          for (int i = 1; i < kObjectCount; ++i) {
            const OnFieldObject& p = Obj(i);
            // Scripted legs stay on the field; what a player does once his
            // script has ended is his behaviour's business.
            if (!(p.scriptFlags & kScriptRunning)) continue;
            ASSERT_LE(AbsValue(p.posX), kEndLineX) << who << " record " << i << " tick " << t;
            ASSERT_LE(AbsValue(p.posY), kSidelineY) << who << " record " << i << " tick " << t;
            ASSERT_LE(AbsValue(p.targetX), kEndLineX) << who << " record " << i;
            ASSERT_LE(AbsValue(p.targetY), kSidelineY) << who << " record " << i;
            // A block lunge leaves at its own speed.
            if (!(p.engageFlags & (kEngageSetToBlock | kEngageBlocking))) {
              ASSERT_LE(p.speed, p.topSpeed) << who << " record " << i;
            }
          }
        }
        for (int i = 1; i < kObjectCount; ++i) {
          if (AbsValue(Obj(i).posX - startX[static_cast<size_t>(i)]) > kYard) ++moved;
        }
        EXPECT_GT(moved, 2) << who;
        if (run == 0) {
          first = Field();
        } else {
          EXPECT_TRUE(Field() == first) << who;
        }
      }
    }
  }
}

}  // namespace
}  // namespace hm
