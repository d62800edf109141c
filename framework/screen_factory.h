// The screen factory: a table from ScreenId to the function that builds that
// screen. Each subsystem registers the screens it supplies at start-up, so
// the framework knows none of them. An id nobody registered builds nothing,
// as does every id that is not in the catalogue (screen_catalogue.h).
#pragma once

#include <functional>
#include <memory>

#include "framework/screen.h"
#include "framework/screen_catalogue.h"

namespace hm {

using ScreenMaker = std::function<std::unique_ptr<Screen>()>;

// False (and nothing registered) for an id outside 2 to 54 or one of the
// catalogue's unused ids. A second registration of an id replaces the first.
bool RegisterScreen(ScreenId id, ScreenMaker maker);
// Forgets every registration.
void ClearScreenRegistry();
// Whether a screen is registered for the id.
bool IsScreenRegistered(ScreenId id);
// A new screen for the id, or null when none is registered or its maker
// built none.
std::unique_ptr<Screen> MakeRegisteredScreen(ScreenId id);

}  // namespace hm
