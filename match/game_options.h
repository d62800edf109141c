// What a click on a line of the game options panel does to the options: the
// line's value steps back (left button) or on (right button), toggles, or
// is refused where the situation forbids it, and the weather is kept to
// what the home club's stadium allows.
#pragma once

#include "field/match_state.h"

namespace hm {

// The panel's lines, by hot area.
enum OptionLine : int {
  kLineCpuControl = 1,
  kLinePlayCalling = 2,
  kLineQuarterLength = 3,
  kLineSounds = 4,
  kLineFieldResolution = 5,
  kLineWeather = 6,
  kLineWind = 7,
  kLineControls = 8,
  kLineReferees = 9,
  kLineVoice = 10,
  kLinePenalties = 11,
};

// Where the panel is shown: over a match under way, with a league loaded,
// and the home club whose stadium decides the weather.
struct OptionContext {
  bool overMatch = false;
  bool league = false;
  int homeClub = 0;
};

// WEATHER and WIND brought in line with the home club's stadium: no rain or
// snow under a roof, rain where snow cannot fall, no wind where none blows.
void KeepWeatherToStadium(GameOptions& options, int homeClub);

// Acts on a released click on `line`; false when the line does nothing in
// this situation. `userSide` follows CPU CONTROL.
bool ClickOptionLine(GameOptions& options, int line, bool rightButton, const OptionContext& context,
                     uint8_t& userSide);

}  // namespace hm
