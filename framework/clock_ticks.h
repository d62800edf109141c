// The program's coarse clock, in hundredths of a second since start-up, and
// the frame timer that measures from one stored start. Waits and frame timing
// read it; it comes from the host's steady clock (virtual under the headless
// host), so it never jumps with the wall clock.
#pragma once

#include <cstdint>

namespace hm {

// Hundredths of a second since the host started; 0 before there is a host.
uint32_t GetClockTicks();
// Stores the clock as the frame timer's start.
void ResetFrameTimer();
// Hundredths of a second since the last ResetFrameTimer, as the low 16 bits
// of the difference (it wraps after about 11 minutes).
uint16_t FrameTimerElapsed();

}  // namespace hm
