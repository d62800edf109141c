// Finds the game disc: the first place that holds game/sounds/frontoff.wav.
//
// Music and videos are always read from the disc, and pack files missing from
// the installation are looked for there. A disc may be the installation itself
// (the game root, probed first) or removable media mounted under /media/*/*,
// /run/media/*/* or /mnt/*. When no place holds the probe file the user is
// told once, and the program goes on: disc names then stand for the local
// names under the game root.
//
// The root never changes after the search; every name is built afresh for its
// caller, so any thread may ask for disc names at any time.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

namespace hm {

inline constexpr const char* kDiscProbeFile = "game/sounds/frontoff.wav";
inline constexpr const char* kNoDiscMessage = "Insert Hollowmark CD in CDROM Drive and restart.";

class DiscLocator {
 public:
  // The places to probe, in order.
  using PlaceList = std::function<std::vector<std::filesystem::path>()>;

  // Registers the locator instance and searches (FindDisc). When a disc is
  // found away from the game root, pack files that fail to open locally are
  // looked for on it.
  DiscLocator();
  ~DiscLocator();
  DiscLocator(const DiscLocator&) = delete;
  DiscLocator& operator=(const DiscLocator&) = delete;

  // Probes the places in order; the first that holds the probe file (a
  // regular file that opens for reading, its name matched without regard to
  // case) becomes the root. False, after a message box, when none does.
  bool FindDisc();
  bool Found() const;
  // The disc root; empty when no disc was found.
  std::filesystem::path Root() const;
  // `relative` ("game/avis/lake.avi") under the disc root, or under the game
  // root when no disc was found.
  std::filesystem::path Path(std::string_view relative) const;

  // The game root, then the folders matching /media/*/*, /run/media/*/* and
  // /mnt/* (each level in name order) under system_root.
  static std::vector<std::filesystem::path> StandardPlaces(
      const std::filesystem::path& system_root = "/");
  // Replaces the places every later search probes; an empty list function
  // restores the standard places. For tests.
  static void SetPlaces(PlaceList places);

 private:
  mutable std::mutex mutex_;
  bool found_ = false;
  std::filesystem::path root_;
  bool fallback_installed_ = false;
};

// The locator instance; null before one is built and after it is destroyed.
extern DiscLocator* g_disc_locator;

// `relative` on the game disc: through the locator instance, or under the
// game root when there is none.
std::filesystem::path DiscPath(std::string_view relative);

}  // namespace hm
