// The generated game tree under a flow's own folder: the tree the test run
// generated once (HM_E2E_GAME_TREE) with its data and art copied, so the
// flow may change them, and its sounds and videos linked, as nothing writes
// those. Without that tree (the program run by hand) it is generated here.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "tools/mkdata/game_tree.h"

namespace hm::test {

inline bool LayGeneratedTree(const std::filesystem::path& root, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path tree = HM_E2E_GAME_TREE;
  if (!fs::exists(tree / "game" / "sounds" / "frontoff.wav")) return WriteGameTree(root, error);
  std::error_code ec;
  fs::create_directories(root / "game", ec);
  for (const char* copied : {"data", "win95"}) {
    if (!ec) fs::copy(tree / "game" / copied, root / "game" / copied, fs::copy_options::recursive, ec);
  }
  for (const char* linked : {"sounds", "avis"}) {
    if (!ec) fs::create_directory_symlink(tree / "game" / linked, root / "game" / linked, ec);
  }
  if (ec && error) *error = root.string() + ": " + ec.message();
  return !ec;
}

}  // namespace hm::test
