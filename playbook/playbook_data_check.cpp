/*
 * Checks the bytes of the offensive books, the defensive book and the two game-plan files against
 * the built-in play tables and the defensive line-up table, and registers those checks and the
 * league's .PBK check with start-up. Each check returns the first problem it meets as a message,
 * or an empty text. The offensive-book check parses the book with ParseOffenseBook and looks each
 * call up in a sorted list of the catalogue's fits, built on first use. The defensive-book check
 * reads its calls with ReadCallRun and asks which defensive plays have non-empty assignment lists.
 */
#include "playbook/playbook_data_check.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <map>
#include <vector>

#include "framework/data_check.h"
#include "framework/ro_file.h"
#include "league/league_set_check.h"
#include "playbook/game_plan.h"
#include "playbook/game_playbooks.h"
#include "playbook/play_tables.h"
#include "playbook/playbook_files.h"
#include "playbook/setup_tables.h"

namespace hm {

namespace {

constexpr int kKickoffFormation = 12;
constexpr int kLastOffenseFormation = 13;
constexpr int kFirstKickReturnPlay = 120;
constexpr int kDefenseFronts = 5;  // the fronts the defensive pools reach

// Reads a little-endian 16-bit word at a byte offset and sign-extends it. The caller keeps offset
// + 1 inside the span.
int Word(std::span<const uint8_t> bytes, size_t offset) {
  return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Packs a call into one number: play in bits 0-8, set word in bits 9-20, formation from bit 21.
// Keys stay distinct only while play < 512 and set < 4096.
uint32_t Key(int formation, int set, int play) {
  return (static_cast<uint32_t>(formation) << 21) | (static_cast<uint32_t>(set) << 9) |
         static_cast<uint32_t>(play);
}

// Every (formation, set, play) the catalogue draws up, sorted.
const std::vector<uint32_t>& CatalogueFits() {
  // Built once, on the first call, and sorted so that calls can be found with binary_search.
  static const std::vector<uint32_t> fits = [] {
    std::vector<uint32_t> keys;
    for (const PlayFit& f : BuiltInPlayTables().offensePlayFits) {
      keys.push_back(Key(f.formation, f.setWord, f.play));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
  }();
  return fits;
}

// Which defensive plays have assignments.
const std::vector<bool>& DefensivePlaysWithLists() {
  static const std::vector<bool> has = [] {
    std::vector<bool> out;
    std::span<const int16_t> t = BuiltInPlayTables().defenseAssignmentTable;
    size_t pos = 0;
    // Walks the lists in order, so the index into the result is the defensive play id. Each list
    // runs to an assignment end marker, and the whole table stops at the play-list end marker.
    while (pos < t.size() && t[pos] != kPlayListEnd) {
      // A list whose first word is already its end marker is a play without assignments.
      out.push_back(t[pos] != kAssignmentEnd);
      while (pos < t.size() && t[pos] != kAssignmentEnd) ++pos;
      // Steps past the list's end marker to the start of the next list.
      ++pos;
    }
    return out;
  }();
  return has;
}

// A front has a line-up when its row exists in the line-up table and the row's first entry is not
// the no-line-up marker. A negative row from DefenseLineupRow counts as none.
bool HasLineup(int formation, int front) {
  int row = DefenseLineupRow(formation, front);
  return row >= 0 && static_cast<size_t>(row) < kDefenseLineupTable.size() &&
         kDefenseLineupTable[static_cast<size_t>(row)][0] != kNoLineup;
}

std::string CallText(const PlayCall& c) {
  return "(" + std::to_string(c.formation) + ", " + std::to_string(c.set) + ", " + std::to_string(c.play) + ")";
}

}  // namespace

std::string CheckOffenseBookFile(std::span<const uint8_t> bytes) {
  OffenseBook book;
  std::string why;
  if (!ParseOffenseBook(bytes, book, &why)) return why;
  const std::vector<uint32_t>& fits = CatalogueFits();
  std::vector<uint32_t> listed;
  std::vector<le16s> words;
  for (const PlayCall& c : book.playList) {
    // ParseOffenseBook has already bounded the list and checked every call's ranges; this also
    // asks that the catalogue draws the call up in exactly that formation and set.
    if (!std::binary_search(fits.begin(), fits.end(), Key(c.formation, c.set, c.play))) {
      return "play list call " + CallText(c) + " is not drawn up in the catalogue";
    }
    listed.push_back(Key(c.formation, c.set, c.play));
    // Rebuilds the play list as the words a side's play list holds, with its end marker, so that
    // SetMenuEntries sees the sets a menu would show.
    words.insert(words.end(), {c.formation, c.set, c.play});
  }
  words.push_back(kPlayListEnd);
  // Sorted so each category call can be looked up with binary_search.
  std::sort(listed.begin(), listed.end());
  for (int k = 0; k < kBookCategories; ++k) {
    for (const PlayCall& c : book.categories[static_cast<size_t>(k)]) {
      if (!std::binary_search(listed.begin(), listed.end(), Key(c.formation, c.set, c.play))) {
        return "category " + std::to_string(k) + " call " + CallText(c) + " is not in the play list";
      }
    }
  }
  std::map<std::pair<int, int>, int> plays_per_set;
  for (const PlayCall& c : book.playList) {
    // Unlisted-play calls are skipped, so they take no room in a set's play menu.
    if (c.play != kUnlistedPlay) ++plays_per_set[{c.formation, c.set}];
  }
  for (const auto& [key, count] : plays_per_set) {
    if (count > kPlayMenuRoom) {
      return "formation " + std::to_string(key.first) + " set " + std::to_string(key.second) + " has " +
             std::to_string(count) + " plays, more than a menu holds";
    }
  }
  // Every formation up to the last offensive one is counted, the kick-off formation among them.
  for (int f = 0; f <= kLastOffenseFormation; ++f) {
    size_t sets = SetMenuEntries(words, f).size();
    if (sets > static_cast<size_t>(kSetMenuRoom)) {
      return "formation " + std::to_string(f) + " has " + std::to_string(sets) + " sets, more than a menu holds";
    }
  }
  return {};
}

std::string CheckDefenseBookFile(std::span<const uint8_t> bytes) {
  if (bytes.size() != static_cast<size_t>(kDefenseBookBytes)) {
    return "the book is " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(kDefenseBookBytes);
  }
  std::vector<PlayCall> calls;
  std::string why;
  // Six bytes make a call, so the book holds at most size / 6 calls. An end marker that sits right
  // after that many calls is still accepted.
  if (!ReadCallRun(bytes, kPlayListEnd, CallSide::kDefense, bytes.size() / 6, calls, &why)) return why;
  const std::vector<bool>& has_list = DefensivePlaysWithLists();
  for (const PlayCall& c : calls) {
    // A play id past the end of the assignment table also has no assignments.
    if (static_cast<size_t>(c.play) >= has_list.size() || !has_list[static_cast<size_t>(c.play)]) {
      return "call " + CallText(c) + ": the play has no assignments";
    }
    // Below the kick-return plays, each front holds 20 plays, so the set must be play / 20. For
    // example, play 45 needs set 2. Plays from 120 up are not checked this way.
    if (c.play < kFirstKickReturnPlay && c.set != c.play / 20) {
      return "call " + CallText(c) + ": the set is not the play's front";
    }
    if (!HasLineup(c.formation, c.set)) return "call " + CallText(c) + ": no line-up for the formation and set";
  }
  return {};
}

std::string CheckOffenseGamePlanFile(std::span<const uint8_t> bytes) {
  if (bytes.size() != static_cast<size_t>(kOffenseGamePlanFileBytes)) {
    return "the file is " + std::to_string(bytes.size()) + " bytes, not " +
           std::to_string(kOffenseGamePlanFileBytes);
  }
  for (int n = 0; n < kOffensePlanCount; ++n) {
    for (int s = 0; s < kOffensiveSituations; ++s) {
      for (int i = 0; i < kOffenseFormationsPerSituation; ++i) {
        // Each plan record starts with its situations' formation words,
        // kOffenseFormationsPerSituation in each situation.
        int f = Word(bytes, static_cast<size_t>(n * kOffensePlanRecordBytes +
                                                (s * kOffenseFormationsPerSituation + i) * 2));
        // The kick-off formation is refused even though it is within the range of offensive
        // formations.
        if (f < 0 || f > kLastOffenseFormation || f == kKickoffFormation) {
          return "plan " + std::to_string(n) + " situation " + std::to_string(s) + " allows formation " +
                 std::to_string(f);
        }
      }
    }
  }
  for (int r = 0; r < kOffenseStyleRecords; ++r) {
    for (int s = 0; s < kOffensiveSituations; ++s) {
      int before = 0;
      for (int k = 0; k < kBookCategories; ++k) {
        // A style record holds one cumulative percentage per book category for each situation. For
        // example, 30, 55, 80, 100 passes, while 30, 20, ... fails as it falls, and a row ending
        // at 90 fails at its last entry.
        int v = Word(bytes, static_cast<size_t>(kOffenseStyleOffset + r * kOffenseStyleRecordBytes +
                                                (s * kBookCategories + k) * 2));
        bool last = k == kBookCategories - 1;
        if (v < before || v > 100 || (last && v != 100)) {
          return "style record " + std::to_string(r) + " situation " + std::to_string(s) +
                 ": the percentages must rise to end at 100";
        }
        before = v;
      }
    }
  }
  return {};
}

std::string CheckDefenseGamePlanFile(std::span<const uint8_t> bytes) {
  if (bytes.size() != static_cast<size_t>(kDefenseGamePlanFileBytes)) {
    return "the file is " + std::to_string(bytes.size()) + " bytes, not " +
           std::to_string(kDefenseGamePlanFileBytes);
  }
  for (int n = 0; n < kDefensePlanCount; ++n) {
    for (int s = 0; s < kDefensiveSituations; ++s) {
      size_t row = static_cast<size_t>(n * kDefensePlanRecordBytes + s * kDefensePlanRowBytes);
      std::string where = "plan " + std::to_string(n) + " situation " + std::to_string(s);
      // Bytes 17-19 of a situation's row are the fronts it may play. A front must be below
      // kDefenseFronts, as only those fronts are reached by the defensive pools.
      for (int j = 17; j < 20; ++j) {
        if (bytes[row + static_cast<size_t>(j)] >= kDefenseFronts) return where + " plays a front without plays";
      }
      // The formation bytes sit at offsets 0, 4, 8, 12 and 16. Each formation must have a line-up
      // for each of the three fronts.
      for (int g = 0; g <= 16; g += 4) {
        int formation = bytes[row + static_cast<size_t>(g)];
        if (formation == 0) continue;  // the built-in goal-line calls
        for (int j = 17; j < 20; ++j) {
          if (!HasLineup(formation, bytes[row + static_cast<size_t>(j)])) {
            return where + ": formation " + std::to_string(formation) + " has no line-up for front " +
                   std::to_string(bytes[row + static_cast<size_t>(j)]);
          }
        }
      }
    }
  }
  // Every byte from the style offset to the end of the file is a distribution id. The record
  // number in the message is the byte's distance from that offset divided by the number of
  // situations.
  for (size_t i = kDefenseStyleOffset; i < bytes.size(); ++i) {
    if (bytes[i] < 1 || bytes[i] > 4) {
      return "style record " + std::to_string((i - kDefenseStyleOffset) / kDefensiveSituations) +
             " has distribution " + std::to_string(bytes[i]);
    }
  }
  return {};
}

namespace {
// The user's playbook of a league (.PBK), checked when the league is loaded.
std::string CheckUserPlaybookFile(std::span<const uint8_t> bytes) {
  // The file must be exactly one TeamPlaybook, byte for byte.
  static_assert(sizeof(TeamPlaybook) == kUserPlaybookFileSize);
  if (bytes.size() != sizeof(TeamPlaybook)) return "is not a playbook block";
  // The block is copied into heap memory so that CheckTeamPlaybook reads it as a properly aligned
  // struct.
  auto block = std::make_unique<TeamPlaybook>();
  std::memcpy(static_cast<void*>(block.get()), bytes.data(), sizeof(TeamPlaybook));
  const std::string problem = CheckTeamPlaybook(*block);
  // The problem gets a prefix so the league's load message says where it came from.
  return problem.empty() ? problem : "the playbook's " + problem;
}
}  // namespace

void RegisterLeaguePlaybookCheck() { SetLeagueFileContentsCheck("PBK", CheckUserPlaybookFile); }

// Registers the league's .PBK check first, then the fixed books by file index (one for each
// offensive plan, then the defensive book), and then the two game-plan files, each with its size
// and its check.
void RegisterPlaybookDataFiles() {
  RegisterLeaguePlaybookCheck();
  for (int plan = 0; plan < kOffensePlanCount; ++plan) {
    RegisterDataFile({FixedDataFileName(kFirstBookFileIndex + plan), kOffenseBookBytes, CheckOffenseBookFile});
  }
  RegisterDataFile({FixedDataFileName(kDefenseBookFileIndex), kDefenseBookBytes, CheckDefenseBookFile});
  RegisterDataFile({kOffenseGamePlanFile, kOffenseGamePlanFileBytes, CheckOffenseGamePlanFile});
  RegisterDataFile({kDefenseGamePlanFile, kDefenseGamePlanFileBytes, CheckDefenseGamePlanFile});
}

}  // namespace hm
