// A small diagnostic log. Messages go to standard error by default; tests can
// route them into a sink of their own to look at them.
#pragma once

#include <functional>
#include <string>

namespace hm {

enum class LogLevel { kDebug, kInfo, kWarning, kError };

using LogSink = std::function<void(LogLevel, const std::string&)>;

// Replaces the sink (an empty one restores standard error); returns the old one.
LogSink SetLogSink(LogSink sink);
// Messages below this level are dropped (kInfo by default).
void SetLogLevel(LogLevel level);

void Log(LogLevel level, const std::string& message);
inline void LogDebug(const std::string& m) { Log(LogLevel::kDebug, m); }
inline void LogInfo(const std::string& m) { Log(LogLevel::kInfo, m); }
inline void LogWarning(const std::string& m) { Log(LogLevel::kWarning, m); }
inline void LogError(const std::string& m) { Log(LogLevel::kError, m); }

// A failure's message for a page or a box: every path in the game's tree,
// wherever it stands in the message, shown from the game's folder
// ("game/data/NAME.TMS") rather than from the root of the disk, as the whole
// path is in the log; the rest (the system's reason) as it is.
std::string PageReason(const std::string& why);

}  // namespace hm
