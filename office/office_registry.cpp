#include "office/office_registry.h"

#include <memory>
#include <new>

#include "framework/panel_factory.h"
#include "framework/screen_factory.h"
#include "office/legal_notice_panel.h"
#include "office/start_menu_panel.h"
#include "office/start_menu_screen.h"
#include "office/team_levels_panel.h"
#include "office/team_select_panel.h"

namespace hm {

void RegisterOfficeScreensAndPanels() {
  RegisterScreen(screen_id::kStartMenu, [] { return std::make_unique<StartMenuScreen>(); });
  RegisterPanel(panel_id::kStartMenu,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) StartMenuPanel); });
  RegisterPanel(panel_id::kLegalNotice,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) LegalNoticePanel); });
  RegisterPanel(panel_id::kTeamSelect,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) TeamSelectPanel); });
  RegisterPanel(panel_id::kTeamLevels,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) TeamLevelsPanel); });
}

}  // namespace hm
