// The contract office: a room of the season calendar whose desk leads to
// the negotiation room. Late in August, while players of the user's club
// are still without a contract, it keeps the other rooms closed until they
// are signed.
#pragma once

#include "frontoffice/office_rooms.h"
#include "season/contract_negotiation_screen.h"

namespace hm {

namespace contract_office {

// The rooms close from this date on (month from March, 0-based day):
// August 28.
inline constexpr int kClosingMonth = 5;
inline constexpr int kClosingDay = 27;

// Whether unsigned players on this date close the other rooms.
bool RoomsClose(bool unsigned_players, int month, int day);

}  // namespace contract_office

class ContractOfficeScreen : public OfficeRoomScreen {
 public:
  ContractOfficeScreen();

  void Enter() override;

 protected:
  bool RoomCommand(uint16_t command) override;

 private:
  // Only its own-roster list is used: the unsigned players.
  ContractNegotiationScreen negotiation_;
};

}  // namespace hm
