#include "framework/log.h"

#include <cstdio>
#include <mutex>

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
  std::swap(g_sink, sink);
  return sink;
}

void SetLogLevel(LogLevel level) {
  std::lock_guard lock(g_log_mutex);
  g_level = level;
}

void Log(LogLevel level, const std::string& message) {
  std::lock_guard lock(g_log_mutex);
  if (level < g_level) return;
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  std::fprintf(stderr, "hollowmark %s: %s\n", LevelName(level), message.c_str());
}

std::string PageReason(const std::string& why) {
  const size_t colon = why.find(": ");
  if (colon == std::string::npos) return why;
  const size_t slash = why.rfind('/', colon);
  return slash == std::string::npos ? why : why.substr(slash + 1);
}

}  // namespace hm
