/*
 * Keeps the screen makers in one table indexed directly by ScreenId and created on first use. Each
 * entry point checks the id against the catalogue before touching the table.
 */
#include "framework/screen_factory.h"

#include <array>
#include <utility>

namespace hm {

namespace {
std::array<ScreenMaker, screen_id::kLast + 1>& ScreenRegistry() {
  // With kLast + 1 slots, id 54 indexes the last one; slots 0 and 1 stay empty.
  static std::array<ScreenMaker, screen_id::kLast + 1> registry;
  return registry;
}
}  // namespace

bool RegisterScreen(ScreenId id, ScreenMaker maker) {
  if (!IsCatalogueScreenId(id)) return false;
  ScreenRegistry()[id] = std::move(maker);
  return true;
}

void ClearScreenRegistry() {
  for (ScreenMaker& maker : ScreenRegistry()) maker = nullptr;
}

bool IsScreenRegistered(ScreenId id) { return IsCatalogueScreenId(id) && ScreenRegistry()[id]; }

std::unique_ptr<Screen> MakeRegisteredScreen(ScreenId id) {
  if (!IsCatalogueScreenId(id) || !ScreenRegistry()[id]) return nullptr;
  // A registered maker may still build null.
  return ScreenRegistry()[id]();
}

}  // namespace hm
