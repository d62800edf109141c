// A small working league for the draft: a pool of prospects of known
// make-up and the files the draft screen reads. No test framework here, so
// the benchmarks use it too.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "league/league_records.h"
#include "league/player_ratings.h"
#include "season/draft.h"
#include "tests/league/roster_fixture.h"

namespace hm {

// A pool of 250 prospects, group i % 13 (no kickers or punters), and a lone
// kicker at `kicker_at`.
inline std::unique_ptr<PlayerPoolFile> Prospects(int kicker_at = 200) {
  auto pool = std::make_unique<PlayerPoolFile>();
  for (int i = 0; i < kPoolPlayers; ++i) {
    PlayerRecord& p = (*pool)[size_t(i)];
    p = MakePlayer((i % 13) * 10, 90 - i / 5, 0, "PROSPECT" + std::to_string(i));
    p.num = 0;
    p.college = uint8_t(i % 89);
    p.draft_pick = kUndrafted;
    p.status = kUndrafted;
  }
  (*pool)[size_t(kicker_at)].pos = 130;
  return pool;
}

// Writes the working league the draft reads: 30 rosters of 53, ranked, with
// varied coaching styles, the prospects, an empty free-agent pool and the
// first draft order. Returns the teams as written.
inline std::unique_ptr<TeamFile> WriteDraftLeague(const PlayerPoolFile& prospects) {
  auto teams = std::make_unique<TeamFile>();
  for (int c = 0; c < kClubCount; ++c) {
    TeamRecord& t = (*teams)[size_t(c)];
    GenerateRoster(t, uint32_t(11 + c), kRoster53);
    RankPlayersByPosition(t.players);
    t.offense_coach.style = uint8_t(c % 22);
    t.defense_coach.philosophy = uint8_t(c % 5);
  }
  WriteWorkingLeague(*teams, *EmptyPool());
  g_league.block.SetPath(LeaguePath::kDp0, "game/data/TMP_LGE.DP0");
  g_league.block.SetPath(LeaguePath::kDor, "game/data/TMP_LGE.DOR");
  // On file the prospects carry the pool's own marks: no pick, a pool rating.
  auto file = std::make_unique<PlayerPoolFile>(prospects);
  for (PlayerRecord& p : *file) {
    p.draft_pick = 0;
    p.status = 50;
  }
  if (!WriteLeagueFile(g_league.block.Path(LeaguePath::kDp0), *file) ||
      !WriteLeagueFile(g_league.block.Path(LeaguePath::kDor), FirstDraftOrder())) {
    throw std::runtime_error("the draft's files could not be written");
  }
  return teams;
}

}  // namespace hm
