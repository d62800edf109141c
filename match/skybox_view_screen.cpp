/*
 * Shows one still picture with a single back hot spot and returns to the pre-game screen. Enter
 * creates the panel and attaches the screen's block to it. Each Render polls the presses and sets
 * the block's state to 1 when the back area is released. The next Tick turns that state into the
 * kExitBack exit code. Leave blacks out the palette, deletes the panel and frees the resources.
 */
#include "match/skybox_view_screen.h"

#include "framework/application.h"
#include "framework/panel_factory.h"
#include "framework/screen_catalogue.h"

namespace hm {

namespace skybox_view {

// Area 0 spans the whole 640 by 480 screen and has no name; area 1, index kBackArea, is the BACK
// spot.
const std::array<HotArea, 2> kHotAreas = {{
    {0, 0, 640, 480, 0, ""},
    {539, 17, 64, 35, 0, "BACK"},
}};

}  // namespace skybox_view

const std::vector<ArtUse>& SkyboxViewPanel::ArtUses() {
  namespace v = skybox_view;
  static const std::vector<ArtUse> uses = {
      {&v::kPalette, "palette"},
      {&v::kPage, "picture", true, 0, 0},
  };
  return uses;
}

SkyboxViewPanel::SkyboxViewPanel() : PicturePanel(&skybox_view::kPage, &skybox_view::kPalette) {
  areas_ = skybox_view::kHotAreas;
}

void SkyboxViewPanel::Attach(Actor* client) { block_ = static_cast<SkyboxViewBlock*>(client); }

void SkyboxViewPanel::Render() {
  const int released = press_.Update(areas_.data(), static_cast<int>(areas_.size()));
  if (released == skybox_view::kBackArea && block_ != nullptr) block_->state = 1;
  PicturePanel::Render();
}

void SkyboxViewScreen::Enter() {
  panel_ = ApplicationBase::CreatePanel(panel_id::kSkyboxView);
  if (panel_ != nullptr) panel_->Attach(&block);
  ApplicationBase::PaletteEffect(kPaletteShow);
}

void SkyboxViewScreen::Tick() {
  if (block.state == 1) {
    block.state = 0;
    SetExitCode(kExitBack);
  }
  Screen::Tick();
}

ScreenId SkyboxViewScreen::Leave() {
  ApplicationBase::PaletteEffect(kPaletteBlackOut);
  ApplicationBase::DeletePanel(panel_);
  panel_ = nullptr;
  ApplicationBase::FreeResources();
  return screen_id::kPreGame;
}

}  // namespace hm
