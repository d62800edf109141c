// The daily event engine: one pass per frame of a calendar room.
//
// The once-a-day work of a date (money postings, the weekly ranking and
// firing test, the league's player upkeep, the computer clubs' signings,
// the contract-year step and the clearing of the season's statistics) runs
// once for each date: the league header keeps the date it last ran on, set
// the moment it has run and saved with the league. A room left for another
// screen on the same date, the contract office and back, or a save loaded
// again on that date, never books anything twice, and a league loaded on
// another date starts its date afresh.
//
// The cut-day action is the exception: it repeats on its date until it has
// ended without sending the user elsewhere (day_events_done), so a user
// sent to sign his players meets the cut again when the clock restarts.
#include <span>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/input_manager.h"
#include "framework/log.h"
#include "framework/message_text.h"
#include "framework/sound_channel.h"
#include "host/host.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "league/player_ratings.h"
#include "league/player_stats_file.h"
#include "league/record_file.h"
#include "playbook/depth_chart.h"
#include "season/contract_negotiation_screen.h"
#include "season/roster_cuts.h"
#include "season/season_calendar_screen.h"

namespace hm {

namespace cal = calendar;

namespace {

void Check(bool ok, const char* what, const std::string& why) {
  if (!ok) LogWarning(std::string("daily events: ") + what + ": " + why);
}

constexpr int kSunday = 0;

bool IsGameDay(CalendarEventCode code) {
  return code == cal::kChampionship ||
         (code >= cal::kFirstPlayoffGame && code <= cal::kLastPlayoffGame) ||
         (code >= cal::kFirstPreseasonGame && code <= kLastRegularSeasonCode);
}

// The user's club is handled like the computer's when his roster option is
// on.
bool ComputerRunsClub(int club) {
  const LeagueHeader& h = g_league.block.header;
  return club != h.user_club || h.computer_roster == 1;
}

bool StaffComplete(const TeamRecord& team) {
  return team.offense_coach.employed.Get() != 0 && team.defense_coach.employed.Get() != 0;
}

void SetReturnWord(uint16_t word) { GameSoundOptions().return_screen_word = word; }

// Zeroes a statistics file of the set; one that cannot be written is
// passed over.
void ClearStatisticsFile(LeaguePath which, size_t size) {
  const std::vector<uint8_t> zeros(size, 0);
  std::string why;
  Check(WriteWholeFile(g_league.block.Path(which), zeros, &why), "a statistics file is not cleared",
        why);
}

}  // namespace

void SeasonCalendarScreen::RunDailyEvents() {
  LeagueHeader& header = g_league.block.header;
  const uint32_t today = clock_.DateStamp();
  const bool once = header.events_done_date.Get() != today;
  if (once) {
    RunOnceADayParts();
    header.events_done_date = today;
  }

  if (header.last_event_code.Get() == cal::kChampionship) CloseSeason(today);

  const CalendarEventCode code = g_league.event_grid.At(clock_.month, clock_.day + 1);
  if (code != 0) {
    header.last_event_code = code;
    if (RunDayAction(code, once)) return;
  }

  if (ApplicationBase::KeyPressed(key::kF1)) SetExitCode(cal::kExitGameMenu);
  if (ExitCode() == 0) AdvanceClock();
}

// The close makes the next season's schedule, draft order and award, so
// the final's code stays until it has succeeded: a failure is logged and
// shown, and the close is tried again on the next date, or when the user
// goes back to the game from the stopped clock, or when the league is loaded
// again. The state of the close belongs to the league's day, not to the
// room: every room entered on the date of a failure leaves it alone, and
// however often the close is tried, the week's ranking and recovery that
// come with it are given once.
void SeasonCalendarScreen::CloseSeason(uint32_t today) {
  if (g_calendar.season_close_failed_on == today) return;
  std::string why;
  if (!g_calendar.season_close_upkeep_done) {
    g_calendar.season_close_upkeep_done = true;
    Check(upkeep_.RankTeams(&why), "the clubs are not ranked", why);
    Check(upkeep_.DecayConditions(&why), "the players' condition is not decayed", why);
  }
  if (upkeep_.FinishSeason(&why)) {
    g_league.block.header.last_event_code = 0;
    g_calendar.season_close_upkeep_done = false;
    g_calendar.season_close_failed_on = 0;
    return;
  }
  g_calendar.season_close_failed_on = today;
  Check(false, "the season is not closed", why);
  if (host::Host* h = host::Current()) {
    h->ShowMessageBox(kWindowTitle, BoxText("The season could not be closed: " + why +
                                            "\nThe next season's schedule and draft order are not made yet;"
                                            " the game tries again tomorrow."));
  }
}

void SeasonCalendarScreen::RunOnceADayParts() {
  const LeagueHeader& header = g_league.block.header;
  FrontOfficeData& money = g_calendar.money;
  const int month = clock_.month;
  const int day = clock_.day;
  const int date = day + 1;
  const bool last_day = date == clock_.MonthLength(month);
  const bool sunday = clock_.WeekdayOf(month, day) == kSunday;
  const bool ticket_season = month <= cal::kJuly;
  std::string why;

  if (month == cal::kMarch && date == 1) {
    Check(money.ResetYearlyBudgetCounter(&why), "the season tickets are not reset", why);
  }
  if (sunday && ticket_season && !last_day) {
    Check(money.PostAdvanceSales(day, month, &why), "advance sales are not posted", why);
  }
  if (date == 1) Check(money.PostSharedRevenue(day, month, &why), "shared revenue is not posted", why);
  if (date == 15 || last_day) {
    Check(money.PostPayPeriod(day, month, &why), "the pay period is not posted", why);
    if (last_day) {
      // The last Sunday's sales belong to the month that ends.
      if (sunday && ticket_season) {
        Check(money.PostAdvanceSales(day, month, &why), "advance sales are not posted", why);
      }
      Check(money.RollAdvanceSales(&why), "the advance sales are not rolled", why);
      Check(money.RollGateSales(&why), "the gate sales are not rolled", why);
      Check(money.RollSigningBonuses(&why), "the signing bonuses are not rolled", why);
      Check(money.RollMonthLedger(&why), "the month's ledger is not rolled", why);
    }
  }
  if (date % 7 == 1) {  // the 1st, 8th, 15th, 22nd and 29th
    Check(upkeep_.RankTeams(&why), "the clubs are not ranked", why);
    Check(upkeep_.DecayConditions(&why), "the players' condition is not decayed", why);
    if (money.LoadBudget(&why)) {
      if (money.budget.cash.Get() < cal::kFiringCash) {
        SetReturnWord(cal::kFiredForMoney);
        SetExitCode(cal::kExitFired);
      }
    } else {
      Check(false, "the budget is not read for the weekly test", why);
    }
  }
  if (date == 14 || date == 28) Check(upkeep_.DeclineIfDue(&why), "the veterans' decline failed", why);
  if (date == 4 && month == cal::kApril) {  // the staff's yearly raise
    Check(g_calendar.staff.RaiseAdminSalaries(&why), "the administrators' raise failed", why);
    Check(g_calendar.staff.RaiseCoachSalaries(&why), "the coaches' raise failed", why);
  }
  const bool signing_day = (month == cal::kMay && date == 23) ||
                           ((month == cal::kJune || month == cal::kJuly) && date % 10 == 3);
  if (signing_day) {
    const int user = header.user_club;
    Check(g_calendar.Contracts().SignRandomFreeAgents([user](int club) { return club != user; }, &why),
          "the computer clubs' signings failed", why);
  }
  if (date == 2 && (month == cal::kApril || month == cal::kAugust)) {
    Check(CreatePlayerStatsFile(&why), "the season's statistics file is not made", why);
  }
  if (month == cal::kJuly && (date == 25 || date == 28 || date == 31)) {
    Check(upkeep_.TrainTeams(&why), "training camp failed", why);
  }
  if (sunday && ((month == cal::kJuly && date >= 23) || month == cal::kAugust)) {
    Check(money.PostTrainingCamp(day, month, &why), "training camp is not posted", why);
  }
}

bool SeasonCalendarScreen::RunDayAction(CalendarEventCode code, bool once) {
  std::string why;
  if (code == cal::kDraftDay) {
    SetExitCode(cal::kExitDraft);
    return true;
  }
  if (code == cal::kContractsExpire) {
    if (once) Check(upkeep_.AdvanceContractYears(&why), "the contract years are not counted", why);
    return false;
  }
  if (code >= cal::kFirstCutDay && code <= cal::kThirdCutDay) {
    return g_calendar.day_events_done == 0 && RunCutDay(code);
  }
  if (!IsGameDay(code)) return false;
  if (code == kFirstRegularSeasonCode && once) {
    // A fresh season's statistics, before the first game is even prepared.
    ClearStatisticsFile(LeaguePath::kSta, kTeamStatsFileSize);
    ClearStatisticsFile(LeaguePath::kInd, kPlayerStatsFileSize);
  }
  return RunGameDay(code);
}

bool SeasonCalendarScreen::FireIfUnfit() {
  Roster& roster = g_calendar.roster;
  std::string why;
  if (!roster.Load(&why)) {
    // Nobody is fired over a file that cannot be read; the day waits.
    Check(false, "the user's roster is not read", why);
    return false;
  }
  const int players = roster.CountPlayers();
  if (!StaffComplete(roster.club)) {
    SetReturnWord(cal::kFiredForStaff);
    SetExitCode(cal::kExitFired);
    return true;
  }
  if (players < cal::kMinimumPlayers) {
    SetReturnWord(cal::kFiredForRoster);
    SetExitCode(cal::kExitFired);
    return true;
  }
  return false;
}

bool SeasonCalendarScreen::RunGameDay(CalendarEventCode code) {
  if (FireIfUnfit()) return true;
  std::string why;
  if (code >= cal::kFirstPreseasonGame) {
    Check(g_calendar.money.PostGameMoney(code - kFirstGameDayCode, clock_.day, clock_.month, &why),
          "the game's money is not posted", why);
  }
  SetExitCode(cal::kExitPreGame);
  if (code >= kFirstRegularSeasonCode) {
    // Every club the computer runs, cut in memory and written once.
    Check(ComputerRosterCuts(ComputerRunsClub, CutStage::kGameDay, &why), "a game-day cut failed",
          why);
  }
  return true;
}

bool SeasonCalendarScreen::RunCutDay(CalendarEventCode code) {
  const LeagueHeader& header = g_league.block.header;
  const CutStage stage = static_cast<CutStage>(code);
  std::string why;
  for (int club = 0; club < kClubCount; ++club) {
    if (!ComputerRunsClub(club)) continue;
    if (code == cal::kThirdCutDay) {
      Check(g_calendar.Contracts().RenewExpiredContracts(club, &why), "contracts are not renewed",
            why);
    }
    Check(ComputerRosterCut(club, stage, &why), "a club's cut failed", why);
    if (const NewRecord<TeamRecord> team = ReadNewTeamRecord(club, &why)) {
      RankPlayersByPosition(std::span(team->players));
      Check(WriteTeamRecord(club, *team, &why), "a ranked roster is not written", why);
    } else {
      Check(false, "a roster is not ranked", why);
    }
  }

  const bool computer_roster = header.computer_roster == 1;
  if (code == cal::kThirdCutDay && !computer_roster) {
    ContractNegotiationScreen& contracts = g_calendar.Contracts();
    Check(contracts.LoadCandidates(1, &why), "the user's players are not listed", why);
    if (contracts.HasUnsignedPlayers()) {
      SetReturnWord(cal::kUnsignedPlayersReturn);
      SetExitCode(cal::kExitContractOffice);
      return true;
    }
  }

  if (computer_roster) {
    Check(RebuildDepthChart(header.user_club, &why), "the user's depth chart is not rebuilt", why);
  } else {
    Roster& roster = g_calendar.roster;
    Check(roster.Load(&why), "the user's roster is not read", why);
    const int players = roster.CountPlayers();
    Check(g_calendar.money.ComputePayroll(&why), "the payroll is not computed", why);
    const int limit = CutStageLimit(stage);
    bool over = players > limit;
    if (code == cal::kThirdCutDay) {
      over = roster.CountActive() > kMaxActivePlayers ||
             g_calendar.money.budget.payroll.Get() > cal::kPayrollCeiling;
    }
    if (over) {
      SetExitCode(cal::kExitRoster);
      return true;
    }
  }
  if (code == cal::kThirdCutDay) {
    Check(CreatePlayerStatsFile(&why), "the season's statistics file is not made", why);
  }
  g_calendar.day_events_done = 1;
  return false;
}

void SeasonCalendarScreen::EndSeason() {
  LeagueHeader& header = g_league.block.header;
  std::string why;
  if (header.computer_roster == 1) {
    Check(g_calendar.Contracts().RenewExpiredContracts(header.user_club, &why),
          "the user's contracts are not renewed", why);
  } else if (FireIfUnfit()) {
    return;
  }
  g_league.league_setup_mode = 'M';
  SetExitCode(cal::kExitLeagueSetup);
}

}  // namespace hm
