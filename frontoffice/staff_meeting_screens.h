// The staff meetings (screen 11 from the general manager's office, screen
// 21 from the coaches' office): the page calls a member of the staff; the
// screen plays his reply to a talk choice and moves his ratings, fires him
// into his post's candidate pool, or takes the general manager's
// resignation, which deletes the league's files, plays the farewell video
// and ends the program.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/avi_player.h"
#include "framework/panel.h"
#include "framework/panel_factory.h"
#include "framework/screen.h"
#include "framework/sound_channel.h"
#include "league/front_office_staff_data.h"
#include "office/room_blocks.h"

namespace hm {

namespace staff_meeting {

// The screen's exits.
inline constexpr uint16_t kExitOffice = 6;
inline constexpr uint16_t kExitFirstRoom = 7;  // 7-11: the rooms of requests 2-6
inline constexpr uint16_t kExitResigned = 5;

// The farewell video.
inline constexpr int kFarewellVideo = 2;

struct MeetingDef {
  PanelId panel;
  uint16_t exit_after_action;  // back to the room the meeting was held in
  bool walks;                  // the footsteps on the way to another room
  bool longer_first_reply;     // voice kinds 5 and above: one more reply clip
};
const MeetingDef& OfficeMeeting();
const MeetingDef& CoachesMeeting();

}  // namespace staff_meeting

class StaffFiringScreen : public Screen {
 public:
  explicit StaffFiringScreen(const staff_meeting::MeetingDef& def = staff_meeting::OfficeMeeting());
  ~StaffFiringScreen() override;

  void Enter() override;
  void Tick() override;
  ScreenId Leave() override;

  // Fills the five post entries, in the page's row order, from the club's
  // coaches and administrators.
  void RecordStaffPosts();
  // The reply to talk choice 1 or 2 in the voice kind, heard to its end.
  void PlayReply(int kind, int choice);

  StaffMeetingBlock& Block() { return block_; }
  const staff_meeting::MeetingDef& Def() const { return def_; }

 private:
  // Talks to or fires the holder of the post of row 1-5 by the dialog word.
  void ActOnPost(int row);
  void Resign();

  const staff_meeting::MeetingDef& def_;
  StaffMeetingBlock block_;
  Panel* page_ = nullptr;
  std::unique_ptr<SoundChannel> channel_;
  FrontOfficeStaffData staff_;
  AVIPlayer player_;
};

class CoachOfficeFiringScreen : public StaffFiringScreen {
 public:
  CoachOfficeFiringScreen() : StaffFiringScreen(staff_meeting::CoachesMeeting()) {}
};

void RegisterStaffMeetingScreens();

}  // namespace hm
