/*
 * Tests the table that maps each sound id to its file name, and the music volume curve. The first
 * test samples the edges between runs of numbered clips, where a clip's number drifts away from
 * its id wherever the table skips a clip. It then checks that ids 1 to kSoundCount all give
 * different names. The second test checks the volume, in hundredths, for each level.
 */
#include "framework/sound_ids.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/sound_channel.h"

namespace hm {
namespace {

TEST(SoundIdsTest, TheTableNamesEachRunOfFilesAtItsIds) {
  // Worked example: id 15 is cities clip 001 and id 82 is clip 068, an offset of 14 across that
  // run; ids 0 and 752 give an empty name.
  const std::vector<std::pair<SoundId, std::string>> cases = {
      {0, ""},
      {1, "game/sounds/dialtone.wav"},
      {14, "game/sounds/crowdgb.wav"},
      {15, "game/sounds/radio/cities/001.wav"},
      {82, "game/sounds/radio/cities/068.wav"},
      {83, "game/sounds/radio/teams/069.wav"},
      {150, "game/sounds/radio/stadiums/136.wav"},
      {163, "game/sounds/radio/downs/149.wav"},
      {223, "game/sounds/radio/numbers/209.wav"},
      {224, "game/sounds/radio/gameplay/211.wav"},  // there is no clip 210
      {374, "game/sounds/radio/gameplay/361.wav"},
      {375, "game/sounds/frontoff.wav"},
      {393, "game/sounds/goodplay.wav"},
      {398, "game/sounds/radio2/005.wav"},
      {399, "game/sounds/radio2/007.wav"},  // nor a clip 6 in the second set
      {541, "game/sounds/radio2/149.wav"},
      {542, "game/sounds/radio/gameplay/363.wav"},
      {552, "game/sounds/hit10.wav"},
      {553, "game/sounds/radio/numbers/o3.wav"},
      {558, "game/sounds/radio/gameplay/silence3.wav"},
      {559, "game/sounds/pers/v101.wav"},
      {563, "game/sounds/pers/v106.wav"},
      {705, "game/sounds/pers/v719.wav"},
      {706, "game/sounds/country.wav"},
      {730, "game/sounds/classic.wav"},
      {750, "game/sounds/jazz.wav"},
      {751, "game/sounds/oldie.wav"},
      {752, ""},
  };
  for (const auto& [id, name] : cases) EXPECT_EQ(SoundFileName(id), name) << id;
  std::set<std::string> names;
  // A set keeps each name once, so its size equals kSoundCount only if no two ids share a file
  // name.
  for (SoundId id = 1; id <= kSoundCount; ++id) names.insert(SoundFileName(id));
  EXPECT_EQ(names.size(), kSoundCount);  // every sound has a file of its own
}

TEST(SoundIdsTest, MusicVolumeLevelsHalveTheLoudnessStepByStep) {
  // Each level halves the value of the one before it, from -2560 hundredths at level 0 to -10 at
  // level 8.
  const int32_t expected[] = {-2560, -1280, -640, -320, -160, -80, -40, -20, -10};
  for (uint8_t level = 0; level <= 8; ++level) {
    EXPECT_EQ(MusicVolumeHundredths(level), expected[level]) << int{level};
  }
  // Level 200, far past 8, gives the same value as level 8.
  EXPECT_EQ(MusicVolumeHundredths(200), -10);
}

}  // namespace
}  // namespace hm
