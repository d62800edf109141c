// The records of the statistics files, laid out byte for byte as the files
// hold them (byte-packed, little-endian).
//
// The team statistics file (.STA, or game/data/exteam.sta for an exhibition)
// holds 26 weeks of 30 clubs' TeamGameStats; the player statistics file (.IND,
// or game/data/exind.sta) holds 30 rows of 80 roster slots' PlayerSeasonStats.
// A GameStatsBlock is one club's statistics of the game in progress.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/bytes.h"
#include "league/league_records.h"

namespace hm {

// One club's statistics of one game.
struct TeamGameStats {
  le16s rushingFirstDowns;
  le16s passingFirstDowns;
  Bytes<2> reserved4;
  le16s won;   // 1 when this club won the game
  le16s lost;  // 1 when this club lost it
  Bytes<4> reserved10;
  le16s firstDowns;
  Bytes<2> reserved16;
  le16s tied;  // 1 for a tie, and for a game outside the counted weeks
  le16s rushingYards;
  le16s rushes;
  le16s passingYards;  // less the yards lost to sacks
  le16s sacks;         // made by this club's defence
  le16s sackYards;     // the opponent's loss on those sacks, positive
  Bytes<2> reserved30;
  le16s passAttempts;
  le16s completions;
  le16s interceptionsThrown;
  le16s punts;
  le16s puntYards;
  Bytes<4> reserved42;
  le16s fumbles;
  le16s points;
  le16s rushingTouchdowns;
  le16s passingTouchdowns;
  Bytes<3> reserved54;
  u8 quarterPoints[4]{};
  u8 overtimePoints{};
  u8 finalScore{};  // low byte
};
static_assert(sizeof(TeamGameStats) == 63 && alignof(TeamGameStats) == 1);
static_assert(offsetof(TeamGameStats, won) == 6);
static_assert(offsetof(TeamGameStats, firstDowns) == 14);
static_assert(offsetof(TeamGameStats, tied) == 18);
static_assert(offsetof(TeamGameStats, sackYards) == 28);
static_assert(offsetof(TeamGameStats, passAttempts) == 32);
static_assert(offsetof(TeamGameStats, fumbles) == 46);
static_assert(offsetof(TeamGameStats, passingTouchdowns) == 52);
static_assert(offsetof(TeamGameStats, quarterPoints) == 57);
static_assert(offsetof(TeamGameStats, finalScore) == 62);

// One roster slot's statistics: a season's totals in the player statistics
// file, the game's so far in a GameStatsBlock. The counters the season file
// does not keep (extra-point attempts, the punting and return counts) live
// only in the game's copy.
struct PlayerSeasonStats {
  u8 jersey{};
  le16s passAttempts;
  le16s completions;
  le16s passingYards;
  le16s passingTouchdowns;
  le16s interceptionsThrown;
  u8 longestPass{};
  Bytes<4> reserved12;
  le16s rushes;
  le16s rushingYards;
  u8 longestRun{};
  le16s rushingTouchdowns;
  Bytes<2> reserved23;
  le16s receptions;
  le16s receivingYards;
  u8 longestReception{};
  le16s receivingTouchdowns;
  le16s extraPointAttempts;  // game only
  le16s extraPointsMade;
  le16s fieldGoalAttempts;
  le16s fieldGoalsMade;
  u8 longestFieldGoal{};
  u8 reserved41{};
  le16s interceptions;
  Bytes<2> reserved44;
  u8 longestInterceptionReturn{};
  Bytes<3> reserved47;
  le16s sacks;
  le16s punts;          // game only
  le16s puntYards;      // game only
  le16s puntsInside20;  // game only
  u8 longestPunt{};     // game only
  Bytes<4> reserved59;
  le16s puntReturns;    // game only
  u8 longestPuntReturn{};
  Bytes<3> reserved66;
  le16s kickoffReturns;  // game only
  u8 longestKickoffReturn{};
  Bytes<2> reserved72;
  Bytes<30> name;
};
static_assert(sizeof(PlayerSeasonStats) == 104 && alignof(PlayerSeasonStats) == 1);
static_assert(offsetof(PlayerSeasonStats, longestPass) == 11);
static_assert(offsetof(PlayerSeasonStats, rushes) == 16);
static_assert(offsetof(PlayerSeasonStats, rushingTouchdowns) == 21);
static_assert(offsetof(PlayerSeasonStats, receptions) == 25);
static_assert(offsetof(PlayerSeasonStats, receivingTouchdowns) == 30);
static_assert(offsetof(PlayerSeasonStats, extraPointsMade) == 34);
static_assert(offsetof(PlayerSeasonStats, longestFieldGoal) == 40);
static_assert(offsetof(PlayerSeasonStats, interceptions) == 42);
static_assert(offsetof(PlayerSeasonStats, longestInterceptionReturn) == 46);
static_assert(offsetof(PlayerSeasonStats, sacks) == 50);
static_assert(offsetof(PlayerSeasonStats, longestPuntReturn) == 65);
static_assert(offsetof(PlayerSeasonStats, longestKickoffReturn) == 71);
static_assert(offsetof(PlayerSeasonStats, name) == 74);
static_assert(sizeof(PlayerSeasonStats) == kPlayerSeasonStatsSize);

// One club's statistics of the game in progress: the club's record, then one
// accumulator per roster slot of its team record.
struct GameStatsBlock {
  TeamGameStats team;
  PlayerSeasonStats players[kRosterSlots];
};
static_assert(sizeof(GameStatsBlock) == 8383 && alignof(GameStatsBlock) == 1);

// The two files in memory: the team statistics by week and club, the player
// statistics by row and roster slot.
using SeasonTeamStats = std::array<TeamGameStats, kStatsWeeks * kClubCount>;
using SeasonPlayerStats = std::array<PlayerSeasonStats, kClubCount * kRosterSlots>;
static_assert(sizeof(SeasonTeamStats) == kTeamStatsFileSize);
static_assert(sizeof(SeasonPlayerStats) == kPlayerStatsFileSize);

}  // namespace hm
