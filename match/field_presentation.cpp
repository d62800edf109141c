/*
 * Copies the on-field records into the scene actors once a frame and runs the human kick meter.
 * PresentFieldActors first places the ball and its shadow through PresentBall and hides the cursor
 * and marker actors. It then walks player objects 1 to 2*kSidePlayers: cursors and markers are
 * shown again only where the objects' flags call for them, and each player actor gets its set,
 * frame, place and yaw. Record positions are fixed point, 65536 to the yard, and the record's Y is
 * negated into scene depth. The three kick-meter functions share Match().kickMeter: Start arms it,
 * Step runs it a frame at a time, and Stop hides it.
 */
#include "match/field_presentation.h"

#include "field/match_state.h"
#include "field/play_phases.h"
#include "framework/field_actor.h"
#include "match/match_input.h"
#include "match/replay_recorder.h"

namespace hm {

namespace {

// Fixed values are yards times 65536, so a posX of 0x20000 is 2.0 yards.
constexpr float kYardUnits = 65536.0f;
// Added to a spin angle on each moving frame; the uint16_t cast lets the angle wrap.
constexpr uint16_t kSpinPerFrame = 6000;
// Markers stand this many yards up, while cursors and the shadow are placed at height 0.
constexpr float kMarkerHeight = 3.0f;

constexpr ResourceRef kShadowArt{ResourceRef::kWholeFile, 1, "game/win95/art/ballshad.out"};
constexpr ResourceRef kHumanCursorArt{ResourceRef::kWholeFile, 1, "game/win95/art/pcurs.out"};
constexpr ResourceRef kCarrierCursorArt{ResourceRef::kWholeFile, 0, "game/win95/art/pcurs1.out"};
constexpr ResourceRef kMarkerArt[5] = {{ResourceRef::kWholeFile, 2, "game/win95/art/reccurs.out"},
                                       {ResourceRef::kWholeFile, 5, "game/win95/art/reccurs.out"},
                                       {ResourceRef::kWholeFile, 8, "game/win95/art/reccurs.out"},
                                       {ResourceRef::kWholeFile, 11, "game/win95/art/reccurs.out"},
                                       {ResourceRef::kWholeFile, 14, "game/win95/art/reccurs.out"}};

float Yards(Fixed v) { return static_cast<float>(v) / kYardUnits; }

// Scene x is the field X, scene y the height (0 when onGround) and scene z the field Y negated, so
// posY of 10 yards gives z = -10.
void PlaceAt(SceneActor& a, const OnFieldObject& o, bool onGround) {
  a.pose.position.Set(Yards(o.posX), onGround ? 0.0f : Yards(o.posZ), -Yards(o.posY));
}

void PresentBall(SceneActor& ball, SceneActor& shadow) {
  const OnFieldObject& b = Obj(kBallIndex);
  const PlayState& s = Play();
  const bool replay = Match().state.replayActive != 0;
  // During a replay, a ball no higher than kBallNotDrawn + 1 yards is hidden too, and so is its
  // shadow.
  const bool drawn = BallDrawn() && !(replay && Yards(b.posZ) <= kBallNotDrawn + 1.0f);
  if (!drawn) {
    ball.visible = 0;
    shadow.visible = 0;
    return;
  }
  ball.visible = 1;
  PlaceAt(ball, b, false);
  // In a replay the height decides whether the ball is in the air; live play goes by the vertical
  // velocity.
  const bool flying = replay ? b.posZ > 0 : b.velZ != 0;
  // Replay frames leave the ball's angles as they stand, and only live play turns it.
  if (!replay) {
    uint16_t* angles = ball.pose.angles;  // pitch, yaw, roll
    if (b.velZ != 0) {
      // A grounded ball that still has vertical speed tumbles (pitch steps on, roll 0). In the
      // air, pitch follows velZ and roll spins instead.
      if (s.ballGrounded != 0) {
        angles[0] = static_cast<uint16_t>(angles[0] + kSpinPerFrame);
        angles[2] = 0;
      } else {
        // Pitch scales velZ: velZ 0x10000 gives -76800, which is 54272 after the cast.
        angles[0] = static_cast<uint16_t>((static_cast<int64_t>(b.velZ) * -76800) >> 16);
        angles[2] = static_cast<uint16_t>(angles[2] + kSpinPerFrame);
      }
      angles[1] = b.heading;
    } else {
      // At rest: standing on the tee for a kick-off, else lying along the field.
      angles[0] = Match().state.kickoffPending != 0 ? 0x4000 : 0;
      angles[2] = 0;
      angles[1] = 0x4000;
    }
  }
  // A ball that is not flying casts no shadow.
  if (!flying) {
    shadow.visible = 0;
    return;
  }
  shadow.visible = 1;
  shadow.art = &kShadowArt;
  // The shadow's frame advances 0x2000 a frame and wraps after eight frames.
  shadow.animation_frame = static_cast<uint16_t>(shadow.animation_frame + 0x2000);
  PlaceAt(shadow, b, true);
  // The shadow turns with b.facing, while the ball's yaw comes from b.heading.
  shadow.pose.angles[1] = b.facing;
}

}  // namespace

const ResourceRef* AnimationSetFor(int objectIndex) {
  // An index outside the objects falls back to animation id 0 of the first side instead of reading
  // past the array.
  if (objectIndex < 0 || objectIndex >= kObjectCount) return FieldActor::AnimationSetFor(0, false);
  const OnFieldObject& o = Obj(objectIndex);
  return FieldActor::AnimationSetFor(o.animId, o.IsSecondSide());
}

void PresentFieldActors(const FieldActorSet& a) {
  const MatchState& m = Match().state;
  const PlayState& s = Play();
  PresentBall(*a[kBallActor], *a[kShadowActor]);
  // Actors 24 to 30 (both cursors and the five markers) start each frame hidden, so only those
  // shown below appear.
  for (int i = kHumanCursorActor; i < kFirstMarkerActor + 5; ++i) a[static_cast<size_t>(i)]->visible = 0;

  // Cursors and markers appear only in live play while no referee signal is on screen.
  const bool marks = m.replayActive == 0 && m.refereeSignalShown == 0;
  // Markers also need the possessing side's bit set in humanSides and a ball that is not dead.
  const bool humanBall = (s.humanSides >> (m.possessionSide & 1) & 1) != 0 && (s.ballFlags & kBallDead) == 0;
  for (int i = 1; i <= 2 * kSidePlayers; ++i) {
    OnFieldObject& o = Obj(i);
    if (marks) {
      // Receiver numbers 1-5 pick marker actors 26-30 and marker art entries 0-4.
      const int r = RoleReceiverNumber(o.roleCode);
      if (humanBall && r >= 1 && r <= 5) {
        SceneActor& marker = *a[static_cast<size_t>(kFirstMarkerActor + r - 1)];
        marker.art = &kMarkerArt[r - 1];
        marker.visible = 1;
        marker.pose.position.Set(Yards(o.posX), kMarkerHeight, -Yards(o.posY));
        // The highlighted receiver's marker blinks between two frames.
        marker.animation_frame = (o.sideFlags & kSideHighlighted) != 0
                                     ? static_cast<uint16_t>(marker.animation_frame + 0x8000)
                                     : 0xC000;
      }
      // Each flagged object moves the one cursor to itself, so if several carry the flag, the
      // highest index wins.
      auto cursor = [&](int id, const ResourceRef* art) {
        SceneActor& c = *a[static_cast<size_t>(id)];
        c.art = art;
        c.visible = 1;
        PlaceAt(c, o, true);
      };
      if ((o.sideFlags & kSideHuman) != 0) cursor(kHumanCursorActor, &kHumanCursorArt);
      if ((o.sideFlags & kSideCarrier) != 0) cursor(kCarrierCursorActor, &kCarrierCursorArt);
    }
    SceneActor& p = *a[static_cast<size_t>(i)];
    // A replay brings its own sets; a live frame takes them from the
    // animation ids.
    if (m.replayActive == 0) o.animSet = AnimationSetFor(i);
    // A null set leaves the actor with its previous art.
    if (o.animSet != nullptr) p.art = static_cast<const ResourceRef*>(o.animSet);
    p.animation_frame = static_cast<uint16_t>(o.animFrame);
    p.visible = 1;
    PlaceAt(p, o, false);
    p.pose.angles[1] = static_cast<uint16_t>(o.facing + FieldActor::kPlayerYawOffset);
  }
}

// The posts stand at x = -61 and +61 yards, and the far one is given yaw 0x8000.
void PlaceGoalPosts(const FieldActorSet& a) {
  SceneActor& near = *a[kNearPostActor];
  SceneActor& far = *a[kFarPostActor];
  near.visible = far.visible = 1;
  near.pose.position.Set(-61.0f, 0, 0);
  near.pose.SetAngles(0, 0, 0);
  far.pose.position.Set(61.0f, 0, 0);
  far.pose.SetAngles(0, 0x8000, 0);
}

// Resets aim, power and the run and lock flags; shown is left until the first button press sets
// it.
void StartKickMeter() {
  KickMeterValues& k = Match().kickMeter;
  k.aim = 0;
  k.power = 0;
  k.active = 1;
  k.running = 0;
  k.risingDone = 0;
  k.locked = 0;
}

void StepKickMeter(const ControllerState& c) {
  KickMeterValues& k = Match().kickMeter;
  // Until the first press starts the run, nothing else moves.
  const bool button = (c.pressed & pad::kFirstButton) != 0;
  if (k.running == 0) {
    if (button) {
      k.running = 1;
      k.shown = 1;
    }
    return;
  }
  // Power runs negative: it falls by 8 to -160 (20 frames), then climbs by 8 back to 0 (20 more).
  // A press once power is below -8 locks aim and power, and only the first lock counts.
  if (k.locked == 0 && button && k.power < -8) {
    k.locked = 1;
    k.lockedAim = k.aim;
    k.lockedPower = k.power;
  }
  // The bounds are checked before each step, so alternating right (+8) and left (-5) presses can
  // end a few units past ±40.
  if ((c.buttons & pad::kRight) != 0 && k.aim < 40) k.aim = static_cast<int16_t>(k.aim + 8);
  if ((c.buttons & pad::kLeft) != 0 && k.aim > -40) k.aim = static_cast<int16_t>(k.aim - 5);
  if (k.risingDone == 0) {
    if (k.power > -160) k.power = static_cast<int16_t>(k.power - 8);
    if (k.power <= -160) k.risingDone = 1;
    return;
  }
  if (k.power < 0) k.power = static_cast<int16_t>(k.power + 8);
  if (k.power >= 0) {
    // Never locked: the kick takes the meter as it ends.
    if (k.locked == 0) {
      k.lockedAim = k.aim;
      k.lockedPower = k.power;
    }
    k.running = 0;
    k.active = 0;
  }
}

// Only hides the meter; aim, power and the locked values stay for the kick to read.
void StopKickMeter() {
  KickMeterValues& k = Match().kickMeter;
  k.shown = 0;
  k.active = 0;
}

}  // namespace hm
