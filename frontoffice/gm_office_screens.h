// The general manager's office, main view (screen 7) and the view turned
// left (screen 8): the rooms of the hub, with the ranking of the league's
// thirty general managers shown in place of the view, and on the main
// view the trophy shelves with a trophy's close-up.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frontoffice/office_rooms.h"
#include "league/league_records.h"
#include "league/player_valuation.h"
#include "office/room_blocks.h"

namespace hm {

namespace gm_office {

// The manager's score from his club's start rank, the week and the club's
// results: 30 - start rank in week 0; later a base by start rank plus the
// wins and playoff games, with a late bonus for clubs that started low.
uint16_t ManagerScore(int start_rank, int week, const TeamRankEntry& results);

}  // namespace gm_office

// Fills the shelf from the award and championship bytes: each run of set
// bits from bit 0 one trophy after another.
void FillTrophyShelf(uint8_t awards, uint8_t championships, std::array<uint8_t, 12>& shelf);
// Exchange-sorts the entries (and the record names with them) by the
// block's mode; equal keys are never exchanged.
void SortRankings(GMOfficeBlock& block);
// Reads the general managers' file, scores every manager from the season's
// results and sorts; false with the reason when the file cannot be read
// (the table is then the clubs in order with no scores).
bool ComputeRankings(GMOfficeBlock& block, std::string* error = nullptr);

class GMOfficeViewScreen : public OfficeRoomScreen {
 public:
  explicit GMOfficeViewScreen(const rooms::RoomDef& def);
  void Enter() override;
  GMOfficeBlock& Block() override { return gm_block_; }
  GMOfficeBlock& Office() { return gm_block_; }
  uint8_t View() const { return view_; }

 protected:
  bool RoomCommand(uint16_t command) override;
  // Puts another page in the view's place.
  void SwapPage(PanelId id, uint16_t trophy_kind = 0);

 private:
  GMOfficeBlock gm_block_;
  uint8_t view_ = 0;  // 0 the view's own page, 1 the rankings
  uint8_t kept_speed_ = kSecondPerSecond;
};

void RegisterGMOfficeScreens();

}  // namespace hm
