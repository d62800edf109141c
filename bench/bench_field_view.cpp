// One 640x480 frame of the match's 3D view over a stand-in scene of the
// generated art's size: a textured field of 10-yard tiles, a stadium of flat
// stands, 22 sprite players and the ball, seen from behind the line. The
// whole frame, and its transform, sort and flush apart. The frame is also
// drawn with the players' generated sprite sets in place of the stand-in
// picture.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "q3d/q3d_panel.h"
#include "q3d/src/q3d.h"
#include "tools/mkdata/art_players.h"

namespace {

using hm::kQ3DOne;
using hm::Q3DFixed;

Q3DFixed Units(float v) { return Q3DFixed(v * kQ3DOne); }

// The players' sets as the generator makes them, drawn once.
const hm::player_art::PlayerSprites& GeneratedPlayers() {
  static const hm::player_art::PlayerSprites sprites = [] {
    hm::player_art::PlayerSprites out;
    std::string why;
    hm::player_art::MakePlayerSprites(out, why);
    return out;
  }();
  return sprites;
}

// A cell of a generated set as a sprite model: its bitmap at the sets'
// scale with the feet at the hot spot.
void UseGeneratedCell(hm::Q3DSpriteModel& s, size_t set, int row, int frame) {
  const auto& sprites = GeneratedPlayers();
  const hm::SpriteSetArt& art = sprites.sets[set % sprites.sets.size()].second;
  const hm::SpriteEntryArt& e =
      art.entries[size_t(row % art.rows) * art.per_row + size_t(frame % art.per_row)];
  for (const auto& [chunk, b] : sprites.bitmaps) {
    if (chunk != e.image) continue;
    s.sprite.width = Q3DFixed(b.width * hm::player_art::kScale);
    s.sprite.height = Q3DFixed(b.height * hm::player_art::kScale);
    s.hotX = Q3DFixed(b.hot_x * hm::player_art::kScale);
    s.hotY = Q3DFixed((b.height - b.hot_y) * hm::player_art::kScale);
    s.bitmap = {hm::kQ3DBitmapTag, b.width, b.height, b.width, const_cast<uint8_t*>(b.pixels.data())};
  }
}

// A mesh of quads with one material.
struct Mesh {
  std::vector<hm::Q3DVertex> vertices;
  std::vector<int32_t> indexes;
  std::vector<hm::Q3DPolygon> polygons;
  hm::Q3DMaterial material;
  hm::Q3DModel model;

  void Quad(const float (&c)[4][3]) {
    for (const auto& p : c) {
      hm::Q3DVertex v;
      v.x = Units(p[0]);
      v.y = Units(p[1]);
      v.z = Units(p[2]);
      vertices.push_back(v);
    }
  }
  void Finish(bool textured) {
    static const hm::Q3DTexCoord kCorners[4] = {{0, 0}, {kQ3DOne, 0}, {kQ3DOne, kQ3DOne}, {0, kQ3DOne}};
    const size_t quads = vertices.size() / 4;
    indexes.resize(vertices.size());
    for (size_t i = 0; i < indexes.size(); ++i) indexes[i] = int32_t(i);
    polygons.resize(quads);
    for (size_t q = 0; q < quads; ++q) {
      polygons[q].indices = &indexes[q * 4];
      polygons[q].numPV = 4;
      polygons[q].material = &material;
      polygons[q].texCoords = const_cast<hm::Q3DTexCoord*>(kCorners);
    }
    material.type = textured ? hm::kQ3DTextured : hm::kQ3DFlat;
    model.vertices = vertices.data();
    model.polygons = polygons.data();
    model.mesh = {int32_t(vertices.size()), int32_t(polygons.size())};
    hm::Q3DPrepareModel(&model, uint16_t(hm::kQ3DMeshModel));
  }
};

struct Scene {
  std::vector<uint8_t> target_pixels = std::vector<uint8_t>(640 * 480);
  hm::Q3DBitmap target{hm::kQ3DBitmapTag, 640, 480, 640, target_pixels.data()};
  std::vector<uint8_t> grass = std::vector<uint8_t>(64 * 64);
  hm::Q3DBitmap grass_bitmap{hm::kQ3DBitmapTag, 64, 64, 64, grass.data()};
  std::vector<uint8_t> player = std::vector<uint8_t>(32 * 64);
  Mesh field, stadium, ball;
  std::vector<std::unique_ptr<hm::Q3DSpriteModel>> players;
  std::vector<hm::Q3DMatrix> placements;
  hm::Q3DMatrix view;

  explicit Scene(bool generated = false) {
    hm::g_q3d.Reset();
    hm::Q3DCreatePipelineBuffers();
    hm::Q3DCreateMatrixStacks();
    hm::Q3DCreateLights();
    hm::Q3DCreateDither();
    hm::Q3DSetProjection(30 * kQ3DOne, Q3DFixed((640LL << 16) / 480), kQ3DOne, 20000 * kQ3DOne);
    for (int i = 0; i < 64 * 64; ++i) grass[size_t(i)] = uint8_t(144 + (i / 64 / 8 + i % 64 / 16) % 2 * 4);
    for (int i = 0; i < 32 * 64; ++i) player[size_t(i)] = (i % 32 > 6 && i % 32 < 26) ? 60 : 0;
    // The field: 12 x 6 tiles of 10 x 9 yards.
    for (int i = 0; i < 12; ++i) {
      for (int j = 0; j < 6; ++j) {
        const float x0 = -60.0f + 10 * i, x1 = x0 + 10, z0 = -27.0f + 9 * j, z1 = z0 + 9;
        field.Quad({{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}});
      }
    }
    field.material.texture = &grass_bitmap;
    field.Finish(true);
    // The stadium: rows of stands, 4 sides x 40 sections x 4 tiers.
    for (int side = 0; side < 4; ++side) {
      for (int s = 0; s < 40; ++s) {
        for (int t = 0; t < 4; ++t) {
          const float a = -80.0f + 4 * s, b = a + 4, h0 = 5.0f * t, h1 = h0 + 5;
          const float d0 = 35.0f + 5 * t, d1 = d0 + 5;
          if (side == 0) stadium.Quad({{a, h0, d0}, {a, h1, d1}, {b, h1, d1}, {b, h0, d0}});
          if (side == 1) stadium.Quad({{b, h0, -d0}, {b, h1, -d1}, {a, h1, -d1}, {a, h0, -d0}});
          if (side == 2) stadium.Quad({{d0 + 35, h0, b}, {d1 + 35, h1, b}, {d1 + 35, h1, a}, {d0 + 35, h0, a}});
          if (side == 3) stadium.Quad({{-d0 - 35, h0, a}, {-d1 - 35, h1, a}, {-d1 - 35, h1, b}, {-d0 - 35, h0, b}});
        }
      }
    }
    stadium.material.colour = 40;
    stadium.Finish(false);
    ball.Quad({{-0.4f, 0.3f, 0}, {0, 0.6f, 0}, {0.4f, 0.3f, 0}, {0, 0, 0}});
    ball.Quad({{0, 0, 0}, {0.4f, 0.3f, 0}, {0, 0.6f, 0}, {-0.4f, 0.3f, 0}});
    ball.material.colour = 20;
    ball.Finish(false);
    for (int i = 0; i < 22; ++i) {
      auto s = std::make_unique<hm::Q3DSpriteModel>();
      s->sprite.width = Units(1.2f);
      s->sprite.height = Units(2.4f);
      s->hotX = Units(0.6f);
      s->bitmap = {hm::kQ3DBitmapTag, 32, 64, 32, player.data()};
      // Sets of stances, runs, blocks and dives, seen from their side.
      if (generated) UseGeneratedCell(*s, size_t(i * 7), 2, i);
      hm::Q3DPrepareModel(s.get(), uint16_t(hm::kQ3DSpriteModel));
      s->material.flags = hm::kQ3DTransparent;
      players.push_back(std::move(s));
      hm::Q3DMatrix m;
      const float x = i < 11 ? -1.5f - (i % 3) * 3.0f : 1.5f + (i % 3) * 3.0f;
      hm::BuildCameraMatrix(&m, Units(x), 0, Units(-12.0f + 2.4f * (i % 11)), 0, 0, 0);
      placements.push_back(m);
    }
    hm::Q3DMatrix camera;
    hm::BuildCameraMatrix(&camera, Units(-34), Units(9), 0, hm::PoseDegrees(0x0A00), hm::PoseDegrees(0x4000), 0);
    hm::Q3DInvertRigid(camera, &view);
  }
  ~Scene() { hm::g_q3d.Reset(); }

  void Draw(const hm::Q3DModel& model, const hm::Q3DMatrix* place) {
    hm::Q3DPushMatrix();
    if (place) hm::Q3DMultMatrix(*place);
    hm::Q3DDrawModel(&model);
    hm::Q3DPopMatrix();
  }
  // The actors of a frame into the queue.
  void QueueActors() {
    hm::Q3DLoadMatrix(view);
    for (size_t i = 0; i < players.size(); ++i) Draw(*players[i], &placements[i]);
    Draw(ball.model, &placements[0]);
  }
  // The whole frame: each overlay flushed on its own, then the actors.
  void Frame() {
    hm::Q3DLoadMatrix(view);
    Draw(field.model, nullptr);
    hm::Q3DFlushPolygons(target, 1);
    Draw(stadium.model, nullptr);
    hm::Q3DFlushPolygons(target, 1);
    QueueActors();
    hm::Q3DFlushPolygons(target, 1);
  }
};

void BM_FieldViewFrame(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  for (auto _ : state) {
    scene.Frame();
    benchmark::DoNotOptimize(scene.target_pixels.data());
  }
}
// 0 the stand-in players, 1 the generated sets'.
BENCHMARK(BM_FieldViewFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every model of the frame through the geometry stage, nothing drawn.
void BM_FieldViewTransform(benchmark::State& state) {
  Scene scene;
  int queued = 0;
  for (auto _ : state) {
    hm::Q3DEmptyPolygonQueue();
    hm::Q3DLoadMatrix(scene.view);
    scene.Draw(scene.field.model, nullptr);
    scene.Draw(scene.stadium.model, nullptr);
    scene.QueueActors();
    queued = hm::Q3DQueuedPolygonCount();
  }
  state.counters["queued"] = queued;
}
BENCHMARK(BM_FieldViewTransform)->Unit(benchmark::kMicrosecond);

// The depth sort of a whole frame's queue.
void BM_FieldViewSort(benchmark::State& state) {
  Scene scene;
  hm::Q3DLoadMatrix(scene.view);
  scene.Draw(scene.field.model, nullptr);
  scene.Draw(scene.stadium.model, nullptr);
  scene.QueueActors();
  for (auto _ : state) {
    hm::Q3DSortPolygons();
    benchmark::DoNotOptimize(hm::g_q3d.draw_order.data());
  }
  state.counters["queued"] = hm::Q3DQueuedPolygonCount();
}
BENCHMARK(BM_FieldViewSort)->Unit(benchmark::kMicrosecond);

// The rasterizer on its own: the frame's three flushes.
void BM_FieldViewFlush(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    state.PauseTiming();
    hm::Q3DLoadMatrix(scene.view);
    scene.Draw(scene.field.model, nullptr);
    state.ResumeTiming();
    hm::Q3DFlushPolygons(scene.target, 1);
    state.PauseTiming();
    scene.Draw(scene.stadium.model, nullptr);
    state.ResumeTiming();
    hm::Q3DFlushPolygons(scene.target, 1);
    state.PauseTiming();
    scene.QueueActors();
    state.ResumeTiming();
    hm::Q3DFlushPolygons(scene.target, 1);
  }
}
BENCHMARK(BM_FieldViewFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
