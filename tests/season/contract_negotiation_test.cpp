#include <gtest/gtest.h>

#include <memory>

#include "league/front_office_data.h"
#include "league/record_file.h"
#include "playbook/play_setup.h"
#include "playbook/playbook_files.h"
#include "season/contract_negotiation_screen.h"
#include "tests/league/roster_fixture.h"
#include "tests/season/created_league_fixture.h"

namespace hm {
namespace {

using OfferResult = NegotiationResult;

std::unique_ptr<ContractNegotiationScreen> InRound(int round) {
  auto screen = std::make_unique<ContractNegotiationScreen>();
  screen->state.round = static_cast<uint8_t>(round);
  return screen;
}

TEST(CounterOfferTest, EveryRoundAndColumn) {
  // Demand 600,000 and offer 450,000; gap 0.25 reads t = 2, gap 0.15 t = 1.
  struct Case {
    int round;
    uint32_t wide;    // t of 2 or more
    uint32_t narrow;  // t of 1 or less
  };
  const Case cases[] = {
      {1, 500000, 350000}, {2, 525000, 562500}, {3, 540000, 550000},   {4, 550000, 1125000},
      {5, 557142, 750000}, {6, 562500, 712500}, {7, 1150000, 1150000}, {0, 1150000, 1150000},
  };
  for (const Case& c : cases) {
    auto screen = InRound(c.round);
    EXPECT_EQ(screen->ComputeCounterOffer(0.25f, 600000, 450000), c.wide) << "round " << c.round;
    EXPECT_EQ(screen->ComputeCounterOffer(0.15f, 600000, 450000), c.narrow) << "round " << c.round;
  }
}

TEST(DemandStepTest, FactorByRound) {
  const uint32_t steps[] = {75000, 50000, 50000, 75000, 50000, 75000, 50000, 75000};
  for (int round = 0; round <= 7; ++round) {
    EXPECT_EQ(InRound(round)->DemandStep(0.5f, 500000), steps[round]) << "round " << round;
  }
  EXPECT_EQ(InRound(3)->DemandStep(0.0f, 333333), 49999u) << "truncated";
}

TEST(DemandForYearsTest, WantedYearsMoveTheLastCounterOffer) {
  struct Case {
    const char* name;
    int round;
    int wanted;  // player: by age in round 1; later the last counter-offer's years
    int offered;
    uint32_t counter_after;
    int years;
  };
  // The last counter-offer starts at 500,000.
  const Case cases[] = {
      {"round 4, wants 3, offered 2", 4, 3, 2, 600000, 2},
      {"round 5, wants 3, offered 1", 5, 3, 1, 600000, 1},
      {"round 3, wants 1, offered 4", 3, 1, 4, 485000, 4},
      {"round 6, wants 2, offered 5", 6, 2, 5, 455000, 5},
      {"round 4, wants what is offered", 4, 2, 2, 500000, 2},
      {"round 1 moves nothing", 1, 3, 5, 500000, 5},
  };
  for (const Case& c : cases) {
    auto screen = InRound(c.round);
    screen->state.last_counter_offer = 500000;
    screen->state.last_counter_years = static_cast<uint8_t>(c.wanted);
    screen->state.offered_years = c.offered;
    CoachRecord coach;
    coach.wins1 = 25;  // wants 3 in the first round
    PlayerRecord player = MakePlayer(0, 50);
    player.age = 25;  // wants 3 in the first round
    const int years = c.round == 1 ? screen->AdjustCoachDemandForYears(0.2f, coach)
                                   : screen->AdjustDemandForYears(0.2f, player);
    EXPECT_EQ(years, c.years) << c.name;
    EXPECT_EQ(screen->state.last_counter_offer, c.counter_after) << c.name;
  }
}

TEST(DemandByBandTest, BaseByRoundPlusValueTimesBandFactor) {
  struct Case {
    int round;
    float gap;
    int value;
    uint32_t player;
    uint32_t coach;
  };
  const Case cases[] = {
      {1, 0.05f, 10, 1200 + 300, 1200 + 300},    // base x 1200; t 0, below 25: 30
      {2, 0.25f, 60, 1000 + 4500, 1000 + 4500},  // t 2, 50-74: 75
      {5, 0.35f, 30, 900 + 900, 900 + 900},      // t 3, 25-49: 30
      {7, 0.45f, 80, 800 + 6400, 800 + 6400},    // t 4, 75 and above: 80
      {9, 0.75f, 80, 1, 1 + 8000},  // t 7: nothing for a player, the first row for a coach
  };
  for (const Case& c : cases) {
    auto screen = InRound(c.round);
    PlayerRecord p = MakePlayer(0, 50);
    p.personal[2] = static_cast<uint8_t>(c.value);
    CoachRecord coach;
    coach.value[1] = static_cast<int16_t>(c.value);
    EXPECT_EQ(screen->PlayerDemandByBand(c.gap, p, 1), c.player) << "round " << c.round;
    EXPECT_EQ(screen->CoachDemandByBand(c.gap, coach, 1), c.coach) << "round " << c.round;
  }
}

TEST(CoachDemandTest, SalaryOrRecord) {
  struct Case {
    const char* name;
    int salary, w1, l1, w2, l2;
    uint32_t demand;
  };
  const Case cases[] = {
      {"his salary", 750000, 30, 10, 0, 0, 750000},
      {"no wins and no salary", 0, 0, 0, 0, 0, 800000},
      {"30 wins and 10 losses over both records", 0, 18, 4, 12, 6, 666000},
      {"no losses", 0, 9, 0, 3, 0, 1000000},
      {"more losses than wins", 0, 5, 20, 0, 0, 800000},
  };
  for (const Case& c : cases) {
    CoachRecord coach;
    coach.salary = c.salary;
    coach.wins1 = static_cast<int16_t>(c.w1);
    coach.losses1 = static_cast<int16_t>(c.l1);
    coach.wins2 = static_cast<int16_t>(c.w2);
    coach.losses2 = static_cast<int16_t>(c.l2);
    EXPECT_EQ(CoachDemand(coach), c.demand) << c.name;
  }
  EXPECT_EQ(LowerMargin(500000), 460000u);
  EXPECT_EQ(UpperMargin(500000), 560000u);
}

// Talks with an offensive-coach candidate of a created league, whose record
// the test sets: salary 500,000, 25 wins in his first record (he wants 3
// years), patience 5 in both values.
class CoachTalksTest : public CreatedLeagueTest {
 protected:
  void SetUp() override {
    CreatedLeagueTest::SetUp();
    NewTalks();
  }
  // A fresh screen over the league's files as they are now.
  void NewTalks() {
    screen_ = std::make_unique<ContractNegotiationScreen>();
    std::string error;
    for (int mode = 0; mode <= 4; ++mode)
      ASSERT_TRUE(screen_->LoadCandidates(mode, &error)) << error;
    NegotiationState& s = screen_->state;
    s.kind = CandidateKind::kOffenseCoach;
    s.offense_coach_page = 1;
    s.selected_row = 0;
    index_ = s.offense_coach_pages[1][0];
    ASSERT_NE(index_, kNoCandidate);
    CoachRecord& c = Candidate();
    c.salary = 500000;
    c.wins1 = 25;
    c.value[1] = 5;
    c.value[2] = 5;
    c.philosophy = 1;
    c.style = 12;
  }
  CoachRecord& Candidate() { return screen_->state.offense_coach_pool->coaches[index_]; }

  OfferResult Offer(uint32_t amount, int years = 3) {
    screen_->state.offer = amount;
    screen_->state.offered_years = years;
    std::string error;
    EXPECT_TRUE(screen_->NegotiateCoachRound(&error)) << error;
    return screen_->state.result;
  }

  std::unique_ptr<ContractNegotiationScreen> screen_;
  int index_ = 0;
};

TEST_F(CoachTalksTest, FirstOffers) {
  struct Case {
    uint32_t offer;
    OfferResult result;
    uint32_t figure;
    int round_after;
  };
  const Case cases[] = {
      {99999, OfferResult::kTalksOver, 99999, 0},
      {100000, OfferResult::kCounterOffer, 560000, 1},
      {450000, OfferResult::kCounterOffer, 560000, 1},  // gap exactly 0.1
      {450001, OfferResult::kSigned, 450001, 1},
      {560001, OfferResult::kSigned, 560001, 1},  // above the upper margin
  };
  for (const Case& c : cases) {
    NewTalks();
    EXPECT_EQ(Offer(c.offer), c.result) << c.offer;
    EXPECT_EQ(screen_->state.offer, c.figure) << c.offer;
    EXPECT_EQ(screen_->state.round, c.round_after) << c.offer;
    if (c.result != OfferResult::kTalksOver) {
      EXPECT_EQ(screen_->state.first_round_figure, static_cast<int32_t>(c.figure)) << c.offer;
    }
  }
}

TEST_F(CoachTalksTest, TooLowAnOfferEndsTheTalksInAnyRound) {
  EXPECT_EQ(Offer(200000), OfferResult::kCounterOffer);
  EXPECT_EQ(Offer(300000), OfferResult::kCounterOffer);
  EXPECT_EQ(Offer(99999), OfferResult::kTalksOver);
  EXPECT_EQ(screen_->state.round, 0);
  EXPECT_EQ(screen_->state.offer, 99999u);
}

TEST_F(CoachTalksTest, RepeatingTheCounterOfferSignsTheCoach) {
  ASSERT_EQ(Offer(300000, 2), OfferResult::kCounterOffer);
  // He wants 3 years; in the first round the years move nothing.
  EXPECT_EQ(screen_->state.last_counter_offer, 560000u);
  EXPECT_EQ(screen_->state.last_counter_years, 2);
  EXPECT_EQ(Offer(560000, 2), OfferResult::kSigned);
  EXPECT_EQ(screen_->state.offer, 560000u);
  EXPECT_EQ(screen_->state.offered_years, 2);
  EXPECT_EQ(screen_->state.last_counter_offer, 0u);
}

TEST_F(CoachTalksTest, TheSeventhOfferEndsTheTalks) {
  for (int round = 1; round <= 6; ++round) {
    ASSERT_EQ(Offer(200000), OfferResult::kCounterOffer) << "round " << round;
  }
  EXPECT_EQ(Offer(5000000), OfferResult::kTalksOver);
  EXPECT_EQ(screen_->state.round, 0);
  // Patience 5 lost one point a round, and stopped at 0.
  EXPECT_EQ(Candidate().value[1], 0);
  EXPECT_EQ(Candidate().value[2], 0);
}

TEST_F(CoachTalksTest, ACounterOfferBelowTheLowerMarginEndsTheTalksTwice) {
  // Low offers pull the counter-offers down: 560,000, 550,000, 460,000,
  // then 450,000, below the lower margin of 460,000.
  const uint32_t counters[] = {560000, 550000, 460000, 450000};
  const uint32_t offers[] = {200000, 200000, 100000, 100000};
  for (int k = 0; k < 4; ++k) {
    ASSERT_EQ(Offer(offers[k]), OfferResult::kCounterOffer) << "round " << k + 1;
    EXPECT_EQ(screen_->state.offer, counters[k]) << "round " << k + 1;
  }
  // Taking it ends the talks, but not the round count...
  EXPECT_EQ(Offer(450000), OfferResult::kTalksOver);
  EXPECT_EQ(screen_->state.round, 5);
  // ...so the next offer, however good, ends them again and resets it.
  EXPECT_EQ(Offer(700000), OfferResult::kTalksOver);
  EXPECT_EQ(screen_->state.round, 0);
  // New talks measure an offer against his demand, not against the last
  // counter-offer of the old ones: 430,000 is 14 per cent short of
  // 500,000 and gets a counter-offer.
  EXPECT_EQ(Offer(430000), OfferResult::kCounterOffer);
  EXPECT_EQ(screen_->state.offer, 560000u);
  EXPECT_EQ(screen_->state.round, 1);
}

TEST_F(CoachTalksTest, ASignedCoachJoinsTheClubAndItsPlaybook) {
  NegotiationState& s = screen_->state;
  s.no_offense_coach = 1;
  const int pool_count = s.offense_coach_pool->count;
  ASSERT_EQ(Offer(540000, 4), OfferResult::kSigned);

  // The club's record and budget hold him at the agreed terms.
  TeamRecord team;
  ASSERT_TRUE(ReadTeamRecord(kUserClub, team));
  EXPECT_EQ(team.offense_coach.salary, 540000);
  EXPECT_EQ(team.offense_coach.contract_years, 4);
  EXPECT_EQ(team.offense_coach.contract_counted, 0);
  EXPECT_EQ(team.offense_coach.employed, 1);
  EXPECT_EQ(team.offense_coach.philosophy, 1);
  EXPECT_EQ(team.offense_coach.surname, Candidate().surname);
  BudgetRecord budget;
  ASSERT_TRUE(ReadLeagueSetRecord(kBudgetFile, budget));
  EXPECT_EQ(budget.offense_coach_salary, 540000);
  CoachPool pool;
  ASSERT_TRUE(ReadLeagueSetRecord("OCO", pool));
  EXPECT_EQ(pool.count, pool_count - 1);

  // The playbook follows his philosophy and style.
  RWPlaybook file;
  file.Open(1);
  ASSERT_EQ(file.Load(), kPlaybookOk);
  EXPECT_EQ(Playbooks().sides[1].offensePlanIndex, 1);
  EXPECT_EQ(Playbooks().sides[1].offenseStyle, 12);

  EXPECT_EQ(s.no_offense_coach, 0);
  EXPECT_EQ(s.offense_coach.salary, 540000);
  EXPECT_EQ(s.club.offense_coach.salary, 540000) << "a later player signing saves this copy";
}

}  // namespace
}  // namespace hm
