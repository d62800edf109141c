// The program's entry: picks the host backend and runs the game on it.
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/application.h"
#include "framework/game_path.h"
#include "field/match_state.h"
#include "host/host.h"
#include "league/club_identities.h"
#include "league/shipped_data.h"
#include "match/box_score_panel.h"
#include "match/coin_toss_screen.h"
#include "match/field_view_panel.h"
#include "match/game_options_panel.h"
#include "match/match_registry.h"
#include "match/pre_game_screen.h"
#include "match/skybox_view_screen.h"
#include "newspaper/news_pages.h"
#include "newspaper/screen_family.h"
#include "office/office_art_check.h"
#include "office/office_registry.h"
#include "platform/gf_devices.h"
#include "playbook/game_playbooks.h"
#include "playbook/nav_bar_panel.h"
#include "playbook/play_editor_panel.h"
#include "playbook/play_selection_panel.h"
#include "playbook/playbook_data_check.h"
#include "q3d/spr3_resource.h"
#include "roster/roster_registry.h"
#include "q3d/src/q3d.h"
#include "season/season_registry.h"

namespace {

// The game's files live beside the binary, wherever it is started from.
void UseBinaryFolderAsGameRoot() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) hm::SetGameRoot(exe.parent_path());
}

}  // namespace

int main() {
  UseBinaryFolderAsGameRoot();
  // The framework registers its own art types as it starts; the later
  // subsystems register theirs here.
  hm::RegisterQ3DResourceTypes();
  // The 3D library lives as long as the display.
  hm::RegisterQ3DDisplayHooks();
  // Each subsystem registers the screens and panels it supplies.
  hm::RegisterOfficeScreensAndPanels();
  hm::RegisterSeasonScreens();
  hm::RegisterRosterPanels();
  hm::RegisterScreenFamily();
  hm::RegisterFieldViewPanels();
  hm::RegisterMatchScreens();
  // The data files start-up checks before the first screen.
  hm::RegisterPlaybookDataFiles();
  hm::RegisterLeagueDataFiles();
  std::vector<const std::vector<hm::ArtUse>*> art = hm::RosterArtUses();
  art.push_back(&hm::BoxScorePanel::ArtUses());
  art.push_back(&hm::SkyboxPanel::ArtUses());
  art.push_back(&hm::SkyboxViewPanel::ArtUses());
  art.push_back(&hm::CoinTossPanel::ArtUses());
  art.push_back(&hm::GameOptionsPanel::ArtUses());
  art.push_back(&hm::news_art::ArtUses());
  art.push_back(&hm::PlaySelectionPanel::ArtUses());
  art.push_back(&hm::PlayEditorPanel::ArtUses());
  for (const auto* uses : hm::FieldArtUses()) art.push_back(uses);
  hm::RegisterOfficeArtFiles(art);
  // A new playbook is named after the club's nickname.
  hm::SetClubNicknameSource(hm::ClubNicknameUpper);
  // The navigation bar of the computer's pages reads the match's quarter.
  hm::nav_bar::SetQuarterSource([] { return int(hm::Match().state.quarter); });
  std::unique_ptr<host::Host> host = host::CreateSdlHost();
  host::SetCurrent(host.get());
  hm::RegisterPlatformDevices();
  int status = hm::WinMain(nullptr);
  host::SetCurrent(nullptr);
  return status;
}
