// The club choice of a new league (panel 7): the helmets of one division at
// a time, five slots, with buttons for the two conferences and the three
// divisions. The helmets appear one every two frames; a click on one, once
// all are shown, leaves the club in the set-up screen's block.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "league/league_records.h"
#include "office/office_art.h"
#include "office/page_cursors.h"

namespace hm {

struct TeamSelectBlock;

// The clubs by division, five a division, divisions 0-5 in order; positions
// 0-14 form one conference, 15-29 the other.
inline constexpr std::array<uint8_t, kClubCount> kDivisionTeamOrder = {
    1, 9, 14, 17, 19, 3, 4, 11, 28, 22, 6, 10, 12, 23, 24,
    21, 5, 18, 20, 27, 2, 7, 8, 15, 26, 0, 29, 16, 13, 25};

class TeamSelectPanel : public PicturePanel {
 public:
  // Actions of a frame, done on the next: buttons 6-10 as 1-5, a club as 6.
  static constexpr int kClubChosenAction = 6;
  static constexpr int kRevealFrames = 10;

  // Entry 0 the screen; 1-5 the helmet slots; 6, 7 the conferences at
  // offsets 15 and 0; 8, 9, 10 the divisions at offsets 10, 5 and 0.
  static const std::array<HotButton, 11>& Buttons();
  static const std::vector<office_art::ArtUse>& ArtUses();

  TeamSelectPanel();
  ~TeamSelectPanel() override;

  void Render() override;
  void Attach(Actor* client) override;
  void Show(int on) override;
  void HandleInput();

  int ConferenceOffset() const { return conference_; }
  int DivisionOffset() const { return division_; }
  int Reveal() const { return reveal_; }
  int Pending() const { return pending_; }
  // The slot whose club is lit, -1 none.
  int LitSlot() const { return chosen_ ? chosen_slot_ : lit_slot_; }

 private:
  void DrawPage();
  uint8_t ClubAt(int slot) const;

  TeamSelectBlock* block_ = nullptr;
  PageCursors cursors_;
  std::unique_ptr<ResourceImage> banners_[2];  // offset 0, offset 15
  std::array<std::unique_ptr<ResourceImage>, 2 * kClubCount> helmets_;
  std::unique_ptr<ResourceImage> lit_[5];      // by action 1-5
  std::unique_ptr<ResourceImage> pressed_[5];

  int conference_ = 15;
  int division_ = 0;
  int division_index_ = 0;
  int reveal_ = 0;
  int hover_ = 0;
  int drawn_hover_ = 0;
  int lit_slot_ = -1;
  int pending_ = 0;
  int chosen_slot_ = 0;
  bool chosen_ = false;
  bool reload_palette_ = false;
};

}  // namespace hm
