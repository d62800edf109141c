/*
 * Checks that GetClockTicks counts hundredths of a second of the current host's clock, reading 0
 * with no host, and that the frame timer keeps a 16-bit count that wraps.
 */
#include "framework/clock_ticks.h"

#include <gtest/gtest.h>

#include "host/headless/headless_host.h"

namespace hm {
namespace {

TEST(ClockTicksTest, CountsHundredthsOfTheHostClockAndTheFrameTimerWraps) {
  EXPECT_EQ(GetClockTicks(), 0u);  // no host yet
  host::HeadlessHost h;
  host::SetCurrent(&h);
  h.SleepMicros(1'234'567);
  // 1,234,567 microseconds are 123.4567 hundredths, and the count drops the fraction to give 123.
  EXPECT_EQ(GetClockTicks(), 123u);
  ResetFrameTimer();
  EXPECT_EQ(FrameTimerElapsed(), 0);
  h.SleepMicros(250'000);
  EXPECT_EQ(FrameTimerElapsed(), 25);
  // 655,360,000 microseconds are exactly 65,536 hundredths, one full turn of the 16-bit count, so
  // the elapsed value comes back to 25.
  h.SleepMicros(655'360'000);  // 65,536 hundredths more: the 16-bit count wraps
  EXPECT_EQ(GetClockTicks(), 123u + 25 + 65536);
  EXPECT_EQ(FrameTimerElapsed(), 25);
  host::SetCurrent(nullptr);
}

}  // namespace
}  // namespace hm
