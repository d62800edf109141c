// The keyboard as the window's key messages leave it: which keys are down
// (by set-1 scan code and by unshifted character) and the held-key list that
// says which key to report next.
#pragma once

#include <cstdint>

#include "framework/device_set.h"

namespace hm {

class GFKeyboard : public KeyboardDevice {
 public:
  // Set-1 scan codes the keyboard treats apart.
  static constexpr uint8_t kEscape = 0x01;
  static constexpr uint8_t kCtrl = 0x1D;
  static constexpr uint8_t kLeftShift = 0x2A;
  static constexpr uint8_t kRightShift = 0x36;
  static constexpr uint8_t kAlt = 0x38;
  static constexpr uint8_t kCapsLock = 0x3A;
  static constexpr uint8_t kNumLock = 0x45;
  static constexpr uint8_t kReleased = 0x80;  // bit 7 of a key message: the key went up

  // Registers the instance (unless one is registered) with no key down.
  GFKeyboard();
  ~GFKeyboard() override;

  // One key message: the key's set-1 scan code, with kReleased for a
  // release. A press of a key that is up puts it at the front of the held
  // list as a new press (the key that was in front loses its new bit); a
  // press of a key already down (auto-repeat) only clears its new bit; a
  // release takes a down key out; a release of a key that is up does nothing.
  void OnKeyMessage(uint8_t message);

  // The most recently pressed held key that is not Shift, Ctrl, Alt, Caps
  // Lock, Num Lock or Escape; one of those on its first report; the oldest
  // held key when all held keys are those and have been reported.
  uint16_t ReadKey() override;
  uint16_t ReadChar() override;
  uint16_t KeyChar(uint16_t key) const override;
  bool IsKeyDown(int scan_code) const override;
  bool IsCharDown(int character) const override;
  void Clear() override;

 private:
  static constexpr uint16_t kNoLink = 0xFFFF;
  static constexpr int kHead = 128;
  struct Node {
    uint16_t previous = kNoLink;
    uint16_t next = kNoLink;
    uint16_t code = kNoKey;  // scan code (kNewBit until reported) while held
  };
  void Unlink(int node);

  uint8_t down_by_scan_[256] = {};
  uint8_t down_by_char_[256] = {};  // index 0 collects the keys without a character
  Node nodes_[kHead + 1];           // one per scan code, then the head
};

// The keyboard instance; null before one is built.
extern GFKeyboard* g_keyboard;

}  // namespace hm
