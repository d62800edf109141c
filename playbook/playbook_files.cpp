/*
 * Reads, checks and writes the playbook data of the two sides: the read-only offensive books and
 * defensive book among the fixed data files, and the league's .PBK playbook and game-plan files.
 * ReadCallRun turns a run of (formation, set, play) word triples, closed by an end marker, into
 * calls, and ParseOffenseBook and CheckTeamPlaybook build on it and on CallInRange. Each reader
 * and writer class binds to a side's block in Playbooks(). A successful Load or Attach sets
 * ready_, and a writer's Save clears it again. LoadOffensePlaybook and LoadDefensePlaybook fill a
 * side from the books, leaving its list empty when a book cannot be read or parsed.
 */
#include "playbook/playbook_files.h"

#include <cstring>
#include <new>

#include "framework/log.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "playbook/game_plan.h"
#include "playbook/play_setup.h"

namespace hm {

namespace {

// The number of words in a side's play list, the end marker's word included.
constexpr size_t kPlayListWords = sizeof(TeamPlaybook::offensePlayList) / sizeof(le16s);
constexpr size_t kDefenseBookWords = sizeof(TeamPlaybook::defenseBook) / sizeof(le16s);
constexpr int kLastOffenseFormation = 13;
constexpr int kLastDefenseFormation = 16;
constexpr int kLastDefenseSet = 18;
constexpr int kLastOffenseStyle = kOffenseStyles - 1;
constexpr int kLastDefenseStyle = kDefenseStyles - 1;
constexpr int kRosterSlotCount = 80;
constexpr int kNoSpecialSlot = 255;

// Stores the message when a buffer is given and always returns false, so callers can write return
// Why(...).
bool Why(std::string* why, std::string text) {
  if (why != nullptr) *why = std::move(text);
  return false;
}

bool IsSide(int side) { return side == 0 || side == 1; }

// Reads word triples until a triple starts with the end marker. Word is a callable that gives the
// i-th 16-bit word, which lets both the le16s and the raw-byte forms share this loop.
template <typename Word>
bool ReadCallRunOf(size_t count, Word word, int16_t end, CallSide side, size_t max_calls,
                   std::vector<PlayCall>& out, std::string* why) {
  // On failure, out holds the calls read before the bad one.
  out.clear();
  for (size_t i = 0; i < count;) {
    int16_t first = word(i);
    // The end marker is looked for only where a triple starts, so the marker word inside a call is
    // never taken as the end.
    if (first == end) return true;
    // Fewer than three words left and no end marker means the list runs past its area, and the
    // loop falls through to the no-end-marker error.
    if (i + 3 > count) break;
    // This test comes after the end-marker test, so exactly max_calls calls followed by the marker
    // are accepted. For example, with max_calls 2, words A B C D E F end pass, while a third call
    // fails here.
    if (out.size() == max_calls) return Why(why, "more than " + std::to_string(max_calls) + " calls");
    PlayCall call;
    call.formation = first;
    call.set = word(i + 1);
    call.play = word(i + 2);
    if (!CallInRange(side, call.formation, call.set, call.play)) {
      return Why(why, "call " + std::to_string(out.size()) + " (" + std::to_string(call.formation) +
                          ", " + std::to_string(call.set) + ", " + std::to_string(call.play) +
                          ") is out of range");
    }
    out.push_back(call);
    i += 3;
  }
  return Why(why, "a list has no end marker " + std::to_string(end) + " inside its area");
}

bool CheckCallArea(std::span<const le16s> words, int16_t end, CallSide side, const char* what,
                   std::string& problem) {
  std::vector<PlayCall> calls;
  std::string why;
  // Allows as many calls as the area could hold. Any problem is reported with the area's name in
  // front.
  if (ReadCallRun(words, end, side, words.size() / 3, calls, &why)) return true;
  problem = std::string(what) + ": " + why;
  return false;
}

// A depth entry is a roster slot 0-79 or the empty marker. Special units may also hold the
// no-special-slot value 255.
bool DepthSlotOk(int v, bool special) {
  return (v >= 0 && v < kRosterSlotCount) || v == kEmptyDepthSlot || (special && v == kNoSpecialSlot);
}

template <size_t Rows, size_t Cols>
bool CheckDepthArea(const le16s (&area)[Rows][Cols], bool special, const char* what,
                    std::string& problem) {
  for (size_t r = 0; r < Rows; ++r) {
    for (size_t c = 0; c < Cols; ++c) {
      if (!DepthSlotOk(area[r][c], special)) {
        problem = std::string(what) + " " + std::to_string(r) + " slot " + std::to_string(c) +
                  " names roster slot " + std::to_string(area[r][c]);
        return false;
      }
    }
  }
  return true;
}

// Empties a side's play list and offensive game plan.
void EmptyOffense(TeamPlaybook& block) {
  // Only the first word is set to the end marker, which empties the list for every reader that
  // stops at the marker.
  block.offensePlayList[0] = kPlayListEnd;
  for (auto& situation : block.offenseGamePlan) {
    for (PlayCall& call : situation) call.Clear();
  }
}

// Reads `size` bytes from the start of an open file and closes it: ok, or
// a short read with the message "<who>: read only N of M bytes."
template <typename File>
int ReadOpenFile(File& file, void* out, int32_t size, const char* who) {
  // When the file is shorter than size, no read is made and got stays -1. The file is closed on
  // every path, and a file longer than size gives only its first size bytes.
  int32_t length = file.Size();
  int32_t got = length < size ? -1 : file.Read(out, 0, size);
  file.Close();
  if (got == size) return kPlaybookOk;
  // A negative size is reported as 0 bytes.
  LogError(std::string(who) + ": read only " + std::to_string(length < 0 ? 0 : length) + " of " +
           std::to_string(size) + " bytes.");
  return kPlaybookShortTransfer;
}

// The file the .PBK path buffer names; empty without a league.
std::string PbkPath() { return g_league.block.Path(LeaguePath::kPbk); }

}  // namespace

// Offensive set words may carry the modifier bits 8-11, so any value below 0x1000 passes.
// Defensive sets are plain numbers up to 18.
bool CallInRange(CallSide side, int formation, int set, int play) {
  if (side == CallSide::kOffense) {
    // Set words keep modifier bits 8-11 above the set number.
    return formation >= 0 && formation <= kLastOffenseFormation && set >= 0 && set < 0x1000 &&
           play >= 0 && play < kOffensePlayIds;
  }
  return formation >= 0 && formation <= kLastDefenseFormation && set >= 0 && set <= kLastDefenseSet &&
         play >= 0 && play < kDefensePlayIds;
}

bool ReadCallRun(std::span<const le16s> words, int16_t end, CallSide side, size_t max_calls,
                 std::vector<PlayCall>& out, std::string* why) {
  return ReadCallRunOf(
      words.size(), [&](size_t i) { return static_cast<int16_t>(words[i]); }, end, side, max_calls,
      out, why);
}

// Assembles little-endian words from pairs of bytes. An odd last byte is never read.
bool ReadCallRun(std::span<const uint8_t> bytes, int16_t end, CallSide side, size_t max_calls,
                 std::vector<PlayCall>& out, std::string* why) {
  return ReadCallRunOf(
      bytes.size() / 2,
      [&](size_t i) { return static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)); }, end,
      side, max_calls, out, why);
}

bool ParseOffenseBook(std::span<const uint8_t> area, OffenseBook& out, std::string* why) {
  if (area.size() != static_cast<size_t>(kOffenseBookBytes)) {
    return Why(why, "the book is " + std::to_string(area.size()) + " bytes, not " +
                        std::to_string(kOffenseBookBytes));
  }
  // The book's first kBookCategoryOffset bytes hold the play list, ended by kMenuEnd. At most
  // (words - 1) / 3 calls are allowed so LoadOffensePlaybook can always write the end marker after
  // them.
  std::string problem;
  // The list must leave room for its end marker in a side's play list.
  if (!ReadCallRun(area.first(kBookCategoryOffset), kMenuEnd, CallSide::kOffense,
                   (kPlayListWords - 1) / 3, out.playList, &problem)) {
    return Why(why, "play list: " + problem);
  }
  // The category lists follow one another from kBookCategoryOffset, each ended by kCategoryEnd.
  std::span<const uint8_t> rest = area.subspan(kBookCategoryOffset);
  for (int k = 0; k < kBookCategories; ++k) {
    std::vector<PlayCall>& list = out.categories[static_cast<size_t>(k)];
    if (!ReadCallRun(rest, kCategoryEnd, CallSide::kOffense, rest.size() / 6, list, &problem)) {
      return Why(why, "category " + std::to_string(k) + ": " + problem);
    }
    // Skips six bytes for each call and two for the end marker. For example, a category of 4 calls
    // takes 26 bytes. The marker was found inside rest, so the subspan never passes its end.
    rest = rest.subspan(list.size() * 6 + 2);
  }
  return true;
}

// Returns the first problem, in this order: the indexes and styles, the two call areas, the game
// plans, the defensive plan source, then the depth charts. An empty text means the block passed
// every check.
std::string CheckTeamPlaybook(const TeamPlaybook& b) {
  std::string problem;
  if (b.clubIndex >= kClubCount) return "club index " + std::to_string(b.clubIndex);
  if (b.offensePlanIndex >= kOffensePlanCount) return "offensive plan " + std::to_string(b.offensePlanIndex);
  if (b.defensePlanIndex >= kDefensePlanCount) return "defensive plan " + std::to_string(b.defensePlanIndex);
  if (b.offenseStyle > kLastOffenseStyle) return "offensive style " + std::to_string(b.offenseStyle);
  if (b.defenseStyle > kLastDefenseStyle) return "defensive style " + std::to_string(b.defenseStyle);
  if (!CheckCallArea(b.offensePlayList, kPlayListEnd, CallSide::kOffense, "play list", problem) ||
      !CheckCallArea(b.defenseBook, kPlayListEnd, CallSide::kDefense, "defensive book", problem)) {
    return problem;
  }
  for (int s = 0; s < kOffensiveSituations; ++s) {
    for (const PlayCall& c : b.offenseGamePlan[s]) {
      if (!c.IsEmpty() && !CallInRange(CallSide::kOffense, c.formation, c.set, c.play)) {
        return "game plan situation " + std::to_string(s) + " holds a call out of range";
      }
    }
  }
  for (int s = 0; s < kDefensiveSituations; ++s) {
    for (int16_t play : b.defenseGamePlan[s]) {
      // The none byte marks an unused defensive game-plan slot and is allowed.
      if (play != kNoneByte && (play < 0 || play >= kDefensePlayIds)) {
        return "defensive game plan situation " + std::to_string(s) + " holds play " + std::to_string(play);
      }
    }
    for (int k = 0; k < kDefensePlanRowBytes; ++k) {
      int v = b.defensePlanSource[s][k];
      // In a plan-source row, bytes 0, 4, 8, 12 and 16 are formations and bytes 17 and up are
      // fronts. Any other byte need only fit in 0-255.
      bool formation_byte = k % 4 == 0 && k < 17;
      bool front_byte = k >= 17;
      if (v < 0 || v > 255 || (formation_byte && v > kLastDefenseFormation) ||
          (front_byte && v > kLastDefenseSet)) {
        return "defensive plan row " + std::to_string(s) + " byte " + std::to_string(k) + " is " +
               std::to_string(v);
      }
    }
  }
  if (!CheckDepthArea(b.offenseDepth, false, "offensive formation", problem) ||
      !CheckDepthArea(b.defenseDepth, false, "defensive formation", problem) ||
      !CheckDepthArea(b.specialDepth, true, "special unit", problem)) {
    return problem;
  }
  for (int g = 0; g < kPositionGroups; ++g) {
    // Only the first ten entries of each position group are checked.
    for (int k = 0; k < 10; ++k) {
      if (!DepthSlotOk(b.groupDepth[g][k], false)) {
        return "position group " + std::to_string(g) + " names roster slot " +
               std::to_string(b.groupDepth[g][k]);
      }
    }
  }
  return {};
}

// --- ROPlaybook -------------------------------------------------------------

ROPlaybook::ROPlaybook() : file_(NewROFile()) {}

std::span<const uint8_t> ROPlaybook::Area() const {
  // The area stays empty until Load has succeeded.
  if (!ready_ || !area_) return {};
  return {area_->data(), area_->size()};
}

int ROPlaybook::Load(int fileIndex) {
  // Each object loads once: a second Load fails even after the first one failed to read.
  if (ready_) return kPlaybookWrongState;
  // The area is allocated once and kept for later calls; nothrow turns a failed allocation into
  // the no-area result.
  if (!area_) area_.reset(new (std::nothrow) std::array<uint8_t, kOffenseBookBytes>);
  if (!area_ || !file_) {
    LogError("ROPlaybook::Load(): unable to allocate info area.");
    return kPlaybookNoArea;
  }
  // Only the six books are books: any other fixed file read as one would
  // give the side nonsense plays.
  if (fileIndex < kFirstBookFileIndex || fileIndex >= kFirstBookFileIndex + kOffensePlanCount ||
      file_->OpenIndex(fileIndex) != 1) {
    LogError("ROPlaybook::Load(): unable to open file.");
    return kPlaybookCannotOpen;
  }
  // Fills the area from the start of the file; a short file leaves ready_ false.
  int result = ReadOpenFile(*file_, area_->data(), kOffenseBookBytes, "ROPlaybook::Load()");
  if (result != kPlaybookOk) return result;
  ready_ = true;
  return kPlaybookOk;
}

// --- RODefPlaybook ----------------------------------------------------------

RODefPlaybook::RODefPlaybook() : file_(NewROFile()) {}

int RODefPlaybook::Load(int side) {
  if (ready_) return kPlaybookWrongState;
  // A side outside 0 and 1 is reported as no area.
  if (!IsSide(side) || !file_) return kPlaybookNoArea;
  if (file_->OpenIndex(kDefenseBookFileIndex) != 1) {
    LogError("ROPlaybook::Load(): unable to open file.");
    return kPlaybookCannotOpen;
  }
  // The book is read and checked in a local buffer, so the side's defensive book changes only when
  // the whole read and its calls pass.
  std::array<uint8_t, kDefenseBookBytes> bytes{};
  int result = ReadOpenFile(*file_, bytes.data(), kDefenseBookBytes, "ROPlaybook::Load()");
  if (result != kPlaybookOk) return result;
  std::vector<PlayCall> calls;
  std::string why;
  // Allows as many calls as the side's defensive book holds in words / 3.
  if (!ReadCallRun(std::span<const uint8_t>(bytes), kPlayListEnd, CallSide::kDefense, kDefenseBookWords / 3,
                   calls, &why)) {
    LogError("ROPlaybook::Load(): the defensive book is damaged: " + why);
    return kPlaybookBadContents;
  }
  std::memcpy(Playbooks().sides[side].defenseBook, bytes.data(), bytes.size());
  ready_ = true;
  return kPlaybookOk;
}

// --- RWPlaybook -------------------------------------------------------------

RWPlaybook::RWPlaybook() : file_(NewRWFile()) {
  if (!file_) LogError("BAD NewRWFile()");
}

// Create is tried only when there is a league path. Open then attaches the side whatever Create
// did.
int RWPlaybook::Open(int side) {
  // Create never touches an existing file; its result does not matter here,
  // as Load and Save report what they meet.
  if (file_ && !PbkPath().empty()) file_->Create(PbkPath(), int32_t(sizeof(TeamPlaybook)));
  return Attach(side);
}

int RWPlaybook::Attach(int side) {
  if (!IsSide(side)) return kPlaybookNoArea;
  // Binds the writer to the side's block in Playbooks(). Load and Save then work on that block
  // directly.
  area_ = &Playbooks().sides[side];
  ready_ = true;
  return kPlaybookOk;
}

int RWPlaybook::Load() {
  if (area_ == nullptr) {
    LogError("RWPlaybook::Load(): no allocated info area.");
    return kPlaybookNoArea;
  }
  if (!file_ || !file_->Open(PbkPath())) {
    LogError("RWPlaybook::Load(): unable to open file.");
    return kPlaybookCannotOpen;
  }
  // Read into a spare block: the side's block changes only once the file
  // has been read whole and found sound.
  auto block = std::make_unique<TeamPlaybook>();
  int result = ReadOpenFile(*file_, block.get(), sizeof(TeamPlaybook), "RWPlaybook::Load()");
  if (result != kPlaybookOk) {
    ready_ = false;
    return result;
  }
  std::string problem = CheckTeamPlaybook(*block);
  if (!problem.empty()) {
    ready_ = false;
    LogError("RWPlaybook::Load(): the playbook file is damaged: " + problem);
    return kPlaybookBadContents;
  }
  // Copied in one piece only after CheckTeamPlaybook found no problem.
  std::memcpy(static_cast<void*>(area_), block.get(), sizeof(TeamPlaybook));
  ready_ = true;
  return kPlaybookOk;
}

// Writes the attached block to the .PBK path, which must be non-empty.
int RWPlaybook::Save() {
  if (!ready_) return kPlaybookWrongState;
  if (area_ == nullptr) {
    LogError("RWPlaybook::Save(): no allocated info area.");
    return kPlaybookNoArea;
  }
  std::string error;
  const std::string path = PbkPath();
  if (path.empty() || !WriteLeagueFile(path, *area_, &error)) {
    LogError("RWPlaybook::Save(): unable to open file." + (error.empty() ? "" : " " + error));
    return kPlaybookCannotOpen;
  }
  // A successful save detaches the writer, so a further Load or Save needs Attach or Open first.
  ready_ = false;
  area_ = nullptr;
  return kPlaybookOk;
}

// --- RWGameplan -------------------------------------------------------------

RWGameplan::RWGameplan() : file_(NewRWFile()) {
  if (!file_) LogError("BAD NewRWFile()");
}

int RWGameplan::Open(int side) { return Attach(side); }

// offense_ and defense_ point into the side's block. The game-plan file holds the offensive game
// plan's bytes, followed by kGamePlanDefenseBytes taken from defenseCallList onward.
int RWGameplan::Attach(int side) {
  if (!IsSide(side)) return kPlaybookNoArea;
  TeamPlaybook& block = Playbooks().sides[side];
  offense_ = reinterpret_cast<uint8_t*>(block.offenseGamePlan);
  defense_ = reinterpret_cast<uint8_t*>(block.defenseCallList);
  ready_ = true;
  return kPlaybookOk;
}

int RWGameplan::Load() {
  // Only offense_ is tested, as Attach sets both pointers together.
  if (offense_ == nullptr) {
    LogError("RWGameplan::Load(): no allocated info area.");
    return kPlaybookNoArea;
  }
  if (!file_ || !file_->Open(g_league.block.Path(LeaguePath::kGamePlan))) {
    LogError("Gameplan::Load(): unable to open file.");
    return kPlaybookCannotOpen;
  }
  std::vector<uint8_t> bytes(kGamePlanFileBytes);
  // Read whole into a buffer before either part of the side's block is overwritten.
  int result = ReadOpenFile(*file_, bytes.data(), kGamePlanFileBytes, "RWGameplan::Load()");
  if (result != kPlaybookOk) return result;
  constexpr size_t kOffenseBytes = sizeof(TeamPlaybook::offenseGamePlan);
  std::memcpy(offense_, bytes.data(), kOffenseBytes);
  std::memcpy(defense_, bytes.data() + kOffenseBytes, kGamePlanDefenseBytes);
  ready_ = true;
  return kPlaybookOk;
}

int RWGameplan::Save() {
  if (!ready_) return kPlaybookWrongState;
  if (offense_ == nullptr) {
    LogError("RWGameplan::Save(): no allocated info area.");
    return kPlaybookNoArea;
  }
  // Builds the file in the same layout Load reads: the offensive plan's bytes, then the defensive
  // bytes.
  constexpr size_t kOffenseBytes = sizeof(TeamPlaybook::offenseGamePlan);
  std::vector<uint8_t> bytes(kGamePlanFileBytes);
  std::memcpy(bytes.data(), offense_, kOffenseBytes);
  std::memcpy(bytes.data() + kOffenseBytes, defense_, kGamePlanDefenseBytes);
  std::string error;
  const std::string path = g_league.block.Path(LeaguePath::kGamePlan);
  if (path.empty() || !WriteWholeFile(path, bytes, &error)) {
    LogError("RWGameplan::Save(): unable to open file." + (error.empty() ? "" : " " + error));
    return kPlaybookCannotOpen;
  }
  // Detaches like RWPlaybook::Save; only offense_ is cleared, and Load and Save test only that
  // pointer.
  ready_ = false;
  offense_ = nullptr;
  return kPlaybookOk;
}

// The two parts must fill the file exactly, and the defensive part must lie inside the block.
static_assert(sizeof(TeamPlaybook::offenseGamePlan) + kGamePlanDefenseBytes == kGamePlanFileBytes);
static_assert(offsetof(TeamPlaybook, defenseCallList) + kGamePlanDefenseBytes <= sizeof(TeamPlaybook));

// --- Operations on the classes ------------------------------------------------

bool LoadOffensePlaybook(int side) {
  // Emptied first, so every failure below leaves the side with no plays rather than old ones.
  if (!IsSide(side)) return false;
  TeamPlaybook& block = Playbooks().sides[side];
  EmptyOffense(block);
  // A plan index past the last book has no book file to read.
  const int plan = block.offensePlanIndex;
  if (plan >= kOffensePlanCount) {
    LogError("LoadOffensePlaybook(): offensive plan " + std::to_string(plan) +
             " has no book; the side has no plays");
    return false;
  }
  ROPlaybook book;
  if (book.Load(kFirstBookFileIndex + plan) != kPlaybookOk) {
    LogError("LoadOffensePlaybook(): the book of offensive plan " + std::to_string(plan) +
             " could not be read; the side has no plays");
    return false;
  }
  OffenseBook parsed;
  std::string why;
  if (!ParseOffenseBook(book.Area(), parsed, &why)) {
    LogError("LoadOffensePlaybook(): the book of offensive plan " + std::to_string(plan) +
             " is damaged (" + why + "); the side has no plays");
    return false;
  }
  // Writes the calls as word triples. ParseOffenseBook capped the count at (words - 1) / 3, so the
  // end marker at w always fits.
  size_t w = 0;
  for (const PlayCall& call : parsed.playList) {
    block.offensePlayList[w++] = call.formation;
    block.offensePlayList[w++] = call.set;
    block.offensePlayList[w++] = call.play;
  }
  block.offensePlayList[w] = kPlayListEnd;
  // The offensive game plan is built from the same book bytes, and its result becomes this call's
  // result.
  return BuildOffenseGamePlan(side, book.Area());
}

bool LoadDefensePlaybook(int side) {
  if (!IsSide(side)) return false;
  RODefPlaybook book;
  if (book.Load(side) == kPlaybookOk) return true;
  // On failure, the side's defensive book is emptied by putting the end marker in its first word.
  Playbooks().sides[side].defenseBook[0] = kPlayListEnd;
  LogError("LoadDefensePlaybook(): the defensive book could not be read; the side has no defensive plays");
  return false;
}

}  // namespace hm
