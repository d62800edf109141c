// The radio's play-by-play: the sentence of each shown play, put together
// from the announcer's numbered clips. The wording is varied from the
// presentation stream, so what is said never changes a game.
#include <algorithm>

#include "field/play_stats.h"
#include "framework/log.h"
#include "framework/random.h"
#include "match/match_screen.h"
#include "match/match_state.h"
#include "playbook/play_setup.h"

namespace hm {

// City, club-name and stadium clips by club index. Club 19 shares its
// city's name with no other club, so it has a city and a stadium clip of its
// own; clubs whose club name or stadium has no clip are called by their city.
const std::array<SoundId, 30> kClubCityClips = {16, 18, 20, 21, 17, 23, 24, 25, 26, 28,
                                                30, 27, 38, 41, 32, 33, 36, 35, 37, 46,
                                                39, 15, 40, 42, 44, 43, 45, 47, 29, 19};
const std::array<SoundId, 30> kClubNameClips = {84,  86,  88,  90,  17,  92,  93,  94,  95,  98,
                                                99,  96,  106, 109, 101, 102, 104, 103, 105, 100,
                                                107, 83,  108, 110, 113, 111, 114, 115, 97,  87};
const std::array<SoundId, 30> kClubStadiumClips = {118, 119, 122, 123, 136, 126, 127, 128, 129, 131,
                                                   134, 130, 144, 145, 137, 138, 140, 139, 141, 149,
                                                   142, 117, 143, 146, 148, 147, 45,  47,  133, 19};

namespace {

// Clips of the play-by-play.
constexpr SoundId kClipNumberZero = 220;
constexpr SoundId kClipOneHundred = 218;
constexpr SoundId kClipOneHundredAnd = 219;
constexpr SoundId kClipYard = 364;
constexpr SoundId kClipYards = 357;
constexpr SoundId kClipYardLine = 231;
constexpr SoundId kClipAtThe = 240;
constexpr SoundId kClipTouchdown = 275;
constexpr SoundId kClipTouchback = 273;
constexpr SoundId kClipLoss = 244;
constexpr SoundId kClipGain = 242;
constexpr SoundId kClipReturn = 248;
constexpr SoundId kClipNoGain = 454;
constexpr SoundId kClipFirstDown = 151;

// Picks one clip from the list with equal chance. Each call takes one draw from PresentationRand,
// so every Pick in a report moves that stream on.
int Pick(std::initializer_list<SoundId> clips) {
  return clips.begin()[PresentationRand().Below(static_cast<int>(clips.size()))];
}

// side & 1 maps any side number to 0 or 1, so the index never leaves the two sides.
int ClubOf(int side) { return Playbooks().sides[static_cast<size_t>(side & 1)].clubIndex; }
int ScoreOf(int side) { return Playbooks().sides[static_cast<size_t>(side & 1)].score; }

// The down-and-distance clip of the coming down; 0 for first down.
SoundId DownAndDistanceClip(int down, int toGo) {
  // Second and third down split at 3 and 8 yards to go, fourth down at 1 and 8: down 3 with 5 to
  // go gives 158, down 4 with 1 gives 162. Down 1 and every other value give 0, which Put skips.
  switch (down) {
    case 2: return toGo <= 3 ? 155 : toGo <= 8 ? 154 : 156;
    case 3: return toGo <= 3 ? 159 : toGo <= 8 ? 158 : 160;
    case 4: return toGo <= 1 ? 162 : toGo <= 8 ? 161 : 163;
    default: return 0;
  }
}

// The ball's line as the radio says it: the nearer 50.
int FieldLine(int yardLine) { return yardLine <= 50 ? yardLine : 100 - yardLine; }

}  // namespace

int MatchScreen::Put(int position, SoundId id) {
  // Every clip goes through here. An id of 0 is dropped and the position comes back unchanged, so
  // helpers that yield 0 add nothing. Positions at or past kRoom - 1 are refused, which keeps the
  // last slot for the 0 that Speak writes and makes an overlong phrase stop growing.
  if (id == 0 || position < 0 || position >= RadioPhrase::kRoom - 1) return position;
  radioPhrase.ids[static_cast<size_t>(position)] = id;
  return position + 1;
}

// Only 0-199 are spoken; anything else adds nothing. Tens and units are separate clips: 47 gives
// 202 + 2 * (4 - 2) = 206, then 162 + 2 * 7 = 176, while 40 stops after 206. For 101-199
// kClipOneHundredAnd comes first, so 123 gives 219, 202, 168.
int MatchScreen::RadioAddNumber(int position, int number) {
  if (number < 0 || number > 199) return position;
  if (number == 0) return Put(position, kClipNumberZero);
  if (number == 100) return Put(position, kClipOneHundred);
  if (number > 100) return RadioAddNumber(Put(position, kClipOneHundredAnd), number - 100);
  // Ones and teens use every other id: 1-9 map to 164-180 and 10-19 to 182-200.
  if (number < 10) return Put(position, static_cast<SoundId>(162 + 2 * number));
  if (number < 20) return Put(position, static_cast<SoundId>(182 + 2 * (number - 10)));
  // Tens 20-90 map to 202-216 in steps of two; a non-zero unit then recurses with the number below
  // 10.
  position = Put(position, static_cast<SoundId>(202 + 2 * (number / 10 - 2)));
  return number % 10 == 0 ? position : RadioAddNumber(position, number % 10);
}

int MatchScreen::PutCity(int position, int side) {
  const int club = ClubOf(side);
  if (club < 0 || club >= 30) return position;
  return Put(position, kClubCityClips[static_cast<size_t>(club)]);
}

int MatchScreen::PutTeam(int position, int side) {
  const int club = ClubOf(side);
  if (club < 0 || club >= 30) return position;
  // Half the time the team is named by its city, otherwise by its club-name clip. The draw is
  // taken only for a club index in range.
  const bool city = PresentationRand().Below(2) == 0;
  return Put(position, (city ? kClubCityClips : kClubNameClips)[static_cast<size_t>(club)]);
}

int MatchScreen::PutScoreReadout(int position) {
  // Side 1 is read first only when it is strictly ahead, so a tie starts with side 0. With side 0
  // at 14 and side 1 at 21, the phrase is side 1's city, 21, side 0's city, 14.
  const int leader = ScoreOf(1) > ScoreOf(0) ? 1 : 0;
  position = PutCity(position, leader);
  position = RadioAddNumber(position, ScoreOf(leader));
  position = PutCity(position, 1 - leader);
  return RadioAddNumber(position, ScoreOf(1 - leader));
}

int MatchScreen::PutYards(int position, int yards, bool minusOneToo) {
  // The singular clip is used for exactly 1 and, when minusOneToo is set, also for -1. Every other
  // count, 0 included, takes kClipYards.
  return Put(position, yards == 1 || (minusOneToo && yards == -1) ? kClipYard : kClipYards);
}

void MatchScreen::Speak(int end) {
  // Writes 0 just after the last clip. The clamp keeps the write inside ids, though Put never
  // returns more than kRoom - 1.
  radioPhrase.ids[static_cast<size_t>(std::clamp(end, 0, RadioPhrase::kRoom - 1))] = 0;
  if (!radioChannel.PlayConcatenatedSounds(radioPhrase.ids.data(), radioPhrase.flags.data())) {
    LogDebug("Error playing concatenating sounds.\n");
  }
}

void MatchScreen::ReportTry() {
  const PlayStats& ps = CurrentPlayStats();
  int p = Put(0, ps.kickBlocked ? 258 : ps.kickGood ? 256 : 258);
  p = Put(p, Pick({277, 295}));
  Speak(PutScoreReadout(p));
}

void MatchScreen::ReportSafety() { Speak(Put(0, Pick({358, 359}))); }

void MatchScreen::ReportKickoff() {
  const MatchState& m = Match().state;
  const PlayStats& ps = CurrentPlayStats();
  const int b = 1 - m.possessionSide;
  const int y = ps.yardsGained;
  int p = 0;
  if (ps.touchback) {
    p = Put(p, kClipTouchback);
    p = PutTeam(p, b);
    p = Put(p, kClipAtThe);
    p = RadioAddNumber(p, 20);
  } else if (ps.touchdown) {
    p = Put(p, kClipTouchdown);
    p = PutCity(p, b);
    p = Put(p, Pick({479, 414}));
  } else {
    // A negative yardsGained is spoken as a loss of its size; anything else is spoken as a return,
    // so a 0-yard return says the return clip and zero.
    p = y < 0 ? RadioAddNumber(Put(p, kClipLoss), -y) : RadioAddNumber(Put(p, kClipReturn), y);
    p = PutTeam(p, b);
    p = Put(p, kClipAtThe);
    p = RadioAddNumber(p, FieldLine(m.yardLine));
  }
  Speak(p);
}

void MatchScreen::ReportPunt() {
  const MatchState& m = Match().state;
  const PlayStats& ps = CurrentPlayStats();
  const int b = 1 - m.possessionSide;
  const int y = ps.yardsGained;
  int p = 0;
  if (ps.kickBlocked) {
    p = Put(p, Pick({465, 467}));
    if (ps.touchdown) p = PutTeam(Put(p, kClipTouchdown), b);
  } else if (ps.touchback) {
    p = Put(p, kClipTouchback);
    p = PutTeam(p, b);
    p = Put(p, kClipAtThe);
    p = RadioAddNumber(p, 20);
  } else if (ps.touchdown) {
    p = PutCity(Put(p, kClipTouchdown), b);
    p = RadioAddNumber(Put(p, kClipReturn), y);
    p = Put(p, kClipYards);
    p = Put(p, 479);
  } else if (y <= 0) {
    p = PutTeam(p, b);
    p = Put(p, kClipAtThe);
    p = RadioAddNumber(p, FieldLine(m.yardLine));
    p = Put(p, kClipYardLine);
  } else {
    p = RadioAddNumber(Put(p, kClipReturn), y);
    p = Put(p, y <= 1 ? kClipYard : kClipYards);
    p = PutTeam(p, b);
    p = Put(p, kClipAtThe);
    // Below the 50 the line is read as it stands, after side b's city. From the 50 on it is read
    // as 100 - yardLine with the yard-line clip, so 62 is spoken as 38.
    if (m.yardLine < 50) {
      p = PutCity(p, b);
      p = RadioAddNumber(p, m.yardLine);
    } else {
      p = RadioAddNumber(p, 100 - m.yardLine);
      p = Put(p, kClipYardLine);
    }
  }
  Speak(p);
}

void MatchScreen::ReportFieldGoal() {
  const MatchState& m = Match().state;
  const PlayStats& ps = CurrentPlayStats();
  int p = 0;
  if (ps.kickBlocked) {
    p = Put(p, 429);
    if (ps.touchdown) p = PutTeam(Put(p, kClipTouchdown), 1 - m.possessionSide);
  } else if (ps.kickGood) {
    p = Put(p, 256);
    p = Put(p, Pick({277, 295}));
    p = PutScoreReadout(p);
  } else if (ps.kickDistance != 0) {
    p = Put(p, Pick({258, 267}));
    if (m.yardLine > 75) p = Put(p, 482);
  } else {
    p = Put(p, Pick({258, 269}));
  }
  Speak(p);
}

void MatchScreen::ReportRunOrPass() {
  const MatchState& m = Match().state;
  const PlayStats& ps = CurrentPlayStats();
  const int a = m.possessionSide;
  const int b = 1 - a;
  const int y = ps.yardsGained;
  const int f = FieldLine(m.yardLine);
  int p = 0;
  // The branches are tried in order: turnover on downs, interception, plays with no pass attempt,
  // incomplete passes, then completions. Once an earlier branch matches, no later flag is read.
  if (turnoverOnDowns) {
    p = PutTeam(p, a);
    p = Put(p, kClipAtThe);
    p = RadioAddNumber(p, f);
  } else if (ps.interception) {
    if (ps.touchdown) {
      p = Put(p, Pick({265, 442}));
      p = PutCity(Put(p, kClipTouchdown), b);
    } else {
      p = Put(p, Pick({265, 266, 442}));
      if (ps.returnYards > 0) {
        p = RadioAddNumber(Put(p, kClipReturn), ps.returnYards);
        p = PutYards(p, ps.returnYards, false);
      }
      p = PutTeam(p, b);
      p = Put(p, kClipAtThe);
      p = RadioAddNumber(p, f);
    }
  } else if (!ps.passAttempt) {
    // Sacks fall in this branch: ResolvePass's sack path sets no pass attempt.
    if (ps.safety) {
      p = Put(p, Pick({358, 359}));
      p = Put(p, Pick({417, 461, 462}));
    } else if (ps.sack) {
      switch (PresentationRand().Below(3)) {
        case 0:
          p = RadioAddNumber(Put(p, 354), -y);
          p = PutYards(p, y, true);
          break;
        case 1:
          p = Put(p, 353);
          p = Put(p, Pick({417, 461, 408, 472}));
          break;
        default:
          p = Put(p, Pick({466, 469, 473}));
          break;
      }
    } else if (ps.fumble) {
      return;  // a fumble goes without a word
    } else if (ps.touchdown) {
      p = PutCity(Put(p, kClipTouchdown), a);
      p = Put(p, Pick({428, 478, 445, 450}));
    } else if (y < 0 && PresentationRand().Below(2) == 0) {
      if (PresentationRand().Below(2) == 0) {
        p = Put(p, Pick({470, 472, 408}));
      } else {
        p = Put(p, Pick({399, 462}));
        p = Put(p, 372);
        p = RadioAddNumber(Put(p, kClipLoss), -y);
        p = PutYards(p, y, true);
      }
    } else if (!ps.firstDown) {
      if (y < 0) {
        p = RadioAddNumber(Put(p, kClipLoss), -y);
      } else if (y == 0) {
        p = Put(p, kClipNoGain);
      } else {
        p = RadioAddNumber(Put(p, kClipGain), y);
      }
      // The down-and-distance follow-up is always said in the last minute, with no draw taken;
      // otherwise it comes on a 0 or 1 out of 4. On first down only 233 and the team are put,
      // since DownAndDistanceClip yields 0.
      if (m.minutesLeft < 1 || PresentationRand().Below(4) < 2) {
        p = Put(p, 233);
        p = Put(p, DownAndDistanceClip(m.down, m.yardsToGo));
        p = PutTeam(p, a);
      }
    } else {
      p = y < 1 ? Put(p, kClipNoGain) : RadioAddNumber(Put(p, kClipGain), y);
      p = Put(p, kClipFirstDown);
      p = PutTeam(p, a);
    }
  } else if (!ps.passCompleted) {
    p = Put(p, 263);
    // Only when the state's down is 1 does the phrase go on to side b and the line, which is read
    // straight from m.yardLine.
    if (m.down == 1) {
      p = PutTeam(p, b);
      p = Put(p, kClipAtThe);
      p = RadioAddNumber(p, m.yardLine);
      p = Put(p, kClipYardLine);
      p = Put(p, Pick({438, 409, 476}));
    }
  } else if (ps.touchdown) {
    p = PutCity(Put(p, kClipTouchdown), a);
    p = Put(p, Pick({422, 412, 427}));
  } else if (PresentationRand().Below(2) == 0) {
    p = RadioAddNumber(Put(p, 250), f);
    if (y < 0) {
      p = RadioAddNumber(Put(p, kClipLoss), -y);
    } else if (y > 0) {
      p = RadioAddNumber(Put(p, Pick({254, kClipGain})), y);
    } else {
      p = RadioAddNumber(p, 0);
    }
    p = PutYards(p, y, false);
  } else {
    p = Put(p, Pick({235, 238}));
    p = RadioAddNumber(p, f);
    p = Put(p, kClipYardLine);
    if (y < 0) {
      p = RadioAddNumber(Put(p, kClipLoss), -y);
    } else if (y > 0) {
      p = Put(p, Pick({449, 441, 422}));
    }
  }
  Speak(p);
}

}  // namespace hm
