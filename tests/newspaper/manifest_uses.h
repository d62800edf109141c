// Holds the art a page loads against the art manifest: every piece an entry
// of the kind it is loaded as, and at the place it is drawn at.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/art_use.h"
#include "tools/mkdata/art_manifest.h"

namespace hm::test {

inline void ExpectUsesInManifest(const ArtManifest& manifest, const std::vector<ArtUse>& uses) {
  constexpr std::string_view kArtFolder = "game/win95/art/";
  for (const ArtUse& use : uses) {
    const std::string_view file = use.ref->FileName();
    SCOPED_TRACE(std::string(file) + " chunk " + std::to_string(use.ref->chunk_index));
    ASSERT_EQ(file.substr(0, kArtFolder.size()), kArtFolder);
    const ArtEntry* entry = manifest.Find(file.substr(kArtFolder.size()), use.ref->chunk_index);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(ArtKindName(entry->kind), use.kind);
    if (use.has_place) {
      EXPECT_EQ(entry->x, use.x);
      EXPECT_EQ(entry->y, use.y);
    }
  }
}

}  // namespace hm::test
