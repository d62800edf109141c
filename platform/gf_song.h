// A song: a long WAV file streamed through a voice that holds one second of
// sound. A thread of the song's own refills it every 300 ms with what has
// played, from the file, so only that second is ever in memory. One song
// streams at a time.
//
// The thread and the song's owner share the file, the read position and the
// voice under the song's lock; Stop and the destructor wake the thread and
// join it, so it never touches a song that has stopped or gone.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "host/audio.h"
#include "platform/gf_waveform.h"

namespace hm {

class GFSong {
 public:
  GFSong() = default;
  // Stops the song and frees its voice.
  ~GFSong();
  GFSong(const GFSong&) = delete;
  GFSong& operator=(const GFSong&) = delete;

  // Makes the one-second voice for the waveform's format and keeps a copy of
  // the waveform. A song that streams is stopped first.
  bool Load(const GFWaveform& waveform);
  // Opens the file, fills the voice, plays and starts the refill thread;
  // flags bit 0 loops the song. False (with the reason latched) when it does
  // not start: also while another song streams, when nothing new plays.
  bool Play(uint32_t flags);
  // One refill: writes into the voice as much as has played since the last.
  bool PlayNextSegment();
  // Ends the streaming: the thread is woken and joined, the file closed, the
  // voice stopped.
  bool Stop();
  // Hundredths of a decibel, 0 = full volume, -10000 silent.
  bool Volume(int32_t hundredths_db);
  // True when not playing: before Play, after Stop, and once a song that
  // does not loop has played to its end.
  bool Finished() const { return finished_.load(); }

  // The voice's size: one second of sound.
  uint32_t BufferSize() const { return buffer_size_; }
  // Bytes of the file's data written into the voice so far.
  uint32_t DataPosition() const;
  // Back to the start of the data.
  void Rewind();

  // True while a song streams.
  static bool AnyStreaming();
  // Stops the song that streams, if any (the speaker, before it goes).
  static void StopStreaming();

 private:
  void StreamThread(host::Audio* audio);
  // The thread's own stop of a song that has played to its end.
  void EndOfSong(host::Audio& audio);
  // Writes up to `space` bytes from the file (song lock held).
  bool Fill(host::Audio& audio, size_t space);
  void RewindLocked();
  void CloseFileLocked();

  std::unique_ptr<GFWaveform> waveform_;
  uint32_t buffer_size_ = 0;
  host::VoiceId buffer_ = host::kNoVoice;

  mutable std::mutex mutex_;  // the fields below, shared with the thread
  uint32_t data_position_ = 0;
  std::FILE* file_ = nullptr;
  bool loop_ = false;
  bool end_of_data_ = false;  // a song that does not loop has written its last byte

  std::atomic<bool> finished_{true};
  std::atomic<bool> stop_requested_{false};
  host::Audio* thread_audio_ = nullptr;  // the device the thread waits on
  std::thread thread_;
};

}  // namespace hm
