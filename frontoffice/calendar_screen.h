// The wall calendar (screen 10), opened from the office's left view. The
// clock stands still while it shows; the user browses the months of the
// season and the next, and leaving puts the real date back.
#pragma once

#include <cstdint>

#include "framework/panel.h"
#include "office/room_blocks.h"
#include "season/season_calendar_screen.h"

namespace hm {

class CalendarScreen : public SeasonCalendarScreen {
 public:
  // Exits: back to the left view, and rooms 2-6 of the room bar.
  static constexpr uint16_t kExitLeftView = 18;
  static constexpr uint16_t kExitFirstRoom = 13;

  CalendarScreen();
  ~CalendarScreen() override;

  // Keeps the date and the speed, stops the clock, shows the current month.
  void Enter() override;
  // A room's command sets the exit; the arrows change the month on show.
  void Tick() override;
  // Puts the kept date and speed back, then goes where the exit says.
  ScreenId Leave() override;

  CalendarBlock& Block() { return block_; }

 private:
  // The month view and event grid of the month and year on show.
  void ShowMonth();

  CalendarBlock block_;
  Panel* page_ = nullptr;
  uint8_t kept_month_ = 0;
  uint8_t kept_year_ = 0;
  uint8_t kept_speed_ = kSecondPerSecond;
};

}  // namespace hm
