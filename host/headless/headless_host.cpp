/*
 * Implements a host with no display, whose virtual clock moves only when the program presents,
 * sleeps or waits, and whose input comes from a script keyed to present counts. Script keeps
 * script_ sorted by frame. PollEvent hands each due event to Deliver, which updates pointer, focus
 * and joystick state before queueing it on pending_. Present copies each palettized frame into
 * last_frame_ for tests, tallies frames a real backend would resend, and moves the clock one
 * frame. Every clock move also advances the HeadlessAudio, keeping sound-paced threads in step.
 * SavePng writes a captured frame as an RGB PNG.
 */
#include "host/headless/headless_host.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace host {

HeadlessHost::HeadlessHost() : audio_(std::make_unique<HeadlessAudio>()) {}

// Every time step passes through here, so the audio clock never lags now_us_. This blocks until
// sound-paced threads have settled.
void HeadlessHost::AdvanceClock(uint64_t micros) {
  now_us_ += micros;
  audio_->AdvanceTo(now_us_);
}

void HeadlessHost::SleepMicros(uint64_t micros) { AdvanceClock(micros); }

// The audio device exists regardless; with sound_device_ off, callers simply see no device.
Audio* HeadlessHost::GetAudio() { return sound_device_ ? audio_.get() : nullptr; }

bool HeadlessHost::OpenWindow(const WindowConfig& config) {
  if (config.width <= 0 || config.height <= 0) {
    last_error_ = "HeadlessHost::OpenWindow(): bad frame size";
    return false;
  }
  if (fail_open_) {
    last_error_ = "HeadlessHost::OpenWindow(): no display";
    return false;
  }
  // A successful open clears closed_ and forgets the shown frame, so the next Present counts as
  // sent.
  config_ = config;
  full_screen_ = config.full_screen;
  shown_.Forget();
  window_open_ = true;
  window_visible_ = config.visible;
  closed_ = false;
  return true;
}

void HeadlessHost::CloseWindow() { window_open_ = false; }

bool HeadlessHost::SetFullScreen(bool full_screen) {
  if (fail_full_screen_) {
    last_error_ = "HeadlessHost::SetFullScreen(): the display refused the mode";
    return false;
  }
  full_screen_ = full_screen;
  config_.full_screen = full_screen;
  shown_.Forget();
  return true;
}

void HeadlessHost::Deliver(const Event& event) {
  switch (event.type) {
    // Quit and focus change host state here and still fall through to the queue, so the program
    // sees them too.
    case EventType::kQuit: closed_ = true; break;
    case EventType::kFocusGained: active_ = true; break;
    case EventType::kFocusLost: active_ = false; break;
    case EventType::kMouseMove:
    case EventType::kMouseDown:
    case EventType::kMouseUp: {
      // The delta is taken against the last delivered position. For example, moves to (10,5) then
      // (13,5) give the second one dx 3, dy 0.
      Event moved = event;
      moved.dx = event.x - pointer_x_;
      moved.dy = event.y - pointer_y_;
      pointer_x_ = event.x;
      pointer_y_ = event.y;
      pending_.push_back(moved);
      return;
    }
    case EventType::kJoyAxis:
    case EventType::kJoyButtonDown:
    case EventType::kJoyButtonUp:
      // A device that is not there sends nothing.
      if (!MoveJoystick(event)) return;
      break;
    default: break;
  }
  pending_.push_back(event);
}

// Returns false, so Deliver drops the event, for an unknown or unplugged device, an out-of-range
// axis, or a button at or beyond the smaller of the caps' count and kJoystickButtons.
bool HeadlessHost::MoveJoystick(const Event& event) {
  if (event.device < 0 || event.device >= JoystickCount()) return false;
  Joystick& stick = joysticks_[static_cast<size_t>(event.device)];
  if (!stick.attached) return false;
  if (event.type == EventType::kJoyAxis) {
    if (event.axis < 0 || event.axis >= kJoystickAxes) return false;
    // Caps may give the range reversed, so the bounds are ordered before clamping. With min 100,
    // max -100 and value 150, the stored value is 100.
    const int lo = std::min(stick.caps.axis_min[event.axis], stick.caps.axis_max[event.axis]);
    const int hi = std::max(stick.caps.axis_min[event.axis], stick.caps.axis_max[event.axis]);
    stick.reading.axis[event.axis] = std::clamp(event.value, lo, hi);
    return true;
  }
  if (event.button < 0 || event.button >= std::min(stick.caps.buttons, kJoystickButtons)) {
    return false;
  }
  const uint32_t bit = uint32_t{1} << event.button;
  if (event.type == EventType::kJoyButtonDown) {
    stick.reading.buttons |= bit;
  } else {
    stick.reading.buttons &= ~bit;
  }
  return true;
}

bool HeadlessHost::GetJoystickCaps(int device, JoystickCaps& caps) {
  if (device < 0 || device >= JoystickCount() || !joysticks_[device].attached) return false;
  caps = joysticks_[device].caps;
  return true;
}

bool HeadlessHost::ReadJoystick(int device, JoystickReading& reading) {
  if (device < 0 || device >= JoystickCount() || !joysticks_[device].attached) return false;
  reading = joysticks_[device].reading;
  return true;
}

int HeadlessHost::PlugJoystick(const JoystickCaps& caps) {
  Joystick stick;
  stick.caps = caps;
  // Each axis starts at its range's midpoint, summed in 64 bits so extreme limits cannot overflow.
  // For example, 0..65535 starts at 32767.
  for (int axis = 0; axis < kJoystickAxes; ++axis) {
    stick.reading.axis[axis] =
        static_cast<int>((int64_t{caps.axis_min[axis]} + caps.axis_max[axis]) / 2);
  }
  // Unplugging only clears `attached`, so returned indices stay valid for later plugs.
  joysticks_.push_back(stick);
  return JoystickCount() - 1;
}

void HeadlessHost::UnplugJoystick(int device) {
  if (device >= 0 && device < JoystickCount()) joysticks_[device].attached = false;
}

void HeadlessHost::ScriptJoystickAxis(uint64_t frame, int device, int axis, int value) {
  Event e;
  e.type = EventType::kJoyAxis;
  e.device = device;
  e.axis = axis;
  e.value = value;
  Script(frame, e);
}

void HeadlessHost::ScriptJoystickButton(uint64_t frame, int device, int button) {
  Event e;
  e.type = EventType::kJoyButtonDown;
  e.device = device;
  e.button = button;
  Script(frame, e);
  e.type = EventType::kJoyButtonUp;
  // The release lands on the following frame, as in ScriptKey, so the program sees at least one
  // frame with the button held.
  Script(frame + 1, e);
}

bool HeadlessHost::PollEvent(Event& event) {
  // presents_ counts finished presents, so an event scripted for frame N arrives once N presents
  // have happened.
  while (!script_.empty() && script_.front().frame <= presents_) {
    Deliver(script_.front().event);
    script_.pop_front();
  }
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

bool HeadlessHost::WaitEvent(uint64_t timeout_us) {
  // Nothing happens in between, so waiting jumps the clock; a scripted event
  // due at a later frame counts as arriving when its frame comes.
  if (!pending_.empty()) return true;
  if (!script_.empty() && script_.front().frame <= presents_) return true;
  AdvanceClock(timeout_us);
  if (!script_.empty()) {
    // Idle waiting stands in for presents that did not happen: let the next
    // scripted event arrive so a test of an inactive window cannot hang.
    presents_ = std::max(presents_, script_.front().frame);
    return true;
  }
  return false;
}

// A frame with no pixels, no palette or an empty size is not captured and returns false, but still
// counts as a present and advances the clock.
bool HeadlessHost::Present(const FrameView& frame) {
  if (failing_presents_ > 0) {
    // A simulated display loss still uses up one present and one frame of time, so pacing matches
    // a successful present.
    --failing_presents_;
    last_error_ = "HeadlessHost::Present(): the display was lost";
    shown_.Forget();
    ++presents_;
    AdvanceClock(kFrameMicros);
    return false;
  }
  bool shown = false;
  if (frame.pixels && frame.palette && frame.width > 0 && frame.height > 0) {
    last_frame_.width = frame.width;
    last_frame_.height = frame.height;
    // Rows are copied one at a time because the source pitch may exceed the width. The capture is
    // packed to width×height bytes plus a 256-entry palette.
    last_frame_.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y) {
      std::memcpy(&last_frame_.pixels[static_cast<size_t>(y) * frame.width],
                  frame.pixels + static_cast<ptrdiff_t>(y) * frame.pitch, frame.width);
    }
    last_frame_.palette.assign(frame.palette, frame.palette + 256);
    last_frame_.present_index = presents_;
    if (keep_all_) frames_.push_back(last_frame_);
    shown = true;
    // What the real backend would send to the screen: a frame it shows
    // already is not sent again.
    if (shown_.NeedsSending(frame)) {
      shown_.Remember(frame);
      ++sent_frames_;
    }
  }
  ++presents_;
  AdvanceClock(kFrameMicros);
  if (!shown) last_error_ = "HeadlessHost::Present(): no frame";
  return shown;
}

// Video pixels are 4 bytes each. Video frames count as presents, so scripted input keeps arriving,
// but they do not move the clock. They forget the shown frame, so the next palettized Present is
// sent again.
void HeadlessHost::PresentVideo(const VideoFrameView& frame) {
  if (frame.pixels && frame.width > 0 && frame.height > 0) {
    last_video_frame_.width = frame.width;
    last_video_frame_.height = frame.height;
    last_video_frame_.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y) {
      std::memcpy(&last_video_frame_.pixels[static_cast<size_t>(y) * frame.width],
                  frame.pixels + static_cast<ptrdiff_t>(y) * frame.pitch,
                  static_cast<size_t>(frame.width) * 4);
    }
    ++video_frames_;
  }
  shown_.Forget();
  ++presents_;
}

bool HeadlessHost::OpenVideoAudio(int rate, int channels) {
  if (!video_audio_available_) {
    last_error_ = "HeadlessHost::OpenVideoAudio(): no audio device";
    return false;
  }
  if (rate <= 0 || (channels != 1 && channels != 2)) {
    last_error_ = "HeadlessHost::OpenVideoAudio(): unsupported sample format";
    return false;
  }
  video_audio_open_ = true;
  video_audio_rate_ = rate;
  video_audio_channels_ = channels;
  video_audio_frames_ = 0;
  video_audio_end_us_ = now_us_;
  return true;
}

void HeadlessHost::QueueVideoAudio(const int16_t* samples, size_t frames) {
  if (!video_audio_open_ || samples == nullptr) return;
  // The queue is modelled by its end time, extended from the later of the old end and now. At rate
  // 44100, 4410 frames queued at time 0 end at 100000 us. Each call truncates its own share.
  video_audio_frames_ += frames;
  video_audio_end_us_ = std::max(video_audio_end_us_, now_us_) +
                        frames * 1000000 / static_cast<uint64_t>(video_audio_rate_);
}

uint64_t HeadlessHost::VideoAudioQueuedMicros() const {
  return video_audio_open_ && video_audio_end_us_ > now_us_ ? video_audio_end_us_ - now_us_ : 0;
}

void HeadlessHost::CloseVideoAudio() { video_audio_open_ = false; }

bool HeadlessHost::ShowMessageBox(const std::string& title, const std::string& text,
                                  MessageButtons buttons) {
  // Every box is recorded for tests; with no answerer set, the answer is false.
  messages_.push_back(title + ": " + text);
  return answerer_ ? answerer_(buttons, text) : false;
}

void HeadlessHost::Script(uint64_t frame, const Event& event) {
  // upper_bound places a new event after any already scripted for the same frame, so equal frames
  // keep insertion order.
  auto at = std::upper_bound(script_.begin(), script_.end(), frame,
                             [](uint64_t f, const Scripted& s) { return f < s.frame; });
  script_.insert(at, Scripted{frame, event});
}

void HeadlessHost::ScriptKey(uint64_t frame, int scancode) {
  Event down;
  down.type = EventType::kKeyDown;
  down.scancode = scancode;
  Script(frame, down);
  Event up = down;
  up.type = EventType::kKeyUp;
  Script(frame + 1, up);
}

void HeadlessHost::ScriptQuit(uint64_t frame) {
  Event quit;
  quit.type = EventType::kQuit;
  Script(frame, quit);
}

void HeadlessHost::ScriptClick(uint64_t frame, int x, int y, int button) {
  Event e;
  e.type = EventType::kMouseMove;
  e.x = x;
  e.y = y;
  // The move and the press share a frame and are scripted in that order, so the press arrives with
  // the pointer already at (x,y) and a zero delta.
  Script(frame, e);
  e.type = EventType::kMouseDown;
  e.button = button;
  Script(frame, e);
  e.type = EventType::kMouseUp;
  Script(frame + 1, e);
}

// This takes effect at once, bypassing the script, and queues the matching focus event for the
// program.
void HeadlessHost::SetActive(bool active) {
  Event e;
  e.type = active ? EventType::kFocusGained : EventType::kFocusLost;
  active_ = active;
  pending_.push_back(e);
}

bool SavePng(const CapturedFrame& frame, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "SavePng(" + path + "): " + why;
    return false;
  };
  // The frame is checked before the file is touched, so a bad frame leaves no file behind.
  if (frame.width <= 0 || frame.height <= 0 || frame.palette.size() < 256 ||
      frame.pixels.size() < static_cast<size_t>(frame.width) * frame.height) {
    return fail("no frame to save");
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return fail("unable to open file");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return fail("out of memory");
  }
  std::vector<uint8_t> row(static_cast<size_t>(frame.width) * 3);
  // libpng reports errors by longjmp to this point, which releases the structures and closes the
  // file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return fail("write failed");
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      // ColorAt expands each palette index to RGB, giving 8-bit RGB rows of width×3 bytes.
      Rgb c = frame.ColorAt(x, y);
      row[x * 3] = c.r;
      row[x * 3 + 1] = c.g;
      row[x * 3 + 2] = c.b;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // fclose flushes buffered output, so a failure here also means the file was not fully written.
  if (std::fclose(file) != 0) return fail("write failed");
  return true;
}

}  // namespace host
