// The base of the flows through a game day: the match's screens and its 3D
// view registered
// and the game in progress, the side blocks and the announcer started over
// before and after each flow; the way from the start menu to the exhibition
// set-up, and clicks on hot areas by their tables.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/hot_area.h"
#include "framework/sound_channel.h"
#include "match/coin_toss_screen.h"
#include "match/field_view_panel.h"
#include "match/game_options_panel.h"
#include "match/match_registry.h"
#include "match/match_state.h"
#include "match/pre_game_screen.h"
#include "playbook/play_setup.h"
#include "q3d/spr3_resource.h"
#include "q3d/src/q3d.h"
#include "tests/e2e/flow_test.h"

namespace hm {

class GameDayFlow : public FlowTest {
 protected:
  explicit GameDayFlow(std::string capture_folder) : FlowTest(std::move(capture_folder)) {}
  void SetUp() override {
    FlowTest::SetUp();
    // The match draws its field in 3D, as the program sets it up.
    RegisterQ3DResourceTypes();
    RegisterQ3DDisplayHooks();
    RegisterFieldViewPanels();
    RegisterMatchScreens();
    Match().Reset();
    Playbooks().Reset();
    CurrentAnnouncerStage() = kStageNone;
  }
  void TearDown() override {
    Match().Reset();
    Playbooks().Reset();
    CurrentAnnouncerStage() = kStageNone;
    GameSoundOptions().Reset();
    FlowTest::TearDown();
  }
  void OpenExhibition() {
    Click(100, 120);  // the notice ends
    Wait(8);
    Click(320, 380);  // EXHIBITION
    Wait(10);
  }
  void ClickArea(const HotArea& a, int button = 1) { Click(a.x + a.width / 2, a.y + a.height / 2, button); }
  // The user, playing the visitors, calls HEADS on the coin toss and
  // watches it spin and land: a right call wins, and the winner's choices
  // are offered (the user's, or the computer's taken and the goals left to
  // the user). Each step is saved as `<prefix>call`, `spinning`, `choice`.
  // The coin spins on the user's call of HEADS.
  void ExpectSpinningOnHeads() {
    namespace ct = coin_toss;
    Check([] {
      const CoinTossScreen* s = ScreenOf<CoinTossScreen>();
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->toss.step, ct::kStepSpinning);
      EXPECT_EQ(s->toss.choice, ct::kHeads);
    });
  }
  void CallHeadsAndWatchTheSpin(const std::string& prefix) {
    namespace ct = coin_toss;
    Check([] {
      ASSERT_EQ(CurrentId(), screen_id::kCoinToss);
      ASSERT_NE(PageOf<CoinTossPanel>(), nullptr);
      EXPECT_EQ(ScreenOf<CoinTossScreen>()->toss.step, ct::kStepCall) << "the user plays the visitors and calls";
    });
    Capture(prefix + "call");
    ClickArea(ct::kHotAreas[1]);  // HEADS
    Wait(30);
    ExpectSpinningOnHeads();
    Capture(prefix + "spinning");
    Wait(90);
    Check([] {
      const CoinTossScreen* s = ScreenOf<CoinTossScreen>();
      ASSERT_NE(s, nullptr);
      const uint8_t face = Match().state.tossFace;
      EXPECT_EQ(PageOf<CoinTossPanel>()->CoinFrame(), face == ct::kHeads ? 0 : 5);
      EXPECT_EQ(s->toss.winner, face == ct::kHeads ? 0 : 1);
      EXPECT_EQ(s->toss.step, face == ct::kHeads ? ct::kStepWinnerChooses : ct::kStepOtherChooses);
    });
    Capture(prefix + "choice");
  }
  // Runs `step` on every frame from the next scheduled one until it returns
  // true; the game decides when things happen, so the flow waits for them.
  using Step = std::function<bool(uint64_t frame, const host::CapturedFrame& shown)>;
  void Every(Step step) {
    // The step lives as long as a frame waits for it.
    auto run = std::make_shared<std::function<void(uint64_t, const host::CapturedFrame&)>>();
    std::weak_ptr<std::function<void(uint64_t, const host::CapturedFrame&)>> self = run;
    *run = [this, step, self](uint64_t frame, const host::CapturedFrame& shown) {
      if (step(frame, shown)) return;
      if (auto next = self.lock()) {
        host_.At(frame + 1, [next, frame](const host::CapturedFrame& f) { (*next)(frame + 1, f); });
      }
    };
    const uint64_t first = frame_;
    host_.At(first, [run, first](const host::CapturedFrame& f) { (*run)(first, f); });
  }
};

// The centre of a hot area of the options box shown at (x, y).
inline int OptionX(int area, int x) {
  return x + game_options::kHotAreas[area].x + game_options::kHotAreas[area].width / 2;
}
inline int OptionY(int area, int y) {
  return y + game_options::kHotAreas[area].y + game_options::kHotAreas[area].height / 2;
}

}  // namespace hm
