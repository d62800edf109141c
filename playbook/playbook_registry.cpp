/*
 * Gives the panel factory two builders, one for the play selection page and one for the play
 * editor; each uses non-throwing new, so a failed allocation yields a null panel.
 */
#include "playbook/playbook_registry.h"

#include <memory>
#include <new>

#include "framework/panel_factory.h"
#include "playbook/play_editor_panel.h"
#include "playbook/play_selection_panel.h"

namespace hm {

void RegisterPlaybookPanels() {
  RegisterPanel(panel_id::kPlaySelection, [] {
    return std::unique_ptr<Panel>(new (std::nothrow) PlaySelectionPanel(PlaySelectionPanel::GamePlanBar().data()));
  });
  RegisterPanel(panel_id::kPlayEditor,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) PlayEditorPanel); });
}

}  // namespace hm
