// The coin toss before the first half (screen 51, panel 66). The visitors
// call heads or tails, the coin spins and lands on the face the new game
// drew, the winner chooses to receive, to kick or which goal to defend, and
// the other side makes the remaining choice. The outcome is the side that
// kicks off and the goal flip the kick-off's direction of play comes from.
// The user plays the visitors when the computer has the home side (CPU
// CONTROL HOME), the home side when it has the visitors; with both sides
// the computer's, every choice is the computer's and the toss runs alone.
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
#include "framework/picture_panel.h"
#include "framework/resource_ref.h"
#include "framework/resource_types.h"
#include "framework/screen.h"
#include "framework/text_writer.h"

namespace hm {

struct MatchState;
class Rand15;

namespace coin_toss {

inline constexpr char kCoinTossPak[] = "game/win95/art/cointoss.pak";
inline constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 0, kCoinTossPak};
inline constexpr ResourceRef kPage{ResourceRef::kOneChunk, 1, kCoinTossPak};
inline constexpr ResourceRef kArrow{ResourceRef::kOneChunk, 2, kCoinTossPak};
inline constexpr ResourceRef kWait{ResourceRef::kOneChunk, 3, kCoinTossPak};
inline constexpr ResourceRef kWindBox{ResourceRef::kOneChunk, 10, kCoinTossPak};
// The names and choices are written in the options box's font.
inline constexpr ResourceRef kFont{ResourceRef::kOneChunk, 5, "game/win95/art/playsel.pak"};

inline constexpr int kCoinFrames = 10;
inline constexpr uint16_t kFirstCoinFrame = 25;
inline constexpr int kSockFrames = 6;
inline constexpr uint16_t kFirstSockFrame = 19;
inline constexpr int kCalmSockFrame = 3;
inline constexpr int kDirections = 8;
inline constexpr uint16_t kFirstDirection = 11;

// The steps of the toss.
enum Step : uint8_t {
  kStepCall = 0,
  kStepSpinStart = 1,
  kStepSpinning = 2,
  kStepWinnerChooses = 3,
  kStepOtherChooses = 4,
  kStepShown = 5,
};

// The record's state word.
inline constexpr uint16_t kStateIdle = 0;
inline constexpr uint16_t kStateFinished = 1;
inline constexpr uint16_t kStateRedraw = 2;

// A call and the choices: the call is heads or tails; the choices receive,
// kick or a goal to defend.
inline constexpr uint8_t kHeads = 0, kTails = 1;
inline constexpr uint8_t kReceive = 0, kKick = 1, kNorthGoal = 2, kSouthGoal = 3;

// The two columns of choices.
inline constexpr int16_t kLeftColumn = 190;
inline constexpr int16_t kRightColumn = 439;

// Hot areas: 0 the rest of the screen; 1 and 2 the left column's top and
// bottom lines, 3 and 4 the right column's.
inline constexpr int kAreaCount = 5;
extern const std::array<HotArea, kAreaCount> kHotAreas;

// Where things stand on the page: the texts' rows, the coin's centre and the
// rectangle cleared under it while it spins, the wind's pictures by their
// centres and its text centred.
inline constexpr int kNameY = 138, kChooseY = 164, kTopLineY = 188, kBottomLineY = 212;
inline constexpr int kCoinX = 317, kCoinY = 181;
inline constexpr int kCoinClearLeft = 272, kCoinClearTop = 135, kCoinClearRight = 377, kCoinClearBottom = 234;
inline constexpr uint8_t kCoinGround = 17;
inline constexpr int kWindBoxX = 231, kWindBoxY = 280;
inline constexpr int kWindTextX = 317, kWindTextY = 305;
inline constexpr int kSockX = 276, kSockY = 351;
inline constexpr int kDirectionX = 284, kDirectionY = 338;
inline constexpr uint8_t kTextColour = 208;
inline constexpr uint8_t kLitColour = 214;

// Frames the coin spins: it lands on frame 0 (heads) or 5 (tails).
inline constexpr uint16_t kSpinHeads = 100;
inline constexpr uint16_t kSpinTails = 105;

// "%d MPH FROM %s": the wind option's strength and its direction's name.
std::string WindText(int wind, int direction);

}  // namespace coin_toss

// The wind's pictures, which the kick meter shows over the field too: the
// sock's frame 0-5 and the wind from direction 0-7.
const ResourceRef& WindSockPicture(int frame);
const ResourceRef& WindDirectionPicture(int direction);

// The toss record: the screen's command block, shared with its panel.
struct TossRecord : Actor {
  uint16_t state = coin_toss::kStateIdle;
  uint8_t step = coin_toss::kStepCall;
  uint8_t choice = 0;        // the call at step 0; the winner's choice from step 3
  uint8_t secondChoice = 0;  // the other side's choice
  uint8_t userChooses = 0;   // the user side picks at step 4 (with BOTH: the choices are made)
  uint8_t winner = 0;        // the side that won the toss
  int16_t chooseColumn = coin_toss::kLeftColumn;  // x of RECEIVE / KICK
  int16_t defendColumn = coin_toss::kRightColumn; // x of NORTH GOAL / SOUTH GOAL
};

// The computer's part of the toss at the record's step, in the match state
// and with CPU CONTROL `cpuControl` (0 HOME, 1 VISITOR, 2 BOTH); `rand`
// draws its call and its goal. Returns true when the toss is over and the
// screen is to leave.
bool StepCoinToss(TossRecord& toss, MatchState& match, int cpuControl, Rand15& rand);

// The user's click on hot area `area` at the record's step; false when the
// click fits nothing at this step. An accepted click moves the step on.
bool ClickCoinToss(TossRecord& toss, MatchState& match, int area);

// The column of RECEIVE / KICK for the winner's choice: the left one when
// the visitors won and took the ball or the home side won and took a goal.
int16_t ChooseColumnFor(int winner, int choice);

class CoinTossPanel : public PicturePanel {
 public:
  static const std::vector<ArtUse>& ArtUses();

  CoinTossPanel();
  ~CoinTossPanel() override;

  void Attach(Actor* client) override;
  void Render() override;

  int CoinFrame() const { return coinFrame_; }
  int SockFrame() const { return sockFrame_; }

 private:
  void HandleInput();
  void Draw();
  void DrawCoin();
  void DrawWind();
  void Write(const std::string& text, int x, int y, bool lit);
  void ShowCursor(const std::unique_ptr<ResourceImage>& cursor);
  // The picture centred on (x, y), see-through.
  void DrawCentred(const std::unique_ptr<ResourceImage>& picture, int x, int y);

  TossRecord* toss_ = nullptr;
  std::array<std::unique_ptr<ResourceImage>, coin_toss::kCoinFrames> coin_;
  std::array<std::unique_ptr<ResourceImage>, coin_toss::kSockFrames> sock_;
  std::array<std::unique_ptr<ResourceImage>, coin_toss::kDirections> direction_;
  std::unique_ptr<ResourceImage> windBox_;
  std::unique_ptr<ResourceImage> arrow_;
  std::unique_ptr<ResourceImage> wait_;
  const BitmapFont* font_ = nullptr;
  TextWriter writer_;
  std::array<HotArea, coin_toss::kAreaCount> areas_;
  int coinFrame_ = 9;
  int sockFrame_ = 0;
  uint16_t spinCounter_ = 0;
  int hovered_ = 0;
};

class CoinTossScreen : public Screen {
 public:
  static constexpr uint16_t kExitMatch = 6;

  void Enter() override;
  void Tick() override;
  ScreenId Leave() override;

  TossRecord toss;

 private:
  Panel* panel_ = nullptr;
};

}  // namespace hm
