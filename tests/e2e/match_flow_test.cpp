// A shown game through the real application on the headless host: an
// exhibition set up with the computer on both sides, automatic play calling
// and 3:00 quarters; the pre-game screen's play button leads to the match,
// whose field view shows the plays.
#include <gtest/gtest.h>

#include <string>

#include "field/match_state.h"
#include "field/on_field.h"
#include "field/play_phases.h"
#include "framework/panel.h"
#include "match/game_core.h"
#include "match/game_options_panel.h"
#include "match/match_camera.h"
#include "match/match_presentation.h"
#include "match/match_screen.h"
#include "tests/e2e/game_day_flow.h"

namespace hm {
namespace {

namespace go = game_options;

constexpr int kRight = 3;  // the mouse button that steps an option on

int OptionX(int area, int x) { return x + go::kHotAreas[area].x + go::kHotAreas[area].width / 2; }
int OptionY(int area, int y) { return y + go::kHotAreas[area].y + go::kHotAreas[area].height / 2; }

class MatchFlow : public GameDayFlow {
 protected:
  MatchFlow() : GameDayFlow("match") {}
  void SetUp() override {
    GameDayFlow::SetUp();
    Camera().Reset();
  }
  void TearDown() override {
    Camera().Reset();
    GameDayFlow::TearDown();
  }
  void Option(int line, int button, int times) {
    for (int i = 0; i < times; ++i) {
      Click(OptionX(line, go::kExhibitionX), OptionY(line, go::kExhibitionY), button);
      Wait(2);
    }
  }
  // The start menu to the first frame of the match: the computer plays both
  // sides with automatic calls in 3:00 quarters.
  void StartMatch() {
    OpenExhibition();
    Option(kLineCpuControl, kRight, 2);  // BOTH, which calls automatically
    Option(kLineQuarterLength, kRight, 3);
    Check([] {
      EXPECT_EQ(Match().options[kOptionCpuControl], 2);
      EXPECT_EQ(Match().options[kOptionPlayCalling], 0);
      EXPECT_EQ(Match().options[kOptionQuarterLength], 3);
    });
    Click(OptionX(go::kExitArea, go::kExhibitionX), OptionY(go::kExitArea, go::kExhibitionY));
    Wait(20);
    Check([] { ASSERT_EQ(CurrentId(), screen_id::kPreGame); });
    ClickArea(skybox::kHotAreas[skybox::kPlayArea]);
    Wait(130);  // the computer tosses the coin for both sides
  }
  static MatchScreen* Screen() { return ScreenOf<MatchScreen>(); }
  static bool FieldShown() {
    MatchScreen* s = Screen();
    return s != nullptr && s->Presentation() != nullptr && s->Presentation()->FieldView() != nullptr &&
           s->Presentation()->FieldView()->IsVisible();
  }
};

TEST_F(MatchFlow, ThePlayButtonLeadsToAShownGame) {
  StartMatch();
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kMatch);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Match().state.quarter, 1);
    EXPECT_EQ(Match().state.quarterLength, 3);
    EXPECT_EQ(Match().state.kickoffPending, 1);
  });
  Capture("play_calling");
  Wait(400);
  Check([] {
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(FieldShown());
    EXPECT_GT(Screen()->Core()->ticksRun, 0);
  });
  Capture("kickoff");
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

}  // namespace
}  // namespace hm
