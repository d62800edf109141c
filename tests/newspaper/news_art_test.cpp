// The newspaper's art as its pages load it, held against the art manifest:
// every picture, palette and font of the right kind and place, and every
// section tab painted where its area is, with its caption.
#include <gtest/gtest.h>

#include <string>

#include "newspaper/news_pages.h"
#include "tests/newspaper/manifest_uses.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/game_tree.h"

namespace hm {
namespace {

TEST(NewsArt, EveryPieceThePagesLoadIsInTheManifest) {
  ArtManifest manifest;
  std::string error;
  ASSERT_TRUE(ReadArtManifest(DefaultContentFolder() / "art", manifest, &error)) << error;
  test::ExpectUsesInManifest(manifest, news_art::ArtUses());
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
