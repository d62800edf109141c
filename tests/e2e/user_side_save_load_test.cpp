// The user's side of a league, action by action, each followed by the game
// menu's save and the start menu's load: whatever the user can do to his
// league, the league he saves loads again. Every action starts from the same
// created league, so that one refused load does not hide the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/panel.h"
#include "framework/panel_factory.h"
#include "framework/random.h"
#include "league/club_identities.h"
#include "league/front_office_data.h"
#include "league/front_office_staff_data.h"
#include "league/league_file_set.h"
#include "league/league_set_check.h"
#include "league/league_generator.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/roster.h"
#include "office/stadium_panel.h"
#include "playbook/game_playbooks.h"
#include "season/contract_negotiation_screen.h"
#include "season/draft_screen.h"
#include "season/league_setup_screen.h"
#include "season/season_calendar_screen.h"
#include "season/season_registry.h"
#include "season/season_upkeep.h"
#include "season/trade_screen.h"
#include "tests/e2e/flow_test.h"
#include "tests/e2e/saved_league.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
namespace ls = league_setup;
namespace st = stadium_page;

constexpr int kSideUser = 21;
constexpr int kSidePartner = 4;
constexpr const char* kSideLeague = "SIDE";

// The set-up's pages here only keep the block the screen gives them; the
// test writes into it what the pages would.
class SetupPageStandIn : public Panel {
 public:
  void Attach(Actor* client) override { block = client; }
  Actor* block = nullptr;
};

class UserSideSaveLoad : public FlowTest {
 protected:
  UserSideSaveLoad() : FlowTest("user_side_save_load") {}

  void SetUp() override {
    FlowTest::SetUp();
    RegisterSeasonScreens();
    for (PanelId id : {panel_id::kTeamSelect, panel_id::kGMContract}) {
      RegisterPanel(id, [] { return std::unique_ptr<Panel>(new SetupPageStandIn); });
    }
    SetClubNicknameSource(ClubNicknameUpper);
    g_calendar.Reset();
    test::CreateAndSaveLeague(kSideLeague, kSideUser, "J.DOE", 606);
    if (HasFatalFailure()) return;
    start_ = std::make_unique<LeagueBlock>(g_league.block);
    kept_ = root_ / "kept";
    fs::copy(root_ / "game" / "data", kept_, fs::copy_options::recursive);
  }
  void TearDown() override {
    g_calendar.Reset();
    SetClubNicknameSource(nullptr);
    FlowTest::TearDown();
  }

  // The league as it was created and saved, working copies and all.
  void Restart() {
    fs::remove_all(root_ / "game" / "data");
    fs::copy(kept_, root_ / "game" / "data", fs::copy_options::recursive);
    g_league.block = *start_;
    g_league.league_setup_mode = 0;
    g_calendar.Reset();
    GameRand().Seed(11);
  }

  // The game menu's save, then the start menu's load of the same league.
  static void SaveAndLoad() {
    std::string error;
    std::string refusal;
    ASSERT_TRUE(SaveLeague({}, &error, &refusal)) << error;
    EXPECT_EQ(refusal, "") << "the save itself saw the load would refuse it";
    ASSERT_TRUE(WriteStartLeagueFile(kSideLeague, &error)) << error;
    EXPECT_TRUE(LoadLeague(&error)) << error;
  }

  std::unique_ptr<LeagueBlock> start_;
  fs::path kept_;
};

TeamRecord ClubRecord(int club) {
  TeamRecord team{};
  std::string error;
  EXPECT_TRUE(ReadTeamRecord(club, team, &error)) << error;
  return team;
}

void PutClubRecord(int club, const TeamRecord& team) {
  std::string error;
  ASSERT_TRUE(WriteTeamRecord(club, team, &error)) << error;
}

// The staff meeting with both coaches and the three administrators it
// meets, their two ratings at `rating` first, each answered with `choice`.
void Meeting(int rating, int choice) {
  TeamRecord team = ClubRecord(kSideUser);
  for (CoachRecord* c : {&team.offense_coach, &team.defense_coach}) {
    c->rating1 = uint8_t(rating);
    c->rating2 = uint8_t(rating);
  }
  PutClubRecord(kSideUser, team);
  AdministratorFile admins{};
  std::string error;
  ASSERT_TRUE(ReadLeagueSetRecord(kAdministratorsFile, admins, &error)) << error;
  for (StaffRecord& s : admins.posts) {
    s.rating1 = int16_t(rating);
    s.rating2 = int16_t(rating);
  }
  ASSERT_TRUE(WriteLeagueSetRecord(kAdministratorsFile, admins, &error)) << error;
  FrontOfficeStaffData staff;
  for (int coach : {0, 1}) EXPECT_EQ(staff.AdjustCoachRatings(coach, choice, &error), StaffChange::kDone) << error;
  // A smaller club keeps some posts vacant; the personnel director is
  // always there.
  for (int post : {0, 1}) EXPECT_NE(staff.AdjustAdminRatings(post, choice, &error), StaffChange::kFailed) << error;
  EXPECT_EQ(staff.AdjustAdminRatings(2, choice, &error), StaffChange::kDone) << error;
}

// The stadium page: the plan made by its buttons from the budget as it
// stands, confirmed with yes.
void OnStadiumPage(const std::vector<uint16_t>& presses) {
  FrontOfficeData data;
  std::string error;
  ASSERT_TRUE(data.LoadBudget(&error)) << error;
  st::StadiumPlan plan = st::StadiumPlan::From(data.budget);
  for (uint16_t command : presses) EXPECT_TRUE(plan.Step(command, 0));
  ASSERT_TRUE(data.ChangeBudget([&plan](BudgetRecord& b) { plan.ApplyTo(b); }, &error)) << error;
}

void SetSeats(int32_t seats) {
  FrontOfficeData data;
  std::string error;
  ASSERT_TRUE(data.ChangeBudget([seats](BudgetRecord& b) { b.seats = seats; }, &error)) << error;
}

std::vector<uint16_t> Presses(uint16_t command, int times) { return std::vector<uint16_t>(size_t(times), command); }

// The stadium from `seats` to the top: more presses than the room takes.
void ExpandFrom(int32_t seats) {
  SetSeats(seats);
  std::vector<uint16_t> presses = Presses(st::kSeatsUp, 20);
  const std::vector<uint16_t> boxes = Presses(st::kBoxesUp, 25);
  presses.insert(presses.end(), boxes.begin(), boxes.end());
  OnStadiumPage(presses);
  FrontOfficeData data;
  ASSERT_TRUE(data.LoadBudget());
  EXPECT_EQ(data.budget.seats.Get(), kMostStadiumSeats);
  EXPECT_EQ(data.budget.luxury_boxes, kMaxLuxuryBoxes);
}

// Trades of one of the user's picks, his earliest, for the partner's least
// valued player, from a partner left with `partner_players`: the partner
// keeps what a game needs.
void StripPartner(int partner_players, int trades) {
  TeamRecord partner = ClubRecord(kSidePartner);
  for (int s = kRosterSlots - 1; s >= 0 && PlayerCount(partner) > partner_players; --s) {
    partner.players[s].pos = kEmptySlot;
  }
  PutClubRecord(kSidePartner, partner);
  TradeScreen screen;
  screen.Enter();
  TradeBlock& b = screen.Block();
  b.partner_chosen = kSidePartner;
  screen.Tick();
  for (int t = 0; t < trades; ++t) {
    int worst = -1;
    for (int s = 0; s < kRosterSlots; ++s) {
      const PlayerRecord& p = b.partner_team.players[s];
      if (!p.IsEmpty() && (worst < 0 || TradeValue(p) < TradeValue(b.partner_team.players[worst]))) worst = s;
    }
    b.user_selections.fill(trade::kNoSelection);
    b.partner_selections.fill(trade::kNoSelection);
    b.user_selections[0] = trade::kPickSelection;
    b.partner_selections[0] = uint16_t(worst);
    b.proposal = 1;
    screen.Tick();
    // The page clears the answer before the next proposal.
    if (t == 0) {
      EXPECT_EQ(b.accepted, 1) << "the first trade is taken";
    }
    b.accepted = 0;
    b.refused = 0;
  }
  EXPECT_GE(PlayerCount(ClubRecord(kSidePartner)), kMinimumGamePlayers);
}

// The roster page's release, until the user keeps `keep` players.
void ReleaseDownTo(int keep) {
  Roster roster;
  std::string error;
  ASSERT_TRUE(roster.Load(&error)) << error;
  while (roster.CountPlayers() > keep) {
    int slot = 0;
    while (roster.club.players[slot].IsEmpty()) ++slot;
    ASSERT_NE(roster.Release(slot, &error), PoolRelease::kFailed) << error;
  }
}

// The contract room: the first free agent of each of three groups signed
// well above his demand, with a bonus.
void SignFreeAgents() {
  ContractNegotiationScreen screen;
  NegotiationState& s = screen.state;
  std::string error;
  for (int mode = 0; mode <= 4; ++mode) ASSERT_TRUE(screen.LoadCandidates(mode, &error)) << error;
  for (int group : {0, 4, 13}) {
    s.kind = CandidateKind::kFreeAgent;
    s.free_agent_page = uint8_t(group);
    s.result = NegotiationResult::kNone;
    s.round = 0;
    (*s.free_agent_pool)[s.free_agents[size_t(group)][0]].RatingByte(Rating::kIq) = 50;
    s.offer = 20000000;
    s.offered_years = 3;
    s.bonus = 150000;
    s.pending = 0;
    s.new_talks = 1;
    screen.ServeRequest();
    ASSERT_EQ(s.result, NegotiationResult::kSigned) << "group " << group;
    s.pending = 0;
    s.sign_request = 1;
    screen.ServeRequest();
  }
}

// The draft screen, the computer making the user's picks too.
void WholeDraft() {
  g_league.block.header.computer_drafts = 1;
  DraftScreen screen;
  screen.Enter();
  for (int ticks = 0; ticks < 20000 && screen.ExitCode() == 0; ++ticks) screen.Tick();
  EXPECT_NE(screen.ExitCode(), 0) << "the draft ended";
  screen.Leave();
}

// The change of year with most of the user's contracts run out, then the
// set-up of the new season, where the user walks away to the partner club.
void ChangeClubAtTheYearChange() {
  TeamRecord team = ClubRecord(kSideUser);
  int kept = 0;
  for (PlayerRecord& p : team.players) {
    if (p.IsEmpty()) continue;
    // Contracts that run out on the expiry day, but for 30 players.
    if (++kept > 30) p.contract_counted = p.contract_years;
  }
  PutClubRecord(kSideUser, team);
  SeasonUpkeep upkeep;
  std::string error;
  ASSERT_TRUE(upkeep.AdvanceContractYears(&error)) << error;
  ASSERT_TRUE(upkeep.NewYearFiles(&error)) << error;

  g_league.league_setup_mode = ls::kSeasonChange;
  LeagueSetupScreen screen;
  screen.Enter();
  screen.Tick();
  screen.Offer().command = ls::kWalkAway;
  screen.Tick();
  ASSERT_EQ(screen.State(), ls::kChoosingClub);
  screen.TeamSelect().selected_club = kSidePartner;
  screen.TeamSelect().command = ls::kClubChosen;
  screen.Tick();
  for (int tick = 0; tick < 50 && screen.ExitCode() == 0; ++tick) {
    screen.Tick();
    OfferBlock& offer = screen.Offer();
    if (offer.result == ls::kCounterOffer && offer.pending != 1) offer.pending = 1;
    if (offer.result == ls::kAgreed && offer.command == 0) offer.command = ls::kContinue;
  }
  ASSERT_EQ(screen.ExitCode(), ls::kExitOffice) << screen.Offer().message;
  screen.Leave();
  EXPECT_EQ(g_league.block.header.user_club, kSidePartner);
  EXPECT_GE(PlayerCount(ClubRecord(kSideUser)), kMinimumGamePlayers) << "the club he left";
}

// The calendar's last day of a season year, then the step into the next.
void YearChangeFrom(int season) {
  LeagueHeader& h = g_league.block.header;
  h.season = uint8_t(season);
  {
    SeasonCalendarScreen calendar;  // the month lengths of that year
    h.month = 11;
    h.day = uint8_t(calendar.MonthLength(11) - 1);
  }
  h.events_done_date = LeagueDateStamp(h.season, h.month, h.day);
  SeasonCalendarScreen calendar;
  calendar.StepOneDay();
  EXPECT_EQ(h.month, 0);
  EXPECT_EQ(h.season, std::min(season + 1, kLastSeason));
}

TEST_F(UserSideSaveLoad, EverySavedLeagueLoadsAgain) {
  struct Action {
    const char* name;
    std::function<void()> play;
  };
  const std::vector<Action> actions = {
      {"staff meeting, ratings 1, first answer", [] { Meeting(1, 1); }},
      {"staff meeting, ratings 1, second answer", [] { Meeting(1, 2); }},
      {"staff meeting, ratings 10, first answer", [] { Meeting(10, 1); }},
      {"staff meeting, ratings 10, second answer", [] { Meeting(10, 2); }},
      {"stadium from 61,000 to the top", [] { ExpandFrom(61000); }},
      {"stadium from 84,000 to the top", [] { ExpandFrom(84000); }},
      {"stadium steps back over a short step",
       [] {
         SetSeats(84000);
         OnStadiumPage({st::kSeatsUp, st::kSeatsUp, st::kSeatsDown, st::kSeatsUp});
       }},
      {"ticket prices at the top",
       [] { OnStadiumPage(Presses(st::kFirstPriceUp, 100)); OnStadiumPage(Presses(st::kSecondPriceUp, 100)); }},
      {"ticket prices at the bottom",
       [] {
         OnStadiumPage(Presses(st::kFirstPriceDown, 100));
         OnStadiumPage(Presses(st::kSecondPriceDown, 100));
       }},
      {"trades that strip a computer club", [] { StripPartner(kMinimumGamePlayers + 1, 3); }},
      {"releases below a game's needs", [] { ReleaseDownTo(kMinimumGamePlayers - 5); }},
      {"signings", [] { SignFreeAgents(); }},
      {"the draft", [] { WholeDraft(); }},
      {"changing club at the change of year", [] { ChangeClubAtTheYearChange(); }},
      {"the season counter reaches its top", [] { YearChangeFrom(kLastSeason - 1); }},
      {"a year at the season counter's top", [] { YearChangeFrom(kLastSeason); }},
  };
  for (const Action& action : actions) {
    SCOPED_TRACE(action.name);
    Restart();
    action.play();
    SaveAndLoad();
  }
}

}  // namespace
}  // namespace hm
