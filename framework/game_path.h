// Finding files of the game's tree without regard to case.
//
// The game names its files in whatever case it likes ("FBSTART.LGE",
// "fbstart.lge"); on a case-sensitive file system they are one file. Every
// lookup of an existing file in game/ goes through ResolveGamePath. A file the
// program creates keeps the spelling its writer uses, unless a file of that
// name in another case already exists, which it then replaces.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hm {

// The folder that holds the game/ tree (the folder of the game binary once
// start-up sets it; the working directory until then).
std::filesystem::path GameRoot();
void SetGameRoot(const std::filesystem::path& root);

// Resolves `relative` ("game/data/FBSTART.LGE", forward slashes) under the
// game root. Each component is matched exactly first, then without regard to
// ASCII case. Components that do not exist are kept as written, so the
// result is also the path to create a new file at.
std::filesystem::path ResolveGamePath(std::string_view relative);

// As ResolveGamePath, under an explicit base folder instead of the game root.
std::filesystem::path ResolvePathUnder(const std::filesystem::path& base,
                                       std::string_view relative);

// True when two names are equal without regard to ASCII case.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace hm
