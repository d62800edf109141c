/*
 * Drives most office rooms from one table of RoomDefs rather than a class per room. Rooms() builds
 * the table once; each entry gives the room's panel, its speed command, how it keeps ReturnScreen,
 * a command-to-exit list and an exit-to-screen list. OfficeRoomScreen shows the panel and date box
 * on Enter. On each Tick it hands a pending command first to RoomCommand, then the speed command,
 * then the command table. Leave finds the exit's target screen, and codes no room maps pass to
 * SeasonCalendarScreen.
 */
#include "frontoffice/office_rooms.h"

#include <algorithm>
#include <memory>
#include <new>

#include "framework/application.h"
#include "framework/log.h"
#include "framework/panel_factory.h"
#include "framework/screen_factory.h"
#include "framework/sound_channel.h"
#include "frontoffice/calendar_screen.h"
#include "frontoffice/contract_office_screen.h"
#include "frontoffice/draft_list_screen.h"
#include "frontoffice/front_office_screen.h"
#include "frontoffice/gm_office_screens.h"
#include "frontoffice/injury_report_screen.h"
#include "frontoffice/screen_family.h"

namespace hm {

namespace sid = screen_id;

namespace rooms {

namespace {

// Rooms 2-6 of the room bar from a room's own numbering: the commands
// first..first + 4 set exits exit..exit + 4 to these rooms, walking.
std::vector<ExitTarget> Walks(uint16_t exit, std::initializer_list<ScreenId> rooms) {
  std::vector<ExitTarget> out;
  // Exit numbers run up from the first one given: Walks(14, five rooms) makes exits 14 to 18, all
  // with footsteps.
  for (ScreenId room : rooms) out.push_back({exit++, room, true});
  return out;
}

template <typename T>
std::vector<T> Join(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

const std::vector<RoomDef>& Rooms() {
  // Built on first call and never changed, so pointers and references into it stay valid for the
  // program. When a code appears twice in an exit list, Leave takes the first match.
  static const std::vector<RoomDef> rooms = {
      {sid::kGMOffice, panel_id::kGMOffice, 14, Return::kEnterUnlessFired,
       {{2, 14}, {3, 15}, {4, 16}, {5, 17}, {6, 18}, {7, 19}, {8, 20}, {10, 22}, {11, 23}, {12, 24},
        {13, calendar::kExitGameMenu}},
       Join(Walks(14, {sid::kCoachOffice, sid::kContractOffice, sid::kScoutingOffice,
                       sid::kFrontOffice, sid::kMedicalRoom}),
            {{19, sid::kStaffFiring}, {20, sid::kNewspaper}, {22, sid::kGMOfficeLeft},
             {23, sid::kGMOfficeRight}, {24, sid::kGMOffice, false, false}})},
      {sid::kGMOfficeLeft, panel_id::kGMOfficeLeft, 14, Return::kLeave,
       {{2, 14}, {3, 15}, {4, 16}, {5, 17}, {6, 18}, {7, 19}, {11, 21}, {13, calendar::kExitGameMenu},
        {18, 13}, {19, 20}},
       Join(Walks(14, {sid::kCoachOffice, sid::kContractOffice, sid::kScoutingOffice,
                       sid::kFrontOffice, sid::kMedicalRoom}),
            {{19, sid::kStaffFiring}, {21, sid::kGMOffice}, {13, sid::kCalendar}, {20, sid::kStereo}})},
      {sid::kGMOfficeRight, panel_id::kGMOfficeRight, 9, Return::kLeaveUnlessFired,
       {{1, 13}, {2, 14}, {3, 15}, {4, 16}, {5, 17}, {6, 18}, {7, 19}, {8, calendar::kExitGameMenu}},
       Join(Walks(14, {sid::kCoachOffice, sid::kContractOffice, sid::kScoutingOffice,
                       sid::kFrontOffice, sid::kMedicalRoom}),
            {{13, sid::kComputerMenu}, {19, sid::kGMOffice}}),
       sid::kComputerMenu},
      {sid::kCoachOffice, panel_id::kCoachOffice, 10, Return::kEnter,
       {{1, 12}, {2, 13}, {3, 14}, {4, 15}, {5, 16}, {6, 17}, {7, 18}, {8, 19}, {9, calendar::kExitGameMenu}},
       Join(Walks(12, {sid::kGMOffice, sid::kContractOffice, sid::kScoutingOffice, sid::kFrontOffice,
                       sid::kMedicalRoom}),
            {{17, sid::kDepthChart}, {18, sid::kCoachOfficeFiring}, {19, sid::kComputerMenu}})},
      {sid::kScoutingOffice, panel_id::kScoutingOffice, 11, Return::kEnter,
       {{1, 12}, {2, 13}, {3, 14}, {5, 16}, {6, 17}, {7, 18}, {8, 19}, {10, calendar::kExitGameMenu}},
       {{12, sid::kGMOffice, true}, {13, sid::kCoachOffice, true}, {14, sid::kContractOffice, true},
        {16, sid::kFrontOffice, true}, {17, sid::kMedicalRoom, true}, {18, sid::kTrade},
        {19, sid::kScoutingOfficeLeft}}},
      {sid::kScoutingOfficeLeft, panel_id::kScoutingOfficeLeft, 11, Return::kLeave,
       {{1, 12}, {2, 13}, {3, 14}, {4, 15}, {5, 16}, {6, 17}, {7, 18}, {8, 19}, {9, 20},
        {10, calendar::kExitGameMenu}},
       {{12, sid::kGMOffice, true}, {13, sid::kCoachOffice, true}, {14, sid::kContractOffice, true},
        {15, sid::kScoutingOffice}, {16, sid::kFrontOffice, true}, {17, sid::kMedicalRoom, true},
        {18, sid::kComputerMenu}, {19, sid::kDraftList}, {20, sid::kScoutingOffice}},
       sid::kComputerMenu},
      {sid::kFrontOffice, panel_id::kFrontOffice, 11, Return::kEnter,
       {{1, 12}, {2, 13}, {3, 14}, {4, 15}, {6, 17}, {9, 18}, {10, calendar::kExitGameMenu}},
       {{12, sid::kGMOffice, true}, {13, sid::kCoachOffice, true}, {14, sid::kContractOffice, true},
        {15, sid::kScoutingOffice, true}, {17, sid::kMedicalRoom, true}, {18, sid::kPrintMenu}}},
      {sid::kContractOffice, panel_id::kContractOffice, 10, Return::kEnter,
       {{1, 12}, {2, 13}, {4, 15}, {5, 16}, {6, 17}, {7, 19}, {8, 18}, {9, calendar::kExitGameMenu}},
       {{12, sid::kGMOffice, true}, {13, sid::kCoachOffice, true}, {15, sid::kScoutingOffice, true},
        {16, sid::kFrontOffice, true}, {17, sid::kMedicalRoom, true}, {18, sid::kContractNegotiation},
        {19, sid::kComputerMenu}},
       sid::kComputerMenu},
      {sid::kMedicalRoom, panel_id::kMedicalRoom, 11, Return::kEnter,
       {{1, 12}, {2, 13}, {3, 14}, {4, 15}, {5, 16}, {7, 18}, {8, 19}, {10, calendar::kExitGameMenu}},
       Join(Walks(12, {sid::kGMOffice, sid::kCoachOffice, sid::kContractOffice, sid::kScoutingOffice,
                       sid::kFrontOffice}),
            {{18, sid::kComputerMenu}, {19, sid::kInjuryReport}}),
       sid::kComputerMenu},
  };
  return rooms;
}

const RoomDef* FindRoom(ScreenId id) {
  for (const RoomDef& room : Rooms()) {
    // A linear search; null when no room has that id.
    if (room.id == id) return &room;
  }
  return nullptr;
}

uint8_t StepSpeed(uint8_t speed, uint8_t direction) {
  // Any direction other than kFaster steps slower. Neither direction leaves the
  // kSecondPerSecond..kTurbo range, so a speed already at kSecondPerSecond stays there.
  if (direction == kFaster) return uint8_t(std::min(speed + 1, int(kTurbo)));
  return uint8_t(std::clamp(speed - 1, int(kSecondPerSecond), int(kTurbo)));
}

bool TradesClosed(int month, int day) {
  // Open up to October 16, closed from October 17 and for every later month.
  return month > calendar::kOctober || (month == calendar::kOctober && day >= 17);
}

}  // namespace rooms

OfficeRoomScreen::OfficeRoomScreen(const rooms::RoomDef& def) : def_(def) {}
OfficeRoomScreen::~OfficeRoomScreen() = default;

void OfficeRoomScreen::ShowPage(PanelId id) { page_ = ShowScreenPage(id, &Block()); }

void OfficeRoomScreen::Enter() {
  ShowPage(def_.panel);
  RefreshDateBox();
  const bool enters = def_.keeps == rooms::Return::kEnter ||
                      def_.keeps == rooms::Return::kEnterUnlessFired;
  if (!enters) return;
  // kEnterUnlessFired keeps a firing code already held in ReturnScreen, so the firing screen is
  // not lost by passing through the office.
  if (def_.keeps == rooms::Return::kEnter || !HoldsFiringCode(ReturnScreen())) {
    SetReturnScreen(def_.id);
  }
  UpdateLocationMusic();
  // A clock stopped by an earlier screen starts again at normal speed on entering one of these
  // rooms.
  if (Speed() == kClockStopped) {
    SetSpeed(kSecondPerSecond);
    StoreClock();
  }
}

void OfficeRoomScreen::RefreshDateBox() {
  RoomCommandBlock& block = Block();
  FormatClockTexts(block.texts);
  block.hour = uint8_t(Hour());
  block.minute = uint8_t(Minute());
  // The repaint flag is taken only while the clock runs at a speed from kSecondPerSecond to
  // kTurbo.
  if (Speed() >= kSecondPerSecond && Speed() <= kTurbo) block.repaint = uint8_t(DateBoxWatch());
}

void OfficeRoomScreen::Tick() {
  RoomCommandBlock& block = Block();
  // Once the scouting office has a trade pending, closed trades set status 2. Open trades force
  // command 7, which the scouting table maps to exit 18 and kTrade.
  if (def_.id == screen_id::kScoutingOffice && block.trade_status == 1) {
    if (rooms::TradesClosed(Month(), DayOfMonth())) {
      block.trade_status = 2;
    } else {
      block.command = 7;
      block.trade_status = 3;
    }
  }
  const uint16_t command = block.command;
  // The order is the room's own RoomCommand, then the speed command, then the table. A command
  // none of them takes stays in the block for the calendar's Tick.
  if (command != 0 && !RoomCommand(command)) {
    if (command == def_.speed_command) {
      block.command = 0;
      // The direction is read from block.hour, before RefreshDateBox below writes the clock hour
      // back into it.
      SetSpeed(rooms::StepSpeed(Speed(), block.hour));
      StoreClock();
    } else {
      for (const rooms::CommandExit& c : def_.commands) {
        if (c.command != command) continue;
        block.command = 0;
        SetExitCode(c.exit);
        break;
      }
    }
  }
  RefreshDateBox();
  SeasonCalendarScreen::Tick();
}

ScreenId OfficeRoomScreen::Leave() {
  const uint16_t exit = ExitCode();
  if (def_.keeps == rooms::Return::kLeave ||
      (def_.keeps == rooms::Return::kLeaveUnlessFired && !HoldsFiringCode(ReturnScreen()))) {
    SetReturnScreen(def_.id);
  }
  LeaveScreenPage(page_);
  for (const rooms::ExitTarget& target : def_.exits) {
    if (target.exit != exit) continue;
    // For example, the right view's exit 13 to the computer menu sets ReturnScreen to the right
    // view, so the computer comes back there.
    if (target.next == def_.return_before && def_.return_before != 0) SetReturnScreen(def_.id);
    if (target.walk) PlaySoundEffect(0);
    // Every exit stores the clock unless its entry says otherwise; the GM office's exit 24 back to
    // itself neither walks nor stores it.
    if (target.store_clock) StoreClock();
    return target.next;
  }
  // No exit asked is the program ending (Escape, or the window closed) with
  // the room still up: the calendar stores the clock and ends it.
  if (exit == 0 || (exit >= calendar::kExitDraft && exit <= calendar::kExitLeagueSetup)) {
    return SeasonCalendarScreen::Leave();
  }
  // A code nobody maps would end the program with the league unsaved: the
  // user goes back to the room he came from instead.
  LogWarning("office room " + std::to_string(def_.id) + ": no screen for exit " +
             std::to_string(exit) + "; back to the office");
  StoreClock();
  const uint16_t back = ReturnScreen();
  // The fallback never returns 0 or a firing code; both send the user to the GM office.
  return HoldsFiringCode(back) || back == 0 ? screen_id::kGMOffice : back;
}

void RegisterOfficeRooms() {
  for (const rooms::RoomDef& def : rooms::Rooms()) {
    // These three rooms are left to RegisterGMOfficeScreens and RegisterFrontOfficeScreen at the
    // end.
    if (def.id == screen_id::kGMOffice || def.id == screen_id::kGMOfficeLeft ||
        def.id == screen_id::kFrontOffice) {
      continue;
    }
    if (def.id == screen_id::kContractOffice) {
      RegisterScreen(def.id, [] { return std::unique_ptr<Screen>(new (std::nothrow) ContractOfficeScreen); });
      continue;
    }
    // def is captured by reference into the static table, which stays valid as long as the factory
    // does.
    RegisterScreen(def.id, [&def] { return std::unique_ptr<Screen>(new (std::nothrow) OfficeRoomScreen(def)); });
  }
  RegisterScreen(screen_id::kCalendar, [] { return std::unique_ptr<Screen>(new (std::nothrow) CalendarScreen); });
  RegisterScreen(screen_id::kInjuryReport,
                 [] { return std::unique_ptr<Screen>(new (std::nothrow) InjuryReportScreen); });
  RegisterScreen(screen_id::kDraftList,
                 [] { return std::unique_ptr<Screen>(new (std::nothrow) DraftListScreen); });
  RegisterGMOfficeScreens();
  RegisterFrontOfficeScreen();
}

}  // namespace hm
