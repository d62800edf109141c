// The game options panel (67): the twelve game options in a box that the
// exhibition set-up, the pre-game screen and the match show. A left click on
// a line steps its value back, a right click on; over a match the lines that
// would change the game under way are greyed and refused, and TIMEOUT and
// REPLAY act on the match. The screen reads the panel's command word: 7002
// closes the panel (or starts the game from the exhibition set-up), 7003
// starts the replay.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/actor.h"
#include "framework/art_use.h"
#include "framework/bitmap_font.h"
#include "framework/hot_area.h"
#include "framework/image.h"
#include "framework/panel.h"
#include "framework/resource_ref.h"
#include "framework/resource_types.h"
#include "framework/sound_ids.h"
#include "framework/text_writer.h"
#include "match/game_options.h"
#include "match/hot_area_press.h"

namespace hm {

class SoundChannel;

namespace game_options {

inline constexpr char kPlayselPak[] = "game/win95/art/playsel.pak";
inline constexpr ResourceRef kBox{ResourceRef::kOneChunk, 4, kPlayselPak};
inline constexpr ResourceRef kFont{ResourceRef::kOneChunk, 5, kPlayselPak};
inline constexpr ResourceRef kCursor{ResourceRef::kOneChunk, 2, "game/win95/art/coachoff.pak"};

// Hot areas, relative to the panel: 0 never hit, 1-11 the option lines,
// then EXIT, TIMEOUT and REPLAY.
inline constexpr int kExitArea = 12;
inline constexpr int kTimeoutArea = 13;
inline constexpr int kReplayArea = 14;
inline constexpr int kAreaCount = 15;
extern const std::array<HotArea, kAreaCount> kHotAreas;

// The flag word: bit 0 shows EXIT and lets it close the panel.
inline constexpr uint16_t kFlagExit = 1;

// The command word the panel leaves for its screen.
inline constexpr uint16_t kCommandClose = 7002;
inline constexpr uint16_t kCommandReplay = 7003;

// Text colours: the title and EXIT, a line that can be changed, one that
// cannot.
inline constexpr uint8_t kTitleColour = 214;
inline constexpr uint8_t kLineColour = 208;
inline constexpr uint8_t kGreyColour = 210;

// Where the panel stands on the pre-game screen and on the exhibition
// set-up.
inline constexpr int kPreGameX = 183, kPreGameY = 134;
inline constexpr int kExhibitionX = 25, kExhibitionY = 249;

// The value column's centre and the labels' left edge, from the panel's
// corner.
inline constexpr int kValueX = 215;
inline constexpr int kLabelX = 13;

}  // namespace game_options

// What the options panel shares with its screen: the command word, and the
// radio the time-out is announced on (none outside a match).
struct GameOptionsBlock : Actor {
  uint16_t command = 0;
  SoundChannel* radio = nullptr;
};

// One text of the panel: where (from the panel's corner) and in which
// colour, centred on x or starting at it.
struct GameOptionsText {
  std::string text;
  int x = 0;
  int y = 0;
  uint8_t colour = 0;
  bool centred = false;
};

// Every text the panel writes for these options and `flags`, in the match
// situation of the global match state, the home club's stadium deciding the
// weather shown.
std::vector<GameOptionsText> GameOptionsTexts(const GameOptions& options, uint16_t flags);

// The time-out's sentence: the user club's nickname and "time out", or, with
// the last one used, its city and "last time out". Ends with 0.
std::vector<SoundId> TimeoutClips(int club, bool lastOne);
// The user side's time-out said on the radio, with twelve zero flags.
void SayUserTimeout(SoundChannel& radio);

// Acts on a released click on `area` (left button: previous value, right:
// next) in the situation of the global match state; the command for the
// screen goes into `block`. False when the area does nothing now.
bool ActOnGameOptionsArea(int area, bool rightButton, uint16_t flags, GameOptionsBlock& block);

class GameOptionsPanel : public Panel {
 public:
  static const std::vector<ArtUse>& ArtUses();

  GameOptionsPanel(uint16_t x, uint16_t y, uint16_t flags);
  ~GameOptionsPanel() override;

  void Render() override;
  void Attach(Actor* client) override;
  void Show(int on) override;

  int X() const { return x_; }
  int Y() const { return y_; }

 private:
  void Draw();
  void HandleInput();
  void SayTimeout();
  void ShowArrow();

  int x_ = 0;
  int y_ = 0;
  uint16_t flags_ = 0;
  GameOptionsBlock* block_ = nullptr;
  std::unique_ptr<ResourceImage> box_;
  std::unique_ptr<ResourceImage> cursor_;
  const BitmapFont* font_ = nullptr;
  TextWriter writer_;
  Image target_;
  std::array<HotArea, game_options::kAreaCount> areas_;
  HotAreaPress press_;
  bool timeoutToSay_ = false;
};

}  // namespace hm
