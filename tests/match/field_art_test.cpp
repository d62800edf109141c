// The generated art of the match's 3D view, read back through the game's own
// loaders and drawn by the field view: the stadium art, the match palettes
// and the field actors' packs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/field_actor.h"
#include "office/office_art_check.h"
#include "framework/game_display.h"
#include "host/headless/headless_host.h"
#include "framework/resource_types.h"
#include "match/field_view_panel.h"
#include "match/match_state.h"
#include "playbook/play_setup.h"
#include "q3d/gm3d_resource.h"
#include "q3d/spr3_resource.h"
#include "q3d/src/q3dmath.h"
#include "tests/framework/generated_art.h"
#include "tests/q3d/view_panel_fixture.h"
#include "tools/mkdata/art_field_layout.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/art_palette.h"
#include "tools/mkdata/game_tree.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFieldPacks[] = {"stads.out",    "pals.out",  "ball.out",   "goal.out",
                                       "ballshad.out", "pcurs.out", "pcurs1.out", "reccurs.out",
                                       "anims.out",    "xanims.out"};
constexpr uint8_t kSentinel = 5;  // a referee entry: no field art uses it

std::string FileOf(const ResourceRef* ref) { return fs::path(ref->FileName()).filename().string(); }

class FieldArtTest : public ViewPanelTest {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(test::FindGeneratedArt(generated_, &error)) << error;
    ASSERT_TRUE(ReadArtManifest(DefaultContentFolder() / "art", manifest_, &error)) << error;
  }

  void SetUp() override {
    ViewPanelTest::SetUp();
    for (const char* pack : kFieldPacks) {
      fs::copy_file(generated_ / "game" / "win95" / "art" / pack, root_ / "game" / "win95" / "art" / pack,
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

  const ArtEntry* Entry(const std::string& pack, int chunk) const {
    return manifest_.Find(pack, chunk);
  }

  // One chunk of a field pack, as the field view loads it.
  const Resource* LoadOne(const std::string& pack, uint16_t chunk) {
    refs_.push_back(std::make_unique<ResourceRef>(
        ResourceRef{ResourceRef::kOneChunk, chunk, names_.emplace_back("game/win95/art/" + pack).c_str()}));
    return cache_.Get(refs_.back().get());
  }

  // A field view of the home club, shown.
  FieldViewPanel* ShowView(uint8_t home, uint8_t visitor, int weather, int quarter) {
    Playbooks().sides[1].clubIndex = home;
    Playbooks().sides[0].clubIndex = visitor;
    Match().options[kOptionWeather] = uint8_t(weather);
    Match().state.quarter = int16_t(quarter);
    FieldViewPanel* view = dynamic_cast<FieldViewPanel*>(display_->CreatePanel(panel_id::kFieldView));
    if (view != nullptr) view->Show(1);
    return view;
  }

  // Where a point of the ground lands on the screen from the camera, in
  // pixels; false behind the eye.
  static bool ScreenOf(const ViewCamera& camera, float x, float z, double& col, double& row) {
    Q3DMatrix placed, view, point, m;
    BuildCameraMatrix(&placed, camera.pose);
    Q3DInvertRigid(placed, &view);
    BuildCameraMatrix(&point, PoseUnits(x), 0, PoseUnits(z), 0, 0, 0);
    Q3DSelectMatrixStack(kQ3DModelViewStack);
    Q3DPushMatrix();
    Q3DLoadIdentity();
    Q3DMultMatrix(view);
    Q3DMultMatrix(point);
    Q3DGetMatrix(&m);
    Q3DPopMatrix();
    Q3DProjectedPoint p;
    Q3DProjectPoint({m[12], m[13], m[14]}, &p);
    col = (p.x / 65536.0 + 1) * 320;
    row = (1 - p.y / 65536.0) * 240;
    return p.depth != 0;
  }

  static fs::path generated_;
  static ArtManifest manifest_;
  std::deque<std::string> names_;
  std::vector<std::unique_ptr<ResourceRef>> refs_;
};

fs::path FieldArtTest::generated_;
ArtManifest FieldArtTest::manifest_;

// Every chunk the field view and the field actors read is in the manifest as
// the kind they read it as.
TEST_F(FieldArtTest, EveryChunkTheViewAndTheActorsReadIsThereAsItsKind) {
  struct Use {
    std::string pack;
    int chunk;
    ArtKind kind;
  };
  std::vector<Use> uses = {{"stads.out", 0, ArtKind::kColours}, {"stads.out", 76, ArtKind::kModel},
                           {"pcurs1.out", 0, ArtKind::kModel}};
  for (const ClubLightingSet& c : kClubLightingSets) {
    uses.push_back({"stads.out", c.stadiumModel, ArtKind::kModel});
    for (int chunk : {c.firstColours, c.secondColours, c.stadium}) {
      uses.push_back({"pals.out", chunk, ArtKind::kColours});
    }
  }
  for (uint8_t set : {0, 1}) {
    for (int weather = 0; weather < 3; ++weather) {
      for (int quarter : {1, 4}) {
        uses.push_back({"pals.out", LightingChunk(set, weather, quarter), ArtKind::kColours});
      }
    }
  }
  for (int type : {0, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}) {
    const ResourceRef* ref = FieldActor::ArtForType(type);
    uses.push_back({FileOf(ref), ref->chunk_index, type == 0 || type >= 31 ? ArtKind::kModel : ArtKind::kSprites});
  }
  for (const Use& u : uses) {
    const ArtEntry* e = Entry(u.pack, u.chunk);
    ASSERT_NE(e, nullptr) << u.pack << " " << u.chunk;
    EXPECT_EQ(e->kind, u.kind) << u.pack << " " << u.chunk;
  }
  // The actors' models are flat-coloured.
  for (const char* pack : {"ball.out", "goal.out", "pcurs1.out"}) {
    for (const ArtSurfaceLine& s : Entry(pack, 0)->field.surfaces) EXPECT_FALSE(s.textured) << pack;
  }
  // The 60 kits, 12 lighting sets and 30 stadiums are the 102 palettes.
  EXPECT_EQ(manifest_.FindPack("pals.out")->entries.size(), 102u);
}

// A texture after the model that uses it, or a surface that is no texture,
// cannot be built for a pack loaded whole.
TEST_F(FieldArtTest, AModelsTexturesMustStandBeforeIt) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"pack x.out\ntexture 1 8x8 sky\nend\ntexture 2 8x8 sky\nend\ntexture 3 8x8 sky\nend\n"
       "texture 4 8x8 sky\nend\ntexture 9 8x8 sky\nend\nmodel 8 stadium\nsurface texture 1\nsurface texture 2\nsurface texture 3\n"
       "surface texture 4\nsurface texture 9\nend\n",
       "texture 9 must stand before it"},
      {"pack x.out\nsprites 3 1x2 scale 0.05\ncell 1\ncell 2\nend\ntexture 1 8x8 sky\nend\n",
       "chunk 2 is not a texture"},
      {"pack x.out\nsprites 3 1x2 scale 0.05\ncell 1\nend\n", "2 cells wanted, 1 given"},
      {"pack x.out\nmodel 4 ball\nsurface texture 1\nend\ntexture 1 8x8 sky\nend\n",
       "surfaces are flat colours"},
  };
  for (const Case& c : cases) {
    ArtManifest m;
    std::string error;
    ASSERT_TRUE(ParseArtManifest(c.text, "t.art", m, &error)) << error;
    EXPECT_FALSE(CheckArtManifest(m, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  ArtManifest m;
  std::string error;
  EXPECT_FALSE(ParseArtManifest("pack x.out\nmodel 1 cube\nend\n", "t.art", m, &error));
  EXPECT_NE(error.find("t.art:2"), std::string::npos) << error;
}

// Each pals.out palette fills its range and nothing else, and the field
// view's tables find the club, stadium and lighting they name.
TEST_F(FieldArtTest, TheMatchPalettesFillExactlyTheirRanges) {
  for (const ArtEntry& e : manifest_.FindPack("pals.out")->entries) {
    SCOPED_TRACE(e.chunk);
    Palette p(256);
    ASSERT_TRUE(CopyPaletteResource(LoadOne("pals.out", uint16_t(e.chunk)), p));
    int first = field_art::kLightingFirst, last = field_art::kLightingLast;
    if (e.field.shape == "away" || e.field.shape == "home") first = field_art::kClubFirst, last = field_art::kClubLast;
    if (e.field.shape == "stadium") first = 32, last = 47;
    for (int i = 0; i < 256; ++i) {
      const bool black = (p.GetEntry(i) & 0xFFFFFF00u) == 0;
      ASSERT_EQ(black, i < first || i > last) << i;
    }
  }
  for (size_t club = 0; club < kClubLightingSets.size(); ++club) {
    const ClubLightingSet& c = kClubLightingSets[club];
    const std::vector<int> named{int(club)};
    EXPECT_EQ(Entry("pals.out", c.firstColours)->field.shape, "away");
    EXPECT_EQ(Entry("pals.out", c.firstColours)->field.numbers, named);
    EXPECT_EQ(Entry("pals.out", c.secondColours)->field.shape, "home");
    EXPECT_EQ(Entry("pals.out", c.secondColours)->field.numbers, named);
    EXPECT_EQ(Entry("pals.out", c.stadium)->field.numbers, named);
  }
  const char* weathers[] = {"fair", "rain", "snow"};
  for (uint8_t set : {0, 1}) {
    for (int w = 0; w < 3; ++w) {
      for (int q : {1, 2}) {
        const ArtEntry* e = Entry("pals.out", LightingChunk(set, w, q));
        EXPECT_EQ(e->field.numbers[0], set);
        EXPECT_EQ(e->field.words, (std::vector<std::string>{weathers[w], q == 1 ? "early" : "late"}));
      }
    }
  }
  // The base palette leaves no entry black but 0 and the shared outline 255,
  // and holds the shared colours in 1-15 as every other palette does.
  Palette base(256);
  ASSERT_TRUE(CopyPaletteResource(LoadOne("stads.out", 0), base));
  for (int i = 1; i < 255; ++i) EXPECT_NE(base.GetEntry(i) & 0xFFFFFF00u, 0u) << i;
  for (int i = 1; i < 16; ++i) {
    const ArtColour& c = SharedPaletteColours()[size_t(i)];
    EXPECT_EQ(base.GetEntry(i) & 0xFFFFFF00u, uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8) << i;
  }
}

// Every model, sprite set and texture loads through the 3D art's loaders,
// the actors' packs whole as the actors load them.
TEST_F(FieldArtTest, EveryModelAndSpriteSetLoads) {
  for (const char* file : kFieldPacks) {
    const ArtPackSpec* pack = manifest_.FindPack(file);
    ASSERT_NE(pack, nullptr) << file;
    const bool whole = std::string(file) != "stads.out" && std::string(file) != "pals.out";
    for (const ArtEntry& e : pack->entries) {
      SCOPED_TRACE(std::string(file) + " " + std::to_string(e.chunk));
      names_.emplace_back(std::string("game/win95/art/") + file);
      refs_.push_back(std::make_unique<ResourceRef>(
          ResourceRef{whole ? ResourceRef::kWholeFile : ResourceRef::kOneChunk, uint16_t(e.chunk),
                      names_.back().c_str()}));
      const Resource* r = cache_.Get(refs_.back().get());
      ASSERT_NE(r, nullptr);
      if (e.kind == ArtKind::kModel) {
        const auto* model = dynamic_cast<const GM3DResource*>(r);
        ASSERT_NE(model, nullptr);
        ASSERT_NE(model->Model(), nullptr);
        EXPECT_EQ(model->SurfaceCount(), int(e.field.surfaces.size()));
      } else if (e.kind == ArtKind::kSprites) {
        const auto* set = dynamic_cast<const SPR3Resource*>(r);
        ASSERT_NE(set, nullptr);
        // The players' sets are laid out by the generator, not cell by cell.
        if (e.field.shape != "figure") { ASSERT_EQ(set->Count(), e.field.cells.size()); }
        for (int i = 0; i < set->Count(); ++i) {
          EXPECT_TRUE(set->Element(i / set->PerRow(), i % set->PerRow())->HasTexture());
        }
      } else if (e.kind == ArtKind::kTexture) {
        const Bitmap* b = BitmapOf(r);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->width, e.field.numbers[0]);
        EXPECT_EQ(b->height, e.field.numbers[1]);
      }
    }
  }
  EXPECT_EQ(Messages().find("Bad Resource"), std::string::npos);
}

// The 3D view never clears its back buffer: the field and stadium cover it
// from every pose round the field, low and high, looking in and out.
TEST_F(FieldArtTest, TheStadiumPaintsEveryPixelFromEveryPose) {
  StartDisplay();
  RegisterFieldViewPanels();
  FieldViewPanel* view = ShowView(3, 28, 0, 1);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Overlay(1), nullptr);
  ViewCamera camera;
  view->Attach(&camera);
  int poses = 0;
  for (float height : {1.5f, 12.0f, 45.0f}) {
    for (float radius : {20.0f, 60.0f}) {
      for (int step = 0; step < 12; ++step) {
        const double a = step * M_PI / 6;
        camera.pose.position.Set(float(radius * std::cos(a)), height, float(radius * std::sin(a) * 0.6));
        for (uint16_t yaw : {uint16_t(step * 0x1555), uint16_t(step * 0x1555 + 0x8000)}) {
          for (uint16_t pitch : {uint16_t(0), uint16_t(0x1000), uint16_t(0xF000), uint16_t(0x3000)}) {
            SCOPED_TRACE(std::to_string(height) + " " + std::to_string(radius) + " " + std::to_string(step) +
                         " " + std::to_string(yaw) + " " + std::to_string(pitch));
            camera.pose.SetAngles(pitch, yaw, 0);
            uint8_t* back = display_->BackBuffer();
            std::fill(back, back + 640 * 480, kSentinel);
            view->Render();
            ASSERT_EQ(std::count(back, back + 640 * 480, kSentinel), 0);
            ++poses;
          }
        }
      }
    }
  }
  EXPECT_EQ(poses, 3 * 2 * 12 * 2 * 4);
  view->Attach(nullptr);
}

// Looking straight down on midfield, the 50-yard line and both goal lines
// are drawn where the camera puts x = 0 and x = +-50, with grass either side.
TEST_F(FieldArtTest, OverheadTheLinesFallOnTheirComputedColumns) {
  StartDisplay();
  RegisterFieldViewPanels();
  FieldViewPanel* view = ShowView(10, 3, 0, 1);
  ASSERT_NE(view, nullptr);
  ViewCamera camera;
  camera.pose.position.Set(0, 110, 0);
  camera.pose.SetAngles(0x4000, 0, 0);
  view->Attach(&camera);
  view->Render();
  const uint8_t* back = display_->BackBuffer();
  auto pixel = [&](double col, double row) {
    return back[size_t(std::lround(row)) * 640 + size_t(std::lround(col))];
  };
  for (float x : {-50.0f, 0.0f, 50.0f}) {
    SCOPED_TRACE(x);
    for (float z : {-10.0f, 8.0f}) {
      double col = 0, row = 0;
      ASSERT_TRUE(ScreenOf(camera, x, z, col, row));
      ASSERT_TRUE(col >= 1 && col < 639 && row >= 1 && row < 479) << col << " " << row;
      // On the line, within one pixel; a yard and a half either side, grass
      // (or an end zone's colours beyond a goal line).
      const bool on = pixel(col, row) == field_art::kLineWhite;
      const bool near = on || pixel(col - 1, row) == field_art::kLineWhite ||
                        pixel(col + 1, row) == field_art::kLineWhite ||
                        pixel(col, row - 1) == field_art::kLineWhite ||
                        pixel(col, row + 1) == field_art::kLineWhite;
      EXPECT_TRUE(near) << col << " " << row << " " << int(pixel(col, row));
      for (float dx : {-1.5f, 1.5f}) {
        double c2 = 0, r2 = 0;
        ASSERT_TRUE(ScreenOf(camera, x + dx, z, c2, r2));
        const uint8_t p = pixel(c2, r2);
        const bool grass = p >= field_art::kLightingFirst && p < field_art::kSkyFirst;
        const bool end_zone = std::fabs(x + dx) > 50 && p >= 32 && p <= 47;
        EXPECT_TRUE(grass || end_zone) << dx << " " << int(p);
      }
    }
  }
  view->Attach(nullptr);
}


// The start-up data check finds every chunk the view and the actors read in
// the generated packs, and names a chunk of the wrong kind.
TEST_F(FieldArtTest, TheStartupCheckCoversTheFieldPacks) {
  std::map<std::string, std::vector<office_art::ArtUse>> by_pack;
  for (const auto* uses : FieldArtUses()) {
    for (const office_art::ArtUse& u : *uses) by_pack[FileOf(u.ref)].push_back(u);
  }
  EXPECT_EQ(by_pack.size(), std::size(kFieldPacks));
  for (const auto& [pack, uses] : by_pack) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(generated_ / "game" / "win95" / "art" / pack, bytes, nullptr)) << pack;
    EXPECT_EQ(CheckArtPack(bytes, uses), "") << pack;
  }
  // The field's model where a picture should be.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(generated_ / "game" / "win95" / "art" / "ball.out", bytes, nullptr));
  std::vector<office_art::ArtUse> wrong = by_pack["ball.out"];
  wrong[0].kind = "sprites";
  EXPECT_NE(CheckArtPack(bytes, wrong).find("chunk 0 is \"GM3D\""), std::string::npos);
}

// The field view of several home clubs in every weather, early and late,
// from the sideline, behind an end zone and overhead, with the posts, the
// ball and its shadow, a cursor and its ring and the five receiver markers
// placed; saved as pictures under the build folder.
TEST_F(FieldArtTest, CapturesOfTheFieldWithItsActors) {
  StartDisplay();
  RegisterFieldViewPanels();
  static const ResourceRef kRing{ResourceRef::kWholeFile, 0, "game/win95/art/pcurs1.out"};
  struct Placed {
    const ResourceRef* art;
    float x, y, z;
    uint16_t yaw, frame;
  };
  const Placed placed[] = {
      {FieldActor::ArtForType(0), -20, 1.2f, 3, 0, 0},
      {FieldActor::ArtForType(23), -20, 0, 3, 0, 0},
      {FieldActor::ArtForType(24), -24, 0, 6, 0, 0},
      {&kRing, -24, 0, 6, 0, 0},
      {FieldActor::ArtForType(26), -12, 0, -16, 0, 0},
      {FieldActor::ArtForType(27), -12, 0, -8, 0, 0},
      {FieldActor::ArtForType(28), -12, 0, 0, 0, 0x9000},
      {FieldActor::ArtForType(29), -12, 0, 8, 0, 0x9000},
      {FieldActor::ArtForType(30), -12, 0, 16, 0, 0x9000},
      {FieldActor::ArtForType(31), -61, 0, 0, 0, 0},
      {FieldActor::ArtForType(32), 61, 0, 0, 0x8000, 0},
  };
  struct Game {
    uint8_t home, visitor;
    int weather, quarter;
  };
  const Game games[] = {{3, 10, 0, 1}, {10, 3, 1, 4}, {28, 5, 2, 1}, {17, 0, 2, 3}, {0, 17, 0, 4}};
  struct Pose3 {
    const char* name;
    float x, y, z;
    uint16_t pitch, yaw, zoom;
  };
  const Pose3 poses[] = {{"sideline", -15, 14, -48, 0x0C00, 0, 50},
                         {"end_zone", -82, 12, 0, 0x0800, 0x4000, 45},
                         {"overhead", 0, 110, 0, 0x4000, 0, 60}};
  const fs::path folder = fs::path(HM_CAPTURE_DIR) / "field_art";
  fs::create_directories(folder);
  const char* weathers[] = {"fair", "rain", "snow"};
  for (const Game& g : games) {
    FieldViewPanel* view = ShowView(g.home, g.visitor, g.weather, g.quarter);
    ASSERT_NE(view, nullptr);
    std::vector<std::unique_ptr<SceneActor>> actors;
    for (const Placed& p : placed) {
      auto a = std::make_unique<SceneActor>();
      a->art = p.art;
      a->pose.position.Set(p.x, p.y, p.z);
      a->pose.SetAngles(0, p.yaw, 0);
      a->animation_frame = p.frame;
      view->AddChild(a.get());
      actors.push_back(std::move(a));
    }
    ViewCamera camera;
    view->Attach(&camera);
    for (const Pose3& p : poses) {
      const std::string name = "club" + std::to_string(g.home) + "_" + weathers[g.weather] + "_q" +
                               std::to_string(g.quarter) + "_" + p.name;
      SCOPED_TRACE(name);
      camera.pose.position.Set(p.x, p.y, p.z);
      camera.pose.SetAngles(p.pitch, p.yaw, 0);
      camera.field_of_view = p.zoom;
      display_->Update();
      display_->Update();
      const host::CapturedFrame& frame = host_.LastFrame();
      std::string error;
      ASSERT_TRUE(host::SavePng(frame, (folder / (name + ".png")).string(), &error)) << error;
      int grass = 0, gold = 0, lines = 0;
      for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
          const uint8_t c = frame.At(x, y);
          grass += c >= field_art::kLightingFirst && c < field_art::kSkyFirst;
          gold += c >= 208 && c < 216;
          lines += c == field_art::kLineWhite;
        }
      }
      EXPECT_GT(grass, 640 * 480 / 8);
      EXPECT_GT(lines, 300);
      EXPECT_GT(gold, 20);  // posts, cursor, ring or the lit markers
    }
    for (auto& a : actors) view->RemoveChild(a.get());
    view->Attach(nullptr);
    display_->DeletePanel(view);
  }
}

}  // namespace
}  // namespace hm
