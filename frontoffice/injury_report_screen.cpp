/*
 * Shows the injured players of the user's club. Enter shows the page on block_ first, then reads
 * the club's team and lists the roster slots of injured players into the block. Tick turns the
 * page's commands 1-6 into exit codes 5-10, and Leave maps those codes to the next screen, with
 * footsteps for the five rooms of the hub.
 */
#include "frontoffice/injury_report_screen.h"

#include <string>

#include "framework/log.h"
#include "framework/sound_channel.h"
#include "frontoffice/screen_family.h"
#include "league/league_tables.h"
#include "league/record_file.h"

namespace hm {

void InjuryReportScreen::Enter() {
  page_ = ShowScreenPage(panel_id::kInjuryReport, &block_);
  // Clearing the list before the team is read means the page never shows slots from a previous
  // visit.
  block_.injured.fill(InjuryReportBlock::kFree);
  ReadTeam();
  ListInjured();
}

void InjuryReportScreen::ReadTeam() {
  block_.club = g_league.block.header.user_club;
  std::string why;
  if (!ReadTeamRecord(block_.club, block_.team, &why)) {
    LogWarning("injury report: the club's team is not read: " + why);
    // On a failed read every slot is marked empty, so ListInjured finds nobody rather than reading
    // a stale roster.
    block_.team = TeamRecord{};
    for (PlayerRecord& p : block_.team.players) p.pos = kEmptySlot;
  }
}

void InjuryReportScreen::ListInjured() {
  // Filled again here so that a second call never keeps entries from a longer earlier list.
  block_.injured.fill(InjuryReportBlock::kFree);
  int count = 0;
  for (int slot = 0; slot < kRosterSlots && count < InjuryReportBlock::kListSize; ++slot) {
    const PlayerRecord& p = block_.team.players[slot];
    // A slot holds a player when his group is a position; he is injured
    // while the weeks of his first injury are not 0, whatever its kind.
    if (p.Group() < 15 && p.IsInjured()) block_.injured[size_t(count++)] = uint8_t(slot);
  }
  // The count stops at kListSize even when more players are injured.
  block_.injured_count = uint8_t(count);
}

void InjuryReportScreen::Tick() {
  const uint16_t command = block_.command;
  if (command >= 1 && command <= 6) {
    block_.command = 0;
    // Command 1 gives exit 5 (the office), and so on up to command 6, which gives exit 10 (the
    // medical room).
    SetExitCode(uint16_t(kFirstExit + command - 1));
  }
  Screen::Tick();
}

ScreenId InjuryReportScreen::Leave() {
  LeaveScreenPage(page_);
  static constexpr ScreenId kRooms[5] = {screen_id::kGMOffice, screen_id::kCoachOffice,
                                         screen_id::kContractOffice, screen_id::kScoutingOffice,
                                         screen_id::kFrontOffice};
  const uint16_t exit = ExitCode();
  // Exits 5-9 index kRooms from 0 and play the footsteps. Exit 10 returns to the medical room
  // without them, and any other code goes to the GM office.
  if (exit >= kFirstExit && exit < kFirstExit + 5) {
    PlaySoundEffect(0);
    return kRooms[exit - kFirstExit];
  }
  if (exit == kFirstExit + 5) return screen_id::kMedicalRoom;
  return screen_id::kGMOffice;
}

}  // namespace hm
