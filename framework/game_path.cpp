#include "framework/game_path.h"

#include <algorithm>
#include <mutex>
#include <system_error>

namespace hm {

namespace fs = std::filesystem;

namespace {
std::mutex g_root_mutex;
fs::path g_root = ".";

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

fs::path GameRoot() {
  std::lock_guard lock(g_root_mutex);
  return g_root;
}

void SetGameRoot(const fs::path& root) {
  std::lock_guard lock(g_root_mutex);
  g_root = root;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::vector<std::string> FolderEntryNames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> CaseMatches(std::span<const std::string> entries, std::string_view name) {
  std::vector<std::string> found;
  for (const std::string& entry : entries) {
    if (!EqualsNoCase(entry, name)) continue;
    if (entry == name) {
      found.insert(found.begin(), entry);
    } else {
      found.push_back(entry);
    }
  }
  return found;
}

fs::path ResolvePathUnder(const fs::path& base, std::string_view relative) {
  fs::path current = base;
  bool exists = true;  // every component so far exists on disk
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    fs::path exact = current / std::string(part);
    std::error_code ec;
    if (!exists || part == ".." || fs::exists(exact, ec)) {
      current = exact;
      exists = exists && fs::exists(current, ec);
      continue;
    }
    // Names that differ only in case are different files here: of several,
    // the same one is taken every time (the exact spelling, else the first
    // in name order), never whichever the folder happens to list first.
    const std::vector<std::string> matches = CaseMatches(FolderEntryNames(current), part);
    const bool found = !matches.empty();
    if (found) current /= matches.front();
    if (!found) {
      current = exact;
      exists = false;
    }
  }
  return current;
}

fs::path ResolveGamePath(std::string_view relative) { return ResolvePathUnder(GameRoot(), relative); }

}  // namespace hm
