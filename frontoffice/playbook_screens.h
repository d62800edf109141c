// The screens over the club's playbook file (.PBK): the game plan page and
// the play editor page of the general manager's computer, and the depth
// chart board of the coaches' office. Each loads the playbook into one of
// the two side blocks on entering and writes it back on leaving.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "framework/screen.h"
#include "framework/screen_catalogue.h"
#include "frontoffice/screen_family.h"
#include "league/league_records.h"
#include "league/league_tables.h"
#include "playbook/team_playbook.h"
#include "roster/depth_chart_panel.h"

namespace hm {

namespace playbook_screens {

// A league is loaded when its kind byte is above 0; exhibition games run
// without one, and then no playbook file is read or written.
using ::hm::LeagueLoaded;

// For each of the 11 depth slots the roster slot of the player whose
// jersey number is the slot's entry of the depth list: the search for a
// slot starts where the one before was found (slot 0 at roster slot 0),
// runs to slot 79 and wraps to 0; a number nobody wears gives 255 after
// one full pass.
std::array<uint8_t, kSlotsPerUnit> MapDepthSlots(const std::array<int, kSlotsPerUnit>& depth_list,
                                                  const TeamRecord& team);

// The entries of a candidate index table before its first 255.
int ListCount(std::span<const uint8_t> table);

}  // namespace playbook_screens

// The game plan page (screen 22): the page's book is side 0's.
class GamePlanScreen : public ComputerPageScreen {
 public:
  GamePlanScreen();
  void Enter() override;
  ScreenId Leave() override;

  static void LoadPlaybook();
  static void SavePlaybook();
};

// The play editor page (screen 44): the standard book in side 0, the
// club's playbook in side 1.
class PlayEditorScreen : public ComputerPageScreen {
 public:
  PlayEditorScreen();
  void Enter() override;
  ScreenId Leave() override;
};

// The depth chart board of the coaches' office (screen 19).
class DepthChartScreen : public Screen {
 public:
  static constexpr uint16_t kExchange = 2;

  DepthChartScreen() = default;
  void Enter() override;
  void Tick() override;
  ScreenId Leave() override;

  DepthChartBlock& Block() { return block_; }
  static std::array<uint8_t, kSlotsPerUnit> MapDepthSlots(const std::array<int, kSlotsPerUnit>& depth_list,
                                                           const TeamRecord& team) {
    return playbook_screens::MapDepthSlots(depth_list, team);
  }

 protected:
  explicit DepthChartScreen(PanelId panel) : panel_(panel) {}
  void Rebuild();
  void Exchange();
  bool UsesFile() const;

  DepthChartBlock block_;
  Panel* page_ = nullptr;

 private:
  PanelId panel_ = panel_id::kDepthChart;
};

// The depth chart as a page of the computer (screen 20): 171 to the game
// plan, 204 back to the room, 202 an exchange.
class ComputerDepthChartScreen : public DepthChartScreen {
 public:
  ComputerDepthChartScreen() : DepthChartScreen(panel_id::kComputerDepthChart) {}
  void Tick() override;
  ScreenId Leave() override;
};

void RegisterPlaybookScreens();

}  // namespace hm
