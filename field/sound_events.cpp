/*
 * Plays numbered sound events on eight shared slots. A start takes the first free slot and finds
 * the event's row in a constant table ended by a zero row. It builds a new SoundChannel in the
 * slot, plays an effect, song or sequence by the row's kind, then stops one other event of the
 * same group. SoundUpkeep frees slots of kinds 1 to 3 once their sound ends, while kinds 4 to 6
 * hold their slot until stopped. SnapCall builds its list in the shared call buffer and reports
 * its length in play ticks.
 */
#include "field/sound_events.h"

#include "field/match_state.h"
#include "framework/random.h"

namespace hm {

namespace {

constexpr std::array<SoundEventRow, 7> kSoundEventTable = {{
    {kSoundCrowd, 4, 1, 14, 1, 1},
    {kSoundHut, 1, 2, 726, 0, 4},
    {kSoundKick, 1, 0, 748, 0, 1},
    {kSoundBlockHit, 1, 0, 731, 0, 10},
    {kSoundTackleHit, 1, 0, 543, 0, 10},
    {kSoundWhistle, 1, 0, 741, 0, 3},
    {0, 0, 0, 0, 0, 0},
}};

SoundEventTables g_soundEvents;

bool SoundsOn() { return Match().options[kOptionSounds] != 0; }

SoundEventChannel* FreeChannel() {
  for (SoundEventChannel& c : SoundEvents().channels) {
    // A zero event id marks a free slot; with all eight busy the caller drops its event.
    if (c.eventId == 0) return &c;
  }
  return nullptr;
}

void Release(SoundEventChannel& c) {
  c.eventId = 0;
  c.kind = 0;
  c.group = 0;
  c.channel.reset();
}

void Stop(SoundEventChannel& c) {
  if (c.channel) {
    switch (c.kind) {
      case 1: case 4: c.channel->StopEffect(); break;
      case 2: case 5: c.channel->StopSong(); break;
      default: c.channel->StopSequence(); break;
    }
  }
  Release(c);
}

// A channel whose effect or song never loaded (no sound device, a file
// that failed) has nothing left to play: it counts as finished.
bool Finished(const SoundEventChannel& c) {
  const SoundChannel* ch = c.channel.get();
  if (ch == nullptr) return true;
  switch (c.kind) {
    case 1: return ch->Effect() == nullptr || ch->Effect()->Finished();
    case 2: return ch->Song() == nullptr || ch->Song()->Finished();
    case 3: return ch->SequenceFinished();
    default: return false;
  }
}

// Ranges of 0 or 1 add nothing and take no draw from the presentation stream.
int Vary(int range) { return range > 1 ? PresentationRand().Below(range) : 0; }

}  // namespace

void SoundEventTables::Reset() {
  for (SoundEventChannel& c : channels) Release(c);
  callSounds.fill(0);
  callFlags.fill(0);
}

SoundEventTables& SoundEvents() { return g_soundEvents; }

const SoundEventRow* FindSoundEvent(int id) {
  for (const SoundEventRow& row : kSoundEventTable) {
    // The zero row ends the search before its id is compared, so id 0 is never found.
    if (row.id == 0) break;
    if (row.id == id) return &row;
  }
  return nullptr;
}

void StartSoundEvent(int id) {
  if (!SoundsOn()) return;
  SoundEventChannel* c = FreeChannel();
  // The free slot is found before the row, and nothing is written into it until both exist, so a
  // failed start leaves the slot free.
  if (c == nullptr) return;
  const SoundEventRow* row = FindSoundEvent(id);
  if (row == nullptr) return;
  c->eventId = row->id;
  c->kind = row->kind;
  c->group = row->group;
  c->channel = std::make_unique<SoundChannel>();
  const auto sound = static_cast<SoundId>(row->baseSound + Vary(row->range));
  const auto flags = static_cast<uint32_t>(row->playFlags);
  switch (row->kind) {
    case 1: case 4: c->channel->PlayEffect(sound, flags); break;
    case 2: case 5: c->channel->PlaySong(sound, flags); break;
    default: {
      // No row plays a sequence; one would read its sound field as a list
      // of one id.
      std::array<SoundId, 2> list = {static_cast<SoundId>(row->baseSound), 0};
      std::array<uint32_t, kMaxSequenceClips> seqFlags{};
      seqFlags[0] = flags;
      c->channel->PlayConcatenatedSounds(list.data(), seqFlags.data());
      break;
    }
  }
  // Run after the new event has started; the new event's own id is spared.
  if (row->group != 0) StopOtherInGroup(row->id, row->group);
}

void StartSequenceEvent(int id, int group, const SoundId* list, uint32_t* flags) {
  SoundEventChannel* c = FreeChannel();
  if (c == nullptr) return;
  c->eventId = static_cast<uint8_t>(id);
  c->kind = 3;
  c->group = static_cast<uint8_t>(group);
  c->channel = std::make_unique<SoundChannel>();
  c->channel->PlayConcatenatedSounds(list, flags);
  if (group != 0) StopOtherInGroup(id, group);
}

int32_t SnapCall(int count) {
  if (!SoundsOn() || count <= 0) return 0;
  // Two repeats fill the six-entry buffer exactly: colour, number, pause, colour, number, then the
  // zero end mark at index 5.
  if (count > kSnapCallRepeats) count = kSnapCallRepeats;
  SoundEventTables& t = SoundEvents();
  const auto colour = static_cast<SoundId>(kFirstColourCall + Vary(kColourCalls));
  const auto number = static_cast<SoundId>(kFirstNumberCall + Vary(kNumberCalls));
  size_t n = 0;
  for (int k = 0; k < count; ++k) {
    if (k > 0) t.callSounds[n++] = kSnapCallPause;
    t.callSounds[n++] = colour;
    t.callSounds[n++] = number;
  }
  t.callSounds[n] = 0;
  t.callFlags.fill(0);
  StartSequenceEvent(kSoundSnapCall, 2, t.callSounds.data(), t.callFlags.data());
  uint64_t micros = 0;
  for (size_t i = 0; i < n; ++i) micros += SoundClipMicros(t.callSounds[i]);
  // Rounds up to whole ticks: 1,000,001 microseconds gives (60,000,060 + 999,999) / 1,000,000 = 61
  // ticks.
  return static_cast<int32_t>((micros * kPlayTicksPerSecond + 999999) / 1000000);
}

bool IsSoundEventPlaying(int id, int group) {
  for (const SoundEventChannel& c : SoundEvents().channels) {
    if (c.eventId == 0) continue;
    if (id != 0 ? c.eventId == id : c.group == group) return true;
  }
  return false;
}

void SoundUpkeep() {
  if (!SoundsOn()) return;
  for (SoundEventChannel& c : SoundEvents().channels) {
    if (c.eventId != 0 && c.kind <= 3 && Finished(c)) Release(c);
  }
}

void StopAllSoundEvents() {
  for (SoundEventChannel& c : SoundEvents().channels) {
    if (c.eventId != 0) Stop(c);
  }
}

void StopOtherInGroup(int id, int group) {
  for (SoundEventChannel& c : SoundEvents().channels) {
    if (c.eventId != 0 && c.group == group && c.eventId != id) {
      Stop(c);
      // Only the first matching slot is stopped.
      return;
    }
  }
}

}  // namespace hm
