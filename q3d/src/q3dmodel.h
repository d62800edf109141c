// The records the 3D library draws: 16.16 fixed-point values, vertices,
// polygons, materials, bitmaps and models.
//
// A model is a mesh of 3- and 4-sided polygons or a sprite, one textured quad
// that always faces the viewer. The resource loaders fill a model, the
// library prepares it once, then draws it any number of times. These are
// plain records of the library's own, never stored in a file.
#pragma once

#include <cstdint>

#include "q3d/src/q3dfixed.h"
#include "q3d/src/q3dmath.h"

namespace hm {

struct Q3DVertex {
  Q3DFixed x = 0;
  Q3DFixed y = 0;
  Q3DFixed z = 0;
  // x * y, computed by preparation for the transform.
  Q3DFixed xy = 0;
  // The unit normal (meshes only).
  Q3DFixed nx = 0;
  Q3DFixed ny = 0;
  Q3DFixed nz = 0;
};

// A texture coordinate: 0 is the first and 1.0 the last texel column (u) or
// row (v) of the texture.
struct Q3DTexCoord {
  Q3DFixed u = 0;
  Q3DFixed v = 0;
};

// An 8-bit picture: a texture, or the target the library draws into.
inline constexpr uint16_t kQ3DBitmapTag = 0xDEAE;
struct Q3DBitmap {
  uint16_t tag = 0;  // kQ3DBitmapTag once filled
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;          // bytes per row
  uint8_t* pixels = nullptr;  // palette indexes, rows top to bottom
};

// Shade levels: shades[level][palette index] is a palette index.
struct Q3DShadeTable {
  int32_t numShades = 0;
  uint8_t** shades = nullptr;
};

// Material types; any type other than the two textured ones draws a flat
// colour (the loaders write kQ3DFlat).
inline constexpr uint16_t kQ3DFlat = 0xBEF0;
inline constexpr uint16_t kQ3DTextured = 0xBEF1;  // perspective-correct texture
inline constexpr uint16_t kQ3DTiled = 0xBEF2;     // the same, the texture repeating

// Material flags.
inline constexpr uint32_t kQ3DShaded = 1;  // through the shade table
inline constexpr uint32_t kQ3DDoubleSided = 2;
inline constexpr uint32_t kQ3DTransparent = 8;  // texel 0 is not drawn
inline constexpr uint32_t kQ3DDithered = 0x40;

struct Q3DMaterial {
  uint16_t type = 0;
  // The low byte is the palette index of a flat material.
  uint32_t colour = 0;
  // The colour the palette index was matched from, kept so that the index can
  // be matched again against a new palette.
  uint32_t source_colour = 0;
  Q3DBitmap* texture = nullptr;
  Q3DShadeTable shadeTbl;
  uint32_t flags = 0;
};

struct Q3DPolygon {
  int32_t* indices = nullptr;        // numPV indexes into the model's vertices
  Q3DTexCoord* texCoords = nullptr;  // numPV coordinates
  Q3DMaterial* material = nullptr;
  // The unit face normal, set by preparation.
  Q3DFixed nx = 0;
  Q3DFixed ny = 0;
  Q3DFixed nz = 0;
  int32_t numPV = 0;  // 3 or 4
};

// Model types, stored by preparation.
inline constexpr uint32_t kQ3DMeshModel = 0xFADF;
inline constexpr uint32_t kQ3DSpriteModel = 0xFAE0;

struct Q3DMeshSize {
  int32_t numVertices;
  int32_t numPolygons;
};
struct Q3DSpriteSize {
  Q3DFixed width;  // model units
  Q3DFixed height;
};

struct Q3DModel {
  uint32_t type = 0;  // 0 until prepared
  Q3DVertex* vertices = nullptr;
  Q3DPolygon* polygons = nullptr;
  Q3DFixed radius = 0;  // of the bounding sphere, set by preparation
  // A mesh's counts; a sprite's size in their place.
  union {
    Q3DMeshSize mesh{};
    Q3DSpriteSize sprite;
  };
};

// A sprite: the model and, in the same block, its quad, polygon, material,
// indexes, texture coordinates and texture header. The loader fills the
// size, the hot spot, the texture coordinates and the texture header;
// preparation points the model at the inline records and builds the rest.
struct Q3DSpriteModel : Q3DModel {
  // The point of the picture that sits at the model origin (model units).
  Q3DFixed hotX = 0;
  Q3DFixed hotY = 0;
  Q3DVertex corners[4];
  Q3DPolygon polygon;
  Q3DMaterial material;
  int32_t indices[4] = {0, 1, 2, 3};
  Q3DTexCoord texCoords[4] = {{0, 0}, {kQ3DOne, 0}, {kQ3DOne, kQ3DOne}, {0, kQ3DOne}};
  Q3DBitmap bitmap;
};

// A node of a scene hierarchy: its parent, first child and next sibling, the
// model it carries (none for a plain joint) and its place relative to its
// parent.
struct Q3DCluster {
  Q3DCluster* parent = nullptr;
  Q3DCluster* child = nullptr;
  Q3DCluster* sibling = nullptr;
  const Q3DModel* model = nullptr;
  Q3DMatrix matrix;
};
// Makes child the parent's first child: the child's next sibling becomes the
// parent's old first child and its parent the parent. Both must be given.
void Q3DAttachCluster(Q3DCluster* parent, Q3DCluster* child);

// --- preparation, projection and drawing -----------------------------------

// Prepares a filled model for drawing and stores its type: kQ3DMeshModel
// computes the vertex products, the face and vertex normals and the bounding
// radius; kQ3DSpriteModel builds the sprite's quad, polygon and material.
// Any other type changes nothing. Preparing again gives the same result.
// A mesh must have at most kQ3DMaxVertices vertices and polygons of 3 or 4
// vertices indexing them; the loaders check their art, so breaking this is a
// programming error that ends the program.
void Q3DPrepareModel(Q3DModel* model, uint16_t type);
void Q3DPrepareMesh(Q3DModel* model);
void Q3DPrepareSprite(Q3DSpriteModel* model);

// The unit normal of the polygon's first three vertices (zero for a
// degenerate one). A polygon faces an eye when (eye - v[i0]).normal > 0.
Q3DVector* Q3DPolygonNormal(const Q3DPolygon& polygon, const Q3DVertex* vertices, Q3DVector* out);
// The largest length of the vertex positions; 0 for none.
Q3DFixed Q3DBoundingRadius(const Q3DVertex* vertices, int count);

// The projection: the eye at the origin looking along +z with +y up, fov the
// horizontal field of view in 16.16 degrees, the vertical one shrunk by
// y_scale. A near plane closer than 1.0 is moved out to 1.0.
const Q3DMatrix* Q3DSetProjection(Q3DFixed fov, Q3DFixed y_scale, Q3DFixed near_plane,
                                  Q3DFixed far_plane);
// The projection last set.
const Q3DMatrix& Q3DGetProjection();

struct Q3DProjectedPoint {
  Q3DFixed x = 0;  // -1.0 .. 1.0 spans the view, +y up
  Q3DFixed y = 0;
  Q3DFixed depth = 0;  // 0: not drawable (x and y are then left alone)
};
// Projects a view-space point with the projection last set.
void Q3DProjectPoint(const Q3DVector& point, Q3DProjectedPoint* out);

// Whether a sphere of radius r around the translation of mv may show under
// the projection.
bool Q3DSphereInView(Q3DFixed r, const Q3DMatrix& mv, const Q3DMatrix& projection);

// Sends the model into the polygon pipeline under the top matrix of the
// model-view stack, unless its bounding sphere is out of view. A sprite is
// drawn facing the view: the rotation is left out of its matrix.
void Q3DDrawModel(const Q3DModel* model);

}  // namespace hm
