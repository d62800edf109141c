// The overlay the match draws over the field while a play is on (panel 64):
// the rain or the snow, the scoreboard with down and distance and both
// clocks before the snap, markers at the view's edges for the receivers of
// a human offence that are out of sight, and the referee's signal while one
// is shown. It takes no input.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/art_use.h"
#include "framework/bitmap_font.h"
#include "framework/resource_ref.h"
#include "framework/text_writer.h"
#include "match/overlay_panel.h"

namespace hm {

namespace match_hud {

inline constexpr char kClockboxPak[] = "game/win95/art/clockbox.pak";
inline constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 0, kClockboxPak};
inline constexpr ResourceRef kScoreboard{ResourceRef::kOneChunk, 1, kClockboxPak};
inline constexpr ResourceRef kFont{ResourceRef::kOneChunk, 2, kClockboxPak};
inline constexpr char kSnowPak[] = "game/win95/art/snow.pak";
inline constexpr char kRainPak[] = "game/win95/art/rain.pak";
inline constexpr char kMarkerPak[] = "game/win95/art/reccurs.out";
inline constexpr char kRefsPak[] = "game/win95/art/refs.pak";
inline constexpr int kSnowFrames = 6;
inline constexpr int kReceivers = 5;
inline constexpr uint16_t kFirstMarker = 15;  // receiver i: 15 + 2i lit, 16 + 2i plain
inline constexpr uint16_t kSignalFrame = 1;
inline constexpr int kScoreboardX = 10, kScoreboardY = 10;
inline constexpr uint8_t kTextColour = 240;
inline constexpr uint8_t kPlayClockColour = 242;

// The referee signal's pictures by signal code 0-9 (refs.pak chunks).
struct SignalPictures {
  uint16_t signal;
  uint16_t caption;
};
extern const std::array<SignalPictures, 10> kSignals;

// A normalised 16.16 position across the view (-1.0 .. 1.0) to a pixel
// column of a view `width` wide: -1 left of the view, -2 right of it, and
// never past width - 20. ScreenRow likewise for a view `height` high, y 1.0
// at the top: -1 above it, -2 below it.
int ScreenColumn(int32_t v, int width);
int ScreenRow(int32_t v, int height);

// Where a receiver's marker goes on the view's edge from its column and
// row, or false when the receiver is in view (both above 0).
bool EdgeMarkerPlace(int column, int row, int width, int height, int& x, int& y);

// One text of the scoreboard: where, in which colour.
struct ScoreboardText {
  std::string text;
  int x, y;
  uint8_t colour;
};
// The scoreboard's texts for the game in progress.
std::vector<ScoreboardText> ScoreboardTexts();

}  // namespace match_hud

class MatchHudPanel : public OverlayPanel {
 public:
  static const std::vector<ArtUse>& ArtUses();

  MatchHudPanel();
  void Render() override;

  bool BlinkFlag() const { return blink_; }

 private:
  void DrawWeather();
  void DrawScoreboard();
  void DrawEdgeMarkers();
  void DrawSignal();

  std::unique_ptr<ResourceImage> scoreboard_;
  std::array<std::unique_ptr<ResourceImage>, match_hud::kSnowFrames> snow_;
  std::array<std::unique_ptr<ResourceImage>, 2> rain_;
  std::array<std::unique_ptr<ResourceImage>, 2 * match_hud::kReceivers> markers_;
  std::array<std::unique_ptr<ResourceImage>, 18> refs_;
  const BitmapFont* font_ = nullptr;
  TextWriter writer_;
  bool blink_ = false;
  uint32_t frames_ = 0;
};

}  // namespace hm
