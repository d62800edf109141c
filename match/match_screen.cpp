#include "match/match_screen.h"

#include <algorithm>
#include <vector>

#include "field/on_field.h"
#include "field/play_rules.h"
#include "field/play_stats.h"
#include "framework/random.h"
#include "match/game_core.h"
#include "match/match_state.h"
#include "match/sim_random.h"
#include "playbook/game_plan.h"
#include "playbook/play_setup.h"
#include "playbook/snap_setup.h"

namespace hm {

namespace {

TeamPlaybook& Side(int side) { return Playbooks().sides[static_cast<size_t>(side & 1)]; }

void AddScore(int side, int points) {
  TeamPlaybook& s = Side(side);
  s.score = static_cast<int16_t>(s.score + points);
}

// The yards to go after the line moved: goal to go inside the 10.
void DistanceAfterLineChange(MatchState& m) {
  m.yardsToGo = static_cast<int16_t>(m.yardLine + 10 > 100 ? 100 - m.yardLine : 10);
}

void TouchdownSetUp(MatchState& m) {
  m.down = 1;
  m.yardLine = 97;
  m.yardsToGo = 3;
  m.extraPointPending = 1;
}

void KickoffSetUp(MatchState& m) {
  m.down = 1;
  m.yardsToGo = 10;
  m.yardLine = 30;
  m.kickoffPending = 1;
}

// A safety: the conceding side kicks from its 20.
void SafetySetUp(MatchState& m) {
  m.down = 1;
  m.yardLine = 20;
  m.yardsToGo = 10;
  m.kickoffPending = 1;
}

int OffensePlay(const MatchState& m) { return Side(m.possessionSide).currentPlay; }

// The ball changes hands after a kick or a turnover: the receiving side's
// line (touchback at its 20, touchdown with the try set up), first and ten.
// `alreadyScored` is set when a blocked punt's touchdown was credited
// already, so it is not counted a second time.
void ChangeOfPossession(MatchState& m, PlayStats& ps, bool alreadyScored) {
  if (ps.touchback) m.yardLine = 20;
  if (ps.touchdown) {
    TouchdownSetUp(m);
    if (!alreadyScored) AddScore(1 - m.possessionSide, 6);
  }
  DistanceAfterLineChange(m);
  m.down = 1;
  m.possessionSide = static_cast<uint8_t>(1 - m.possessionSide);
  m.kickoffPending = 0;
}

}  // namespace

void TakeClockSeconds(MatchState& m, int s) {
  // Whole minutes, then the rest borrowing a minute when it must: the same
  // as taking the seconds off the time left, which also keeps more time
  // than is left from leaving seconds on the clock.
  const int left = std::max(m.minutesLeft * 60 + m.secondsLeft - std::max(s, 0), 0);
  m.minutesLeft = static_cast<int16_t>(left / 60);
  m.secondsLeft = static_cast<int16_t>(left % 60);
}

void LoadSnapScripts() {
  const MatchState& m = Match().state;
  const TeamPlaybook& offense = Side(m.possessionSide);
  const TeamPlaybook& defense = Side(1 - m.possessionSide);
  LoadDefenderScripts(defense.currentPlay, offense.currentSet, offense.currentFormation);
  LoadOffenseScripts();
}

int MatchScreen::SpotYardLine() const {
  // The rules may have turned the play round after a change of possession;
  // the radio tells the play from the snapping side's end.
  const PlayState& s = Play();
  const bool turned = (s.offenseSide & 1) != (s.snapOffenseSide & 1);
  const bool reversed = (s.playDirection == 1) != turned;
  const Fixed spot = (reversed ? -s.nextSpotX : s.nextSpotX) + kGoalLineX;
  return static_cast<int>(spot >> 16);
}

void MatchScreen::RunOffBetweenPlays(int seconds) {
  if (gameCore != nullptr) gameCore->RunOffBetweenPlays(seconds);
}

void MatchScreen::AnnouncePlay() {
  MatchState& m = Match().state;
  PlayStats& ps = CurrentPlayStats();
  const bool simulated = m.simulatedGame != 0;

  // 1.
  turnoverOnDowns = 0;
  radioPhrase.flags.fill(0);
  bool handled = false;

  // 2. The try after a touchdown.
  if (m.extraPointPending) {
    if (OffensePlay(m) == kPlaceKickPlay) {
      AddScore(m.possessionSide, ps.kickGood);
    } else {
      if (ps.touchdown) AddScore(m.possessionSide, 2);
      ps.kickGood = ps.touchdown;
    }
    if (!simulated) ReportTry();
    KickoffSetUp(m);
    m.extraPointPending = 0;
    ps.touchdown = 0;
    return;
  }

  // 3. Punts and kick-offs.
  if (OffensePlay(m) == kPuntPlay || m.kickoffPending) {
    bool blockedPuntScored = false;
    if (OffensePlay(m) == kPuntPlay && ps.kickBlocked && ps.touchdown) {
      AddScore(ps.scoringSide, 6);
      blockedPuntScored = true;
    }
    if (ps.safety) {
      if (!simulated) ReportSafety();
      SafetySetUp(m);
      AddScore(m.possessionSide, 2);
      return;
    }
    handled = true;
    if (!simulated) {
      m.yardLine = static_cast<int16_t>(SpotYardLine());
      if (m.kickoffPending && m.yardLine > 50) m.yardLine = static_cast<int16_t>(100 - m.yardLine);
      if (m.kickoffPending) {
        ReportKickoff();
      } else {
        ReportPunt();
      }
    } else {
      // Where the kick ended after the return, from the kicking side's goal
      // line; a ball that ends on a goal line belongs to the end zone.
      const int l = m.yardLine + ps.kickDistance - ps.yardsGained;
      ps.touchback = l >= 100;
      ps.touchdown = l <= 0;
      m.yardLine = static_cast<int16_t>(100 - l);
    }
    ChangeOfPossession(m, ps, blockedPuntScored);
  }

  // 4. Field goals (the side that has the ball now).
  if (OffensePlay(m) == kPlaceKickPlay) {
    handled = true;
    if (ps.kickGood) AddScore(m.possessionSide, 3);
    if (!simulated) ReportFieldGoal();
    m.down = 1;
    m.yardsToGo = 10;
    if (ps.kickGood) {
      m.kickoffPending = 1;
      m.yardLine = 30;
    } else {
      m.yardLine = static_cast<int16_t>(100 - m.yardLine);
      m.possessionSide = static_cast<uint8_t>(1 - m.possessionSide);
    }
  }

  // A simulated fumble is recovered by the defence on a coin of S(1) = 0,
  // where the run ended; otherwise the run stands as an ordinary play.
  const bool defenceRecovers = simulated && ps.fumble && !ps.interception && !handled && SimRand().Int(1) == 0;

  // 5. An ordinary play.
  if (!ps.interception && !handled && !defenceRecovers) {
    if (ps.touchdown) {
      TouchdownSetUp(m);
      AddScore(m.possessionSide, 6);
    } else if (ps.safety) {
      SafetySetUp(m);
      AddScore(1 - m.possessionSide, 2);
    } else {
      m.down = static_cast<uint8_t>(m.down + 1);
      m.yardsToGo = static_cast<int16_t>(m.yardsToGo - ps.yardsGained);
      m.yardLine = static_cast<int16_t>(m.yardLine + ps.yardsGained);
      if (ps.firstDown) {
        m.down = 1;
        DistanceAfterLineChange(m);
      }
      if (m.down > 4) {
        m.down = 1;
        m.yardLine = static_cast<int16_t>(100 - m.yardLine);
        m.yardsToGo = 10;
        m.possessionSide = static_cast<uint8_t>(1 - m.possessionSide);
        turnoverOnDowns = 1;
      }
    }
    if (!simulated) ReportRunOrPass();
  }

  // 6. Fumbles.
  if (ps.fumble && !handled) {
    if (defenceRecovers) {
      // The defence takes the ball where the run ended and returns it.
      const int spot = m.yardLine + ps.yardsGained;
      const int line = 100 - spot + ps.fumbleReturn;
      ps.safety = 0;
      ps.touchback = 0;
      ps.touchdown = line >= 100;
      if (!ps.touchdown) m.yardLine = static_cast<int16_t>(line);
      ChangeOfPossession(m, ps, false);
    } else if (!simulated) {
      // A shown play's fumble: the on-field rules have settled who has the
      // ball; the line moves by what the fumble cost.
      m.down = 1;
      m.yardLine = static_cast<int16_t>(m.yardLine + ps.yardsGained - ps.fumbleReturn);
      DistanceAfterLineChange(m);
      if (m.yardLine > 100) {
        ps.touchdown = 1;
        m.down = 1;
        m.yardLine = 97;
        m.yardsToGo = 10;
        m.extraPointPending = 1;
        AddScore(m.possessionSide, 6);
      }
    }
  }

  // 7. Interceptions.
  if (ps.interception && !handled) {
    if (!simulated && ps.safety) {
      ReportSafety();
      SafetySetUp(m);
      AddScore(m.possessionSide, 2);
      return;
    }
    if (!simulated) {
      m.yardLine = static_cast<int16_t>(SpotYardLine());
      ReportRunOrPass();
    } else {
      // The interceptors start where the pass was caught, moved on by the
      // return: 110 is a return for a touchdown.
      const int line = 100 - (m.yardLine + ps.yardsGained - ps.returnYards);
      ps.touchdown = ps.returnYards == 110 || line >= 100;
      ps.touchback = !ps.touchdown && line <= 0;
      ps.safety = 0;
      m.yardLine = static_cast<int16_t>(std::clamp(line, 0, 100));
    }
    ChangeOfPossession(m, ps, false);
  }

  // 8.
  ps.touchdown = 0;
  ps.safety = 0;
  ps.fumble = 0;
  ps.interception = 0;
  ps.passAttempt = 0;
  ps.passCompleted = 0;
  ps.firstDown = 0;
  if (m.quarter > 4 && Side(0).score != Side(1).score) {
    gameStatus = kGameOver;
    for (int s = 0; s < 2; ++s) {
      TeamPlaybook& b = Side(s);
      int points = b.score;
      for (const auto& q : b.quarterPoints) points -= q;
      b.overtimePoints = static_cast<int16_t>(points);
    }
  }
}

// --- the computer's offensive call -----------------------------------------

namespace {

bool IsCallableFormation(int formation) { return formation >= 0 && formation <= 16; }

void SetCall(TeamPlaybook& s, int formation, int set, int play) {
  s.currentFormation = static_cast<int16_t>(formation);
  s.currentSet = static_cast<int16_t>(set);
  s.currentPlay = static_cast<int16_t>(play);
}

// One entry drawn at random from the entries [first, first + count) of the
// call list that hold a formation 0-16; formation 0, set 0, play 0 when none
// does. Every filled entry is as likely as by drawing all twelve again and
// again until a filled one comes up, with one draw.
void DrawFilledCall(TeamPlaybook& s, int first, int count) {
  std::array<int, kCallsPerSituation> filled{};
  int n = 0;
  for (int k = first; k < first + count && k < kCallsPerSituation; ++k) {
    if (IsCallableFormation(s.offenseCallList[k].formation)) filled[static_cast<size_t>(n++)] = k;
  }
  if (n == 0) {
    SetCall(s, 0, 0, 0);
    return;
  }
  const PlayCall& c = s.offenseCallList[filled[static_cast<size_t>(GameRand().Below(n))]];
  SetCall(s, c.formation, c.set, c.play);
}

bool OneOfValues(int v, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), v) != values.end();
}

}  // namespace

// The nearest yard line from which a last-second field goal is tried: a
// kick of 67 yards, the longest the statistical game ever makes.
constexpr int kLastKickReach = 50;

void MatchScreen::PickCpuOffensePlay(int side, int situation) {
  if (side != 0 && side != 1) return;
  MatchState& m = Match().state;
  TeamPlaybook& s = Side(side);
  const int d = static_cast<int8_t>(s.score - Side(1 - side).score);
  Rand15& rand = GameRand();

  // 1.
  FillOffenseCallList(side, situation, CurrentSnapSituation());

  const bool lateInHalf = (m.quarter == 2 || m.quarter == 4) && m.minutesLeft < 2;

  // 2. Kick-offs: the onside kick when trailing late with room, the squib
  // when leading late.
  if (m.kickoffPending) {
    if (lateInHalf && d > 0) {
      SetCall(s, 12, 65, 496);
    } else if (lateInHalf && d < 0 && m.yardLine > 25) {
      SetCall(s, 12, 66, 498);
    } else {
      SetCall(s, 12, 65, 493 + rand.Below(3));
    }
    return;
  }

  // 3. The try: two points by the chart of margins, else the kick.
  if (m.extraPointPending) {
    const bool goForTwo = (d > 0 && OneOfValues(d, {1, 4, 5, 11, 12, 19})) ||
                          (d < 0 && OneOfValues(-d, {2, 5, 10, 16, 17, 18, 21, 25, 26}));
    if (goForTwo) {
      DrawFilledCall(s, 3, 9);
    } else {
      const int r = rand.Below(100);
      SetCall(s, 13, 64, r <= 1 ? 491 : r <= 3 ? 492 : kPlaceKickPlay);
    }
    return;
  }

  // 4. The run-off and the clock mode.
  int runOff = 25 + rand.Below(6);
  int mode = 0;
  if (d > 0) {
    if (m.quarter == 4 && ((m.minutesLeft < 6 && d > 13) || (m.minutesLeft < 3 && d > 6))) mode = 1;
  } else {
    if (m.quarter == 4 && ((m.minutesLeft < 6 && d < -13) || (m.minutesLeft < 3 && d < -6))) {
      mode = 2;
      runOff = 9 + rand.Below(5);
    }
    if (lateInHalf) {
      mode = 3;
      runOff = 9 + rand.Below(5);
      const bool automatic = Match().options[kOptionPlayCalling] == 0;
      if (s.timeOutsLeft > 0 && (automatic || side != m.userSide || m.simulatedGame)) {
        if (m.simulatedGame) {
          runOff = 0;
        } else {
          clockStopped = 1;
          Play().clockStopFlag = 1;
          m.playClock = 40;
        }
        s.timeOutsLeft = static_cast<int16_t>(s.timeOutsLeft - 1);
      }
    }
    // The last-second kick, when three points can still tie or win and the
    // ball is close enough for a kick to carry: from short of midfield, or
    // trailing by more, the last snap is a throw.
    if (m.quarter > 3 && m.minutesLeft == 0 && m.secondsLeft < 7 && d >= -3 && m.yardLine >= kLastKickReach) {
      mode = 4;
    }
  }
  static constexpr int kModeSituation[] = {0, 5, 2, 2, 99};
  if (mode != 0) FillOffenseCallList(side, kModeSituation[mode], CurrentSnapSituation());

  // 5.
  m.runOffCharged = 0;
  RunOffBetweenPlays(runOff);

  // 6. The call.
  const PlayCall* list = s.offenseCallList;
  if (list[0].formation > 10 && list[0].formation < 99) {
    int entry = 0;
    if (mode != 4 && m.yardLine > 45 && rand.Below(100) < 4) entry = 2;
    const PlayCall& c = list[entry];
    if (IsCallableFormation(c.formation)) {
      SetCall(s, c.formation, c.set, c.play);
    } else {
      SetCall(s, 0, 0, 0);
    }
    return;
  }
  DrawFilledCall(s, 0, kCallsPerSituation);
}

}  // namespace hm
