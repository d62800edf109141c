#include "framework/screen_factory.h"

#include <array>
#include <utility>

namespace hm {

namespace {
std::array<ScreenMaker, kLastScreenId + 1>& Registry() {
  static std::array<ScreenMaker, kLastScreenId + 1> registry;
  return registry;
}
}  // namespace

bool RegisterScreen(ScreenId id, ScreenMaker maker) {
  if (id < kFirstScreenId || id > kLastScreenId) return false;
  Registry()[id] = std::move(maker);
  return true;
}

void ClearScreenRegistry() {
  for (ScreenMaker& maker : Registry()) maker = nullptr;
}

std::unique_ptr<Screen> MakeRegisteredScreen(ScreenId id) {
  if (id < kFirstScreenId || id > kLastScreenId || !Registry()[id]) return nullptr;
  return Registry()[id]();
}

}  // namespace hm
