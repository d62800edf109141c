// The in-memory host: no window, no sound card, a virtual clock. Tests and
// benchmarks drive the real program through it: they script input events by
// frame, and read back the presented frames and the messages shown.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/headless/headless_audio.h"
#include "host/host.h"
#include "host/printer.h"
#include "host/shown_frame.h"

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

// A presented video frame.
struct CapturedVideoFrame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // width * height, 0xFFRRGGBB

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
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
  void SetWindowVisible(bool visible) override { window_visible_ = visible; }
  void SetRelativeMouse(bool relative) override { relative_mouse_ = relative; }
  int DesktopBitsPerPixel() const override { return desktop_bits_; }
  bool IsActive() const override { return active_; }
  bool IsClosed() const override { return closed_; }

  bool PollEvent(Event& event) override;
  bool WaitEvent(uint64_t timeout_us) override;

  // Joysticks are plugged in by the test (none by default); their axes and
  // buttons move as their scripted events are taken.
  int JoystickCount() override { return static_cast<int>(joysticks_.size()); }
  bool GetJoystickCaps(int device, JoystickCaps& caps) override;
  bool ReadJoystick(int device, JoystickReading& reading) override;

  bool Present(const FrameView& frame) override;

  void PresentVideo(const VideoFrameView& frame) override;
  // The video's sound plays in virtual time: what is queued lasts its length
  // from when it was queued (or from when the sound queued before it ends).
  bool OpenVideoAudio(int rate, int channels) override;
  void QueueVideoAudio(const int16_t* samples, size_t frames) override;
  uint64_t VideoAudioQueuedMicros() const override;
  void CloseVideoAudio() override;

  uint64_t NowMicros() const override { return now_us_; }
  // Virtual time: sleeping advances the clock and returns at once.
  void SleepMicros(uint64_t micros) override;

  // Records the message; the answer (true: Cancel) comes from the answerer,
  // OK without one.
  bool ShowMessageBox(const std::string& title, const std::string& text,
                      MessageButtons buttons = MessageButtons::kOk) override;

  // The in-memory sound device; null after SetSoundDevice(false).
  Audio* GetAudio() override;
  // The printer: without a spooler of the test's, every document is kept as
  // a PDF, never queued.
  Printer* GetPrinter() override { return &printer_; }
  Printer& Prints() { return printer_; }

  // --- scripting ----------------------------------------------------------
  // Queues an event to be delivered once `frame` presents have happened
  // (frame 0: before the first present).
  void Script(uint64_t frame, const Event& event);
  void ScriptKey(uint64_t frame, int scancode);   // key down then key up
  void ScriptQuit(uint64_t frame);
  void ScriptClick(uint64_t frame, int x, int y, int button = 1);
  // Plugs in a joystick now and returns its number; its axes rest in the
  // middle of their ranges, no button down.
  int PlugJoystick(const JoystickCaps& caps);
  // Unplugs it now: it stops answering, and its number stays taken.
  void UnplugJoystick(int device);
  // An axis moves to `value` (kept inside the axis's range) at `frame`.
  void ScriptJoystickAxis(uint64_t frame, int device, int axis, int value);
  // A button goes down at `frame` and up at the next.
  void ScriptJoystickButton(uint64_t frame, int device, int button);
  // Makes the window active or inactive now (and queues the focus event).
  void SetActive(bool active);
  // The window system asks for the window to be drawn again (an expose):
  // the next present is sent whatever it holds.
  void Expose() { shown_.Forget(); }
  // A machine with or without a sound device (with one by default).
  void SetSoundDevice(bool present) { sound_device_ = present; }
  // Mouse events get their motion (dx, dy) from the position of the mouse
  // event before them, so a script moves a pointer that has no edges.

  // --- failures -----------------------------------------------------------
  void FailOpenWindow(bool fail) { fail_open_ = fail; }
  void FailSetFullScreen(bool fail) { fail_full_screen_ = fail; }
  // The next `count` presents show nothing and return false (they still
  // take their frame of time).
  void FailPresents(int count) { failing_presents_ = count; }
  void SetDesktopBitsPerPixel(int bits) { desktop_bits_ = bits; }
  // Answers message boxes from now on; it sees the host as the box finds it.
  using Answerer = std::function<bool(MessageButtons buttons, const std::string& text)>;
  void AnswerMessageBoxes(Answerer answerer) { answerer_ = std::move(answerer); }

  // Number of scripted events not yet delivered.
  size_t PendingScripted() const { return script_.size(); }
  // With false, OpenVideoAudio fails as on a machine without a sound card.
  void SetVideoAudioAvailable(bool available) { video_audio_available_ = available; }

  // --- inspection ---------------------------------------------------------
  uint64_t PresentCount() const { return presents_; }
  // Presents that a screen would have been sent: the others repeated the
  // frame it showed already (the real backend skips those).
  uint64_t SentFrameCount() const { return sent_frames_; }
  bool HasFrame() const { return presents_ > 0; }
  const CapturedFrame& LastFrame() const { return last_frame_; }
  // Keep a copy of every presented frame (off by default: frames are big).
  void KeepAllFrames(bool keep) { keep_all_ = keep; }
  const std::vector<CapturedFrame>& Frames() const { return frames_; }
  const std::vector<std::string>& Messages() const { return messages_; }
  // Video frames presented, and the last of them.
  uint64_t VideoFrameCount() const { return video_frames_; }
  const CapturedVideoFrame& LastVideoFrame() const { return last_video_frame_; }
  // The video voice: open now, and the sample frames queued since it opened.
  bool VideoAudioOpen() const { return video_audio_open_; }
  int VideoAudioRate() const { return video_audio_rate_; }
  int VideoAudioChannels() const { return video_audio_channels_; }
  uint64_t VideoAudioFrames() const { return video_audio_frames_; }
  bool WindowOpen() const { return window_open_; }
  // The sound device and its log, whether or not the game can see it.
  HeadlessAudio& Sound() { return *audio_; }
  bool WindowVisible() const { return window_open_ && window_visible_; }
  bool RelativeMouse() const { return relative_mouse_; }
  const WindowConfig& Config() const { return config_; }

 private:
  struct Scripted {
    uint64_t frame;
    Event event;
  };
  struct Joystick {
    JoystickCaps caps;
    JoystickReading reading;
    bool attached = true;
  };
  void Deliver(const Event& event);
  // Applies a joystick event to its device; false when no device takes it.
  bool MoveJoystick(const Event& event);
  void AdvanceClock(uint64_t micros);

  WindowConfig config_;
  bool window_open_ = false;
  bool window_visible_ = false;
  bool relative_mouse_ = false;
  bool full_screen_ = false;
  bool fail_open_ = false;
  bool fail_full_screen_ = false;
  int failing_presents_ = 0;
  int desktop_bits_ = 32;
  Answerer answerer_;
  int pointer_x_ = 0;
  int pointer_y_ = 0;
  bool active_ = true;
  bool closed_ = false;
  uint64_t now_us_ = 0;
  uint64_t presents_ = 0;
  uint64_t sent_frames_ = 0;
  ShownFrame shown_;
  std::deque<Scripted> script_;   // kept in frame order
  std::deque<Event> pending_;
  std::vector<Joystick> joysticks_;
  CapturedFrame last_frame_;
  bool keep_all_ = false;
  std::vector<CapturedFrame> frames_;
  std::vector<std::string> messages_;
  bool sound_device_ = true;
  std::unique_ptr<HeadlessAudio> audio_;
  Printer printer_{nullptr, true};
  uint64_t video_frames_ = 0;
  CapturedVideoFrame last_video_frame_;
  bool video_audio_available_ = true;
  bool video_audio_open_ = false;
  int video_audio_rate_ = 0;
  int video_audio_channels_ = 0;
  uint64_t video_audio_frames_ = 0;
  uint64_t video_audio_end_us_ = 0;  // when the queued sound has played
};

}  // namespace host
