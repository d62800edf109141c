/*
 * Runs the owned panel list each tick, builds panels through the subclass's NewPanel and forwards
 * resource requests to an optional cache. Construction publishes the object as g_panel_manager.
 * Destruction withdraws it only while it is still the published one. Every resource call returns
 * null or does nothing when no cache was given.
 */
#include "framework/panel_manager.h"

#include <utility>

#include "framework/resources.h"

namespace hm {

PanelManager* g_panel_manager = nullptr;

PanelManager::PanelManager() { g_panel_manager = this; }

PanelManager::PanelManager(Resources* resources) : resources_(resources) {
  g_panel_manager = this;
}

PanelManager::~PanelManager() {
  // The check keeps a newer manager registered when an older one is destroyed after it.
  if (g_panel_manager == this) g_panel_manager = nullptr;
}

void PanelManager::Update() {
  PanelList::Iterator it(panels_);
  // Next() is taken before the panel updates, so the list is walked in priority order.
  while (Panel* panel = it.Next()) {
    panel->Update();
    if (panel->IsVisible()) panel->Render();
  }
}

void PanelManager::SetFlag(int on) {
  if ((on & 0xFF) != 0) {
    SetFlagBit();
  } else {
    ClearFlag();
  }
}

Panel* PanelManager::Insert(std::unique_ptr<Panel> panel) {
  if (!panel) return nullptr;
  // Releasing hands ownership to the list. DeletePanel later unlinks and deletes this raw pointer.
  Panel* raw = panel.release();
  panels_.InsertByPriority(raw);
  return raw;
}

Panel* PanelManager::CreatePanel(PanelId id) { return Insert(NewPanel(id)); }

Panel* PanelManager::CreateAttachedPanel(PanelId id, Actor* client) {
  Panel* panel = CreatePanel(id);
  if (panel != nullptr) panel->Attach(client);
  return panel;
}

void PanelManager::DeletePanel(Panel* panel) {
  if (panel == nullptr) return;
  panel->Unlink();
  delete panel;
}

Resource* PanelManager::GetResource(const ResourceRef* ref) {
  return resources_ != nullptr ? resources_->Get(ref) : nullptr;
}

Resource* PanelManager::AcquireResource(const ResourceRef* ref) {
  return resources_ != nullptr ? resources_->Acquire(ref) : nullptr;
}

void PanelManager::FreeResources() {
  if (resources_ != nullptr) resources_->FreeAll();
}

}  // namespace hm
