#include "roster/roster_registry.h"

#include <memory>
#include <new>

#include "framework/panel_factory.h"
#include "roster/gm_contract_panel.h"
#include "roster/personnel_panel.h"

namespace hm {

void RegisterRosterPanels() {
  RegisterPanel(panel_id::kGMContract,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) GMContractPanel); });
  RegisterPanel(panel_id::kPersonnel,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) PersonnelPanel); });
}

std::vector<const std::vector<office_art::ArtUse>*> RosterArtUses() {
  return {&GMContractPanel::ArtUses(), &PersonnelPanel::ArtUses()};
}

}  // namespace hm
