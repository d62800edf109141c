// A display object of the match: the ball, a player, a shadow, a cursor, a
// receiver marker or a goal post, drawn by the 3D view.
#pragma once

#include <cstdint>

#include "framework/actor.h"

namespace hm {

class FieldActor : public MovingActor {
 public:
  static constexpr uint16_t kKind = 10;
  static constexpr int kBall = 0;
  static constexpr int kMirroredPlayer = 14;
  static constexpr int kFirstReceiverMarker = 26;  // 26..30: receiver markers 1-5
  static constexpr int kReceiverMarkerCount = 5;

  // x and z in field coordinates, heading a 16-bit turn. Takes the next id,
  // the art of its type, and joins the current screen (Screen::AddActor).
  FieldActor(float x, float z, uint16_t heading, int type);
  // Gives its id back and leaves the current screen.
  ~FieldActor() override;

  // Runs the step function when one is set.
  void Step() override;
  // The ball's step: it reads input record 0 and nothing else.
  void BallStep();

  // The art descriptor of a type; unknown types get the players' art.
  static const ResourceRef* ArtForType(int type);

  // The players' sprite sets. Every animation id has its set at a chunk of
  // anims.out, shared by ids that look alike; the players of the second
  // side (the home kit) take the same chunk of xanims.out, whose bitmaps
  // draw the kit in entries 96-143 instead of 48-95.
  static constexpr int kAnimationIds = 41;  // ids 0-40; 0 and 7 take the standing set
  static constexpr uint16_t kStandingSetChunk = 767;
  // A player actor's yaw is his facing plus this: the sets' rows are drawn
  // so that the pick of a row centres on the view it shows.
  static constexpr uint16_t kPlayerYawOffset = 0x800;
  // The first chunk of an animation's set; ids out of range take the
  // standing set.
  static uint16_t AnimationSetChunk(int animation_id);
  // Its descriptor in anims.out, or xanims.out for the second side.
  static const ResourceRef* AnimationSetFor(int animation_id, bool second_side);

  using StepFunction = void (FieldActor::*)();
  StepFunction step = nullptr;

  // The next field actor's id: one more per construction, one less per
  // destruction.
  static uint16_t counter;
  // The receiver markers (types 26 to 30), for the match code; a marker's
  // slot is cleared when it is destroyed.
  static FieldActor* receiver_markers[kReceiverMarkerCount];
};

}  // namespace hm
