// The offence's side of a snap: where its eleven players line up for the
// called formation and set, the called play's header, the routes adjusted to
// the side of the field each receiver stands on, and the numbering of the
// five receivers.
//
// Everything is written into Playbooks(): the offence's PlayAssignment
// records (spots, role, spot code, board slot) and the set-up area (the two
// header copies, playOptions, receiverOrder). The defence is set up after
// the offence (defense_setup.h), since it lines up on the offence's spots.
#pragma once

#include <cstdint>

#include "playbook/team_playbook.h"

namespace hm {

// Bits of an offensive set word above the set itself.
inline constexpr int kSetVariantShift = 8;    // bits 8-9: the second back's side variant, 1 or 2
inline constexpr int kSetFlipBit = 0x400;     // the backs trade their routes
inline constexpr int kSetDeepQbBit = 0x800;   // the quarterback lines up deep
inline constexpr int kFirstKickSetId = 60;    // sets 60-99 are kicking units
inline constexpr int kLastKickSetId = 99;
// Kicking units line up from their own table, not from spot codes.
inline constexpr uint8_t kKickSpotCode = 255;
inline constexpr uint8_t kKickBoardSlot = 11;
// The header copies: as read from the play table, and adjusted for the call.
inline constexpr int kHeaderAsRead = 0;
inline constexpr int kHeaderAdjusted = 1;
inline constexpr int16_t kNoReceiver = 255;  // ends receiverOrder

// Spots and role codes of the offence's 11 records for a formation and set
// word. Kicking sets take every slot from their unit's table (a kicking set
// without one leaves the records as they were); other sets put the linemen
// and the quarterback on their fixed spots and the skill players on the spot
// codes of the first formation row of the set and formation (without such a
// row the skill players stay where they were).
void PlaceOffense(int formation, int setWord);

// Fills header copy `copy` (0 or 1) from the play's row of the play table and
// takes the play's option bits into playOptions. A play the table does not
// hold is reported ("Play does not exist.") and leaves the header and
// playOptions as they were; false then.
bool LoadPlayHeader(int play, int copy);

// Copies header copy h (0) into copy h + 1 and adjusts the copy for the
// formation and set: routes carried to their receivers, paired routes taken
// for each receiver's side of the field, clear-outs for wide receivers on
// runs. Reads the skill players' spot codes and roles that PlaceOffense
// wrote. False for a copy that has no copy after it.
bool AdjustReceiverRoutes(int h, int formation, int setWord, int play);

// receiverOrder for an offensive call against a defensive play: the five
// skill slots in the order the receivers are numbered 1-5, then 255.
void SelectReceiverOrder(int offenseFormation, int offenseSetWord, int offensePlay, int defensePlay);
// The same for the sides' current calls, the side in possession on offence.
void SelectReceiverOrder(int possessionSide);

}  // namespace hm
