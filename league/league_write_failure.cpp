/*
 * Holds the first failed write of a working league copy until it is cleared; later failures, and
 * writes of other files, leave it unchanged.
 */
#include "league/league_write_failure.h"

#include "framework/game_path.h"
#include "league/league_file_set.h"

namespace hm {

namespace {
// Main thread only, as every league write.
std::string g_first_failure;
}  // namespace

bool IsWorkingLeagueFile(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const size_t dot = name.find('.');
  // Only the part of the file name before its first dot is compared, ignoring case; a name with no
  // dot never matches.
  return dot != std::string::npos && EqualsNoCase(std::string_view(name).substr(0, dot), kWorkingLeagueName);
}

void NoteLeagueWriteFailure(const std::filesystem::path& target, const std::string& why) {
  if (!IsWorkingLeagueFile(target) || !g_first_failure.empty()) return;
  g_first_failure = why.empty() ? target.string() + ": not written" : why;
}

std::string LeagueWriteFailure() { return g_first_failure; }

void ClearLeagueWriteFailure() { g_first_failure.clear(); }

}  // namespace hm
