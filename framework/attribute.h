// A panel's record of one child actor: the actor and the art resource last
// resolved for it, so the panel looks the art up again only when the actor's
// art pointer changes.
#pragma once

#include "framework/actor.h"
#include "framework/list_base.h"
#include "framework/resource_ref.h"

namespace hm {

class Resource;

class Attribute : public ListNode {
 public:
  // The cached art starts as a marker no actor's art can equal, so the first
  // lookup always resolves; the resource is left for that lookup.
  explicit Attribute(Actor* child) : actor(child), cached_art(UnresolvedArt()) {}
  virtual ~Attribute() = default;
  Attribute(const Attribute&) = delete;
  Attribute& operator=(const Attribute&) = delete;

  // The marker address: a descriptor of this module's own that no table uses.
  static const ResourceRef* UnresolvedArt();

  Actor* actor;
  Resource* resource = nullptr;
  // The actor's art pointer (before aliasing) the resource was resolved from.
  const ResourceRef* cached_art;
};

// A panel's child actors; DeleteAll deletes the attributes (not the actors).
class AttributeList : public TypedList<Attribute> {
 public:
  void DeleteAll();
};

}  // namespace hm
