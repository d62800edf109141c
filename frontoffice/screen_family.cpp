/*
 * Implements the front-office screens that share one shape. Enter shows the screen's page bound to
 * its command block, Tick polls that block once a tick and turns a recognised command into an exit
 * code, and Leave closes the page and turns the exit code into the next screen. All computer pages
 * are one class driven by a PageDef table entry, with ExitOfCommand and ScreenOfExit as the two
 * halves of their code plan. RegisterScreenFamily registers a factory for every table page and the
 * other screens, then the related screen families.
 */
#include "frontoffice/screen_family.h"

#include <algorithm>
#include <memory>
#include <new>

#include "framework/application.h"
#include "framework/avi_player.h"
#include "framework/display.h"
#include "framework/screen_factory.h"
#include "framework/sound_channel.h"
#include "frontoffice/office_rooms.h"
#include "frontoffice/playbook_screens.h"
#include "frontoffice/print_menu_panel.h"
#include "frontoffice/staff_meeting_screens.h"
#include "newspaper/newspaper_screen.h"

namespace hm {

namespace cp = computer_page;

// --- the computer pages --------------------------------------------------------

uint16_t cp::ExitOfCommand(uint16_t command) {
  // Commands 1-7 map onto exits 6-12 by adding 5, e.g. command 3 gives exit 8.
  if (command >= 1 && command <= 7) return uint16_t(command + 5);
  switch (command) {
    case kGamePlan: return 13;
    case kStadium: return 14;
    case kDepthChart: return 15;
    // kFired gives exit 16, the only exit that Leave treats specially.
    case kFired: return kFiredExit;
    case kResults: return 17;
    // kBack gives exit 18, which ScreenOfExit has no case for and so sends to ReturnScreen.
    case kBack: return kBackExit;
    // 0 also falls to ReturnScreen in ScreenOfExit.
    default: return 0;
  }
}

ScreenId cp::ScreenOfExit(uint16_t exit) {
  // Exits 6-12 take the screen ids counted up from kBudget, e.g. exit 8 gives kBudget + 2; this
  // needs those seven pages' ids to be consecutive.
  if (exit >= 6 && exit <= 12) return ScreenId(screen_id::kBudget + (exit - 6));
  switch (exit) {
    case 13: return screen_id::kGamePlan;
    case 14: return screen_id::kStadium;
    case 15: return screen_id::kComputerDepthChart;
    case kFiredExit: return screen_id::kGMFired;
    case 17: return screen_id::kGameResults;
    // Exit 18, 0 and any unknown code go back to the screen recorded as the return screen.
    default: return ReturnScreen();
  }
}

const std::vector<cp::PageDef>& cp::Pages() {
  // Built once on first call; ComputerPageScreen and the registration lambdas hold references to
  // these entries, so the vector must never be changed after it is built. A command missing from a
  // page's list is ignored by Tick and stays in the block; only the roster page accepts kFired,
  // and only the results page keeps the screen unblanked on leaving.
  static const std::vector<PageDef> pages = {
      {screen_id::kComputerMenu, panel_id::kComputerMenu, {1, 2, 3, 4, 5, 6, 7, 171, 199, 201, 203, 204}},
      {screen_id::kBudget, panel_id::kBudget, {2, 3, 4, 5, 6, 7, 171, 199, 204}},
      {screen_id::kRoster, panel_id::kRoster, {1, 3, 4, 5, 6, 7, 171, 199, 200, 204}},
      {screen_id::kSchedule, panel_id::kSchedule, {1, 2, 4, 5, 6, 7, 171, 199, 204}},
      {screen_id::kScoutingReport, panel_id::kScoutingReport, {1, 2, 3, 5, 6, 7, 171, 199, 204}},
      {screen_id::kPersonnel, panel_id::kPersonnel, {1, 2, 3, 4, 5, 7, 171, 199, 204}},
      {screen_id::kEmail, panel_id::kEmail, {1, 2, 3, 4, 5, 6, 171, 199, 204}},
      {screen_id::kStadium, panel_id::kStadium, {1, 2, 3, 5, 6, 7, 171, 199, 204}},
      {screen_id::kGameResults, panel_id::kGameResults, {1, 2, 3, 4, 5, 6, 7, 171, 201, 204}, false},
  };
  // A function-local static, so the table exists before any screen factory runs.
  return pages;
}

// Linear search; nullptr for a screen that has no table entry, such as the game plan.
const cp::PageDef* cp::FindPage(ScreenId id) {
  for (const PageDef& def : Pages()) {
    if (def.id == id) return &def;
  }
  return nullptr;
}

// def_ refers into the static table from Pages(), which is never destroyed while screens run.
ComputerPageScreen::ComputerPageScreen(const cp::PageDef& def) : def_(def) {}
ComputerPageScreen::~ComputerPageScreen() = default;

void ComputerPageScreen::Enter() {
  // The page and this screen share block_: the page writes commands into it and Tick reads them.
  page_ = ShowScreenPage(def_.panel, &block_);
  // The roster page starts with no command at all.
  if (def_.id == screen_id::kRoster) block_.command = 0;
}

void ComputerPageScreen::Tick() {
  // Read once, so the same value is tested and mapped even if the page writes the block meanwhile.
  const uint16_t command = block_.command;
  // Only commands listed for this page are taken; e.g. command 5 on the budget page gives exit 10
  // and then screen kBudget + 4.
  if (std::find(def_.commands.begin(), def_.commands.end(), command) != def_.commands.end()) {
    // Cleared to the no-command value so the command is not acted on again on the next tick.
    block_.command = PageCommandBlock::kNoCommand;
    SetExitCode(cp::ExitOfCommand(command));
  }
  Screen::Tick();
}

ScreenId ComputerPageScreen::Leave() {
  // black_out is false only for the results page.
  LeaveScreenPage(page_, def_.black_out);
  // Exit 16 comes only from kFired, which only the roster page lists.
  if (ExitCode() == cp::kFiredExit) {
    // Fired for a roster below the minimum: the music stops for the story.
    SetReturnScreen(firing_code::kRosterTooSmall);
    // The firing code set as the return screen is what GMFiredScreen::Enter's music update reads.
    StopMusic();
  }
  return cp::ScreenOfExit(ExitCode());
}

// --- the print menu --------------------------------------------------------------

void PrintMenuScreen::Enter() { page_ = ShowScreenPage(panel_id::kPrintMenu, &block_); }

void PrintMenuScreen::Tick() {
  // Only kBack is handled here; every other command stays in the block.
  if (block_.command == cp::kBack) {
    block_.command = PageCommandBlock::kNoCommand;
    // The code itself does not matter to Leave, which always goes to the front office.
    SetExitCode(5);
  }
  Screen::Tick();
}

ScreenId PrintMenuScreen::Leave() {
  LeaveScreenPage(page_);
  return screen_id::kFrontOffice;
}

// --- the stereo ------------------------------------------------------------------

void StereoScreen::Enter() {
  // The page reads block_.music and block_.volume, so they are set right after it is shown.
  page_ = ShowScreenPage(panel_id::kStereo, &block_);
  block_.music = SoundsOption();
  // The voice option is forced to follow the sounds option on entry and on every toggle.
  VoiceOption() = SoundsOption();
  // A stored volume above 8 is shown as 8.
  block_.volume = std::min(MusicVolumeOption(), kMaxVolume);
}

void StereoScreen::ApplyMusic(uint8_t level) {
  // With sounds on, a song that is already playing is kept; only a missing or finished one is
  // replaced.
  if (SoundsOption() != 0) {
    SongPort* song = LocationSong();
    if (song == nullptr || song->Finished()) {
      StopMusic();  // a finished song is let go, so that the office song starts anew
      PlayMusic(kOfficeSong, 0);
    }
  } else {
    StopMusic();
  }
  // Applied after the start or stop, so a freshly started office song gets the level; with no song
  // nothing is set but the level is still stored.
  if (SongPort* song = LocationSong()) song->Volume(MusicVolumeHundredths(level));
  MusicVolumeOption() = level;
}

void StereoScreen::Tick() {
  const uint16_t command = block_.command;
  // Commands 1-9 are cleared before acting so each runs once; other values stay in the block.
  if (command >= 1 && command <= 9) block_.command = 0;
  switch (command) {
    case 1: SetExitCode(7); break;
    case 2:
      // Block and option are flipped together so the page and the stored setting agree.
      block_.music = block_.music != 0 ? 0 : 1;
      SoundsOption() = SoundsOption() != 0 ? 0 : 1;
      VoiceOption() = SoundsOption();
      ApplyMusic(block_.volume);
      break;
    case 3:
      // Held within 0-8; ApplyMusic runs even at a bound, which re-applies the same level.
      if (block_.volume > 0) --block_.volume;
      ApplyMusic(block_.volume);
      break;
    case 4:
      if (block_.volume < kMaxVolume) ++block_.volume;
      ApplyMusic(block_.volume);
      break;
    case 5: SetExitCode(6); break;
    case 6: SetExitCode(8); break;
    case 7: SetExitCode(11); break;
    case 8: SetExitCode(9); break;
    case 9: SetExitCode(10); break;
    default: break;
  }
  Screen::Tick();
}

ScreenId StereoScreen::Leave() {
  LeaveScreenPage(page_);
  ScreenId next = 0;
  // Exit 7 (command 1) and any other code fall to the default and leave without the footsteps.
  switch (ExitCode()) {
    case 6: next = screen_id::kCoachOffice; break;
    case 8: next = screen_id::kContractOffice; break;
    case 11: next = screen_id::kScoutingOffice; break;
    case 9: next = screen_id::kFrontOffice; break;
    case 10: next = screen_id::kMedicalRoom; break;
    default: return screen_id::kGMOfficeLeft;
  }
  // Played only for the five room exits, after the switch has chosen the room.
  PlaySoundEffect(0);  // the walk to another room
  return next;
}

// --- the general manager fired ------------------------------------------------------

namespace {

constexpr int kFiredVideo = 2;

// One player kept for the whole program, built on its first use.
AVIPlayer& FiredVideoPlayer() {
  static AVIPlayer player;
  return player;
}

}  // namespace

void GMFiredScreen::Enter() {
  UpdateLocationMusic();  // with a firing code as the room, the music stops
  page_ = ShowScreenPage(panel_id::kNewsFiredStoryAgain, &block_);
}

void GMFiredScreen::Tick() {
  // Command 1 becomes 2, so the video starts only on the next tick, after one more base tick with
  // the story page.
  if (block_.command == 1) {
    block_.command = 2;
  } else if (block_.command == 2) {
    // The screen is cleared before the video plays over it.
    if (g_display != nullptr) g_display->RequestClear(0);
    PlayVideo(FiredVideoPlayer(), kFiredVideo);
    // Cleared so the video does not play again on a later tick.
    block_.command = 0;
    SetExitCode(6);
  }
  Screen::Tick();
}

ScreenId GMFiredScreen::Leave() {
  LeaveScreenPage(page_);
  // Exit 6 goes to the start menu; any other way out returns to the general manager's office.
  return ExitCode() == 6 ? screen_id::kStartMenu : screen_id::kGMOffice;
}

// --- registration ----------------------------------------------------------------

void RegisterScreenFamily() {
  for (const cp::PageDef& def : cp::Pages()) {
    // The lambda captures a reference into the static table; nothrow new lets a factory return
    // null on allocation failure instead of throwing.
    RegisterScreen(def.id, [&def] { return std::unique_ptr<Screen>(new (std::nothrow) ComputerPageScreen(def)); });
  }
  RegisterScreen(screen_id::kPrintMenu, [] { return std::unique_ptr<Screen>(new (std::nothrow) PrintMenuScreen); });
  RegisterPanel(panel_id::kPrintMenu, [] { return std::unique_ptr<Panel>(new (std::nothrow) PrintMenuPanel); });
  RegisterScreen(screen_id::kStereo, [] { return std::unique_ptr<Screen>(new (std::nothrow) StereoScreen); });
  RegisterScreen(screen_id::kGMFired, [] { return std::unique_ptr<Screen>(new (std::nothrow) GMFiredScreen); });
  // The other front-office families register after this family's own screens.
  RegisterOfficeRooms();
  RegisterStaffMeetingScreens();
  RegisterNewspaperScreen();
  RegisterPlaybookScreens();
}

}  // namespace hm
