/*
 * Sets each screen's frame period and runs the framework's per-frame steps.
 */
#include "framework/screen.h"

#include "framework/application.h"

namespace hm {

Screen::~Screen() {
  if (g_display) g_display->GamePalette().ClearShown();
}

// A rate of 60 gives 16666 microseconds; 0 never reaches the division.
void Screen::SetFrameRate(uint32_t rate) { frame_period_ = 1000000 / (rate == 0 ? 60 : rate); }

void Screen::Tick() {
  ApplicationBase::PollInput();
  ApplicationBase::DeliverDueEvents();
  StepActors();
  ApplicationBase::UpdatePanels();
  ApplicationBase::RunFrameHook();
}

}  // namespace hm
