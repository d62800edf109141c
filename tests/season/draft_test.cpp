#include "season/draft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "league/free_agent_pool.h"
#include "league/player_ratings.h"
#include "season/draft_screen.h"
#include "tests/league/roster_fixture.h"
#include "tests/season/draft_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

TEST(DraftOrder, PicksAdvanceThroughTheRounds) {
  struct Case {
    DraftPosition at, next;
  } cases[] = {
      {{1, 1}, {1, 2}},   {{1, 29}, {1, 30}}, {{1, 30}, {2, 31}},
      {{2, 60}, {3, 61}}, {{7, 209}, {7, 210}}, {{7, 210}, {kDraftOver, 211}},
  };
  for (const Case& c : cases) {
    const DraftPosition next = AdvancePick(c.at);
    EXPECT_EQ(next.round, c.next.round) << "pick " << int(c.at.pick);
    EXPECT_EQ(next.pick, c.next.pick) << "pick " << int(c.at.pick);
  }
}

TEST(DraftOrder, TheComputerLooksDeeperEachRound) {
  const int ranges[] = {40, 70, 100, 140, 250, 250, 250};
  for (int round = 1; round <= kDraftRounds; ++round) {
    EXPECT_EQ(DraftRoundRange(round), ranges[round - 1]) << "round " << round;
  }
}

DraftCandidates Candidates(std::initializer_list<DraftCandidate> list) {
  DraftCandidates out{};
  std::copy(list.begin(), list.end(), out.begin());
  return out;
}

TEST(ComputerChoice, TakesTheFirstProspectOfTheFirstCandidateWithinTheRoundsRange) {
  auto pool = Prospects(/*kicker_at=*/45);
  for (int i = 0; i < 3; ++i) (*pool)[size_t(i)].draft_pick = uint16_t(i + 1);
  const DraftCandidate kicker{13, 9, 23}, tight_end{3, 4, 3};
  struct Case {
    const char* what;
    DraftCandidates candidates;
    int round;
    int prospect, candidate;
  } cases[] = {
      // Every starter meets his benchmark: six empty candidates.
      {"no needs", DraftCandidates{}, 1, 3, 0},
      {"first need", Candidates({tight_end, kicker}), 1, 3, 0},  // 3 is the first TE (3 % 13)
      // The kicker lies past the first 40: the next candidate takes a TE.
      {"out of range", Candidates({kicker, tight_end}), 1, 3, 1},
      {"deeper round", Candidates({kicker, tight_end}), 2, 45, 0},
      // Nobody in range for any candidate: the first available of the pool.
      {"fallback", Candidates({kicker}), 1, 3, -1},
  };
  // The sole candidate's group fills the rest with empty candidates, which
  // take anyone; the fallback case needs them to be kickers as well.
  cases[4].candidates.fill(kicker);
  for (const Case& c : cases) {
    const ComputerChoice choice = ChooseProspect(c.candidates, c.round, *pool);
    EXPECT_EQ(choice.prospect, c.prospect) << c.what;
    EXPECT_EQ(choice.candidate, c.candidate) << c.what;
  }
  // From round 5 on anyone of the 250 may be taken.
  auto late = Prospects(/*kicker_at=*/249);
  EXPECT_EQ(ChooseProspect(Candidates({kicker}), 4, *late).candidate, 1);
  EXPECT_EQ(ChooseProspect(Candidates({kicker}), 5, *late).prospect, 249);
  // Nobody left at all.
  for (PlayerRecord& p : *late) p.draft_pick = 7;
  EXPECT_EQ(ChooseProspect(DraftCandidates{}, 5, *late).prospect, kNoProspect);
}

TEST(ComputerChoice, AClubBelowAGroupsMinimumTakesThatGroupWithinTheRoundsRange) {
  auto pool = Prospects(/*kicker_at=*/200);
  (*pool)[1].draft_pick = 4;  // the first halfback is gone
  auto club = [](std::initializer_list<std::pair<PositionGroup, int>> changes) {
    GroupCounts c{};
    for (int g = 0; g < kPositionGroups; ++g) c[size_t(g)] = uint8_t(kRoster53[size_t(g)]);
    for (auto [g, n] : changes) c[size_t(g)] = uint8_t(n);
    return c;
  };
  struct Case {
    const char* what;
    GroupCounts groups;
    int round;
    int prospect;
  } cases[] = {
      {"nothing lacking", club({}), 1, kNoProspect},
      // Groups are i % 13 of the pool: halfbacks at 1, 14, 27, ...
      {"one halfback", club({{PositionGroup::kHB, 1}}), 1, 14},
      // The kicker lies past the first four rounds' range; the passer after
      // him is taken meanwhile.
      {"no kicker, round 4", club({{PositionGroup::kK, 0}, {PositionGroup::kQB, 1}}), 4, 0},
      {"no kicker, round 5", club({{PositionGroup::kK, 0}, {PositionGroup::kQB, 1}}), 5, 200},
      // Nobody of the group anywhere: no pick for it.
      {"no punter", club({{PositionGroup::kP, 0}}), 7, kNoProspect},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProspectForLackingGroup(c.groups, c.round, *pool), c.prospect) << c.what;
  }
}

TEST(ComputerChoice, SortsTheSixCandidatesByExchangeLargestGapFirst) {
  // Equal gaps do not keep their order: each later, larger gap is swapped
  // into place, so the second 5 ends up before the first.
  DraftCandidates c = Candidates({{1, 5, 1}, {2, 5, 2}, {3, 9, 3}, {4, 0, 4}, {5, 1, 5}, {6, 0, 6}});
  SortDraftCandidates(c);
  const uint8_t places[] = {3, 2, 1, 5, 4, 6};
  for (size_t i = 0; i < c.size(); ++i) EXPECT_EQ(c[i].place, places[i]) << i;
}

TEST(ComputerChoice, CandidatesComeFromTheCoachesStyleRowsWithTheGapsLowByte) {
  ClubNeedRecord need{};
  for (ClubNeed& n : need.needs) n.group = kNoNeed;
  need.offenseStyle = 0;
  need.defenseStyle = 0;
  // Only the quarterback and the first cornerback are short.
  need.needs[StarterPlaceOf(0)] = {0, 0x0105};
  need.needs[StarterPlaceOf(120)] = {12, 0x00FF};
  DraftCandidates c = ChooseDraftCandidates(need);
  EXPECT_EQ(c[0].group, 12);
  EXPECT_EQ(c[0].gap, 0xFF);
  EXPECT_EQ(c[0].place, StarterPlaceOf(120));
  EXPECT_EQ(c[1].group, 0);
  EXPECT_EQ(c[1].gap, 5);  // 0x105 counts as 5
  for (size_t i = 2; i < c.size(); ++i) EXPECT_EQ(c[i].group, kNoNeed);

  // Three at most from a side: every place short by its index + 1.
  for (int p = 0; p < kStarterPlaces; ++p) need.needs[p] = {uint8_t(kStarterPlaceCodes[p] / 10), uint16_t(p + 1)};
  c = ChooseDraftCandidates(need);
  std::set<int> offence, defence;
  for (const DraftCandidate& d : c) (d.group <= 5 ? offence : defence).insert(d.place);
  EXPECT_EQ(offence, (std::set<int>{StarterPlaceOf(10), StarterPlaceOf(50), StarterPlaceOf(51)}));
  EXPECT_EQ(defence, (std::set<int>{StarterPlaceOf(80), StarterPlaceOf(60), StarterPlaceOf(70)}));

  // A style byte outside its table names no places.
  need.offenseStyle = 22;
  need.defenseStyle = 5;
  c = ChooseDraftCandidates(need);
  for (const DraftCandidate& d : c) EXPECT_EQ(d.group, kNoNeed);
}

TEST(ClubNeeds, TheFirstStarterBelowHisBenchmarkSetsThePlacesNeed) {
  TeamRecord team;
  ClearRoster(team);
  team.offense_coach.style = 4;
  team.defense_coach.philosophy = 2;
  team.players[0] = MakePlayer(0, 40);    // QB starter, short
  team.players[1] = MakePlayer(0, 10);    // a second QB starter: the first one counts
  team.players[2] = MakePlayer(1, 10);    // a backup QB: no starter place
  team.players[3] = MakePlayer(130, 90);  // K above his benchmark
  team.players[60] = MakePlayer(10, 1);   // past the first 60 slots
  DraftBenchmarks bench{};
  bench.fill(300);
  const int qb_value = PlayerPositionValue(team.players[0]);
  const ClubNeedRecord need = ComputeClubNeed(team, bench);
  EXPECT_EQ(need.offenseStyle, 4);
  EXPECT_EQ(need.defenseStyle, 2);
  EXPECT_EQ(need.needs[0].group, 0);
  EXPECT_EQ(need.needs[0].gap.Get(), 300 - qb_value);
  bench[StarterPlaceOf(130)] = 100;
  EXPECT_EQ(ComputeClubNeed(team, bench).needs[StarterPlaceOf(130)].group, kNoNeed);
  for (int p = 1; p < kStarterPlaces; ++p) {
    if (p != StarterPlaceOf(130)) {
      EXPECT_EQ(need.needs[p].group, kNoNeed) << p;
    }
  }
}

TEST(RookieNumbers, CountUpFromTheGroupsFirstNumberPastEveryTakenOne) {
  auto taken = [](std::initializer_list<std::pair<int, int>> ranges) {
    std::array<bool, 100> t{};
    for (auto [from, to] : ranges) {
      for (int n = from; n <= to; ++n) t[size_t(n)] = true;
    }
    return t;
  };
  struct Case {
    const char* what;
    int group;
    std::array<bool, 100> taken;
    int number;
  } cases[] = {
      {"QB on a fresh roster", 0, taken({}), 1},
      {"HB", 1, taken({{25, 27}}), 28},
      {"TE over 80-99", 3, taken({{80, 99}}), 40},
      {"TE over 80-99 and 40", 3, taken({{80, 99}, {40, 40}}), 41},
      {"TE over 40-99", 3, taken({{40, 99}}), 1},
      {"WR over 80-99", 4, taken({{80, 99}, {1, 3}}), 4},
      {"DT over 89-99", 6, taken({{89, 99}}), 70},
      {"DE over 70-99", 7, taken({{70, 99}}), 1},
      {"OL over 60-99", 5, taken({{60, 99}, {1, 1}, {3, 3}}), 2},
      {"K over 1-98", 13, taken({{1, 98}}), 99},
      {"every number taken", 12, taken({{1, 99}}), 0},
      {"a position past the punters", 20, taken({{1, 1}}), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(RookieJerseyNumber(c.group, c.taken), c.number) << c.what;
}

TEST(RookieNumbers, RookiesOfOneClubNeverShareANumber) {
  TeamRecord team;
  ClearRoster(team);
  int slot = 0;
  for (int n = 80; n <= 99; ++n) team.players[slot++] = MakePlayer(40, 50, n);
  for (int n = 60; n <= 79; ++n) team.players[slot++] = MakePlayer(50, 50, n);
  for (int k = 0; k < 3; ++k) team.players[slot++] = MakePlayer(30, 50, 0);  // TEs
  for (int k = 0; k < 3; ++k) team.players[slot++] = MakePlayer(50, 50, 0);  // OL
  NumberRookies(team);
  std::set<int> numbers;
  for (int s = 0; s < slot; ++s) numbers.insert(team.players[s].num);
  EXPECT_EQ(numbers.size(), size_t(slot));
  EXPECT_EQ(team.players[40].num, 40);
  EXPECT_EQ(team.players[42].num, 42);
  EXPECT_EQ(team.players[43].num, 1);  // 60-99 are worn
  EXPECT_EQ(team.players[45].num, 3);
}

TEST_F(DraftFilesTest, ResultsPutRookiesInFirstEmptySlotsAndTheRestInThePool) {
  std::array<uint8_t, kPoolPlayers> by{};
  by.fill(kNoClub);
  // Club 2 drafts prospects 0 and 1, club 5 prospect 3 (a TE); club 7,
  // with a full roster, prospect 4.
  by[0] = 2;
  by[1] = 2;
  by[3] = 5;
  by[4] = 7;
  auto drafted = std::make_unique<PlayerPoolFile>(*prospects_);
  for (int i : {0, 1, 3, 4}) {
    (*drafted)[size_t(i)].draft_pick = uint16_t(i + 1);
    (*drafted)[size_t(i)].status = 1;  // round 1, as the draft keeps it
  }
  TeamRecord& full = (*teams_)[7];
  for (PlayerRecord& p : full.players) {
    if (p.IsEmpty()) p = MakePlayer(120, 20, 0, "FILLER");
  }
  ASSERT_TRUE(WriteLeagueFile(g_league.block.Path(LeaguePath::kTms), *teams_));

  std::string error;
  ASSERT_TRUE(WriteDraftResults(*drafted, by, &error)) << error;
  auto teams = ReadWorkingTeams();
  auto pool = ReadWorkingPool();
  auto find = [](const TeamRecord& t, const std::string& name) -> const PlayerRecord* {
    for (const PlayerRecord& p : t.players) {
      if (!p.IsEmpty() && p.name.Str() == name) return &p;
    }
    return nullptr;
  };
  const PlayerRecord* qb = find((*teams)[2], "PROSPECT0");
  ASSERT_NE(qb, nullptr);
  EXPECT_NE(find((*teams)[2], "PROSPECT1"), nullptr);
  EXPECT_EQ(qb->draft_pick.Get(), 1);
  EXPECT_EQ(qb->status.Get(), 0u);  // active and healthy, not his round
  EXPECT_FALSE(qb->IsInactive());
  EXPECT_EQ(PlayerCount((*teams)[2]), 55);
  const PlayerRecord* te = find((*teams)[5], "PROSPECT3");
  ASSERT_NE(te, nullptr);
  EXPECT_NE(te->num, 0);
  // Ranked: every group's players lie together in position order.
  for (int c = 0; c < kClubCount; ++c) {
    std::set<int> numbers;
    for (int s = 1; s < kRosterSlots; ++s) {
      const PlayerRecord& a = (*teams)[size_t(c)].players[s - 1];
      const PlayerRecord& b = (*teams)[size_t(c)].players[s];
      if (!b.IsEmpty()) {
        EXPECT_LE(a.pos, b.pos) << "club " << c;
      }
    }
    for (const PlayerRecord& p : (*teams)[size_t(c)].players) {
      if (!p.IsEmpty()) {
        EXPECT_TRUE(numbers.insert(p.num).second) << "club " << c << " #" << int(p.num);
      }
    }
  }
  // The full club's pick and the undrafted prospects are free agents now.
  EXPECT_EQ(find((*teams)[7], "PROSPECT4"), nullptr);
  auto in_pool = [&](const std::string& name) {
    return std::any_of(pool->begin(), pool->end(), [&](const PlayerRecord& p) {
      return p.num != kFreePoolSlot && p.name.Str() == name;
    });
  };
  EXPECT_TRUE(in_pool("PROSPECT4"));
  EXPECT_TRUE(in_pool("PROSPECT2"));
  EXPECT_FALSE(in_pool("PROSPECT0"));
}

TEST_F(DraftFilesTest, AFailedWriteLeavesTeamsAndPoolAsTheyWere) {
  std::array<uint8_t, kPoolPlayers> by{};
  by.fill(kNoClub);
  by[0] = 2;
  const auto tms = FileBytes("TMS");
  const auto fap = FileBytes("FAP");
  // The second file's move fails: the first is put back.
  int renames = 0;
  SetAtomicWriteHook([&](const fs::path&, const char* step) {
    return std::strcmp(step, "rename") != 0 || ++renames < 2;
  });
  std::string error;
  const bool written = WriteDraftResults(*prospects_, by, &error);
  SetAtomicWriteHook(nullptr);
  EXPECT_FALSE(written);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(FileBytes("TMS"), tms);
  EXPECT_EQ(FileBytes("FAP"), fap);

  fs::remove(Data() / "TMP_LGE.FAP");
  EXPECT_FALSE(WriteDraftResults(*prospects_, by, &error));
  EXPECT_NE(error.find("FAP"), std::string::npos) << error;
  EXPECT_EQ(FileBytes("TMS"), tms);
}

}  // namespace
}  // namespace hm
