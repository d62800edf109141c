/*
 * Builds each side's offensive and defensive game plans and fills the call lists that the computer
 * picks plays from at each snap. BuildOffenseGamePlan and BuildDefenseGamePlan draw random calls
 * for each situation into the side's TeamPlaybook in Playbooks(), using records read from the two
 * game-plan files. FillOffenseCallList and FillDefenseCallList then copy one situation's row into
 * offenseCallList or defenseCallList and overlay built-in kicking lists on it. PickCpuDefensePlay
 * fills the defending list against the other side's currentFormation and stores one call as the
 * side's current formation, set and play. Plans must therefore be built before lists are filled,
 * and every draw uses the shared GameRand generator.
 */
#include "playbook/game_plan.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "framework/log.h"
#include "framework/random.h"
#include "framework/stdio_file.h"
#include "playbook/play_setup.h"
#include "playbook/playbook_files.h"

namespace hm {

namespace {

// Builds a PlayCall from a formation, set and play; it is constexpr so it can build the const call
// lists below.
constexpr PlayCall Call(int16_t f, int16_t s, int16_t p) {
  PlayCall c;
  c.formation = f;
  c.set = s;
  c.play = p;
  return c;
}

// Defensive play ids grouped into pools. BuildDefenseGamePlan draws a pool from a distribution,
// then a play from that pool. A play's front is its id / 20, so play 45 has front 2.
constexpr int16_t kPool0[] = {6, 9, 16, 25, 27, 28, 31, 32, 45, 47, 67, 70, 73, 87};
constexpr int16_t kPool1[] = {4,  5,  7,  8,  10, 11, 12, 13, 14, 15, 17, 18, 19,
                              24, 26, 29, 30, 49, 66, 68, 69, 71, 72, 86, 88};
constexpr int16_t kPool2[] = {2, 3, 44, 46, 48, 62, 63, 64, 65, 82, 83, 84, 85};
constexpr int16_t kPool3[] = {0, 1, 20, 21, 22, 23, 40, 41, 42, 43, 60, 61, 80, 81};
// This pool is listed in kDefensePlayPools, but the pool index drawn in BuildDefenseGamePlan stops
// at 3.
constexpr int16_t kPool4[] = {100, 101, 102, 103, 104, 105, 106};

// These are the limits on draws per situation. A draw that lands on an empty bucket, a used call
// or an unfitting front is spent without a call, so a situation can end with fewer than
// kCallsPerSituation calls.
constexpr int kMaxOffenseDraws = 201;
constexpr int kMaxDefenseDraws = 151;
// The offensive situation whose plan row FillOffenseCallList uses for a try after a touchdown and
// for any situation above the last plan index.
constexpr int kFieldGoalSituation = 47;
constexpr int kPuntLine = 65;       // 4th down below it punts, from it kicks
constexpr int kDeepPuntLine = 15;   // punts from inside it use the deep lists
// These offensive formations switch the defence's list to punt-return or field-goal-block calls in
// FillDefenseCallList and PickCpuDefensePlay.
constexpr int kPuntFormation = 11;
constexpr int kFieldGoalFormation = 13;
constexpr int kLastPlanSituation = kOffensiveSituations - 1;

bool IsSide(int side) { return side == 0 || side == 1; }

template <size_t N>
void CopyCalls(const std::array<PlayCall, N>& from, PlayCall* to) {
  std::copy(from.begin(), from.end(), to);
}

// Reads a signed 16-bit word stored low byte first; for example, bytes 0x2C, 0x01 give 300.
int16_t Word(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

// Reads `size` bytes at `offset` of a game-plan source. False, with a
// message, when the file is missing or too short.
bool ReadRecord(const char* path, long offset, void* out, size_t size) {
  StdioFile file;
  if (!file.Open(path)) {
    // Only the file name goes into the message, not the whole path.
    LogError(std::string("cannot open file ") + std::filesystem::path(path).filename().string());
    return false;
  }
  if (!file.Seek(offset, SEEK_SET) || !file.Read(out, size)) {
    LogError(std::string(path) + ": no record at byte " + std::to_string(offset));
    return false;
  }
  return true;
}

}  // namespace

const std::array<std::span<const int16_t>, kDefensePools> kDefensePlayPools = {
    std::span<const int16_t>(kPool0), std::span<const int16_t>(kPool1), std::span<const int16_t>(kPool2),
    std::span<const int16_t>(kPool3), std::span<const int16_t>(kPool4)};
// Cumulative percentages over pools 0-3, with one row for each distribution id 1-4. For id 1, a
// draw up to 65 takes pool 0, up to 85 pool 1, up to 95 pool 2, and anything higher pool 3.
const std::array<std::array<int, 4>, 4> kDefenseDistributions = {
    {{65, 85, 95, 100}, {20, 75, 90, 100}, {10, 25, 80, 100}, {5, 15, 35, 100}}};

const std::array<PlayCall, 12> kDefaultDefenseCalls = {
    Call(0, 5, 100), Call(0, 5, 101), Call(0, 6, 102), Call(0, 6, 103), Call(0, 6, 104), Call(0, 6, 105),
    Call(0, 6, 106), Call(0, 5, 100), Call(0, 5, 101), Call(0, 6, 102), Call(0, 6, 103), Call(0, 6, 104)};
// The row is indexed by the punting side's set: 0 when its low byte is 61 or less, 1 when it is
// above.
const std::array<std::array<PlayCall, 6>, 2> kPuntReturnCalls = {{
    {Call(15, 9, 120), Call(15, 9, 121), Call(15, 10, 124), Call(15, 11, 126), Call(15, 12, 127),
     Call(15, 13, 128)},
    {Call(15, 10, 122), Call(15, 10, 123), Call(15, 9, 125), Call(15, 11, 126), Call(15, 12, 127),
     Call(15, 13, 128)},
}};
const std::array<PlayCall, 3> kFieldGoalBlockCalls = {Call(14, 14, 129), Call(14, 15, 130),
                                                      Call(14, 16, 131)};
const std::array<PlayCall, 12> kKickoffReturnCalls = {
    Call(16, 17, 132), Call(16, 17, 133), Call(16, 17, 134), Call(16, 17, 135),
    Call(16, 17, 136), Call(16, 18, 137), Call(16, 17, 132), Call(16, 17, 133),
    Call(16, 17, 134), Call(16, 17, 135), Call(16, 17, 136), Call(16, 18, 137)};
const std::array<PlayCall, 6> kKickoffCalls = {Call(12, 65, 493), Call(12, 65, 494), Call(12, 65, 495),
                                               Call(12, 65, 496), Call(12, 65, 497), Call(12, 66, 498)};
const std::array<PlayCall, 3> kFieldGoalCalls = {Call(13, 64, 490), Call(13, 64, 491), Call(13, 64, 492)};
// Indexed as [club index parity][deep], where deep is 1 inside the kicking side's own 15;
// FillOffenseCallList picks the entry.
const std::array<std::array<std::array<PlayCall, 3>, 2>, 2> kPuntCalls = {{
    {{{Call(11, 60, 484), Call(11, 60, 485), Call(11, 60, 486)},
      {Call(11, 61, 484), Call(11, 61, 485), Call(11, 61, 486)}}},
    {{{Call(11, 62, 484), Call(11, 62, 487), Call(11, 62, 488)},
      {Call(11, 63, 484), Call(11, 63, 489), Call(11, 63, 486)}}},
}};

// The situation must be in range and not listed in kUnplannedSituations, because no plan row is
// drawn for those.
bool IsPlannedOffenseSituation(int situation) {
  return situation >= 0 && situation < kOffensiveSituations &&
         std::find(kUnplannedSituations.begin(), kUnplannedSituations.end(), situation) ==
             kUnplannedSituations.end();
}

namespace {
// The distance class of 3rd and later downs: 0 for 15 or more yards to go,
// 1 for 11-14, 2 for 6-10, 3 for 2-5, 4 for 1 or less.
int LateDownClass(int yardsToGo) {
  if (yardsToGo >= 15) return 0;
  if (yardsToGo >= 11) return 1;
  if (yardsToGo >= 6) return 2;
  if (yardsToGo >= 2) return 3;
  return 4;
}

// 0 for the short row of 1st and 2nd down, 1 for the long one; -1 on later
// downs. 1st down splits after 11 yards, 2nd down at 8.
int EarlyDownClass(int down, int yardsToGo) {
  if (down == 1) return yardsToGo <= 11 ? 0 : 1;
  if (down == 2) return yardsToGo < 8 ? 0 : 1;
  return -1;
}
}  // namespace

// The situation is row plus band. For 3rd and 7 at the 40, the row is 16 + 8 * 2 = 32 and the band
// is 3 (40 reaches 35 but not 65), giving situation 35. For 1st and 10 at the 25, the row is 0 and
// the band 2, giving situation 2.
int OffenseSituationOf(int down, int yardsToGo, int yardLine) {
  int early = EarlyDownClass(down, yardsToGo);
  int row = early >= 0 ? early * 8 : 16 + 8 * LateDownClass(yardsToGo);
  static constexpr int kBandStarts[] = {10, 20, 35, 65, 80, 90, 97};
  int band = 0;
  while (band < 7 && yardLine >= kBandStarts[band]) ++band;
  return row + band;
}

// Uses the same distance splits with a row stride of 5 and four band starts. For 3rd and 7 at the
// 40, the row is 10 + 5 * 2 = 20 and the band is 1, giving situation 21.
int DefenseSituationOf(int down, int yardsToGo, int yardLine) {
  int early = EarlyDownClass(down, yardsToGo);
  int row = early >= 0 ? early * 5 : 10 + 5 * LateDownClass(yardsToGo);
  static constexpr int kBandStarts[] = {20, 50, 80, 97};
  int band = 0;
  while (band < 4 && yardLine >= kBandStarts[band]) ++band;
  return row + band;
}

bool BuildOffenseGamePlan(int side, std::span<const uint8_t> book) {
  if (!IsSide(side)) return false;
  TeamPlaybook& block = Playbooks().sides[side];
  // The plan is cleared before any check, so every failure below leaves all situations empty.
  for (auto& situation : block.offenseGamePlan) {
    for (PlayCall& call : situation) call.Clear();
  }
  const int plan = block.offensePlanIndex;
  const int style = block.offenseStyle;
  if (plan >= kOffensePlanCount || style >= kOffenseStyles) {
    LogError("BuildOffenseGamePlan(): no game plan for offensive plan " + std::to_string(plan) +
             " and style " + std::to_string(style));
    return false;
  }
  std::array<uint8_t, kOffensePlanRecordBytes> formations{};
  std::array<uint8_t, kOffenseStyleRecordBytes> shares{};
  // The shares record index is style / 2, so styles 2n and 2n+1 read the same record.
  if (!ReadRecord(kOffenseGamePlanFile, plan * kOffensePlanRecordBytes, formations.data(), formations.size()) ||
      !ReadRecord(kOffenseGamePlanFile, kOffenseStyleOffset + (style / 2) * kOffenseStyleRecordBytes,
                  shares.data(), shares.size())) {
    return false;
  }
  OffenseBook parsed;
  std::string why;
  if (!ParseOffenseBook(book, parsed, &why)) {
    LogError("BuildOffenseGamePlan(): the book is damaged: " + why);
    return false;
  }

  // One bucket per category, sized by what the book holds there.
  std::array<std::vector<PlayCall>, kBookCategories> buckets;
  std::array<std::vector<bool>, kBookCategories> used;
  Rand15& rand = GameRand();
  // Unplanned situations are skipped and keep their cleared calls.
  for (int s = 0; s < kOffensiveSituations; ++s) {
    if (!IsPlannedOffenseSituation(s)) continue;
    // Each situation owns five formation words in the plan record and one cumulative-share word
    // per category in the style record.
    const uint8_t* allowed = &formations[static_cast<size_t>(s) * kOffenseFormationsPerSituation * 2];
    const uint8_t* row = &shares[static_cast<size_t>(s) * kBookCategories * 2];
    auto is_allowed = [&](int formation) {
      for (int i = 0; i < kOffenseFormationsPerSituation; ++i) {
        if (Word(allowed + 2 * i) == formation) return true;
      }
      return false;
    };
    // Buckets and their used flags are rebuilt for each situation. A call can therefore appear in
    // many situations, but only once in the same situation.
    for (int k = 0; k < kBookCategories; ++k) {
      std::vector<PlayCall>& bucket = buckets[static_cast<size_t>(k)];
      bucket.clear();
      for (const PlayCall& call : parsed.categories[static_cast<size_t>(k)]) {
        if (is_allowed(call.formation) && call.play != kUnlistedPlay) bucket.push_back(call);
      }
      used[static_cast<size_t>(k)].assign(bucket.size(), false);
    }
    int k = 0;
    // A draw r picks the first category whose cumulative share is at least r; with shares 30, 60,
    // 100, a draw of 45 picks category 1. A random call from that category's bucket is then taken
    // unless it was already used.
    for (int tries = 0; k < kCallsPerSituation && tries < kMaxOffenseDraws; ++tries) {
      int r = rand.Below(101);
      // A row that ends below 100 leaves the top draws to the last category.
      int c = kBookCategories - 1;
      for (int i = 0; i < kBookCategories; ++i) {
        if (r <= Word(row + 2 * i)) {
          c = i;
          break;
        }
      }
      std::vector<PlayCall>& bucket = buckets[static_cast<size_t>(c)];
      // An empty bucket or a call already taken spends the try without adding a call.
      if (bucket.empty()) continue;
      size_t i = static_cast<size_t>(rand.Below(static_cast<int>(bucket.size())));
      if (used[static_cast<size_t>(c)][i]) continue;
      block.offenseGamePlan[s][k++] = bucket[i];
      used[static_cast<size_t>(c)][i] = true;
    }
  }
  return true;
}

bool BuildDefenseGamePlan(int side) {
  if (!IsSide(side)) return false;
  TeamPlaybook& block = Playbooks().sides[side];
  // Source rows are zeroed and plan rows set to kNoneByte before validation, so a failure leaves
  // both empty.
  for (auto& row : block.defensePlanSource) {
    for (le16s& w : row) w = 0;
  }
  for (auto& row : block.defenseGamePlan) {
    for (le16s& w : row) w = kNoneByte;
  }
  const int plan = block.defensePlanIndex;
  const int style = block.defenseStyle;
  if (plan >= kDefensePlanCount || style >= kDefenseStyles) {
    LogError("BuildDefenseGamePlan(): no game plan for defensive plan " + std::to_string(plan) +
             " and style " + std::to_string(style));
    return false;
  }
  std::array<uint8_t, kDefensePlanRecordBytes> source{};
  std::array<uint8_t, kDefensiveSituations> distribution{};
  // The plan record is indexed by plan and the distribution record by style, with one byte for
  // each situation.
  if (!ReadRecord(kDefenseGamePlanFile, plan * kDefensePlanRecordBytes, source.data(), source.size()) ||
      !ReadRecord(kDefenseGamePlanFile, kDefenseStyleOffset + style * kDefensiveSituations,
                  distribution.data(), distribution.size())) {
    return false;
  }
  // The whole 20-byte row is kept because FillDefenseCallList later reads its formation bytes.
  for (int s = 0; s < kDefensiveSituations; ++s) {
    for (int k = 0; k < kDefensePlanRowBytes; ++k) {
      block.defensePlanSource[s][k] = source[static_cast<size_t>(s * kDefensePlanRowBytes + k)];
    }
  }
  Rand15& rand = GameRand();
  bool sound = true;
  for (int s = 0; s < kDefensiveSituations; ++s) {
    int id = distribution[static_cast<size_t>(s)];
    // A bad id makes the result false, but the other situations are still drawn; this one keeps
    // its kNoneByte calls.
    if (id < 1 || id > 4) {
      LogError("BuildDefenseGamePlan(): situation " + std::to_string(s) + " has distribution " +
               std::to_string(id));
      sound = false;
      continue;
    }
    const std::array<int, 4>& cumulative = kDefenseDistributions[static_cast<size_t>(id - 1)];
    const uint8_t* row = &source[static_cast<size_t>(s * kDefensePlanRowBytes)];
    std::array<int16_t, kCallsPerSituation> entries;
    entries.fill(kNoneByte);
    int k = 0;
    for (int tries = 0; k < kCallsPerSituation && tries < kMaxDefenseDraws; ++tries) {
      // Picks a pool from the cumulative row. With id 2 ({20, 75, 90, 100}) and r = 50, the draw
      // passes 20 but not 75, so pool 1 is used. p never passes 3.
      int r = rand.Below(100);
      size_t p = 0;
      while (p < 3 && r > cumulative[p]) ++p;
      std::span<const int16_t> pool = kDefensePlayPools[p];
      int16_t play = pool[static_cast<size_t>(rand.Below(static_cast<int>(pool.size())))];
      // The play's front must be one of the three fronts in bytes 17-19 of the situation's row;
      // play 45, for example, needs front 2 listed there.
      int front = play / 20;
      if (front != row[17] && front != row[18] && front != row[19]) continue;
      // A play already taken for this situation is skipped, so the entries never repeat.
      if (std::find(entries.begin(), entries.begin() + k, play) != entries.begin() + k) continue;
      entries[static_cast<size_t>(k++)] = play;
    }
    // Entries that were never filled stay kNoneByte.
    for (int j = 0; j < kCallsPerSituation; ++j) block.defenseGamePlan[s][j] = entries[static_cast<size_t>(j)];
  }
  return sound;
}

void FillOffenseCallList(int side, int situation, const SnapSituation& snap) {
  if (!IsSide(side)) return;
  TeamPlaybook& block = Playbooks().sides[side];
  enum { kNoKick, kFieldGoal, kPunt } kick = kNoKick;
  int s = situation;
  // A pending try, or a situation past the last plan index, forces the field-goal list and reads
  // plan row 47.
  if (snap.extraPointPending || s > kLastPlanSituation) {
    kick = kFieldGoal;
    s = kFieldGoalSituation;
  } else if (snap.down == 4) {
    // On 4th down the kick depends on field position: at the 70 the field-goal list is used, at
    // the 30 a punt.
    kick = snap.yardLine < kPuntLine ? kPunt : kFieldGoal;
  }
  if (s < 0) s = 0;
  PlayCall* list = block.offenseCallList;
  // The list always starts as a full plan row; the kicking lists below overwrite only their first
  // three or six calls.
  std::copy(std::begin(block.offenseGamePlan[s]), std::end(block.offenseGamePlan[s]), list);
  // A situation without a plan takes situation 0's.
  if (list[0].formation > 50) {
    std::copy(std::begin(block.offenseGamePlan[0]), std::end(block.offenseGamePlan[0]), list);
  }
  // A pending kick-off overrides any kick chosen above.
  if (snap.kickoffPending) {
    CopyCalls(kKickoffCalls, list);
    return;
  }
  if (kick == kPunt) {
    // For example, club index 7 punting from its own 10 takes kPuntCalls[1][1].
    int style = block.clubIndex % 2;
    int deep = snap.yardLine < kDeepPuntLine ? 1 : 0;
    CopyCalls(kPuntCalls[static_cast<size_t>(style)][static_cast<size_t>(deep)], list);
  } else if (kick == kFieldGoal) {
    CopyCalls(kFieldGoalCalls, list);
  }
}

void FillDefenseCallList(int side, int offenseFormation, int situation, bool kickoffPending) {
  if (!IsSide(side)) return;
  TeamPlaybook& block = Playbooks().sides[side];
  PlayCall* list = block.defenseCallList;
  if (kickoffPending) {
    CopyCalls(kKickoffReturnCalls, list);
    return;
  }
  // Out-of-range situations are clamped into 0..kDefensiveSituations-1 before the plan rows are
  // read.
  const int s = std::clamp(situation, 0, kDefensiveSituations - 1);
  const int f = offenseFormation;
  // Chooses which formation byte of the plan row answers this offensive formation; formation 7
  // reads byte 4, and formation 12 reads byte 0.
  int byte = 8;  // formations 0 and 5
  if (f == 4 || f == 8 || f >= 11) {
    byte = 0;
  } else if (f == 1 || f == 2 || f == 6 || f == 7) {
    byte = 4;
  } else if (f == 3 || f == 9) {
    byte = 12;
  } else if (f == 10) {
    byte = 16;
  }
  const int planFormation = block.defensePlanSource[s][byte];
  // A zero formation byte means the plan names no formation for this group, so the built-in
  // default calls are used.
  if (planFormation == 0) {
    CopyCalls(kDefaultDefenseCalls, list);
  } else {
    bool ended = false;
    // Each plan entry becomes a call with set play / 20, its front. From the first entry outside
    // 0..kDefensePlayIds-1 onward, every remaining call is cleared.
    for (int j = 0; j < kCallsPerSituation; ++j) {
      int play = block.defenseGamePlan[s][j];
      ended = ended || play < 0 || play >= kDefensePlayIds;
      if (ended) {
        list[j].Clear();
      } else {
        list[j] = Call(static_cast<int16_t>(planFormation), static_cast<int16_t>(play / 20),
                       static_cast<int16_t>(play));
      }
    }
  }
  // Against punts and field goals, the special lists overwrite the first six or three calls. The
  // punt-return choice reads the offence's currentSet, so the offence's set must be chosen before
  // this call.
  if (f == kPuntFormation) {
    const int offenseSet = Playbooks().sides[1 - side].currentSet & 0xFF;
    CopyCalls(kPuntReturnCalls[offenseSet > 61 ? 1 : 0], list);
  } else if (f == kFieldGoalFormation) {
    CopyCalls(kFieldGoalBlockCalls, list);
  }
}

void PickCpuDefensePlay(int side, int situation, bool kickoffPending) {
  if (!IsSide(side)) return;
  TeamPlaybook& block = Playbooks().sides[side];
  // The offence is the other side, and its currentFormation must already be set for the list to
  // match it.
  const int f = Playbooks().sides[1 - side].currentFormation;
  FillDefenseCallList(side, f, situation, kickoffPending);
  const PlayCall* list = block.defenseCallList;
  Rand15& rand = GameRand();
  PlayCall pick;
  if (f == kPuntFormation) {
    // Against a punt or field goal, the draw covers only the special calls written over the start
    // of the list.
    pick = list[rand.Below(6)];
  } else if (f == kFieldGoalFormation) {
    pick = list[rand.Below(3)];
  } else if (list[0].formation > 17) {
    pick = Call(1, 0, 0);
  } else {
    // Call 0 is a real call, so the draw ends; the bound only guards the
    // loop against a generator that never lands on it.
    pick = list[0];
    for (int tries = 0; tries < 10000; ++tries) {
      const PlayCall& c = list[rand.Below(kCallsPerSituation)];
      // Only calls with a formation below 99 are taken.
      if (c.formation < 99) {
        pick = c;
        break;
      }
    }
  }
  // The chosen call becomes the side's current formation, set and play, which the menus and the
  // punt-return choice read.
  block.currentFormation = pick.formation;
  block.currentSet = pick.set;
  block.currentPlay = pick.play;
}

}  // namespace hm
