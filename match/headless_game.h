// A whole shown game played without a screen: the computer calls and plays
// both sides on the field, every play tick by tick, through the same game
// core the match screen drives, with a fixed frame time and a fixed number
// of simulation ticks a frame. It keeps a log of every play, so that a game
// can be checked against its statistics files and replayed from its seeds.
//
// The game is set up as the week's loop sets up a game: the two clubs into
// the side blocks, the books read, InitNewGame, the rosters read from the
// team file, here the exhibition's. The game root must hold the generated
// playbooks, game plans and exhibition team file; the exhibition's
// statistics files are created there at the start of the game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "field/play_stats.h"

namespace hm {

class GameCore;
class MatchScreen;
class HeadlessGameHooks;

enum class HeadlessPlayKind : uint8_t { kRun, kPass, kPunt, kFieldGoal, kTry, kKickoff, kFakeKick };
inline constexpr int kHeadlessPlayKinds = 7;
const char* HeadlessPlayKindName(HeadlessPlayKind kind);

struct HeadlessGameSetup {
  int visitorClub = 0;
  int homeClub = 1;
  int quarterLengthOption = 3;  // QUARTER LENGTH: 3 is 3:00
  uint32_t gameSeed = 1;        // the game's rand() stream (and the toss)
  uint16_t fieldSeed = 1;       // the on-field stream
  uint32_t presentationSeed = 1;
  bool sounds = true;
  int ticksPerFrame = 2;
  // Frames cycle through this many hundredths every 30 frames.
  int hundredthsPer30Frames = 100;
  // A play that runs more ticks than this from its set-up to its end stops
  // the game as a failure.
  int maxTicksPerPlay = 3000;
  // A game that runs more frames than this stops as a failure.
  int64_t maxFrames = 2000000;
};

// One play as it was counted.
struct HeadlessPlay {
  int16_t quarter = 0;
  int16_t minutesLeft = 0;  // at the snap's end
  int16_t secondsLeft = 0;
  uint8_t offenseSide = 0;
  int16_t yardLine = 0;     // from the offence's goal line, at the snap
  HeadlessPlayKind kind = HeadlessPlayKind::kRun;
  int16_t offense[3] = {};  // formation, set, play
  int16_t defense[3] = {};
  int32_t ticks = 0;        // from the set-up to the play's end
  uint8_t penalty = 0;
  PlayStats stats;          // as the rules left them, before the update
  int16_t scoreBefore[2] = {};
  int16_t scoreAfter[2] = {};

  bool operator==(const HeadlessPlay&) const = default;
  // A line naming the play for a failure message.
  std::string Describe() const;
};

struct HeadlessGameResult {
  bool finished = false;   // the game reached its end
  std::string failure;     // why it stopped early; empty when it did not
  std::vector<HeadlessPlay> plays;
  int64_t frames = 0;
  int64_t ticks = 0;
  int16_t score[2] = {};
  int16_t quarter = 0;     // the last quarter played (5: overtime)
};

// The game set up as Start sets it up, short of entering the first half:
// options, seeds, the clubs, their books and rosters. False, with the
// reason, when the clubs cannot be read.
bool PrepareHeadlessGame(const HeadlessGameSetup& setup, std::string* why);

// The hundredths of a second of the frame at `frameInCycle` (0-29) of a
// cycle of 30 frames that lasts `hundredthsPer30Frames`.
int HeadlessFrameHundredths(int64_t frameInCycle, int64_t hundredthsPer30Frames);

class HeadlessGame {
 public:
  explicit HeadlessGame(const HeadlessGameSetup& setup);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Sets the game up and enters the first half. False, with the reason in
  // the result's failure, when the clubs cannot be read.
  bool Start();
  // One frame; false once the game is over or has failed.
  bool Step();
  // The kind of the play on the field (or last called).
  HeadlessPlayKind CurrentKind() const { return kind_; }
  const HeadlessGameResult& Result() const { return result_; }
  GameCore& Core() { return *core_; }

 private:
  void LogPlayBeforeCount();
  void LogPlayAfterCount();
  void Fail(const std::string& why);

  HeadlessGameSetup setup_;
  std::unique_ptr<MatchScreen> screen_;
  std::unique_ptr<HeadlessGameHooks> hooks_;
  std::unique_ptr<GameCore> core_;
  HeadlessGameResult result_;
  HeadlessPlayKind kind_ = HeadlessPlayKind::kKickoff;
  int64_t frameInCycle_ = 0;
  bool done_ = false;
  bool pending_ = false;  // a play is being counted this frame
};

// Plays a whole game from Start to its end.
HeadlessGameResult PlayHeadlessGame(const HeadlessGameSetup& setup);

}  // namespace hm
