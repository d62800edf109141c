#include "framework/actor.h"

namespace hm {

void Actor::MoveBefore(Actor* other) {
  if (other == nullptr || other == this || other->state != kActive) return;
  if (state != kRemoved) Unlink();
  other->InsertBefore(this);
  state = kActive;
}

void Actor::MoveAfter(Actor* other) {
  if (other == nullptr || other == this || other->state != kActive) return;
  if (state != kRemoved) Unlink();
  other->InsertAfter(this);
  state = kActive;
}

void ActorList::DeleteAll() {
  while (Actor* actor = PopFront()) {
    // Out of the list before its destructor runs, so a destructor that asks
    // to be removed finds nothing to do.
    actor->state = Actor::kRemoved;
    delete actor;
  }
}

}  // namespace hm
