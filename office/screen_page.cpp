#include "office/screen_page.h"

#include <string>

#include "framework/application.h"
#include "framework/log.h"
#include "framework/sound_channel.h"

namespace hm {

uint16_t ReturnScreen() { return GameSoundOptions().return_screen_word; }
void SetReturnScreen(uint16_t screen) { GameSoundOptions().return_screen_word = screen; }

Panel* ShowScreenPage(PanelId id, Actor* block) {
  Panel* page = ApplicationBase::CreatePanel(id);
  // Every screen tests its page before it uses it: a page that could not
  // be made leaves the screen with none.
  if (page == nullptr) {
    LogWarning("screen page " + std::to_string(id) + " could not be made");
    return nullptr;
  }
  page->Attach(block);
  ApplicationBase::PaletteEffect(kPaletteShow);
  return page;
}

void LeaveScreenPage(Panel*& page, bool black_out) {
  if (black_out) ApplicationBase::PaletteEffect(kPaletteBlackOut);
  if (page != nullptr) ApplicationBase::DeletePanel(page);
  page = nullptr;
  ApplicationBase::FreeResources();
}

}  // namespace hm
