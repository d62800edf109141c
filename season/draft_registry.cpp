/*
 * Each time the factory is asked for the draft screen's id, it builds a fresh DraftScreen.
 */
#include "season/draft_registry.h"

#include <memory>

#include "framework/screen_factory.h"
#include "season/draft_screen.h"

namespace hm {

void RegisterDraftScreen() {
  RegisterScreen(draft::kDraftScreenId, [] { return std::make_unique<DraftScreen>(); });
}

}  // namespace hm
