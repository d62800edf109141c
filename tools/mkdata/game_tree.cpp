#include "tools/mkdata/game_tree.h"

#include <system_error>

#include "tools/mkdata/league_data.h"
#include "tools/mkdata/playbook_data.h"
#include "tools/mkdata/schedule_template.h"
#include "tools/mkdata/sound_files.h"

namespace hm {

namespace fs = std::filesystem;

bool WriteGameTree(const fs::path& root, std::string* error) {
  for (const char* folder : kGameFolders) {
    std::error_code ec;
    fs::create_directories(root / folder, ec);
    if (ec) {
      if (error) *error = (root / folder).string() + ": " + ec.message();
      return false;
    }
  }
  return WriteScheduleTemplate(root, error) && WriteSoundFiles(root, error) &&
         WritePlaybookFiles(root, error) && WriteLeagueData(root, error);
}

}  // namespace hm
