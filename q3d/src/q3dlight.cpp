/*
 * Keeps a fixed table of Q3D_MAX_LIGHTS lights in g_q3d, filled in order by Q3DAddLight, with
 * nextTL as the count. For each model drawn, Q3DLightsToModel turns every light's position into
 * the model's space relative to its origin. Q3DVertexLight then averages each light's capped
 * contribution for one vertex normal.
 */
#include "q3d/src/q3dlight.h"

#include <algorithm>

#include "q3d/src/q3d.h"

namespace hm {

namespace {

// Limits an intensity to 0 .. 0x10000.
Q3DFixed Unit(Q3DFixed value) { return std::clamp(value, 0, kQ3DOne); }

}  // namespace

void Q3DCreateLights() {
  if (!g_q3d.lights) g_q3d.lights = std::make_unique<Q3DLight[]>(Q3D_MAX_LIGHTS);
  g_q3d.nextTL = 0;
}

void Q3DFreeLights() {
  g_q3d.lights.reset();
  g_q3d.nextTL = 0;
}

void Q3DAddLight(Q3DFixed ambient, Q3DFixed diffuse, Q3DFixed third, Q3DFixed range,
                 const Q3DVector& direction) {
  Q3D_ASSERT(g_q3d.lights != nullptr, "q3dlight");
  Q3D_ASSERT(g_q3d.nextTL < Q3D_MAX_LIGHTS, "q3dlight");
  // nextTL is both the count and the next free slot.
  Q3DLight& light = g_q3d.lights[g_q3d.nextTL++];
  light.ambient = Unit(ambient);
  light.diffuse = Unit(diffuse);
  light.third = Unit(third);
  light.range = range;
  // Captures the stack top at the time of adding, so later matrix changes do not move the light.
  Q3DGetMatrix(&light.matrix);
  light.direction = direction;
}

int Q3DLightCount() { return g_q3d.nextTL; }

void Q3DSetAmbient(Q3DFixed ambient) { g_q3d.ambient = ambient; }

void Q3DLightsToModel(const Q3DLight* lights, Q3DModelLight* out, int count, const Q3DMatrix& mv) {
  for (int i = 0; i < count; ++i) {
    const Q3DMatrix& at = lights[i].matrix;
    // The light's position minus the model origin, both taken from the translation rows.
    const Q3DVector d{Q3DSub(at[12], mv[12]), Q3DSub(at[13], mv[13]), Q3DSub(at[14], mv[14])};
    // Into model space through the transposed rotation.
    const Q3DVector row0{mv[0], mv[1], mv[2]};
    const Q3DVector row1{mv[4], mv[5], mv[6]};
    const Q3DVector row2{mv[8], mv[9], mv[10]};
    out[i].vector = {Q3DVecDot(d, row0), Q3DVecDot(d, row1), Q3DVecDot(d, row2)};
    out[i].length = Q3DVecLength(out[i].vector);
  }
}

Q3DFixed Q3DVertexLight(const Q3DLight* lights, const Q3DModelLight* model_lights, int count,
                        const Q3DVertex& vertex) {
  const Q3DVector normal{vertex.nx, vertex.ny, vertex.nz};
  int64_t sum = 0;
  int counted = 0;
  for (int i = 0; i < count; ++i) {
    const Q3DFixed a = model_lights[i].length;
    // A light at the model origin is skipped, since the division below would saturate on a zero
    // length.
    if (a == 0) continue;
    const Q3DLight& light = lights[i];
    const Q3DFixed base = Q3DAdd(light.ambient, g_q3d.ambient);
    Q3DFixed c = Q3DVecDot(normal, model_lights[i].vector);
    Q3DFixed contribution;
    if (c <= 0) {
      contribution = std::min(base, kQ3DOne);
    } else {
      Q3DFixed f = kQ3DOne;
      // Falloff f = 1/(range*distance), at most 1.0. For range 0.5 at distance 4.0, Q3DMul gives
      // 2.0 and f = 0.5.
      if (light.range > 0) f = std::min(Q3DDiv(kQ3DOne, Q3DMul(light.range, a)), kQ3DOne);
      // Dividing by the distance turns the dot with the unnormalized light vector into the cosine,
      // scaled by the falloff.
      c = Q3DDiv(Q3DMul(c, f), a);
      contribution = std::min(Q3DAdd(Q3DMul(c, light.diffuse), base), kQ3DOne);
    }
    sum += contribution;
    ++counted;
  }
  // The mean over the lights that counted; 0 when none did.
  return counted == 0 ? 0 : Q3DFixed(sum / counted);
}

}  // namespace hm
