/*
 * Binds four screen ids of the season subsystem to factories for the draft, league set-up,
 * contract negotiation and trade screens. Each factory builds its screen with non-throwing new, so
 * a failed allocation yields a null pointer instead of an exception.
 */
#include "season/season_registry.h"

#include <memory>
#include <new>

#include "framework/screen_catalogue.h"
#include "framework/screen_factory.h"
#include "season/contract_negotiation_screen.h"
#include "season/draft_screen.h"
#include "season/league_setup_screen.h"
#include "season/trade_screen.h"

namespace hm {

void RegisterSeasonScreens() {
  RegisterScreen(screen_id::kDraft, [] { return std::unique_ptr<Screen>(new (std::nothrow) DraftScreen); });
  RegisterScreen(screen_id::kLeagueSetup,
                 [] { return std::unique_ptr<Screen>(new (std::nothrow) LeagueSetupScreen); });
  RegisterScreen(screen_id::kContractNegotiation,
                 [] { return std::unique_ptr<Screen>(new (std::nothrow) ContractNegotiationScreen); });
  RegisterScreen(screen_id::kTrade, [] { return std::unique_ptr<Screen>(new (std::nothrow) TradeScreen); });
}

}  // namespace hm
