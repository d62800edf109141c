// One 640x480 frame of the match's 3D view over the generated art: the field
// (stads.out chunk 76) and a home stadium loaded through the model loader,
// then the ball and goal posts, from behind the line, the sideline and
// overhead. The art is generated once into a temporary game root.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/game_path.h"
#include "framework/resource_types.h"
#include "framework/resources.h"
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
  void Frame() {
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
    hm::Q3DFlushPolygons(target, 1);
  }
};

void BM_FieldArtFrame(benchmark::State& state) {
  ArtScene scene;
  if (!scene.ready) {
    state.SkipWithError("the field art could not be generated or loaded");
    return;
  }
  scene.Look(kCameras[state.range(0)]);
  for (auto _ : state) {
    scene.Frame();
    benchmark::DoNotOptimize(scene.target_pixels.data());
  }
}
// 0 behind the line, 1 the sideline, 2 overhead.
BENCHMARK(BM_FieldArtFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
