#include "framework/game_path.h"

#include <dirent.h>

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

namespace {

// Calls `take` with each component of a game path, split at either slash,
// leaving out empty and "." components.
template <typename Take>
void ForEachPart(std::string_view relative, Take take) {
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    start = end + 1;
    if (!part.empty() && part != ".") take(part);
  }
}

// The name a folder holds for `name` without regard to case: the exact
// spelling when it is there, else the first in name order; empty when there
// is none. Names that differ only in case are different files here, and of
// several the same one is taken every time, never whichever the folder
// happens to list first. The folder is read as it is now, name by name,
// keeping only the best so far.
std::string FolderNameNoCase(const fs::path& folder, std::string_view name) {
  std::string best;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view entry_name(entry->d_name);
    if (!EqualsNoCase(entry_name, name)) continue;
    if (entry_name == name) {
      best = entry_name;
      break;
    }
    if (best.empty() || entry_name < best) best = entry_name;
  }
  ::closedir(dir);
  return best;
}

}  // namespace

fs::path ResolvePathUnder(const fs::path& base, std::string_view relative) {
  // Most names are asked for as the disk spells them: the path as written
  // is tried first, with one look-up, and only a miss walks it folder by
  // folder. Nothing is remembered between calls, so a file the game or the
  // user adds, removes or renames meanwhile is found as it is now.
  std::string written = base.native();
  ForEachPart(relative, [&](std::string_view part) {
    if (!written.empty() && written.back() != '/') written += '/';
    written += part;
  });
  std::error_code ec;
  if (fs::exists(written, ec)) return written;

  fs::path current = base;
  bool exists = true;  // every component so far exists on disk
  ForEachPart(relative, [&](std::string_view part) {
    fs::path exact = current / std::string(part);
    if (!exists || part == ".." || fs::exists(exact, ec)) {
      current = std::move(exact);
      exists = exists && fs::exists(current, ec);
      return;
    }
    const std::string found = FolderNameNoCase(current, part);
    if (found.empty()) {
      current = std::move(exact);
      exists = false;
    } else {
      current /= found;
    }
  });
  return current;
}

fs::path ResolveGamePath(std::string_view relative) { return ResolvePathUnder(GameRoot(), relative); }

}  // namespace hm
