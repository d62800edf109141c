// The playbooks and game plans the generator writes into game/data:
//
//   plybook1.gpk .. plybook6.gpk  one offensive book per offensive plan, in
//                                 the plans' order: vertical, west coast, big
//                                 back, red gun, power trap, daylight;
//   dplbook.gpk                   the defensive book;
//   ogamepln.gpk, dgamepln.gpk    the game-plan sources.
//
// A book is made from the play catalogue: the formations and sets the plan
// lines up in, its run game and its pass concepts, each call the catalogue
// draws up for them. Its sixteen category lists sort the same calls into
// the kinds of play the game plans mix:
//
//    0 the plan's base runs          8 deep passes
//    1 short-yardage runs            9 play action
//    2 outside runs                 10 bootlegs and rollouts
//    3 misdirection runs            11 hail marys
//    4 draws                        12 trick plays
//    5 screens                      13 sideline passes (outs, comebacks)
//    6 quick passes                 14 red-zone passes (slants, fades, picks)
//    7 medium passes                15 long-yardage passes (15-20 yard throws)
//
// The offensive style (the coach's run/pass row) sets the mix for each
// situation; the plan sets the formations of each situation.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hm {

inline constexpr int kBookCount = 6;

// Empty, with the reason, when the plan's calls do not fit the file.
std::vector<uint8_t> BuildOffenseBook(int plan, std::string* error = nullptr);
std::vector<uint8_t> BuildDefenseBook();
std::vector<uint8_t> BuildOffenseGamePlanSource();
std::vector<uint8_t> BuildDefenseGamePlanSource();

// The share (0-100) of each category in an offensive style's row for a
// situation, before it is made cumulative; sums to 100.
std::array<int, 16> CategoryShares(int styleRecord, int situation);

// Checks every file as the game does, and that every plan and style can
// fill every situation that should have plays: a reason, or empty.
std::string CheckPlaybookData(const std::array<std::vector<uint8_t>, kBookCount>& books,
                              const std::vector<uint8_t>& defenseBook, const std::vector<uint8_t>& offensePlans,
                              const std::vector<uint8_t>& defensePlans);

struct DataFile {
  std::string path;  // game path
  std::vector<uint8_t> bytes;
};
// The nine files, checked; empty, with the reason, when a check fails.
std::vector<DataFile> BuildPlaybookFiles(std::string* error = nullptr);
// Writes the nine files under root/game/data.
bool WritePlaybookFiles(const std::filesystem::path& root, std::string* error);

}  // namespace hm
