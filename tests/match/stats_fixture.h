// A game between two small rosters for the statistics and injury tests: side
// 0 (club 4) has the ball, side 1 (club 9) defends. The line-ups put play
// slot k of the offence in roster slot 20 + k and of the defence in roster
// slot 40 + k, with jersey numbers that match neither, so a player is only
// found through the line-up.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "field/play_stats.h"
#include "framework/random.h"
#include "league/league_tables.h"
#include "match/game_statistics.h"
#include "match/match_state.h"
#include "playbook/play_setup.h"
#include "tests/league/game_root_fixture.h"

namespace hm {

inline constexpr int kOffenseClub = 4;
inline constexpr int kDefenseClub = 9;
inline constexpr int kOffenseFirstSlot = 20;
inline constexpr int kDefenseFirstSlot = 40;

class StatsTest : public GameRootTest {
 protected:
  void SetUp() override {
    GameRootTest::SetUp();
    Prepare();
  }
  void TearDown() override {
    ResetTables();
    GameRootTest::TearDown();
  }

  // The game of every test; a table of cases calls it again for each case.
  virtual void Prepare() {
    ResetTables();
    g_league.Reset();
    Playbooks().sides[0].clubIndex = kOffenseClub;
    Playbooks().sides[1].clubIndex = kDefenseClub;
    GameStatsTables& t = GameStats();
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < kRosterSlots; ++slot) {
        PlayerRecord& p = t.teams[static_cast<size_t>(side)].players[slot];
        p.pos = kEmptySlot;
        p.num = static_cast<uint8_t>(slot);
      }
    }
    for (int k = 0; k < kLineupSlots; ++k) {
      t.offenseLineup[static_cast<size_t>(k)] = static_cast<uint8_t>(kOffenseFirstSlot + k);
      t.defenseLineup[static_cast<size_t>(k)] = static_cast<uint8_t>(kDefenseFirstSlot + k);
      Fill(Offense(k), 40);
      Fill(Defense(k), 80);
    }
    Match().state.possessionSide = 0;
    Match().state.yardLine = 30;
    Match().state.yardsToGo = 10;
    GameRand().Seed(12345);
  }

  static void ResetTables() {
    Match().Reset();
    Playbooks().Reset();
    GameStats().Reset();
    CurrentPlayStats().Reset();
  }

  // A fresh player of a position code with every rating 50.
  static void Fill(PlayerRecord& p, int pos) {
    p.pos = static_cast<uint8_t>(pos);
    std::memset(p.ratings, 50, sizeof p.ratings);
  }

  static PlayerRecord& Offense(int playSlot) {
    return GameStats().teams[0].players[kOffenseFirstSlot + playSlot];
  }
  static PlayerRecord& Defense(int playSlot) {
    return GameStats().teams[1].players[kDefenseFirstSlot + playSlot];
  }
  static PlayerSeasonStats& OffenseStats(int playSlot) {
    return GameStats().game[0].players[kOffenseFirstSlot + playSlot];
  }
  static PlayerSeasonStats& DefenseStats(int playSlot) {
    return GameStats().game[1].players[kDefenseFirstSlot + playSlot];
  }
};

}  // namespace hm
