#include "framework/game_path.h"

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
    // the same one is taken every time (the first in name order), never
    // whichever the folder happens to list first.
    std::string best;
    for (fs::directory_iterator it(current, ec), last; !ec && it != last; it.increment(ec)) {
      std::string name = it->path().filename().string();
      if (EqualsNoCase(name, part) && (best.empty() || name < best)) best = std::move(name);
    }
    const bool found = !best.empty();
    if (found) current /= best;
    if (!found) {
      current = exact;
      exists = false;
    }
  }
  return current;
}

fs::path ResolveGamePath(std::string_view relative) { return ResolvePathUnder(GameRoot(), relative); }

}  // namespace hm
