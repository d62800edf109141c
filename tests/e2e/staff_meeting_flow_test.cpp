// The staff meetings through the real application: a saved league is loaded
// from the start menu and the office's telephone calls the staff. A call
// rings and greets in the caller's own voice, a talk choice is answered and
// moves the person's ratings, a firing empties the post into its pool, and
// a resignation deletes the league, plays the farewell video and ends the
// program. The coaches' office holds the same meeting in its own room.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/sound_ids.h"
#include "frontoffice/staff_meeting_screens.h"
#include "league/front_office_staff_data.h"
#include "office/staff_meeting_panel.h"
#include "office/staff_voices.h"
#include "tests/e2e/saved_league.h"

namespace hm {
namespace {

namespace meeting = staff_meeting;
namespace sv = staff_voice;
using host::AudioLogEntry;

constexpr int kMeetingClub = 11;

// Where the pages are clicked.
constexpr int kRowX = 508;
constexpr int kRowY[] = {155, 189, 220, 252, 284};
constexpr int kResignY = 121;
constexpr int kChoiceX = 290;
constexpr int kChoiceOneY = 161;
constexpr int kChoiceTwoY = 185;
constexpr int kFireY = 209;
constexpr int kYesX = 238;
constexpr int kConfirmY = 283;

// The voices the posts are given, in row order (offensive coach, defensive
// coach, personnel director, equipment manager, travel coordinator): each
// row's greeting then tells whose voice it was.
constexpr uint8_t kRowVoices[] = {0, 1, 4, 2, 3};

std::string File(SoundId id) { return SoundFileName(id); }

bool InRange(const std::string& file, sv::ClipRange range) {
  for (int i = 0; i < range.count; ++i) {
    if (file == File(SoundId(range.first + i))) return true;
  }
  return false;
}

// The clips started since the log was cleared, in order.
std::vector<std::string> Started(host::HeadlessHost& host) {
  std::vector<std::string> out;
  for (const AudioLogEntry& e : host.Sound().Log()) {
    if (e.kind == AudioLogEntry::Kind::kStart) out.push_back(e.name);
  }
  return out;
}

class StaffMeetingFlow : public test::SavedLeagueFlow {
 protected:
  StaffMeetingFlow() : SavedLeagueFlow("staff_meeting", "STAFF", kMeetingClub, 31) {}

  // Every post filled, in the voices above, the offensive coach's ratings 9
  // and 9.
  static void GiveVoices() {
    FrontOfficeStaffData staff;
    std::string error;
    ASSERT_TRUE(staff.LoadTeamCoaches(&error)) << error;
    ASSERT_TRUE(staff.LoadAdministrators(&error)) << error;
    for (size_t row = 0; row < meeting::kPosts.size(); ++row) {
      const meeting::Post& post = meeting::kPosts[row];
      if (post.staff == meeting::Staff::kCoach) {
        CoachRecord& c = staff.team_coaches[post.index];
        c.employed = 1;
        c.voice = kRowVoices[row];
      } else {
        StaffRecord& s = staff.administrators.posts[post.index];
        s.employed = 1;
        s.voice = kRowVoices[row];
      }
    }
    staff.team_coaches[0].rating1 = 9;
    staff.team_coaches[0].rating2 = 9;
    ASSERT_TRUE(staff.WriteTeamCoaches(&error)) << error;
    ASSERT_TRUE(staff.SaveAdministrators(&error)) << error;
  }

  void OpenOfficeMeeting() {
    Click(60, 350);  // the office's staff meeting
    Wait(5);
  }
};

TEST_F(StaffMeetingFlow, ACallIsAnsweredInTheCalleesVoiceAndTheTalkAndTheFiringReachTheFiles) {
  LoadTheLeague();
  Check([] { GiveVoices(); });
  OpenOfficeMeeting();
  Capture("01-meeting");
  Check([this] {
    ASSERT_EQ(CurrentId(), screen_id::kStaffFiring);
    auto* screen = ScreenOf<StaffFiringScreen>();
    ASSERT_NE(screen, nullptr);
    for (size_t row = 0; row < meeting::kPosts.size(); ++row) {
      EXPECT_EQ(screen->Block().posts[row].filled, 1) << row;
      EXPECT_EQ(screen->Block().posts[row].voice, kRowVoices[row]) << row;
    }
    host_.Sound().ClearLog();
  });

  // Each row rings its own person: the greeting is in his voice.
  for (int row = 5; row >= 1; --row) {
    if (row == 1) Check([this] { host_.Sound().ClearLog(); });
    Click(kRowX, kRowY[row - 1]);
    Wait(2);
    if (row == 3) Capture("02-call-personnel-director");
    Check([row] {
      auto* page = PageOf<StaffFiringPanel>();
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->Selected(), row);
      const SoundId greeting = page->CallSequence()[2];
      const sv::ClipRange range = sv::Greeting(kRowVoices[row - 1]);
      EXPECT_TRUE(greeting >= range.first && greeting < range.first + range.count)
          << "row " << row << " greeted with " << greeting;
    });
    if (row == 5) {
      // While a call is on, the other rows and the resign key do nothing.
      Click(kRowX, kRowY[3]);
      Click(kRowX, kResignY);
      Wait(2);
      Check([] { EXPECT_EQ(PageOf<StaffFiringPanel>()->Selected(), 5); });
    }
    if (row > 1) {
      Click(100, 60);  // nothing: the dialog closes
      Wait(2);
    }
  }
  Click(kChoiceX, kChoiceOneY);  // "keep up the good work"
  Wait(6);
  Check([this] {
    // The call is heard out (dial, ringing, greeting), then the reply; the
    // ratings move and the meeting is over.
    const std::vector<std::string> started = Started(host_);
    ASSERT_EQ(started.size(), 4u);
    EXPECT_EQ(started[0], File(sound_id::kPhoneDial));
    EXPECT_EQ(started[1], File(sound_id::kPhoneRing));
    EXPECT_TRUE(InRange(started[2], sv::Greeting(0))) << started[2];
    EXPECT_TRUE(InRange(started[3], sv::Reply(0, 1))) << started[3];
    EXPECT_EQ(CurrentId(), screen_id::kGMOffice);
    FrontOfficeStaffData staff;
    ASSERT_TRUE(staff.LoadTeamCoaches());
    EXPECT_EQ(staff.team_coaches[0].rating1, 10);
    EXPECT_EQ(staff.team_coaches[0].rating2, 10);
  });

  auto fired = std::make_shared<CoachRecord>();
  OpenOfficeMeeting();
  Click(kRowX, kRowY[0]);
  Click(kChoiceX, kFireY);
  Wait(2);
  Capture("03-fire-asked");
  Check([fired] {
    auto* page = PageOf<StaffFiringPanel>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->ConfirmationPending());
    FrontOfficeStaffData staff;
    ASSERT_TRUE(staff.LoadTeamCoaches());
    *fired = staff.team_coaches[0];
  });
  Click(kYesX, kConfirmY);
  Wait(6);
  Capture("04-back-in-the-office");
  Check([this, fired] {
    EXPECT_EQ(CurrentId(), screen_id::kGMOffice);
    const std::vector<std::string> started = Started(host_);
    ASSERT_FALSE(started.empty());
    EXPECT_TRUE(InRange(started.back(), sv::PartingLine(0))) << started.back();
    FrontOfficeStaffData staff;
    ASSERT_TRUE(staff.LoadTeamCoaches());
    EXPECT_NE(staff.team_coaches[0].employed, 1);
    ASSERT_GT(staff.LoadCoachPool(0), 0);
    bool pooled = false;
    for (int i = 0; i < staff.coach_pool.count; ++i) {
      const CoachRecord& c = staff.coach_pool.coaches[i];
      pooled = pooled || (c.surname == fired->surname && c.initial == fired->initial && c.face == fired->face);
    }
    EXPECT_TRUE(pooled);
  });
  // The vacant post no longer answers.
  OpenOfficeMeeting();
  Click(kRowX, kRowY[0]);
  Wait(2);
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kStaffFiring);
    EXPECT_EQ(ScreenOf<StaffFiringScreen>()->Block().posts[0].filled, 0);
    EXPECT_EQ(PageOf<StaffFiringPanel>()->Selected(), 0);
  });
  Run();
}

TEST_F(StaffMeetingFlow, TheCoachesOfficeHoldsTheMeetingInItsOwnRoom) {
  LoadTheLeague();
  Check([] { GiveVoices(); });
  Click(217, 440);  // the coaches' office
  Wait(5);
  Capture("11-coaches-office");
  Check([] { ASSERT_EQ(CurrentId(), screen_id::kCoachOffice); });
  Click(530, 330);  // its telephone
  Wait(5);
  Capture("12-coaches-meeting");
  Click(kRowX, kRowY[1]);
  Wait(2);
  Capture("13-coaches-meeting-call");
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kCoachOfficeFiring);
    auto* page = PageOf<CoachOfficeFiringPanel>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Selected(), 2);
  });
  Click(kChoiceX, kChoiceTwoY);  // "I expect better results"
  Wait(6);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kCoachOffice); });

  // The defensive coach leaves while his firing is asked: the yes finds
  // the post vacant, fires nobody and still ends the meeting.
  Click(530, 330);
  Wait(5);
  Click(kRowX, kRowY[1]);
  Click(kChoiceX, kFireY);
  Wait(2);
  auto pool = std::make_shared<int>(0);
  Check([pool] {
    FrontOfficeStaffData staff;
    ASSERT_TRUE(staff.LoadTeamCoaches());
    staff.team_coaches[1].employed = 0;
    ASSERT_TRUE(staff.WriteTeamCoaches());
    *pool = staff.LoadCoachPool(1);
  });
  Click(kYesX, kConfirmY);
  Wait(6);
  Check([this, pool] {
    EXPECT_EQ(CurrentId(), screen_id::kCoachOffice);
    FrontOfficeStaffData staff;
    EXPECT_EQ(staff.LoadCoachPool(1), *pool);
    EXPECT_TRUE(Warnings().empty()) << Warnings().front();
  });
  Run();
}

TEST_F(StaffMeetingFlow, AResignationDeletesTheLeaguePlaysTheFarewellAndEndsTheProgram) {
  LoadTheLeague();
  OpenOfficeMeeting();
  Click(kRowX, kResignY);
  Wait(2);
  Capture("21-resign");
  Click(kChoiceX, kChoiceTwoY);  // stay on: the dialog closes
  Wait(3);
  Check([] { EXPECT_EQ(PageOf<StaffFiringPanel>()->Selected(), 0); });
  Click(kRowX, kResignY);
  Click(kChoiceX, kChoiceOneY);
  Wait(2);
  Capture("22-resign-asked");
  auto videos_before = std::make_shared<uint64_t>(0);
  Check([this, videos_before] {
    EXPECT_TRUE(PageOf<StaffFiringPanel>()->ConfirmationPending());
    EXPECT_GT(FilesOf("STAFF"), 0);
    *videos_before = host_.VideoFrameCount();
  });
  Click(kYesX, kConfirmY);
  WaitOutVideo(2);
  // The program ends by itself after the video: no frame comes after it.
  auto went_on = std::make_shared<bool>(false);
  Check([went_on] { *went_on = true; });
  Run();
  EXPECT_EQ(FilesOf("STAFF"), 0);
  EXPECT_GT(host_.VideoFrameCount(), *videos_before);
  EXPECT_FALSE(*went_on);
}

}  // namespace
}  // namespace hm
