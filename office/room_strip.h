// The strip along the bottom of every office room page: the date box with
// the season clock and its speed control, the six room buttons and the
// game-menu button. One object per page; the page draws it after its
// background and reads its clicks.
#pragma once

#include <array>
#include <memory>

#include "framework/hot_area.h"
#include "framework/image.h"
#include "framework/resource_ref.h"
#include "framework/resource_types.h"
#include "framework/text_writer.h"
#include "office/office_art.h"

namespace hm {

struct RoomCommandBlock;

namespace room_strip {
inline constexpr HotArea kDateBox{4, 413, 93, 59, 0, ""};
// Rooms 1-6 of the bar, then the game menu.
inline constexpr std::array<HotArea, 6> kRooms = {{
    {100, 416, 76, 53, 0, "OFFICE"},
    {179, 416, 76, 53, 0, "COACHES"},
    {257, 416, 76, 53, 0, "CONTRACTS"},
    {335, 416, 76, 53, 0, "SCOUTING"},
    {413, 416, 76, 53, 0, "FRONT OFFICE"},
    {491, 416, 76, 53, 0, "MEDICAL"},
}};
inline constexpr HotArea kGameMenu{571, 416, 69, 64, 0, "MENU"};
inline constexpr int kStripY = 400;
inline constexpr uint8_t kTextColour = 211;
inline constexpr uint8_t kSpeedColour = 247;
inline constexpr uint8_t kFillColour = 254;
}  // namespace room_strip

class RoomStrip {
 public:
  // The lit button of the room the page belongs to: 1-6 as on the strip
  // (office, coaches, contracts, scouting, front office, medical), 0 none.
  // The medical room writes its texts in another font.
  explicit RoomStrip(int lit_room);
  ~RoomStrip();

  // The clock fields of this frame; true when the date box must be drawn
  // again for them.
  bool Take(const RoomCommandBlock& block);
  // The strip and the lit button (after the page's background).
  void DrawStrip(Image& target);
  // The date box, when the clock changed or the page was drawn anew.
  void DrawDateBox(Image& target, const RoomCommandBlock& block, bool page_drawn);

  static const std::vector<office_art::ArtUse>& ArtUses(int lit_room);

 private:
  int lit_room_;
  std::unique_ptr<ResourceImage> strip_;
  std::unique_ptr<ResourceImage> lit_;
  TextWriter time_;
  TextWriter texts_;
  int hour_ = 0;
  int minute_ = 0;
  int drawn_hour_ = -1;
  int drawn_minute_ = -1;
  int repaint_ = -1;
  bool changed_ = true;
};

}  // namespace hm
