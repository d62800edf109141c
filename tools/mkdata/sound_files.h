// The game's generated sounds under game/sounds/: every file of the sound
// table and the footsteps, made from content/sounds/sounds.txt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/mkdata/sound_table.h"

namespace hm {

// The generator stops rather than ship more sound than this.
inline constexpr uint64_t kSoundBytesLimit = 40ull << 20;

struct GeneratedSound {
  std::string file;  // relative to the folder that holds game/
  int rate = 0;
  std::vector<int16_t> samples;
};

// A mono 16-bit PCM WAV file: "RIFF", "WAVE", a 16-byte "fmt " chunk, then
// "data".
std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int rate);

// Reads content/sounds/sounds.txt with the clubs of content/clubs/clubs.txt.
bool ReadSoundTable(const std::filesystem::path& content_folder, SoundTable& out,
                    std::string* error);

// Makes every sound of the table in memory, in table order. False with the
// reason when speech cannot be made.
bool BuildSounds(const SoundTable& table, std::vector<GeneratedSound>& out, std::string* error);

// Writes every generated sound. False, with a message, when the table is
// bad, the sounds come to more than kSoundBytesLimit, or a file cannot be
// written.
bool WriteSoundFiles(const std::filesystem::path& root,
                     const std::filesystem::path& content_folder, std::string* error);

}  // namespace hm
