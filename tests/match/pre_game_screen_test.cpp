// The pre-game screen: its skybox art, who may play the game, where each
// way on leads, and the announcer's introduction.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/screen_catalogue.h"
#include "framework/screen_factory.h"
#include "match/match_screen.h"
#include "match/game_options_panel.h"
#include "match/pre_game_screen.h"
#include "match/skybox_view_screen.h"
#include "office/exhibition_setup.h"
#include "tests/match/page_art_check.h"

namespace hm {
namespace {

// The game day's pages before the kick-off, in one pass over the packs:
// the skybox, its second view, the options box and the exhibition set-up.
TEST(PreGameScreenTest, TheGameDayArtIsInTheManifestAndThePacks) {
  namespace s = skybox;
  namespace v = skybox_view;
  namespace ex = exhibition;
  std::vector<ArtUse> uses = SkyboxPanel::ArtUses();
  for (const auto* more : {&SkyboxViewPanel::ArtUses(), &GameOptionsPanel::ArtUses(),
                           &ExhibitionSetupPanel::ArtUses()}) {
    uses.insert(uses.end(), more->begin(), more->end());
  }
  ExpectPageArtMade(uses, s::kPage,
                    {s::kHotAreas[s::kPlayArea], s::kHotAreas[s::kComputerArea], s::kHotAreas[s::kSimulateArea],
                     s::kHotAreas[s::kViewArea]});
  ArtManifest manifest;
  std::string error;
  ASSERT_TRUE(ReadArtManifest(DefaultContentFolder() / "art", manifest, &error)) << error;
  ExpectCaptionsDrawn(manifest, v::kPage, {v::kHotAreas[v::kBackArea]});
  ExpectCaptionsDrawn(manifest, ex::kPage,
                      {ex::kHotAreas[ex::kLeftBack], ex::kHotAreas[ex::kLeftForward], ex::kHotAreas[ex::kRightBack],
                       ex::kHotAreas[ex::kRightForward]});
}

// Can-play by league or exhibition, quarter and CPU CONTROL, with the side
// that gets the ball.
TEST(PreGameScreenTest, WhoMayPlayTheGame) {
  struct Case {
    const char* what;
    CanPlaySituation s;
    bool canPlay;
    int possession;
  };
  auto league = [](bool noPlay, bool open, bool started, int quarter, int userSide) {
    CanPlaySituation s;
    s.league = true;
    s.noPlayFlag = noPlay;
    s.userGameOpen = open;
    s.matchStarted = started;
    s.quarter = quarter;
    s.userSide = userSide;
    return s;
  };
  auto exhibition = [](int quarter, int cpuControl) {
    CanPlaySituation s;
    s.quarter = quarter;
    s.cpuControl = cpuControl;
    return s;
  };
  const std::vector<Case> cases = {
      {"league, the user's game open", league(false, true, false, 1, 1), true, 1},
      {"league, the user is the visitor", league(false, true, false, 1, 0), true, 0},
      {"league, the GM has the computer play", league(true, true, false, 1, 1), false, -1},
      {"league, no game for the user this week", league(false, false, false, 1, 1), false, -1},
      {"league, back at half time", league(false, true, true, 2, 1), false, -1},
      {"league, second half under way", league(false, false, true, 3, 0), true, 0},
      {"league, overtime keeps the ball", league(false, true, true, 5, 1), true, -1},
      {"exhibition, HOME", exhibition(1, 0), true, 0},
      {"exhibition, VISITOR", exhibition(3, 1), true, 1},
      {"exhibition, BOTH: only simulated", exhibition(1, 2), false, -1},
      {"exhibition, half time", exhibition(2, 0), false, -1},
      {"exhibition, overtime with BOTH", exhibition(5, 2), true, -1},
  };
  for (const Case& c : cases) {
    const CanPlayDecision d = DecideCanPlay(c.s);
    EXPECT_EQ(d.canPlay, c.canPlay) << c.what;
    EXPECT_EQ(d.possession, c.possession) << c.what;
  }
}

TEST(PreGameScreenTest, WhereEachWayOnLeads) {
  EXPECT_EQ(PreGameScreen::NextScreen(PreGameScreen::kExitWeek, false), screen_id::kSimulatedGame);
  // The coin is tossed before the first half where a coin toss is built;
  // without one the game starts at once.
  ClearScreenRegistry();
  EXPECT_EQ(PreGameScreen::NextScreen(PreGameScreen::kExitPlay, false), screen_id::kMatch);
  RegisterScreen(screen_id::kCoinToss, [] { return std::make_unique<Screen>(); });
  EXPECT_EQ(PreGameScreen::NextScreen(PreGameScreen::kExitPlay, false), screen_id::kCoinToss);
  ClearScreenRegistry();
  // After half time the match goes on without a new toss.
  EXPECT_EQ(PreGameScreen::NextScreen(PreGameScreen::kExitPlay, true), screen_id::kMatch);
  EXPECT_EQ(PreGameScreen::NextScreen(PreGameScreen::kExitComputer, false), screen_id::kComputerMenu);
  EXPECT_EQ(PreGameScreen::NextScreen(PreGameScreen::kExitStartMenu, false), screen_id::kStartMenu);
  EXPECT_EQ(PreGameScreen::NextScreen(0, false), screen_id::kGMOffice);
}

TEST(PreGameScreenTest, TheIntroductionNamesTheStadiumTheClubsAndTheWeather) {
  const int visitor = 4, home = 21;
  const std::vector<SoundId> byCities = IntroductionClips(visitor, home, 0, 1);
  const std::vector<SoundId> expected = {304, kClubStadiumClips[home], 542, kClubCityClips[visitor], 303,
                                         kClubCityClips[home], 321, 312, 0};
  EXPECT_EQ(byCities, expected);
  const std::vector<SoundId> byNames = IntroductionClips(visitor, home, 2, 0);
  ASSERT_EQ(byNames.size(), expected.size());
  EXPECT_EQ(byNames[0], 305);
  EXPECT_EQ(byNames[3], kClubNameClips[visitor]);
  EXPECT_EQ(byNames[5], kClubNameClips[home]);
  EXPECT_EQ(byNames[7], 308);  // snow, in the nickname wording
  EXPECT_EQ(IntroductionClips(visitor, home, 1, 1)[7], 306);
  EXPECT_EQ(IntroductionClips(visitor, home, 2, 1)[7], 310);
}

}  // namespace
}  // namespace hm
