/*
 * Implements chunk tagging, the base Load that keeps or points at a chunk, and lifetime handles.
 * Each resource lazily creates one shared pointer to itself; handles hold it weakly, so they
 * expire when the resource is destroyed.
 */
#include "framework/resource.h"

#include "framework/bytes.h"

namespace hm {

uint32_t ResourceData::Tag() const {
  if (memory_) return LoadBe32(memory_);
  return buffer_.size() >= 4 ? buffer_.tag() : 0;
}

Resource* ResourceHandle::Get() const {
  // Locking holds the shared pointer only while the target is read.
  std::shared_ptr<Resource*> life = life_.lock();
  return life ? *life : nullptr;
}

Resource::~Resource() = default;

const void* Resource::Load(ResourceData& chunk, const ResourceRef& request) {
  (void)request;
  if (chunk.IsFromFile()) {
    kept_ = chunk.Take();
    data_ = kept_.data();
  } else {
    data_ = chunk.Bytes();
  }
  return data_;
}

ResourceHandle Resource::Handle() const {
  if (!life_) life_ = std::make_shared<Resource*>(const_cast<Resource*>(this));
  return ResourceHandle(life_);
}

}  // namespace hm
