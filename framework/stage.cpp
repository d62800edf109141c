/*
 * Keeps a screen's actors in two lists, active and parked, and records each actor's list in its
 * state field so that every move checks that state first. Stepping, ForEachActor and FindActor
 * walk only the active list. The stage deletes every actor left in either list, and it no longer
 * holds actors already removed.
 */
#include "framework/stage.h"

namespace hm {

Stage::~Stage() { DeleteAllActors(); }

void Stage::AddActor(Actor* actor) {
  if (actor == nullptr) return;
  active_.Append(actor);
  actor->state = Actor::kActive;
}

void Stage::RemoveActor(Actor* actor) {
  // The state guard makes a second remove, or a remove of an actor never added, do nothing instead
  // of unlinking twice.
  if (actor->state != Actor::kActive && actor->state != Actor::kParked) return;
  actor->Unlink();
  actor->state = Actor::kRemoved;
}

void Stage::ParkActor(Actor* actor) {
  if (actor->state != Actor::kActive) return;
  actor->Unlink();
  parked_.Append(actor);
  actor->state = Actor::kParked;
}

void Stage::WakeActor(Actor* actor, uint8_t flags) {
  // The move comes before the flag check so that a woken actor gets its flags in the same call.
  if (actor->state == Actor::kParked) {
    actor->Unlink();
    active_.Append(actor);
    actor->state = Actor::kActive;
  }
  if (actor->state == Actor::kActive) actor->event_flags |= flags;
}

void Stage::StepActors() {
  ActorList::Iterator it(active_);
  while (Actor* actor = it.Next()) actor->Step();
}

void Stage::ForEachActor(int (*function)(Actor*)) {
  ActorList::Iterator it(active_);
  while (Actor* actor = it.Next()) {
    // Only the low byte stops the walk, so a return of 0x100 continues to the next actor.
    if ((function(actor) & 0xFF) != 0) return;
  }
}

Actor* Stage::FindActor(uint16_t kind, uint16_t id) {
  ActorList::Iterator it(active_);
  while (Actor* actor = it.Next()) {
    if (actor->kind == kind && actor->id == id) return actor;
  }
  return nullptr;
}

void Stage::DeleteAllActors() {
  active_.DeleteAll();
  parked_.DeleteAll();
}

}  // namespace hm
