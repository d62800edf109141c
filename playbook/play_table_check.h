// The check of a set of play tables: shapes and end markers, every script
// readable the same way by the interpreter and by the diagram walkers, the
// ids the game treats specially, rows and lists that name only existing
// scripts, formation rows that line up a legal formation, and plays that are
// whole football plays (a snap, blocking, a carrier or a passer with routes).
// The play-table compiler runs it before it writes the tables; the tests run
// it on the tables compiled into the program.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "playbook/play_tables.h"

namespace hm {

// Every problem found, one message each; empty when the tables are sound.
std::vector<std::string> CheckPlayTables(const PlayTableSet& tables);

// The scripts of a script table, split where the game's index splits them
// (after each end byte, up to the table's end byte). Empty when the table
// has no end byte.
std::vector<std::span<const uint8_t>> SplitScriptTable(std::span<const uint8_t> table);

// One defensive list: for each defender 1, 2 or 26 assignment ids.
struct DefenseListEntries {
  std::vector<std::vector<int>> entries;
};
// The lists of a defensive assignment table in order, or false with a message.
bool SplitDefenseLists(std::span<const int16_t> table, std::vector<DefenseListEntries>* lists,
                       std::string* error);

}  // namespace hm
