#include "league/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/bytes.h"
#include "framework/game_path.h"
#include "league/league_tables.h"
#include "league/league_write_failure.h"
#include "league/staged_file_set.h"

namespace hm {

namespace fs = std::filesystem;

namespace {

bool FileFail(std::string* error, const fs::path& path, const std::string& what) {
  if (error) *error = path.string() + ": " + what;
  return false;
}

std::string ErrnoText() { return errno ? std::strerror(errno) : "unknown error"; }

// An open file descriptor that closes itself.
class FileHandle {
 public:
  FileHandle() = default;
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // A link in the file's place is refused at the open: a league's record
  // is read from and written to its own file only.
  bool Open(const fs::path& path, int flags, std::string& why) {
    fd_ = OpenWithoutLink(path, flags, &why);
    return fd_ >= 0;
  }
  int fd() const { return fd_; }
  // Closes now, so that a failing close can be reported.
  bool Close() {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0;
  }
  bool Size(off_t& size) const {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return false;
    size = st.st_size;
    return true;
  }

 private:
  int fd_ = -1;
};

bool ReadAt(int fd, uint8_t* out, size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd, out + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool WriteAt(int fd, const uint8_t* in, size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pwrite(fd, in + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Opens the team file named by the .TMS path buffer and checks that it
// holds the club's record.
bool OpenTeamFile(int club, int flags, FileHandle& file, fs::path& path, std::string* error) {
  std::string tms = g_league.block.Path(LeaguePath::kTms);
  if (tms.empty()) {
    if (error) *error = "no team file is set";
    return false;
  }
  path = ResolveGamePath(tms);
  if (club < 0 || club >= kClubCount) {
    return FileFail(error, path, "club index " + std::to_string(club) + " is out of range");
  }
  std::string why;
  if (!file.Open(path, flags, why)) return FileFail(error, path, why);
  off_t size = 0;
  if (!file.Size(size)) return FileFail(error, path, "unable to read file: " + ErrnoText());
  off_t end = static_cast<off_t>(club + 1) * static_cast<off_t>(sizeof(TeamRecord));
  if (size < end) {
    return FileFail(error, path, "is " + std::to_string(size) + " bytes, too short for club " +
                                 std::to_string(club));
  }
  return true;
}

off_t TeamOffset(int club) { return static_cast<off_t>(club) * static_cast<off_t>(sizeof(TeamRecord)); }

// Where an exact-size read puts the bytes before they are known to be
// whole: a file cut short between its size check and its read must leave
// the caller's record as it was, not half overwritten. One buffer a thread,
// kept at the largest size asked for, so that a read costs no allocation.
std::span<uint8_t> SpareBytes(size_t size) {
  thread_local std::unique_ptr<uint8_t[]> bytes;
  thread_local size_t capacity = 0;
  if (capacity < size) {
    bytes.reset(new uint8_t[size]);
    capacity = size;
  }
  return {bytes.get(), size};
}

}  // namespace

namespace {

// The exact-size read into `into`: a file of another size is refused before
// a byte of it is read, one cut short while it is read is refused after.
bool ReadExact(std::string_view game_path, std::span<uint8_t> into, std::string* error) {
  const fs::path path = ResolveGamePath(game_path);
  BoundedFileRead file;
  const FileReadResult opened = file.Open(path, into.size(), error, FileLinks::kRefuse);
  if (opened != FileReadResult::kRead && opened != FileReadResult::kTooLarge) return false;
  uint64_t size = file.size();
  if (size == into.size()) {
    size_t got = 0;
    if (file.Read(into, got, error) != FileReadResult::kRead) return false;
    if (got == into.size()) return true;
    size = got;  // cut short while it was read
  }
  return FileFail(error, path, "is " + std::to_string(size) + " bytes, expected " + std::to_string(into.size()));
}

}  // namespace

bool ReadExactFile(std::string_view game_path, std::span<uint8_t> out, std::string* error) {
  // Into the spare bytes first: `out` gets them only once all are read.
  const std::span<uint8_t> spare = SpareBytes(out.size());
  if (!ReadExact(game_path, spare, error)) return false;
  std::memcpy(out.data(), spare.data(), out.size());
  return true;
}

bool ReadExactFileInPlace(std::string_view game_path, std::span<uint8_t> out, std::string* error) {
  return ReadExact(game_path, out, error);
}

bool ReadFileUpTo(std::string_view game_path, size_t max_size, std::vector<uint8_t>& out,
                  std::string* error) {
  return ReadWholeFile(ResolveGamePath(game_path), out, error, max_size, FileLinks::kRefuse);
}

bool WriteWholeFile(std::string_view game_path, std::span<const uint8_t> bytes, std::string* error) {
  const fs::path path = ResolveGamePath(game_path);
  std::string why;
  if (WriteFileAtomic(path, bytes, &why)) return true;
  NoteLeagueWriteFailure(path, why);
  if (error) *error = why;
  return false;
}

bool ReadLeagueHeader(std::string_view game_path, LeagueHeader& out, std::string* error) {
  fs::path path = ResolveGamePath(game_path);
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, error, kLeagueBlockFileSize, FileLinks::kRefuse)) return false;
  if (bytes.size() != kLeagueHeaderFileSize && bytes.size() != kLeagueBlockFileSize) {
    return FileFail(error, path, "is " + std::to_string(bytes.size()) + " bytes, expected " +
                                 std::to_string(kLeagueHeaderFileSize) + " or " +
                                 std::to_string(kLeagueBlockFileSize));
  }
  return ReadRecord(std::span<const uint8_t>(bytes), 0, out);
}

std::vector<uint8_t> LeagueFileWithHeader(std::string_view game_path, const LeagueHeader& header) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(ResolveGamePath(game_path), bytes, nullptr, kLeagueBlockFileSize, FileLinks::kRefuse) ||
      (bytes.size() != kLeagueHeaderFileSize && bytes.size() != kLeagueBlockFileSize)) {
    bytes.assign(kLeagueHeaderFileSize, 0);
  }
  WriteRecord(std::span<uint8_t>(bytes), 0, header);
  return bytes;
}

namespace {

// One club's record read into `into`, which a failure may leave partly
// written.
bool ReadTeamRecordInto(int club, std::span<uint8_t> into, std::string* error) {
  FileHandle file;
  fs::path path;
  if (!OpenTeamFile(club, O_RDONLY, file, path, error)) return false;
  BeforeFileRead(path);
  errno = 0;
  if (!ReadAt(file.fd(), into.data(), into.size(), TeamOffset(club))) {
    return FileFail(error, path, "unable to read file: " + (errno ? ErrnoText() : "it was cut short"));
  }
  return true;
}

}  // namespace

bool ReadTeamRecord(int club, TeamRecord& out, std::string* error) {
  // Into a spare record first: a file cut short meanwhile leaves `out` whole.
  const std::span<uint8_t> spare = SpareBytes(sizeof(out));
  if (!ReadTeamRecordInto(club, spare, error)) return false;
  std::memcpy(&out, spare.data(), sizeof(out));
  return true;
}

NewRecord<TeamRecord> ReadNewTeamRecord(int club, std::string* error) {
  NewRecord<TeamRecord> out = RecordStorage<TeamRecord>();
  if (!ReadTeamRecordInto(club, {reinterpret_cast<uint8_t*>(out.get()), sizeof(TeamRecord)}, error)) {
    return nullptr;
  }
  return out;
}

bool WriteTeamRecord(int club, const TeamRecord& in, std::string* error) {
  FileHandle file;
  fs::path path;
  std::string why;
  const bool written =
      OpenTeamFile(club, O_WRONLY, file, path, &why) &&
      (WriteAt(file.fd(), reinterpret_cast<const uint8_t*>(&in), sizeof(in), TeamOffset(club)) ||
       FileFail(&why, path, "unable to write file: " + ErrnoText())) &&
      (file.Close() || FileFail(&why, path, "unable to close file: " + ErrnoText()));
  if (written) return true;
  NoteLeagueWriteFailure(path, why);
  if (error) *error = why;
  return false;
}

bool StoreWorkingTeamRecord(int club, const TeamRecord& in, std::string* error) {
  std::string tms = g_league.block.Path(LeaguePath::kTms);
  if (club < 0 || club >= kClubCount) {
    if (error) *error = "TMS Filename not known! club index " + std::to_string(club) + " is out of range";
    return false;
  }
  std::string why;
  const NewRecord<TeamFile> teams = ReadNewLeagueFile<TeamFile>(tms, &why);
  if (!teams) {
    if (error) *error = "TMS Filename not known! " + why;
    return false;
  }
  (*teams)[club] = in;
  if (!WriteLeagueFile(tms, *teams, &why)) {
    if (error) *error = "TMS Filename not known! " + why;
    return false;
  }
  return true;
}

bool StageTeamRecord(StagedFileSet& staged, int club, const TeamRecord& in, std::string* error) {
  const std::string path = g_league.block.Path(LeaguePath::kTms);
  if (path.empty()) {
    if (error) *error = "no league is loaded: the team file path is not set";
    return false;
  }
  if (club < 0 || club >= kClubCount) {
    if (error) *error = "club index " + std::to_string(club) + " is out of range";
    return false;
  }
  const NewRecord<TeamFile> teams = ReadNewLeagueFile<TeamFile>(path, error);
  if (!teams) return false;
  (*teams)[static_cast<size_t>(club)] = in;
  return staged.Stage(ResolveGamePath(path), RecordBytes(*teams), error);
}

}  // namespace hm
