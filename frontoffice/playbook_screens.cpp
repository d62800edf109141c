/*
 * Runs the playbook screens: the game plan and play editor computer pages, and the two depth chart
 * boards. Each reads the club's playbook file into a side block when it enters and writes it back
 * when it leaves, and only while a league is loaded. The depth chart boards also read the user's
 * team record. They rebuild the chart lists from the playbook whenever the block's ready flag is
 * cleared, and they turn page commands into exit codes that Leave maps to screens.
 */
#include "frontoffice/playbook_screens.h"

#include <memory>
#include <new>
#include <string>

#include "framework/application.h"
#include "framework/log.h"
#include "framework/message_text.h"
#include "framework/panel_factory.h"
#include "framework/screen_factory.h"
#include "framework/sound_channel.h"
#include "host/host.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "playbook/depth_chart.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"
#include "playbook/playbook_registry.h"
#include "playbook/playbook_files.h"

namespace hm {

namespace ps = playbook_screens;

namespace {

// Side 0 holds the club's playbook on the game plan page and the depth
// charts.
constexpr int kClubSide = 0;

const computer_page::PageDef& GamePlanPage() {
  static const computer_page::PageDef def{screen_id::kGamePlan, panel_id::kPlaySelection,
                                          {1, 2, 3, 4, 5, 6, 7, 171, 201, 204}, false};
  return def;
}

const computer_page::PageDef& PlayEditorPage() {
  static const computer_page::PageDef def{screen_id::kPlayEditor, panel_id::kPlayEditor,
                                          {1, 2, 3, 4, 6, 7, 171, 201, 204}};
  return def;
}

// Writes a side block back to the league's playbook file; a failure is
// logged and the old file stays whole.
void SaveSide(int side) {
  RWPlaybook file;
  const int opened = file.Open(side);
  // A failure to open is reported with the open's own code.
  const int saved = opened == kPlaybookOk ? file.Save() : opened;
  if (saved != kPlaybookOk) LogWarning("the club's playbook could not be saved (" + std::to_string(saved) + ")");
}

// Reads the club's playbook into a side block. When the file had to be
// made anew the user is told at once, on the page that opened it: which
// file, what was wrong with it and where the old one was kept.
void LoadSide(int side) {
  std::string report;
  if (!LoadUserPlaybook(side, &report)) LogWarning("the club's playbook could not be read");
  if (report.empty()) return;
  // The message box appears only when a host exists; without one the report is dropped.
  if (host::Host* h = host::Current()) h->ShowMessageBox(kWindowTitle, BoxText(report));
}

}  // namespace

std::array<uint8_t, kSlotsPerUnit> ps::MapDepthSlots(const std::array<int, kSlotsPerUnit>& depth_list,
                                                      const TeamRecord& team) {
  std::array<uint8_t, kSlotsPerUnit> map;
  map.fill(kNoneByte);
  int start = 0;
  // Each jersey is looked for around the roster, starting at the slot where the previous one was
  // found. A jersey not on the roster stays kNoneByte, and a repeated jersey maps to the same
  // slot.
  for (int j = 0; j < kSlotsPerUnit; ++j) {
    for (int step = 0; step < kRosterSlots; ++step) {
      const int slot = (start + step) % kRosterSlots;
      if (int(team.players[size_t(slot)].num) == depth_list[size_t(j)]) {
        map[size_t(j)] = uint8_t(slot);
        start = slot;
        break;
      }
    }
  }
  return map;
}

int ps::ListCount(std::span<const uint8_t> table) {
  int n = 0;
  while (size_t(n) < table.size() && table[size_t(n)] != kNoneByte) ++n;
  return n;
}

// --- the game plan page ------------------------------------------------------------

GamePlanScreen::GamePlanScreen() : ComputerPageScreen(GamePlanPage()) {}

void GamePlanScreen::LoadPlaybook() {
  // The play indexes come first because the playbook loads below depend on them. The club's file
  // then replaces the defaults of side 0 before the menus point at its offense.
  IndexOffensePlays();
  IndexDefensePlays();
  LoadDefensePlaybook(kClubSide);
  if (ps::LeagueLoaded()) LoadSide(kClubSide);
  PointMenusAtOffense(kClubSide);
}

void GamePlanScreen::SavePlaybook() {
  if (ps::LeagueLoaded()) SaveSide(kClubSide);
}

void GamePlanScreen::Enter() {
  // The page is shown before the playbook is loaded, unlike the play editor, which loads first.
  ComputerPageScreen::Enter();
  LoadPlaybook();
}

ScreenId GamePlanScreen::Leave() {
  // Saving comes before the base Leave tears the page down.
  SavePlaybook();
  return ComputerPageScreen::Leave();
}

// --- the play editor page ------------------------------------------------------------

namespace {
constexpr int kStandardSide = 0;
constexpr int kEditedSide = 1;
}  // namespace

PlayEditorScreen::PlayEditorScreen() : ComputerPageScreen(PlayEditorPage()) {}

void PlayEditorScreen::Enter() {
  IndexOffensePlays();
  IndexDefensePlays();
  // The standard book is the first plan's.
  TeamPlaybook& standard = Playbooks().sides[kStandardSide];
  // Side 0 is the standard book from the first plan and style; side 1 holds the club's edited
  // book.
  standard.offensePlanIndex = 0;
  standard.offenseStyle = 0;
  LoadOffensePlaybook(kStandardSide);
  // Without a league there is no club's playbook file to read.
  if (ps::LeagueLoaded()) LoadSide(kEditedSide);
  ComputerPageScreen::Enter();
}

ScreenId PlayEditorScreen::Leave() {
  if (ps::LeagueLoaded()) SaveSide(kEditedSide);
  return ComputerPageScreen::Leave();
}

// --- the depth chart board ---------------------------------------------------------

void DepthChartScreen::Rebuild() {
  // Special teams formations are numbered after the others: formation 2 of special teams loads
  // unit formation 13.
  const int formation = block_.unit == depth_page::kSpecialTeams ? block_.formation + 11 : block_.formation;
  const DepthChartUnit unit =
      LoadDepthChartUnit(formation, block_.unit, block_.team, Playbooks().sides[kClubSide]);
  block_.depth_list = unit.jerseys;
  block_.slot_lines = unit.lines;
  block_.lists = BuildDepthChartLists(block_.depth_list, block_.team);
  block_.slot_map = ps::MapDepthSlots(block_.depth_list, block_.team);
  // The two counts are the lengths of the first two place lists, up to their first kNoneByte.
  block_.counts = {uint8_t(ps::ListCount(block_.lists.places[0])), uint8_t(ps::ListCount(block_.lists.places[1]))};
  // Tick rebuilds everything whenever this flag has been cleared.
  block_.ready = 1;
}

bool DepthChartScreen::UsesFile() const {
  // Without a league there is no playbook file to read or write.
  return ps::LeagueLoaded();
}

void DepthChartScreen::Exchange() {
  const auto& e = block_.exchange;
  SetDepthChartSlot(Playbooks().sides[kClubSide], e[0], e[1], e[2], block_.formation, block_.unit, e[3],
                    block_.lists);
}

void DepthChartScreen::Enter() {
  std::string why;
  // On a failed read the roster is emptied, so the chart maps no jerseys to slots.
  if (!ReadTeamRecord(g_league.block.header.user_club, block_.team, &why)) {
    LogWarning("depth chart: the club's team is not read: " + why);
    block_.team = TeamRecord{};
    for (PlayerRecord& p : block_.team.players) p.pos = kEmptySlot;
  }
  if (UsesFile()) LoadSide(kClubSide);
  block_.formation = 0;
  block_.unit = depth_page::kOffense;
  // The block is filled before the page is shown on it.
  Rebuild();
  page_ = ShowScreenPage(panel_, &block_);
}

void DepthChartScreen::Tick() {
  const uint16_t command = block_.command;
  if (command == kExchange) {
    block_.command = 0;
    Exchange();
  } else if (command >= 6 && command <= 11) {
    block_.command = 0;
    SetExitCode(command);
  }
  if (block_.ready == 0) Rebuild();
  Screen::Tick();
}

ScreenId DepthChartScreen::Leave() {
  if (UsesFile()) SaveSide(kClubSide);
  LeaveScreenPage(page_);
  switch (ExitCode()) {
    // Only the coach's office is reached without footsteps; exit 6 and any unknown code go to the
    // GM office.
    case 7: return screen_id::kCoachOffice;
    case 8: PlaySoundEffect(0); return screen_id::kContractOffice;
    case 9: PlaySoundEffect(0); return screen_id::kScoutingOffice;
    case 10: PlaySoundEffect(0); return screen_id::kFrontOffice;
    case 11: PlaySoundEffect(0); return screen_id::kMedicalRoom;
    default: PlaySoundEffect(0); return screen_id::kGMOffice;
  }
}

void ComputerDepthChartScreen::Tick() {
  switch (block_.command) {
    case computer_page::kGamePlan:
      block_.command = 0;
      // Exit 12 leads to the game plan page and exit 13 to the screen in ReturnScreen.
      SetExitCode(12);
      break;
    case computer_page::kBack:
      block_.command = 0;
      SetExitCode(13);
      break;
    case ComputerDepthChartPanel::kExchangeCommand:
      block_.command = 0;
      Exchange();
      break;
    default: break;
  }
  if (block_.ready == 0) Rebuild();
  Screen::Tick();
}

ScreenId ComputerDepthChartScreen::Leave() {
  if (UsesFile()) SaveSide(kClubSide);
  LeaveScreenPage(page_);
  // Every exit other than 12 goes back to ReturnScreen.
  return ExitCode() == 12 ? screen_id::kGamePlan : ReturnScreen();
}

void RegisterPlaybookScreens() {
  // The play pages come with the screens that show them.
  RegisterPlaybookPanels();
  RegisterScreen(screen_id::kGamePlan, [] { return std::unique_ptr<Screen>(new (std::nothrow) GamePlanScreen); });
  RegisterScreen(screen_id::kPlayEditor,
                 [] { return std::unique_ptr<Screen>(new (std::nothrow) PlayEditorScreen); });
  RegisterScreen(screen_id::kComputerDepthChart,
                 [] { return std::unique_ptr<Screen>(new (std::nothrow) ComputerDepthChartScreen); });
  RegisterScreen(screen_id::kDepthChart,
                 [] { return std::unique_ptr<Screen>(new (std::nothrow) DepthChartScreen); });
}

}  // namespace hm
