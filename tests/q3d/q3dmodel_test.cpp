/*
 * Tests model preparation, the projection and the model drawing calls. Preparing fills in a
 * sprite's corner quad or a mesh's face and vertex normals, its xy products and its radius.
 * Projection tests cover the near-plane clamp, the points that map onto the view's edges, and
 * sphere culling against that matrix. Drawing tests read the current matrix of the model-view
 * stack, cull whole models or draw nothing, and turn sprites to face the view. Breaking a mesh
 * precondition ends the process through an assertion.
 */
#include "q3d/src/q3dmodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "q3d/src/q3d.h"
#include "tests/q3d/raster_target.h"
#include "tests/q3d/test_mesh.h"

namespace hm {
namespace {

// Far plane distance shared by the tests; angles are whole degrees in fixed point, so Q3DSin(30 *
// kQ3DOne) below is the sine of half this field of view.
constexpr Q3DFixed kFar = 20000 * kQ3DOne;
constexpr Q3DFixed kFov = 60 * kQ3DOne;

using Q3DModelTest = Q3DFrameTest;

TEST_F(Q3DModelTest, SpriteCornersStopOneUnitShortOfTheRightEdge) {
  struct Case {
    Q3DFixed width, height, hot_x, hot_y;
    Q3DFixed left, right, top, bottom;
  };
  // Corners run from -hot_x to width - hot_x less one fixed unit across, and from -hot_y to height
  // - hot_y up; e.g. 64 wide with hot_x 32 gives left -32.0 and right 32.0 - 1.
  const Case cases[] = {
      {64 * kQ3DOne, 32 * kQ3DOne, 32 * kQ3DOne, 0, -32 * kQ3DOne, 32 * kQ3DOne - 1, 32 * kQ3DOne, 0},
      {4 * kQ3DOne, 2 * kQ3DOne, 0, 2 * kQ3DOne, 0, 4 * kQ3DOne - 1, 0, -2 * kQ3DOne},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Q3DSpriteModel sprite;
    sprite.sprite = {c.width, c.height};
    sprite.hotX = c.hot_x;
    sprite.hotY = c.hot_y;
    Q3DPrepareModel(&sprite, uint16_t(kQ3DSpriteModel));
    EXPECT_EQ(sprite.type, kQ3DSpriteModel);
    const Q3DFixed expected[4][2] = {
        {c.left, c.top}, {c.right, c.top}, {c.right, c.bottom}, {c.left, c.bottom}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(sprite.vertices[i].x, expected[i][0]) << i;
      EXPECT_EQ(sprite.vertices[i].y, expected[i][1]) << i;
      EXPECT_EQ(sprite.vertices[i].z, 0) << i;
      // Preparing stores the fixed-point product of each corner's x and y.
      EXPECT_EQ(sprite.vertices[i].xy, Q3DMul(expected[i][0], expected[i][1])) << i;
    }
    const Q3DPolygon& quad = sprite.polygons[0];
    EXPECT_EQ(quad.numPV, 4);
    // It faces an eye in front of it, looking along +z.
    EXPECT_EQ(quad.nz, -kQ3DOne);
    EXPECT_EQ(quad.material->type, kQ3DTextured);
    EXPECT_EQ(quad.material->texture, &sprite.bitmap);
    EXPECT_EQ(quad.material->flags, 0u);
    EXPECT_GT(sprite.radius, 0);
  }
}

TEST_F(Q3DModelTest, OtherTypesPrepareNothing) {
  TestMesh mesh({{0, 0, 0}, {kQ3DOne, 0, 0}, {0, kQ3DOne, 0}}, {{0, 1, 2}}, 0, false);
  // 0x1234 is not a known model type, so the type stays 0 and neither the radius nor the face
  // normal is written.
  Q3DPrepareModel(&mesh.model, 0x1234);
  EXPECT_EQ(mesh.model.type, 0u);
  EXPECT_EQ(mesh.model.radius, 0);
  EXPECT_EQ(mesh.polygons[0].nz, 0);
}

TEST_F(Q3DModelTest, MeshNormalsAndRadius) {
  // A corner of a box: three faces meet at vertex 0; vertex 7 is used by none.
  const Q3DFixed s = 2 * kQ3DOne;
  TestMesh mesh({{0, 0, 0},
                 {s, 0, 0},
                 {s, s, 0},
                 {0, s, 0},
                 {0, 0, s},
                 {0, s, s},
                 {s, 0, s},
                 {9 * kQ3DOne, 9 * kQ3DOne, 9 * kQ3DOne}},
                {{0, 1, 2, 3}, {0, 3, 5, 4}, {0, 4, 6, 1}}, 0, false);
  // Faces 0, 1 and 2 lie in z = 0, x = 0 and y = 0; their windings give normals +z, +x and +y.
  Q3DPrepareModel(&mesh.model, uint16_t(kQ3DMeshModel));
  ASSERT_EQ(mesh.model.type, kQ3DMeshModel);

  struct Face {
    Q3DFixed nx, ny, nz;
  };
  const Face faces[] = {{0, 0, kQ3DOne}, {kQ3DOne, 0, 0}, {0, kQ3DOne, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mesh.polygons[i].nx, faces[i].nx) << i;
    EXPECT_EQ(mesh.polygons[i].ny, faces[i].ny) << i;
    EXPECT_EQ(mesh.polygons[i].nz, faces[i].nz) << i;
  }
  // The shared vertex: the normalised average of the three.
  const Q3DFixed third = Q3DFixed(kQ3DOne / std::sqrt(3.0));
  EXPECT_NEAR(mesh.vertices[0].nx, third, 2);
  EXPECT_NEAR(mesh.vertices[0].ny, third, 2);
  EXPECT_NEAR(mesh.vertices[0].nz, third, 2);
  // On two faces: the average of those two.
  const Q3DFixed half = Q3DFixed(kQ3DOne / std::sqrt(2.0));
  // Vertex 3 at (0, s, 0) lies on faces 0 (+z) and 1 (+x), so its normal is (1, 0, 1) / sqrt 2.
  EXPECT_NEAR(mesh.vertices[3].nx, half, 2);
  EXPECT_EQ(mesh.vertices[3].ny, 0);
  EXPECT_NEAR(mesh.vertices[3].nz, half, 2);
  // Used by no polygon: the zero normal.
  EXPECT_EQ(mesh.vertices[7].nx, 0);
  EXPECT_EQ(mesh.vertices[7].ny, 0);
  EXPECT_EQ(mesh.vertices[7].nz, 0);
  // Vertex 2 is (2.0, 2.0, 0), so its xy is 2.0 * 2.0 = 4.0.
  EXPECT_EQ(mesh.vertices[2].xy, 4 * kQ3DOne);
  // The radius is the length of the farthest vertex, here vertex 7, which no polygon uses but
  // which still counts.
  EXPECT_EQ(mesh.model.radius, Q3DVecLength({9 * kQ3DOne, 9 * kQ3DOne, 9 * kQ3DOne}));

  // Preparing again gives the same.
  const std::vector<Q3DVertex> first = mesh.vertices;
  // A second prepare must give the same normals, so normals already stored are not summed into
  // again.
  Q3DPrepareModel(&mesh.model, uint16_t(kQ3DMeshModel));
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(mesh.vertices[i].nx, first[i].nx) << i;
    EXPECT_EQ(mesh.vertices[i].nz, first[i].nz) << i;
  }
}

TEST_F(Q3DModelTest, ADegenerateFaceHasNoNormal) {
  TestMesh mesh({{0, 0, 0}, {kQ3DOne, kQ3DOne, 0}, {2 * kQ3DOne, 2 * kQ3DOne, 0}}, {{0, 1, 2}}, 0, false);
  Q3DVector n{1, 1, 1};
  // The three points are collinear. The normal is written as zero, replacing the nonzero starting
  // value.
  Q3DPolygonNormal(mesh.polygons[0], mesh.vertices.data(), &n);
  EXPECT_EQ(n, (Q3DVector{0, 0, 0}));
}

TEST_F(Q3DModelTest, ProjectionOfPointsOnTheAxis) {
  Q3DSetProjection(kFov, kQ3DOne, kQ3DOne, kFar);
  struct Case {
    Q3DFixed x, y, z;
    bool drawable;
    Q3DFixed px, py;
  };
  // t is tan 30 degrees, half the field of view; x = 10t at depth 10 lies on the right edge and
  // projects to x = 1.0.
  const Q3DFixed t = Q3DDiv(Q3DSin(30 * kQ3DOne), Q3DCos(30 * kQ3DOne));
  const Case cases[] = {
      {0, 0, kQ3DOne, true, 0, 0},
      {0, 0, kQ3DOne * 3 / 4, false, 0, 0},
      {0, 0, 0, false, 0, 0},
      // On the right and top edges of the view at depth 10.
      {Q3DMul(t, 10 * kQ3DOne), 0, 10 * kQ3DOne, true, kQ3DOne, 0},
      {0, -Q3DMul(t, 10 * kQ3DOne), 10 * kQ3DOne, true, 0, -kQ3DOne},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    // 777 marks fields that the call leaves alone; points nearer than the near plane at 1.0 only
    // get depth 0.
    Q3DProjectedPoint out{777, 777, 777};
    Q3DProjectPoint({c.x, c.y, c.z}, &out);
    if (!c.drawable) {
      EXPECT_EQ(out.depth, 0);
      EXPECT_EQ(out.x, 777);  // left alone
      continue;
    }
    EXPECT_GT(out.depth, 0);
    EXPECT_NEAR(out.x, c.px, 4);
    EXPECT_NEAR(out.y, c.py, 4);
  }
  // At z = 1.0 the depth is only what the rounding of the terms leaves.
  Q3DProjectedPoint near;
  Q3DProjectPoint({0, 0, kQ3DOne}, &near);
  EXPECT_LT(near.depth, kQ3DOne / 8);
}

TEST_F(Q3DModelTest, ANearPlaneBelowOneIsMovedToOne) {
  // Q3DSetProjection returns the new matrix. Near values of 0 or 0.25 are raised to 1.0 and give
  // the same matrix, while 2.0 does not.
  const Q3DMatrix at_one = *Q3DSetProjection(kFov, kQ3DOne, kQ3DOne, kFar);
  EXPECT_EQ(*Q3DSetProjection(kFov, kQ3DOne, kQ3DOne / 4, kFar), at_one);
  EXPECT_EQ(*Q3DSetProjection(kFov, kQ3DOne, 0, kFar), at_one);
  EXPECT_NE(*Q3DSetProjection(kFov, kQ3DOne, 2 * kQ3DOne, kFar), at_one);
  // Element 11 carries tan 30 degrees and element 15 is zero.
  EXPECT_EQ(at_one[11], Q3DDiv(Q3DSin(30 * kQ3DOne), Q3DCos(30 * kQ3DOne)));
  EXPECT_EQ(at_one[15], 0);
}

TEST_F(Q3DModelTest, SphereInView) {
  // A far plane at 100.0: the far test measures against the w of the
  // sphere's centre, so only spheres well past it are out.
  const Q3DMatrix p = *Q3DSetProjection(kFov, kQ3DOne, kQ3DOne, 100 * kQ3DOne);
  struct Case {
    Q3DFixed x, y, z, r;
    bool in;
  };
  const Case cases[] = {
      {0, 0, 10 * kQ3DOne, kQ3DOne, true},
      {0, 0, -10 * kQ3DOne, kQ3DOne, false},      // behind the eye
      {0, 0, -10 * kQ3DOne, 12 * kQ3DOne, true},  // around the eye
      {0, 0, 150 * kQ3DOne, 0, false},
      {0, 0, 150 * kQ3DOne, 2 * kQ3DOne, true},
      {0, 0, 90 * kQ3DOne, 20 * kQ3DOne, true},
      {-100 * kQ3DOne, 0, 10 * kQ3DOne, kQ3DOne, false},   // far to the left
      {-7 * kQ3DOne, 0, 10 * kQ3DOne, 2 * kQ3DOne, true},  // over the left edge
      {0, 100 * kQ3DOne, 10 * kQ3DOne, kQ3DOne, false},    // far above
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << " " << c.y << " " << c.z);
    // Elements 12 to 14 hold the translation, so this places the sphere's centre at (x, y, z) with
    // no rotation.
    Q3DMatrix mv = Q3DIdentity;
    mv[12] = c.x;
    mv[13] = c.y;
    mv[14] = c.z;
    EXPECT_EQ(Q3DSphereInView(c.r, mv, p), c.in);
  }
}

TEST_F(Q3DModelTest, DrawingUsesTheModelViewStackAndCulls) {
  Q3DSetProjection(kFov, kQ3DOne, kQ3DOne, kFar);
  TestMesh mesh({{-kQ3DOne, kQ3DOne, 0}, {kQ3DOne, kQ3DOne, 0}, {kQ3DOne, -kQ3DOne, 0}, {-kQ3DOne, -kQ3DOne, 0}},
                {{0, 1, 2, 3}}, 0, false);
  Q3DPrepareModel(&mesh.model, uint16_t(kQ3DMeshModel));
  Q3DMatrix at = Q3DIdentity;
  at[14] = 10 * kQ3DOne;

  // The second stack's matrix does not count.
  Q3DSelectMatrixStack(kQ3DModelViewStack);
  Q3DLoadMatrix(at);
  Q3DSelectMatrixStack(kQ3DSecondStack);
  Q3DDrawModel(&mesh.model);
  EXPECT_EQ(Q3DQueuedPolygonCount(), 1);

  // Behind the eye: culled whole.
  Q3DEmptyPolygonQueue();
  at[14] = -10 * kQ3DOne;
  Q3DSelectMatrixStack(kQ3DModelViewStack);
  Q3DLoadMatrix(at);
  Q3DDrawModel(&mesh.model);
  EXPECT_EQ(Q3DQueuedPolygonCount(), 0);

  // Not prepared: nothing.
  at[14] = 10 * kQ3DOne;
  Q3DLoadMatrix(at);
  // Type 0 marks an unprepared model, which queues nothing even in full view.
  mesh.model.type = 0;
  Q3DDrawModel(&mesh.model);
  EXPECT_EQ(Q3DQueuedPolygonCount(), 0);
}

TEST_F(Q3DModelTest, SpritesFaceTheViewWhateverTheRotation) {
  Q3DSetProjection(kFov, kQ3DOne, kQ3DOne, kFar);
  Q3DSpriteModel sprite;
  sprite.sprite = {2 * kQ3DOne, 2 * kQ3DOne};
  sprite.hotX = kQ3DOne;
  sprite.hotY = kQ3DOne;
  Q3DPrepareModel(&sprite, uint16_t(kQ3DSpriteModel));

  // At 90 degrees a fixed quad would be edge-on, and at 180 degrees back-facing; the sprite must
  // still give one upright quad.
  for (Q3DFixed turn : {0, 90 * kQ3DOne, 180 * kQ3DOne}) {
    SCOPED_TRACE(turn);
    Q3DEmptyPolygonQueue();
    Q3DLoadIdentity();
    Q3DRotateY(turn);
    Q3DMatrix m;
    // The rotation is kept and a translation added, putting the sprite 10 units in front of the
    // eye.
    Q3DGetMatrix(&m);
    m[14] = 10 * kQ3DOne;
    Q3DLoadMatrix(m);
    Q3DDrawModel(&sprite);
    ASSERT_EQ(Q3DQueuedPolygonCount(), 1);
    const Q3DQueuedPolygon& quad = Q3DQueuedPolygons()[0];
    ASSERT_EQ(quad.count, 4);
    // Upright and unturned: the top-left corner first, left of centre and up.
    EXPECT_LT(quad.vertices[0].x, kQ3DOne / 2);
    EXPECT_LT(quad.vertices[0].y, kQ3DOne / 2);
    EXPECT_GT(quad.vertices[2].x, kQ3DOne / 2);
    // The stack's matrix keeps its rotation.
    Q3DMatrix after;
    Q3DGetMatrix(&after);
    EXPECT_EQ(after, m);
  }
}

TEST_F(Q3DModelTest, AMeshBreakingThePreconditionsEndsTheProgram) {
  // A two-vertex polygon breaks the 3 or 4 vertex rule; the assertion prints its condition and
  // exits with code 1.
  TestMesh mesh({{0, 0, 0}, {kQ3DOne, 0, 0}, {0, kQ3DOne, 0}}, {{0, 1}}, 0, false);
  EXPECT_EXIT(Q3DPrepareModel(&mesh.model, uint16_t(kQ3DMeshModel)), ::testing::ExitedWithCode(1),
              "Assertion failed: poly\\[i\\]\\.numPV > 2 && poly\\[i\\]\\.numPV < 5, file "
              "q3dmodel, line [0-9]+");
  // Index 3 is past the three vertices, which also fails an assertion.
  TestMesh outside({{0, 0, 0}, {kQ3DOne, 0, 0}, {0, kQ3DOne, 0}}, {{0, 1, 3}}, 0, false);
  EXPECT_EXIT(Q3DPrepareModel(&outside.model, uint16_t(kQ3DMeshModel)),
              ::testing::ExitedWithCode(1), "Assertion failed: .*file q3dmodel");
}

}  // namespace
}  // namespace hm
