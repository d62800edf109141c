#include "app/game_registration.h"

#include <vector>

#include "field/match_state.h"
#include "frontoffice/print_menu_panel.h"
#include "frontoffice/screen_family.h"
#include "league/club_identities.h"
#include "league/shipped_data.h"
#include "match/box_score_panel.h"
#include "match/coin_toss_screen.h"
#include "match/field_view_panel.h"
#include "match/game_options_panel.h"
#include "match/kick_meter_panel.h"
#include "match/match_hud_panel.h"
#include "match/match_registry.h"
#include "match/play_calling_panel.h"
#include "match/pre_game_screen.h"
#include "match/replay_control_panel.h"
#include "match/skybox_view_screen.h"
#include "newspaper/news_pages.h"
#include "office/office_art_check.h"
#include "office/office_registry.h"
#include "playbook/game_playbooks.h"
#include "playbook/nav_bar_panel.h"
#include "playbook/play_editor_panel.h"
#include "playbook/play_selection_panel.h"
#include "playbook/playbook_data_check.h"
#include "q3d/spr3_resource.h"
#include "q3d/src/q3d.h"
#include "roster/roster_registry.h"
#include "season/season_registry.h"

namespace hm {

void RegisterGame() {
  // The framework registers its own art types as it starts; the later
  // subsystems register theirs here.
  RegisterQ3DResourceTypes();
  // The 3D library lives as long as the display.
  RegisterQ3DDisplayHooks();
  // Each subsystem registers the screens and panels it supplies.
  RegisterOfficeScreensAndPanels();
  RegisterSeasonScreens();
  RegisterRosterPanels();
  RegisterScreenFamily();
  RegisterFieldViewPanels();
  RegisterMatchScreens();
  // The data files start-up checks before the first screen.
  RegisterPlaybookDataFiles();
  RegisterLeagueDataFiles();
  std::vector<const std::vector<ArtUse>*> art = RosterArtUses();
  art.push_back(&BoxScorePanel::ArtUses());
  art.push_back(&SkyboxPanel::ArtUses());
  art.push_back(&SkyboxViewPanel::ArtUses());
  art.push_back(&CoinTossPanel::ArtUses());
  art.push_back(&KickMeterPanel::ArtUses());
  art.push_back(&ReplayControlPanel::ArtUses());
  art.push_back(&MatchHudPanel::ArtUses());
  art.push_back(&PlayCallingPanel::ArtUses());
  art.push_back(&GameOptionsPanel::ArtUses());
  art.push_back(&news_art::ArtUses());
  art.push_back(&PrintMenuPanel::ArtUses());
  art.push_back(&PlaySelectionPanel::ArtUses());
  art.push_back(&PlayEditorPanel::ArtUses());
  for (const auto* uses : FieldArtUses()) art.push_back(uses);
  RegisterOfficeArtFiles(art);
  // A new playbook is named after the club's nickname.
  SetClubNicknameSource(ClubNicknameUpper);
  // The navigation bar of the computer's pages reads the match's quarter.
  nav_bar::SetQuarterSource([] { return int(Match().state.quarter); });
}

}  // namespace hm
