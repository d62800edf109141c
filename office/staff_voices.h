// The staff's voices on the telephone: which clip a staff member of a voice
// set answers with (greeting, reaction to being fired, parting line, the
// replies to the general manager's two talk choices), drawn from the
// presentation stream; and the waits for a call or a reply to be heard out,
// each bounded by what is playing plus a second.
#pragma once

#include <cstdint>

#include "framework/sound_channel.h"
#include "framework/sound_ids.h"

namespace hm::staff_voice {

// A run of clips: first, first + 1, ... first + count - 1.
struct ClipRange {
  SoundId first;
  int count;
};

// Voice sets 0-5; a set outside them keeps the greeting it had and takes
// the last set's reaction and parting line.
inline constexpr int kVoiceSets = 6;
ClipRange Greeting(int set);  // count 0 outside 0-5
ClipRange FireReaction(int set);
ClipRange PartingLine(int set);
// The reply to talk choice 1 or 2. Kinds 5 and above share the last row;
// `longer_first_reply` takes one clip more for choice one there (the
// coaches' office's meeting).
ClipRange Reply(int kind, int choice, bool longer_first_reply = false);

// One clip of the range, from the presentation stream.
SoundId Pick(ClipRange range);

// The telephone call: dial, ring, greeting, 0.
inline constexpr int kCallClips = 4;

// How long the clips play, together, in microseconds; 0 without a speaker
// or for a clip that cannot be read.
uint64_t ClipsMicros(const SoundId* ids, int count);

// Sleeps through the host (the headless machine's clock moves only then)
// until the channel's sequence has finished or the host clock reaches
// `deadline`.
void WaitForSequence(const SoundChannel& channel, uint64_t deadline);
// Until the channel's effect has finished, at most its length plus a second.
void WaitForEffect(SoundChannel& channel);
// The host clock now; 0 without a host.
uint64_t Now();

inline constexpr uint64_t kGraceMicros = 1000000;

}  // namespace hm::staff_voice
