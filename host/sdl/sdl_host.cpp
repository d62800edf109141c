// The real backend: one SDL window with a streaming texture the 8-bit frame is
// converted into at present, scaled to the window with its aspect kept.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "host/audio.h"
#include "host/host.h"
#include "host/printer.h"
#include "host/sdl/sdl_audio.h"
#include "host/shown_frame.h"

namespace host {
namespace {

class SdlHost : public Host {
 public:
  SdlHost() : start_(std::chrono::steady_clock::now()) {}
  // Audio objects go first, then the window and renderer, and only then the video subsystem they
  // belong to. The joysticks close last, which also quits the game controller subsystem if it was
  // started.
  ~SdlHost() override {
    audio_.reset();
    CloseVideoAudio();
    CloseWindow();
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
    CloseJoysticks();
  }

  bool OpenWindow(const WindowConfig& config) override;
  void CloseWindow() override;
  bool SetFullScreen(bool full_screen) override;
  bool IsFullScreen() const override { return full_screen_; }
  void SetWindowVisible(bool visible) override;
  void SetRelativeMouse(bool relative) override;
  int DesktopBitsPerPixel() const override;
  bool IsActive() const override { return active_; }
  bool IsClosed() const override { return closed_; }

  bool PollEvent(Event& event) override;
  bool WaitEvent(uint64_t timeout_us) override;
  int JoystickCount() override;
  bool GetJoystickCaps(int device, JoystickCaps& caps) override;
  bool ReadJoystick(int device, JoystickReading& reading) override;
  bool Present(const FrameView& frame) override;
  void PresentVideo(const VideoFrameView& frame) override;
  bool OpenVideoAudio(int rate, int channels) override;
  void QueueVideoAudio(const int16_t* samples, size_t frames) override;
  uint64_t VideoAudioQueuedMicros() const override;
  void CloseVideoAudio() override;

  uint64_t NowMicros() const override {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now() - start_)
                                     .count());
  }
  void SleepMicros(uint64_t micros) override {
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
  }
  bool ShowMessageBox(const std::string& title, const std::string& text,
                      MessageButtons buttons = MessageButtons::kOk) override;

  Audio* GetAudio() override {
    // Tried once only. A failed start leaves audio_ null for good, and every later call returns
    // null without trying again, the reason staying in last_error_.
    if (!audio_tried_) {
      audio_tried_ = true;
      audio_ = CreateSdlAudio(&last_error_);
    }
    return audio_.get();
  }

  Printer* GetPrinter() override {
    // The printer is made on the first request and kept for the host's life.
    if (!printer_) printer_ = std::make_unique<Printer>(CreateCupsSpooler());
    return printer_.get();
  }

 private:
  std::unique_ptr<Printer> printer_;
  // One joystick number: a device opened as a game controller when SDL
  // knows its layout, else as a plain joystick. Unplugged, both are null.
  struct JoystickSlot {
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;  // the controller's own when it has one
    // SDL's instance id, -1 in a default slot. It stays set after the device is unplugged, so the
    // slot keeps its number.
    SDL_JoystickID id = -1;
  };
  bool Translate(const SDL_Event& in, Event& out);
  bool TranslateJoystick(const SDL_Event& in, Event& out);
  void StartJoysticks();
  void OpenJoystick(int device_index);
  void CloseJoysticks();
  // The slot of an SDL instance id; -1 for one the host has not opened.
  int SlotOf(SDL_JoystickID id) const;
  const JoystickSlot* Attached(int device) const;
  bool CreateRenderer();
  bool EnsureTexture(int width, int height);
  // Sends the frame unless the screen shows it already; `sent` tells which.
  bool Show(const FrameView& frame, bool& sent);
  void Pace(bool presented);

  std::chrono::steady_clock::time_point start_;
  // True once OpenWindow has started the video and joystick subsystems. Methods that need SDL's
  // video check it first, and the destructor quits them only when it is set.
  bool video_started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // Size of texture_, zero when there is none, so that EnsureTexture recreates the texture on any
  // size change.
  int tex_w_ = 0;
  int tex_h_ = 0;
  // Chosen at window creation from the display's refresh rate and passed to the renderer. It also
  // shortens Pace's sleep after a real present.
  bool vsync_ = false;
  bool full_screen_ = false;
  bool visible_ = false;
  // The renderer lost its textures, or its whole device, since the last present.
  bool textures_lost_ = false;
  bool device_lost_ = false;
  // Follows keyboard focus from window events; each new window sets it true again.
  bool active_ = true;
  // Set by a quit or window-close event, and cleared only when OpenWindow creates a new window.
  bool closed_ = false;
  // The time, in NowMicros units, by which the next present is due; 0 until the first present.
  uint64_t next_present_us_ = 0;
  ShownFrame shown_;
  bool audio_tried_ = false;
  std::unique_ptr<Audio> audio_;
  bool joysticks_started_ = false;  // the host has looked for joysticks
  bool joysticks_open_ = false;     // and SDL's joystick support started
  // Indexed by device number. Slots are only appended while the subsystem is open, so a number
  // handed to the game stays valid.
  std::vector<JoystickSlot> joysticks_;
  // A separate texture for PresentVideo, sized to the last video frame.
  SDL_Texture* video_texture_ = nullptr;
  int video_w_ = 0;
  int video_h_ = 0;
  SDL_AudioDeviceID video_audio_ = 0;
  // Bytes per interleaved frame of 16-bit samples: 2 for mono, 4 for stereo.
  int video_audio_bytes_per_frame_ = 0;
  int video_audio_rate_ = 0;
};

bool SdlHost::OpenWindow(const WindowConfig& config) {
  // The subsystems start once per host. A later call with a window already open only reconfigures
  // that window.
  if (!video_started_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) {
      last_error_ = std::string("Unable to start the display: ") + SDL_GetError();
      return false;
    }
    // With no display to reach, SDL falls back to drivers that draw nowhere;
    // a game nobody can see is no use unless they were asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // Only a driver named exactly in SDL_VIDEODRIVER is accepted. For example, with the variable
    // unset, a fallback to dummy makes OpenWindow fail and quits both subsystems again.
    const bool draws_nowhere = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 ||
                                                     std::strcmp(driver, "dummy") == 0);
    if (draws_nowhere && (asked == nullptr || std::strcmp(asked, driver) != 0)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
      last_error_ = "Unable to start the display: no display to open the window on";
      return false;
    }
    video_started_ = true;
  }
  // The cursor setting and the forgotten frame apply to a new window and a reused one alike.
  SDL_ShowCursor(config.system_cursor ? SDL_ENABLE : SDL_DISABLE);
  shown_.Forget();
  // Reusing the window keeps its renderer, so vsync_ and the renderer flags are not chosen again.
  // Only the title, logical size, visibility and full screen change.
  if (window_) {
    SDL_SetWindowTitle(window_, config.title.c_str());
    SDL_RenderSetLogicalSize(renderer_, config.width, config.height);
    SetWindowVisible(config.visible);
    return SetFullScreen(config.full_screen);
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.full_screen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (!config.visible) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.width, config.height, flags);
  if (!window_) {
    last_error_ = std::string("Unable to open the window: ") + SDL_GetError();
    return false;
  }
  // Vsync only paces correctly on a 60 Hz display; elsewhere Present sleeps.
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  // A negative display index (an error) falls back to display 0, and a failed mode query leaves
  // vsync off.
  vsync_ = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 &&
           (mode.refresh_rate == 59 || mode.refresh_rate == 60);
  // Set before CreateRenderer because SDL reads the scale quality hint when a texture is created,
  // so frame textures scale without smoothing.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (!CreateRenderer()) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_RenderSetLogicalSize(renderer_, config.width, config.height);
  // The new window starts cleared to black rather than showing undefined contents.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  full_screen_ = config.full_screen;
  visible_ = config.visible;
  closed_ = false;
  active_ = true;
  return true;
}

// Tries the default driver, with vsync when wanted, then the software renderer, which is asked for
// without vsync. Show also calls this to rebuild a lost renderer.
bool SdlHost::CreateRenderer() {
  Uint32 render_flags = vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer_ = SDL_CreateRenderer(window_, -1, render_flags);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    last_error_ = std::string("Unable to create the renderer: ") + SDL_GetError();
    return false;
  }
  return true;
}

void SdlHost::CloseWindow() {
  // Textures are destroyed before the renderer that made them, and the renderer before its window.
  if (video_texture_) SDL_DestroyTexture(video_texture_);
  video_texture_ = nullptr;
  video_w_ = video_h_ = 0;
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  tex_w_ = tex_h_ = 0;
  visible_ = false;
  // Relative mouse mode is released so the pointer is free once no window holds it.
  if (video_started_) SDL_SetRelativeMouseMode(SDL_FALSE);
}

bool SdlHost::SetFullScreen(bool full_screen) {
  if (!window_) {
    last_error_ = "SetFullScreen(): no window";
    return false;
  }
  // Desktop full screen keeps the desktop's mode and scales the window to it. The window still has
  // to be redrawn afterwards, hence the Forget.
  if (SDL_SetWindowFullscreen(window_, full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    last_error_ = std::string("Unable to change the display mode: ") + SDL_GetError();
    return false;
  }
  shown_.Forget();
  full_screen_ = full_screen;
  return true;
}

void SdlHost::SetWindowVisible(bool visible) {
  // A request for the current state does nothing, and nothing happens without a window.
  if (!window_ || visible == visible_) return;
  if (visible) {
    // A window being shown may not keep what it showed, so the next present is sent in full.
    shown_.Forget();
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
  } else {
    SDL_HideWindow(window_);
  }
  visible_ = visible;
}

void SdlHost::SetRelativeMouse(bool relative) {
  if (video_started_) SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
}

int SdlHost::DesktopBitsPerPixel() const {
  SDL_DisplayMode mode;
  // A negative display index from SDL falls back to display 0.
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (!video_started_ || SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) {
    return 32;  // nothing to ask: the frame is converted at present anyway
  }
  return static_cast<int>(SDL_BITSPERPIXEL(mode.format));
}

bool SdlHost::Translate(const SDL_Event& in, Event& out) {
  // Each event starts from a blank Event, so fields a case does not set keep their defaults.
  out = Event{};
  switch (in.type) {
    case SDL_QUIT:
      closed_ = true;
      out.type = EventType::kQuit;
      return true;
    case SDL_WINDOWEVENT:
      switch (in.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          out.type = EventType::kQuit;
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          active_ = true;
          out.type = EventType::kFocusGained;
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          active_ = false;
          out.type = EventType::kFocusLost;
          return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          // The window system cleared or re-sized what the window showed.
          shown_.Forget();
          // These change nothing the game sees; returning false makes PollEvent skip them.
          return false;
        default:
          return false;
      }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.type = in.type == SDL_KEYDOWN ? EventType::kKeyDown : EventType::kKeyUp;
      out.scancode = static_cast<int>(in.key.keysym.scancode);
      out.repeat = in.key.repeat != 0;
      // Scancode 0 (unknown) and any scancode at or beyond scan::kCount are dropped, so a key
      // table sized scan::kCount can be indexed directly.
      return out.scancode > 0 && out.scancode < scan::kCount;
    case SDL_TEXTINPUT:
      out.type = EventType::kText;
      // At most sizeof(out.text) - 1 bytes are copied, so a longer text is cut and the last byte
      // is never written.
      std::memcpy(out.text, in.text.text, strnlen(in.text.text, sizeof(out.text) - 1));
      return true;
    case SDL_MOUSEMOTION:
      out.type = EventType::kMouseMove;
      out.x = in.motion.x;
      out.y = in.motion.y;
      out.dx = in.motion.xrel;
      out.dy = in.motion.yrel;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out.type = in.type == SDL_MOUSEBUTTONDOWN ? EventType::kMouseDown : EventType::kMouseUp;
      out.button = in.button.button;
      out.x = in.button.x;
      out.y = in.button.y;
      return true;
    case SDL_JOYAXISMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
      return TranslateJoystick(in, out);
    case SDL_RENDER_TARGETS_RESET:
      // Only flags are set here; Show rebuilds the textures or the renderer on the next present.
      textures_lost_ = true;
      return false;
    case SDL_RENDER_DEVICE_RESET:
      device_lost_ = true;
      return false;
    default:
      return false;
  }
}

bool SdlHost::PollEvent(Event& event) {
  if (!video_started_) return false;
  SDL_Event e;
  // Events that translate to nothing are consumed and dropped. One call may therefore drain
  // several SDL events before returning one, or return none.
  while (SDL_PollEvent(&e)) {
    if (Translate(e, event)) return true;
  }
  return false;
}

bool SdlHost::WaitEvent(uint64_t timeout_us) {
  if (!video_started_) {
    // Without a display there are no events to wait for, so the whole timeout is slept.
    SleepMicros(timeout_us);
    return false;
  }
  // Rounded up to whole milliseconds: 1500 µs waits 2 ms, and 0 waits 0. A null event leaves the
  // event in SDL's queue for PollEvent.
  int ms = static_cast<int>((timeout_us + 999) / 1000);
  return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

// --- joysticks ---------------------------------------------------------------
//
// A game controller (a device whose layout SDL knows) reads as a joystick
// with the left stick on X and Y, the two triggers together on Z (like a
// throttle: the right one pushes it up, the left one down) and its face
// buttons first, so buttons 0 and 1 are the two a game asks for most.

namespace {

// An entry's index is the button number reported, so A is button 0 and B is button 1.
constexpr SDL_GameControllerButton kControllerButtons[] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,         SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};
constexpr int kControllerButtonCount =
    static_cast<int>(sizeof(kControllerButtons) / sizeof(kControllerButtons[0]));

// Returns -1 for buttons not in the list, such as the d-pad, and callers drop those.
int ControllerButtonNumber(int sdl_button) {
  for (int n = 0; n < kControllerButtonCount; ++n) {
    if (kControllerButtons[n] == sdl_button) return n;
  }
  return -1;
}

// Axes 0 and 1 are the left stick; any other axis number reads the trigger pair.
int ControllerAxis(SDL_GameController* controller, int axis) {
  switch (axis) {
    case 0: return SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    case 1: return SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    // Right minus left. Both triggers fully pressed read 0, the right alone up to 32767, and the
    // left alone down to -32767.
    default: {
      // Each trigger reads 0 to 32767.
      return SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) -
             SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    }
  }
}

}  // namespace

void SdlHost::StartJoysticks() {
  // Runs once until CloseJoysticks. A failed start still counts as started, so it is not retried.
  if (joysticks_started_) return;
  joysticks_started_ = true;
  // No joystick support is a machine without joysticks.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  joysticks_open_ = true;
  // Opens every device attached now; later arrivals come through SDL_JOYDEVICEADDED.
  for (int index = 0; index < SDL_NumJoysticks(); ++index) OpenJoystick(index);
}

void SdlHost::OpenJoystick(int device_index) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  // An invalid index is skipped, as is a device already in a slot (an added event for one opened
  // at start), so no device gets two numbers.
  if (id < 0 || SlotOf(id) >= 0) return;
  JoystickSlot slot;
  slot.id = id;
  if (SDL_IsGameController(device_index)) {
    slot.controller = SDL_GameControllerOpen(device_index);
    if (slot.controller) slot.joystick = SDL_GameControllerGetJoystick(slot.controller);
  }
  // A controller that fails to open is tried again as a plain joystick. A device that opens
  // neither way gets no slot.
  if (!slot.joystick) slot.joystick = SDL_JoystickOpen(device_index);
  if (slot.joystick) joysticks_.push_back(slot);
}

void SdlHost::CloseJoysticks() {
  for (JoystickSlot& slot : joysticks_) {
    // A controller owns its joystick, so closing the controller closes both. The joystick is
    // closed alone only when there is no controller.
    if (slot.controller) {
      SDL_GameControllerClose(slot.controller);
    } else if (slot.joystick) {
      SDL_JoystickClose(slot.joystick);
    }
    slot = JoystickSlot{};
  }
  joysticks_.clear();
  if (joysticks_open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  joysticks_open_ = false;
  // Clearing both flags lets the next joystick query start the subsystem again and number the
  // devices afresh.
  joysticks_started_ = false;
}

int SdlHost::SlotOf(SDL_JoystickID id) const {
  // A linear search over every slot handed out since the start, unplugged ones included.
  for (size_t n = 0; n < joysticks_.size(); ++n) {
    if (joysticks_[n].id == id) return static_cast<int>(n);
  }
  return -1;
}

const SdlHost::JoystickSlot* SdlHost::Attached(int device) const {
  if (device < 0 || device >= static_cast<int>(joysticks_.size())) return nullptr;
  const JoystickSlot& slot = joysticks_[static_cast<size_t>(device)];
  // An unplugged slot, or one SDL reports as detached, reads as no device, though its number still
  // counts in JoystickCount.
  return slot.joystick && SDL_JoystickGetAttached(slot.joystick) ? &slot : nullptr;
}

int SdlHost::JoystickCount() {
  StartJoysticks();
  return static_cast<int>(joysticks_.size());
}

bool SdlHost::GetJoystickCaps(int device, JoystickCaps& caps) {
  StartJoysticks();
  const JoystickSlot* slot = Attached(device);
  if (!slot) return false;
  caps = JoystickCaps{};
  // A controller always reports kJoystickAxes axes, since ControllerAxis answers any number. A
  // plain joystick reports as many as SDL knows, capped at kJoystickAxes.
  const int axes = slot->controller ? kJoystickAxes : SDL_JoystickNumAxes(slot->joystick);
  for (int axis = 0; axis < kJoystickAxes && axis < axes; ++axis) {
    caps.axis_min[axis] = -32768;
    caps.axis_max[axis] = 32767;
  }
  caps.buttons = slot->controller ? kControllerButtonCount
                                  : std::min(SDL_JoystickNumButtons(slot->joystick),
                                             kJoystickButtons);
  // SDL returns a negative count on error, which becomes no buttons.
  if (caps.buttons < 0) caps.buttons = 0;
  return true;
}

bool SdlHost::ReadJoystick(int device, JoystickReading& reading) {
  StartJoysticks();
  const JoystickSlot* slot = Attached(device);
  if (!slot) return false;
  reading = JoystickReading{};
  if (slot->controller) {
    for (int axis = 0; axis < kJoystickAxes; ++axis) {
      reading.axis[axis] = ControllerAxis(slot->controller, axis);
    }
    for (int n = 0; n < kControllerButtonCount; ++n) {
      if (SDL_GameControllerGetButton(slot->controller, kControllerButtons[n])) {
        // Bit n of buttons is button n. For example, A and START held give bits 0 and 7, a value
        // of 129.
        reading.buttons |= uint32_t{1} << n;
      }
    }
    return true;
  }
  // Axes and buttons beyond kJoystickAxes or kJoystickButtons are not read; the rest stay at zero
  // from the reset above.
  const int axes = std::min(SDL_JoystickNumAxes(slot->joystick), kJoystickAxes);
  for (int axis = 0; axis < axes; ++axis) {
    reading.axis[axis] = SDL_JoystickGetAxis(slot->joystick, axis);
  }
  const int buttons = std::min(SDL_JoystickNumButtons(slot->joystick), kJoystickButtons);
  for (int n = 0; n < buttons; ++n) {
    if (SDL_JoystickGetButton(slot->joystick, n)) reading.buttons |= uint32_t{1} << n;
  }
  return true;
}

bool SdlHost::TranslateJoystick(const SDL_Event& in, Event& out) {
  switch (in.type) {
    case SDL_JOYDEVICEADDED:
      // Those attached when the host first looked are open already.
      if (joysticks_open_) OpenJoystick(in.jdevice.which);
      return false;
    case SDL_JOYDEVICEREMOVED: {
      // The number stays taken; the device no longer answers.
      const int device = SlotOf(in.jdevice.which);
      if (device < 0) return false;
      JoystickSlot& slot = joysticks_[static_cast<size_t>(device)];
      if (slot.controller) {
        SDL_GameControllerClose(slot.controller);
      } else if (slot.joystick) {
        SDL_JoystickClose(slot.joystick);
      }
      // The slot keeps its id so SlotOf still finds it; a replugged device arrives with a new
      // instance id and gets a new slot.
      slot.controller = nullptr;
      slot.joystick = nullptr;
      return false;
    }
    case SDL_JOYAXISMOTION: {
      // A game controller reports through its own events below.
      const int device = SlotOf(in.jaxis.which);
      // Joystick events from a device opened as a controller are dropped, because SDL sends
      // controller events for it as well.
      if (device < 0 || joysticks_[device].controller || in.jaxis.axis >= kJoystickAxes) {
        return false;
      }
      out.type = EventType::kJoyAxis;
      out.device = device;
      out.axis = in.jaxis.axis;
      out.value = in.jaxis.value;
      return true;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      const int device = SlotOf(in.jbutton.which);
      if (device < 0 || joysticks_[device].controller || in.jbutton.button >= kJoystickButtons) {
        return false;
      }
      out.type = in.type == SDL_JOYBUTTONDOWN ? EventType::kJoyButtonDown : EventType::kJoyButtonUp;
      out.device = device;
      out.button = in.jbutton.button;
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const int device = SlotOf(in.caxis.which);
      if (device < 0 || !joysticks_[device].controller) return false;
      int axis = -1;
      switch (in.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: axis = 0; break;
        case SDL_CONTROLLER_AXIS_LEFTY: axis = 1; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: axis = 2; break;
        default: return false;
      }
      out.type = EventType::kJoyAxis;
      out.device = device;
      out.axis = axis;
      // Both triggers map to axis 2, so the value is read back as the combined right-minus-left
      // rather than taken from the event.
      out.value = ControllerAxis(joysticks_[device].controller, axis);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int device = SlotOf(in.cbutton.which);
      const int button = ControllerButtonNumber(in.cbutton.button);
      // Buttons outside kControllerButtons, and devices without a controller, are dropped.
      if (device < 0 || !joysticks_[device].controller || button < 0) return false;
      out.type =
          in.type == SDL_CONTROLLERBUTTONDOWN ? EventType::kJoyButtonDown : EventType::kJoyButtonUp;
      out.device = device;
      out.button = button;
      return true;
    }
    default:
      return false;
  }
}

bool SdlHost::EnsureTexture(int width, int height) {
  // A texture of the same size is kept and any other size replaces it. The new size becomes the
  // logical size, so SDL scales the frame to the window with its aspect kept.
  if (texture_ && tex_w_ == width && tex_h_ == height) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               width, height);
  // On failure texture_ is null while tex_w_ and tex_h_ keep the old size; the null texture forces
  // a new attempt on the next call.
  if (!texture_) return false;
  tex_w_ = width;
  tex_h_ = height;
  SDL_RenderSetLogicalSize(renderer_, width, height);
  return true;
}

// A frame that fails to show is forgotten, so the next present sends it in full. Pacing happens
// either way, so failing presents still wait out their frame.
bool SdlHost::Present(const FrameView& frame) {
  bool sent = false;
  const bool shown = Show(frame, sent);
  if (!shown) shown_.Forget();
  Pace(sent);
  return shown;
}

bool SdlHost::Show(const FrameView& frame, bool& sent) {
  if (!window_) {
    last_error_ = "Present(): no window";
    return false;
  }
  if (!frame.pixels || !frame.palette || frame.width <= 0 || frame.height <= 0) {
    last_error_ = "Present(): no frame";
    return false;
  }
  // A lost display is restored here, one present after it was lost.
  if (device_lost_ || !renderer_) {
    // Also taken when an earlier rebuild failed, so each present retries CreateRenderer. A full
    // rebuild clears textures_lost_ too, since the texture goes with the renderer.
    shown_.Forget();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    texture_ = nullptr;
    renderer_ = nullptr;
    tex_w_ = tex_h_ = 0;
    device_lost_ = false;
    textures_lost_ = false;
    if (!CreateRenderer()) return false;
  }
  if (textures_lost_) {
    shown_.Forget();
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    tex_w_ = tex_h_ = 0;
    textures_lost_ = false;
  }
  if (!EnsureTexture(frame.width, frame.height)) {
    last_error_ = std::string("Unable to create the frame texture: ") + SDL_GetError();
    return false;
  }
  // An unchanged frame on an unchanged screen returns true with sent still false, so Pace sleeps
  // out the whole frame.
  if (!shown_.NeedsSending(frame)) return true;
  void* dst = nullptr;
  int dst_pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &dst, &dst_pitch) != 0) {
    last_error_ = std::string("Unable to lock the frame texture: ") + SDL_GetError();
    // Marking the textures lost makes the next present destroy and recreate the texture.
    textures_lost_ = true;
    return false;
  }
  // ConvertFrame writes the 8-bit pixels, through the palette, into the locked ARGB rows at SDL's
  // pitch.
  ConvertFrame(frame, static_cast<uint32_t*>(dst), dst_pitch);
  SDL_UnlockTexture(texture_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Null rectangles stretch the texture over the logical size, which SDL fits into the window with
  // bars.
  if (SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) {
    last_error_ = std::string("Unable to draw the frame: ") + SDL_GetError();
    textures_lost_ = true;
    return false;
  }
  SDL_RenderPresent(renderer_);
  // Remembered only after a full present, so a failure anywhere above leaves the next frame to be
  // sent.
  shown_.Remember(frame);
  sent = true;
  return true;
}

void SdlHost::Pace(bool presented) {
  // Pace to the frame rate. With vsync a present itself waited; the sleep
  // below then only catches a present that returned early. A frame not sent
  // waited for nothing, so it sleeps out its whole frame.
  uint64_t now = NowMicros();
  // The deadline restarts from now on the first call and after falling more than four frames
  // behind it. A long stall is therefore not caught up with a burst of unpaced presents.
  if (next_present_us_ == 0 || now > next_present_us_ + 4 * kFrameMicros) {
    next_present_us_ = now;  // first frame, or we fell far behind: start afresh
  }
  // Each call moves the deadline one frame on from the last deadline, not from now, so a short
  // overrun is made up by a shorter sleep later.
  next_present_us_ += kFrameMicros;
  const uint64_t slack = vsync_ && presented ? kFrameMicros / 2 : 1000;
  // The sleep ends 500 µs before the deadline. For example, 3000 µs before it with 1000 µs of
  // slack sleeps 2500 µs. With vsync after a real present, any wait shorter than half a frame is
  // left to the next present's vsync.
  if (now + slack < next_present_us_) SleepMicros(next_present_us_ - now - 500);
}

void SdlHost::PresentVideo(const VideoFrameView& frame) {
  // Does nothing without a renderer or a usable picture; failures here are silent and set no
  // error.
  if (!renderer_ || !frame.pixels || frame.width <= 0 || frame.height <= 0) return;
  // The video covers the game's frame: the next present sends it again.
  shown_.Forget();
  if (!video_texture_ || video_w_ != frame.width || video_h_ != frame.height) {
    if (video_texture_) SDL_DestroyTexture(video_texture_);
    video_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    // A failed creation leaves the size at zero so the next call tries again.
    video_w_ = video_texture_ ? frame.width : 0;
    video_h_ = video_texture_ ? frame.height : 0;
    if (!video_texture_) return;
    // With no blending, the video's alpha byte is ignored and the video replaces what lies below.
    SDL_SetTextureBlendMode(video_texture_, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(video_texture_, nullptr, frame.pixels, frame.pitch);
  // Fit the video into the game's frame (the renderer's logical size).
  int w = 0;
  int h = 0;
  SDL_RenderGetLogicalSize(renderer_, &w, &h);
  // If no logical size is set, the video is fitted to the renderer's whole output instead.
  if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Rect dst;
  // Compares aspect ratios by cross-multiplying in 64 bits. For example, a 320 by 200 frame and a
  // 640 by 480 video give 153600 > 128000, so the height fills: 200 high, 266 wide, at x 27, y 0.
  if (int64_t(w) * frame.height <= int64_t(h) * frame.width) {
    dst.w = w;
    dst.h = static_cast<int>(int64_t(w) * frame.height / frame.width);
  } else {
    dst.h = h;
    dst.w = static_cast<int>(int64_t(h) * frame.width / frame.height);
  }
  dst.x = (w - dst.w) / 2;
  dst.y = (h - dst.h) / 2;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, video_texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

// Any previous device is closed first, so at most one video sound device is open.
bool SdlHost::OpenVideoAudio(int rate, int channels) {
  CloseVideoAudio();
  if (rate <= 0 || (channels != 1 && channels != 2)) {
    last_error_ = "Unsupported video sound format";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    last_error_ = std::string("Unable to start the sound: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(channels);
  // A device buffer of about 30 ms or less keeps the sound close to the
  // pictures, whatever the rate.
  Uint16 buffer = 256;
  while (buffer < 4096 && buffer * 2 <= rate / 30) buffer = static_cast<Uint16>(buffer * 2);
  // The buffer doubles while the doubled size still fits in a thirtieth of a second, up to 4096.
  // For example, 44100 Hz allows 1470 frames, giving 1024; 8000 Hz allows 266, so it stays at 256.
  want.samples = buffer;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device plays.
  video_audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (video_audio_ == 0) {
    last_error_ = std::string("Unable to open the sound device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  video_audio_bytes_per_frame_ = channels * 2;
  video_audio_rate_ = rate;
  // Unpausing starts playback; queued samples then play as they arrive, with silence when the
  // queue runs dry.
  SDL_PauseAudioDevice(video_audio_, 0);
  return true;
}

void SdlHost::QueueVideoAudio(const int16_t* samples, size_t frames) {
  if (video_audio_ == 0 || samples == nullptr || frames == 0) return;
  // frames counts interleaved sample frames, so bytes = frames × channels × 2; for example, 441
  // stereo frames queue 1764 bytes.
  SDL_QueueAudio(video_audio_, samples, static_cast<Uint32>(frames * video_audio_bytes_per_frame_));
}

uint64_t SdlHost::VideoAudioQueuedMicros() const {
  if (video_audio_ == 0) return 0;
  // For example, 17640 bytes queued in stereo at 44100 Hz is 4410 frames, which is 100000 µs.
  const uint64_t frames = SDL_GetQueuedAudioSize(video_audio_) / video_audio_bytes_per_frame_;
  return frames * 1000000 / static_cast<uint64_t>(video_audio_rate_);
}

void SdlHost::CloseVideoAudio() {
  if (video_audio_ == 0) return;
  // The queue is dropped before closing so pending sound is discarded. The subsystem quit pairs
  // with the start in OpenVideoAudio.
  SDL_ClearQueuedAudio(video_audio_);
  SDL_CloseAudioDevice(video_audio_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  video_audio_ = 0;
}

bool SdlHost::ShowMessageBox(const std::string& title, const std::string& text,
                             MessageButtons buttons) {
  const SDL_MessageBoxButtonData ok_cancel[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "OK"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "Cancel"},
  };
  const SDL_MessageBoxButtonData ok[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"},
  };
  SDL_MessageBoxData box{};
  // OK/Cancel boxes are shown as warnings, and single-OK boxes as errors.
  box.flags = buttons == MessageButtons::kOkCancel ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_ERROR;
  box.window = visible_ ? window_ : nullptr;  // a hidden owner would hide the box with it
  box.title = title.c_str();
  box.message = text.c_str();
  box.numbuttons = buttons == MessageButtons::kOkCancel ? 2 : 1;
  box.buttons = buttons == MessageButtons::kOkCancel ? ok_cancel : ok;
  int chosen = 0;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    // No display to show it on: standard error is all we have, and the
    // question is answered with its default.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    return false;
  }
  // Button ids are 0 for OK and 1 for Cancel, so true means Cancel was chosen. With only OK, the
  // result is always false.
  return chosen == 1;
}

}  // namespace

// Creating the host starts no SDL subsystem; each starts when a method first needs it.
std::unique_ptr<Host> CreateSdlHost() { return std::make_unique<SdlHost>(); }

}  // namespace host
