// The input manager: the per-frame view of the keyboard and the mouse that
// the game reads. A state byte per key code says whether the key is down and
// whether it went down at the last poll; input records hold the pointer.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/device_set.h"

namespace hm {

// One input record: six 16-bit words. Record 2 is the mouse.
struct InputState {
  static constexpr uint16_t kLeft = 1;
  static constexpr uint16_t kRight = 2;
  static constexpr uint16_t kMiddle = 0x1000;

  uint16_t held = 0;     // buttons down now
  uint16_t pressed = 0;  // buttons that went down at the last poll
  uint16_t x = 0;
  uint16_t y = 0;
  uint16_t motion_x = 0;  // motion since the previous poll
  uint16_t motion_y = 0;

  void Clear() { *this = InputState{}; }
  uint16_t Held(uint16_t mask) const { return held & mask; }
  uint16_t Pressed(uint16_t mask) const { return pressed & mask; }
};

// Key codes: the 7-bit character a key produces, or for keys without a
// character one of these.
namespace key {
inline constexpr uint8_t kBackspace = 8;
inline constexpr uint8_t kTab = 9;
inline constexpr uint8_t kEnter = 13;
inline constexpr uint8_t kEscape = 27;
inline constexpr uint8_t kRight = 28;
inline constexpr uint8_t kLeft = 29;
inline constexpr uint8_t kUp = 30;
inline constexpr uint8_t kDown = 31;
inline constexpr uint8_t kSpace = 32;
inline constexpr uint8_t kDelete = 127;
inline constexpr uint8_t kHome = 129;
inline constexpr uint8_t kEnd = 130;
inline constexpr uint8_t kPageUp = 131;
inline constexpr uint8_t kPageDown = 132;
inline constexpr uint8_t kF1 = 133;  // F1..F10 are 133..142
inline constexpr uint8_t kF10 = 142;
inline constexpr uint8_t kF11 = 143;
inline constexpr uint8_t kF12 = 144;
inline constexpr uint8_t kInsert = 145;
inline constexpr uint8_t kKeypadPlus = 155;
inline constexpr uint8_t kLeftShift = 163;
inline constexpr uint8_t kRightShift = 164;
inline constexpr uint8_t kAlt = 165;
inline constexpr uint8_t kCtrl = 166;
}  // namespace key

// The CONTROLS game option: 0 the joystick, anything else the keyboard (the
// default). The input manager has the joysticks read only while it is 0.
// One byte, kept among the game's options, which point the input manager at
// it as the program starts; until then the input manager keeps a byte of
// its own (the keyboard).
inline constexpr uint8_t kControlsJoystick = 0;
inline constexpr uint8_t kControlsKeyboard = 1;
uint8_t ControlsOption();
void SetControlsOption(uint8_t value);
void BindControlsOptionByte(uint8_t* controls);

class InputManager {
 public:
  // Registers the instance and allocates `record_count` cleared records.
  explicit InputManager(uint16_t record_count);
  virtual ~InputManager();
  InputManager(const InputManager&) = delete;
  InputManager& operator=(const InputManager&) = delete;

  virtual void Poll() = 0;
  // Clears every record; returns the record count.
  virtual uint16_t Reset();
  virtual void ClearPressed() {}
  virtual bool IsKeyDown(uint8_t key_code) const {
    (void)key_code;
    return false;
  }
  virtual bool WasKeyPressed(uint8_t key_code) const {
    (void)key_code;
    return false;
  }
  virtual const char* TypedText() const { return nullptr; }
  virtual int16_t TypedCount() const { return 0; }

  uint16_t RecordCount() const { return static_cast<uint16_t>(records_.size()); }
  // Record n; a cleared record for n past the end.
  const InputState& Record(uint16_t n) const;

 protected:
  std::vector<InputState> records_;
};

// The input manager of the game: four records, only record 2 (the mouse)
// filled.
class PCInputManager : public InputManager {
 public:
  static constexpr uint16_t kRecordCount = 4;
  static constexpr uint8_t kDown = 1;         // key state bit: down
  static constexpr uint8_t kWentDown = 2;     // key state bit: went down at the last poll

  PCInputManager();

  // Once a frame. With a device set that has a keyboard and a mouse, reads
  // them: the one key the keyboard reports (pressed for exactly this poll
  // when its press is new, its character as typed text), every other key
  // code still down while its key is, the mouse's position, buttons and
  // motion; and, while the CONTROLS option asks for the joystick, has the
  // joysticks read. Every press the keyboard reports new is pressed at
  // exactly one poll, whatever else is held. Without a device set (the host
  // stand-in), reads the host's pending events itself; a key that went down
  // since the last poll then reads as pressed for exactly this poll, even
  // when it was released again before it.
  void Poll() override;
  uint16_t Reset() override;
  void ClearPressed() override;
  bool IsKeyDown(uint8_t key_code) const override { return (key_state_[key_code] & kDown) != 0; }
  bool WasKeyPressed(uint8_t key_code) const override {
    return (key_state_[key_code] & kWentDown) != 0;
  }
  const char* TypedText() const override { return typed_text_; }
  int16_t TypedCount() const override { return typed_count_; }

  // The key code a host key (by its scan code) gives; 0 for a key without one.
  static uint8_t KeyCodeForHostKey(int scancode);
  // The key code of a key without a character, by its set-1 scan code; 0 for
  // a key that has none.
  static uint8_t KeyCodeForScanCode(int scan_code);
  // The set-1 scan code of the key that gives a key code (for symbols on
  // two keys, the main keyboard's); 0 for a code no key gives.
  static uint8_t ScanCodeForKeyCode(uint8_t key_code);

 private:
  void PollDevices(KeyboardDevice& keyboard, MouseDevice& mouse, JoystickDevice* joysticks);
  void PollHost();

  InputState* mouse_record_;
  uint8_t key_state_[256] = {};
  int16_t typed_count_ = 0;
  char typed_text_[32] = {};
  uint16_t mouse_buttons_ = 0;  // held buttons as the events left them
  int mouse_x_ = 0;
  int mouse_y_ = 0;
};

// The input manager instance; null before one is built.
extern InputManager* g_input_manager;

}  // namespace hm
