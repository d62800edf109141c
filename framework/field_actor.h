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
