/*
 * Runs the newspaper screen: on entry it shows the box-scores page, starts the rustle and computes
 * the statistic tables for the current season and week. Each tick it acts on the command word the
 * pages write into the shared block. A page command only records the new state; the swap happens
 * at the start of the next Tick.
 */
#include "newspaper/newspaper_screen.h"

#include <new>

#include "framework/application.h"
#include "framework/log.h"
#include "framework/panel_factory.h"
#include "framework/screen_catalogue.h"
#include "framework/screen_factory.h"
#include "framework/sound_ids.h"
#include "league/league_tables.h"
#include "office/screen_page.h"

namespace hm {

namespace {

// Indexed by NewsPageState, so its order must follow the enum's.
constexpr PanelId kPageOfState[5] = {panel_id::kNewsBoxScores, panel_id::kNewsStandings, panel_id::kNewsLeaders,
                                     panel_id::kNewsRecordBook, panel_id::kNewsSeasonStats};

}  // namespace

// With nothrow the tables can be null; the pages then get a null table pointer through the block,
// and Enter and Tick skip the table work.
NewspaperScreen::NewspaperScreen() : tables_(new (std::nothrow) LeagueStatTables) {
  block_.tables = tables_.get();
}

NewspaperScreen::~NewspaperScreen() = default;

void NewspaperScreen::Enter() {
  page_ = ShowScreenPage(panel_id::kNewsBoxScores, &block_);
  sound_ = std::make_unique<SoundChannel>();
  sound_->PlayEffect(sound_id::kNewspaper, 0);
  const LeagueHeader& h = g_league.block.header;
  if (tables_ != nullptr) {
    std::string error;
    if (!ComputeLeagueStatTables(*tables_, h.season, h.week, &error)) LogWarning("newspaper: " + error);
  }
  block_.shown_club = h.user_club < kClubCount ? h.user_club : 0;
  // At week 0 the shown week keeps its initial 0; otherwise the box scores open on the week
  // before, e.g. week 5 stores 4.
  if (h.week > 0) block_.shown_week = uint8_t(h.week - 1);
}

void NewspaperScreen::Tick() {
  if (page_change_) {
    LeaveScreenPage(page_);
    page_ = ShowScreenPage(kPageOfState[page_state_], &block_);
    if (tables_ != nullptr) {
      // Sorted again on every turn to these pages, after the page is shown.
      if (page_state_ == kNewsStandings) SortDivisions(*tables_);
      if (page_state_ == kNewsLeaders) SortTeamRankings(*tables_);
    }
    page_change_ = false;
  }
  const uint16_t command = block_.command;
  if (command == news_command::kLeave) {
    if (sound_) sound_->PlayEffect(sound_id::kNewsDown, 0);
    block_.command = 0;
    SetExitCode(6);
  } else if (command >= news_command::kLeaders && command <= news_command::kSeasonStats) {
    // Commands run 3 leaders, 4 standings, 5 box scores, 6 record book, 7 season statistics,
    // unlike the enum's order; command 5 gives index 2, kNewsBoxScores.
    static constexpr NewsPageState kStateOfCommand[5] = {kNewsLeaders, kNewsStandings, kNewsBoxScores,
                                                         kNewsRecordBook, kNewsSeasonStats};
    page_state_ = kStateOfCommand[command - news_command::kLeaders];
    if (sound_) sound_->PlayEffect(sound_id::kNewsTurn, 0);
    block_.command = 0;
    page_change_ = true;
  }
  Screen::Tick();
}

ScreenId NewspaperScreen::Leave() {
  LeaveScreenPage(page_);
  // The put-down sound starts in the same tick: it plays out on its own
  // rather than being cut off with the channel.
  if (sound_) sound_->ReleaseEffect();
  sound_.reset();
  return screen_id::kGMOffice;
}

void RegisterNewspaperScreen() {
  RegisterScreen(screen_id::kNewspaper, [] { return std::unique_ptr<Screen>(new (std::nothrow) NewspaperScreen); });
  RegisterNewspaperPanels();
}

}  // namespace hm
