// A round of talks with a player, and the negotiation room around it.
#include <algorithm>

#include "framework/application.h"
#include "framework/log.h"
#include "framework/panel.h"
#include "framework/panel_factory.h"
#include "framework/panel_manager.h"
#include "framework/sound_channel.h"
#include "league/jersey_numbers.h"
#include "league/league_tables.h"
#include "season/contract_negotiation_screen.h"
#include "season/player_salary.h"

namespace hm {

namespace {

// A candidate whose pro field is 0 asks half again his computed base, truncated, so a base of 201
// becomes 301.
constexpr double kRookieFactor = 1.5;
// The limits rest on the opening demand: upper adds 12 per cent, lower takes 8 per cent for an own
// player or 12 for a free agent, never below the salary floor. A demand of 500,000 gives an upper
// limit of 560,000 and lower limits of 460,000 and 440,000.
constexpr double kUpperMargin = 0.12;
constexpr double kOwnPlayerMargin = 0.08;
constexpr double kFreeAgentMargin = 0.12;
// A first offer this close to the demand, or above the upper limit, is taken.
constexpr float kTakenGap = 0.15f;
// Later offers this close to what was asked settle the talks.
constexpr float kSettledGap = 0.1f;
// From this round on the last counter-offer is final.
constexpr int kFinalRound = 7;
// A player this clever asks a bonus of an offer made without one.
constexpr int kBonusAskingIq = 70;
// personal[2], raised after each round that ends without a signing, stops at this value.
constexpr int kAttitudeCeiling = 100;

uint32_t Truncated(double value) { return static_cast<uint32_t>(value); }

// What the player asks for in the answer of a round.
struct Answer {
  NegotiationResult result = NegotiationResult::kNone;
  uint32_t salary = 0;
  int years = 0;
  uint32_t bonus = 0;
};

// A figure of the talks as the player records keep it: in thousands,
// never past their 16 bits.
uint16_t Thousands(uint32_t amount) {
  // Clamped to the largest figure, then cut to whole thousands: 1,234,567 within that limit
  // becomes 1,234.
  return static_cast<uint16_t>(std::min(amount, kLargestPlayerFigure) / 1000u);
}

// A counter-offer's salary: whole thousands a record can hold.
uint32_t CounterSalary(uint32_t amount) {
  // Rounded down to whole thousands, so 456,789 becomes 456,000.
  return std::min(amount, kLargestPlayerFigure) / 1000u * 1000u;
}

}  // namespace

// Plays one round for the candidate at s.pending. It finds his record, sets the asked figure and
// the limits, picks the answer, and stores it in the state and, on a signing, in the roster.
// Returns false only when the list position names nobody, so a refusal still returns true.
bool ContractNegotiationScreen::NegotiatePlayerRound(std::string* error) {
  NegotiationState& s = state;
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };

  // The candidate: a place of his list that names a player.
  const int position = s.pending;
  PlayerRecord* source = nullptr;
  if (s.kind == CandidateKind::kOwnPlayer) {
    if (position < 0 || position >= kRosterSlots) return fail("the list position names no unsigned player");
    // Own players are reached through a list of roster slots, so both the list position and the
    // slot it holds are bounds-checked.
    const uint8_t slot = s.unsigned_list[static_cast<size_t>(position)];
    if (slot >= kRosterSlots) return fail("the list position names no unsigned player");
    source = &s.club.players[slot];
  } else if (s.kind == CandidateKind::kFreeAgent) {
    if (s.free_agent_pool == nullptr || s.free_agent_page >= kPositionGroups || position < 0 ||
        position >= kFreeAgentTableRoom) {
      return fail("the list position names no free agent");
    }
    const uint16_t entry = s.free_agents[s.free_agent_page][static_cast<size_t>(position)];
    if (entry >= kPoolPlayers) return fail("the list position names no free agent");
    source = &(*s.free_agent_pool)[entry];
  } else {
    return fail("no player is in the talks");
  }
  s.selected_row = position;

  // Read before StartRound runs, so the check below sees the answer of the last round.
  const NegotiationResult previous = s.result;
  StartRound();
  // The round works on a copy. The stored record changes only on a signing of an own player, or
  // with the attitude change after a counter or refusal.
  PlayerRecord r = *source;

  uint32_t base = static_cast<uint32_t>(ComputePlayerSalary(r.Group(), r));
  if (r.pro == 0) base = Truncated(base * kRookieFactor);

  uint32_t asked;
  if (s.round == 1) {
    // Round 1 opens at the stored salary, which is in thousands, when the player has both a salary
    // and contract years; otherwise it opens at the computed base, so a base of 300 asks 300,000.
    // The figure is raised to the floor if lower, and this opening demand stays fixed for every
    // later round.
    asked = r.salary != 0 && r.contract_years != 0 ? r.salary.Get() * 1000u : base * 1000u;
    asked = std::max(asked, kPlayerSalaryFloor);
    s.opening_demand = asked;
  } else {
    asked = s.last_counter_offer;
  }
  const uint32_t demand = s.opening_demand;
  const uint32_t upper = demand + Truncated(demand * kUpperMargin);
  const double margin = s.kind == CandidateKind::kOwnPlayer ? kOwnPlayerMargin : kFreeAgentMargin;
  const uint32_t lower = std::max(demand - Truncated(demand * margin), kPlayerSalaryFloor);
  const uint32_t offer = s.offer;
  const int offered_years = s.offered_years;
  const uint32_t offered_bonus = s.bonus;
  const float gap = NegotiationGap(offer, asked != 0 ? asked : demand);

  // The answer starts as the user's own terms, so a signing keeps his salary, years and bonus
  // unless a branch changes them.
  Answer a{NegotiationResult::kNone, offer, offered_years, offered_bonus};
  auto sign = [&] { a.result = NegotiationResult::kSigned; };
  auto end_talks = [&] {
    a.result = NegotiationResult::kTalksOver;
    s.round = 0;
  };
  auto counter = [&](uint32_t salary) {
    a.result = NegotiationResult::kCounterOffer;
    a.salary = salary;
  };

  if (offer < kPlayerSalaryFloor || previous == NegotiationResult::kTalksOver) {
    // A round after the talks ended only ends them again.
    end_talks();
  } else if (s.round == 1) {
    // Round 1 signs an offer above the upper limit or within kTakenGap of the ask. A player whose
    // kIq rating passes 70 instead answers an offer without a bonus with the same salary and a
    // bonus demand.
    if (offer > upper || gap < kTakenGap) {
      if (offered_bonus == 0 && r.RatingByte(Rating::kIq) > kBonusAskingIq) {
        counter(offer);
        a.bonus = DemandStep(gap, offer);
      } else {
        sign();
      }
    } else {
      // Anything less is met at the upper limit, with the years and bonus the gap calls for.
      counter(upper);
      a.years = AdjustDemandForYears(gap, r);
      a.bonus = DemandStep(gap, offer);
    }
    if (a.bonus == 0 && a.result != NegotiationResult::kSigned) a.bonus = DemandStep(gap, offer);
  } else if (s.round >= kFinalRound) {
    // In the final rounds, any step back from the last counter ends the talks, as does an offer
    // under the lower limit; meeting or bettering the counter signs. A counter of 600,000 for 3
    // years with a 50,000 bonus is signed by 600,000, 3 years and 60,000.
    if (offer < s.last_counter_offer || offered_years != s.last_counter_years ||
        offered_bonus < s.counter_bonus || offer < lower) {
      end_talks();
    } else {
      sign();
    }
  } else {
    const bool same_salary = offer == s.last_counter_offer;
    const bool same_years = offered_years == s.last_counter_years;
    const bool same_bonus = offered_bonus == s.counter_bonus;
    const bool more_bonus = s.counter_bonus < offered_bonus;
    const bool settled = gap < kSettledGap;
    // With the counter's salary met, the same terms sign unless they are under the lower limit,
    // which is then asked. A bigger bonus signs whatever the years, and otherwise the changed
    // years or smaller bonus are countered.
    if (same_salary) {
      if (same_years && same_bonus) {
        if (offer < lower) {
          counter(lower);
        } else {
          sign();
        }
      } else if (more_bonus) {
        sign();
      } else {
        counter(offer);
        if (!same_years) a.years = AdjustDemandForYears(gap, r);
        if (!same_bonus) a.bonus = DemandStep(gap, offer);
      }
    } else if (same_years && same_bonus) {
      if (offer < lower) {
        end_talks();
      } else if (settled) {
        sign();
      } else {
        counter(ComputeCounterOffer(gap, asked, offer));
      }
    } else if (settled && (same_bonus || more_bonus)) {
      // Years or a bigger bonus aside, the figure is close enough; a bonus
      // bought below the lower limit still gets the limit asked.
      if (!same_bonus && !same_years && offer < lower) {
        counter(lower);
      } else {
        sign();
      }
    } else {
      counter(ComputeCounterOffer(gap, asked, offer));
      if (!same_years) a.years = AdjustDemandForYears(gap, r);
      if (!same_bonus) a.bonus = DemandStep(gap, offer);
    }
  }

  switch (a.result) {
    case NegotiationResult::kSigned: {
      PlayerRecord signed_player = r;
      signed_player.bonus = Thousands(a.bonus);
      signed_player.salary = Thousands(a.salary);
      signed_player.contract_years = static_cast<uint8_t>(a.years);
      signed_player.contract_counted = 1;
      if (s.kind == CandidateKind::kOwnPlayer) {
        *source = signed_player;
      } else {
        // A free agent takes the first roster slot whose pos is 200 or more; his pool record is
        // left as it was.
        auto* open = std::find_if(std::begin(s.club.players), std::end(s.club.players),
                                  [](const PlayerRecord& p) { return p.pos >= 200; });
        if (open == std::end(s.club.players)) {
          // The page opens these talks only with room on the roster; should
          // the roster have filled meanwhile, nobody signs.
          a = {NegotiationResult::kTalksOver, offer, offered_years, 0};
          s.round = 0;
          break;
        }
        signed_player.status = 0;
        // A random number comes first; the unique number replaces it only when it is under 100.
        signed_player.num = static_cast<uint8_t>(RandomJerseyNumber(signed_player));
        const int unique = UniqueJerseyNumber(signed_player);
        if (unique < 100) signed_player.num = static_cast<uint8_t>(unique);
        *open = signed_player;
      }
      // The state shows the signed terms, the counter memory is cleared, and the bonus is kept for
      // PostSignedBonus to book.
      s.result = NegotiationResult::kSigned;
      s.bonus = a.bonus;
      s.signed_bonus = a.bonus;
      s.offer = a.salary;
      s.last_counter_offer = 0;
      s.last_counter_years = 0;
      s.offered_years = a.years;
      return true;
    }
    case NegotiationResult::kCounterOffer:
      s.result = NegotiationResult::kCounterOffer;
      s.bonus = s.counter_bonus = a.bonus;
      // The counter is stored both as the terms shown and as the last counter the next round
      // compares against, with its salary rounded down to thousands.
      s.offer = s.last_counter_offer = CounterSalary(a.salary);
      s.offered_years = a.years;
      s.last_counter_years = static_cast<uint8_t>(a.years);
      break;
    default: break;
  }
  if (a.result == NegotiationResult::kTalksOver) {
    s.result = NegotiationResult::kTalksOver;
    s.bonus = 0;
    s.offer = offer;
    s.offered_years = offered_years;
  }
  // Every counter or refusal leaves the player a little less willing.
  r.personal[2] = static_cast<uint8_t>(std::min<int>(r.personal[2] + 1, kAttitudeCeiling));
  r.personal[1] = static_cast<uint8_t>(std::max<int>(r.personal[1] - 1, 0));
  *source = r;
  return true;
}

// Serves at most one pending request per tick and always clears it, logging a failure first. Each
// flag is reset before its call so a request runs once; a signing request completes the signing
// and, for a player, books his bonus. Kinds other than player or coach only clear the request.
void ContractNegotiationScreen::ServeRequest() {
  NegotiationState& s = state;
  if (s.pending == kNothingPending) return;
  const bool player = s.kind == CandidateKind::kOwnPlayer || s.kind == CandidateKind::kFreeAgent;
  const bool coach = s.kind == CandidateKind::kOffenseCoach || s.kind == CandidateKind::kDefenseCoach;
  std::string why;
  bool done = true;
  if (player || coach) {
    s.selected_row = s.pending;
    if (s.new_talks == 1) {
      s.new_talks = 0;
      done = player ? NegotiatePlayerRound(&why) : NegotiateCoachRound(&why);
    } else if (s.sign_request == 1) {
      s.sign_request = 0;
      done = CompleteSigning(&why);
      if (done && player) PostSignedBonus();
    } else {
      done = player ? NegotiatePlayerRound(&why) : NegotiateCoachRound(&why);
    }
  }
  if (!done) LogWarning("contract talks: " + why);
  s.pending = kNothingPending;
}

// signed_bonus is cleared before booking, so a bonus is booked at most once per signing, even when
// booking fails. The tables are reloaded from the files before the posting and the save, and the
// chain stops at its first failure.
void ContractNegotiationScreen::PostSignedBonus() {
  const uint32_t bonus = state.signed_bonus;
  state.signed_bonus = 0;
  if (bonus == 0) return;
  // The signing is saved; the bonus leaves the cash with it.
  const LeagueHeader& h = g_league.block.header;
  std::string why;
  money.ClearMonthEntries();
  money.ClearSigningBonuses();
  if (!money.LoadMonthLedgers(&why) || !money.LoadSigningBonuses(&why) ||
      !money.PostSigningBonus(h.day, h.month, static_cast<int32_t>(bonus), &why) ||
      !money.SaveMonthLedger(&why) || !money.SaveSigningBonuses(&why)) {
    LogError("the signing bonus was not booked: " + why);
  }
}

void ContractNegotiationScreen::Enter() {
  page_ = ApplicationBase::CreatePanel(panel_id::kContractNegotiation);
  if (page_ != nullptr) {
    page_->Attach(&state);
    page_->Show(1);
  }
  ApplicationBase::PaletteEffect(kPaletteShow);
  UpdateLocationMusic();
  // Each list loads on its own: a failed one is logged while the rest still load, and the pools
  // count as loaded either way, so Leave frees them.
  for (int mode = 0; mode <= 4; ++mode) {
    std::string why;
    if (!LoadCandidates(mode, &why)) LogWarning("contract talks: list " + std::to_string(mode) + ": " + why);
  }
  state.lists_loaded = 1;
}

void ContractNegotiationScreen::Tick() {
  ServeRequest();
  if (state.room_choice >= 1 && state.room_choice <= 6) {
    SetExitCode(static_cast<uint16_t>(state.room_choice + 4));
    state.room_choice = 0;
  }
  Screen::Tick();
}

ScreenId ContractNegotiationScreen::Leave() {
  if (state.lists_loaded != 0) FreeCandidatePools();
  ApplicationBase::PaletteEffect(kPaletteBlackOut);
  ApplicationBase::DeletePanel(page_);
  page_ = nullptr;
  ApplicationBase::FreeResources();
  static constexpr ScreenId kRooms[6] = {screen_id::kGMOffice,       screen_id::kCoachOffice,
                                         screen_id::kContractOffice,  screen_id::kScoutingOffice,
                                         screen_id::kFrontOffice,     screen_id::kMedicalRoom};
  const uint16_t exit = ExitCode();
  // Exit codes 5 to 10 pick a room in order; 7 is the contract office, which is reached without
  // the sound.
  if (exit < 5 || exit > 10) return Screen::Leave();
  // Back to the contract office is a step across the room: no footsteps.
  if (exit != 7) PlaySoundEffect(0);
  return kRooms[exit - 5];
}

}  // namespace hm
