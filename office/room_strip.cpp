#include "office/room_strip.h"

#include "framework/display.h"
#include "framework/picture_panel.h"
#include "office/page_art.h"
#include "office/room_blocks.h"

namespace hm {

namespace rs = room_strip;

namespace {

constexpr ResourceRef kStrip{ResourceRef::kOneChunk, 2, office_art::kGMOfficePak};
constexpr ResourceRef kTimeFont{ResourceRef::kOneChunk, 3, office_art::kGMOfficePak};
constexpr ResourceRef kOfficeLit{ResourceRef::kOneChunk, 12, office_art::kGMOfficePak};
constexpr ResourceRef kMedicalLit{ResourceRef::kOneChunk, 14, office_art::kGMOfficePak};
constexpr ResourceRef kScoutingLit{ResourceRef::kOneChunk, 13, office_art::kGMOfficePak};
constexpr ResourceRef kTextFont{ResourceRef::kOneChunk, 4, office_art::kCalendarPak};
constexpr ResourceRef kMedicalFont{ResourceRef::kOneChunk, 23, office_art::kGpeditPak};
constexpr int kOfficeLitX = 101;
constexpr int kMedicalLitX = 491;
constexpr int kScoutingLitX = 335;
constexpr int kScoutingRoom = 4;
constexpr int kLitY = 416;
constexpr int kTimeX = 10;
constexpr int kTimeY = 438;
constexpr int kCentreX = 49;
constexpr int kWeekdayY = 410;
constexpr int kDateY = 422;
constexpr int kSpeedY = 460;

}  // namespace

const std::vector<office_art::ArtUse>& RoomStrip::ArtUses(int lit_room) {
  static const std::vector<office_art::ArtUse> office = {
      {&kStrip, "picture", true, 0, rs::kStripY},
      {&kTimeFont, "font"},
      {&kTextFont, "font"},
      {&kOfficeLit, "picture", true, kOfficeLitX, kLitY},
  };
  static const std::vector<office_art::ArtUse> medical = {
      {&kStrip, "picture", true, 0, rs::kStripY},
      {&kTimeFont, "font"},
      {&kMedicalFont, "font"},
      {&kMedicalLit, "picture", true, kMedicalLitX, kLitY},
  };
  static const std::vector<office_art::ArtUse> scouting = {
      {&kStrip, "picture", true, 0, rs::kStripY},
      {&kTimeFont, "font"},
      {&kTextFont, "font"},
      {&kScoutingLit, "picture", true, kScoutingLitX, kLitY},
  };
  static const std::vector<office_art::ArtUse> plain = {
      {&kStrip, "picture", true, 0, rs::kStripY},
      {&kTimeFont, "font"},
      {&kTextFont, "font"},
  };
  return lit_room == 1 ? office : lit_room == 6 ? medical : lit_room == kScoutingRoom ? scouting : plain;
}

RoomStrip::RoomStrip(int lit_room) : lit_room_(lit_room) {
  strip_ = PicturePanel::LoadImage(&kStrip);
  if (lit_room == 1) lit_ = PicturePanel::LoadImage(&kOfficeLit);
  if (lit_room == 6) lit_ = PicturePanel::LoadImage(&kMedicalLit);
  if (lit_room == kScoutingRoom) lit_ = PicturePanel::LoadImage(&kScoutingLit);
  if (g_display != nullptr) {
    time_.SetFont(FontOf(g_display->AcquireResource(&kTimeFont)));
    texts_.SetFont(FontOf(g_display->AcquireResource(lit_room == 6 ? &kMedicalFont : &kTextFont)));
  }
}

RoomStrip::~RoomStrip() = default;

bool RoomStrip::Take(const RoomCommandBlock& block) {
  hour_ = block.hour;
  minute_ = block.minute;
  if (block.repaint != repaint_) {
    repaint_ = block.repaint;
    changed_ = true;
  }
  return changed_ || hour_ != drawn_hour_ || minute_ != drawn_minute_;
}

void RoomStrip::DrawStrip(Image& target) {
  page::Draw(strip_, target, 0, rs::kStripY, true);
  if (lit_room_ == 1) page::Draw(lit_, target, kOfficeLitX, kLitY);
  if (lit_room_ == 6) page::Draw(lit_, target, kMedicalLitX, kLitY);
  if (lit_room_ == kScoutingRoom) page::Draw(lit_, target, kScoutingLitX, kLitY);
}

void RoomStrip::DrawDateBox(Image& target, const RoomCommandBlock& block, bool page_drawn) {
  if (!page_drawn && !changed_ && hour_ == drawn_hour_ && minute_ == drawn_minute_) return;
  target.FillRect(3, 404, 95, 476, rs::kFillColour);
  time_.SetTarget(&target);
  texts_.SetTarget(&target);
  time_.DrawColorText(block.texts.time, kTimeX, kTimeY, rs::kTextColour);
  texts_.DrawColorTextCentered(block.texts.weekday, kCentreX, kWeekdayY, rs::kTextColour);
  texts_.DrawColorTextCentered(block.texts.date, kCentreX, kDateY, rs::kTextColour);
  texts_.DrawColorTextCentered(block.texts.speed, kCentreX, kSpeedY, rs::kSpeedColour);
  drawn_hour_ = hour_;
  drawn_minute_ = minute_;
  changed_ = false;
}

}  // namespace hm
