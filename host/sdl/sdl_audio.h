// The SDL sound device, made by the SDL host on first use.
#pragma once

#include <memory>
#include <string>

#include "host/audio.h"

namespace host {

// Starts SDL's audio subsystem; null (with the reason in `error`) when the
// machine has no sound driver.
std::unique_ptr<Audio> CreateSdlAudio(std::string* error);

}  // namespace host
