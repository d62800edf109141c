/*
 * Loads two tree-shaped resources from file chunks: "Q3DH" cluster trees, whose nodes may carry a
 * "GM3D" model acquired from the same pack, and "MCAP" motion-track sets, whose nodes carry runs
 * of six-value keys. Each Load first reads every count and parent and checks them against the
 * chunk size, then runs LeadsToRoot, and only after both pass fills its vectors with a root at
 * index 0 and the chunk's nodes at 1..count. The resource's data pointer is the first element of
 * the built table. Q3DHResource keeps each model's resource handle so that Model returns null once
 * that resource has been freed.
 */
#include "q3d/cluster_resources.h"

#include <memory>
#include <string>

#include "framework/bytes.h"
#include "framework/log.h"
#include "framework/resources.h"
#include "q3d/gm3d_resource.h"

namespace hm {

namespace {

constexpr size_t kCountSize = 4;
// Five 32-bit words per node: parent, model, x, y, z.
constexpr size_t kNodeSize = 20;
// Key count, then parent.
constexpr size_t kTrackHeader = 8;
// Six 32-bit values per key.
constexpr size_t kKeySize = 24;

// Whether every parent leads to the root (0) within as many steps as there
// are nodes: no node is its own ancestor. parents[i - 1] is node i's.
bool LeadsToRoot(const std::vector<uint32_t>& parents, std::string& why) {
  // Callers must first check every parent against the count, since the walk indexes parents[at -
  // 1] unchecked.
  const size_t n = parents.size();
  for (size_t i = 1; i <= n; ++i) {
    uint32_t at = uint32_t(i);
    size_t steps = 0;
    while (at != 0) {
      // A chain with no cycle reaches 0 within n steps, so step n + 1 proves a loop; for parents
      // {2, 1}, node 1 walks 1, 2, 1 and the third step exceeds n = 2.
      if (++steps > n) {
        why = "node " + std::to_string(i) + " is its own ancestor";
        return false;
      }
      at = parents[at - 1];
    }
  }
  return true;
}

}  // namespace

// Each factory makes an empty resource for its tag; Load fills it.
void RegisterClusterResourceTypes() {
  RegisterResourceType(kTagQ3DH, [] { return std::make_unique<Q3DHResource>(); });
  RegisterResourceType(kTagMCAP, [] { return std::make_unique<MCAPResource>(); });
}

// --- cluster trees ------------------------------------------------------------

const Q3DModel* Q3DHResource::GetModel(Resources& manager, const ResourceRef& request, uint16_t index,
                                       const Resource** owner) {
  const Resource* resource = AcquireSibling(manager, request, index);
  const auto* mesh = dynamic_cast<const GM3DResource*>(resource);
  // dynamic_cast yields null for a sibling that is not a mesh, and Model() can itself be null, so
  // both cases end in the same error.
  const Q3DModel* model = mesh != nullptr ? mesh->Model() : nullptr;
  if (model == nullptr) {
    LogError("Q3DH GetModel() - Bad Resource: " + ChunkName({request.medium, index, request.pointer}));
    return nullptr;
  }
  if (owner != nullptr) *owner = resource;
  return model;
}

const void* Q3DHResource::Load(ResourceData& chunk, const ResourceRef& request) {
  SetType(kTagQ3DH);
  const uint32_t tag = chunk.Tag();
  // Only file chunks are read; the message tells a wrong tag from an in-memory chunk.
  if (!chunk.IsFromFile() || tag != kTagQ3DH) {
    RefuseChunk(request, tag, chunk.IsFromFile() ? "is not a cluster tree" : "lies in memory");
    return nullptr;
  }
  const std::span<const uint8_t> data = FileChunkData(chunk);
  if (!ChunkHolds(request, tag, data, kCountSize, "the node count")) return nullptr;
  const uint64_t count = LoadBe32(data.data());
  // Dividing instead of multiplying keeps the bound free of overflow; a 44-byte chunk allows (44 -
  // 4) / 20 = 2 nodes.
  if (count > (data.size() - kCountSize) / kNodeSize) {
    RefuseChunk(request, tag, "names " + std::to_string(count) + " nodes, the chunk holds " +
                                  std::to_string((data.size() - kCountSize) / kNodeSize));
    return nullptr;
  }
  std::vector<uint32_t> parents(count);
  for (size_t i = 0; i < count; ++i) {
    parents[i] = LoadBe32(&data[kCountSize + i * kNodeSize]);
    // Parents run from 0 (the root) to count, so a value of count is valid, and this bound keeps
    // LeadsToRoot's indexing in range.
    if (parents[i] > count) {
      RefuseChunk(request, tag, "node " + std::to_string(i + 1) + " hangs from node " +
                                    std::to_string(parents[i]) + ", which does not exist");
      return nullptr;
    }
  }
  std::string why;
  if (!LeadsToRoot(parents, why)) {
    RefuseChunk(request, tag, why);
    return nullptr;
  }

  // Index 0 is the root, so a parent number indexes clusters_ directly; the whole table exists
  // before the loop, so a node may hang from a later node.
  clusters_.assign(count + 1, Q3DCluster{});
  model_owners_.assign(count + 1, ResourceHandle{});
  Q3DIdentityMatrix(&clusters_[0].matrix);
  for (size_t i = 1; i <= count; ++i) {
    const uint8_t* node = &data[kCountSize + (i - 1) * kNodeSize];
    Q3DCluster& c = clusters_[i];
    const uint32_t model = LoadBe32(node + 4);
    // Only the low 16 bits are used as the chunk index; with no manager, nodes get no model.
    if (model != kNoModel && Manager() != nullptr) {
      const Resource* owner = nullptr;
      c.model = GetModel(*Manager(), request, uint16_t(model & 0xFFFF), &owner);
      if (owner != nullptr) model_owners_[i] = owner->Handle();
    }
    // The node's position is negated and its angles are zero.
    Q3DMatrixFromPosAngles(&c.matrix, Q3DNeg(Q3DFixed(LoadBe32(node + 8))),
                           Q3DNeg(Q3DFixed(LoadBe32(node + 12))), Q3DNeg(Q3DFixed(LoadBe32(node + 16))),
                           0, 0, 0);
    // Safe for any parent, since all parents were bounded and cycle-checked above.
    Q3DAttachCluster(&clusters_[parents[i - 1]], &c);
  }
  SetData(clusters_.data());
  return Data();
}

const Q3DCluster* Q3DHResource::Cluster(int i) const {
  return i >= 0 && i < Count() ? &clusters_[size_t(i)] : nullptr;
}

const Q3DModel* Q3DHResource::Model(int i) const {
  const Q3DCluster* c = Cluster(i);
  // A node without a model returns on its null model before its default handle is tested; a node
  // with one returns null once the mesh resource's handle has expired.
  if (c == nullptr || c->model == nullptr || model_owners_[size_t(i)].Expired()) return nullptr;
  return c->model;
}

// --- motion tracks ------------------------------------------------------------

const void* MCAPResource::Load(ResourceData& chunk, const ResourceRef& request) {
  SetType(kTagMCAP);
  const uint32_t tag = chunk.Tag();
  // Data in memory is taken without any check and no tracks are built.
  if (!chunk.IsFromFile()) {
    SetData(chunk.Bytes());
    return Data();
  }
  if (tag != kTagMCAP) {
    RefuseChunk(request, tag, "is not a motion-track set");
    return nullptr;
  }
  const std::span<const uint8_t> data = FileChunkData(chunk);
  if (!ChunkHolds(request, tag, data, kCountSize, "the track count")) return nullptr;
  const uint64_t count = LoadBe32(data.data());
  // Every track takes its header at least, so the chunk bounds the count.
  if (count > (data.size() - kCountSize) / kTrackHeader) {
    RefuseChunk(request, tag, "names " + std::to_string(count) + " tracks, more than the chunk holds");
    return nullptr;
  }
  std::vector<uint32_t> parents(count);
  std::vector<size_t> key_at(count);
  std::vector<uint32_t> key_counts(count);
  size_t at = kCountSize;
  uint64_t total_keys = 0;
  for (size_t j = 0; j < count; ++j) {
    // at never passes the chunk's end (each key run was bounded before advancing), so this
    // subtraction cannot wrap.
    if (data.size() - at < kTrackHeader) {
      RefuseChunk(request, tag, "track " + std::to_string(j + 1) + " is cut short");
      return nullptr;
    }
    key_counts[j] = LoadBe32(&data[at]);
    parents[j] = LoadBe32(&data[at + 4]);
    at += kTrackHeader;
    // Division bounds the key count without overflow; a 32-byte remainder holds one 24-byte key.
    if (key_counts[j] > (data.size() - at) / kKeySize) {
      RefuseChunk(request, tag, "track " + std::to_string(j + 1) + " names " +
                                    std::to_string(key_counts[j]) + " keys, more than the chunk holds");
      return nullptr;
    }
    if (parents[j] > count) {
      RefuseChunk(request, tag, "track " + std::to_string(j + 1) + " hangs from track " +
                                    std::to_string(parents[j]) + ", which does not exist");
      return nullptr;
    }
    // The key offset is saved so the second pass can read the keys without walking the headers
    // again.
    key_at[j] = at;
    at += size_t(key_counts[j]) * kKeySize;
    // Each count is bounded by the chunk, so the 64-bit sum cannot overflow.
    total_keys += key_counts[j];
  }
  std::string why;
  if (!LeadsToRoot(parents, why)) {
    RefuseChunk(request, tag, why);
    return nullptr;
  }

  // One extra slot for the root's key at index 0; the chunk's keys follow from index 1 in track
  // order.
  keys_.assign(size_t(total_keys) + 1, MotionKey{});
  keys_[0] = kRootKey;
  tracks_.assign(count + 1, MotionTrack{});
  tracks_[0].key_count = 1;
  tracks_[0].keys = keys_.data();
  size_t next = 1;
  // Each track's keys are a contiguous run of keys_, so its pointer is the running index next.
  for (size_t j = 1; j <= count; ++j) {
    MotionTrack& t = tracks_[j];
    t.key_count = int32_t(key_counts[j - 1]);
    t.keys = keys_.data() + next;
    for (uint32_t k = 0; k < key_counts[j - 1]; ++k, ++next) {
      const uint8_t* key = &data[key_at[j - 1] + k * kKeySize];
      // Each value is read as an unsigned big-endian word, then cast to signed.
      for (size_t v = 0; v < 6; ++v) keys_[next][v] = int32_t(LoadBe32(key + 4 * v));
    }
    // The links of all tracks are in place before this loop, so a parent that is a later track is
    // also valid.
    Q3DAttachCluster(&tracks_[parents[j - 1]].links, &t.links);
  }
  SetData(tracks_.data());
  return Data();
}

const MotionTrack* MCAPResource::Track(int j) const {
  return j >= 0 && j < Count() ? &tracks_[size_t(j)] : nullptr;
}

}  // namespace hm
