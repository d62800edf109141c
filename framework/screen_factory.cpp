#include "framework/screen_factory.h"

#include <array>
#include <utility>

namespace hm {

namespace {
std::array<ScreenMaker, screen_id::kLast + 1>& Registry() {
  static std::array<ScreenMaker, screen_id::kLast + 1> registry;
  return registry;
}
}  // namespace

bool RegisterScreen(ScreenId id, ScreenMaker maker) {
  if (!IsCatalogueScreenId(id)) return false;
  Registry()[id] = std::move(maker);
  return true;
}

void ClearScreenRegistry() {
  for (ScreenMaker& maker : Registry()) maker = nullptr;
}

bool IsScreenRegistered(ScreenId id) { return IsCatalogueScreenId(id) && Registry()[id]; }

std::unique_ptr<Screen> MakeRegisteredScreen(ScreenId id) {
  if (!IsCatalogueScreenId(id) || !Registry()[id]) return nullptr;
  return Registry()[id]();
}

}  // namespace hm
