#include "season/league_setup_screen.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/application.h"
#include "framework/atomic_file.h"
#include "framework/avi_player.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/message_text.h"
#include "framework/panel.h"
#include "framework/panel_factory.h"
#include "framework/random.h"
#include "framework/sound_channel.h"
#include "framework/user_notice.h"
#include "host/host.h"
#include "league/finance_postings.h"
#include "league/free_agent_pool.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "league/player_pools.h"
#include "league/record_file.h"
#include "league/staged_file_set.h"
#include "playbook/depth_chart.h"
#include "playbook/game_playbooks.h"
#include "season/season_upkeep.h"

namespace hm {

namespace ls = league_setup;

namespace {

constexpr int kSetupVideo = 1;

// What the user is told when this program has no pages for the set-up.
constexpr const char* kNoSetupPagesMessage =
    "A new league cannot be set up in this version of the game yet. "
    "You go back to the start menu.";
constexpr const char* kNoSalaryPageMessage =
    "Your salary cannot be talked over in this version of the game yet. "
    "The season goes on with your contract as it is.";

// The set-up video's player, one for the whole run.
AVIPlayer& SetupVideoPlayer() {
  static AVIPlayer player;
  return player;
}

int Draw(const ls::SalaryRange& range) { return range.base + GameRand().Below(range.span); }

int16_t Raise(int start_rank, int current_rank) {
  const size_t row = std::min<size_t>(size_t(start_rank) / 5, 5);
  const size_t column = std::min<size_t>(size_t(current_rank) / 5, 5);
  return ls::kGMSalaryRaiseTable[row][column];
}

uint16_t ClampSalary(int64_t thousands) {
  return uint16_t(std::clamp<int64_t>(thousands, 0, 0xFFFF));
}

int32_t DownToThousands(int32_t amount) { return amount / 1000 * 1000; }

// The new league's base name, as the start menu leaves it in the .LGE path
// buffer.
std::string NewLeagueName() { return g_league.block.Path(LeaguePath::kLge); }

// The playbook of the user's new club, made anew from its coaches' four
// style bytes.
bool SetUpPlaybook(const std::array<uint8_t, 4>& styles, std::string* error) {
  if (SetupTeamPlaybook(0, styles[0], styles[1], styles[2], styles[3])) return true;
  if (error) *error = "the user's playbook could not be saved";
  return false;
}

// What the salary page says when the new league could not be made: why (a
// data folder that cannot be written is named from the game's folder, with
// the system's reason), and the two ways on.
std::string NewLeagueFailureText(const std::string& why) {
  const std::filesystem::path folder = ResolveGamePath(kLeagueFolder).lexically_normal();
  const std::string folder_error = FolderWriteError(folder);
  std::string text;
  if (!folder_error.empty()) {
    std::string shown = folder.string();
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    text = "The league cannot be created: this folder cannot be written (" + folder_error + "):\n" +
           PageReason(shown) + "\n";
  } else {
    text = PageReason(why) + "\n";
  }
  return text + "Click the sheet to try again, or END TALKS to go back to the start menu.";
}

}  // namespace

void OfferBlock::Reset() {
  command = 0;
  pending = 1;
  round = 0;
  result = ls::kNoAnswer;
  spare = {};
  figure = last_offer = ceiling = 0;
  message.clear();
  may_leave = false;
}

LeagueSetupScreen::LeagueSetupScreen() = default;
LeagueSetupScreen::~LeagueSetupScreen() = default;

void LeagueSetupScreen::Enter() {
  mode_ = uint8_t(g_league.league_setup_mode & 0xFF);
  g_league.league_setup_mode = 0;
  GameSoundOptions().return_screen_word = 0;
  team_select_.command = mode_;

  // Until this program has the set-up pages, nobody could go on from here:
  // go back rather than leave the user before a black screen.
  const PanelId first_page = mode_ == ls::kSeasonChange ? panel_id::kGMContract : panel_id::kTeamSelect;
  if (!RegisteredPanelMaker(first_page)) {
    LogWarning("league set-up: there is no page " + std::to_string(first_page) +
               " to show; the set-up is left");
    const bool season_change = mode_ == ls::kSeasonChange;
    if (host::Host* h = host::Current()) {
      h->ShowMessageBox(kWindowTitle, BoxText(season_change ? kNoSalaryPageMessage : kNoSetupPagesMessage));
    }
    SetExitCode(season_change ? ls::kExitOffice : ls::kExitStartMenu);
    return;
  }

  if (mode_ == ls::kSeasonChange) {
    season_club_ = g_league.block.header.user_club;
    std::string why;
    if (!ExchangeGMFile(3, &why)) {
      LogWarning("league set-up: " + why);
      offer_.message = PageReason(why);
    }
    state_ = ls::kSalaryTalk;
    ShowPage(panel_id::kGMContract, &offer_);
    return;
  }
  DefaultLevels();
  ShowPage(panel_id::kTeamSelect, &team_select_);
  PlayVideo(SetupVideoPlayer(), kSetupVideo);
}

ScreenId LeagueSetupScreen::Leave() {
  ApplicationBase::PaletteEffect(kPaletteBlackOut);
  ApplicationBase::DeletePanel(page_);
  page_ = nullptr;
  ApplicationBase::FreeResources();
  switch (ExitCode()) {
    case ls::kExitOffice: return screen_id::kGMOffice;
    case ls::kExitStartMenu: return screen_id::kStartMenu;
    default: return kEndProgram;
  }
}

void LeagueSetupScreen::Tick() {
  generator_.levels = team_select_.levels;
  if (ExitCode() == 0) {
    switch (state_) {
      case ls::kChoosingClub:
        if (team_select_.command == ls::kClubChosen) ChooseClub();
        break;
      case ls::kSettingLevels:
        SetLevels(team_select_.command);
        break;
      case ls::kSalaryTalk:
        TalkSalary();
        break;
      default:
        break;
    }
  }
  Screen::Tick();
}

void LeagueSetupScreen::ShowPage(PanelId id, Actor* block) {
  if (page_ != nullptr) {
    ApplicationBase::PaletteEffect(kPaletteBlackOut);
    ApplicationBase::DeletePanel(page_);
  }
  page_ = ApplicationBase::CreatePanel(id);
  if (page_ != nullptr) {
    page_->Attach(block);
    page_->Show(1);
  }
  ApplicationBase::PaletteEffect(kPaletteShow);
}

void LeagueSetupScreen::ChooseClub() {
  team_select_.command = 0;
  team_select_.flag = 0;
  // The page offers only the 30 clubs; anything else is not a choice.
  if (team_select_.selected_club >= kClubCount) return;
  chosen_club_ = team_select_.selected_club;
  g_league.block.header.user_club = chosen_club_;
  if (mode_ == ls::kCustomLeague) {
    state_ = ls::kSettingLevels;
    ShowPage(panel_id::kTeamLevels, &team_select_);
    return;
  }
  DefaultLevels();
  std::string why;
  if (!ExchangeGMFile(1, &why)) {
    LogWarning("league set-up: " + why);
    offer_.message = PageReason(why);
  }
  if (mode_ == ls::kSeasonChange) g_league.block.header.owner_name.SetStr(RandomPersonName());
  state_ = ls::kSalaryTalk;
  ShowPage(panel_id::kGMContract, &offer_);
}

void LeagueSetupScreen::SetLevels(uint16_t command) {
  switch (command) {
    case ls::kRandomLevels:
      RandomLevels();
      break;
    case ls::kDefaultLevels:
      DefaultLevels();
      break;
    case ls::kLevelsDone: {
      state_ = ls::kSalaryTalk;
      std::string why;
      if (!ExchangeGMFile(1, &why)) {
        LogWarning("league set-up: " + why);
        offer_.message = PageReason(why);
      }
      ShowPage(panel_id::kGMContract, &offer_);
      break;
    }
    default:
      return;
  }
  team_select_.command = 0;
  team_select_.flag = 0;
}

void LeagueSetupScreen::DefaultLevels() {
  team_select_.levels = kDefaultTeamLevels;
  generator_.levels = kDefaultTeamLevels;
}

void LeagueSetupScreen::RandomLevels() {
  for (size_t club = 0; club < kClubCount; ++club) {
    team_select_.levels[club] = uint8_t(GameRand().Below(5) + 1);
  }
  generator_.levels = team_select_.levels;
}

std::string LeagueSetupScreen::RandomPersonName() {
  if (!surnames_loaded_) {
    std::string why;
    surnames_loaded_ = LoadPoolSurnames(surnames_, &why);
    if (!surnames_loaded_) LogWarning("league set-up: no names can be drawn: " + why);
  }
  Bytes<30> name;
  MakeRandomPersonName(surnames_, name);
  return name.Str();
}

GMRecord& LeagueSetupScreen::UserRecord() {
  return managers_[std::min<size_t>(g_league.block.header.user_club, kClubCount - 1)];
}

bool LeagueSetupScreen::ExchangeGMFile(int mode, std::string* error) {
  LeagueHeader& header = g_league.block.header;
  const std::string path = g_league.block.Path(LeaguePath::kGmd);
  switch (mode) {
    case 1: {
      if (mode_ == ls::kSeasonChange) {
        if (!ReadLeagueFile(path, managers_, error)) return false;
      } else if (!managers_made_) {
        // A new league's managers are made in memory once and written with
        // the league; a saved league of the same name stays whole until then.
        RandomPersonName();  // loads the names
        managers_ = generator_.MakeGMFile(surnames_, chosen_club_, header.gm_name.Str());
        managers_made_ = true;
      }
      if (chosen_club_ < kClubCount) managers_[chosen_club_].name.SetStr(header.gm_name.Str());
      header.user_club = chosen_club_;
      if (mode_ == ls::kSeasonChange) {
        for (GMRecord& gm : managers_) gm.rank = uint8_t(gm.rank / 6 + 1);
      } else {
        header.owner_name.SetStr(RandomPersonName());
        for (size_t club = 0; club < kClubCount; ++club) managers_[club].rank = team_select_.levels[club];
      }
      return true;
    }
    case 2:
      if (mode_ != ls::kSeasonChange) return true;
      return WriteLeagueFile(path, managers_, error);
    case 3:
      if (!ReadLeagueFile(path, managers_, error)) return false;
      UserRecord().name.SetStr(header.gm_name.Str());
      return true;
    default:
      return false;
  }
}

// --- the salary talk -------------------------------------------------------

void LeagueSetupScreen::TalkSalary() {
  if (offer_.pending == 1) {
    if (offer_.result != ls::kAgreed) Negotiate();
    offer_.pending = 2;
  }
  const uint16_t command = offer_.command;
  if (command == ls::kContinue) {
    offer_.command = 0;
    // Only an agreement is concluded; the page asks for it only then.
    if (offer_.result == ls::kAgreed && Conclude()) SetExitCode(ls::kExitOffice);
  } else if (command == ls::kWalkAway) {
    offer_.command = 0;
    WalkAway();
  } else if (command == ls::kLeave) {
    offer_.command = 0;
    // Nothing of the league is left behind: a failed creation takes back
    // what it wrote.
    if (offer_.may_leave) SetExitCode(ls::kExitStartMenu);
  }
}

void LeagueSetupScreen::Negotiate() {
  const int year = g_league.block.header.season;
  const int32_t demand = offer_.figure;
  offer_.round = uint8_t(std::min(offer_.round + 1, 255));
  const int round = offer_.round;

  const int32_t base = round == 1 ? OwnerOffer(0, 0) : DownToThousands(offer_.last_offer);
  const int32_t up = base + int32_t(base * 0.12);
  const int32_t down = base - int32_t(base * 0.12);
  const double gap =
      demand > 0 && offer_.ceiling > 0 ? 1.0 - double(offer_.ceiling) / double(demand) : 99.0;
  const double gap_limit = year == 0 ? 0.1 : 0.08;

  int32_t answer;
  if (round == 1) {
    answer = year == 0 ? down : base;
  } else if (round == 2) {
    if (demand > 0 && demand < up && gap < gap_limit) return Agree(demand);
    answer = OwnerOffer(up, demand);
    if (answer > up) answer = down;
  } else {
    if (demand == offer_.last_offer || gap < gap_limit) return Agree(demand);
    if (demand > up) {
      answer = up;
    } else {
      answer = OwnerOffer(up, demand);
      if (answer > up) answer = down;
    }
  }
  offer_.result = ls::kCounterOffer;
  offer_.figure = DownToThousands(answer);
  offer_.last_offer = answer;
}

void LeagueSetupScreen::Agree(int32_t demand) {
  if (g_league.block.header.season > 0) RehireOtherGMs();
  offer_.result = ls::kAgreed;
  offer_.figure = demand;
  UserRecord().salary = ClampSalary(demand / 1000);
  std::string why;
  if (!ExchangeGMFile(2, &why)) {
    LogWarning("league set-up: " + why);
    offer_.message = PageReason(why);
  }
}

int32_t LeagueSetupScreen::OwnerOffer(int32_t x, int32_t y) {
  const GMRecord& user = UserRecord();
  const int year = g_league.block.header.season;
  const int16_t raise = Raise(user.start_rank, user.rank);
  if (offer_.round > 1) {
    if (year == 0) return int32_t((int64_t(y) + offer_.ceiling) / 2);
    if (raise < 1) return offer_.ceiling;
    if (y < x && offer_.round < 4) return int32_t((int64_t(y) + offer_.ceiling) / 2);
    return offer_.ceiling;
  }
  const int salary = user.salary;
  if (year > 0 && salary != 0) {
    offer_.ceiling = (salary + raise) * 1000;
    return offer_.ceiling;
  }
  // During the set-up the record's current-rank byte holds the club's level;
  // a rank read at the season's end is turned into one.
  int level = user.rank;
  if (level < 1 || level > 5) level = std::min(user.rank / 6 + 1, 5);
  offer_.ceiling = Draw(ls::kOpeningCeilings[size_t(level - 1)]) * 1000;
  return offer_.ceiling;
}

void LeagueSetupScreen::RehireOtherGMs() {
  const int user = g_league.block.header.user_club;
  for (int club = 0; club < kClubCount; ++club) {
    GMRecord& gm = managers_[size_t(club)];
    if (club != user) gm.salary = ClampSalary(int(gm.salary) + Raise(gm.start_rank, gm.rank));
  }
  for (GMRecord& gm : managers_) gm.rank = uint8_t(gm.rank / 6 + 1);

  auto hire = [&](int club) {
    GMRecord& gm = managers_[size_t(club)];
    gm.name.SetStr(RandomPersonName());
    gm.salary = uint16_t(Draw(ls::kNewGMSalaries[std::min<size_t>(gm.start_rank / 6, 4)]));
  };
  const int draws = GameRand().Below(5) + 3;
  for (int i = 0; i < draws; ++i) {
    const int club = GameRand().Below(kClubCount);
    if (club != user) hire(club);
  }
  int last = -1;
  for (int club = 0; club < kClubCount; ++club) {
    if (managers_[size_t(club)].start_rank == kClubCount - 1) last = club;
  }
  if (last >= 0 && last != user) hire(last);
}

void LeagueSetupScreen::WalkAway() {
  state_ = ls::kChoosingClub;
  if (mode_ == ls::kSeasonChange) club_changed_ = 1;
  team_select_.command = mode_;
  UserRecord().name.SetStr(RandomPersonName());
  std::string why;
  if (!ExchangeGMFile(2, &why)) LogWarning("league set-up: " + why);
  ShowPage(panel_id::kTeamSelect, &team_select_);
  offer_.Reset();
}

// --- after the agreement ---------------------------------------------------

bool LeagueSetupScreen::Conclude() {
  std::string why;
  bool done = true;
  if (mode_ != ls::kSeasonChange) {
    done = CreateNewLeague(&why);
  } else if (club_changed_ != 0) {
    done = TakeOverNewClub(&why);
  }
  if (done) {
    offer_.message.clear();
    offer_.may_leave = false;
    return true;
  }
  LogWarning("league set-up: " + why);
  if (mode_ == ls::kSeasonChange) {
    offer_.message = PageReason(why);
    return false;
  }
  offer_.message = NewLeagueFailureText(why);
  offer_.may_leave = true;
  return false;
}

bool LeagueSetupScreen::CreateNewLeague(std::string* error) {
  const std::string name = NewLeagueName();
  if (!CheckLeagueName(name, error)) return false;
  // The creation reads the general managers from the league's own .GMD. A
  // failed creation puts back what was there.
  const std::filesystem::path gmd =
      ResolveGamePath(std::string(kLeagueFolder) + name + ".GMD");
  const std::filesystem::path lge =
      ResolveGamePath(std::string(kLeagueFolder) + name + ".LGE");
  std::vector<uint8_t> old_gmd;
  const bool had_gmd = ReadWholeFile(gmd, old_gmd, nullptr, kGMFileSize, FileLinks::kRefuse);
  if (!WriteFileAtomic(gmd, RecordBytes(managers_), error)) return false;
  NewLeagueServices services;
  services.setup_playbook = SetUpPlaybook;
  if (generator_.CreateLeague(chosen_club_, name, char(mode_), RandomSeedFromClock(), services, error)) {
    return true;
  }
  std::error_code ec;
  if (had_gmd && std::filesystem::exists(lge, ec)) {
    WriteFileAtomic(gmd, old_gmd);
  } else {
    std::filesystem::remove(gmd, ec);
  }
  return false;
}

bool LeagueSetupScreen::TakeOverNewClub(std::string* error) {
  // Everything of the new club is written to the working copies as one
  // group, and only then saved under the league's name, so a failure leaves
  // the saved league as it was; the league block goes back with it.
  auto saved_block = std::make_unique<LeagueBlock>(g_league.block);
  LeagueBlock& block = g_league.block;
  const int club = chosen_club_;
  const int left = season_club_;
  managers_[size_t(club)].name.SetStr(block.header.gm_name.Str());
  block.header.user_club = uint8_t(club);
  block.header.owner_name.SetStr(RandomPersonName());

  // The club he leaves is the computer's from now on: the year change let
  // the user fill it (his expired contracts went to the pool), so it now
  // signs for its short groups as every club the computer runs did then,
  // and holds the players a game needs.
  auto teams = std::make_unique<TeamFile>();
  auto pool = std::make_unique<PlayerPoolFile>();
  const std::string tms = block.Path(LeaguePath::kTms);
  const auto left_club = [left, club](int c) { return c == left && c != club; };

  TeamRecord team;
  bool written = false;
  const bool filled = ReadLeagueFile(tms, *teams, error) && ReadFreeAgentPool(*pool, error) &&
                      SeasonUpkeep::FillShortGroups(*teams, *pool, left_club, error);
  if (filled) team = (*teams)[size_t(club)];  // the new club's, which the fill leaves alone
  if (filled &&
      staff_.Generate(team_select_.levels[size_t(club)], RandomSeedFromClock(), team, managers_, club,
                      error)) {
    // The new club's budget carries the payroll of its players as signed.
    staff_.budget.payroll = TeamPayroll(team);
    StagedFileSet staged;
    written = staged.Stage(ResolveGamePath(tms), RecordBytes(*teams), error) &&
              WriteFreeAgentPool(staged, *pool, error) &&
              staff_.StageWorkingCopies(staged, ls::kNewClubFiles, error) &&
              staged.Stage(ResolveGamePath(block.Path(LeaguePath::kLge)), RecordBytes(block), error) &&
              staged.Stage(ResolveGamePath(block.Path(LeaguePath::kGmd)), RecordBytes(managers_),
                           error) &&
              staged.Commit(error);
  }
  if (!written) {
    block = *saved_block;
    return false;
  }
  std::string refusal;
  if (!RebuildDepthChart(club, error) ||
      !SetUpPlaybook({team.offense_coach.philosophy, team.offense_coach.style,
                      team.defense_coach.philosophy, team.defense_coach.style},
                     error) ||
      !SaveLeague({}, error, &refusal)) {
    return false;
  }
  // The new season goes on in the office; the box stands over its page.
  if (!refusal.empty()) TellUser(SavedButRefusedText(refusal));
  return true;
}

}  // namespace hm
