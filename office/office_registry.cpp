/*
 * Fills the screen and panel factories with builders for the office's screens and pages, keyed by
 * id, so that each can be made when asked for. Each builder makes a new object on every call. All
 * but the start menu screen use new (std::nothrow), so a failed allocation hands the factory an
 * empty pointer instead of throwing. The seven office views are one class, GMOfficeViewPanel, told
 * apart only by the view given to it. Two pages take their one setting from the first of three
 * arguments.
 */
#include "office/office_registry.h"

#include <memory>
#include <new>

#include "framework/panel_factory.h"
#include "framework/screen_factory.h"
#include "office/calendar_panel.h"
#include "office/computer_pages.h"
#include "office/game_menu_panel.h"
#include "office/draft_list_panel.h"
#include "office/draft_pages.h"
#include "office/exhibition_setup.h"
#include "office/game_menu_screen.h"
#include "office/front_office_panels.h"
#include "office/gm_office_panels.h"
#include "office/gm_side_panels.h"
#include "office/injury_report_panel.h"
#include "office/legal_notice_panel.h"
#include "office/staff_meeting_panel.h"
#include "office/start_menu_panel.h"
#include "office/start_menu_screen.h"
#include "office/team_levels_panel.h"
#include "office/team_select_panel.h"
#include "office/trade_panel.h"

namespace hm {

// This must run before any of these ids is asked for.
void RegisterOfficeScreensAndPanels() {
  // make_unique throws on a failed allocation, unlike the nothrow builders below.
  RegisterScreen(screen_id::kStartMenu, [] { return std::make_unique<StartMenuScreen>(); });
  // The nothrow result is wrapped as a Screen pointer, the type each screen builder here returns.
  RegisterScreen(screen_id::kGameMenu,
                 [] { return std::unique_ptr<Screen>(new (std::nothrow) GameMenuScreen); });
  RegisterScreen(screen_id::kExhibitionSetup,
                 [] { return std::unique_ptr<Screen>(new (std::nothrow) ExhibitionSetupScreen); });
  RegisterPanel(panel_id::kExhibitionSetup,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) ExhibitionSetupPanel); });
  RegisterPanel(panel_id::kGameMenu,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) GameMenuPanel); });
  RegisterPanel(panel_id::kCalendar,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) CalendarPanel); });
  // The medical room is an office view too; the art check lists its art separately, through
  // MedicalArtUses.
  RegisterPanel(panel_id::kMedicalRoom, [] {
    return std::unique_ptr<Panel>(new (std::nothrow) GMOfficeViewPanel(office_view::MedicalRoomView()));
  });
  // Built with no data; the injury list reaches it only through Attach.
  RegisterPanel(panel_id::kInjuryReport,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) InjuryReportPanel); });
  RegisterPanel(panel_id::kStartMenu,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) StartMenuPanel); });
  RegisterPanel(panel_id::kLegalNotice,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) LegalNoticePanel); });
  RegisterPanel(panel_id::kTeamSelect,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) TeamSelectPanel); });
  RegisterPanel(panel_id::kTeamLevels,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) TeamLevelsPanel); });
  // The main, left and right office views are the same class, each with a different view.
  RegisterPanel(panel_id::kGMOffice, [] {
    return std::unique_ptr<Panel>(new (std::nothrow) GMOfficeViewPanel(office_view::MainView()));
  });
  RegisterPanel(panel_id::kGMOfficeLeft, [] {
    return std::unique_ptr<Panel>(new (std::nothrow) GMOfficeViewPanel(office_view::LeftView()));
  });
  RegisterPanel(panel_id::kGMOfficeRight, [] {
    return std::unique_ptr<Panel>(new (std::nothrow) GMOfficeViewPanel(office_view::RightView()));
  });
  RegisterPanel(panel_id::kScoutingOffice, [] {
    return std::unique_ptr<Panel>(new (std::nothrow) GMOfficeViewPanel(office_view::ScoutingView()));
  });
  RegisterPanel(panel_id::kScoutingOfficeLeft, [] {
    return std::unique_ptr<Panel>(new (std::nothrow) GMOfficeViewPanel(office_view::ScoutingLeftView()));
  });
  // The coach's office is also a GMOfficeViewPanel rather than a page of its own.
  RegisterPanel(panel_id::kCoachOffice, [] {
    return std::unique_ptr<Panel>(new (std::nothrow) GMOfficeViewPanel(office_view::CoachOfficeView()));
  });
  RegisterPanel(panel_id::kStaffFiring,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) StaffFiringPanel); });
  RegisterPanel(panel_id::kCoachOfficeFiring,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) CoachOfficeFiringPanel); });
  // The draft's board, results, pick and list pages are each their own class.
  RegisterPanel(panel_id::kDraftBoard,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) DraftBoardPanel); });
  RegisterPanel(panel_id::kDraftResults,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) DraftResultsPanel); });
  RegisterPanel(panel_id::kDraftPick, [] { return std::unique_ptr<Panel>(new (std::nothrow) DraftPickPanel); });
  RegisterPanel(panel_id::kDraftList,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) DraftListPanel); });
  RegisterPanel(panel_id::kTrade, [] { return std::unique_ptr<Panel>(new (std::nothrow) TradePanel); });
  RegisterPanel(panel_id::kGMRankings,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) GMRankingsPanel); });
  RegisterPanel(panel_id::kStereo, [] { return std::unique_ptr<Panel>(new (std::nothrow) StereoPanel); });
  RegisterPanel(panel_id::kComputerMenu,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) ComputerMenuPanel); });
  RegisterPanel(panel_id::kBudget, [] { return std::unique_ptr<Panel>(new (std::nothrow) BudgetPanel); });
  RegisterPanel(panel_id::kEmail, [] { return std::unique_ptr<Panel>(new (std::nothrow) EmailPanel); });
  RegisterPanel(panel_id::kFrontOffice,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) FrontOfficePanel); });
  // Only the first argument is used, as the picture's variant; the other two are ignored.
  RegisterPanelWithArgs(panel_id::kFrontOfficePicture, [](uint16_t variant, uint16_t, uint16_t) {
    return std::unique_ptr<Panel>(new (std::nothrow) FrontOfficePicturePanel(variant));
  });
  RegisterPanel(panel_id::kTeamHistory,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) TeamHistoryPanel); });
  // The first argument is passed on as the trophy page's kind; the other two are ignored.
  RegisterPanelWithArgs(panel_id::kTrophy, [](uint16_t kind, uint16_t, uint16_t) {
    return std::unique_ptr<Panel>(new (std::nothrow) TrophyPanel(kind));
  });
}

}  // namespace hm
