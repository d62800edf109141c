/*
 * Tests the contract screen's negotiation round for one free agent whose stored salary makes him
 * ask 1,000,000. Each test sets fields on the screen's NegotiationState, runs NegotiatePlayerRound
 * through Offer or Round, and reads the outcome from that same state: a signing, a counter-offer
 * written back into the offer fields, or the end of talks. A round changes the pool entry, the
 * roster and the counters, so table-driven tests call SetUp again before each case. The last test
 * runs the round and the signing through ServeRequest on a created league to check when cash
 * leaves the budget.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "league/front_office_data.h"
#include "league/record_file.h"
#include "season/contract_negotiation_screen.h"
#include "season/player_salary.h"
#include "tests/league/roster_fixture.h"
#include "tests/season/created_league_fixture.h"

namespace hm {
namespace {

using OfferResult = NegotiationResult;

constexpr int kGroup = 4;  // WR

// Talks with one free agent who asks 1,000,000 (his stored salary): upper
// limit 1,120,000, lower limit 880,000.
class PlayerRoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cases of a table start new talks on the same room.
    s.round = 0;
    s.result = OfferResult::kNone;
    s.last_counter_offer = 0;
    s.last_counter_years = 0;
    s.counter_bonus = 0;
    s.opening_demand = 0;
    // Emptying every slot first makes slot 0 below the only occupied one, so the slot the signing
    // takes can be checked exactly.
    for (PlayerRecord& p : s.club.players) p.pos = kEmptySlot;
    // A fresh pool drops the previous case's agent, including any pool entry a completed signing
    // has taken.
    s.free_agent_pool = std::make_unique<PlayerPoolFile>();
    PlayerRecord p = MakePlayer(kGroup * 10, 60, 81, "TALKER");
    p.salary = 1000;
    // A nonzero contract length makes the opening demand his stored salary; OpeningDemands sets it
    // to 0 to reach the computed salary instead.
    p.contract_years = 2;
    // OpeningDemands sets pro to 0 and expects the computed salary times 1.5 as the opening
    // demand.
    p.pro = 4;
    p.age = 27;
    // Both bytes start at 50, so a change of one in either direction shows in
    // CountersAndRefusalsCostPatience.
    p.personal[1] = 50;
    p.personal[2] = 50;
    Agent() = p;
    s.free_agents[kGroup][0] = 0;
    s.kind = CandidateKind::kFreeAgent;
    s.free_agent_page = kGroup;
    // One player on the roster, so the signed one takes slot 1.
    s.club.players[0] = MakePlayer(0, 50, 12);
  }
  PlayerRecord& Agent() { return (*s.free_agent_pool)[0]; }
  void SetIq(int iq) { Agent().RatingByte(Rating::kIq) = static_cast<uint8_t>(iq); }

  OfferResult Offer(uint32_t salary, int years, uint32_t bonus) {
    s.offer = salary;
    s.offered_years = years;
    s.bonus = bonus;
    return Round();
  }
  // ACCEPT: the figures on the sheet, the counter-offer's, go back as they are.
  OfferResult Round() {
    // Pending 0 picks the first listing of the open page, which SetUp points at the one agent.
    s.pending = 0;
    std::string error;
    // A failed round still returns the last result, so the error text is printed to tell the two
    // apart.
    EXPECT_TRUE(screen.NegotiatePlayerRound(&error)) << error;
    return s.result;
  }
  // The state after a counter-offer of 1,000,000 for 3 years with a bonus of
  // 100,000 made in round `round`.
  void AfterCounter(int round) {
    s.round = static_cast<uint8_t>(round);
    s.opening_demand = 1000000;
    s.last_counter_offer = 1000000;
    s.last_counter_years = 3;
    s.counter_bonus = 100000;
    // A kCounterOffer result makes the next round answer these counter figures;
    // AfterTheTalksEndedARoundNeverSigns overwrites it with kTalksOver.
    s.result = OfferResult::kCounterOffer;
  }

  ContractNegotiationScreen screen;
  NegotiationState& s = screen.state;
};

TEST_F(PlayerRoundTest, FirstRound) {
  struct Case {
    const char* name;
    int iq;
    uint32_t salary;
    uint32_t bonus;
    OfferResult result;
    uint32_t answer_salary;
    uint32_t answer_bonus;
  };
  // Worked limits: 86 % of 1,000,000 is 860,000 and its tenth is the 86,000 bonus asked; 800,000
  // gets the 112 % upper limit, 1,120,000, with a bonus of 80,000, a tenth of the offer, even when
  // 30,000 was offered; 169,999 is one under the 170,000 floor.
  const Case cases[] = {
      {"86 % with a bonus signs", 71, 860000, 50000, OfferResult::kSigned, 860000, 50000},
      {"86 % without a bonus, IQ 70, signs", 70, 860000, 0, OfferResult::kSigned, 860000, 0},
      {"86 % without a bonus, IQ 71, asks a tenth as bonus", 71, 860000, 0, OfferResult::kCounterOffer, 860000,
       86000},
      {"80 % gets the upper limit and a bonus", 70, 800000, 0, OfferResult::kCounterOffer, 1120000, 80000},
      {"80 % with a bonus keeps it asked", 70, 800000, 30000, OfferResult::kCounterOffer, 1120000, 80000},
      {"above the upper limit signs", 71, 1130000, 10000, OfferResult::kSigned, 1130000, 10000},
      {"below the floor ends the talks", 70, 169999, 0, OfferResult::kTalksOver, 169999, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    SetIq(c.iq);
    EXPECT_EQ(Offer(c.salary, 3, c.bonus), c.result) << c.name;
    EXPECT_EQ(s.offer, c.answer_salary) << c.name;
    EXPECT_EQ(s.bonus, c.answer_bonus) << c.name;
    EXPECT_EQ(s.offered_years, 3) << c.name << ": a counter keeps the offered years";
    EXPECT_EQ(s.opening_demand, 1000000u) << c.name;
    // A first round that signs or counters leaves the round count at 1; ending the talks resets it
    // to 0.
    EXPECT_EQ(s.round, c.result == OfferResult::kTalksOver ? 0 : 1) << c.name;
  }
}

TEST_F(PlayerRoundTest, OpeningDemands) {
  // A player without a contract asks the computed salary; a rookie half as
  // much again; nobody less than 170,000.
  PlayerRecord& p = Agent();
  p.contract_years = 0;
  Offer(200000, 3, 0);
  const uint32_t computed = static_cast<uint32_t>(ComputePlayerSalary(kGroup, p)) * 1000u;
  // The demand must lie above the 170,000 floor, or the next check would only see the floor.
  ASSERT_GT(computed, 170000u);
  EXPECT_EQ(s.opening_demand, computed);

  SetUp();
  Agent().contract_years = 0;
  Agent().pro = 0;
  Offer(200000, 3, 0);
  // The 1.5 factor applies to the computed thousands and is cut to a whole number before the
  // scaling by 1,000.
  EXPECT_EQ(s.opening_demand, static_cast<uint32_t>(ComputePlayerSalary(kGroup, Agent()) * 1.5) * 1000u);

  SetUp();
  // 90 thousands is below the floor, so the demand becomes 170,000; its upper limit is 190,400,
  // and the offer of 200,000 lies above it.
  Agent().salary = 90;
  Offer(200000, 3, 0);
  EXPECT_EQ(s.opening_demand, 170000u);
  EXPECT_EQ(s.result, OfferResult::kSigned) << "200,000 is above 112 % of the floor";
}

TEST_F(PlayerRoundTest, LaterRoundsAnswerTheLastCounterOffer) {
  struct Case {
    const char* name;
    uint32_t salary;
    int years;
    uint32_t bonus;
    OfferResult result;
    uint32_t answer_salary;
    int answer_years;
    uint32_t answer_bonus;
  };
  // Round 2: a counter figure is (3 x 1,000,000 + offer) / 4 for a gap of
  // a tenth; a bonus step a tenth of the offer.
  const Case cases[] = {
      {"all as countered", 1000000, 3, 100000, OfferResult::kSigned, 1000000, 3, 100000},
      {"more bonus", 1000000, 3, 150000, OfferResult::kSigned, 1000000, 3, 150000},
      {"less bonus", 1000000, 3, 50000, OfferResult::kCounterOffer, 1000000, 3, 100000},
      {"other years", 1000000, 2, 100000, OfferResult::kCounterOffer, 1000000, 2, 100000},
      {"other years, more bonus", 1000000, 5, 120000, OfferResult::kSigned, 1000000, 5, 120000},
      {"other years, less bonus", 1000000, 5, 20000, OfferResult::kCounterOffer, 1000000, 5, 100000},
      {"close salary", 950000, 3, 100000, OfferResult::kSigned, 950000, 3, 100000},
      {"salary below the lower limit", 870000, 3, 100000, OfferResult::kTalksOver, 870000, 3, 0},
      {"salary short", 890000, 3, 100000, OfferResult::kCounterOffer, 972000, 3, 100000},
      {"close salary, more bonus", 950000, 3, 130000, OfferResult::kSigned, 950000, 3, 130000},
      {"salary short, less bonus", 890000, 3, 10000, OfferResult::kCounterOffer, 972000, 3, 89000},
      {"close salary, other years", 950000, 4, 100000, OfferResult::kSigned, 950000, 4, 100000},
      {"salary short, other years", 890000, 4, 100000, OfferResult::kCounterOffer, 972000, 4, 100000},
      {"close, other years, more bonus", 950000, 4, 200000, OfferResult::kSigned, 950000, 4, 200000},
      {"all short", 890000, 4, 50000, OfferResult::kCounterOffer, 972000, 4, 89000},
  };
  // AfterCounter(1) makes each offer a second-round answer to a counter of 1,000,000, 3 years and
  // a 100,000 bonus. Traced: 890,000 is 110,000 short, more than a tenth, so the counter is
  // (3,000,000 + 890,000) / 4 = 972,500, written as 972,000; 950,000 is only 50,000 short and
  // signs; 870,000 is under the 880,000 lower limit and ends the talks. A short bonus is answered
  // with a tenth of the offer, 89,000 for 890,000.
  for (const Case& c : cases) {
    SetUp();
    AfterCounter(1);
    EXPECT_EQ(Offer(c.salary, c.years, c.bonus), c.result) << c.name;
    EXPECT_EQ(s.offer, c.answer_salary) << c.name;
    EXPECT_EQ(s.offered_years, c.answer_years) << c.name;
    EXPECT_EQ(s.bonus, c.answer_bonus) << c.name;
    // Every counter figure is a whole number of thousands, as the record stores salaries in
    // thousands.
    EXPECT_EQ(s.offer % 1000, 0u) << c.name;
  }
}

TEST_F(PlayerRoundTest, AcceptingACounterBelowTheLowerLimitAsksTheLimit) {
  SetIq(71);
  // 86 % without a bonus: countered at 860,000 with a bonus of 86,000.
  ASSERT_EQ(Offer(860000, 3, 0), OfferResult::kCounterOffer);
  // ACCEPT: 860,000 is below the lower limit of 880,000.
  EXPECT_EQ(Round(), OfferResult::kCounterOffer);
  // The accepted 860,000 is raised to the 880,000 lower limit; the bonus of 86,000 stays.
  EXPECT_EQ(s.offer, 880000u);
  EXPECT_EQ(s.bonus, 86000u);
  EXPECT_EQ(Round(), OfferResult::kSigned);
  EXPECT_EQ(s.offer, 880000u);
  // The offer and the two accepts make three rounds.
  EXPECT_EQ(s.round, 3);
}

TEST_F(PlayerRoundTest, TheSeventhRoundIsFinal) {
  struct Case {
    const char* name;
    uint32_t salary;
    int years;
    uint32_t bonus;
    OfferResult result;
  };
  const Case cases[] = {
      {"the counter's terms", 1000000, 3, 100000, OfferResult::kSigned},
      {"more of everything", 1100000, 3, 150000, OfferResult::kSigned},
      {"less salary", 990000, 3, 100000, OfferResult::kTalksOver},
      {"other years", 1000000, 2, 100000, OfferResult::kTalksOver},
      {"less bonus", 1000000, 3, 90000, OfferResult::kTalksOver},
  };
  for (const Case& c : cases) {
    SetUp();
    // Round 6 was the last counter, so this offer is the seventh round: only terms at least as
    // good as the counter's in salary and bonus, with the same years, sign; anything else ends the
    // talks and resets the round to 0.
    AfterCounter(6);
    EXPECT_EQ(Offer(c.salary, c.years, c.bonus), c.result) << c.name;
    EXPECT_EQ(s.round, c.result == OfferResult::kSigned ? 7 : 0) << c.name;
  }
}

TEST_F(PlayerRoundTest, AfterTheTalksEndedARoundNeverSigns) {
  AfterCounter(2);
  // The offer matches the counter in every figure, so only this result decides the outcome.
  s.result = OfferResult::kTalksOver;  // END TALKS on the sheet
  EXPECT_EQ(Offer(1000000, 3, 100000), OfferResult::kTalksOver);
  EXPECT_EQ(s.bonus, 0u);
  EXPECT_EQ(s.round, 0);
  // Slot 1 stays empty: nobody joined the roster.
  EXPECT_EQ(s.club.players[1].pos, kEmptySlot);
}

TEST_F(PlayerRoundTest, ASignedFreeAgentTakesTheFirstFreeSlot) {
  SetIq(71);
  s.club.players[1] = MakePlayer(kGroup * 10 + 1, 50, 81);  // wears his drawn number
  // Slots 0 and 1 are taken, so the signed player lands in slot 2.
  ASSERT_EQ(Offer(1130000, 3, 55500), OfferResult::kSigned);
  const PlayerRecord& p = s.club.players[2];
  EXPECT_EQ(p.name.Str(), "TALKER");
  EXPECT_EQ(p.salary, 1130);
  EXPECT_EQ(p.bonus, 55) << "thousands, cut toward zero";
  EXPECT_EQ(p.contract_years, 3);
  EXPECT_EQ(p.contract_counted, 1);
  EXPECT_EQ(p.status, 0u);
  // The two roster players were made with 12 and 81, the agent also with 81, so the signing must
  // give him a number no one on the roster wears.
  EXPECT_NE(p.num, 12);
  EXPECT_NE(p.num, 81);
  EXPECT_EQ(s.signed_bonus, 55500u) << "paid when the signing is completed";
  // Signing clears the last counter-offer.
  EXPECT_EQ(s.last_counter_offer, 0u);
  EXPECT_NE(Agent().num, kFreePoolSlot) << "the pool entry is taken by the completion";
}

TEST_F(PlayerRoundTest, CountersAndRefusalsCostPatience) {
  ASSERT_EQ(Offer(800000, 3, 0), OfferResult::kCounterOffer);
  EXPECT_EQ(Agent().personal[2], 51);
  EXPECT_EQ(Agent().personal[1], 49);
  Agent().personal[2] = 100;
  Agent().personal[1] = 0;
  ASSERT_EQ(Offer(100000, 3, 0), OfferResult::kTalksOver);
  EXPECT_EQ(Agent().personal[2], 100);
  EXPECT_EQ(Agent().personal[1], 0);
}

TEST_F(PlayerRoundTest, FiguresNeverPassWhatARecordHolds) {
  // A demand of 60,000,000 counters at its upper limit, 67,200,000, which
  // thousands in 16 bits cannot hold.
  Agent().salary = 60000;
  // The upper limit of a 60,000,000 demand is 67,200,000; the counter is cut to 65,535,000, the
  // largest salary of 65535 thousands a 16-bit field holds.
  ASSERT_EQ(Offer(40000000, 3, 1000000), OfferResult::kCounterOffer);
  EXPECT_EQ(s.offer, 65535000u);
  // Accepting the capped counter signs, and the record stores the cap.
  s.opening_demand = 60000000;
  ASSERT_EQ(Round(), OfferResult::kSigned);
  EXPECT_EQ(s.club.players[1].salary, 65535);
}

TEST_F(PlayerRoundTest, APositionNamingNobodyChangesNothing) {
  // Each of these positions names no listed free agent, so the round fails with an error and the
  // round count stays 0.
  for (int position : {1, -1, kFreeAgentTableRoom}) {
    s.pending = position;
    s.offer = 900000;
    s.offered_years = 3;
    std::string error;
    EXPECT_FALSE(screen.NegotiatePlayerRound(&error)) << position;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(s.round, 0);
  }
}

// The room's requests over a created league: the bonus leaves the cash
// with the completed signing, not with the round.
class SigningBonusTest : public CreatedLeagueTest {};

TEST_F(SigningBonusTest, TheBonusIsPaidWhenTheSigningIsCompleted) {
  ContractNegotiationScreen screen;
  NegotiationState& s = screen.state;
  std::string error;
  // The candidate lists of modes 0 to 4 are loaded before any request, so s.free_agent_pool and
  // s.free_agents hold the league's agents.
  for (int mode = 0; mode <= 4; ++mode) ASSERT_TRUE(screen.LoadCandidates(mode, &error)) << error;
  FrontOfficeData money;
  ASSERT_TRUE(money.LoadBudget(&error)) << error;
  // The starting cash is the reference both loop passes compare with; a zero bonus must leave it
  // unchanged.
  const int64_t cash = money.budget.cash.Get();

  for (uint32_t bonus : {0u, 150000u}) {
    s.kind = CandidateKind::kFreeAgent;
    s.free_agent_page = kGroup;
    s.result = OfferResult::kNone;
    s.round = 0;
    // Well above his demand, and no bonus asked of an offer without one.
    (*s.free_agent_pool)[s.free_agents[kGroup][0]].RatingByte(Rating::kIq) = 50;
    s.offer = 60000000;
    s.offered_years = 3;
    s.bonus = bonus;
    s.pending = 0;
    // new_talks starts the talks afresh for the round ServeRequest runs; the first pass's signing
    // does not carry over.
    s.new_talks = 1;
    screen.ServeRequest();
    ASSERT_EQ(s.result, OfferResult::kSigned);
    ASSERT_TRUE(money.LoadBudget(&error)) << error;
    EXPECT_EQ(money.budget.cash.Get(), cash) << "nothing is paid by the round";

    s.pending = 0;
    // The second request completes the signing: the bonus leaves the cash here and, when nonzero,
    // is entered once among this month's signing bonuses.
    s.sign_request = 1;
    screen.ServeRequest();
    EXPECT_EQ(s.pending, kNothingPending);
    ASSERT_TRUE(money.LoadBudget(&error)) << error;
    EXPECT_EQ(money.budget.cash.Get(), cash - bonus);
    ASSERT_TRUE(money.LoadSigningBonuses(&error)) << error;
    EXPECT_EQ(money.this_month_signing_bonuses.count(), bonus == 0 ? 0 : 1);
  }
}

}  // namespace
}  // namespace hm
