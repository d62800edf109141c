// The game's one panel manager: a Display with the game's panel factories
// and the palette effects the screens apply when they change.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/display.h"
#include "framework/panel_factory.h"
#include "framework/resources.h"

namespace hm {

class GameDisplay : public Display {
 public:
  // Registers the game display instance and creates the game's resource
  // cache, which reads names as written (relative to the game root).
  GameDisplay();
  // Deletes the resource cache, then the display.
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
  //     present, and the loaded 3D models match their flat colours to it;
  //   anything else changes nothing.
  void PaletteEffect(int mode) override;
  // The panels built with three arguments (trophy, front-office picture,
  // game options); a plain Panel for an id registered without arguments.
  virtual std::unique_ptr<Panel> NewPanelWithArgs(PanelId id, uint16_t a, uint16_t b,
                                                  uint16_t c);

  // CreatePanel through NewPanelWithArgs.
  Panel* CreatePanelWithArgs(PanelId id, uint16_t a, uint16_t b, uint16_t c);

  GameResources* GameResourceCache() const { return cache_.get(); }

 private:
  std::unique_ptr<GameResources> cache_;
};

// The game display instance; null before one is built.
extern GameDisplay* g_game_display;

}  // namespace hm
