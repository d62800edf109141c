/*
 * Builds the match overlay: weather, the scoreboard, edge markers for receivers out of view, and
 * the referee's signal. Free helpers turn normalised 16.16 view positions into pixel columns and
 * rows, and turn the match state into scoreboard texts. The panel loads its pictures in the
 * constructor. Render draws in a fixed order: weather, the scoreboard (only before the snap),
 * markers, the signal, then the children. frames_ counts the renders and drives the snow
 * animation; blink_ flips on each frame that markers are considered.
 */
#include "match/match_hud_panel.h"

#include <cstdio>

#include "field/on_field.h"
#include "framework/display.h"
#include "framework/random.h"
#include "league/club_identities.h"
#include "league/shipped_data.h"
#include "match/field_view_panel.h"
#include "match/match_state.h"
#include "playbook/play_setup.h"
#include "q3d/q3d_panel.h"

namespace hm {

namespace match_hud {

// Every chunk listed here lies between 2 and 17, and the constructor loads all of those into
// refs_.
const std::array<SignalPictures, 10> kSignals = {{
    {6, 14}, {6, 14}, {5, 12}, {5, 15}, {4, 11}, {3, 10}, {2, 17}, {8, 13}, {2, 9}, {7, 16},
}};

namespace {

// 1.0 in 16.16.
constexpr int32_t kOne = 0x10000;

// The 16.16 product's whole part, rounded toward minus infinity.
int WholePart(int64_t fixed, int half) { return static_cast<int>((fixed * half) >> 16); }

std::string Format(const char* format, int value) {
  char text[16];
  // Texts longer than 15 characters are cut off.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The HUD's own three letters of a club.
std::string ClubLetters(int club) {
  // A club index out of range gives an empty text.
  return club >= 0 && club < kClubCount ? ShippedClubs()[size_t(club)].code : std::string();
}

// Pictures of a pack by chunk, kept for the ResourceRefs' addresses.
template <size_t N>
const ResourceRef& Chunk(const char* pack, uint16_t chunk) {
  // There is one array for each N, built from the pack of the first call. Each pack here uses a
  // distinct N, so none share an array.
  static const std::array<ResourceRef, N> refs = [pack] {
    std::array<ResourceRef, N> r{};
    for (uint16_t k = 0; k < N; ++k) r[k] = ResourceRef{ResourceRef::kOneChunk, k, pack};
    return r;
  }();
  // A chunk past N falls back to entry 0.
  return refs[chunk < N ? chunk : 0];
}
const ResourceRef& SnowChunk(uint16_t k) { return Chunk<kSnowFrames>(kSnowPak, k); }
const ResourceRef& RainChunk(uint16_t k) { return Chunk<2>(kRainPak, k); }
// N is 15 + 10 = 25, so marker chunks 15-24 fit; entries below 15 are never used.
const ResourceRef& MarkerChunk(uint16_t k) { return Chunk<kFirstMarker + 2 * kReceivers>(kMarkerPak, k); }
const ResourceRef& RefsChunk(uint16_t k) { return Chunk<18>(kRefsPak, k); }

}  // namespace

int ScreenColumn(int32_t v, int width) {
  if (v < -kOne) return -1;
  if (v > kOne) return -2;
  // Shifts -1..1 to 0..2 and scales by half the width: v 0 at width 640 gives 320; v 1.0 gives
  // 640, clamped to 620.
  const int c = WholePart(int64_t(v) + kOne, width / 2);
  return c > width - 20 ? width - 20 : c;
}

int ScreenRow(int32_t v, int height) {
  if (v > kOne) return -1;
  if (v < -kOne) return -2;
  // Flipped so that 1.0 is row 0: v 0 at height 480 gives 240.
  const int r = WholePart(int64_t(kOne) - v, height / 2);
  return r > height - 20 ? height - 20 : r;
}

bool EdgeMarkerPlace(int column, int row, int width, int height, int& x, int& y) {
  // A column or row of exactly 0 also gets a marker.
  if (column > 0 && row > 0) return false;
  // -1 pins the marker 8 pixels in from the first edge, -2 pins it 20 in from the far edge, and an
  // in-view coordinate is kept.
  x = column == -1 ? 8 : column == -2 ? width - 20 : column;
  y = row == -1 ? 8 : row == -2 ? height - 20 : row;
  return true;
}

std::vector<ScoreboardText> ScoreboardTexts() {
  static constexpr const char* kDowns[4] = {"1ST AND", "2ND AND", "3RD AND", "4TH AND"};
  const MatchState& m = Match().state;
  const auto& sides = Playbooks().sides;
  std::vector<ScoreboardText> t = {
      {ClubLetters(sides[0].clubIndex), 17, 18, kTextColour},
      {ClubLetters(sides[1].clubIndex), 17, 30, kTextColour},
      {Format("%3d", sides[0].score.Get()), 41, 18, kTextColour},
      {Format("%3d", sides[1].score.Get()), 41, 30, kTextColour},
  };
  const int down = Play().down;
  // A down outside 1-4 shows no down text; the yards to go are still drawn.
  if (down >= 1 && down <= 4) t.push_back({kDowns[down - 1], 106, 18, kTextColour});
  t.push_back({Format("%d", m.yardsToGo), 155, 18, kTextColour});
  t.push_back({Format("%2d", m.minutesLeft), 109, 30, kTextColour});
  // A precision of 2 zero-pads, so 5 seconds shows as "05".
  t.push_back({Format("%2.2d", m.secondsLeft), 131, 30, kTextColour});
  t.push_back({Format("%2d", m.playClock), 152, 30, kPlayClockColour});
  return t;
}

}  // namespace match_hud

namespace hud = match_hud;

const std::vector<ArtUse>& MatchHudPanel::ArtUses() {
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {
        {&hud::kPalette, "palette"},
        {&hud::kScoreboard, "picture", true, hud::kScoreboardX, hud::kScoreboardY},
        {&hud::kFont, "font"},
        {&hud::RefsChunk(0), "palette"},
    };
    // The same chunks the constructor loads. Refs chunk 0 is listed only as a palette and never
    // loaded into refs_.
    for (uint16_t k = 0; k < hud::kSnowFrames; ++k) u.push_back({&hud::SnowChunk(k), "picture"});
    for (uint16_t k = 0; k < 2; ++k) u.push_back({&hud::RainChunk(k), "picture"});
    for (uint16_t k = 0; k < 2 * hud::kReceivers; ++k) u.push_back({&hud::MarkerChunk(uint16_t(hud::kFirstMarker + k)), "picture"});
    for (uint16_t k = 1; k < 18; ++k) u.push_back({&hud::RefsChunk(k), "picture"});
    return u;
  }();
  return uses;
}

MatchHudPanel::MatchHudPanel() : OverlayPanel(&hud::kPalette) {
  scoreboard_ = Load(hud::kScoreboard);
  for (uint16_t k = 0; k < hud::kSnowFrames; ++k) snow_[k] = Load(hud::SnowChunk(k));
  for (uint16_t k = 0; k < 2; ++k) rain_[k] = Load(hud::RainChunk(k));
  for (uint16_t k = 0; k < markers_.size(); ++k) markers_[k] = Load(hud::MarkerChunk(uint16_t(hud::kFirstMarker + k)));
  for (uint16_t k = 1; k < refs_.size(); ++k) refs_[k] = Load(hud::RefsChunk(k));
  // The font needs a display; without it DrawScoreboard draws only the picture.
  if (g_display != nullptr) font_ = FontOf(g_display->AcquireResource(&hud::kFont));
  Draw(scoreboard_, hud::kScoreboardX, hud::kScoreboardY, false);
}

void MatchHudPanel::Render() {
  ++frames_;
  DrawWeather();
  if (!Play().ballSnapped) DrawScoreboard();
  DrawEdgeMarkers();
  if (Match().state.refereeSignalShown) DrawSignal();
  RenderChildren();
}

void MatchHudPanel::DrawWeather() {
  // No weather while the kick meter is shown.
  if (Match().kickMeter.shown) return;
  const int w = Width(), h = Height();
  const int weather = Match().options[kOptionWeather];
  if (weather == 1) {
    // Drawing never moves the game: the drops come from the presentation's
    // own stream.
    const int home = Playbooks().sides[1].clubIndex;
    // The second rain picture is used when the home club has a nonzero lighting set.
    const bool lit = home >= 0 && home < kFieldViewClubs && kClubLightingSets[size_t(home)].lightingSet != 0;
    for (int k = 0; k < 10; ++k) {
      const int x = PresentationRand().Below(w - 20);
      const int y = PresentationRand().Below(h - 30);
      Draw(rain_[lit ? 1 : 0], x, y, true);
    }
  } else if (weather == 2) {
    // The snow picture cycles through its six frames, one per render.
    const std::unique_ptr<ResourceImage>& flakes = snow_[frames_ % hud::kSnowFrames];
    const bool low = Match().options[kOptionFieldResolution] == 1;
    static constexpr int kLowColumns[] = {0, 128, 192};
    static constexpr int kLowRows[] = {0, 80};
    static constexpr int kColumns[] = {0, 128, 256, 384, 512};
    static constexpr int kRows[] = {0, 120, 240, 360};
    // Tiles the snow on a grid spaced 128 across: 3 by 2 tiles at the small resolution, 5 by 4
    // otherwise.
    if (low) {
      for (int y : kLowRows) for (int x : kLowColumns) Draw(flakes, x, y, true);
    } else {
      for (int y : kRows) for (int x : kColumns) Draw(flakes, x, y, true);
    }
  }
}

void MatchHudPanel::DrawScoreboard() {
  Draw(scoreboard_, hud::kScoreboardX, hud::kScoreboardY, false);
  if (font_ == nullptr) return;
  writer_.SetFont(font_);
  writer_.SetTarget(&Target());
  for (const hud::ScoreboardText& t : hud::ScoreboardTexts()) writer_.DrawColorText(t.text, t.x, t.y, t.colour);
}

void MatchHudPanel::DrawEdgeMarkers() {
  const PlayState& play = Play();
  const uint8_t mask = Match().state.possessionSide == 0 ? play.side0HumanMask : play.side1HumanMask;
  // Nothing is drawn when no human plays the side with the ball or when bit 2 of the ball flags is
  // set.
  if (mask == 0 || (play.ballFlags & 2) != 0) return;
  blink_ = !blink_;
  const int w = Width(), h = Height();
  for (int i = 0; i < hud::kReceivers; ++i) {
    const ScreenPoint& p = Q3DPanel::receiver_marker_screen[size_t(i)];
    int x = 0, y = 0;
    if (!hud::EdgeMarkerPlace(hud::ScreenColumn(p.x, w), hud::ScreenRow(p.y, h), w, h, x, y)) continue;
    // The cursor's receiver shows its lit marker on alternate frames; the others always show the
    // plain one.
    const bool bright = i == play.receiverCursor && blink_;
    Draw(markers_[size_t(2 * i + (bright ? 0 : 1))], x, y, false);
  }
}

void MatchHudPanel::DrawSignal() {
  const int32_t code = Match().state.refereeSignal;
  // Codes outside 0-9 draw nothing.
  if (code < 0 || code >= int32_t(hud::kSignals.size())) return;
  // The signal frame is placed 90 left of and 68 above the view's centre.
  const int x0 = Width() / 2 - 90, y0 = Height() / 2 - 68;
  const hud::SignalPictures& s = hud::kSignals[size_t(code)];
  Draw(refs_[hud::kSignalFrame], x0, y0, false);
  Draw(refs_[s.signal], x0 + 32, y0 + 12, false);
  Draw(refs_[s.caption], x0 + 91, y0 + 120, true);
}

}  // namespace hm
