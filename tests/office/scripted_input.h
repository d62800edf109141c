// The page tests' input: the pointer, its buttons and one typed character,
// as the test sets them, delivered on the next poll.
#pragma once

#include <cstdint>

#include "framework/input_manager.h"

namespace hm::test {

class ScriptedInput : public InputManager {
 public:
  ScriptedInput() : InputManager(4) {}
  void Poll() override {
    records_[2].x = uint16_t(x);
    records_[2].y = uint16_t(y);
    records_[2].pressed = click;
    click = 0;
    text_[0] = typed;
    typed = 0;
  }
  const char* TypedText() const override { return text_; }
  int16_t TypedCount() const override { return text_[0] != 0 ? 1 : 0; }

  int x = 0;
  int y = 0;
  uint16_t click = 0;
  char typed = 0;

 private:
  char text_[2] = {};
};

}  // namespace hm::test
