// The default game/ tree that the data generator writes.
#pragma once

#include <filesystem>
#include <string>

namespace hm {

// The folders of the tree, relative to the folder that holds game/.
inline constexpr const char* kGameFolders[] = {
    "game/data",        // league saves and shipped league data
    "game/win95/art",   // art packs
    "game/sounds",      // sound effects and announcer clips
    "game/avis",        // videos
};

// The source tables of the checkout (content/), which the build passes in.
std::filesystem::path DefaultContentFolder();

// Writes the whole tree under root (root/game/...) from the tables in
// content_folder. Files go through WriteFileAtomic and must come out the
// same, byte for byte, on every run. False with the reason in *error.
bool WriteGameTree(const std::filesystem::path& root, std::string* error);
bool WriteGameTree(const std::filesystem::path& root, const std::filesystem::path& content_folder,
                   std::string* error);

}  // namespace hm
