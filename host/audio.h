// Sound output: one device whose mixer plays every voice at once.
//
// A voice is either a clip (a whole sound held in memory, played once or
// looping) or a stream (sound the caller writes while it plays, at most a
// fixed amount ahead). Voices are named by ids that are never reused, so an
// id that outlived its voice (or a closed device) is simply unknown and every
// call on it fails quietly.
//
// Time: the audio keeps its own clock. Threads that pace themselves by sound
// (a song's refills, a sequence of spoken clips) wait on it with WaitUntil,
// never by sleeping on the wall clock, so the headless backend can run them
// in step with its virtual time. Such a thread is announced with BeginWorker
// by the thread that starts it, and ends with EndWorker.
//
// Every call may come from any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace host {

// Interleaved PCM as WAV files hold it: 8-bit unsigned or 16-bit signed
// little-endian samples, one or two channels.
struct PcmFormat {
  int channels = 1;
  int samples_per_second = 22050;
  int bits_per_sample = 16;

  int BlockAlign() const { return channels * (bits_per_sample / 8); }
  int BytesPerSecond() const { return samples_per_second * BlockAlign(); }
};

// The formats the mixer plays: 1 or 2 channels, 8 or 16 bits, 1,000 to
// 192,000 samples a second.
bool IsMixable(const PcmFormat& format);

using VoiceId = uint32_t;
inline constexpr VoiceId kNoVoice = 0;

// Mixing controls, in hundredths of a decibel. Volume 0 is full volume.
// Pan below 0 quietens the right channel by that much, above 0 the left.
inline constexpr int32_t kVolumeSilent = -10000;
inline constexpr int32_t kVolumeFull = 0;
inline constexpr int32_t kPanLeft = -10000;
inline constexpr int32_t kPanRight = 10000;
// Playback rate in samples a second; 0 plays the voice at its own rate.
inline constexpr uint32_t kFrequencyOriginal = 0;
inline constexpr uint32_t kFrequencyMin = 100;
inline constexpr uint32_t kFrequencyMax = 100000;

class Audio {
 public:
  virtual ~Audio() = default;

  // --- the device -----------------------------------------------------------
  // Opens the output device. False with LastError() set when it cannot.
  virtual bool Open() = 0;
  // Closes the device; every voice stops and is freed.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  // --- voices ---------------------------------------------------------------
  // `name` only labels the voice in logs. kNoVoice (with LastError()) when
  // the device is closed or the format cannot be mixed.
  virtual VoiceId CreateClip(const std::string& name, const PcmFormat& format,
                             std::shared_ptr<const std::vector<uint8_t>> pcm) = 0;
  // A stream holding at most `capacity` bytes that have not played yet.
  // While it plays with nothing written it plays silence.
  virtual VoiceId CreateStream(const std::string& name, const PcmFormat& format,
                               size_t capacity) = 0;
  // Appends up to `size` bytes (whole sample frames); returns how many it took.
  virtual size_t WriteStream(VoiceId voice, const uint8_t* data, size_t size) = 0;
  // Bytes the stream can take now (capacity minus what has not played).
  virtual size_t StreamSpace(VoiceId voice) const = 0;
  // Bytes written to the stream that have not played yet.
  virtual size_t StreamQueued(VoiceId voice) const = 0;

  // Starts a clip from its beginning (a stream from where it is). A clip that
  // does not loop stops by itself at its end.
  virtual bool Play(VoiceId voice, bool loop) = 0;
  virtual bool Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // False for an unknown voice or a value outside the bounds above.
  virtual bool SetVolume(VoiceId voice, int32_t hundredths_db) = 0;
  virtual bool SetPan(VoiceId voice, int32_t hundredths_db) = 0;
  virtual bool SetFrequency(VoiceId voice, uint32_t samples_per_second) = 0;
  // Frees the voice at once (it stops).
  virtual void Destroy(VoiceId voice) = 0;
  // Lets the voice play to its end (a looping voice to the end of its current
  // pass, a stream until what was written has played) and then frees it.
  virtual void DestroyWhenFinished(VoiceId voice) = 0;

  // --- time for sound-paced threads ---------------------------------------
  virtual uint64_t NowMicros() const = 0;
  // Waits until the audio clock reaches `micros` or `cancel` is set (and
  // Wake is called). True when the time came, false when cancelled.
  virtual bool WaitUntil(uint64_t micros, const std::atomic<bool>& cancel) = 0;
  // Wakes every WaitUntil to look at its cancel flag again.
  virtual void Wake() = 0;
  virtual void BeginWorker() {}
  virtual void EndWorker() {}

  std::string LastError() const;

 protected:
  void SetLastError(std::string error);

 private:
  mutable std::mutex error_mutex_;
  std::string last_error_;
};

}  // namespace host
