// The owner's side of the salary talk and the other clubs' managers at a
// change of season, on the set-up screen's own data (no pages, no files
// beyond the game root).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/random.h"
#include "league/league_tables.h"
#include "season/league_setup_screen.h"
#include "tests/league/game_root_fixture.h"

namespace hm {
namespace {

namespace ls = league_setup;

// The user's club, written into the league header so that Negotiate works on this club's manager
// record.
constexpr int kUser = 21;

class SalaryTalk : public GameRootTest {
 protected:
  void SetUp() override {
    GameRootTest::SetUp();
    g_league.block.header.user_club = kUser;
  }
  // The user's manager record in the screen's own table. Negotiate reads its salary, start_rank
  // and rank, and on agreement writes a new salary into it.
  GMRecord& User() { return screen_.Managers()[kUser]; }
  // Season 0 plays as a new league and any later season as a change of season. The two open
  // differently and accept different gaps.
  void Season(int year) { g_league.block.header.season = uint8_t(year); }

  LeagueSetupScreen screen_;
};

// One call of Negotiate. round_before is the offer's round going in, ceiling and last_offer are
// the owner's side, and demand is the user's figure. result and figure are what the offer must
// hold afterwards.
struct LaterRound {
  const char* what;
  int year;
  int round_before;
  int32_t ceiling;
  int32_t last_offer;
  int32_t demand;
  uint8_t result;
  int32_t figure;  // the agreed demand, or the counter-offer in thousands
};

TEST_F(SalaryTalk, LaterRoundsAgreeOrCounter) {
  const LaterRound cases[] = {
      // base 880,000: up 985,600, down 774,400.
      {"round 2 below the upper bound", 0, 1, 1000000, 880000, 985599, ls::kAgreed, 985599},
      {"round 2 at the upper bound", 0, 1, 1000000, 880000, 985600, ls::kCounterOffer, 774000},
      // gap 1 - 1,000,000 / 1,105,000 = 0.095.
      {"a new league takes a gap below 0.1", 0, 2, 1000000, 900000, 1105000, ls::kAgreed, 1105000},
      {"a season change does not; above up the answer is up", 1, 2, 1000000, 900000, 1105000,
       ls::kCounterOffer, 1008000},
      {"a season change takes a gap below 0.08", 1, 2, 1000000, 900000, 1080000, ls::kAgreed,
       1080000},
      // gap 0.17, far beyond either limit.
      {"from round 3 the owner's last offer is agreed", 0, 2, 500000, 600000, 600000, ls::kAgreed,
       600000},
      {"a new league halves the way to the ceiling", 0, 2, 500000, 600000, 599000,
       ls::kCounterOffer, 549000},
      {"round 2 does not take the owner's last offer as such", 0, 1, 500000, 600000, 600000,
       ls::kCounterOffer, 550000},
      {"round 2 at a season change within 0.08", 1, 1, 700000, 700000, 750000, ls::kAgreed, 750000},
      {"a demand above up holds at the ceiling", 1, 1, 700000, 700000, 790000, ls::kCounterOffer,
       700000},
      {"a demand below up meets it half way", 1, 1, 650000, 700000, 760000, ls::kCounterOffer,
       705000},
  };
  // Each case resets the user's manager and the offer, so no round, salary or offer carries over
  // from the previous case.
  for (const LaterRound& c : cases) {
    SCOPED_TRACE(c.what);
    Season(c.year);
    User() = GMRecord{};
    User().salary = 500;
    User().start_rank = 25;
    User().rank = 0;
    OfferBlock& offer = screen_.Offer();
    offer.Reset();
    offer.round = uint8_t(c.round_before);
    offer.ceiling = c.ceiling;
    offer.last_offer = c.last_offer;
    offer.figure = c.demand;
    screen_.Negotiate();
    // Every call moves the talk on by exactly one round, whether it agrees or counters.
    EXPECT_EQ(offer.round, c.round_before + 1);
    EXPECT_EQ(offer.result, c.result);
    EXPECT_EQ(offer.figure, c.figure);
    // An agreement stores the demand as the salary in thousands: 985,599 becomes 985. A counter
    // leaves the salary at 500 and shows the new offer cut down to whole thousands.
    if (c.result == ls::kAgreed) {
      EXPECT_EQ(User().salary, c.demand / 1000);
    } else {
      EXPECT_EQ(offer.last_offer / 1000 * 1000, c.figure);
      EXPECT_EQ(User().salary, 500);
    }
  }
}

// For each level and each of 40 seeds, the random ceiling must be whole thousands within that
// level's range. A ceiling of 1,000,000, for example, opens at 880,000 and shows 880,000.
TEST_F(SalaryTalk, ANewLeagueOpensTwelvePercentBelowALevelsCeiling) {
  struct Range {
    int level, low, high;
  };
  const Range ranges[] = {{1, 750, 1250}, {2, 500, 1000}, {3, 400, 800}, {4, 200, 550}, {5, 200, 450}};
  Season(0);
  for (const Range& r : ranges) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(r.level);
      GameRand().Seed(seed);
      User() = GMRecord{};
      User().rank = uint8_t(r.level);  // the club's level during the set-up
      OfferBlock& offer = screen_.Offer();
      offer.Reset();
      screen_.Negotiate();
      ASSERT_EQ(offer.round, 1);
      EXPECT_EQ(offer.result, ls::kCounterOffer);
      EXPECT_EQ(offer.ceiling % 1000, 0);
      EXPECT_GE(offer.ceiling, r.low * 1000);
      EXPECT_LE(offer.ceiling, r.high * 1000);
      EXPECT_EQ(offer.last_offer, offer.ceiling - int32_t(offer.ceiling * 0.12));
      EXPECT_EQ(offer.figure, offer.last_offer / 1000 * 1000);
    }
  }
}

TEST_F(SalaryTalk, ASeasonChangeOpensAtTheCeilingWithTheRaise) {
  Season(1);
  // Started 25th, leads the ranking now: 200 thousand more.
  User().salary = 500;
  User().start_rank = 25;
  User().rank = 0;
  screen_.Negotiate();
  // The ceiling is the old salary in whole money plus the raise, 500 × 1000 + 200,000 = 700,000,
  // and the opening figure is the ceiling itself.
  EXPECT_EQ(screen_.Offer().ceiling, 700000);
  EXPECT_EQ(screen_.Offer().figure, 700000);
  EXPECT_EQ(screen_.Offer().result, ls::kCounterOffer);

  // Started first and still in the top five: 40 thousand.
  User().start_rank = 0;
  User().rank = 4;
  // Reset clears the first talk so that this Negotiate opens afresh with the new ranks.
  screen_.Offer().Reset();
  screen_.Negotiate();
  EXPECT_EQ(screen_.Offer().figure, 540000);
}

TEST_F(SalaryTalk, OtherManagersAreRaisedRanksBecomeLevelsAndSomeReplaced) {
  GMFile before{};
  for (int c = 0; c < kClubCount; ++c) {
    GMRecord& gm = before[size_t(c)];
    gm.start_rank = uint8_t(c * 7 % kClubCount);  // club 17 started last
    gm.rank = uint8_t(c * 11 % kClubCount);
    gm.salary = 300;
    gm.name.SetStr("GM " + std::to_string(c));
  }
  // With user 4, club 17 must be replaced. With user 17 it must be kept, because the user's
  // manager is never touched even when his club started last (17 × 7 % 30 = 29).
  for (int user : {4, 17}) {
    g_league.block.header.user_club = uint8_t(user);
    int most_replaced = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      SCOPED_TRACE("user " + std::to_string(user) + ", seed " + std::to_string(seed));
      screen_.Managers() = before;
      GameRand().Seed(seed);
      screen_.RehireOtherGMs();
      int replaced = 0;
      for (int c = 0; c < kClubCount; ++c) {
        const GMRecord& was = before[size_t(c)];
        const GMRecord& now = screen_.Managers()[size_t(c)];
        // Every club's rank becomes a level from 1 to 5: ranks 0 to 5 give 1, and 24 to 29 give 5.
        EXPECT_EQ(now.rank, was.rank / 6 + 1);
        const bool new_manager = now.name.Str() != was.name.Str();
        if (c == user) {
          EXPECT_FALSE(new_manager);
          EXPECT_EQ(now.salary, 300);
        } else if (c == 17) {
          EXPECT_TRUE(new_manager);
        }
        if (c == user) continue;
        if (new_manager) {
          // A new manager's pay falls in [base, base + span) of the row for his club's start
          // level, which is capped at the fifth row.
          const ls::SalaryRange range = ls::kNewGMSalaries[std::min(was.start_rank / 6, 4)];
          EXPECT_GE(now.salary, range.base);
          EXPECT_LT(now.salary, range.base + range.span);
          replaced += c != 17;
        } else {
          // A kept manager's raise is looked up by start rank and final rank in bands of five. For
          // example, start 0 and rank 4 read row 0, column 0.
          const int raise = ls::kGMSalaryRaiseTable[size_t(was.start_rank / 5)][size_t(was.rank / 5)];
          EXPECT_EQ(now.salary, 300 + raise);
        }
      }
      // Apart from club 17, no seed replaces more than seven managers, and at least one of the 60
      // seeds replaces three or more.
      EXPECT_LE(replaced, 7);
      most_replaced = std::max(most_replaced, replaced);
    }
    EXPECT_GE(most_replaced, 3);
  }
}

}  // namespace
}  // namespace hm
