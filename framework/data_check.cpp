#include "framework/data_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>

#include "framework/fatal_error.h"
#include "framework/game_path.h"

namespace hm {

namespace {
std::vector<RequiredDataFile>& Registry() {
  static std::vector<RequiredDataFile> files;
  return files;
}

enum class ReadResult { kOk, kMissing, kTooLarge };

// Reads the whole file when it is no larger than max_size: its size is asked
// first, so a larger file is refused unread and the buffer is the file's own
// size, never the limit's.
ReadResult ReadWhole(const std::string& path, size_t max_size, std::vector<uint8_t>& out) {
  const int fd = ::open(ResolveGamePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ReadResult::kMissing;
  struct stat st {};
  ReadResult result = ReadResult::kOk;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    result = ReadResult::kMissing;
  } else if (uint64_t(st.st_size) > max_size) {
    result = ReadResult::kTooLarge;
  } else {
    out.resize(size_t(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
      const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) result = ReadResult::kMissing;  // unreadable
      if (n <= 0) break;
      got += size_t(n);
    }
    // A file cut short while it was read is checked as it now is.
    out.resize(got);
  }
  ::close(fd);
  return result;
}

// Threads that check files at once: the files are independent, and most of
// the time goes to reading them.
unsigned CheckThreads(size_t files) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return unsigned(std::min<size_t>({files, cores, 8}));
}
}  // namespace

void RegisterDataFile(RequiredDataFile file) {
  auto& files = Registry();
  auto same = std::find_if(files.begin(), files.end(),
                           [&](const RequiredDataFile& f) { return EqualsNoCase(f.path, file.path); });
  if (same != files.end()) {
    *same = std::move(file);
  } else {
    files.push_back(std::move(file));
  }
}

const std::vector<RequiredDataFile>& RegisteredDataFiles() { return Registry(); }

void ClearRegisteredDataFiles() { Registry().clear(); }

std::string CheckDataFile(const RequiredDataFile& file) {
  std::vector<uint8_t> bytes;
  switch (ReadWhole(file.path, file.max_size, bytes)) {
    case ReadResult::kMissing: return file.path + " not found";
    case ReadResult::kTooLarge:
      return file.path + " is too large (more than " + std::to_string(file.max_size) + " bytes)";
    case ReadResult::kOk: break;
  }
  std::string problem = file.check ? file.check(bytes) : std::string();
  return problem.empty() ? problem : file.path + ": " + problem;
}

std::string CheckRegisteredDataFiles() {
  const std::vector<RequiredDataFile>& files = Registry();
  std::vector<std::string> problems(files.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < files.size(); i = next++) problems[i] = CheckDataFile(files[i]);
  };
  {
    std::vector<std::jthread> helpers;
    for (unsigned n = 1; n < CheckThreads(files.size()); ++n) helpers.emplace_back(work);
    work();
  }  // every helper joined
  std::string messages;
  for (const std::string& problem : problems) {
    if (!problem.empty()) messages += problem + "\n";
  }
  return messages;
}

void RunStartupDataCheck() {
  std::string messages = CheckRegisteredDataFiles();
  if (!messages.empty()) {
    FatalError("The game's data files are missing or damaged; reinstall the game.\n" + messages);
  }
}

}  // namespace hm
