// The panel manager: owns the live panels of the current screen, keeps them in
// drawing order, updates and renders them once a tick, and gives panels and
// screens the art resource cache. The Display derives from it and adds the
// back buffer and the present; GameDisplay is the game's one instance and
// supplies the panel factory.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/panel.h"
#include "framework/resource_ref.h"
#include "framework/screen.h"

namespace hm {

class Resource;
class Resources;

// Palette effects of a screen change.
inline constexpr int kPaletteFadeIn = 0;    // from black toward the target, a step a present
inline constexpr int kPaletteBlackOut = 1;  // black at the next present
inline constexpr int kPaletteShow = 2;      // the target at once

class PanelManager {
 public:
  // Both register this object as the panel manager instance. The resource
  // cache stays empty unless one is given; the manager does not own it.
  PanelManager();
  explicit PanelManager(Resources* resources);
  // Forgets the panels still listed without deleting them: each screen
  // deletes its own.
  virtual ~PanelManager();
  PanelManager(const PanelManager&) = delete;
  PanelManager& operator=(const PanelManager&) = delete;

  // The panel factory; null when the panel cannot be allocated.
  virtual std::unique_ptr<Panel> NewPanel(PanelId id) = 0;
  // Once a tick, panel by panel in list order: Update, then Render when the
  // panel is visible at that moment (so an update may hide its own panel for
  // this frame).
  virtual void Update();
  // A palette effect of a screen change (kPaletteFadeIn...); none in the base.
  virtual void PaletteEffect(int mode) { (void)mode; }
  // An offered on/off setting that nothing reads: set when the low byte of
  // `on` is non-zero.
  virtual void SetFlag(int on);
  virtual bool GetFlag() const { return Flag(); }
  // Told the id of every new screen just before it is built.
  virtual void OnScreenChange(ScreenId id) { (void)id; }

  // A panel from the factory, inserted by priority; null when the factory
  // gave none.
  Panel* CreatePanel(PanelId id);
  // CreatePanel, then Attach(client) on the new panel.
  Panel* CreateAttachedPanel(PanelId id, Actor* client);
  // Unlinks the panel and deletes it; null does nothing.
  void DeletePanel(Panel* panel);

  // The cached resource for the descriptor, loaded on first use; null
  // without a cache or when it cannot be loaded.
  Resource* GetResource(const ResourceRef* ref);
  // GetResource, counting one more user of the resource.
  Resource* AcquireResource(const ResourceRef* ref);
  // Frees every cached resource, whoever still counts on it. Screens call it
  // when they leave, after deleting their panels.
  void FreeResources();
  Resources* ResourceCache() const { return resources_; }

  PanelList& Panels() { return panels_; }

  bool Flag() const { return (flag_ & 1) != 0; }
  void SetFlagBit() { flag_ |= 1; }
  void ClearFlag() { flag_ &= ~1; }

 protected:
  // Inserts a panel a factory made; returns it, or null for none.
  Panel* Insert(std::unique_ptr<Panel> panel);

  Resources* resources_ = nullptr;

 private:
  PanelList panels_;
  uint8_t flag_ = 0;
};

// The panel manager instance; null before one is built.
extern PanelManager* g_panel_manager;

}  // namespace hm
