// Contract talks and signings.
//
// The general manager makes offers (dollars and contract years) to his own
// players whose contracts ran out, to free agents and to candidates for his
// two coaching posts; each offer is one round of talks in which the
// candidate signs, counters or ends the talks. The candidate lists, the
// completion of a signing, and the two contract operations the calendar and
// the season turnover run for any club (a computer club signing a random
// free agent, the renewal of expired contracts) work on the same object.
//
// As the negotiation room (screen 25) it shows its page on the block and
// runs the round the page asks for; the contract office and the calendar
// keep objects of their own and use only
// SignRandomFreeAgent, RenewExpiredContracts and LoadCandidates, none of
// which needs the application.
//
// Money is in dollars except the salaries of player records (thousands).
// Figures follow the league's arithmetic: double precision, conversions that
// truncate towards zero, and the gap between offer and asking figure held in
// single precision.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/screen.h"
#include "framework/screen_catalogue.h"
#include "league/front_office_data.h"
#include "league/front_office_staff_data.h"
#include "league/league_records.h"
#include "league/roster.h"
#include "league/staff_records.h"

namespace hm {

class Panel;

enum class CandidateKind : uint8_t {
  kNone = 0,
  kOwnPlayer = 1,
  kFreeAgent = 5,
  kOffenseCoach = 6,
  kDefenseCoach = 7,
};

enum class NegotiationResult : uint16_t {
  kNone = 0,
  kSigned = 1,
  kCounterOffer = 2,
  kTalksOver = 3,
};

// An empty place in every candidate list.
inline constexpr uint8_t kNoCandidate = 255;
inline constexpr int kFreeAgentTableRoom = 70;  // places per position group
inline constexpr int kCoachPageRoom = 30;
inline constexpr int kOffenseCoachPages = 6;  // philosophies 0-4, then every other
inline constexpr int kDefenseCoachPages = 5;  // philosophies 0-3, then every other
inline constexpr int kSideListRoom = 60;
// Only this many records of a coach pool are ever listed.
inline constexpr int kListedCoaches = 80;

// Offers below this end the talks.
inline constexpr uint32_t kLowestOffer = 100000;
// The last round of talks; the next offer ends them.
inline constexpr int kLastRound = 6;

using FreeAgentTable = std::array<std::array<uint16_t, kFreeAgentTableRoom>, kPositionGroups>;
template <int kPages>
using CoachPages = std::array<std::array<uint8_t, kCoachPageRoom>, kPages>;

// The lowest salary or offer of a player's talks: an offer below it ends
// them, and no demand or limit falls below it.
inline constexpr uint32_t kPlayerSalaryFloor = 170000;
// Player salaries and bonuses are kept in thousands in 16 bits: no figure
// of the talks may go beyond 65,535 thousands and what rounds into them.
inline constexpr uint32_t kLargestPlayerFigure = 65535999;
inline constexpr int32_t kNothingPending = 65535;

// What the rounds of talks and the signings share; it is also the command
// block the negotiation room's page works on.
struct NegotiationState : CommandBlock {
  CandidateKind kind = CandidateKind::kNone;
  uint8_t round = 0;         // offers made in the talks under way; 0 = none under way
  int32_t selected_row = 0;  // the candidate's row in the shown page or list
  uint8_t offense_coach_page = 0;
  uint8_t defense_coach_page = 0;
  uint16_t free_agent_page = 0;  // the shown position group
  // The user's offer; after a round, the figure the round reports (the
  // agreed salary, the counter-offer, or the refused offer).
  uint32_t offer = 0;
  int32_t offered_years = 0;
  uint32_t last_counter_offer = 0;  // 0 = none in these talks
  uint8_t last_counter_years = 0;
  int32_t first_round_figure = 0;
  NegotiationResult result = NegotiationResult::kNone;

  // The page's requests, served by the room's next Tick: the list position
  // of the candidate to act on, an offer (or an accepted counter) to answer,
  // a signed contract to complete, a room to walk to (1-6).
  int32_t pending = kNothingPending;
  int32_t new_talks = 0;
  int32_t sign_request = 0;
  uint16_t room_choice = 0;
  uint32_t bonus = 0;          // offered; after a round the agreed or asked bonus
  uint32_t counter_bonus = 0;  // asked with the last counter-offer
  uint32_t opening_demand = 0; // a player's demand fixed in the first round
  // The bonus of a signed player, paid when his signing is completed.
  uint32_t signed_bonus = 0;
  uint8_t lists_loaded = 0;

  // Set while the user's own players without a contract remain late in the
  // pre-season.
  uint8_t unsigned_flag = 0;
  uint8_t unsigned_flag_copy = 0;
  std::array<uint8_t, kRosterSlots> unsigned_list{};  // roster slots
  std::array<uint8_t, kSideListRoom> offense_list{};
  std::array<uint8_t, kSideListRoom> defense_list{};
  FreeAgentTable free_agents{};  // pool indices by group
  CoachPages<kOffenseCoachPages> offense_coach_pages{};
  CoachPages<kDefenseCoachPages> defense_coach_pages{};

  uint16_t roster_size = 0;
  uint8_t club_index = 0;
  TeamRecord club{};  // the user's club record as loaded for the talks
  CoachRecord offense_coach{};
  CoachRecord defense_coach{};
  uint8_t no_offense_coach = 0;
  uint8_t no_defense_coach = 0;

  // Loaded by LoadCandidates modes 0, 2 and 3; freed when the screen leaves.
  std::unique_ptr<PlayerPoolFile> free_agent_pool;
  std::unique_ptr<CoachPool> offense_coach_pool;
  std::unique_ptr<CoachPool> defense_coach_pool;
};

// What a computer club's signing of a random free agent came to.
enum class FreeAgentSigning {
  kSigned,
  kNoFreeAgent,  // the pool has nobody left: nothing changes
  kRosterFull,   // no empty slot: nobody signs, the pool stays as it was
  kNotAPlayer,   // the drawn entry holds no position: it is taken, nobody signs
  kFailed,       // a file could not be read or replaced (with a message); nothing changed
};

// A club below some group's minimum signs free agents of the group it lacks
// most, one drawn at random at a time at his asking salary, until no group
// is short that the pool can fill or the roster is full. In memory; true
// when anyone signed.
bool SignForShortGroups(TeamRecord& team, PlayerPoolFile& pool);

// Single-precision gap between an offer and the figure it answers:
// 1 - offer / reference. Negative when the offer is above the reference.
float NegotiationGap(uint32_t offer, uint32_t reference);

// A coach candidate's asking figure: his salary, or without one 1,000 times
// his record figure (1 - losses / wins over both records) x 1000, which is
// 800 for a losing record or no wins at all.
uint32_t CoachDemand(const CoachRecord& coach);
// The margins around a demand: 8 per cent below, 12 per cent above.
uint32_t LowerMargin(uint32_t demand);
uint32_t UpperMargin(uint32_t demand);

class ContractNegotiationScreen : public Screen {
 public:
  ContractNegotiationScreen();

  // Rounds of talks.

  // Counts an offer: a new round, and at the start of new talks the last
  // counter-offer and its years of earlier talks are forgotten.
  void StartRound();
  // One round with the selected coach candidate (kinds 6 and 7): the
  // candidate signs, counters or ends the talks, and after a counter or an
  // end he is one point less patient. A signing hires him into the club
  // (team record and budget) and re-targets the user's playbook. False,
  // with a message and nothing changed, when no coach candidate is
  // selected or his hiring could not be saved.
  bool NegotiateCoachRound(std::string* error = nullptr);
  // The counter-offer to `offer` against `demand` in this round.
  uint32_t ComputeCounterOffer(float gap, uint32_t demand, uint32_t offer) const;
  // The step by which the player round moves a demand in this round.
  uint32_t DemandStep(float gap, uint32_t amount) const;
  // The contract years of this round's answer; the last counter-offer moves
  // up when the candidate wants more years than offered and down when he
  // wants fewer.
  int AdjustDemandForYears(float gap, const PlayerRecord& player);
  int AdjustCoachDemandForYears(float gap, const CoachRecord& coach);
  // Asking figures by band of a player's third personal value or a coach's
  // second coaching value; no round uses them.
  uint32_t PlayerDemandByBand(float gap, const PlayerRecord& player, uint32_t amount) const;
  uint32_t CoachDemandByBand(float gap, const CoachRecord& coach, uint32_t amount) const;

  // Candidate lists and signings.

  // Mode 0 the free agents (loads the pool), 1 the user's own players (reads
  // his club's record; sets the unsigned-players flag from August 22 to
  // September 7 when a player is without a contract), 2 and 3 the
  // offensive and defensive coach candidates (loads the pool), 4 the club's
  // current coaches (from the record mode 1 read). False, with a message,
  // when a file cannot be read or the mode is unknown.
  bool LoadCandidates(int mode, std::string* error = nullptr);
  bool HasUnsignedPlayers() const { return state.unsigned_flag != 0; }
  // After a deal the round has written into the club record copy: takes the
  // signed candidate off his list and saves. False, with a message and the
  // lists as they were, when the selection names nobody or the files could
  // not be replaced.
  bool CompleteSigning(std::string* error = nullptr);
  // Replaces the club's record in the working team file and the working
  // free-agent pool as one; a failure changes neither. After a free agent's
  // signing the record is ranked again first, and the club's depth chart is
  // rebuilt after.
  bool SaveSigning(std::string* error = nullptr);
  // Hires an agreed coach (side 0 offence, 1 defence) through the staff
  // data, in place of the selected candidate's pool record.
  bool SignCoach(int side, const CoachRecord& coach, std::string* error = nullptr);
  // A number free in the club record copy; see FreeJerseyNumber.
  int UniqueJerseyNumber(const PlayerRecord& player) const;

  // A computer club signs a random free agent into its first empty slot,
  // at his asking salary for AGE / 9 years, with a jersey number nobody of
  // the club wears. A club below a group's minimum (see MostLackingGroup)
  // draws from that group's free agents when the pool has any. Team file
  // and pool are replaced as one.
  FreeAgentSigning SignRandomFreeAgent(int club, std::string* error = nullptr);
  // The same for every club `signs` picks, in index order, from one reading
  // of the team file and the pool, each replaced at most once. False, with a
  // message, when a file cannot be read or replaced; nothing changed then.
  bool SignRandomFreeAgents(const std::function<bool(int club)>& signs, std::string* error = nullptr);
  // Every player of the club without a contract gets one at his asking
  // salary for AGE / 9 years.
  bool RenewExpiredContracts(int club, std::string* error = nullptr);

  // Frees the three pool buffers (as the screen does when it leaves).
  void FreeCandidatePools();

  // The negotiation room: its page, the lists on entering, the page's
  // requests each frame, the rooms it leads to.
  void Enter() override;
  void Tick() override;
  ScreenId Leave() override;

  // One round with the player at the pending list position (kinds 1 and 5):
  // he signs, counters or ends the talks. A signed player is written into
  // the club record copy; the files and the bonus wait for CompleteSigning.
  // False, with a message and nothing changed, when the position names
  // nobody.
  bool NegotiatePlayerRound(std::string* error = nullptr);
  // Serves the page's request, as the room's Tick does.
  void ServeRequest();

  NegotiationState state;
  FrontOfficeStaffData staff;
  Roster roster;
  FrontOfficeData money;

 private:
  CoachPool* CoachPoolOf(CandidateKind kind);
  // The pool index at the shown page and selected row of a coach list, or
  // -1 when the place is empty or outside the list or the pool.
  int SelectedCoachIndex(CandidateKind kind) const;
  void BuildCoachPages(int side);
  void FillSideLists();
  void FillUnsignedList();
  void RemoveCoachFromPool(CandidateKind kind, int index);
  // Pays the bonus of a completed signing into this month's ledgers.
  void PostSignedBonus();

  Panel* page_ = nullptr;
};

}  // namespace hm
