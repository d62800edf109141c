/*
 * Keeps a packed copy of the last frame sent, with its 256-colour palette, and compares each new
 * frame against it. NeedsSending checks validity and size first, then the palette, then the
 * pixels. Remember stores a frame once it reached the screen, dropping any row padding, and marks
 * the copy valid until the next Forget.
 */
#include "host/shown_frame.h"

#include <cstddef>
#include <cstring>

namespace host {

namespace {

bool SamePalette(const Rgb* a, const Rgb* b) {
  for (int i = 0; i < 256; ++i) {
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
  }
  return true;
}

}  // namespace

bool ShownFrame::NeedsSending(const FrameView& frame) const {
  if (!valid_ || frame.width != width_ || frame.height != height_) return true;
  if (!SamePalette(frame.palette, palette_.data())) return true;
  const size_t row = static_cast<size_t>(width_);
  // With no row padding both buffers are one block: 320 by 200 compares 64000 bytes in one memcmp.
  // Otherwise only the first width_ bytes of each row are compared.
  if (frame.pitch == width_) {
    return std::memcmp(frame.pixels, pixels_.data(), row * static_cast<size_t>(height_)) != 0;
  }
  for (int y = 0; y < height_; ++y) {
    if (std::memcmp(frame.pixels + static_cast<ptrdiff_t>(y) * frame.pitch,
                    pixels_.data() + static_cast<size_t>(y) * row, row) != 0) {
      return true;
    }
  }
  return false;
}

void ShownFrame::Remember(const FrameView& frame) {
  width_ = frame.width;
  height_ = frame.height;
  const size_t row = static_cast<size_t>(width_);
  pixels_.resize(row * static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    std::memcpy(pixels_.data() + static_cast<size_t>(y) * row,
                frame.pixels + static_cast<ptrdiff_t>(y) * frame.pitch, row);
  }
  for (int i = 0; i < 256; ++i) palette_[static_cast<size_t>(i)] = frame.palette[i];
  valid_ = true;
}

}  // namespace host
