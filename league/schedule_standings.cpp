// Standings order, tie-breaks, playoff seeds and the pairing of the playoff
// rounds.
#include <algorithm>
#include <array>

#include "framework/log.h"
#include "league/schedule.h"

namespace hm {

namespace {

bool IsClub(int c) { return c >= 0 && c < kClubCount; }

}  // namespace

// Passes over adjacent pairs, swapping a pair when the second ranks ahead,
// until a pass makes no swap. Places without a club stay where they are.
template <typename Ahead>
void Schedule::BubbleSort(uint8_t* places, int count, Ahead second_ahead) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 0; i + 1 < count; ++i) {
      uint8_t first = places[i];
      uint8_t second = places[i + 1];
      if (!IsClub(first) || !IsClub(second)) continue;
      if (second_ahead(first, second)) {
        places[i] = second;
        places[i + 1] = first;
        swapped = true;
      }
    }
  }
}

void Schedule::SortDivisionByWins(int group) {
  if (group < 0 || group >= kDivisionCount || body_.empty()) return;
  BubbleSort(&LineupAt(group * kClubsPerDivision), kClubsPerDivision,
             [this](int first, int second) { return CompareWins(second, first) > 0; });
}

int Schedule::CompareWins(int a, int b) const { return Standing(a).wins - Standing(b).wins; }

int Schedule::CompareDivisionWins(int a, int b) const {
  return Standing(a).division_wins - Standing(b).division_wins;
}

int Schedule::CompareConferenceWins(int a, int b) const {
  return Standing(a).conference_wins - Standing(b).conference_wins;
}

int Schedule::HeadToHeadMargin(int a, int b) const {
  int margin = 0;
  const int last = std::min(WildCardWeek(), WeekCount());
  for (int week = header_.preseason_weeks; week < last; ++week) {
    for (int i = 0; i < GameCount(week); ++i) {
      ScheduleGame g = Game(week, i);
      // An open game holds no points.
      if (!g.Played()) continue;
      if (g.visitor == a && g.home == b) margin += g.visitor_score - g.home_score;
      if (g.visitor == b && g.home == a) margin += g.home_score - g.visitor_score;
    }
  }
  return margin;
}

void Schedule::OpponentMargins(int club, int other, std::array<int, kClubCount>& margin,
                               std::array<bool, kClubCount>& met) const {
  margin.fill(0);
  met.fill(false);
  const int last = std::min(WildCardWeek(), WeekCount());
  for (int week = header_.preseason_weeks; week < last; ++week) {
    for (int i = 0; i < GameCount(week); ++i) {
      ScheduleGame g = Game(week, i);
      // A game not yet played is no meeting; byes meet nobody.
      if (!g.Played() || !g.Playable()) continue;
      if (g.visitor == club && g.home != other) {
        met[g.home] = true;
        margin[g.home] = g.visitor_score - g.home_score;
      } else if (g.home == club && g.visitor != other) {
        met[g.visitor] = true;
        margin[g.visitor] = g.home_score - g.visitor_score;
      }
    }
  }
}

int Schedule::CompareCommonOpponents(int a, int b) const {
  std::array<int, kClubCount> margin_a, margin_b;
  std::array<bool, kClubCount> met_a, met_b;
  OpponentMargins(a, b, margin_a, met_a);
  OpponentMargins(b, a, margin_b, met_b);
  int balance = 0;
  for (int x = 0; x < kClubCount; ++x) {
    if (!met_a[x] || !met_b[x]) continue;
    if (margin_a[x] > margin_b[x]) ++balance;
    if (margin_a[x] < margin_b[x]) --balance;
  }
  return balance;
}

int Schedule::RankBefore(int a, int b, bool use_division) const {
  if (!IsClub(a) || !IsClub(b)) return 0;
  int value = CompareWins(a, b);
  if (value == 0) value = HeadToHeadMargin(a, b);
  if (value == 0 && use_division) value = CompareDivisionWins(a, b);
  // Conference wins count for every pair, also across the conferences.
  if (value == 0) value = CompareConferenceWins(a, b);
  if (value == 0) value = CompareCommonOpponents(a, b);
  return value < 0 ? 1 : 0;
}

void Schedule::SortDivision(int group) {
  if (group < 0 || group >= kDivisionCount || body_.empty()) return;
  BubbleSort(&LineupAt(group * kClubsPerDivision), kClubsPerDivision,
             [this](int first, int second) { return RankBefore(first, second, true) == 1; });
}

void Schedule::SortSeedList(int first, int count) {
  if (first < 0 || count < 0 || first + count > kClubCount || body_.empty()) return;
  BubbleSort(&SeedAt(first), count,
             [this](int a, int b) { return RankBefore(a, b, false) == 1; });
}

namespace {

// Seed-list positions of the two conferences: three division winners, then
// the other twelve clubs, of whom the first three are the wild cards.
constexpr int kConferenceSeeds[2] = {0, 15};
constexpr int kLeaders = 3;
constexpr int kOthers = 12;

}  // namespace

void Schedule::PairWildCardRound() {
  if (body_.empty()) return;
  for (int group = 0; group < kDivisionCount; ++group) SortDivision(group);

  for (int conference = 0; conference < 2; ++conference) {
    const int first = kConferenceSeeds[conference];
    const int first_group = conference * kFirstConferenceDivisions;
    int at = first;
    for (int g = 0; g < kFirstConferenceDivisions; ++g) SeedAt(at++) = LineupClub(first_group + g, 0);
    for (int place = 1; place < kClubsPerDivision; ++place) {
      for (int g = 0; g < kFirstConferenceDivisions; ++g) {
        SeedAt(at++) = LineupClub(first_group + g, place);
      }
    }
  }
  SortSeedList(0, kLeaders);
  SortSeedList(15, kLeaders);
  SortSeedList(kLeaders, kOthers);
  SortSeedList(15 + kLeaders, kOthers);

  // Seed 6 at seed 3 and seed 5 at seed 4 in each conference; seeds 1 and 2
  // wait for the divisional round.
  const int week = WildCardWeek();
  for (int conference = 0; conference < 2; ++conference) {
    const int s = kConferenceSeeds[conference];
    for (int k = 0; k < 2; ++k) {
      size_t at = GameOffset(week, conference * 2 + k);
      ScheduleGame game = GameAt(at);
      game.visitor = SeedAt(s + 5 - k);
      game.home = SeedAt(s + 2 + k);
      PutGame(at, game);
    }
  }
}

void Schedule::PairDivisionalRound() {
  if (body_.empty()) return;
  const int wild_card_week = WildCardWeek();
  for (int conference = 0; conference < 2; ++conference) {
    const int s = kConferenceSeeds[conference];
    const uint8_t won[2] = {Game(wild_card_week, conference * 2).Winner(),
                            Game(wild_card_week, conference * 2 + 1).Winner()};
    // Survivors in seed order: seeds 1 and 2, then the two wild-card winners.
    std::array<uint8_t, 4> survivors{};
    int n = 0;
    survivors[n++] = SeedAt(s);
    survivors[n++] = SeedAt(s + 1);
    for (int position = s + 2; position <= s + 5 && n < 4; ++position) {
      if (SeedAt(position) == won[0] || SeedAt(position) == won[1]) survivors[n++] = SeedAt(position);
    }
    if (n != 4) {
      LogError("schedule: " + path_ + ": the wild-card winners of conference " +
               std::to_string(conference + 1) + " are not among its seeds; round not paired");
      continue;
    }
    // The lowest surviving seed visits seed 1, the other one seed 2.
    const uint8_t pairs[2][2] = {{survivors[3], survivors[0]}, {survivors[2], survivors[1]}};
    for (int k = 0; k < 2; ++k) {
      size_t at = GameOffset(wild_card_week + 1, conference * 2 + k);
      ScheduleGame game = GameAt(at);
      game.visitor = pairs[k][0];
      game.home = pairs[k][1];
      PutGame(at, game);
    }
  }
}

void Schedule::PairConferenceRound() {
  if (body_.empty()) return;
  const int wild_card_week = WildCardWeek();
  for (int conference = 0; conference < 2; ++conference) {
    ScheduleGame top = Game(wild_card_week + 1, conference * 2);
    ScheduleGame other = Game(wild_card_week + 1, conference * 2 + 1);
    // The better seed of the two survivors is at home: seed 1 when it won,
    // else the winner at seed 2.
    const bool seed1_won = top.Winner() == top.home;
    size_t at = GameOffset(wild_card_week + 2, conference);
    ScheduleGame game = GameAt(at);
    game.home = seed1_won ? top.Winner() : other.Winner();
    game.visitor = seed1_won ? other.Winner() : top.Winner();
    PutGame(at, game);
  }
}

void Schedule::PairFinal() {
  if (body_.empty()) return;
  const int wild_card_week = WildCardWeek();
  size_t at = GameOffset(wild_card_week + 3, 0);
  ScheduleGame game = GameAt(at);
  game.visitor = Game(wild_card_week + 2, 1).Winner();
  game.home = Game(wild_card_week + 2, 0).Winner();
  PutGame(at, game);
}

}  // namespace hm
