/*
 * Registers the start menu with the screen factory under kStartMenuScreen; the maker builds a new
 * StartMenuScreen on each call.
 */
#include "league/league_screens.h"

#include <memory>

#include "framework/screen_factory.h"
#include "league/start_menu_screen.h"

namespace hm {

void RegisterLeagueScreens() {
  RegisterScreen(kStartMenuScreen, [] { return std::make_unique<StartMenuScreen>(); });
}

}  // namespace hm
