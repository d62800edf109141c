/*
 * Builds field actors and picks each one's art descriptor from its type. The descriptors are
 * compile-time constants over whole art files. Player sprite sets come from a table of chunk
 * numbers, which is expanded once into a two-sided array that AnimationSetFor indexes.
 * Construction takes an id from the shared counter, registers the actor with the application and,
 * for marker types, records it in receiver_markers; destruction undoes all three.
 */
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

// Every descriptor here names a whole file and one chunk in it.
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

// Animation id -> the first chunk of its sprite set; 0 for the standing set.
constexpr uint16_t kSetChunks[FieldActor::kAnimationIds] = {
    0,   699, 253, 253, 761, 115, 116, 0,   0,   561, 761, 853, 730, 265,
    259, 409, 450, 788, 409, 450, 502, 476, 368, 84,  48,  626, 626, 626,
    0,   149, 150, 207, 206, 0,   0,   934, 322, 543, 552, 165, 159};

constexpr uint16_t SetChunk(int id) {
  // Zero table entries and ids outside the table fall back to kStandingSetChunk (767); id 4, for
  // example, reads 761.
  return id < 0 || id >= FieldActor::kAnimationIds || kSetChunks[id] == 0
             ? FieldActor::kStandingSetChunk
             : kSetChunks[id];
}

struct AnimationRefs {
  ResourceRef sides[2][FieldActor::kAnimationIds];
  // Both sides use the same chunk for each id and differ only in file, so [1][id] is [0][id] read
  // from xanims.out.
  constexpr AnimationRefs() : sides{} {
    for (int id = 0; id < FieldActor::kAnimationIds; ++id) {
      sides[0][id] = Whole(kPlayerArt, SetChunk(id));
      sides[1][id] = Whole(kMirroredArt, SetChunk(id));
    }
  }
};
constexpr AnimationRefs kAnimationRefs;

}  // namespace

uint16_t FieldActor::AnimationSetChunk(int animation_id) { return SetChunk(animation_id); }

const ResourceRef* FieldActor::AnimationSetFor(int animation_id, bool second_side) {
  // An out-of-range id becomes 0, whose table entry is zero, so it also gets the standing set.
  if (animation_id < 0 || animation_id >= kAnimationIds) animation_id = 0;
  return &kAnimationRefs.sides[second_side ? 1 : 0][animation_id];
}

const ResourceRef* FieldActor::ArtForType(int type) {
  if (type == kBall) return &kBallRef;
  if (type == kMirroredPlayer) return &kMirroredRef;
  if (type == 23) return &kShadowRef;
  if (type == 24 || type == 25) return &kCursorRef;
  // Types 26 to 30 take entries 0 to 4 of kMarkerRefs, which are reccurs.out chunks 2, 5, 8, 11
  // and 14.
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
  // Only the ball gets a step function; every other type keeps a null step, so Step does nothing
  // for it.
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
  // Clearing every slot that holds this actor keeps receiver_markers from pointing at a destroyed
  // actor.
  for (FieldActor*& marker : receiver_markers) {
    if (marker == this) marker = nullptr;
  }
}

void FieldActor::Step() {
  if (step != nullptr) (this->*step)();
}

void FieldActor::BallStep() { (void)ApplicationBase::InputRecord(0); }

}  // namespace hm
