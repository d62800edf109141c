#include "platform/gf_devices.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "framework/application.h"
#include "framework/avi_player.h"
#include "framework/fatal_error.h"
#include "framework/host_events.h"
#include "platform/gf_display.h"
#include "platform/gf_joystick.h"
#include "platform/gf_keyboard.h"
#include "platform/gf_mouse.h"
#include "platform/gf_speaker.h"
#include "platform/gf_window.h"

namespace hm {

GFDevices* g_devices = nullptr;

// --- the error latch -----------------------------------------------------------

namespace {

// Written by the main thread (and the song thread, once it exists); read only
// while the devices are built, so a message torn by two writers has no effect.
char g_error_text[256] = {};
bool g_error_latched = false;

}  // namespace

void GFSetError(std::string_view text) {
  const size_t n = std::min(text.size(), sizeof(g_error_text) - 1);
  std::memcpy(g_error_text, text.data(), n);
  g_error_text[n] = 0;
  g_error_latched = true;
}

const char* GFErrorText() { return g_error_text; }
bool GFErrorLatched() { return g_error_latched; }
void GFClearError() { g_error_latched = false; }

void GFFatalExit() { FatalError(g_error_latched ? g_error_text : "Fatal Error!!!"); }

// --- the device set ----------------------------------------------------------

namespace {

// Stops the building when an allocation failed; ends the program when the
// device's constructor latched an error.
template <typename Device>
bool Built(const std::unique_ptr<Device>& device, const char* could_not) {
  if (!device) {
    GFSetError(could_not);
    return false;
  }
  if (g_error_latched) GFFatalExit();
  return true;
}

bool IsKeyEvent(const host::Event& e) {
  return e.type == host::EventType::kKeyDown || e.type == host::EventType::kKeyUp;
}

bool IsButtonEvent(const host::Event& e) {
  return e.type == host::EventType::kMouseDown || e.type == host::EventType::kMouseUp;
}

}  // namespace

GFDevices::GFDevices(const StartRecord* start) {
  if (g_devices != nullptr) {
    GFSetError("GFDevices:  Devices already created.");
    return;
  }
  start_ = start;
  // Whatever was latched before belongs to nobody here: only what these
  // constructors latch ends the program.
  GFClearError();
  const char* title = start != nullptr && start->title != nullptr ? start->title : kWindowTitle;
  void* instance = start != nullptr ? start->instance : nullptr;

  keyboard_.reset(new (std::nothrow) GFKeyboard);
  if (!Built(keyboard_, "GFDevices:  Could not create the keyboard.")) return;
  mouse_.reset(new (std::nothrow) GFMouse);
  if (!Built(mouse_, "GFDevices:  Could not create the mouse.")) return;
  window_.reset(new (std::nothrow) GFWindow(title, keyboard_.get(), mouse_.get(), instance));
  if (!Built(window_, "GFDevices:  Could not create the window.")) return;
  speaker_.reset(new (std::nothrow) GFSpeaker);
  if (!speaker_) {
    GFSetError("GFDevices:  Could not create the speaker.");
    return;
  }
  if (GFErrorLatched()) {
    // No usable sound device: the program goes on without sound.
    speaker_.reset();
    GFClearError();
  }
  // A machine without joysticks has a joystick set with no devices: nothing
  // to test.
  joysticks_.reset(new (std::nothrow) GFJoystick);
  display_.reset(new (std::nothrow) GFDisplay);
  if (!Built(display_, "GFDevices:  Could not create the display.")) return;
  // A video takes the audio device for its own sound: the speaker goes for
  // its length and a new one is made after it.
  SetVideoSpeakerHooks({[this] { speaker_.reset(); },
                        [this] {
                          if (speaker_) return;
                          speaker_.reset(new (std::nothrow) GFSpeaker);
                          if (speaker_ && !speaker_->Registered()) speaker_.reset();
                        }});
  g_devices = this;
}

GFDevices::~GFDevices() {
  if (g_devices == this) SetVideoSpeakerHooks({});
  window_.reset();
  mouse_.reset();
  keyboard_.reset();
  display_.reset();
  speaker_.reset();
  joysticks_.reset();
  if (g_devices == this) g_devices = nullptr;
}

bool GFDevices::Complete() const { return g_devices == this; }

int GFDevices::PumpMessage() {
  host::Host* h = host::Current();
  if (h == nullptr || !window_) return 0;
  int dispatched = 0;
  bool key_seen = false;
  host::Event event;
  for (;;) {
    if (waiting_) {
      event = *waiting_;
      waiting_.reset();
    } else if (!TakeHostEvent(*h, event)) {
      break;
    }
    const bool key = IsKeyEvent(event);
    if (key && key_seen) {
      waiting_ = event;
      break;
    }
    key_seen = key_seen || key;
    // The window takes what is its own. Joystick events need nobody: the
    // joystick set reads the sticks as the events left them when it polls.
    window_->WindowProc(event);
    ++dispatched;
    // A button ends the pass where it happened: the poll sees the press (or
    // the release) with the pointer there, and the motion after it waits
    // for the next pass, as does a second button.
    if (IsButtonEvent(event)) break;
  }
  return dispatched;
}

bool GFDevices::WindowClosed() const { return !window_ || window_->IsClosed(); }
bool GFDevices::WindowActive() const { return window_ && window_->IsActive(); }
DisplayDevice* GFDevices::Display() { return display_.get(); }
KeyboardDevice* GFDevices::Keyboard() { return keyboard_.get(); }
MouseDevice* GFDevices::Mouse() { return mouse_.get(); }
JoystickDevice* GFDevices::Joysticks() { return joysticks_.get(); }

// --- message box -------------------------------------------------------------

bool GFMessageBox(std::string_view text, int kind) {
  const std::string message(text);
  const host::MessageButtons buttons =
      kind == 1 ? host::MessageButtons::kOkCancel : host::MessageButtons::kOk;
  host::Host* h = host::Current();
  GFWindow* window = g_devices != nullptr ? g_devices->GetWindow() : nullptr;
  const char* title = window != nullptr && window->Title() != nullptr ? window->Title()
                                                                       : kWindowTitle;
  if (h == nullptr) {
    std::fprintf(stderr, "%s: %s\n", title, message.c_str());
    return false;
  }
  if (window == nullptr) return h->ShowMessageBox(title, message, buttons);

  const bool full_screen = window->IsFullScreen();
  if (full_screen) {
    // Out of the way: the pointer free again and the game's window hidden.
    h->SetRelativeMouse(false);
    h->SetWindowVisible(false);
  }
  const bool cancel = h->ShowMessageBox(title, message, buttons);
  if (full_screen) {
    h->SetWindowVisible(true);
    h->SetRelativeMouse(true);
  }
  if (GFKeyboard* keyboard = g_devices->GetKeyboard()) keyboard->Clear();
  return cancel;
}

// --- registration ------------------------------------------------------------

void RegisterPlatformDevices() {
  SetDeviceSetFactory([](const StartRecord& start) -> std::unique_ptr<DeviceSet> {
    std::unique_ptr<GFDevices> devices(new (std::nothrow) GFDevices(&start));
    // A device that could not be allocated has latched which one it was.
    if (!devices || !devices->Complete()) GFFatalExit();
    return devices;
  });
  SetFatalMessageBox([](const std::string& message) { GFMessageBox(message, 0); });
}

}  // namespace hm
