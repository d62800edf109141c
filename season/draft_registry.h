// The draft's screen, registered with the screen factory at start-up.
#pragma once

namespace hm {

void RegisterDraftScreen();

}  // namespace hm
