// The pages of the roster, contracts, cards and draft that this subsystem
// supplies to the panel factory.
#pragma once

#include <vector>

#include "office/office_art.h"

namespace hm {

void RegisterRosterPanels();
// The art the roster's pages load, for the start-up check.
std::vector<const std::vector<office_art::ArtUse>*> RosterArtUses();

}  // namespace hm
