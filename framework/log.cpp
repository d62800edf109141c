/*
 * Routes diagnostic messages through one mutex-guarded sink and level, and shortens paths in
 * failure messages. Log drops messages below the current level, then hands the rest to the
 * installed sink or, with none, prints them to standard error. SetLogSink and SetLogLevel change
 * that shared state under the same lock. PageReason removes the game's folder, in each form it can
 * take, from the front of every path in a message.
 */
#include "framework/log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "framework/game_path.h"

namespace hm {

namespace {
std::mutex g_log_mutex;
LogSink g_sink;
LogLevel g_level = LogLevel::kInfo;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::kDebug: return "debug";
    case LogLevel::kInfo: return "info";
    case LogLevel::kWarning: return "warning";
    case LogLevel::kError: return "error";
  }
  return "?";
}
}  // namespace

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(g_log_mutex);
  // After the swap the parameter holds the previous sink, so returning it gives the caller the old
  // sink to put back later.
  std::swap(g_sink, sink);
  return sink;
}

void SetLogLevel(LogLevel level) {
  std::lock_guard lock(g_log_mutex);
  g_level = level;
}

void Log(LogLevel level, const std::string& message) {
  std::lock_guard lock(g_log_mutex);
  // The lock stays held while the sink runs, and std::mutex is not recursive, so a sink must not
  // call Log itself.
  if (level < g_level) return;
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  std::fprintf(stderr, "hollowmark %s: %s\n", LevelName(level), message.c_str());
}

namespace {

// The forms the game's folder takes at the start of a path in a message:
// as it was set, and made absolute; the longest first.
std::vector<std::string> GameRootForms() {
  namespace fs = std::filesystem;
  const fs::path root = GameRoot();
  std::vector<std::string> forms;
  auto add = [&forms](const fs::path& path) {
    // Trailing slashes are trimmed so that the form matches just before its own separator; an
    // empty form or a bare "/" is skipped, since it would match at the start of every absolute
    // path.
    for (std::string form : {path.string(), path.lexically_normal().string()}) {
      while (form.size() > 1 && form.back() == '/') form.pop_back();
      if (form.empty() || form == "/") continue;
      if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(form);
    }
  };
  add(root);
  std::error_code ec;
  const fs::path absolute = fs::absolute(root, ec);
  if (!ec) add(absolute);
  const fs::path canonical = fs::weakly_canonical(root, ec);
  if (!ec) add(canonical);
  std::sort(forms.begin(), forms.end(), [](const std::string& a, const std::string& b) {
    return a.size() > b.size();
  });
  return forms;
}

// A character that may stand inside a path, so that a path does not begin
// right after it.
bool InPath(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
         c == '.' || c == '_' || c == '-' || c == '~';
}

}  // namespace

std::string PageReason(const std::string& why) {
  const std::vector<std::string> roots = GameRootForms();
  std::string out;
  out.reserve(why.size());
  for (size_t i = 0; i < why.size();) {
    size_t skip = 0;
    // A root is matched only where a path can begin, so "xgame/..." or the middle of another path
    // is left as it is.
    if (i == 0 || !InPath(why[i - 1])) {
      for (const std::string& root : roots) {
        // The root must be followed by '/', and that slash is dropped too: with root "/srv/game",
        // "cannot open /srv/game/data/A.TMS" becomes "cannot open data/A.TMS".
        if (why.compare(i, root.size(), root) == 0 && i + root.size() < why.size() &&
            why[i + root.size()] == '/') {
          skip = root.size() + 1;
          break;
        }
      }
    }
    if (skip > 0) {
      i += skip;
    } else {
      out += why[i++];
    }
  }
  return out;
}

}  // namespace hm
