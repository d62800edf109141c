/*
 * Hands the panel factory a maker for six office pages and the office page card, and gathers those
 * pages' art lists for the start-up check. RegisterRosterPanels must run before any of these
 * panels or cards is built.
 */
#include "roster/roster_registry.h"

#include <memory>
#include <new>

#include "framework/panel_factory.h"
#include "office/page_card.h"
#include "roster/card_view.h"
#include "roster/contract_negotiation_panel.h"
#include "roster/depth_chart_panel.h"
#include "roster/gm_contract_panel.h"
#include "roster/personnel_panel.h"
#include "roster/roster_panel.h"

namespace hm {

namespace {

// The card of the office pages is this module's card.
class OfficePageCard : public PageCard {
 public:
  // Passes page, player and side straight to the card view; the card adds nothing of its own.
  void DrawPlayer(int page, const PlayerRecord& player, int side) override { view_.DrawPlayer(page, player, side); }

 private:
  CardView view_;
};

}  // namespace

void RegisterRosterPanels() {
  // Each call makes a new card, so every card has its own CardView.
  SetPageCardMaker([]() -> std::unique_ptr<PageCard> { return std::make_unique<OfficePageCard>(); });
  // With nothrow new, a failed allocation gives an empty pointer rather than an exception.
  RegisterPanel(panel_id::kGMContract,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) GMContractPanel); });
  RegisterPanel(panel_id::kContractNegotiation,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) ContractNegotiationPanel); });
  RegisterPanel(panel_id::kPersonnel,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) PersonnelPanel); });
  RegisterPanel(panel_id::kRoster, [] { return std::unique_ptr<Panel>(new (std::nothrow) RosterPanel); });
  RegisterPanel(panel_id::kDepthChart,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) DepthChartPanel); });
  RegisterPanel(panel_id::kComputerDepthChart,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) ComputerDepthChartPanel); });
}

// Returns pointers into each panel's own list rather than copies.
std::vector<const std::vector<office_art::ArtUse>*> RosterArtUses() {
  return {&GMContractPanel::ArtUses(), &ContractNegotiationPanel::ArtUses(), &PersonnelPanel::ArtUses(),
          &DepthChartPanel::ArtUses(), &ComputerDepthChartPanel::ArtUses(), &RosterPanel::ArtUses()};
}

}  // namespace hm
