// The play pages the playbook subsystem supplies to the panel factory.
#pragma once

namespace hm {

// The game plan page (panel 25) and the play editor (panel 42).
void RegisterPlaybookPanels();

}  // namespace hm
