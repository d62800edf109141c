// A league made and saved before a flow starts, so that the flow loads it
// from the start menu's list and is in the office within a few clicks.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "frontoffice/screen_family.h"
#include "league/club_identities.h"
#include "league/league_file_set.h"
#include "league/league_generator.h"
#include "league/league_tables.h"
#include "playbook/game_playbooks.h"
#include "roster/roster_registry.h"
#include "season/season_calendar_screen.h"
#include "season/season_registry.h"
#include "tests/e2e/flow_test.h"

namespace hm::test {

// A custom league of the default levels under `name`, the user's club
// `club`, the general manager `gm`, created and saved; it stays loaded.
inline void CreateAndSaveLeague(const char* name, int club, const char* gm, int32_t seed) {
  g_league.block.header.gm_name.SetStr(gm);
  LeagueGenerator generator;
  generator.levels = kDefaultTeamLevels;
  NewLeagueServices services;
  services.setup_playbook = [](const std::array<uint8_t, 4>& s, std::string*) {
    return SetupTeamPlaybook(0, s[0], s[1], s[2], s[3]);
  };
  std::string error;
  ASSERT_TRUE(generator.CreateLeague(club, name, kCustomLeagueMode, seed, services, &error)) << error;
  ASSERT_TRUE(SaveLeague({}, &error)) << error;
}

// The same, with the tables reset afterwards.
inline void CreateSavedLeague(const char* name, int club, const char* gm, int32_t seed) {
  CreateAndSaveLeague(name, club, gm, seed);
  g_league.Reset();
}

// A flow over one saved league with every screen of the office registered.
class SavedLeagueFlow : public FlowTest {
 protected:
  SavedLeagueFlow(std::string folder, const char* league, int club, int32_t seed)
      : FlowTest(std::move(folder)), league_(league), club_(club), seed_(seed) {}

  void SetUp() override {
    FlowTest::SetUp();
    RegisterSeasonScreens();
    RegisterRosterPanels();
    RegisterScreenFamily();
    SetClubNicknameSource(ClubNicknameUpper);
    g_calendar.Reset();
    CreateSavedLeague(league_, club_, "G.M", seed_);
  }
  void TearDown() override {
    g_calendar.Reset();
    SetClubNicknameSource(nullptr);
    FlowTest::TearDown();
  }

  // The notice, the start menu's list, the first saved league: the office.
  void LoadTheLeague() {
    Click(100, 120);
    Wait(8);
    Click(100, 150);
    Wait(8);
    Click(220, 291);
    Wait(20);
  }
  // From the office: its right view, then the computer there.
  void OpenTheComputer() {
    Click(620, 150);
    Wait(5);
    Click(500, 260);
    Wait(5);
  }
  // A button of the computer's bar, and the frames its page takes.
  void Bar(int x) {
    Click(x, 36);
    Wait(5);
  }

  const char* league_;
  int club_;
  int32_t seed_;
};

}  // namespace hm::test
