/*
 * Applies a released click on one options line to the option bytes: ClickOptionLine picks the
 * line's action, which is a wrapping step or a toggle, refuses lines the context locks, keeps CPU
 * CONTROL, PLAY CALLING and the user's side consistent, and runs KeepWeatherToStadium after any
 * weather or wind step.
 */
#include "match/game_options.h"

#include "match/new_game.h"

namespace hm {

namespace {

constexpr int kBoth = 2;
constexpr int kApproval = 1;
constexpr int kAutomatic = 0;

// One step back or on over 0..last, wrapping.
uint8_t Step(uint8_t value, int last, bool forward) {
  // With last 2, value 2 steps on to 0 and value 0 steps back to 2; an out-of-range value such as
  // 5 steps on to 0 or back to 2.
  if (forward) return static_cast<uint8_t>(value >= last ? 0 : value + 1);
  return static_cast<uint8_t>(value == 0 || value > last ? last : value - 1);
}

void Toggle(uint8_t& value) { value = value ? 0 : 1; }

}  // namespace

void KeepWeatherToStadium(GameOptions& options, int homeClub) {
  uint8_t& weather = options[kOptionWeather];
  // The roof check runs first, so the cold check only ever sees weather 2 from an open stadium.
  if (ClimateCovered(homeClub)) weather = 0;
  if (weather == 2 && !ClimateCold(homeClub)) weather = 1;
  if (!ClimateWindy(homeClub)) options[kOptionWind] = 0;
}

bool ClickOptionLine(GameOptions& options, int line, bool rightButton, const OptionContext& context,
                     uint8_t& userSide) {
  // Weather and wind change only before a match and with no league loaded.
  const bool weatherFree = !context.overMatch && !context.league;
  switch (line) {
    case kLineCpuControl: {
      uint8_t& cpu = options[kOptionCpuControl];
      cpu = Step(cpu, kBoth, rightButton);
      // With both sides run by the computer, play calling is forced to automatic; otherwise the
      // value 0 or 1 names the human's side and userSide follows it.
      if (cpu == kBoth) {
        options[kOptionPlayCalling] = kAutomatic;
      } else {
        userSide = cpu;
      }
      return true;
    }
    case kLinePlayCalling:
      Toggle(options[kOptionPlayCalling]);
      // Choosing approval while CPU CONTROL is 2 drops it to 0, so a click never leaves both at
      // once.
      if (options[kOptionPlayCalling] == kApproval && options[kOptionCpuControl] == kBoth) {
        options[kOptionCpuControl] = 0;
      }
      return true;
    case kLineQuarterLength:
      if (context.overMatch) return false;
      options[kOptionQuarterLength] = Step(options[kOptionQuarterLength], 3, rightButton);
      return true;
    case kLineSounds: Toggle(options[kOptionSounds]); return true;
    case kLineFieldResolution: Toggle(options[kOptionFieldResolution]); return true;
    case kLineWeather:
      if (!weatherFree) return false;
      options[kOptionWeather] = Step(options[kOptionWeather], 2, rightButton);
      KeepWeatherToStadium(options, context.homeClub);
      return true;
    case kLineWind:
      if (!weatherFree) return false;
      options[kOptionWind] = Step(options[kOptionWind], 3, rightButton);
      KeepWeatherToStadium(options, context.homeClub);
      return true;
    case kLineControls: Toggle(options[kOptionControls]); return true;
    case kLineReferees: Toggle(options[kOptionReferees]); return true;
    case kLineVoice: Toggle(options[kOptionVoice]); return true;
    case kLinePenalties:
      if (context.overMatch) return false;
      Toggle(options[kOptionPenalties]);
      return true;
    default: return false;
  }
}

}  // namespace hm
