// The office rooms on the season calendar: the general manager's office in
// three views, the coach, scouting and front offices, the medical room.
// Each shows one page with the date box and the room bar; its commands and
// exits are tables, and the codes a room does not map are the calendar's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/panel.h"
#include "framework/screen_catalogue.h"
#include "league/league_records.h"
#include "office/room_blocks.h"
#include "season/season_calendar_screen.h"

namespace hm {

namespace rooms {

// Directions of the speed command.
inline constexpr uint8_t kSlower = 1;
inline constexpr uint8_t kFaster = 2;

struct CommandExit {
  uint16_t command;
  uint16_t exit;
};
struct ExitTarget {
  uint16_t exit;
  ScreenId next;
  bool walk = false;           // the footsteps to another room
  bool store_clock = true;
};

// How a room keeps ReturnScreen.
enum class Return : uint8_t {
  kEnter,            // its id on entering, with its music and a stopped clock restarted
  kEnterUnlessFired, // the same, but a firing code stays
  kLeave,            // its id first thing on leaving
  kLeaveUnlessFired, // the same, but a firing code stays
};

struct RoomDef {
  ScreenId id;
  PanelId panel;
  uint16_t speed_command;
  Return keeps;
  std::vector<CommandExit> commands;
  std::vector<ExitTarget> exits;
  // The room's id goes into ReturnScreen again before this exit (the
  // computer), 0 for none.
  ScreenId return_before = 0;
};

const std::vector<RoomDef>& Rooms();
const RoomDef* FindRoom(ScreenId id);

// The next speed of a speed command in that direction: 1 to 5.
uint8_t StepSpeed(uint8_t speed, uint8_t direction);

// The trade gate of the scouting office: trades close on October 18.
bool TradesClosed(int month, int day);

}  // namespace rooms

class OfficeRoomScreen : public SeasonCalendarScreen {
 public:
  explicit OfficeRoomScreen(const rooms::RoomDef& def);
  ~OfficeRoomScreen() override;

  void Enter() override;
  void Tick() override;
  ScreenId Leave() override;

  const rooms::RoomDef& Def() const { return def_; }
  Panel* Page() const { return page_; }
  virtual RoomCommandBlock& Block() { return block_; }

 protected:
  // The room's own work on a command, before the tables: true when it took
  // the command.
  virtual bool RoomCommand(uint16_t command) {
    (void)command;
    return false;
  }
  // Creates the room's page on its block (the GM office swaps it in place).
  void ShowPage(PanelId id);
  // The date box fields of the block from the clock.
  void RefreshDateBox();

  Panel* page_ = nullptr;

 private:
  const rooms::RoomDef& def_;
  RoomCommandBlock block_;
};

// Registers the rooms and the GM office views.
void RegisterOfficeRooms();

}  // namespace hm
