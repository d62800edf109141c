/*
 * Constructing a hook makes it g_frame_hook; destroying it clears the pointer only while it is
 * still current.
 */
#include "framework/frame_hook.h"

namespace hm {

FrameHook* g_frame_hook = nullptr;

FrameHook::FrameHook() { g_frame_hook = this; }

FrameHook::~FrameHook() {
  if (g_frame_hook == this) g_frame_hook = nullptr;
}

}  // namespace hm
