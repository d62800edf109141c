// The contract office and the negotiation room through the real program on
// the headless host: a saved league is loaded from the start menu, the
// user walks to the contract office, sits at the negotiation desk, opens
// the free agents, the quarterbacks, a quarterback's card, and offers him
// three years at a salary above what he asks: he asks a bonus as well, the
// user accepts, and the signed sheet comes back. The files hold the
// signing: the club's record, the pool entry taken, the bonus in the cash
// and the month's ledger. Then talks with another quarterback that the user
// ends, and the gate of the other rooms on August 27 and 28 while a player
// of the club is without a contract; and a new offensive coach signed over
// a damaged playbook file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/atomic_file.h"
#include "framework/game_path.h"
#include "frontoffice/contract_office_screen.h"
#include "frontoffice/screen_family.h"
#include "host/headless/headless_host.h"
#include "league/club_identities.h"
#include "league/front_office_data.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/staff_records.h"
#include "playbook/playbook_files.h"
#include "playbook/team_playbook.h"
#include "office/room_blocks.h"
#include "roster/contract_negotiation_panel.h"
#include "roster/roster_registry.h"
#include "season/contract_negotiation_screen.h"
#include "season/season_registry.h"
#include "tests/e2e/damaged_playbook.h"
#include "tests/e2e/flow_test.h"
#include "tests/e2e/saved_league.h"
#include "tests/e2e/strip_corner.h"

namespace hm {
namespace {

constexpr const char* kSigningLeague = "SIGNING";
constexpr int kSigningClub = 8;
constexpr int kAugust = 5;

ContractNegotiationScreen* Room() { return ScreenOf<ContractNegotiationScreen>(); }

class ContractFlow : public test::SavedLeagueFlow {
 protected:
  ContractFlow() : SavedLeagueFlow("contracts", kSigningLeague, kSigningClub, 57) {}

  // The league's first two quarterbacks of the pool are clever and ask
  // 800,000 (upper limit 896,000) and 600,000.
  void SetUp() override {
    SavedLeagueFlow::SetUp();
    std::string error;
    const auto path = ResolveGamePath(std::string("game/data/") + kSigningLeague + ".FAP");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes, &error)) << error;
    ASSERT_EQ(bytes.size(), sizeof(PlayerPoolFile));
    auto pool = std::make_unique<PlayerPoolFile>();
    std::memcpy(pool->data(), bytes.data(), bytes.size());
    int quarterbacks = 0;
    for (PlayerRecord& p : *pool) {
      if (p.num == kFreePoolSlot || p.Group() != 0) continue;
      p.RatingByte(Rating::kIq) = 80;
      p.salary = uint16_t(quarterbacks == 0 ? 800 : 600);
      p.contract_years = 2;
      if (++quarterbacks == 2) break;
    }
    ASSERT_EQ(quarterbacks, 2);
    std::memcpy(bytes.data(), pool->data(), bytes.size());
    ASSERT_TRUE(WriteFileAtomic(path, bytes, &error)) << error;
  }

  void LoadFromTheStartMenu() {
    LoadTheLeague();
    Check([] { ASSERT_EQ(CurrentId(), screen_id::kGMOffice); });
  }

  void ClickRoom(int room) { Click(138 + 78 * (room - 1), 442); }
  void ClickUpperCaption(int k) { Click(450, 77 + 16 * k + 5); }
  void ClickUpperRow(int r, int button = 1) { Click(560, 77 + 16 * r + 5, button); }
  // A slide takes 13 frames; out and in again 26, with the round between.
  void WaitForTheSheet() { Wait(16); }
  void WaitForTheAnswer() { Wait(34); }

  NegotiationState& Block() { return Room()->state; }

  // The clock set to a day of August and stopped, so no day's work runs.
  void SetAugustDay(int day) {
    Check([day] {
      auto* room = ScreenOf<OfficeRoomScreen>();
      ASSERT_NE(room, nullptr);
      room->Clock().month = kAugust;
      room->Clock().day = uint8_t(day - 1);
      room->SetSpeed(kClockStopped);
      room->StoreClock();
    });
  }
};

PlayerRecord PoolEntry(int index) {
  auto pool = std::make_unique<PlayerPoolFile>();
  EXPECT_TRUE(ReadFreeAgentPool(*pool));
  return (*pool)[size_t(index)];
}

TEST_F(ContractFlow, AFreeAgentSignsAfterACounterOfferAndAnotherTalkEnds) {
  LoadFromTheStartMenu();
  ClickRoom(3);
  Wait(4);
  Capture("01-contract-office");
  Check([this] { EXPECT_EQ(test::StripCornerFault(host_.LastFrame(), true), ""); });
  Check([] { ASSERT_EQ(CurrentId(), screen_id::kContractOffice); });
  Click(416, 291);  // the negotiation desk
  Wait(6);
  Capture("02-negotiation-room");
  Check([] { ASSERT_NE(Room(), nullptr); });
  // The negotiation room has no game menu: nothing of its button shows.
  Check([this] { EXPECT_EQ(test::StripCornerFault(host_.LastFrame(), false), ""); });
  ClickUpperCaption(1);  // FREE AGENTS
  Wait(2);
  Capture("03-free-agents");
  ClickUpperRow(0);  // QUARTER BACK
  Wait(2);
  Capture("04-quarterbacks");
  ClickUpperRow(0, 3);  // his card
  Wait(2);
  Capture("05-card");

  auto pool_index = std::make_shared<int>(-1);
  auto cash = std::make_shared<int64_t>(0);
  Check([this, pool_index, cash] {
    NegotiationState& b = Block();
    EXPECT_EQ(b.free_agent_page, 0);
    *pool_index = b.free_agents[0][0];
    ASSERT_LT(*pool_index, kPoolPlayers);
    EXPECT_GT((*b.free_agent_pool)[size_t(*pool_index)].RatingByte(Rating::kIq), 70);
    FrontOfficeData money;
    ASSERT_TRUE(money.LoadBudget());
    *cash = money.budget.cash.Get();
  });
  ClickUpperRow(0);  // talks
  WaitForTheSheet();
  Capture("06-sheet");
  Digits("7");  // no player signs for seven years
  Check([this] { EXPECT_EQ(Block().offered_years, 0); });
  Digits("3");
  Key(host::scan::kBackspace);  // nothing to take back yet
  Check([this] {
    EXPECT_EQ(Block().offered_years, 3);
    EXPECT_EQ(Block().offer, 0u);
  });
  Digits("900000");
  Wait(2);
  Capture("07-offer-typed");
  Check([this] {
    EXPECT_EQ(Block().offered_years, 3);
    EXPECT_EQ(Block().offer, 900000u);
  });
  Key(host::scan::kReturn);
  WaitForTheAnswer();
  Capture("08-counter-offer");
  Check([this] {
    NegotiationState& b = Block();
    EXPECT_EQ(b.result, NegotiationResult::kCounterOffer);
    EXPECT_EQ(b.offer, 900000u);
    EXPECT_EQ(b.bonus, 90000u) << "a tenth of the offer";
    EXPECT_EQ(b.offered_years, 3);
  });
  Click(261, 32);  // ACCEPT
  WaitForTheAnswer();
  Capture("09-signed");
  Check([pool_index, cash] {
    EXPECT_EQ(PoolEntry(*pool_index).num, kFreePoolSlot);
    const std::string name = PoolEntry(*pool_index).name.Str();
    TeamRecord team;
    ASSERT_TRUE(ReadTeamRecord(kSigningClub, team));
    std::set<int> numbers;
    int found = 0;
    for (const PlayerRecord& p : team.players) {
      if (p.IsEmpty()) continue;
      EXPECT_TRUE(numbers.insert(p.num).second) << "number " << int{p.num} << " twice";
      if (p.name.Str() != name) continue;
      ++found;
      EXPECT_EQ(p.salary, 900);
      EXPECT_EQ(p.bonus, 90);
      EXPECT_EQ(p.contract_years, 3);
      EXPECT_EQ(p.contract_counted, 1);
    }
    EXPECT_EQ(found, 1);
    FrontOfficeData money;
    ASSERT_TRUE(money.LoadBudget());
    EXPECT_EQ(money.budget.cash.Get(), *cash - 90000);
    ASSERT_TRUE(money.LoadSigningBonuses());
    ASSERT_GE(money.this_month_signing_bonuses.count(), 1);
    EXPECT_EQ(money.this_month_signing_bonuses[money.this_month_signing_bonuses.count() - 1], 90000);
    ASSERT_TRUE(money.LoadMonthLedgers());
    const auto entries = money.this_month_entries.entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const LedgerEntry& e) {
      return e.code == uint8_t(LedgerCode::kSigningBonus);
    }));
  });

  // The signed sheet goes with a click aside; the next quarterback is
  // offered too little, counters, and the user ends the talks.
  Click(300, 100);
  WaitForTheSheet();
  ClickUpperCaption(1);
  Wait(2);
  ClickUpperRow(0);
  Wait(2);
  Check([this] { EXPECT_EQ(Block().free_agent_page, 0); });
  ClickUpperRow(0);
  WaitForTheSheet();
  Digits("2");
  Digits("400000");
  Key(host::scan::kReturn);
  WaitForTheAnswer();
  Capture("10-second-counter-offer");
  Check([this] { EXPECT_EQ(Block().result, NegotiationResult::kCounterOffer); });
  Click(261, 53);  // END TALKS
  Wait(6);
  Capture("11-talks-ended");
  Check([this] {
    EXPECT_EQ(Block().result, NegotiationResult::kTalksOver);
    EXPECT_EQ(Block().round, 0);
  });
  Click(300, 100);
  WaitForTheSheet();
  // The club has its offensive coach: a candidate's row brings the notice,
  // which goes with a click aside.
  Click(565, 216);  // back to the positions, then the captions
  Wait(2);
  Click(565, 216);
  Wait(2);
  ClickUpperCaption(2);  // OFFENSIVE COACHES
  Wait(2);
  ClickUpperRow(0);  // the first philosophy
  Wait(2);
  ClickUpperRow(0);
  Wait(2);
  Capture("12-coach-already-hired");
  Check([this] {
    EXPECT_EQ(Block().no_offense_coach, 0);
    auto* page = PageOf<ContractNegotiationPanel>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->UpperCategory(), 6);
    EXPECT_EQ(page->Notice(), 15);
    EXPECT_FALSE(page->Negotiating());
  });
  Click(300, 100);
  Wait(2);
  ClickRoom(3);  // back to the contract office
  Wait(4);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kContractOffice); });
  Run();
}

TEST_F(ContractFlow, UnsignedPlayersCloseTheRoomsFromAugust28) {
  LoadFromTheStartMenu();
  // A player of the club without a contract.
  Check([] {
    TeamRecord team;
    ASSERT_TRUE(ReadTeamRecord(kSigningClub, team));
    int slot = 0;
    while (team.players[slot].IsEmpty()) ++slot;
    team.players[slot].contract_years = 0;
    ASSERT_TRUE(StoreWorkingTeamRecord(kSigningClub, team));
  });
  SetAugustDay(27);
  ClickRoom(3);
  Wait(4);
  Capture("20-office-august-27");
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kContractOffice);
    auto* office = ScreenOf<ContractOfficeScreen>();
    EXPECT_EQ(office->Block().rooms_refused, 0);
    office->SetSpeed(kClockStopped);
  });
  ClickRoom(4);
  Wait(4);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kScoutingOffice); });
  SetAugustDay(28);
  ClickRoom(3);
  Wait(4);
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kContractOffice);
    auto* office = ScreenOf<ContractOfficeScreen>();
    EXPECT_EQ(office->Block().rooms_refused, 1);
    EXPECT_EQ(office->Speed(), kClockStopped) << "the clock waits for the signings";
  });
  ClickRoom(4);
  Wait(4);
  Capture("21-office-august-28-refused");
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kContractOffice);
    EXPECT_EQ(ScreenOf<ContractOfficeScreen>()->Block().rooms_refused, 2);
  });
  ClickRoom(3);  // its own button does nothing
  Wait(4);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kContractOffice); });
  Click(416, 291);  // the desk still leads on
  Wait(6);
  ClickRoom(1);
  Wait(4);
  Capture("22-negotiation-room-refused");
  Check([] {
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->state.unsigned_flag_copy, 1);
  });
  // He signs: the rooms open, here and in the office.
  Click(300, 100);
  ClickUpperCaption(0);  // PLAYER CONTRACTS
  Wait(2);
  Capture("23-player-contracts");
  ClickUpperRow(0);
  WaitForTheSheet();
  Digits("2");
  Digits("60000000");
  Key(host::scan::kTab);
  Digits("10000");
  Wait(2);
  Capture("24-renewal-typed");
  Key(host::scan::kReturn);
  WaitForTheAnswer();
  Capture("25-renewal-signed");
  Check([] {
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->state.unsigned_flag_copy, 0);
    EXPECT_EQ(Room()->state.unsigned_list[0], kNoCandidate);
  });
  Click(300, 100);
  WaitForTheSheet();
  ClickRoom(3);
  Wait(4);
  Check([] {
    ASSERT_EQ(CurrentId(), screen_id::kContractOffice);
    EXPECT_EQ(ScreenOf<ContractOfficeScreen>()->Block().rooms_refused, 0);
  });
  ClickRoom(4);
  Wait(4);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kScoutingOffice); });
  Run();
}

// A new offensive coach's signing rewrites the club's playbook for his
// plan. A playbook file damaged while the league runs (cut short, as a crash
// of another program might leave it) is met there: the user is told once,
// over the negotiation room, which file it was and where it was kept, and
// the fresh playbook follows the new coach.
TEST_F(ContractFlow, ADamagedPlaybookMetAtACoachsSigningIsToldOnceOverTheRoom) {
  LoadFromTheStartMenu();
  static std::vector<uint8_t> cut;
  Check([] {
    // The club has no offensive coach, and the candidates ask 500,000.
    TeamRecord team;
    std::string why;
    ASSERT_TRUE(ReadTeamRecord(kSigningClub, team, &why)) << why;
    team.offense_coach.employed = 0;
    ASSERT_TRUE(StoreWorkingTeamRecord(kSigningClub, team, &why)) << why;
    auto pool = std::make_unique<CoachPool>();
    ASSERT_TRUE(ReadLeagueSetRecord("OCO", *pool, &why)) << why;
    for (CoachRecord& c : pool->coaches) c.salary = 500000;
    ASSERT_TRUE(WriteLeagueSetRecord("OCO", *pool, &why)) << why;
    test::CutThePlaybookShort(cut);
  });
  ClickRoom(3);
  Wait(4);
  Click(416, 291);  // the negotiation desk
  Wait(6);
  ClickUpperCaption(2);  // OFFENSIVE COACHES
  Wait(2);
  ClickUpperRow(0);  // the first philosophy
  Wait(2);
  ClickUpperRow(0);  // talks with its first candidate
  WaitForTheSheet();
  Check([this] {
    EXPECT_EQ(Block().no_offense_coach, 1);
    EXPECT_TRUE(host_.Messages().empty()) << "nothing has read the playbook yet";
  });
  Digits("3");
  Digits("900000");
  Key(host::scan::kReturn);
  WaitForTheAnswer();
  Capture("13-coach-signed-playbook-made-anew");
  Check([this] {
    test::ExpectToldOfTheCutPlaybook(host_.Messages(), Data(""), kSigningLeague, cut);
    // He signed; the fresh playbook is sound and follows his plan.
    TeamRecord team;
    ASSERT_TRUE(ReadTeamRecord(kSigningClub, team));
    EXPECT_EQ(team.offense_coach.salary, 900000);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(ResolveGamePath(g_league.block.Path(LeaguePath::kPbk)), bytes));
    ASSERT_EQ(bytes.size(), sizeof(TeamPlaybook));
    auto book = std::make_unique<TeamPlaybook>();
    std::memcpy(static_cast<void*>(book.get()), bytes.data(), bytes.size());
    EXPECT_EQ(CheckTeamPlaybook(*book), "");
    EXPECT_EQ(book->offensePlanIndex, team.offense_coach.philosophy);
  });
  Click(300, 100);
  WaitForTheSheet();
  ClickRoom(3);  // back to the contract office
  Wait(4);
  Check([this] {
    EXPECT_EQ(CurrentId(), screen_id::kContractOffice);
    EXPECT_EQ(host_.Messages().size(), 1u) << "the user is told once";
  });
  Run();
}

}  // namespace
}  // namespace hm
