/*
 * Finds the game disc by probing an ordered list of places for the probe file, and records the
 * first match under the instance mutex. When that place is not the game root, it installs a
 * pack-file fallback that resolves names under it. The place list comes from a replaceable
 * function guarded by its own mutex. The function is copied out before each search, so a
 * concurrent SetPlaces cannot change it mid-search. The constructor registers the instance and
 * searches at once; the destructor removes any fallback it installed and unregisters. DiscPath
 * goes through the registered locator, or falls back to the game root.
 */
#include "framework/disc_locator.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/pack_file.h"
#include "host/host.h"

namespace hm {

namespace fs = std::filesystem;

DiscLocator* g_disc_locator = nullptr;

namespace {

std::mutex g_places_mutex;
DiscLocator::PlaceList g_places;

// The sub-folders of folder in name order; none when it cannot be listed.
std::vector<fs::path> SubFolders(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ec;
  // An error opening or advancing the listing ends the walk, keeping the folders found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    // An entry whose type cannot be read is skipped rather than ending the listing.
    if (it->is_directory(type_ec)) found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

bool HoldsProbeFile(const fs::path& place) {
  const fs::path probe = ResolvePathUnder(place, kDiscProbeFile);
  std::error_code ec;
  if (!fs::is_regular_file(probe, ec)) return false;
  // Existing is not enough: a probe file that cannot be opened for reading does not mark a disc.
  std::FILE* file = std::fopen(probe.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

}  // namespace

std::vector<fs::path> DiscLocator::StandardPlaces(const fs::path& system_root) {
  std::vector<fs::path> places = {GameRoot()};
  for (const char* media : {"media", "run/media"}) {
    for (const fs::path& user : SubFolders(system_root / media)) {
      for (const fs::path& mount : SubFolders(user)) places.push_back(mount);
    }
  }
  for (const fs::path& mount : SubFolders(system_root / "mnt")) places.push_back(mount);
  return places;
}

void DiscLocator::SetPlaces(PlaceList places) {
  std::lock_guard lock(g_places_mutex);
  g_places = std::move(places);
}

DiscLocator::DiscLocator() {
  g_disc_locator = this;
  FindDisc();
}

DiscLocator::~DiscLocator() {
  if (fallback_installed_) SetDiscFallback(nullptr);
  if (g_disc_locator == this) g_disc_locator = nullptr;
}

bool DiscLocator::FindDisc() {
  // A fallback from an earlier search is removed first, so a later search that finds no disc, or
  // finds the game root, leaves none behind.
  if (fallback_installed_) {
    SetDiscFallback(nullptr);
    fallback_installed_ = false;
  }
  PlaceList list;
  {
    std::lock_guard lock(g_places_mutex);
    list = g_places;
  }
  // The probe order is the list's order: the game root comes before any media mount, so an
  // installation holding the probe file wins.
  const std::vector<fs::path> places = list ? list() : StandardPlaces();
  const auto place = std::find_if(places.begin(), places.end(), HoldsProbeFile);
  if (place == places.end()) {
    {
      std::lock_guard lock(mutex_);
      found_ = false;
      root_.clear();
    }
    LogInfo("no game disc found: music and videos are looked for under the game root");
    if (host::Host* h = host::Current()) h->ShowMessageBox("Hollowmark", kNoDiscMessage);
    return false;
  }
  const fs::path root = *place;
  {
    std::lock_guard lock(mutex_);
    found_ = true;
    root_ = root;
  }
  LogInfo("game disc found at " + root.string());
  // A disc that is the installation itself has nothing more to offer packs.
  std::error_code ec;
  // When equivalence cannot be decided, the error_code overload returns false, and the fallback is
  // installed.
  if (!fs::equivalent(root, GameRoot(), ec)) {
    SetDiscFallback([root](std::string_view relative) { return ResolvePathUnder(root, relative); });
    fallback_installed_ = true;
  }
  return true;
}

bool DiscLocator::Found() const {
  std::lock_guard lock(mutex_);
  return found_;
}

fs::path DiscLocator::Root() const {
  std::lock_guard lock(mutex_);
  return root_;
}

fs::path DiscLocator::Path(std::string_view relative) const {
  const fs::path root = Root();
  // An empty root means no disc was found, and names go under the game root instead.
  return root.empty() ? ResolveGamePath(relative) : ResolvePathUnder(root, relative);
}

fs::path DiscPath(std::string_view relative) {
  const DiscLocator* locator = g_disc_locator;
  return locator != nullptr ? locator->Path(relative) : ResolveGamePath(relative);
}

}  // namespace hm
