// A mesh built in a test: vertices, polygons over index lists sharing one
// flat material, prepared for drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "q3d/src/q3d.h"

namespace hm {

struct TestMesh {
  std::vector<Q3DVertex> vertices;
  std::vector<std::vector<int32_t>> indexes;
  std::vector<Q3DPolygon> polygons;
  Q3DMaterial material;
  Q3DModel model;

  // Not prepared when `prepare` is false (to watch preparation itself).
  TestMesh(const std::vector<Q3DVector>& points, std::vector<std::vector<int32_t>> faces,
           uint32_t flags = 0, bool prepare = true)
      : indexes(std::move(faces)) {
    for (const Q3DVector& p : points) vertices.push_back({p.x, p.y, p.z});
    material.type = kQ3DFlat;
    material.flags = flags;
    for (auto& face : indexes) {
      Q3DPolygon polygon;
      polygon.indices = face.data();
      polygon.numPV = int32_t(face.size());
      polygon.material = &material;
      polygons.push_back(polygon);
    }
    model.vertices = vertices.data();
    model.polygons = polygons.data();
    model.mesh = {int32_t(vertices.size()), int32_t(polygons.size())};
    if (prepare) Q3DPrepareModel(&model, uint16_t(kQ3DMeshModel));
  }
  TestMesh(const TestMesh&) = delete;
  TestMesh& operator=(const TestMesh&) = delete;

  // Straight into the pipeline under mv and the projection last set.
  void Draw(const Q3DMatrix& mv = Q3DIdentity) const {
    Q3DTransformPolygons(polygons.data(), uint16_t(polygons.size()), vertices.data(), mv,
                         Q3DGetProjection());
  }
};

}  // namespace hm
