// Timed events: an actor is woken (Stage::WakeActor with the event's flags)
// once the clock reaches the event's due time.
#pragma once

#include <cstdint>

#include "framework/actor.h"
#include "framework/list_base.h"

namespace hm {

// Seconds and microseconds; a normalised value keeps microseconds in
// 0..999,999. Comparisons look at the seconds first.
struct TimeValue {
  int32_t seconds = 0;
  int32_t microseconds = 0;

  void Add(const TimeValue& b);
  void Subtract(const TimeValue& b);
  bool Equal(const TimeValue& b) const {
    return seconds == b.seconds && microseconds == b.microseconds;
  }
  bool NotEqual(const TimeValue& b) const { return !Equal(b); }
  bool Greater(const TimeValue& b) const {
    return seconds != b.seconds ? seconds > b.seconds : microseconds > b.microseconds;
  }
  bool Less(const TimeValue& b) const { return b.Greater(*this); }
  bool GreaterOrEqual(const TimeValue& b) const { return !Less(b); }
  bool LessOrEqual(const TimeValue& b) const { return !Greater(b); }
};

// Fills the value from the host's steady clock; leaves it as it was when no
// host is running.
void GetPlatformTime(TimeValue& value);

struct TimedEvent : ListNode {
  Actor* target = nullptr;
  uint8_t flags = 0;
  TimeValue due;
};

// Events in due-time order.
class TimedEventList : public TypedList<TimedEvent> {
 public:
  // Inserts the event before the first one due at the same time or later,
  // so of two events due together the newer is delivered first.
  void Insert(TimedEvent* event);
  void DeleteAll();
};

}  // namespace hm
