// The box score page: its art held against the manifest and the packs the
// generator makes, and what it writes for a game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/resource_types.h"
#include "framework/resources.h"
#include "match/box_score_panel.h"
#include "tests/framework/temp_folder.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/art_packs.h"
#include "tools/mkdata/game_tree.h"

namespace hm {
namespace {

constexpr std::string_view kArtFolder = "game/win95/art/";

const ArtEntry* EntryOf(const ArtManifest& manifest, const ResourceRef& ref) {
  std::string_view file = ref.FileName();
  if (file.substr(0, kArtFolder.size()) != kArtFolder) return nullptr;
  return manifest.Find(file.substr(kArtFolder.size()), ref.chunk_index);
}

TEST(BoxScorePageTest, ItsArtIsInTheManifestAndThePacks) {
  ArtManifest manifest;
  std::string error;
  ASSERT_TRUE(ReadArtManifest(DefaultContentFolder() / "art", manifest, &error)) << error;
  for (const ArtUse& use : BoxScorePanel::ArtUses()) {
    SCOPED_TRACE(std::string(use.ref->FileName()) + " " + std::to_string(use.ref->chunk_index));
    const ArtEntry* entry = EntryOf(manifest, *use.ref);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(ArtKindName(entry->kind), use.kind);
    if (use.has_place) {
      EXPECT_EQ(entry->x, use.x);
      EXPECT_EQ(entry->y, use.y);
    }
  }
  // Next and Done are drawn on the page where they are hit, with their
  // captions.
  const ArtEntry* page = EntryOf(manifest, box_score::kPage);
  ASSERT_NE(page, nullptr);
  for (int area : {box_score::kNextArea, box_score::kDoneArea}) {
    const HotArea& a = box_score::kHotAreas[static_cast<size_t>(area)];
    const ArtRect rect{a.x, a.y, a.width, a.height};
    bool drawn = false;
    for (const ArtElement& e : page->elements) drawn = drawn || (e.rect == rect && e.text == a.caption);
    EXPECT_TRUE(drawn) << a.caption;
  }

  TempFolder folder("hm-box-score-art");
  ASSERT_TRUE(WriteArtPacks(folder.path(), DefaultContentFolder(), &error)) << error;
  SetGameRoot(folder.path());
  std::string log;
  SetLogSink([&log](LogLevel, const std::string& m) { log += m + "\n"; });
  ClearResourceTypes();
  RegisterFrameworkResourceTypes();
  {
    GameResources cache;
    for (const ArtUse& use : BoxScorePanel::ArtUses()) {
      const Resource* r = cache.Get(use.ref);
      ASSERT_NE(r, nullptr) << use.ref->chunk_index;
      const std::string kind = use.kind;
      EXPECT_TRUE(kind == "palette" ? r->Type() == kTagRGBA : kind == "font" ? FontOf(r) != nullptr
                                                                             : BitmapOf(r) != nullptr)
          << kind << " " << use.ref->chunk_index;
    }
    cache.FreeAll();
  }
  ClearResourceTypes();
  SetLogSink(nullptr);
  SetGameRoot(".");
  EXPECT_EQ(log, "");
}

// A game decided in regulation has no overtime column; one decided in
// overtime has it. Each club's sacks are the ones the other club's defence
// made.
TEST(BoxScorePageTest, WhatThePageWritesForAGame) {
  const uint8_t clubs[2] = {4, 21};
  TeamGameStats r[2]{};
  const int points[2][4] = {{7, 3, 0, 7}, {0, 10, 7, 0}};
  for (int side = 0; side < 2; ++side) {
    for (int q = 0; q < 4; ++q) r[side].quarterPoints[q] = static_cast<uint8_t>(points[side][q]);
    r[side].finalScore = 17;
  }
  r[1].overtimePoints = 3;
  r[1].finalScore = 20;
  r[0].sacks = 4;
  r[0].sackYards = 27;
  r[1].punts = 3;
  r[1].puntYards = 130;
  r[0].passAttempts = 31;
  r[0].completions = 19;
  r[0].interceptionsThrown = 2;
  auto find = [](const std::vector<box_score::BoxScoreText>& texts, const std::string& text, int x, int y) {
    for (const auto& t : texts) {
      if (t.text == text && t.x == x && t.y == y) return true;
    }
    return false;
  };
  std::vector<box_score::BoxScoreText> texts = box_score::BoxScoreTexts(clubs, r);
  EXPECT_TRUE(find(texts, "O.T.", 472, 101));
  EXPECT_TRUE(find(texts, "FINAL", 530, 101));
  EXPECT_TRUE(find(texts, "3", 472, 145));
  EXPECT_TRUE(find(texts, "20", 530, 145));
  EXPECT_TRUE(find(texts, "17", 530, 122));
  EXPECT_TRUE(find(texts, "31/19/2", 312, 234 + 5 * 12));
  // Club B was sacked four times for 27 yards by club A's defence.
  EXPECT_TRUE(find(texts, "0/0", 312, 234 + 6 * 12));
  EXPECT_TRUE(find(texts, "4/27", 421, 234 + 6 * 12));
  EXPECT_TRUE(find(texts, "3/43", 421, 234 + 7 * 12));
  EXPECT_TRUE(find(texts, "0/0", 312, 234 + 7 * 12));

  r[1].overtimePoints = 0;
  r[1].finalScore = 24;
  texts = box_score::BoxScoreTexts(clubs, r);
  EXPECT_FALSE(find(texts, "O.T.", 472, 101));
  EXPECT_TRUE(find(texts, "FINAL", 489, 101));
  EXPECT_TRUE(find(texts, "24", 489, 145));

  const uint8_t noGame[2] = {255, 255};
  EXPECT_TRUE(box_score::BoxScoreTexts(noGame, r).empty());
}

}  // namespace
}  // namespace hm
