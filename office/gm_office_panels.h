// The office views. The general manager's office: the main view (panel 9)
// with the club's logo, the trophy shelves, the staff meeting, the
// newspaper and the rankings; the view turned left (panel 10) with the wall
// calendar and the stereo; the view turned right (panel 11) with the
// computer. The scouting office: the main view (panel 28) with the trade
// table, and the view turned left (panel 32) with the computer and the
// draft board. The coaches' office (panel 21). Each is a table of hot areas and the commands they leave,
// over the room strip.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "office/office_art.h"
#include "office/page_cursors.h"
#include "office/room_strip.h"

namespace hm {

struct GMOfficeBlock;
struct RoomCommandBlock;

namespace office_view {

// What the pointer shows over an area.
enum class Pointer : uint8_t { kHand, kTurnLeft, kTurnRight };

// The command of the trade table: the page asks the room for the trade
// screen through the block's trade status instead.
inline constexpr uint16_t kTradeTable = 0xFFFF;

// The trade status of the scouting office's block.
inline constexpr uint8_t kTradeAsked = 1;
inline constexpr uint8_t kTradeRefused = 2;
inline constexpr uint8_t kTradeGranted = 3;

struct Area {
  HotArea rect;
  uint16_t command;  // 0: nothing
  Pointer pointer = Pointer::kHand;
};

struct ViewDef {
  ResourceRef background;
  ResourceRef palette;
  std::vector<Area> areas;  // entry 0 the whole screen
  uint16_t speed_command;
  int date_box_area;        // the index of the date box among the areas
  bool trophies_and_logo;   // the main view
  bool input_last;          // the right view reads the input at the end of the frame
  int lit_room = 1;         // the room button lit on the strip
  // The notice that trades are closed, drawn when the room refuses the
  // trade table; null on views without one.
  const ResourceRef* refusal = nullptr;
};

const ViewDef& MainView();
const ViewDef& LeftView();
const ViewDef& RightView();
// The medical room, a room of its own drawn as a view: its strip lights the
// medical button.
const ViewDef& MedicalRoomView();
const ViewDef& ScoutingView();
// The coaches' office: the depth chart board, the telephone of the staff
// meeting, the computer.
const ViewDef& CoachOfficeView();
const ViewDef& ScoutingLeftView();
// The front office: the championship plaque, the club histories, the print
// menu; its strip lights the front office.
const ViewDef& FrontOfficeView();

// The trophy positions of the main view: 0-5 the awards, 6-11 the
// championships.
const std::array<HotArea, 12>& TrophyAreas();

}  // namespace office_view

class GMOfficeViewPanel : public PicturePanel {
 public:
  explicit GMOfficeViewPanel(const office_view::ViewDef& def);
  ~GMOfficeViewPanel() override;

  void Render() override;
  void Attach(Actor* client) override;
  void Show(int on) override;
  void HandleInput();

  static const std::vector<office_art::ArtUse>& ArtUses();
  static const std::vector<office_art::ArtUse>& MedicalArtUses();
  int Area() const { return area_; }

 protected:
  // What a room draws of its own over the view's picture and strip.
  virtual void DrawOwn(Image& target) { (void)target; }
  RoomCommandBlock* Block() const { return block_; }

 private:
  void DrawView();
  void ChooseCursor();

  const office_view::ViewDef& def_;
  RoomCommandBlock* block_ = nullptr;
  RoomStrip strip_;
  PageCursors cursors_{true};
  std::unique_ptr<ResourceImage> logo_;
  std::array<std::unique_ptr<ResourceImage>, 12> trophies_;
  int area_ = 0;
  int previous_area_ = 0;
  bool hovering_ = false;
  bool newspaper_ = false;  // the newspaper was clicked: wait
  bool refused_ = false;    // the trade refusal shows until the page goes
  std::unique_ptr<ResourceImage> refusal_;
};

}  // namespace hm
