/*
 * Runs the headless sound device on a virtual clock that it shares with sound-paced worker
 * threads. Workers announce themselves with BeginWorker and EndWorker. WaitUntil parks a worker as
 * a stack Waiter in waiters_ and takes it off the running count. AdvanceTo, driven by the host,
 * first waits until no worker is running, then mixes up to the earliest unreleased deadline and
 * releases every waiter due by then. The mutex_ inherited from the mixer guards the voices, clock,
 * waiters and log together, and changed_ is notified on every change either side waits for.
 * OnVoiceEvent turns the mixer's start, stop and end events into log entries stamped with virtual
 * time.
 */
#include "host/headless/headless_audio.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace host {

namespace {
// A worker that neither waits nor ends for this long (real time) is a bug;
// the clock then moves on without it rather than hanging the run.
constexpr auto kWorkerPatience = std::chrono::seconds(30);
}  // namespace

HeadlessAudio::~HeadlessAudio() { Close(); }

bool HeadlessAudio::Open() {
  {
    std::lock_guard lock(mutex_);
    if (open_) return true;
    if (open_fails_) {
      SetLastError("Unable to open the sound device: the device is missing");
      return false;
    }
    open_ = true;
  }
  StartMixing(kFramesPerSecond);
  return true;
}

void HeadlessAudio::Close() {
  {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    open_ = false;
  }
  StopMixing();
}

bool HeadlessAudio::IsOpen() const {
  std::lock_guard lock(mutex_);
  return open_;
}

void HeadlessAudio::SetOpenFails(bool fails) {
  std::lock_guard lock(mutex_);
  open_fails_ = fails;
}

uint64_t HeadlessAudio::NowMicros() const {
  std::lock_guard lock(mutex_);
  return now_;
}

// Returns true once the clock reaches `micros` and false if `cancel` was set first. A cancelled
// wait is only noticed when changed_ is notified, for example by Wake, so a canceller must call
// it.
bool HeadlessAudio::WaitUntil(uint64_t micros, const std::atomic<bool>& cancel) {
  std::unique_lock lock(mutex_);
  if (cancel.load()) return false;
  if (now_ >= micros) return true;
  Waiter waiter{micros, false};
  waiters_.push_back(&waiter);
  // The count drops before the notify, so an AdvanceTo blocked in WaitForWorkers sees this thread
  // as waiting and can move the clock.
  --running_workers_;
  changed_.notify_all();
  changed_.wait(lock, [&] { return waiter.released || cancel.load(); });
  // The Waiter lives on this stack frame, so its pointer must leave waiters_ before returning.
  waiters_.erase(std::find(waiters_.begin(), waiters_.end(), &waiter));
  // The clock counted a released waiter as running again; a cancelled one
  // counts itself.
  if (!waiter.released) ++running_workers_;
  return waiter.released;
}

void HeadlessAudio::Wake() {
  std::lock_guard lock(mutex_);
  changed_.notify_all();
}

void HeadlessAudio::BeginWorker() {
  std::lock_guard lock(mutex_);
  ++running_workers_;
}

void HeadlessAudio::EndWorker() {
  std::lock_guard lock(mutex_);
  --running_workers_;
  changed_.notify_all();
}

void HeadlessAudio::WaitForWorkers(std::unique_lock<std::mutex>& lock) {
  // On timeout the count is forced to zero. A stuck worker's later EndWorker can then push it
  // below zero, which the <= 0 test still accepts.
  if (!changed_.wait_for(lock, kWorkerPatience, [&] { return running_workers_ <= 0; })) {
    std::fprintf(stderr, "headless audio: a sound thread neither waits nor ends; going on\n");
    running_workers_ = 0;
  }
}

// Example: now_ 0, target 1000, waits due at 300 and 700. It mixes 300 frames and releases the
// first waiter, then waits for that thread. It mixes 400 more and releases the second, then mixes
// the last 300.
void HeadlessAudio::AdvanceTo(uint64_t micros) {
  std::unique_lock lock(mutex_);
  for (;;) {
    WaitForWorkers(lock);
    // The check comes after settling, so AdvanceTo(now) still lets newly started threads run.
    if (now_ >= micros) return;
    uint64_t next = micros;
    for (const Waiter* w : waiters_) {
      if (!w->released) next = std::min(next, w->deadline);
    }
    // With one frame a microsecond, the time gap is the frame count. now_ is still the step's
    // start while voice events fire inside MixLocked.
    MixLocked(nullptr, next - now_);
    now_ = next;
    bool released = false;
    for (Waiter* w : waiters_) {
      if (!w->released && w->deadline <= now_) {
        w->released = true;
        // This is counted under the lock, so the next WaitForWorkers waits for the released thread
        // before time moves again.
        ++running_workers_;
        released = true;
      }
    }
    if (released) changed_.notify_all();
  }
}

void HeadlessAudio::OnVoiceEvent(VoiceEvent event, const std::string& name, bool loop,
                                 uint64_t frame) {
  AudioLogEntry entry;
  // `frame` counts output frames from the start of the current MixLocked call, and now_ still
  // holds that start time.
  entry.micros = now_ + frame;  // frames are microseconds here
  entry.kind = event == VoiceEvent::kStart  ? AudioLogEntry::Kind::kStart
               : event == VoiceEvent::kStop ? AudioLogEntry::Kind::kStop
                                            : AudioLogEntry::Kind::kEnd;
  entry.name = name;
  entry.loop = loop;
  log_.push_back(std::move(entry));
}

std::ostream& operator<<(std::ostream& out, const AudioLogEntry& entry) {
  const char* kind = entry.kind == AudioLogEntry::Kind::kStart  ? "start"
                     : entry.kind == AudioLogEntry::Kind::kStop ? "stop"
                                                                : "end";
  return out << "at " << entry.micros << " us " << kind << (entry.loop ? " looping " : " ")
             << entry.name;
}

std::vector<AudioLogEntry> HeadlessAudio::Log() const {
  std::lock_guard lock(mutex_);
  return log_;
}

void HeadlessAudio::ClearLog() {
  std::lock_guard lock(mutex_);
  log_.clear();
}

}  // namespace host
