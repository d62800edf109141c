/*
 * Runs the front office with three views in the page's place: the office page, the championship
 * picture and the team history. Enter reads the user club's achievements from the league header
 * and loads its history before the room's own setup; RoomCommand switches views through SwapPage,
 * which blacks out the palette and replaces the page panel. The registration builds the screen
 * from the room table's entry.
 */
#include "frontoffice/front_office_screen.h"

#include <memory>
#include <new>

#include "framework/application.h"
#include "framework/game_display.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/panel_factory.h"
#include "framework/screen_factory.h"
#include "frontoffice/screen_family.h"
#include "league/league_tables.h"
#include "office/team_select_panel.h"

namespace hm {

namespace fo = front_office;

uint8_t fo::TitleCount(uint8_t title_bits) {
  // Titles are set from bit 0 upward: the first four bits tell one or two,
  // every other pattern counts as three or more.
  switch (title_bits) {
    // Bits 0b0110 count as two titles; 7, or any bit above bit 3, counts as three or more.
    case 0: return 0;
    case 1: case 2: case 4: case 8: return 1;
    case 3: case 5: case 6: case 9: case 10: case 12: return 2;
    default: return kThreeOrMoreTitles;
  }
}

int fo::PictureVariant(uint8_t titles, uint8_t finals) {
  // A club with titles gets its count; otherwise finals 2 gives variant 4 and anything else 0.
  if (titles >= 1 && titles <= kThreeOrMoreTitles) return titles;
  return finals == 2 ? 4 : 0;
}

FrontOfficeScreen::FrontOfficeScreen(const rooms::RoomDef& def) : OfficeRoomScreen(def) {}

void FrontOfficeScreen::ReadAchievements() {
  const LeagueHeader& header = g_league.block.header;
  const uint32_t trophies = header.trophies;
  block_.user_club = header.user_club;
  // Bits 8-15 of the trophies word are the title bits; any bit in 16-23 sets finals by the club's
  // conference.
  block_.titles = fo::TitleCount(uint8_t(trophies >> 8 & 0xFF));
  block_.finals = 0;
  if ((trophies >> 16 & 0xFF) != 0) block_.finals = fo::PlaceOf(block_.user_club).conference == 0 ? 1 : 2;
}

void FrontOfficeScreen::LoadTeamHistory(int club) {
  if (!LoadTeamHistoryFile(ResolveGamePath(kTeamHistoryFile), club, block_.history)) {
    LogWarning("front office: " + std::string(kTeamHistoryFile) + " cannot be read; the history stays empty");
  }
}

void FrontOfficeScreen::Enter() {
  view_ = fo::kOfficeView;
  ReadAchievements();
  block_.history_club = block_.user_club;
  LoadTeamHistory(block_.history_club);
  OfficeRoomScreen::Enter();
}

void FrontOfficeScreen::SwapPage(PanelId id, int variant) {
  ApplicationBase::PaletteEffect(kPaletteBlackOut);
  if (page_ != nullptr) ApplicationBase::DeletePanel(page_);
  page_ = nullptr;
  if (id == panel_id::kFrontOfficePicture) {
    // The picture panel takes its variant at creation; with no display or a failed creation page_
    // stays null and the palette stays black.
    page_ = g_game_display != nullptr ? g_game_display->CreatePanelWithArgs(id, uint16_t(variant), 0, 0) : nullptr;
    if (page_ != nullptr) {
      page_->Attach(&block_);
      ApplicationBase::PaletteEffect(kPaletteShow);
    }
    return;
  }
  ShowPage(id);
}

bool FrontOfficeScreen::RoomCommand(uint16_t command) {
  switch (view_) {
    case fo::kOfficeView:
      if (command == fo::kChampionshipPicture) {
        block_.command = 0;
        // With no final reached the command is swallowed and the office view stays.
        if (block_.finals == 0) return true;
        SwapPage(panel_id::kFrontOfficePicture, fo::PictureVariant(block_.titles, block_.finals));
        view_ = fo::kPictureView;
        return true;
      }
      if (command == fo::kTeamHistory) {
        block_.command = 0;
        SwapPage(panel_id::kTeamHistory);
        view_ = fo::kHistoryView;
        return true;
      }
      return false;
    default:
      if (command == fo::kBack) {
        block_.command = 0;
        SwapPage(panel_id::kFrontOffice);
        view_ = fo::kOfficeView;
        return true;
      }
      if (view_ == fo::kHistoryView && command == fo::kLoadHistory) {
        block_.command = 0;
        LoadTeamHistory(block_.history_club);
        return true;
      }
      // Only the rooms leave from the picture and the history.
      if (command >= 1 && command <= 6) return false;
      // Room commands were passed on above; every other command is cleared and consumed.
      block_.command = 0;
      return true;
  }
}

void RegisterFrontOfficeScreen() {
  const rooms::RoomDef* def = rooms::FindRoom(screen_id::kFrontOffice);
  // With no room entry nothing is registered.
  if (def == nullptr) return;
  RegisterScreen(screen_id::kFrontOffice,
                 [def] { return std::unique_ptr<Screen>(new (std::nothrow) FrontOfficeScreen(*def)); });
}

}  // namespace hm
