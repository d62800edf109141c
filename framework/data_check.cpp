#include "framework/data_check.h"

#include <algorithm>
#include <fstream>

#include "framework/fatal_error.h"
#include "framework/game_path.h"

namespace hm {

namespace {
std::vector<RequiredDataFile>& Registry() {
  static std::vector<RequiredDataFile> files;
  return files;
}

// Reads at most max_size + 1 bytes, so an oversized file is seen as such
// without reading it all.
bool ReadUpTo(const std::string& path, size_t max_size, std::vector<uint8_t>& out) {
  std::ifstream in(ResolveGamePath(path), std::ios::binary);
  if (!in) return false;
  out.resize(max_size + 1);
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (in.bad()) return false;
  out.resize(static_cast<size_t>(in.gcount()));
  return true;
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
  if (!ReadUpTo(file.path, file.max_size, bytes)) return file.path + " not found";
  if (bytes.size() > file.max_size) {
    return file.path + " is too large (more than " + std::to_string(file.max_size) + " bytes)";
  }
  std::string problem = file.check ? file.check(bytes) : std::string();
  return problem.empty() ? problem : file.path + ": " + problem;
}

std::string CheckRegisteredDataFiles() {
  std::string messages;
  for (const RequiredDataFile& file : Registry()) {
    std::string problem = CheckDataFile(file);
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
