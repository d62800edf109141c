// Scripts one host event for the current frame: the next pump takes it.
#pragma once

#include "host/headless/headless_host.h"

namespace hm {

inline void ScriptNow(host::HeadlessHost& h, host::EventType type, int scancode = 0, int x = 0,
                      int y = 0, int button = 0) {
  host::Event e;
  e.type = type;
  e.scancode = scancode;
  e.x = x;
  e.y = y;
  e.button = button;
  h.Script(h.PresentCount(), e);
}

}  // namespace hm
