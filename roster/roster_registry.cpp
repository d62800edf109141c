#include "roster/roster_registry.h"

#include <memory>
#include <new>

#include "framework/panel_factory.h"
#include "roster/depth_chart_panel.h"
#include "roster/gm_contract_panel.h"

namespace hm {

void RegisterRosterPanels() {
  RegisterPanel(panel_id::kGMContract,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) GMContractPanel); });
  RegisterPanel(panel_id::kDepthChart,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) DepthChartPanel); });
  RegisterPanel(panel_id::kComputerDepthChart,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) ComputerDepthChartPanel); });
}

std::vector<const std::vector<office_art::ArtUse>*> RosterArtUses() {
  return {&GMContractPanel::ArtUses(), &DepthChartPanel::ArtUses(), &ComputerDepthChartPanel::ArtUses()};
}

}  // namespace hm
