// Holds a page's art against the art manifest and the packs the generator
// made (those of the generated game tree): every use is a manifest entry of its kind (at its place when it
// has one), the captioned hot areas are drawn on the page picture where
// they are hit, and every use loads from the packs without a complaint.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/art_use.h"
#include "framework/hot_area.h"
#include "tests/framework/generated_art.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/game_tree.h"

namespace hm {

inline const ArtEntry* ArtEntryOf(const ArtManifest& manifest, const ResourceRef& ref) {
  constexpr std::string_view kArtFolder = "game/win95/art/";
  std::string_view file = ref.FileName();
  if (file.substr(0, kArtFolder.size()) != kArtFolder) return nullptr;
  return manifest.Find(file.substr(kArtFolder.size()), ref.chunk_index);
}

// Every captioned hot area is an element of the page picture with its
// rectangle and caption.
inline void ExpectCaptionsDrawn(const ArtManifest& manifest, const ResourceRef& page,
                                const std::vector<HotArea>& captioned) {
  const ArtEntry* picture = ArtEntryOf(manifest, page);
  ASSERT_NE(picture, nullptr);
  for (const HotArea& a : captioned) {
    const ArtRect rect{a.x, a.y, a.width, a.height};
    bool drawn = false;
    for (const ArtElement& e : picture->elements) drawn = drawn || (e.rect == rect && e.text == a.caption);
    EXPECT_TRUE(drawn) << a.caption;
  }
}

inline void ExpectPageArtMade(const std::vector<ArtUse>& uses, const ResourceRef& page,
                              const std::vector<HotArea>& captioned) {
  ArtManifest manifest;
  std::string error;
  ASSERT_TRUE(ReadArtManifest(DefaultContentFolder() / "art", manifest, &error)) << error;
  for (const ArtUse& use : uses) {
    SCOPED_TRACE(std::string(use.ref->FileName()) + " " + std::to_string(use.ref->chunk_index));
    const ArtEntry* entry = ArtEntryOf(manifest, *use.ref);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(ArtKindName(entry->kind), use.kind);
    if (use.has_place) {
      EXPECT_EQ(entry->x, use.x);
      EXPECT_EQ(entry->y, use.y);
    }
  }
  ExpectCaptionsDrawn(manifest, page, captioned);

  test::ExpectArtLoads(uses);
}

}  // namespace hm
