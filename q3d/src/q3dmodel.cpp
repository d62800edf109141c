/*
 * Prepares models, sets the projection, culls models and hands them to the pipeline, and links
 * scene clusters. Mesh preparation computes each vertex's x*y and each polygon's unit normal. It
 * then averages the polygon normals into vertex normals, using g_q3d.scratch32 as per-vertex
 * counters, and finally takes the bounding radius. Sprite preparation points the model at its
 * inline quad and material. Q3DSetProjection writes g_q3d.view, which projection, culling and
 * drawing read, so it must be set before any drawing.
 */
#include "q3d/src/q3dmodel.h"

#include <algorithm>

#include "q3d/src/q3d.h"

namespace hm {

namespace {

constexpr const char* kModule = "q3dmodel";
// One 16.16 unit: the sprite's right edge stops just short of its width.
constexpr Q3DFixed kEpsilon = 1;

Q3DVector Position(const Q3DVertex& v) { return {v.x, v.y, v.z}; }

Q3DVector Minus(const Q3DVector& a, const Q3DVector& b) {
  return {Q3DSub(a.x, b.x), Q3DSub(a.y, b.y), Q3DSub(a.z, b.z)};
}

// Makes room for a counter per vertex, never shrinking.
void GrowCounters(int count) {
  // The buffer is reallocated only when a mesh has more vertices than any before.
  if (count > g_q3d.scratch_count) {
    g_q3d.scratch32 =
        static_cast<int32_t*>(Q3DRealloc(g_q3d.scratch32, size_t(count) * sizeof(int32_t)));
    Q3D_ASSERT(g_q3d.scratch32 != nullptr, kModule);
    g_q3d.scratch_count = count;
  }
  // Zeroes the whole buffer so each preparation counts from zero.
  std::fill(g_q3d.scratch32, g_q3d.scratch32 + g_q3d.scratch_count, 0);
}

}  // namespace

Q3DVector* Q3DPolygonNormal(const Q3DPolygon& polygon, const Q3DVertex* vertices, Q3DVector* out) {
  const Q3DVector v0 = Position(vertices[polygon.indices[0]]);
  const Q3DVector v1 = Position(vertices[polygon.indices[1]]);
  const Q3DVector v2 = Position(vertices[polygon.indices[2]]);
  // Edges from v1 to v2 and from v1 to v0. Normalizing them first keeps the cross product's
  // products small.
  Q3DVector e1 = Minus(v2, v1);
  Q3DVector e2 = Minus(v0, v1);
  if (Q3DVecLength(e1) != 0) Q3DVecNormalize(&e1);
  if (Q3DVecLength(e2) != 0) Q3DVecNormalize(&e2);
  Q3DVector n;
  Q3DVecCross(e1, e2, &n);
  // With unit edges the cross product is at most 1.0 long, so its squares fit.
  const Q3DFixed length = Q3DSqrt(uint32_t(Q3DVecDot(n, n)));
  if (length == 0) {
    *out = {};
  } else {
    *out = {Q3DDiv(n.x, length), Q3DDiv(n.y, length), Q3DDiv(n.z, length)};
  }
  return out;
}

Q3DFixed Q3DBoundingRadius(const Q3DVertex* vertices, int count) {
  Q3DFixed radius = 0;
  // Lengths are measured from the model origin, not from the centre of the vertices.
  for (int i = 0; i < count; ++i) radius = std::max(radius, Q3DVecLength(Position(vertices[i])));
  return radius;
}

void Q3DPrepareMesh(Q3DModel* model) {
  const int vertex_count = model->mesh.numVertices;
  const int polygon_count = model->mesh.numPolygons;
  Q3D_ASSERT(vertex_count >= 0 && vertex_count <= kQ3DMaxVertices, kModule);
  Q3D_ASSERT(polygon_count >= 0, kModule);
  Q3DVertex* v = model->vertices;
  for (int i = 0; i < vertex_count; ++i) {
    v[i].xy = Q3DMul(v[i].x, v[i].y);
    // Clearing the normals first makes a second preparation sum afresh and give the same result.
    v[i].nx = v[i].ny = v[i].nz = 0;
  }
  GrowCounters(vertex_count);
  int32_t* counters = g_q3d.scratch32;

  Q3DPolygon* poly = model->polygons;
  for (int i = 0; i < polygon_count; ++i) {
    Q3D_ASSERT(poly[i].numPV > 2 && poly[i].numPV < 5, kModule);
    for (int k = 0; k < poly[i].numPV; ++k) {
      // Every index must lie inside the vertex array.
      Q3D_ASSERT(poly[i].indices[k] >= 0 && poly[i].indices[k] < vertex_count, kModule);
    }
    Q3DVector n;
    Q3DPolygonNormal(poly[i], v, &n);
    poly[i].nx = n.x;
    poly[i].ny = n.y;
    poly[i].nz = n.z;
    for (int k = 0; k < poly[i].numPV; ++k) {
      Q3DVertex& used = v[poly[i].indices[k]];
      used.nx = Q3DAdd(used.nx, n.x);
      used.ny = Q3DAdd(used.ny, n.y);
      used.nz = Q3DAdd(used.nz, n.z);
      // Counts how many polygons use each vertex, for the averaging below.
      ++counters[poly[i].indices[k]];
    }
  }

  for (int i = 0; i < vertex_count; ++i) {
    // A vertex no polygon uses keeps the zero normal.
    if (counters[i] == 0) continue;
    // The count as 16.16. A vertex shared by 3 polygons divides each sum by Q3DInt(3) = 0x30000.
    const Q3DFixed count = Q3DInt(counters[i]);
    Q3DVector n{Q3DDiv(v[i].nx, count), Q3DDiv(v[i].ny, count), Q3DDiv(v[i].nz, count)};
    // An average of unit normals can be shorter than 1.0, so it is normalized again.
    Q3DVecNormalize(&n);
    v[i].nx = n.x;
    v[i].ny = n.y;
    v[i].nz = n.z;
  }
  model->radius = Q3DBoundingRadius(v, vertex_count);
}

void Q3DPrepareSprite(Q3DSpriteModel* model) {
  // These pointers aim inside the same object, so a copied sprite would still point into its
  // source.
  model->vertices = model->corners;
  model->polygons = &model->polygon;
  const Q3DFixed w = model->sprite.width;
  const Q3DFixed h = model->sprite.height;
  const Q3DFixed hx = model->hotX;
  const Q3DFixed hy = model->hotY;
  const Q3DFixed left = Q3DNeg(hx);
  const Q3DFixed right = Q3DSub(Q3DSub(w, hx), kEpsilon);
  // With w = 64, h = 32 and the hot spot at (32, 0): left is -32, right is one unit under 32, top
  // is 32 and bottom is 0.
  const Q3DFixed top = Q3DSub(h, hy);
  const Q3DFixed bottom = Q3DNeg(hy);
  const Q3DFixed corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  for (int i = 0; i < 4; ++i) {
    Q3DVertex& c = model->corners[i];
    // Resetting each corner leaves its normal at zero.
    c = {};
    c.x = corners[i][0];
    c.y = corners[i][1];
    c.xy = Q3DMul(c.x, c.y);
    model->indices[i] = i;
  }
  Q3DMaterial& material = model->material;
  material.type = kQ3DTextured;
  material.texture = &model->bitmap;
  material.shadeTbl = {};
  material.flags = 0;
  Q3DPolygon& polygon = model->polygon;
  polygon.numPV = 4;
  polygon.indices = model->indices;
  polygon.texCoords = model->texCoords;
  polygon.material = &material;
  model->radius = Q3DBoundingRadius(model->corners, 4);
  Q3DVector n;
  // The normal comes from corners 0, 1 and 2.
  Q3DPolygonNormal(polygon, model->corners, &n);
  polygon.nx = n.x;
  polygon.ny = n.y;
  polygon.nz = n.z;
}

void Q3DPrepareModel(Q3DModel* model, uint16_t type) {
  if (type == kQ3DMeshModel) {
    Q3DPrepareMesh(model);
  } else if (type == kQ3DSpriteModel) {
    Q3DPrepareSprite(static_cast<Q3DSpriteModel*>(model));
  } else {
    // Returns before storing, so an unknown type leaves model->type unchanged.
    return;
  }
  model->type = type;
}

const Q3DMatrix* Q3DSetProjection(Q3DFixed fov, Q3DFixed y_scale, Q3DFixed near_plane,
                                  Q3DFixed far_plane) {
  const Q3DFixed half = Q3DDiv(fov, Q3DInt(2));
  // t = tan(fov/2). For a fov of 90 degrees, t is about 1.0.
  const Q3DFixed t = Q3DDiv(Q3DSin(half), Q3DCos(half));
  const Q3DFixed near_z = std::max(near_plane, kQ3DOne);
  const Q3DFixed depth = Q3DSub(far_plane, near_z);
  Q3DMatrix& p = g_q3d.view;
  p = {};
  p[0] = kQ3DOne;
  p[5] = y_scale;
  // z/w becomes f/(f-n) - f*n/((f-n)*z), which is 0 at z = near and 1.0 at z = far.
  p[10] = Q3DMul(t, Q3DDiv(far_plane, depth));
  p[11] = t;
  p[14] = Q3DNeg(Q3DMul(t, Q3DMul(far_plane, Q3DDiv(near_z, depth))));
  return &p;
}

const Q3DMatrix& Q3DGetProjection() { return g_q3d.view; }

void Q3DProjectPoint(const Q3DVector& point, Q3DProjectedPoint* out) {
  const Q3DMatrix& m = g_q3d.view;
  auto row = [&](int c) {
    return Q3DAdd(
        Q3DAdd(Q3DAdd(Q3DMul(point.x, m[c]), Q3DMul(point.y, m[4 + c])), Q3DMul(point.z, m[8 + c])),
        m[12 + c]);
  };
  const Q3DFixed z = row(2);
  // A point whose clip z is at or below 0 lies at or in front of the near plane; only depth is
  // written.
  if (z <= 0) {
    out->depth = 0;
    return;
  }
  const Q3DFixed w = row(3);
  // w = t*z, so x/w spans -1.0 .. 1.0 across the horizontal field of view.
  out->x = Q3DDiv(row(0), w);
  out->y = Q3DDiv(row(1), w);
  out->depth = z;
}

bool Q3DSphereInView(Q3DFixed r, const Q3DMatrix& mv, const Q3DMatrix& p) {
  // Only the sphere's centre (mv's translation) matters; the rotation cannot change a sphere.
  const Q3DFixed tx = mv[12], ty = mv[13], tz = mv[14];
  // wc is the clip w of the centre; every side is tested against it.
  const Q3DFixed wc = Q3DAdd(Q3DMul(p[11], tz), p[15]);
  const Q3DFixed x0 = Q3DAdd(p[12], Q3DMul(p[8], tz));
  const Q3DFixed y0 = Q3DAdd(p[13], Q3DMul(p[9], tz));
  // For x and y, the sphere is out if even its nearest edge lies past -wc or +wc.
  if (Q3DAdd(x0, Q3DMul(p[0], Q3DAdd(tx, r))) < Q3DNeg(wc)) return false;
  if (Q3DAdd(x0, Q3DMul(p[0], Q3DSub(tx, r))) > wc) return false;
  if (Q3DAdd(y0, Q3DMul(p[5], Q3DAdd(ty, r))) < Q3DNeg(wc)) return false;
  if (Q3DAdd(y0, Q3DMul(p[5], Q3DSub(ty, r))) > wc) return false;
  // The sphere is out if even its far side is before the near plane, or if even its near side is
  // beyond the far plane.
  if (Q3DAdd(p[14], Q3DMul(p[10], Q3DAdd(tz, r))) < 0) return false;
  if (Q3DAdd(p[14], Q3DMul(p[10], Q3DSub(tz, r))) > wc) return false;
  return true;
}

void Q3DDrawModel(const Q3DModel* model) {
  // Always reads the model-view stack, whichever stack is current.
  const Q3DMatrixStack* stack = Q3DGetMatrixStack(kQ3DModelViewStack);
  Q3D_ASSERT(stack != nullptr, kModule);
  const Q3DMatrix& p = g_q3d.view;
  Q3DMatrix m = *stack->Top();
  if (!Q3DSphereInView(model->radius, m, p)) return;
  if (model->type == kQ3DMeshModel) {
    // The polygon count is passed as 16 bits.
    Q3DTransformPolygons(model->polygons, uint16_t(model->mesh.numPolygons), model->vertices, m, p);
  } else if (model->type == kQ3DSpriteModel) {
    // Facing the view: the rotation goes, the position stays. The copy keeps
    // the stack's matrix (perhaps a parent's, or the identity) as it was.
    for (int row = 0; row < 3; ++row) {
      // The rotation's 3x3 becomes the identity in the local copy.
      for (int col = 0; col < 3; ++col) m[4 * row + col] = row == col ? kQ3DOne : 0;
    }
    Q3DTransformPolygons(model->polygons, 1, model->vertices, m, p);
  }
}

void Q3DAttachCluster(Q3DCluster* parent, Q3DCluster* child) {
  Q3D_ASSERT(parent != nullptr && child != nullptr, kModule);
  // Prepends the child, so children end up in the reverse order of attaching.
  child->sibling = parent->child;
  child->parent = parent;
  parent->child = child;
}

}  // namespace hm
