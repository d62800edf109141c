/*
 * Covers the Q3D library's 16.16 fixed-point math: multiply and divide, the sine table with sine
 * and cosine over degree angles, square root, vector operations, 4x4 matrix products, rotations,
 * rigid inversion and the matrix stacks. The fixture resets the global g_q3d and creates the
 * stacks before each test, then resets again afterwards, so every test starts with fresh stacks at
 * level 0. Matrices are 16 elements in row order with the translation in elements 12 to 14, and
 * points are row vectors multiplied on the left. The last test ties the library's lifetime to a
 * GameDisplay through registered hooks.
 */
#include "q3d/src/q3dmath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/display.h"
#include "framework/game_display.h"
#include "q3d/src/q3d.h"

namespace hm {
namespace {

// A full turn of 360 degrees; angles throughout are fixed-point degrees.
constexpr Q3DFixed kTurn = 360 * kQ3DOne;

class Q3DMathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resetting first drops whatever a previous test or display left in the global library object.
    g_q3d.Reset();
    Q3DCreateMatrixStacks();
  }
  void TearDown() override { g_q3d.Reset(); }

  static const Q3DMatrixStack& Stack() { return *Q3DGetMatrixStack(kQ3DModelViewStack); }
};

// A matrix from rows.
Q3DMatrix Rows(std::initializer_list<Q3DFixed> values) {
  Q3DMatrix m;
  int i = 0;
  for (Q3DFixed v : values) m[i++] = v;
  return m;
}

// Computes x' = x*m[0] + y*m[4] + z*m[8] + m[12], and the same for the other columns, with Q3DMul
// so the rounding matches the library's. Elements 3, 7, 11 and 15 are ignored.
Q3DVector Apply(const Q3DMatrix& m, const Q3DVector& p) {
  auto row = [&](int c) {
    return Q3DMul(p.x, m[c]) + Q3DMul(p.y, m[4 + c]) + Q3DMul(p.z, m[8 + c]) + m[12 + c];
  };
  return {row(0), row(1), row(2)};
}

TEST_F(Q3DMathTest, ProductsRoundDownAndQuotientsTowardZero) {
  struct Case {
    Q3DFixed a, b, product, quotient;
  };
  // Worked through: 0x7FFF0000 is 32767.0, and times 2.0 gives 65534.0, which wraps to 0xFFFE0000.
  // The quotient 16383.5 is 0x3FFF8000. For -1 times 1 raw, the shift of -1 gives -1, not 0.
  const Case cases[] = {
      {3 * kQ3DOne, kQ3DOne / 2, 3 * kQ3DOne / 2, 6 * kQ3DOne},
      {-1, 1, -1, -kQ3DOne},                    // the product's shift rounds toward minus infinity
      {-kQ3DOne, 3 * kQ3DOne, -3 * kQ3DOne, -21845},  // -1/3 truncated toward zero
      {kQ3DOne, 3 * kQ3DOne, 3 * kQ3DOne, 21845},
      {0x7FFF0000, 2 * kQ3DOne, int32_t(0xFFFE0000), 0x3FFF8000},  // the product wraps at 32 bits
      {5 * kQ3DOne, 0, 0, INT32_MAX},  // no quotient: the largest of the sign
      {-5 * kQ3DOne, 0, 0, INT32_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " " << c.b);
    EXPECT_EQ(Q3DMul(c.a, c.b), c.product);
    EXPECT_EQ(Q3DDiv(c.a, c.b), c.quotient);
  }
}

TEST_F(Q3DMathTest, SineTableIsSineRoundedHalfUp) {
  for (int i = 0; i < kQ3DSineSteps; ++i) {
    // For negative values, adding 0.5 and truncating moves toward zero. The sine of 270 degrees
    // gives -65536 + 0.5 = -65535.5, truncated to -65535, which is why the cases below expect
    // -65535 rather than -kQ3DOne.
    const double exact = std::sin(2 * M_PI * i / kQ3DSineSteps) * 65536 + 0.5;
    ASSERT_EQ(Q3DSineTable[i], int32_t(std::trunc(exact))) << i;
  }
}

TEST_F(Q3DMathTest, SineAndCosineOfAngles) {
  struct Case {
    Q3DFixed degrees, sine, cosine;
  };
  // The entry is the angle over 5760 raw units, 360/4096 of a degree, reduced into one turn. For
  // example, 30 degrees is 1966080 / 5760 = 341.3, giving entry 341. Cosine reads the entry for 90
  // degrees more: cosine of 30 reads sine of 120, entry 1365.
  const Case cases[] = {
      {0, 0, kQ3DOne},
      {kQ3DRightAngle, kQ3DOne, Q3DSineTable[2048]},
      {-kQ3DRightAngle, -65535, 0},
      {180 * kQ3DOne, Q3DSineTable[2048], -65535},
      {30 * kQ3DOne, Q3DSineTable[341], Q3DSineTable[1365]},
      {-135 * kQ3DOne, Q3DSineTable[2560], Q3DSineTable[3584]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(Q3DSin(c.degrees), c.sine);
    EXPECT_EQ(Q3DCos(c.degrees), c.cosine);
    // Whole turns either way change nothing.
    for (int turns : {-5, -1, 1, 5}) {
      EXPECT_EQ(Q3DSin(c.degrees + turns * kTurn), c.sine) << turns;
      EXPECT_EQ(Q3DCos(c.degrees + turns * kTurn), c.cosine) << turns;
    }
  }
  // 4096 steps to the turn: less than a step from 0 stays at entry 0.
  EXPECT_EQ(Q3DSin(360 * 16 - 1), 0);
  EXPECT_EQ(Q3DSin(360 * 16), Q3DSineTable[1]);
}

TEST_F(Q3DMathTest, SquareRootIsTheFloorOfTheExactRoot) {
  const uint32_t values[] = {0, 1, kQ3DOne, 4 * kQ3DOne, 2 * kQ3DOne, 3, 0x12345678, 0xFFFFFFFF};
  for (uint32_t a : values) {
    SCOPED_TRACE(a);
    // The root of a 16.16 value must itself be 16.16, so Q3DSqrt(a) is checked as floor(sqrt(a <<
    // 16)). For example, 4.0 is 2^18 raw, giving sqrt(2^34) = 2^17, which is 2.0.
    const uint64_t scaled = uint64_t(a) << 16;
    const uint64_t root = uint64_t(Q3DSqrt(a)) & 0xFFFFFFFF;
    EXPECT_LE(root * root, scaled);
    EXPECT_GT((root + 1) * (root + 1), scaled);
  }
  EXPECT_EQ(Q3DSqrt(4 * kQ3DOne), 2 * kQ3DOne);
  EXPECT_EQ(Q3DSqrt(kQ3DOne), kQ3DOne);
}

TEST_F(Q3DMathTest, VectorLengthAndNormalize) {
  struct Case {
    Q3DVector v;
    double length;
  };
  const Case cases[] = {
      {{3 * kQ3DOne, 4 * kQ3DOne, 0}, 5},
      {{0, -4 * kQ3DOne, 3 * kQ3DOne}, 5},
      {{kQ3DOne / 4, kQ3DOne / 4, kQ3DOne / 4}, std::sqrt(3.0) / 4},
      // The squares of these would overflow 32 bits.
      {{20000 * kQ3DOne, 0, -15000 * kQ3DOne}, 25000},
      {{0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    // Good to about 16 bits of the largest component.
    EXPECT_NEAR(Q3DVecLength(c.v) / 65536.0, c.length, 1e-4 + c.length / 16384);
  }
  EXPECT_EQ(Q3DVecLength({3 * kQ3DOne, 4 * kQ3DOne, 0}), 5 * kQ3DOne);

  Q3DVector zero{};
  // A zero-length vector stays zero instead of being divided by its length.
  Q3DVecNormalize(&zero);
  EXPECT_EQ(zero, (Q3DVector{0, 0, 0}));
  Q3DVector v{3 * kQ3DOne, 0, -4 * kQ3DOne};
  Q3DVecNormalize(&v);
  EXPECT_NEAR(v.x, kQ3DOne * 3 / 5, 1);
  EXPECT_EQ(v.y, 0);
  EXPECT_NEAR(v.z, -kQ3DOne * 4 / 5, 1);
}

TEST_F(Q3DMathTest, CrossAndDot) {
  const Q3DVector x{kQ3DOne, 0, 0}, y{0, kQ3DOne, 0};
  Q3DVector z;
  Q3DVecCross(x, y, &z);
  EXPECT_EQ(z, (Q3DVector{0, 0, kQ3DOne}));
  // 1 + 3 - 4 = 0.
  EXPECT_EQ(Q3DVecDot({2 * kQ3DOne, 3 * kQ3DOne, -kQ3DOne}, {kQ3DOne / 2, kQ3DOne, 4 * kQ3DOne}), 0);
}

TEST_F(Q3DMathTest, MatMulMatchesTheFullProduct) {
  const Q3DMatrix b = Rows({kQ3DOne, 2 * kQ3DOne, 0, 0, -kQ3DOne / 2, kQ3DOne, 3, 0, 0, 0, kQ3DOne, 0, 7 * kQ3DOne,
                            -2 * kQ3DOne, kQ3DOne / 4, kQ3DOne});
  Q3DMatrix r;
  // By the identity: B unchanged.
  EXPECT_EQ(*Q3DMatMul(Q3DIdentity, b, &r), b);
  // Zero, 1.0 and other elements in A: the shortcuts give the full sums.
  const Q3DMatrix a =
      Rows({0, kQ3DOne, kQ3DOne / 2, 0, kQ3DOne, 0, -3 * kQ3DOne, 0, 5, kQ3DOne, 0, 0, kQ3DOne, 0, 2 * kQ3DOne, kQ3DOne});
  Q3DMatMul(a, b, &r);
  for (int row = 0; row < 4; ++row) {
    for (int c = 0; c < 4; ++c) {
      Q3DFixed sum = 0;
      // The reference is b times a: element (row, c) sums b's row against a's column, so for row
      // vectors b acts first and a after it.
      for (int k = 0; k < 4; ++k) sum += Q3DMul(b[4 * row + k], a[4 * k + c]);
      EXPECT_EQ(r[4 * row + c], sum) << row << "," << c;
    }
  }
  // The result may be one of the operands.
  Q3DMatrix in_place = a;
  // The output may alias an input and still give the same product.
  Q3DMatMul(in_place, b, &in_place);
  EXPECT_EQ(in_place, r);
}

TEST_F(Q3DMathTest, RotationsTurnPointsAboutTheirAxis) {
  struct Case {
    void (*rotate)(Q3DFixed);
    Q3DVector from, to;
  };
  // The expected points use the table's cosine, because the rotations are built from the same
  // table.
  const Q3DFixed c = Q3DCos(kQ3DRightAngle);  // not quite 0 in the table
  const Case cases[] = {
      {Q3DRotateX, {0, kQ3DOne, 0}, {0, c, kQ3DOne}},
      {Q3DRotateY, {0, 0, kQ3DOne}, {kQ3DOne, 0, c}},
      {Q3DRotateZ, {kQ3DOne, 0, 0}, {c, kQ3DOne, 0}},
  };
  for (const Case& k : cases) {
    Q3DLoadIdentity();
    k.rotate(kQ3DRightAngle);
    Q3DMatrix m;
    Q3DGetMatrix(&m);
    EXPECT_EQ(Apply(m, k.from), k.to);
  }
}

TEST_F(Q3DMathTest, InvertRigidUndoesARotationAndTranslation) {
  Q3DLoadIdentity();
  Q3DRotateY(30 * kQ3DOne);
  Q3DRotateX(-45 * kQ3DOne);
  Q3DMatrix m;
  Q3DGetMatrix(&m);
  m[12] = 10 * kQ3DOne;
  m[13] = -4 * kQ3DOne;
  m[14] = kQ3DOne / 2;
  Q3DMatrix inverse, product;
  Q3DInvertRigid(m, &inverse);
  const Q3DVector p{3 * kQ3DOne, -7 * kQ3DOne, 12 * kQ3DOne};
  const Q3DVector back = Apply(inverse, Apply(m, p));
  // The table's rotations are not quite unit length: a few units of error
  // per 1.0 of translation.
  EXPECT_NEAR(back.x, p.x, 64);
  EXPECT_NEAR(back.y, p.y, 64);
  EXPECT_NEAR(back.z, p.z, 64);
  Q3DMatMul(inverse, m, &product);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], Q3DIdentity[i], 64) << i;
}

TEST_F(Q3DMathTest, PushesStopAtTheTopAndPopsAtTheBottom) {
  // 70 pushes stop at kQ3DStackLevels - 1, and 62 pops then leave level 1, so the top level is 63.
  // The next five pops stop at 0 instead of going below.
  for (int i = 0; i < 70; ++i) Q3DPushMatrix();
  EXPECT_EQ(Stack().level, kQ3DStackLevels - 1);
  for (int i = 0; i < 62; ++i) Q3DPopMatrix();
  EXPECT_EQ(Stack().level, 1);
  for (int i = 0; i < 5; ++i) Q3DPopMatrix();
  EXPECT_EQ(Stack().level, 0);
  Q3DPushMatrix();
  EXPECT_EQ(Stack().level, 1);
}

TEST_F(Q3DMathTest, LevelsShareTheirParentsMatrixUntilWritten) {
  Q3DLoadIdentity();
  // After a load, the level points at the shared identity itself, not a copy.
  EXPECT_EQ(Stack().Top(), &Q3DIdentity);
  Q3DRotateX(kQ3DRightAngle);
  // The rotation went into the level's own storage; the identity is untouched.
  EXPECT_EQ(Q3DIdentity, Rows({kQ3DOne, 0, 0, 0, 0, kQ3DOne, 0, 0, 0, 0, kQ3DOne, 0, 0, 0, 0, kQ3DOne}));
  EXPECT_EQ(Stack().Top(), &Stack().levels[0].own);
  const Q3DMatrix rotated = *Stack().Top();
  // Element 6 is row 1, column 2: after a right-angle turn about x, y goes to z.
  EXPECT_EQ(rotated[6], kQ3DOne);

  // A push shares the matrix below; writing it leaves the level below alone.
  Q3DPushMatrix();
  // The pushed level shares the matrix below it until it is written; the write then goes into
  // level 1's own storage.
  EXPECT_EQ(Stack().Top(), &Stack().levels[0].own);
  Q3DMultMatrix(Rows({kQ3DOne, 0, 0, 0, 0, kQ3DOne, 0, 0, 0, 0, kQ3DOne, 0, 5 * kQ3DOne, 0, 0, kQ3DOne}));
  EXPECT_EQ(Stack().Top(), &Stack().levels[1].own);
  EXPECT_EQ((*Stack().Top())[12], 5 * kQ3DOne);
  Q3DPopMatrix();
  EXPECT_EQ(*Stack().Top(), rotated);
}

TEST_F(Q3DMathTest, SelectingAStack) {
  // Pushes now go to the second stack while the model-view stack stays at level 0.
  Q3DSelectMatrixStack(kQ3DSecondStack);
  Q3DPushMatrix();
  EXPECT_EQ(Q3DGetMatrixStack(kQ3DSecondStack)->level, 1);
  // An unknown id keeps the current stack.
  Q3DSelectMatrixStack(0x1234);
  Q3DPushMatrix();
  EXPECT_EQ(Q3DGetMatrixStack(kQ3DSecondStack)->level, 2);
  EXPECT_EQ(Stack().level, 0);
  // Selecting a stack returns a pointer to its top matrix.
  EXPECT_EQ(Q3DSelectMatrixStack(kQ3DModelViewStack), Stack().Top());
}

TEST(Q3DLibraryTest, LivesAsLongAsTheDisplay) {
  g_q3d.Reset();
  // With the hooks registered, constructing a GameDisplay starts the library (banner, stacks,
  // polygon queue, lights) and destroying it tears them down. The closing call clears the hooks so
  // later displays do not start it.
  RegisterQ3DDisplayHooks();
  {
    ::testing::internal::CaptureStdout();
    GameDisplay display;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Q3D V1.0\n");
    ASSERT_NE(Q3DGetMatrixStack(kQ3DModelViewStack), nullptr);
    ASSERT_NE(Q3DGetMatrixStack(kQ3DSecondStack), nullptr);
    // Level 0 holds a copy of the identity.
    EXPECT_EQ(*Q3DSelectMatrixStack(kQ3DModelViewStack), Q3DIdentity);
    EXPECT_NE(g_q3d.queue, nullptr);
    EXPECT_NE(g_q3d.lights, nullptr);
  }
  EXPECT_EQ(Q3DGetMatrixStack(kQ3DModelViewStack), nullptr);
  EXPECT_EQ(g_q3d.queue, nullptr);
  EXPECT_EQ(g_q3d.lights, nullptr);
  SetThreeDLibraryHooks({});
}

}  // namespace
}  // namespace hm
