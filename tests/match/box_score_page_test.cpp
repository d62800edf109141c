// The box score page: its art held against the manifest and the packs the
// generator makes, and what it writes for a game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/box_score_panel.h"
#include "tests/match/page_art_check.h"

namespace hm {
namespace {

// Next and Done are drawn on the page where they are hit, with their
// captions.
TEST(BoxScorePageTest, ItsArtIsInTheManifestAndThePacks) {
  namespace b = box_score;
  ExpectPageArtMade(BoxScorePanel::ArtUses(), b::kPage,
                    {b::kHotAreas[b::kNextArea], b::kHotAreas[b::kDoneArea]});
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
