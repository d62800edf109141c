// The 3D library's geometry stage on a 2,000-polygon model: back faces,
// the transform, the depth cue, clipping and the divide into the queue.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "q3d/src/q3d.h"

namespace {

using hm::kQ3DOne;
using hm::Q3DFixed;

// A rolling 40 x 25 grid of quads, each cut into two triangles: 2,000
// polygons over 1,066 vertices, 40.0 across and 25.0 deep.
struct Terrain {
  static constexpr int kColumns = 40;
  static constexpr int kRows = 25;
  std::vector<hm::Q3DVertex> vertices;
  std::vector<int32_t> indexes;
  std::vector<hm::Q3DPolygon> polygons;
  hm::Q3DMaterial material;
  hm::Q3DModel model;

  Terrain() {
    for (int r = 0; r <= kRows; ++r) {
      for (int c = 0; c <= kColumns; ++c) {
        hm::Q3DVertex v;
        v.x = Q3DFixed((c - kColumns / 2) * kQ3DOne);
        v.z = Q3DFixed((r - kRows / 2) * kQ3DOne);
        v.y = Q3DFixed(std::sin(c * 0.7) * std::cos(r * 0.9) * kQ3DOne);
        vertices.push_back(v);
      }
    }
    auto at = [](int r, int c) { return r * (kColumns + 1) + c; };
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        const int32_t quad[2][3] = {{at(r, c), at(r + 1, c), at(r + 1, c + 1)},
                                    {at(r, c), at(r + 1, c + 1), at(r, c + 1)}};
        for (const auto& triangle : quad) indexes.insert(indexes.end(), triangle, triangle + 3);
      }
    }
    material.type = hm::kQ3DFlat;
    polygons.resize(indexes.size() / 3);
    for (size_t i = 0; i < polygons.size(); ++i) {
      polygons[i].indices = &indexes[i * 3];
      polygons[i].numPV = 3;
      polygons[i].material = &material;
    }
    model.vertices = vertices.data();
    model.polygons = polygons.data();
    model.mesh = {int32_t(vertices.size()), int32_t(polygons.size())};
    hm::Q3DPrepareModel(&model, uint16_t(hm::kQ3DMeshModel));
  }
};

// The terrain seen from above and in front, pulled back by `distance`:
// far enough it lies whole in view, close up the view cuts it.
void TransformTerrain(benchmark::State& state, Q3DFixed distance) {
  hm::g_q3d.Reset();
  hm::Q3DCreatePipelineBuffers();
  hm::Q3DCreateMatrixStacks();
  hm::Q3DCreateLights();
  hm::Q3DSetProjection(60 * kQ3DOne, kQ3DOne, kQ3DOne, 20000 * kQ3DOne);
  Terrain terrain;
  hm::Q3DLoadIdentity();
  hm::Q3DRotateX(-30 * kQ3DOne);
  hm::Q3DMatrix m;
  hm::Q3DGetMatrix(&m);
  m[13] = -2 * kQ3DOne;
  m[14] = distance;
  hm::Q3DLoadMatrix(m);
  int queued = 0, vertices = 0;
  for (auto _ : state) {
    hm::Q3DEmptyPolygonQueue();
    hm::Q3DDrawModel(&terrain.model);
    queued = hm::Q3DQueuedPolygonCount();
    vertices = hm::Q3DScreenVertexCount();
    benchmark::DoNotOptimize(hm::Q3DQueuedPolygons());
  }
  state.counters["queued"] = queued;
  state.counters["screen_vertices"] = vertices;
  state.SetItemsProcessed(state.iterations() * int64_t(terrain.polygons.size()));
  hm::g_q3d.Reset();
}

void BM_TransformTerrainInView(benchmark::State& state) { TransformTerrain(state, 60 * kQ3DOne); }
BENCHMARK(BM_TransformTerrainInView);

void BM_TransformTerrainClipped(benchmark::State& state) { TransformTerrain(state, 8 * kQ3DOne); }
BENCHMARK(BM_TransformTerrainClipped);

}  // namespace
