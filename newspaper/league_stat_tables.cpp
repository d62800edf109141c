/*
 * Builds the newspaper's league tables from the season statistics files and the schedule.
 * ComputeLeagueStatTables clears the tables and then runs three loaders in order. LoadStandings
 * fills the match-ups, standings and team totals from the .STA team records, and LoadLeaders fills
 * the league and per-club leader lists from the .IND player records. LoadRecordBook reads .REC and
 * raises its records from those same player records, so it must come after LoadLeaders.
 * SortDivisions and SortTeamRankings reorder club indices by the standings and totals;
 * ComputeLeagueStatTables does not call them.
 */
#include "newspaper/league_stat_tables.h"

#include <algorithm>
#include <span>

#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/schedule.h"

namespace hm {

namespace {

// Keeps the 16-bit pattern unchanged: -1 becomes 65535.
uint16_t U16(int16_t v) { return uint16_t(v); }

template <typename T, size_t N>
std::span<uint8_t> BytesOf(std::array<T, N>& a) {
  // Views the whole array as raw bytes so ReadExactFile can fill it straight from a file; the
  // entry types' layout must therefore match the file's.
  return {reinterpret_cast<uint8_t*>(a.data()), sizeof(T) * N};
}

// A stable order, best first: an entry moves ahead of another only when it
// is strictly better, so equal entries keep the order they were found in.
template <typename List, typename Better>
void SortBestFirst(List& list, Better better) {
  // Only the first count entries are sorted; the unused tail stays zeroed.
  std::stable_sort(list.entries.begin(), list.entries.begin() + list.count, better);
}

template <size_t N>
void SortLists(LeaderLists<N>& l) {
  // Each list is ranked by one key only, so ties keep the club-then-slot order in which
  // LoadLeaders added the entries.
  SortBestFirst(l.passing, [](const auto& a, const auto& b) { return a.completions > b.completions; });
  SortBestFirst(l.rushing, [](const auto& a, const auto& b) { return a.yards > b.yards; });
  SortBestFirst(l.receiving, [](const auto& a, const auto& b) { return a.count > b.count; });
  SortBestFirst(l.interceptions, [](const auto& a, const auto& b) { return a.count > b.count; });
  SortBestFirst(l.sacks, [](const auto& a, const auto& b) { return a.count > b.count; });
  SortBestFirst(l.field_goals, [](const auto& a, const auto& b) { return a.field_goals > b.field_goals; });
}

template <size_t N>
void ClearLists(LeaderLists<N>& l) {
  l = LeaderLists<N>{};
}

// Only slots with a jersey of 1 to 99 hold a player whose numbers count.
bool Counts(const PlayerSeasonStats& p) { return p.jersey != 0 && p.jersey < 100; }

// The byte of each record category in a player's season.
uint8_t LongestOf(const PlayerSeasonStats& p, int category) {
  switch (category) {
    case kLongestPass: return p.longestPass;
    case kLongestRush: return p.longestRun;
    case kLongestReception: return p.longestReception;
    case kLongestFieldGoal: return p.longestFieldGoal;
    case kLongestInterceptionReturn: return p.longestInterceptionReturn;
    case kLongestPunt: return p.longestPunt;
    case kLongestPuntReturn: return p.longestPuntReturn;
    // Any category outside 0..6, kLongestKickReturn included, reads the kickoff-return byte.
    default: return p.longestKickoffReturn;
  }
}

}  // namespace

void LeagueStatTables::Clear() {
  // Filling with kNoClub marks every slot empty, so the summing loop in LoadStandings skips the
  // slots no game filled.
  for (auto& week : matchups) week.fill(news::kNoClub);
  standings.fill({});
  totals.fill({});
  ClearLists(leaders);
  for (auto& club : club_leaders) ClearLists(club);
}

int LastSeasonWeek(int season) { return season == 0 ? 24 : 23; }
int LastRegularWeek(int season) { return season == 0 ? 20 : 19; }

bool LoadStandings(LeagueStatTables& t, int season, int week, std::string* error) {
  // The rankings start in club order 0..29, so the stable sorts in SortTeamRankings leave equal
  // clubs in club order.
  for (auto& list : t.rankings) {
    for (int c = 0; c < kClubCount; ++c) list[size_t(c)] = uint8_t(c);
  }
  t.divisions = kStandingsDivisions;
  // Without the team statistics the match-ups still list the weeks' games.
  std::string why;
  const bool read = ReadExactFile(g_league.block.Path(LeaguePath::kSta), BytesOf(t.team_stats), &why);
  // Zeroed stats make the summing below add nothing, while the schedule still supplies the
  // match-ups.
  if (!read) t.team_stats.fill({});
  Schedule schedule;
  // Load gets no error slot when .STA failed, so why keeps .STA's reason.
  const bool scheduled = schedule.Load(read ? &why : nullptr);
  if (error != nullptr) *error = why;
  if (scheduled) {
    for (int w = 0; w < news::kMatchupWeeks; ++w) {
      if (!schedule.SeekWeek(w)) continue;
      auto& row = t.matchups[size_t(w)];
      size_t at = 0;
      for (int c = 0; c < kClubCount; ++c) {
        for (int i = 0; i < schedule.GameCount(w); ++i) {
          const ScheduleGame g = schedule.Game(w, i);
          if (!g.Involves(c)) continue;
          // Each game is written once, by its home club; the visitor reaches the break without
          // writing. The at + 1 check keeps both halves of a pair inside the row. Example: club 3
          // hosting club 17 writes 3 and 17 into the next even slot.
          if (g.home == c && at + 1 < row.size()) {
            row[at++] = uint8_t(c);
            row[at++] = g.visitor;
          }
          break;  // the club's first game of the week is its game
        }
      }
    }
  }
  // The played weeks: the pre-season's until week 4 is played, then the
  // regular season's. Play-off games count for no club's season.
  const int first = week > news::kFirstRegularWeek ? news::kFirstRegularWeek : 0;
  // Example: at week 6, first is 4 and last is 6, so weeks 4 and 5 are summed. At week 4, first is
  // 0 and weeks 0-3 are summed. At week 30 in the first season, the sum stops after week 20.
  const int last = std::min(week, LastRegularWeek(season) + 1);
  for (int w = first; w < last; ++w) {
    const auto& row = t.matchups[size_t(w)];
    for (size_t s = 0; s < row.size(); ++s) {
      const uint8_t c = row[s];
      // s ^ 1 pairs slot 0 with 1 and 2 with 3, so both clubs of a game are summed, each against
      // its own opponent.
      const uint8_t other = row[s ^ 1];
      if (c >= kClubCount || other >= kClubCount) continue;
      const TeamGameStats& r = t.team_stats[size_t(w) * kClubCount + c];
      const TeamGameStats& o = t.team_stats[size_t(w) * kClubCount + other];
      StandingsEntry& st = t.standings[c];
      TeamTotalsEntry& tt = t.totals[c];
      if (r.won != 0) ++st.wins;
      if (r.lost != 0) ++st.losses;
      st.points_for = uint16_t(st.points_for + U16(r.points));
      st.points_against = uint16_t(st.points_against + U16(o.points));
      tt.rushing_yards = int16_t(tt.rushing_yards + r.rushingYards);
      tt.passing_yards = int16_t(tt.passing_yards + r.passingYards);
      // Net yards is recomputed from the running totals after each game, so it stays equal to
      // rushing plus passing.
      tt.net_yards = int16_t(tt.rushing_yards + tt.passing_yards);
      tt.yards_allowed = int16_t(tt.yards_allowed + o.rushingYards + o.passingYards);
    }
  }
  for (int c = 0; c < kClubCount; ++c) {
    StandingsEntry& st = t.standings[size_t(c)];
    const int decided = st.wins + st.losses;
    // Example: 7-3 gives 700, and 2-1 gives 666 after truncation. A game with neither won nor lost
    // set counts in neither column.
    st.percentage = decided == 0 ? 0 : uint16_t(double(st.wins) / decided * 1000.0);
    t.totals[size_t(c)].points_scored = st.points_for;
    t.totals[size_t(c)].points_allowed = st.points_against;
  }
  return read && scheduled;
}

bool LoadLeaders(LeagueStatTables& t, std::string* error) {
  // On a failed read the player stats are zeroed and no list is filled, so LoadRecordBook then
  // finds no counted player.
  if (!ReadExactFile(g_league.block.Path(LeaguePath::kInd), BytesOf(t.player_stats), error)) {
    t.player_stats.fill({});
    return false;
  }
  for (int c = 0; c < kClubCount; ++c) {
    LeaderLists<kRosterSlots>& own = t.club_leaders[size_t(c)];
    for (int s = 0; s < kRosterSlots; ++s) {
      const PlayerSeasonStats& p = t.player_stats[size_t(c) * kRosterSlots + size_t(s)];
      if (!Counts(p)) continue;
      const uint8_t club = uint8_t(c);
      // Each entry goes into the league's list with its club, into the
      // club's own without.
      auto both = [](auto& league_list, auto& club_list, auto entry, uint8_t club) {
        club_list.Add(entry);
        entry.club = club;
        league_list.Add(entry);
      };
      if (p.passAttempts != 0) {
        // A passer is listed on any attempt, a rusher only on positive yards, and every other list
        // on a non-zero count.
        PassingLeaderEntry e{p.passingYards, U16(p.passAttempts), U16(p.completions), 0, p.jersey, p.name};
        both(t.leaders.passing, own.passing, e, club);
      }
      if (p.rushingYards > 0) {
        YardageLeaderEntry e{U16(p.rushes), p.rushingYards, uint8_t(p.rushingTouchdowns), 0, p.jersey, p.name};
        both(t.leaders.rushing, own.rushing, e, club);
      }
      if (p.receptions != 0) {
        YardageLeaderEntry e{U16(p.receptions), p.receivingYards, uint8_t(p.receivingTouchdowns), 0, p.jersey,
                             p.name};
        both(t.leaders.receiving, own.receiving, e, club);
      }
      if (p.interceptions != 0) {
        both(t.leaders.interceptions, own.interceptions, DefenseLeaderEntry{U16(p.interceptions), 0, p.jersey, p.name},
             club);
      }
      if (p.sacks != 0) {
        both(t.leaders.sacks, own.sacks, DefenseLeaderEntry{U16(p.sacks), 0, p.jersey, p.name}, club);
      }
      if (p.fieldGoalAttempts != 0) {
        KickingLeaderEntry e{uint8_t(p.extraPointsMade), uint8_t(p.fieldGoalsMade), uint8_t(p.fieldGoalAttempts), 0,
                             p.jersey, p.name};
        both(t.leaders.field_goals, own.field_goals, e, club);
      }
    }
  }
  SortLists(t.leaders);
  for (auto& club : t.club_leaders) SortLists(club);
  return true;
}

bool LoadRecordBook(LeagueStatTables& t, std::string* error) {
  // The stored records are read first; the counted players' longest plays can then only raise
  // them.
  const bool read = ReadExactFile(g_league.block.Path(LeaguePath::kRec), BytesOf(t.record_book), error);
  if (!read) t.record_book.fill({});
  for (int c = 0; c < kClubCount; ++c) {
    for (int s = 0; s < kRosterSlots; ++s) {
      const PlayerSeasonStats& p = t.player_stats[size_t(c) * kRosterSlots + size_t(s)];
      if (!Counts(p)) continue;
      for (int k = 0; k < news::kRecordCategories; ++k) {
        // Only values[k] of entry k is used. Example: a 62-yard punt against a stored 58 makes
        // that player entry 5's holder and sets values[5] to 62.
        RecordBookEntry& r = t.record_book[size_t(k)];
        const uint8_t value = LongestOf(p, k);
        if (value <= r.values[k]) continue;  // a tie keeps the earlier holder
        r.club = uint8_t(c);
        r.jersey = p.jersey;
        r.name.SetStr(p.name.Str());
        r.values[k] = value;
      }
    }
  }
  return read;
}

void SortDivisions(LeagueStatTables& t) {
  for (auto& division : t.divisions) {
    std::stable_sort(division.begin(), division.end(), [&t](uint8_t a, uint8_t b) {
      // Divisions hold club indices taken from kStandingsDivisions by LoadStandings, so
      // LoadStandings must run before this.
      return t.standings[a].percentage > t.standings[b].percentage;
    });
  }
}

void SortTeamRankings(LeagueStatTables& t) {
  auto sort = [&t](RankingList list, auto key, bool smaller_first) {
    auto& clubs = t.rankings[list];
    std::stable_sort(clubs.begin(), clubs.end(), [&](uint8_t a, uint8_t b) {
      const int ka = key(t.totals[a]);
      const int kb = key(t.totals[b]);
      // The two allowed lists put the smallest total first; the other four put the largest first.
      return smaller_first ? ka < kb : ka > kb;
    });
  };
  sort(kRankPointsScored, [](const TeamTotalsEntry& e) { return int(e.points_scored); }, false);
  sort(kRankNetYards, [](const TeamTotalsEntry& e) { return int(e.net_yards); }, false);
  sort(kRankPassingYards, [](const TeamTotalsEntry& e) { return int(e.passing_yards); }, false);
  sort(kRankRushingYards, [](const TeamTotalsEntry& e) { return int(e.rushing_yards); }, false);
  sort(kRankPointsAllowed, [](const TeamTotalsEntry& e) { return int(e.points_allowed); }, true);
  sort(kRankYardsAllowed, [](const TeamTotalsEntry& e) { return int(e.yards_allowed); }, true);
}

bool ComputeLeagueStatTables(LeagueStatTables& t, int season, int week, std::string* error) {
  t.Clear();
  // Each loader gets its own message slot, so one failure cannot overwrite another's reason; the
  // first non-empty one in loader order is reported.
  std::string why[3];
  const bool standings = LoadStandings(t, season, week, &why[0]);
  const bool leaders = LoadLeaders(t, &why[1]);
  // This must run after LoadLeaders, because it reads the player_stats that LoadLeaders filled or
  // zeroed.
  const bool records = LoadRecordBook(t, &why[2]);
  if (error != nullptr) {
    for (const std::string& w : why) {
      if (!w.empty()) {
        *error = w;
        break;
      }
    }
  }
  return standings && leaders && records;
}

}  // namespace hm
