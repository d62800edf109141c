// What the field step shows of the play each frame: the 33 field actors
// (the ball, the 22 players, the ball's shadow, two player cursors, five
// receiver markers and the goal posts) from the on-field records, and the
// kick meter of a human kick.
#pragma once

#include <array>
#include <cstdint>

#include "field/on_field.h"
#include "framework/actor.h"
#include "framework/resource_ref.h"

namespace hm {

// Field actor ids.
inline constexpr int kFieldActorCount = 33;
inline constexpr int kBallActor = 0;
inline constexpr int kShadowActor = 23;
inline constexpr int kHumanCursorActor = 24;
inline constexpr int kCarrierCursorActor = 25;
inline constexpr int kFirstMarkerActor = 26;  // receivers 1-5
inline constexpr int kNearPostActor = 31;
inline constexpr int kFarPostActor = 32;

using FieldActorSet = std::array<SceneActor*, kFieldActorCount>;

// The art of an object's animation set: anims.out, xanims.out for the
// second side.
const ResourceRef* AnimationSetFor(int objectIndex);

// The actors take the objects' state: ball, spin and shadow, the cursors and
// receiver markers, and the players' sets (from their animation ids, unless
// a replay supplies them), frames and places. Not called while the game is
// paused, so the actors keep their last state.
void PresentFieldActors(const FieldActorSet& actors);

// The goal posts at both end lines, every frame.
void PlaceGoalPosts(const FieldActorSet& actors);

// The kick meter, started by play calling for a human kick and stepped once
// a frame with controller 0.
void StartKickMeter();
void StepKickMeter(const ControllerState& c);
void StopKickMeter();

}  // namespace hm
