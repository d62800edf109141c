// SOUNDS through the real application: the stereo in the office and the
// options box of a shown game work the one byte that the sound, the field's
// sound events and the box itself read. Music off at the stereo, the game
// day's options box shows SOUNDS OFF and a click on another line leaves the
// sound off; SOUNDS turned off in the box and the music on again at the
// stereo, the next game's field has its sounds again.
//
// The office hub and its left view stand in as bare rooms: the hub leads to
// the stereo, the left view (where the stereo's BACK goes) to a game day on
// its first entry and ends the flow on its second.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/screen_factory.h"
#include "framework/sound_channel.h"
#include "frontoffice/screen_family.h"
#include "league/club_identities.h"
#include "league/league_tables.h"
#include "league/schedule.h"
#include "match/game_options_panel.h"
#include "match/match_registry.h"
#include "match/pre_game_screen.h"
#include "roster/roster_registry.h"
#include "season/season_calendar_screen.h"
#include "season/season_registry.h"
#include "tests/e2e/flow_league.h"
#include "tests/e2e/game_day_flow.h"

namespace hm {
namespace {

namespace cal = calendar;
namespace go = game_options;

int g_hub_entries = 0;
int g_left_entries = 0;

// The office: on to the stereo.
class HubStandIn : public Screen {
 public:
  void Enter() override {
    ++g_hub_entries;
    SetExitCode(1);
  }
  ScreenId Leave() override { return screen_id::kStereo; }
};

// The office's left view: a game day, then the end.
class LeftViewStandIn : public SeasonCalendarScreen {
 public:
  void Enter() override { SetExitCode(++g_left_entries == 1 ? cal::kExitPreGame : 99); }
  void Tick() override { Screen::Tick(); }
};

// What the options box shows on the SOUNDS line.
std::string SoundsShown() {
  for (const GameOptionsText& t : GameOptionsTexts(Match().options, go::kFlagExit)) {
    if (t.centred && t.y == go::kHotAreas[kLineSounds].y) return t.text;
  }
  return {};
}

class SoundsOptionFlow : public GameDayFlow {
 protected:
  SoundsOptionFlow() : GameDayFlow("sounds_option") {}

  void SetUp() override {
    GameDayFlow::SetUp();
    g_hub_entries = g_left_entries = 0;
    g_calendar.Reset();
    SetClubNicknameSource(ClubNicknameUpper);
    RegisterSeasonScreens();
    RegisterRosterPanels();
    RegisterScreenFamily();
    RegisterScreen(screen_id::kGMOffice, [] { return std::make_unique<HubStandIn>(); });
    RegisterScreen(screen_id::kGMOfficeLeft, [] { return std::make_unique<LeftViewStandIn>(); });
    std::string error;
    ASSERT_TRUE(CreateFlowLeague("S.OUND", 9, "SOUNDS", 57, &error)) << error;
    Schedule schedule;
    ASSERT_TRUE(schedule.Load(&error)) << error;
    g_league.block.header.week = uint8_t(schedule.Header().preseason_weeks + 6);
    g_league.block.header.simulate_games = 0;  // the user plays his own games
    ASSERT_TRUE(SaveLeague({}, &error)) << error;
    g_league.Reset();
  }
  void TearDown() override {
    g_calendar.Reset();
    SetClubNicknameSource(nullptr);
    GameDayFlow::TearDown();
  }
  void ClickOption(int area) { Click(OptionX(area, go::kPreGameX), OptionY(area, go::kPreGameY)); }
};

TEST_F(SoundsOptionFlow, TheStereoAndTheOptionsBoxWorkOneByte) {
  Click(100, 120);  // the notice ends
  Wait(8);
  Click(100, 150);  // LOAD LEAGUE
  Wait(8);
  Click(220, 291);  // the league: its office leads to the stereo
  Wait(20);
  Check([] { ASSERT_NE(ScreenOf<StereoScreen>(), nullptr); });
  Click(66, 122);  // the switch: music off
  Wait(3);
  Check([] {
    EXPECT_EQ(SoundsOption(), 0);
    EXPECT_EQ(VoiceOption(), 0);
  });
  Click(130, 440);  // BACK: the left view, a game day
  Wait(20);
  Check([] { ASSERT_EQ(CurrentId(), screen_id::kPreGame); });
  Click(320, 60);  // OPTIONS
  Wait(4);
  Capture("01-options-sounds-off");
  Check([] {
    ASSERT_NE(PageOf<GameOptionsPanel>(), nullptr);
    EXPECT_TRUE(PageOf<GameOptionsPanel>()->IsVisible());
    EXPECT_EQ(SoundsShown(), "OFF");
    EXPECT_EQ(Match().options[kOptionVoice], 0);
  });
  ClickOption(kLineReferees);  // another line: the sound stays off
  Wait(2);
  Check([] {
    EXPECT_EQ(Match().options[kOptionReferees], 0);
    EXPECT_EQ(SoundsOption(), 0);
    EXPECT_EQ(SoundsShown(), "OFF");
  });
  ClickOption(kLineReferees);
  ClickOption(kLineSounds);  // on
  Wait(2);
  Check([] { EXPECT_EQ(SoundsOption(), 1); });
  ClickOption(kLineSounds);  // and off, in the game
  Wait(2);
  Capture("02-options-sounds-off-again");
  Check([] {
    EXPECT_EQ(SoundsOption(), 0);
    EXPECT_EQ(SoundsShown(), "OFF");
  });
  ClickOption(go::kExitArea);
  Wait(4);
  Click(305, 289);  // SIMULATE GAME: the week, then the office
  Wait(900);
  Click(476, 435);  // DONE
  Wait(20);
  Check([] {
    ASSERT_NE(ScreenOf<StereoScreen>(), nullptr);
    EXPECT_EQ(ScreenOf<StereoScreen>()->Block().music, 0);
  });
  Click(66, 122);  // music on
  Wait(3);
  Capture("03-stereo-music-on");
  Check([] {
    // The next game's field sounds and its announcer read these.
    EXPECT_EQ(Match().options[kOptionSounds], 1);
    EXPECT_EQ(Match().options[kOptionVoice], 1);
    EXPECT_EQ(SoundsShown(), "ON");
  });
  Click(130, 440);  // BACK: the left view ends the flow
  Wait(6);
  Run();
  EXPECT_EQ(g_hub_entries, 2);
  EXPECT_EQ(g_left_entries, 2);
}

}  // namespace
}  // namespace hm
