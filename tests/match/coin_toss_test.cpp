// The coin toss's outcomes: who wins by CPU CONTROL, the call and the face
// the coin shows, which side kicks off and which goal decides the direction
// of play, with the user's clicks where the user has a choice.
#include <gtest/gtest.h>

#include <vector>

#include "framework/random.h"
#include "match/coin_toss_screen.h"
#include "match/match_state.h"
#include "playbook/play_setup.h"
#include "tests/match/page_art_check.h"
#include "tests/playbook/page_fixture.h"

namespace hm {
namespace {

namespace ct = coin_toss;

constexpr int kHome = 0, kVisitor = 1, kBoth = 2;
constexpr int kNone = 0;  // no click

struct TossOutcome {
  uint8_t winner = 0;
  uint8_t kicker = 0;  // possession at the kick-off
  uint8_t goalFlip = 0;
  uint8_t choice = 0;
  uint8_t secondChoice = 0;
};

// Runs the toss to its end as the screen and its panel do, the spin
// standing in for the panel's frames; the user clicks `call`, `pick` (when
// the user won) and `answer` (when the computer won). The computer draws
// from a generator seeded with `seed`.
TossOutcome RunToss(int cpuControl, uint8_t face, int call, int pick, int answer, uint32_t seed = 7) {
  MatchState m;
  m.tossFace = face;
  m.userSide = cpuControl == kVisitor ? 1 : 0;
  TossRecord toss;
  Rand15 rand(seed);
  for (int frame = 0; frame < 20; ++frame) {
    if (StepCoinToss(toss, m, cpuControl, rand)) {
      return {toss.winner, m.possessionSide, m.goalFlip, toss.choice, toss.secondChoice};
    }
    if (toss.step == ct::kStepCall && call != kNone) {
      EXPECT_TRUE(ClickCoinToss(toss, m, call));
    }
    if (toss.step == ct::kStepSpinStart || toss.step == ct::kStepSpinning) toss.step = ct::kStepWinnerChooses;
    if (toss.step == ct::kStepWinnerChooses && toss.userChooses && pick != kNone) ClickCoinToss(toss, m, pick);
    if (toss.step == ct::kStepOtherChooses && !toss.userChooses && answer != kNone) {
      EXPECT_TRUE(ClickCoinToss(toss, m, answer));
    }
    if (toss.step == ct::kStepShown) toss.state = ct::kStateFinished;  // the panel has shown the outcome
  }
  ADD_FAILURE() << "the toss did not end";
  return {};
}

// The computer's first two draws: its call (VISITOR, BOTH) or its goal.
int Draw(uint32_t seed, int n) {
  Rand15 r(seed);
  int v = 0;
  for (int k = 0; k <= n; ++k) v = r.Below(2);
  return v;
}

TEST(CoinTossTest, OutcomesByCpuControlCallAndFace) {
  struct Case {
    const char* what;
    int cpu;
    uint8_t face;
    int call, pick, answer;
    TossOutcome expected;
  };
  const uint32_t seed = 7;
  const uint8_t cpuGoal = uint8_t(ct::kNorthGoal + Draw(seed, 0));
  const std::vector<Case> cases = {
      // The user (visitors) calls heads and it comes up heads: the user
      // receives, the home side kicks, the computer picks a goal.
      {"HOME, right call, receive", kHome, ct::kHeads, 1, 1, kNone,
       {0, 1, uint8_t(cpuGoal == ct::kNorthGoal ? 1 : 0), ct::kReceive, cpuGoal}},
      {"HOME, right call, kick", kHome, ct::kTails, 2, 2, kNone,
       {0, 0, uint8_t(cpuGoal == ct::kNorthGoal ? 1 : 0), ct::kKick, cpuGoal}},
      // The user picks a goal: the computer receives.
      {"HOME, right call, north goal", kHome, ct::kHeads, 1, 3, kNone, {0, 0, 0, ct::kNorthGoal, ct::kReceive}},
      {"HOME, right call, south goal", kHome, ct::kTails, 2, 4, kNone, {0, 0, 1, ct::kSouthGoal, ct::kReceive}},
      // A wrong call: the computer receives and the user, kicking, picks
      // a goal in the left column (the home winner's RECEIVE is on the right).
      {"HOME, wrong call, north", kHome, ct::kTails, 1, kNone, 1, {1, 0, 0, ct::kReceive, ct::kNorthGoal}},
      {"HOME, wrong call, south", kHome, ct::kHeads, 2, kNone, 2, {1, 0, 1, ct::kReceive, ct::kSouthGoal}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TossOutcome o = RunToss(c.cpu, c.face, c.call, c.pick, c.answer, seed);
    EXPECT_EQ(o.winner, c.expected.winner);
    EXPECT_EQ(o.kicker, c.expected.kicker);
    EXPECT_EQ(o.goalFlip, c.expected.goalFlip);
    EXPECT_EQ(o.choice, c.expected.choice);
    EXPECT_EQ(o.secondChoice, c.expected.secondChoice);
  }
}

// The computer calls for the visitors (VISITOR, BOTH) with its first draw;
// its winner always receives.
TEST(CoinTossTest, TheComputerCallsForTheVisitors) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    for (uint8_t face : {ct::kHeads, ct::kTails}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " face " << int(face));
      const bool visitorsWin = Draw(seed, 0) == face;
      // VISITOR: the user has the home side and answers a computer winner
      // with the north goal (the visitors' RECEIVE is on the left, so the
      // goals are areas 3 and 4), or picks south itself.
      const TossOutcome v = RunToss(kVisitor, face, kNone, 4, 3, seed);
      EXPECT_EQ(v.winner, visitorsWin ? 0 : 1);
      if (visitorsWin) {
        EXPECT_EQ(v.choice, ct::kReceive);
        EXPECT_EQ(v.kicker, 1);
        EXPECT_EQ(v.secondChoice, ct::kNorthGoal);
        EXPECT_EQ(v.goalFlip, 1) << "the home side picked the north goal";
      } else {
        EXPECT_EQ(v.choice, ct::kSouthGoal);
        EXPECT_EQ(v.goalFlip, 0);
        EXPECT_EQ(v.secondChoice, ct::kReceive);
        EXPECT_EQ(v.kicker, 1) << "the user picked a goal: the computer receives";
      }
      // BOTH: no input at all; the winner receives, the other side kicks.
      const TossOutcome b = RunToss(kBoth, face, kNone, kNone, kNone, seed);
      EXPECT_EQ(b.winner, visitorsWin ? 0 : 1);
      EXPECT_EQ(b.choice, ct::kReceive);
      EXPECT_EQ(b.kicker, 1 - b.winner);
      const uint8_t goal = uint8_t(ct::kNorthGoal + Draw(seed, 1));
      EXPECT_EQ(b.secondChoice, goal);
      EXPECT_EQ(b.goalFlip, goal == ct::kNorthGoal ? 1 - b.winner : b.winner);
    }
  }
}

// Clicks that fit no choice of the step do nothing.
TEST(CoinTossTest, ClicksOutsideTheStepsChoicesDoNothing) {
  MatchState m;
  m.userSide = 0;
  TossRecord toss;
  EXPECT_FALSE(ClickCoinToss(toss, m, 3)) << "the right column at the call";
  EXPECT_FALSE(ClickCoinToss(toss, m, 0));
  toss.step = ct::kStepWinnerChooses;
  toss.winner = 1;
  toss.userChooses = 0;
  EXPECT_FALSE(ClickCoinToss(toss, m, 1)) << "the computer won: not the user's choice";
  // The home winner took the ball: its column is the right one, and only
  // the goals on the left answer it.
  toss.step = ct::kStepOtherChooses;
  toss.choice = ct::kReceive;
  toss.chooseColumn = ChooseColumnFor(1, ct::kReceive);
  EXPECT_EQ(toss.chooseColumn, ct::kRightColumn);
  EXPECT_FALSE(ClickCoinToss(toss, m, 3));
  EXPECT_FALSE(ClickCoinToss(toss, m, 4));
  EXPECT_EQ(toss.step, ct::kStepOtherChooses);
  EXPECT_TRUE(ClickCoinToss(toss, m, 2));
  EXPECT_EQ(toss.secondChoice, ct::kSouthGoal);
  EXPECT_EQ(toss.step, ct::kStepShown);
}

TEST(CoinTossTest, WindText) {
  EXPECT_EQ(ct::WindText(0, 0), "0 MPH FROM WEST");
  EXPECT_EQ(ct::WindText(3, 5), "21 MPH FROM NW");
  EXPECT_EQ(ct::WindText(1, 7), "7 MPH FROM EAST");
}

TEST(CoinTossTest, TheTossArtIsInTheManifestAndThePacks) {
  ExpectPageArtMade(CoinTossPanel::ArtUses(), ct::kPage, {});
}

// The spin clears the coin's rectangle every frame: on the page it is the
// ground inside a plate of its own, and the choice panels beside it stay
// clear of it, so the clearing never cuts into them.
TEST(CoinTossTest, TheCoinsGroundSitsInItsOwnPlate) {
  ArtManifest manifest;
  std::string error;
  ASSERT_TRUE(ReadArtManifest(DefaultContentFolder() / "art", manifest, &error)) << error;
  const ArtEntry* page = ArtEntryOf(manifest, ct::kPage);
  ASSERT_NE(page, nullptr);
  const ArtRect cleared{ct::kCoinClearLeft, ct::kCoinClearTop, ct::kCoinClearRight - ct::kCoinClearLeft + 1,
                        ct::kCoinClearBottom - ct::kCoinClearTop + 1};
  auto contains = [](const ArtRect& a, const ArtRect& b) {
    return a.x <= b.x && a.y <= b.y && a.x + a.w >= b.x + b.w && a.y + a.h >= b.y + b.h;
  };
  auto meets = [](const ArtRect& a, const ArtRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  int plates = 0, grounds = 0;
  for (const ArtElement& e : page->elements) {
    if (e.kind == "lit-fill" && e.rect == cleared && e.number == ct::kCoinGround) ++grounds;
    if (e.kind != "panel" || !meets(e.rect, cleared)) continue;
    EXPECT_TRUE(contains(e.rect, cleared)) << "the panel at " << e.rect.x << "," << e.rect.y << " line " << e.line;
    ++plates;
  }
  EXPECT_EQ(grounds, 1);
  EXPECT_EQ(plates, 1);
}

// Every step of the toss on the page over the generated art, the user
// calling for the visitors and winning: the call, the spin landing on the
// face, the user's choice, the computer's answer and the outcome shown.
class CoinTossPage : public test::PlayPageTest<CoinTossPanel> {
 protected:
  void SetUp() override {
    PlayPageTest::SetUp();
    Match().Reset();
    Playbooks().Reset();
    Playbooks().sides[0].clubIndex = 3;
    Playbooks().sides[1].clubIndex = 17;
    Match().state.tossFace = ct::kTails;
    Match().state.windDirection = 5;
    Match().options[kOptionWind] = 2;
    page_ = std::make_unique<CoinTossPanel>();
    page_->Attach(&toss_);
    // The screen's palette effect shows the page's palette.
    DisplayPalette& palette = display_->GamePalette();
    palette.Current().CopyFrom(palette.Target());
  }
  void TearDown() override {
    PlayPageTest::TearDown();
    Match().Reset();
    Playbooks().Reset();
  }
  // The screen's tick, then the page.
  void Tick() {
    rand_.Seed(1);
    StepCoinToss(toss_, Match().state, Match().options[kOptionCpuControl], rand_);
    Frame();
  }
  void Press(int area) {
    const HotArea& a = ct::kHotAreas[size_t(area)];
    input_->x = a.x + a.width / 2;
    input_->y = a.y + a.height / 2;
    Tick();
    input_->held = InputState::kLeft;
    Tick();
    input_->held = 0;
    Tick();
  }
  TossRecord toss_;
  Rand15 rand_;
};

TEST_F(CoinTossPage, EveryStepOfTheToss) {
  Tick();
  Save("coin_toss_call");
  Press(2);  // TAILS
  EXPECT_EQ(toss_.step, ct::kStepSpinning);
  for (int k = 0; k < 20; ++k) Tick();
  Save("coin_toss_spinning");
  for (int k = 0; k < 100 && toss_.step == ct::kStepSpinning; ++k) Tick();
  EXPECT_EQ(page_->CoinFrame(), 5) << "the coin lands on tails";
  Tick();
  EXPECT_EQ(toss_.winner, 0);
  EXPECT_EQ(toss_.userChooses, 1);
  Save("coin_toss_user_chooses");
  Press(2);  // KICK
  EXPECT_EQ(toss_.step, ct::kStepShown);
  EXPECT_EQ(toss_.state, ct::kStateFinished);
  Save("coin_toss_shown");
  // The sock flaps in the medium wind.
  const int frame = page_->SockFrame();
  Frame();
  EXPECT_NE(page_->SockFrame(), frame);
}

}  // namespace
}  // namespace hm
