// The front office's pages: the room itself (panel 34) with the club's logo
// and its championship plaque, the championship picture shown in its place
// (panel 35), and the club history page (panel 36), which steps through the
// league's clubs by conference, division and place in the division.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "framework/text_writer.h"
#include "league/team_history.h"
#include "office/gm_office_panels.h"
#include "office/office_art.h"
#include "office/page_cursors.h"
#include "office/room_blocks.h"
#include "office/room_strip.h"

namespace hm {

namespace front_office {

// The pages' requests: 1-6 the rooms of the strip (5, this room, is the way
// back from the picture and the history), then the room's own.
inline constexpr uint16_t kBack = 5;
inline constexpr uint16_t kChampionshipPicture = 7;
inline constexpr uint16_t kTeamHistory = 8;
inline constexpr uint16_t kPrintMenu = 9;
inline constexpr uint16_t kGameMenu = 10;
inline constexpr uint16_t kClockSpeed = 11;
inline constexpr uint16_t kLoadHistory = 12;

inline constexpr int kPictureVariants = 5;
inline constexpr uint8_t kThreeOrMoreTitles = 3;

// The history page's buttons after the strip's rooms 1-6.
inline constexpr int kPreviousClub = 7;
inline constexpr int kNextClub = 8;
inline constexpr int kSecondConference = 9;
inline constexpr int kFirstConference = 10;
inline constexpr int kFirstDivision = 11;  // 11-13 the divisions at offsets 0, 5, 10
inline constexpr int kAreas = 14;

const std::array<HotArea, kAreas>& HistoryAreas();

// Where the club of `club` stands in the division order: the conference
// offset (0 or 15), the division offset (0, 5, 10) and the slot (0-4).
struct DivisionPlace {
  int conference = 0;
  int division = 0;
  int slot = 0;
};
DivisionPlace PlaceOf(int club);
int ClubAt(const DivisionPlace& place);

}  // namespace front_office

// The front office's block: the room's clock fields and texts, the club's
// titles (0 none, 1, 2, 3 three or more) and the conference of its finals
// (0 never reached one, 1 or 2), the user's club, and the club whose history
// is loaded with that history.
struct FrontOfficeBlock : RoomCommandBlock {
  uint8_t titles = 0;
  uint8_t finals = 0;
  uint8_t user_club = 0;
  uint8_t history_club = 0;
  TeamHistory history;
};

// Panel 34: the office view with the club's logo and, for a club that
// reached a final, its plaque.
class FrontOfficePanel : public GMOfficeViewPanel {
 public:
  FrontOfficePanel();
  void Attach(Actor* client) override;
  static const std::vector<office_art::ArtUse>& ArtUses();

 protected:
  void DrawOwn(Image& target) override;

 private:
  std::unique_ptr<ResourceImage> logo_;
  std::unique_ptr<ResourceImage> plaque_;
};

// Panel 35: the championship picture of variant 0-4 (a final reached in the
// first conference, one, two, three or more titles, a final reached in the
// second conference), under the strip.
class FrontOfficePicturePanel : public PicturePanel {
 public:
  explicit FrontOfficePicturePanel(int variant);
  void Render() override;
  void Attach(Actor* client) override;
  void HandleInput();
  static const std::vector<office_art::ArtUse>& ArtUses();

 private:
  FrontOfficeBlock* block_ = nullptr;
  RoomStrip strip_;
  PageCursors cursors_;
  std::unique_ptr<ResourceImage> pennant_;
  int area_ = 0;
};

// Panel 36: the history of the club in the block's history club.
class TeamHistoryPanel : public PicturePanel {
 public:
  TeamHistoryPanel();
  void Render() override;
  void Attach(Actor* client) override;
  void HandleInput();
  static const std::vector<office_art::ArtUse>& ArtUses();

  int Pressed() const { return pressed_; }

 private:
  void DrawPage(Image& target, int club);

  FrontOfficeBlock* block_ = nullptr;
  PageCursors cursors_;
  TextWriter writer_;
  std::unique_ptr<ResourceImage> strip_;
  std::array<std::unique_ptr<ResourceImage>, 7> buttons_;
  std::unique_ptr<ResourceImage> picture_;
  std::unique_ptr<ResourceImage> logo_;
  front_office::DivisionPlace place_;
  int area_ = 0;
  int pressed_ = 0;  // 0 none, else the pressed area 7-13
};

}  // namespace hm
