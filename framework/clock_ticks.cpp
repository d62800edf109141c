/*
 * Keeps one atomic start mark against the host's hundredths-of-a-second clock; the frame timer's
 * elapsed time is the clock minus that mark, cut to 16 bits.
 */
#include "framework/clock_ticks.h"

#include <atomic>

#include "host/host.h"

namespace hm {

namespace {
std::atomic<uint32_t> g_frame_timer_start{0};
}

uint32_t GetClockTicks() {
  const host::Host* h = host::Current();
  return h != nullptr ? h->NowHundredths() : 0;
}

void ResetFrameTimer() { g_frame_timer_start.store(GetClockTicks(), std::memory_order_relaxed); }

uint16_t FrameTimerElapsed() {
  return uint16_t(GetClockTicks() - g_frame_timer_start.load(std::memory_order_relaxed));
}

}  // namespace hm
