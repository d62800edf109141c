// The 3D library's numbers: 16.16 fixed-point arithmetic, angles in 16.16
// degrees with a 4096-step sine table, 3-vectors, 4x4 matrices and the two
// matrix stacks.
//
// Matrices are row-vector form: a point (x, y, z, 1) is multiplied from the
// left, so rows 0 to 2 hold the images of the axes and elements 12 to 14 the
// translation. Element 4r + c is row r, column c.
//
// Products and quotients everywhere in the library are the two operations
// below; sums wrap at 32 bits as the machine's own adds do, which keeps the
// two-multiply transform exact (its partial sums overflow on purpose).
#pragma once

#include <cstdint>

#include "q3d/src/q3dfixed.h"

namespace hm {

// --- fixed point ----------------------------------------------------------

// a * b: the 64-bit product shifted right by 16 (toward minus infinity),
// kept as 32 bits.
constexpr Q3DFixed Q3DMul(Q3DFixed a, Q3DFixed b) {
  return Q3DFixed(uint32_t(uint64_t((int64_t(a) * b) >> 16)));
}
// a / b: (a * 65536) / b with a 64-bit dividend, truncated toward zero and
// kept as 32 bits. Dividing by 0 gives the largest value of a's sign (0 for
// a = 0) instead of trapping.
constexpr Q3DFixed Q3DDiv(Q3DFixed a, Q3DFixed b) {
  if (b == 0) return a > 0 ? INT32_MAX : a < 0 ? INT32_MIN : 0;
  return Q3DFixed(uint32_t(uint64_t((int64_t(a) * 65536) / b)));
}
// a + b and a - b wrapping at 32 bits.
constexpr Q3DFixed Q3DAdd(Q3DFixed a, Q3DFixed b) { return Q3DFixed(uint32_t(a) + uint32_t(b)); }
constexpr Q3DFixed Q3DSub(Q3DFixed a, Q3DFixed b) { return Q3DFixed(uint32_t(a) - uint32_t(b)); }
constexpr Q3DFixed Q3DNeg(Q3DFixed a) { return Q3DFixed(0u - uint32_t(a)); }

// Whole numbers and degrees as 16.16.
constexpr Q3DFixed Q3DInt(int n) { return Q3DFixed(uint32_t(n) << 16); }
inline constexpr Q3DFixed kQ3DRightAngle = 0x5A0000;  // 90 degrees

// Square root of an unsigned 16.16 value: floor(sqrt(a * 65536)).
Q3DFixed Q3DSqrt(uint32_t a);

// --- angles ---------------------------------------------------------------

inline constexpr int kQ3DSineSteps = 4096;
// sin(2 pi i / 4096) in 16.16, rounded half up (entry 1024 is 65536, entry
// 3072 is -65535).
extern const int32_t Q3DSineTable[kQ3DSineSteps];

// Sine and cosine of an angle in 16.16 degrees, by table lookup: the angle
// wraps at a full turn, 4096 steps to the turn.
Q3DFixed Q3DSin(Q3DFixed degrees);
Q3DFixed Q3DCos(Q3DFixed degrees);

// --- vectors --------------------------------------------------------------

struct Q3DVector {
  Q3DFixed x = 0;
  Q3DFixed y = 0;
  Q3DFixed z = 0;
  friend bool operator==(const Q3DVector&, const Q3DVector&) = default;
};

Q3DFixed Q3DVecDot(const Q3DVector& a, const Q3DVector& b);
Q3DVector* Q3DVecCross(const Q3DVector& a, const Q3DVector& b, Q3DVector* out);
// The length, computed on the vector scaled down by its largest component so
// that the squares cannot overflow.
Q3DFixed Q3DVecLength(const Q3DVector& v);
// Makes v a unit vector; the zero vector stays zero.
void Q3DVecNormalize(Q3DVector* v);

// --- matrices -------------------------------------------------------------

struct Q3DMatrix {
  Q3DFixed m[16] = {};
  Q3DFixed& operator[](int i) { return m[i]; }
  Q3DFixed operator[](int i) const { return m[i]; }
  friend bool operator==(const Q3DMatrix&, const Q3DMatrix&) = default;
};

// The one shared identity: stack levels may point at it; it is never written.
extern const Q3DMatrix Q3DIdentity;

// R = B x A (A acts on points first): R[r][c] = sum of B[r][k] * A[k][c].
// Zero elements of A are skipped and 1.0 adds without a multiply, which
// gives the same sums. R may be A or B.
Q3DMatrix* Q3DMatMul(const Q3DMatrix& a, const Q3DMatrix& b, Q3DMatrix* r);
Q3DMatrix* Q3DIdentityMatrix(Q3DMatrix* out);
// A transform that turns a point about x, then y, then z by the three
// angles (16.16 degrees) and then moves it by (x, y, z).
Q3DMatrix* Q3DMatrixFromPosAngles(Q3DMatrix* out, Q3DFixed x, Q3DFixed y, Q3DFixed z,
                                  Q3DFixed angle_x, Q3DFixed angle_y, Q3DFixed angle_z);
// The inverse of a rotation-plus-translation matrix: the rotation
// transposed, the translation turned back through it.
Q3DMatrix* Q3DInvertRigid(const Q3DMatrix& m, Q3DMatrix* out);

// --- matrix stacks ----------------------------------------------------------
//
// Each stack has 64 levels. A level points at the matrix it means: the
// shared identity, the level below's matrix (after a push), or its own
// storage. A push copies nothing; only loading, multiplying or rotating into
// a level writes, and then into that level's own storage, so a write never
// reaches the level below or the identity.

inline constexpr uint16_t kQ3DModelViewStack = 0xACED;
inline constexpr uint16_t kQ3DSecondStack = 0xACEE;  // made, never drawn with
inline constexpr int kQ3DStackLevels = 64;

struct Q3DStackLevel {
  const Q3DMatrix* matrix = nullptr;
  Q3DMatrix own;
};
struct Q3DMatrixStack {
  Q3DStackLevel levels[kQ3DStackLevels];
  int16_t level = 0;  // 0 is the bottom

  const Q3DMatrix* Top() const { return levels[level].matrix; }
};

// Makes each stack not made yet, with level 0 holding a copy of the
// identity; the model-view stack is current afterwards.
void Q3DCreateMatrixStacks();
void Q3DFreeMatrixStacks();
// Makes the stack with that id current (another id keeps the current one);
// its top matrix.
const Q3DMatrix* Q3DSelectMatrixStack(uint16_t id);
// The stack with that id; null for another id or before the stacks are made.
const Q3DMatrixStack* Q3DGetMatrixStack(uint16_t id);

// These act on the current stack's top level.
void Q3DLoadMatrix(const Q3DMatrix& m);
void Q3DGetMatrix(Q3DMatrix* out);
void Q3DLoadIdentity();
// Nothing happens past the top level (63) or below the bottom one.
void Q3DPushMatrix();
void Q3DPopMatrix();
// current := M x current (M acts on points first).
void Q3DMultMatrix(const Q3DMatrix& m);
// current := R x current for a rotation about that axis by degrees.
void Q3DRotateX(Q3DFixed degrees);
void Q3DRotateY(Q3DFixed degrees);
void Q3DRotateZ(Q3DFixed degrees);

}  // namespace hm
