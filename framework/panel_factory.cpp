/*
 * Keeps two fixed tables of panel makers, one slot per id from 0 to kLastPanelId, inside a
 * function-local static so registration works from any start-up code whatever the static
 * initialisation order. Every register and lookup checks the id bound first. An out-of-range id
 * registers nothing and looks up an empty maker.
 */
#include "framework/panel_factory.h"

#include <array>
#include <new>
#include <utility>

namespace hm {

namespace {

struct Registry {
  std::array<PanelMaker, kLastPanelId + 1> plain;
  std::array<PanelWithArgsMaker, kLastPanelId + 1> with_args;
};

Registry& Makers() {
  static Registry registry;
  return registry;
}

}  // namespace

bool RegisterPanel(PanelId id, PanelMaker maker) {
  if (id > kLastPanelId) return false;
  Makers().plain[id] = std::move(maker);
  return true;
}

bool RegisterPanelWithArgs(PanelId id, PanelWithArgsMaker maker) {
  if (id > kLastPanelId) return false;
  Makers().with_args[id] = std::move(maker);
  return true;
}

// Assigning a fresh Registry empties every slot of both tables at once.
void ClearPanelRegistry() { Makers() = Registry{}; }

PanelMaker RegisteredPanelMaker(PanelId id) {
  return id > kLastPanelId ? PanelMaker{} : Makers().plain[id];
}

PanelWithArgsMaker RegisteredPanelWithArgsMaker(PanelId id) {
  return id > kLastPanelId ? PanelWithArgsMaker{} : Makers().with_args[id];
}

std::unique_ptr<Panel> NewPlainPanel() { return std::unique_ptr<Panel>(new (std::nothrow) Panel); }

}  // namespace hm
