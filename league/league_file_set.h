// A league's file set: game/data/NAME.EXT for 32 extensions.
//
// The program never plays on a saved set. Loading copies it to working copies
// named TMP_LGE, all league logic reads and writes those, and saving copies
// them back under the league's name. The current-league pointer
// game/data/fbstart.lge names the .LGE file of the league to load.
//
// A league name comes from the user (typed, or picked from the list of saved
// leagues) or from the pointer file, and becomes part of file paths, so it is
// checked everywhere it enters: at most 8 letters or digits, never the
// reserved working name. A league is one name whatever the case of each of
// its files (DMG.TMS beside dmg.BUD is one league), found through the
// framework's case matching; a file replaced keeps the spelling it has. One
// file of a set in two spellings (DMG.BUD beside dmg.BUD) is refused, with
// both named, by the load; a save replaces every spelling of each file it
// writes. A file of a set is only ever itself: a link in its place is
// refused at its open. The working names (TMP_LGE.*) and the pointer are the
// program's own: whatever stands there that is not a plain file (a link of
// any kind, an empty folder) is taken away as they are written, never
// followed or written through. Saving and making the working copies replace
// the whole set or nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "league/league_records.h"

namespace hm {

inline constexpr std::string_view kLeagueFolder = "game/data/";
inline constexpr std::string_view kWorkingLeagueName = "TMP_LGE";
inline constexpr std::string_view kStartLeagueFile = "game/data/fbstart.lge";
inline constexpr size_t kMaxLeagueNameLength = 8;
inline constexpr size_t kMaxListedLeagues = 100;

struct LeagueFileKind {
  std::string_view extension;  // without the period
  size_t size;                 // the size every such file has; 0 where it varies
  size_t max_size;             // the largest such file a reader takes
};

// The 32 files of a set, in the order in which a league is deleted. The .LGE
// file is 106 bytes as a new league writes it and 26,316 as a save does; the
// schedule is a 7-byte header and at most 3,000 bytes; the amount lists hold
// at most 20 (advance sales), 40 (gate sales) or 100 (signing bonuses) 4-byte
// amounts with their end, a money ledger at most 108 bytes. The .PBK is the
// user's 40,192-byte playbook block. Nothing reads a .GPF.
inline constexpr std::array<LeagueFileKind, 32> kLeagueFileSet = {{
    {"LGE", 0, 26316},       {"TMS", 286020, 286020}, {"GMD", 1620, 1620},
    {"FAP", 29500, 29500},   {"DOR", 210, 210},       {"DP0", 29500, 29500},
    {"SCH", 0, 3007},        {"GPF", 0, 0},           {"SRT", 109560, 109560},
    {"PBK", 40192, 40192},   {"STA", 49140, 49140},   {"IND", 249600, 249600},
    {"REC", 320, 320},       {"DCO", 4602, 4602},     {"OCO", 4602, 4602},
    {"ORT", 1402, 1402},     {"PER", 1402, 1402},     {"EQU", 1402, 1402},
    {"TRA", 1402, 1402},     {"BUD", 61, 61},         {"LAD", 0, 80},
    {"TAD", 0, 80},          {"LGA", 0, 160},         {"TGA", 0, 160},
    {"EMA", 0, 602},         {"SCO", 94, 94},         {"LMO", 0, 108},
    {"LBO", 0, 400},         {"TBO", 0, 400},         {"TMO", 0, 108},
    {"MYT", 22, 22},         {"MYA", 56, 56},
}};

// The twelve per-file path buffers of the league block and their files'
// extensions.
struct LeaguePathFile {
  LeaguePath buffer;
  std::string_view extension;
};
inline constexpr std::array<LeaguePathFile, 12> kLeaguePathFiles = {{
    {LeaguePath::kLge, "LGE"}, {LeaguePath::kTms, "TMS"}, {LeaguePath::kGmd, "GMD"},
    {LeaguePath::kSta, "STA"}, {LeaguePath::kInd, "IND"}, {LeaguePath::kRec, "REC"},
    {LeaguePath::kFap, "FAP"}, {LeaguePath::kDor, "DOR"}, {LeaguePath::kDp0, "DP0"},
    {LeaguePath::kSch, "SCH"}, {LeaguePath::kSrt, "SRT"}, {LeaguePath::kPbk, "PBK"},
}};

// True for a plain league name: 1 to 8 letters or digits, not the working
// name. Otherwise false, with a message that says why.
bool CheckLeagueName(std::string_view name, std::string* error = nullptr);

// CheckLeagueName, and the name is not one that would put a file of the
// league over a file the game ships or keeps in the league folder (the
// current-league pointer, the exhibition statistics, anything the start-up
// data check knows): "FBSTART", "EXIND", "EXTEAM" are refused.
bool CheckNewLeagueName(std::string_view name, std::string* error = nullptr);

// CheckNewLeagueName, and the league folder lets a new league of that name
// be written: no file a new set writes (all but the .GPF) is in its place a
// link, a folder or anything else but a file, none is there in two
// spellings, and no folder with files in it stands where the pointer or a
// working copy goes. Otherwise false, with the line creation would refuse
// the league with.
bool CheckNewLeagueFiles(std::string_view name, std::string* error = nullptr);

// The league named by the contents of the pointer file ("game/data/NAME.LGE",
// zero-padded, 50 bytes read). Empty, with a message, when the contents name
// anything else.
std::string ParseStartLeagueFile(std::span<const uint8_t> bytes, std::string* error = nullptr);

// Points game/data/fbstart.lge at the league's .LGE file, replacing
// whatever stands there (ClearOwnFilePlaces).
bool WriteStartLeagueFile(std::string_view name, std::string* error = nullptr);

// The pointer file's bytes as every reader takes them: its first 50 bytes,
// whatever follows, so that a longer file still names its league (and is
// put back as that when a load or a creation fails). A link there is not
// followed: it is refused, as no pointer of ours.
bool ReadStartLeagueFile(std::vector<uint8_t>& out, std::string* error = nullptr);

// The saved leagues: the names of the game/data/*.TMS files, at most 100, in
// the order the folder lists them, each once whatever the case of its
// files. The working copies, names that are not plain league names and team
// files that are links are left out.
std::vector<std::string> ListLeagues();

// The saved leagues that cannot be listed because their .TMS is not a file
// (missing, a folder, a device, a link) while other files of the set are
// there as files: one line for each, "DMG: DMG.TMS is missing; its other 30
// files are kept", in name order, a league's files in any case counted as
// one. Nothing of such a set is touched.
std::vector<std::string> IncompleteLeagues();

// Removes the 32 files of a saved league (in every case of their names);
// files that do not exist are passed over. False, naming every file that could not
// be removed, when some remain.
bool DeleteLeague(std::string_view name, std::string* error = nullptr);
// The same for a base path "game/data/NAME", such as the base path buffer.
bool DeleteLeagueFilesAtPath(std::string_view base_path, std::string* error = nullptr);

// Loads the league the pointer file names: reads its header into the league
// block, copies its set to the working copies and points the path buffers at
// them. Every file is read (a regular file of its own in one spelling, never
// a link to another, no larger than its kind allows) and checked
// (CheckLeagueSetFile: its size and the fields with a range, the user's
// playbook by the check its module registers), the .LGE first and the others
// in the order a save checks them, before anything is replaced: a missing or
// damaged file fails the load with a message naming it (the first such file,
// as the save named it) and leaves the running league (its block and its
// working copies) as it was. Nothing of the refused set is written.
bool LoadLeague(std::string* error = nullptr);

// Copies the 31 files of the set named by the base path buffer (all but the
// .GPF) to their working copies, and points the twelve per-file buffers at
// them. All or nothing, as LoadLeague.
bool MakeWorkingCopies(std::string* error = nullptr);

// Copies one file of a league's own set ("game/data/NAME.EXT") to its working
// copy game/data/TMP_LGE.EXT.
bool CopyToWorkingFile(std::string_view source_path, std::string* error = nullptr);

// Saves the working set under the league's name: `store_clock` (when given)
// first stores the calendar clock into the header, then the league block is
// written as the .LGE file and the other 30 working copies are copied back.
// The saved set is replaced whole or not at all; a failure is reported and
// leaves the old saved set as it was. The working copies stay in use. A
// file there in several spellings is written in the one the league finds
// it by (NAME.EXT as the league is named, else the first in name order), and
// its other spellings that are plain files go in the same group, so that
// the next load takes what was saved; a spelling that is no file stays, and
// `refusal` names the file that holds the save and what to remove.
//
// What is written goes through the load's checks first (CheckLeagueToSave).
// A set the next load would refuse is saved all the same, so that nothing
// the user played is lost, and `refusal` gets the load's line for it (empty
// when the load takes the set): every caller shows it to the user at once
// (SavedButRefusedText), while he can still play on.
bool SaveLeague(const std::function<void()>& store_clock = {}, std::string* error = nullptr,
                std::string* refusal = nullptr);

// The load's checks over what a save would write now: the league block as
// it stands in memory (with the clock as last stored) and the other 30
// working copies, each file named as the saved league's. Nothing is
// written. False, with the line the load would refuse the set with (or why
// the working copies cannot be read), when the next load would not take it.
// SaveLeague checks through the same code.
bool CheckLeagueToSave(std::string* error = nullptr);

// What the user reads of a save that the next load would refuse: the game
// is saved, and the load's line.
std::string SavedButRefusedText(const std::string& refusal);

// "game/data/NAME.EXT": a file of the league's own set (not its working
// copy), NAME from the base path buffer. Empty, with a message, when the
// buffer holds no league's base path.
std::string LeagueOwnFilePath(std::string_view extension, std::string* error = nullptr);

// "game/data/TMP_LGE.TMS" with extension "BUD" gives "game/data/TMP_LGE.BUD":
// everything from the first period on (nothing when there is none) is
// replaced by a period and the extension.
std::string ReplaceFileExtension(std::string_view path, std::string_view extension);

}  // namespace hm
