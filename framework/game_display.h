// The game's one panel manager: a Display with the game's panel factories
// and the palette effects the screens apply when they change.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/display.h"
#include "framework/panel_factory.h"

namespace hm {

class GameDisplay : public Display {
 public:
  // Registers the game display instance. The resource cache it will own
  // comes with the resource system; until then it has none.
  GameDisplay();
  ~GameDisplay() override;

  // The class registered for the id; a plain Panel for an id without one
  // (and for any id above 71). Null only when a panel cannot be allocated.
  std::unique_ptr<Panel> NewPanel(PanelId id) override;
  // On the game palette:
  //   kPaletteFadeIn: the current palette turns black and fades toward the
  //     target, 8 in every channel per present;
  //   kPaletteBlackOut: the current palette turns black, sent at the next
  //     present;
  //   kPaletteShow: the current palette becomes the target, sent at the next
  //     present;
  //   anything else changes nothing.
  void PaletteEffect(int mode) override;
  // The panels built with three arguments (trophy, front-office picture,
  // game options); a plain Panel for an id registered without arguments.
  virtual std::unique_ptr<Panel> NewPanelWithArgs(PanelId id, uint16_t a, uint16_t b,
                                                  uint16_t c);

  // CreatePanel through NewPanelWithArgs.
  Panel* CreatePanelWithArgs(PanelId id, uint16_t a, uint16_t b, uint16_t c);
};

// The game display instance; null before one is built.
extern GameDisplay* g_game_display;

}  // namespace hm
