/*
 * Runs the screen that starts each game day. On entry it decides whether the user may play and
 * which side has the ball, loads both clubs' teams in the first quarter, and has the announcer
 * speak the introduction, the half-time report or the final report. The skybox panel turns mouse
 * hovers and releases over its hot areas into state codes in the shared SkyboxBlock. Tick reads
 * and clears that state once per frame, then either sets an exit code or swaps the skybox panel
 * for the options panel. The options panel answers through the command in GameOptionsBlock, which
 * Tick also clears. Leave restores the possession saved on entry, frees the panels and stops any
 * unfinished speech before it picks the next screen.
 */
#include "match/pre_game_screen.h"

#include <string>

#include "framework/application.h"
#include "framework/display.h"
#include "framework/game_display.h"
#include "framework/input_manager.h"
#include "framework/log.h"
#include "framework/panel_factory.h"
#include "framework/random.h"
#include "framework/screen_catalogue.h"
#include "framework/screen_factory.h"
#include "framework/sound_channel.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "league/schedule.h"
#include "league/club_identities.h"
#include "league/shipped_data.h"
#include "match/game_statistics.h"
#include "match/match_state.h"
#include "match/hot_area_press.h"
#include "match/new_game.h"
#include "playbook/depth_chart.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"

namespace hm {

namespace skybox {

// The entries' order must match the area constants in the header, because HandleInput compares the
// index it gets from HotAreaPress with those constants; entry 0 spans the whole 640x480 screen.
const std::array<HotArea, kAreaCount> kHotAreas = {{
    {0, 0, 640, 480, 0, ""},
    {205, 206, 200, 46, 0, "PLAY THE GAME"},
    {469, 152, 85, 48, 0, "COMPUTER"},
    {0, 0, 640, 113, 0, ""},
    {205, 266, 200, 46, 0, "SIMULATE GAME"},
    {60, 152, 120, 48, 0, "STADIUM VIEW"},
}};

}  // namespace skybox

namespace {

// The announcer's clips the pre-game screen speaks.
constexpr SoundId kIntroOpening[2] = {305, 304};  // by the coin
constexpr SoundId kIntroFrom = 542;
constexpr SoundId kIntroAgainst = 303;
constexpr SoundId kIntroWeatherLead = 321;
// The first index is the coin (0 or 1) and the second is the weather (0-2); IntroductionClips
// clamps both before it indexes.
constexpr SoundId kWeatherClips[2][3] = {{313, 308, 308}, {312, 306, 310}};  // [coin][weather]
constexpr SoundId kHalfTimeLead = 284;
constexpr SoundId kLeadsCities = 295;
constexpr SoundId kLeadsNames = 277;
constexpr SoundId kFinalLeads[2] = {301, 299};

// Quarter values as this file tests them: 2 means half time and blocks play in DecideCanPlay, 3
// starts the half-time report, 4 and later allow the final report, and 5 and later count as
// overtime.
constexpr int kQuarterHalfTime = 2;
constexpr int kQuarterSecondHalf = 3;
constexpr int kQuarterFourth = 4;
constexpr int kOvertimeQuarter = 5;



}  // namespace

// Kept in the match state rather than on the screen, so the stage survives leaving for the match
// and coming back at half time or at the end.
uint8_t& CurrentAnnouncerStage() { return Match().state.announcerStage; }

// Any nonzero coin counts as 1, and a weather value outside 0-2 becomes 0, so kWeatherClips is
// always indexed in range; for example, coin 5 with weather 7 gives kWeatherClips[1][0]. Coin 1
// names both clubs by city and coin 0 by name, and the home stadium clip comes second.
std::vector<SoundId> IntroductionClips(int visitor, int home, int weather, int coin) {
  coin = coin != 0 ? 1 : 0;
  if (weather < 0 || weather > 2) weather = 0;
  const auto& visitorTable = coin ? kClubCityClips : kClubNameClips;
  return {kIntroOpening[coin],
          ClubClip(kClubStadiumClips, home),
          kIntroFrom,
          ClubClip(visitorTable, visitor),
          kIntroAgainst,
          ClubClip(coin ? kClubCityClips : kClubNameClips, home),
          kIntroWeatherLead,
          kWeatherClips[coin][weather],
          SoundId{0}};
}

// With quarter 2 nothing is allowed and possession stays (-1). In a league, play is refused when
// the league simulates games, or when the user has no open game and the match has not started;
// otherwise play is allowed, and before overtime the user's side gets the ball. In an exhibition,
// overtime allows play with possession kept, and cpuControl 0 or 1 allows play with that side
// given the ball. An exhibition in quarter 1 with cpuControl 2 returns {false, -1}.
CanPlayDecision DecideCanPlay(const CanPlaySituation& s) {
  CanPlayDecision d;
  if (s.quarter == kQuarterHalfTime) return d;
  if (s.league) {
    if (s.noPlayFlag || (!s.userGameOpen && !s.matchStarted)) return d;
    d.canPlay = true;
    if (s.quarter < kOvertimeQuarter) d.possession = s.userSide;
    return d;
  }
  if (s.quarter >= kOvertimeQuarter) {
    d.canPlay = true;
    return d;
  }
  if (s.cpuControl == 0 || s.cpuControl == 1) {  // HOME, VISITOR
    d.canPlay = true;
    d.possession = s.cpuControl;
  }
  return d;
}

// --- the skybox page --------------------------------------------------------

const std::vector<ArtUse>& SkyboxPanel::ArtUses() {
  namespace s = skybox;
  // Built once and returned by reference, so callers must not expect a fresh list on each call.
  static const std::vector<ArtUse> uses = {
      {&s::kPalette, "palette"},
      {&s::kPage, "picture", true, 0, 0},
      {&s::kArrow, "cursor"},
      {&s::kHand, "cursor"},
      {&s::kMatchUpFont, "font"},
  };
  return uses;
}

// The cursors and the font are loaded only when a display exists; without one, ShowCursor sets no
// image and DrawMatchUp returns early. The arrow is shown first.
SkyboxPanel::SkyboxPanel() : PicturePanel(&skybox::kPage, &skybox::kPalette) {
  areas_ = skybox::kHotAreas;
  if (g_display != nullptr) {
    arrow_ = g_display->LoadImage(&skybox::kArrow);
    hand_ = g_display->LoadImage(&skybox::kHand);
    font_ = FontOf(g_display->AcquireResource(&skybox::kMatchUpFont));
    ShowCursor(false);
    g_display->SetCursorVisible(true);
  }
}

SkyboxPanel::~SkyboxPanel() {
  // Resets the display's cursor image only if this panel loaded at least one cursor.
  if (g_display != nullptr && (arrow_ || hand_)) g_display->SetCursorImage(nullptr, 0, 0);
}

void SkyboxPanel::ShowCursor(bool hand) {
  // handShown_ is recorded even when no image could be set, so HandleInput does not call again
  // until the hover changes.
  handShown_ = hand;
  const std::unique_ptr<ResourceImage>& cursor = hand ? hand_ : arrow_;
  const Image* picture = cursor ? cursor->Get() : nullptr;
  if (g_display != nullptr && picture != nullptr) {
    g_display->SetCursorImage(picture->Pixels(), picture->Width(), picture->Height());
  }
}

// Expects the screen's SkyboxBlock; the cast is not checked.
void SkyboxPanel::Attach(Actor* client) { block_ = static_cast<SkyboxBlock*>(client); }

void SkyboxPanel::Render() {
  // The screen sets the redraw state on entry and whenever the options panel closes. Here it
  // forces a full repaint and brings back the arrow, and resetting the state to 0 makes that
  // happen only once.
  if (block_ != nullptr && block_->state == skybox::kStateRedraw) {
    block_->state = 0;
    ClearDrawn();
    ShowCursor(false);  // back from the options panel and its arrow
  }
  HandleInput();
  // Read before the base render, so the match-up text is drawn over the picture only on a frame
  // where the picture is being drawn again.
  const bool drawing = !IsDrawn();
  PicturePanel::Render();
  if (drawing) DrawMatchUp();
}

void SkyboxPanel::DrawMatchUp() {
  // Also covers the block's initial clubs of -1: an index outside 0..kClubCount-1 draws nothing.
  if (block_ == nullptr || font_ == nullptr) return;
  const int visitor = block_->clubs[0], home = block_->clubs[1];
  if (visitor < 0 || visitor >= kClubCount || home < 0 || home >= kClubCount) return;
  const auto& clubs = ShippedClubs();
  const std::string text = clubs[static_cast<size_t>(visitor)].NicknameUpper() + " AT " +
                           clubs[static_cast<size_t>(home)].NicknameUpper();
  writer_.SetFont(font_);
  writer_.SetTarget(&Target());
  writer_.DrawColorTextCentered(text, skybox::kMatchUpX, skybox::kMatchUpY, skybox::kMatchUpColour);
}

void SkyboxPanel::HandleInput() {
  // Update returns the index of the area released this frame, or kNone, and leaves the area under
  // the mouse in press_.hovered.
  const int released = press_.Update(areas_.data(), static_cast<int>(areas_.size()));
  const int hovered = press_.hovered;
  const bool canPlay = block_ != nullptr && block_->canPlay;
  // The hand shows over play, simulate and view in all cases, but over the computer and options
  // areas only when canPlay is set; hovering area 2 with canPlay 0 keeps the arrow.
  const bool hand = hovered == skybox::kPlayArea || hovered == skybox::kSimulateArea || hovered == skybox::kViewArea ||
                    (canPlay && (hovered == skybox::kComputerArea || hovered == skybox::kOptionsArea));
  if (g_display != nullptr && hand != handShown_) ShowCursor(hand);
  // The panel only writes a state here; the screen acts on it in Tick. Releases on computer or
  // options are written even without canPlay, and Tick then ignores them.
  if (released == HotAreaPress::kNone || block_ == nullptr) return;
  switch (released) {
    case skybox::kPlayArea: block_->state = skybox::kStatePlay; break;
    case skybox::kComputerArea: block_->state = skybox::kStateComputer; break;
    case skybox::kSimulateArea: block_->state = skybox::kStateLeave; break;
    case skybox::kViewArea: block_->state = skybox::kStateView; break;
    case skybox::kOptionsArea:
      block_->state = skybox::kStateOptions;
      // The arrow goes back because the options panel takes over the screen.
      ShowCursor(false);
      break;
    default: break;
  }
}

// --- the screen ---------------------------------------------------------------

PreGameScreen::PreGameScreen() = default;
PreGameScreen::~PreGameScreen() = default;

void PreGameScreen::Enter() {
  // The screen is recorded as the place to return to, so the sound options can bring the user back
  // here.
  GameSoundOptions().return_screen_word = screen_id::kPreGame;
  UpdateLocationMusic();
  skyboxPanel_ = ApplicationBase::CreatePanel(panel_id::kSkybox);
  if (skyboxPanel_ != nullptr) skyboxPanel_->Attach(&skyboxBlock);
  if (g_game_display != nullptr) {
    optionsPanel_ = g_game_display->CreatePanelWithArgs(panel_id::kGameOptions, game_options::kPreGameX,
                                                        game_options::kPreGameY, game_options::kFlagExit);
  }
  optionsBlock.radio = &radioChannel;
  if (optionsPanel_ != nullptr) {
    optionsPanel_->Attach(&optionsBlock);
    optionsPanel_->Show(0);
  }
  // Set after the options panel is created, so the first Render repaints the page and sets the
  // skybox's arrow.
  skyboxBlock.state = skybox::kStateRedraw;  // the skybox's own cursor, over the options panel's
  ApplicationBase::PaletteEffect(kPaletteShow);

  MatchState& m = Match().state;
  // The kickoff flag is set on every entry, but the quarter is reset to 1 only before the match
  // has started.
  m.kickoffPending = 1;
  if (!m.matchStarted) m.quarter = 1;
  weekSchedule_ = std::make_unique<Schedule>();

  // The user's game is looked up on every entry (coming back from the
  // skybox view too); the user's side is chosen once a game day.
  if (LeagueLoaded() && !m.matchStarted) {
    std::string why;
    const int user = g_league.block.header.user_club;
    // userGameOpen is true only for kOpenGame. When the game is not found, a warning is logged and
    // entry carries on.
    userGameOpen = weekSchedule_->FindTeamGame(user, g_league.block.header.week, &why) == Schedule::kOpenGame;
    if (!why.empty()) LogWarning("pre-game: the user's game is not found: " + why);
    // Only on the first entry of a game day: the user takes side 0 when the scheduled visitor is
    // the user's club, and the cpu-control option gets the same value.
    if (CurrentAnnouncerStage() == kStageNone) {
      m.userSide = g_league.schedule.sides[0].club == user ? 0 : 1;
      Match().options[kOptionCpuControl] = m.userSide;
    }
  }
  canPlay = 0;
  // SetUpSides may overwrite possessionSide, so the value is saved here and Leave puts it back.
  savedPossession = m.possessionSide;
  if (m.quarter == 1) {
    IndexOffensePlays();
    IndexDefensePlays();
  }
  // SetUpSides must run before Announce, which reads canPlay, and before skyboxBlock.canPlay is
  // copied for the hand cursor.
  SetUpSides();
  Announce();
  skyboxBlock.canPlay = canPlay;
  for (int side = 0; side < 2; ++side) skyboxBlock.clubs[side] = SideClub(side);
}

int PreGameScreen::SideClub(int side) {
  // Any side other than 0 is read as 1.
  const size_t s = side == 0 ? 0 : 1;
  return LeagueLoaded() ? g_league.schedule.sides[s].club : Playbooks().sides[s].clubIndex;
}

void PreGameScreen::SetUpSides() {
  MatchState& m = Match().state;
  CanPlaySituation situation;
  situation.league = LeagueLoaded();
  // Read in both modes, but DecideCanPlay uses it only when a league is loaded.
  situation.noPlayFlag = g_league.block.header.simulate_games != 0;
  situation.userGameOpen = userGameOpen;
  situation.matchStarted = m.matchStarted != 0;
  situation.quarter = m.quarter;
  situation.cpuControl = Match().options[kOptionCpuControl];
  situation.userSide = m.userSide;
  const CanPlayDecision decision = DecideCanPlay(situation);
  canPlay = decision.canPlay ? 1 : 0;
  // Possession changes only when the decision names a side.
  if (decision.possession >= 0) m.possessionSide = static_cast<uint8_t>(decision.possession);
  // Play lists and rosters are prepared only in the first quarter of a game the user can play.
  if (!canPlay || m.quarter != 1) return;
  PlaybookState& books = Playbooks();
  if (situation.league) {
    for (int side = 0; side < 2; ++side) {
      books.sides[static_cast<size_t>(side)].clubIndex = g_league.schedule.sides[static_cast<size_t>(side)].club;
    }
  } else {
    // The exhibition's clubs come from its set-up; the user takes the side
    // with the ball, and the teams are read from the exhibition's team file.
    g_league.block.header.user_club = books.sides[m.possessionSide & 1].clubIndex;
    if (!g_league.block.SetPath(LeaguePath::kTms, kExhibitionTeamFile)) {
      LogWarning("pre-game: the exhibition's team file name does not fit");
    }
  }
  PreparePlayLists(m.possessionSide);
  std::string why;
  GameStatsTables& stats = GameStats();
  // A failed load is only logged; the screen continues with whatever the tables hold.
  if (!LoadGameTeams(books.sides[0].clubIndex, stats.teams[0], books.sides[1].clubIndex, stats.teams[1], &why)) {
    LogWarning("pre-game: the clubs' rosters are not read: " + why);
  }
}

// Copies at most kMaxSequenceClips - 1 clips, so the last slot stays 0 and ends the sequence even
// when the list is longer; all flags are 0.
void PreGameScreen::Speak(const std::vector<SoundId>& clips) {
  if (clips.empty()) return;
  std::array<SoundId, kMaxSequenceClips> ids{};
  std::array<uint32_t, kMaxSequenceClips> flags{};
  for (size_t i = 0; i < clips.size() && i + 1 < ids.size(); ++i) ids[i] = clips[i];
  if (!radioChannel.PlayConcatenatedSounds(ids.data(), flags.data())) LogWarning("Error playing concatenating sounds.");
}

// Clears the shared radio phrase, then RadioAddNumber writes the number's clips from slot 0 and
// returns the end position; slots 0 up to that position are appended.
void PreGameScreen::AppendNumber(std::vector<SoundId>& clips, int number) {
  radioPhrase.ids.fill(0);
  const int end = RadioAddNumber(0, number);
  for (int i = 0; i < end; ++i) clips.push_back(radioPhrase.ids[static_cast<size_t>(i)]);
}

// The stage advances one step per entry: None becomes Introduced on every path, though the
// introduction is spoken only when canPlay is set. Introduced becomes HalfTime in quarter 3, with
// the report. HalfTime becomes Final from quarter 4 on.
void PreGameScreen::Announce() {
  MatchState& m = Match().state;
  uint8_t& stage = CurrentAnnouncerStage();
  const auto& sides = Playbooks().sides;
  const int visitor = SideClub(0), home = SideClub(1);
  if (canPlay && stage == kStageNone) {
    // The weather is rolled only for a league game, just before the introduction names it.
    if (LeagueLoaded()) RollWeather(true);
    const int coin = PresentationRand().Below(2);
    Speak(IntroductionClips(visitor, home, Match().options[kOptionWeather], coin));
  }
  if (stage == kStageNone) stage = kStageIntroduced;
  // Ties go to the home side; with both scores at 14, the leader is 1.
  const int leader = sides[1].score >= sides[0].score ? 1 : 0;
  const int clubs[2] = {visitor, home};
  if (m.quarter == kQuarterSecondHalf && stage == kStageIntroduced) {
    stage = kStageHalfTime;
    const bool cities = PresentationRand().Below(2) != 0;
    const auto& table = cities ? kClubCityClips : kClubNameClips;
    std::vector<SoundId> clips = {kHalfTimeLead};
    AppendNumber(clips, 2);
    clips.push_back(cities ? kLeadsCities : kLeadsNames);
    clips.push_back(ClubClip(table, clubs[leader]));
    AppendNumber(clips, sides[static_cast<size_t>(leader)].score);
    clips.push_back(ClubClip(table, clubs[1 - leader]));
    AppendNumber(clips, sides[static_cast<size_t>(1 - leader)].score);
    clips.push_back(SoundId{0});
    Speak(clips);
  } else if (m.quarter >= kQuarterFourth && stage == kStageHalfTime) {
    stage = kStageFinal;
    // The stage becomes Final even when earlier speech is still playing, so in that case the final
    // report is skipped rather than delayed.
    if (radioChannel.SequenceFinished()) {
      const int coin = PresentationRand().Below(2);
      std::vector<SoundId> clips = {kFinalLeads[coin], ClubClip(kClubCityClips, home)};
      if (coin == 0) clips.push_back(kLeadsCities);
      clips.push_back(ClubClip(kClubNameClips, clubs[leader]));
      AppendNumber(clips, sides[static_cast<size_t>(leader)].score);
      clips.push_back(ClubClip(kClubNameClips, clubs[1 - leader]));
      AppendNumber(clips, sides[static_cast<size_t>(1 - leader)].score);
      clips.push_back(SoundId{0});
      Speak(clips);
    }
  }
}

void PreGameScreen::Tick() {
  MatchState& m = Match().state;
  // Each case clears the state first, so a request acts only once.
  switch (skyboxBlock.state) {
    case skybox::kStateLeave:
      // The computer plays the league's week; an exhibition has no week.
      skyboxBlock.state = 0;
      // In an exhibition this release only clears the state.
      if (LeagueLoaded()) SetExitCode(kExitWeek);
      break;
    case skybox::kStatePlay:
      skyboxBlock.state = 0;
      // A finished game leaves for the week in a league and for the start menu otherwise. A league
      // game that has not started goes to the week when the league simulates games or the user has
      // no open game; otherwise it is initialised before play.
      if (m.gameOver) {
        SetExitCode(LeagueLoaded() ? kExitWeek : kExitStartMenu);
      } else if (LeagueLoaded() && !m.matchStarted &&
                 (g_league.block.header.simulate_games || !userGameOpen)) {
        SetExitCode(kExitWeek);
      } else {
        if (LeagueLoaded() && !m.matchStarted) InitNewGame(true);
        SetExitCode(kExitPlay);
      }
      break;
    case skybox::kStateComputer:
      skyboxBlock.state = 0;
      if (canPlay) SetExitCode(kExitComputer);
      break;
    case skybox::kStateOptions:
      skyboxBlock.state = 0;
      // Opens only while the options panel is hidden and the user can play; the skybox panel is
      // hidden meanwhile.
      if (optionsPanel_ != nullptr && !optionsPanel_->IsVisible() && canPlay) {
        optionsPanel_->Show(1);
        if (skyboxPanel_ != nullptr) skyboxPanel_->Show(0);
      }
      break;
    case skybox::kStateView:
      skyboxBlock.state = 0;
      SetExitCode(kExitView);
      break;
    default: break;
  }
  // A close from the options panel swaps the two panels back and asks the skybox to repaint.
  if (optionsBlock.command == game_options::kCommandClose) {
    skyboxBlock.state = skybox::kStateRedraw;
    if (optionsPanel_ != nullptr) optionsPanel_->Show(0);
    if (skyboxPanel_ != nullptr) skyboxPanel_->Show(1);
  }
  // Cleared every tick, so a command acts only once.
  optionsBlock.command = 0;
  Screen::Tick();
}

ScreenId PreGameScreen::NextScreen(uint16_t exitCode, bool matchStarted) {
  switch (exitCode) {
    case kExitWeek: return screen_id::kSimulatedGame;
    // Before the first half the coin is tossed, where a coin toss is built;
    // without one the game starts at the kick-off.
    case kExitPlay:
      // A coin toss happens only when the match has not started and that screen is registered.
      return matchStarted || !IsScreenRegistered(screen_id::kCoinToss) ? screen_id::kMatch : screen_id::kCoinToss;
    case kExitComputer: return screen_id::kComputerMenu;
    case kExitStartMenu: return screen_id::kStartMenu;
    case kExitView: return screen_id::kSkyboxView;
    // Any other code, including 0, leads to the GM's office.
    default: return screen_id::kGMOffice;
  }
}

ScreenId PreGameScreen::Leave() {
  MatchState& m = Match().state;
  // Undoes any possession change SetUpSides made, whatever screen comes next.
  m.possessionSide = savedPossession;
  ApplicationBase::PaletteEffect(kPaletteBlackOut);
  ApplicationBase::DeletePanel(optionsPanel_);
  optionsPanel_ = nullptr;
  ApplicationBase::DeletePanel(skyboxPanel_);
  skyboxPanel_ = nullptr;
  weekSchedule_.reset();
  ApplicationBase::FreeResources();
  m.fieldViewPanelId = panel_id::kFieldView;
  // Speech still playing is stopped, so it does not carry over into the next screen.
  if (!radioChannel.SequenceFinished()) {
    radioChannel.StopSequence();
  }
  const ScreenId next = NextScreen(ExitCode(), m.matchStarted != 0);
  // The next game day is introduced again.
  if (next == screen_id::kSimulatedGame || next == screen_id::kStartMenu) CurrentAnnouncerStage() = kStageNone;
  return next;
}

}  // namespace hm
