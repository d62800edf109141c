#include "framework/field_actor.h"

#include "framework/application.h"

namespace hm {

uint16_t FieldActor::counter = 0;
FieldActor* FieldActor::receiver_markers[kReceiverMarkerCount] = {};

namespace {

constexpr const char* kBallArt = "game/win95/art/ball.out";
constexpr const char* kPlayerArt = "game/win95/art/anims.out";
constexpr const char* kMirroredArt = "game/win95/art/xanims.out";
constexpr const char* kShadowArt = "game/win95/art/ballshad.out";
constexpr const char* kCursorArt = "game/win95/art/pcurs.out";
constexpr const char* kMarkerArt = "game/win95/art/reccurs.out";
constexpr const char* kGoalArt = "game/win95/art/goal.out";

constexpr ResourceRef Whole(const char* file, uint16_t chunk) {
  return ResourceRef{ResourceRef::kWholeFile, chunk, file};
}

constexpr ResourceRef kBallRef = Whole(kBallArt, 0);
constexpr ResourceRef kPlayerRef = Whole(kPlayerArt, 699);
constexpr ResourceRef kMirroredRef = Whole(kMirroredArt, 699);
constexpr ResourceRef kShadowRef = Whole(kShadowArt, 1);
constexpr ResourceRef kCursorRef = Whole(kCursorArt, 1);
constexpr ResourceRef kMarkerRefs[FieldActor::kReceiverMarkerCount] = {
    Whole(kMarkerArt, 2), Whole(kMarkerArt, 5), Whole(kMarkerArt, 8), Whole(kMarkerArt, 11),
    Whole(kMarkerArt, 14)};
constexpr ResourceRef kGoalRef = Whole(kGoalArt, 0);

}  // namespace

const ResourceRef* FieldActor::ArtForType(int type) {
  if (type == kBall) return &kBallRef;
  if (type == kMirroredPlayer) return &kMirroredRef;
  if (type == 23) return &kShadowRef;
  if (type == 24 || type == 25) return &kCursorRef;
  if (type >= kFirstReceiverMarker && type < kFirstReceiverMarker + kReceiverMarkerCount) {
    return &kMarkerRefs[type - kFirstReceiverMarker];
  }
  if (type == 31 || type == 32) return &kGoalRef;
  return &kPlayerRef;
}

FieldActor::FieldActor(float x, float z, uint16_t heading, int type) {
  kind = kKind;
  id = counter++;
  art = ArtForType(type);
  pose.position.Set(x, 0, z);
  pose.SetAngles(0, heading, 0);
  if (type == kBall) {
    step = &FieldActor::BallStep;
  } else {
    event_flags = 1;
  }
  if (type >= kFirstReceiverMarker && type < kFirstReceiverMarker + kReceiverMarkerCount) {
    receiver_markers[type - kFirstReceiverMarker] = this;
  }
  ApplicationBase::AddActor(this);
}

FieldActor::~FieldActor() {
  --counter;
  ApplicationBase::RemoveActor(this);
  for (FieldActor*& marker : receiver_markers) {
    if (marker == this) marker = nullptr;
  }
}

void FieldActor::Step() {
  if (step != nullptr) (this->*step)();
}

void FieldActor::BallStep() { (void)ApplicationBase::InputRecord(0); }

}  // namespace hm
