// The playbook and game-plan files and the small classes that move them.
//
// Fixed data files, opened by index (framework/ro_file.h):
//   plybook1.gpk .. plybook6.gpk  the offensive book of each offensive plan
//                                 (philosophy) 0-5: 52,000 bytes, the play
//                                 list from byte 0 ended by 10114, then from
//                                 byte 24,000 sixteen category lists, each
//                                 ended by 10115;
//   dplbook.gpk                   the defensive book: 1,850 bytes of calls
//                                 (formation, front, play) ended by 10101;
//   ogamepln.gpk, dgamepln.gpk    the game-plan sources (game_plan.h).
// The league's .PBK file holds the user's club's side block whole; the .GPF
// file would hold a side's game plans, but nothing in the game uses it.
//
// The classes return 0 on success, -1 wrong state, -2 no area, -3 cannot
// open, -4 short read or write, -5 contents that fail their check; each
// failure also leaves a message in the log. A failed load never changes the
// area it was to fill.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/ro_file.h"
#include "framework/rw_file.h"
#include "playbook/team_playbook.h"

namespace hm {

enum PlaybookFileResult : int {
  kPlaybookOk = 0,
  kPlaybookWrongState = -1,
  kPlaybookNoArea = -2,
  kPlaybookCannotOpen = -3,
  kPlaybookShortTransfer = -4,
  kPlaybookBadContents = -5,
};

// The offensive book.
inline constexpr int kOffenseBookBytes = 52000;
inline constexpr int kBookCategoryOffset = 24000;
inline constexpr int kBookCategories = 16;
inline constexpr int kOffensePlanCount = 6;  // offensive plans 0-5, books 1-6
inline constexpr int kFirstBookFileIndex = 1;
// The defensive book.
inline constexpr int kDefenseBookBytes = 1850;
inline constexpr int kDefenseBookFileIndex = 7;
inline constexpr int kDefensePlanCount = 5;
// The game-plan file.
inline constexpr int kGamePlanFileBytes = 8032;
inline constexpr int kGamePlanDefenseBytes = 4000;  // from defenseCallList on
static_assert(sizeof(TeamPlaybook::defenseBook) == kDefenseBookBytes);

// Play ids the game knows: offensive 0-498, defensive 0-137. Play 473 is
// never called or listed in a menu.
inline constexpr int kOffensePlayIds = 499;
inline constexpr int kDefensePlayIds = 138;
inline constexpr int kUnlistedPlay = 473;

// What a call list may hold.
enum class CallSide { kOffense, kDefense };
// True when the call's formation, set and play are in range for the side
// (a structural check; the data check also matches offensive calls against
// the catalogue).
bool CallInRange(CallSide side, int formation, int set, int play);

// Reads a run of calls from words (three a call) up to `end`: false, with
// the reason, when the end marker is missing within the words, the run
// would pass `max_calls`, or a call is out of range.
bool ReadCallRun(std::span<const le16s> words, int16_t end, CallSide side, size_t max_calls,
                 std::vector<PlayCall>& out, std::string* why);
// The same over little-endian bytes.
bool ReadCallRun(std::span<const uint8_t> bytes, int16_t end, CallSide side, size_t max_calls,
                 std::vector<PlayCall>& out, std::string* why);

// An offensive book as lists of calls.
struct OffenseBook {
  std::vector<PlayCall> playList;
  std::array<std::vector<PlayCall>, kBookCategories> categories;
};
// Reads a 52,000-byte book: false, with the reason, when a list lacks its
// end marker inside its area or holds a call out of range. The play list
// must also fit a side block's play list.
bool ParseOffenseBook(std::span<const uint8_t> area, OffenseBook& out, std::string* why);

// Whether a side block's contents can be used: club index, plan and style
// bytes, play lists ended inside their areas, game-plan calls and defensive
// plays in range, depth slots naming roster slots. Empty when sound,
// otherwise the first problem.
std::string CheckTeamPlaybook(const TeamPlaybook& block);

// The offensive book of one plan. Owns its 52,000-byte area.
class ROPlaybook {
 public:
  ROPlaybook();
  // Reads book file `fileIndex` (1-6) whole.
  int Load(int fileIndex);
  bool IsReady() const { return ready_; }
  // The loaded bytes; empty until a load succeeds.
  std::span<const uint8_t> Area() const;

 private:
  std::unique_ptr<ROFile> file_;
  bool ready_ = false;
  std::unique_ptr<std::array<uint8_t, kOffenseBookBytes>> area_;
};

// The defensive book, read into a side's defenseBook.
class RODefPlaybook {
 public:
  RODefPlaybook();
  int Load(int side);
  bool IsReady() const { return ready_; }

 private:
  std::unique_ptr<ROFile> file_;
  bool ready_ = false;
};

// The league's .PBK file: one whole side block. Lives for one load or save.
class RWPlaybook {
 public:
  RWPlaybook();
  // Creates the league's .PBK file (40,192 zero bytes) when there is none
  // yet, then attaches the side's block. A created file holds no sound
  // block until its first save: a Load of it is refused as damaged.
  int Open(int side);
  int Attach(int side);
  // Reads the file into the attached block, after checking what it holds.
  int Load();
  // Writes the attached block over the file (atomically). A successful save
  // detaches the block, so a second save needs a new Open or Attach.
  int Save();
  bool IsReady() const { return ready_; }

 private:
  std::unique_ptr<RWFile> file_;
  bool ready_ = false;
  TeamPlaybook* area_ = nullptr;
};

// The league's .GPF file: a side's offensive game plan and the 4,000 bytes
// from its defensive call list. Nothing in the game reads or writes it.
class RWGameplan {
 public:
  RWGameplan();
  int Open(int side);
  int Attach(int side);
  int Load();
  int Save();

 private:
  std::unique_ptr<RWFile> file_;
  bool ready_ = false;
  uint8_t* offense_ = nullptr;
  uint8_t* defense_ = nullptr;
};

// Loads the side's offensive book (plybook<offensePlanIndex + 1>.gpk) into
// its play list and builds its offensive game plan from it. When the plan
// index is out of range or the book cannot be read, the side gets an empty
// play list and an empty game plan, and the reason goes to the log; false.
bool LoadOffensePlaybook(int side);
// Reads the defensive book into the side's block; on failure an empty book
// and a message; false.
bool LoadDefensePlaybook(int side);

}  // namespace hm
