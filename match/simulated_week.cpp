// The simulated-game screen's week loop: every open game of the league's
// week is played snap by snap, ten snaps a frame, while the box score page
// shows the games as they finish.
#include <cstring>
#include <string>

#include "framework/application.h"
#include "framework/log.h"
#include "framework/panel_factory.h"
#include "framework/panel_manager.h"
#include "framework/random.h"
#include "framework/screen_catalogue.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "match/game_statistics.h"
#include "match/match_state.h"
#include "match/new_game.h"
#include "match/simulated_game_screen.h"
#include "playbook/depth_chart.h"
#include "playbook/game_plan.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"
#include "playbook/snap_setup.h"

namespace hm {

namespace {

constexpr int kQuarterMinutes = 15;
constexpr int kOvertime = 5;

// Joins the context and the reason with ": " only when a reason was given, so a failure that
// reports no reason logs the context alone.
void Warn(const std::string& what, const std::string& why) {
  LogWarning("simulated week: " + what + (why.empty() ? "" : ": " + why));
}

}  // namespace

SimulatedGameScreen::SimulatedGameScreen() = default;
SimulatedGameScreen::~SimulatedGameScreen() = default;

// Order matters here: the statistics and tallies are read and the schedule loaded before the first
// game is started, so StartNextGame and RefreshBoxScore find them in place. If no open game is
// left, the week is marked done at once and the page's Done command leaves the screen.
void SimulatedGameScreen::Enter() {
  panel_ = ApplicationBase::CreatePanel(panel_id::kBoxScore);
  if (panel_ != nullptr) panel_->Attach(&box);
  ApplicationBase::PaletteEffect(kPaletteShow);
  box.Clear();
  box.boxScoreChanged = 1;
  snapsPlayed = 0;
  gamesPlayed = 0;

  // The statistics files, once for the week; a file that cannot be read is
  // never written back.
  std::string why;
  if (!LoadStatistics(&why)) Warn("the statistics files are not read", why);
  ReadTallies();

  schedule_ = std::make_unique<Schedule>();
  week_ = g_league.block.header.week;
  why.clear();
  if (!schedule_->Load(&why)) Warn("the schedule is not read", why);
  // The box score starts at the week's first game, played or not.
  shownGame = NextGameEntry(-1);
  nextGame = shownGame < 0 ? -1 : NextGameEntry(shownGame);

  weekRunning = 1;
  box.weekDone = 0;
  // This is set before StartNextGame, whose ResetQuarterClock gives the new quarter its length.
  Match().state.quarterLength = kQuarterMinutes;
  if (!StartNextGame()) {
    weekRunning = 0;
    box.weekDone = 1;
  }
  RefreshBoxScore();
}

// With no schedule the count is 0, so the result is 0, which marks the end of the week.
int SimulatedGameScreen::NextGameEntry(int entry) const {
  const int count = schedule_ ? schedule_->GameCount(week_) : 0;
  // Entries without two clubs (a bye, a playoff game not yet paired) are
  // passed over: they are never played, and the box score has nothing to
  // show for them.
  for (int i = entry + 1; i < count; ++i) {
    if (schedule_->Game(week_, i).Playable()) return i;
  }
  // The count itself marks the week's end; Tick and RefreshBoxScore treat any entry at or past it
  // as no game.
  return count;
}

bool SimulatedGameScreen::StartNextGame() {
  std::string why;
  // When the schedule has simply run out of open games, no reason is given and the week ends
  // without a warning.
  if (schedule_->FindNextOpenGame(week_, &why) == Schedule::kNoOpenGame) {
    if (!why.empty()) Warn("the schedule is not read", why);
    return false;
  }
  PlaybookState& books = Playbooks();
  for (int side = 0; side < 2; ++side) {
    // Each side's club comes from the league's schedule record, which the open-game lookup has
    // just filled.
    books.sides[static_cast<size_t>(side)].clubIndex = g_league.schedule.sides[static_cast<size_t>(side)].club;
  }
  ResetGameStatistics();
  gameStatus = kGamePlaying;
  // The books are read first: a user's playbook file brings its own block.
  ForgetGamePlaybooks();
  PreparePlayLists(0);
  InitNewGame(false);
  Match().state.simulatedGame = 1;
  // Once InitNewGame has set up the game, the play lists are prepared again for whichever side
  // then holds possession.
  PreparePlayLists(Match().state.possessionSide);
  GameStatsTables& stats = GameStats();
  if (!LoadGameTeams(books.sides[0].clubIndex, stats.teams[0], books.sides[1].clubIndex, stats.teams[1],
                     &why)) {
    // The game is played even if a roster is not read.
    Warn("the clubs' rosters are not read", why);
  }
  overtime = 0;
  gameInProgress = 1;
  quarterEnded = 0;
  // Every game starts with a whole quarter on the clock (a game decided in
  // overtime leaves its period's clock part run).
  ResetQuarterClock();
  return true;
}

// All ten passes run before the buttons are looked at, so a game that ends this frame can enable
// Next at once. boxScoreChanged is raised only when the Next state flips. Each command is cleared
// once it is read, so a press acts once. Done before the week is finished is dropped.
void SimulatedGameScreen::Tick() {
  for (int pass = 0; pass < kSnapsPerFrame; ++pass) RunPass();

  const uint8_t nextWasEnabled = box.nextEnabled;
  box.nextEnabled = 0;
  if (schedule_ && nextGame >= 0 && nextGame < schedule_->GameCount(week_)) {
    box.nextEnabled = schedule_->Game(week_, nextGame).Played() ? 1 : 0;
  }
  if (box.nextEnabled != nextWasEnabled) box.boxScoreChanged = 1;

  if (box.boxScoreCommand == BoxScoreBlock::kNext) {
    box.boxScoreCommand = 0;
    if (schedule_ && nextGame >= 0 && nextGame < schedule_->GameCount(week_) && box.nextEnabled) {
      shownGame = nextGame;
      nextGame = NextGameEntry(nextGame);
      RefreshBoxScore();
    }
  } else if (box.boxScoreCommand == BoxScoreBlock::kDone) {
    box.boxScoreCommand = 0;
    if (box.weekDone) SetExitCode(5);
  }
  Screen::Tick();
}

// A finished game is stored on the pass after its last snap, and the next game starts in that same
// pass. That pass plays no snap, so a game's end uses one of the frame's ten passes.
void SimulatedGameScreen::RunPass() {
  if (box.weekDone || !weekRunning) return;
  if (!gameInProgress) {
    if (gameToStore_) {
      gameToStore_ = false;
      FinishGame();
    }
    if (!StartNextGame()) {
      weekRunning = 0;
      box.weekDone = 1;
      box.boxScoreChanged = 1;
    }
    return;
  }
  PlaySnap();
}

void SimulatedGameScreen::PlaySnap() {
  MatchState& m = Match().state;
  PlaybookState& books = Playbooks();
  // Side 0 or 1 has the ball; the other defends.
  const int o = m.possessionSide & 1, d = 1 - o;
  const int defenseSituation = DefenseSituationIndex();
  const int offenseSituation = OffenseSituationIndex();
  PickCpuOffensePlay(o, offenseSituation);
  // The defense is told when the snap is a kick-off, so it picks a kick-return call.
  PickCpuDefensePlay(d, defenseSituation, m.kickoffPending != 0);
  const TeamPlaybook& ob = books.sides[static_cast<size_t>(o)];
  const TeamPlaybook& db = books.sides[static_cast<size_t>(d)];
  // The calls are copied before SetUpSnap and the line-ups, which are then built from these
  // values.
  const int offFormation = ob.currentFormation, offSet = ob.currentSet, offPlay = ob.currentPlay;
  const int defFormation = db.currentFormation, defSet = db.currentSet, defPlay = db.currentPlay;
  SetUpSnap(o);
  TallyPlayCall(offenseSituation);

  GameStatsTables& g = GameStats();
  for (PlaySideState& s : books.sideState) s.onFieldMarks.fill(0);
  auto pickOffense = [&] {
    g.offenseLineup = PickOffensePlayers(offFormation, g.teams[static_cast<size_t>(o)], ob,
                                         books.sideState[static_cast<size_t>(o)]);
  };
  auto pickDefense = [&] {
    g.defenseLineup = PickDefensePlayers(defFormation, g.teams[static_cast<size_t>(d)], db,
                                         books.sideState[static_cast<size_t>(d)]);
  };
  // Both branches pick side 0's players before side 1's, whichever side has the ball.
  if (o == 0) {
    pickOffense();
    pickDefense();
  } else {
    pickDefense();
    pickOffense();
  }

  if (gameStatus == kGamePlaying) {
    ResolvePlay(offFormation, offSet, offPlay, defFormation, defSet, defPlay);
    // CountPlay(0) reports whether the play is to be announced.
    if (CountPlay(0)) AnnouncePlay();
    AdvanceSimulatedClock(playSeconds, clockStops);
    ++snapsPlayed;
  }
  auto& sides = books.sides;
  // Overtime ends on the first snap that leaves the scores unequal. Example: 24 to 17 gives the
  // leader 7 overtime points and the other side 0, and the game is over.
  if (m.quarter == kOvertime && overtime && sides[0].score != sides[1].score) {
    const int leader = sides[0].score > sides[1].score ? 0 : 1;
    sides[static_cast<size_t>(leader)].overtimePoints =
        static_cast<int16_t>(sides[static_cast<size_t>(leader)].score - sides[static_cast<size_t>(1 - leader)].score);
    sides[static_cast<size_t>(1 - leader)].overtimePoints = 0;
    gameStatus = kGameOver;
  }
  // The call takes no time off the clock; it runs only while the game is still on after the
  // overtime check.
  if (gameStatus == kGamePlaying) AdvanceSimulatedClock(0, 0);
  // StartPeriodKickoff returns the status to playing, so the next snap is the kick-off.
  if (gameStatus == kGameHalfTime || gameStatus == kGameOvertimeBegins) StartPeriodKickoff();
  // Storing the result is left to the next RunPass through gameToStore_, and the playbooks are
  // forgotten so the next game reads its own.
  if (gameStatus == kGameOver) {
    gameInProgress = 0;
    gameToStore_ = true;
    box.boxScoreCommand = 0;
    ForgetGamePlaybooks();
    overtime = 0;
  }
}

void SimulatedGameScreen::StartPeriodKickoff() {
  MatchState& m = Match().state;
  // Every period's kick-off is set up as first and ten from the 30, with any pending extra point
  // dropped.
  m.down = 1;
  m.yardLine = 30;
  m.yardsToGo = 10;
  m.kickoffPending = 1;
  m.extraPointPending = 0;
  // The second half is kicked off by the side that received the opening
  // kick-off; an overtime period's kicker is drawn.
  m.possessionSide = gameStatus == kGameHalfTime ? static_cast<uint8_t>(1 - m.openingKickingSide)
                                                 : static_cast<uint8_t>(GameRand().Below(2));
  // Only an overtime kick-off raises the overtime flag that PlaySnap checks.
  if (gameStatus == kGameOvertimeBegins) overtime = 1;
  gameStatus = kGamePlaying;
}

void SimulatedGameScreen::FinishGame() {
  std::string why;
  if (!StoreGameResult(*schedule_, &why)) Warn("the game's result is not stored", why);
  why.clear();
  if (!MergeGameStatistics(&why)) Warn("the game's statistics are not merged", why);
  // The game counts as played even when storing or merging failed.
  ++gamesPlayed;
  RefreshBoxScore();
}

void SimulatedGameScreen::RefreshBoxScore() {
  box.boxScoreChanged = 1;
  // The clubs are cleared first, so an entry out of range leaves the page showing no clubs.
  box.clubs[0] = box.clubs[1] = kNoClub;
  if (!schedule_ || shownGame < 0 || shownGame >= schedule_->GameCount(week_)) return;
  const ScheduleGame game = schedule_->Game(week_, shownGame);
  box.clubs[0] = game.visitor;
  box.clubs[1] = game.home;
  for (int side = 0; side < 2; ++side) {
    // Each club's record of this week is fetched by club index, so it includes a game just stored.
    box.records[side] = WeekTeamStats(box.clubs[side], week_);
  }
}

void SimulatedGameScreen::TallyPlayCall(int offenseSituation) {
  // With no tally file in memory, calls go uncounted for the whole week.
  if (!tallyBuffer) return;
  const auto& sides = Playbooks().sides;
  const int o = Match().state.possessionSide & 1;
  const TeamPlaybook& offense = sides[static_cast<size_t>(o)];
  const TeamPlaybook& defense = sides[static_cast<size_t>(1 - o)];
  TallyCalls(*tallyBuffer, offense.clubIndex, offense.currentPlay, defense.clubIndex, defense.currentPlay,
             offenseSituation);
}

void SimulatedGameScreen::ReadTallies() {
  tallyBuffer = std::make_unique<TallyWords>();
  std::string why;
  if (!ReadLeagueFile(g_league.block.Path(LeaguePath::kSrt), *tallyBuffer, &why)) {
    // The week is played all the same; the file stays as it is.
    Warn("the play-call tallies are not counted this week", why);
    // Dropping the buffer makes TallyPlayCall and WriteTallies do nothing for the rest of the
    // week.
    tallyBuffer.reset();
  }
}

void SimulatedGameScreen::WriteTallies() {
  if (!tallyBuffer) return;
  std::string why;
  if (!WriteLeagueFile(g_league.block.Path(LeaguePath::kSrt), *tallyBuffer, &why)) {
    Warn("the play-call tallies are not saved", why);
  }
  // The buffer is released whether or not the write succeeded, so a second call does nothing.
  tallyBuffer.reset();
}

ScreenId SimulatedGameScreen::Leave() {
  ApplicationBase::PaletteEffect(kPaletteBlackOut);
  ApplicationBase::DeletePanel(panel_);
  panel_ = nullptr;
  ApplicationBase::FreeResources();
  schedule_.reset();
  std::string why;
  if (!SaveStatistics(&why)) Warn("the statistics are not saved", why);
  // The week moves on even if saving failed; the byte wraps from 255 to 0.
  g_league.block.header.week = static_cast<uint8_t>(g_league.block.header.week + 1);
  WriteTallies();
  Match().state.simulatedGame = 0;
  return screen_id::kGMOffice;
}

}  // namespace hm
