// A growable list of 32-bit integers, part of the framework's toolbox.
//
// The array grows ten items at a time and is kept by Clear, so a list that is
// filled and emptied over and over allocates once.
#pragma once

#include <cstdint>
#include <memory>

namespace hm {

class ILIST {
 public:
  static constexpr int32_t kGrowth = 10;

  ILIST() = default;
  ILIST(const ILIST&) = delete;
  ILIST& operator=(const ILIST&) = delete;

  // Stores value at the end, growing the array by kGrowth items when it is
  // full. False, with the list unchanged, when the array cannot grow (memory
  // exhausted, or the count would pass the largest 32-bit count).
  bool Append(int32_t value);
  // The item at index i. An index outside 0 to Count() - 1 is a fault in the
  // caller: the program ends with "Error: ILIST out of bounds (i:count)".
  int32_t Get(int32_t i) const;
  bool Contains(int32_t value) const;
  int32_t Count() const { return count_; }
  int32_t Capacity() const { return capacity_; }
  // Forgets the items; the array and its capacity stay.
  void Clear() { count_ = 0; }
  // Frees the array.
  void Free();

 private:
  std::unique_ptr<int32_t[]> items_;
  int32_t count_ = 0;
  int32_t capacity_ = 0;
};

}  // namespace hm
