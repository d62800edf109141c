// A loaded piece of art, as the resource cache holds it.
//
// Each resource type derives from Resource and overrides Load, which takes
// one chunk: it sets the type tag, converts file data to machine order in
// place, builds what it needs and records its data. A Load that leaves the
// data null refuses the chunk, and the cache deletes the resource again.
//
// Resources live in the cache (Resources, resources.h) until the screen that
// loaded them leaves and frees them all. Anything that keeps pointing into a
// resource beyond a single call (an image over a bitmap's pixels) holds a
// ResourceView or a ResourceHandle, which turns null once the resource is
// freed instead of dangling.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/list_base.h"
#include "framework/pack_file.h"
#include "framework/resource_ref.h"

namespace hm {

class Palette;
class Resource;
class Resources;

// The chunk a resource is loaded from: a buffer read from a pack file (the
// 8-byte header as stored, then the data; big-endian, owned, freed unless a
// resource takes it), or a chunk that lies in memory (machine order,
// borrowed, never freed).
class ResourceData {
 public:
  explicit ResourceData(ChunkBuffer buffer) : buffer_(std::move(buffer)) {}
  explicit ResourceData(const void* memory) : memory_(static_cast<const uint8_t*>(memory)) {}

  bool IsFromFile() const { return memory_ == nullptr; }
  // The chunk from its tag on; null once a resource has taken a file buffer.
  const uint8_t* Bytes() const { return memory_ ? memory_ : buffer_.data(); }
  // Bytes of a file chunk (0 for memory, whose extent only its type knows).
  size_t Size() const { return memory_ ? 0 : buffer_.size(); }
  // The first four bytes in file order (ChunkTag); 0 when there are none.
  uint32_t Tag() const;

  // The file buffer, for conversion in place; empty for data in memory.
  ChunkBuffer& Buffer() { return buffer_; }
  // Hands the file buffer over to the resource that keeps it.
  ChunkBuffer Take() { return std::move(buffer_); }

 private:
  ChunkBuffer buffer_;
  const uint8_t* memory_ = nullptr;
};

// Names a resource without keeping it alive: Get() is the resource while it
// exists and null once it has been deleted (freed with the cache, dropped or
// released), even when a new resource has since taken its address.
class ResourceHandle {
 public:
  ResourceHandle() = default;
  Resource* Get() const;
  bool Expired() const { return life_.expired(); }

 private:
  friend class Resource;
  explicit ResourceHandle(std::weak_ptr<Resource*> life) : life_(std::move(life)) {}
  std::weak_ptr<Resource*> life_;
};

class Resource : public ListNode {
 public:
  Resource() = default;
  virtual ~Resource();
  Resource(const Resource&) = delete;
  Resource& operator=(const Resource&) = delete;

  // Takes the chunk for the request; returns Data(), null when the chunk is
  // refused. The base keeps the chunk itself: a file buffer is taken over, a
  // chunk in memory is pointed at. It sets no type tag.
  virtual const void* Load(ResourceData& chunk, const ResourceRef& request);

  // Re-matches flat colours to a new palette; only models have any.
  virtual void RemapColors(const Palette& palette) { (void)palette; }

  uint32_t Type() const { return type_; }
  // The resolved descriptor it was loaded for: the cache key.
  const ResourceRef& Descriptor() const { return descriptor_; }
  const void* Data() const { return data_; }
  uint16_t RefCount() const { return ref_count_; }
  // The manager that loaded it; types that fetch other chunks while they load
  // ask it.
  Resources* Manager() const { return manager_; }

  ResourceHandle Handle() const;

 protected:
  void SetType(uint32_t tag) { type_ = tag; }
  void SetData(const void* data) { data_ = data; }

 private:
  friend class Resources;

  uint32_t type_ = 0;
  ResourceRef descriptor_{};
  const void* data_ = nullptr;
  uint16_t ref_count_ = 0;
  Resources* manager_ = nullptr;
  Resources* owner_ = nullptr;  // the cache holding it, or null
  ChunkBuffer kept_;            // what the base Load took
  // Shared with handles; it dies with the resource, which expires them.
  mutable std::shared_ptr<Resource*> life_;
};

// A pointer into a resource's data that knows when the resource is gone:
// get() is null once it has been freed.
template <typename T>
class ResourceView {
 public:
  ResourceView() = default;
  ResourceView(const Resource& owner, T* pointer) : handle_(owner.Handle()), pointer_(pointer) {}

  T* get() const { return handle_.Expired() ? nullptr : pointer_; }
  explicit operator bool() const { return get() != nullptr; }
  // True when the view was set and its resource has since been freed.
  bool Dangling() const { return pointer_ != nullptr && handle_.Expired(); }

 private:
  ResourceHandle handle_;
  T* pointer_ = nullptr;
};

}  // namespace hm
