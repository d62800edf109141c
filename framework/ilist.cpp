/*
 * Keeps a heap array of 32-bit integers with a count and a capacity. Append grows the array into a
 * fresh allocation, Get stops the program on a bad index, and Free releases the array, whereas
 * Clear only resets the count.
 */
#include "framework/ilist.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string>

#include "framework/fatal_error.h"

namespace hm {

bool ILIST::Append(int32_t value) {
  if (count_ == capacity_) {
    // Checked before the addition so capacity_ + kGrowth cannot overflow.
    if (capacity_ > std::numeric_limits<int32_t>::max() - kGrowth) return false;
    const int32_t grown = capacity_ + kGrowth;
    // The nothrow allocation reports failure as null, and the old array is replaced only after the
    // copy, so a failure leaves the list unchanged.
    std::unique_ptr<int32_t[]> items(new (std::nothrow) int32_t[grown]);
    if (!items) return false;
    std::copy_n(items_.get(), count_, items.get());
    items_ = std::move(items);
    capacity_ = grown;
  }
  items_[count_++] = value;
  return true;
}

int32_t ILIST::Get(int32_t i) const {
  if (i < 0 || i >= count_) {
    FatalError("Error: ILIST out of bounds (" + std::to_string(i) + ":" + std::to_string(count_) +
               ")");
  }
  return items_[i];
}

bool ILIST::Contains(int32_t value) const {
  return std::find(items_.get(), items_.get() + count_, value) != items_.get() + count_;
}

void ILIST::Free() {
  items_.reset();
  count_ = 0;
  capacity_ = 0;
}

}  // namespace hm
