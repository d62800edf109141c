#include "framework/data_check.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "framework/atomic_file.h"
#include "framework/fatal_error.h"
#include "framework/game_path.h"

namespace hm {

namespace {
std::vector<RequiredDataFile>& Registry() {
  static std::vector<RequiredDataFile> files;
  return files;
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
  // The size is asked first, so a larger file is refused unread and the
  // buffer is the file's own size, never the limit's.
  std::vector<uint8_t> bytes;
  const std::filesystem::path path = ResolveGamePath(file.path);
  std::string why;
  switch (ReadRegularFile(path, file.max_size, bytes, &why)) {
    case FileReadResult::kMissing: return file.path + " not found";
    case FileReadResult::kTooLarge:
      return file.path + " is too large (more than " + std::to_string(file.max_size) + " bytes)";
    case FileReadResult::kNotAFile:
    case FileReadResult::kUnreadable:
      // The reason without the resolved path it starts with.
      return file.path + why.substr(path.string().size());
    case FileReadResult::kRead: break;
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
