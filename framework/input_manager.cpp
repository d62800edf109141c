#include "framework/input_manager.h"

#include "host/host.h"

namespace hm {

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

const InputState& InputManager::Record(uint16_t n) const {
  static const InputState kNone;
  return n < records_.size() ? records_[n] : kNone;
}

PCInputManager::PCInputManager() : InputManager(kRecordCount), mouse_record_(&records_[2]) {}

uint8_t PCInputManager::KeyCodeForHostKey(int scancode) {
  namespace scan = host::scan;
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
    default: return 0;
  }
}

void PCInputManager::Poll() {
  const uint16_t previous_buttons = mouse_record_->held;
  // The pressed bit lasts exactly one poll.
  for (uint8_t& state : key_state_) state &= kDown;
  typed_count_ = 0;
  typed_text_[0] = 0;

  uint16_t buttons_went_down = 0;
  host::Host* h = host::Current();
  host::Event event;
  while (h != nullptr && h->PollEvent(event)) {
    switch (event.type) {
      case host::EventType::kKeyDown:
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
  return InputManager::Reset();
}

void PCInputManager::ClearPressed() {
  for (uint8_t& state : key_state_) state &= kDown;
  typed_count_ = 0;
  typed_text_[0] = 0;
}

}  // namespace hm
