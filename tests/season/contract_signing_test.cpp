/*
 * Tests how the contract screen signs free agents for computer clubs, renews expired contracts,
 * builds its candidate lists and completes the user's signings. ComputerSigningTest builds
 * 53-player rosters and an empty pool in memory and writes them as the working league files.
 * CandidateListTest works on a created league. The screen reads from and writes to the files, so
 * each test builds its state, writes it, calls the screen, and then reads the files back.
 * FailWritesOf makes chosen atomic writes fail, so a test can check that a failed save leaves
 * every file and list as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/random.h"
#include "league/free_agent_pool.h"
#include "league/record_file.h"
#include "season/contract_negotiation_screen.h"
#include "season/player_salary.h"
#include "tests/league/file_bytes.h"
#include "tests/league/game_root_fixture.h"
#include "tests/league/roster_fixture.h"
#include "tests/season/created_league_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// Its 53 players fill slots 0 to 52, so a signing on a full 53 lands in slot 53.
constexpr int kClub = 3;  // a computer club; the user's is club 0 here

// Fails every atomic write whose file name holds `part`.
void FailWritesOf(const std::string& part) {
  // Only the file name is matched, not the directory. The part is captured by value so it outlives
  // the call. The hook returns false, failing the write, just when the name holds it.
  SetAtomicWriteHook([part](const fs::path& target, const char*) {
    return target.filename().string().find(part) == std::string::npos;
  });
}

// A computer club's signings on a league of small rosters: club kClub holds
// 53 players numbered 1 to 53, and the pool holds only the free agents a
// test puts in.
class ComputerSigningTest : public GameRootTest {
 protected:
  void SetUp() override {
    GameRootTest::SetUp();
    Fresh();
  }
  // Rebuilds every club and empties the pool in memory only; nothing reaches the files until
  // Write.
  void Fresh() {
    teams_ = std::make_unique<TeamFile>();
    for (int c = 0; c < kClubCount; ++c) GenerateRoster((*teams_)[c], 10 + c, kRoster53);
    pool_ = EmptyPool();
  }
  TeamRecord& Club() { return (*teams_)[kClub]; }
  // Puts a free agent of `pos` aged `age` at pool entry `index`.
  PlayerRecord& AddFreeAgent(int index, int pos, int age) {
    // Overwrites whatever the entry held and returns it, so a caller can change it further before
    // Write.
    PlayerRecord& p = (*pool_)[static_cast<size_t>(index)];
    p = MakePlayer(pos, 60, 0, "FREE AGENT " + std::to_string(index));
    p.age = static_cast<uint8_t>(age);
    p.status = 77;  // his pool rating
    return p;
  }
  // Sign reads the files, not teams_ or pool_, so any change in memory needs this call first.
  void Write() { WriteWorkingLeague(*teams_, *pool_); }
  fs::path Tms() { return Data() / "TMP_LGE.TMS"; }
  fs::path Fap() { return Data() / "TMP_LGE.FAP"; }

  // A fresh screen each call: whatever a signing does must come from the files alone.
  FreeAgentSigning Sign(std::string* error = nullptr) {
    ContractNegotiationScreen calendar_copy;
    return calendar_copy.SignRandomFreeAgent(kClub, error);
  }

  std::unique_ptr<TeamFile> teams_;
  std::unique_ptr<PlayerPoolFile> pool_;
};

TEST_F(ComputerSigningTest, ASignedFreeAgentGetsAContractByAgeAndAFreeNumber) {
  struct Case {
    int age;
    int years;
  };
  // Age decides the length: 27 gets 3 years and 36 gets 4.
  for (Case c : {Case{27, 3}, Case{36, 4}}) {
    Fresh();
    const PlayerRecord agent = AddFreeAgent(100, 62, c.age);  // a DT
    Write();
    ASSERT_EQ(Sign(), FreeAgentSigning::kSigned);
    // The first empty slot after the 53 generated players.
    const PlayerRecord p = (*ReadWorkingTeams())[kClub].players[53];
    EXPECT_EQ(p.name.Str(), agent.name.Str());
    EXPECT_EQ(p.contract_years, c.years) << "age " << c.age;
    EXPECT_EQ(p.contract_counted, 0);
    EXPECT_EQ(p.status, 0u);
    // Salary of a new contract, from ComputePlayerSalary with group 6 and the agent's pool record.
    EXPECT_EQ(p.salary, ComputePlayerSalary(6, agent));
    // A DT draws from 89-98; the search then starts at the drawn decade.
    EXPECT_GE(p.num, 80);
    EXPECT_LE(p.num, 98);
    // Club() is still the roster in memory before the signing, so no player already on it wears
    // the new number.
    for (int s = 0; s < 53; ++s) EXPECT_NE(Club().players[s].num, p.num);
    // The taken pool entry is marked with kFreePoolSlot and keeps no one.
    EXPECT_EQ((*ReadWorkingPool())[100].num, kFreePoolSlot);
  }
}

TEST_F(ComputerSigningTest, ADrawnNumberStartsTheSearchAtItsDecade) {
  // A quarterback draws from 1-15. Find the seed that gives him 7 once the
  // pool draw has hit his entry, the only one available.
  AddFreeAgent(40, 0, 25);
  // Replays the draws the signing makes with the same seed. Pool draws repeat until they hit entry
  // 40, the only one holding a player, and then the number is drawn from 1 to 15. The loop stops
  // at the first seed whose number draw is 7.
  uint32_t seed = 1;
  for (;; ++seed) {
    Rand15 r(seed);
    while (r.Below(kPoolPlayers) != 40) {
    }
    if (1 + r.Below(15) == 7) break;
  }
  // 1 to 3 are worn, 7 is free: he still gets the first free number from 1.
  for (int s = 0; s < 53; ++s) Club().players[s].num = static_cast<uint8_t>(s < 3 ? s + 1 : s + 20);
  Write();
  GameRand().Seed(seed);
  ASSERT_EQ(Sign(), FreeAgentSigning::kSigned);
  EXPECT_EQ((*ReadWorkingTeams())[kClub].players[53].num, 4);
}

// Retirements leave holes a random draw would seldom fill: a club below a
// group's minimum signs that group's free agents first, the group it lacks
// most first, then draws from everyone again.
TEST_F(ComputerSigningTest, AClubBelowAGroupsMinimumSignsThatGroupFirst) {
  // Four seeds show that the order of signings does not hang on the draw.
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Fresh();
    // No punter (one is the minimum) and three corners of four.
    GenerateRoster(Club(), 3, WithExtra(WithExtra(kRoster53, PositionGroup::kP, -1), PositionGroup::kCB, -1));
    // Forty receivers make a plain random draw very likely to pick one. A punter and a corner
    // coming first shows that the group minimums decide the order.
    for (int i = 100; i < 140; ++i) AddFreeAgent(i, 40, 25);  // receivers
    AddFreeAgent(7, 120, 25);                                 // a corner
    AddFreeAgent(245, 140, 25);                               // a punter
    Write();
    GameRand().Seed(seed);
    std::vector<int> signed_groups;
    for (int k = 0; k < 3; ++k) {
      ASSERT_EQ(Sign(), FreeAgentSigning::kSigned);
      // With 51 players, the three signings fill slots 51, 52 and 53 in turn.
      signed_groups.push_back((*ReadWorkingTeams())[kClub].players[51 + k].Group());
    }
    EXPECT_EQ(signed_groups[0], int(PositionGroup::kP));
    EXPECT_EQ(signed_groups[1], int(PositionGroup::kCB));
    EXPECT_EQ(signed_groups[2], int(PositionGroup::kWR)) << "the receivers are all that is left";
  }
  // A group the pool cannot fill leaves the draw to everyone.
  Fresh();
  // The roster has 52 players, and the pool holds no punter, so the one receiver is signed into
  // slot 52.
  GenerateRoster(Club(), 3, WithExtra(kRoster53, PositionGroup::kP, -1));
  AddFreeAgent(100, 40, 25);
  Write();
  ASSERT_EQ(Sign(), FreeAgentSigning::kSigned);
  EXPECT_EQ((*ReadWorkingTeams())[kClub].players[52].Group(), int(PositionGroup::kWR));
}

// Slot 10 is emptied while slot 52 is still held; the signing must fill slot 10, not slot 53.
TEST_F(ComputerSigningTest, TheFirstEmptySlotTakesHimEvenBehindAGap) {
  AddFreeAgent(7, 40, 24);
  Club().players[10].pos = kEmptySlot;
  const std::string last = Club().players[52].name.Str();
  Write();
  ASSERT_EQ(Sign(), FreeAgentSigning::kSigned);
  auto teams = ReadWorkingTeams();
  EXPECT_EQ((*teams)[kClub].players[10].name.Str(), "FREE AGENT 7");
  EXPECT_EQ((*teams)[kClub].players[52].name.Str(), last) << "the player behind the gap stays";
  EXPECT_TRUE((*teams)[kClub].players[53].IsEmpty());
}

TEST_F(ComputerSigningTest, WhenNobodyCanSign) {
  struct Case {
    const char* name;
    bool full_roster;
    bool free_agent;
    int pos;
    FreeAgentSigning outcome;
    bool files_change;
  };
  // kNotAPlayer uses up the pool entry, so only the pool file changes. The other two outcomes
  // write nothing.
  const Case cases[] = {
      {"empty pool", false, false, 0, FreeAgentSigning::kNoFreeAgent, false},
      {"full roster", true, true, 0, FreeAgentSigning::kRosterFull, false},
      // An entry without a position is used up, and nobody joins the club.
      {"entry without a position", false, true, kEmptySlot, FreeAgentSigning::kNotAPlayer, true},
  };
  for (const Case& c : cases) {
    Fresh();
    // Twenty-seven extra linemen on the 53 make the roster the screen counts as full.
    if (c.full_roster) GenerateRoster(Club(), 3, WithExtra(kRoster53, PositionGroup::kOL, 27));
    if (c.free_agent) AddFreeAgent(5, c.pos, 30);
    Write();
    const auto tms = ReadFileBytes(Tms());
    const auto fap = ReadFileBytes(Fap());
    EXPECT_EQ(Sign(), c.outcome) << c.name;
    // Compares "the pool file changed" against files_change, so a write is an error in the first
    // two cases and required in the third.
    EXPECT_EQ(ReadFileBytes(Fap()) != fap, c.files_change) << c.name;
    EXPECT_EQ(ReadFileBytes(Tms()), tms) << c.name << ": the club is as it was";
  }
}

// Only the pool's write fails, yet the team file must stay as it was too.
TEST_F(ComputerSigningTest, AFailedWriteChangesNeitherFile) {
  AddFreeAgent(5, 40, 30);
  Write();
  const auto tms = ReadFileBytes(Tms());
  const auto fap = ReadFileBytes(Fap());
  FailWritesOf("FAP");
  std::string error;
  EXPECT_EQ(Sign(&error), FreeAgentSigning::kFailed);
  EXPECT_NE(error.find("FAP"), std::string::npos) << error;
  EXPECT_EQ(ReadFileBytes(Tms()), tms);
  EXPECT_EQ(ReadFileBytes(Fap()), fap);
}

// Players 4 (age 30) and 20 (age 22) have run out, and slot 60 is empty. The expected lengths are
// 3 and 2 years by age.
TEST_F(ComputerSigningTest, ExpiredContractsAreRenewed) {
  Club().players[4].contract_years = 0;
  Club().players[4].age = 30;
  Club().players[20].contract_years = 0;
  Club().players[20].age = 22;
  Club().players[60].contract_years = 0;  // an empty slot stays as it is
  Write();
  ContractNegotiationScreen calendar_copy;
  std::string error;
  ASSERT_TRUE(calendar_copy.RenewExpiredContracts(kClub, &error)) << error;
  auto teams = ReadWorkingTeams();
  const TeamRecord& club = (*teams)[kClub];
  EXPECT_EQ(club.players[4].contract_years, 3);
  // Expected from the player's record as it was before renewal, still held in Club().
  EXPECT_EQ(club.players[4].salary,
            ComputePlayerSalary(Club().players[4].Group(), Club().players[4]));
  EXPECT_EQ(club.players[20].contract_years, 2);
  EXPECT_EQ(club.players[20].contract_counted, 0);
  // Player 5's contract was not expired, so the salary he had before, 500, must be unchanged.
  EXPECT_EQ(club.players[5].salary, 500) << "a running contract stays";
  EXPECT_EQ(club.players[60].contract_years, 0);
  EXPECT_TRUE(club.players[60].IsEmpty());
  // Only kClub is renewed: player 4 of the next club still has his 3 years.
  EXPECT_EQ((*teams)[kClub + 1].players[4].contract_years, 3) << "another club is untouched";
}

// The contract screens' lists and signings over a created league.
class CandidateListTest : public CreatedLeagueTest {
 protected:
  // Loads every list mode, 0 to 4, into one screen, as the candidate tests expect.
  std::unique_ptr<ContractNegotiationScreen> LoadAll() {
    auto screen = std::make_unique<ContractNegotiationScreen>();
    std::string error;
    for (int mode = 0; mode <= 4; ++mode)
      EXPECT_TRUE(screen->LoadCandidates(mode, &error)) << error;
    return screen;
  }
  // Writes the raw month and day into the league header. The cases below pair these values with
  // their calendar dates.
  void SetDate(int month, int day) {
    g_league.block.header.month = static_cast<uint8_t>(month);
    g_league.block.header.day = static_cast<uint8_t>(day);
  }
  // Ends the contract of the user's player in `slot` of the team file.
  void EndContract(int slot) {
    // Works on the working team file, so a screen loaded afterwards sees the player as unsigned.
    TeamRecord team;
    ASSERT_TRUE(ReadTeamRecord(kUserClub, team));
    ASSERT_FALSE(team.players[slot].IsEmpty());
    team.players[slot].contract_years = 0;
    ASSERT_TRUE(StoreWorkingTeamRecord(kUserClub, team));
  }
};

TEST_F(CandidateListTest, FreeAgentsAreListedByGroupAndTakenEntriesNever) {
  auto pool = std::make_unique<PlayerPoolFile>();
  ASSERT_TRUE(ReadFreeAgentPool(*pool));
  // Marks five entries as taken, including the first and the last.
  for (int i : {0, 1, 17, 100, 249}) (*pool)[static_cast<size_t>(i)].num = kFreePoolSlot;
  ASSERT_TRUE(WriteFreeAgentPool(*pool));
  auto screen = LoadAll();
  for (int g = 0; g < kPositionGroups; ++g) {
    std::vector<uint16_t> expected;
    for (int i = 0; i < kPoolPlayers; ++i) {
      const PlayerRecord& p = (*pool)[static_cast<size_t>(i)];
      // Each group's row must list the group's untaken entries in pool order, padded to
      // kFreeAgentTableRoom with kNoCandidate.
      if (p.num != kFreePoolSlot && p.Group() == g) expected.push_back(static_cast<uint16_t>(i));
    }
    expected.resize(kFreeAgentTableRoom, kNoCandidate);
    const auto& row = screen->state.free_agents[static_cast<size_t>(g)];
    EXPECT_EQ(std::vector<uint16_t>(row.begin(), row.end()), expected) << "group " << g;
  }
}

TEST_F(CandidateListTest, UnsignedPlayersMatterFromAugust22ThroughSeptember7) {
  struct Case {
    const char* name;
    int month, day;
    bool unsigned_player;
    bool flag;
  };
  const Case cases[] = {
      {"August 21", 5, 20, true, false},
      {"August 22", 5, 21, true, true},
      {"September 7", 6, 6, true, true},
      {"September 8", 6, 7, true, false},
      {"August 25, all signed", 5, 24, false, false},
  };
  TeamRecord original;
  ASSERT_TRUE(ReadTeamRecord(kUserClub, original));
  // The original record is restored before each case, so only that case's ended contract counts.
  for (const Case& c : cases) {
    ASSERT_TRUE(StoreWorkingTeamRecord(kUserClub, original));
    if (c.unsigned_player) EndContract(12);
    SetDate(c.month, c.day);
    ContractNegotiationScreen screen;
    std::string error;
    ASSERT_TRUE(screen.LoadCandidates(1, &error)) << error;
    EXPECT_EQ(screen.HasUnsignedPlayers(), c.flag) << c.name;
    EXPECT_EQ(screen.state.unsigned_flag_copy, c.flag) << c.name;
    // The unsigned list is filled whatever the date; only the flag depends on the window.
    EXPECT_EQ(screen.state.unsigned_list[0] != kNoCandidate, c.unsigned_player) << c.name;
  }
}

TEST_F(CandidateListTest, CoachesOfAnyOtherPhilosophyShareTheLastPage) {
  CoachPool pool;
  ASSERT_TRUE(ReadLeagueSetRecord("OCO", pool));
  std::set<int> sevens;
  // Ten candidates get philosophy 7. They must all land on page 5, which takes every philosophy of
  // 5 or more.
  for (int i = 20; i < 30; ++i) {
    pool.coaches[i].philosophy = 7;
    sevens.insert(i);
  }
  ASSERT_TRUE(WriteLeagueSetRecord("OCO", pool));
  auto screen = LoadAll();
  const auto& last = screen->state.offense_coach_pages[5];
  std::set<int> listed(last.begin(), last.end());
  for (int i : sevens) EXPECT_TRUE(listed.count(i)) << "candidate " << i;
  for (int page = 0; page < kOffenseCoachPages; ++page) {
    for (uint8_t e : screen->state.offense_coach_pages[static_cast<size_t>(page)]) {
      if (e == kNoCandidate) continue;
      // Every listed candidate sits on the page of his philosophy, capped at 5.
      EXPECT_EQ(std::min<int>(pool.coaches[e].philosophy, 5), page) << "candidate " << int{e};
    }
  }
}

TEST_F(CandidateListTest, CurrentCoachesOrVacantPosts) {
  TeamRecord team;
  ASSERT_TRUE(ReadTeamRecord(kUserClub, team));
  // An unemployed defensive coach must read as a vacant post, while the offensive coach is copied
  // into the state.
  team.defense_coach.employed = 0;
  ASSERT_TRUE(StoreWorkingTeamRecord(kUserClub, team));
  auto screen = LoadAll();
  const NegotiationState& s = screen->state;
  EXPECT_EQ(s.no_offense_coach, 0);
  EXPECT_EQ(s.offense_coach.surname, team.offense_coach.surname);
  EXPECT_EQ(s.offense_coach.salary, team.offense_coach.salary);
  EXPECT_EQ(s.no_defense_coach, 1);
}

TEST_F(CandidateListTest, SigningTheLastUnsignedPlayerClearsBothFlags) {
  EndContract(12);
  SetDate(5, 25);
  auto screen = LoadAll();
  NegotiationState& s = screen->state;
  ASSERT_TRUE(screen->HasUnsignedPlayers());
  // The one unsigned player; slot 1 of the list must be empty.
  const int slot = s.unsigned_list[0];
  ASSERT_EQ(s.unsigned_list[1], kNoCandidate);
  // The player round has agreed his contract.
  s.club.players[slot].contract_years = 4;
  s.club.players[slot].salary = 910;
  s.kind = CandidateKind::kOwnPlayer;
  s.selected_row = 0;
  s.round = 3;
  std::string error;
  // Signing the last unsigned player must clear both flags, reset the round and empty the list.
  ASSERT_TRUE(screen->CompleteSigning(&error)) << error;
  EXPECT_FALSE(screen->HasUnsignedPlayers());
  EXPECT_EQ(s.unsigned_flag_copy, 0);
  EXPECT_EQ(s.round, 0);
  EXPECT_EQ(s.unsigned_list[0], kNoCandidate);
  TeamRecord team;
  ASSERT_TRUE(ReadTeamRecord(kUserClub, team));
  EXPECT_EQ(team.players[slot].contract_years, 4);
  EXPECT_EQ(team.players[slot].salary, 910);
}

// The player round's part of a free agent's signing: he joins the club
// record copy in its first empty slot with a number nobody wears.
void AgreeWithFreeAgent(ContractNegotiationScreen& screen, int group, int row) {
  // Selects the group's row, so CompleteSigning acts on that free agent.
  NegotiationState& s = screen.state;
  s.kind = CandidateKind::kFreeAgent;
  s.free_agent_page = static_cast<uint16_t>(group);
  s.selected_row = row;
  PlayerRecord p =
      (*s.free_agent_pool)[s.free_agents[static_cast<size_t>(group)][static_cast<size_t>(row)]];
  p.contract_years = 2;
  p.salary = 400;
  // The copy first gets 99. Only a result of UniqueJerseyNumber below 100 replaces it.
  p.num = 99;
  int number = screen.UniqueJerseyNumber(p);
  if (number < 100) p.num = static_cast<uint8_t>(number);
  // If the club copy has no empty slot, nobody is added.
  for (PlayerRecord& slot : s.club.players) {
    if (slot.IsEmpty()) {
      slot = p;
      break;
    }
  }
}

TEST_F(CandidateListTest, ASignedFreeAgentLeavesThePoolAndJoinsTheClub) {
  // An own player without a contract, of a group after the WR's, so the
  // unsigned list must follow the ranking the signing does.
  TeamRecord team;
  ASSERT_TRUE(ReadTeamRecord(kUserClub, team));
  int corner = 0;
  while (team.players[corner].Group() != static_cast<int>(PositionGroup::kCB)) ++corner;
  EndContract(corner);
  auto screen = LoadAll();
  NegotiationState& s = screen->state;
  const std::string unsigned_name = s.club.players[s.unsigned_list[0]].name.Str();
  const int group = 4;  // WR
  const auto row_before = s.free_agents[group];
  // At least three entries are needed, so removing row 1 shows row 2 moving up into its place.
  ASSERT_NE(row_before[2], kNoCandidate);
  const std::string name = (*s.free_agent_pool)[row_before[1]].name.Str();
  const int size = s.roster_size;
  AgreeWithFreeAgent(*screen, group, 1);
  std::string error;
  ASSERT_TRUE(screen->CompleteSigning(&error)) << error;

  // The pool file must mark the signed entry as taken.
  EXPECT_EQ((*ReadWorkingPool())[row_before[1]].num, kFreePoolSlot);
  EXPECT_EQ(s.free_agents[group][0], row_before[0]);
  EXPECT_EQ(s.free_agents[group][1], row_before[2]) << "the later entries move up";
  EXPECT_EQ(s.roster_size, size + 1);
  ASSERT_TRUE(ReadTeamRecord(kUserClub, team));
  std::set<int> numbers;
  bool joined = false;
  for (const PlayerRecord& p : team.players) {
    if (p.IsEmpty()) continue;
    // No number may appear twice among the club's saved players.
    EXPECT_TRUE(numbers.insert(p.num).second) << "number " << int{p.num} << " twice";
    joined = joined || p.name.Str() == name;
  }
  EXPECT_TRUE(joined);
  // The unsigned list is rebuilt after the signing reorders the club, and must still point at the
  // same player.
  EXPECT_EQ(s.club.players[s.unsigned_list[0]].name.Str(), unsigned_name)
      << "the unsigned list names the same player after the ranking";
}

TEST_F(CandidateListTest, AFailedSaveKeepsFilesAndLists) {
  auto screen = LoadAll();
  NegotiationState& s = screen->state;
  const auto tms = ReadFileBytes(Data() / "TMP_LGE.TMS");
  const auto fap = ReadFileBytes(Data() / "TMP_LGE.FAP");
  const auto row_before = s.free_agents[5];
  const int size = s.roster_size;
  AgreeWithFreeAgent(*screen, 5, 0);
  // Only the pool write fails. After that, both files, the group's row, the pool entry and the
  // roster size must all be as they were.
  FailWritesOf("FAP");
  std::string error;
  EXPECT_FALSE(screen->CompleteSigning(&error));
  EXPECT_NE(error.find("FAP"), std::string::npos) << error;
  EXPECT_EQ(ReadFileBytes(Data() / "TMP_LGE.TMS"), tms);
  EXPECT_EQ(ReadFileBytes(Data() / "TMP_LGE.FAP"), fap);
  EXPECT_EQ(s.free_agents[5], row_before);
  EXPECT_NE((*s.free_agent_pool)[row_before[0]].num, kFreePoolSlot);
  EXPECT_EQ(s.roster_size, size);
}

TEST_F(CandidateListTest, ASignedCoachLeavesHisListAndTheRowsStillNameTheirMen) {
  for (CandidateKind kind : {CandidateKind::kOffenseCoach, CandidateKind::kDefenseCoach}) {
    const bool offense = kind == CandidateKind::kOffenseCoach;
    auto screen = LoadAll();
    NegotiationState& s = screen->state;
    CoachPool& pool = offense ? *s.offense_coach_pool : *s.defense_coach_pool;
    // Each list holds indices into the pool, so after a signing removes a coach, the later indices
    // must still name the same men.
    auto pages = [&](int p) -> const std::array<uint8_t, kCoachPageRoom>& {
      return offense ? s.offense_coach_pages[static_cast<size_t>(p)]
                     : s.defense_coach_pages[static_cast<size_t>(p)];
    };
    const int page_count = offense ? kOffenseCoachPages : kDefenseCoachPages;
    // A coach's whole record as a byte string, used as his identity across the signing.
    auto who = [](const CoachRecord& c) {
      return std::string(reinterpret_cast<const char*>(&c), sizeof c);
    };
    // Every candidate listed before, page by page.
    std::vector<std::vector<std::string>> before(static_cast<size_t>(page_count));
    for (int p = 0; p < page_count; ++p) {
      for (uint8_t e : pages(p)) {
        if (e != kNoCandidate) before[static_cast<size_t>(p)].push_back(who(pool.coaches[e]));
      }
    }
    const int count = pool.count;
    const int page = offense ? 1 : 2;
    ASSERT_GE(before[static_cast<size_t>(page)].size(), 2u);
    s.kind = kind;
    (offense ? s.offense_coach_page : s.defense_coach_page) = static_cast<uint8_t>(page);
    s.selected_row = 0;
    std::string error;
    ASSERT_TRUE(screen->CompleteSigning(&error)) << error;

    // The signed coach leaves the pool, so its count drops by one.
    EXPECT_EQ(pool.count, count - 1);
    // The signed coach was the first candidate listed on his page.
    before[static_cast<size_t>(page)].erase(before[static_cast<size_t>(page)].begin());
    for (int p = 0; p < page_count; ++p) {
      std::vector<std::string> after;
      for (uint8_t e : pages(p)) {
        if (e == kNoCandidate) continue;
        // Every index left in a list must point inside the pool, which is now one coach shorter.
        EXPECT_LT(e, pool.count);
        after.push_back(who(pool.coaches[e]));
      }
      EXPECT_EQ(after, before[static_cast<size_t>(p)])
          << (offense ? "offence" : "defence") << " page " << p;
    }
  }
}

// A signing day's clubs signed together come out as if signed one after
// another: the same draws, rosters and pool.
TEST_F(CandidateListTest, ADaysSigningsTogetherEqualSigningsClubByClub) {
  const fs::path tms = ResolveGamePath(g_league.block.Path(LeaguePath::kTms));
  const fs::path fap = ResolveGamePath(g_league.block.Path(LeaguePath::kFap));
  // Local name for ReadFileBytes, used for both files below.
  const auto bytes = ReadFileBytes;
  const std::vector<uint8_t> tms_before = bytes(tms), fap_before = bytes(fap);
  ContractNegotiationScreen calendar_copy;
  // The same seed for both runs, so the draws match and the files can be compared byte for byte.
  GameRand().Seed(99);
  for (int club = 0; club < kClubCount; ++club) {
    if (club != kUserClub) { ASSERT_EQ(calendar_copy.SignRandomFreeAgent(club), FreeAgentSigning::kSigned); }
  }
  const std::vector<uint8_t> tms_one_by_one = bytes(tms), fap_one_by_one = bytes(fap);

  WriteFileBytes(tms, tms_before);
  WriteFileBytes(fap, fap_before);
  GameRand().Seed(99);
  std::string error;
  // All clubs signed in one call must give the same bytes as the signings made club by club.
  ASSERT_TRUE(calendar_copy.SignRandomFreeAgents([](int club) { return club != kUserClub; }, &error))
      << error;
  EXPECT_EQ(bytes(tms), tms_one_by_one);
  EXPECT_EQ(bytes(fap), fap_one_by_one);
  // Shows the signings changed the team file, so the equality above is not between two untouched
  // files.
  EXPECT_NE(tms_one_by_one, tms_before);

  // A pool that cannot be replaced leaves both files as they were.
  WriteFileBytes(tms, tms_before);
  WriteFileBytes(fap, fap_before);
  // The pool write fails during a whole day's signings, and both files must stay as they were
  // before that day.
  FailWritesOf(".FAP");
  EXPECT_FALSE(calendar_copy.SignRandomFreeAgents([](int club) { return club != kUserClub; }, &error));
  SetAtomicWriteHook(nullptr);
  EXPECT_EQ(bytes(tms), tms_before);
  EXPECT_EQ(bytes(fap), fap_before);
}

TEST_F(CandidateListTest, SevenSigningDaysGiveEveryComputerClubSevenPlayers) {
  auto before = std::make_unique<TeamFile>();
  ASSERT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kTms), *before));
  ContractNegotiationScreen calendar_copy;
  GameRand().Seed(99);
  // Seven days of one signing each for every computer club, all from one seed.
  for (int day = 0; day < 7; ++day) {
    for (int club = 0; club < kClubCount; ++club) {
      if (club == kUserClub) continue;
      std::string error;
      ASSERT_EQ(calendar_copy.SignRandomFreeAgent(club, &error), FreeAgentSigning::kSigned)
          << "day " << day << " club " << club << ": " << error;
    }
  }
  auto after = ReadWorkingTeams();
  for (int club = 0; club < kClubCount; ++club) {
    const TeamRecord& team = (*after)[static_cast<size_t>(club)];
    // Each computer club must gain exactly seven players, and the user's club none.
    EXPECT_EQ(PlayerCount(team),
              PlayerCount((*before)[static_cast<size_t>(club)]) + (club == kUserClub ? 0 : 7))
        << "club " << club;
    std::set<int> numbers;
    for (const PlayerRecord& p : team.players) {
      if (p.IsEmpty()) continue;
      // Within each club, no number may be worn twice after the seven signings.
      EXPECT_TRUE(numbers.insert(p.num).second) << "club " << club << " number " << int{p.num};
    }
  }
}

}  // namespace
}  // namespace hm
