// The match screen's game routines: the after-play update of the game
// situation with the radio's play-by-play, and the computer's offensive call.
//
// The update runs once after every counted play, shown or simulated: it
// moves the down, distance, yard line and possession on from the play's
// values (PlayStats), adds the points, sets up the try after a touchdown and
// the kick-offs after scores, and ends an overtime game at its first score.
// In a shown game it also builds the radio's sentence of the play from the
// announcer's numbered clips; a simulated game speaks nothing.
//
// The screen's own slots (Enter, Leave, Tick) and the shown game's clock
// belong to the real-time match; the simulated-game screen derives from this
// class and adds the statistical resolution and its clock.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/screen.h"
#include "framework/sound_channel.h"
#include "framework/sound_ids.h"

namespace hm {

// The game status word: 0 playing, 1 half time reached, 2 an overtime
// period begins, 3 the game is over.
inline constexpr int16_t kGamePlaying = 0;
inline constexpr int16_t kGameHalfTime = 1;
inline constexpr int16_t kGameOvertimeBegins = 2;
inline constexpr int16_t kGameOver = 3;

// Plays the match treats by number: the place kick of a field goal or a
// try, and the punt.
inline constexpr int kPlaceKickPlay = 490;
inline constexpr int kPuntPlay = 484;

// The radio's sentence: up to 11 clips and the 0 that ends them, with the
// twelve play flags that go with it to the sound channel.
struct RadioPhrase {
  static constexpr int kRoom = 12;
  std::array<SoundId, kRoom> ids{};
  std::array<uint32_t, kRoom> flags{};
};

// The club clip tables of the announcer, by club index.
extern const std::array<SoundId, 30> kClubCityClips;
extern const std::array<SoundId, 30> kClubNameClips;
extern const std::array<SoundId, 30> kClubStadiumClips;
// A club's clip of one of the tables; none for a club outside 0-29.
inline SoundId ClubClip(const std::array<SoundId, 30>& table, int club) {
  return club >= 0 && club < static_cast<int>(table.size()) ? table[static_cast<size_t>(club)] : SoundId{0};
}

// Every player's script of the two called plays into the play records: the
// defence's for its play against the offence's set and formation, the
// offence's from the adjusted header (the side with the ball on offence).
void LoadSnapScripts();

class GameCore;
class MatchPresentation;
struct MatchState;

// The game clock loses `seconds`, to 0:00 at the least.
void TakeClockSeconds(MatchState& m, int seconds);

class MatchScreen : public Screen {
 public:
  MatchScreen();
  ~MatchScreen() override;

  // The shown game (screens 47-49): Enter builds the panels, the camera and
  // the field actors and starts the game core's visit; Tick runs a frame
  // paced by the host clock; Leave lets a sentence finish (5 s at most),
  // tears the picture down and saves the statistics. Returns the pre-game
  // screen.
  void Enter() override;
  ScreenId Leave() override;
  void Tick() override;
  // The match's actors are the screen's and the field view's.
  void AddActor(Actor* actor) override;
  void RemoveActor(Actor* actor) override;
  GameCore* Core() const { return core_.get(); }
  MatchPresentation* Presentation() const { return presentation_.get(); }

  // The after-play update; the last step of counting a play.
  void AnnouncePlay();

  // Writes the number words of 0..199 into the sentence from `position` on
  // and returns the next free position. A number outside 0..199 says
  // nothing, and nothing is written past the sentence's room.
  int RadioAddNumber(int position, int number);

  // The sentence builders. Each fills the sentence, ends it with 0 and
  // hands it to the radio channel.
  void ReportRunOrPass();
  void ReportKickoff();
  void ReportPunt();
  void ReportFieldGoal();
  void ReportTry();
  void ReportSafety();

  // The clock's and the time-out's spoken reports, said only when the radio
  // is free. The two-minute warning: the time left (when more than 9
  // seconds) and the score, the score only when the whole readout fits in
  // the sentence. A quarter's end (1 or 3): the quarter and the score. A
  // time-out of a side, with `last` when it was the side's last one.
  void ReportTwoMinuteWarning();
  // The down as a play is called, three times in five.
  void ReportDown();
  void ReportQuarterEnd(int quarterEnded);
  void ReportTimeout(int side, bool last);

  // The computer's offensive call for a side in a situation (0-55): the
  // side's call list is filled, the time between plays is charged, and one
  // call of the list becomes the side's current call.
  void PickCpuOffensePlay(int side, int situation);

  // The screen's copy of the on-field clock-stop flag: the game clock runs
  // only while it is 0.
  int16_t clockStopped = 0;
  // Set when the last play lost the ball on downs (for the radio).
  uint8_t turnoverOnDowns = 0;
  int16_t gameStatus = kGamePlaying;

  RadioPhrase radioPhrase;
  SoundChannel radioChannel;
  // The shown game's core, while one plays on this screen (it charges the
  // time between plays).
  GameCore* gameCore = nullptr;
  uint16_t frameCounter = 0;

 protected:
  // The yard line of a shown play's next spot, seen from the side that
  // snapped the ball.
  virtual int SpotYardLine() const;
  // The time that passes between two plays for a computer offence
  // (`seconds` is what the call charges; the shown match draws its own
  // through its game core).
  virtual void RunOffBetweenPlays(int seconds);

 private:
  std::unique_ptr<MatchPresentation> presentation_;
  std::unique_ptr<GameCore> core_;
  uint32_t lastFrameHundredths_ = 0;

  // Appends one clip; nothing past the room (the last place keeps the 0).
  int Put(int position, SoundId id);
  int PutTeam(int position, int side);
  int PutCity(int position, int side);
  int PutScoreReadout(int position);
  // The leading club by its nickname (or its city), its score, the other
  // club and its score; nothing when it would not all fit.
  int PutClubScores(int position, bool byCity);
  int PutYards(int position, int yards, bool minusOneToo);
  void Speak(int end);
};

}  // namespace hm
