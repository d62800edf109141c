// The stage: a screen's active and parked actors, stepped once a tick.
#pragma once

#include <cstdint>

#include "framework/actor.h"

namespace hm {

class Stage {
 public:
  Stage() = default;
  // Deletes every actor still in the stage.
  virtual ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // Appends the actor to the active list (state active); null does nothing.
  // The actor must not be in a list already.
  void AddActor(Actor* actor);
  // Unlinks an active or parked actor (state removed); a removed one is left.
  void RemoveActor(Actor* actor);
  // Moves an active actor to the parked list.
  void ParkActor(Actor* actor);
  // A parked actor goes to the end of the active list; then, for a parked or
  // active actor, the flags are ORed into its event flags. A removed actor is
  // left as it is.
  void WakeActor(Actor* actor, uint8_t flags);
  // Actor::Step of every active actor in list order. An actor may remove or
  // park itself while it steps, but not the actor after it.
  void StepActors();
  // Calls `function` with each active actor until one returns non-zero in
  // its low byte.
  void ForEachActor(int (*function)(Actor*));
  // The first active actor with this kind and id, or null.
  Actor* FindActor(uint16_t kind, uint16_t id);
  void DeleteAllActors();

  ActorList& ActiveActors() { return active_; }
  ActorList& ParkedActors() { return parked_; }

 private:
  ActorList active_;
  ActorList parked_;
};

}  // namespace hm
