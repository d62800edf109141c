/*
 * Runs the general manager's office views and the league ranking of its managers. ComputeRankings
 * reads the managers' file, fills one entry per club, scores each with ManagerScore from the team
 * rank table, and sorts with SortRankings. Enter fills the screen's GMOfficeBlock before the base
 * Enter shows the page, so the page sees a filled block. RoomCommand then moves between the view's
 * own page (view_ 0), the rankings (view_ 1) and, on the main view only, a trophy close-up, by
 * replacing the one page in place through SwapPage.
 */
#include "frontoffice/gm_office_screens.h"

#include <memory>
#include <new>

#include "framework/application.h"
#include "framework/game_display.h"
#include "framework/log.h"
#include "framework/screen_factory.h"
#include "frontoffice/screen_family.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "season/season_upkeep.h"

namespace hm {

namespace go = gm_office;

// In week 0 the score is kClubCount minus the start rank. Later it is a base by start rank plus
// weighted wins and playoff games. For example, start rank 3 in week 5 with 2 preseason and 4
// regular wins gives 1000 + 50 + 400 = 1450. After week 11 a club that started below 16th earns
// extra for playoff games: start rank 18 with 2 playoff wins and 1 loss gives 400 + 400 + 100 +
// 100 + 25 = 1025.
uint16_t go::ManagerScore(int start_rank, int week, const TeamRankEntry& results) {
  if (week == 0) return uint16_t(kClubCount - start_rank);
  int score = start_rank <= 5 ? 1000 : start_rank <= 10 ? 800 : start_rank <= 15 ? 600 : start_rank <= 20 ? 400 : 200;
  score += 25 * results.preWins + 100 * results.regWins + 200 * results.playoffWins +
           100 * results.playoffLosses;
  if (week > 11 && start_rank > 16) score += 50 * results.playoffWins + 25 * results.playoffLosses;
  return uint16_t(score);
}

// The first kShelfSlots places hold awards and the next ones hold championships. Each loop stops
// at the first clear bit, so awards 0x05 puts only one award on the shelf.
void FillTrophyShelf(uint8_t awards, uint8_t championships, std::array<uint8_t, 12>& shelf) {
  shelf.fill(0);
  for (int bit = 0; bit < go::kShelfSlots && (awards >> bit & 1) != 0; ++bit) shelf[size_t(bit)] = go::kAward;
  for (int bit = 0; bit < go::kShelfSlots && (championships >> bit & 1) != 0; ++bit) {
    shelf[size_t(go::kShelfSlots + bit)] = go::kChampionship;
  }
}

void SortRankings(GMOfficeBlock& block) {
  // The comparison is strict, so an entry is never exchanged with itself or with an equal one.
  auto before = [&block](const GMRankingEntry& a, const GMRankingEntry& b) {
    switch (block.mode) {
      case go::kBySalary: return a.salary > b.salary;
      case go::kByScore: return a.score > b.score;
      default: return a.rank < b.rank;
    }
  };
  // Exchange sort: after pass i, place i holds the first entry of i..end that no later entry
  // precedes. Only the record names move with the entries; the other record fields stay in file
  // order.
  for (size_t i = 0; i < block.entries.size(); ++i) {
    for (size_t j = i; j < block.entries.size(); ++j) {
      if (!before(block.entries[j], block.entries[i])) continue;
      std::swap(block.entries[i], block.entries[j]);
      std::swap(block.records[i].name, block.records[j].name);
    }
  }
}

bool ComputeRankings(GMOfficeBlock& block, std::string* error) {
  // When the file cannot be read, the records are reset to defaults and scoring still runs, so the
  // table is never left half filled.
  const bool read = ReadLeagueFile(g_league.block.Path(LeaguePath::kGmd), block.records, error);
  if (!read) block.records = GMFile{};
  for (size_t i = 0; i < block.entries.size(); ++i) {
    const GMRecord& gm = block.records[i];
    // The file keeps salary in thousands, so a stored 250 becomes 250000.
    block.entries[i] = {uint32_t(i), gm.rank, uint32_t(gm.salary) * 1000u, gm.start_rank};
  }
  SeasonUpkeep upkeep;
  std::string why;
  // A scoring failure is only logged; the scores below are still taken from g_team_rank_table.
  if (!upkeep.ScoreTeamRecords(&why)) LogWarning("rankings: " + why);
  const int week = g_league.block.header.week;
  for (size_t i = 0; i < block.entries.size(); ++i) {
    // This reads records[i] by club index, so it must come before SortRankings reorders the
    // entries.
    block.entries[i].score = go::ManagerScore(block.records[i].start_rank, week, g_team_rank_table[i]);
  }
  SortRankings(block);
  // The result reports only the file read; the scoring warning above does not change it.
  return read;
}

GMOfficeViewScreen::GMOfficeViewScreen(const rooms::RoomDef& def) : OfficeRoomScreen(def) {}

void GMOfficeViewScreen::Enter() {
  // Entering always starts on the view's own page, whatever view was left.
  view_ = 0;
  const LeagueHeader& header = g_league.block.header;
  gm_block_.user_club = header.user_club;
  gm_block_.gm_name = header.gm_name.Str();
  std::string why;
  if (!ComputeRankings(gm_block_, &why)) LogWarning("office: " + why);
  if (Def().id == screen_id::kGMOffice) {
    const uint32_t trophies = header.trophies;
    // The low byte of the header's trophies holds the awards and the next byte the championships;
    // 0x0307, for example, gives three awards and two championships.
    FillTrophyShelf(uint8_t(trophies & 0xFF), uint8_t(trophies >> 8 & 0xFF), gm_block_.trophies);
  }
  // Comes last because the base Enter shows the page on gm_block_, which must already hold the
  // rankings and shelf.
  OfficeRoomScreen::Enter();
}

void GMOfficeViewScreen::SwapPage(PanelId id, uint16_t trophy_kind) {
  // The screen is blacked out before the old page goes, so the exchange is not seen.
  ApplicationBase::PaletteEffect(kPaletteBlackOut);
  if (page_ != nullptr) ApplicationBase::DeletePanel(page_);
  page_ = nullptr;
  if (id == panel_id::kTrophy) {
    // With no game display or a failed panel, page_ stays null and the palette stays blacked out.
    page_ = g_game_display != nullptr ? g_game_display->CreatePanelWithArgs(id, trophy_kind, 0, 0) : nullptr;
    if (page_ != nullptr) {
      page_->Attach(&gm_block_);
      ApplicationBase::PaletteEffect(kPaletteShow);
    }
    return;
  }
  ShowPage(id);
}

bool GMOfficeViewScreen::RoomCommand(uint16_t command) {
  GMOfficeBlock& block = gm_block_;
  // The rankings stop the clock; the speed is kept so that Back can restore it.
  if (view_ == 0 && command == go::kShowRankings) {
    block.command = 0;
    SwapPage(panel_id::kGMRankings);
    kept_speed_ = Speed();
    SetSpeed(kClockStopped);
    StoreClock();
    view_ = 1;
    block.mode = go::kByTeamRank;
    SortRankings(block);
    return true;
  }
  if (view_ == 1) {
    // The re-sort uses whatever block.mode holds now.
    if (command == go::kPreviousOrder || command == go::kNextOrder) {
      block.command = 0;
      SortRankings(block);
      return true;
    }
    if (command == go::kRankingsBack) {
      block.command = 0;
      // Back shows the room's own panel again from its RoomDef and restores the kept speed.
      SwapPage(Def().panel);
      SetSpeed(kept_speed_);
      StoreClock();
      view_ = 0;
      return true;
    }
    // In the rankings, any other command is left to the room's command tables in Tick.
    return false;
  }
  // The close-up is offered only on the main view and only from the view's own page.
  if (Def().id == screen_id::kGMOffice && command == go::kTrophyCloseUp) {
    block.command = 0;
    SwapPage(panel_id::kTrophy, block.trophy_kind);
    return true;
  }
  return false;
}

void RegisterGMOfficeScreens() {
  for (ScreenId id : {screen_id::kGMOffice, screen_id::kGMOfficeLeft}) {
    const rooms::RoomDef* def = rooms::FindRoom(id);
    // The lambda holds the RoomDef pointer into the static Rooms() table, which lives for the
    // whole program.
    RegisterScreen(id, [def] { return std::unique_ptr<Screen>(new (std::nothrow) GMOfficeViewScreen(*def)); });
  }
}

}  // namespace hm
