// What a league's files must hold before the league is played.
//
// The load checks every file's size; a file of the right size can still be
// anything (a copy gone wrong, a disk that returned other bytes). These
// checks look inside the files where a wrong value can be told from a right
// one: the league header's fields, the schedule's whole structure, and the
// position of every player slot of the clubs and the two pools. A file that
// fails is named in the message, so that the user learns which one it is.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace hm {

// Checks the contents of one file of a league set, by its extension ("LGE",
// "SCH", "TMS", ...). `where` (the file's path) starts the message. Files
// without a check pass.
bool CheckLeagueSetFile(std::string_view extension, std::span<const uint8_t> bytes,
                        const std::string& where, std::string* error = nullptr);

}  // namespace hm
