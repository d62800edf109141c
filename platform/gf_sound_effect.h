// A sound effect: a whole WAV file's PCM data in one voice of the speaker,
// played once or looping.
#pragma once

#include <cstdint>
#include <memory>

#include "host/audio.h"
#include "platform/gf_waveform.h"

namespace hm {

class GFSoundEffect {
 public:
  GFSoundEffect() = default;
  // Frees the voice (the sound stops).
  ~GFSoundEffect();
  GFSoundEffect(const GFSoundEffect&) = delete;
  GFSoundEffect& operator=(const GFSoundEffect&) = delete;

  // Makes the voice from a waveform whose data was read (ReadData) and keeps
  // a copy of the waveform. False, with nothing latched, when there is no
  // speaker or no data.
  bool Load(const GFWaveform& waveform);
  // From the start; flags bit 0 loops.
  bool Play(uint32_t flags);
  bool Stop();
  // True when nothing plays (also without a voice).
  bool Finished() const;
  // Hundredths of a decibel, 0 = full volume, -10000 silent.
  bool Volume(int32_t hundredths_db);
  // Hundredths of a decibel taken off the other side: below 0 left, above 0
  // right, -10000 to 10000.
  bool Pan(int32_t hundredths_db);
  // Samples a second, 100 to 100000, or 0 for the file's own rate.
  bool Frequency(uint32_t samples_per_second);
  // Hands the voice to the speaker to free once it has played to its end (a
  // looping one to the end of its pass); the effect is then empty.
  void ReleaseWhenFinished();

  const GFWaveform* Waveform() const { return waveform_.get(); }

 private:
  void Release();

  host::VoiceId buffer_ = host::kNoVoice;
  std::unique_ptr<GFWaveform> waveform_;
};

}  // namespace hm
