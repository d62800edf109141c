// The headless sound device: no sound card, a log instead. Voices advance
// through the host's virtual time, so a sound lasts its real length there;
// the log records when each one started, was stopped or ended by itself.
//
// Threads paced by sound (a song's refills, a sequence of clips) run in step
// with virtual time: when the host moves the clock, each of their waits is
// released at the very time it falls due, and the host goes on only once
// every such thread waits again or has ended. A run is therefore the same
// every time, however the threads are scheduled.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/audio_mixer.h"

namespace host {

struct AudioLogEntry {
  enum class Kind { kStart, kStop, kEnd };

  uint64_t micros = 0;  // virtual time
  Kind kind = Kind::kStart;
  std::string name;     // the voice's name (the sound's file)
  bool loop = false;

  bool operator==(const AudioLogEntry&) const = default;
};

// "at 1000 us start game/sounds/fax.wav", for test failures.
std::ostream& operator<<(std::ostream& out, const AudioLogEntry& entry);

class HeadlessAudio : public MixingAudio {
 public:
  // Output frames a second: one a microsecond, so virtual time converts to
  // frames exactly.
  static constexpr uint32_t kFramesPerSecond = 1000000;

  HeadlessAudio() = default;
  ~HeadlessAudio() override;

  // Fails while SetOpenFails(true): a sound driver without a usable device.
  bool Open() override;
  void Close() override;
  bool IsOpen() const override;

  uint64_t NowMicros() const override;
  bool WaitUntil(uint64_t micros, const std::atomic<bool>& cancel) override;
  void Wake() override;
  void BeginWorker() override;
  void EndWorker() override;

  // Moves the clock forward to `micros` (the host calls it as its virtual
  // time passes). Waits that fall due on the way are released one time after
  // the other, each at its own time; returns once every sound-paced thread
  // waits again or has ended. Moving to the current time only lets the
  // threads settle (a thread just started plays its first sound).
  void AdvanceTo(uint64_t micros);

  void SetOpenFails(bool fails);
  std::vector<AudioLogEntry> Log() const;
  void ClearLog();

 protected:
  void OnVoiceEvent(VoiceEvent event, const std::string& name, bool loop,
                    uint64_t frame) override;

 private:
  struct Waiter {
    uint64_t deadline = 0;
    bool released = false;
  };
  // Waits (with mutex_ held through `lock`) until no worker is running.
  void WaitForWorkers(std::unique_lock<std::mutex>& lock);

  bool open_ = false;
  bool open_fails_ = false;
  uint64_t now_ = 0;
  int running_workers_ = 0;
  std::vector<Waiter*> waiters_;
  std::condition_variable changed_;
  std::vector<AudioLogEntry> log_;
};

}  // namespace host
