// The host's events as the program reads them. A reader that takes events
// from the host for a while on its own (the video player, which watches for
// the space bar and the close button while a video plays) keeps what is not
// its own here, in order, and the program's readers take those first, before
// anything the host has since: a quit, a key or a change of focus that came
// while a video played is still seen once the video is over.
//
// Main thread only.
#pragma once

#include "host/host.h"

namespace hm {

// The next event: the oldest kept one, else the host's own; false when there
// is none.
bool TakeHostEvent(host::Host& h, host::Event& event);
// Keeps an event for the program, behind those kept before it.
void KeepHostEvent(const host::Event& event);
// Some events are waiting.
bool HostEventsKept();
// Forgets the kept events (a new run of the program).
void ClearKeptHostEvents();

}  // namespace hm
