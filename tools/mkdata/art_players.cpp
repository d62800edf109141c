/*
 * Builds the player sprites from code alone: each set's maker turns its pose count into a list of
 * poses, `Figure` turns a pose into ellipsoids and boxes measured in yards, and `Draw` ray-casts
 * those solids from one row's camera direction into a cropped bitmap of palette entries with the
 * feet at the hot spot. `MakePlayerSprites` walks the makers in their listed order. It draws each
 * distinct pose and view once and reuses a drawn bitmap, flipped, for its mirror view.
 * `ChunkPacker` gives each new bitmap a free chunk below its set's own chunk. `SecondKit`
 * recolours a copy of the result, and `WritePlayerSprites` writes the bitmaps and then the sets.
 */
#include "tools/mkdata/art_players.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "framework/resource_types.h"

namespace hm::player_art {

namespace {

constexpr double kPi = std::numbers::pi;
double Rad(double degrees) { return degrees * kPi / 180.0; }

// --- the pose -------------------------------------------------------------

// The figure's local frame: x to its left, y up, z ahead; lengths in yards,
// angles in degrees. "R" and "L" fields are the right and left limbs.
enum Field {
  kLift,       // the whole figure raised off the ground (a jump)
  kDrop,       // the hips lowered (a crouch); the lowest point stays on the ground
  kShift,      // the hips moved ahead
  kPitch,      // the whole body turned forward about the hips (a fall)
  kLean,       // the trunk bent forward
  kTwist,      // the trunk turned toward the left
  kHead,       // the head bent down
  kHipR, kHipL,        // thigh raised forward
  kHipOutR, kHipOutL,  // thigh spread out to its side
  kKneeR, kKneeL,      // knee bent
  kArmR, kArmL,        // arm raised forward
  kArmOutR, kArmOutL,  // arm raised out to its side
  kElbowR, kElbowL,    // elbow bent
  // The number of fields, and the size of `Pose::v`. From `kHipR` on, the fields come in pairs
  // with the right one first and the left one next, which `Mirrored` and `Both` depend on.
  kFields
};

// Where the ball is.
enum Ball : uint8_t { kNoBall, kBallRight, kBallLeft, kBallChest, kBallHands };

// All fields start at zero: the body upright with every limb hanging straight down, at ground
// height, with no ball.
struct Pose {
  std::array<double, kFields> v{};
  Ball ball = kNoBall;
};

// The same pose with left and right changed over.
Pose Mirrored(const Pose& p) {
  Pose m = p;
  // Swaps each right field with the left one after it. The sideways spreads are swapped and not
  // negated, because `Figure` already multiplies them by the side's sign. Of the whole-body fields
  // before `kHipR`, only the twist changes sign.
  for (int f = kHipR; f < kFields; f += 2) std::swap(m.v[size_t(f)], m.v[size_t(f + 1)]);
  m.v[kTwist] = -p.v[kTwist];
  if (p.ball == kBallRight) m.ball = kBallLeft;
  if (p.ball == kBallLeft) m.ball = kBallRight;
  return m;
}

// Blends every field linearly. The ball cannot be blended, so it is `a`'s below the midpoint and
// `b`'s from t = 0.5 on; a key made with `Mix(x, y, 0.5)` therefore already carries `y`'s ball.
Pose Mix(const Pose& a, const Pose& b, double t) {
  Pose p = t < 0.5 ? a : b;
  for (size_t i = 0; i < kFields; ++i) p.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
  return p;
}

// A pose from a list of (field, value) over the standing pose.
Pose Standing() {
  // The standing pose is slightly bent at the trunk, hips, knees and elbows, with the arms a
  // little forward and out.
  Pose p;
  p.v[kLean] = 4;
  p.v[kHipR] = p.v[kHipL] = 4;
  p.v[kKneeR] = p.v[kKneeL] = 8;
  p.v[kArmR] = p.v[kArmL] = 8;
  p.v[kArmOutR] = p.v[kArmOutL] = 14;
  p.v[kElbowR] = p.v[kElbowL] = 22;
  return p;
}

struct Setting {
  Field field;
  double value;
};
// Applies the settings in order, so a later setting of the same field wins. It always replaces the
// ball, so a caller that builds on a pose holding the ball must pass the ball again.
Pose With(Pose p, std::initializer_list<Setting> settings, Ball ball = kNoBall) {
  for (const Setting& s : settings) p.v[s.field] = s.value;
  p.ball = ball;
  return p;
}
// Meant only for a right field: it sets that field and the left one stored after it.
Pose Both(Pose p, Field right, double value) {
  p.v[right] = p.v[size_t(right) + 1] = value;
  return p;
}

// The frames of a set that does not loop: keyframes spread evenly from the
// first frame to the last.
std::vector<Pose> Through(int frames, const std::vector<Pose>& keys) {
  std::vector<Pose> out;
  for (int f = 0; f < frames; ++f) {
    // Maps frame f onto the key list. For example, 8 frames over 5 keys gives t = f * 4 / 7: frame
    // 3 lands at t ≈ 1.71 (keys 1 and 2, at 0.71), and frame 7 at t = 4, the last key. A single
    // frame takes the first key. At least one key is needed.
    const double t = frames > 1 ? double(f) * double(keys.size() - 1) / (frames - 1) : 0.0;
    const size_t k = std::min(size_t(t), keys.size() - 1);
    // A key listed twice holds that pose for a stretch of frames, because `Mix` of two equal poses
    // returns that pose exactly.
    out.push_back(k + 1 < keys.size() ? Mix(keys[k], keys[k + 1], t - double(k)) : keys[k]);
  }
  return out;
}

// A looping stride of `frames` frames: the left limbs take the right ones'
// values half a cycle later, so that each frame is the mirror of the one
// half a cycle away.
std::vector<Pose> Stride(int frames, const Pose& base, double hip, double hip_swing, double knee,
                         double knee_swing, double arm, double arm_swing, double bob) {
  std::vector<double> c(static_cast<size_t>(frames)), s(static_cast<size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    // `c` drives the hips, arms and bob. `s` is the sine clipped at zero, so a knee bends only
    // during its own half of the cycle and stays at `knee` for the other half.
    c[size_t(f)] = std::cos(2 * kPi * f / frames);
    s[size_t(f)] = std::max(0.0, std::sin(2 * kPi * f / frames));
  }
  std::vector<Pose> out;
  for (int f = 0; f < frames; ++f) {
    // `l` is the frame half a cycle on. With 8 frames, frame 0 pairs with frame 4, where cos = -1,
    // so one hip is forward at `hip + hip_swing` while the other is back at `hip - hip_swing` (56
    // and -12 degrees for `Run`).
    const size_t r = size_t(f), l = size_t((f + frames / 2) % frames);
    Pose p = base;
    p.v[kHipR] = hip + hip_swing * c[r];
    p.v[kHipL] = hip + hip_swing * c[l];
    p.v[kKneeR] = knee + knee_swing * s[r];
    p.v[kKneeL] = knee + knee_swing * s[l];
    // Each arm swings against its own leg, hence the minus sign.
    p.v[kArmR] = arm - arm_swing * c[r];
    p.v[kArmL] = arm - arm_swing * c[l];
    // Indexing by `f % (frames / 2)` makes the bob peak twice a cycle, once on each stride: with 8
    // frames it is `bob` at frames 0 and 4 and 0 at frames 2 and 6. `frames` must be at least 2.
    p.v[kLift] = bob * std::fabs(c[size_t(f % (frames / 2))]);
    out.push_back(p);
  }
  return out;
}

std::vector<Pose> MirroredAll(const std::vector<Pose>& poses) {
  std::vector<Pose> out;
  for (const Pose& p : poses) out.push_back(Mirrored(p));
  return out;
}

// --- the poses of every set ---------------------------------------------

Pose LyingFront() {
  // Pitched a full 90 degrees forward, face down. `kDrop` and `kShift` only place the hips:
  // `Figure` grounds the lowest solid afterwards anyway.
  return With(Standing(), {{kPitch, 90}, {kDrop, 0.88}, {kShift, 0.55}, {kLean, 0}, {kHead, -30},
                           {kArmR, 165}, {kArmL, 165}, {kArmOutR, 20}, {kArmOutL, 20},
                           {kElbowR, 15}, {kElbowL, 15}, {kKneeR, 10}, {kKneeL, 25}});
}
Pose LyingBack() {
  return With(Standing(), {{kPitch, -90}, {kDrop, 0.88}, {kShift, -0.55}, {kLean, 0},
                           {kHead, 20}, {kArmR, 20}, {kArmL, 20}, {kArmOutR, 50},
                           {kArmOutL, 50}, {kElbowR, 20}, {kElbowL, 20}, {kHipR, 15},
                           {kHipL, 15}, {kKneeR, 30}, {kKneeL, 30}});
}
Pose Crouch(double drop, double lean) {
  Pose p = Standing();
  p.v[kDrop] = drop;
  p.v[kLean] = lean;
  // Hips and knees bent as far as the drop needs.
  const double knee = std::min(110.0, drop * 260);
  p.v[kKneeR] = p.v[kKneeL] = knee;
  p.v[kHipR] = p.v[kHipL] = knee * 0.55 + lean * 0.4;
  return p;
}
Pose SnapperStance() {
  // Both arms go forward and straight, with the ball held between the hands below them.
  Pose p = Crouch(0.42, 62);
  p = Both(p, kArmR, 62);
  p = Both(p, kArmOutR, 6);
  p = Both(p, kElbowR, 0);
  p.v[kHead] = -30;
  p.ball = kBallHands;
  return p;
}
// Both arms 40 degrees forward with the elbows bent 95 degrees, and the ball at the chest.
Pose ChestBall() { return With(Both(Both(Standing(), kArmR, 40), kElbowR, 95), {}, kBallChest); }

using Frames = std::vector<Pose>;

// A forward-leaning stride: hips 22 ± 34 degrees, knees 20 plus up to 70, arms 10 ∓ 38 degrees,
// and a bob of 0.05 yards.
Frames Run(int n) { return Stride(n, With(Standing(), {{kLean, 16}, {kElbowR, 85}, {kElbowL, 85}, {kArmOutR, 10}, {kArmOutL, 10}}), 22, 34, 20, 70, 10, 38, 0.05); }
Frames Backpedal(int n) {
  Pose base = Crouch(0.16, 18);
  base = Both(base, kElbowR, 70);
  return Stride(n, base, 36, 16, 45, 30, 25, 14, 0.02);
}
Frames Block(int n) {
  Pose base = Crouch(0.2, 34);
  base = Both(Both(Both(base, kArmR, 78), kElbowR, 35), kArmOutR, 10);
  return Stride(n, base, 40, 12, 40, 30, 78, 6, 0.02);
}
// A turn toward the figure's left: a side step with the trunk turned.
Frames TurnLeft(int n) {
  const Pose a = With(Standing(), {{kTwist, 12}, {kLean, 10}, {kHipOutL, 4}, {kHipOutR, 4}});
  const Pose b = With(a, {{kTwist, 28}, {kHipOutL, 22}, {kHipL, 25}, {kKneeL, 40}, {kArmOutL, 30}});
  const Pose c = With(a, {{kTwist, 20}, {kHipOutR, 14}, {kHipR, 20}, {kKneeR, 35}, {kArmOutR, 26}});
  // Two halves, a→b→a stepping with the left leg and a→c→a with the right. Each half drops its
  // closing `a`, so the loop does not show `a` twice in a row. With n = 8, each half takes
  // `Through(5)` minus one, giving 4 + 4 frames. With n = 5, it gives 2 + 3 frames.
  Frames out = Through(n / 2 + 1, {a, b, a});
  out.pop_back();
  Frames back = Through(n - int(out.size()) + 1, {a, c, a});
  back.pop_back();
  out.insert(out.end(), back.begin(), back.end());
  return out;
}
Frames Throw(int n) {
  const Pose set = With(ChestBall(), {{kLean, 8}, {kHipL, 10}}, kBallChest);
  const Pose cock = With(Standing(), {{kTwist, -40}, {kLean, 2}, {kArmR, 30}, {kArmOutR, 95},
                                      {kElbowR, 100}, {kArmL, 70}, {kElbowL, 30}, {kHipL, 25},
                                      {kKneeL, 25}}, kBallRight);
  const Pose release = With(Standing(), {{kTwist, 20}, {kLean, 18}, {kArmR, 150}, {kArmOutR, 20},
                                         {kElbowR, 25}, {kArmL, 20}, {kElbowL, 70}, {kHipL, 30},
                                         {kKneeL, 20}}, kBallRight);
  const Pose follow = With(Standing(), {{kTwist, 30}, {kLean, 28}, {kArmR, 45}, {kArmOutR, -10},
                                        {kElbowR, 30}, {kArmL, 10}, {kElbowL, 60}, {kHipL, 30},
                                        {kKneeL, 25}, {kHipR, -10}, {kKneeR, 30}});
  // The cocked pose and the follow-through are listed twice so they hold for longer. `follow` has
  // no ball, so the ball leaves the hand halfway from `release` to `follow`.
  Frames out = Through(n, {set, cock, cock, release, follow, follow});
  return out;
}
Frames Watch() { return {With(Standing(), {{kHead, -28}, {kArmR, 30}, {kArmL, 30}, {kElbowR, 60}, {kElbowL, 60}})}; }
Frames FallForward(int n) {
  const Pose a = With(Standing(), {{kLean, 25}, {kArmR, 60}, {kArmL, 60}});
  const Pose b = With(Standing(), {{kPitch, 40}, {kDrop, 0.2}, {kShift, 0.3}, {kLean, 20},
                                   {kArmR, 110}, {kArmL, 110}, {kElbowR, 30}, {kElbowL, 30},
                                   {kKneeR, 30}, {kKneeL, 30}});
  const Pose c = With(b, {{kPitch, 70}, {kDrop, 0.6}, {kShift, 0.5}, {kLean, 10}, {kArmR, 150},
                          {kArmL, 150}});
  // Ends on the lying pose twice. With 8 frames, frames 6 and 7 are exactly `LyingFront()`, so
  // their views match the key of the one-frame lying set listed earlier and reuse its bitmaps.
  return Through(n, {a, b, c, LyingFront(), LyingFront()});
}
Frames FallBackward(int n) {
  const Pose a = With(Standing(), {{kLean, -10}, {kArmR, 50}, {kArmL, 50}, {kArmOutR, 40},
                                   {kArmOutL, 40}});
  const Pose b = With(Standing(), {{kPitch, -30}, {kDrop, 0.35}, {kShift, -0.2}, {kHipR, 40},
                                   {kHipL, 40}, {kKneeR, 60}, {kKneeL, 60}, {kArmR, 70},
                                   {kArmL, 70}, {kArmOutR, 50}, {kArmOutL, 50}});
  const Pose c = With(b, {{kPitch, -70}, {kDrop, 0.7}, {kShift, -0.45}, {kHipR, 30}, {kHipL, 30},
                          {kKneeR, 40}, {kKneeL, 40}});
  return Through(n, {a, b, c, LyingBack(), LyingBack()});
}
Frames Dive(int n, Ball ball) {
  // `ball` is passed to every key, so the dive either carries the ball throughout or has none at
  // all (the tackling dive).
  const Pose crouch = With(Crouch(0.25, 40), {{kArmR, 60}, {kArmL, 60}}, ball);
  const Pose flight = With(Standing(), {{kPitch, 70}, {kLift, 0.45}, {kShift, 0.8}, {kLean, 5},
                                        {kArmR, 170}, {kArmL, 170}, {kArmOutR, 12},
                                        {kArmOutL, 12}, {kElbowR, 10}, {kElbowL, 10},
                                        {kHipR, -15}, {kHipL, -15}, {kKneeR, 25}, {kKneeL, 25}},
                           ball);
  // `Figure` grounds only the height, so a shift of 1.4 yards leaves the landed figure well ahead
  // of the hot spot it started from.
  Pose landed = With(LyingFront(), {{kShift, 1.4}}, ball);
  if (ball == kBallChest) landed = With(landed, {{kArmR, 60}, {kArmL, 60}, {kElbowR, 110}, {kElbowL, 110}}, ball);
  Pose flight_ball = flight;
  // With the ball at the chest, the arms fold in during flight and on landing instead of
  // stretching out ahead.
  if (ball == kBallChest) flight_ball = With(flight, {{kArmR, 60}, {kArmL, 60}, {kElbowR, 110}, {kElbowL, 110}}, ball);
  return Through(n, {crouch, flight_ball, landed, landed});
}
Frames GetUpFront(int n) {
  const Pose push = With(LyingFront(), {{kPitch, 70}, {kDrop, 0.7}, {kArmR, 80}, {kArmL, 80},
                                        {kElbowR, 10}, {kElbowL, 10}, {kHipR, 40}, {kHipL, 40},
                                        {kKneeR, 80}, {kKneeL, 80}, {kShift, 0.4}});
  const Pose knees = With(Crouch(0.45, 50), {{kShift, 0.2}, {kArmR, 40}, {kArmL, 40}});
  const Pose rising = Crouch(0.18, 20);
  // Rises from face down through a push-up, a kneeling crouch and a shallow crouch to standing. It
  // starts on the same pose as the lying set.
  return Through(n, {LyingFront(), push, knees, rising, Standing()});
}
Frames GetUpBack(int n) {
  const Pose sit = With(Standing(), {{kPitch, -35}, {kDrop, 0.78}, {kShift, -0.3}, {kLean, 40},
                                     {kHipR, 90}, {kHipL, 90}, {kKneeR, 70}, {kKneeL, 70},
                                     {kArmR, -20}, {kArmL, -20}, {kArmOutR, 30}, {kArmOutL, 30}});
  const Pose knees = With(Crouch(0.5, 55), {{kShift, -0.1}, {kArmR, 50}, {kArmL, 50}});
  // The mirror of `GetUpFront`, from lying on the back, through sitting up, to standing.
  return Through(n, {LyingBack(), sit, knees, Crouch(0.2, 20), Standing()});
}
Frames Jump(int n) {
  const Pose load = With(Crouch(0.25, 20), {{kArmR, -20}, {kArmL, -20}});
  // `kLift` is added after `Figure` has put the lowest solid on the ground, so these keys raise
  // the whole figure 0.55 and 0.7 yards off it.
  const Pose up = With(Standing(), {{kLift, 0.55}, {kArmR, 170}, {kArmL, 170}, {kArmOutR, 15},
                                    {kArmOutL, 15}, {kElbowR, 15}, {kElbowL, 15}, {kKneeR, 25},
                                    {kKneeL, 25}, {kHead, -25}});
  const Pose top = With(up, {{kLift, 0.7}, {kKneeR, 40}, {kKneeL, 40}});
  return Through(n, {load, up, top, up, load, Crouch(0.1, 8)});
}
Frames CoverUp(int n) {
  const Pose tuck = With(Crouch(0.32, 48), {{kArmR, 35}, {kArmL, 35}, {kElbowR, 125},
                                           {kElbowL, 125}, {kArmOutR, -4}, {kArmOutL, -4},
                                           {kHead, 20}}, kBallChest);
  // The in-between key is a halfway blend, so the tuck comes on over the first two of the three
  // steps.
  return Through(n, {ChestBall(), Mix(ChestBall(), tuck, 0.5), tuck, tuck});
}
Frames Catch(int n) {
  const Pose reach = With(Standing(), {{kLean, 6}, {kHead, -15}, {kArmR, 115}, {kArmL, 115},
                                       {kArmOutR, 6}, {kArmOutL, 6}, {kElbowR, 30}, {kElbowL, 30}});
  const Pose caught = With(ChestBall(), {{kLean, 10}}, kBallChest);
  return Through(n, {Standing(), reach, reach, caught, caught});
}
// A pitch toward the figure's left: the ball swung across from the chest.
Frames PitchLeft(int n) {
  const Pose wind = With(ChestBall(), {{kTwist, -20}}, kBallChest);
  const Pose swing = With(Standing(), {{kTwist, 35}, {kLean, 10}, {kArmR, 60}, {kArmL, 45},
                                       {kArmOutL, 45}, {kArmOutR, -15}, {kElbowR, 20},
                                       {kElbowL, 10}, {kHipOutL, 12}});
  // `swing` has no ball, so the ball disappears from the halfway key on.
  return Through(n, {wind, Mix(wind, swing, 0.5), swing, swing});
}
// A lateral toward the figure's left: the ball tossed out and back.
Frames LateralLeft(int n) {
  const Pose wind = With(Standing(), {{kTwist, -15}, {kArmR, 30}, {kElbowR, 90}}, kBallRight);
  const Pose toss = With(Standing(), {{kTwist, 55}, {kLean, 8}, {kArmR, 70}, {kArmOutR, -30},
                                      {kElbowR, 10}, {kArmOutL, 35}, {kHipOutL, 16}, {kHipL, 15}});
  // As in `PitchLeft`, the ball is gone from the halfway key on, because `toss` has no ball.
  return Through(n, {wind, Mix(wind, toss, 0.5), toss, toss});
}
Frames Kick(int n) {
  const Pose approach = With(Standing(), {{kLean, 10}, {kHipL, 30}, {kKneeL, 20}, {kHipR, -20},
                                          {kKneeR, 40}, {kArmOutR, 30}, {kArmOutL, 30}});
  // A negative hip angle swings the thigh behind the body, drawing the kicking leg back before the
  // strike.
  const Pose back = With(Standing(), {{kLean, 5}, {kHipR, -45}, {kKneeR, 95}, {kArmOutR, 55},
                                      {kArmOutL, 55}, {kArmL, 30}, {kTwist, 10}});
  const Pose strike = With(Standing(), {{kLean, -5}, {kHipR, 45}, {kKneeR, 20}, {kArmOutR, 50},
                                        {kArmOutL, 50}});
  const Pose follow = With(Standing(), {{kLean, -12}, {kHipR, 100}, {kKneeR, 5}, {kArmOutR, 45},
                                        {kArmOutL, 45}, {kArmR, 30}, {kLift, 0.05}});
  return Through(n, {approach, back, strike, follow, follow, Standing()});
}
Frames Punt(int n) {
  const Pose hold = With(Standing(), {{kLean, 12}, {kArmR, 70}, {kArmL, 70}, {kElbowR, 20},
                                      {kElbowL, 20}}, kBallHands);
  const Pose step = With(hold, {{kHipL, 30}, {kKneeL, 20}, {kHipR, -25}, {kKneeR, 50}}, kBallHands);
  // `drop` and the poses after it have no ball: the ball is let go between `step` and `drop`.
  const Pose drop = With(Standing(), {{kLean, 5}, {kHipR, -20}, {kKneeR, 70}, {kArmR, 50},
                                      {kArmL, 50}, {kArmOutR, 35}, {kArmOutL, 35}});
  const Pose strike = With(Standing(), {{kLean, -10}, {kHipR, 85}, {kKneeR, 5}, {kArmOutR, 55},
                                        {kArmOutL, 55}, {kLift, 0.06}});
  const Pose follow = With(strike, {{kHipR, 110}, {kLean, -15}, {kLift, 0.1}});
  return Through(n, {hold, step, drop, strike, follow, Standing()});
}
Frames Snap(int n) {
  // The ball is passed back down between the legs, with the arms swung behind and straight.
  const Pose through = With(Crouch(0.4, 70), {{kArmR, -15}, {kArmL, -15}, {kElbowR, 0},
                                              {kElbowL, 0}, {kHead, -35}}, kBallHands);
  const Pose up = With(Crouch(0.25, 40), {{kArmR, 10}, {kArmL, 10}});
  return Through(n, {SnapperStance(), through, up, Crouch(0.2, 30), Crouch(0.2, 30)});
}
// A three-point stance: the right hand down.
Frames StanceA() {
  // Overrides the crouch per side: the right leg is back with its knee deeper, and the right arm
  // is straight and nearly vertical down to the ground.
  Pose p = Crouch(0.36, 58);
  p.v[kHipR] = 45;
  p.v[kKneeR] = 95;
  p.v[kHipL] = 75;
  p.v[kArmR] = 55;
  p.v[kElbowR] = 0;
  p.v[kArmOutR] = 4;
  p.v[kArmL] = 20;
  p.v[kElbowL] = 75;
  p.v[kHead] = -40;
  return {p};
}
// A two-point stance: upright, the right foot back, hands near the knees.
Frames StanceB() {
  Pose p = Crouch(0.14, 26);
  p.v[kHipR] = 15;
  p.v[kHipL] = 42;
  p.v[kArmR] = 28;
  p.v[kArmL] = 34;
  p.v[kElbowR] = p.v[kElbowL] = 45;
  p.v[kHead] = -15;
  return {p};
}

// Pairs a set's description with the function that makes its poses. `MakePlayerSprites` calls that
// function with the set's pose count and rejects any other number of results.
struct SetMaker {
  PlayerSet set;
  std::function<Frames(int)> poses;
};

const std::vector<SetMaker>& SetMakers() {
  // The order matters. Bitmaps are drawn and given chunks in this order, so the first set to use a
  // view owns its bitmap and its chunk. Each negative/positive pair built with `MirroredAll`
  // mostly reuses its partner's bitmaps, flipped.
  static const std::vector<SetMaker> makers = {
      {{"cover up the ball", 48, 4}, [](int n) { return CoverUp(n); }},
      {{"jump", 84, 8}, [](int n) { return Jump(n); }},
      {{"turn, negative angle", 115, 4}, [](int n) { return MirroredAll(TurnLeft(n)); }},
      {{"turn, positive angle", 116, 4}, [](int n) { return TurnLeft(n); }},
      {{"pitch, positive side", 149, 4}, [](int n) { return PitchLeft(n); }},
      {{"pitch, negative side", 150, 4}, [](int n) { return MirroredAll(PitchLeft(n)); }},
      {{"pre-snap stance B", 159, 1}, [](int) { return StanceB(); }},
      {{"pre-snap stance A", 165, 1}, [](int) { return StanceA(); }},
      {{"lateral, negative side", 206, 4}, [](int n) { return MirroredAll(LateralLeft(n)); }},
      {{"lateral, positive side", 207, 4}, [](int n) { return LateralLeft(n); }},
      {{"backpedal", 253, 8}, [](int n) { return Backpedal(n); }},
      {{"lie after a backward fall", 259, 1}, [](int) { return Frames{LyingBack()}; }},
      {{"lie after a forward fall", 265, 1}, [](int) { return Frames{LyingFront()}; }},
      {{"punt", 322, 8}, [](int n) { return Punt(n); }},
      {{"dive", 368, 8}, [](int n) { return Dive(n, kBallChest); }},
      {{"fall forward", 409, 8}, [](int n) { return FallForward(n); }},
      {{"fall backward", 450, 8}, [](int n) { return FallBackward(n); }},
      {{"get up from the back", 476, 8}, [](int n) { return GetUpBack(n); }},
      {{"get up from the front", 502, 8}, [](int n) { return GetUpFront(n); }},
      {{"snap", 543, 8}, [](int n) { return Snap(n); }},
      {{"snapper's stance over the ball", 552, 1}, [](int) { return Frames{SnapperStance()}; }},
      {{"stand holding the ball", 561, 1}, [](int) { return Frames{ChestBall()}; }},
      {{"catch", 626, 8}, [](int n) { return Catch(n); }},
      {{"run", 699, 8}, [](int n) { return Run(n); }},
      {{"watch the ball", 730, 1}, [](int) { return Watch(); }},
      {{"block", 761, 8}, [](int n) { return Block(n); }},
      {{"stand", 767, 1}, [](int) { return Frames{Standing()}; }},
      {{"tackling dive", 788, 8}, [](int n) { return Dive(n, kNoBall); }},
      {{"throw", 853, 8}, [](int n) { return Throw(n); }},
      {{"kick", 934, 8}, [](int n) { return Kick(n); }},
  };
  return makers;
}

// --- the figure -----------------------------------------------------------

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Scales to length 1. It is used on the surface normals and on the camera's right vector.
Vec Unit(Vec a) { return a * (1.0 / std::sqrt(Dot(a, a))); }

// A rigid frame: three axes (columns) and an origin.
struct Frame {
  // The axes stay unit length and perpendicular to each other: each turn below is a rotation, and
  // `Hit` relies on this when it projects onto them.
  Vec ax{1, 0, 0}, ay{0, 1, 0}, az{0, 0, 1}, o{};

  // `Dir` maps a vector from this frame to the parent. `Point` adds the origin. `Moved` shifts the
  // origin along this frame's own axes and keeps the orientation.
  Vec Dir(Vec v) const { return ax * v.x + ay * v.y + az * v.z; }
  Vec Point(Vec v) const { return o + Dir(v); }
  Frame Moved(Vec v) const {
    Frame f = *this;
    f.o = Point(v);
    return f;
  }
  // Turned about its own x, y or z axis by a degrees.
  Frame TurnedX(double a) const { return Turned(&Frame::ay, &Frame::az, a); }
  // A positive angle turns the first axis named toward the second. `TurnedX(90)` makes the new
  // `ay` the old `az` and the new `az` the old `-ay`, so positive pitch tips the body forward and
  // positive twist turns z toward x, the figure's left.
  Frame TurnedY(double a) const { return Turned(&Frame::az, &Frame::ax, a); }
  Frame TurnedZ(double a) const { return Turned(&Frame::ax, &Frame::ay, a); }

 private:
  // Axis `from` turned toward axis `to`.
  Frame Turned(Vec Frame::*from, Vec Frame::*to, double a) const {
    // Each axis is rebuilt from the other's old value, read through `this`, so the first
    // assignment does not feed into the second.
    const double c = std::cos(Rad(a)), s = std::sin(Rad(a));
    Frame f = *this;
    f.*from = this->*from * c + this->*to * s;
    f.*to = this->*to * c - this->*from * s;
    return f;
  }
};

// The palette ramp a solid is drawn in, and how bright its lit side gets.
enum Material { kJersey, kTrim, kHelmet, kSkin, kMask, kShoe, kSock, kLeather, kMaterials };
// A shade is palette entry `first + level`. For the jersey, full light gives 0.78 * 15 ≈ 11.7,
// rounded to level 12 and entry 60. The least light `Draw` gives, 0.3, places it at 0.10 + 0.68 *
// 0.3 = 0.304, so level 5 and entry 53.
struct Ramp {
  uint8_t first, count;
  double low, high;  // the ramp's place for no light and for full light
};
constexpr Ramp kRamps[kMaterials] = {
    {48, 16, 0.10, 0.78},   // jersey
    {64, 16, 0.10, 0.78},   // pants and stripes
    {80, 16, 0.12, 0.92},   // helmet, with a shine
    {192, 8, 0.05, 0.80},   // skin
    {176, 16, 0.25, 0.85},  // face mask
    {176, 16, 0.00, 0.20},  // shoes, darker than any of the mask's greys
    {48, 16, 0.25, 0.85},   // socks, in the jersey's colour
    {200, 8, 0.10, 0.85},   // the ball
};

// `frame` places the solid and `radii` sizes it along the frame's axes. `box` chooses between a
// box and an ellipsoid, both in `Hit` and in `Figure`'s grounding.
struct Solid {
  Frame frame;     // centre and axes
  Vec radii;       // half sizes along the axes
  bool box = false;
  Material material = kJersey;
};

// Thigh and shin lengths, and the hips' height when standing straight.
constexpr double kThigh = 0.50;
constexpr double kShin = 0.47;
constexpr double kAnkle = 0.07;
// 0.50 + 0.47 + 0.07 = 1.04 yards, the hips' height before the figure is grounded.
constexpr double kHipHeight = kThigh + kShin + kAnkle;

void AddEllipsoid(std::vector<Solid>& out, const Frame& f, Vec centre, Vec radii, Material m) {
  out.push_back({f.Moved(centre), radii, false, m});
}
void AddBox(std::vector<Solid>& out, const Frame& f, Vec centre, Vec half, Material m) {
  out.push_back({f.Moved(centre), half, true, m});
}

std::vector<Solid> Figure(const Pose& p) {
  std::vector<Solid> s;
  const auto& v = p.v;
  // The hips: raised, lowered, moved ahead, and the body turned forward
  // about them.
  Frame hips;
  // `kLift` is left out here and added after grounding.
  hips.o = {0, kHipHeight - v[kDrop], v[kShift]};
  // Every other solid hangs off this frame, so the pitch tips the whole figure about the hips.
  hips = hips.TurnedX(v[kPitch]);
  AddEllipsoid(s, hips, {0, 0.0, 0}, {0.19, 0.14, 0.13}, kTrim);

  const Frame trunk = hips.TurnedX(v[kLean]).TurnedY(v[kTwist]);
  AddEllipsoid(s, trunk, {0, 0.32, 0}, {0.20, 0.30, 0.14}, kJersey);
  AddEllipsoid(s, trunk, {0, 0.58, -0.01}, {0.31, 0.11, 0.18}, kJersey);  // pads
  AddEllipsoid(s, trunk, {0, 0.70, 0}, {0.06, 0.06, 0.06}, kSkin);        // neck
  const Frame head = trunk.Moved({0, 0.74, 0}).TurnedX(v[kHead]);
  AddEllipsoid(s, head, {0, 0.13, 0}, {0.125, 0.14, 0.145}, kHelmet);
  AddEllipsoid(s, head, {0, 0.11, 0.10}, {0.085, 0.08, 0.05}, kSkin);  // face
  AddBox(s, head, {0, 0.07, 0.15}, {0.08, 0.05, 0.015}, kMask);
  AddBox(s, head, {0, 0.13, 0.02}, {0.02, 0.12, 0.13}, kTrim);  // the helmet's stripe

  Frame hands[2];
  for (int side = 0; side < 2; ++side) {
    // The figure's x points to its left, so the right limbs sit at negative x. Multiplying each
    // spread by x turns both limbs outward.
    const double x = side == 0 ? -1.0 : 1.0;  // right, left
    const size_t k = size_t(side);
    // A leg.
    const Frame thigh = hips.Moved({0.105 * x, -0.05, 0})
                            .TurnedZ(v[kHipOutR + k] * x)
                            .TurnedX(-v[kHipR + k]);
    AddEllipsoid(s, thigh, {0, -kThigh / 2, 0}, {0.085, 0.27, 0.09}, kTrim);
    const Frame shin = thigh.Moved({0, -kThigh, 0}).TurnedX(v[kKneeR + k]);
    AddEllipsoid(s, shin, {0, -kShin / 2, 0}, {0.065, 0.25, 0.07}, kSock);
    // The turns about x cancel out: −hip at the thigh, +knee at the shin, then hip − knee here. So
    // the shoe keeps the hip frame's level, and it lies flat whenever the body is not pitched.
    const Frame foot = shin.Moved({0, -kShin, 0}).TurnedX(v[kHipR + k] - v[kKneeR + k]);
    AddBox(s, foot, {0, -0.035, 0.05}, {0.05, 0.035, 0.11}, kShoe);
    // An arm.
    const Frame upper = trunk.Moved({0.25 * x, 0.57, 0})
                            .TurnedZ(v[kArmOutR + k] * x)
                            .TurnedX(-v[kArmR + k]);
    AddEllipsoid(s, upper, {0, -0.15, 0}, {0.075, 0.18, 0.075}, kJersey);
    AddBox(s, upper, {0, -0.25, 0}, {0.078, 0.025, 0.078}, kTrim);  // the sleeve's stripe
    const Frame fore = upper.Moved({0, -0.32, 0}).TurnedX(-v[kElbowR + k]);
    AddEllipsoid(s, fore, {0, -0.15, 0}, {0.055, 0.17, 0.055}, kSkin);
    // The wrist end, 0.32 yards below the elbow. The hand and a ball held in one hand hang from
    // it.
    hands[k] = fore.Moved({0, -0.32, 0});
    AddEllipsoid(s, hands[k], {0, 0, 0}, {0.05, 0.06, 0.05}, kSkin);
  }
  const Vec ball_radii{0.065, 0.065, 0.10};
  switch (p.ball) {
    case kNoBall:
      break;
    case kBallRight:
    case kBallLeft: {
      const Frame& h = hands[p.ball == kBallRight ? 0 : 1];
      AddEllipsoid(s, h, {0, -0.05, 0.03}, ball_radii, kLeather);
      break;
    }
    case kBallChest:
      AddEllipsoid(s, trunk, {0, 0.38, 0.2}, ball_radii, kLeather);
      break;
    case kBallHands: {
      // The right hand's axes with the origin moved to halfway between the hands, so the ball's
      // long (x) half size of 0.10 lies across from hand to hand.
      Frame between = hands[0];
      between.o = (hands[0].o + hands[1].o) * 0.5;
      AddEllipsoid(s, between, {0, -0.04, 0}, {0.10, 0.065, 0.065}, kLeather);
      break;
    }
  }
  // The lowest point stands on the ground, whatever the pose, unless the
  // figure is off it (a jump, a dive).
  double lowest = 1e30;
  for (const Solid& solid : s) {
    const Frame& f = solid.frame;
    const Vec r = solid.radii;
    // The solid's half height in the world. For a box this is the sum of each axis's |y| times its
    // half size. For an ellipsoid it is the root of the sum of their squares. An upright shin
    // ellipsoid reaches 0.25 yards below its centre.
    const double reach = solid.box ? std::fabs(f.ax.y) * r.x + std::fabs(f.ay.y) * r.y +
                                         std::fabs(f.az.y) * r.z
                                   : std::sqrt(f.ax.y * f.ax.y * r.x * r.x + f.ay.y * f.ay.y * r.y * r.y +
                                               f.az.y * f.az.y * r.z * r.z);
    lowest = std::min(lowest, f.o.y - reach);
  }
  // Moves every solid so the lowest one touches y = 0 and then raises them all by the lift. This
  // undoes any height that `kDrop` and the leg bends would otherwise leave the feet at.
  for (Solid& solid : s) solid.frame.o.y += v[kLift] - lowest;
  return s;
}

// --- drawing --------------------------------------------------------------

constexpr double kTexel = double(kScale) / 65536.0;
constexpr int kCanvas = 192;       // texels each way
constexpr int kOriginX = 96;       // where the feet stand on the canvas
// The feet's point on the canvas, 96 texels across and 140 texels down.
constexpr int kOriginY = 140;
constexpr double kElevation = 16;  // degrees: the match cameras look down about this much

// The view of row r: the angle from the figure's facing to the direction
// the camera looks along (0: from behind), in degrees.
double RowAngle(int row) { return 360.0 * row / kRows; }

// Where a ray (from o along d) first meets the solid: the distance and the
// surface's normal; false when it misses.
bool Hit(const Solid& s, Vec o, Vec d, double& t, Vec& normal) {
  const Frame& f = s.frame;
  const Vec rel = o - f.o;
  const Vec lo{Dot(rel, f.ax) / s.radii.x, Dot(rel, f.ay) / s.radii.y, Dot(rel, f.az) / s.radii.z};
  const Vec ld{Dot(d, f.ax) / s.radii.x, Dot(d, f.ay) / s.radii.y, Dot(d, f.az) / s.radii.z};
  if (!s.box) {
    // In the solid's unit space, the ellipsoid becomes the unit sphere. `b` is half the linear
    // coefficient, so the discriminant is b² − ac and the nearer root is (−b − √disc) / a. A root
    // behind the ray's origin counts as a miss.
    const double a = Dot(ld, ld), b = Dot(lo, ld), c = Dot(lo, lo) - 1.0;
    const double disc = b * b - a * c;
    if (disc < 0) return false;
    t = (-b - std::sqrt(disc)) / a;
    if (t < 0) return false;
    const Vec p = lo + ld * t;
    // The gradient of the unit-sphere equation, brought back through the radii, is the ellipsoid's
    // normal.
    normal = Unit(f.ax * (p.x / s.radii.x) + f.ay * (p.y / s.radii.y) + f.az * (p.z / s.radii.z));
    return true;
  }
  double near = -1e30, far = 1e30;
  int axis = 0;
  const double os[3] = {lo.x, lo.y, lo.z}, ds[3] = {ld.x, ld.y, ld.z};
  double sign = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(ds[i]) < 1e-12) {
      if (std::fabs(os[i]) > 1) return false;
      continue;
    }
    // The slab test against faces at −1 and +1 on each axis. A ray moving in +i enters through the
    // −1 face, so the normal is −axis. When t0 > t1 the ray moves in −i, enters through +1, and
    // the sign flips.
    double t0 = (-1 - os[i]) / ds[i], t1 = (1 - os[i]) / ds[i];
    double enter_sign = -1;
    if (t0 > t1) {
      std::swap(t0, t1);
      enter_sign = 1;
    }
    if (t0 > near) {
      near = t0;
      axis = i;
      sign = enter_sign;
    }
    far = std::min(far, t1);
  }
  // A miss when the slabs do not overlap, or when the entry lies behind the ray's origin.
  if (near > far || near < 0) return false;
  t = near;
  const Vec axes[3] = {f.ax, f.ay, f.az};
  normal = axes[axis] * sign;
  return true;
}

// The figure of a pose seen from a row's direction: palette entries on a
// cropped bitmap with the feet at the hot spot. Entry 0 is see-through.
BitmapArt Draw(const Pose& pose, int row) {
  const std::vector<Solid> solids = Figure(pose);
  // Toward the camera, in the figure's frame: from behind for row 0.
  const double azimuth = Rad(180.0 - RowAngle(row));
  const double e = Rad(kElevation);
  const Vec c{std::sin(azimuth) * std::cos(e), std::sin(e), std::cos(azimuth) * std::cos(e)};
  // Horizontal and perpendicular to the camera direction. `up` is c × right, completing the view
  // axes.
  const Vec right = Unit(Vec{c.z, 0, -c.x});
  const Vec up{c.y * right.z - c.z * right.y, c.z * right.x - c.x * right.z,
               c.x * right.y - c.y * right.x};
  const Vec d = c * -1.0;
  // Lit from the camera's side and above it, so faces turned to the viewer are brighter.
  const Vec light = Unit(c + Vec{0, 1.4, 0});

  // Each solid's reach on the canvas, to test only the solids that can
  // cover a texel.
  struct Reach {
    double u, v, r;
  };
  std::vector<Reach> reach;
  for (const Solid& s : solids) {
    const double r = std::sqrt(Dot(s.radii, s.radii));
    // Each solid's centre projected onto the screen in texels. Its radius comes from the length of
    // its half sizes, which covers a box's corners too, plus one texel of margin.
    reach.push_back({Dot(s.frame.o, right) / kTexel, Dot(s.frame.o, up) / kTexel, r / kTexel + 1});
  }
  std::vector<uint8_t> canvas(size_t(kCanvas) * kCanvas, 0);
  int x0 = kCanvas, y0 = kCanvas, x1 = -1, y1 = -1;
  for (int y = 0; y < kCanvas; ++y) {
    // `v` is measured upward from the feet's row, at the texel's centre.
    const double v = kOriginY - (y + 0.5);
    for (int x = 0; x < kCanvas; ++x) {
      const double u = (x + 0.5) - kOriginX;
      // A parallel projection: every ray starts 20 yards out toward the camera from its texel's
      // point on the screen plane and runs along `d`.
      const Vec o = right * (u * kTexel) + up * (v * kTexel) + c * 20.0;
      double best = 1e30;
      Vec best_normal{};
      int best_solid = -1;
      for (size_t i = 0; i < solids.size(); ++i) {
        const double du = u - reach[i].u, dv = v - reach[i].v;
        if (du * du + dv * dv > reach[i].r * reach[i].r) continue;
        double t = 0;
        Vec n{};
        if (Hit(solids[i], o, d, t, n) && t < best) {
          best = t;
          best_normal = n;
          best_solid = int(i);
        }
      }
      if (best_solid < 0) continue;
      const Ramp& ramp = kRamps[solids[size_t(best_solid)].material];
      // 0.3 ambient plus 0.7 diffuse, so even the unlit side gets a shade above the ramp's lowest
      // place.
      const double lit = std::clamp(0.3 + 0.7 * std::max(0.0, Dot(best_normal, light)), 0.0, 1.0);
      const double place = ramp.low + (ramp.high - ramp.low) * lit;
      const int level = std::clamp(int(std::lround(place * (ramp.count - 1))), 0, ramp.count - 1);
      canvas[size_t(y) * kCanvas + x] = uint8_t(ramp.first + level);
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  BitmapArt art;
  if (x1 < 0) {
    // A pose that covers no texel becomes a 1 × 1 see-through bitmap.
    art.width = art.height = 1;
    art.pixels = {0};
    return art;
  }
  // The hot spot stands at the feet, between the two middle columns, so
  // that a mirrored bitmap keeps it.
  const int half = std::max({kOriginX - x0, x1 + 1 - kOriginX, 1});
  x0 = kOriginX - half;
  x1 = kOriginX + half - 1;
  // The crop always reaches the row just above the feet's row, so `hot_y` is at most the height
  // and the feet sit on or just below its bottom edge.
  y1 = std::max(y1, kOriginY - 1);
  art.width = uint16_t(x1 - x0 + 1);
  art.height = uint16_t(y1 - y0 + 1);
  art.hot_x = int16_t(kOriginX - x0);
  art.hot_y = int16_t(kOriginY - y0);
  art.pixels.resize(size_t(art.width) * art.height);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      art.pixels[size_t(y - y0) * art.width + (x - x0)] = canvas[size_t(y) * kCanvas + x];
    }
  }
  return art;
}

// A pose and view as a key: poses that differ by less than a thousandth
// draw alike.
using ViewKey = std::vector<int64_t>;
ViewKey KeyOf(const Pose& p, int row) {
  ViewKey key;
  // Fields are rounded to thousandths, so 22.0004 and 22.0001 both become 22000 and share one
  // bitmap.
  for (double x : p.v) key.push_back(std::llround(x * 1000.0));
  key.push_back(p.ball);
  key.push_back(row);
  return key;
}

uint16_t Threshold(int frame, int frames) {
  // Rising cut-offs that split 0..65535 evenly, with the last one pinned at 0xFFFF because 65536
  // does not fit in 16 bits. With 4 frames they are 16384, 32768, 49152 and 65535.
  return frame + 1 == frames ? 0xFFFF : uint16_t((frame + 1) * 0x10000 / frames);
}

}  // namespace

ChunkPacker::ChunkPacker(const std::vector<uint16_t>& set_chunks) {
  for (uint16_t c : set_chunks) {
    // Grows the table to the highest set chunk and marks every set's own chunk, so a bitmap can
    // never be placed on one of them.
    if (c >= taken_.size()) taken_.resize(size_t(c) + 1, false);
    taken_[c] = true;
  }
}

bool ChunkPacker::Place(uint16_t set_chunk, const std::string& name, uint16_t& chunk,
                        std::string& why) {
  while (next_ < taken_.size() && taken_[next_]) ++next_;
  // A set fails once the free chunks below its own chunk are used up by the bitmaps placed so far.
  if (next_ >= set_chunk) {
    why = "the player set \"" + name + "\" at chunk " + std::to_string(set_chunk) +
          ": its bitmaps do not fit in the free chunks before it";
    return false;
  }
  taken_[next_] = true;
  chunk = uint16_t(next_);
  return true;
}

const std::vector<PlayerSet>& PlayerSets() {
  // Built once, in the makers' order.
  static const std::vector<PlayerSet> sets = [] {
    std::vector<PlayerSet> out;
    for (const SetMaker& m : SetMakers()) out.push_back(m.set);
    return out;
  }();
  return sets;
}

bool MakePlayerSprites(PlayerSprites& out, std::string& why) {
  // Clears everything up front, so a failure partway leaves `out` holding only what came before
  // it.
  out = {};
  // Every drawn view once: by its pose and row, and its mirror (the
  // mirrored pose seen from the mirrored row) as the same bitmap flipped.
  std::map<ViewKey, size_t> drawn;
  std::vector<BitmapArt> bitmaps;
  std::vector<int> chunk_of;  // the chunk each bitmap was placed at, -1 none yet
  std::vector<uint16_t> set_chunks;
  for (const PlayerSet& s : PlayerSets()) set_chunks.push_back(s.chunk);
  ChunkPacker packer(set_chunks);

  for (const SetMaker& m : SetMakers()) {
    const PlayerSet& set = m.set;
    const Frames poses = m.poses(set.poses);
    // `poses` is checked before `set.poses` is used to index into it below.
    if (int(poses.size()) != set.poses || set.poses < 1 || set.poses > kMaxFrames) {
      why = "the player set \"" + std::string(set.name) + "\" has " +
            std::to_string(poses.size()) + " poses for " + std::to_string(set.poses);
      return false;
    }
    SpriteSetArt art;
    const int cells = set.Cells();
    art.per_row = uint16_t(cells);
    art.rows = kRows;
    art.flags = kSetFlags;
    art.world_width = art.world_height = -65536;
    art.scale = kScale;
    for (int row = 0; row < kRows; ++row) {
      for (int frame = 0; frame < cells; ++frame) {
        // Spreads the poses over the cells. For example, 4 poses over 8 cells gives poses 0, 0, 1,
        // 1, 2, 2, 3, 3.
        const Pose& pose = poses[size_t(frame * set.poses / cells)];
        const ViewKey key = KeyOf(pose, row);
        // The mirror of row r is row kRows − r, taken mod kRows, so row 0 (from behind) mirrors
        // onto itself.
        const ViewKey mirror = KeyOf(Mirrored(pose), (kRows - row) % kRows);
        uint16_t flags = 0;
        size_t index = 0;
        if (auto it = drawn.find(key); it != drawn.end()) {
          index = it->second;
        } else if (auto mt = drawn.find(mirror); mt != drawn.end()) {
          index = mt->second;
          // The reused bitmap is marked to be shown flipped.
          flags = 8;
        } else {
          index = bitmaps.size();
          bitmaps.push_back(Draw(pose, row));
          chunk_of.push_back(-1);
          drawn[key] = index;
        }
        // Only a bitmap drawn just now has no chunk yet, so each bitmap is placed once, and it
        // goes below the chunk of the set that drew it first. Later sets reuse that chunk.
        if (chunk_of[index] < 0) {
          uint16_t chunk = 0;
          if (!packer.Place(set.chunk, set.name, chunk, why)) return false;
          chunk_of[index] = chunk;
          out.bitmaps.emplace_back(chunk, bitmaps[index]);
        }
        // Each cell refers to its bitmap's chunk, with the flip flag and the frame's cut-off from
        // `Threshold`.
        art.entries.push_back({uint16_t(chunk_of[index]), flags, 0, 0, 0, Threshold(frame, cells)});
      }
    }
    out.sets.emplace_back(set.chunk, std::move(art));
  }
  return true;
}

PlayerSprites SecondKit(const PlayerSprites& first) {
  // The sets are copied unchanged and keep naming the same chunks. Only the pixels of the copied
  // bitmaps change.
  PlayerSprites out = first;
  for (auto& [chunk, bitmap] : out.bitmaps) {
    for (uint8_t& p : bitmap.pixels) {
      // Only entries in the kit's range move. Skin, shoes, mask and ball keep the same entries in
      // both kits.
      if (p >= kKitFirst && p <= kKitLast) p = uint8_t(p + kSecondKitShift);
    }
  }
  return out;
}

bool WritePlayerSprites(const PlayerSprites& sprites, PackWriter& writer, std::string& why) {
  // All bitmaps are written first, then the sets. The first failure stops the writing and leaves
  // its message in `why`.
  for (const auto& [chunk, bitmap] : sprites.bitmaps) {
    if (!writer.SetChunk(chunk, kTagPMAP, BitmapChunkData(bitmap), true, &why)) return false;
  }
  for (const auto& [chunk, set] : sprites.sets) {
    if (!writer.SetChunk(chunk, ChunkTag("SPR3"), SpriteSetChunkData(set), false, &why)) {
      return false;
    }
  }
  return true;
}

}  // namespace hm::player_art
