/*
 * Builds the single PlayStats record that CurrentPlayStats returns from the play's result bits,
 * events and notes. During the play, the catch rule calls the Record functions to note the
 * receiver, a completion, an interceptor and the returner. After the whistle,
 * ClassifyPlayStatistics picks exactly one category, testing them in a fixed order: interception,
 * kick-off, punt, place kick, forward pass, sack and then run. It fills that category's values,
 * turning object indices into slots through SlotOfIndex and Fixed distances into whole yards
 * through RoundYards.
 */
#include "field/play_stats.h"

#include <algorithm>
#include <cstdlib>

#include "field/behaviour.h"
#include "field/match_state.h"
#include "field/on_field.h"
#include "field/play_rules.h"
#include "field/referee.h"

namespace hm {

namespace {

PlayStats g_play_stats;

constexpr uint16_t kPasserRole = 0x0050;
constexpr uint16_t kSnapperClass = 0x00;
constexpr uint16_t kPasserClass = 0x50;
constexpr int kFieldYards = 100;

bool Fumbled() { return (Play().playNotes & kNoteFumble) != 0; }
int16_t Slot(int index) { return static_cast<int16_t>(SlotOfIndex(index)); }
int16_t Yards(Fixed v) { return static_cast<int16_t>(RoundYards(v)); }
// A scoring play's gain: the rest of the field from this play's line.
int16_t YardsToGoal() { return static_cast<int16_t>(kFieldYards - Match().state.yardLine); }

void RecordTackler() {
  const PlayState& s = Play();
  // A tackler is credited only when the carrier went down, and never on a try.
  if ((s.playEvents & kEventCarrierDown) != 0 && !HasResult(kResultTry)) {
    CurrentPlayStats().tacklerSlot = Slot(s.tacklerIndex);
  }
}

void ReturnStatistics() {
  PlayStats& st = CurrentPlayStats();
  const PlayState& s = Play();
  // Yards are counted only for a return without a fumble note, but the carrier slot is the
  // returner's in every case.
  if (HasResult(kResultReturned) && !Fumbled()) st.yardsGained = Yards(s.playYards);
  st.carrierSlot = Slot(s.returnerIndex);
  RecordTackler();
}

void InterceptionStatistics() {
  PlayStats& st = CurrentPlayStats();
  const PlayState& s = Play();
  st.passAttempt = 1;
  if (HasResult(kResultReturned) && !Fumbled()) st.returnYards = Yards(s.playYards);
  st.carrierSlot = Slot(s.returnerIndex);
  RecordTackler();
}

void KickOffStatistics() {
  CurrentPlayStats().kickerSlot = Slot(Play().kickerIndex);
  ReturnStatistics();
}

void PuntStatistics() {
  PlayStats& st = CurrentPlayStats();
  const PlayState& s = Play();
  ReturnStatistics();
  st.kickerSlot = Slot(s.kickerIndex);
  // An unreturned punt ends at the dead-ball spot held between the goal lines. Worked example:
  // with the line at -20 yd and the ball dead at 55 yd, the spot is held at 50 yd and the distance
  // is 70 yards.
  const Fixed x = HasResult(kResultReturned) ? s.returnMark : std::clamp(s.deadBallX, -50 * kYard, 50 * kYard);
  st.kickDistance = Yards(std::abs(x - s.scrimmageX));
  // Inside the 20 means the next spot lies more than 30 yards from midfield, toward either goal.
  st.puntInside20 = (s.nextSpotX < -30 * kYard || s.nextSpotX > 30 * kYard) ? 1 : 0;
}

void PlaceKickStatistics() {
  PlayStats& st = CurrentPlayStats();
  const PlayState& s = Play();
  st.kickerSlot = Slot(s.kickerIndex);
  if (HasResult(kResultKickGood)) {
    st.kickGood = 1;
    // From the line to the end line, where the posts stand, and the seven
    // yards back to the holder.
    const Fixed d = s.playDirection == 0 ? 60 * kYard - s.scrimmageX : s.scrimmageX + 60 * kYard;
    st.kickDistance = Yards(d + 7 * kYard);
  } else {
    // A miss under the crossbar records no distance, and any other miss records 120.
    st.kickDistance = (s.playNotes & kNoteUnderCrossbar) != 0 ? 0 : 120;
  }
}

void PassStatistics() {
  PlayStats& st = CurrentPlayStats();
  st.passAttempt = 1;
  RecordTackler();
  if (Fumbled()) return;
  // A touchdown's gain is the rest of the field from the line rather than the measured playYards.
  st.yardsGained = st.touchdown == 1 ? YardsToGoal() : Yards(Play().playYards);
}

void SackStatistics() {
  PlayStats& st = CurrentPlayStats();
  st.sack = 1;
  if (!Fumbled()) st.yardsGained = Yards(Play().playYards);
  RecordTackler();
  // The player who brought the passer down has the sack.
  st.sackerSlot = st.tacklerSlot;
  st.carrierSlot = Slot(Play().receiverIndex);
}

void RunStatistics() {
  PlayStats& st = CurrentPlayStats();
  const PlayState& s = Play();
  // A forward pass that nobody is carrying is counted as a pass, not as a run.
  if (HasResult(kResultForwardPass) && s.ballCarrier == 0) {
    PassStatistics();
    return;
  }
  RecordTackler();
  st.carrierSlot = Slot(s.receiverIndex);
  if (Fumbled()) return;
  st.yardsGained = st.touchdown == 1 ? YardsToGoal() : Yards(s.playYards);
}

// A sack needs negative yards, a caught ball, a player carrying it who has the passer role code,
// and that carrier down.
bool IsSack() {
  const PlayState& s = Play();
  return s.playYards < 0 && HasResult(kResultCaught) && IsPlayerIndex(s.ballCarrier) &&
         Obj(s.ballCarrier).roleCode == kPasserRole && (s.playEvents & kEventCarrierDown) != 0;
}

}  // namespace

PlayStats& CurrentPlayStats() { return g_play_stats; }

// On a forward pass, whoever catches the ball is the receiver. On a backward pass, only a ball
// coming from a player of the passer or snapper class counts, and lastCarrier has to be an index
// from 1 up to below kObjectCount.
void RecordReceiver(const OnFieldObject& p) {
  PlayState& s = Play();
  if (HasResult(kResultForwardPass)) {
    s.receiverIndex = p.index;
    return;
  }
  if (!HasResult(kResultBackwardPass) || s.lastCarrier <= 0 || s.lastCarrier >= kObjectCount) return;
  const uint16_t cls = Obj(s.lastCarrier).roleCode & kRoleClassMask;
  if (cls == kPasserClass || cls == kSnapperClass) s.receiverIndex = p.index;
}

void RecordCompletion(const OnFieldObject& p) {
  // Both the forward-pass result and the forward-pass event are needed before a catch counts as a
  // completion.
  if (!HasResult(kResultForwardPass) || (Play().playEvents & kEventForwardPass) == 0) return;
  PlayStats& st = CurrentPlayStats();
  st.passCompleted = 1;
  st.carrierSlot = Slot(p.index);
}

void RecordInterception(const OnFieldObject& p) {
  if (!HasResult(kResultForwardPass)) return;
  PlayStats& st = CurrentPlayStats();
  st.interception = 1;
  // The note sends ClassifyPlayStatistics down the interception branch and lets RecordReturner
  // note the interceptor's return.
  Play().playNotes |= kNoteIntercepted;
  st.interceptorSlot = Slot(p.index);
}

void RecordReturner(const OnFieldObject& p) {
  PlayState& s = Play();
  // A returner is noted only after an interception, a kick-off or a punt.
  if ((s.playNotes & kNoteIntercepted) != 0 || HasResult(kResultKickedOff) || HasResult(kResultPunt)) {
    s.returnerIndex = p.index;
  }
}

void RecordPlayStatistics() { ClassifyPlayStatistics(); }

void ClassifyPlayStatistics() {
  PlayStats& st = CurrentPlayStats();
  const PlayState& s = Play();
  st.scoringSide = static_cast<int16_t>(s.offenseSide);
  if (HasResult(kResultTouchdown)) st.touchdown = 1;
  st.touchback = HasResult(kResultTouchback) ? 1 : 0;
  st.safety = HasResult(kResultSafety) ? 1 : 0;
  // yardsGained is set here first, and the category branches below may overwrite it.
  if (HasResult(kResultTouchdown) && !Fumbled()) st.yardsGained = YardsToGoal();
  if ((s.playNotes & kNoteIntercepted) != 0) {
    InterceptionStatistics();
  } else if ((s.playEvents & kEventKickOff) != 0) {
    KickOffStatistics();
  } else if ((s.playEvents & kEventPunt) != 0) {
    PuntStatistics();
  } else if ((s.playEvents & kEventPlaceKick) != 0) {
    PlaceKickStatistics();
  } else if ((s.playEvents & kEventForwardPass) != 0) {
    PassStatistics();
  } else if (IsSack()) {
    SackStatistics();
  } else {
    RunStatistics();
  }
}

}  // namespace hm
