// The resource cache and the managers that fill it.
//
// Screens and panels name art with static descriptors (ResourceRef) and ask
// the cache: Get resolves aliases, returns the resource already loaded for
// the same file and chunk index, and otherwise loads it. Loaded resources
// stay until FreeAll, which each screen calls when it leaves; the game never
// frees art piecemeal, though Release and Drop can. Whatever outlives that
// call and still points into art holds a ResourceView (resource.h).
//
// Resources is the base: the cache, and data already in memory.
// PCResources reads pack files: a whole-file medium loads and caches every
// chunk of the file; a one-chunk medium reads just the one. GameResources
// makes the objects through the resource type registry: each resource type
// registers the chunk tags it takes, and a chunk nobody registered is reported
// and skipped. Filler chunks ("FILL", holding unused indexes) are skipped
// without a word.
//
// Messages (a file that will not open, a damaged chunk, an unknown tag, an
// unknown medium) go to the log; callers get null and carry on without the
// art.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/list_base.h"
#include "framework/pack_file.h"
#include "framework/resource.h"
#include "framework/resource_ref.h"

namespace hm {

class Palette;

using ResourceList = TypedList<Resource>;

class Resources {
 public:
  // Alias chains longer than this are taken for a loop.
  static constexpr int kMaxAliasDepth = 16;
  // How deep chunks may fetch other chunks while they load (a set fetching
  // its bitmaps is one level).
  static constexpr size_t kMaxLoadDepth = 8;

  Resources() = default;
  // Deletes every resource still cached.
  virtual ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // The resource for the descriptor, loaded on first use; null for a null
  // descriptor or when it cannot be loaded. The reference count is untouched.
  Resource* Get(const ResourceRef* ref);
  // Get, and the reference count of the result + 1 (it stops at 65535).
  Resource* Acquire(const ResourceRef* ref);
  // Counts the cached resource down when above 0; at 0 it is deleted. The
  // resource while it stays cached; null when it was deleted or not cached.
  Resource* Release(const ResourceRef* ref);
  // Deletes the cached resource whatever its count; the count it had (0 when
  // it was not cached).
  uint16_t Drop(const ResourceRef* ref);
  // Deletes every cached resource; how many.
  int FreeAll();

  // The first cached resource loaded for the same file (or memory chunk) and
  // chunk index as the resolved descriptor, whatever its medium; null.
  Resource* Find(const ResourceRef& resolved);
  // Follows alias descriptors to the first that is not one; null for a null
  // descriptor, a null target or a chain that loops.
  static const ResourceRef* ResolveAlias(const ResourceRef* ref);
  // Appends to the cache, stamped with the descriptor it was loaded for.
  Resource* Add(std::unique_ptr<Resource> resource, const ResourceRef& stamp);

  // Cached resources in load order.
  ResourceList& List() { return list_; }
  int Count() const;

  // A new, empty object for a chunk tag. The base makes a plain Resource for
  // any tag but 0.
  virtual std::unique_ptr<Resource> CreateResource(uint32_t tag);

 protected:
  // Loads what the resolved descriptor names, caching every resource it
  // makes; the requested one (cached) or null. The base loads data in memory
  // (media 2 and 3) and nothing else.
  virtual Resource* Load(const ResourceRef& resolved);

  // Makes the resource for one chunk: a quiet null for a filler, otherwise
  // CreateResource and its Load; null when the chunk was refused, or when it
  // is already being made further up (a chunk that leads back to itself).
  // `where` names the chunk in messages.
  std::unique_ptr<Resource> MakeResource(ResourceData& chunk, const ResourceRef& request,
                                         const std::string& where);
  // Where the chunk MakeResource is working on comes from ("game/win95/art/
  // x.pak chunk 3"), for CreateResource's messages.
  const std::string& LoadingWhat() const { return loading_what_; }

  // Resources added to the cache so far, ever.
  uint64_t Adds() const { return adds_; }

  // Both descriptors name the same file (or memory chunk): the same pointer,
  // or two file names of the same text (ASCII case aside, as files are found).
  static bool SameSource(const ResourceRef& a, const ResourceRef& b);

 private:
  void Delete(Resource* resource);

  ResourceList list_;
  std::string loading_what_;
  uint64_t adds_ = 0;
  std::vector<ResourceRef> making_;  // chunks whose Load is running, outermost first
};

// Reads pack files.
class PCResources : public Resources {
 public:
  // Names are read behind this path; the game sets the empty one, so names
  // stand as written (relative to the game root).
  void SetBasePath(std::string_view text) { reader_.SetBasePath(text); }

  // The n-th cached resource (from 0, in load order) whose type tag is tag.
  Resource* FindLoaded(uint32_t tag, uint16_t n);

  // Reports the unknown tag and makes nothing.
  std::unique_ptr<Resource> CreateResource(uint32_t tag) override;

  static ChunkBuffer AllocData(size_t size) { return PackReader::AllocData(size); }

 protected:
  // By medium: 2, 3 data in memory; 4, 6 LoadFile; 5, 7 LoadChunk; 8
  // FindLoaded; anything else "Unknown source medium".
  Resource* Load(const ResourceRef& resolved) override;

  // Loads every chunk of the file (caching each under the request's medium
  // and name with its own index) and returns the requested one. Chunks
  // already cached are kept as they are.
  Resource* LoadFile(const ResourceRef& request);
  // Loads only the requested chunk.
  Resource* LoadChunk(const ResourceRef& request);

 private:
  PackReader reader_;
  // Files being loaded whole. A type that fetches a chunk of its own file
  // while that file loads (a picture set its bitmaps) gets that chunk read on
  // its own rather than a second whole load, which would meet it again.
  std::vector<ResourceRef> loading_files_;
};

// The game's resource manager: PCResources with the registered types.
class GameResources : public PCResources {
 public:
  // The registered type for the tag; otherwise as PCResources.
  std::unique_ptr<Resource> CreateResource(uint32_t tag) override;

  // Re-matches the flat colours of every cached model ("GM3D") to palette;
  // the display calls it when it shows a new palette at once.
  void RemapModelColors(const Palette& palette);
};

// The resource type registry behind GameResources.
using ResourceMaker = std::function<std::unique_ptr<Resource>()>;

// Registers the type made for chunks whose first four bytes read as tag
// (ChunkTag("PMAP")); a type may register several tags. A later registration
// of a tag replaces the earlier one. False, and nothing registered, for tag
// 0, for the filler tag and for an empty maker.
bool RegisterResourceType(uint32_t tag, ResourceMaker maker);
// Forgets every registration.
void ClearResourceTypes();
// A new object of the type registered for tag; null when there is none.
std::unique_ptr<Resource> MakeRegisteredResource(uint32_t tag);

// The tag a chunk in memory reads as when it begins with this 32-bit word in
// machine order (a model built in memory starts with its type word).
uint32_t MemoryWordTag(uint32_t word);

}  // namespace hm
