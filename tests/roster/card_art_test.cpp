// The card over the art the generator makes: each page, the depth-chart
// layout and the coach card drawn into a screen of their own and saved as
// pictures to look at; the faces' strips and frames where the card expects
// them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/palette.h"
#include "framework/resources.h"
#include "framework/resource_types.h"
#include "host/headless/headless_host.h"
#include "roster/card_view.h"
#include "tests/framework/generated_art.h"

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

  std::vector<uint8_t> pixels(640 * 480, 0);
  Image screen(640, 480, pixels.data());
  CardView view(art, &screen);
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
  view.DrawCoach(1, coach);
  coach.face = uint16_t((3 << 12) | 0x0FFF);
  coach.run_share = 0;
  view.DrawCoach(2, coach);
  Save(screen, "coaches");
}

}  // namespace
}  // namespace hm
