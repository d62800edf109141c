// A list of pixels, lines and filled rectangles recorded now and drawn later
// in one colour, or wiped again by copying the covered pixels back from
// another image.
//
// Entries are runs of 16-bit words in one buffer: a kind word and its values.
// The buffer holds `capacity` entries; an entry added to a full list is
// ignored.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "framework/image.h"

namespace hm {

class DrawList {
 public:
  enum Kind : uint16_t { kRect = 256, kLine = 512, kPixel = 1024 };

  // Room for capacity entries; none when the buffer cannot be allocated.
  explicit DrawList(uint16_t capacity);
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  // Each records one entry; false (nothing recorded) when the list is full.
  bool AddPixel(int16_t x, int16_t y);
  bool AddLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  bool AddRect(int16_t x, int16_t y, int16_t width, int16_t height);

  // Draws every entry in order in colour, then empties the list.
  void Draw(Image& image, uint8_t colour);
  // Copies the pixels of every pixel and rectangle entry back from source at
  // the same place (lines are left as they are), then empties the list.
  void Restore(Image& image, const Image& source);

  uint16_t Count() const { return count_; }
  uint16_t Capacity() const { return capacity_; }

 private:
  static constexpr size_t kWordsPerEntry = 5;  // the longest entry: a kind and four values

  bool Add(std::initializer_list<uint16_t> words);
  template <typename Visit>
  void ForEach(Visit visit);

  uint16_t count_ = 0;
  uint16_t capacity_ = 0;
  size_t write_ = 0;  // the word the next entry starts at
  std::unique_ptr<uint16_t[]> words_;
};

}  // namespace hm
