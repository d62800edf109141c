// Arbitrary bytes as an art pack, loaded through the resource cache with
// every art type registered: the whole file at once, then chunk by chunk.
// Beyond the sanitizers' checks (every pixel of every loaded picture, font
// and sprite or model texture is read, every model is drawn through the 3D
// pipeline from outside and from within, and every cluster tree and motion
// track set is walked from its root with every key read), what a loader
// accepts must hold together.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/resource_types.h"
#include "framework/resources.h"
#include "q3d/cluster_resources.h"
#include "q3d/gm3d_resource.h"
#include "q3d/spr3_resource.h"
#include "q3d/src/q3d.h"
#include "tests/fuzz/fuzz_check.h"

using hm_fuzz::Check;

namespace {

namespace fs = std::filesystem;

constexpr char kPack[] = "game/art.pak";
// Chunks asked for one at a time; enough for every seed.
constexpr uint16_t kChunksAlone = 24;

// A game root of this process's own, removed at exit.
struct Root {
  fs::path path = fs::temp_directory_path() / ("hm-fuzz-art-" + std::to_string(::getpid()));
  Root() {
    fs::create_directories(path / "game");
    hm::SetGameRoot(path);
    hm::SetLogSink([](hm::LogLevel, const std::string&) {});
    hm::RegisterFrameworkResourceTypes();
    hm::RegisterQ3DResourceTypes();
    hm::Q3DCreatePipelineBuffers();
    hm::Q3DCreateMatrixStacks();
    hm::Q3DCreateLights();
    hm::Q3DCreateDither();
    hm::Q3DSetProjection(60 * hm::kQ3DOne, hm::kQ3DOne, hm::kQ3DOne, 20000 * hm::kQ3DOne);
  }
  ~Root() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

unsigned Sum(const uint8_t* p, size_t n) {
  unsigned sum = 0;
  for (size_t i = 0; i < n; ++i) sum += p[i];
  return sum;
}

// Reads everything a loaded resource points at.
unsigned Walk(const hm::Resource& r) {
  if (const hm::Bitmap* b = hm::BitmapOf(&r)) {
    Check(size_t(b->width) * b->height <= b->pixel_bytes);
    return Sum(b->pixels, size_t(b->width) * b->height);
  }
  if (const hm::BitmapFont* f = hm::FontOf(&r)) {
    Check(f->StripIsWhole());
    for (int c = 0; c < hm::BitmapFont::kGlyphCount; ++c) {
      Check(uint32_t(f->offsets[c]) + f->widths[c] <= f->strip_width);
    }
    return Sum(f->strip.data(), f->strip.size());
  }
  if (const auto* set = dynamic_cast<const hm::PIXSResource*>(&r)) {
    Check(set->Count() == set->Rows() * set->PerRow());
    unsigned sum = 0;
    for (const hm::PictureEntry& e : set->Entries()) {
      if (e.bitmap) sum += e.bitmap->width;
    }
    return sum;
  }
  if (const auto* sprites = dynamic_cast<const hm::SPR3Resource*>(&r)) {
    Check(sprites->Count() == sprites->Rows() * sprites->PerRow());
    unsigned sum = 0;
    for (int row = 0; row < sprites->Rows(); ++row) {
      for (int col = 0; col < sprites->PerRow(); ++col) {
        const hm::SpriteElement* e = sprites->Element(row, col);
        Check(e != nullptr && e->model != nullptr);
        const hm::Q3DBitmap& t = e->model->bitmap;
        if (e->HasTexture())
          sum += Sum(t.pixels, size_t(t.pitch) * t.height);
        else
          Check(e->model->hotX == 0 && e->model->hotY == 0);
      }
    }
    return sum;
  }
  if (const auto* model = dynamic_cast<const hm::GM3DResource*>(&r)) {
    const hm::Q3DModel* m = model->Model();
    Check(m != nullptr && m->type == hm::kQ3DMeshModel);
    Check(m->mesh.numVertices >= 0 && m->mesh.numVertices <= hm::kQ3DMaxVertices);
    unsigned sum = 0;
    for (int i = 0; i < m->mesh.numPolygons; ++i) {
      const hm::Q3DPolygon& p = m->polygons[i];
      Check(p.numPV == 3 || p.numPV == 4);
      Check(p.material != nullptr && p.texCoords != nullptr);
      for (int k = 0; k < p.numPV; ++k) {
        Check(p.indices[k] >= 0 && p.indices[k] < m->mesh.numVertices);
        sum += unsigned(p.texCoords[k].u);
      }
      const hm::Q3DBitmap* t = p.material->texture;
      if (p.material->type == hm::kQ3DTextured) {
        Check(t != nullptr && t->width > 0 && t->height > 0);
        sum += Sum(t->pixels, size_t(t->pitch) * t->height);
      }
    }
    // Drawn in front of the eye, then around it.
    for (hm::Q3DFixed z : {hm::Q3DAdd(m->radius, 2 * hm::kQ3DOne), hm::Q3DFixed(0)}) {
      hm::Q3DMatrix at = hm::Q3DIdentity;
      at[14] = z;
      hm::Q3DLoadMatrix(at);
      hm::Q3DDrawModel(m);
      const hm::Q3DQueuedPolygon* queue = hm::Q3DQueuedPolygons();
      for (int i = 0; i < hm::Q3DQueuedPolygonCount(); ++i) {
        Check(queue[i].count > 0 && queue[i].count <= hm::kQ3DMaxClipVertices);
        sum += unsigned(queue[i].vertices[queue[i].count - 1].x);
      }
      // Rasterized: textures are read where the art's coordinates say.
      static uint8_t pixels[64 * 48];
      hm::Q3DFlushPolygons({hm::kQ3DBitmapTag, 64, 48, 64, pixels}, 1);
      sum += pixels[24 * 64 + 32];
    }
    return sum;
  }
  if (const auto* grid = dynamic_cast<const hm::MAPResource*>(&r)) {
    Check(grid->Grid().cells.size() == size_t(grid->Grid().width) * grid->Grid().height);
  }
  return 0;
}

// Walks a tree from the root through children and siblings: every node is
// met exactly once (the walk would otherwise run past the count).
template <typename Visit>
void WalkTree(const hm::Q3DCluster* root, int count, Visit&& visit) {
  int met = 0;
  std::vector<const hm::Q3DCluster*> stack{root};
  while (!stack.empty()) {
    const hm::Q3DCluster* c = stack.back();
    stack.pop_back();
    Check(++met <= count);
    visit(c);
    for (const hm::Q3DCluster* child = c->child; child != nullptr; child = child->sibling) {
      Check(child->parent == c);
      Check(int(stack.size()) < count);
      stack.push_back(child);
    }
  }
  Check(met == count);
}

unsigned WalkClusters(const hm::Resource& r) {
  unsigned sum = 0;
  if (const auto* tree = dynamic_cast<const hm::Q3DHResource*>(&r)) {
    Check(tree->Count() >= 1);
    WalkTree(tree->Cluster(0), tree->Count(), [&](const hm::Q3DCluster* c) { sum += unsigned(c->matrix[12]); });
    for (int i = 0; i < tree->Count(); ++i) {
      if (const hm::Q3DModel* m = tree->Model(i)) sum += unsigned(m->mesh.numVertices);
    }
  }
  if (const auto* set = dynamic_cast<const hm::MCAPResource*>(&r)) {
    if (set->Count() == 0) return sum;  // data in memory
    WalkTree(&set->Track(0)->links, set->Count(), [](const hm::Q3DCluster*) {});
    for (int j = 0; j < set->Count(); ++j) {
      const hm::MotionTrack* t = set->Track(j);
      Check(t->key_count >= 0);
      for (int k = 0; k < t->key_count; ++k) sum += unsigned(t->keys[k][5]);
    }
  }
  return sum;
}

unsigned WalkCache(hm::Resources& cache) {
  unsigned sum = 0;
  for (hm::ListNode* n = cache.List().First(); n != nullptr && !n->IsTail(); n = n->next) {
    sum += Walk(*static_cast<hm::Resource*>(n));
    sum += WalkClusters(*static_cast<hm::Resource*>(n));
  }
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Root root;
  {
    std::ofstream out(root.path / kPack, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  hm::GameResources cache;
  const hm::ResourceRef whole{hm::ResourceRef::kWholeFile, 0, kPack};
  cache.Get(&whole);
  volatile unsigned sink = WalkCache(cache);
  cache.FreeAll();
  for (uint16_t i = 0; i < kChunksAlone; ++i) {
    const hm::ResourceRef one{hm::ResourceRef::kOneChunk, i, kPack};
    cache.Get(&one);
    sink = sink + WalkCache(cache);
    cache.FreeAll();
  }
  return 0;
}
