/*
 * Holds the clip ranges of the six voice sets, the lookups and random picks over them, and timing
 * helpers. These helpers add up clip lengths through the current speaker and sleep on the host
 * clock in short slices until a sound ends or a deadline passes.
 */
#include "office/staff_voices.h"

#include <algorithm>
#include <array>

#include "framework/game_path.h"
#include "framework/random.h"
#include "host/host.h"

namespace hm::staff_voice {

namespace {

struct VoiceSet {
  ClipRange greeting, reaction, parting, reply1, reply2;
};

constexpr std::array<VoiceSet, kVoiceSets> kSets = {{
    {{559, 7}, {583, 3}, {586, 5}, {567, 8}, {575, 8}},
    {{591, 4}, {609, 1}, {610, 5}, {595, 5}, {600, 9}},
    {{616, 7}, {634, 5}, {639, 5}, {623, 6}, {629, 5}},
    {{644, 2}, {650, 3}, {653, 3}, {646, 1}, {647, 3}},
    {{656, 1}, {664, 3}, {667, 1}, {657, 2}, {659, 5}},
    {{668, 3}, {680, 3}, {686, 1}, {671, 4}, {676, 4}},
}};

// Clamps out-of-range sets: a negative set takes set 0, and a set of 6 or more takes set 5.
const VoiceSet& SetOrLast(int set) { return kSets[size_t(std::clamp(set, 0, kVoiceSets - 1))]; }

// Between two looks at a clip that is still playing.
constexpr uint64_t kLookMicros = 10000;

template <typename Done>
void SleepUntil(uint64_t deadline, Done done) {
  host::Host* h = host::Current();
  if (h == nullptr) return;
  // Each sleep lasts at most 10 ms and never runs past the deadline, so a finished sound is
  // noticed within one slice. Without a host it returns at once.
  while (!done() && h->NowMicros() < deadline) {
    h->SleepMicros(std::min(kLookMicros, deadline - h->NowMicros()));
  }
}

}  // namespace

ClipRange Greeting(int set) {
  if (set < 0 || set >= kVoiceSets) return {0, 0};
  return kSets[size_t(set)].greeting;
}
ClipRange FireReaction(int set) { return SetOrLast(set).reaction; }
ClipRange PartingLine(int set) { return SetOrLast(set).parting; }

ClipRange Reply(int kind, int choice, bool longer_first_reply) {
  // A negative kind is sent to the last set rather than clamped to set 0.
  const VoiceSet& v = SetOrLast(kind < 0 ? kVoiceSets - 1 : kind);
  if (choice != 1) return v.reply2;
  ClipRange r = v.reply1;
  // The extra clip applies only to kinds below 0 or from 5 up; for example, a first reply of count
  // 4 becomes 5.
  if (longer_first_reply && (kind < 0 || kind >= kVoiceSets - 1)) ++r.count;
  return r;
}

SoundId Pick(ClipRange range) {
  // An empty range gives clip 0, which ClipsMicros treats as the end of a sequence.
  if (range.count <= 0) return 0;
  return SoundId(range.first + PresentationRand().Below(range.count));
}

uint64_t ClipsMicros(const SoundId* ids, int count) {
  SpeakerPort* speaker = CurrentSpeaker();
  if (speaker == nullptr) return 0;
  uint64_t total = 0;
  // Stops after count clips or at the first 0 id, whichever comes first; a clip that cannot be
  // loaded adds nothing.
  for (int i = 0; i < count && ids[i] != 0; ++i) {
    if (auto clip = speaker->LoadEffect(ResolveGamePath(SoundFileName(ids[i])))) total += clip->LengthMicros();
  }
  return total;
}

uint64_t Now() {
  host::Host* h = host::Current();
  return h != nullptr ? h->NowMicros() : 0;
}

void WaitForSequence(const SoundChannel& channel, uint64_t deadline) {
  SleepUntil(deadline, [&] { return channel.SequenceFinished(); });
}

void WaitForEffect(SoundChannel& channel) {
  SoundEffectPort* effect = channel.Effect();
  if (effect == nullptr) return;
  SleepUntil(Now() + effect->LengthMicros() + kGraceMicros, [effect] { return effect->Finished(); });
}

}  // namespace hm::staff_voice
