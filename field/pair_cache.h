// The pair cache: the heading and distance of every pair of on-field
// records, each pair refreshed on its own countdown (every tick for objects
// close together, every few dozen ticks for objects far apart), and the
// contact, near and far masks the refreshes keep up to date.
#pragma once

#include <cstdint>

#include "field/on_field.h"

namespace hm {

void BuildPairRows();
void RefreshAllPairs();
void RefreshBallPairs();
void UpdatePairCache();
void UpdateContactMasks(OnFieldObject& a, OnFieldObject& b, Fixed distance);
// The countdown after a refresh at a distance, for a pair with the ball or
// a pair of players.
int PairRefreshInterval(bool withBall, Fixed distance);

// -1 when a = b.
int PairIndex(int a, int b);
// The heading from a to b and the distance; nothing written when a = b.
void PairHeadingDistance(int a, int b, Heading* heading, Fixed* distance);
void ObjectsHeadingDistance(const OnFieldObject& a, const OnFieldObject& b, Heading* heading, Fixed* distance);
// 0xFFFF when a = b.
Heading PairHeading(int a, int b);
Heading HeadingToIndex(const OnFieldObject& a, int b);
Heading HeadingBetweenObjects(const OnFieldObject& a, const OnFieldObject& b);
// 0 when a = b.
Fixed PairDistance(int a, int b);
Fixed DistanceToIndex(const OnFieldObject& a, int b);
Fixed DistanceBetweenObjects(const OnFieldObject& a, const OnFieldObject& b);
// The low byte of the play tick of the pair's last refresh; -1 when a = b.
int PairLastRefresh(const OnFieldObject& a, const OnFieldObject& b);
void SetPairLastRefresh(const OnFieldObject& a, const OnFieldObject& b, int value);

// The contact pass of one record: each pair in contact with a higher index.
void ResolveContacts(OnFieldObject& o);

void SetPlayingBall(OnFieldObject& p);
void ClearPlayingBall(OnFieldObject& p);

}  // namespace hm
