#include "framework/panel_manager.h"

namespace hm {

PanelManager* g_panel_manager = nullptr;

PanelManager::PanelManager() { g_panel_manager = this; }

PanelManager::~PanelManager() {
  if (g_panel_manager == this) g_panel_manager = nullptr;
}

}  // namespace hm
