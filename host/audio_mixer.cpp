/*
 * Implements a software mixer: voices sit in a map keyed by id under one mutex, the public calls
 * change their state, and Mix advances every playing voice by a count of output frames. Each voice
 * is resampled with linear interpolation at a 32.32 fixed-point position, summed into a float
 * stereo buffer and clamped to 16-bit. StartMixing must run before voices can be made; StopMixing
 * frees them all. Starts, stops and ends are reported through OnVoiceEvent, ends with the output
 * frame where they fell, and voices marked to free on finishing are erased after the mix pass.
 */
#include "host/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace host {

namespace {

// A position's upper 32 bits are the source frame and the lower 32 bits the fraction toward the
// next.
constexpr uint64_t kOne = uint64_t{1} << 32;  // one source frame in 32.32 fixed point
// Frames handled in one piece, so that positions stay far from overflowing
// however long a stretch of time is advanced at once.
constexpr size_t kMaxPiece = size_t{1} << 20;

// Frames from `position` until a voice reaches `limit` source frames,
// counting the frame that is still below it: ceil((limit - position) / step).
uint64_t FramesUntil(uint64_t position, uint64_t limit_frames, uint64_t step) {
  // E.g. position 0, limit 10 frames, step half a frame (2^31) gives 20 frames; position 9.75
  // frames with step one frame gives 1.
  const uint64_t limit = limit_frames << 32;
  if (position >= limit) return 0;
  return (limit - position + step - 1) / step;
}

int32_t SampleOf(const uint8_t* frame, const PcmFormat& format, int channel) {
  // A mono frame gives the same sample to both channels.
  if (format.channels == 1) channel = 0;
  // 8-bit samples are unsigned, centred and scaled to the 16-bit range: 255 gives 32512, 0 gives
  // -32768.
  if (format.bits_per_sample == 8) return (static_cast<int32_t>(frame[channel]) - 128) * 256;
  const uint8_t* p = frame + 2 * channel;
  // 16-bit samples are little-endian signed.
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

float Lerp(int32_t a, int32_t b, uint64_t fraction) {
  // The fraction's 32 bits are scaled to 0-1: 2^31 lands halfway between a and b.
  return static_cast<float>(a) +
         static_cast<float>(b - a) * static_cast<float>(fraction) * (1.0f / 4294967296.0f);
}

float DecibelsToGain(int32_t hundredths_db) {
  // Hundredths of a decibel over 2000 is decibels over 20, an amplitude ratio: -600 gives about
  // 0.501, -10000 about 0.00001.
  return static_cast<float>(std::pow(10.0, hundredths_db / 2000.0));
}

}  // namespace

// --- voices ----------------------------------------------------------------

MixingAudio::Voice* MixingAudio::Find(VoiceId voice) {
  // Null for an unknown id, which each public call turns into a quiet failure.
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

const MixingAudio::Voice* MixingAudio::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

VoiceId MixingAudio::AddVoice(Voice voice) {
  // Ids only count up and skip 0 when the counter wraps, so kNoVoice is never handed out; callers
  // hold the mutex.
  const VoiceId id = next_id_++;
  if (next_id_ == kNoVoice) next_id_ = 1;
  voices_.emplace(id, std::move(voice));
  return id;
}

VoiceId MixingAudio::CreateClip(const std::string& name, const PcmFormat& format,
                                std::shared_ptr<const std::vector<uint8_t>> pcm) {
  std::lock_guard lock(mutex_);
  // No voices can be made before StartMixing or after StopMixing.
  if (!mixing_) {
    SetLastError("the sound device is not open");
    return kNoVoice;
  }
  if (!IsMixable(format) || !pcm) {
    SetLastError(name + ": a sound format the mixer cannot play");
    return kNoVoice;
  }
  Voice v;
  v.name = name;
  v.format = format;
  // A trailing partial frame is dropped: 1001 bytes of 16-bit stereo (4-byte frames) give 250
  // frames; an empty clip ends as soon as it plays.
  v.clip_frames = pcm->size() / static_cast<size_t>(format.BlockAlign());
  v.clip = std::move(pcm);
  return AddVoice(std::move(v));
}

VoiceId MixingAudio::CreateStream(const std::string& name, const PcmFormat& format,
                                  size_t capacity) {
  std::lock_guard lock(mutex_);
  if (!mixing_) {
    SetLastError("the sound device is not open");
    return kNoVoice;
  }
  if (!IsMixable(format)) {
    SetLastError(name + ": a sound format the mixer cannot play");
    return kNoVoice;
  }
  // Whole frames only, so no frame is split where the ring wraps.
  const size_t align = static_cast<size_t>(format.BlockAlign());
  // E.g. capacity 10 with 4-byte frames gives 8, and 3 gives 4, never less than one frame.
  capacity = std::max(capacity / align, size_t{1}) * align;
  Voice v;
  v.name = name;
  v.format = format;
  v.is_stream = true;
  v.ring.resize(capacity);
  return AddVoice(std::move(v));
}

size_t MixingAudio::WriteStream(VoiceId voice, const uint8_t* data, size_t size) {
  std::lock_guard lock(mutex_);
  Voice* v = Find(voice);
  if (v == nullptr || !v->is_stream || data == nullptr) return 0;
  const size_t align = static_cast<size_t>(v->format.BlockAlign());
  const size_t capacity = v->ring.size();
  // Limited to the free space and cut to whole frames, so unplayed data is never overwritten.
  size_t n = std::min(size, capacity - v->ring_queued);
  n -= n % align;
  // The write point is just past the queued bytes; e.g. capacity 8, read 4, queued 2 gives 6, and
  // 4 bytes then land at 6-7 and 0-1.
  size_t at = (v->ring_read + v->ring_queued) % capacity;
  const size_t first = std::min(n, capacity - at);
  std::copy_n(data, first, v->ring.begin() + static_cast<ptrdiff_t>(at));
  std::copy_n(data + first, n - first, v->ring.begin());
  v->ring_queued += n;
  return n;
}

size_t MixingAudio::StreamSpace(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  // 0 for an unknown voice or a clip.
  return v == nullptr || !v->is_stream ? 0 : v->ring.size() - v->ring_queued;
}

size_t MixingAudio::StreamQueued(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  return v == nullptr || !v->is_stream ? 0 : v->ring_queued;
}

bool MixingAudio::Play(VoiceId voice, bool loop) {
  std::lock_guard lock(mutex_);
  Voice* v = Find(voice);
  if (v == nullptr) return false;
  // A clip restarts at frame 0 with the new loop flag; a stream keeps its position and the loop
  // argument has no effect on it.
  if (!v->is_stream) {
    v->position = 0;
    v->loop = loop;
  }
  v->playing = true;
  // Reported for every Play, even on a voice already playing.
  OnVoiceEvent(VoiceEvent::kStart, v->name, v->loop, 0);
  return true;
}

bool MixingAudio::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  Voice* v = Find(voice);
  if (v == nullptr) return false;
  // The stop is reported only when the voice was playing; the voice is kept and can play again.
  if (v->playing) OnVoiceEvent(VoiceEvent::kStop, v->name, v->loop, 0);
  v->playing = false;
  return true;
}

bool MixingAudio::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  return v != nullptr && v->playing;
}

void MixingAudio::UpdateGains(Voice& v) {
  const float gain = DecibelsToGain(v.volume);
  // A positive pan quietens only the left: volume -600 with pan 1000 gives left about 0.501 x
  // 0.316 and right 0.501.
  v.gain_left = v.pan > 0 ? gain * DecibelsToGain(-v.pan) : gain;
  v.gain_right = v.pan < 0 ? gain * DecibelsToGain(v.pan) : gain;
}

bool MixingAudio::SetVolume(VoiceId voice, int32_t hundredths_db) {
  // Bounds are checked before taking the lock; an out-of-range value changes nothing.
  if (hundredths_db < kVolumeSilent || hundredths_db > kVolumeFull) return false;
  std::lock_guard lock(mutex_);
  Voice* v = Find(voice);
  if (v == nullptr) return false;
  v->volume = hundredths_db;
  UpdateGains(*v);
  return true;
}

bool MixingAudio::SetPan(VoiceId voice, int32_t hundredths_db) {
  if (hundredths_db < kPanLeft || hundredths_db > kPanRight) return false;
  std::lock_guard lock(mutex_);
  Voice* v = Find(voice);
  if (v == nullptr) return false;
  v->pan = hundredths_db;
  UpdateGains(*v);
  return true;
}

bool MixingAudio::SetFrequency(VoiceId voice, uint32_t samples_per_second) {
  // 0 is accepted so the voice can return to its own rate.
  if (samples_per_second != kFrequencyOriginal &&
      (samples_per_second < kFrequencyMin || samples_per_second > kFrequencyMax)) {
    return false;
  }
  std::lock_guard lock(mutex_);
  Voice* v = Find(voice);
  if (v == nullptr) return false;
  v->frequency = samples_per_second;
  return true;
}

void MixingAudio::Destroy(VoiceId voice) {
  std::lock_guard lock(mutex_);
  Voice* v = Find(voice);
  if (v == nullptr) return;
  if (v->playing) OnVoiceEvent(VoiceEvent::kStop, v->name, v->loop, 0);
  voices_.erase(voice);
}

void MixingAudio::DestroyWhenFinished(VoiceId voice) {
  std::lock_guard lock(mutex_);
  Voice* v = Find(voice);
  if (v == nullptr) return;
  // A voice not playing is freed at once; otherwise looping is cleared so a clip ends after its
  // current pass, and MixLocked frees it when it ends.
  if (!v->playing) {
    voices_.erase(voice);
    return;
  }
  v->free_when_finished = true;
  v->loop = false;
}

size_t MixingAudio::VoiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

// --- the device ------------------------------------------------------------

void MixingAudio::StartMixing(uint32_t frames_per_second) {
  std::lock_guard lock(mutex_);
  // frames_per_second_ is the output rate that Step divides by.
  mixing_ = true;
  frames_per_second_ = frames_per_second;
}

void MixingAudio::StopMixing() {
  std::lock_guard lock(mutex_);
  for (auto& [id, v] : voices_) {
    // Each playing voice reports its stop before all voices are freed.
    if (v.playing) OnVoiceEvent(VoiceEvent::kStop, v.name, v.loop, 0);
  }
  voices_.clear();
  mixing_ = false;
}

// --- mixing ----------------------------------------------------------------

uint64_t MixingAudio::Step(const Voice& v) const {
  // Step is source frames per output frame: 22050 Hz into 44100 gives 2^31 (half a frame), 44100
  // into 22050 gives two frames.
  const uint64_t rate = v.frequency != kFrequencyOriginal
                            ? v.frequency
                            : static_cast<uint64_t>(v.format.samples_per_second);
  // Rounded up, so a sound never lasts longer than its length.
  return std::max<uint64_t>(((rate << 32) + frames_per_second_ - 1) / frames_per_second_, 1);
}

// True when the voice ended within this piece, with *end set to the output frame where it ended.
bool MixingAudio::MixVoice(Voice& v, float* acc, size_t frames, uint64_t first, uint64_t* end) {
  const uint64_t step = Step(v);
  const size_t align = static_cast<size_t>(v.format.BlockAlign());

  if (!v.is_stream) {
    const uint64_t total = v.clip_frames;
    const uint8_t* data = v.clip->data();
    size_t done = 0;
    while (done < frames) {
      // Frames left before the clip's end at the current step.
      const uint64_t left = FramesUntil(v.position, total, step);
      if (left == 0) {
        // A looping clip wraps its position and carries on; the total > 0 test keeps an empty clip
        // from a modulo by zero, so it ends instead.
        if (v.loop && total > 0) {
          v.position %= total << 32;
          continue;
        }
        *end = first + done;
        return true;
      }
      const size_t n = static_cast<size_t>(std::min<uint64_t>(left, frames - done));
      if (acc != nullptr) {
        for (size_t i = 0; i < n; ++i) {
          const uint64_t index = v.position >> 32;
          uint64_t next = index + 1;
          // Past the last frame the next sample is frame 0 for a loop, otherwise the last frame
          // again.
          if (next >= total) next = v.loop ? 0 : index;
          const uint8_t* a = data + index * align;
          const uint8_t* b = data + next * align;
          const uint64_t fraction = v.position & (kOne - 1);
          float* out = acc + 2 * (done + i);
          out[0] += Lerp(SampleOf(a, v.format, 0), SampleOf(b, v.format, 0), fraction) * v.gain_left;
          out[1] += Lerp(SampleOf(a, v.format, 1), SampleOf(b, v.format, 1), fraction) * v.gain_right;
          v.position += step;
        }
      } else {
        // With no output buffer the voice only advances, so time passes at the same rate.
        v.position += n * step;
      }
      done += n;
    }
    // Reaching the end exactly at the last frame ends the clip now, so that
    // it is over when its length has passed.
    if (!v.loop && FramesUntil(v.position, total, step) == 0) {
      *end = first + frames;
      return true;
    }
    return false;
  }

  // A stream plays what was written; with nothing left it plays silence.
  const size_t capacity = v.ring.size();
  // Only whole queued frames are playable.
  const uint64_t queued = v.ring_queued / align;
  const uint64_t available = FramesUntil(v.position, queued, step);
  const size_t n = static_cast<size_t>(std::min<uint64_t>(available, frames));
  if (acc != nullptr) {
    for (size_t i = 0; i < n; ++i) {
      const uint64_t index = v.position >> 32;
      // The next sample stops at the last queued frame, so unwritten ring bytes are never read.
      const uint64_t next = index + 1 < queued ? index + 1 : index;
      // Frame offsets count from ring_read and wrap at the capacity.
      const uint8_t* a = v.ring.data() + (v.ring_read + index * align) % capacity;
      const uint8_t* b = v.ring.data() + (v.ring_read + next * align) % capacity;
      const uint64_t fraction = v.position & (kOne - 1);
      // Output past the queued frames gets nothing added, which is the stream's silence.
      float* out = acc + 2 * i;
      out[0] += Lerp(SampleOf(a, v.format, 0), SampleOf(b, v.format, 0), fraction) * v.gain_left;
      out[1] += Lerp(SampleOf(a, v.format, 1), SampleOf(b, v.format, 1), fraction) * v.gain_right;
      v.position += step;
    }
  } else {
    v.position += n * step;
  }
  // Played whole frames are removed from the ring and the position keeps only its remainder:
  // position 2.5 frames gives 2 frames consumed and a position of 0.5.
  const uint64_t consumed = std::min<uint64_t>(v.position >> 32, queued);
  v.position -= consumed << 32;
  v.ring_read = (v.ring_read + consumed * align) % capacity;
  v.ring_queued -= consumed * align;
  // A stream ends only once marked to free on finishing and fully drained; otherwise it keeps
  // playing silence.
  if (v.free_when_finished && v.ring_queued == 0) {
    *end = first + n;
    return true;
  }
  return false;
}

void MixingAudio::Mix(int16_t* out, size_t frames) {
  std::lock_guard lock(mutex_);
  MixLocked(out, frames);
}

void MixingAudio::MixLocked(int16_t* out, size_t frames) {
  // Before StartMixing or with a rate of 0 the output is silence and no voice advances.
  if (!mixing_ || frames_per_second_ == 0) {
    if (out != nullptr) std::fill_n(out, 2 * frames, int16_t{0});
    return;
  }
  std::vector<VoiceId> freed;
  // Pieces of at most 2^20 frames; the accumulator is zeroed for each piece.
  for (size_t start = 0; start < frames; start += kMaxPiece) {
    const size_t piece = std::min(kMaxPiece, frames - start);
    float* acc = nullptr;
    if (out != nullptr) {
      acc_.assign(2 * piece, 0.0f);
      acc = acc_.data();
    }
    for (auto& [id, v] : voices_) {
      if (!v.playing) continue;
      uint64_t end = 0;
      if (MixVoice(v, acc, piece, start, &end)) {
        v.playing = false;
        OnVoiceEvent(VoiceEvent::kEnd, v.name, v.loop, end);
        // Freed voices are collected, since erasing them while iterating over voices_ would break
        // the loop.
        if (v.free_when_finished) freed.push_back(id);
      }
    }
    if (out != nullptr) {
      int16_t* o = out + 2 * start;
      for (size_t i = 0; i < 2 * piece; ++i) {
        // Rounded and clamped, so an overloaded mix clips at the 16-bit limits instead of
        // wrapping.
        o[i] = static_cast<int16_t>(std::clamp(std::lround(acc_[i]), -32768L, 32767L));
      }
    }
  }
  // Ended voices stay in the map, not playing, until every piece is mixed.
  for (VoiceId id : freed) voices_.erase(id);
}

}  // namespace host
