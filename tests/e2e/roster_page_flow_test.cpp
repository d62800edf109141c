// The roster page through the real application: a saved league is loaded,
// the office turned to its computer, and the bar's roster button opens the
// page. A player is chosen and shown on both cards, the next one (with the
// stock face) too, and a player released to the free agents; the rows
// scroll without choosing anyone; a cut day holds a roster of 66 back with
// its reminder until a release brings it to 65; a release from 40 players
// carries the owner's warning and fires the general manager. Each page is
// saved as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/text_writer.h"
#include "league/budget_records.h"
#include "league/finance_postings.h"
#include "league/front_office_data.h"
#include "league/player_ratings.h"
#include "league/record_file.h"
#include "roster/roster_panel.h"
#include "tests/e2e/card_paper.h"
#include "tests/e2e/saved_league.h"

namespace hm {
namespace {

namespace rp = roster_page;

constexpr int kRosterClub = 7;

std::vector<TextRecord> g_roster_page_texts;

bool Wrote(const std::string& text) {
  return std::any_of(g_roster_page_texts.begin(), g_roster_page_texts.end(), [&](const TextRecord& t) { return t.text == text; });
}

TeamRecord UserTeam() {
  TeamRecord team{};
  std::string why;
  EXPECT_TRUE(ReadTeamRecord(kRosterClub, team, &why)) << why;
  return team;
}

// The user's club with exactly `players` players: empty slots take copies
// of the first player (each with a jersey of his own), players past the
// number are cut.
void SetPlayerCount(int players) {
  TeamRecord team = UserTeam();
  int count = PlayerCount(team);
  int first = -1;
  for (int s = 0; s < kRosterSlots && first < 0; ++s) first = team.players[s].IsEmpty() ? -1 : s;
  ASSERT_GE(first, 0);
  for (int s = kRosterSlots - 1; s >= 0 && count > players; --s) {
    if (team.players[s].IsEmpty()) continue;
    team.players[s].pos = kEmptySlot;
    --count;
  }
  for (int s = 0; s < kRosterSlots && count < players; ++s) {
    if (!team.players[s].IsEmpty()) continue;
    team.players[s] = team.players[first];
    team.players[s].num = uint8_t(s);
    ++count;
  }
  std::string why;
  ASSERT_TRUE(WriteTeamRecord(kRosterClub, team, &why)) << why;
  ASSERT_EQ(PlayerCount(UserTeam()), players);
}

int32_t Payroll() {
  FrontOfficeData money;
  std::string why;
  EXPECT_TRUE(money.LoadBudget(&why)) << why;
  return money.budget.payroll.Get();
}

class RosterPageFlow : public test::SavedLeagueFlow {
 protected:
  RosterPageFlow() : SavedLeagueFlow("roster_page", "ROSTER", kRosterClub, 41) {}
  void SetUp() override {
    SavedLeagueFlow::SetUp();
    g_roster_page_texts.clear();
    TextWriter::SetRecord(&g_roster_page_texts);
  }
  void TearDown() override {
    TextWriter::SetRecord(nullptr);
    SavedLeagueFlow::TearDown();
  }

  // The office, its computer and the bar's roster button; `prepare` runs
  // on the league before the page is opened.
  void ToTheRoster(std::function<void()> prepare = {}) {
    LoadTheLeague();
    Click(620, 150);  // the right edge: the right view
    Wait(5);
    Click(500, 260);  // the computer
    Wait(5);
    if (prepare) Check(prepare);
    Check([] { g_roster_page_texts.clear(); });
    Click(120, 36);  // the roster
    Wait(6);
  }
  void Row(int row, int button = 1) {
    Click(150, 119 + 12 * row, button);
    Wait(2);
  }
  // A push button acts on the frame after its pressed picture.
  void Push(int x, int y) {
    Click(x, y);
    Wait(3);
  }
  void Release() { Push(97, 459); }
  void Yes() { Push(230, 322); }
};

// The offence's third player takes jersey 2, the fourth jersey 9 and the
// stock face (in the order the page ranks them when it opens).
void OneDigitJerseysAndAStockFace() {
  Roster roster;
  roster.club = UserTeam();
  RankPlayersByPosition(roster.club.players);
  roster.BuildLists();
  ASSERT_GE(roster.offense.size(), 4u);
  PlayerRecord& third = roster.club.players[roster.offense[2].slot];
  PlayerRecord& fourth = roster.club.players[roster.offense[3].slot];
  third.num = 2;
  fourth.num = 9;
  fourth.face = uint16_t(fourth.face.Get() | 0x8000);
  std::string why;
  ASSERT_TRUE(WriteTeamRecord(kRosterClub, roster.club, &why)) << why;
}

TEST_F(RosterPageFlow, ChooseShowReleaseAndScrollWithoutChoosing) {
  ToTheRoster([] {
    SetPlayerCount(60);  // the copies of the first player make the offence scroll
    OneDigitJerseysAndAStockFace();
  });
  Capture("01-offence");
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kRoster);
    auto* page = PageOf<RosterPanel>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->ShowsOffence());
    EXPECT_EQ(page->Selected(), rp::kNone);
    EXPECT_GT(page->ShownList().size(), 25u);
    EXPECT_TRUE(Wrote(std::to_string(PlayerCount(UserTeam()))));  // the counter
  });
  // Scrolling with nobody chosen chooses nobody; the release then asks
  // nothing.
  Push(210, 434);  // next row
  Push(210, 434);
  Release();
  Check([] {
    auto* page = PageOf<RosterPanel>();
    EXPECT_EQ(page->FirstRow(), std::min(2, int(page->ShownList().size()) - rp::kRows));
    EXPECT_EQ(page->Selected(), rp::kNone);
    EXPECT_EQ(page->ButtonCount(), rp::kMainButtons);  // no release box
    EXPECT_FALSE(Wrote("WOULD YOU LIKE TO"));
  });
  Push(245, 434);  // previous row
  Push(245, 434);
  // A player card on a right click, then his contract card.
  Row(2, 3);
  host_.At(frame_, [](const host::CapturedFrame& f) { test::ExpectCardReadsOnItsPaper(f, 335, 61, 300, 410, 190, 101); });
  Capture("02-player-card");
  Check([] {
    auto* page = PageOf<RosterPanel>();
    EXPECT_EQ(page->Selected(), page->FirstRow() + 2);
    EXPECT_TRUE(page->PlayerCard());
    // The header: the name alone and the jersey, one digit as it is.
    EXPECT_TRUE(Wrote(page->ShownList()[size_t(page->FirstRow()) + 2].Name()));
    EXPECT_TRUE(Wrote("# 2"));
  });
  Push(498, 135);  // the card's switch
  host_.At(frame_, [](const host::CapturedFrame& f) { test::ExpectCardReadsOnItsPaper(f, 335, 61, 300, 410, 190, 101); });
  Capture("03-contract-card");
  Check([] {
    auto* page = PageOf<RosterPanel>();
    EXPECT_FALSE(page->PlayerCard());
    EXPECT_EQ(page->Selected(), page->FirstRow() + 2);
    g_roster_page_texts.clear();
  });
  // The next player has the stock face: his contract card, then his player card.
  Row(3, 3);
  host_.At(frame_, [](const host::CapturedFrame& f) { test::ExpectCardReadsOnItsPaper(f, 335, 61, 300, 410, 190, 101); });
  Capture("03a-stock-face-contract-card");
  Check([] {
    auto* page = PageOf<RosterPanel>();
    EXPECT_FALSE(page->PlayerCard());
    EXPECT_TRUE(Wrote(page->ShownList()[size_t(page->FirstRow()) + 3].Name()));
    EXPECT_TRUE(Wrote("# 9"));
  });
  Push(498, 135);
  host_.At(frame_, [](const host::CapturedFrame& f) { test::ExpectCardReadsOnItsPaper(f, 335, 61, 300, 410, 190, 101); });
  Capture("03b-stock-face-player-card");
  Check([] { EXPECT_TRUE(PageOf<RosterPanel>()->PlayerCard()); });
  // The defence, its third player released.
  Push(258, 100);
  Check([] {
    auto* page = PageOf<RosterPanel>();
    EXPECT_FALSE(page->ShowsOffence());
    EXPECT_EQ(page->Selected(), rp::kNone);
  });
  Row(2);
  static RosterListEntry released;
  static int32_t payroll_before = 0;
  static int players_before = 0;
  Check([] {
    auto* page = PageOf<RosterPanel>();
    ASSERT_EQ(page->Selected(), 2);
    released = page->ShownList()[2];
    payroll_before = Payroll();
    players_before = PlayerCount(UserTeam());
    g_roster_page_texts.clear();
  });
  Release();
  Capture("04-release-box");
  Check([] {
    EXPECT_TRUE(Wrote("WOULD YOU LIKE TO"));
    EXPECT_TRUE(Wrote(released.label.Str()));
    EXPECT_FALSE(Wrote("MESSAGE FROM THE OWNER:"));
  });
  static int32_t payroll_expected = 0;
  Check([] {
    const PlayerRecord& player = UserTeam().players[released.slot];
    payroll_expected = PayrollAfterRelease(payroll_before, player);
    EXPECT_EQ(player.name.Str(), released.Name());
  });
  Yes();
  Wait(2);
  Capture("05-released");
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kRoster);
    const TeamRecord team = UserTeam();
    EXPECT_EQ(PlayerCount(team), players_before - 1);
    // No slot holds him any more (the ranking may have moved the others); he is a free agent.
    const std::string name = released.Name();
    const int jersey = std::stoi(released.Jersey().substr(1));
    EXPECT_TRUE(std::none_of(std::begin(team.players), std::end(team.players), [&](const PlayerRecord& p) {
      return !p.IsEmpty() && p.name.Str() == name && p.num == jersey;
    }));
    PlayerPoolFile pool{};
    std::string why;
    ASSERT_TRUE(ReadFreeAgentPool(pool, &why)) << why;
    EXPECT_TRUE(std::any_of(pool.begin(), pool.end(), [&](const PlayerRecord& p) {
      return !p.IsEmpty() && p.name.Str() == name && p.num == jersey;
    }));
    EXPECT_EQ(Payroll(), payroll_expected);
    auto* page = PageOf<RosterPanel>();
    EXPECT_EQ(page->Selected(), rp::kNone);
    EXPECT_FALSE(page->ShowsOffence());
  });
  // The first defender made inactive: his mark is in the team file.
  Row(0);
  Push(217, 459);
  Wait(2);
  Capture("06-inactive");
  Check([] {
    auto* page = PageOf<RosterPanel>();
    EXPECT_TRUE(UserTeam().players[page->ShownList()[0].slot].IsInactive());
    EXPECT_EQ(page->Selected(), rp::kNone);
  });
  Run();
}

// What the cap room reads is the budget's payroll at the time of drawing.
void SetPayroll(int32_t payroll) {
  FrontOfficeData money;
  std::string why;
  ASSERT_TRUE(money.ChangeBudget([&](BudgetRecord& b) { b.payroll = payroll; }, &why)) << why;
  g_roster_page_texts.clear();
}
bool WroteIn(const std::string& text, uint8_t colour) {
  return std::any_of(g_roster_page_texts.begin(), g_roster_page_texts.end(),
                     [&](const TextRecord& t) { return t.text == text && t.colour == colour && t.x == 44 && t.y == 431; });
}

TEST_F(RosterPageFlow, CapRoomAndTheWarningOverTheCap) {
  ToTheRoster();
  Check([] { SetPayroll(45500000); });
  Click(258, 100);  // the defence: the page drawn anew
  Wait(2);
  Capture("31-over-the-cap");
  Check([] {
    EXPECT_TRUE(WroteIn("$500,000", 18));
    SetPayroll(0);
  });
  Click(112, 100);  // the offence
  Wait(2);
  Check([] { EXPECT_TRUE(WroteIn("$45,000,000", 0)); });
  Run();
}

TEST_F(RosterPageFlow, CutDayHoldsSixtySixPlayersBackUntilOneIsReleased) {
  ToTheRoster([] {
    SetPlayerCount(66);
    g_league.block.header.last_event_code = 40;
    g_league.block.header.computer_roster = 0;
  });
  Capture("11-cut-day-reminder");
  Check([] {
    EXPECT_TRUE(Wrote("YOU MUST REDUCE "));
    EXPECT_TRUE(Wrote("YOUR ROSTER TO"));
    EXPECT_TRUE(Wrote("65 PLAYERS."));
    EXPECT_EQ(PageOf<RosterPanel>()->ButtonCount(), 1);  // only OK answers
  });
  Push(318, 322);  // OK
  Check([] {
    EXPECT_EQ(PageOf<RosterPanel>()->EntryEvent(), 0);
    g_roster_page_texts.clear();
  });
  Click(56, 36);  // the budget: refused
  Wait(4);
  Capture("12-leave-refused");
  Check([] {
    EXPECT_EQ(CurrentId(), screen_id::kRoster);
    EXPECT_TRUE(Wrote("65 PLAYERS."));
  });
  Push(318, 322);  // OK
  Row(0);
  Release();
  Yes();
  Wait(2);
  Check([] { EXPECT_EQ(PlayerCount(UserTeam()), 65); });
  Click(56, 36);  // now the budget opens
  Wait(8);
  Check([] { EXPECT_EQ(CurrentId(), screen_id::kBudget); });
  Run();
}

// A release whose team file cannot be replaced changes none of the files it
// would have changed: the player is still on the roster and not in the
// pool, and his pay is still in the payroll.
TEST_F(RosterPageFlow, AReleaseThatCannotReplaceTheTeamFileChangesNothing) {
  ToTheRoster();
  Row(1);
  static std::vector<std::vector<uint8_t>> before;
  static const char* const kFiles[] = {"TMP_LGE.TMS", "TMP_LGE.FAP", "TMP_LGE.BUD"};
  auto read_all = [this] {
    std::vector<std::vector<uint8_t>> bytes;
    for (const char* name : kFiles) {
      bytes.emplace_back();
      std::string why;
      EXPECT_TRUE(ReadWholeFile(Data(name), bytes.back(), &why)) << why;
    }
    return bytes;
  };
  Check([read_all] {
    ASSERT_EQ(PageOf<RosterPanel>()->Selected(), 1);
    before = read_all();
    SetAtomicWriteHook([](const std::filesystem::path& target, const char*) {
      return target.filename().string().find("TMS") == std::string::npos;
    });
  });
  Release();
  Yes();
  Wait(2);
  Check([read_all, this] {
    SetAtomicWriteHook({});
    const auto after = read_all();
    for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i] == before[i]) << kFiles[i] << " changed";
    EXPECT_TRUE(std::any_of(Warnings().begin(), Warnings().end(),
                            [](const std::string& m) { return m.find("the release") != std::string::npos; }));
  });
  Run();
  SetAtomicWriteHook({});
}

TEST_F(RosterPageFlow, ReleaseFromFortyPlayersFiresTheGeneralManager) {
  ToTheRoster([] { SetPlayerCount(40); });
  Row(0);
  Release();
  Capture("21-owner-warning");
  Check([] {
    EXPECT_TRUE(Wrote("MESSAGE FROM THE OWNER:"));
    EXPECT_TRUE(Wrote("IF THE ROSTER FALLS"));
    EXPECT_TRUE(Wrote("BELOW 40, YOU'RE FIRED"));
  });
  Yes();
  Wait(3);
  Check([] {
    EXPECT_EQ(PlayerCount(UserTeam()), 39);
    EXPECT_EQ(CurrentId(), screen_id::kGMFired);
    EXPECT_EQ(ReturnScreen(), firing_code::kRosterTooSmall);
  });
  Capture("22-fired");
  Run();
}

}  // namespace
}  // namespace hm
