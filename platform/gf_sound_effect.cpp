/*
 * Wraps one speaker voice made from a waveform's whole PCM buffer. Playback, stopping and the
 * volume, pan and frequency settings each go to the current speaker's device by voice id. Control
 * gives every setter the same two-step report. Without a speaker, every call fails or reports that
 * nothing plays.
 */
#include "platform/gf_sound_effect.h"

#include "platform/gf_speaker.h"

namespace hm {

namespace {

// Bounds checks give the "invalid parameter" text; an unknown voice the other.
bool Control(bool in_range, bool done, const char* invalid, const char* failed) {
  // The range is checked first, so an out-of-range value always gets the invalid-parameter text,
  // even when there is no device.
  if (!in_range) {
    LatchSoundError(invalid);
    return false;
  }
  if (!done) {
    LatchSoundError(failed);
    return false;
  }
  return true;
}

}  // namespace

GFSoundEffect::~GFSoundEffect() { Release(); }

void GFSoundEffect::Release() {
  if (buffer_ == host::kNoVoice) return;
  // Without a speaker, the id is dropped without being destroyed.
  if (host::Audio* audio = GFSpeaker::CurrentAudio()) audio->Destroy(buffer_);
  buffer_ = host::kNoVoice;
}

bool GFSoundEffect::Load(const GFWaveform& waveform) {
  Release();
  host::Audio* audio = GFSpeaker::CurrentAudio();
  // Buffer() is empty until the waveform's data has been read.
  if (audio == nullptr || !waveform.Buffer()) return false;
  buffer_ = audio->CreateClip(waveform.Name(), waveform.Pcm(), waveform.Buffer());
  if (buffer_ == host::kNoVoice) return false;
  // The waveform copy is kept only when the voice was made.
  waveform_ = std::make_unique<GFWaveform>(waveform);
  return true;
}

bool GFSoundEffect::Play(uint32_t flags) {
  host::Audio* audio = GFSpeaker::CurrentAudio();
  // Bit 0 of flags becomes the loop argument.
  if (audio == nullptr || !audio->Play(buffer_, (flags & 1) != 0)) {
    LatchSoundError("Play:  Error playing sound effect.");
    return false;
  }
  return true;
}

bool GFSoundEffect::Stop() {
  host::Audio* audio = GFSpeaker::CurrentAudio();
  if (audio == nullptr || !audio->Stop(buffer_)) {
    LatchSoundError("Stop:  Error stopping sound effect.");
    return false;
  }
  return true;
}

bool GFSoundEffect::Finished() const {
  host::Audio* audio = GFSpeaker::CurrentAudio();
  return audio == nullptr || !audio->IsPlaying(buffer_);
}

bool GFSoundEffect::Volume(int32_t hundredths_db) {
  host::Audio* audio = GFSpeaker::CurrentAudio();
  const bool in_range = hundredths_db >= host::kVolumeSilent && hundredths_db <= host::kVolumeFull;
  // Because `in_range` comes first in the `&&`, the device is never asked to set an out-of-range
  // value.
  return Control(in_range, in_range && audio != nullptr && audio->SetVolume(buffer_, hundredths_db),
                 "Volume:  Error setting volume - invalid parameter.",
                 "Volume:  Error SFX setting volume.");
}

bool GFSoundEffect::Pan(int32_t hundredths_db) {
  host::Audio* audio = GFSpeaker::CurrentAudio();
  const bool in_range = hundredths_db >= host::kPanLeft && hundredths_db <= host::kPanRight;
  return Control(in_range, in_range && audio != nullptr && audio->SetPan(buffer_, hundredths_db),
                 "Pan:  Error setting pan - invalid parameter.", "Pan:  Error SFX setting pan.");
}

bool GFSoundEffect::Frequency(uint32_t samples_per_second) {
  host::Audio* audio = GFSpeaker::CurrentAudio();
  // The original-rate value is accepted on its own, outside the min to max range.
  const bool in_range = samples_per_second == host::kFrequencyOriginal ||
                        (samples_per_second >= host::kFrequencyMin &&
                         samples_per_second <= host::kFrequencyMax);
  return Control(in_range,
                 in_range && audio != nullptr && audio->SetFrequency(buffer_, samples_per_second),
                 "Frequency:  Error setting frequency - invalid parameter.",
                 "Frequency:  Error SFX setting frequency.");
}

void GFSoundEffect::ReleaseWhenFinished() {
  if (buffer_ == host::kNoVoice) return;
  if (host::Audio* audio = GFSpeaker::CurrentAudio()) audio->DestroyWhenFinished(buffer_);
  // The id is forgotten, so the destructor's Release cannot destroy a voice that has been handed
  // to the speaker.
  buffer_ = host::kNoVoice;
}

}  // namespace hm
