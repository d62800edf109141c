// The generated game tree under a flow's own folder: the tree the test run
// generated once (HM_E2E_GAME_TREE) with its data and art copied, so the
// flow may change them, and its sounds and videos linked, as nothing writes
// those. The test run's e2e_game_tree fixture (or the normal build) makes the
// tree; run by hand without it, a flow fails saying so.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace hm::test {

inline bool LayGeneratedTree(const std::filesystem::path& root, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path tree = HM_E2E_GAME_TREE;
  if (!fs::exists(tree / "game" / "sounds" / "frontoff.wav")) {
    if (error) *error = tree.string() + ": no generated game tree (build the game_tree target)";
    return false;
  }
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
