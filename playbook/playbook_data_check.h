// Checks of the playbook and game-plan data files: the offensive books, the
// defensive book and the two game-plan sources. The data generator runs them
// on what it writes, and start-up runs them on what it finds.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace hm {

// Each gives an empty text when the file's bytes are sound, otherwise the
// first problem.
// A book: both kinds of lists ended inside their areas, every call one the
// catalogue draws up, every category call also in the play list, and no
// formation with more sets (or set with more plays) than a menu holds.
std::string CheckOffenseBookFile(std::span<const uint8_t> bytes);
// The defensive book: every call a defensive play with assignments, its
// front the play's, and a line-up for the formation and front.
std::string CheckDefenseBookFile(std::span<const uint8_t> bytes);
// ogamepln.gpk: every situation's five formations real ones (not the
// kick-off), every row of percentages rising from 0 to end at 100.
std::string CheckOffenseGamePlanFile(std::span<const uint8_t> bytes);
// dgamepln.gpk: formations and fronts the defensive line-ups have, and
// distribution ids 1-4.
std::string CheckDefenseGamePlanFile(std::span<const uint8_t> bytes);

// Adds the nine files to the start-up data check.
void RegisterPlaybookDataFiles();

// Gives the league's load its check of the user's playbook file; the data
// files' registration above does it too.
void RegisterLeaguePlaybookCheck();

}  // namespace hm
