#include "framework/actor.h"

namespace hm {

void ActorList::DeleteAll() {
  while (Actor* actor = PopFront()) {
    // Out of the list before its destructor runs, so a destructor that asks
    // to be removed finds nothing to do.
    actor->state = Actor::kRemoved;
    delete actor;
  }
}

}  // namespace hm
