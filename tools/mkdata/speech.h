// Speech for the generated sounds, spoken by the espeak-ng library inside
// the generator's own process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/mkdata/sound_table.h"

namespace hm {

// Spoken clips come out at this rate (the radio's and the telephone's).
inline constexpr int kSpeechRate = 11025;

// The synthesizer has one state per process: one Speech at a time, used from
// one thread.
class Speech {
 public:
  Speech();
  ~Speech();
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;

  // False with the reason when the synthesizer or its data cannot be loaded.
  bool Open(std::string* error);
  // The words in the voice at kSpeechRate, silence trimmed from both ends
  // and the level brought to a common peak. False with the reason when the
  // voice is unknown or nothing is spoken.
  bool Say(const SoundVoice& voice, const std::string& words, std::vector<int16_t>& out,
           std::string* error);

 private:
  bool open_ = false;
  int rate_ = 0;
  std::string voice_;  // the voice set last, to skip setting it again
};

}  // namespace hm
