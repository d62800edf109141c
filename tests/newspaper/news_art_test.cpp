// The newspaper's art as its pages load it, held against the art manifest:
// every picture, palette and font of the right kind and place, and every
// section tab painted where its area is, with its caption.
#include <gtest/gtest.h>

#include <string>

#include "newspaper/news_pages.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/game_tree.h"

namespace hm {
namespace {

constexpr std::string_view kArtFolder = "game/win95/art/";

TEST(NewsArt, EveryPieceThePagesLoadIsInTheManifest) {
  ArtManifest manifest;
  std::string error;
  ASSERT_TRUE(ReadArtManifest(DefaultContentFolder() / "art", manifest, &error)) << error;
  for (const office_art::ArtUse& use : news_art::ArtUses()) {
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
  // The section tabs: painted inside their areas (the last one is cut by
  // the bottom of the screen), under the caption of the area.
  const ArtEntry* page = manifest.Find("gmnews.pak", news_art::kPage.chunk_index);
  ASSERT_NE(page, nullptr);
  const auto& areas = NewsPagePanel::SectionAreas();
  for (size_t i = 1; i < areas.size(); ++i) {
    const HotArea& a = areas[i];
    SCOPED_TRACE(a.caption);
    const ArtRect area{a.x, a.y, a.width, a.height};
    bool found = false;
    for (const ArtElement& e : page->elements) {
      if (e.kind == "tab" && area.Contains(e.rect) && e.rect.w == a.width && e.text == a.caption) found = true;
    }
    EXPECT_TRUE(found);
  }
}

}  // namespace
}  // namespace hm
