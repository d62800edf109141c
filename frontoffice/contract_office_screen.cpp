#include "frontoffice/contract_office_screen.h"

#include <string>

#include "framework/log.h"
#include "framework/sound_channel.h"
#include "frontoffice/screen_family.h"
#include "office/room_blocks.h"

namespace hm {

namespace {

// The room buttons' commands of the office's page: GM office, coaches,
// scouting, front office, medical room (its own button gives none).
bool IsRoomCommand(uint16_t command) { return command >= 1 && command <= 6 && command != 3; }

}  // namespace

bool contract_office::RoomsClose(bool unsigned_players, int month, int day) {
  return unsigned_players && (month > kClosingMonth || (month == kClosingMonth && day >= kClosingDay));
}

ContractOfficeScreen::ContractOfficeScreen() : OfficeRoomScreen(*rooms::FindRoom(screen_id::kContractOffice)) {}

void ContractOfficeScreen::Enter() {
  ShowPage(Def().panel);
  RefreshDateBox();
  SetReturnScreen(screen_id::kContractOffice);
  UpdateLocationMusic();
  std::string why;
  if (!negotiation_.LoadCandidates(1, &why)) LogWarning("contract office: the roster is not read: " + why);
  RoomCommandBlock& block = Block();
  block.rooms_refused = contract_office::RoomsClose(negotiation_.HasUnsignedPlayers(), Month(), DayOfMonth()) ? 1 : 0;
  // Sent here by the calendar with the clock stopped, the user signs his
  // players before the time runs again.
  if (Speed() == kClockStopped && block.rooms_refused == 0) {
    SetSpeed(kSecondPerSecond);
    StoreClock();
  }
}

bool ContractOfficeScreen::RoomCommand(uint16_t command) {
  if (!IsRoomCommand(command)) return false;
  RoomCommandBlock& block = Block();
  if (block.rooms_refused != 0) {
    block.rooms_refused = 2;
    block.command = 0;
    return true;
  }
  SetSpeed(kSecondPerSecond);
  return false;
}

}  // namespace hm
