// The players' sprite sets of the generated game tree (anims.out and
// xanims.out), read back through the game's own loaders: where each
// animation's set stands, how the second side's pack differs, which view a
// player shows, and pictures of every set and of a field of players.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/bytes.h"
#include "framework/field_actor.h"
#include "framework/game_display.h"
#include "framework/pack_file.h"
#include "host/headless/headless_host.h"
#include "match/field_view_panel.h"
#include "match/match_state.h"
#include "playbook/play_setup.h"
#include "q3d/spr3_resource.h"
#include "tests/framework/generated_art.h"
#include "tests/q3d/view_panel_fixture.h"
#include "tools/mkdata/art_packs.h"
#include "tools/mkdata/art_players.h"
#include "tools/mkdata/game_tree.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPacks[] = {"anims.out", "xanims.out", "stads.out", "pals.out"};
constexpr int kFirstKit = 48, kLastKit = 95, kShift = 48;

// Every chunk of a pack by index, unpacked, header included.
std::map<uint32_t, std::vector<uint8_t>> Chunks(const fs::path& file) {
  std::map<uint32_t, std::vector<uint8_t>> out;
  std::FILE* f = std::fopen(file.string().c_str(), "rb");
  if (f == nullptr) return out;
  ReadPackFile(f, file.string(), [&](uint32_t index, ChunkBuffer chunk) {
    out[index].assign(chunk.data(), chunk.data() + kChunkHeaderSize + chunk.length());
  });
  std::fclose(f);
  return out;
}

class PlayerArtTest : public ViewPanelTest {
 protected:
  // The art of the tree the test run generated (read only), or, run by
  // hand without it, art written once for this process.
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(test::FindGeneratedArt(art_, &error)) << error;
  }
  static fs::path Pack(const char* name) { return art_ / "game" / "win95" / "art" / name; }

  void SetUp() override {
    ViewPanelTest::SetUp();
    for (const char* pack : kPacks) {
      fs::copy_file(Pack(pack), root_ / "game" / "win95" / "art" / pack,
                    fs::copy_options::overwrite_existing);
    }
    Match().Reset();
  }
  void TearDown() override {
    Match().Reset();
    Playbooks().sides[0].clubIndex = 0;
    Playbooks().sides[1].clubIndex = 0;
    ViewPanelTest::TearDown();
  }

  const SPR3Resource* Set(int animation, bool second) {
    const Resource* r = cache_.Get(FieldActor::AnimationSetFor(animation, second));
    return dynamic_cast<const SPR3Resource*>(r);
  }

  FieldViewPanel* ShowView(uint8_t home, uint8_t visitor) {
    Playbooks().sides[1].clubIndex = home;
    Playbooks().sides[0].clubIndex = visitor;
    Match().state.quarter = 1;
    auto* view = dynamic_cast<FieldViewPanel*>(display_->CreatePanel(panel_id::kFieldView));
    if (view != nullptr) view->Show(1);
    return view;
  }

  static fs::path art_;
};

fs::path PlayerArtTest::art_;

// Every animation id's set stands at its chunk as an "SPR3" set of eight
// rows that follow the yaw, its thresholds rising to 0xFFFF, every bitmap it
// names a picture standing before it; a pack loaded whole finds them all.
TEST_F(PlayerArtTest, EveryAnimationsSetStandsAtItsChunkWithItsBitmapsBeforeIt) {
  for (const char* pack : {"anims.out", "xanims.out"}) {
    SCOPED_TRACE(pack);
    const auto chunks = Chunks(Pack(pack));
    ASSERT_FALSE(chunks.empty());
    std::set<uint16_t> seen;
    for (int id = 0; id < FieldActor::kAnimationIds; ++id) {
      SCOPED_TRACE("animation " + std::to_string(id));
      const uint16_t at = FieldActor::AnimationSetChunk(id);
      if (!seen.insert(at).second) continue;
      ASSERT_TRUE(chunks.count(at));
      const std::vector<uint8_t>& c = chunks.at(at);
      ASSERT_EQ(LoadBe32(c.data()), kTagSPR3);
      const uint8_t* d = c.data() + kChunkHeaderSize;
      const int per_row = LoadBe16(d), rows = LoadBe16(d + 2);
      EXPECT_EQ(rows, 8);
      EXPECT_EQ(LoadBe16(d + 4), 0x42);  // rows by yaw, feet at the hot spot
      ASSERT_TRUE(per_row == 1 || per_row == 8) << per_row;  // a still pose, or a frame each
      ASSERT_EQ(c.size(), kChunkHeaderSize + 18 + size_t(rows) * per_row * 12);
      for (int r = 0; r < rows; ++r) {
        uint16_t last = 0;
        for (int f = 0; f < per_row; ++f) {
          const uint8_t* e = d + 18 + size_t(r * per_row + f) * 12;
          const uint16_t image = LoadBe16(e), until = LoadBe16(e + 10);
          EXPECT_LT(image, at);
          ASSERT_TRUE(chunks.count(image)) << image;
          EXPECT_EQ(LoadBe32(chunks.at(image).data()), kTagPMAP) << image;
          EXPECT_GT(until, last);
          EXPECT_EQ(until, f + 1 == per_row ? 0xFFFF : (f + 1) * 0x2000);
          last = until;
        }
      }
    }
    EXPECT_EQ(seen.size(), 30u);
  }
  // Loaded as the match loads it, every cell has its picture.
  StartDisplay();
  for (bool second : {false, true}) {
    for (int id : {1, 8, 13, 24, 35, 40, 99}) {
      const SPR3Resource* set = Set(id, second);
      ASSERT_NE(set, nullptr) << id;
      for (int i = 0; i < set->Count(); ++i) {
        EXPECT_TRUE(set->Element(i / set->PerRow(), i % set->PerRow())->HasTexture()) << id;
      }
    }
  }
}

// xanims.out is anims.out with the kit's entries 48-95 moved to 96-143 and
// nothing else changed; anims.out draws in none of 96-143.
TEST_F(PlayerArtTest, TheSecondSidesPackDiffersOnlyByTheKitsShift) {
  const auto first = Chunks(Pack("anims.out"));
  const auto second = Chunks(Pack("xanims.out"));
  ASSERT_EQ(first.size(), second.size());
  int kit = 0;
  for (const auto& [index, a] : first) {
    SCOPED_TRACE(index);
    ASSERT_TRUE(second.count(index));
    const std::vector<uint8_t>& b = second.at(index);
    ASSERT_EQ(a.size(), b.size());
    if (LoadBe32(a.data()) != kTagPMAP) {
      EXPECT_EQ(a, b);
      continue;
    }
    constexpr size_t kPixels = kChunkHeaderSize + 10;  // after the bitmap's header
    ASSERT_TRUE(std::equal(a.begin(), a.begin() + kPixels, b.begin()));
    for (size_t i = kPixels; i < a.size(); ++i) {
      const bool in_kit = a[i] >= kFirstKit && a[i] <= kLastKit;
      kit += in_kit;
      EXPECT_FALSE(a[i] > kLastKit && a[i] <= kLastKit + kShift) << i;
      ASSERT_EQ(b[i], in_kit ? a[i] + kShift : a[i]) << i;
    }
  }
  EXPECT_GT(kit, 10000);
}

// The row a player gets shows his face when he faces the camera and the
// back of his helmet when he faces away, from every side, in both kits:
// the face mask shows only from the front half.
TEST_F(PlayerArtTest, APlayerFacingTheCameraShowsHisFrontAndTurnedAwayHisBack) {
  StartDisplay();
  Q3DPanel view;
  SceneActor camera;
  // Face mask texels in a picture: the greys lighter than the shoes'.
  auto face = [](const Q3DSpriteModel* m) {
    int n = 0;
    const Q3DBitmap& b = m->bitmap;
    for (int y = 0; y < b.height; ++y) {
      for (int x = 0; x < b.width; ++x) {
        const uint8_t c = b.pixels[size_t(y) * b.pitch + x];
        n += c >= 180 && c < 192;
      }
    }
    return n;
  };
  for (bool second : {false, true}) {
    for (int id : {8, 1, 39}) {
      const SPR3Resource* set = Set(id, second);
      ASSERT_NE(set, nullptr);
      for (uint16_t toward : {0x0000, 0x3000, 0x5400, 0x9000, 0xC000, 0xEC00}) {
        SCOPED_TRACE(std::to_string(id) + " camera toward " + std::to_string(toward));
        // The camera 30 yards away in the direction `toward` (x = sin, z = cos).
        const double a = toward * 2 * 3.14159265358979 / 65536.0;
        camera.pose.position.Set(float(30 * std::sin(a)), 8.0f, float(30 * std::cos(a)));
        SceneActor player;
        player.pose.position.Set(0, 0, 0);
        uint16_t column = Q3DPanelAttribute::kNoColumn;
        // Facing the camera, then facing away.
        player.pose.SetAngles(0, uint16_t(toward + FieldActor::kPlayerYawOffset), 0);
        const Q3DSpriteModel* front = view.PickSpriteFrame(*set, player, &camera, column);
        player.pose.SetAngles(0, uint16_t(toward + 0x8000 + FieldActor::kPlayerYawOffset), 0);
        const Q3DSpriteModel* back = view.PickSpriteFrame(*set, player, &camera, column);
        ASSERT_NE(front, nullptr);
        ASSERT_NE(back, nullptr);
        EXPECT_GE(face(front), 6);
        EXPECT_EQ(face(back), 0);
      }
    }
  }
}

// A picture of every set of both packs, its rows (view directions) down
// and its frames across, in the match palette of one game; saved under the
// build folder.
TEST_F(PlayerArtTest, ContactSheetsOfEverySet) {
  StartDisplay();
  RegisterFieldViewPanels();
  FieldViewPanel* view = ShowView(2, 10);
  ASSERT_NE(view, nullptr);
  const Palette& palette = display_->GamePalette().Current();
  const fs::path folder = fs::path(HM_CAPTURE_DIR) / "player_art";
  fs::create_directories(folder);
  std::set<uint16_t> done;
  for (int id = 0; id < FieldActor::kAnimationIds; ++id) {
    if (!done.insert(FieldActor::AnimationSetChunk(id)).second) continue;
    for (bool second : {false, true}) {
      const SPR3Resource* set = Set(id, second);
      ASSERT_NE(set, nullptr);
      // Cells of 80 texels, drawn twice their size.
      constexpr int kCell = 80, kZoom = 2;
      host::CapturedFrame sheet;
      sheet.width = kCell * kZoom * set->PerRow();
      sheet.height = kCell * kZoom * set->Rows();
      sheet.pixels.assign(size_t(sheet.width) * sheet.height, 150);  // grass
      for (int i = 0; i < 256; ++i) {
        const PaletteEntry& e = palette.Entries()[i];
        sheet.palette.push_back(host::Rgb{e.red, e.green, e.blue});
      }
      int drawn = 0;
      for (int r = 0; r < set->Rows(); ++r) {
        for (int f = 0; f < set->PerRow(); ++f) {
          const SpriteElement* e = set->Element(r, f);
          const Q3DSpriteModel* m = e->Model();
          ASSERT_NE(m, nullptr);
          const Q3DBitmap& b = m->bitmap;
          const bool mirror = e->flags & SPR3Resource::kMirror;
          const int ox = f * kCell + (kCell - b.width) / 2, oy = r * kCell + (kCell - b.height) / 2;
          for (int y = 0; y < b.height && y < kCell; ++y) {
            for (int x = 0; x < b.width && x < kCell; ++x) {
              const uint8_t c = b.pixels[size_t(y) * b.pitch + (mirror ? b.width - 1 - x : x)];
              if (c == 0 || ox + x < 0 || oy + y < 0) continue;
              for (int k = 0; k < kZoom * kZoom; ++k) {
                const size_t sy = size_t((oy + y) * kZoom + k / kZoom);
                sheet.pixels[sy * size_t(sheet.width) + size_t((ox + x) * kZoom + k % kZoom)] = c;
              }
              ++drawn;
            }
          }
        }
      }
      EXPECT_GT(drawn, 500 * set->Rows() * set->PerRow() / 2);
      const std::string name = std::to_string(FieldActor::AnimationSetChunk(id)) +
                               (second ? "_second_side" : "_first_side");
      std::string error;
      ASSERT_TRUE(host::SavePng(sheet, (folder / (name + ".png")).string(), &error)) << error;
    }
  }
  display_->DeletePanel(view);
}

// 22 players on the field in a formation in their stances, then running,
// tackling, falling and lying, both kits, under both lighting looks, from
// the sideline; saved under the build folder.
TEST_F(PlayerArtTest, CapturesOfAFieldOfPlayers) {
  StartDisplay();
  RegisterFieldViewPanels();
  struct Player {
    float x, z;
    bool second;
    int stance;   // animation before the snap
    int moving;   // animation in the play
    uint16_t facing_stance, facing_moving, frame;
  };
  // The first side faces +x (facing 0x4000), the second side -x.
  std::vector<Player> players;
  const float line = -8;
  const float ol[5] = {-4.5f, -2.2f, 0, 2.2f, 4.5f};
  for (int i = 0; i < 5; ++i) {
    players.push_back({line - 0.7f, ol[i], false, i == 2 ? 38 : 39, 4, 0x4000, 0x4000, 0x4000});
    players.push_back({line + 0.9f, ol[i] * 1.1f, true, i == 1 || i == 3 ? 39 : 40,
                       i == 2 ? 17 : 4, 0xC000, 0xC000, uint16_t(0x2000 * i)});
  }
  const float backs[][2] = {{-4, 0}, {-7, 0.5f}, {-1.5f, -12}, {-1.2f, 14}, {-1.5f, 7}, {-3, 6}};
  const int moving_backs[] = {11, 1, 1, 15, 1, 25};
  for (int i = 0; i < 6; ++i) {
    players.push_back({line + backs[i][0], backs[i][1], false, 40, moving_backs[i], 0x4000,
                       uint16_t(0x4000 + 0x1800 * (i - 2)), uint16_t(0x2000 * i)});
  }
  const float defence[][2] = {{5, -3}, {5, 3}, {6, 9}, {9, -14}, {9, 14}, {15, -5}};
  const int moving_defence[] = {1, 13, 3, 1, 16, 14};
  for (int i = 0; i < 6; ++i) {
    players.push_back({line + defence[i][0], defence[i][1], true, 40, moving_defence[i], 0xC000,
                       uint16_t(0xC000 + 0x1400 * (i - 3)), uint16_t(0x2400 * i)});
  }
  ASSERT_EQ(players.size(), 22u);
  struct Game {
    uint8_t home, visitor;  // club 2 plays under the first look, club 0 the second
  };
  const fs::path folder = fs::path(HM_CAPTURE_DIR) / "player_art";
  fs::create_directories(folder);
  for (const Game g : {Game{2, 10}, Game{0, 17}}) {
    ASSERT_NE(kClubLightingSets[g.home].lightingSet, kClubLightingSets[g.home == 2 ? 0 : 2].lightingSet);
    FieldViewPanel* view = ShowView(g.home, g.visitor);
    ASSERT_NE(view, nullptr);
    ViewCamera camera;
    camera.pose.position.Set(-8, 9, -32);
    camera.pose.SetAngles(0x0C00, 0, 0);
    camera.field_of_view = 40;
    view->Attach(&camera);
    for (bool in_play : {false, true}) {
      std::vector<std::unique_ptr<SceneActor>> actors;
      for (const Player& p : players) {
        auto a = std::make_unique<SceneActor>();
        const int animation = in_play ? p.moving : p.stance;
        a->art = FieldActor::AnimationSetFor(animation, p.second);
        a->pose.position.Set(p.x, 0, p.z);
        a->pose.SetAngles(0, uint16_t((in_play ? p.facing_moving : p.facing_stance) +
                                      FieldActor::kPlayerYawOffset), 0);
        a->animation_frame = in_play ? p.frame : 0;
        view->AddChild(a.get());
        actors.push_back(std::move(a));
      }
      display_->Update();
      display_->Update();
      const host::CapturedFrame& frame = host_.LastFrame();
      const std::string name = "field_club" + std::to_string(g.home) +
                               (in_play ? "_in_play" : "_formation");
      std::string error;
      ASSERT_TRUE(host::SavePng(frame, (folder / (name + ".png")).string(), &error)) << error;
      int first = 0, second = 0;
      for (uint8_t c : frame.pixels) {
        first += c >= kFirstKit && c <= kLastKit;
        second += c > kLastKit && c <= kLastKit + kShift;
      }
      EXPECT_GT(first, 1000) << name;
      EXPECT_GT(second, 1000) << name;
      for (auto& a : actors) view->RemoveChild(a.get());
    }
    view->Attach(nullptr);
    display_->DeletePanel(view);
  }
}

}  // namespace
}  // namespace hm
