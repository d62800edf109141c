/*
 * Implements the fixed-point math and the two matrix stacks. Sine and cosine share one table, with
 * cosine reading a quarter turn ahead. The stacks live in g_q3d.stacks, and g_q3d.current picks
 * one. Every stack operation goes through Current(), which asserts that the stacks exist, so
 * Q3DCreateMatrixStacks must run first. Writes go only into a level's own storage, through
 * Q3DLoadMatrix, so a push can share the pointer below it without copying.
 */
#include "q3d/src/q3dmath.h"

#include <algorithm>
#include <cstdlib>

#include "q3d/src/q3d.h"

namespace hm {

const int32_t Q3DSineTable[kQ3DSineSteps] = {
#include "q3d/src/q3dsine.inc"
};

const Q3DMatrix Q3DIdentity = {
    {kQ3DOne, 0, 0, 0, 0, kQ3DOne, 0, 0, 0, 0, kQ3DOne, 0, 0, 0, 0, kQ3DOne}};

// Shifting by 16 makes the root come out in 16.16. For a = 4.0 (0x40000), value is 2^34 and the
// root is 2^17, which is 2.0.
Q3DFixed Q3DSqrt(uint32_t a) {
  // Digit by digit over the 48 bits of a * 65536, two bits a step.
  uint64_t value = uint64_t(a) << 16;
  uint64_t remainder = 0;
  uint64_t root = 0;
  for (int step = 0; step < 24; ++step) {
    // Each step brings the top two bits of the 48-bit value into the remainder.
    remainder = (remainder << 2) | ((value >> 46) & 3);
    value = (value << 2) & ((uint64_t(1) << 48) - 1);
    // The trial is 4*root+1, the cost of appending a 1 bit to the root found so far.
    const uint64_t trial = (root << 2) + 1;
    root <<= 1;
    if (trial <= remainder) {
      remainder -= trial;
      root |= 1;
    }
  }
  return Q3DFixed(uint32_t(root));
}

namespace {

// For 90 degrees (0x5A0000), /360 gives 0x4000 and >>4 gives index 1024. For -90 degrees, -1024 &
// 4095 gives 3072, so negative angles wrap.
int SineIndex(Q3DFixed degrees) {
  // degrees / 360 is the angle in 1/65536 turns; 16 of those make a step.
  return ((degrees / 360) >> 4) & (kQ3DSineSteps - 1);
}

}  // namespace

Q3DFixed Q3DSin(Q3DFixed degrees) { return Q3DSineTable[SineIndex(degrees)]; }

Q3DFixed Q3DCos(Q3DFixed degrees) {
  // cos(x) = sin(x + 90 degrees): a quarter of 4096 steps ahead.
  return Q3DSineTable[(SineIndex(degrees) + kQ3DSineSteps / 4) & (kQ3DSineSteps - 1)];
}

Q3DFixed Q3DVecDot(const Q3DVector& a, const Q3DVector& b) {
  return Q3DAdd(Q3DAdd(Q3DMul(a.x, b.x), Q3DMul(a.y, b.y)), Q3DMul(a.z, b.z));
}

Q3DVector* Q3DVecCross(const Q3DVector& a, const Q3DVector& b, Q3DVector* out) {
  const Q3DVector r{Q3DSub(Q3DMul(a.y, b.z), Q3DMul(a.z, b.y)),
                    Q3DSub(Q3DMul(a.z, b.x), Q3DMul(a.x, b.z)),
                    Q3DSub(Q3DMul(a.x, b.y), Q3DMul(a.y, b.x))};
  *out = r;
  return out;
}

Q3DFixed Q3DVecLength(const Q3DVector& v) {
  // llabs on 64 bits, so |-2^31| is representable.
  const int64_t largest = std::max({std::llabs(v.x), std::llabs(v.y), std::llabs(v.z)});
  if (largest == 0) return 0;
  // Each component over the largest lies in -1.0 .. 1.0, so the squares sum
  // to at most 3.0. The largest of -2^31 does not fit 32 bits: halve all.
  Q3DFixed m = Q3DFixed(largest);
  Q3DVector s = v;
  // Halving keeps m in 32 bits; the Q3DAdd(m, m) below doubles the result back.
  if (largest > INT32_MAX) {
    m = Q3DFixed(largest / 2);
    s = {v.x / 2, v.y / 2, v.z / 2};
    const Q3DVector unit{Q3DDiv(s.x, m), Q3DDiv(s.y, m), Q3DDiv(s.z, m)};
    return Q3DMul(Q3DAdd(m, m), Q3DSqrt(uint32_t(Q3DVecDot(unit, unit))));
  }
  const Q3DVector unit{Q3DDiv(s.x, m), Q3DDiv(s.y, m), Q3DDiv(s.z, m)};
  // For v = (3.0, 4.0, 0): m = 4.0, unit = (0.75, 1.0, 0), dot = 1.5625, root = 1.25, length =
  // 5.0.
  return Q3DMul(m, Q3DSqrt(uint32_t(Q3DVecDot(unit, unit))));
}

void Q3DVecNormalize(Q3DVector* v) {
  const Q3DFixed length = Q3DVecLength(*v);
  // Avoids dividing by zero, which would saturate each component.
  if (length == 0) {
    *v = {};
    return;
  }
  *v = {Q3DDiv(v->x, length), Q3DDiv(v->y, length), Q3DDiv(v->z, length)};
}

Q3DMatrix* Q3DMatMul(const Q3DMatrix& a, const Q3DMatrix& b, Q3DMatrix* r) {
  Q3DMatrix sum;  // all zero
  for (int c = 0; c < 4; ++c) {
    for (int k = 0; k < 4; ++k) {
      // e is A[k][c]; each row of the result gains B[row][k] * e.
      const Q3DFixed e = a[4 * k + c];
      if (e == 0) continue;
      for (int row = 0; row < 4; ++row) {
        const Q3DFixed term = e == kQ3DOne ? b[4 * row + k] : Q3DMul(b[4 * row + k], e);
        sum[4 * row + c] = Q3DAdd(sum[4 * row + c], term);
      }
    }
  }
  *r = sum;
  return r;
}

Q3DMatrix* Q3DIdentityMatrix(Q3DMatrix* out) {
  *out = Q3DIdentity;
  return out;
}

Q3DMatrix* Q3DInvertRigid(const Q3DMatrix& m, Q3DMatrix* out) {
  // Copying m keeps column 3 (elements 3, 7, 11, 15) as it was.
  Q3DMatrix r = m;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r[4 * i + j] = m[4 * j + i];
  }
  for (int i = 0; i < 3; ++i) {
    // Component i of T times the transposed rotation is T dotted with row i of m's rotation;
    // negated, it undoes the move.
    const Q3DFixed t =
        Q3DAdd(Q3DAdd(Q3DMul(m[12], r[i]), Q3DMul(m[13], r[4 + i])), Q3DMul(m[14], r[8 + i]));
    r[12 + i] = Q3DNeg(t);
  }
  *out = r;
  return out;
}

// ---------------------------------------------------------------------------
// Matrix stacks

namespace {

// The model-view stack is slot 0 and the second stack is slot 1.
constexpr uint16_t kStackIds[2] = {kQ3DModelViewStack, kQ3DSecondStack};

int StackSlot(uint16_t id) {
  for (int i = 0; i < 2; ++i) {
    if (kStackIds[i] == id) return i;
  }
  return -1;
}

Q3DMatrixStack& Current() {
  Q3DMatrixStack* stack = g_q3d.stacks[g_q3d.current].get();
  // Fires when the stacks are not made yet.
  Q3D_ASSERT(stack != nullptr, "q3dmath");
  return *stack;
}

void MakeStack(int slot) {
  // A stack already made is kept, so creating twice changes nothing.
  if (g_q3d.stacks[slot]) return;
  auto stack = std::make_unique<Q3DMatrixStack>();
  stack->level = 0;
  stack->levels[0].own = Q3DIdentity;
  // Level 0 points at its own copy, not at the shared identity.
  stack->levels[0].matrix = &stack->levels[0].own;
  g_q3d.stacks[slot] = std::move(stack);
}

// Rows a and b of m become ca*row_a + sa*row_b and cb*row_b + sb*row_a.
void TurnRows(Q3DMatrix& m, int a, int b, Q3DFixed c, Q3DFixed s, bool plus_on_a) {
  for (int col = 0; col < 4; ++col) {
    // Both old values are read before either row is written, so row b is computed from the
    // unturned row a.
    const Q3DFixed ra = m[4 * a + col];
    const Q3DFixed rb = m[4 * b + col];
    if (plus_on_a) {
      m[4 * a + col] = Q3DAdd(Q3DMul(c, ra), Q3DMul(s, rb));
      m[4 * b + col] = Q3DSub(Q3DMul(c, rb), Q3DMul(s, ra));
    } else {
      m[4 * a + col] = Q3DSub(Q3DMul(c, ra), Q3DMul(s, rb));
      m[4 * b + col] = Q3DAdd(Q3DMul(c, rb), Q3DMul(s, ra));
    }
  }
}

void Rotate(int a, int b, Q3DFixed degrees, bool plus_on_a) {
  // Copies the top, which may be the identity or a lower level's matrix, so that the load writes
  // into this level's own storage.
  Q3DMatrix m = *Current().Top();
  TurnRows(m, a, b, Q3DCos(degrees), Q3DSin(degrees), plus_on_a);
  Q3DLoadMatrix(m);
}

}  // namespace

Q3DMatrix* Q3DMatrixFromPosAngles(Q3DMatrix* out, Q3DFixed x, Q3DFixed y, Q3DFixed z,
                                  Q3DFixed angle_x, Q3DFixed angle_y, Q3DFixed angle_z) {
  // Each turn is put in front of those after it, as the stack's rotations
  // do, so that the one about x acts first.
  Q3DMatrix m = Q3DIdentity;
  TurnRows(m, 0, 1, Q3DCos(angle_z), Q3DSin(angle_z), true);
  TurnRows(m, 0, 2, Q3DCos(angle_y), Q3DSin(angle_y), false);
  TurnRows(m, 1, 2, Q3DCos(angle_x), Q3DSin(angle_x), true);
  // Translation goes in row 3, after the turns.
  m[12] = x;
  m[13] = y;
  m[14] = z;
  *out = m;
  return out;
}

void Q3DCreateMatrixStacks() {
  MakeStack(StackSlot(kQ3DSecondStack));
  MakeStack(StackSlot(kQ3DModelViewStack));
  // The model-view stack ends up current.
  g_q3d.current = StackSlot(kQ3DModelViewStack);
}

void Q3DFreeMatrixStacks() {
  for (auto& stack : g_q3d.stacks) stack.reset();
  g_q3d.current = 0;
}

const Q3DMatrix* Q3DSelectMatrixStack(uint16_t id) {
  const int slot = StackSlot(id);
  // An unknown id keeps the current stack; Current() still asserts that the stacks exist.
  if (slot >= 0) g_q3d.current = slot;
  return Current().Top();
}

const Q3DMatrixStack* Q3DGetMatrixStack(uint16_t id) {
  const int slot = StackSlot(id);
  return slot < 0 ? nullptr : g_q3d.stacks[slot].get();
}

void Q3DLoadMatrix(const Q3DMatrix& m) {
  Q3DMatrixStack& stack = Current();
  Q3DStackLevel& level = stack.levels[stack.level];
  level.own = m;
  // Pointing at its own copy detaches the level from the identity or the level below.
  level.matrix = &level.own;
}

void Q3DGetMatrix(Q3DMatrix* out) { *out = *Current().Top(); }

void Q3DLoadIdentity() {
  Q3DMatrixStack& stack = Current();
  // No copy is made: the level shares the read-only identity.
  stack.levels[stack.level].matrix = &Q3DIdentity;
}

void Q3DPushMatrix() {
  Q3DMatrixStack& stack = Current();
  // A push at the top level is ignored.
  if (stack.level >= kQ3DStackLevels - 1) return;
  ++stack.level;
  // The new level shares the matrix below until something writes into it.
  stack.levels[stack.level].matrix = stack.levels[stack.level - 1].matrix;
}

void Q3DPopMatrix() {
  Q3DMatrixStack& stack = Current();
  if (stack.level <= 0) return;
  // The popped level's own storage stays but is not reached until it is written again.
  --stack.level;
}

void Q3DMultMatrix(const Q3DMatrix& m) {
  Q3DMatrix product;
  // With a = top and b = m, the product is m x top, so m acts on points first.
  Q3DMatMul(*Current().Top(), m, &product);
  Q3DLoadMatrix(product);
}

// Rows 1 and 2 are the images of y and z.
void Q3DRotateX(Q3DFixed degrees) { Rotate(1, 2, degrees, true); }
void Q3DRotateY(Q3DFixed degrees) { Rotate(0, 2, degrees, false); }
void Q3DRotateZ(Q3DFixed degrees) { Rotate(0, 1, degrees, true); }

}  // namespace hm
