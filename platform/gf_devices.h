// The device set of the platform layer: it builds and owns the keyboard, the
// mouse, the window, the speaker, the joysticks and the display, pumps the
// window's messages, and keeps the error latch every platform operation
// reports its failures through.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "framework/device_set.h"
#include "host/host.h"

namespace hm {

class GFDisplay;
class GFKeyboard;
class GFMouse;
class GFWindow;
class GFSpeaker;
class GFJoystick;

class GFDevices : public DeviceSet {
 public:
  // Builds the devices in the order keyboard, mouse, window, speaker,
  // joysticks, display. A device whose construction latched an error ends
  // the program through GFFatalExit with that message, except the speaker,
  // which is dropped (the game runs silent) and its message cleared; one
  // that could not be allocated latches its "could not create" message and
  // stops the building (Complete() is then false). The instance is
  // registered only once all are built. A second device set latches "GFDevices:  Devices already
  // created." and builds nothing.
  explicit GFDevices(const StartRecord* start);
  // Destroys the window, the mouse, the keyboard, the display, the speaker
  // and the joysticks, in that order.
  ~GFDevices() override;

  // Every device was built and the set is the registered instance.
  bool Complete() const;

  // Dispatches the pending host events to the window, in order (those a
  // video kept first, framework/host_events.h). Every event waiting is
  // taken, except that a second key event waits for the next pass, and a
  // mouse-button event ends the pass: each press and each release then
  // meets one poll of the input manager, with the pointer where it
  // happened, however quickly they followed each other.
  // Returns the number of events dispatched.
  int PumpMessage() override;
  bool WindowClosed() const override;
  bool WindowActive() const override;
  DisplayDevice* Display() override;
  KeyboardDevice* Keyboard() override;
  MouseDevice* Mouse() override;
  JoystickDevice* Joysticks() override;

  GFKeyboard* GetKeyboard() const { return keyboard_.get(); }
  GFMouse* GetMouse() const { return mouse_.get(); }
  GFWindow* GetWindow() const { return window_.get(); }
  GFDisplay* GetDisplay() const { return display_.get(); }
  // Null on a machine without a usable sound device (and while a video has
  // the speaker given up).
  GFSpeaker* GetSpeaker() const { return speaker_.get(); }
  // Without joysticks it has no devices; null only when it could not be
  // allocated.
  GFJoystick* GetJoysticks() const { return joysticks_.get(); }
  const StartRecord* GetStartRecord() const { return start_; }

 private:
  std::unique_ptr<GFKeyboard> keyboard_;
  std::unique_ptr<GFMouse> mouse_;
  std::unique_ptr<GFDisplay> display_;
  std::unique_ptr<GFWindow> window_;
  std::unique_ptr<GFSpeaker> speaker_;
  std::unique_ptr<GFJoystick> joysticks_;
  const StartRecord* start_ = nullptr;
  std::optional<host::Event> waiting_;  // taken from the host, dispatched next pass
};

// The device set instance; null until one is completely built.
extern GFDevices* g_devices;

// --- the error latch ---------------------------------------------------------
// Latches a message: at most 255 characters are kept (a longer text is cut);
// a later message replaces it.
void GFSetError(std::string_view text);
// The latched text ("" before any).
const char* GFErrorText();
bool GFErrorLatched();
// Clears the latch flag (the text stays until the next message).
void GFClearError();

// Shows the latched message, or "Fatal Error!!!" when nothing is latched, and
// ends the program with a non-zero status.
[[noreturn]] void GFFatalExit();

// A message box over the game: kind 1 has OK and Cancel, any other kind OK
// alone. In full screen the window steps aside while the box is up. The
// keyboard forgets every key afterwards, so keys let go while the box had
// the focus do not stay down. True when the user chose Cancel.
bool GFMessageBox(std::string_view text, int kind);

// Makes the application build its devices through GFDevices and show fatal
// errors through GFMessageBox. The program calls it before it starts.
void RegisterPlatformDevices();

}  // namespace hm
