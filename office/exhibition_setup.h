// The exhibition set-up (screen 6): the user steps the two clubs of an
// exhibition game with arrows (panel 8: each club's logo in its own colours
// and its name, the right club's large picture) and sets the game options
// in the options box beside them (panel 67), whose EXIT starts the game on
// the pre-game screen. Escape goes back to the start menu.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/actor.h"
#include "framework/art_use.h"
#include "framework/bitmap_font.h"
#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "framework/resource_ref.h"
#include "framework/screen.h"
#include "framework/text_writer.h"
#include "match/game_options_panel.h"

namespace hm {

namespace exhibition {

inline constexpr char kExhibPak[] = "game/win95/art/exhib.pak";
inline constexpr char kLogoPak[] = "game/win95/art/telogos.pak";
inline constexpr char kPicturePak[] = "game/win95/art/thlogos.pak";
inline constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 0, kExhibPak};
inline constexpr ResourceRef kPage{ResourceRef::kOneChunk, 1, kExhibPak};
inline constexpr ResourceRef kFont{ResourceRef::kOneChunk, 22, "game/win95/art/gpedit.pak"};

// Hot areas: 0 the rest of the screen, then each club's back and forward
// arrows.
inline constexpr int kLeftBack = 1;
inline constexpr int kLeftForward = 2;
inline constexpr int kRightBack = 3;
inline constexpr int kRightForward = 4;
extern const std::array<HotArea, 5> kHotAreas;

// Where each club is shown: its logo's centre, its name's centre.
inline constexpr int kLeftX = 167;
inline constexpr int kRightX = 469;
inline constexpr int kLogoY = 144;
inline constexpr int kNameY = 224;
inline constexpr uint8_t kNameColour = 8;

// The palette entries the clubs' art is laid into.
inline constexpr int kLeftLogoFirst = 16;
inline constexpr int kLogoLast = 47;
inline constexpr int kRightLogoShift = 32;
inline constexpr int kPictureFirst = 80;
inline constexpr int kPictureLast = 175;

// A club stepped back or forward over 0-29, wrapping.
uint8_t StepClub(uint8_t club, bool forward);

}  // namespace exhibition

// What the club panel shares with the screen.
struct ExhibitionBlock : Actor {
  uint16_t command = 0;
  std::array<uint8_t, 2> clubs{};  // left (the visitor) and right (home)
};

class ExhibitionSetupPanel : public PicturePanel {
 public:
  static const std::vector<ArtUse>& ArtUses();

  ExhibitionSetupPanel();
  ~ExhibitionSetupPanel() override;

  void Attach(Actor* client) override;
  void Render() override;

  const std::array<uint8_t, 2>& Clubs() const { return clubs_; }

 private:
  void Draw();
  void HandleInput();

  ExhibitionBlock* block_ = nullptr;
  std::array<uint8_t, 2> clubs_{};
  std::array<std::unique_ptr<ResourceImage>, 8> frames_;
  const BitmapFont* font_ = nullptr;
  TextWriter writer_;
};

class ExhibitionSetupScreen : public Screen {
 public:
  static constexpr uint16_t kExitPlay = 6;       // -> 15
  static constexpr uint16_t kExitStartMenu = 7;  // Escape -> 2

  void Enter() override;
  void Tick() override;
  ScreenId Leave() override;

  ExhibitionBlock clubsBlock;
  GameOptionsBlock optionsBlock;

 private:
  Panel* clubsPanel_ = nullptr;
  Panel* optionsPanel_ = nullptr;
};

}  // namespace hm
