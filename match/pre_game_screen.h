// The pre-game screen (15): every game day starts here, on the stadium
// skybox (panel 18). It finds the user's game of the week, sets the sides
// and the weather, has the announcer introduce the game (and, when the
// match comes back at half time or at the end, report the score), and
// offers the ways on: play the game, let the computer play it with the
// rest of the week (screen 50), the GM's computer (39), or the options
// strip along the top.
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
#include "framework/sound_ids.h"
#include "framework/text_writer.h"
#include "match/game_options_panel.h"
#include "match/hot_area_press.h"
#include "match/simulated_game_screen.h"

namespace hm {

namespace skybox {

inline constexpr char kSkyboxPak[] = "game/win95/art/skybox.pak";
inline constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 0, kSkyboxPak};
inline constexpr ResourceRef kPage{ResourceRef::kOneChunk, 1, kSkyboxPak};
inline constexpr ResourceRef kArrow{ResourceRef::kOneChunk, 4, kSkyboxPak};
inline constexpr ResourceRef kHand{ResourceRef::kOneChunk, 5, kSkyboxPak};
// The match-up over the skybox: "VISITOR AT HOME", centred.
inline constexpr ResourceRef kMatchUpFont{ResourceRef::kOneChunk, 3, "game/win95/art/calendar.pak"};
inline constexpr uint8_t kMatchUpColour = 191;
inline constexpr int kMatchUpX = 320;
inline constexpr int kMatchUpY = 117;

// Hot areas: 0 the rest of the screen, 1 play, 2 the GM's computer, 3 the
// options strip, 4 the computer plays the game with the rest of the week,
// 5 the second view of the skybox.
inline constexpr int kPlayArea = 1;
inline constexpr int kComputerArea = 2;
inline constexpr int kOptionsArea = 3;
inline constexpr int kSimulateArea = 4;
inline constexpr int kViewArea = 5;
inline constexpr int kAreaCount = 6;
extern const std::array<HotArea, kAreaCount> kHotAreas;

// The states the page leaves in the command block.
inline constexpr uint16_t kStateLeave = 1;
inline constexpr uint16_t kStatePlay = 2;
inline constexpr uint16_t kStateComputer = 3;
inline constexpr uint16_t kStateOptions = 4;
inline constexpr uint16_t kStateRedraw = 5;
inline constexpr uint16_t kStateView = 6;

}  // namespace skybox

// What the pre-game screen shares with its skybox page.
struct SkyboxBlock : Actor {
  uint16_t state = 0;
  uint8_t canPlay = 0;  // the screen's can-play, for the page's cursor
  int clubs[2] = {-1, -1};  // visitor and home, written over the picture
};

// The announcer's progress through the current game (the match state's
// announcer stage): 0 nothing said yet, 1 the introduction, 2 the half-time
// report, 3 the final report. The options reset at the start menu starts it
// over, and so does leaving the pre-game screen for the week or the start
// menu, so that every game day is introduced.
enum AnnouncerStage : uint8_t { kStageNone = 0, kStageIntroduced = 1, kStageHalfTime = 2, kStageFinal = 3 };
uint8_t& CurrentAnnouncerStage();

// The announcer's introduction of a game between the sides' clubs in the
// weather of the game options; `coin` (0 or 1) picks the wording. Ends
// with 0.
std::vector<SoundId> IntroductionClips(int visitor, int home, int weather, int coin);

// Whether the user may play the game himself, and which side then has the
// ball (-1: possession stays).
struct CanPlaySituation {
  bool league = false;
  bool noPlayFlag = false;    // the league simulates the user's games
  bool userGameOpen = false;  // the user's club has an unplayed game this week
  bool matchStarted = false;
  int quarter = 1;            // 5 overtime
  int cpuControl = 0;         // exhibition: 0 HOME, 1 VISITOR, 2 BOTH
  int userSide = 0;           // league
};
struct CanPlayDecision {
  bool canPlay = false;
  int possession = -1;
};
CanPlayDecision DecideCanPlay(const CanPlaySituation& s);

class SkyboxPanel : public PicturePanel {
 public:
  static const std::vector<ArtUse>& ArtUses();

  SkyboxPanel();
  ~SkyboxPanel() override;

  void Attach(Actor* client) override;
  void Render() override;

 private:
  void HandleInput();
  void ShowCursor(bool hand);
  void DrawMatchUp();

  SkyboxBlock* block_ = nullptr;
  std::unique_ptr<ResourceImage> arrow_;
  std::unique_ptr<ResourceImage> hand_;
  const BitmapFont* font_ = nullptr;
  TextWriter writer_;
  std::array<HotArea, skybox::kAreaCount> areas_;
  HotAreaPress press_;
  bool handShown_ = false;
};

class PreGameScreen : public SimulatedGameScreen {
 public:
  // Exit codes.
  static constexpr uint16_t kExitWeek = 5;      // -> 50
  static constexpr uint16_t kExitPlay = 6;      // -> 51, or 47 once the match has started
  static constexpr uint16_t kExitComputer = 7;  // -> 39
  static constexpr uint16_t kExitStartMenu = 8; // -> 2
  static constexpr uint16_t kExitView = 9;      // -> 17

  PreGameScreen();
  ~PreGameScreen() override;

  void Enter() override;
  ScreenId Leave() override;
  void Tick() override;

  // The screen the exit code leads to.
  static ScreenId NextScreen(uint16_t exitCode, bool matchStarted);

  SkyboxBlock skyboxBlock;
  GameOptionsBlock optionsBlock;
  uint8_t canPlay = 0;
  uint8_t savedPossession = 0;
  // The user's club has an unplayed game this week (league only).
  bool userGameOpen = false;

 private:
  // The club of side 0 (the visitor) or 1: the league's game of the week,
  // or the exhibition's chosen clubs.
  static int SideClub(int side);
  // Can-play and the side with the ball; in the first quarter of a game the
  // user may play, both clubs' teams are loaded.
  void SetUpSides();
  void Announce();
  void Speak(const std::vector<SoundId>& clips);
  // The number's words from the radio's number table.
  void AppendNumber(std::vector<SoundId>& clips, int number);

  Panel* skyboxPanel_ = nullptr;
  Panel* optionsPanel_ = nullptr;
  std::unique_ptr<Schedule> weekSchedule_;
};

}  // namespace hm
