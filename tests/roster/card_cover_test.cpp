// A card or sheet drawn over a page hides the page within its whole frame:
// each is drawn, with the generated art, over two different fills of the
// page behind, and every pixel of its frame that differs between the two is
// the page showing through.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/game_path.h"
#include "framework/image.h"
#include "framework/resource_types.h"
#include "framework/resources.h"
#include "roster/card_view.h"
#include "roster/roster_cards.h"
#include "tests/framework/generated_art.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/game_tree.h"

namespace hm {
namespace {

// Two fills of the page behind that no card picture paints with (cursor
// entries every palette shares).
constexpr uint8_t kPageFills[2] = {3, 12};

class CardCoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(test::UseGeneratedArt(manifest_, &error)) << error;
  }
  void TearDown() override {
    images_.clear();
    cache_.FreeAll();
    ClearResourceTypes();
    SetGameRoot(".");
  }

  const Image* Picture(const char* pack, int chunk) {
    // The card names its packs by path, the tests by file name.
    const std::string name(pack);
    const bool bare = name.find('/') == std::string::npos;
    names_.push_back(std::make_unique<std::string>(bare ? "game/win95/art/" + name : name));
    refs_.push_back(
        std::make_unique<ResourceRef>(ResourceRef{ResourceRef::kOneChunk, uint16_t(chunk), names_.back()->c_str()}));
    const Bitmap* b = BitmapOf(cache_.Get(refs_.back().get()));
    if (b == nullptr) return nullptr;
    images_.push_back(std::make_unique<Image>(b->width, b->height, b->pixels));
    return images_.back().get();
  }
  CardArt Art() {
    return LoadCardArt([this](const char* pack, int chunk) { return Picture(pack, chunk); });
  }
  // Where the manifest puts a picture on the screen.
  ArtRect Frame(const char* pack, int chunk) const {
    const ArtEntry* e = manifest_.Find(pack, chunk);
    return e != nullptr ? e->Screen() : ArtRect{};
  }

  // The pixels of `frame` where `draw` left the page behind showing, as a
  // count and the box round them; empty when it hides the page.
  static std::string ShowThrough(const ArtRect& frame, const std::function<void(Image&)>& draw) {
    std::vector<uint8_t> shots[2];
    for (int k = 0; k < 2; ++k) {
      std::vector<uint8_t> pixels(640 * 480, kPageFills[k]);
      Image screen(640, 480, pixels.data());
      draw(screen);
      shots[k] = std::move(pixels);
    }
    int count = 0, left = 640, top = 480, right = -1, bottom = -1;
    for (int y = frame.y; y < frame.y + frame.h; ++y) {
      for (int x = frame.x; x < frame.x + frame.w; ++x) {
        const size_t i = size_t(y) * 640 + size_t(x);
        if (shots[0][i] == shots[1][i]) continue;
        ++count;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
    }
    if (count == 0) return {};
    return std::to_string(count) + " pixels of the page show through, within " + std::to_string(left) + "," +
           std::to_string(top) + " " + std::to_string(right - left + 1) + "x" + std::to_string(bottom - top + 1);
  }

  ArtManifest manifest_;
  GameResources cache_;
  std::vector<std::unique_ptr<std::string>> names_;
  std::vector<std::unique_ptr<ResourceRef>> refs_;
  std::vector<std::unique_ptr<Image>> images_;
};

PlayerRecord CoverPlayer(uint16_t face) {
  PlayerRecord p{};
  p.name.SetStr("CARD COVER");
  p.pos = 50;
  p.health = 90;
  p.face = face;
  for (uint8_t& r : p.ratings) r = 60;
  return p;
}

TEST_F(CardCoverTest, EveryCardHidesThePageWithinItsFrame) {
  const CardArt art = Art();
  ASSERT_NE(art.page_frames[0], nullptr);
  // A composed face and the stock face: each leaves the head's outline
  // see-through.
  const uint16_t faces[] = {uint16_t((1 << 12) | (3 << 9) | (5 << 6) | (2 << 3) | 6), 0x8000};
  struct Card {
    std::string what;
    ArtRect frame;
    std::function<void(CardView&, uint16_t)> draw;
  };
  auto moved = [](ArtRect r, int dx, int dy) { return ArtRect{r.x + dx, r.y + dy, r.w, r.h}; };
  const ArtRect player[2] = {Frame("manprof.pak", 0), Frame("manprof.pak", 1)};
  const ArtRect depth[2] = {Frame("roster.pak", 12), Frame("roster.pak", 13)};
  const ArtRect coach = Frame("contract.pak", 9);
  std::vector<Card> cards;
  for (int page = 1; page <= 2; ++page) {
    // Side 0 on the right half, side 1 on the left, 300 pixels across and
    // 10 up for the player card, 292 across for the depth chart's.
    cards.push_back({"player card page " + std::to_string(page) + ", right", player[page - 1],
                     [page](CardView& v, uint16_t f) { v.DrawPlayer(page, CoverPlayer(f), 0); }});
    cards.push_back({"player card page " + std::to_string(page) + ", left", moved(player[page - 1], -300, -10),
                     [page](CardView& v, uint16_t f) { v.DrawPlayer(page, CoverPlayer(f), 1); }});
    cards.push_back({"depth-chart card page " + std::to_string(page) + ", right", depth[page - 1],
                     [page](CardView& v, uint16_t f) { v.DrawPlayerDepthChart(page, CoverPlayer(f), 0); }});
    cards.push_back({"depth-chart card page " + std::to_string(page) + ", left", moved(depth[page - 1], -292, 0),
                     [page](CardView& v, uint16_t f) { v.DrawPlayerDepthChart(page, CoverPlayer(f), 1); }});
  }
  for (const int side : {1, 2}) {
    cards.push_back({"coach card, side " + std::to_string(side), moved(coach, side == 2 ? 300 : 0, 0),
                     [side](CardView& v, uint16_t f) {
                       CoachRecord c{};
                       c.face = uint16_t(f & 0x3FFF);
                       c.run_share = 50;
                       v.DrawCoach(side, c);
                     }});
  }
  for (const Card& card : cards) {
    ASSERT_GT(card.frame.w, 0) << card.what;
    for (const uint16_t face : faces) {
      SCOPED_TRACE(card.what + (face & 0x8000 ? ", stock face" : ", composed face"));
      const std::string fault = ShowThrough(card.frame, [&](Image& screen) {
        CardView view(art, &screen);
        card.draw(view, face);
      });
      EXPECT_EQ(fault, "");
    }
  }
}

// The roster page draws its card's back, then the card's face, bars and
// words over it.
TEST_F(CardCoverTest, TheRosterPagesCardsHideThePageWithinTheirFrame) {
  RosterCardArt art;
  art.bar = Picture("roster.pak", 37);
  art.gain = Picture("roster.pak", 15);
  art.shade = Picture("roster.pak", 14);
  art.stock_face = Picture("roster.pak", 40);
  for (int i = 0; i < 30; ++i) art.faces[size_t(i)] = Picture("plyrpics.pak", i);
  RosterListEntry line{};
  line.label.SetStr("QB   #12 CARD COVER");
  line.health = 100;
  for (uint8_t& r : line.ratings) r = 60;
  for (const int back : {12, 13}) {
    const Image* picture = Picture("roster.pak", back);
    ASSERT_NE(picture, nullptr);
    const ArtRect frame = Frame("roster.pak", back);
    for (const uint16_t face : {uint16_t((1 << 12) | (3 << 9) | (5 << 6) | (2 << 3) | 6), uint16_t(0x8000)}) {
      SCOPED_TRACE("roster card " + std::to_string(back) + (face & 0x8000 ? ", stock face" : ", composed face"));
      line.face = face;
      EXPECT_EQ(ShowThrough(frame,
                            [&](Image& screen) {
                              picture->BlitTransparent(screen, frame.x, frame.y);
                              RosterCardPainter painter(art, screen);
                              if (back == 12) {
                                painter.DrawPlayerCard(line);
                              } else {
                                painter.DrawContractCard(line);
                              }
                            }),
                "");
    }
  }
}

// The general manager's contract sheet, in place, over the contract page:
// its paper hides the page.
TEST_F(CardCoverTest, TheContractSheetHidesThePageUnderItsPaper) {
  const Image* sheet = Picture("gcontrac.pak", 26);
  ASSERT_NE(sheet, nullptr);
  const ArtEntry* entry = manifest_.Find("gcontrac.pak", 26);
  ASSERT_NE(entry, nullptr);
  for (const ArtElement& e : entry->elements) {
    if (e.kind != "paper") continue;
    EXPECT_EQ(ShowThrough(e.rect, [&](Image& screen) { sheet->BlitTransparent(screen, entry->x, entry->y); }), "");
  }
}

}  // namespace
}  // namespace hm
