// Chasing the ball carrier: where a chaser can meet a moving player, the
// pursuit that re-plans whenever the pair cache has fresh news of the
// carrier, containment level with the carrier, and the spy.
#pragma once

#include "field/on_field.h"

namespace hm {

struct FieldPoint {
  Fixed x = 0, y = 0;
  bool operator==(const FieldPoint&) const = default;
};

inline constexpr Fixed kMeetCloseRange = 2 * kYard;
inline constexpr Fixed kMeetAlongRange = 4 * kYard;
inline constexpr Fixed kLandingStandOff = 5 * kYard;
inline constexpr Fixed kPursuitFieldMargin = -3 * kYard;
inline constexpr Fixed kContainWidth = 5 * kYard;
inline constexpr Fixed kContainLevel = 2 * kYard;
inline constexpr int32_t kSpyWaitTicks = 15;
inline constexpr Fixed kSpyReach = 3 * kYard;

// Where o will be after t ticks: along his heading at two thirds of his
// speed and a third of his top speed.
FieldPoint ProjectPosition(const OnFieldObject& o, int32_t t);
FieldPoint PredictMeetingPoint(const OnFieldObject& p, const OnFieldObject& o);
FieldPoint PredictCarrierMeeting(const OnFieldObject& p, const OnFieldObject& c);
// A running leg at top speed to where p can meet o, kept inside the pursuit
// margin of the field.
void RunToMeetingPoint(OnFieldObject& p, const OnFieldObject& o);

void StartPursue(OnFieldObject& p);
void StartPursueNow(OnFieldObject& p);
void BehaviourPursueStart(OnFieldObject& p);
void BehaviourPursue(OnFieldObject& p);

void StartContain(OnFieldObject& p);
void BehaviourContain(OnFieldObject& p);

void StartSpy(OnFieldObject& p);
void BehaviourSpyStart(OnFieldObject& p);
void BehaviourSpy(OnFieldObject& p);

}  // namespace hm
