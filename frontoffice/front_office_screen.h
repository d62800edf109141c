// The front office (screen 33): the room with its page, the championship
// picture and the club history page shown in the page's place. The room
// reads the user club's titles and finals from the league header and the
// histories from game/data/tmhist.txt.
#pragma once

#include <cstdint>
#include <string>

#include "frontoffice/office_rooms.h"
#include "league/league_records.h"
#include "office/front_office_panels.h"

namespace hm {

namespace front_office {

// The views the room shows in the page's place.
inline constexpr uint8_t kOfficeView = 0;
inline constexpr uint8_t kPictureView = 1;
inline constexpr uint8_t kHistoryView = 2;

// The title count from the header's title bits: 0 none, 1 one title, 2 two,
// 3 three or more.
uint8_t TitleCount(uint8_t title_bits);
// The championship picture's variant for a club that reached a final: the
// title count, or with none 0 in the first conference and 4 in the second.
int PictureVariant(uint8_t titles, uint8_t finals);

}  // namespace front_office

class FrontOfficeScreen : public OfficeRoomScreen {
 public:
  explicit FrontOfficeScreen(const rooms::RoomDef& def);

  void Enter() override;
  FrontOfficeBlock& Block() override { return block_; }
  uint8_t View() const { return view_; }

  // The user's club, its title count and its finals flag from the league
  // block in memory.
  void ReadAchievements();
  // Clears the history and fills it with the club's entry of the history
  // file; a missing file leaves it empty.
  void LoadTeamHistory(int club);

 protected:
  bool RoomCommand(uint16_t command) override;

 private:
  void SwapPage(PanelId id, int variant = 0);

  FrontOfficeBlock block_;
  uint8_t view_ = front_office::kOfficeView;
};

void RegisterFrontOfficeScreen();

}  // namespace hm
