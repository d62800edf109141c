/*
 * Implements the resource cache as a linked list searched by source and chunk index, with
 * reference counts, deletion and loading through a virtual Load that each manager level overrides.
 * Get resolves aliases, returns a cached match and otherwise calls Load. PCResources sends each
 * medium to a memory, whole-file, one-chunk or by-type path. Each chunk made goes through
 * MakeResource and is then stamped and appended by Add. Nested loads share making_,
 * loading_files_, loading_what_ and adds_, which is how re-entry and growth of the cache are
 * noticed. GameResources takes its objects from a process-wide registry of tags.
 */
#include "framework/resources.h"

#include <cstring>
#include <limits>
#include <map>
#include <utility>

#include "framework/bytes.h"
#include "framework/game_path.h"
#include "framework/log.h"

namespace hm {

namespace {

// Only resources with this type tag are remapped by RemapModelColors.
constexpr uint32_t kModelTag = ChunkTag("GM3D");

// A function-local static is built on first use, so registration works whenever it runs during
// start-up.
std::map<uint32_t, ResourceMaker>& ResourceRegistry() {
  static std::map<uint32_t, ResourceMaker> registry;
  return registry;
}

const ResourceMaker* FindMaker(uint32_t tag) {
  auto found = ResourceRegistry().find(tag);
  return found == ResourceRegistry().end() ? nullptr : &found->second;
}

// The first cached resource that matches, walking front to back; match may
// not unlink anything.
template <typename Match>
Resource* FirstWhere(const ResourceList& list, Match match) {
  // The list ends in a tail node that is not a resource, so the walk stops there before any cast.
  for (ListNode* node = list.First(); node != nullptr && !node->IsTail(); node = node->next) {
    Resource* resource = static_cast<Resource*>(node);
    if (match(*resource)) return resource;
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Resources

Resources::~Resources() { FreeAll(); }

const ResourceRef* Resources::ResolveAlias(const ResourceRef* ref) {
  // At most 16 alias descriptors are followed. If the descriptor reached after the 16th hop is
  // still an alias, the result is null.
  for (int depth = 0; ref != nullptr && ref->medium == ResourceRef::kAlias; ++depth) {
    if (depth == kMaxAliasDepth) {
      LogError("Resource alias chain does not end");
      return nullptr;
    }
    ref = ref->Target();
  }
  return ref;
}

bool Resources::SameSource(const ResourceRef& a, const ResourceRef& b) {
  // The same pointer settles memory data and shared name objects. Otherwise only two non-null file
  // descriptors compare, by name with case ignored.
  if (a.pointer == b.pointer) return true;
  return a.NamesFile() && b.NamesFile() && a.pointer != nullptr && b.pointer != nullptr &&
         EqualsNoCase(a.FileName(), b.FileName());
}

Resource* Resources::Find(const ResourceRef& resolved) {
  return FirstWhere(list_, [&](Resource& r) {
    // The chunk index is compared first, so the name comparison runs only for a matching index.
    return r.descriptor_.chunk_index == resolved.chunk_index && SameSource(r.descriptor_, resolved);
  });
}

int Resources::Count() const {
  int n = 0;
  // The match never succeeds, so the walk visits every node and counts it.
  FirstWhere(list_, [&](Resource&) {
    ++n;
    return false;
  });
  return n;
}

Resource* Resources::Get(const ResourceRef* ref) {
  const ResourceRef* resolved = ResolveAlias(ref);
  if (resolved == nullptr) return nullptr;
  // A loaded-resource descriptor names its answer by type and ordinal, not
  // by a key the cache could match.
  if (resolved->medium != ResourceRef::kLoaded) {
    // Any other medium can be answered from the cache before anything is read.
    if (Resource* cached = Find(*resolved)) return cached;
  }
  return Load(*resolved);
}

Resource* Resources::Acquire(const ResourceRef* ref) {
  Resource* resource = Get(ref);
  // The count is only ever raised in the game; it stops rather than wrap.
  if (resource != nullptr && resource->ref_count_ < std::numeric_limits<uint16_t>::max()) {
    ++resource->ref_count_;
  }
  return resource;
}

Resource* Resources::Release(const ResourceRef* ref) {
  const ResourceRef* resolved = ResolveAlias(ref);
  Resource* resource = resolved ? Find(*resolved) : nullptr;
  if (resource == nullptr) return nullptr;
  // A resource whose count is already 0 is deleted at once.
  if (resource->ref_count_ > 0) --resource->ref_count_;
  if (resource->ref_count_ > 0) return resource;
  Delete(resource);
  return nullptr;
}

uint16_t Resources::Drop(const ResourceRef* ref) {
  const ResourceRef* resolved = ResolveAlias(ref);
  Resource* resource = resolved ? Find(*resolved) : nullptr;
  if (resource == nullptr) return 0;
  // The count is read before the deletion, because it is returned afterwards.
  const uint16_t count = resource->ref_count_;
  Delete(resource);
  return count;
}

int Resources::FreeAll() {
  int n = 0;
  // Taken from the front one by one, so a destructor that lets go of other
  // resources of the cache finds the list whole.
  while (Resource* resource = list_.PopFront()) {
    // The resource no longer points at this cache while it is destroyed.
    resource->owner_ = nullptr;
    delete resource;
    ++n;
  }
  return n;
}

void Resources::Delete(Resource* resource) {
  // The resource is unlinked first, so the list never holds a freed node.
  resource->Unlink();
  resource->owner_ = nullptr;
  delete resource;
}

Resource* Resources::Add(std::unique_ptr<Resource> resource, const ResourceRef& stamp) {
  if (!resource) return nullptr;
  // Find later matches the stamp, that is, the descriptor the resource was requested under.
  resource->descriptor_ = stamp;
  resource->owner_ = this;
  // This total never falls. LoadFile compares it before and after a load to see whether nested
  // loads added anything.
  ++adds_;
  Resource* added = resource.release();
  list_.Append(added);
  return added;
}

std::unique_ptr<Resource> Resources::CreateResource(uint32_t tag) {
  if (tag == 0) return nullptr;
  return std::make_unique<Resource>();
}

Resource* Resources::Load(const ResourceRef& resolved) {
  // The base handles memory media only; PCResources sends the other media elsewhere.
  if (resolved.medium != ResourceRef::kMemory && resolved.medium != ResourceRef::kMemoryAlt) {
    return nullptr;
  }
  if (resolved.pointer == nullptr) return nullptr;
  ResourceData chunk(resolved.pointer);
  std::unique_ptr<Resource> made = MakeResource(chunk, resolved, "data in memory");
  return made ? Add(std::move(made), resolved) : nullptr;
}

std::unique_ptr<Resource> Resources::MakeResource(ResourceData& chunk, const ResourceRef& request,
                                                  const std::string& where) {
  const uint32_t tag = chunk.Tag();
  // A filler gives a quiet null here. A caller that asked for the filler itself warns on its own.
  if (tag == kFillerTag) return nullptr;
  // Types fetch other chunks while they load; a chunk that leads back to
  // itself, or a chain of them deeper than any art needs, would never end.
  for (const ResourceRef& making : making_) {
    // For example, a set in chunk 3 of a file whose entries name chunk 3 again is refused instead
    // of recursing.
    if (making.chunk_index == request.chunk_index && SameSource(making, request)) {
      LogError(where + ": \"" + ChunkTagText(tag) + "\" chunk leads back to itself");
      return nullptr;
    }
  }
  // With 8 loads already running, a ninth nested one is refused.
  if (making_.size() >= kMaxLoadDepth) {
    LogError(where + ": chunks fetch each other too deep");
    return nullptr;
  }
  // The place is set only around CreateResource, so an override can name the chunk in its message.
  loading_what_ = where;
  std::unique_ptr<Resource> resource = CreateResource(tag);
  loading_what_.clear();
  if (!resource) return nullptr;
  // The manager is set before Load, so the loader can acquire sibling chunks through it.
  resource->manager_ = this;
  making_.push_back(request);
  // The descriptor stays on making_ while Load runs, so any nested MakeResource for the same chunk
  // is caught.
  resource->Load(chunk, request);
  making_.pop_back();
  // A loader refuses its chunk by leaving Data null.
  if (resource->Data() == nullptr) {
    LogWarning(where + ": \"" + ChunkTagText(tag) + "\" chunk refused by its loader");
    return nullptr;
  }
  return resource;
}

// ---------------------------------------------------------------------------
// PCResources

namespace {

std::string ChunkPlace(const std::string& path, uint32_t index) {
  return path + " chunk " + std::to_string(index);
}

void WarnFiller(const std::string& place) {
  LogWarning(place + ": an unused (filler) chunk, no art");
}

}  // namespace

Resource* PCResources::Load(const ResourceRef& resolved) {
  switch (resolved.medium) {
    case ResourceRef::kMemory:
    case ResourceRef::kMemoryAlt:
      return Resources::Load(resolved);
    case ResourceRef::kWholeFile:
    case ResourceRef::kWholeFileAlt:
      return LoadFile(resolved);
    case ResourceRef::kOneChunk:
    case ResourceRef::kOneChunkAlt:
      return LoadChunk(resolved);
    case ResourceRef::kLoaded:
      if (resolved.pointer == nullptr) return nullptr;
      // Here the pointer holds a big-endian type tag, and the chunk index is an ordinal among
      // cached resources of that type.
      return FindLoaded(LoadBe32(static_cast<const uint8_t*>(resolved.pointer)),
                        resolved.chunk_index);
    default:
      LogError("Unknown source medium");
      return nullptr;
  }
}

Resource* PCResources::FindLoaded(uint32_t tag, uint16_t n) {
  int left = n;
  // With n = 2, the first two matches count left down to 0, and the third match is returned.
  return FirstWhere(List(), [&](Resource& r) { return r.Type() == tag && left-- == 0; });
}

std::unique_ptr<Resource> PCResources::CreateResource(uint32_t tag) {
  // The tag is printed as a signed number as well as its text.
  std::string message = "PCResources: Unknown Datatype ID (" + std::to_string(int32_t(tag)) +
                        ") \"" + ChunkTagText(tag) + "\"";
  if (!LoadingWhat().empty()) message += ": " + LoadingWhat();
  LogError(message);
  return nullptr;
}

Resource* PCResources::LoadChunk(const ResourceRef& request) {
  if (request.pointer == nullptr) return nullptr;
  const std::string place = ChunkPlace(reader_.BasePath() + request.FileName(), request.chunk_index);
  ResourceData chunk(reader_.LoadChunk(request.FileName(), request.chunk_index));
  if (chunk.Bytes() == nullptr) return nullptr;  // reported by the reader
  // Only a filler that was asked for by itself earns a warning.
  if (chunk.Tag() == kFillerTag) WarnFiller(place);
  std::unique_ptr<Resource> made = MakeResource(chunk, request, place);
  return made ? Add(std::move(made), request) : nullptr;
}

Resource* PCResources::LoadFile(const ResourceRef& request) {
  if (request.pointer == nullptr) return nullptr;
  const std::string path = reader_.BasePath() + request.FileName();
  // A loader that fetches a chunk of a file that is still loading whole gets that chunk read
  // alone. A second whole load would meet the same chunk again.
  for (const ResourceRef& loading : loading_files_) {
    if (SameSource(loading, request)) {
      LogWarning(ChunkPlace(path, request.chunk_index) +
                 ": asked for while its file loads; read on its own");
      return LoadChunk(request);
    }
  }

  loading_files_.push_back(request);
  // Chunks of this file already cached (read on their own earlier) stay as
  // they are. Looking each chunk up would make a large pack quadratic, so
  // the cache is searched only for those, and for every chunk once a type's
  // loader has added to the cache (it may have read a later chunk of this
  // file on its own).
  std::vector<bool> cached;
  FirstWhere(List(), [&](Resource& r) {
    if (SameSource(r.Descriptor(), request)) {
      // The 65536 flags are allocated only when some chunk of this file is already cached.
      if (cached.empty()) cached.resize(size_t(std::numeric_limits<uint16_t>::max()) + 1);
      cached[r.Descriptor().chunk_index] = true;
    }
    return false;
  });
  bool others_added = false;
  Resource* result = nullptr;
  bool past_last_index = false;
  reader_.LoadFile(request.FileName(), [&](uint32_t index, ChunkBuffer buffer) {
    // A descriptor's chunk index has 16 bits: later chunks cannot be named,
    // and stamping them would alias the first ones.
    if (index > std::numeric_limits<uint16_t>::max()) {
      if (!past_last_index) LogError(path + ": chunks past index 65535 not loaded");
      past_last_index = true;
      return;
    }
    const ResourceRef key{request.medium, uint16_t(index), request.pointer};
    const bool requested = index == request.chunk_index;
    Resource* resource = nullptr;
    // Once a nested load has added anything, every later chunk is looked up, since it may have
    // been read on its own already.
    if (others_added || (!cached.empty() && cached[index])) resource = Find(key);
    if (resource == nullptr) {
      ResourceData chunk(std::move(buffer));
      // Fillers of the file other than the requested chunk pass silently.
      if (requested && chunk.Tag() == kFillerTag) WarnFiller(ChunkPlace(path, index));
      const uint64_t adds = Adds();
      std::unique_ptr<Resource> made = MakeResource(chunk, key, ChunkPlace(path, index));
      // MakeResource does not add the resource it returns, so any change in the total comes from
      // nested acquires.
      if (Adds() != adds) others_added = true;
      if (made) resource = Add(std::move(made), key);
    }
    // The result stays null when the requested chunk is refused or the file has no such index.
    if (requested) result = resource;
  });
  loading_files_.pop_back();
  return result;
}

// ---------------------------------------------------------------------------
// GameResources and the type registry

std::unique_ptr<Resource> GameResources::CreateResource(uint32_t tag) {
  const ResourceMaker* maker = FindMaker(tag);
  // Tags that are not registered fall back to the report in PCResources.
  return maker ? (*maker)() : PCResources::CreateResource(tag);
}

void GameResources::RemapModelColors(const Palette& palette) {
  FirstWhere(List(), [&](Resource& r) {
    // Only model resources take the remap; the walk visits all resources.
    if (r.Type() == kModelTag) r.RemapColors(palette);
    return false;
  });
}

bool RegisterResourceType(uint32_t tag, ResourceMaker maker) {
  // Tag 0 and the filler tag would never be made by MakeResource's callers.
  if (tag == 0 || tag == kFillerTag || !maker) return false;
  // A later registration of the same tag overwrites the earlier one.
  ResourceRegistry()[tag] = std::move(maker);
  return true;
}

void ClearResourceTypes() { ResourceRegistry().clear(); }

std::unique_ptr<Resource> MakeRegisteredResource(uint32_t tag) {
  const ResourceMaker* maker = FindMaker(tag);
  return maker ? (*maker)() : nullptr;
}

uint32_t MemoryWordTag(uint32_t word) {
  uint8_t bytes[4];
  // The word's bytes are taken as they lie in memory and read with the first byte highest, so the
  // tag does not depend on the machine's byte order.
  std::memcpy(bytes, &word, sizeof bytes);
  return LoadBe32(bytes);
}

}  // namespace hm
