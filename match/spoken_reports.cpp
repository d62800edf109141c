// The announcer's reports of the shown game besides the plays: the down as
// a play is called, the two-minute warning, the end of the first and third
// quarters, and the time-outs.
#include "field/match_state.h"
#include "framework/log.h"
#include "framework/random.h"
#include "match/match_screen.h"
#include "playbook/play_setup.h"

namespace hm {

namespace {

constexpr SoundId kClipTwoMinuteWarning = 337;
constexpr SoundId kClipLeftInTheHalf = 291;
constexpr SoundId kClipRemaining = 279;
constexpr SoundId kClipSecondQuarter = 288;
constexpr SoundId kClipFourthQuarter = 289;
constexpr SoundId kClipScoreIs = 278;
constexpr SoundId kClipEndOfQuarter = 284;
constexpr SoundId kClipScoreByName = 277;
constexpr SoundId kClipScoreByCity = 295;
constexpr SoundId kClipTimeOut = 281;
constexpr SoundId kClipLastTimeOut = 283;
constexpr SoundId kDownClips[4] = {151, 154, 158, 161};

// Clips the number words of 0..199 take.
int NumberClips(int n) {
  // Example: 145 gives 1 + NumberClips(45) = 1 + 2 = 3. Both 40 and 100 give 1, and a value
  // outside 0..199 gives 0.
  if (n < 0 || n > 199) return 0;
  if (n > 100) return 1 + NumberClips(n - 100);
  if (n < 20 || n == 100) return 1;
  return n % 10 == 0 ? 1 : 2;
}

int ClubOf(int side) { return Playbooks().sides[static_cast<size_t>(side & 1)].clubIndex; }
int ScoreOf(int side) { return Playbooks().sides[static_cast<size_t>(side & 1)].score; }
// Only indices 0..29 have an entry in the 30-entry clip tables, so an unknown club is left unnamed
// rather than indexed.
bool ClubKnown(int side) { return ClubOf(side) >= 0 && ClubOf(side) < 30; }

const std::array<SoundId, 30>& ClubClips(bool byCity) { return byCity ? kClubCityClips : kClubNameClips; }

}  // namespace

int MatchScreen::PutClubScores(int position, bool byCity) {
  // On a tied score, side 1 is taken as the leader.
  const int leader = ScoreOf(0) > ScoreOf(1) ? 0 : 1;
  const int other = 1 - leader;
  const int needed = (ClubKnown(leader) ? 1 : 0) + NumberClips(ScoreOf(leader)) + (ClubKnown(other) ? 1 : 0) +
                     NumberClips(ScoreOf(other));
  // The whole score clause must fit in kRoom - 1 slots; otherwise nothing is written and position
  // comes back unchanged, so a phrase never ends on half a score.
  if (position + needed > RadioPhrase::kRoom - 1) return position;
  if (ClubKnown(leader)) position = Put(position, ClubClips(byCity)[static_cast<size_t>(ClubOf(leader))]);
  position = RadioAddNumber(position, ScoreOf(leader));
  if (ClubKnown(other)) position = Put(position, ClubClips(byCity)[static_cast<size_t>(ClubOf(other))]);
  return RadioAddNumber(position, ScoreOf(other));
}

void MatchScreen::ReportDown() {
  const MatchState& m = Match().state;
  // The down is skipped while an earlier sequence is still playing, and also when the Below(5)
  // draw is 3 or more.
  if (!radioChannel.SequenceFinished() || PresentationRand().Below(5) >= 3) return;
  if (m.down < 1 || m.down > 4) return;
  radioPhrase.flags.fill(0);
  // Example: third down picks kDownClips[2].
  int p = Put(0, kDownClips[m.down - 1]);
  const int side = m.possessionSide & 1;
  if (ClubKnown(side)) {
    p = Put(p, ClubClips(PresentationRand().Below(2) != 0)[static_cast<size_t>(ClubOf(side))]);
  }
  Speak(p);
}

void MatchScreen::ReportTwoMinuteWarning() {
  if (!radioChannel.SequenceFinished()) return;
  const MatchState& m = Match().state;
  radioPhrase.flags.fill(0);
  int p = 0;
  // The time clause is said only when more than 9 seconds remain; at 0:09 the total is 9 and only
  // the score is attempted.
  if (m.minutesLeft * 60 + m.secondsLeft > 9) {
    p = Put(p, kClipTwoMinuteWarning);
    p = RadioAddNumber(p, m.minutesLeft);
    p = RadioAddNumber(p, m.secondsLeft);
    p = Put(p, PresentationRand().Below(2) == 0 ? kClipLeftInTheHalf : kClipRemaining);
    p = Put(p, m.quarter == 2 ? kClipSecondQuarter : kClipFourthQuarter);
  }
  // The score only as a whole: with the time said, two two-word scores
  // would not fit the sentence.
  const int clause = p;
  p = PutClubScores(Put(p, kClipScoreIs), false);
  // If the scores did not fit, PutClubScores hands back the position just after the score-is clip,
  // so that lone clip is dropped too.
  if (p == clause + 1) p = clause;
  // Nothing is spoken when neither the time nor the score was put.
  if (p == 0) return;
  Speak(p);
}

void MatchScreen::ReportQuarterEnd(int quarterEnded) {
  if (!radioChannel.SequenceFinished()) return;
  radioPhrase.flags.fill(0);
  radioPhrase.flags[0] = 1;  // a report, not a play
  int p = Put(0, kClipEndOfQuarter);
  p = RadioAddNumber(p, quarterEnded);
  // One draw picks both the lead-in clip and the club clip table, so the lead-in and the names
  // agree.
  const bool byCity = PresentationRand().Below(2) != 0;
  p = PutClubScores(Put(p, byCity ? kClipScoreByCity : kClipScoreByName), byCity);
  Speak(p);
}

void MatchScreen::ReportTimeout(int side, bool last) {
  if (!radioChannel.SequenceFinished() || !ClubKnown(side)) return;
  radioPhrase.flags.fill(0);
  const size_t club = static_cast<size_t>(ClubOf(side));
  // A last time-out names the club from the city table and uses the last-time-out clip; any other
  // time-out uses the name table.
  int p = Put(0, last ? kClubCityClips[club] : kClubNameClips[club]);
  p = Put(p, last ? kClipLastTimeOut : kClipTimeOut);
  Speak(p);
}

}  // namespace hm
