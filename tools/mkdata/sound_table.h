// content/sounds/sounds.txt: what every sound of the game is made from.
//
// One line for each SoundId 1 to 751, in order, and one for the footsteps
// between rooms: speech (a voice and its words), an effect (a recipe and a
// length), music (a style, a tempo and a length) or silence (a length). The
// voices and the general manager's two talk choices are declared in the same
// file. File names come from the game's own table, so a sound cannot be
// written where the game does not look for it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/sound_ids.h"
#include "league/club_identities.h"

namespace hm {

// A speaking voice: the synthesizer's voice variant, its pitch (0-99) and
// its speed in words a minute.
struct SoundVoice {
  std::string name;
  std::string variant;
  int pitch = 50;
  int speed = 170;
};

enum class SoundKind { kSpeech, kEffect, kMusic, kSilence };

struct SoundLine {
  SoundId id = 0;       // 0 for the footsteps
  std::string file;     // relative to the folder that holds game/
  SoundKind kind = SoundKind::kSilence;
  int voice = -1;       // speech: index into SoundTable::voices
  std::string words;    // speech, with the clubs' names filled in
  std::string recipe;   // effect recipe or music style
  int tempo = 0;        // music: beats a minute
  double seconds = 0;   // effect, music and silence
  int line = 0;         // where it stands in the file
};

struct SoundTable {
  std::vector<SoundVoice> voices;
  std::array<std::string, 2> choices;  // the talk choices, one and two
  // Index id - 1 for ids 1 to 751, then the footsteps.
  std::vector<SoundLine> sounds;
};

// The effect recipes and the music styles the synthesizers know.
const std::vector<std::string_view>& EffectRecipes();
const std::vector<std::string_view>& MusicStyles();

// The staff voice set whose clips hold a SoundId (0-5), -1 outside the six
// sets' ranges.
int StaffVoiceSetOf(SoundId id);

// Reads and checks the whole table. False, with a message naming the line,
// on a gap, a duplicate, a line out of order, an unknown voice, recipe or
// style, a length out of range, music that does not fill whole bars, a
// staff clip in another set's voice, or a club that does not exist.
bool ParseSoundTable(std::string_view text, const ClubTable& clubs, SoundTable& out,
                     std::string* error);

}  // namespace hm
