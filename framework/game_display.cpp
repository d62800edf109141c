/*
 * Constructs the global display with its own resource cache and builds panels from registered
 * makers, falling back to a plain panel.
 */
#include "framework/game_display.h"

namespace hm {

GameDisplay* g_game_display = nullptr;

GameDisplay::GameDisplay() : cache_(std::make_unique<GameResources>()) {
  g_game_display = this;
  cache_->SetBasePath("");
  // The display's resources_ points into cache_, which this object owns.
  resources_ = cache_.get();
}

GameDisplay::~GameDisplay() {
  // resources_ is cleared before the cache is freed, so it never holds a freed pointer.
  resources_ = nullptr;
  cache_.reset();
  if (g_game_display == this) g_game_display = nullptr;
}

std::unique_ptr<Panel> GameDisplay::NewPanel(PanelId id) {
  // A null maker means nothing is registered for this id.
  if (PanelMaker make = RegisteredPanelMaker(id)) return make();
  return NewPlainPanel();
}

std::unique_ptr<Panel> GameDisplay::NewPanelWithArgs(PanelId id, uint16_t a, uint16_t b,
                                                     uint16_t c) {
  if (PanelWithArgsMaker make = RegisteredPanelWithArgsMaker(id)) return make(a, b, c);
  return NewPlainPanel();
}

Panel* GameDisplay::CreatePanelWithArgs(PanelId id, uint16_t a, uint16_t b, uint16_t c) {
  return Insert(NewPanelWithArgs(id, a, b, c));
}

void GameDisplay::PaletteEffect(int mode) {
  DisplayPalette& palette = GamePalette();
  switch (mode) {
    case kPaletteFadeIn:
      palette.FadeFromColor(BlackEntry, DefaultFadeStep);
      break;
    case kPaletteBlackOut:
      palette.Current().FillAll(BlackEntry);
      palette.MarkDirty();
      break;
    case kPaletteShow:
      palette.Current().CopyFrom(palette.Target());
      palette.MarkDirty();
      // Only the show mode also remaps the cached models' colours to the target palette.
      cache_->RemapModelColors(palette.Target());
      break;
    default:
      break;
  }
}

}  // namespace hm
