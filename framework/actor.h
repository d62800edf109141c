// Actors: the objects a screen steps once a tick, and the ones placed in the
// 3D scene.
#pragma once

#include <cstdint>

#include "framework/list_base.h"
#include "framework/resource_ref.h"

namespace hm {

// Root of everything a screen steps; also the base of every screen's command
// block. An actor is a node of one ActorList at a time.
class Actor : public ListNode {
 public:
  // Where an actor is.
  static constexpr uint8_t kActive = 0;   // in its stage's active list
  static constexpr uint8_t kParked = 1;   // in the parked list
  static constexpr uint8_t kRemoved = 2;  // in no list

  Actor() = default;
  virtual ~Actor() = default;
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  // Called once a tick for every active actor.
  virtual void Step() {}
  // The 3D view calls this (kind 1, code) when the picture drawn for the
  // actor changes.
  virtual int HandleEvent(int kind, int value) {
    (void)kind;
    (void)value;
    return 0;
  }

  // Moves this actor next to `other` in other's list, when other is active.
  // An actor in no list is linked in and becomes active; its stale links are
  // never followed.
  void MoveBefore(Actor* other);
  void MoveAfter(Actor* other);

  // Set by the owner. An actor starts in no list.
  uint16_t kind = 0;  // class code: 10 a field actor, 11 the match camera
  uint16_t id = 0;    // number within the kind
  const ResourceRef* art = nullptr;
  uint8_t event_flags = 0;  // bits ORed in by Stage::WakeActor
  uint8_t state = kRemoved;
};

// A list of actors; DeleteAll deletes them through their virtual destructor.
class ActorList : public TypedList<Actor> {
 public:
  void DeleteAll();
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;
  void Set(float nx, float ny, float nz) {
    x = nx;
    y = ny;
    z = nz;
  }
};

// A position and three rotation angles (16-bit turns: 0x10000 is a full
// turn) about x, y and z.
struct Pose {
  Vector3 position;
  uint16_t angles[3] = {0, 0, 0};
  void SetAngles(uint16_t ax, uint16_t ay, uint16_t az) {
    angles[0] = ax;
    angles[1] = ay;
    angles[2] = az;
  }
};

// An actor placed in the 3D scene.
class SceneActor : public Actor {
 public:
  uint16_t animation_frame = 0;  // picture column of the actor's art
  uint8_t visible = 1;           // invisible actors are not drawn
  Pose pose;
};

// A scene actor with a motion record, which the match code fills.
class MovingActor : public SceneActor {
 public:
  Pose motion;
};

}  // namespace hm
