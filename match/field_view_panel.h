// The 3D view of a match: the field and the home club's stadium drawn first,
// beneath every actor, and the match palette put together when the view is
// shown: the stadium art's base palette with both clubs' colours, the home
// stadium's range and a lighting range for the weather and the quarter.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/art_use.h"
#include "framework/resource.h"
#include "framework/resource_ref.h"
#include "q3d/gm3d_resource.h"
#include "q3d/q3d_panel.h"

namespace hm {

inline constexpr const char kStadiumArtPack[] = "game/win95/art/stads.out";
inline constexpr const char kMatchPalettePack[] = "game/win95/art/pals.out";
inline constexpr const char kRefereePack[] = "game/win95/art/refs.pak";

// The palette pieces and the stadium model of one club.
struct ClubLightingSet {
  uint16_t firstColours;   // pals.out chunks
  uint16_t secondColours;
  uint16_t stadium;
  uint8_t lightingSet;     // selects the lighting table
  uint16_t stadiumModel;   // stads.out chunk
};
inline constexpr int kFieldViewClubs = 30;
extern const std::array<ClubLightingSet, kFieldViewClubs> kClubLightingSets;

// The pals.out chunk of the lighting range for a lighting set, the weather
// option (0 fair, 1 rain, 2 snow) and the quarter (5, overtime, as the
// fourth).
uint16_t LightingChunk(uint8_t lighting_set, int weather, int quarter);

// Palette ranges the build-up writes.
inline constexpr int kRefereeEntries = 32;        // 0-31
inline constexpr int kStadiumFirst = 32;          // 32-47
inline constexpr int kStadiumLast = 47;
inline constexpr int kClubFirst = 48;             // a club's range in its chunk
inline constexpr int kClubLast = 95;
inline constexpr int kHomeClubFirst = 96;         // 96-143 in the display
inline constexpr int kLightingFirst = 144;        // 144-175
inline constexpr int kLightingLast = 175;

class FieldViewPanel : public Q3DPanel {
 public:
  static constexpr int kOverlays = 4;

  // The base palette goes into the display's target palette at once; the
  // overlays (a list ended by null, at most four read) are resolved now and
  // kept for the panel's life. One that cannot be resolved is not drawn.
  FieldViewPanel(const ResourceRef* palette, const ResourceRef* const* overlays);

  // Shown: visible, and the match palette is put together and shown at once.
  void Show(int on) override;
  // Each overlay on its own, flushed at once: beneath everything after it.
  void DrawOverlay() override;

  // The overlay's model; null where there is none or its art is gone.
  const Q3DModel* Overlay(int i) const;

  // The home club's overlays: stads.out chunk 76 and the club's stadium, then
  // null. A club index past the table gives the field alone.
  static const ResourceRef* const* OverlaysOfClub(int club);
  static const ResourceRef* BasePalette();

 private:
  void BuildPalette();

  const ResourceRef* palette_;
  struct Held {
    const GM3DResource* resource = nullptr;
    ResourceHandle life;
  };
  std::array<Held, kOverlays> overlays_{};
};

// Every chunk the field view and the field actors read, as the kind they
// read it as, for the start-up data check: the stadium art, the match
// palettes, and the ball, goal, ring, shadow, cursor and marker packs.
std::vector<const std::vector<ArtUse>*> FieldArtUses();

// Registers the field view for panels 58, 59 and 60, built with the home
// club of the game's side 1.
void RegisterFieldViewPanels();

}  // namespace hm
