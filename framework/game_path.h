// Finding files of the game's tree without regard to case.
//
// The game names its files in whatever case it likes ("FBSTART.LGE",
// "fbstart.lge"); on a case-sensitive file system they are one file. Every
// lookup of an existing file in game/ goes through ResolveGamePath, or, for
// a reader that looks up many names in one folder or must know when a name
// is there in more than one spelling, through CaseMatches over the folder's
// names. A file the program creates keeps the spelling its writer uses,
// unless a file of that name in another case already exists, which it then
// replaces.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The names of a folder's entries, in name order; none when it cannot be
// listed.
std::vector<std::string> FolderEntryNames(const std::filesystem::path& folder);

// The names among `entries` (a folder's, in name order) that equal `name`
// without regard to case: the exact spelling first, then the others in name
// order. The first is the one ResolveGamePath takes; more than one means the
// folder holds the name in several spellings, which a file system that
// ignores case would hold as one file.
std::vector<std::string> CaseMatches(std::span<const std::string> entries, std::string_view name);

}  // namespace hm
