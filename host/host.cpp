/*
 * Keeps the running backend in one atomic pointer and converts palette frames to 32-bit pixels,
 * which a true-colour backend does at every present.
 */
#include "host/host.h"

#include <atomic>
#include <cstddef>

namespace host {

namespace {
std::atomic<Host*> g_current{nullptr};
}

void ConvertFrame(const FrameView& frame, uint32_t* dst, int dst_pitch) {
  // Building the table once turns each pixel into a single lookup; an entry of r 0x12, g 0x34, b
  // 0x56 becomes 0xFF123456.
  uint32_t lut[256];
  for (int i = 0; i < 256; ++i) {
    lut[i] = 0xFF000000u | (uint32_t(frame.palette[i].r) << 16) |
             (uint32_t(frame.palette[i].g) << 8) | frame.palette[i].b;
  }
  for (int y = 0; y < frame.height; ++y) {
    const uint8_t* src = frame.pixels + static_cast<ptrdiff_t>(y) * frame.pitch;
    // The pitch is in bytes, so the row is found through a byte pointer.
    uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) +
                                                static_cast<ptrdiff_t>(y) * dst_pitch);
    for (int x = 0; x < frame.width; ++x) row[x] = lut[src[x]];
  }
}

// The acquire pairs with SetCurrent's release: a reader that sees the host also sees its set-up.
Host* Current() { return g_current.load(std::memory_order_acquire); }
void SetCurrent(Host* host) { g_current.store(host, std::memory_order_release); }

}  // namespace host
