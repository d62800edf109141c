/*
 * Records pixels, lines and rectangles as packed 16-bit words in one fixed buffer and replays them
 * later. Each Add* call appends a kind word and its values through Add. Draw and Restore both walk
 * the buffer with ForEach, which decodes every entry and then resets the list, so a list is
 * filled, used once and filled again.
 */
#include "framework/draw_list.h"

#include <algorithm>
#include <new>

namespace hm {

DrawList::DrawList(uint16_t capacity)
    : words_(new (std::nothrow) uint16_t[size_t(capacity) * kWordsPerEntry]) {
  // If the allocation fails, capacity_ stays 0, so every Add returns false.
  if (words_) capacity_ = capacity;
}

bool DrawList::Add(std::initializer_list<uint16_t> words) {
  // Only the entry count is checked, since the buffer gives each entry kWordsPerEntry words, which
  // is enough for the longest.
  if (count_ >= capacity_) return false;
  std::copy(words.begin(), words.end(), words_.get() + write_);
  write_ += words.size();
  ++count_;
  return true;
}

bool DrawList::AddPixel(int16_t x, int16_t y) {
  return Add({kPixel, uint16_t(x), uint16_t(y)});
}

bool DrawList::AddLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  return Add({kLine, uint16_t(x1), uint16_t(y1), uint16_t(x2), uint16_t(y2)});
}

bool DrawList::AddRect(int16_t x, int16_t y, int16_t width, int16_t height) {
  return Add({kRect, uint16_t(x), uint16_t(y), uint16_t(width), uint16_t(height)});
}

// Calls visit(kind, values) for every entry in order, then empties the list.
template <typename Visit>
void DrawList::ForEach(Visit visit) {
  size_t at = 0;
  for (uint16_t i = 0; i < count_; ++i) {
    const uint16_t kind = words_[at];
    int16_t v[4] = {};
    // The kind fixes the entry's length: a pixel followed by a rect takes words 0-2 and then 3-7.
    const size_t values = kind == kPixel ? 2 : 4;
    for (size_t k = 0; k < values; ++k) v[k] = int16_t(words_[at + 1 + k]);
    visit(kind, v);
    at += 1 + values;
  }
  count_ = 0;
  write_ = 0;
}

void DrawList::Draw(Image& image, uint8_t colour) {
  ForEach([&](uint16_t kind, const int16_t* v) {
    switch (kind) {
      case kPixel: image.PlotPixel(v[0], v[1], colour); break;
      case kLine: image.DrawLine(v[0], v[1], v[2], v[3], colour); break;
      // Width and height are turned into inclusive corners: x 10 with width 4 fills columns 10 to
      // 13.
      case kRect: image.FillRect(v[0], v[1], v[0] + v[2] - 1, v[1] + v[3] - 1, colour); break;
    }
  });
}

void DrawList::Restore(Image& image, const Image& source) {
  ForEach([&](uint16_t kind, const int16_t* v) {
    switch (kind) {
      case kPixel: image.PlotPixel(v[0], v[1], source.GetPixel(v[0], v[1])); break;
      case kRect: source.BlitRect(v[0], v[1], v[2], v[3], image, v[0], v[1]); break;
      default: break;  // a line is not restored
    }
  });
}

}  // namespace hm
