#include "office/office_registry.h"

#include <memory>
#include <new>

#include "framework/panel_factory.h"
#include "framework/screen_factory.h"
#include "office/game_menu_screen.h"
#include "office/legal_notice_panel.h"
#include "office/start_menu_panel.h"
#include "office/start_menu_screen.h"

namespace hm {

void RegisterOfficeScreensAndPanels() {
  RegisterScreen(screen_id::kStartMenu, [] { return std::make_unique<StartMenuScreen>(); });
  RegisterScreen(screen_id::kGameMenu,
                 [] { return std::unique_ptr<Screen>(new (std::nothrow) GameMenuScreen); });
  RegisterPanel(panel_id::kStartMenu,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) StartMenuPanel); });
  RegisterPanel(panel_id::kLegalNotice,
                [] { return std::unique_ptr<Panel>(new (std::nothrow) LegalNoticePanel); });
}

}  // namespace hm
