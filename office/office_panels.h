// The panels the office subsystem supplies, registered with the panel
// factory at start-up.
#pragma once

namespace hm {

// The start menu (panel 0) and the legal notice (panel 71).
void RegisterOfficePanels();

}  // namespace hm
