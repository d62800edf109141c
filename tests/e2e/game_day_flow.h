// The base of the flows through a game day: the match's screens and its 3D
// view registered
// and the game in progress, the side blocks and the announcer started over
// before and after each flow; the way from the start menu to the exhibition
// set-up, and clicks on hot areas by their tables.
#pragma once

#include "framework/hot_area.h"
#include "framework/sound_channel.h"
#include "match/field_view_panel.h"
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
};

}  // namespace hm
