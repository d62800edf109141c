// The panel manager: owns the live panels of the current screen and updates
// and renders them once a tick. The Display derives from it and adds the
// back buffer and the present; GameDisplay is the game's one instance.
#pragma once

#include <cstdint>

#include "framework/screen.h"

namespace hm {

class PanelManager {
 public:
  // Registers this object as the panel manager instance.
  PanelManager();
  virtual ~PanelManager();
  PanelManager(const PanelManager&) = delete;
  PanelManager& operator=(const PanelManager&) = delete;

  // Once a tick: update every panel and render the visible ones.
  virtual void Update() {}
  // Palette effect of a screen change: 0, 1 (leaving) or 2 (entering).
  virtual void PaletteEffect(int mode) { (void)mode; }
  // Told the id of every new screen just before it is built.
  virtual void OnScreenChange(ScreenId id) { (void)id; }

  // Frees every cached art resource; screens call it when they leave.
  void FreeResources() {}
};

// The panel manager instance; null before one is built.
extern PanelManager* g_panel_manager;

}  // namespace hm
