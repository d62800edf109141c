/*
 * Builds the match's 3D field view: a panel that draws the field model and the home club's stadium
 * model as overlays before the actors, and that puts the game palette together from pieces of
 * several palette chunks when it is shown. PackChunk makes each pack-and-chunk descriptor once and
 * keeps it, so the pointers given to the resource cache stay valid. OverlaysOfClub and BasePalette
 * supply the constructor's arguments, and RegisterFieldViewPanels' factory uses them for three
 * panel ids. FieldArtUses lists the same chunks, each with the kind it is read as.
 */
#include "match/field_view_panel.h"

#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <utility>

#include "framework/application.h"
#include "framework/display.h"
#include "framework/field_actor.h"
#include "framework/palette.h"
#include "framework/panel_factory.h"
#include "framework/resource_types.h"
#include "match/match_state.h"
#include "playbook/play_setup.h"

namespace hm {

// club: first colours, second colours, stadium range, lighting set, stadium model.
const std::array<ClubLightingSet, kFieldViewClubs> kClubLightingSets = {{
    {16, 53, 78, 1, 199}, {43, 44, 90, 1, 138}, {25, 24, 86, 0, 105}, {42, 41, 94, 1, 7},
    {59, 58, 97, 0, 99},  {19, 54, 76, 1, 125}, {4, 5, 99, 0, 162},   {15, 57, 101, 1, 206},
    {49, 48, 93, 0, 110}, {37, 7, 84, 1, 131},  {38, 3, 88, 0, 155},  {30, 29, 100, 1, 82},
    {27, 56, 80, 0, 119}, {46, 47, 91, 1, 150}, {35, 36, 83, 0, 194}, {12, 13, 96, 1, 35},
    {11, 10, 77, 1, 186}, {28, 45, 87, 0, 214}, {0, 1, 92, 1, 94},    {31, 32, 81, 1, 88},
    {17, 18, 75, 1, 23},  {20, 21, 98, 0, 180}, {51, 50, 79, 1, 16},  {39, 40, 85, 0, 29},
    {26, 55, 73, 1, 10},  {8, 9, 89, 0, 172},   {22, 23, 95, 0, 165}, {6, 2, 72, 0, 39},
    {34, 33, 82, 0, 144}, {14, 52, 74, 0, 144},
}};

namespace {

// The field's model in the stadium pack.
constexpr uint16_t kFieldModelChunk = 76;
constexpr uint16_t kBasePaletteChunk = 0;
constexpr uint16_t kRefereePaletteChunk = 0;
// Lighting chunks: the first of each weather's pair (quarter 1, then the
// rest) for lighting sets other than 0; set 0's lie six further on.
constexpr uint16_t kFirstLightingChunk = 60;
// Set 0's chunks therefore run from 66 to 71.
constexpr uint16_t kLightingSetZeroOffset = 6;
constexpr uint8_t kSpecialVisitor = 5;

// One descriptor per pack and chunk, made on first use and kept for the
// program's life (the cache keys art by the descriptor's name and chunk).
const ResourceRef* PackChunk(const char* pack, uint16_t chunk) {
  // The key is the pack pointer, not its text, so the same path held in two different char arrays
  // gives two descriptors.
  static std::map<std::pair<const char*, uint16_t>, std::unique_ptr<ResourceRef>> refs;
  std::unique_ptr<ResourceRef>& ref = refs[{pack, chunk}];
  if (!ref) ref = std::make_unique<ResourceRef>(ResourceRef{ResourceRef::kOneChunk, chunk, pack});
  return ref.get();
}

}  // namespace

// Weather is clamped to 0-2, and every quarter from 2 on takes the second chunk of the pair.
// Lighting set 1, rain, quarter 3 gives 60 + 2 + 1 = 63; set 0, snow, quarter 1 gives 66 + 4 = 70.
uint16_t LightingChunk(uint8_t lighting_set, int weather, int quarter) {
  const int w = std::clamp(weather, 0, 2);
  const int late = quarter >= 2 ? 1 : 0;
  const int base = kFirstLightingChunk + (lighting_set == 0 ? kLightingSetZeroOffset : 0);
  return uint16_t(base + 2 * w + late);
}

const ResourceRef* FieldViewPanel::BasePalette() {
  return PackChunk(kStadiumArtPack, kBasePaletteChunk);
}

const ResourceRef* const* FieldViewPanel::OverlaysOfClub(int club) {
  // There is one static list per club plus a spare one for bad indexes. The returned pointer stays
  // valid, but the next call for the same club rewrites the list.
  static std::array<std::array<const ResourceRef*, 3>, kFieldViewClubs + 1> lists{};
  // Any club outside 0-29 uses the spare slot, whose second entry is null, so its list ends after
  // the field.
  const int i = club >= 0 && club < kFieldViewClubs ? club : kFieldViewClubs;
  std::array<const ResourceRef*, 3>& list = lists[size_t(i)];
  list[0] = PackChunk(kStadiumArtPack, kFieldModelChunk);
  list[1] = i < kFieldViewClubs
                ? PackChunk(kStadiumArtPack, kClubLightingSets[size_t(i)].stadiumModel)
                : nullptr;
  list[2] = nullptr;
  return list.data();
}

FieldViewPanel::FieldViewPanel(const ResourceRef* palette, const ResourceRef* const* overlays)
    : palette_(palette) {
  // The field goes blank under the match's kick meter.
  kick_meter_shown = &Match().kickMeter.shown;
  // The palette is loaded straight away, before the panel is ever shown.
  if (palette_ != nullptr && g_display != nullptr) g_display->LoadPalette(palette_);
  // Reading stops at the first null or after kOverlays entries. Slots keep their index, so an
  // unresolved entry leaves a gap that Overlay reports as null.
  for (int i = 0; overlays != nullptr && i < kOverlays && overlays[i] != nullptr; ++i) {
    const Resource* resource =
        g_panel_manager != nullptr ? g_panel_manager->GetResource(overlays[i]) : nullptr;
    // A chunk that does not resolve to a GM3D model is skipped.
    const auto* model = dynamic_cast<const GM3DResource*>(resource);
    // The handle is kept with the resource so that Overlay can tell when the cached art has been
    // released.
    if (model != nullptr) overlays_[size_t(i)] = {model, model->Handle()};
  }
}

const Q3DModel* FieldViewPanel::Overlay(int i) const {
  if (i < 0 || i >= kOverlays) return nullptr;
  const Held& held = overlays_[size_t(i)];
  if (held.resource == nullptr || held.life.Expired()) return nullptr;
  return held.resource->Model();
}

void FieldViewPanel::DrawOverlay() {
  for (int i = 0; i < kOverlays; ++i) {
    const Q3DModel* model = Overlay(i);
    if (model == nullptr) continue;
    Q3DPushMatrix();
    Q3DDrawModel(model);
    Q3DPopMatrix();
    // Each model is flushed as soon as it is drawn, so it is finished before the next overlay and
    // before the actors.
    Q3DFlushPolygons(RenderTarget(), 1);
  }
}

void FieldViewPanel::Show(int on) {
  // Only the low byte of on counts, so 0x100 hides the panel.
  if ((on & 0xFF) == 0) {
    ClearVisible();
    return;
  }
  SetVisible();
  BuildPalette();
}

void FieldViewPanel::BuildPalette() {
  if (g_display == nullptr) return;
  Display& display = *g_display;
  if (palette_ != nullptr) display.LoadPalette(palette_);
  // Current starts as a copy of the target, which holds the base palette just loaded. The pieces
  // are written over it, and the result goes back into the target at the end.
  Palette& current = display.GamePalette().Current();
  current.CopyFrom(display.GamePalette().Target());
  Palette piece;
  // Entries first..last of a pals.out (or other) palette into the display
  // from entry `to`; nothing when the palette cannot be loaded.
  auto copy = [&](const ResourceRef* ref, int first, int last, int to) {
    piece.FillAll(BlackEntry);
    if (!CopyPaletteResource(display.GetResource(ref), piece)) return;
    for (int i = first; i <= last; ++i) current.SetEntry(to + i - first, piece.GetEntry(i));
  };

  MatchState& state = Match().state;
  // The referee palette fills entries 0-31 once per request, and the request is then cleared.
  // LiveStep raises the request when a referee signal is shown.
  if (state.paletteRequest != 0) {
    state.paletteRequest = 0;
    copy(PackChunk(kRefereePack, kRefereePaletteChunk), 0, kRefereeEntries - 1, 0);
  }
  const PlaybookState& books = Playbooks();
  const uint8_t home = books.sides[1].clubIndex;
  const uint8_t visitor = books.sides[0].clubIndex;
  // A home index past the table leaves the base palette with only the referee piece, if one was
  // requested.
  if (home < kFieldViewClubs) {
    const ClubLightingSet& h = kClubLightingSets[home];
    const int quarter = std::min<int>(state.quarter, 4);
    copy(PackChunk(kMatchPalettePack,
                   LightingChunk(h.lightingSet, Match().options[kOptionWeather], quarter)),
         kLightingFirst, kLightingLast, kLightingFirst);
    if (visitor < kFieldViewClubs) {
      const ClubLightingSet& v = kClubLightingSets[visitor];
      // The visitor takes its first colours unless exactly one of the two clubs is index 5. With
      // home 5 and visitor 3, the visitor gets its second colours; with both or neither being 5,
      // its first.
      const bool first = (visitor == kSpecialVisitor) == (home == kSpecialVisitor);
      copy(PackChunk(kMatchPalettePack, first ? v.firstColours : v.secondColours), kClubFirst,
           kClubLast, kClubFirst);
    }
    // The home club's second-colour range 48-95 is written to 96-143, so it sits beside the
    // visitor's colours at 48-95.
    copy(PackChunk(kMatchPalettePack, h.secondColours), kClubFirst, kClubLast, kHomeClubFirst);
    copy(PackChunk(kMatchPalettePack, h.stadium), kStadiumFirst, kStadiumLast, kStadiumFirst);
  }
  display.GamePalette().Target().CopyFrom(current);
  display.SetCursorVisible(false);
  ApplicationBase::PaletteEffect(kPaletteShow);
}

std::vector<const std::vector<ArtUse>*> FieldArtUses() {
  // Built once. refs is static and fully filled before any pointer into it is taken, because
  // push_back may move its elements; that is why kinds records indexes rather than pointers.
  static const std::vector<ArtUse> uses = [] {
    static std::vector<ResourceRef> refs;
    std::vector<std::pair<size_t, const char*>> kinds;
    auto use = [&](const char* pack, uint16_t chunk, const char* kind) {
      refs.push_back({ResourceRef::kOneChunk, chunk, pack});
      kinds.emplace_back(refs.size() - 1, kind);
    };
    use(kStadiumArtPack, kBasePaletteChunk, "palette");
    use(kStadiumArtPack, kFieldModelChunk, "model");
    for (const ClubLightingSet& c : kClubLightingSets) {
      use(kStadiumArtPack, c.stadiumModel, "model");
      for (uint16_t chunk : {c.firstColours, c.secondColours, c.stadium}) {
        use(kMatchPalettePack, chunk, "palette");
      }
    }
    // Twelve chunks, 60-71, cover both lighting-set groups, three weathers and the two quarter
    // halves.
    for (uint16_t chunk = kFirstLightingChunk; chunk < kFirstLightingChunk + 12; ++chunk) {
      use(kMatchPalettePack, chunk, "palette");
    }
    use("game/win95/art/pcurs1.out", 0, "model");
    // The players' sets of both sides, by every animation id.
    for (bool second : {false, true}) {
      for (int id = 0; id < FieldActor::kAnimationIds; ++id) {
        const ResourceRef* ref = FieldActor::AnimationSetFor(id, second);
        use(ref->FileName(), ref->chunk_index, "sprites");
      }
    }
    // These are the actor types' art entries; types 0 and 31 are read as models and the rest as
    // sprites.
    for (int type : {0, 23, 24, 26, 27, 28, 29, 30, 31}) {
      const ResourceRef* ref = FieldActor::ArtForType(type);
      use(ref->FileName(), ref->chunk_index, type == 0 || type == 31 ? "model" : "sprites");
    }
    std::vector<ArtUse> out;
    for (const auto& [i, kind] : kinds) out.push_back({&refs[i], kind});
    return out;
  }();
  return {&uses};
}

void RegisterFieldViewPanels() {
  // The home club is read each time a panel is built, not when the factory is registered.
  auto make = [] {
    const int home = Playbooks().sides[1].clubIndex;
    return std::unique_ptr<Panel>(
        new (std::nothrow) FieldViewPanel(FieldViewPanel::BasePalette(),
                                          FieldViewPanel::OverlaysOfClub(home)));
  };
  for (PanelId id : {panel_id::kFieldView, panel_id::kFieldView2, panel_id::kFieldView3}) {
    RegisterPanel(id, make);
  }
}

}  // namespace hm
