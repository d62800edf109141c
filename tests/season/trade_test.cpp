// The trade room on a created league, its block standing in for the page:
// what items are worth, the partner's answer, and trades carried out into
// the working files (or refused with nothing changed).
#include "season/trade_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "framework/random.h"
#include "league/player_stats_file.h"
#include "league/record_file.h"
#include "playbook/depth_chart.h"
#include "tests/league/roster_fixture.h"
#include "tests/season/created_league_fixture.h"

namespace hm {
namespace {

using R = Rating;

// Every rating its own value (10 + its index), so that each group's five
// ratings make a sum of their own; adjustments and reductions that the
// value must not see.
PlayerRecord Graded(int pos) {
  PlayerRecord p = MakePlayer(pos, 0);
  for (int k = 0; k < kRatingCount; ++k) {
    p.ratings[k] = uint8_t(10 + k);
    p.adjustment[k] = 5;
    p.reduction[k] = 3;
  }
  p.health = 90;
  p.fatigue = 5;
  p.pot = -3;
  p.personal[0] = 7;
  p.personal[1] = 4;
  p.personal[2] = 2;
  return p;
}

TEST(TradeValueTest, SumsTheGroupsFiveRatingsAndTheGeneralOnes) {
  // Health 90 + fatigue 5 + potential -3 + 7 - 4 + 2, and SPD 13 + AGIL 21
  // + QU 12 + IQ 10 + DUR 11 + STR 14: 178 besides the group's five.
  const int expected[] = {266, 255, 262, 264, 255, 269, 268, 269, 273, 273, 264, 264, 271, 267, 271};
  for (int g = 0; g < kPositionGroups; ++g) {
    EXPECT_EQ(TradeValue(Graded(g * 10 + 3)), expected[g]) << "group " << g;
  }
  EXPECT_EQ(TradeValue(Graded(150)), 178) << "past the punters: no group part";
}

// The answer from values set straight into the block.
class DecideTest : public ::testing::Test {
 protected:
  // 1 accepted, -1 refused, 0 no answer.
  int Answer(std::vector<int> mine, std::vector<int> theirs) {
    screen_ = std::make_unique<TradeScreen>();
    TradeBlock& b = screen_->Block();
    for (size_t i = 0; i < mine.size(); ++i) b.user_values[i] = int16_t(mine[i]);
    for (size_t j = 0; j < theirs.size(); ++j) b.partner_values[j] = int16_t(theirs[j]);
    screen_->DecideProposal(int(mine.size()), int(theirs.size()));
    EXPECT_FALSE(b.accepted && b.refused);
    return b.accepted ? 1 : b.refused ? -1 : 0;
  }
  std::unique_ptr<TradeScreen> screen_;
};

TEST_F(DecideTest, TheAnswerTableFromTheScoresOfThePairs) {
  GameRand().Seed(5);
  struct Case {
    const char* name;
    std::vector<int> mine;
    std::vector<int> theirs;
    int answer;
  };
  const Case cases[] = {
      {"exactly 98 %", {98}, {100}, 1},
      {"exactly 93 %", {93}, {100}, -1},
      {"worth more", {150}, {100}, 1},
      {"one for three", {900}, {10, 10, 10}, -1},
      {"three for none", {1, 1, 1}, {}, 1},
      {"two for none", {500, 500}, {}, -1},
      {"none for two", {}, {10, 10}, -1},
      {"none for three", {}, {10, 10, 10}, -1},
      {"one item alone", {100}, {}, 0},
      {"nothing asked for one", {}, {100}, 0},
      {"two for one, both worth more", {200, 120}, {100}, -1},
      {"two for one, both below 93 %", {90, 50}, {100}, 1},
      {"one for two, worth both", {100}, {100, 98}, 1},
      {"one for two, worth one", {100}, {100, 200}, -1},
      {"three for one scoring once", {100, 10, 10}, {100}, 1},
      {"three for one scoring nothing", {10, 10, 10}, {100}, -1},
      {"two for two scoring 4", {100, 100}, {100, 100}, 1},
      {"two for two scoring 2", {100, 10}, {100, 100}, -1},
      {"three for two scoring 6", {100, 100, 100}, {100, 100}, -1},
      {"three for two scoring 0", {10, 10, 10}, {100, 100}, 1},
      {"two for three scoring 6", {100, 100}, {100, 100, 100}, 1},
      {"three for three scoring 9", {100, 100, 100}, {100, 100, 100}, 1},
      {"three for three scoring 6", {100, 100, 10}, {100, 100, 100}, -1},
      // A partner item worth nothing: the dearer item takes the pair.
      {"against a worthless player", {5}, {0}, 1},
      {"worthless for worthless", {0}, {0}, -1},
      {"against a negative value", {-5}, {-3}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Answer(c.mine, c.theirs), c.answer) << c.name;
}

TEST_F(DecideTest, NinetyFivePerCentIsACoinFlipOfOneDrawAPair) {
  GameRand().Seed(2024);
  int accepted = 0;
  for (int k = 0; k < 1000; ++k) accepted += Answer({95}, {100}) == 1;
  EXPECT_GT(accepted, 450);
  EXPECT_LT(accepted, 550);

  // One draw for each middle pair, none for the others.
  GameRand().Seed(7);
  Rand15 expected(7);
  Answer({95, 98}, {100, 100, 200});  // two middle pairs
  expected.Next();
  expected.Next();
  EXPECT_EQ(GameRand().State(), expected.State());
}

// A created league with the user's club 5, which picks last in every round.
class TradeTest : public CreatedLeagueTest {
 protected:
  static constexpr int kPartner = 9;

  void SetUp() override {
    CreatedLeagueTest::SetUp();
    ASSERT_FALSE(g_league.block.Path(LeaguePath::kInd).empty());
    ASSERT_FALSE(g_league.block.Path(LeaguePath::kDor).empty());
    // The statistics as a season starts them: each record the jersey of its
    // slot's player.
    std::string error;
    ASSERT_TRUE(CreatePlayerStatsFile(&error)) << error;
  }

  std::vector<uint8_t> File(LeaguePath which) const {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(ResolveGamePath(g_league.block.Path(which)), bytes));
    return bytes;
  }
  TeamRecord Team(int club) const {
    TeamRecord t;
    EXPECT_TRUE(ReadTeamRecord(club, t));
    return t;
  }
  void PutTeam(int club, const TeamRecord& t) {
    std::string error;
    ASSERT_TRUE(WriteTeamRecord(club, t, &error)) << error;
  }
  std::unique_ptr<TradeStatsImage> Stats() const {
    auto image = std::make_unique<TradeStatsImage>();
    EXPECT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kInd), *image));
    return image;
  }
  void PutStats(const TradeStatsImage& image) {
    ASSERT_TRUE(WriteLeagueFile(g_league.block.Path(LeaguePath::kInd), image));
  }
  // Gives every record of the two clubs the name of its slot's player.
  void NameStatistics() {
    auto image = Stats();
    for (int club : {kUserClub, kPartner}) {
      const TeamRecord t = Team(club);
      for (int s = 0; s < kRosterSlots; ++s) {
        if (!t.players[s].IsEmpty()) (*image)[size_t(club * kRosterSlots + s)].name.SetStr(t.players[s].name.Str());
      }
    }
    PutStats(*image);
  }

  void Enter() {
    screen_ = std::make_unique<TradeScreen>();
    screen_->Enter();
  }
  void ChoosePartner(int club) {
    screen_->Block().partner_chosen = uint8_t(club);
    screen_->Tick();
  }
  void Propose(std::vector<uint16_t> mine, std::vector<uint16_t> theirs) {
    TradeBlock& b = screen_->Block();
    b.user_selections.fill(trade::kNoSelection);
    b.partner_selections.fill(trade::kNoSelection);
    std::copy(mine.begin(), mine.end(), b.user_selections.begin());
    std::copy(theirs.begin(), theirs.end(), b.partner_selections.begin());
    b.proposal = 1;
    screen_->Tick();
  }
  // The slot of the best or worst player of a roster by trade value.
  static int SlotBy(const TeamRecord& t, bool best) {
    int at = -1;
    for (int s = 0; s < kRosterSlots; ++s) {
      if (t.players[s].IsEmpty()) continue;
      if (at < 0 || (TradeValue(t.players[s]) > TradeValue(t.players[at])) == best) at = s;
    }
    return at;
  }
  static int SlotOf(const TeamRecord& t, const std::string& name) {
    for (int s = 0; s < kRosterSlots; ++s) {
      if (!t.players[s].IsEmpty() && t.players[s].name.Str() == name) return s;
    }
    return -1;
  }
  // Fills a roster's empty slots with copies of its first player, each
  // under a name of its own, up to `count` players.
  static void FillRoster(TeamRecord& t, int count) {
    for (int s = 0; s < kRosterSlots && PlayerCount(t) < count; ++s) {
      if (!t.players[s].IsEmpty()) continue;
      t.players[s] = t.players[0];
      t.players[s].name.SetStr("FILLER " + std::to_string(s));
      t.players[s].num = uint8_t(s);
    }
  }

  std::unique_ptr<TradeScreen> screen_;
};

TEST_F(TradeTest, EnteringLoadsTheUsersSideAndAChoiceThePartners) {
  Enter();
  const TradeBlock& b = screen_->Block();
  const TeamRecord user = Team(kUserClub);
  EXPECT_EQ(b.user_club, kUserClub);
  EXPECT_EQ(std::memcmp(&b.user_team, &user, sizeof user), 0);
  EXPECT_EQ(b.user_selections[0], trade::kNoSelection);
  EXPECT_EQ(b.partner_outgoing[2].pos, 255);
  // Each list: its players in slot order, then 255.
  std::vector<int> offence;
  std::vector<int> defence;
  for (int s = 0; s < kRosterSlots; ++s) {
    const int g = user.players[s].Group();
    if (user.players[s].IsEmpty()) continue;
    (g <= 5 || g == 13 ? offence : defence).push_back(s);
  }
  ASSERT_FALSE(offence.empty());
  ASSERT_FALSE(defence.empty());
  for (size_t i = 0; i < offence.size(); ++i) EXPECT_EQ(b.offence_list[i], offence[i]);
  for (size_t i = 0; i < defence.size(); ++i) EXPECT_EQ(b.defence_list[i], defence[i]);
  EXPECT_EQ(b.offence_list[offence.size()], 255);
  EXPECT_EQ(b.defence_list[defence.size()], 255);
  // Club 5 picks last in each of the seven rounds.
  ASSERT_EQ(b.pick_count, 7);
  for (int r = 0; r < kDraftRounds; ++r) EXPECT_EQ(b.pick_list[size_t(r)], r * 30 + 29);
  EXPECT_EQ(b.partner_loaded, 0);

  ChoosePartner(kPartner);
  EXPECT_EQ(b.partner_loaded, 1);
  EXPECT_EQ(b.partner_club, kPartner);
  EXPECT_EQ(b.partner_chosen, trade::kNothingNew);
  const TeamRecord partner = Team(kPartner);
  for (int s = 0; s < kRosterSlots; ++s) {
    EXPECT_EQ(b.partner_list[size_t(s)], partner.players[s].IsEmpty() ? 255 : s);
  }
}

TEST_F(TradeTest, AnUnreadableStatisticsFileLeavesTheUserNothingToOffer) {
  std::vector<uint8_t> ind = File(LeaguePath::kInd);
  ind.resize(1000);
  ASSERT_TRUE(WriteFileAtomic(ResolveGamePath(g_league.block.Path(LeaguePath::kInd)), ind));
  Enter();
  EXPECT_EQ(screen_->Block().offence_list[0], 255);
  EXPECT_EQ(screen_->Block().pick_count, 0);
  EXPECT_NE(log_.find("TMP_LGE.IND"), std::string::npos) << log_;
  ChoosePartner(kPartner);
  Propose({100}, {0});
  EXPECT_EQ(screen_->Block().accepted + screen_->Block().refused, 0) << "one item alone: no answer";
}

TEST_F(TradeTest, PicksAreWorth900DownTo273AndEmptyItemsAreIgnored) {
  // The user's club takes the draft's first pick from club 19.
  DraftOrder order = FirstDraftOrder();
  order.picks[0][0] = kUserClub;
  order.picks[0][29] = 19;
  ASSERT_TRUE(WriteLeagueFile(g_league.block.Path(LeaguePath::kDor), order));
  TeamRecord user = Team(kUserClub);
  const int empty = 79;
  ASSERT_TRUE(user.players[empty].IsEmpty());
  Enter();
  ChoosePartner(kPartner);
  // An empty slot names nothing.
  Propose({100, uint16_t(empty), 106}, {});
  const TradeBlock& b = screen_->Block();
  EXPECT_EQ(b.user_values[0], 900);
  EXPECT_EQ(b.user_values[1], 273);
  EXPECT_EQ(b.user_selections[1], trade::kNoSelection);
  EXPECT_EQ(b.refused, 1) << "two items for nothing";
  EXPECT_EQ(b.accepted, 0);
  // Nor does a pick past the pick count: one item alone gets no answer.
  Propose({107, 100}, {});
  EXPECT_EQ(b.user_selections[0], trade::kNoSelection);
  EXPECT_EQ(b.user_values[0], 900);
  EXPECT_EQ(b.refused + b.accepted, 0);
}

TEST_F(TradeTest, TwoPicksAndAPlayerForAPlayer) {
  const TeamRecord user_before = Team(kUserClub);
  const TeamRecord partner_before = Team(kPartner);
  const auto tms_before = File(LeaguePath::kTms);
  const auto pbk_before = File(LeaguePath::kPbk);
  const int mine = SlotBy(user_before, false);
  const int theirs = SlotBy(partner_before, false);
  const std::string my_name = user_before.players[mine].name.Str();
  const std::string their_name = partner_before.players[theirs].name.Str();
  Enter();
  ChoosePartner(kPartner);
  Propose({100, 101, uint16_t(mine)}, {uint16_t(theirs)});
  const TradeBlock& b = screen_->Block();
  ASSERT_EQ(b.accepted, 1) << log_;
  EXPECT_EQ(b.refused, 0);

  // The first two picks of the user's list (rounds 1 and 2) are the partner's.
  DraftOrder order;
  ASSERT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kDor), order));
  EXPECT_EQ(order.picks[0][29], kPartner);
  EXPECT_EQ(order.picks[1][29], kPartner);
  EXPECT_EQ(order.picks[2][29], kUserClub);
  EXPECT_EQ(b.pick_count, 5);
  EXPECT_EQ(b.pick_list[0], 2 * 30 + 29);

  const TeamRecord user = Team(kUserClub);
  const TeamRecord partner = Team(kPartner);
  EXPECT_EQ(SlotOf(user, my_name), -1);
  EXPECT_GE(SlotOf(partner, my_name), 0);
  EXPECT_GE(SlotOf(user, their_name), 0);
  EXPECT_EQ(SlotOf(partner, their_name), -1);
  EXPECT_EQ(PlayerCount(user), PlayerCount(user_before));
  EXPECT_EQ(std::memcmp(&b.user_team, &user, sizeof user), 0);
  EXPECT_EQ(std::memcmp(&b.partner_team, &partner, sizeof partner), 0);
  // Both rosters ranked: empty slots last, positions in order.
  for (const TeamRecord* t : {&user, &partner}) {
    for (int s = 1; s < kRosterSlots; ++s) EXPECT_LE(t->players[s - 1].pos, t->players[s].pos);
  }
  // The other clubs' records are as they were.
  const auto tms = File(LeaguePath::kTms);
  ASSERT_EQ(tms.size(), tms_before.size());
  for (int c = 0; c < kClubCount; ++c) {
    if (c == kUserClub || c == kPartner) continue;
    const size_t at = size_t(c) * sizeof(TeamRecord);
    EXPECT_TRUE(std::equal(tms.begin() + long(at), tms.begin() + long(at + sizeof(TeamRecord)),
                           tms_before.begin() + long(at)))
        << "club " << c;
  }
  // The user's depth chart is the one his new roster gives.
  const auto pbk = File(LeaguePath::kPbk);
  EXPECT_NE(pbk, pbk_before);
  ASSERT_TRUE(RebuildDepthChart(kUserClub));
  EXPECT_EQ(File(LeaguePath::kPbk), pbk);
  // The copies show what went where, packed.
  EXPECT_EQ(b.user_outgoing[0].name.Str(), my_name);
  EXPECT_EQ(b.user_outgoing[1].pos, 255);
  EXPECT_EQ(b.partner_outgoing[0].name.Str(), their_name);
}

TEST_F(TradeTest, UnnamedStatisticsMoveUnaligned) {
  const TeamRecord user_before = Team(kUserClub);
  const TeamRecord partner_before = Team(kPartner);
  const int mine = SlotBy(user_before, true);
  const int theirs = SlotBy(partner_before, false);
  // A fresh statistics file: records carry jerseys only.
  const auto fresh = Stats();
  Enter();
  ChoosePartner(kPartner);
  Propose({uint16_t(mine)}, {uint16_t(theirs)});
  ASSERT_EQ(screen_->Block().accepted, 1) << log_;
  const auto after = Stats();
  const TradeStatsRecord* old_user = &(*fresh)[size_t(kUserClub * kRosterSlots)];
  const TradeStatsRecord* old_partner = &(*fresh)[size_t(kPartner * kRosterSlots)];
  // The user's block without the outgoing record, record 79 kept, the
  // incoming record (with its player's number) in the first free one.
  std::vector<TradeStatsRecord> expected(old_user, old_user + kRosterSlots);
  expected.erase(expected.begin() + mine);
  expected.push_back(old_user[79]);
  const TeamRecord user = Team(kUserClub);
  TradeStatsRecord incoming = old_partner[theirs];
  incoming.jersey = user.players[SlotOf(user, partner_before.players[theirs].name.Str())].num;
  auto free = std::find_if(expected.begin(), expected.end() - 1,
                           [](const TradeStatsRecord& r) { return r.jersey == 255; });
  ASSERT_NE(free, expected.end() - 1);
  *free = incoming;
  EXPECT_EQ(std::memcmp(expected.data(), &(*after)[size_t(kUserClub * kRosterSlots)],
                        sizeof(TradeStatsRecord) * kRosterSlots),
            0);
}

TEST_F(TradeTest, NamedStatisticsFollowTheirPlayersToTheirNewSlots) {
  const int mine = SlotBy(Team(kUserClub), true);
  const int theirs = SlotBy(Team(kPartner), false);
  NameStatistics();
  Enter();
  ChoosePartner(kPartner);
  Propose({uint16_t(mine)}, {uint16_t(theirs)});
  ASSERT_EQ(screen_->Block().accepted, 1) << log_;
  const auto after = Stats();
  for (int club : {kUserClub, kPartner}) {
    const TeamRecord t = Team(club);
    for (int s = 0; s < kRosterSlots; ++s) {
      if (t.players[s].IsEmpty()) continue;
      const TradeStatsRecord& r = (*after)[size_t(club * kRosterSlots + s)];
      EXPECT_EQ(r.name.Str(), t.players[s].name.Str()) << "club " << club << " slot " << s;
      EXPECT_EQ(r.jersey, t.players[s].num) << "club " << club << " slot " << s;
    }
  }
}

TEST_F(TradeTest, AFullRosterGivesItsLastPlayerAndTakesOneIn) {
  TeamRecord user = Team(kUserClub);
  FillRoster(user, kRosterSlots);
  ASSERT_EQ(PlayerCount(user), kRosterSlots);
  PutTeam(kUserClub, user);
  const TeamRecord partner_before = Team(kPartner);
  // The user's best player goes, for the partner's worst.
  const int mine = SlotBy(user, true);
  const int theirs = SlotBy(partner_before, false);
  Enter();
  ChoosePartner(kPartner);
  Propose({uint16_t(mine)}, {uint16_t(theirs)});
  ASSERT_EQ(screen_->Block().accepted, 1) << log_;
  const TeamRecord after = Team(kUserClub);
  EXPECT_EQ(PlayerCount(after), kRosterSlots);
  EXPECT_EQ(SlotOf(after, user.players[mine].name.Str()), -1);
  EXPECT_GE(SlotOf(after, partner_before.players[theirs].name.Str()), 0);
}

TEST_F(TradeTest, AStatisticsBlockKeepsRecord79WhenOneAheadOfItGoes) {
  Enter();
  ChoosePartner(kPartner);
  TradeBlock& b = screen_->Block();
  TradeStatsRecord* user = &b.stats[size_t(kUserClub * kRosterSlots)];
  for (int r = 0; r < kRosterSlots; ++r) {
    user[r].jersey = uint8_t(r);
    user[r].counters[0] = uint8_t(r);
  }
  user[79].counters[5] = 42;
  const TradeStatsRecord last = user[79];
  b.saved_user_selections = {5, trade::kNoSelection, trade::kNoSelection};
  b.saved_partner_selections.fill(trade::kNoSelection);
  screen_->MoveTradeStatistics();
  EXPECT_EQ(user[5].jersey, 6);
  EXPECT_EQ(std::memcmp(&user[78], &last, sizeof last), 0);
  EXPECT_EQ(std::memcmp(&user[79], &last, sizeof last), 0);

  // The last record going itself: the block ends in a free record, and
  // the removal comes to an end.
  b.saved_user_selections = {2, 79, trade::kNoSelection};
  screen_->MoveTradeStatistics();
  EXPECT_EQ(user[2].jersey, 3);
  EXPECT_EQ(user[79].jersey, trade::kFreeRecord);
}

TEST_F(TradeTest, ThreeForOneToAClubOf79IsRefusedBeforeAnythingMoves) {
  TeamRecord partner = Team(kPartner);
  FillRoster(partner, 79);
  PutTeam(kPartner, partner);
  const auto tms = File(LeaguePath::kTms);
  const auto ind = File(LeaguePath::kInd);
  const auto dor = File(LeaguePath::kDor);
  const TeamRecord user = Team(kUserClub);
  // The user's three best players for the partner's worst: a score of 3.
  std::vector<int> order;
  for (int s = 0; s < kRosterSlots; ++s) {
    if (!user.players[s].IsEmpty()) order.push_back(s);
  }
  std::sort(order.begin(), order.end(),
            [&](int x, int y) { return TradeValue(user.players[x]) > TradeValue(user.players[y]); });
  Enter();
  ChoosePartner(kPartner);
  Propose({uint16_t(order[0]), uint16_t(order[1]), uint16_t(order[2])},
          {uint16_t(SlotBy(partner, false))});
  const TradeBlock& b = screen_->Block();
  EXPECT_EQ(b.accepted, 0);
  EXPECT_EQ(b.refused, 1);
  EXPECT_NE(log_.find("more than 80 players"), std::string::npos) << log_;
  EXPECT_EQ(File(LeaguePath::kTms), tms);
  EXPECT_EQ(File(LeaguePath::kInd), ind);
  EXPECT_EQ(File(LeaguePath::kDor), dor);
  EXPECT_EQ(std::memcmp(&b.user_team, &user, sizeof user), 0);
  EXPECT_EQ(b.pick_count, 7);
}

// The partner is a computer club: a trade that takes it below the players
// a game needs is refused as one past 80 is; one that adds to it is not.
TEST_F(TradeTest, APartnerKeepsTheFortyPlayersAGameNeeds) {
  TeamRecord partner = Team(kPartner);
  for (int s = kRosterSlots - 1; s >= 0 && PlayerCount(partner) > kMinimumGamePlayers; --s) {
    partner.players[s].pos = kEmptySlot;
  }
  RankPlayersByPosition(partner.players);
  PutTeam(kPartner, partner);
  const auto tms = File(LeaguePath::kTms);
  const auto dor = File(LeaguePath::kDor);
  Enter();
  ChoosePartner(kPartner);
  // The earliest pick, worth more than any player, for the least valued.
  Propose({trade::kPickSelection}, {uint16_t(SlotBy(partner, false))});
  TradeBlock& b = screen_->Block();
  EXPECT_EQ(b.accepted, 0);
  EXPECT_EQ(b.refused, 1);
  EXPECT_NE(log_.find("fewer than 40 players"), std::string::npos) << log_;
  EXPECT_EQ(File(LeaguePath::kTms), tms);
  EXPECT_EQ(File(LeaguePath::kDor), dor);
  b.refused = 0;
  // Three of the user's players for nothing: always taken.
  Propose({0, 1, 2}, {});
  EXPECT_EQ(b.accepted, 1);
  EXPECT_EQ(PlayerCount(Team(kPartner)), kMinimumGamePlayers + 3);
}

TEST_F(TradeTest, TwoIncomingNumber23sGetDifferentNumbers) {
  TeamRecord partner = Team(kPartner);
  TeamRecord user = Team(kUserClub);
  for (PlayerRecord& p : user.players) {
    if (!p.IsEmpty() && p.num >= 20 && p.num <= 23) p.num = 99;
  }
  PutTeam(kUserClub, user);
  // The partner's two least valued players, both wearing 23.
  std::vector<int> slots;
  for (int s = 0; s < kRosterSlots; ++s) {
    if (!partner.players[s].IsEmpty()) slots.push_back(s);
  }
  std::sort(slots.begin(), slots.end(), [&](int x, int y) {
    return TradeValue(partner.players[x]) < TradeValue(partner.players[y]);
  });
  slots.resize(2);
  std::sort(slots.begin(), slots.end());
  for (int s : slots) partner.players[s].num = 23;
  PutTeam(kPartner, partner);
  Enter();
  ChoosePartner(kPartner);
  // A pick is worth more than either player.
  Propose({100}, {uint16_t(slots[0]), uint16_t(slots[1])});
  ASSERT_EQ(screen_->Block().accepted, 1) << log_;
  const TeamRecord after = Team(kUserClub);
  const int first = after.players[SlotOf(after, partner.players[slots[0]].name.Str())].num;
  const int second = after.players[SlotOf(after, partner.players[slots[1]].name.Str())].num;
  EXPECT_EQ(first, 23);
  EXPECT_EQ(second, 20);
}

TEST_F(TradeTest, AFailedWriteChangesNoFileAndRefusesTheTrade) {
  const TeamRecord user_before = Team(kUserClub);
  const TeamRecord partner_before = Team(kPartner);
  const auto tms = File(LeaguePath::kTms);
  const auto ind = File(LeaguePath::kInd);
  const auto dor = File(LeaguePath::kDor);
  const auto pbk = File(LeaguePath::kPbk);
  Enter();
  ChoosePartner(kPartner);
  SetAtomicWriteHook([](const std::filesystem::path& target, const char* step) {
    return !(target.extension() == ".IND" && std::string(step) == "replace");
  });
  Propose({uint16_t(SlotBy(user_before, true))}, {uint16_t(SlotBy(partner_before, false))});
  SetAtomicWriteHook(nullptr);
  const TradeBlock& b = screen_->Block();
  EXPECT_EQ(b.accepted, 0);
  EXPECT_EQ(b.refused, 1);
  EXPECT_NE(log_.find("not written"), std::string::npos) << log_;
  EXPECT_EQ(File(LeaguePath::kTms), tms);
  EXPECT_EQ(File(LeaguePath::kInd), ind);
  EXPECT_EQ(File(LeaguePath::kDor), dor);
  EXPECT_EQ(File(LeaguePath::kPbk), pbk);
  // The block is what the files hold again.
  EXPECT_EQ(std::memcmp(&b.user_team, &user_before, sizeof user_before), 0);
  EXPECT_EQ(std::memcmp(&b.partner_team, &partner_before, sizeof partner_before), 0);
  EXPECT_EQ(b.pick_count, 7);
  EXPECT_EQ(b.partner_loaded, 1);
}

TEST_F(TradeTest, RoomCommandsLeaveForTheRooms) {
  const ScreenId expected[] = {screen_id::kGMOffice,   screen_id::kCoachOffice,
                               screen_id::kContractOffice, screen_id::kScoutingOffice,
                               screen_id::kFrontOffice, screen_id::kMedicalRoom};
  for (uint16_t command = 1; command <= 6; ++command) {
    Enter();
    screen_->Block().command = command;
    screen_->Tick();
    EXPECT_EQ(screen_->ExitCode(), command + 4);
    EXPECT_EQ(screen_->Block().command, 0);
    EXPECT_EQ(screen_->Leave(), expected[command - 1]) << "command " << command;
  }
  Enter();
  screen_->SetExitCode(99);
  EXPECT_EQ(screen_->Leave(), screen_id::kGMOffice);
}

}  // namespace
}  // namespace hm
