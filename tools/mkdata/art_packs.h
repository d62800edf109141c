// The art packs under game/win95/art/, made from the art manifest.
#pragma once

#include <filesystem>
#include <string>

namespace hm {

// Reads content_folder/art/*.art and writes every pack it names into
// root/game/win95/art/: palettes, pictures mapped onto them, bitmap fonts
// and cursors at their chunk indices, empty filler chunks in between. The
// same manifest gives the same bytes. False with a message naming the file
// and the chunk.
bool WriteArtPacks(const std::filesystem::path& root, const std::filesystem::path& content_folder,
                   std::string* error);

}  // namespace hm
