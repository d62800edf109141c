// The noises of the play on the field: the quarterback's hut, the kick, the
// hits of blocks and tackles, the whistle and the pre-snap call. A rule
// names an event by number; the event picks its sound from a fixed table,
// varies it, plays it on one of eight channels and frees the channel when
// the sound has ended. Events of one group cut each other off.
//
// The variation draws from the presentation stream, never from the field's
// generator, so whether sounds are on cannot change a play.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/sound_channel.h"
#include "framework/wave_file.h"

namespace hm {

enum SoundEventId : uint8_t {
  kSoundCrowd = 1,
  kSoundHut = 2,
  kSoundKick = 3,
  kSoundBlockHit = 4,
  kSoundTackleHit = 5,
  kSoundWhistle = 6,
  kSoundSnapCall = 7,
};

// One row of the event table.
struct SoundEventRow {
  uint8_t id;
  uint8_t kind;   // 1 effect, 2 song, 3 sequence; 4-6 the same, played until stopped
  uint8_t group;  // 0: none
  int16_t baseSound;
  int32_t playFlags;
  int32_t range;
};
const SoundEventRow* FindSoundEvent(int id);

inline constexpr int kSoundEventChannels = 8;
inline constexpr int kSnapCallRepeats = 2;
// A call of colour and number, a pause and the same again, with its end mark.
inline constexpr int kSnapCallRoom = 3 * kSnapCallRepeats;
inline constexpr SoundId kSnapCallPause = 746;
inline constexpr SoundId kFirstColourCall = 721;
inline constexpr int kColourCalls = 5;
inline constexpr SoundId kFirstNumberCall = 708;
inline constexpr int kNumberCalls = 13;
// Play ticks a second, for the length of a sound in ticks.
inline constexpr int32_t kPlayTicksPerSecond = 60;

struct SoundEventChannel {
  uint8_t eventId = 0;  // 0: free
  uint8_t kind = 0;
  uint8_t group = 0;
  std::unique_ptr<SoundChannel> channel;
};

struct SoundEventTables {
  std::array<SoundEventChannel, kSoundEventChannels> channels;
  std::array<SoundId, kSnapCallRoom> callSounds{};
  std::array<uint32_t, kMaxSequenceClips> callFlags{};
  void Reset();
};
SoundEventTables& SoundEvents();

void StartSoundEvent(int id);
void StartSequenceEvent(int id, int group, const SoundId* list, uint32_t* flags);
// The quarterback's pre-snap call, the colour and number `count` times
// over (at most 2); nothing with SOUNDS off. Returns how many play ticks
// the call's clips last by their files (0 when nothing is called), which
// is how long a computer offence waits for it to end: the same with or
// without a sound device.
int32_t SnapCall(int count);
// True when a channel plays event id, or, for id 0, any event of group.
bool IsSoundEventPlaying(int id, int group);
void SoundUpkeep();
void StopAllSoundEvents();
void StopOtherInGroup(int id, int group);

}  // namespace hm
