#include "league/league_file_set.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "framework/atomic_file.h"
#include "framework/data_check.h"
#include "framework/fail.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "league/budget_records.h"
#include "league/email_inbox.h"
#include "league/league_records.h"
#include "league/schedule_file.h"
#include "league/league_set_check.h"
#include "league/league_write_failure.h"
#include "league/shipped_data.h"
#include "league/league_tables.h"
#include "league/staged_file_set.h"

namespace hm {

namespace fs = std::filesystem;

namespace {

// The order in which the files of a set are read and checked, at a load and
// at a save alike, so that of two faults the save names the one the next
// load will: the header first, as the other files' checks need its user's
// club, then the other 30 (the .GPF is never copied).
constexpr std::array<std::string_view, 31> kSetOrder = {
    "LGE", "DCO", "OCO", "ORT", "PER", "EQU", "TRA", "BUD", "LAD", "TAD", "LGA",
    "TGA", "EMA", "SCO", "LMO", "TMO", "MYT", "MYA", "LBO", "TBO", "TMS",
    "GMD", "DP0", "DOR", "FAP", "PBK", "SCH", "SRT", "STA", "IND", "REC"};

// The limits of the table are those of the readers of each file.
constexpr size_t LimitOf(std::string_view extension) {
  for (const LeagueFileKind& kind : kLeagueFileSet) {
    if (kind.extension == extension) return kind.max_size;
  }
  return 0;
}
static_assert(LimitOf("LGE") == kLeagueBlockFileSize && LimitOf("TMS") == kTeamFileSize);
static_assert(LimitOf("SCH") == sizeof(ScheduleHeader) + kScheduleBodyCapacity);
static_assert(LimitOf("PBK") == kUserPlaybookFileSize && LimitOf("EMA") == sizeof(EmailInbox));
static_assert(LimitOf("TMO") == kMaxLedgerFileSize && LimitOf("LMO") == kMaxLedgerFileSize);
static_assert(LimitOf("TAD") == kAdvanceSalesRoom * 4 && LimitOf("LGA") == kGateSalesRoom * 4 &&
              LimitOf("TBO") == kSigningBonusRoom * 4);

std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text) out += (c >= 32 && c < 127) ? c : '?';
  return out;
}

std::string SetPath(std::string_view name, std::string_view extension) {
  std::string path(kLeagueFolder);
  path.append(name).append(".").append(extension);
  return path;
}

// The name in "game/data/NAME", checked.
bool NameOfBasePath(std::string_view base, std::string& name, std::string* error) {
  if (base.size() < kLeagueFolder.size() ||
      !EqualsNoCase(base.substr(0, kLeagueFolder.size()), kLeagueFolder)) {
    return Fail(error, "\"" + Printable(base) + "\" is not a league in " + std::string(kLeagueFolder));
  }
  name = base.substr(kLeagueFolder.size());
  return CheckLeagueName(name, error);
}

const LeagueFileKind* FindKind(std::string_view extension) {
  for (const LeagueFileKind& kind : kLeagueFileSet) {
    if (kind.extension == extension) return &kind;
  }
  return nullptr;
}

bool IsLeagueExtension(std::string_view extension) {
  for (const LeagueFileKind& kind : kLeagueFileSet) {
    if (EqualsNoCase(kind.extension, extension)) return true;
  }
  return false;
}

// "NAME" and "EXT" of "NAME.EXT" (cut at the first period).
std::string_view BaseOf(std::string_view file) { return file.substr(0, file.find('.')); }
std::string_view ExtensionOf(std::string_view file) {
  const size_t dot = file.find('.');
  return dot == std::string_view::npos ? std::string_view() : file.substr(dot + 1);
}

// The names of the league folder's entries, in name order.
std::vector<std::string> FolderNames() { return FolderEntryNames(ResolveGamePath(kLeagueFolder)); }

// The entries that are league `name`'s file with `extension`, best first: a
// league is one name whatever the case of each of its files (a copy through
// another file system can leave DMG.TMS beside dmg.BUD and Dmg.STA).
std::vector<std::string> EntriesOf(const std::vector<std::string>& entries, std::string_view name,
                                   std::string_view extension) {
  return CaseMatches(entries, std::string(name) + "." + std::string(extension));
}

// The path of league `name`'s file: the one it has, in the spelling it has,
// or where a new one goes (spelled as the name is).
fs::path LeagueFile(const std::vector<std::string>& entries, std::string_view name,
                    std::string_view extension) {
  const std::vector<std::string> found = EntriesOf(entries, name, extension);
  return ResolveGamePath(kLeagueFolder) /
         (found.empty() ? std::string(name) + "." + std::string(extension) : found.front());
}

// "a, b and c": the paths of `names` in the league folder.
std::string PathList(std::span<const std::string> names) {
  const fs::path folder = ResolveGamePath(kLeagueFolder);
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + (folder / names[i]).string();
  }
  return list;
}

// "<a> and <b>: the league's file is there twice, in names that differ only
// in case; <remedy>".
std::string SpellingsLine(std::span<const std::string> found, std::string_view remedy) {
  return PathList(found) + ": the league's file is there " +
         (found.size() == 2 ? std::string("twice") : std::to_string(found.size()) + " times") +
         ", in names that differ only in case; " + std::string(remedy);
}

// One file of a set in two spellings (DMG.BUD beside dmg.BUD) is two files
// here but one where case does not count, and which of them is the league's
// cannot be told: such a set is refused, with both named, until the user
// keeps one.
bool CheckOneSpelling(const std::vector<std::string>& entries, std::string_view name, std::string_view extension,
                      std::string* error) {
  const std::vector<std::string> found = EntriesOf(entries, name, extension);
  return found.size() < 2 || Fail(error, SpellingsLine(found, "keep one of them"));
}

// A league's file is a file of its own. A symbolic link to a file (another
// league's, most likely) would lend that file to this league: its reads
// would take the other's bytes and its writes change them. So every read of
// a set file refuses a link at its open, and the list and the count of a
// damaged league's files take plain files only: a regular file, not a link.
bool IsPlainFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

// Reads one file of a set whole and checks its size. Only a regular file is
// read, and only when it is no larger than its kind allows, so a folder, a
// device or a huge file in the set is refused before anything is allocated.
bool ReadSetFile(const fs::path& path, std::string_view extension, std::vector<uint8_t>& out,
                 std::string* error) {
  const LeagueFileKind* kind = FindKind(extension);
  const size_t limit = kind ? kind->max_size : 0;
  if (!ReadWholeFile(path, out, error, limit, FileLinks::kRefuse)) return false;
  size_t size = out.size();
  bool ok = true;
  std::string expected;
  if (extension == "LGE") {
    ok = size == kLeagueHeaderFileSize || size == kLeagueBlockFileSize;
    expected = std::to_string(kLeagueHeaderFileSize) + " or " + std::to_string(kLeagueBlockFileSize);
  } else if (kind && kind->size != 0) {
    ok = size == kind->size;
    expected = std::to_string(kind->size);
  }
  if (!ok) {
    return Fail(error, path.string() + ": is " + std::to_string(size) + " bytes, expected " +
                           expected);
  }
  return true;
}

// The load's checks over the files of a set, met one by one. The header
// comes first among the files the others' checks need: it names the user's
// club.
class SetFileChecks {
 public:
  bool Check(std::string_view extension, std::span<const uint8_t> bytes, const fs::path& where,
             std::string* error) {
    if (!CheckLeagueSetFile(extension, bytes, where.string(), error, context_)) return false;
    if (extension == "LGE") {
      LeagueHeader header;
      ReadRecord(bytes, 0, header);
      context_.user_club = header.user_club;
    }
    return true;
  }

 private:
  LeagueSetContext context_;
};

// Reads the 31 copied files of the set `name` and replaces the working
// copies with them as one. The .LGE contents are handed back for the header.
bool CopySetToWorkingCopies(std::string_view name, std::vector<uint8_t>& lge, std::string* error) {
  StagedFileSet staged;
  std::vector<fs::path> targets;
  std::vector<uint8_t> bytes;
  const std::vector<std::string> entries = FolderNames();
  SetFileChecks checks;
  for (std::string_view extension : kSetOrder) {
    fs::path source = LeagueFile(entries, name, extension);
    if (!CheckOneSpelling(entries, name, extension, error) || !ReadSetFile(source, extension, bytes, error)) {
      return false;
    }
    if (!checks.Check(extension, bytes, source, error)) return false;
    fs::path target = ResolveGamePath(SetPath(kWorkingLeagueName, extension));
    if (!staged.Stage(target, bytes, error)) return false;
    targets.push_back(std::move(target));
    if (extension == "LGE") lge = bytes;
  }
  // The working names are the program's own: what stands there in a
  // file's place goes once the set is known sound, not before.
  return ClearOwnFilePlaces(targets, error) && staged.Commit(error);
}

// What a save writes, file by file in the set's order, each with the path
// it is saved at: the league block as it stands in memory as the .LGE (the
// working .LGE is never saved), then the other 30 working copies, read
// whole. The load's checks run over them as they pass, so that what the
// next load would refuse is known before anything is written: the first
// such file gives `refusal` the load's own line. `take` (when given) has
// every file too.
//
// A file there in several spellings is saved in the one it is found by (the
// league's name and the extension as spelled, else the first in name order),
// and every other spelling that is a plain file goes with the save's group
// (`twins`), so that the next load takes what was saved. A spelling that is
// no plain file (a folder) stays, and the line names the one that holds the
// save and what to remove.
using TakeFileToSave = std::function<bool(std::string_view extension, const fs::path& target,
                                          std::span<const uint8_t> bytes, std::span<const fs::path> twins)>;
bool PassFilesToSave(std::string_view name, const TakeFileToSave& take, std::string& refusal,
                     std::string* error) {
  const std::vector<std::string> entries = FolderNames();
  const fs::path folder = ResolveGamePath(kLeagueFolder);
  SetFileChecks checks;
  refusal.clear();
  auto pass = [&](std::string_view extension, std::span<const uint8_t> bytes) {
    const fs::path target = LeagueFile(entries, name, extension);
    const std::vector<std::string> found = EntriesOf(entries, name, extension);
    std::vector<fs::path> twins;
    std::vector<std::string> kept;  // the saved spelling first, then what stays beside it
    for (size_t i = 0; i < found.size(); ++i) {
      if (i > 0 && IsPlainFile(folder / found[i])) {
        twins.push_back(folder / found[i]);
      } else {
        kept.push_back(found[i]);
      }
    }
    if (refusal.empty() && kept.size() > 1) {
      refusal = SpellingsLine(kept, "the save is in " + target.filename().string() + ": remove " +
                                        PathList(std::span(kept).subspan(1)));
    }
    if (refusal.empty()) checks.Check(extension, bytes, target, &refusal);
    return !take || take(extension, target, bytes, twins);
  };
  static_assert(kSetOrder.front() == "LGE");
  const LeagueBlock& block = g_league.block;
  if (!pass("LGE", {reinterpret_cast<const uint8_t*>(&block), sizeof(block)})) return false;
  std::vector<uint8_t> bytes;
  for (std::string_view extension : std::span(kSetOrder).subspan(1)) {
    const fs::path source = ResolveGamePath(SetPath(kWorkingLeagueName, extension));
    if (!ReadSetFile(source, extension, bytes, error) || !pass(extension, bytes)) return false;
  }
  return true;
}

// Points the per-file buffers at the working copies.
void PointBuffersAtWorkingCopies(LeagueBlock& block) {
  for (const LeaguePathFile& f : kLeaguePathFiles) {
    block.SetPath(f.buffer, SetPath(kWorkingLeagueName, f.extension));
  }
}

bool DeleteSet(std::string_view name, std::string* error) {
  const fs::path folder = ResolveGamePath(kLeagueFolder);
  const std::vector<std::string> entries = FolderNames();
  // The files that stay, by the system's reason, in the order met.
  std::vector<std::pair<std::string, std::vector<std::string>>> failures;
  for (const LeagueFileKind& kind : kLeagueFileSet) {
    for (const std::string& entry : EntriesOf(entries, name, kind.extension)) {
      std::error_code rc;
      if (fs::remove(folder / entry, rc) || !rc) continue;
      const std::string path = (folder / entry).string();
      LogWarning(path + ": unable to remove: " + rc.message());
      auto same = std::find_if(failures.begin(), failures.end(),
                               [&rc](const auto& failure) { return failure.first == rc.message(); });
      if (same == failures.end()) same = failures.insert(failures.end(), {rc.message(), {}});
      same->second.push_back(path);
    }
  }
  if (failures.empty()) return true;
  // A folder that refuses every removal (read-only) would give the same
  // reason for all 32 files: past two, the first stands for the others,
  // which the log names.
  std::string text;
  for (const auto& [reason, paths] : failures) {
    if (!text.empty()) text += "; ";
    if (paths.size() > 2) {
      text += paths[0] + " and " + std::to_string(paths.size() - 1) + " other files of the league";
    } else {
      text += paths[0] + (paths.size() > 1 ? ": unable to remove: " + reason + "; " + paths[1] : "");
    }
    text += ": unable to remove: " + reason;
  }
  return Fail(error, text);
}

}  // namespace

bool CheckLeagueName(std::string_view name, std::string* error) {
  std::string shown = "league name \"" + Printable(name) + "\"";
  if (name.empty()) return Fail(error, "the league name is empty");
  if (EqualsNoCase(name, kWorkingLeagueName)) return Fail(error, shown + " is reserved");
  if (name.size() > kMaxLeagueNameLength) {
    return Fail(error, shown + " is longer than " + std::to_string(kMaxLeagueNameLength) +
                           " characters");
  }
  bool plain = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
  if (!plain) return Fail(error, shown + " may hold only letters and digits");
  return true;
}

bool CheckNewLeagueName(std::string_view name, std::string* error) {
  if (!CheckLeagueName(name, error)) return false;
  // The game's own files in the league folder: a league whose file would
  // take one of their names would write over it.
  std::vector<std::string> own = {std::string(kStartLeagueFile)};
  for (const ShippedLeagueFile& f : ShippedLeagueFiles()) own.emplace_back(f.path);
  for (const RequiredDataFile& f : RegisteredDataFiles()) own.push_back(f.path);
  for (const std::string& path : own) {
    if (path.size() <= kLeagueFolder.size() ||
        !EqualsNoCase(std::string_view(path).substr(0, kLeagueFolder.size()), kLeagueFolder)) {
      continue;
    }
    const std::string_view file = std::string_view(path).substr(kLeagueFolder.size());
    if (EqualsNoCase(BaseOf(file), name) && IsLeagueExtension(ExtensionOf(file))) {
      std::string extension(ExtensionOf(file));
      for (char& c : extension) c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
      return Fail(error, std::string(name) + "." + extension + " would replace the game's own " +
                             std::string(file));
    }
  }
  return true;
}

bool CheckNewLeagueFiles(std::string_view name, std::string* error) {
  if (!CheckNewLeagueName(name, error)) return false;
  const std::vector<std::string> entries = FolderNames();
  for (std::string_view extension : kSetOrder) {
    if (!CheckOneSpelling(entries, name, extension, error)) return false;
    const std::vector<std::string> found = EntriesOf(entries, name, extension);
    if (found.empty()) continue;
    // The new set replaces each file it finds, which a file of the
    // league's own lets it do; anything else (a link too, which would lend
    // the league another file) creation refuses, with this line.
    const fs::path path = ResolveGamePath(kLeagueFolder) / found.front();
    const std::string what = NotAFileInPlace(path);
    if (!what.empty()) return Fail(error, path.string() + ": " + what);
  }
  // The game's own names that creation writes (the pointer, the working
  // copies) take whatever stands there away, but a folder with files in it.
  if (!OwnFilePlaceCanBeCleared(ResolveGamePath(kStartLeagueFile), error)) return false;
  for (std::string_view extension : kSetOrder) {
    if (!OwnFilePlaceCanBeCleared(ResolveGamePath(SetPath(kWorkingLeagueName, extension)), error)) return false;
  }
  return true;
}

std::string ParseStartLeagueFile(std::span<const uint8_t> bytes, std::string* error) {
  size_t limit = std::min(bytes.size(), kStartLeagueFileSize);
  size_t n = 0;
  while (n < limit && bytes[n] != 0) ++n;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), n);
  const std::string where = std::string(kStartLeagueFile) + ": ";
  constexpr std::string_view kExtension = ".LGE";
  if (text.size() < kLeagueFolder.size() + kExtension.size() ||
      !EqualsNoCase(text.substr(0, kLeagueFolder.size()), kLeagueFolder) ||
      !EqualsNoCase(text.substr(text.size() - kExtension.size()), kExtension)) {
    Fail(error, where + "\"" + Printable(text) + "\" does not name a league file in " +
                    std::string(kLeagueFolder));
    return {};
  }
  std::string name(text.substr(kLeagueFolder.size(),
                               text.size() - kLeagueFolder.size() - kExtension.size()));
  std::string why;
  if (!CheckLeagueName(name, &why)) {
    Fail(error, where + why);
    return {};
  }
  return name;
}

bool WriteStartLeagueFile(std::string_view name, std::string* error) {
  if (!CheckLeagueName(name, error)) return false;
  std::array<uint8_t, kStartLeagueFileSize> bytes{};
  std::string path = SetPath(name, "LGE");
  std::copy(path.begin(), path.end(), bytes.begin());
  const fs::path pointer = ResolveGamePath(kStartLeagueFile);
  return ClearOwnFilePlaces({&pointer, 1}, error) && WriteFileAtomic(pointer, bytes, error);
}

std::vector<std::string> ListLeagues() {
  std::vector<std::string> names;
  constexpr std::string_view kExtension = ".TMS";
  fs::path folder = ResolveGamePath(kLeagueFolder);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end;
       !ec && it != end && names.size() < kMaxListedLeagues; it.increment(ec)) {
    std::string file = it->path().filename().string();
    if (file.size() <= kExtension.size() ||
        !EqualsNoCase(std::string_view(file).substr(file.size() - kExtension.size()), kExtension)) {
      continue;
    }
    if (!IsPlainFile(it->path())) continue;
    std::string name = file.substr(0, file.size() - kExtension.size());
    if (EqualsNoCase(name, kWorkingLeagueName)) continue;
    std::string why;
    if (!CheckLeagueName(name, &why)) {
      LogWarning("saved leagues: " + it->path().string() + " is not listed: " + why);
      continue;
    }
    // GOOD.TMS, GOOD.tms and good.TMS are one league, listed once under the
    // first of its spellings in name order, whatever the folder's order
    // (its load refuses the set, naming both files).
    auto same = std::find_if(names.begin(), names.end(),
                             [&name](const std::string& listed) { return EqualsNoCase(listed, name); });
    if (same == names.end()) {
      names.push_back(std::move(name));
    } else if (name < *same) {
      *same = std::move(name);
    }
  }
  return names;
}

std::vector<std::string> IncompleteLeagues() {
  const std::vector<std::string> entries = FolderNames();
  // One league whatever the case of its files, shown under the first of its
  // spellings in name order.
  std::vector<std::string> names;
  for (const std::string& entry : entries) {
    const std::string name(BaseOf(entry));
    // The game's own files in the folder (the pointer, the exhibition's
    // statistics) share extensions with a league's but are none.
    if (!IsLeagueExtension(ExtensionOf(entry)) || !CheckNewLeagueName(name) ||
        std::any_of(names.begin(), names.end(), [&name](const std::string& n) { return EqualsNoCase(n, name); })) {
      continue;
    }
    names.push_back(name);
  }
  std::vector<std::string> lines;
  for (const std::string& name : names) {
    const fs::path tms = LeagueFile(entries, name, "TMS");
    if (IsPlainFile(tms)) continue;  // listed
    int others = 0;
    for (std::string_view extension : kSetOrder) {
      if (extension != "TMS" && IsPlainFile(LeagueFile(entries, name, extension))) ++others;
    }
    // Names alone (a folder called FOLD.STA, a lone FOLD.TMS that is no
    // file, a link to another league's file) keep nothing of a league: no
    // league is missing there.
    if (others == 0) continue;
    // What the team file is, in the load's own words: opened as the load
    // opens it, refused before a byte is read.
    std::vector<uint8_t> unused;
    std::string why;
    ReadRegularFile(tms, 0, unused, &why, FileLinks::kRefuse);
    // "<path>: is a folder, not a file" as "DMG.TMS is a folder, not a file".
    const std::string what = why.substr(std::min(why.size(), tms.string().size() + 2));
    lines.push_back(name + ": " + tms.filename().string() + " " + what + "; its other " +
                    std::to_string(others) + (others == 1 ? " file is" : " files are") + " kept");
  }
  return lines;
}

bool DeleteLeague(std::string_view name, std::string* error) {
  if (!CheckLeagueName(name, error)) return false;
  return DeleteSet(name, error);
}

bool DeleteLeagueFilesAtPath(std::string_view base_path, std::string* error) {
  std::string name;
  if (!NameOfBasePath(base_path, name, error)) return false;
  return DeleteSet(name, error);
}

bool ReadStartLeagueFile(std::vector<uint8_t>& out, std::string* error) {
  return ReadRegularFileStart(ResolveGamePath(kStartLeagueFile), kStartLeagueFileSize, out, error,
                              FileLinks::kRefuse) == FileReadResult::kRead;
}

bool LoadLeague(std::string* error) {
  std::vector<uint8_t> pointer;
  if (!ReadStartLeagueFile(pointer, error)) return false;
  std::string name = ParseStartLeagueFile(pointer, error);
  if (name.empty()) return false;

  std::vector<uint8_t> lge;
  if (!CopySetToWorkingCopies(name, lge, error)) return false;

  // Only the header is ever read back from an .LGE file; the rest of the
  // block stays as it is.
  LeagueBlock& block = g_league.block;
  ReadRecord(std::span<const uint8_t>(lge), 0, block.header);
  block.SetPath(LeaguePath::kBase, std::string(kLeagueFolder) + name);
  PointBuffersAtWorkingCopies(block);
  ClearLeagueWriteFailure();
  return true;
}

std::string LeagueOwnFilePath(std::string_view extension, std::string* error) {
  std::string name;
  if (!NameOfBasePath(g_league.block.Path(LeaguePath::kBase), name, error)) return {};
  return SetPath(name, extension);
}

bool MakeWorkingCopies(std::string* error) {
  std::string name;
  if (!NameOfBasePath(g_league.block.Path(LeaguePath::kBase), name, error)) return false;
  std::vector<uint8_t> lge;
  if (!CopySetToWorkingCopies(name, lge, error)) return false;
  PointBuffersAtWorkingCopies(g_league.block);
  ClearLeagueWriteFailure();
  return true;
}

bool CopyToWorkingFile(std::string_view source_path, std::string* error) {
  size_t dot = source_path.find('.');
  std::string_view extension = dot == std::string_view::npos ? "" : source_path.substr(dot + 1);
  std::string name;
  std::string why = "not of the form game/data/NAME.EXT";
  if (!FindKind(extension) || !NameOfBasePath(source_path.substr(0, dot), name, &why)) {
    return Fail(error, "\"" + Printable(source_path) + "\" is not a file of a saved league: " + why);
  }
  std::vector<uint8_t> bytes;
  const std::vector<std::string> entries = FolderNames();
  if (!CheckOneSpelling(entries, name, extension, error) ||
      !ReadSetFile(LeagueFile(entries, name, extension), extension, bytes, error)) {
    return false;
  }
  const fs::path target = ResolveGamePath(SetPath(kWorkingLeagueName, extension));
  std::string write_why;
  if (ClearOwnFilePlaces({&target, 1}, &write_why) && WriteFileAtomic(target, bytes, &write_why)) return true;
  NoteLeagueWriteFailure(target, write_why);
  return Fail(error, write_why);
}

bool SaveLeague(const std::function<void()>& store_clock, std::string* error, std::string* refusal) {
  if (refusal) refusal->clear();
  std::string name;
  std::string why;
  if (!NameOfBasePath(g_league.block.Path(LeaguePath::kBase), name, &why)) {
    return Fail(error, "no league to save: " + why);
  }
  if (!CheckNewLeagueName(name, &why)) return Fail(error, "the league is not saved: " + why);
  if (store_clock) store_clock();

  StagedFileSet staged;
  std::vector<std::string> dropped;  // the other spellings the save replaces
  // A file the user marked read-only is his to keep: the save replaces
  // files (each spelling of one), so it asks first rather than take the
  // mark away.
  auto writable = [&error](const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    return ec || !fs::exists(status) || (status.permissions() & fs::perms::owner_write) != fs::perms::none ||
           Fail(error, path.string() + ": the file is marked read-only; the league is not saved");
  };
  auto stage = [&](std::string_view, const fs::path& path, std::span<const uint8_t> bytes,
                   std::span<const fs::path> twins) {
    if (!writable(path) || !staged.Stage(path, bytes, error)) return false;
    for (const fs::path& twin : twins) {
      if (!writable(twin) || !staged.Drop(twin, error)) return false;
      dropped.push_back(twin.filename().string() + " (saved as " + path.filename().string() + ")");
    }
    return true;
  };
  std::string refused;
  if (!PassFilesToSave(name, stage, refused, error) || !staged.Commit(error)) return false;
  for (const std::string& twin : dropped) LogWarning("the league's save removed " + twin);
  // The set is written all the same: what the user played is kept, and he
  // learns of the fault now, while he plays, not at the next load.
  if (!refused.empty()) {
    LogWarning("the league is saved, but its next load would refuse it: " + refused);
    if (refusal) *refusal = refused;
  }
  return true;
}

bool CheckLeagueToSave(std::string* error) {
  std::string name;
  if (!NameOfBasePath(g_league.block.Path(LeaguePath::kBase), name, error)) return false;
  std::string refused;
  if (!PassFilesToSave(name, {}, refused, error)) return false;
  return refused.empty() || Fail(error, refused);
}

std::string SavedButRefusedText(const std::string& refusal) {
  return "The game is saved, but it could not be loaded again:\n" + PageReason(refusal);
}

std::string ReplaceFileExtension(std::string_view path, std::string_view extension) {
  std::string out(path.substr(0, path.find('.')));
  out.append(".").append(extension);
  return out;
}

}  // namespace hm
