/*
 * Tests the transform, clip and queue stage that turns mesh polygons into queued screen polygons.
 * Each test starts from a reset global g_q3d with fresh pipeline buffers, matrix stacks and
 * lights, and a 60 degree projection whose near plane is 1.0. The tests check back-face culling
 * and double-sided faces, near-plane and left-plane clipping with interpolated attributes, and the
 * depth cue. They also check that the two-multiply transform matches the full matrix product, that
 * the divide maps the view onto 0..1.0 target coordinates, and the per-frame queue and vertex
 * limits. Lights replace the depth cue until Q3DEmptyPolygonQueue clears them along with the
 * queue.
 */
#include "q3d/src/q3dpipe.h"

#include <gtest/gtest.h>

#include <vector>

#include "q3d/src/q3d.h"
#include "tests/q3d/raster_target.h"
#include "tests/q3d/test_mesh.h"

namespace hm {
namespace {

// Converts a double to fixed point; the cast truncates toward zero.
constexpr Q3DFixed F(double v) { return Q3DFixed(v * kQ3DOne); }

class Q3DPipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resetting first and again in TearDown keeps queued polygons, lights and matrices from
    // leaking between tests.
    g_q3d.Reset();
    Q3DCreatePipelineBuffers();
    Q3DCreateMatrixStacks();
    Q3DCreateLights();
    Q3DSetProjection(60 * kQ3DOne, kQ3DOne, kQ3DOne, 20000 * kQ3DOne);
  }
  void TearDown() override { g_q3d.Reset(); }

  // Where a view-space point lands on the target: fractions, 0 .. 1.0.
  static std::pair<Q3DFixed, Q3DFixed> OnScreen(const Q3DVector& p) {
    Q3DProjectedPoint out;
    Q3DProjectPoint(p, &out);
    // Projected x and y run -1.0 to 1.0 with y up; this maps them to 0 to 1.0 with y down, e.g.
    // (-1.0, 1.0) becomes (0, 0).
    return {(out.x + kQ3DOne) / 2, (kQ3DOne - out.y) / 2};
  }
};

// A square at depth 10; its winding faces the eye at the origin.
const std::vector<Q3DVector> kSquareCorners = {
    {F(-1), F(1), F(10)}, {F(1), F(1), F(10)}, {F(1), F(-1), F(10)}, {F(-1), F(-1), F(10)}};

TEST_F(Q3DPipeTest, BackFacesAndDoubleSidedPolygons) {
  struct Case {
    const char* what;
    std::vector<int32_t> order;
    uint32_t flags;
    std::vector<int> queued;  // vertex indexes in the order they were queued
  };
  // A reversed winding is culled unless double-sided. A double-sided back face is queued in vertex
  // order 0, 1, 2, 3, the front-face order.
  const Case cases[] = {
      {"front", {0, 1, 2, 3}, 0, {0, 1, 2, 3}},
      {"back", {3, 2, 1, 0}, 0, {}},
      {"back, double-sided", {3, 2, 1, 0}, kQ3DDoubleSided, {0, 1, 2, 3}},
      {"front, double-sided", {0, 1, 2, 3}, kQ3DDoubleSided, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Q3DEmptyPolygonQueue();
    TestMesh mesh(kSquareCorners, {c.order}, c.flags);
    mesh.Draw();
    ASSERT_EQ(Q3DQueuedPolygonCount(), c.queued.empty() ? 0 : 1);
    if (c.queued.empty()) continue;
    const Q3DQueuedPolygon& q = Q3DQueuedPolygons()[0];
    ASSERT_EQ(q.count, 4);
    EXPECT_EQ(q.material, &mesh.material);
    for (int i = 0; i < 4; ++i) {
      const auto [x, y] = OnScreen(kSquareCorners[size_t(c.queued[size_t(i)])]);
      EXPECT_NEAR(q.vertices[i].x, x, 8) << i;
      EXPECT_NEAR(q.vertices[i].y, y, 8) << i;
    }
  }
}

TEST_F(Q3DPipeTest, APolygonSeenEdgeOnIsSkipped) {
  // In the plane y = 0, which holds the eye.
  TestMesh edge_on({{F(-1), 0, F(5)}, {F(1), 0, F(5)}, {0, 0, F(9)}}, {{0, 1, 2}});
  ASSERT_NE(edge_on.polygons[0].ny, 0);
  edge_on.Draw();
  EXPECT_EQ(Q3DQueuedPolygonCount(), 0);
}

TEST_F(Q3DPipeTest, TheNearPlaneCutsPolygons) {
  struct Case {
    const char* what;
    std::vector<Q3DVector> points;
    int vertices;  // 0: nothing queued
  };
  // With the near plane at 1.0, cutting off one corner turns the triangle into four vertices, and
  // cutting off two leaves three.
  const Case cases[] = {
      {"in front", {{0, F(1), F(2)}, {F(1), F(-1), F(10)}, {F(-1), F(-1), F(10)}}, 3},
      {"one vertex behind", {{0, 0, F(0.5)}, {F(1), F(-1), F(10)}, {F(-1), F(-1), F(10)}}, 4},
      {"two behind", {{0, 0, F(0.5)}, {F(0.1), F(-0.1), F(0.25)}, {F(-1), F(-1), F(10)}}, 3},
      {"all behind", {{0, F(1), F(0.5)}, {F(1), F(-1), F(-3)}, {F(-1), F(-1), 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Q3DEmptyPolygonQueue();
    TestMesh mesh(c.points, {{0, 1, 2}}, kQ3DDoubleSided);
    mesh.Draw();
    if (c.vertices == 0) {
      EXPECT_EQ(Q3DQueuedPolygonCount(), 0);
      continue;
    }
    ASSERT_EQ(Q3DQueuedPolygonCount(), 1);
    EXPECT_EQ(Q3DQueuedPolygons()[0].count, c.vertices);
    // The stored screen vertices match the queued polygon's count, so cut-away vertices take no
    // room.
    EXPECT_EQ(Q3DScreenVertexCount(), c.vertices);
  }
}

TEST_F(Q3DPipeTest, AQuadOverTheLeftPlaneGainsAVertex) {
  // Clip space with w = 2.0: only A lies left of x = -w.
  Q3DClipVertex buffer[4];
  const Q3DFixed xs[4] = {F(-3), 0, F(1), 0};
  const Q3DFixed ys[4] = {0, F(-1.5), 0, F(1.5)};
  for (int i = 0; i < 4; ++i) buffer[i] = {xs[i], ys[i], kQ3DOne, F(2), 0, 0, F(0.25) * i};
  int32_t indexes[4] = {0, 1, 2, 3};
  Q3DTexCoord coords[4] = {{0, 0}, {kQ3DOne, 0}, {kQ3DOne, kQ3DOne}, {0, kQ3DOne}};
  Q3DPolygon quad;
  quad.indices = indexes;
  quad.numPV = 4;

  Q3DClipVertex out[kQ3DMaxClipVertices];
  // The count is returned; one corner cut off yields two crossings in its place, 4 - 1 + 2 = 5.
  ASSERT_EQ(Q3DClipTextured(quad, buffer, coords, out), 5);
  // The two crossings come first (from D into A, then from A out to B), with
  // w = -x, on the plane; then B, C and D as they were.
  for (int i : {0, 1}) {
    EXPECT_EQ(out[i].w, -out[i].x) << i;
    EXPECT_NEAR(out[i].x, F(-2), 4) << i;
  }
  // A third of the way from A to D, then from A to B.
  EXPECT_NEAR(out[0].y, F(0.5), 4);
  EXPECT_NEAR(out[0].u, 0, 4);
  EXPECT_NEAR(out[0].v, F(1.0 / 3), 4);
  EXPECT_NEAR(out[0].intensity, F(0.25), 4);
  EXPECT_NEAR(out[1].y, F(-0.5), 4);
  EXPECT_NEAR(out[1].u, F(1.0 / 3), 4);
  EXPECT_NEAR(out[1].intensity, F(0.25 / 3), 4);
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(out[i].x, xs[i - 1]) << i;
    EXPECT_EQ(out[i].u, coords[i - 1].u) << i;
  }
  // Without texture coordinates the same outline.
  Q3DClipVertex flat[kQ3DMaxClipVertices];
  // The flat clip gives the same positions but leaves u at zero.
  ASSERT_EQ(Q3DClipFlat(quad, buffer, flat), 5);
  EXPECT_EQ(flat[0].x, out[0].x);
  EXPECT_EQ(flat[0].u, 0);
}

TEST_F(Q3DPipeTest, DepthCueFadesToTheDistance) {
  // A projection that keeps z and holds w at 1000.0.
  Q3DMatrix p = Q3DIdentity;
  p[15] = F(1000);
  struct Case {
    double z, intensity;
  };
  const Case cases[] = {{25, 0.75}, {50, 0.5}, {100, 0}, {150, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    Q3DEmptyPolygonQueue();
    TestMesh mesh({{0, F(1), F(c.z)}, {F(1), 0, F(c.z)}, {0, 0, F(c.z)}}, {{0, 1, 2}},
                  kQ3DDoubleSided);
    // Calling the transform directly with both matrices bypasses the stacks; the queued depth
    // equals z.
    Q3DTransformPolygons(mesh.polygons.data(), 1, mesh.vertices.data(), Q3DIdentity, p);
    ASSERT_EQ(Q3DQueuedPolygonCount(), 1);
    EXPECT_EQ(Q3DQueuedPolygons()[0].depth, F(c.z));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Q3DQueuedPolygons()[0].vertices[i].intensity, F(c.intensity)) << i;
    }
  }
}

TEST_F(Q3DPipeTest, TheTwoMultiplyTransformMatchesTheFullProduct) {
  // Far from the origin the partial sums of the two-multiply form wrap.
  Q3DLoadIdentity();
  Q3DRotateY(35 * kQ3DOne);
  Q3DRotateX(-20 * kQ3DOne);
  Q3DMatrix mv;
  Q3DGetMatrix(&mv);
  mv[12] = F(-900);
  mv[13] = F(40);
  mv[14] = F(2500);
  // Vertices near (1000, 2000) stress the partial sums; vertex 3 near the origin is checked too.
  TestMesh mesh({{F(1000), F(2000), F(-50)},
                 {F(1010), F(2000), F(-50)},
                 {F(1000), F(2010), F(-50)},
                 {F(0.5), F(-0.25), F(3)}},
                {{0, 1, 2}, {2, 1, 3}}, kQ3DDoubleSided);
  mesh.Draw(mv);
  Q3DMatrix t;
  // The reference is the full product P * MV applied to each vertex, column j taken from elements
  // j, 4+j, 8+j and 12+j, within 8 units.
  Q3DMatMul(Q3DGetProjection(), mv, &t);
  for (int i = 0; i < 4; ++i) {
    const Q3DVertex& v = mesh.vertices[size_t(i)];
    const Q3DClipVertex& got = g_q3d.transformed[i];
    const Q3DFixed out[4] = {got.x, got.y, got.z, got.w};
    for (int j = 0; j < 4; ++j) {
      const Q3DFixed full =
          Q3DMul(v.x, t[j]) + Q3DMul(v.y, t[4 + j]) + Q3DMul(v.z, t[8 + j]) + t[12 + j];
      EXPECT_NEAR(out[j], full, 8) << i << "," << j;
    }
  }
}

TEST_F(Q3DPipeTest, PolygonsSharingAVertexSeeTheSameValues) {
  // The triangles share vertices 0 and 2, which must reach both polygons with identical x, y and
  // w.
  TestMesh mesh(kSquareCorners, {{0, 1, 2}, {0, 2, 3}});
  mesh.Draw();
  ASSERT_EQ(Q3DQueuedPolygonCount(), 2);
  const Q3DScreenVertex* first = Q3DQueuedPolygons()[0].vertices;
  const Q3DScreenVertex* second = Q3DQueuedPolygons()[1].vertices;
  auto find = [](const Q3DScreenVertex* vs, int n, const Q3DScreenVertex& v) {
    for (int i = 0; i < n; ++i) {
      if (vs[i].x == v.x && vs[i].y == v.y && vs[i].w == v.w) return true;
    }
    return false;
  };
  int shared = 0;
  for (int i = 0; i < 3; ++i) shared += find(second, 3, first[i]) ? 1 : 0;
  EXPECT_EQ(shared, 2);
}

TEST_F(Q3DPipeTest, TheDivideMapsTheViewOntoTheTarget) {
  // Just inside the left and top edges of the view, and its centre.
  const Q3DFixed edge = Q3DMul(Q3DDiv(Q3DSin(30 * kQ3DOne), Q3DCos(30 * kQ3DOne)), F(10)) - 64;
  TestMesh mesh({{-edge, edge, F(10)}, {0, 0, F(10)}, {-edge, 0, F(10)}}, {{0, 1, 2}},
                kQ3DDoubleSided);
  mesh.Draw();
  ASSERT_EQ(Q3DQueuedPolygonCount(), 1);
  const Q3DScreenVertex* v = Q3DQueuedPolygons()[0].vertices;
  ASSERT_EQ(Q3DQueuedPolygons()[0].count, 3);
  EXPECT_NEAR(v[0].x, 0, 16);
  EXPECT_NEAR(v[0].y, 0, 16);
  EXPECT_EQ(v[1].x, kQ3DOne / 2);
  EXPECT_EQ(v[1].y, kQ3DOne / 2);
  // With an identity model-view, w is z times projection element 11.
  EXPECT_EQ(v[1].w, Q3DMul(F(10), Q3DGetProjection()[11]));
}

TEST_F(Q3DPipeTest, PolygonsPastTheFramesLimitsAreDroppedAndCounted) {
  struct Case {
    const char* what;
    std::vector<Q3DVector> points;
    int polygons;
    int queued, dropped, screen_vertices;
  };
  // Four vertices each, or five once the quad's left corner is cut off.
  const std::vector<Q3DVector> over_left = {
      {F(-8), 0, F(10)}, {0, F(-1), F(10)}, {F(1), 0, F(10)}, {0, F(1), F(10)}};
  // 5120 four-vertex quads fill the queue and the other 80 are dropped. Each clipped quad needs 5
  // vertices, so 4096 quads reach 20480 screen vertices, and the last 4 are dropped.
  const Case cases[] = {
      {"queue", kSquareCorners, 5200, 5120, 80, 5120 * 4},
      {"screen vertices", over_left, 4100, 4096, 4, 20480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Q3DEmptyPolygonQueue();
    TestMesh mesh(c.points, std::vector<std::vector<int32_t>>(size_t(c.polygons), {0, 1, 2, 3}),
                  kQ3DDoubleSided);
    mesh.Draw();
    EXPECT_EQ(Q3DQueuedPolygonCount(), c.queued);
    EXPECT_EQ(Q3DDroppedPolygonCount(), c.dropped);
    EXPECT_EQ(Q3DScreenVertexCount(), c.screen_vertices);
    // Emptying the queue also clears the dropped count.
    Q3DEmptyPolygonQueue();
    EXPECT_EQ(Q3DDroppedPolygonCount(), 0);
  }
}

TEST_F(Q3DPipeTest, LightsReplaceTheDepthCueUntilTheQueueIsEmptied) {
  // A light 10 units along +z from the origin, the vertex normals along +z.
  struct Case {
    const char* what;
    Q3DFixed ambient, diffuse, range;
    Q3DFixed light_z;
    Q3DFixed intensity;
  };
  // Ambient adds to diffuse, e.g. 0.25 + 0.5 = 0.75. A light behind the normal gives ambient only,
  // and a light exactly at the vertex adds nothing, not even ambient.
  const Case cases[] = {
      {"facing, no range", 0, kQ3DOne, 0, F(10), kQ3DOne},
      {"facing, half diffuse", F(0.25), F(0.5), 0, F(10), F(0.75)},
      {"facing, range 0.2 at 10", 0, kQ3DOne, F(0.2), F(10), F(0.5)},
      {"behind: ambient only", F(0.25), kQ3DOne, 0, F(-10), F(0.25)},
      {"at the origin: not counted", F(0.25), kQ3DOne, 0, 0, 0},
  };
  Q3DVertex vertex;
  vertex.nz = kQ3DOne;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lights are recreated each case so that only this case's light counts. The light's position
    // comes from the translation of the loaded matrix.
    Q3DCreateLights();
    Q3DMatrix at = Q3DIdentity;
    at[14] = c.light_z;
    Q3DLoadMatrix(at);
    Q3DAddLight(c.ambient, c.diffuse, 0, c.range, {});
    Q3DModelLight model_lights[1];
    // An identity matrix keeps model-space light positions equal to their world positions.
    Q3DLightsToModel(g_q3d.lights.get(), model_lights, 1, Q3DIdentity);
    EXPECT_NEAR(Q3DVertexLight(g_q3d.lights.get(), model_lights, 1, vertex), c.intensity, 2);
  }

  // Two lights at the eye average; the pipeline uses them instead of the
  // depth cue.
  Q3DCreateLights();
  Q3DLoadIdentity();
  // Two ambient-only lights at 0.5 and 0.25 give their average, 0.375.
  Q3DAddLight(F(0.5), 0, 0, 0, {});
  Q3DAddLight(F(0.25), 0, 0, 0, {});
  TestMesh mesh({{F(-1), F(1), 0}, {F(1), F(1), 0}, {F(1), F(-1), 0}, {F(-1), F(-1), 0}},
                {{0, 1, 2, 3}});
  Q3DMatrix mv = Q3DIdentity;
  mv[14] = F(10);
  mesh.Draw(mv);
  ASSERT_EQ(Q3DQueuedPolygonCount(), 1);
  EXPECT_EQ(Q3DQueuedPolygons()[0].vertices[0].intensity, F(0.375));
  // Emptying the queue also removes the lights, so the next draw is shaded by the depth cue again.
  Q3DEmptyPolygonQueue();
  EXPECT_EQ(Q3DLightCount(), 0);
  mesh.Draw(mv);
  EXPECT_NE(Q3DQueuedPolygons()[0].vertices[0].intensity, F(0.375));
}

}  // namespace
}  // namespace hm
