/*
 * Fills the screen and panel factories with the match subsystem's screens and panels, each keyed
 * by its id, and hooks the audible callback into the human-control code. Every factory allocates
 * with nothrow new, so a failed allocation yields an empty pointer instead of an exception.
 */
#include "match/match_registry.h"

#include <memory>
#include <new>

#include "framework/panel_factory.h"
#include "field/human_control.h"
#include "framework/screen_factory.h"
#include "match/audible.h"
#include "match/box_score_panel.h"
#include "match/coin_toss_screen.h"
#include "match/kick_meter_panel.h"
#include "match/match_hud_panel.h"
#include "match/play_calling_panel.h"
#include "match/replay_control_panel.h"
#include "match/game_options_panel.h"
#include "match/match_screen.h"
#include "match/pre_game_screen.h"
#include "match/skybox_view_screen.h"
#include "match/simulated_game_screen.h"

namespace hm {

void RegisterMatchScreens() {
  // Each lambda captures nothing and builds a fresh object every time it is invoked.
  RegisterScreen(screen_id::kSimulatedGame,
                 [] { return std::unique_ptr<Screen>(new (std::nothrow) SimulatedGameScreen); });
  for (ScreenId id : {screen_id::kMatch, screen_id::kMatch2, screen_id::kMatch3}) {
    // The three match ids share one factory, so each of them gets a plain MatchScreen.
    RegisterScreen(id, [] { return std::unique_ptr<Screen>(new (std::nothrow) MatchScreen); });
  }
  RegisterScreen(screen_id::kPreGame, [] { return std::unique_ptr<Screen>(new (std::nothrow) PreGameScreen); });
  RegisterPanel(panel_id::kSkybox, [] { return std::unique_ptr<Panel>(new (std::nothrow) SkyboxPanel); });
  RegisterScreen(screen_id::kSkyboxView,
                 [] { return std::unique_ptr<Screen>(new (std::nothrow) SkyboxViewScreen); });
  RegisterPanel(panel_id::kSkyboxView, [] { return std::unique_ptr<Panel>(new (std::nothrow) SkyboxViewPanel); });
  // This factory takes the x, y and flags that MatchPresentation passes through
  // CreatePanelWithArgs for the options panel. It is the only registration here with arguments.
  RegisterPanelWithArgs(panel_id::kGameOptions, [](uint16_t x, uint16_t y, uint16_t flags) {
    return std::unique_ptr<Panel>(new (std::nothrow) GameOptionsPanel(x, y, flags));
  });
  RegisterPanel(panel_id::kBoxScore, [] { return std::unique_ptr<Panel>(new (std::nothrow) BoxScorePanel); });
  RegisterScreen(screen_id::kCoinToss, [] { return std::unique_ptr<Screen>(new (std::nothrow) CoinTossScreen); });
  RegisterPanel(panel_id::kCoinToss, [] { return std::unique_ptr<Panel>(new (std::nothrow) CoinTossPanel); });
  RegisterPanel(panel_id::kKickMeter, [] { return std::unique_ptr<Panel>(new (std::nothrow) KickMeterPanel); });
  RegisterPanel(panel_id::kReplayControl,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) ReplayControlPanel); });
  RegisterPanel(panel_id::kPlayCalling, [] { return std::unique_ptr<Panel>(new (std::nothrow) PlayCallingPanel); });
  RegisterPanel(panel_id::kMatchHud, [] { return std::unique_ptr<Panel>(new (std::nothrow) MatchHudPanel); });
  // A human offence's audibles change the snap the match has set up.
  SetAudibleCall(CallAudible);
}

}  // namespace hm
