// The game options: twelve option bytes that the option pages set and the
// match reads, and the match flag. The start menu puts them back to their
// start values every time it is entered. The sound and the input manager
// read their own copies of the sounds, voice and controls options and the
// music volume (framework/sound_channel.h, framework/input_manager.h), which
// whoever sets these sets too.
#pragma once

#include <cstdint>

namespace hm {

struct GameOptions {
  uint8_t penalties = 0;         // 0 off, 1 on
  uint8_t referees = 0;          // 0 off, 1 on
  uint8_t weather = 0;           // 0 fair, 1 rain, 2 snow
  uint8_t wind = 0;              // 0 none, 1 light, 2 medium, 3 strong
  uint8_t quarter_length = 0;    // 0 15:00, 1 10:00, 2 5:00, 3 3:00
  uint8_t reserved5 = 0;
  uint8_t voice = 0;             // 0 off, 1 on
  uint8_t cpu_control = 0;       // 0 home, 1 visitor, 2 both
  uint8_t field_resolution = 0;  // 0 640 x 480, 1 320 x 200
  uint8_t play_calling = 0;      // 0 automatic, 1 approval
  uint8_t sounds = 0;            // 0 off, 1 on
  uint8_t controls = 0;          // 0 joystick, 1 keyboard
};
static_assert(sizeof(GameOptions) == 12);

struct GameOptionState {
  GameOptions options;
  uint8_t match_flag = 0;  // set by the match screen in one game mode

  void Reset() { *this = GameOptionState{}; }
};

extern GameOptionState g_game_options;

}  // namespace hm
