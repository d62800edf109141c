// The first failed write of the running league's working copies.
//
// Every write of a league file reports failure to its caller, and most
// callers on the calendar can only log it and go on: a folder that became
// read-only or a full disk would then let the user play on while nothing he
// does is kept. So each failed write of a working copy (game/data/TMP_LGE.*)
// is also noted here, the first one kept until it is cleared; the season
// calendar stops its clock on it and shows the user the file and the reason.
#pragma once

#include <filesystem>
#include <string>

namespace hm {

// Notes a failed write of `target` with its message, when `target` is a
// working copy of the league and nothing is noted yet.
void NoteLeagueWriteFailure(const std::filesystem::path& target, const std::string& why);
// The message of the first failure noted since the last clear; empty when none.
std::string LeagueWriteFailure();
// The user retries, or another league's working copies replace these.
void ClearLeagueWriteFailure();

// True for a working copy of the league: TMP_LGE with any extension, in
// any case.
bool IsWorkingLeagueFile(const std::filesystem::path& path);

}  // namespace hm
