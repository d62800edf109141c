/*
 * Builds, on first use, one table of WAV paths relative to the game folder, indexed by SoundId,
 * and answers SoundFileName from it. The constructor appends runs of files in id order: Add takes
 * listed names under a folder, Numbered takes three-digit numbered files, and slot 0 stays empty
 * for "no sound". The table ends with 752 entries, ids 0 to 751.
 */
#include "framework/sound_ids.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace hm {

namespace {

// Builds the table in id order from the runs of names below.
class SoundTable {
 public:
  SoundTable() {
    // The order of the calls below is the id order. Inserting, removing or moving a run shifts
    // every later id and must then agree with the constants in sound_ids.h.
    names_.emplace_back();  // 0: no sound
    Add("game/sounds/", {"dialtone", "phondial", "phonbusy", "phonring", "phonloud", "newspapr",
                         "newsturn", "newsdown", "fax", "line1", "line2", "line3", "line4",
                         "crowdgb"});
    // The 14 office names took ids 1 to 14, so city clip 001 becomes id 15 and clip 068 becomes id
    // 82.
    Numbered("game/sounds/radio/cities/", 1, 68);
    Numbered("game/sounds/radio/teams/", 69, 102);
    Numbered("game/sounds/radio/stadiums/", 103, 136);
    Numbered("game/sounds/radio/downs/", 137, 149);
    Numbered("game/sounds/radio/numbers/", 150, 209);
    Numbered("game/sounds/radio/gameplay/", 211, 361);
    Add("game/sounds/", {"frontoff", "dabirds", "fbtitle", "boo2intr", "boo2loop", "boointr0",
                         "booloop", "charge", "clap1", "crowdbg1", "crwddarn", "crwdok",
                         "crwdtd1", "defense", "defense2", "firework", "frnzyint", "frnzylup",
                         "goodplay"});
    Numbered("game/sounds/radio2/", 1, 5);
    // Clip 6 of the second set is skipped. The first run fills ids 394 to 398 and this one fills
    // 399 to 541.
    Numbered("game/sounds/radio2/", 7, 149);
    Numbered("game/sounds/radio/gameplay/", 363, 363);
    Add("game/sounds/", {"hit01", "hit02", "hit03", "hit04", "hit05", "hit06", "hit07", "hit08",
                         "hit09", "hit10"});
    Add("game/sounds/radio/numbers/", {"o3"});
    Add("game/sounds/radio/gameplay/", {"nogain4", "silence0", "silence1", "silence2", "silence3"});
    // The eight runs hold 4 + 28 + 25 + 28 + 12 + 12 + 19 + 19 = 147 staff clips, ids 559 to 705.
    // The prefix "v" joins the number, giving for example pers/v101.wav.
    for (auto [first, last] : {std::pair{101, 104}, {106, 133}, {201, 225}, {301, 328},
                               {401, 412}, {501, 512}, {601, 619}, {701, 719}}) {
      Numbered("game/sounds/pers/v", first, last);
    }
    Add("game/sounds/", {"country", "rapp", "22qb", "35qb", "39qb", "47qb", "50qb", "56qb",
                         "71qb", "75qb", "84qb", "88qb", "90qb", "91qb", "99qb", "blue",
                         "brown", "green", "red", "yellow", "hut1", "hut2", "huthut1",
                         "huthut2", "classic", "hit0", "hit1", "hit2", "hit3", "hit4", "hit5",
                         "hit6", "hit7", "hit8", "hit9", "whistle1", "whistle2", "whistle3",
                         "quiet01", "quiet02", "quiet05", "quiet10", "ballkick", "stadium",
                         "jazz", "oldie"});
  }

  const char* Name(SoundId id) const {
    // Any id past the last entry, 752 or higher, gets the empty text instead of an out-of-range
    // read.
    return id < names_.size() ? names_[id].c_str() : "";
  }
  size_t Size() const { return names_.size(); }

 private:
  void Add(const char* folder, std::initializer_list<const char*> names) {
    for (const char* name : names) names_.push_back(std::string(folder) + name + ".wav");
  }
  // Three-digit numbered files, first to last.
  void Numbered(const char* folder, int first, int last) {
    for (int n = first; n <= last; ++n) {
      char number[8];
      // "%03d" pads to three digits, so 7 becomes "007". The buffer holds any number up to seven
      // characters.
      std::snprintf(number, sizeof number, "%03d", n);
      names_.push_back(std::string(folder) + number + ".wav");
    }
  }

  std::vector<std::string> names_;
};

const SoundTable& Table() {
  // A function-local static is built once, on first use, and its initialisation is thread-safe
  // under the C++ standard.
  static const SoundTable table;
  return table;
}

}  // namespace

// Id 0 answers the empty text without building the table.
const char* SoundFileName(SoundId id) { return id == 0 ? "" : Table().Name(id); }

}  // namespace hm
