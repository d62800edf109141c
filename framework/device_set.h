// What the application needs of the platform's device set (window, keyboard,
// mouse, speaker, joysticks, display): the platform builds it first thing at
// start-up, pumps its window messages once a pass, says when the user closed
// the window or moved to another one, and lends the display, the keyboard,
// the mouse and the joysticks to the game side through the small interfaces
// below.
//
// The platform layer registers its own factory with SetDeviceSetFactory.
// Until one is registered the application uses the host directly: its
// window opens with the start record's title, the display presents straight
// on the host, and the input manager reads the host's events itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace hm {

struct PaletteEntry;
struct StartRecord;

// The keyboard as the window's messages leave it. Keys are named by their
// set-1 scan codes (1 Escape, 2-13 the digit row, 16-27 Q to ], ...).
class KeyboardDevice {
 public:
  static constexpr uint16_t kNoKey = 0xFFFF;
  static constexpr uint16_t kNewBit = 0x8000;  // the press has not been reported yet

  virtual ~KeyboardDevice() = default;
  // The held key to report (kNewBit set on its first report), kNoKey when
  // none is held; the report clears the key's new bit.
  virtual uint16_t ReadKey() = 0;
  // The character of ReadKey's key (shifted while a Shift key is down) with
  // its new bit; 0 when no key is held. This is a read of its own: it
  // reports and clears like ReadKey.
  virtual uint16_t ReadChar() = 0;
  // The character a key as ReadKey reported it gives now (shifted while a
  // Shift key is down), with the key's new bit; 0 for kNoKey. Reads nothing.
  virtual uint16_t KeyChar(uint16_t key) const = 0;
  virtual bool IsKeyDown(int scan_code) const = 0;
  virtual bool IsCharDown(int character) const = 0;
  // Forgets every key: none is down or held afterwards.
  virtual void Clear() = 0;
};

// The mouse: a position in display pixels, button bits (1 left, 2 right,
// 4 middle) and the motion gathered since it was last taken.
class MouseDevice {
 public:
  static constexpr int kLeft = 1;
  static constexpr int kRight = 2;
  static constexpr int kMiddle = 4;

  virtual ~MouseDevice() = default;
  virtual int X() const = 0;
  virtual int Y() const = 0;
  virtual int Buttons() const = 0;
  virtual int TakeMotionX() = 0;
  virtual int TakeMotionY() = 0;
};

// The screen the game's 8-bit frames go to. Failures are reported through
// the platform's error latch and return false.
class DisplayDevice {
 public:
  virtual ~DisplayDevice() = default;
  virtual bool SetMode(int width, int height, int bits, bool full_screen) = 0;
  // Entry i is the colour of palette index first + i.
  virtual bool SetPalette(const PaletteEntry* entries, int count, int first) = 0;
  // Presents an 8-bit image whose rows lie pitch bytes apart.
  virtual bool PutRect(const uint8_t* pixels, int x, int y, int width, int pitch,
                       int height) = 0;
  virtual void WaitForVerticalBlank() = 0;
};

// The joysticks the platform found at start-up, numbered from 0. Their X, Y
// and Z axes read -128 to 127 and their buttons 0 or 1, as the last Poll
// left them; a device that is not there reads 0 throughout.
class JoystickDevice {
 public:
  virtual ~JoystickDevice() = default;
  // Reads every joystick found at start-up; true when the last of them
  // answered.
  virtual bool Poll() = 0;
  virtual bool IsPresent(int device) const = 0;
  virtual int X(int device) const = 0;
  virtual int Y(int device) const = 0;
  virtual int Z(int device) const = 0;
  // Bit `bit` of the buttons of the last reading.
  virtual int Button(int device, int bit) const = 0;
  // How many buttons were down at the last reading.
  virtual int ButtonNumber(int device) const = 0;
};

class DeviceSet {
 public:
  // Registers the device set instance unless one is registered; the
  // destructor clears it.
  DeviceSet();
  virtual ~DeviceSet();
  DeviceSet(const DeviceSet&) = delete;
  DeviceSet& operator=(const DeviceSet&) = delete;

  // Dispatches pending window messages without waiting.
  virtual int PumpMessage() = 0;
  // The user closed the window; the main loop ends.
  virtual bool WindowClosed() const = 0;
  // The game's window is the active window: only then is anything presented.
  virtual bool WindowActive() const = 0;
  // The devices; null for one the set does not have (the host stand-in has
  // none: the display and the input manager then use the host).
  virtual DisplayDevice* Display() { return nullptr; }
  virtual KeyboardDevice* Keyboard() { return nullptr; }
  virtual MouseDevice* Mouse() { return nullptr; }
  virtual JoystickDevice* Joysticks() { return nullptr; }
};

// The device set instance; null before one is built.
extern DeviceSet* g_device_set;

// The character a key gives on the US layout, by set-1 scan code: the
// shifted one while a Shift key is down. 0 for a key without one (and for a
// scan code outside 0-127); the keypad's *, - and + give theirs unshifted
// only.
uint8_t ScanCodeCharacter(int scan_code, bool shifted);

// Builds the device set for a start record; null when it could not (after
// telling the user why).
using DeviceSetFactory = std::function<std::unique_ptr<DeviceSet>(const StartRecord&)>;

// Replaces the factory; an empty one restores the host window.
void SetDeviceSetFactory(DeviceSetFactory factory);
std::unique_ptr<DeviceSet> CreateDeviceSet(const StartRecord& start);

}  // namespace hm
