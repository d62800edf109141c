// The staff meeting page: the telephone list of the club's five staff posts
// and the resign key. A call rings the person of a row and opens a dialog
// with the two talk choices and the fire choice; firing and resigning are
// confirmed with yes or no. The page plays the call and the person's
// reactions and leaves the user's choice in the screen's block; the screen
// does the rest. The general manager's office and the coaches' office hold
// the same meeting in their own rooms: one page over a table of its art.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "framework/resource_ref.h"
#include "framework/sound_ids.h"
#include "office/office_art.h"
#include "office/page_cursors.h"
#include "office/staff_voices.h"

namespace hm {

struct StaffMeetingBlock;

namespace staff_page {

// The page's hot areas, entry 0 the whole screen.
inline constexpr int kAreaCount = 20;
inline constexpr int kFirstRoom = 1;     // 1-6 the room bar
inline constexpr int kFirstRow = 7;      // 7-11 the rows
inline constexpr int kDialog = 12;
inline constexpr int kChoiceOne = 13;
inline constexpr int kChoiceTwo = 14;
inline constexpr int kFire = 15;
inline constexpr int kConfirmBox = 16;
inline constexpr int kYes = 17;
inline constexpr int kNo = 18;
inline constexpr int kResignKey = 19;
const std::array<HotArea, kAreaCount>& Areas();
// The room request of room areas 1-6.
uint16_t RoomRequest(int area);

// Selection: 0 none, 1-5 a row, 6 the resignation.
inline constexpr uint8_t kResignation = 6;

// What differs between the two rooms' meetings.
struct RoomArt {
  ResourceRef backdrop;
  ResourceRef palette;
  std::array<ResourceRef, 6> rows;  // the resign key, then rows 1-5, lit
  std::array<int, 6> row_y;
};
const RoomArt& OfficeMeeting();
const RoomArt& CoachesMeeting();

}  // namespace staff_page

class StaffFiringPanel : public PicturePanel {
 public:
  explicit StaffFiringPanel(const staff_page::RoomArt& art = staff_page::OfficeMeeting());
  ~StaffFiringPanel() override;

  void Render() override;
  void Attach(Actor* client) override;
  void HandleInput();

  uint8_t Selected() const { return selected_; }
  bool ConfirmationPending() const { return confirming_; }
  const std::array<SoundId, staff_voice::kCallClips>& CallSequence() const { return call_; }

  static const std::vector<ArtUse>& ArtUses();

 private:
  void PickGreeting(int voice);
  void PlayFireReaction(int voice);
  void PlayFiredReply(int voice);
  void CloseDialog();
  int SelectedVoice() const;

  const staff_page::RoomArt& art_;
  StaffMeetingBlock* block_ = nullptr;
  PageCursors cursors_;
  std::array<std::unique_ptr<ResourceImage>, 6> rows_;
  std::unique_ptr<ResourceImage> dialog_, resign_dialog_, fire_question_, resign_question_;
  std::unique_ptr<ResourceImage> yes_no_, yes_, no_, chose_one_, chose_two_, withdrawn_, strip_;
  std::array<std::unique_ptr<ResourceImage>, 4> titles_;
  int area_ = 0;
  int previous_area_ = 0;
  bool hovering_ = false;
  uint8_t selected_ = 0;
  bool confirming_ = false;
  std::array<SoundId, staff_voice::kCallClips> call_{};
  std::array<uint32_t, kMaxSequenceClips> play_flags_{};
  uint64_t call_deadline_ = 0;  // the host clock by which the call has been heard out
};

// The coaches' office's meeting: the same page in that room's art.
class CoachOfficeFiringPanel : public StaffFiringPanel {
 public:
  CoachOfficeFiringPanel() : StaffFiringPanel(staff_page::CoachesMeeting()) {}
};

}  // namespace hm
