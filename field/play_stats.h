// What one play did, as the statistics count it.
//
// The rules of a play on the field, or the statistical resolution of a play
// that is not shown, fill these values while the play runs and once it is
// over; the match then counts them into the game's statistics, rolls for an
// injury and advances the game situation from them. Slots are play slots
// (0-10) of the side named beside each value.
#pragma once

#include <cstdint>

namespace hm {

struct PlayStats {
  int16_t passAttempt = 0;      // 1 on a pass play
  int16_t passCompleted = 0;    // 1 when the offence caught the forward pass
  int16_t yardsGained = 0;      // signed whole yards; on kick-offs and punts the return
  int16_t carrierSlot = 0;      // offence: rusher or receiver; kicks: the receiving side's returner
  int16_t fumble = 0;
  int16_t fumbleReturn = 0;     // yards lost on a fumble
  int16_t interception = 0;
  int16_t interceptorSlot = 0;  // defence
  int16_t returnYards = 0;      // interception return
  int16_t tacklerSlot = 0;      // defence
  int16_t sack = 0;
  int16_t sackerSlot = 0;       // defence
  int16_t kickGood = 0;
  int16_t kickDistance = 0;     // field goal or punt, yards
  int16_t kickBlocked = 0;
  int16_t puntInside20 = 0;
  int16_t kickerSlot = 0;       // offence
  int16_t touchdown = 0;
  int16_t touchback = 0;
  int16_t safety = 0;
  int16_t firstDown = 0;
  int16_t scoringSide = 0;      // the side that has the ball after the play (0 or 1)

  void Reset() { *this = PlayStats{}; }
  bool operator==(const PlayStats&) const = default;
  // Before a snap: everything but the outcome values, which the rules set
  // afresh and the after-play update clears once it has used them.
  void ClearForSnap() {
    PlayStats kept;
    kept.scoringSide = scoringSide;
    kept.touchdown = touchdown;
    kept.touchback = touchback;
    kept.safety = safety;
    kept.firstDown = firstDown;
    *this = kept;
  }
};

// The values of the play in progress (or just over).
PlayStats& CurrentPlayStats();

struct OnFieldObject;

// playNotes bits of the statistics.
inline constexpr uint8_t kNoteFumble = 0x01;  // nothing sets it: a fumble's yards are the rules' own
inline constexpr uint8_t kNoteIntercepted = 0x02;

// The notes the catch and recovery rule takes of who caught, intercepted or
// returned the ball.
void RecordReceiver(const OnFieldObject& p);
void RecordCompletion(const OnFieldObject& p);
void RecordInterception(const OnFieldObject& p);
void RecordReturner(const OnFieldObject& p);
// Once the whistle has resolved the play: the notes and the result flags
// turned into the play's statistics.
void RecordPlayStatistics();
void ClassifyPlayStatistics();

}  // namespace hm
