#include "roster/roster_registry.h"

#include <memory>
#include <new>

#include "framework/panel_factory.h"
#include "roster/gm_contract_panel.h"

namespace hm {

void RegisterRosterPanels() {
  RegisterPanel(panel_id::kGMContract,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) GMContractPanel); });
}

std::vector<const std::vector<office_art::ArtUse>*> RosterArtUses() {
  return {&GMContractPanel::ArtUses()};
}

}  // namespace hm
