/*
 * Starts every game from a fresh state and rolls its weather from the home club's climate flags
 * and the league month. RollWeather draws a wind strength only for a windy home field and rain
 * three times in ten unless the field is covered, and on a cold field it may turn that rain to
 * snow by month. InitNewGame resets the toss, the wind direction, the scores, the time-outs and
 * the down and distance, and it calls RollWeather only when the league header's kind is not 0 and
 * the weather is not kept. Both draw from the same game random stream, so the order of the draws
 * decides every later result.
 */
#include "match/new_game.h"

#include "framework/random.h"
#include "league/club_identities.h"
#include "league/league_tables.h"
#include "match/match_state.h"
#include "playbook/play_setup.h"

namespace hm {

namespace {

// League months, March = 0.
constexpr int kNovember = 8;
constexpr int kDecember = 9;
constexpr int kJanuary = 10;
constexpr int kFebruary = 11;

constexpr uint8_t kFair = 0, kRain = 1, kSnow = 2;

// An index outside the club range has no flags: it is not covered, so rain stays possible, but it
// is never cold or windy.
bool HasClimate(int club, uint8_t flag) {
  if (club < 0 || club >= kClubCount) return false;
  return (ShippedClubs()[static_cast<size_t>(club)].climate & flag) != 0;
}

int Rand(int n) { return GameRand().Below(n); }

}  // namespace

bool ClimateCovered(int club) { return HasClimate(club, kClimateCovered); }
bool ClimateCold(int club) { return HasClimate(club, kClimateCold); }
bool ClimateWindy(int club) { return HasClimate(club, kClimateWindy); }

void RollWeather(bool rerollWindDirection) {
  MatchTables& match = Match();
  const int home = Playbooks().sides[1].clubIndex;
  // The wind strength is cleared first, so a home field that is not windy ends calm even if an
  // earlier game set a wind.
  match.options[kOptionWind] = 0;
  if (ClimateWindy(home)) {
    match.options[kOptionWind] = static_cast<uint8_t>(Rand(4));
    // InitNewGame has already drawn a direction and passes false, so the direction is drawn only
    // once there.
    if (rerollWindDirection) match.state.windDirection = static_cast<uint8_t>(Rand(8));
  }
  uint8_t weather = kFair;
  if (!ClimateCovered(home) && Rand(10) < 3) {
    weather = kRain;
    if (ClimateCold(home)) {
      const int month = g_league.block.header.month;
      // A cold field turns the rain to snow on five draws in ten in November or February, and on
      // nine in ten (any draw but 9) in December or January.
      if ((month == kNovember || month == kFebruary) && Rand(10) < 5) weather = kSnow;
      if ((month == kDecember || month == kJanuary) && Rand(10) != 9) weather = kSnow;
    }
  }
  match.options[kOptionWeather] = weather;
}

void InitNewGame(bool keepWeather) {
  MatchState& m = Match().state;
  m.tossFace = static_cast<uint8_t>(Rand(2));
  m.goalFlip = 0;
  // The side the coin shows has the ball at the opening kick-off, that is,
  // kicks off; a coin toss that follows decides afresh.
  m.openingKickingSide = m.tossFace;
  m.windDirection = static_cast<uint8_t>(Rand(8));
  // With keepWeather set, or a league kind of 0, the options' wind and weather stay as they were,
  // but the wind direction drawn just above is still new.
  if (!keepWeather && g_league.block.header.league_kind != 0) RollWeather(false);
  for (TeamPlaybook& side : Playbooks().sides) {
    side.score = 0;
    for (auto& q : side.quarterPoints) q = 0;
    side.overtimePoints = 0;
    side.timeOutsLeft = 3;
  }
  m.kickoffPending = 1;
  m.extraPointPending = 0;
  m.quarter = 1;
  m.secondsLeft = 0;
  m.down = 1;
  m.yardLine = 30;
  m.yardsToGo = 10;
  // The kicking side holds the ball: with a kick-off pending it is spotted at the 30, at 1st and
  // 10.
  m.possessionSide = m.tossFace;
  m.gameOver = 0;
  m.simulatedGame = 0;
  m.matchStarted = 0;
  m.replayActive = 0;
}

}  // namespace hm
