#include "office/start_menu_screen.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

#include "framework/application.h"
#include "framework/avi_player.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/panel_factory.h"
#include "framework/random.h"
#include "framework/sound_channel.h"
#include "framework/sound_ids.h"
#include "host/host.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "match/match_state.h"
#include "office/league_list.h"
#include "season/season_calendar_screen.h"

namespace hm {

namespace sm = start_menu;

namespace {

constexpr uint32_t kLoopSong = 1;

// The introduction video's player, made once for the whole run.
AVIPlayer& IntroPlayer() {
  static AVIPlayer player;
  return player;
}

std::string Text(const char* bytes, size_t size) {
  return std::string(bytes, std::find(bytes, bytes + size, '\0'));
}

template <size_t N>
void Store(std::array<char, N>& into, std::string_view text) {
  into.fill('\0');
  std::copy_n(text.begin(), std::min(text.size(), N - 1), into.begin());
}

}  // namespace

StartMenuScreen::StartMenuScreen() = default;
StartMenuScreen::~StartMenuScreen() = default;

void StartMenuScreen::Enter() {
  ResetGameOptions();
  channel_ = std::make_unique<SoundChannel>();
  // The plain chance rolls start from the clock, as every run should differ.
  host::Host* h = host::Current();
  GameRand().Seed(h != nullptr ? uint32_t(h->NowMicros() & 0xFFFF) : 1u);
  block_.league_name.fill('\0');
  block_.gm_name.fill('\0');
  ClearList();
  menu_ = ApplicationBase::CreatePanel(panel_id::kStartMenu);
  if (menu_ != nullptr) menu_->Attach(&block_);
  notice_ = ApplicationBase::CreatePanel(panel_id::kLegalNotice);
  if (notice_ != nullptr) notice_->Attach(&notice_block_);
  if (menu_ != nullptr) menu_->Show(0);
  if (notice_ != nullptr) notice_->Show(1);
  notice_block_.counter = 2;
  ApplicationBase::PaletteEffect(kPaletteShow);
  PlayVideo(IntroPlayer(), 0);
  channel_->PlaySong(sound_id::kStadium, kLoopSong);
}

ScreenId StartMenuScreen::Leave() {
  if (channel_) channel_->StopSong();
  channel_.reset();
  ApplicationBase::PaletteEffect(kPaletteBlackOut);
  ApplicationBase::DeletePanel(menu_);
  ApplicationBase::DeletePanel(notice_);
  menu_ = notice_ = nullptr;
  ApplicationBase::FreeResources();
  switch (ExitCode()) {
    case sm::kExitNewLeague: return screen_id::kLeagueSetup;
    case sm::kExitLoaded: return screen_id::kGMOffice;
    case sm::kExitExhibition: return screen_id::kExhibitionSetup;
    default: return kEndProgram;
  }
}

void StartMenuScreen::Tick() {
  if (notice_ != nullptr && notice_->IsVisible()) {
    const uint16_t command = notice_block_.command;
    if (command == sm::kNoticeTick) {
      notice_block_.command = 0;
      ++notice_block_.counter;
    } else if (command == sm::kNoticeOver) {
      notice_block_.command = 0;
      notice_->Show(0);
      if (menu_ != nullptr) menu_->Show(1);
      ApplicationBase::PaletteEffect(kPaletteShow);
    }
  } else if (const uint16_t command = block_.command; command != 0) {
    block_.command = 0;
    RunCommand(command);
  }
  Screen::Tick();
}

bool StartMenuScreen::LeagueExists() const {
  const std::string name = Text(block_.league_name.data(), block_.league_name.size());
  if (name.empty()) return false;
  // A folder, a device or a pipe of the name is no league's file.
  std::error_code ec;
  return std::filesystem::is_regular_file(ResolveGamePath(std::string(kLeagueFolder) + name + ".LGE"), ec);
}

void StartMenuScreen::RunCommand(uint16_t command) {
  block_.message.clear();
  switch (command) {
    case sm::kCreateCustom:
    case sm::kCreateDefault:
      ConfirmNames();
      break;
    case sm::kNameEntry:
      block_.page = sm::kNameEntryPage;
      g_league.league_setup_mode = block_.league_mode;
      break;
    case sm::kShowList:
      block_.page = sm::kLeagueListPage;
      FillList();
      break;
    case sm::kExhibition:
      block_.page = sm::kMainPage;
      SetExitCode(sm::kExitExhibition);
      break;
    case sm::kExit:
      block_.page = sm::kMainPage;
      SetExitCode(sm::kExitEnd);
      break;
    case sm::kLoad:
      LoadSelected();
      break;
    case sm::kDelete:
      // Nothing goes before the user says yes to the league's name.
      if (!SelectedName().empty()) block_.page = sm::kDeletePage;
      break;
    case sm::kDeleteConfirmed:
      block_.page = sm::kLeagueListPage;
      DeleteSelected();
      break;
    case sm::kDeleteRefused:
      block_.page = sm::kLeagueListPage;
      break;
    case sm::kBackToMenu:
      block_.page = sm::kMainPage;
      ClearList();
      break;
    default:
      break;
  }
}

void StartMenuScreen::ConfirmNames() {
  // The name becomes part of the league's file paths: the page lets only
  // letters through, and it is checked again here, with the game's own
  // files and the saved leagues compared without case.
  const std::string name = Text(block_.league_name.data(), block_.league_name.size());
  std::string why;
  if (!CheckNewLeagueName(name, &why)) {
    LogWarning("start menu: a new league is not made: " + why);
    block_.message = "Not a league name: " + why;
    block_.page = sm::kNameEntryPage;
    return;
  }
  // What would stop the new set being written is told here, before the
  // video and the club choice, not when the set-up writes it.
  if (!CheckNewLeagueFiles(name, &why)) {
    LogWarning("start menu: a new league is not made: " + why);
    block_.message = "The league " + name + " cannot be made: " + PageReason(why);
    block_.page = sm::kNameEntryPage;
    return;
  }
  if (LeagueExists() && block_.page != sm::kOverwritePage) {
    block_.page = sm::kOverwritePage;
    return;
  }
  block_.page = sm::kMainPage;
  if (channel_) channel_->StopSong();
  LeagueBlock& league = g_league.block;
  // The set-up screen creates the league under the bare name it finds in
  // the .LGE path buffer.
  league.SetPath(LeaguePath::kBase, std::string(kLeagueFolder) + name);
  league.SetPath(LeaguePath::kLge, name);
  league.header.gm_name.SetStr(Text(block_.gm_name.data(), block_.gm_name.size()));
  g_league.league_setup_mode = block_.league_mode;
  SetExitCode(sm::kExitNewLeague);
}

std::string StartMenuScreen::SelectedName() const {
  if (block_.selected_league >= block_.league_count) return {};
  const auto& entry = block_.league_list[block_.selected_league];
  return Text(entry.data(), entry.size());
}

void StartMenuScreen::LoadSelected() {
  const std::string name = SelectedName();
  if (name.empty()) return;
  std::string why;
  if (!WriteStartLeagueFile(name, &why) || !LoadLeague(&why)) {
    LogWarning("start menu: league " + name + " is not loaded: " + why);
    block_.message = "Could not load " + name + ": " + PageReason(why);
    FillList();
    return;
  }
  StartLoadedLeague();
  SetExitCode(sm::kExitLoaded);
}

void StartMenuScreen::DeleteSelected() {
  const std::string name = SelectedName();
  if (name.empty()) return;
  std::string why;
  if (!DeleteLeague(name, &why)) {
    LogWarning("start menu: league " + name + " is not wholly deleted: " + why);
    block_.message = "Could not delete " + name + ": " + PageReason(why);
  }
  FillList();
}

void StartMenuScreen::FillList() {
  ClearList();
  const std::vector<std::string> names = SortedLeagueNames();
  const size_t count = std::min<size_t>(names.size(), sm::kListEntries);
  for (size_t i = 0; i < count; ++i) Store(block_.league_list[i], names[i]);
  block_.league_count = uint8_t(count);
  // A set whose team file is gone or is no file cannot be listed, but its
  // other files are still there: the user is told rather than left to
  // wonder where the league went.
  if (block_.message.empty()) {
    const std::vector<std::string> incomplete = IncompleteLeagues();
    for (const std::string& line : incomplete) {
      LogWarning("saved leagues: " + line);
      block_.message += (block_.message.empty() ? "" : "\n") + line;
    }
  }
}

void StartMenuScreen::ClearList() {
  for (auto& entry : block_.league_list) entry.fill('\0');
  block_.league_count = 0;
}

}  // namespace hm
