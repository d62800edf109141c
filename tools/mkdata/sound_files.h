// The game's generated sounds under game/sounds/.
#pragma once

#include <filesystem>
#include <string>

namespace hm {

// Writes every generated sound. False, with a message, when a file cannot be
// written.
bool WriteSoundFiles(const std::filesystem::path& root, std::string* error);

}  // namespace hm
