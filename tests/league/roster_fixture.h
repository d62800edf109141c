// Small rosters for tests: players with every rating set to one value, and
// seeded rosters of a given make-up with spread ratings; and a working
// league of team, pool and playbook files under a test's game root.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/random.h"
#include "league/free_agent_pool.h"
#include "league/league_records.h"
#include "league/league_tables.h"
#include "league/record_file.h"

namespace hm {

inline PlayerRecord MakePlayer(int pos, int rating, int num = 1, const std::string& name = "") {
  PlayerRecord p;
  p.name.SetStr(name.empty() ? "P" + std::to_string(num) : name);
  p.num = static_cast<uint8_t>(num);
  p.pos = static_cast<uint8_t>(pos);
  p.health = 100;
  for (uint8_t& r : p.ratings) r = static_cast<uint8_t>(rating);
  return p;
}

inline void ClearRoster(TeamRecord& team) {
  for (PlayerRecord& p : team.players) p.pos = kEmptySlot;
}

// A roster with `counts[g]` players of each group in group order, their
// ratings drawn from 30 to 99 with the seed, jersey numbers 1 up.
inline void GenerateRoster(TeamRecord& team, uint32_t seed,
                           const std::array<int, kPositionGroups>& counts) {
  ClearRoster(team);
  Rand15 rand(seed);
  int slot = 0;
  for (int g = 0; g < kPositionGroups; ++g) {
    for (int n = 0; n < counts[g] && slot < kRosterSlots; ++n, ++slot) {
      PlayerRecord p = MakePlayer(g * 10 + std::min(n, 9), 0, slot + 1);
      for (uint8_t& r : p.ratings) r = static_cast<uint8_t>(30 + rand.Below(70));
      p.salary = 500;
      p.contract_years = 3;
      team.players[slot] = p;
    }
  }
}

// A make-up of 53 players: two of each kicking group above their minimum.
inline constexpr std::array<int, kPositionGroups> kRoster53 = {3, 4, 2, 4, 6, 9, 4, 4,
                                                               3, 4, 2, 2, 4, 1, 1};

inline std::array<int, kPositionGroups> WithExtra(std::array<int, kPositionGroups> counts,
                                                  PositionGroup group, int extra) {
  counts[static_cast<int>(group)] += extra;
  return counts;
}

// A pool of 250 entries laid out as generated: each group's entries
// together, in group order, all of them free slots (NUM 250).
inline std::unique_ptr<PlayerPoolFile> EmptyPool(
    const std::array<uint8_t, kPositionGroups>& caps = kFreeAgentGroupCaps) {
  auto pool = std::make_unique<PlayerPoolFile>();
  size_t i = 0;
  for (int g = 0; g < kPositionGroups; ++g) {
    for (int n = 0; n < caps[g] && i < pool->size(); ++n, ++i) {
      (*pool)[i] = MakePlayer(g * 10, 0, kFreePoolSlot);
    }
  }
  return pool;
}

// Points the path buffers at the working copies and writes them.
inline void WriteWorkingLeague(const TeamFile& teams, const PlayerPoolFile& pool) {
  g_league.block.SetPath(LeaguePath::kTms, "game/data/TMP_LGE.TMS");
  g_league.block.SetPath(LeaguePath::kFap, "game/data/TMP_LGE.FAP");
  g_league.block.SetPath(LeaguePath::kPbk, "game/data/TMP_LGE.PBK");
  std::string error;
  if (!WriteLeagueFile(g_league.block.Path(LeaguePath::kTms), teams, &error) ||
      !WriteLeagueFile(g_league.block.Path(LeaguePath::kFap), pool, &error)) {
    throw std::runtime_error(error);
  }
}

inline std::unique_ptr<TeamFile> ReadWorkingTeams() {
  auto teams = std::make_unique<TeamFile>();
  if (!ReadLeagueFile(g_league.block.Path(LeaguePath::kTms), *teams)) {
    throw std::runtime_error("no team file");
  }
  return teams;
}

inline std::unique_ptr<PlayerPoolFile> ReadWorkingPool() {
  auto pool = std::make_unique<PlayerPoolFile>();
  if (!ReadLeagueFile(g_league.block.Path(LeaguePath::kFap), *pool)) {
    throw std::runtime_error("no pool file");
  }
  return pool;
}

}  // namespace hm
