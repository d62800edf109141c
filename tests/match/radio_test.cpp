#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "field/play_stats.h"
#include "framework/random.h"
#include "match/match_screen.h"
#include "match/match_state.h"
#include "playbook/play_setup.h"

namespace hm {
namespace {

class RadioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Match().Reset();
    Playbooks().Reset();
    CurrentPlayStats().Reset();
    Playbooks().sides[0].clubIndex = 4;
    Playbooks().sides[1].clubIndex = 19;
    MatchState& m = Match().state;
    m.quarter = 1;
    m.minutesLeft = 10;
    screen_ = std::make_unique<MatchScreen>();
  }
  void TearDown() override {
    Match().Reset();
    Playbooks().Reset();
    CurrentPlayStats().Reset();
  }
  // The sentence as built, up to its 0.
  std::vector<int> Sentence() const {
    std::vector<int> ids;
    for (SoundId id : screen_->radioPhrase.ids) {
      if (id == 0) break;
      ids.push_back(id);
    }
    return ids;
  }
  std::vector<int> Number(int n) {
    screen_->radioPhrase.ids.fill(0);
    const int end = screen_->RadioAddNumber(0, n);
    EXPECT_EQ(static_cast<size_t>(end), Sentence().size()) << n;
    return Sentence();
  }
  // A shown run or pass from a down, distance and line.
  void ShownPlay(int down, int toGo, int line, int yards, int firstDown, int pass, int caught) {
    MatchState& m = Match().state;
    m.down = static_cast<uint8_t>(down);
    m.yardsToGo = static_cast<int16_t>(toGo);
    m.yardLine = static_cast<int16_t>(line);
    Playbooks().sides[0].currentPlay = pass ? 70 : 30;
    PlayStats& ps = CurrentPlayStats();
    ps.Reset();
    ps.yardsGained = static_cast<int16_t>(yards);
    ps.firstDown = static_cast<int16_t>(firstDown);
    ps.passAttempt = static_cast<int16_t>(pass);
    ps.passCompleted = static_cast<int16_t>(caught);
    screen_->radioPhrase.ids.fill(0);
    screen_->AnnouncePlay();
  }
  std::unique_ptr<MatchScreen> screen_;
};

TEST_F(RadioTest, NumberWords) {
  struct Case {
    int n;
    std::vector<int> clips;
  };
  for (const Case& c : std::vector<Case>{{0, {220}},
                                         {1, {164}},
                                         {9, {180}},
                                         {10, {182}},
                                         {19, {200}},
                                         {20, {202}},
                                         {21, {202, 164}},
                                         {47, {206, 176}},
                                         {90, {216}},
                                         {99, {216, 180}},
                                         {100, {218}},
                                         {105, {219, 172}},
                                         {110, {219, 182}},
                                         {125, {219, 202, 172}},
                                         {199, {219, 216, 180}},
                                         {200, {}},
                                         {-1, {}}}) {
    EXPECT_EQ(Number(c.n), c.clips) << c.n;
  }
  // Nothing is written past the sentence's room.
  screen_->radioPhrase.ids.fill(0);
  int p = 0;
  for (int k = 0; k < 8; ++k) p = screen_->RadioAddNumber(p, 199);
  EXPECT_EQ(p, RadioPhrase::kRoom - 1);
  EXPECT_EQ(screen_->radioPhrase.ids.back(), 0);
}

TEST_F(RadioTest, ClubClipsOfClubNineteen) {
  EXPECT_EQ(kClubCityClips[19], 46);
  EXPECT_EQ(kClubStadiumClips[19], 149);
  EXPECT_EQ(kClubNameClips[19], 100);
}

TEST_F(RadioTest, RunAndPassSentences) {
  // Whatever the wording drawn, these hold.
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    PresentationRand().Seed(seed);
    // A catch of one yard ends with "yard", of two with "yards", when the
    // sentence ends on the yards.
    ShownPlay(1, 10, 30, 1, 0, 1, 1);
    std::vector<int> s = Sentence();
    if (s.front() == 250) {
      EXPECT_EQ(s.back(), 364) << seed;
    }
    ShownPlay(1, 10, 30, 2, 0, 1, 1);
    s = Sentence();
    if (s.front() == 250) {
      EXPECT_EQ(s.back(), 357) << seed;
    }
    // A run that gains nothing starts with "no gain".
    ShownPlay(1, 10, 30, 0, 0, 0, 0);
    EXPECT_EQ(Sentence().front(), 454) << seed;
  }
  // The down and distance on the last minute of a quarter: fourth and one,
  // fourth and two.
  Match().state.minutesLeft = 0;
  ShownPlay(3, 3, 50, 2, 0, 0, 0);
  EXPECT_EQ(Sentence(), (std::vector<int>{242, 166, 233, 162, Sentence().back()}));
  EXPECT_TRUE(Sentence().back() == kClubCityClips[4] || Sentence().back() == kClubNameClips[4]);
  ShownPlay(3, 3, 50, 1, 0, 0, 0);
  EXPECT_EQ(Sentence()[3], 161);
  // A first down.
  ShownPlay(2, 3, 50, 12, 1, 0, 0);
  EXPECT_EQ(Sentence()[0], 242);
  EXPECT_EQ(Sentence()[1], 186);
  EXPECT_EQ(Sentence()[2], 151);
}

TEST_F(RadioTest, KickSentences) {
  MatchState& m = Match().state;
  PlayStats& ps = CurrentPlayStats();
  m.possessionSide = 0;
  // A blocked field goal returned for a touchdown names the returning side.
  ps.kickBlocked = 1;
  ps.touchdown = 1;
  screen_->ReportFieldGoal();
  std::vector<int> s = Sentence();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0], 429);
  EXPECT_EQ(s[1], 275);
  EXPECT_TRUE(s[2] == kClubCityClips[19] || s[2] == kClubNameClips[19]);

  // A good field goal reads the score, leader first.
  ps.Reset();
  ps.kickGood = 1;
  Playbooks().sides[0].score = 3;
  Playbooks().sides[1].score = 7;
  screen_->ReportFieldGoal();
  s = Sentence();
  EXPECT_EQ(s[0], 256);
  EXPECT_EQ(std::vector<int>(s.begin() + 2, s.end()), (std::vector<int>{46, 176, 17, 168}));

  // A punt returned one yard.
  ps.Reset();
  ps.yardsGained = 1;
  m.yardLine = 70;
  screen_->ReportPunt();
  s = Sentence();
  EXPECT_EQ(std::vector<int>(s.begin(), s.begin() + 3), (std::vector<int>{248, 164, 364}));
  EXPECT_EQ(std::vector<int>(s.end() - 3, s.end()), (std::vector<int>{240, 204, 231}));

  // A kick-off touchback.
  ps.Reset();
  ps.touchback = 1;
  screen_->ReportKickoff();
  s = Sentence();
  EXPECT_EQ(s.front(), 273);
  EXPECT_EQ(std::vector<int>(s.end() - 2, s.end()), (std::vector<int>{240, 202}));

  // The try: good, then the score.
  ps.Reset();
  ps.kickGood = 1;
  screen_->ReportTry();
  EXPECT_EQ(Sentence().front(), 256);
  ps.kickBlocked = 1;
  screen_->ReportTry();
  EXPECT_EQ(Sentence().front(), 258);
}

TEST_F(RadioTest, SimulatedGamesSayNothing) {
  Match().state.simulatedGame = 1;
  screen_->radioPhrase.ids.fill(0);
  ShownPlay(1, 10, 30, 4, 0, 0, 0);
  EXPECT_TRUE(Sentence().empty());
}

// The clock's reports read the score and the time from the game's tables.
void SetScore(int visitors, int home) {
  Playbooks().sides[0].score = static_cast<int16_t>(visitors);
  Playbooks().sides[1].score = static_cast<int16_t>(home);
}
void SetClock(int quarter, int minutes, int seconds) {
  Match().state.quarter = static_cast<int16_t>(quarter);
  Match().state.minutesLeft = static_cast<int16_t>(minutes);
  Match().state.secondsLeft = static_cast<int16_t>(seconds);
}

TEST_F(RadioTest, TwoMinuteWarningKeepsTheClauseAndAddsTheScoreOnlyWhenItFits) {
  // 2:00, 21-7 home: the clause (5 clips with "two" "zero") and the
  // readout (6 clips) fill the 11 places.
  SetClock(2, 2, 0);
  SetScore(7, 21);
  screen_->ReportTwoMinuteWarning();
  std::vector<int> s = Sentence();
  ASSERT_EQ(s.size(), 11u);
  EXPECT_EQ(s[0], 337);
  EXPECT_EQ(s[4], 288);
  EXPECT_EQ(s[5], 278);
  EXPECT_EQ(s[6], kClubNameClips[19]);  // the leader first
  EXPECT_EQ(s.back(), 7 * 2 + 162);

  // 1:59 in the fourth, 27-24: the clause takes six clips, the readout
  // with two two-word scores seven more. The warning is said whole, the score not.
  SetClock(4, 1, 59);
  SetScore(27, 24);
  screen_->ReportTwoMinuteWarning();
  s = Sentence();
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s.front(), 337);
  EXPECT_EQ(s.back(), 289);

  // With 9 seconds or less only the score is said.
  SetClock(4, 0, 9);
  screen_->ReportTwoMinuteWarning();
  s = Sentence();
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s[0], 278);
  EXPECT_EQ(s[1], kClubNameClips[4]);
}

TEST_F(RadioTest, QuarterEndAndTimeOutSentences) {
  SetScore(3, 0);
  screen_->ReportQuarterEnd(1);
  std::vector<int> s = Sentence();
  ASSERT_EQ(s.size(), 7u);
  EXPECT_EQ(s[0], 284);
  EXPECT_EQ(s[1], 164);  // "one"
  const bool byCity = s[2] == 295;
  EXPECT_TRUE(byCity || s[2] == 277);
  EXPECT_EQ(s[3], (byCity ? kClubCityClips : kClubNameClips)[4]);
  EXPECT_EQ(screen_->radioPhrase.flags[0], 1u);

  screen_->ReportTimeout(1, false);
  EXPECT_EQ(Sentence(), (std::vector<int>{kClubNameClips[19], 281}));
  screen_->ReportTimeout(0, true);
  EXPECT_EQ(Sentence(), (std::vector<int>{kClubCityClips[4], 283}));
}

}  // namespace
}  // namespace hm
