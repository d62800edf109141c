// One 640x480 frame of the match's 3D view over the generated art: the field
// (stads.out chunk 76) and a home stadium loaded through the model loader,
// then the ball and goal posts, from behind the line, the sideline and
// overhead; and the same with 22 players of the generated sprite sets
// (anims.out and xanims.out) in a formation. The art is generated once a
// process into a temporary game root, shared by every benchmark here: the
// library calls a benchmark's function several times while it finds the
// iteration count, and generating the art each time cost minutes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/field_actor.h"
#include "framework/game_path.h"
#include "framework/resource_types.h"
#include "framework/resources.h"
#include "match/field_view_panel.h"
#include "office/office_art_check.h"
#include "q3d/gm3d_resource.h"
#include "q3d/q3d_panel.h"
#include "q3d/spr3_resource.h"
#include "q3d/src/q3d.h"
#include "tools/mkdata/art_packs.h"
#include "tools/mkdata/game_tree.h"

namespace {

namespace fs = std::filesystem;
using hm::kQ3DOne;
using hm::Q3DFixed;

Q3DFixed Units(float v) { return Q3DFixed(v * kQ3DOne); }

struct Camera {
  float x, y, z;
  uint16_t pitch, yaw;
};
constexpr Camera kCameras[] = {
    {-34, 9, 0, 0x0A00, 0x4000},   // behind the line
    {-15, 14, -48, 0x0C00, 0},     // the sideline
    {0, 110, 0, 0x4000, 0},        // overhead
};

struct ArtScene {
  fs::path root = fs::temp_directory_path() / ("hm-bench-field-art-" + std::to_string(::getpid()));
  hm::GameResources cache;
  std::vector<hm::ResourceRef> refs;
  std::vector<const hm::Q3DModel*> overlays;
  std::vector<const hm::Q3DModel*> actors;
  std::vector<hm::Q3DMatrix> placements;
  std::vector<const hm::Q3DModel*> players;
  std::vector<hm::Q3DMatrix> player_placements;
  std::vector<uint8_t> target_pixels = std::vector<uint8_t>(640 * 480);
  hm::Q3DBitmap target{hm::kQ3DBitmapTag, 640, 480, 640, target_pixels.data()};
  hm::Q3DMatrix view;
  bool ready = false;

  ArtScene() {
    std::string error;
    fs::remove_all(root);
    if (!hm::WriteArtPacks(root, hm::DefaultContentFolder(), &error)) return;
    hm::SetGameRoot(root);
    hm::ClearResourceTypes();
    hm::RegisterFrameworkResourceTypes();
    hm::RegisterQ3DResourceTypes();
    hm::g_q3d.Reset();
    hm::Q3DCreatePipelineBuffers();
    hm::Q3DCreateMatrixStacks();
    hm::Q3DCreateLights();
    hm::Q3DCreateDither();
    hm::Q3DSetProjection(30 * kQ3DOne, Q3DFixed((640LL << 16) / 480), kQ3DOne, 20000 * kQ3DOne);
    refs = {{hm::ResourceRef::kOneChunk, 76, "game/win95/art/stads.out"},
            {hm::ResourceRef::kOneChunk, 7, "game/win95/art/stads.out"},
            {hm::ResourceRef::kWholeFile, 0, "game/win95/art/ball.out"},
            {hm::ResourceRef::kWholeFile, 0, "game/win95/art/goal.out"}};
    for (size_t i = 0; i < refs.size(); ++i) {
      const auto* model = dynamic_cast<const hm::GM3DResource*>(cache.Get(&refs[i]));
      if (model == nullptr || model->Model() == nullptr) return;
      (i < 2 ? overlays : actors).push_back(model->Model());
    }
    actors.push_back(actors[1]);  // the other goal
    for (auto [x, yaw] : {std::pair{-20.0f, 0}, {-61.0f, 0}, {61.0f, 0x8000}}) {
      hm::Q3DMatrix m;
      hm::BuildCameraMatrix(&m, Units(x), Units(1), 0, 0, hm::PoseDegrees(uint16_t(yaw)), 0);
      placements.push_back(m);
    }
    // Two lines of 11 facing each other: stances, a run, a block and a
    // dive among them, each sprite seen from behind the line.
    for (int i = 0; i < 22; ++i) {
      const bool second = i >= 11;
      const int animations[] = {39, 39, 38, 39, 39, 40, 40, 1, 4, 17, 11};
      const auto* set = dynamic_cast<const hm::SPR3Resource*>(
          cache.Get(hm::FieldActor::AnimationSetFor(animations[i % 11], second)));
      if (set == nullptr) return;
      const hm::SpriteElement* cell = set->Element(second ? 4 : 0, (i * 3) % set->PerRow());
      if (cell == nullptr || cell->Model() == nullptr) return;
      players.push_back(cell->Model());
      hm::Q3DMatrix m;
      const float x = second ? -8.0f + float(i % 11 / 5) * 3 : -9.0f - float(i % 11 / 5) * 3;
      hm::BuildCameraMatrix(&m, Units(x), 0, Units(-10.0f + 2.0f * float(i % 11)), 0, 0, 0);
      player_placements.push_back(m);
    }
    ready = true;
  }
  ~ArtScene() {
    cache.FreeAll();
    hm::g_q3d.Reset();
    hm::ClearResourceTypes();
    fs::remove_all(root);
  }

  void Look(const Camera& c) {
    hm::Q3DMatrix camera;
    hm::BuildCameraMatrix(&camera, Units(c.x), Units(c.y), Units(c.z), hm::PoseDegrees(c.pitch),
                          hm::PoseDegrees(c.yaw), 0);
    hm::Q3DInvertRigid(camera, &view);
  }
  void Frame(bool with_players) {
    for (const hm::Q3DModel* model : overlays) {
      hm::Q3DLoadMatrix(view);
      hm::Q3DDrawModel(model);
      hm::Q3DFlushPolygons(target, 1);
    }
    for (size_t i = 0; i < actors.size(); ++i) {
      hm::Q3DLoadMatrix(view);
      hm::Q3DMultMatrix(placements[i]);
      hm::Q3DDrawModel(actors[i]);
    }
    for (size_t i = 0; with_players && i < players.size(); ++i) {
      hm::Q3DLoadMatrix(view);
      hm::Q3DMultMatrix(player_placements[i]);
      hm::Q3DDrawModel(players[i]);
    }
    hm::Q3DFlushPolygons(target, 1);
  }
};

// The one scene of the process, made on first use and removed at exit.
ArtScene& SharedScene() {
  static ArtScene scene;
  return scene;
}

void BM_FieldArtFrame(benchmark::State& state) {
  ArtScene& scene = SharedScene();
  if (!scene.ready) {
    state.SkipWithError("the field art could not be generated or loaded");
    return;
  }
  scene.Look(kCameras[state.range(0)]);
  for (auto _ : state) {
    scene.Frame(state.range(1) != 0);
    benchmark::DoNotOptimize(scene.target_pixels.data());
  }
}
// Cameras 0 behind the line, 1 the sideline, 2 overhead; without and with
// the 22 players.
BENCHMARK(BM_FieldArtFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The start-up check of the players' two packs: each file read and every
// chunk's kind found, unpacking the packed ones.
void BM_PlayerPacksStartupCheck(benchmark::State& state) {
  const ArtScene& scene = SharedScene();
  if (!scene.ready) {
    state.SkipWithError("the field art could not be generated or loaded");
    return;
  }
  std::vector<std::pair<fs::path, std::vector<hm::office_art::ArtUse>>> packs;
  for (const char* file : {"anims.out", "xanims.out"}) {
    std::vector<hm::office_art::ArtUse> uses;
    for (const auto* list : hm::FieldArtUses()) {
      for (const hm::office_art::ArtUse& u : *list) {
        if (fs::path(u.ref->FileName()).filename() == file) uses.push_back(u);
      }
    }
    packs.emplace_back(scene.root / "game" / "win95" / "art" / file, std::move(uses));
  }
  for (auto _ : state) {
    for (const auto& [path, uses] : packs) {
      std::vector<uint8_t> bytes;
      if (!hm::ReadWholeFile(path, bytes, nullptr) || !hm::CheckArtPack(bytes, uses).empty()) {
        state.SkipWithError("a players' pack failed its check");
        return;
      }
    }
  }
}
BENCHMARK(BM_PlayerPacksStartupCheck)->Unit(benchmark::kMillisecond);

}  // namespace
