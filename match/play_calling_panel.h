// The chalkboard the match shows between plays (panel 19): both clocks, the
// quarter, the down, distance and ball position, both clubs with their
// logos, scores and time-outs, the user side's page of three calls as small
// drawings with the computer's recommendation marked, and the current call
// as a large drawing. The user calls a play with the mouse, Enter or the
// joystick, steps through formations, sets and plays, pages the list, calls
// a time-out, or asks for the options panel or a replay; the panel only
// writes requests into the match's play-calling block.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/art_use.h"
#include "framework/resource_ref.h"
#include "match/game_core.h"
#include "playbook/play_selection_panel.h"

namespace hm {

namespace play_calling {

inline constexpr char kPlayselPak[] = "game/win95/art/playsel.pak";
inline constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 0, kPlayselPak};
inline constexpr ResourceRef kChalkboard{ResourceRef::kOneChunk, 1, kPlayselPak};
inline constexpr ResourceRef kRecommendMark{ResourceRef::kOneChunk, 2, kPlayselPak};
inline constexpr ResourceRef kBallMark{ResourceRef::kOneChunk, 3, kPlayselPak};
inline constexpr ResourceRef kCursor{ResourceRef::kOneChunk, 2, "game/win95/art/coachoff.pak"};
inline constexpr char kLogoPak[] = "game/win95/art/telogos.pak";
extern const std::array<ResourceRef, 8> kGpedit;

inline constexpr uint8_t kTextColour = 225;
inline constexpr uint8_t kPlayClockColour = 231;
// The logos' pixels 1-48 move to 129-176 (side 0) and 161-208 (side 1); the
// logo palettes' entries 16-47 go to 144-175 and 176-207.
inline constexpr int kLogoOffset[2] = {128, 160};
inline constexpr int kLogoEntries[2] = {144, 176};

// "2ND AND 7  BALL ON 35[", "1ST AND GOAL  BALL ON 4]", "BALL ON 30]".
std::string SituationLine(int down, int yardsToGo, int yardLine, bool kickoffPending);
// "1ST QTR" .. "4TH QTR", "O.T. QTR" after.
std::string QuarterText(int quarter);

// The controls: list up and down, the six stepping areas, the three small
// drawings, the large drawing and the top strip.
enum Control : int { kListUp, kListDown, kStepFirst, kSmallFirst = kStepFirst + 6, kLarge = kSmallFirst + 3, kTopStrip };

// The keys of the board: what a typed key asks of the match, the list or
// the user side. True when the page is to be drawn again.
struct BoardContext {
  PlayCallingBlock* block = nullptr;
  bool approval = false;
};
bool HandleBoardKey(int key, const BoardContext& c);
// A click released over (x, y): the stepping areas and list buttons act
// with APPROVAL; the drawings call with APPROVAL; the top strip asks for
// the options in any mode.
void HandleBoardRelease(int x, int y, const BoardContext& c);

}  // namespace play_calling

class PlayCallingPanel : public PlaySelectionPanel {
 public:
  static const std::vector<ArtUse>& ArtUses();

  PlayCallingPanel();
  ~PlayCallingPanel() override;

  void Render() override;
  void Attach(Actor* client) override;
  void Show(int on) override;

  void HandleInput();
  void DrawDefensePlayDiagram();
  void DrawDefenseCallDiagram(int y, int slot);
  void CallTimeout();

 private:
  void DrawPage();
  void DrawClocks();
  void DrawLogos();
  void ShowPalette();
  play_calling::BoardContext Context();

  PlayCallingBlock* block_ = nullptr;
  std::unique_ptr<ResourceImage> chalkboard_;
  std::unique_ptr<ResourceImage> recommendMark_;
  std::unique_ptr<ResourceImage> ballMark_;
  std::unique_ptr<ResourceImage> cursor_;
  std::array<std::unique_ptr<ResourceImage>, 2> logos_;
  bool pageDrawn_ = false;
  bool timeoutToSay_ = false;
};

}  // namespace hm
