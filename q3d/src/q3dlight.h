// Point lights. A light remembers the matrix that was current when it was
// added (its translation is the light's position). While any light exists
// the pipeline lights each vertex from them; without one, the depth cue
// decides the intensity. The game adds none, so its scenes are depth-cued.
#pragma once

#include <cstdint>

#include "q3d/src/q3dmodel.h"

namespace hm {

inline constexpr int Q3D_MAX_LIGHTS = 256;

struct Q3DLight {
  // Each limited to 0 .. 1.0 when the light is added.
  Q3DFixed ambient = 0;
  Q3DFixed diffuse = 0;
  Q3DFixed third = 0;
  Q3DFixed range = 0;
  Q3DMatrix matrix;
  // Kept with the light; the lighting below does not use it.
  Q3DVector direction;
};

// A light's vector from the model origin in model space, and its length.
struct Q3DModelLight {
  Q3DVector vector;
  Q3DFixed length = 0;
};

// Makes the light table when it is not made yet; no light is left in it.
void Q3DCreateLights();
void Q3DFreeLights();
// Adds a light at the current matrix (the caller keeps within
// Q3D_MAX_LIGHTS). The intensities are limited to 0 .. 1.0.
void Q3DAddLight(Q3DFixed ambient, Q3DFixed diffuse, Q3DFixed third, Q3DFixed range,
                 const Q3DVector& direction);
// How many lights there are; the global ambient term added to each.
int Q3DLightCount();
void Q3DSetAmbient(Q3DFixed ambient);

// Each light's vector from the origin of a model drawn under mv, in the
// model's space, with its length.
void Q3DLightsToModel(const Q3DLight* lights, Q3DModelLight* out, int count, const Q3DMatrix& mv);
// The average lighting of a vertex with a unit normal, 0 .. 1.0; lights at
// the model origin itself do not count.
Q3DFixed Q3DVertexLight(const Q3DLight* lights, const Q3DModelLight* model_lights, int count,
                        const Q3DVertex& vertex);

}  // namespace hm
