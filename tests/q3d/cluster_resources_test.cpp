/*
 * Tests loading two kinds of resource from a test art pack. Q3DH node trees become linked
 * Q3DCluster hierarchies with a model on each node, and MCAP track sets become MotionTrack
 * hierarchies of keys. The helpers write nodes and tracks as big-endian 32-bit words after a
 * leading count. That count can disagree with the records that follow, which makes malformed input
 * easy to build. Each test puts a chunk through the fixture and loads it, then checks either the
 * built structure or that loading returned null with the reason in the message log. The fixture
 * resets the global q3d state before and after each test.
 */
#include "q3d/cluster_resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "q3d/gm3d_resource.h"
#include "q3d/spr3_resource.h"
#include "q3d/src/q3d.h"
#include "tests/framework/art_pack.h"
#include "tools/writers/art_writers.h"

namespace hm {
namespace {


// Writes v as four bytes, most significant first.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

struct Node {
  uint32_t parent, model;
  Q3DFixed x, y, z;
};
// Writes count, then five words per node: parent, model, x, y, z. The count is passed apart from
// the nodes so a test can claim more nodes than it writes. Negative fixed-point coordinates go out
// as their two's-complement bit pattern.
std::vector<uint8_t> TreeData(const std::vector<Node>& nodes, uint32_t count) {
  std::vector<uint8_t> out;
  Put32(out, count);
  for (const Node& n : nodes) {
    for (uint32_t v : {n.parent, n.model, uint32_t(n.x), uint32_t(n.y), uint32_t(n.z)}) Put32(out, v);
  }
  return out;
}

struct Track {
  uint32_t parent;
  std::vector<MotionKey> keys;
};
// Writes count, then for each track its key count plus key_count_extra, its parent and every value
// of every key. A nonzero key_count_extra makes a track claim keys that are not there.
std::vector<uint8_t> TrackData(const std::vector<Track>& tracks, uint32_t count, uint32_t key_count_extra = 0) {
  std::vector<uint8_t> out;
  Put32(out, count);
  for (const Track& t : tracks) {
    Put32(out, uint32_t(t.keys.size()) + key_count_extra);
    Put32(out, t.parent);
    for (const MotionKey& k : t.keys) {
      for (int32_t v : k) Put32(out, uint32_t(v));
    }
  }
  return out;
}

class ClusterResourcesTest : public ArtPackTest {
 protected:
  // Chunk 0 holds a one-triangle model for tree nodes to name, and chunk 1 holds a palette, which
  // is not a model.
  void SetUp() override {
    ArtPackTest::SetUp();
    RegisterQ3DResourceTypes();
    g_q3d.Reset();
    // Chunk 0: a triangle model.
    ModelArt art;
    art.points = {{0, 0, 0}, {kQ3DOne, 0, 0}, {0, kQ3DOne, 0}};
    art.polygons.push_back({0, {0, 1, 2}});
    Put(0, kTagGM3D, ModelChunkData(art));
    Put(1, ChunkTag("CMAP"), std::vector<uint8_t>(3, 0));
  }
  void TearDown() override {
    ArtPackTest::TearDown();
    g_q3d.Reset();
  }
  template <typename R>
  const R* LoadAs(uint16_t index, uint32_t tag, const std::vector<uint8_t>& data) {
    Put(index, tag, data);
    // Null both when the load fails and when the resource loads as another type.
    return dynamic_cast<const R*>(Load(One(index)));
  }
};

// Children hang from their parents, the latest attached first; each node is
// placed at minus its position, and carries its model when it names one.
TEST_F(ClusterResourcesTest, ATreeHangsItsNodesFromTheRootWithTheirModels) {
  const auto* tree = LoadAs<Q3DHResource>(
      5, kTagQ3DH,
      TreeData({{0, 0, kQ3DOne, 2 * kQ3DOne, 3 * kQ3DOne}, {1, Q3DHResource::kNoModel, 0, 0, 0}, {0, 0, 0, 0, 0}}, 3));
  ASSERT_NE(tree, nullptr) << Messages();
  EXPECT_EQ(tree->Type(), kTagQ3DH);
  // The three nodes plus the root at index 0, which the data does not describe. Node parents index
  // this numbering, so parent 0 is the root.
  ASSERT_EQ(tree->Count(), 4);
  const Q3DCluster* root = tree->Cluster(0);
  EXPECT_EQ(root->matrix, Q3DIdentity);
  EXPECT_EQ(root->parent, nullptr);
  EXPECT_EQ(root->child, tree->Cluster(3));  // attached last
  // Node 1, attached before node 3, follows it as its sibling; node 2 is node 1's only child.
  EXPECT_EQ(tree->Cluster(3)->sibling, tree->Cluster(1));
  EXPECT_EQ(tree->Cluster(1)->child, tree->Cluster(2));
  EXPECT_EQ(tree->Cluster(2)->parent, tree->Cluster(1));
  const Q3DMatrix& m = tree->Cluster(1)->matrix;
  // Node 1 sits at (1, 2, 3), so its matrix translates by (-1, -2, -3), and the diagonal stays
  // one.
  EXPECT_EQ(m[12], -kQ3DOne);
  EXPECT_EQ(m[13], -2 * kQ3DOne);
  EXPECT_EQ(m[14], -3 * kQ3DOne);
  EXPECT_EQ(m[0], kQ3DOne);
  EXPECT_EQ(m[5], kQ3DOne);
  // Node 1's model word 0 names chunk 0, the triangle.
  ASSERT_NE(tree->Model(1), nullptr);
  EXPECT_EQ(tree->Model(1)->mesh.numPolygons, 1);
  EXPECT_EQ(tree->Model(2), nullptr);
  // Past the last node, lookups give null.
  EXPECT_EQ(tree->Cluster(4), nullptr);
}

// A node whose model is not a model keeps none, with the message; the tree
// loads all the same.
TEST_F(ClusterResourcesTest, ANodeWithABadModelHasNone) {
  const auto* tree = LoadAs<Q3DHResource>(5, kTagQ3DH, TreeData({{0, 1, 0, 0, 0}}, 1));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->Model(1), nullptr);
  // Model word 1 names chunk 1, the palette, so the model lookup logs this and leaves the node
  // without one.
  EXPECT_NE(Messages().find("Q3DH GetModel() - Bad Resource"), std::string::npos);
}

TEST_F(ClusterResourcesTest, ABadTreeIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    const char* reason;
  };
  // Each case pairs its input with a fragment the log must contain. Two bytes cannot hold the
  // count. 0xFFFFFFFF nodes at 20 bytes each make a size that does not fit in 32 bits. A parent
  // index beyond the count names no node. A self-parent and a two-node cycle are both caught as
  // loops.
  const Case cases[] = {
      {"no count", {0, 0}, "node count"},
      {"more nodes than bytes", TreeData({{0, 0, 0, 0, 0}}, 2), "names 2 nodes"},
      {"a count past 32 bits' worth", TreeData({}, 0xFFFFFFFF), "names 4294967295 nodes"},
      {"a parent past the nodes", TreeData({{2, 0, 0, 0, 0}}, 1), "does not exist"},
      {"a node its own parent", TreeData({{1, 0, 0, 0, 0}}, 1), "own ancestor"},
      {"two nodes each other's parent", TreeData({{2, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}, 2), "own ancestor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LoadAs<Q3DHResource>(5, kTagQ3DH, c.data), nullptr);
    const std::string log = Messages();
    EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    // Every refusal also names the pack file.
    EXPECT_NE(log.find("test.pak"), std::string::npos) << log;
  }
}

TEST_F(ClusterResourcesTest, MotionTracksKeepTheirKeysUnderTheRoot) {
  const MotionKey a{1, 2, 3, 4, 5, -6};
  const MotionKey b{7, 8, 9, 10, 11, 12};
  // Track 1 hangs from the root with keys a and b, and tracks 2 and 3 hang from track 1. As with
  // trees, index 0 is an added root track.
  const auto* set = LoadAs<MCAPResource>(6, kTagMCAP, TrackData({{0, {a, b}}, {1, {}}, {1, {b}}}, 3));
  ASSERT_NE(set, nullptr) << Messages();
  EXPECT_EQ(set->Type(), kTagMCAP);
  ASSERT_EQ(set->Count(), 4);
  const MotionTrack* root = set->Track(0);
  ASSERT_EQ(root->key_count, 1);
  // The root gets one fixed key, kRootKey, not taken from the data; its second value is 180 in
  // fixed point.
  EXPECT_EQ(root->keys[0], MCAPResource::kRootKey);
  EXPECT_EQ(root->keys[0][1], 180 * kQ3DOne);
  const MotionTrack* first = set->Track(1);
  ASSERT_EQ(first->key_count, 2);
  EXPECT_EQ(first->keys[0], a);
  EXPECT_EQ(first->keys[1], b);
  EXPECT_EQ(set->Track(2)->key_count, 0);
  EXPECT_EQ(set->Track(3)->keys[0], b);
  // Children link latest first: track 3, attached after track 2, is track 1's first child, and
  // track 2 is its sibling.
  EXPECT_EQ(root->links.child, &set->Track(1)->links);
  EXPECT_EQ(first->links.child, &set->Track(3)->links);
  EXPECT_EQ(set->Track(3)->links.sibling, &set->Track(2)->links);
  EXPECT_EQ(set->Track(4), nullptr);
}

TEST_F(ClusterResourcesTest, ABadTrackSetIsRefusedWithItsReason) {
  const MotionKey k{};
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    const char* reason;
  };
  // Nine tracks are refused by their count, since the bytes cannot hold them. A count of two
  // instead fails when the second track is found absent, reported as cut short. A key_count_extra
  // of 1 makes the only track claim two keys while one is written.
  const Case cases[] = {
      {"no count", {0}, "track count"},
      {"more tracks than bytes", TrackData({{0, {}}}, 9), "names 9 tracks"},
      {"a track cut short", TrackData({{0, {k}}}, 2), "cut short"},
      {"more keys than bytes", TrackData({{0, {k}}}, 1, 1), "names 2 keys"},
      {"a parent past the tracks", TrackData({{3, {}}}, 1), "does not exist"},
      {"a loop", TrackData({{2, {}}, {1, {}}}, 2), "own ancestor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LoadAs<MCAPResource>(6, kTagMCAP, c.data), nullptr);
    const std::string log = Messages();
    EXPECT_NE(log.find(c.reason), std::string::npos) << log;
  }
}

}  // namespace
}  // namespace hm
