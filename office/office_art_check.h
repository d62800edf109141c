// The start-up check of the office pages' art: every pack they read must be
// there and hold, at each chunk they load, a chunk of the type they load it
// as. Without it the first screen would come up black.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "office/office_art.h"

namespace hm {

// The uses of one pack (each use's chunk and kind) against the pack's bytes:
// empty when every chunk is there as its kind, otherwise the first that is
// not, or the first chunk whose header is damaged. Only the chunk headers
// are read (of a packed chunk, the header it unpacks to), not the pictures.
std::string CheckArtPack(std::span<const uint8_t> bytes, const std::vector<office_art::ArtUse>& uses);

// The art of the office's own pages (start menu, legal notice, the set-up's
// club and level pages).
std::vector<const std::vector<office_art::ArtUse>*> OfficeArtUses();

// Adds every pack the office pages read, and the packs of the further uses
// (the pages of later subsystems), to the start-up data check.
void RegisterOfficeArtFiles(const std::vector<const std::vector<office_art::ArtUse>*>& more = {});

}  // namespace hm
