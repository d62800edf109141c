// Playbooks for a game, the user's playbook file, and the play-calling
// menus: formations, the sets of the current formation, the plays of the
// current formation and set.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "league/league_records.h"
#include "playbook/team_playbook.h"

namespace hm {

inline constexpr int kSetMenuRoom = 49;    // sets before the menu's end marker
inline constexpr int kPlayMenuRoom = 249;  // plays before the menu's end marker

// Prepares the user's club's playbook in side block 0 and saves it as the
// league's .PBK file. Mode 0 (a club just taken over) makes the whole block
// anew: club, name, the four plan and style bytes, both books, both game
// plans and the computer's depth chart. Mode 1 (a new offensive coach)
// loads the file, takes the offensive plan and style and reloads the
// offensive book and plan; mode 2 does the same for the defence. A plan or
// style a book or plan file does not have is refused with a message and the
// club's default is used. When mode 1 or 2 finds the file missing or
// damaged it is made anew first, from the coaches of the club's team
// record. False when the playbook could not be saved.
bool SetupTeamPlaybook(int mode, int offensePlan, int offenseStyle, int defensePlan, int defenseStyle);

// Reads the user's playbook file into a side's block. A file that is
// missing, short or damaged is made anew (as SetupTeamPlaybook mode 0 does,
// from the coaches of the club's team record, into this side) and saved; the
// user is told (which file, what was wrong, where the old one was kept) over
// the page in view, and `report` (when given) holds the same text. False
// only when no sound block could be read or made.
bool LoadUserPlaybook(int side, std::string* report = nullptr);

// Loads both sides' books, game plans and (for the user's club in a league)
// the playbook file for a game; marks the playbooks loaded.
void LoadGamePlaybooks();
// The next PreparePlayLists loads them again.
void ForgetGamePlaybooks();
// Before a play: loads the playbooks when needed, then points the side with
// the ball at its offensive play list and game plan and the other side at
// its defensive book and call list, and builds both sides' menus.
void PreparePlayLists(int possessionSide);

// Point a side's menus at its offensive play list and game plan (and make
// the list's first formation current), or at its defensive book and call
// list, and build the menus.
void PointMenusAtOffense(int side);
void PointMenusAtDefense(int side);

// The set menu of a formation over a play list (words, calls ended by
// 10101): its set words with numbers below 70, in the order of the numbers
// and, within a number, of the list, a word that repeats the one before left
// out. Not bounded by the menu's room.
std::vector<int16_t> SetMenuEntries(std::span<const le16s> list, int formation);

// Menus of a side, over its active play list. A menu holds at most its room
// of entries; an empty menu leaves the current set or play as it was.
void BuildSetMenu(int side);
// Returns the number of plays listed.
int BuildPlayMenu(int side);
// Steps the current formation to the next one (step +1) or the previous one
// (-1) that has plays in the active list, at most one full cycle; nothing
// changes at a kick-off or when no other formation has plays.
void StepFormation(int side, int step);
void NextFormation(int side);
void PreviousFormation(int side);
void NextSet(int side);
void PreviousSet(int side);
// Step the play menu and return the play of the new entry (the current play
// when the menu is empty); the caller stores it as the current play.
int NextPlay(int side);
int PreviousPlay(int side);

// The club's nickname for the block's name, which the league's club name
// table will supply. Until a source is installed the name stays empty.
using ClubNicknameSource = std::string (*)(int club);
void SetClubNicknameSource(ClubNicknameSource source);

}  // namespace hm
