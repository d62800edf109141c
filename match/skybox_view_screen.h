// The second view of the stadium skybox (screen 17, panel 20): a picture
// with one hot spot that leads back to the pre-game screen, reached from a
// hot spot on the pre-game page.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/actor.h"
#include "framework/art_use.h"
#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "framework/resource_ref.h"
#include "framework/screen.h"
#include "match/hot_area_press.h"

namespace hm {

namespace skybox_view {

inline constexpr char kSkyboxPak[] = "game/win95/art/skybox.pak";
inline constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 2, kSkyboxPak};
inline constexpr ResourceRef kPage{ResourceRef::kOneChunk, 3, kSkyboxPak};

// Hot areas: 0 the rest of the screen, 1 back to the pre-game screen.
inline constexpr int kBackArea = 1;
extern const std::array<HotArea, 2> kHotAreas;

}  // namespace skybox_view

struct SkyboxViewBlock : Actor {
  uint16_t state = 0;  // 1: back to the pre-game screen
};

class SkyboxViewPanel : public PicturePanel {
 public:
  static const std::vector<ArtUse>& ArtUses();

  SkyboxViewPanel();
  void Attach(Actor* client) override;
  void Render() override;

 private:
  SkyboxViewBlock* block_ = nullptr;
  std::array<HotArea, 2> areas_;
  HotAreaPress press_;
};

class SkyboxViewScreen : public Screen {
 public:
  static constexpr uint16_t kExitBack = 5;

  void Enter() override;
  void Tick() override;
  ScreenId Leave() override;

  SkyboxViewBlock block;

 private:
  Panel* panel_ = nullptr;
};

}  // namespace hm
