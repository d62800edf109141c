/*
 * Keeps time values normalised through adding and subtracting, fills them from the host clock, and
 * keeps timed events sorted by due time. Insert walks the list from the front and links the new
 * event ahead of the first one not due earlier; DeleteAll pops and frees every event.
 */
#include "framework/timed_event.h"

#include "host/host.h"

namespace hm {

void TimeValue::Add(const TimeValue& b) {
  seconds += b.seconds;
  microseconds += b.microseconds;
  // With both values normalised this runs at most once: 1 s 700000 µs plus 500000 µs gives 1 s
  // 1200000 µs, then 2 s 200000 µs.
  while (microseconds > 999999) {
    microseconds -= 1000000;
    ++seconds;
  }
}

void TimeValue::Subtract(const TimeValue& b) {
  seconds -= b.seconds;
  microseconds -= b.microseconds;
  while (microseconds < 0) {
    microseconds += 1000000;
    --seconds;
  }
}

void GetPlatformTime(TimeValue& value) {
  host::Host* h = host::Current();
  if (h == nullptr) return;
  uint64_t now = h->NowMicros();
  value.seconds = static_cast<int32_t>(now / 1000000);
  value.microseconds = static_cast<int32_t>(now % 1000000);
}

void TimedEventList::Insert(TimedEvent* event) {
  Iterator it(*this);
  while (TimedEvent* other = it.Next()) {
    if (other->due.GreaterOrEqual(event->due)) {
      other->InsertBefore(event);
      return;
    }
  }
  Append(event);
}

void TimedEventList::DeleteAll() {
  while (TimedEvent* event = PopFront()) delete event;
}

}  // namespace hm
