// Hierarchies of the 3D art: cluster trees ("Q3DH" chunks), whose nodes
// carry models of the same pack file, and motion-track sets ("MCAP"
// chunks), whose nodes carry runs of keys. Both are trees of the library's
// clusters (Q3DCluster); node 0 is the root the chunk's nodes hang from.
//
// Chunk layouts after the tag and length (big-endian):
//   "Q3DH"  node count K (32 bits), then K nodes of 20 bytes: parent (32
//           bits: 0 the root, i node i), model (32 bits: the low 16 bits the
//           chunk index of a "GM3D" model of the same pack, 0xFFFFFFFF none),
//           x, y, z (signed 16.16)
//   "MCAP"  track count T (32 bits), then T tracks: key count n (32 bits),
//           parent (32 bits: 0 the root, j track j), n keys of six signed
//           32-bit values
//
// Every count is checked against the chunk, and every parent must lead to
// the root: a chunk that breaks either is refused with a message naming
// the pack file, the chunk and what is wrong.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/resource.h"
#include "framework/resource_types.h"
#include "q3d/src/q3dmodel.h"

namespace hm {

inline constexpr uint32_t kTagQ3DH = ChunkTag("Q3DH");
inline constexpr uint32_t kTagMCAP = ChunkTag("MCAP");

// Registers both with the resource cache (RegisterQ3DResourceTypes does).
void RegisterClusterResourceTypes();

class Q3DHResource : public Resource {
 public:
  static constexpr uint32_t kNoModel = 0xFFFFFFFF;

  // File data only: builds the K + 1 clusters, each node placed at (-x, -y,
  // -z) from its parent, with its model when it has one. The data is the
  // cluster table.
  const void* Load(ResourceData& chunk, const ResourceRef& request) override;

  int Count() const { return int(clusters_.size()); }
  // Cluster i (0 the root); null outside the table.
  const Q3DCluster* Cluster(int i) const;
  // The model of cluster i; null for none, and once the model's resource
  // has been freed.
  const Q3DModel* Model(int i) const;

  // Chunk index of the request's pack file as a "GM3D" model, acquired
  // through manager; null with "Q3DH GetModel() - Bad Resource" for
  // anything else.
  static const Q3DModel* GetModel(Resources& manager, const ResourceRef& request, uint16_t index,
                                  const Resource** owner = nullptr);

 private:
  std::vector<Q3DCluster> clusters_;
  std::vector<ResourceHandle> model_owners_;  // by cluster; empty for none
};

// One key of a motion track: six values the track's reader gives meaning.
using MotionKey = std::array<int32_t, 6>;

// A node of a motion-track set: its links in the tree and its keys.
struct MotionTrack {
  Q3DCluster links;  // parent, first child and next sibling; no model
  int32_t key_count = 0;
  const MotionKey* keys = nullptr;
};

class MCAPResource : public Resource {
 public:
  // The root's one key: 180 degrees in 16.16, the rest 0.
  static constexpr MotionKey kRootKey = {0, 180 * 65536, 0, 0, 0, 0};

  // File data: builds the T + 1 tracks (0 the root) and their keys. Data
  // in memory is taken as it is.
  const void* Load(ResourceData& chunk, const ResourceRef& request) override;

  int Count() const { return int(tracks_.size()); }
  // Track j (0 the root); null outside the set.
  const MotionTrack* Track(int j) const;

 private:
  std::vector<MotionTrack> tracks_;
  std::vector<MotionKey> keys_;
};

}  // namespace hm
