// The rounds of contract talks and the demand arithmetic they share.
#include "season/contract_negotiation_screen.h"

#include <cmath>

#include "framework/log.h"
#include "playbook/game_playbooks.h"

namespace hm {

namespace {

// An offer this close to what the candidate asks (relative shortfall) is
// accepted in the first round, and below the second is accepted later.
constexpr double kFirstRoundGap = 0.1;
constexpr double kCounterGap = 0.15;

// A coach's demand by his record, in thousands, when he has no salary and
// no winning record to ask by.
constexpr int kStandardRecordFigure = 800;

uint32_t Truncated(double value) { return static_cast<uint32_t>(value); }

// trunc(gap x 10), the tenths of the gap the tables are read by.
int GapTenths(float gap) { return static_cast<int>(static_cast<double>(gap) * 10.0); }

int RecordWanted(const CoachRecord& coach) {
  int wins = coach.wins1;
  if (wins < 10) return 1;
  if (wins < 20) return 2;
  if (wins < 40) return 3;
  return 1;
}

int AgeWanted(const PlayerRecord& player) {
  if (player.age < 26) return 3;
  if (player.age < 32) return 5;
  return 1;
}

// Each counter or end of the talks costs the coach one point of patience in
// his second and third coaching values.
void LosePatience(CoachRecord& coach) {
  for (int k : {1, 2}) {
    if (coach.value[k] > 0) coach.value[k] = static_cast<int16_t>(coach.value[k] - 1);
  }
}

// k of the band tables, by the tenths of the gap and the band of the value.
int BandFactor(int tenths, int value, bool coach) {
  static constexpr int kFactors[4][4] = {
      {30, 60, 85, 100},
      {20, 55, 75, 100},
      {10, 30, 65, 90},
      {10, 30, 55, 80},
  };
  int row;
  if (tenths == 0 || tenths == 1) {
    row = 0;
  } else if (tenths >= 2 && tenths <= 4) {
    row = tenths - 1;
  } else if (coach) {
    row = 0;
  } else {
    return 0;
  }
  int band = value < 25 ? 0 : value < 50 ? 1 : value < 75 ? 2 : 3;
  return kFactors[row][band];
}

uint32_t DemandByBand(int round, float gap, int value, uint32_t amount, bool coach) {
  uint32_t base;
  if (round == 1) {
    base = amount * 1200u;
  } else if (round == 2 || round == 3) {
    base = amount * 1000u;
  } else if (round >= 4 && round <= 6) {
    base = amount * 900u;
  } else if (round == 7) {
    base = amount * 800u;
  } else {
    base = amount;
  }
  return base + static_cast<uint32_t>(value * BandFactor(GapTenths(gap), value, coach));
}

}  // namespace

float NegotiationGap(uint32_t offer, uint32_t reference) {
  double quotient = static_cast<double>(static_cast<float>(offer)) /
                    static_cast<double>(static_cast<float>(reference));
  return static_cast<float>(1.0 - quotient);
}

uint32_t CoachDemand(const CoachRecord& coach) {
  if (coach.salary != 0) return static_cast<uint32_t>(coach.salary.Get());
  int wins = coach.wins1 + coach.wins2;
  int losses = coach.losses1 + coach.losses2;
  int figure = kStandardRecordFigure;
  if (wins > 0) {
    // At most 1000; a record with at least as many losses as wins falls
    // below 1 and asks the standard figure.
    double x = (1.0 - static_cast<double>(losses) / wins) * 1000.0;
    if (x >= 1.0) figure = static_cast<int>(x);
  }
  return static_cast<uint32_t>(figure) * 1000u;
}

uint32_t LowerMargin(uint32_t demand) { return demand - Truncated(demand * 0.08); }
uint32_t UpperMargin(uint32_t demand) { return demand + Truncated(demand * 0.12); }

ContractNegotiationScreen::ContractNegotiationScreen() {
  state.unsigned_list.fill(kNoCandidate);
  state.offense_list.fill(kNoCandidate);
  state.defense_list.fill(kNoCandidate);
  for (auto& row : state.free_agents) row.fill(kNoCandidate);
  for (auto& page : state.offense_coach_pages) page.fill(kNoCandidate);
  for (auto& page : state.defense_coach_pages) page.fill(kNoCandidate);
  for (PlayerRecord& p : state.club.players) p.pos = kEmptySlot;
}

void ContractNegotiationScreen::StartRound() {
  ++state.round;
  // A counter-offer belongs to the talks it was made in: new talks, with
  // this candidate or another, are measured against his own demand.
  if (state.round == 1) {
    state.last_counter_offer = 0;
    state.last_counter_years = 0;
  }
}

uint32_t ContractNegotiationScreen::ComputeCounterOffer(float gap, uint32_t demand,
                                                        uint32_t offer) const {
  const uint32_t a = demand;
  const uint32_t b = offer;
  const uint32_t t = static_cast<uint32_t>(GapTenths(gap));
  const bool wide = GapTenths(gap) >= 2;
  switch (state.round) {
    case 1: return (t * b + a) / 3;
    case 2: return wide ? (t * b + 2 * a) / 4 : (3 * a + b) / 4;
    case 3: return wide ? (t * b + 3 * a) / 5 : (2 * a + b) / 3;
    case 4: return wide ? (t * b + 4 * a) / 6 : (3 * a + b) / 2;
    case 5: return wide ? (t * b + 5 * a) / 7 : (3 * a + b) / 3;
    case 6: return wide ? (t * b + 6 * a) / 8 : (4 * a + b) / 4;
    default: return (5 * a + b) / 3;
  }
}

uint32_t ContractNegotiationScreen::DemandStep(float gap, uint32_t amount) const {
  (void)gap;
  double f;
  switch (state.round) {
    case 1:
    case 2:
    case 4:
    case 6: f = 0.1; break;
    default: f = 0.15; break;
  }
  return Truncated(amount * f);
}

namespace {

// Shared by players and coaches: the years of the answer, moving the last
// counter-offer towards what the candidate wants.
int AdjustForYears(NegotiationState& s, int wanted_in_first_round) {
  const int wanted = s.round == 1 ? wanted_in_first_round : s.last_counter_years;
  const uint32_t h = s.round / 2u;
  if (wanted > s.offered_years) {
    s.last_counter_offer += 50000u * h;
    return s.offered_years;
  }
  if (wanted < s.offered_years) {
    s.last_counter_offer -= 15000u * h;
    return s.offered_years;
  }
  return wanted;
}

}  // namespace

int ContractNegotiationScreen::AdjustDemandForYears(float gap, const PlayerRecord& player) {
  (void)gap;
  return AdjustForYears(state, AgeWanted(player));
}

int ContractNegotiationScreen::AdjustCoachDemandForYears(float gap, const CoachRecord& coach) {
  (void)gap;
  return AdjustForYears(state, RecordWanted(coach));
}

uint32_t ContractNegotiationScreen::PlayerDemandByBand(float gap, const PlayerRecord& player,
                                                       uint32_t amount) const {
  return DemandByBand(state.round, gap, player.personal[2], amount, false);
}

uint32_t ContractNegotiationScreen::CoachDemandByBand(float gap, const CoachRecord& coach,
                                                      uint32_t amount) const {
  return DemandByBand(state.round, gap, coach.value[1], amount, true);
}

bool ContractNegotiationScreen::NegotiateCoachRound(std::string* error) {
  NegotiationState& s = state;
  const CandidateKind kind = s.kind;
  if (kind != CandidateKind::kOffenseCoach && kind != CandidateKind::kDefenseCoach) {
    if (error) *error = "no coach candidate is in the talks";
    return false;
  }
  CoachPool* pool = CoachPoolOf(kind);
  const int index = SelectedCoachIndex(kind);
  if (pool == nullptr || index < 0) {
    if (error) *error = "the selected row names no coach candidate";
    return false;
  }

  // What a failed hiring puts back.
  const uint8_t round_before = s.round;
  const uint32_t counter_before = s.last_counter_offer;
  const uint8_t counter_years_before = s.last_counter_years;
  const int32_t first_figure_before = s.first_round_figure;
  StartRound();
  CoachRecord copy = pool->coaches[index];
  const uint32_t demand = CoachDemand(copy);
  const uint32_t lower = LowerMargin(demand);
  const uint32_t upper = UpperMargin(demand);
  const uint32_t reference = s.last_counter_offer != 0 ? s.last_counter_offer : demand;
  const float gap = NegotiationGap(s.offer, reference);
  const double g = gap;

  NegotiationResult result;
  uint32_t figure = s.offer;
  int years = s.offered_years;
  if (s.offer < kLowestOffer) {
    result = NegotiationResult::kTalksOver;
    s.round = 0;
  } else if (s.round == 1) {
    if (s.offer > upper || g < kFirstRoundGap) {
      result = NegotiationResult::kSigned;
    } else {
      result = NegotiationResult::kCounterOffer;
      years = AdjustCoachDemandForYears(gap, copy);
      figure = upper;
    }
    s.first_round_figure = static_cast<int32_t>(figure);
  } else if (s.round > kLastRound || s.result == NegotiationResult::kTalksOver) {
    result = NegotiationResult::kTalksOver;
    s.round = 0;
  } else if (s.offer == s.last_counter_offer) {
    if (s.offered_years == s.last_counter_years) {
      // Taking the counter-offer as made; a figure that has sunk below the
      // margin ends the talks instead, leaving the round to the next offer.
      result = s.offer < lower ? NegotiationResult::kTalksOver : NegotiationResult::kSigned;
      years = s.last_counter_years;
    } else {
      years = AdjustCoachDemandForYears(gap, copy);
      figure = s.last_counter_offer;
      result = figure < lower ? NegotiationResult::kTalksOver : NegotiationResult::kCounterOffer;
    }
  } else if (g >= kCounterGap) {
    result = NegotiationResult::kCounterOffer;
    figure = ComputeCounterOffer(gap, demand, s.offer);
    years = s.offered_years == s.last_counter_years ? s.offered_years
                                                    : AdjustCoachDemandForYears(gap, copy);
  } else {
    result = NegotiationResult::kSigned;
  }

  if (result == NegotiationResult::kSigned) {
    copy.salary = static_cast<int32_t>(figure);
    copy.contract_years = static_cast<uint8_t>(years);
    copy.contract_counted = 0;
    copy.employed = 1;
    const int side = kind == CandidateKind::kOffenseCoach ? 0 : 1;
    if (!SignCoach(side, copy, error)) {
      s.round = round_before;
      s.last_counter_offer = counter_before;
      s.last_counter_years = counter_years_before;
      s.first_round_figure = first_figure_before;
      return false;
    }
    s.result = result;
    s.offer = figure;
    s.last_counter_offer = 0;
    s.last_counter_years = 0;
    s.offered_years = years;
    pool->coaches[index] = copy;
    // The playbook follows the new coach; should it fail to save, it is
    // made again from the club's coaches the next time it is loaded.
    if (side == 0) {
      s.offense_coach = copy;
      if (!SetupTeamPlaybook(1, copy.philosophy, copy.style, 0, 0)) {
        LogError("the playbook was not set up for the new offensive coach");
      }
      s.no_offense_coach = 0;
    } else {
      s.defense_coach = copy;
      if (!SetupTeamPlaybook(2, 0, 0, copy.philosophy, copy.style)) {
        LogError("the playbook was not set up for the new defensive coach");
      }
      s.no_defense_coach = 0;
    }
    return true;
  }

  s.result = result;
  if (result == NegotiationResult::kCounterOffer) {
    s.offer = figure;
    s.last_counter_offer = figure;
    s.last_counter_years = static_cast<uint8_t>(years);
    s.offered_years = years;
  }
  LosePatience(copy);
  pool->coaches[index] = copy;
  return true;
}

}  // namespace hm
