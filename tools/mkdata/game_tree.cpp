/*
 * Builds the default game/ tree. The two-argument WriteGameTree first creates every folder of
 * kGameFolders under root, then runs the section writers one after another. The one-argument form
 * only supplies DefaultContentFolder().
 */
#include "tools/mkdata/game_tree.h"

#include <system_error>

#include "tools/mkdata/art_packs.h"
#include "tools/mkdata/league_data.h"
#include "tools/mkdata/playbook_data.h"
#include "tools/mkdata/schedule_template.h"
#include "tools/mkdata/sound_files.h"
#include "tools/mkdata/team_histories.h"
#include "tools/mkdata/video_files.h"

namespace hm {

namespace fs = std::filesystem;

bool WriteGameTree(const fs::path& root, std::string* error) {
  return WriteGameTree(root, DefaultContentFolder(), error);
}

bool WriteGameTree(const fs::path& root, const fs::path& content_folder, std::string* error) {
  for (const char* folder : kGameFolders) {
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing, and a folder that already
    // exists is not an error.
    fs::create_directories(root / folder, ec);
    if (ec) {
      if (error) *error = (root / folder).string() + ": " + ec.message();
      return false;
    }
  }
  // The && chain stops at the first writer that fails, so the sections after it are not written
  // and *error keeps that writer's reason.
  return WriteScheduleTemplate(root, error) && WriteSoundFiles(root, content_folder, error) &&
         WritePlaybookFiles(root, error) && WriteLeagueData(root, error) &&
         WriteArtPacks(root, content_folder, error) && WriteVideoFiles(root, error) &&
         WriteTeamHistories(root, content_folder, error);
}

}  // namespace hm
