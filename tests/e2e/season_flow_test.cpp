// A whole season through the real application on the headless host: a
// custom league with the roster and draft options on is loaded from the
// start menu and runs from March 1 to March 1 of the next year on the
// calendar: F1 and a save in the game menu, the real draft, the cut days,
// every game day, the play-offs, the season's close, the year change and the
// set-up of the next season.
//
// The flow is about the calendar's year, so three screens that lead through
// it stand in here: the office hub (screen 7) is a bare calendar room that
// runs the clock in TURBO, without the office's page and its clicks; the
// pre-game screen (15) records seeded results for the week's games and moves
// the week on, where the real one would play every club's game of the week
// and have the user click through each box score on all 25 game days; the
// game menu's page writes its commands as the user's clicks would. The real
// rooms, the pre-game screen and a played week have flows of their own
// (office rooms, GM office, league week, game day match). The set-up of the
// next season is the real screen, its salary page a stand-in that accepts
// the owner's figure.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/atomic_file.h"
#include "framework/panel.h"
#include "framework/panel_factory.h"
#include "framework/random.h"
#include "framework/screen_factory.h"
#include "framework/sound_channel.h"
#include "host/headless/headless_host.h"
#include "league/budget_records.h"
#include "league/club_identities.h"
#include "league/finance_postings.h"
#include "league/front_office_data.h"
#include "league/league_file_set.h"
#include "league/league_generator.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "office/game_menu_screen.h"
#include "playbook/game_playbooks.h"
#include "season/draft_screen.h"
#include "season/league_setup_screen.h"
#include "season/roster_cuts.h"
#include "season/season_calendar_screen.h"
#include "season/season_registry.h"
#include "tests/e2e/flow_league.h"
#include "tests/e2e/flow_test.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
namespace cal = calendar;
namespace ls = league_setup;

constexpr const char* kSeasonLeague = "SEASON";
constexpr int kSeasonClub = 12;
constexpr uint64_t kFrameLimit = 100000;

// What the flow saw on its way.
struct SeasonRecord {
  std::vector<ScreenId> screens;  // each screen entered, in order
  int game_days = 0;
  int saves = 0;
  std::string save_message = "none";
  bool reached_next_march = false;
  TeamFile start_teams{};
  TeamFile end_teams{};
  DraftOrder start_order{};
  DraftOrder end_order{};
  bool draft_finished = false;
  int max_players = 0;
  int max_active = 0;
  CalendarEventCode last_regular_code = 0;
  // The month statements, each read as its month rolls and checked against
  // the club's cash.
  int day_seen = -1;
  int month_seen = -1;
  std::array<int32_t, 3> pay_figures{};  // the user roster's, when first seen this month
  bool pay_figures_changed = false;
  int statements = 0;
  int statements_at_the_cash = 0;
  std::vector<std::string> statement_faults;
  std::vector<int> months_repriced;
};
SeasonRecord* g_season = nullptr;

void Note(ScreenId id) { g_season->screens.push_back(id); }

// Screen 7: a bare calendar room that runs the clock in TURBO, and ends the
// program on March 1 of the next season.
class SeasonHubStandIn : public SeasonCalendarScreen {
 public:
  void Enter() override {
    Note(screen_id::kGMOffice);
    GameSoundOptions().return_screen_word = screen_id::kGMOffice;
    SetSpeed(kTurbo);
    StoreClock();
  }
  void Tick() override {
    if (SeasonYear() == 1 && Month() == cal::kMarch && DayOfMonth() == 0 && ExitCode() == 0) {
      g_season->reached_next_march = true;
      ReadLeagueFile(g_league.block.Path(LeaguePath::kTms), g_season->end_teams);
      ReadLeagueFile(g_league.block.Path(LeaguePath::kDor), g_season->end_order);
      g_season->last_regular_code = g_league.event_grid.At(cal::kDecember, 21);
      SetExitCode(99);  // no calendar request: the program ends
      return;
    }
    SeasonCalendarScreen::Tick();
    WatchTheMoney();
  }

 private:
  static std::string Fault(int month, const std::string& what) {
    return "month " + std::to_string(month) + ": " + what;
  }

  // What the statement prices from the roster as it is when it is read.
  static bool PayFigures(std::array<int32_t, 3>& figures, std::string* error) {
    TeamRecord team;
    if (!ReadTeamRecord(g_league.block.header.user_club, team, error)) return false;
    figures = {GamePlayerSalaries(team), TrainingCampCost(team), PreseasonPlayerPay(team)};
    return true;
  }

  // Each month's statement, read as the month rolls, ends at the club's cash.
  // The ledger keeps no amount for player pay and training camp: the
  // statement prices them from the roster as it is when it is read, so the
  // check is exact in the months whose roster pay did not change.
  void WatchTheMoney() {
    SeasonRecord& r = *g_season;
    // Once a day is enough: the clock runs many ticks a day.
    const int day = Month() * 32 + DayOfMonth();
    if (day == r.day_seen) return;
    r.day_seen = day;
    std::string error;
    std::array<int32_t, 3> figures{};
    if (!PayFigures(figures, &error)) {
      r.statement_faults.push_back(Fault(Month(), error));
      return;
    }
    if (r.month_seen == Month()) {
      r.pay_figures_changed |= figures != r.pay_figures;
      return;
    }
    const int closed = r.month_seen;
    const bool repriced = r.pay_figures_changed || figures != r.pay_figures;
    r.month_seen = Month();
    r.pay_figures = figures;
    r.pay_figures_changed = false;
    if (closed < 0) return;

    FrontOfficeData fo;
    BudgetRecord budget;
    if (!fo.FormatLastMonthLedger(&error) || !ReadLeagueSetRecord(kBudgetFile, budget, &error)) {
      r.statement_faults.push_back(Fault(closed, error));
      return;
    }
    ++r.statements;
    if (fo.statement_line_count == 0) {
      r.statement_faults.push_back(Fault(closed, "an empty statement"));
      return;
    }
    if (repriced) {
      r.months_repriced.push_back(closed);
      return;
    }
    const std::string& text =
        fo.statement_lines[static_cast<size_t>(fo.statement_line_count - 1)].balance;
    std::string digits;
    for (char c : text) {
      if (c != '$' && c != ',') digits += c;
    }
    // Pre-season games pay their veterans from the cash alone, without a
    // ledger entry: a game of the club posts gate or travel entries, and a
    // salary entry only in the regular season.
    int preseason_games = 0;
    for (const LedgerEntry& e : fo.last_month_entries.entries()) {
      const auto code = static_cast<LedgerCode>(e.code);
      preseason_games += code == LedgerCode::kGateSales || code == LedgerCode::kTravel;
      preseason_games -= code == LedgerCode::kPlayerSalaries;
    }
    const int64_t closing = digits.empty() ? 0 : std::stoll(digits);
    if (closing - int64_t{preseason_games} * figures[2] == budget.cash) {
      ++r.statements_at_the_cash;
    } else {
      r.statement_faults.push_back(
          Fault(closed, "the statement ends at " + text + ", the cash is " + std::to_string(budget.cash)));
    }
  }
};

// Screen 15: the week's games get seeded results and the week moves on.
class PreGameStandIn : public Screen {
 public:
  void Enter() override {
    Note(screen_id::kPreGame);
    ++g_season->game_days;
    // The clubs' rosters as a game day leaves them.
    TeamFile teams{};
    if (ReadLeagueFile(g_league.block.Path(LeaguePath::kTms), teams)) {
      for (const TeamRecord& t : teams) {
        int active = 0;
        for (const PlayerRecord& p : t.players) active += !p.IsEmpty() && !p.IsInactive();
        // The pre-season's games come before the cut days.
        if (g_league.block.header.last_event_code.Get() >= kFirstRegularSeasonCode) {
          g_season->max_players = std::max(g_season->max_players, PlayerCount(t));
          g_season->max_active = std::max(g_season->max_active, active);
        }
      }
    }
    const int week = g_league.block.header.week;
    Schedule schedule;
    std::string why;
    ASSERT_TRUE(schedule.Load(&why)) << why;
    for (int i = 0; i < schedule.GameCount(week); ++i) {
      const ScheduleGame g = schedule.Game(week, i);
      if (!g.Playable() || g.Played()) continue;
      ASSERT_TRUE(schedule.RecordResult(g.visitor, scores_.Below(40), g.home, scores_.Below(40), week, &why))
          << why;
    }
    g_league.block.header.week = uint8_t(week + 1);
    SetExitCode(1);
  }
  ScreenId Leave() override { return screen_id::kGMOffice; }

 private:
  static inline Rand15 scores_{17};
};

// Panel 2: saves once, then goes back to the game.
class GameMenuPageStandIn : public Panel {
 public:
  void Attach(Actor* client) override { block_ = static_cast<GameMenuCommandBlock*>(client); }
  void Update() override {
    if (block_ == nullptr || block_->command != 0) return;
    if (step_ == 0) {
      block_->command = game_menu::kSave;
    } else if (step_ == 1) {
      g_season->save_message = block_->message;
      ++g_season->saves;
      block_->command = game_menu::kBackToGame;
    }
    ++step_;
  }

 private:
  GameMenuCommandBlock* block_ = nullptr;
  int step_ = 0;
};

// The draft's pages: the computer drafts for the user; once the draft is
// over the user leaves.
class DraftPageStandIn : public Panel {
 public:
  void Attach(Actor* client) override { block_ = static_cast<DraftBlock*>(client); }
  void Update() override {
    if (block_ != nullptr && block_->round > kDraftRounds && block_->command == 0) {
      g_season->draft_finished = true;
      block_->command = draft::kLeave;
    }
  }

 private:
  DraftBlock* block_ = nullptr;
};

// The set-up's salary page: the owner's figure is taken.
class SalaryPageStandIn : public Panel {
 public:
  void Update() override {
    auto* screen = g_application ? dynamic_cast<LeagueSetupScreen*>(g_application->CurrentScreen()) : nullptr;
    if (screen == nullptr) return;
    OfferBlock& offer = screen->Offer();
    if (offer.result == ls::kCounterOffer && offer.pending != 1) offer.pending = 1;
    if (offer.result == ls::kAgreed && offer.command == 0) offer.command = ls::kContinue;
  }
};

class SeasonFlow : public FlowTest {
 protected:
  SeasonFlow() : FlowTest("season") {}

  void SetUp() override {
    FlowTest::SetUp();
    g_season = &record_;
    g_calendar.Reset();
    SetClubNicknameSource(ClubNicknameUpper);
    RegisterSeasonScreens();
    RegisterScreen(screen_id::kGMOffice, [] { return std::make_unique<SeasonHubStandIn>(); });
    RegisterScreen(screen_id::kPreGame, [] { return std::make_unique<PreGameStandIn>(); });
    RegisterPanel(panel_id::kGameMenu, [] { return std::unique_ptr<Panel>(new GameMenuPageStandIn); });
    for (PanelId id : {panel_id::kDraftBoard, panel_id::kDraftResults, panel_id::kDraftPick}) {
      RegisterPanel(id, [] { return std::unique_ptr<Panel>(new DraftPageStandIn); });
    }
    RegisterPanel(panel_id::kGMContract, [] { return std::unique_ptr<Panel>(new SalaryPageStandIn); });
    CreateLeague();
  }
  void TearDown() override {
    g_calendar.Reset();
    GameSoundOptions().Reset();
    SetClubNicknameSource(nullptr);
    g_season = nullptr;
    FlowTest::TearDown();
  }

  // A custom league saved under kSeasonLeague with the roster and draft options on.
  void CreateLeague() {
    std::string error;
    ASSERT_TRUE(CreateFlowLeague("S.EASON", kSeasonClub, kSeasonLeague, 91, &error)) << error;
    g_league.block.header.computer_roster = 1;
    g_league.block.header.computer_drafts = 1;
    ASSERT_TRUE(SaveLeague({}, &error)) << error;
    ASSERT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kTms), record_.start_teams, &error)) << error;
    ASSERT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kDor), record_.start_order, &error)) << error;
    g_league.Reset();
  }

  SeasonRecord record_;
};

TEST_F(SeasonFlow, AWholeSeasonRunsFromMarchToMarchOnTheCalendar) {
  Click(100, 120);  // the notice ends
  Wait(8);
  Click(100, 150);  // LOAD LEAGUE
  Wait(8);
  Click(220, 291);  // the first league
  Wait(20);
  // F1 on the hub's first day: the game menu, where the page saves and goes
  // back. (The hub and the menu page are stand-ins without pictures, so
  // there is nothing to capture.)
  Key(host::scan::kF1);
  host_.ScriptKey(kFrameLimit, host::scan::kEscape);
  EXPECT_EQ(WinMain(nullptr), 0);
  const LeagueHeader& h = g_league.block.header;
  ASSERT_TRUE(record_.reached_next_march)
      << "the season did not reach its end: year " << int(h.season) << " month " << int(h.month)
      << " day " << int(h.day) << ", " << record_.game_days << " game days, last screen "
      << (record_.screens.empty() ? 0 : record_.screens.back());
  EXPECT_EQ(record_.saves, 1);
  EXPECT_EQ(record_.save_message, "The game is saved.");
  const auto count = [&](ScreenId id) { return std::count(record_.screens.begin(), record_.screens.end(), id); };
  EXPECT_TRUE(record_.draft_finished);
  EXPECT_EQ(count(screen_id::kPreGame), record_.game_days);
  // 4 pre-season, 17 regular-season and 4 play-off game days.
  EXPECT_EQ(record_.game_days, 4 + 17 + 4);
  EXPECT_LE(record_.max_players, 53);
  EXPECT_LE(record_.max_active, kMaxActivePlayers);
  EXPECT_EQ(record_.last_regular_code, 119);  // the second season's last regular-season game
  EXPECT_EQ(record_.statements, 12);          // March to February
  EXPECT_TRUE(record_.statement_faults.empty()) << ::testing::PrintToString(record_.statement_faults);
  // Cut days, signings and expiring contracts reprice some months' pay.
  EXPECT_GE(record_.statements_at_the_cash, 8) << ::testing::PrintToString(record_.months_repriced);
  EXPECT_NE(std::memcmp(&record_.start_order, &record_.end_order, sizeof(DraftOrder)), 0);
  // A year older: every player still with his club, wherever the ranking
  // put him, is one year older.
  int compared = 0;
  for (int c = 0; c < kClubCount; ++c) {
    for (const PlayerRecord& now : record_.end_teams[size_t(c)].players) {
      if (now.IsEmpty()) continue;
      int matches = 0;
      int age = 0;
      for (const PlayerRecord& was : record_.start_teams[size_t(c)].players) {
        if (!was.IsEmpty() && was.name.Str() == now.name.Str() && was.college == now.college &&
            was.height == now.height) {
          ++matches;
          age = was.age;
        }
      }
      if (matches != 1) continue;
      EXPECT_EQ(now.age, age + 1) << now.name.Str();
      ++compared;
    }
  }
  EXPECT_GT(compared, 500);
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

}  // namespace
}  // namespace hm
