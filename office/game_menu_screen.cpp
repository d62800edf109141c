#include "office/game_menu_screen.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "framework/application.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/panel_factory.h"
#include "framework/sound_channel.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "league/league_write_failure.h"
#include "league/record_file.h"
#include "office/league_list.h"

namespace hm {

namespace gm = game_menu;

namespace {

template <size_t N>
void Store(std::array<char, N>& into, std::string_view text) {
  into.fill('\0');
  std::copy_n(text.begin(), std::min(text.size(), N - 1), into.begin());
}

std::string Text(const std::array<char, gm::kNameBytes>& entry) {
  return std::string(entry.data(), std::find(entry.begin(), entry.end(), '\0'));
}

// The running league's name: the base path buffer after the folder.
std::string CurrentLeagueName() {
  const std::string base = g_league.block.Path(LeaguePath::kBase);
  if (base.size() <= kLeagueFolder.size()) return {};
  return base.substr(kLeagueFolder.size(), kMaxLeagueNameLength + 1);
}

bool SameNameNoCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

void ListLeaguesCurrentFirst(GameMenuCommandBlock& block) {
  for (auto& entry : block.league_list) entry.fill('\0');
  const std::vector<std::string> names = SortedLeagueNames();
  const size_t count = std::min<size_t>(names.size(), gm::kListEntries);
  for (size_t i = 0; i < count; ++i) Store(block.league_list[i], names[i]);
  block.league_count = uint8_t(count);
  block.selected_league = 0;
  const std::string current = CurrentLeagueName();
  for (size_t i = 0; i < count && !current.empty(); ++i) {
    if (!SameNameNoCase(names[i], current)) continue;
    if (i < size_t(gm::kShownRows)) {
      block.selected_league = uint8_t(i);
    } else {
      std::swap(block.league_list[0], block.league_list[i]);
    }
    break;
  }
}

void StoreGMOptions(const GameMenuCommandBlock& block) {
  LeagueHeader& header = g_league.block.header;
  header.computer_roster = block.roster_option;
  header.computer_drafts = block.draft_option;
  header.simulate_games = block.simulate_option;
}

GameMenuScreen::GameMenuScreen() = default;
GameMenuScreen::~GameMenuScreen() = default;

void GameMenuScreen::Enter() {
  const LeagueHeader& header = g_league.block.header;
  block_.roster_option = header.computer_roster;
  block_.draft_option = header.computer_drafts;
  block_.simulate_option = header.simulate_games;
  saved_speed_ = Speed();
  SetSpeed(kClockStopped);
  StoreClock();
  ListLeaguesCurrentFirst(block_);
  if (const std::string why = LeagueWriteFailure(); !why.empty()) {
    LogWarning("game menu: the clock is stopped: " + why);
  }
  ShowWriteFailure();
  panel_ = ApplicationBase::CreatePanel(panel_id::kGameMenu);
  if (panel_ != nullptr) {
    panel_->Attach(&block_);
    panel_->Show(1);
  }
  ApplicationBase::PaletteEffect(kPaletteShow);
}

ScreenId GameMenuScreen::Leave() {
  SetSpeed(saved_speed_);
  StoreClock();
  StoreGMOptions(block_);
  ApplicationBase::PaletteEffect(kPaletteBlackOut);
  ApplicationBase::DeletePanel(panel_);
  panel_ = nullptr;
  ApplicationBase::FreeResources();
  switch (ExitCode()) {
    case gm::kExitBack: {
      // The word can hold a firing reason rather than a room (F1 pressed in
      // the pass that fired the user); only a screen of the game is gone to.
      const uint16_t room = GameSoundOptions().return_screen_word;
      return IsCatalogueScreenId(room) ? room : screen_id::kGMOffice;
    }
    case gm::kExitLoaded: return screen_id::kGMOffice;
    default: return kEndProgram;
  }
}

void GameMenuScreen::Tick() {
  if (const uint16_t command = block_.command; command != 0) {
    block_.command = 0;
    RunCommand(command);
  }
  SeasonCalendarScreen::Tick();
}

void GameMenuScreen::RunCommand(uint16_t command) {
  block_.message.clear();
  switch (command) {
    case gm::kBackToGame:
      // The user tries again: the clock runs, and the next failed write
      // stops it here once more. A season close that failed today is tried
      // again too; the menu opened and left with nothing stopped leaves it
      // for tomorrow.
      if (!LeagueWriteFailure().empty()) TrySeasonCloseAgain();
      ClearLeagueWriteFailure();
      SetExitCode(gm::kExitBack);
      break;
    case gm::kSave:
      Save();
      break;
    case gm::kShowList:
      ListLeaguesCurrentFirst(block_);
      block_.page = gm::kLeagueListPage;
      break;
    case gm::kLoadSelected:
      LoadSelected();
      break;
    case gm::kCloseList:
      block_.page = gm::kMenuPage;
      for (auto& entry : block_.league_list) entry.fill('\0');
      block_.league_count = 0;
      break;
    case gm::kLeaveOptions:
      block_.page = gm::kMenuPage;
      StoreGMOptions(block_);
      break;
    case gm::kShowOptions:
      block_.page = gm::kOptionsPage;
      StoreGMOptions(block_);
      break;
    case gm::kExitGame:
      block_.page = gm::kMenuPage;
      SetExitCode(gm::kExitEnd);
      break;
    default:
      break;
  }
  // The stopped clock's reason stays on the page until the user tries again.
  if (block_.message.empty()) ShowWriteFailure();
}

void GameMenuScreen::ShowWriteFailure() {
  const std::string why = LeagueWriteFailure();
  if (why.empty()) return;
  block_.message = "The clock is stopped: the league's files cannot be written.\n" + PageReason(why);
}

void GameMenuScreen::Save() {
  // The save keeps the speed the clock ran at before the menu stopped it.
  SetSpeed(saved_speed_);
  std::string why;
  std::string refusal;
  const bool saved = SaveLeague([this] { StoreClock(); }, &why, &refusal);
  SetSpeed(kClockStopped);
  StoreClock();
  if (!saved) {
    LogWarning("game menu: the league is not saved: " + why);
    block_.message = "The game was not saved: " + PageReason(why);
  } else if (!refusal.empty()) {
    block_.message = SavedButRefusedText(refusal);
  } else {
    block_.message = "The game is saved.";
  }
}

void GameMenuScreen::LoadSelected() {
  if (block_.league_count == 0 || block_.selected_league >= block_.league_count) return;
  const std::string name = Text(block_.league_list[block_.selected_league]);
  // The pointer file is put back as it was if the league does not load, so
  // the next start still finds the running league.
  std::vector<uint8_t> old_pointer;
  const bool had_pointer = ReadStartLeagueFile(old_pointer);
  std::string why;
  if (!WriteStartLeagueFile(name, &why) || !LoadLeague(&why)) {
    LogWarning("game menu: league " + name + " is not loaded: " + why);
    block_.message = "Could not load " + name + ": " + PageReason(why);
    std::string restore_why;
    if (had_pointer && !WriteWholeFile(kStartLeagueFile, old_pointer, &restore_why)) {
      LogWarning("game menu: the current-league pointer is not restored: " + restore_why);
    }
    return;
  }
  // The loaded league's clock, options and money lists replace the old
  // league's, so that leaving the menu stores nothing of the old league
  // into the new one's header or files.
  StartLoadedLeague();
  LoadClock();
  saved_speed_ = Speed();
  SetSpeed(kClockStopped);
  StoreClock();
  const LeagueHeader& header = g_league.block.header;
  block_.roster_option = header.computer_roster;
  block_.draft_option = header.computer_drafts;
  block_.simulate_option = header.simulate_games;
  FrontOfficeData& money = g_calendar.money;
  money.ClearMonthEntries();
  money.ClearAdvanceSales();
  money.ClearGateSales();
  money.ClearSigningBonuses();
  const bool loaded = money.LoadMonthLedgers(&why) && money.LoadAdvanceSales(&why) &&
                      money.LoadGateSales(&why) && money.LoadSigningBonuses(&why);
  if (!loaded) LogWarning("game menu: the loaded league's money lists are not read: " + why);
  SetExitCode(gm::kExitLoaded);
}

}  // namespace hm
