// The voice table and mixer both audio backends share. The SDL backend mixes
// real samples in its device callback; the headless backend only advances
// the voices through virtual time, with the same arithmetic, so a sound
// lasts exactly as long in both.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/audio.h"

namespace host {

class MixingAudio : public Audio {
 public:
  VoiceId CreateClip(const std::string& name, const PcmFormat& format,
                     std::shared_ptr<const std::vector<uint8_t>> pcm) override;
  VoiceId CreateStream(const std::string& name, const PcmFormat& format,
                       size_t capacity) override;
  size_t WriteStream(VoiceId voice, const uint8_t* data, size_t size) override;
  size_t StreamSpace(VoiceId voice) const override;
  size_t StreamQueued(VoiceId voice) const override;
  bool Play(VoiceId voice, bool loop) override;
  bool Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  bool SetVolume(VoiceId voice, int32_t hundredths_db) override;
  bool SetPan(VoiceId voice, int32_t hundredths_db) override;
  bool SetFrequency(VoiceId voice, uint32_t samples_per_second) override;
  void Destroy(VoiceId voice) override;
  void DestroyWhenFinished(VoiceId voice) override;

  // Number of voices alive (playing or not).
  size_t VoiceCount() const;

 protected:
  enum class VoiceEvent { kStart, kStop, kEnd };

  // The device opened at `frames_per_second` output frames a second: voices
  // may be made from now on.
  void StartMixing(uint32_t frames_per_second);
  // The device closed: every voice is freed.
  void StopMixing();

  // Mixes the next `frames` output frames (interleaved stereo) into `out`, or
  // only advances every voice by them when `out` is null.
  void Mix(int16_t* out, size_t frames);
  // The same with mutex_ already held.
  void MixLocked(int16_t* out, size_t frames);

  // Told, with mutex_ held, when a voice starts, is stopped or ends by itself
  // (`frame` output frames into the current Mix; 0 outside one).
  virtual void OnVoiceEvent(VoiceEvent event, const std::string& name, bool loop,
                            uint64_t frame) {
    (void)event, (void)name, (void)loop, (void)frame;
  }

  // Guards the voices; backends guard their own state with it too.
  mutable std::mutex mutex_;

 private:
  struct Voice {
    std::string name;
    PcmFormat format;
    bool is_stream = false;
    std::shared_ptr<const std::vector<uint8_t>> clip;
    uint64_t clip_frames = 0;
    std::vector<uint8_t> ring;  // a stream's bytes not yet played, from ring_read on
    size_t ring_read = 0;
    size_t ring_queued = 0;
    bool playing = false;
    bool loop = false;
    bool free_when_finished = false;
    int32_t volume = kVolumeFull;
    int32_t pan = 0;
    uint32_t frequency = kFrequencyOriginal;
    float gain_left = 1.0f;
    float gain_right = 1.0f;
    // Read position in source frames, 32.32 fixed point. For a stream it
    // counts from the oldest frame not yet played.
    uint64_t position = 0;
  };

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  VoiceId AddVoice(Voice voice);
  uint64_t Step(const Voice& voice) const;
  static void UpdateGains(Voice& voice);
  // Mixes or advances one voice by at most `frames` frames from `first`;
  // true when it ended within them (then *end holds the frame it ended at).
  bool MixVoice(Voice& voice, float* acc, size_t frames, uint64_t first, uint64_t* end);

  bool mixing_ = false;
  uint32_t frames_per_second_ = 0;
  VoiceId next_id_ = 1;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<float> acc_;
};

}  // namespace host
