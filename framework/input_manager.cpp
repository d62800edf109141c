/*
 * Turns keyboard and mouse input into per-key state bytes, a typed-text buffer and the mouse
 * record, which is record 2 of the InputManager's records. Poll takes one of two paths. When the
 * global device set offers both a keyboard and a mouse, PollDevices reads them; otherwise PollHost
 * drains host events. Both paths derive the record's pressed buttons from the buttons held at the
 * previous poll. Host scancodes map to key codes through a switch, and PC scan codes map through
 * tables built once on first use.
 */
#include "framework/input_manager.h"

#include "framework/host_events.h"
#include "host/host.h"

namespace hm {

// Points at the most recently constructed manager. The destructor clears it only while it still
// points at that object, so destroying an older manager leaves a newer one registered.
InputManager* g_input_manager = nullptr;

InputManager::InputManager(uint16_t record_count) : records_(record_count) {
  g_input_manager = this;
}

InputManager::~InputManager() {
  if (g_input_manager == this) g_input_manager = nullptr;
}

uint16_t InputManager::Reset() {
  for (InputState& record : records_) record.Clear();
  return RecordCount();
}

// An out-of-range n gets a shared default-constructed state instead of failing.
const InputState& InputManager::Record(uint16_t n) const {
  static const InputState kNone;
  return n < records_.size() ? records_[n] : kNone;
}

// mouse_record_ points into records_, so records_ must hold at least three records and must never
// be resized after construction.
PCInputManager::PCInputManager() : InputManager(kRecordCount), mouse_record_(&records_[2]) {}

uint8_t PCInputManager::KeyCodeForHostKey(int scancode) {
  namespace scan = host::scan;
  // Relies on F1 to F10 being consecutive both in host scancodes and in key codes; F11 is handled
  // by the switch instead.
  if (scancode >= scan::kF1 && scancode < scan::kF1 + 10) {
    return static_cast<uint8_t>(key::kF1 + (scancode - scan::kF1));
  }
  switch (scancode) {
    case scan::kEscape: return key::kEscape;
    case scan::kBackspace: return key::kBackspace;
    case scan::kTab: return key::kTab;
    case scan::kReturn: return key::kEnter;
    case scan::kSpace: return key::kSpace;
    case scan::kLeftCtrl:
    case scan::kRightCtrl: return key::kCtrl;
    case scan::kLeftShift: return key::kLeftShift;
    case scan::kRightShift: return key::kRightShift;
    case scan::kLeftAlt:
    case scan::kRightAlt: return key::kAlt;
    case scan::kHome: return key::kHome;
    case scan::kUp: return key::kUp;
    case scan::kPageUp: return key::kPageUp;
    case scan::kLeft: return key::kLeft;
    case scan::kRight: return key::kRight;
    case scan::kEnd: return key::kEnd;
    case scan::kDown: return key::kDown;
    case scan::kPageDown: return key::kPageDown;
    case scan::kInsert: return key::kInsert;
    case scan::kDelete: return key::kDelete;
    case scan::kF1 + 10: return key::kF11;
    case scan::kF12: return key::kF12;
    // Unmapped scancodes give 0, which PollHost treats as no key.
    default: return 0;
  }
}

namespace {

// by_scan maps scan codes to key codes for keys without a character. scan_of maps key codes back
// to scan codes, characters included.
struct KeyCodeTables {
  uint8_t by_scan[128] = {};     // keys without a character
  uint8_t scan_of[256] = {};     // key code -> scan code
};

KeyCodeTables MakeKeyCodeTables() {
  KeyCodeTables t;
  struct Special {
    uint8_t scan;
    uint8_t code;
  };
  constexpr Special kSpecial[] = {
      {1, key::kEscape},   {14, key::kBackspace}, {15, key::kTab},      {28, key::kEnter},
      {29, key::kCtrl},    {42, key::kLeftShift}, {54, key::kRightShift}, {56, key::kAlt},
      {57, key::kSpace},   {71, key::kHome},      {72, key::kUp},       {73, key::kPageUp},
      {75, key::kLeft},    {77, key::kRight},     {78, key::kKeypadPlus}, {79, key::kEnd},
      {80, key::kDown},    {81, key::kPageDown},  {82, key::kInsert},   {83, key::kDelete},
      {87, key::kF11},     {88, key::kF12},
  };
  for (const Special& s : kSpecial) {
    t.by_scan[s.scan] = s.code;
    t.scan_of[s.code] = s.scan;
  }
  // F1 to F10 sit at scan codes 59 to 68.
  for (int i = 0; i < 10; ++i) {
    t.by_scan[59 + i] = static_cast<uint8_t>(key::kF1 + i);
    t.scan_of[key::kF1 + i] = static_cast<uint8_t>(59 + i);
  }
  // Lower scan codes first, so a symbol on two keys names the main
  // keyboard's (9 for *, 12 for -, 13 for +), not the keypad's.
  for (int scan = 1; scan < 128; ++scan) {
    for (bool shifted : {false, true}) {
      const uint8_t c = ScanCodeCharacter(scan, shifted);
      // Only empty slots are filled, so the special keys and F-keys entered above take precedence
      // over character keys.
      if (c != 0 && t.scan_of[c] == 0) t.scan_of[c] = static_cast<uint8_t>(scan);
    }
  }
  return t;
}

const KeyCodeTables& KeyCodes() {
  // Built once, on first use, by a function-local static.
  static const KeyCodeTables tables = MakeKeyCodeTables();
  return tables;
}

}  // namespace

uint8_t PCInputManager::KeyCodeForScanCode(int scan_code) {
  return scan_code >= 0 && scan_code < 128 ? KeyCodes().by_scan[scan_code] : 0;
}

uint8_t PCInputManager::ScanCodeForKeyCode(uint8_t key_code) {
  // A key code with no entry gives scan code 0.
  return KeyCodes().scan_of[key_code];
}

namespace {
uint8_t g_own_controls_option = kControlsKeyboard;
uint8_t* g_controls_option = &g_own_controls_option;
}  // namespace

uint8_t ControlsOption() { return *g_controls_option; }
void SetControlsOption(uint8_t value) { *g_controls_option = value; }
void BindControlsOptionByte(uint8_t* controls) {
  // Binding null returns to the manager's own byte, so the pointer is never null.
  g_controls_option = controls != nullptr ? controls : &g_own_controls_option;
}

void PCInputManager::Poll() {
  if (g_device_set != nullptr) {
    KeyboardDevice* keyboard = g_device_set->Keyboard();
    MouseDevice* mouse = g_device_set->Mouse();
    // When either device is missing, input falls back to host events.
    if (keyboard != nullptr && mouse != nullptr) {
      PollDevices(*keyboard, *mouse, g_device_set->Joysticks());
      return;
    }
  }
  PollHost();
}

void PCInputManager::PollDevices(KeyboardDevice& keyboard, MouseDevice& mouse,
                                 JoystickDevice* joysticks) {
  const uint16_t previous_buttons = mouse_record_->held;
  // Negative motion is stored in the unsigned field as its two's-complement bit pattern.
  mouse_record_->motion_x = static_cast<uint16_t>(mouse.TakeMotionX());
  mouse_record_->motion_y = static_cast<uint16_t>(mouse.TakeMotionY());
  const int buttons = mouse.Buttons();
  if (ControlsOption() == kControlsJoystick && joysticks != nullptr) joysticks->Poll();

  const uint16_t key = keyboard.ReadKey();
  const bool held = key != KeyboardDevice::kNoKey;
  if (!held) {
    for (uint8_t& state : key_state_) state = 0;
  } else {
    // The pressed bit lasts one poll; keys released since are up.
    for (int code = 0; code < 256; ++code) {
      if (key_state_[code] != 0) {
        key_state_[code] = keyboard.IsKeyDown(ScanCodeForKeyCode(static_cast<uint8_t>(code)))
                               ? kDown
                               : 0;
      }
    }
  }
  typed_count_ = 0;
  typed_text_[0] = 0;
  const bool is_new = held && (key & KeyboardDevice::kNewBit) != 0;

  // The character of the key just read, not of a second read: that one
  // would skip a Shift, Ctrl or Escape whose press was just reported and
  // give the next held key instead, so Escape pressed while another key is
  // held would arrive as a new press of that key.
  uint16_t ch = keyboard.KeyChar(key) & 0x7F;
  // A key with no character falls back to the key code of its 7-bit scan code.
  if (ch == 0 && held) ch = KeyCodeForScanCode(key & 0x7F);
  // Also for ch 0: key code 0 always reads as down.
  if (is_new) {
    key_state_[ch] = kDown | kWentDown;
    // This path adds at most one character per poll.
    if (ch != 0) typed_text_[typed_count_++] = static_cast<char>(ch);
  } else {
    key_state_[ch] = kDown;
  }
  typed_text_[typed_count_] = 0;

  mouse_record_->held = static_cast<uint16_t>(
      ((buttons & MouseDevice::kLeft) ? InputState::kLeft : 0) |
      ((buttons & MouseDevice::kRight) ? InputState::kRight : 0) |
      ((buttons & MouseDevice::kMiddle) ? InputState::kMiddle : 0));
  // pressed holds just the buttons that are held now but were not held at the previous poll.
  mouse_record_->pressed = static_cast<uint16_t>(mouse_record_->held & ~previous_buttons);
  mouse_record_->x = static_cast<uint16_t>(mouse.X());
  mouse_record_->y = static_cast<uint16_t>(mouse.Y());
}

void PCInputManager::PollHost() {
  const uint16_t previous_buttons = mouse_record_->held;
  // The pressed bit lasts exactly one poll.
  for (uint8_t& state : key_state_) state &= kDown;
  typed_count_ = 0;
  typed_text_[0] = 0;

  uint16_t buttons_went_down = 0;
  host::Host* h = host::Current();
  host::Event event;
  // Drains every pending event. With no host, no events are read, but the mouse record is still
  // refreshed from the stored state.
  while (h != nullptr && TakeHostEvent(*h, event)) {
    switch (event.type) {
      case host::EventType::kKeyDown:
        // Auto-repeat events are ignored so that a held key does not set kWentDown again.
        if (uint8_t code = KeyCodeForHostKey(event.scancode); code != 0 && !event.repeat) {
          key_state_[code] = kDown | kWentDown;
        }
        break;
      case host::EventType::kKeyUp:
        // Keep the pressed bit of a key that went down and up between polls.
        if (uint8_t code = KeyCodeForHostKey(event.scancode); code != 0) {
          key_state_[code] &= static_cast<uint8_t>(~kDown);
        }
        break;
      case host::EventType::kMouseMove:
        mouse_x_ = event.x;
        mouse_y_ = event.y;
        break;
      case host::EventType::kMouseDown:
      case host::EventType::kMouseUp: {
        // Host buttons 1, 3 and 2 are left, right and middle. Any other button gives bit 0, so it
        // only updates the position.
        uint16_t bit = event.button == 1   ? InputState::kLeft
                       : event.button == 3 ? InputState::kRight
                       : event.button == 2 ? InputState::kMiddle
                                           : 0;
        if (event.type == host::EventType::kMouseDown) {
          mouse_buttons_ |= bit;
          buttons_went_down |= bit;
        } else {
          mouse_buttons_ &= static_cast<uint16_t>(~bit);
        }
        mouse_x_ = event.x;
        mouse_y_ = event.y;
        break;
      }
      default:
        break;
    }
  }

  mouse_record_->held = mouse_buttons_;
  // A click that went down and up between two polls still counts.
  mouse_record_->pressed =
      static_cast<uint16_t>((mouse_buttons_ & ~previous_buttons) | buttons_went_down);
  mouse_record_->x = static_cast<uint16_t>(mouse_x_);
  mouse_record_->y = static_cast<uint16_t>(mouse_y_);
}

uint16_t PCInputManager::Reset() {
  for (uint8_t& state : key_state_) state = 0;
  typed_count_ = 0;
  typed_text_[0] = 0;
  // Clears the key state and typed text before the base class clears the records.
  return InputManager::Reset();
}

void PCInputManager::ClearPressed() {
  // Keeps the held bits but drops every kWentDown bit and the typed text, so presses already seen
  // are not reported again.
  for (uint8_t& state : key_state_) state &= kDown;
  typed_count_ = 0;
  typed_text_[0] = 0;
}

}  // namespace hm
