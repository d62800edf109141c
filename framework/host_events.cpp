/*
 * Kept events wait in one queue, and TakeHostEvent empties it from the front before it polls the
 * host.
 */
#include "framework/host_events.h"

#include <deque>

namespace hm {

namespace {
// A function-local static, built on first use and shared by all four functions.
std::deque<host::Event>& Kept() {
  static std::deque<host::Event> kept;
  return kept;
}
}  // namespace

bool TakeHostEvent(host::Host& h, host::Event& event) {
  std::deque<host::Event>& kept = Kept();
  if (!kept.empty()) {
    event = kept.front();
    kept.pop_front();
    return true;
  }
  return h.PollEvent(event);
}

void KeepHostEvent(const host::Event& event) { Kept().push_back(event); }

bool HostEventsKept() { return !Kept().empty(); }

void ClearKeptHostEvents() { Kept().clear(); }

}  // namespace hm
