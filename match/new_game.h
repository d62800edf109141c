// A new game's starting state and its weather.
//
// Every game, shown or simulated, league or exhibition, starts from
// InitNewGame: the coin's face decides who kicks off, the scores and clock
// start over, and in a league the weather is rolled from the month and the
// home club's climate.
#pragma once

namespace hm {

// The climate flags of a club's home field, by club index; any index
// outside 0-29 has none of them.
bool ClimateCovered(int club);  // a roof: never rain or snow
bool ClimateCold(int club);     // rain may turn to snow in winter
bool ClimateWindy(int club);    // a wind strength is drawn

// Resets the game in progress: the toss face, the opening kicker, the wind
// direction, both scores and the points by period, time-outs, quarter 1 with
// a kick-off pending. With a league loaded and `keepWeather` clear the
// weather is rolled too.
void InitNewGame(bool keepWeather);

// WIND and WEATHER of the game options from the home club (side 1) and the
// league's month; `rerollWindDirection` draws a new wind direction too.
void RollWeather(bool rerollWindDirection);

}  // namespace hm
