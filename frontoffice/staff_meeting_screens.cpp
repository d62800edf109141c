/*
 * Runs the two staff meetings with one class whose MeetingDef picks the page, the exit after an
 * action, the footsteps and the reply variant. Enter shows the page, gives it a sound channel
 * through the block and fills the post entries from the club's coach and administrator records.
 * Tick takes one command a tick: leaving for a room, resigning, or acting on a post row, where a
 * talk choice plays the holder's reply and moves his ratings and a yes reloads the records and
 * fires him. The channel exists only between Enter and Leave, and the block's pointer to it is
 * cleared before it is freed.
 */
#include "frontoffice/staff_meeting_screens.h"

#include <new>
#include <string>

#include "framework/display.h"
#include "framework/log.h"
#include "framework/screen_catalogue.h"
#include "framework/screen_factory.h"
#include "frontoffice/screen_family.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "office/staff_voices.h"

namespace hm {

namespace sm = staff_meeting;
namespace sv = staff_voice;

// Ends its actions with exit 6, which Leave sends to the general manager's office, with footsteps
// on room exits.
const sm::MeetingDef& sm::OfficeMeeting() {
  static const MeetingDef def{panel_id::kStaffFiring, kExitOffice, true, false};
  return def;
}

const sm::MeetingDef& sm::CoachesMeeting() {
  // Ends its actions with exit 7, the first room (the coaches' office), with no footsteps and the
  // longer reply set.
  static const MeetingDef def{panel_id::kCoachOfficeFiring, kExitFirstRoom, false, true};
  return def;
}

namespace {

// The rooms of exits 7-11.
constexpr ScreenId kRooms[] = {screen_id::kCoachOffice, screen_id::kContractOffice, screen_id::kScoutingOffice,
                               screen_id::kFrontOffice, screen_id::kMedicalRoom};

// The error text is appended only when there is one, so an empty error gives just the message.
void Warn(const std::string& what, const std::string& error) {
  LogWarning("staff meeting: " + what + (error.empty() ? "" : ": " + error));
}

}  // namespace

StaffFiringScreen::StaffFiringScreen(const sm::MeetingDef& def) : def_(def) {}
StaffFiringScreen::~StaffFiringScreen() = default;

void StaffFiringScreen::Enter() {
  page_ = ShowScreenPage(def_.panel, &block_);
  // A new channel each time the screen is entered; Leave frees it.
  channel_ = std::make_unique<SoundChannel>();
  block_.channel = channel_.get();
  RecordStaffPosts();
}

void StaffFiringScreen::RecordStaffPosts() {
  // Every entry is reset first, so a vacant post or one whose file failed to load stays empty.
  for (StaffPostEntry& post : block_.posts) post = StaffPostEntry{};
  std::string error;
  // Coaches and administrators load separately; one failing still leaves the other's rows filled.
  if (staff_.LoadTeamCoaches(&error)) {
    for (size_t row = 0; row < sm::kPosts.size(); ++row) {
      const sm::Post& post = sm::kPosts[row];
      if (post.staff != sm::Staff::kCoach) continue;
      const CoachRecord& coach = staff_.team_coaches[post.index];
      // Only an employed holder (employed == 1) gets an entry, holding 1 and his voice kind.
      if (coach.employed == 1) block_.posts[row] = {1, uint8_t(int(coach.voice))};
    }
  } else {
    Warn("the club's coaches cannot be read", error);
  }
  // Cleared so the administrators' warning does not repeat the coaches' error.
  error.clear();
  if (staff_.LoadAdministrators(&error)) {
    for (size_t row = 0; row < sm::kPosts.size(); ++row) {
      const sm::Post& post = sm::kPosts[row];
      if (post.staff != sm::Staff::kAdministrator) continue;
      const StaffRecord& holder = staff_.administrators.posts[post.index];
      if (holder.employed == 1) block_.posts[row] = {1, holder.voice};
    }
  } else {
    Warn("the club's administrators cannot be read", error);
  }
}

void StaffFiringScreen::PlayReply(int kind, int choice) {
  // The reply is picked after the page's calling sequence has finished and is waited out, so Tick
  // blocks until the voice ends.
  const SoundId clip = sv::Pick(sv::Reply(kind, choice, def_.longer_first_reply));
  sv::WaitForSequence(*channel_, block_.call_deadline);
  channel_->PlayEffect(clip, 0);
  sv::WaitForEffect(*channel_);
}

void StaffFiringScreen::ActOnPost(int row) {
  // Rows are 1-based here and 0-based in kPosts and block_.posts.
  const sm::Post& post = sm::kPosts[size_t(row - 1)];
  const bool coach = post.staff == sm::Staff::kCoach;
  std::string error;
  StaffChange change = StaffChange::kUnchanged;
  // The dialog word is read and cleared at once, so it is acted on one time only.
  const uint16_t dialog = block_.dialog;
  block_.dialog = 0;
  if (dialog == sm::kChoiceOne || dialog == sm::kChoiceTwo) {
    const int choice = dialog;
    // The dialog word itself is passed on as the talk choice.
    PlayReply(block_.posts[size_t(row - 1)].voice, choice);
    change = coach ? staff_.AdjustCoachRatings(post.index, choice, &error)
                   : staff_.AdjustAdminRatings(post.index, choice, &error);
  } else if (dialog == sm::kYes) {
    // The holder is looked at again once the pools are loaded: a post that
    // has fallen vacant meanwhile is left alone.
    if (coach) {
      // Short-circuit order matters: the pool must load, the holders are reloaded, and only a
      // holder still employed is changed.
      if (staff_.LoadCoachPool(post.index, &error) >= 0 && staff_.LoadTeamCoaches(&error) &&
          staff_.team_coaches[post.index].employed == 1) {
        change = staff_.ChangeCoach(post.index, 0, &error);
      }
    } else if (staff_.LoadStaffPool(post.index, &error) >= 0 && staff_.LoadAdministrators(&error) &&
               staff_.administrators.posts[post.index].employed == 1) {
      change = staff_.ChangeAdminStaff(post.index, 0, &error);
    }
    // Any error from the loads or the change is reported once here.
    if (!error.empty()) Warn("the firing could not be done", error);
    if (change == StaffChange::kRefused) Warn("the candidate pool is full: nobody was fired", "");
  }
  // A row request with no recognised dialog word leaves the change unchanged and still ends the
  // screen below.
  if (change == StaffChange::kFailed && dialog != sm::kYes) Warn("the ratings could not be changed", error);
  SetExitCode(def_.exit_after_action);
}

void StaffFiringScreen::Resign() {
  std::string error;
  // Deletion failing is only warned about; the farewell and program end go ahead anyway.
  const std::string base = g_league.block.Path(LeaguePath::kBase);
  if (!DeleteLeagueFilesAtPath(base, &error)) Warn("the league's files were not all deleted", error);
  if (g_display != nullptr) g_display->RequestClear(0);
  PlayVideo(player_, sm::kFarewellVideo);
  SetExitCode(sm::kExitResigned);
}

void StaffFiringScreen::Tick() {
  const uint16_t command = block_.command;
  // Cleared before acting so a command runs once.
  if (command != 0) block_.command = 0;
  if (command == 1) {
    SetExitCode(sm::kExitOffice);
  } else if (command >= 2 && command <= 6) {
    // Commands 2-6 give exits 7-11, e.g. command 4 gives exit 9, the scouting office in kRooms.
    SetExitCode(uint16_t(sm::kExitFirstRoom + command - 2));
  } else if (command == sm::kResign) {
    Resign();
  } else if (command >= sm::kFirstRowRequest && command < sm::kFirstRowRequest + sm::kRows) {
    ActOnPost(command - sm::kFirstRowRequest + 1);
  }
  Screen::Tick();
}

ScreenId StaffFiringScreen::Leave() {
  LeaveScreenPage(page_);
  // The page's pointer is cleared before the channel it points to is freed.
  block_.channel = nullptr;
  channel_.reset();
  const uint16_t exit = ExitCode();
  if (exit == sm::kExitResigned) {
    // The player is closed only on the resignation path, where the video was played.
    player_.Close();
    return kEndProgram;
  }
  if (exit >= sm::kExitFirstRoom && exit < sm::kExitFirstRoom + 5) {
    // Footsteps only for meetings that walk, and only on room exits.
    if (def_.walks) PlaySoundEffect(0);
    return kRooms[exit - sm::kExitFirstRoom];
  }
  // Exit 6 and any other code return to the general manager's office.
  return screen_id::kGMOffice;
}

void RegisterStaffMeetingScreens() {
  RegisterScreen(screen_id::kStaffFiring,
                 [] { return std::unique_ptr<Screen>(new (std::nothrow) StaffFiringScreen); });
  RegisterScreen(screen_id::kCoachOfficeFiring,
                 [] { return std::unique_ptr<Screen>(new (std::nothrow) CoachOfficeFiringScreen); });
}

}  // namespace hm
