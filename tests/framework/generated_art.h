// The generated art packs for tests that read them: those of the game tree
// the test run generates once, before the tests that need it (HM_E2E_GAME_TREE,
// the e2e_game_tree step), read only. Writing every pack costs minutes under
// the sanitizers, so a test process never does that while the tree is there;
// a test program run by hand without it writes the packs once for the whole
// process, into a folder removed when the process ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "framework/art_use.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/resource_types.h"
#include "framework/resources.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/art_packs.h"
#include "tools/mkdata/game_tree.h"

namespace hm::test {

// Blank pixels a word painted on a page keeps from a box it is not part of
// (a button, a lit strip): at two, a caption beside a box reads as run into
// it.
inline constexpr int kWordClearance = 3;

// Blank pixels between two boxes across the gap that parts them (0 when they
// touch, less when they overlap).
inline int BlankBetween(const ArtRect& a, const ArtRect& b) {
  return std::max({b.x - (a.x + a.w), a.x - (b.x + b.w), b.y - (a.y + a.h), a.y - (b.y + b.h)});
}

// True when `root`/game/win95/art holds every pack the manifest names.
inline bool HoldsEveryArtPack(const std::filesystem::path& root, const ArtManifest& manifest) {
  std::error_code ec;
  for (const auto& pack : manifest.packs) {
    if (!std::filesystem::is_regular_file(root / "game" / "win95" / "art" / pack.file, ec)) return false;
  }
  return !manifest.packs.empty();
}

// Sets `root` to the folder whose game/win95/art holds every generated pack
// (never to be written to); false, with `error`, when the packs are missing
// and cannot be written.
inline bool FindGeneratedArt(std::filesystem::path& root, std::string* error) {
  struct Art {
    Art() {
      ArtManifest manifest;
      if (!ReadArtManifest(DefaultContentFolder() / "art", manifest, &error)) return;
      const std::filesystem::path tree = HM_E2E_GAME_TREE;
      if (HoldsEveryArtPack(tree, manifest)) {
        root = tree;
        return;
      }
      const std::filesystem::path own =
          std::filesystem::temp_directory_path() / ("hm-generated-art-" + std::to_string(::getpid()));
      std::error_code ec;
      std::filesystem::remove_all(own, ec);
      if (WriteArtPacks(own, DefaultContentFolder(), &error)) root = own;
      owned = own;
    }
    ~Art() {
      std::error_code ec;
      if (!owned.empty()) std::filesystem::remove_all(owned, ec);
    }
    std::filesystem::path root;
    std::filesystem::path owned;
    std::string error;
  };
  static const Art art;
  root = art.root;
  if (root.empty() && error != nullptr) *error = art.error;
  return !root.empty();
}

// Lays a game tree under `root` whose art is the generated art, linked, so a
// test may write its own data files beside it.
inline bool LinkGeneratedArt(const std::filesystem::path& root, std::string* error) {
  std::filesystem::path art;
  if (!FindGeneratedArt(art, error)) return false;
  std::error_code ec;
  std::filesystem::create_directories(root / "game", ec);
  if (!ec) std::filesystem::create_directory_symlink(art / "game" / "win95", root / "game" / "win95", ec);
  if (ec && error != nullptr) *error = root.string() + ": " + ec.message();
  return !ec;
}

// Every use loads from the generated packs as what it is used as, and nothing
// complains on the way.
inline void ExpectArtLoads(const std::vector<ArtUse>& uses) {
  std::filesystem::path root;
  std::string error;
  ASSERT_TRUE(FindGeneratedArt(root, &error)) << error;
  SetGameRoot(root);
  std::string log;
  SetLogSink([&log](LogLevel, const std::string& m) { log += m + "\n"; });
  ClearResourceTypes();
  RegisterFrameworkResourceTypes();
  {
    GameResources cache;
    for (const ArtUse& use : uses) {
      SCOPED_TRACE(std::string(use.ref->FileName()) + " chunk " + std::to_string(use.ref->chunk_index));
      const Resource* r = cache.Get(use.ref);
      EXPECT_NE(r, nullptr);
      if (r == nullptr) continue;
      const std::string kind = use.kind;
      EXPECT_TRUE(kind == "palette" ? r->Type() == kTagRGBA : kind == "font" ? FontOf(r) != nullptr
                                                                             : BitmapOf(r) != nullptr)
          << kind;
    }
    cache.FreeAll();
  }
  ClearResourceTypes();
  SetLogSink(nullptr);
  SetGameRoot(".");
  EXPECT_EQ(log, "");
}

// Reads the art manifest into `manifest` and has the game's loaders read the
// generated packs with the framework's resource types alone registered;
// false, with `error`, when either cannot be done.
inline bool UseGeneratedArt(ArtManifest& manifest, std::string* error) {
  std::filesystem::path root;
  if (!FindGeneratedArt(root, error) || !ReadArtManifest(DefaultContentFolder() / "art", manifest, error)) {
    return false;
  }
  SetGameRoot(root);
  ClearResourceTypes();
  RegisterFrameworkResourceTypes();
  return true;
}

}  // namespace hm::test
