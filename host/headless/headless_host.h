// The in-memory host: no window, no sound card, a virtual clock. Tests and
// benchmarks drive the real program through it: they script input events by
// frame, and read back the presented frames and the messages shown.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/headless/headless_audio.h"
#include "host/host.h"

namespace host {

// A presented frame, copied out of the game's back buffer.
struct CapturedFrame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height palette indices
  std::vector<Rgb> palette;     // 256 entries
  uint64_t present_index = 0;   // 0 for the first present

  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  Rgb ColorAt(int x, int y) const { return palette[At(x, y)]; }
};

// Writes a captured frame as an RGB PNG. False with a message in `error` on
// failure.
bool SavePng(const CapturedFrame& frame, const std::string& path, std::string* error = nullptr);

class HeadlessHost : public Host {
 public:
  HeadlessHost();

  bool OpenWindow(const WindowConfig& config) override;
  void CloseWindow() override;
  bool SetFullScreen(bool full_screen) override;
  bool IsFullScreen() const override { return full_screen_; }
  bool IsActive() const override { return active_; }
  bool IsClosed() const override { return closed_; }

  bool PollEvent(Event& event) override;
  bool WaitEvent(uint64_t timeout_us) override;

  void Present(const FrameView& frame) override;

  uint64_t NowMicros() const override { return now_us_; }
  // Virtual time: sleeping advances the clock and returns at once.
  void SleepMicros(uint64_t micros) override;

  void ShowMessageBox(const std::string& title, const std::string& text) override;

  // The in-memory sound device; null after SetSoundDevice(false).
  Audio* GetAudio() override;

  // --- scripting ----------------------------------------------------------
  // Queues an event to be delivered once `frame` presents have happened
  // (frame 0: before the first present).
  void Script(uint64_t frame, const Event& event);
  void ScriptKey(uint64_t frame, int scancode);   // key down then key up
  void ScriptQuit(uint64_t frame);
  void ScriptClick(uint64_t frame, int x, int y, int button = 1);
  // Makes the window active or inactive now (and queues the focus event).
  void SetActive(bool active);
  // A machine with or without a sound device (with one by default).
  void SetSoundDevice(bool present) { sound_device_ = present; }
  // Number of scripted events not yet delivered.
  size_t PendingScripted() const { return script_.size(); }

  // --- inspection ---------------------------------------------------------
  uint64_t PresentCount() const { return presents_; }
  bool HasFrame() const { return presents_ > 0; }
  const CapturedFrame& LastFrame() const { return last_frame_; }
  // Keep a copy of every presented frame (off by default: frames are big).
  void KeepAllFrames(bool keep) { keep_all_ = keep; }
  const std::vector<CapturedFrame>& Frames() const { return frames_; }
  const std::vector<std::string>& Messages() const { return messages_; }
  bool WindowOpen() const { return window_open_; }
  // The sound device and its log, whether or not the game can see it.
  HeadlessAudio& Sound() { return *audio_; }
  const WindowConfig& Config() const { return config_; }

 private:
  struct Scripted {
    uint64_t frame;
    Event event;
  };
  void Deliver(const Event& event);
  void AdvanceClock(uint64_t micros);

  WindowConfig config_;
  bool window_open_ = false;
  bool full_screen_ = false;
  bool active_ = true;
  bool closed_ = false;
  uint64_t now_us_ = 0;
  uint64_t presents_ = 0;
  std::deque<Scripted> script_;   // kept in frame order
  std::deque<Event> pending_;
  CapturedFrame last_frame_;
  bool keep_all_ = false;
  std::vector<CapturedFrame> frames_;
  std::vector<std::string> messages_;
  bool sound_device_ = true;
  std::unique_ptr<HeadlessAudio> audio_;
};

}  // namespace host
