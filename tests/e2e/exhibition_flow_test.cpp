// An exhibition game set up through the real application on the headless
// host: the start menu's EXHIBITION opens the set-up, the user steps both
// clubs (wrapping back past the first), chooses the weather in the options
// box and starts the game; the pre-game screen shows the chosen clubs, reads
// their teams from the exhibition's team file and introduces the game; the
// options box opens over the skybox and closes again, and the second view of
// the skybox leads back.
#include <gtest/gtest.h>

#include <string>

#include "framework/sound_channel.h"
#include "league/league_tables.h"
#include "league/shipped_data.h"
#include "match/game_options_panel.h"
#include "match/match_registry.h"
#include "match/match_state.h"
#include "match/pre_game_screen.h"
#include "match/skybox_view_screen.h"
#include "office/exhibition_setup.h"
#include "playbook/play_setup.h"
#include "tests/e2e/game_day_flow.h"

namespace hm {
namespace {

namespace go = game_options;

constexpr int kLeft = 1, kRight = 3;  // mouse buttons

class ExhibitionFlow : public GameDayFlow {
 protected:
  ExhibitionFlow() : GameDayFlow("exhibition") {}
};

TEST_F(ExhibitionFlow, TwoClubsChosenPlayOnThePreGameScreen) {
  namespace ex = exhibition;
  OpenExhibition();
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kExhibitionSetup);
    ASSERT_NE(ScreenOf<ExhibitionSetupScreen>(), nullptr);
    EXPECT_EQ(ScreenOf<ExhibitionSetupScreen>()->clubsBlock.clubs, (std::array<uint8_t, 2>{0, 0}));
  });
  ClickArea(ex::kHotAreas[ex::kLeftBack]);  // from the first club back to the last
  Wait(2);
  ClickArea(ex::kHotAreas[ex::kRightForward]);
  Wait(2);
  ClickArea(ex::kHotAreas[ex::kRightForward], kRight);  // either button steps
  Wait(2);
  // The home club's field is open and cold: snow, two steps on; some wind.
  const int x = go::kExhibitionX, y = go::kExhibitionY;
  Click(OptionX(kLineWeather, x), OptionY(kLineWeather, y), kRight);
  Wait(2);
  Click(OptionX(kLineWeather, x), OptionY(kLineWeather, y), kRight);
  Wait(2);
  Click(OptionX(kLineWind, x), OptionY(kLineWind, y), kRight);
  Wait(4);
  Check([] {
    const ExhibitionSetupScreen* s = ScreenOf<ExhibitionSetupScreen>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clubsBlock.clubs, (std::array<uint8_t, 2>{29, 2}));
    EXPECT_EQ(Playbooks().sides[0].clubIndex, 29);
    EXPECT_EQ(Playbooks().sides[1].clubIndex, 2);
    EXPECT_EQ(Match().options[kOptionWeather], 2);
    EXPECT_EQ(Match().options[kOptionWind], 1);
  });
  Capture("exhibition_setup");
  Click(OptionX(go::kExitArea, x), OptionY(go::kExitArea, y));  // the game starts
  Wait(20);
  Check([this] {
    ASSERT_EQ(CurrentId(), screen_id::kPreGame);
    const PreGameScreen* s = ScreenOf<PreGameScreen>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->canPlay, 1);
    EXPECT_EQ(s->skyboxBlock.clubs[0], 29);
    EXPECT_EQ(s->skyboxBlock.clubs[1], 2);
    // CPU CONTROL HOME: the user has side 0 and the ball.
    EXPECT_EQ(g_league.block.header.user_club, 29);
    EXPECT_EQ(g_league.block.Path(LeaguePath::kTms), kExhibitionTeamFile);
    EXPECT_EQ(Match().options[kOptionWeather], 2) << "the exhibition keeps the chosen weather";
    EXPECT_EQ(Match().state.fieldViewPanelId, panel_id::kFieldView);
    EXPECT_EQ(CurrentAnnouncerStage(), kStageIntroduced);
    EXPECT_TRUE(SoundStarted({304, 305})) << "the announcer's introduction";
  });
  Capture("pre_game");
  Click(320, 60);  // the options strip
  Wait(4);
  Check([] {
    const GameOptionsPanel* options = PageOf<GameOptionsPanel>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->IsVisible());
    ASSERT_NE(PageOf<SkyboxPanel>(), nullptr);
    EXPECT_FALSE(PageOf<SkyboxPanel>()->IsVisible());
  });
  Capture("options");
  // Over the pre-game screen of an exhibition the weather can still be
  // chosen: back to rain.
  Click(OptionX(kLineWeather, go::kPreGameX), OptionY(kLineWeather, go::kPreGameY), kLeft);
  Wait(2);
  Click(OptionX(go::kExitArea, go::kPreGameX), OptionY(go::kExitArea, go::kPreGameY));
  Wait(4);
  Check([] {
    EXPECT_EQ(Match().options[kOptionWeather], 1);
    EXPECT_FALSE(PageOf<GameOptionsPanel>()->IsVisible());
    EXPECT_TRUE(PageOf<SkyboxPanel>()->IsVisible());
  });
  Capture("pre_game_again");
  const HotArea& view = skybox::kHotAreas[skybox::kViewArea];
  Click(view.x + view.width / 2, view.y + view.height / 2);
  Wait(10);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kSkyboxView); });
  Capture("skybox_view");
  const HotArea& back = skybox_view::kHotAreas[skybox_view::kBackArea];
  Click(back.x + back.width / 2, back.y + back.height / 2);
  Wait(10);
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kPreGame);
    ASSERT_NE(ScreenOf<PreGameScreen>(), nullptr);
    EXPECT_EQ(ScreenOf<PreGameScreen>()->canPlay, 1);
    EXPECT_EQ(CurrentAnnouncerStage(), kStageIntroduced) << "not introduced twice";
  });
  // An exhibition has no league week for the computer to play.
  const HotArea& simulate = skybox::kHotAreas[skybox::kSimulateArea];
  Click(simulate.x + simulate.width / 2, simulate.y + simulate.height / 2);
  Wait(10);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kPreGame); });
  Run();
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

TEST_F(ExhibitionFlow, EscapeLeavesForTheStartMenu) {
  OpenExhibition();
  Key(host::scan::kEscape);
  // The start menu opens with its video again, which takes Escape's
  // release; Escape on the menu then still ends the run.
  WaitOutVideo(0);
  Wait(10);
  bool onStartMenu = false;
  Check([&onStartMenu] { onStartMenu = CurrentId() == screen_id::kStartMenu; });
  Run();
  EXPECT_TRUE(onStartMenu) << "Escape on the set-up leads to the start menu, not out of the program";
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

}  // namespace
}  // namespace hm
