// The card over the art the generator makes: each page, the depth-chart
// layout and the coach card drawn into a screen of their own and saved as
// pictures to look at; the faces' strips and frames where the card expects
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/palette.h"
#include "framework/resources.h"
#include "framework/resource_types.h"
#include "host/headless/headless_host.h"
#include "roster/card_view.h"
#include "roster/roster_cards.h"
#include "tests/e2e/card_paper.h"
#include "tests/framework/generated_art.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/art_painter.h"
#include "tools/mkdata/art_text.h"
#include "tools/mkdata/game_tree.h"

namespace hm {
namespace {

class CardArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    std::filesystem::path root;
    ASSERT_TRUE(test::FindGeneratedArt(root, &error)) << error;
    SetGameRoot(root);
    ClearResourceTypes();
    RegisterFrameworkResourceTypes();
  }
  void TearDown() override {
    images_.clear();
    cache_.FreeAll();
    ClearResourceTypes();
    SetGameRoot(".");
  }

  // The card's art as the card loads it, from the generated packs.
  CardArt Art() {
    return LoadCardArt([this](const char* pack, int chunk) -> const Image* {
      refs_.push_back(std::make_unique<ResourceRef>(ResourceRef{ResourceRef::kOneChunk, uint16_t(chunk), pack}));
      const Bitmap* b = BitmapOf(cache_.Get(refs_.back().get()));
      if (b == nullptr) return nullptr;
      images_.push_back(std::make_unique<Image>(b->width, b->height, b->pixels));
      return images_.back().get();
    });
  }

  void Save(const Image& screen, const std::string& name) {
    Palette palette(256);
    const ResourceRef ref{ResourceRef::kOneChunk, 5, kManprof};
    ASSERT_TRUE(CopyPaletteResource(cache_.Get(&ref), palette));
    Save(screen, name, palette);
  }
  // In the palette of the page it is shown on.
  void Save(const Image& screen, const std::string& name, const Palette& palette) {
    host::CapturedFrame frame;
    frame.width = 640;
    frame.height = 480;
    frame.pixels.assign(screen.Pixels(), screen.Pixels() + 640 * 480);
    for (int i = 0; i < 256; ++i) {
      const uint32_t e = palette.GetEntry(i);
      frame.palette.push_back({uint8_t(e >> 24), uint8_t(e >> 16), uint8_t(e >> 8)});
    }
    const std::filesystem::path folder = std::filesystem::path(HM_CAPTURE_DIR) / "card";
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_TRUE(host::SavePng(frame, (folder / (name + ".png")).string(), &error)) << error;
  }

  static constexpr const char* kManprof = "game/win95/art/manprof.pak";

  GameResources cache_;
  std::vector<std::unique_ptr<ResourceRef>> refs_;
  std::vector<std::unique_ptr<Image>> images_;
};

TEST_F(CardArtTest, EveryPictureIsThereAndTheCardsDrawOverIt) {
  const CardArt art = Art();
  for (const Image* face : art.player_faces) ASSERT_NE(face, nullptr);
  for (const Image* face : art.coach_faces) ASSERT_NE(face, nullptr);
  for (const Image* p : {art.stock_face, art.bar, art.modifier, art.page_frames[0], art.page_frames[1], art.depth_bar,
                         art.depth_modifier, art.depth_frames[0], art.depth_frames[1], art.depth_stock_face,
                         art.coach_frame}) {
    ASSERT_NE(p, nullptr);
  }
  // A strip sheet is eight strips wide; its see-through pixels are value 1.
  EXPECT_EQ(art.player_faces[12]->Width(), 8 * 51);
  EXPECT_EQ(art.player_faces[6]->Width(), 8 * 40);
  EXPECT_EQ(art.player_faces[18]->Width(), 8 * 24);
  EXPECT_EQ(art.player_faces[12]->GetPixel(0, art.player_faces[12]->Height() - 1), 1);

  // Written in their font, so the pictures show the writing on the paper.
  CardArt written = art;
  const ResourceRef font{ResourceRef::kOneChunk, 22, "game/win95/art/gpedit.pak"};
  written.font = FontOf(cache_.Get(&font));
  ASSERT_NE(written.font, nullptr);
  std::vector<uint8_t> pixels(640 * 480, 0);
  Image screen(640, 480, pixels.data());
  CardView view(written, &screen);
  PlayerRecord p{};
  p.pos = 0;
  p.health = 80;
  p.face = uint16_t((1 << 12) | (3 << 9) | (5 << 6) | (2 << 3) | 6);
  for (uint8_t& r : p.ratings) r = 70;
  p.adjustment[7] = 8;
  p.adjustment[0] = -12;
  p.reduction[1] = 20;
  view.DrawPlayer(1, p, 0);
  // The face's skin fills the middle of the face box, behind the frame.
  EXPECT_GE(screen.GetPixel(366, 90), 160);
  view.DrawPlayer(1, p, 1);
  Save(screen, "player-page-1");
  screen.Fill(0);
  view.DrawPlayer(2, p, 0);
  p.face = 0x8000;
  view.DrawPlayer(2, p, 1);
  Save(screen, "player-page-2");
  screen.Fill(0);
  view.DrawPlayerDepthChart(1, p, 0);
  Save(screen, "depth-chart");
  screen.Fill(0);
  CoachRecord coach{};
  coach.face = uint16_t((2 << 12) | (4 << 9) | (1 << 6) | 7);
  coach.run_share = 60;
  coach.pass_share = 40;
  coach.salary = 1250000;
  coach.wins1 = 9;
  coach.losses1 = 7;
  coach.wins2 = 40;
  coach.losses2 = 24;
  coach.ties2 = 1;
  view.DrawCoach(1, coach);
  coach.face = uint16_t((3 << 12) | 0x0FFF);
  coach.run_share = 0;
  view.DrawCoach(2, coach);
  Save(screen, "coaches");
}

// --- the cards over the pages they are drawn on -------------------------------

// The contrast of two palette entries.
double CardContrast(uint32_t a, uint32_t b) { return test::EntryContrast(a, b); }

uint32_t Rgb(uint32_t entry) { return entry & 0xFFFFFF00u; }

// The cards' paper and its rules, in the card's colours.
constexpr uint8_t kPaper = 175;
constexpr uint8_t kPaperRule = 173;

class CardOverPageTest;

// A capture's file name: "depth chart card, contract, left, stock face" ->
// "depth-chart-card-contract-left-stock-face".
std::string CaptureName(const std::string& what) {
  std::string name;
  for (const char c : what) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (!name.empty() && name.back() != '-') {
      name += '-';
    }
  }
  return name;
}

// One layout of a card as a page draws it: where its frame lies, how it is
// drawn, the palette it is shown in, the patch over a stock face's pick.
struct CardShot {
  const char* name;
  ArtRect frame;
  std::function<void(CardOverPageTest&, Image&, const BitmapFont*, uint16_t face)> draw;
  const char* palette_pack;  // the page's palette, with the card's colours laid in
  int palette_chunk;
  ArtRect patch;  // where a stock face's draft pick is covered (page 2), w 0 none
  uint8_t patch_colour;
  ArtRect face{};  // the face's window, with a patch
};

class CardOverPageTest : public CardArtTest {
 protected:
  void SetUp() override {
    CardArtTest::SetUp();
    std::string error;
    ASSERT_TRUE(ReadArtManifest(DefaultContentFolder() / "art", manifest_, &error)) << error;
    art_ = Art();
    const ResourceRef font{ResourceRef::kOneChunk, 22, "game/win95/art/gpedit.pak"};
    font_ = FontOf(cache_.Get(&font));
    ASSERT_NE(font_, nullptr);
    roster_art_.bar = Picture("game/win95/art/roster.pak", 37);
    roster_art_.gain = Picture("game/win95/art/roster.pak", 15);
    roster_art_.shade = Picture("game/win95/art/roster.pak", 14);
    roster_art_.stock_face = Picture("game/win95/art/roster.pak", 40);
    roster_art_.faces = art_.player_faces;
  }

  const Image* Picture(const char* pack, int chunk) {
    refs_.push_back(std::make_unique<ResourceRef>(ResourceRef{ResourceRef::kOneChunk, uint16_t(chunk), pack}));
    const Bitmap* b = BitmapOf(cache_.Get(refs_.back().get()));
    if (b == nullptr) return nullptr;
    images_.push_back(std::make_unique<Image>(b->width, b->height, b->pixels));
    return images_.back().get();
  }

  // The palette a layout is seen in: the page's, with the card's 32 colours
  // written over entries 160-191 as the card (or its page) writes them.
  void ShownPalette(const CardShot& shot, Palette& out) {
    const ResourceRef ref{ResourceRef::kOneChunk, uint16_t(shot.palette_chunk), shot.palette_pack};
    ASSERT_TRUE(CopyPaletteResource(cache_.Get(&ref), out));
    for (int i = 0; i < card::kCardEntries; ++i) {
      const auto& c = card::kCardColourTable[size_t(i)];
      out.SetRGB(card::kFirstCardEntry + i, c[0], c[1], c[2], 0);
    }
  }

  static PlayerRecord Player(uint16_t face) {
    PlayerRecord p{};
    p.name.SetStr("K.FITZGERALD");
    p.num = 88;
    p.pos = 40;
    p.health = 70;
    p.fatigue = 30;
    p.height = 21;
    p.weight = 255;
    p.face = face;
    for (uint8_t& r : p.ratings) r = 100;
    p.adjustment[7] = 8;
    p.adjustment[0] = -12;
    p.reduction[1] = 20;
    p.college = 134;  // one of the longest names
    p.age = 33;
    p.pro = 12;
    p.draft_pick = 224;
    p.contract_years = 5;
    p.contract_counted = 1;
    p.salary = 65535;
    return p;
  }

  static RosterListEntry Line(uint16_t face) {
    RosterListEntry e{};
    e.label.SetStr("WR   #88 K.FITZGERALD");
    e.pos = 40;
    e.height = 21;
    e.weight = 255;
    e.face = face;
    e.health = 70;
    e.dur = 100;
    e.fatigue = 30;
    for (uint8_t& r : e.ratings) r = 100;
    e.college = 134;
    e.age = 33;
    e.pro = 12;
    e.draftPick = 224;
    e.salary = 65535;
    e.contractYears = 5;
    e.contractCounted = 1;
    e.iq = e.personal1 = e.personal2 = e.personal3 = 100;
    return e;
  }

  static CoachRecord Coach() {
    CoachRecord c{};
    c.face = uint16_t((2 << 12) | (4 << 9) | (1 << 6) | 7);
    c.run_share = 60;
    c.pass_share = 40;
    c.salary = 2450000;
    c.rating = 100;
    c.pay_grade = 100;
    c.wins1 = 120;
    c.losses1 = 88;
    c.ties1 = 3;
    c.wins2 = 11;
    c.losses2 = 5;
    c.ties2 = 1;
    return c;
  }

  std::vector<CardShot> Shots() {
    std::vector<CardShot> shots;
    auto player = [](int page, int side) {
      return [page, side](CardOverPageTest& t, Image& screen, const BitmapFont* font, uint16_t face) {
        CardArt art = t.art_;
        art.font = font;
        CardView(art, &screen).DrawPlayer(page, Player(face), side);
      };
    };
    auto depth = [](int page, int side) {
      return [page, side](CardOverPageTest& t, Image& screen, const BitmapFont* font, uint16_t face) {
        CardArt art = t.art_;
        art.font = font;
        CardView(art, &screen).DrawPlayerDepthChart(page, Player(face), side);
      };
    };
    auto coach = [](int side) {
      return [side](CardOverPageTest& t, Image& screen, const BitmapFont* font, uint16_t) {
        CardArt art = t.art_;
        art.font = font;
        CardView(art, &screen).DrawCoach(side, Coach());
      };
    };
    // The roster page draws the card's background, then the card.
    auto roster = [](int page) {
      return [page](CardOverPageTest& t, Image& screen, const BitmapFont* font, uint16_t face) {
        const Image* back = t.Picture("game/win95/art/roster.pak", page == 1 ? 12 : 13);
        ASSERT_NE(back, nullptr);
        back->BlitTransparent(screen, 335, 61);
        RosterCardArt art = t.roster_art_;
        art.font = font;
        RosterCardPainter painter(art, screen);
        if (page == 1) {
          painter.DrawPlayerCard(Line(face));
        } else {
          painter.DrawContractCard(Line(face));
        }
      };
    };
    const char* manprof = "game/win95/art/manprof.pak";
    const char* computer = "game/win95/art/skylinup.pak";
    const char* rosterPak = "game/win95/art/roster.pak";
    shots.push_back({"player card, ratings, right", {317, 43, 300, 420}, player(1, 0), manprof, 5, {}, 0});
    shots.push_back({"player card, ratings, left", {17, 33, 300, 420}, player(1, 1), manprof, 5, {}, 0});
    shots.push_back({"player card, contract, right", {317, 43, 300, 420}, player(2, 0), manprof, 5,
                     {347, 171, 221, 13}, card::kPatchColour, {336, 55, 60, 80}});
    shots.push_back({"player card, contract, left", {17, 33, 300, 420}, player(2, 1), manprof, 5,
                     {47, 161, 221, 13}, card::kPatchColour, {36, 45, 60, 80}});
    shots.push_back({"depth chart card, ratings, right", {335, 61, 300, 410}, depth(1, 0), computer, 0, {}, 0});
    shots.push_back({"depth chart card, ratings, left", {43, 61, 300, 410}, depth(1, 1), computer, 0, {}, 0});
    shots.push_back({"depth chart card, contract, right", {335, 61, 300, 410}, depth(2, 0), computer, 0,
                     {352, 178, 181, 11}, card::kDepthPatchColour, {521, 75, 60, 80}});
    shots.push_back({"depth chart card, contract, left", {43, 61, 300, 410}, depth(2, 1), computer, 0,
                     {60, 178, 181, 11}, card::kDepthPatchColour, {229, 75, 60, 80}});
    shots.push_back({"coach card, left", {17, 33, 280, 360}, coach(1), manprof, 5, {}, 0});
    shots.push_back({"coach card, right", {317, 33, 280, 360}, coach(2), manprof, 5, {}, 0});
    shots.push_back({"roster page's player card", {335, 61, 300, 410}, roster(1), rosterPak, 16, {}, 0});
    shots.push_back({"roster page's contract card", {335, 61, 300, 410}, roster(2), rosterPak, 16,
                     {351, 178, 77, 12}, roster_card::kPickCoverColour, {521, 75, 60, 80}});
    return shots;
  }

  // A screen of 640 x 480 filled with one value.
  struct Screen {
    explicit Screen(uint8_t fill) : pixels(640 * 480, fill), image(640, 480, pixels.data()) {}
    uint8_t At(int x, int y) const { return pixels[size_t(y) * 640 + size_t(x)]; }
    // Whether (x, y) lies on a rule: a run of the rule's colour at least as
    // long as a word (the letters' edges take that colour too).
    bool OnRule(int x, int y) const {
      constexpr int kShortestRule = 30;
      if (At(x, y) != kPaperRule) return false;
      int from = x, to = x;
      while (from > 0 && At(from - 1, y) == kPaperRule) --from;
      while (to < 639 && At(to + 1, y) == kPaperRule) ++to;
      return to - from + 1 >= kShortestRule;
    }
    std::vector<uint8_t> pixels;
    Image image;
  };

  static constexpr uint16_t kComposedFace = uint16_t((1 << 12) | (3 << 9) | (5 << 6) | (2 << 3) | 6);
  static constexpr uint16_t kStockFace = 0x8000;

  ArtManifest manifest_;
  CardArt art_;
  RosterCardArt roster_art_;
  const BitmapFont* font_ = nullptr;
};

// A card hides the page it is drawn on within its whole frame: drawn over
// two different pages, its rectangle is the same.
TEST_F(CardOverPageTest, TheCardCoversThePageWithinItsFrame) {
  for (const CardShot& shot : Shots()) {
    for (const uint16_t face : {kComposedFace, kStockFace}) {
      SCOPED_TRACE(std::string(shot.name) + (face == kStockFace ? ", stock face" : ""));
      Screen dark(3), light(250);
      shot.draw(*this, dark.image, font_, face);
      shot.draw(*this, light.image, font_, face);
      int shows = 0, first_x = -1, first_y = -1;
      for (int y = shot.frame.y; y < shot.frame.y + shot.frame.h; ++y) {
        for (int x = shot.frame.x; x < shot.frame.x + shot.frame.w; ++x) {
          if (dark.At(x, y) == light.At(x, y)) continue;
          if (shows++ == 0) first_x = x, first_y = y;
        }
      }
      EXPECT_EQ(shows, 0) << "the page shows through at " << first_x << "," << first_y;
    }
  }
}

// What a card writes lands on plain paper, never on a rule, a label, the
// frame or the face, with a rule of the paper under it, and reads on the
// paper in the palette the card is shown in; the patch over a stock face's
// pick is the paper's own colour.
TEST_F(CardOverPageTest, WhatTheCardWritesStandsOnTheRuledPaperAndReads) {
  for (const CardShot& shot : Shots()) {
    SCOPED_TRACE(shot.name);
    Palette shown(256);
    ShownPalette(shot, shown);
    Screen bare(0), written(0);
    shot.draw(*this, bare.image, nullptr, kComposedFace);
    shot.draw(*this, written.image, font_, kComposedFace);
    std::set<uint8_t> inks;
    int off_paper = 0, unruled = 0, ink = 0;
    std::string first_off, first_unruled;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (bare.At(x, y) == written.At(x, y)) continue;
        ++ink;
        inks.insert(written.At(x, y));
        const std::string at = std::to_string(x) + "," + std::to_string(y);
        if (bare.At(x, y) != kPaper && off_paper++ == 0) {
          first_off = at + " on " + std::to_string(bare.At(x, y));
        }
        // The rule a written line stands on lies under each of its letters,
        // within a line's height and the bar a rating row draws beside its
        // number: closer than the next row's rule.
        constexpr int kBarBand = 6;
        bool ruled = false;
        const int reach = std::min(y + font_->glyph_height + kBarBand, 479);
        for (int below = y + 1; below <= reach && !ruled; ++below) {
          ruled = bare.At(x, below) == kPaperRule;
        }
        if (!ruled && unruled++ == 0) first_unruled = at;
      }
    }
    ASSERT_GT(ink, 0);
    EXPECT_EQ(off_paper, 0) << "written letters off the plain paper, the first at " << first_off;
    EXPECT_EQ(unruled, 0) << "written letters with no rule under them, the first at " << first_unruled;
    for (const uint8_t colour : inks) {
      EXPECT_GE(CardContrast(shown.GetEntry(colour), shown.GetEntry(kPaper)), 4.5)
          << "ink " << int(colour) << " on the paper";
    }
    if (shot.patch.w > 0) {
      Screen stock(0);
      shot.draw(*this, stock.image, font_, kStockFace);
      Save(stock.image, CaptureName(std::string(shot.name) + ", stock face"), shown);
      EXPECT_EQ(Rgb(shown.GetEntry(shot.patch_colour)), Rgb(shown.GetEntry(kPaper)))
          << "the patch over the pick, colour " << int(shot.patch_colour);
    }
  }
}

// A stock face's player has no pick: the patch takes every word of the
// pick's line, and the card stays ruled as it is under a composed face,
// each rule whole and where it was.
TEST_F(CardOverPageTest, AStockFacesPatchTakesThePicksWordsAndLeavesTheRuling) {
  for (const CardShot& shot : Shots()) {
    if (shot.patch.w == 0) continue;
    SCOPED_TRACE(shot.name);
    Palette shown(256);
    ShownPalette(shot, shown);
    Screen composed(0), stock(0);
    shot.draw(*this, composed.image, font_, kComposedFace);
    shot.draw(*this, stock.image, font_, kStockFace);
    Save(composed.image, CaptureName(std::string(shot.name) + ", composed face"), shown);
    int moved = 0;
    std::string first_moved;
    const ArtRect& f = shot.face;
    for (int y = shot.frame.y; y < shot.frame.y + shot.frame.h; ++y) {
      for (int x = shot.frame.x; x < shot.frame.x + shot.frame.w; ++x) {
        if (x >= f.x && x < f.x + f.w && y >= f.y && y < f.y + f.h) continue;  // the faces differ
        if (composed.OnRule(x, y) == stock.OnRule(x, y)) continue;
        if (moved++ == 0) first_moved = std::to_string(x) + "," + std::to_string(y);
      }
    }
    EXPECT_EQ(moved, 0) << "rule pixels differ from the composed face's card, the first at " << first_moved;
    int words = 0, left = 0;
    std::string first_left;
    for (int y = shot.patch.y; y < shot.patch.y + shot.patch.h; ++y) {
      for (int x = shot.patch.x; x < shot.patch.x + shot.patch.w; ++x) {
        if (composed.At(x, y) != kPaper && !composed.OnRule(x, y)) ++words;
        if (stock.OnRule(x, y) || Rgb(shown.GetEntry(stock.At(x, y))) == Rgb(shown.GetEntry(kPaper))) continue;
        if (left++ == 0) first_left = std::to_string(x) + "," + std::to_string(y);
      }
    }
    EXPECT_GT(words, 0) << "no words on the pick's line under a composed face";
    EXPECT_EQ(left, 0) << "the pick's line keeps words under a stock face, the first at " << first_left;
  }
}

// The labels printed on a card's paper read at 3:1 or better in the card's
// colours: the darkest stroke of each against the paper around it.
TEST_F(CardOverPageTest, ThePrintedLabelsReadOnThePaper) {
  const struct {
    const char* pack;
    int chunk;
  } pictures[] = {{"manprof.pak", 0}, {"manprof.pak", 1}, {"roster.pak", 12}, {"roster.pak", 13},
                  {"contract.pak", 9}};
  Palette shown(256);
  ShownPalette({"", {}, {}, "game/win95/art/manprof.pak", 5, {}, 0}, shown);
  ArtFonts fonts;
  std::string error;
  for (const auto& p : pictures) {
    const ArtEntry* entry = manifest_.Find(p.pack, p.chunk);
    ASSERT_NE(entry, nullptr);
    const std::string pack = "game/win95/art/" + std::string(p.pack);
    const Image* picture = Picture(pack.c_str(), p.chunk);
    ASSERT_NE(picture, nullptr);
    for (const ArtElement& e : entry->elements) {
      if (e.text.empty() || e.rect.w != 0) continue;  // the texts painted at a point
      SCOPED_TRACE(std::string(p.pack) + " chunk " + std::to_string(p.chunk) + " \"" + e.text + "\"");
      ArtRect box;
      ASSERT_TRUE(PaintedBox(e, fonts, box, &error)) << error;
      std::map<uint8_t, int> count;
      for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
          ++count[picture->GetPixel(x - entry->x, y - entry->y)];
        }
      }
      const uint8_t paper =
          std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
      double best = 1;
      for (const auto& [colour, n] : count) best = std::max(best, CardContrast(shown.GetEntry(colour), shown.GetEntry(paper)));
      EXPECT_GE(best, 3.0);
    }
  }
}

}  // namespace
}  // namespace hm
