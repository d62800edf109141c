#include "tools/mkdata/schedule_template.h"

#include <array>

#include "framework/atomic_file.h"

namespace hm {

namespace {

constexpr int kPlaces = kClubsPerDivision;

int Slot(int division, int place) { return division * kPlaces + ((place % kPlaces) + kPlaces) % kPlaces; }

// A game between two slots; `visitor` visits `home`.
struct SlotGame {
  int visitor;
  int home;
};
using RowGames = std::vector<SlotGame>;

// The five perfect matchings of the six divisions: together they pair every
// two divisions exactly once. Matching i pairs 5 with i, i+1 with i+4 and
// i+2 with i+3 (mod 5).
int MatchedDivision(int matching, int division) {
  if (division == 5) return matching;
  if (division == matching) return 5;
  int offset = ((division - matching) % 5 + 5) % 5;  // 1..4
  return (matching + 5 - offset) % 5;               // 1<->4, 2<->3
}

// Round r of a five-club round robin: place r is idle, r+1 meets r+4 and r+2
// meets r+3. In the first leg a place hosts the two places after it.
RowGames DivisionRound(int round, bool second_leg, int idle_matching) {
  RowGames games;
  for (int d = 0; d < kDivisionCount; ++d) {
    for (int k : {1, 2}) {
      int a = (round + k) % kPlaces;
      int b = (round + kPlaces - k) % kPlaces;
      bool a_hosts = (b - a + kPlaces) % kPlaces <= 2;
      if (second_leg) a_hosts = !a_hosts;
      games.push_back(a_hosts ? SlotGame{Slot(d, b), Slot(d, a)} : SlotGame{Slot(d, a), Slot(d, b)});
    }
    // The idle club meets the idle club of the matched division; the
    // orientation is settled later.
    int other = MatchedDivision(idle_matching, d);
    if (d < other) games.push_back({Slot(d, round), Slot(other, round)});
  }
  return games;
}

// Division d's place p meets the matched division's place p + shift.
RowGames CrossWeek(int matching, int shift) {
  RowGames games;
  for (int d = 0; d < kDivisionCount; ++d) {
    int other = MatchedDivision(matching, d);
    if (d > other) continue;
    for (int p = 0; p < kPlaces; ++p) games.push_back({Slot(d, p), Slot(other, p + shift)});
  }
  return games;
}

// Turns the games outside the divisions around so that every slot visits as
// often as it hosts: every slot has an even number of them, so walking
// unused games from a slot always leads back to it, and each walk leaves and
// enters every slot it passes equally often.
void BalanceHomeAndAway(std::vector<RowGames>& rows) {
  struct Edge {
    SlotGame* game;
    bool used = false;
  };
  std::vector<Edge> edges;
  std::array<std::vector<int>, kClubCount> at_slot;
  for (RowGames& row : rows) {
    for (SlotGame& g : row) {
      if (g.visitor / kPlaces == g.home / kPlaces) continue;
      at_slot[g.visitor].push_back(static_cast<int>(edges.size()));
      at_slot[g.home].push_back(static_cast<int>(edges.size()));
      edges.push_back({&g});
    }
  }
  for (int start = 0; start < kClubCount; ++start) {
    for (;;) {
      int cur = start;
      bool walked = false;
      do {
        Edge* next = nullptr;
        for (int e : at_slot[cur]) {
          if (!edges[e].used) {
            next = &edges[e];
            break;
          }
        }
        if (!next) break;  // only at the start slot, once its games are all used
        next->used = true;
        walked = true;
        int other = next->game->visitor == cur ? next->game->home : next->game->visitor;
        *next->game = {cur, other};
        cur = other;
      } while (cur != start);
      if (!walked) break;
    }
  }
}

WeekRow ToRow(const RowGames& games) {
  WeekRow row{};
  size_t at = 0;
  for (const SlotGame& g : games) {
    row[at++] = static_cast<uint8_t>(g.visitor);
    row[at++] = static_cast<uint8_t>(g.home);
  }
  return row;
}

}  // namespace

std::vector<WeekRow> DesignWeekRows() {
  auto first_leg = [](int r) { return DivisionRound(r, false, r); };
  auto second_leg = [](int r) { return DivisionRound(r, true, (r + 1) % 5); };
  // The division rounds with the cross weeks between them, each leg's
  // rematch eight weeks after the first meeting.
  std::vector<RowGames> rows = {
      first_leg(0),  first_leg(1),  CrossWeek(0, 1), first_leg(2),  first_leg(3),  CrossWeek(1, 1),
      first_leg(4),  CrossWeek(2, 1), second_leg(0), CrossWeek(3, 1), second_leg(1), second_leg(2),
      CrossWeek(4, 1), second_leg(3), second_leg(4), CrossWeek(0, 2),
  };
  BalanceHomeAndAway(rows);
  // The first season's extra week: its orientation (the lower division at
  // home) leaves every slot one game off even.
  rows.push_back(CrossWeek(1, 2));
  for (SlotGame& g : rows.back()) std::swap(g.visitor, g.home);

  std::vector<WeekRow> out;
  for (const RowGames& games : rows) out.push_back(ToRow(games));
  return out;
}

ScheduleLayout FirstSeasonSchedule(const std::vector<WeekRow>& rows) {
  ScheduleLayout layout;
  layout.header = LeagueScheduleHeader(kFirstSeasonPreseasonWeeks, static_cast<int>(rows.size()));
  layout.lineups = DivisionLineupsByClub();
  auto game = [&layout](int visitor_slot, int home_slot) {
    ScheduleGame g;
    g.visitor = layout.lineups[visitor_slot];
    g.home = layout.lineups[home_slot];
    return g;
  };

  // Pre-season: each division of the first conference meets a division of
  // the second, a different one each week but the last, which repeats the
  // first pairing with places shifted. Hosts alternate by conference.
  for (int week = 0; week < kFirstSeasonPreseasonWeeks; ++week) {
    std::vector<ScheduleGame> games;
    int shift = week / kFirstConferenceDivisions;
    for (int d = 0; d < kFirstConferenceDivisions; ++d) {
      int other = kFirstConferenceDivisions + (d + week) % kFirstConferenceDivisions;
      for (int p = 0; p < kPlaces; ++p) {
        int a = Slot(d, p);
        int b = Slot(other, p + shift);
        games.push_back(week % 2 == 0 ? game(b, a) : game(a, b));
      }
    }
    layout.weeks.push_back(games);
  }

  // Regular season: the extra row opens it, then rows 0-15.
  std::vector<size_t> order = {rows.size() - 1};
  for (size_t r = 0; r + 1 < rows.size(); ++r) order.push_back(r);
  for (size_t r : order) {
    std::vector<ScheduleGame> games;
    for (int i = 0; i < kClubCount; i += 2) games.push_back(game(rows[r][i], rows[r][i + 1]));
    layout.weeks.push_back(games);
  }

  for (std::vector<ScheduleGame>& week : PlayoffPlaceholderWeeks()) layout.weeks.push_back(week);
  return layout;
}

std::vector<uint8_t> BuildScheduleTemplate() {
  ScheduleTemplate t;
  t.rows = DesignWeekRows();
  t.image = EncodeScheduleFile(FirstSeasonSchedule(t.rows));
  return EncodeScheduleTemplate(t);
}

bool WriteScheduleTemplate(const std::filesystem::path& root, std::string* error) {
  return WriteFileAtomic(root / kScheduleTemplateFile, BuildScheduleTemplate(), error);
}

}  // namespace hm
