// The start-up check of the data files the program cannot run without.
//
// Each subsystem registers its files once, before the application starts,
// each with a check of its contents. Start-up checks every registered file
// and, when one is missing or malformed, ends the program there with a
// message that names the file and what is wrong with it, instead of failing
// later in the middle of a game or a league operation.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace hm {

// Looks at a file's whole contents: empty when they are sound, otherwise
// what is wrong. Checks of several files run at once on their own threads,
// so a check reads nothing that anything else changes.
using DataFileCheck = std::function<std::string(std::span<const uint8_t> bytes)>;

struct RequiredDataFile {
  std::string path;  // game path, "game/data/ogamepln.gpk"
  size_t max_size;   // larger files are refused by their size, unread
  DataFileCheck check;
};

// Adds a file to the registry; a path registered again replaces its entry.
void RegisterDataFile(RequiredDataFile file);
// The registered files, in the order they were added.
const std::vector<RequiredDataFile>& RegisteredDataFiles();
// Empties the registry (tests).
void ClearRegisteredDataFiles();

// Checks one file: empty when it is there and sound, otherwise a message
// that names it.
std::string CheckDataFile(const RequiredDataFile& file);
// Checks every registered file, several at once: the messages of all that
// fail, one per line in the order they were registered, or empty.
std::string CheckRegisteredDataFiles();
// The start-up step: FatalError with the messages when any file fails.
void RunStartupDataCheck();

}  // namespace hm
