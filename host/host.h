// The host layer: everything the game needs of the operating system, behind
// one interface. Two backends implement it: host/sdl (a real window, sound and
// input over SDL2) and host/headless (all in memory, for tests and benchmarks).
//
// Nothing outside host/sdl sees SDL. The rest of the program reaches the
// backend through host::Current(), which the program's start-up sets.
//
// Threads: the game uses std::jthread directly (joined on destruction); the
// host adds nothing to it, but all waiting goes through Host::SleepMicros so
// the headless backend keeps its virtual time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

class Audio;
class Printer;

// Keys are reported by their physical position, as USB HID usage codes
// (the numbering keyboards themselves report). The platform layer maps
// them to the game's own key codes.
namespace scan {
inline constexpr int kA = 4;           // A..Z are 4..29
inline constexpr int k1 = 30;          // 1..9 are 30..38, 0 is 39
inline constexpr int k0 = 39;
inline constexpr int kReturn = 40;
inline constexpr int kEscape = 41;
inline constexpr int kBackspace = 42;
inline constexpr int kTab = 43;
inline constexpr int kSpace = 44;
inline constexpr int kF1 = 58;         // F1..F12 are 58..69
inline constexpr int kF12 = 69;
inline constexpr int kInsert = 73;
inline constexpr int kHome = 74;
inline constexpr int kPageUp = 75;
inline constexpr int kDelete = 76;
inline constexpr int kEnd = 77;
inline constexpr int kPageDown = 78;
inline constexpr int kRight = 79;
inline constexpr int kLeft = 80;
inline constexpr int kDown = 81;
inline constexpr int kUp = 82;
inline constexpr int kLeftCtrl = 224;
inline constexpr int kLeftShift = 225;
inline constexpr int kLeftAlt = 226;
inline constexpr int kRightCtrl = 228;
inline constexpr int kRightShift = 229;
inline constexpr int kRightAlt = 230;
inline constexpr int kCount = 512;
}  // namespace scan

enum class EventType : uint8_t {
  kQuit,            // the window's close button (or the session ending)
  kKeyDown,         // scancode; repeat set for auto-repeat
  kKeyUp,           // scancode
  kText,            // text: one UTF-8 character typed
  kMouseMove,       // x, y in frame pixels; dx, dy the motion since the last mouse event
  kMouseDown,       // button (1 left, 2 middle, 3 right), x, y, dx, dy
  kMouseUp,         // button, x, y, dx, dy
  kJoyAxis,         // device, axis (0 X, 1 Y, 2 Z), value in the axis's range
  kJoyButtonDown,   // device, button (0-31)
  kJoyButtonUp,     // device, button
  kFocusGained,     // the window became the active window
  kFocusLost,       // another window became active
};

struct Event {
  EventType type = EventType::kQuit;
  int scancode = 0;
  bool repeat = false;
  int x = 0;
  int y = 0;
  // Mouse motion of this event alone. With relative mouse (see
  // Host::SetRelativeMouse) it is the only meaningful part: x and y then
  // stand still.
  int dx = 0;
  int dy = 0;
  int button = 0;
  int device = 0;
  int axis = 0;
  int value = 0;
  char text[8] = {};
};

// A joystick's axes and buttons. Joysticks are numbered from 0 in the order
// the host found them; a number, once given, stays with its device.
inline constexpr int kJoystickAxes = 3;     // X, Y, Z
inline constexpr int kJoystickButtons = 32;

// What a joystick can report: the range of each axis (an axis the device
// does not have has min == max) and how many buttons it has.
struct JoystickCaps {
  int axis_min[kJoystickAxes] = {};
  int axis_max[kJoystickAxes] = {};
  int buttons = 0;
};

// One reading of a joystick: each axis in its range, and bit n of buttons
// set while button n is down.
struct JoystickReading {
  int axis[kJoystickAxes] = {};
  uint32_t buttons = 0;
};

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

// One 8-bit frame: width x height indices into a 256-entry palette.
struct FrameView {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes from one row to the next
  const Rgb* palette = nullptr;  // 256 entries
};

// One true-colour frame of a video: rows of 32-bit pixels 0xFFRRGGBB in the
// machine's own byte order.
struct VideoFrameView {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes from one row to the next
};

struct WindowConfig {
  std::string title = "Hollowmark";
  int width = 640;    // the frame size the game draws (640x480 or 320x200)
  int height = 480;
  bool full_screen = false;
  // A window opened hidden stays so until SetWindowVisible(true).
  bool visible = true;
  // Whether the system's pointer shows over the window (a game that draws
  // its own cursor turns it off).
  bool system_cursor = true;
};

enum class MessageButtons : uint8_t { kOk, kOkCancel };

// Presents per second; both backends pace to it.
inline constexpr int kFrameRate = 60;
inline constexpr uint64_t kFrameMicros = 1000000 / kFrameRate;

class Host {
 public:
  virtual ~Host() = default;

  // --- window -------------------------------------------------------------
  // Opens (or re-sizes) the game's window. False with LastError() set when it
  // cannot be opened.
  virtual bool OpenWindow(const WindowConfig& config) = 0;
  virtual void CloseWindow() = 0;
  virtual bool SetFullScreen(bool full_screen) = 0;
  virtual bool IsFullScreen() const = 0;
  // Shows or hides the window (a hidden window keeps its mode).
  virtual void SetWindowVisible(bool visible) = 0;
  // Relative mouse: the pointer is held inside the window and mouse events
  // report motion only (dx, dy), however far it goes.
  virtual void SetRelativeMouse(bool relative) = 0;
  // Colour depth of the desktop the window opens on, in bits per pixel.
  virtual int DesktopBitsPerPixel() const = 0;
  // The window is the active (focused) window.
  virtual bool IsActive() const = 0;
  // The user asked to close the window.
  virtual bool IsClosed() const = 0;

  // --- events -------------------------------------------------------------
  // Takes the next pending event without waiting; false when none is pending.
  virtual bool PollEvent(Event& event) = 0;
  // Waits at most timeout_us for an event to arrive (used while the window is
  // inactive so an idle game does not spin). Returns true when one is pending.
  virtual bool WaitEvent(uint64_t timeout_us) = 0;

  // --- joysticks ----------------------------------------------------------
  // How many joystick numbers have been given: the joysticks attached when
  // the host first looked, then any plugged in later. An unplugged joystick
  // keeps its number and stops answering.
  virtual int JoystickCount() = 0;
  // The capabilities of joystick `device`; false when it does not answer.
  virtual bool GetJoystickCaps(int device, JoystickCaps& caps) = 0;
  // Its reading as the events taken so far left it; false when it does not
  // answer.
  virtual bool ReadJoystick(int device, JoystickReading& reading) = 0;

  // --- display ------------------------------------------------------------
  // Shows the frame and paces to kFrameRate presents a second. False with
  // LastError() set when the frame could not be shown (the display was
  // lost); the call still paces, and the next present tries to restore it.
  virtual bool Present(const FrameView& frame) = 0;

  // --- video --------------------------------------------------------------
  // Shows one frame of a video in the window, scaled to fit the game's frame
  // with its aspect kept, black around it. It counts as a present but does
  // not pace: the video player times its frames itself.
  virtual void PresentVideo(const VideoFrameView& frame) = 0;
  // The sound of a video, on a voice of its own that the player opens while
  // the game's speaker is given up. Samples are signed 16-bit, `channels`
  // (1 or 2) interleaved, `rate` sample frames a second. False, with
  // LastError() set, when there is no audio device: the video plays silent.
  virtual bool OpenVideoAudio(int rate, int channels) = 0;
  // Appends sample frames to what the voice plays; nothing when it is closed.
  virtual void QueueVideoAudio(const int16_t* samples, size_t frames) = 0;
  // Microseconds of queued sound not yet played.
  virtual uint64_t VideoAudioQueuedMicros() const = 0;
  // Stops the sound at once and closes the voice.
  virtual void CloseVideoAudio() = 0;

  // --- time ---------------------------------------------------------------
  // Steady time since the host started, in microseconds.
  virtual uint64_t NowMicros() const = 0;
  uint32_t NowHundredths() const { return static_cast<uint32_t>(NowMicros() / 10000); }
  virtual void SleepMicros(uint64_t micros) = 0;

  // --- sound --------------------------------------------------------------
  // The sound device (host/audio.h), closed until the platform opens it; null
  // when the machine has no sound. Main thread only.
  virtual Audio* GetAudio() { return nullptr; }

  // --- printing -----------------------------------------------------------
  // The printer (host/printer.h); null where the backend has none.
  virtual Printer* GetPrinter() { return nullptr; }

  // --- messages -----------------------------------------------------------
  // A modal message to the user (also used by the fatal-error path). True
  // when the user chose Cancel.
  virtual bool ShowMessageBox(const std::string& title, const std::string& text,
                              MessageButtons buttons = MessageButtons::kOk) = 0;

  const std::string& LastError() const { return last_error_; }

 protected:
  std::string last_error_;
};

// Converts an 8-bit frame to 32-bit 0xAARRGGBB pixels (alpha 255) through its
// palette: what a backend with a true-colour surface does at every present.
// `dst_pitch` is in bytes.
void ConvertFrame(const FrameView& frame, uint32_t* dst, int dst_pitch);

// The backend the program runs on; null before start-up sets it.
Host* Current();
void SetCurrent(Host* host);

std::unique_ptr<Host> CreateSdlHost();

}  // namespace host
