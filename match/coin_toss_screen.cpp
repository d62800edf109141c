/*
 * Runs the coin toss before a match as a step machine kept in a TossRecord. Its step moves from
 * the call, through the spin, to the winner's choice, the other side's answer and the final
 * display; its state field asks the panel to redraw or reports that the toss is finished.
 * StepCoinToss runs every tick and makes the computer's decisions, while ClickCoinToss applies the
 * user's clicks. Each choice also sets the match's possession side and goal flip. CoinTossPanel
 * draws the columns of choices, spins the coin for a counted number of frames and animates the
 * wind sock. CoinTossScreen attaches the panel to its record and leaves for the match once
 * StepCoinToss reports the toss finished.
 */
#include "match/coin_toss_screen.h"

#include <cstdio>

#include "framework/application.h"
#include "framework/display.h"
#include "framework/input_manager.h"
#include "framework/panel_factory.h"
#include "framework/random.h"
#include "framework/screen_catalogue.h"
#include "league/club_identities.h"
#include "league/shipped_data.h"
#include "match/match_state.h"
#include "playbook/play_setup.h"

namespace hm {

namespace coin_toss {

// Areas 1 and 2 are the top and bottom lines of the left column, and 3 and 4 those of the right
// column. Area 0 covers the whole screen, and ClickCoinToss refuses it.
const std::array<HotArea, kAreaCount> kHotAreas = {{
    {0, 0, 640, 480, 0, ""},
    {158, 188, 66, 10, 0, ""},
    {158, 212, 66, 10, 0, ""},
    {394, 188, 96, 10, 0, ""},
    {394, 212, 96, 10, 0, ""},
}};

// The wind value times 7 gives the speed, and the direction is masked to 0-7. For example, wind 3
// with direction 9 gives "21 MPH FROM SOUTH".
std::string WindText(int wind, int direction) {
  static constexpr const char* kNames[kDirections] = {"WEST", "SOUTH", "SW", "SE", "NORTH", "NW", "NE", "EAST"};
  char text[40];
  std::snprintf(text, sizeof text, "%d MPH FROM %s", wind * 7, kNames[direction & 7]);
  return text;
}

}  // namespace coin_toss

namespace {

namespace ct = coin_toss;

constexpr int kCpuBoth = 2;

// A winner who took the ball picked receive or kick; otherwise they picked a goal.
bool WinnerTookTheBall(uint8_t choice) { return choice == ct::kReceive || choice == ct::kKick; }

// The user plays the visitors and so makes the call.
bool UserCalls(const MatchState& m, int cpuControl) { return cpuControl != kCpuBoth && m.userSide == 0; }

// The defend column is always the column opposite the choose column.
void PlaceColumns(TossRecord& toss) {
  toss.chooseColumn = ChooseColumnFor(toss.winner, toss.choice);
  toss.defendColumn = toss.chooseColumn == ct::kLeftColumn ? ct::kRightColumn : ct::kLeftColumn;
}

}  // namespace

// The receive and kick lines go under the name of the side that picks between them. Visitors
// taking the ball, or home taking a goal (so the visitors pick the ball), gives the left column.
// For example, winner 1 choosing receive gives the right column.
int16_t ChooseColumnFor(int winner, int choice) {
  const bool ball = WinnerTookTheBall(static_cast<uint8_t>(choice));
  return (winner == 0 && ball) || (winner == 1 && !ball) ? ct::kLeftColumn : ct::kRightColumn;
}

// Returns true exactly once, on the tick after Draw marks the toss finished, and resets the state
// to idle.
bool StepCoinToss(TossRecord& toss, MatchState& m, int cpuControl, Rand15& rand) {
  const uint8_t user = m.userSide & 1;
  switch (toss.step) {
    case ct::kStepCall:
      if (!UserCalls(m, cpuControl)) {
        // The visitors win on a right call, whoever plays them.
        toss.choice = static_cast<uint8_t>(rand.Below(2));
        // The visitors win when the random call matches the toss face; otherwise the home side
        // wins.
        toss.winner = toss.choice == m.tossFace ? 0 : 1;
        toss.step = ct::kStepSpinStart;
        toss.state = ct::kStateRedraw;
      }
      break;
    case ct::kStepWinnerChooses:
      // The user only calls when playing the visitors, so user is 0 here and a matching call makes
      // the user the winner.
      if (UserCalls(m, cpuControl)) toss.winner = toss.choice == m.tossFace ? user : 1 - user;
      if (cpuControl == kCpuBoth || toss.winner != user) {
        // The computer's winner takes the ball; the other side kicks.
        toss.choice = ct::kReceive;
        // The winner receives, so the possession side is set to the side that kicks off. Leave
        // copies it as the opening kicking side.
        m.possessionSide = static_cast<uint8_t>(1 - toss.winner);
        PlaceColumns(toss);
        toss.step = ct::kStepOtherChooses;
        toss.state = ct::kStateRedraw;
        // At the next step, userChooses makes StepCoinToss answer for the other side. When it is
        // left at 0, the user must answer by clicking.
        if (cpuControl == kCpuBoth) toss.userChooses = 1;
      } else {
        // This lets ClickCoinToss accept the user's winning choice. At the next step the same flag
        // makes the computer answer.
        toss.userChooses = 1;
      }
      break;
    case ct::kStepOtherChooses:
      if (!toss.userChooses) break;
      PlaceColumns(toss);
      if (WinnerTookTheBall(toss.choice)) {
        // The computer answers with a goal; the side that picks the north
        // goal is the goal flip, as when the user picks it.
        toss.secondChoice = static_cast<uint8_t>(ct::kNorthGoal + rand.Below(2));
        // The goal flip is the side that defends the north goal. For example, if winner 1 took the
        // ball and the computer drew north, the goal flip is 0.
        m.goalFlip = static_cast<uint8_t>(toss.secondChoice == ct::kNorthGoal ? 1 - toss.winner : toss.winner);
      } else {
        toss.secondChoice = ct::kReceive;
        // The winner took a goal and the computer receives, so the user's side kicks off.
        m.possessionSide = user;
      }
      toss.step = ct::kStepShown;
      toss.state = ct::kStateRedraw;
      break;
    default: break;
  }
  // Draw sets the finished state once the choices are shown.
  if (toss.state == ct::kStateFinished) {
    toss.state = ct::kStateIdle;
    return true;
  }
  return false;
}

// Returns true only when a click is accepted. In that case the step advances by one and a redraw
// is requested.
bool ClickCoinToss(TossRecord& toss, MatchState& m, int area) {
  const uint8_t user = m.userSide & 1;
  const uint8_t other = static_cast<uint8_t>(1 - user);
  // Each choice also records its effect from the user's side: taking the ball makes the other side
  // kick, and taking north makes the user the goal flip.
  auto receive = [&](uint8_t& into) { into = ct::kReceive, m.possessionSide = other; };
  auto kick = [&](uint8_t& into) { into = ct::kKick, m.possessionSide = user; };
  auto north = [&](uint8_t& into) { into = ct::kNorthGoal, m.goalFlip = user; };
  auto south = [&](uint8_t& into) { into = ct::kSouthGoal, m.goalFlip = other; };
  bool accepted = true;
  switch (toss.step) {
    case ct::kStepCall:
      if (area == 1 || area == 2) {
        toss.choice = area == 1 ? ct::kHeads : ct::kTails;
      } else {
        accepted = false;
      }
      break;
    case ct::kStepWinnerChooses:
      // Only a user who won may choose at this step.
      if (!toss.userChooses || toss.winner != user) return false;
      switch (area) {
        case 1: receive(toss.choice); break;
        case 2: kick(toss.choice); break;
        case 3: north(toss.choice); break;
        case 4: south(toss.choice); break;
        default: accepted = false; break;
      }
      break;
    case ct::kStepOtherChooses: {
      if (toss.userChooses) return false;  // the computer answers
      const bool ballLeft = toss.chooseColumn == ct::kLeftColumn;
      const bool winnerOnBall = WinnerTookTheBall(toss.choice);
      // The left column's lines are areas 1 and 2, the right column's 3 and 4.
      const bool left = area == 1 || area == 2;
      const bool top = area == 1 || area == 3;
      if (area < 1 || area > 4) {
        accepted = false;
      } else if (left == ballLeft && !winnerOnBall) {
        top ? receive(toss.secondChoice) : kick(toss.secondChoice);
      } else if (left != ballLeft && winnerOnBall) {
        top ? north(toss.secondChoice) : south(toss.secondChoice);
      } else {
        accepted = false;
      }
      break;
    }
    default: accepted = false; break;
  }
  if (!accepted) return false;
  ++toss.step;
  toss.state = ct::kStateRedraw;
  return true;
}

// --- the panel -------------------------------------------------------------------

namespace {

// The pack's pictures by chunk: the coin's frames, the sock's and the wind's
// directions.
const ResourceRef& TossChunk(uint16_t chunk) {
  // The references are static, so the addresses handed to ArtUse and LoadImage stay valid. A chunk
  // past the table falls back to chunk 0.
  static const std::array<ResourceRef, ct::kFirstCoinFrame + ct::kCoinFrames> refs = [] {
    std::array<ResourceRef, ct::kFirstCoinFrame + ct::kCoinFrames> r{};
    for (uint16_t k = 0; k < r.size(); ++k) r[k] = ResourceRef{ResourceRef::kOneChunk, k, ct::kCoinTossPak};
    return r;
  }();
  return refs[chunk < refs.size() ? chunk : 0];
}

}  // namespace

// Sock frames wrap modulo their count, and directions are masked into range.
const ResourceRef& WindSockPicture(int frame) { return TossChunk(uint16_t(ct::kFirstSockFrame + (frame % ct::kSockFrames))); }
const ResourceRef& WindDirectionPicture(int direction) {
  return TossChunk(uint16_t(ct::kFirstDirection + (direction & (ct::kDirections - 1))));
}

const std::vector<ArtUse>& CoinTossPanel::ArtUses() {
  // Built once; every entry points into the static chunk table.
  static const std::vector<ArtUse> uses = [] {
    std::vector<ArtUse> u = {
        {&ct::kPalette, "palette"},
        {&ct::kPage, "picture", true, 0, 0},
        {&ct::kArrow, "cursor"},
        {&ct::kWait, "cursor"},
        {&ct::kWindBox, "picture", true, ct::kWindBoxX, ct::kWindBoxY},
        {&ct::kFont, "font"},
    };
    for (int k = 0; k < ct::kCoinFrames; ++k) u.push_back({&TossChunk(uint16_t(ct::kFirstCoinFrame + k)), "picture"});
    for (int k = 0; k < ct::kSockFrames; ++k) u.push_back({&WindSockPicture(k), "picture"});
    for (int k = 0; k < ct::kDirections; ++k) u.push_back({&WindDirectionPicture(k), "picture"});
    return u;
  }();
  return uses;
}

CoinTossPanel::CoinTossPanel() : PicturePanel(&ct::kPage, &ct::kPalette) {
  areas_ = ct::kHotAreas;
  // Without a display nothing is loaded, and Draw returns early because the font is null.
  if (g_display == nullptr) return;
  for (int k = 0; k < ct::kCoinFrames; ++k) coin_[size_t(k)] = LoadImage(&TossChunk(uint16_t(ct::kFirstCoinFrame + k)));
  for (int k = 0; k < ct::kSockFrames; ++k) sock_[size_t(k)] = LoadImage(&WindSockPicture(k));
  for (int k = 0; k < ct::kDirections; ++k) direction_[size_t(k)] = LoadImage(&WindDirectionPicture(k));
  windBox_ = LoadImage(&ct::kWindBox);
  arrow_ = g_display->LoadImage(&ct::kArrow);
  wait_ = g_display->LoadImage(&ct::kWait);
  font_ = FontOf(g_display->AcquireResource(&ct::kFont));
  ShowCursor(arrow_);
  g_display->SetCursorVisible(true);
}

CoinTossPanel::~CoinTossPanel() {
  // The cursor image is cleared only if a cursor picture was loaded.
  if (g_display != nullptr && (arrow_ || wait_)) g_display->SetCursorImage(nullptr, 0, 0);
}

void CoinTossPanel::ShowCursor(const std::unique_ptr<ResourceImage>& cursor) {
  const Image* picture = cursor ? cursor->Get() : nullptr;
  if (g_display != nullptr && picture != nullptr) {
    g_display->SetCursorImage(picture->Pixels(), picture->Width(), picture->Height());
  }
}

void CoinTossPanel::Attach(Actor* client) { toss_ = static_cast<TossRecord*>(client); }

void CoinTossPanel::HandleInput() {
  if (g_display == nullptr || toss_ == nullptr) return;
  // The hovered area is updated every frame, and a left press is applied to it as a click.
  hovered_ = FindHotArea(areas_.data(), static_cast<int>(areas_.size()),
                         static_cast<int16_t>(g_display->GetCursorX()), static_cast<int16_t>(g_display->GetCursorY()));
  if (!ApplicationBase::InputRecord(2).Pressed(InputState::kLeft)) return;
  ClickCoinToss(*toss_, Match().state, hovered_);
}

void CoinTossPanel::Render() {
  HandleInput();
  // A redraw request is consumed here. ClearDrawn makes the base render repaint the whole page.
  if (toss_ != nullptr && toss_->state == ct::kStateRedraw) {
    toss_->state = ct::kStateIdle;
    ClearDrawn();
  }
  // Read before the base render, so the texts are written only on frames where the page was
  // repainted.
  const bool drawing = !IsDrawn();
  PicturePanel::Render();
  if (drawing) Draw();
  if (toss_ == nullptr) return;
  // The coin moves one frame per render while the counter runs down. At zero, the winner's step
  // begins and the page is redrawn.
  if (toss_->step == ct::kStepSpinning) {
    coinFrame_ = (coinFrame_ + 1) % ct::kCoinFrames;
    DrawCoin();
    if (spinCounter_ == 0) {
      toss_->step = ct::kStepWinnerChooses;
      toss_->state = ct::kStateRedraw;
    } else {
      --spinCounter_;
    }
  }
  // The wind box, sock and direction are shown from the winner's step onward.
  if (toss_->step >= ct::kStepWinnerChooses) {
    DrawWind();
    // The sock flaps in any wind and hangs still in a calm.
    sockFrame_ = Match().options[kOptionWind] != 0 ? (sockFrame_ + 1) % ct::kSockFrames : ct::kCalmSockFrame;
    DrawCentred(sock_[size_t(sockFrame_)], ct::kSockX, ct::kSockY);
    DrawCentred(direction_[Match().state.windDirection & (ct::kDirections - 1)], ct::kDirectionX, ct::kDirectionY);
  }
}

void CoinTossPanel::DrawCentred(const std::unique_ptr<ResourceImage>& picture, int x, int y) {
  const Image* image = picture ? picture->Get() : nullptr;
  if (image == nullptr) return;
  // Centres on the point. For example, a 40-pixel-wide picture at x 100 starts at x 80.
  image->BlitTransparent(Target(), x - image->Width() / 2, y - image->Height() / 2);
}

void CoinTossPanel::DrawCoin() {
  // The coin's area is filled before each frame, so earlier frames do not show through the
  // transparent blit.
  Target().FillRect(ct::kCoinClearLeft, ct::kCoinClearTop, ct::kCoinClearRight, ct::kCoinClearBottom, ct::kCoinGround);
  DrawCentred(coin_[size_t(coinFrame_)], ct::kCoinX, ct::kCoinY);
}

void CoinTossPanel::Write(const std::string& text, int x, int y, bool lit) {
  writer_.DrawColorTextCentered(text, x, y, lit ? ct::kLitColour : ct::kTextColour);
}

void CoinTossPanel::Draw() {
  if (toss_ == nullptr || font_ == nullptr) return;
  writer_.SetFont(font_);
  writer_.SetTarget(&Target());
  const MatchState& m = Match().state;
  const auto& clubs = ShippedClubs();
  auto name = [&clubs](int side) {
    const int club = Playbooks().sides[size_t(side & 1)].clubIndex;
    // A club outside 0-29 gives an empty name.
    return club >= 0 && club < kClubCount ? clubs[size_t(club)].NicknameUpper() : std::string();
  };
  const uint8_t step = toss_->step;
  // Until the toss is decided, only the visitors' heads-or-tails column shows, and the chosen face
  // is lit once the call is made.
  if (step <= ct::kStepSpinning) {
    const bool called = step != ct::kStepCall;
    Write(name(0), ct::kLeftColumn, ct::kNameY, false);
    Write("CHOOSE:", ct::kLeftColumn, ct::kChooseY, false);
    Write("HEADS", ct::kLeftColumn, ct::kTopLineY, called && toss_->choice == ct::kHeads);
    Write("TAILS", ct::kLeftColumn, ct::kBottomLineY, called && toss_->choice == ct::kTails);
    DrawCoin();
    // The spin begins on the first draw after the call. The counter's length comes from the toss
    // face.
    if (step == ct::kStepSpinStart) {
      spinCounter_ = m.tossFace == ct::kTails ? ct::kSpinTails : ct::kSpinHeads;
      toss_->step = ct::kStepSpinning;
    }
    return;
  }
  DrawCoin();
  Write(name(0), ct::kLeftColumn, ct::kNameY, toss_->winner == 0);
  Write(name(1), ct::kRightColumn, ct::kNameY, toss_->winner == 1);
  // While the winner chooses, the ball lines are on the left and the goal lines on the right.
  // After that they move to the columns set by the choice.
  const int ballX = step == ct::kStepWinnerChooses ? ct::kLeftColumn : toss_->chooseColumn;
  const int goalX = step == ct::kStepWinnerChooses ? ct::kRightColumn : toss_->defendColumn;
  // Nothing is lit before the other side's step. The answer is lit only when the choices are
  // finally shown.
  auto made = [this, step](uint8_t choice) {
    if (step < ct::kStepOtherChooses) return false;
    return toss_->choice == choice || (step == ct::kStepShown && toss_->secondChoice == choice);
  };
  Write("CHOOSE:", ballX, ct::kChooseY, false);
  Write("RECEIVE", ballX, ct::kTopLineY, made(ct::kReceive));
  Write("KICK", ballX, ct::kBottomLineY, made(ct::kKick));
  Write("DEFEND:", goalX, ct::kChooseY, false);
  Write("NORTH GOAL", goalX, ct::kTopLineY, made(ct::kNorthGoal));
  Write("SOUTH GOAL", goalX, ct::kBottomLineY, made(ct::kSouthGoal));
  // Marks the toss finished for StepCoinToss on the next tick and shows the wait cursor.
  if (step == ct::kStepShown) {
    ShowCursor(wait_);
    toss_->state = ct::kStateFinished;
  }
}

void CoinTossPanel::DrawWind() {
  const Image* box = windBox_ ? windBox_->Get() : nullptr;
  if (box != nullptr) box->Blit(Target(), ct::kWindBoxX, ct::kWindBoxY);
  Write(ct::WindText(Match().options[kOptionWind], Match().state.windDirection), ct::kWindTextX, ct::kWindTextY, false);
}

// --- the screen ------------------------------------------------------------------

void CoinTossScreen::Enter() {
  panel_ = ApplicationBase::CreatePanel(panel_id::kCoinToss);
  // The panel reads and changes this screen's toss record.
  if (panel_ != nullptr) panel_->Attach(&toss);
  ApplicationBase::PaletteEffect(kPaletteShow);
}

void CoinTossScreen::Tick() {
  // A finished toss sets the exit code that sends Leave to the match screen.
  if (StepCoinToss(toss, Match().state, Match().options[kOptionCpuControl], GameRand())) SetExitCode(kExitMatch);
  Screen::Tick();
}

ScreenId CoinTossScreen::Leave() {
  // The side that kicks off the game; the second half starts the other way.
  Match().state.openingKickingSide = Match().state.possessionSide;
  ApplicationBase::PaletteEffect(kPaletteBlackOut);
  ApplicationBase::DeletePanel(panel_);
  panel_ = nullptr;
  ApplicationBase::FreeResources();
  // Any other exit ends the program.
  return ExitCode() == kExitMatch ? screen_id::kMatch : kEndProgram;
}

}  // namespace hm
