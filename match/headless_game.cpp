/*
 * Plays a whole game through GameCore one frame at a time with no screen drawn, and logs every
 * counted play. Start resets the shared match, field, statistics and playbook state through
 * PrepareHeadlessGame. It then builds the screen, the hooks and the core and enters the first
 * half. Step runs one frame, and when the frame begins in the after-play phase it records the play
 * before and after the core counts it. It also re-enters the match at half time and stops at the
 * game's end, on a play that runs too long, or on a frame cap. HeadlessGameHooks notes when each
 * play is set up and draws from the presentation stream in place of the announcer, so a seeded run
 * repeats.
 */
#include "match/headless_game.h"

#include <string_view>

#include "field/field_random.h"
#include "field/on_field.h"
#include "field/play_phases.h"
#include "framework/random.h"
#include "league/league_tables.h"
#include "league/shipped_data.h"
#include "match/game_core.h"
#include "match/game_statistics.h"
#include "match/match_screen.h"
#include "match/match_state.h"
#include "match/new_game.h"
#include "playbook/depth_chart.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_setup.h"

namespace hm {

namespace {

// Play ids that KindOfCall reads as a punt and a field goal, but only when the offence's formation
// is above 10.
constexpr int kPuntPlayId = 484;
constexpr int kFieldGoalPlayId = 490;
// Plays numbered from here up are classed as passes, those below as runs.
constexpr int kFirstPassPlay = 60;
// HeadlessFrameHundredths spreads the setup's hundredths evenly over a cycle of this many frames.
constexpr int kFramesPerCycle = 30;
// The CPU-control option value that PrepareHeadlessGame writes, named for both sides.
constexpr uint8_t kCpuBoth = 2;

// The mask keeps any side index in 0-1, so it always picks one of the two playbooks.
TeamPlaybook& Side(int side) { return Playbooks().sides[static_cast<size_t>(side & 1)]; }

// Checks in order: a pending kick-off comes before a pending try, and both come before the
// offence's call. Formations above 10 are kick formations, where only the punt and field-goal ids
// are real kicks. For example, formation 11 with play 200 gives kFakeKick, and formation 3 with
// play 75 gives kPass.
HeadlessPlayKind KindOfCall() {
  const MatchState& m = Match().state;
  const TeamPlaybook& o = Side(m.possessionSide);
  if (m.kickoffPending) return HeadlessPlayKind::kKickoff;
  if (m.extraPointPending) return HeadlessPlayKind::kTry;
  if (o.currentFormation > 10) {
    if (o.currentPlay == kPuntPlayId) return HeadlessPlayKind::kPunt;
    if (o.currentPlay == kFieldGoalPlayId) return HeadlessPlayKind::kFieldGoal;
    return HeadlessPlayKind::kFakeKick;
  }
  return o.currentPlay >= kFirstPassPlay ? HeadlessPlayKind::kPass : HeadlessPlayKind::kRun;
}

// The play on the field: the situation and both sides' calls.
HeadlessPlay PlayOnField(HeadlessPlayKind kind) {
  // The state is read when this is called. From LogPlayBeforeCount that is after the play, so the
  // clock is the clock at the snap's end. The defence is always the side opposite the possession
  // side.
  const MatchState& m = Match().state;
  HeadlessPlay p;
  p.quarter = m.quarter;
  p.minutesLeft = m.minutesLeft;
  p.secondsLeft = m.secondsLeft;
  p.offenseSide = m.possessionSide;
  p.yardLine = m.yardLine;
  p.kind = kind;
  const TeamPlaybook& o = Side(m.possessionSide);
  const TeamPlaybook& d = Side(1 - m.possessionSide);
  p.offense[0] = o.currentFormation;
  p.offense[1] = o.currentSet;
  p.offense[2] = o.currentPlay;
  p.defense[0] = d.currentFormation;
  p.defense[1] = d.currentSet;
  p.defense[2] = d.currentPlay;
  return p;
}

}  // namespace

// What a headless game shows: nothing, but it notes when each play is set
// up and, with SOUNDS on, draws the announcer's wording as a screen would,
// so that a game with and without sound can be compared.
class HeadlessGameHooks : public GameCoreHooks {
 public:
  void ShowPanel(MatchPanel panel, bool shown) override {
    // The play-calling panel being hidden marks a play's set-up. Its tick starts the play's length
    // and the stuck-play check in Step, and the kind is classed from the calls just made.
    if (panel == MatchPanel::kPlayCalling && !shown && core != nullptr) {
      setUpTick = core->ticksRun;
      kind = KindOfCall();
    }
  }
  // Each cue draws once from the presentation stream, among as many wordings as a screen would
  // choose from (5 for a down, 2 for the others). This keeps the stream in step with a shown game.
  void SayDown() override { Talk(5); }
  void SayTwoMinuteWarning() override { Talk(2); }
  void SayQuarterEnd(int) override { Talk(2); }
  void SayTimeOut(int, bool) override { Talk(2); }

  // The core is set after construction, because the core takes these hooks in its own constructor.
  GameCore* core = nullptr;
  bool sounds = true;
  // -1 while no play is set up; Step's stuck-play check idles then.
  int64_t setUpTick = -1;
  HeadlessPlayKind kind = HeadlessPlayKind::kKickoff;

 private:
  void Talk(int choices) const {
    // With sounds off nothing is drawn, so the presentation stream moves only in games with sound.
    if (sounds) PresentationRand().Below(choices);
  }
};

const char* HeadlessPlayKindName(HeadlessPlayKind kind) {
  static constexpr const char* kNames[kHeadlessPlayKinds] = {"run",  "pass",    "punt",     "field goal",
                                                             "try",  "kick-off", "fake kick"};
  const int k = static_cast<int>(kind);
  // Any value outside the seven kinds gives "?" instead of reading past the table.
  return k >= 0 && k < kHeadlessPlayKinds ? kNames[k] : "?";
}

std::string HeadlessPlay::Describe() const {
  // Pads values below 10 with a zero, so 7 seconds reads 2:07.
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return std::string(HeadlessPlayKindName(kind)) + " in quarter " + std::to_string(quarter) + " at " +
         std::to_string(minutesLeft) + ":" + two(secondsLeft) + ", side " + std::to_string(offenseSide) +
         " calling " + std::to_string(offense[0]) + "/" + std::to_string(offense[1]) + "/" +
         std::to_string(offense[2]) + " against " + std::to_string(defense[0]) + "/" + std::to_string(defense[1]) +
         "/" + std::to_string(defense[2]);
}

int HeadlessFrameHundredths(int64_t f, int64_t h) {
  // The difference of two floor divisions spreads h over 30 frames so that the cycle sums to
  // exactly h. With h = 100: frame 0 gives 100/30 - 0 = 3, frame 1 gives 6 - 3 = 3, frame 2 gives
  // 10 - 6 = 4, and the pattern 3, 3, 4 repeats to 100.
  return static_cast<int>((f + 1) * h / kFramesPerCycle - f * h / kFramesPerCycle);
}

HeadlessGame::HeadlessGame(const HeadlessGameSetup& setup) : setup_(setup) {}

HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::Fail(const std::string& why) {
  // The seeds and tick count make the failure reproducible. Setting done_ makes every later Step
  // return false at once.
  result_.failure = why + " (game seed " + std::to_string(setup_.gameSeed) + ", field seed " +
                    std::to_string(setup_.fieldSeed) + ", tick " + std::to_string(result_.ticks) + ")";
  done_ = true;
}

bool PrepareHeadlessGame(const HeadlessGameSetup& setup, std::string* why) {
  // All shared state is reset and the three streams are seeded before the new game is initialised,
  // so every draw from then on follows the setup's seeds.
  Match().Reset();
  Field().Reset();
  GameStats().Reset();
  CurrentPlayStats().Reset();
  GameOptions& o = Match().options;
  o[kOptionPenalties] = 1;
  o[kOptionReferees] = 1;
  o[kOptionQuarterLength] = static_cast<uint8_t>(setup.quarterLengthOption);
  o[kOptionCpuControl] = kCpuBoth;
  o[kOptionPlayCalling] = 0;
  o[kOptionSounds] = setup.sounds ? 1 : 0;
  // Voice follows the sounds option.
  o[kOptionVoice] = o[kOptionSounds];
  GameRand().Seed(setup.gameSeed);
  PresentationRand().Seed(setup.presentationSeed);
  SetFieldSeed(setup.fieldSeed);

  // An exhibition: no league, the clubs' rosters from the exhibition's file.
  g_league.block.header.league_kind = 0;
  if (!g_league.block.SetPath(LeaguePath::kTms, kExhibitionTeamFile)) {
    *why = "the exhibition's team file name does not fit";
    return false;
  }
  PlaybookState& books = Playbooks();
  books.sides[0].clubIndex = static_cast<uint8_t>(setup.visitorClub);
  books.sides[1].clubIndex = static_cast<uint8_t>(setup.homeClub);
  // The clubs are placed in the side blocks before the statistics and books are reset. The play
  // lists are prepared again after InitNewGame for the side then in possession.
  ResetGameStatistics();
  ForgetGamePlaybooks();
  PreparePlayLists(0);
  InitNewGame(false);
  PreparePlayLists(Match().state.possessionSide);
  std::string read;
  GameStatsTables& stats = GameStats();
  // The rosters are read into the statistics tables' team records (side 0 the visitor, side 1 the
  // home club), where fatigue and injuries are written during play.
  if (!LoadGameTeams(setup.visitorClub, stats.teams[0], setup.homeClub, stats.teams[1], &read)) {
    *why = "the clubs' rosters are not read: " + read;
    return false;
  }
  return true;
}

bool HeadlessGame::Start() {
  // Clearing the result, done_ and the frame cycle lets Start restart a game object. A setup
  // failure is recorded by Fail.
  result_ = HeadlessGameResult{};
  done_ = false;
  frameInCycle_ = 0;
  std::string why;
  if (!PrepareHeadlessGame(setup_, &why)) {
    Fail(why);
    return false;
  }

  screen_ = std::make_unique<MatchScreen>();
  hooks_ = std::make_unique<HeadlessGameHooks>();
  core_ = std::make_unique<GameCore>(*screen_, hooks_.get());
  // The hooks read ticksRun through this pointer, so it must be set before BeginVisit enters the
  // first half.
  hooks_->core = core_.get();
  hooks_->sounds = setup_.sounds;
  core_->BeginVisit();
  return true;
}

void HeadlessGame::LogPlayBeforeCount() {
  // Called before the frame that counts the play, so the play's statistics, penalty and scores are
  // as the rules left them. The ticks run from the set-up. setUpTick goes back to -1 so the
  // stuck-play check waits for the next set-up.
  HeadlessPlay p = PlayOnField(hooks_->kind);
  p.ticks = static_cast<int32_t>(core_->ticksRun - hooks_->setUpTick);
  p.penalty = Play().penaltyId;
  p.stats = CurrentPlayStats();
  for (int s = 0; s < 2; ++s) p.scoreBefore[s] = Side(s).score;
  result_.plays.push_back(p);
  hooks_->setUpTick = -1;
}

void HeadlessGame::LogPlayAfterCount() {
  HeadlessPlay& p = result_.plays.back();
  // Read after the counting frame, so a scoring play shows its points as scoreAfter less
  // scoreBefore.
  for (int s = 0; s < 2; ++s) p.scoreAfter[s] = Side(s).score;
}

bool HeadlessGame::Step() {
  if (done_ || !core_) return false;
  // The phase is read before the frame, because the frame that runs in the after-play phase is the
  // one that counts the play.
  const bool counting = Play().playPhase == kPhaseAfterPlay;
  if (counting) LogPlayBeforeCount();
  const int elapsed = HeadlessFrameHundredths(frameInCycle_, setup_.hundredthsPer30Frames);
  frameInCycle_ = (frameInCycle_ + 1) % kFramesPerCycle;
  // Ticks are taken as the core's difference, since one frame may run several ticks.
  const int64_t ticksBefore = core_->ticksRun;
  core_->Frame(elapsed, setup_.ticksPerFrame);
  result_.ticks += core_->ticksRun - ticksBefore;
  ++result_.frames;
  if (counting) LogPlayAfterCount();
  kind_ = hooks_->kind;
  const MatchState& m = Match().state;
  result_.quarter = m.quarter;
  for (int s = 0; s < 2; ++s) result_.score[s] = Side(s).score;

  // A play more than maxTicksPerPlay ticks past its set-up stops the game, and the message
  // describes the play.
  if (hooks_->setUpTick >= 0 && core_->ticksRun - hooks_->setUpTick > setup_.maxTicksPerPlay) {
    const HeadlessPlay p = PlayOnField(hooks_->kind);
    Fail("the " + p.Describe() + " ran past " + std::to_string(setup_.maxTicksPerPlay) + " ticks in phase " +
         std::to_string(Play().playPhase));
    return false;
  }
  if (core_->LeaveRequested()) {
    std::string why;
    // EndVisit merges and writes the statistics. m is a reference, so gameOver is read as the
    // visit left it.
    if (!core_->EndVisit(&why)) {
      Fail("the statistics are not saved: " + why);
      return false;
    }
    if (m.gameOver) {
      result_.finished = true;
      done_ = true;
      return false;
    }
    // Half time: the match is entered again for the second half.
    screen_->gameStatus = kGamePlaying;
    core_->BeginVisit();
  }
  // The frame cap is checked last, so a frame that ended the game is never counted as a failure.
  if (result_.frames >= setup_.maxFrames) {
    Fail("the game ran past " + std::to_string(setup_.maxFrames) + " frames");
    return false;
  }
  return true;
}

HeadlessGameResult PlayHeadlessGame(const HeadlessGameSetup& setup) {
  HeadlessGame game(setup);
  if (game.Start()) {
    // Step returns false both at the end and on failure, so the loop needs no body; the result
    // tells which happened.
    while (game.Step()) {
    }
  }
  return game.Result();
}

}  // namespace hm
