// The draft screen's ticks driven directly, with its block standing in for
// the pages: the pace of the pick clock, the user's pick, the displayed
// clock and the rows of each page.
#include "season/draft_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "league/club_identities.h"
#include "league/college_names.h"
#include "tests/league/roster_fixture.h"
#include "tests/season/draft_fixture.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using draft::Page;

class DraftScreenTest : public DraftFilesTest {
 protected:
  void SetUp() override {
    DraftFilesTest::SetUp();
    host::SetCurrent(&host_);
  }
  void TearDown() override {
    host::SetCurrent(nullptr);
    DraftFilesTest::TearDown();
  }

  void Enter(int user_club, bool computer_drafts = false) {
    g_league.block.header.user_club = uint8_t(user_club);
    g_league.block.header.computer_drafts = computer_drafts ? 1 : 0;
    screen_ = std::make_unique<DraftScreen>();
    screen_->Enter();
  }
  int Pick() const { return screen_->Position().pick; }
  // Ticks until the pick changes; how many it took.
  int TicksToNextPick() {
    const int pick = Pick();
    int ticks = 0;
    while (Pick() == pick && ticks < 1000) {
      screen_->Tick();
      ++ticks;
    }
    return ticks;
  }
  void Command(uint16_t command, uint16_t row = 0) {
    screen_->Block().command = command;
    screen_->Block().round = row;
  }
  int Drafted(uint8_t club) const {
    const auto& by = screen_->DraftedBy();
    return int(std::count(by.begin(), by.end(), club));
  }
  std::string Text(const std::array<char, 20>& a) const { return a.data(); }

  host::HeadlessHost host_;
  std::unique_ptr<DraftScreen> screen_;
};

TEST_F(DraftScreenTest, ComputerClubsPickOnSixBoardTicksAndSlowerOnTheOtherPages) {
  Enter(/*user_club=*/0);
  EXPECT_EQ(std::string(screen_->Block().clock_text.data()), "15:00");
  // The clock starts run down: the first club chooses at once.
  screen_->Tick();
  EXPECT_EQ(Pick(), 2);
  EXPECT_EQ(Drafted(kFirstDraftOrder[0]), 1);
  EXPECT_NE(screen_->Block().computer_pick, kNoProspect);
  EXPECT_EQ(screen_->Block().clock, draft::kPickClockFull);
  // Its choice is announced for one tick only.
  EXPECT_EQ(TicksToNextPick(), 6);
  EXPECT_EQ(Drafted(kFirstDraftOrder[1]), 1);

  Command(draft::kToResults);
  screen_->Tick();
  EXPECT_EQ(screen_->CurrentPage(), Page::kResults);
  TicksToNextPick();
  EXPECT_EQ(TicksToNextPick(), 60);
  Command(draft::kToBoard);
  screen_->Tick();
  Command(draft::kToPickPage);
  screen_->Tick();
  EXPECT_EQ(screen_->CurrentPage(), Page::kPickPage);
  TicksToNextPick();
  EXPECT_EQ(TicksToNextPick(), 120);
}

TEST_F(DraftScreenTest, TheDisplayedClockStartsByRoundAndCountsDown) {
  Enter(/*user_club=*/0, /*computer_drafts=*/true);
  struct Case {
    int pick;
    const char* text;
  } cases[] = {{1, "15:00"}, {30, "15:00"}, {31, "10:00"}, {61, " 5:00"}, {181, " 5:00"}};
  for (const Case& c : cases) {
    while (Pick() < c.pick) screen_->Tick();
    // The club on the clock has chosen: its clock was set afresh.
    while (screen_->PickClock() > 20) screen_->Tick();
    EXPECT_STREQ(screen_->Block().clock_text.data(), c.text) << "pick " << c.pick;
  }
  // A second goes once more than 0.9 s have passed.
  host_.SleepMicros(900000);
  screen_->Tick();
  EXPECT_STREQ(screen_->Block().clock_text.data(), " 5:00");
  host_.SleepMicros(20000);
  screen_->Tick();
  EXPECT_STREQ(screen_->Block().clock_text.data(), " 4:59");
}

TEST_F(DraftScreenTest, TheUserDraftsTheSelectedBoardRowOnHisTurn) {
  const uint8_t user = kFirstDraftOrder[0];
  Enter(user);
  screen_->Tick();
  EXPECT_EQ(Pick(), 1);  // nothing moves on the user's turn
  const DraftBlock& b = screen_->Block();
  EXPECT_EQ(Text(b.rows[0].first), "  1  QB  ");
  EXPECT_STREQ(b.rows[0].name.data(), "PROSPECT0");
  EXPECT_STREQ(b.rows[0].last.data(), CollegeName(0));
  EXPECT_EQ(b.row_count, kPoolPlayers);
  EXPECT_EQ(b.last_index, kPoolPlayers - 1);
  EXPECT_EQ(b.round, 1);
  EXPECT_EQ(b.pick, 1);

  // A row past the board names nobody: ignored.
  Command(draft::kDraftSelected, 300);
  screen_->Tick();
  EXPECT_EQ(b.command, 0);
  EXPECT_EQ(Pick(), 1);

  // The tight ends only (filter = group + 1); the second row is prospect 16.
  screen_->Block().pick = 4;
  screen_->Tick();
  EXPECT_EQ(Text(b.rows[1].first), " 17  TE  ");
  screen_->Block().pick = 4;
  Command(draft::kDraftSelected, 1);
  screen_->Tick();
  EXPECT_EQ(screen_->DraftedBy()[16], user);
  EXPECT_EQ(b.prospects[16].draft_pick.Get(), 1);
  EXPECT_EQ(b.prospects[16].status.Get(), 1u);
  EXPECT_EQ(Pick(), 2);
  // The next club was on the clock while the user chose: it picks at once.
  screen_->Tick();
  EXPECT_EQ(Pick(), 3);
  EXPECT_EQ(Drafted(kFirstDraftOrder[1]), 1);
}

TEST_F(DraftScreenTest, ARowChosenBeforeTheUsersTurnIsTheOneHeGets) {
  const uint8_t user = kFirstDraftOrder[2];
  Enter(user);
  screen_->Tick();  // pick 1 made
  while (screen_->PickClock() > 40) screen_->Tick();
  ASSERT_EQ(Pick(), 2);  // the second club has chosen, its clock runs on
  const uint8_t first_row = screen_->Block().row_map[0];
  Command(draft::kDraftSelected, 0);
  while (Pick() == 2) screen_->Tick();
  EXPECT_EQ(screen_->Block().command, draft::kDraftSelected);  // still pending
  screen_->Tick();
  EXPECT_EQ(Pick(), 4);
  EXPECT_EQ(screen_->DraftedBy()[first_row], user);
}

// A club left short of passers and without a kicker (players leave by age)
// drafts them before its coaches' needs: a passer with its first pick and
// the lone kicker once the round's range reaches him.
TEST_F(DraftScreenTest, AClubBelowAGroupsMinimumDraftsThatGroupFirst) {
  const uint8_t club = kFirstDraftOrder[4];
  TeamRecord& t = (*teams_)[club];
  GenerateRoster(t, 5, WithExtra(WithExtra(kRoster53, PositionGroup::kK, -1), PositionGroup::kQB, -2));
  RankPlayersByPosition(t.players);
  WriteWorkingLeague(*teams_, *EmptyPool());
  Enter(/*user_club=*/0, /*computer_drafts=*/true);
  while (screen_->Position().round != kDraftOver) screen_->Tick();
  const auto& picked = screen_->PickedProspects();
  std::vector<int> groups;
  for (int k = 0; k < kDraftPicks; ++k) {
    if (picked[size_t(k)] != kNoProspect && screen_->DraftedBy()[picked[size_t(k)]] == club) {
      groups.push_back(screen_->Block().prospects[picked[size_t(k)]].Group());
    }
  }
  ASSERT_EQ(groups.size(), size_t(kDraftRounds));
  EXPECT_EQ(groups[0], int(PositionGroup::kQB));
  EXPECT_EQ(screen_->DraftedBy()[200], club) << "the lone kicker";
  EXPECT_EQ(groups[4], int(PositionGroup::kK)) << "in round 5, the first in range of him";
}

TEST_F(DraftScreenTest, TheResultsPageListsPicksByRoundAndByClub) {
  Enter(/*user_club=*/0, /*computer_drafts=*/true);
  while (Pick() <= 32) screen_->Tick();
  Command(draft::kToResults);
  screen_->Tick();
  const DraftBlock& b = screen_->Block();
  // A new results page shows round 1.
  ASSERT_EQ(b.row_count, kClubCount);
  const uint8_t first = screen_->PickedProspects()[0];
  EXPECT_EQ(Text(b.rows[0].first), std::string("  1    ") + kPositionLabels[b.prospects[first].Group()]);
  EXPECT_EQ(Text(b.rows[0].last), ClubNicknameUpper(kFirstDraftOrder[0]));
  EXPECT_EQ(b.row_map[0], first);
  // Round 2 so far: two picks.
  screen_->Block().pick = draft::kRoundView;
  screen_->Block().last_index = 1;
  screen_->Tick();
  EXPECT_EQ(b.row_count, 2);
  // One club's picks, in the first conference's view.
  const auto& clubs = draft::ConferenceClubs(draft::kFirstConferenceView);
  const int k = int(std::find(clubs.begin(), clubs.end(), kFirstDraftOrder[0]) - clubs.begin());
  ASSERT_LT(k, 15);
  screen_->Block().pick = draft::kFirstConferenceView;
  screen_->Block().last_index = uint16_t(k);
  screen_->Tick();
  ASSERT_EQ(b.row_count, 2);  // picks 1 and 31
  EXPECT_EQ(Text(b.rows[1].first).substr(0, 6), "2  31 ");
  EXPECT_STREQ(b.rows[1].last.data(), CollegeName(b.prospects[b.row_map[1]].college));
}

TEST_F(DraftScreenTest, UnreadableDraftFilesHoldNoDraft) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
  } cases[] = {
      {"no pool", [this] { fs::remove(Data() / "TMP_LGE.DP0"); }},
      {"a pick for no club",
       [this] {
         DraftOrder order = FirstDraftOrder();
         order.picks[6][29] = 30;
         ASSERT_TRUE(WriteLeagueFile(g_league.block.Path(LeaguePath::kDor), order));
       }},
  };
  for (const Case& c : cases) {
    teams_ = WriteDraftLeague(*prospects_);
    c.spoil();
    const auto tms = FileBytes("TMS");
    log_.clear();
    Enter(0);
    EXPECT_NE(log_.find("no draft is held"), std::string::npos) << c.what;
    screen_->Tick();
    EXPECT_EQ(screen_->ExitCode(), draft::kExitDraft) << c.what;
    EXPECT_EQ(Drafted(kFirstDraftOrder[0]), 0) << c.what;
    EXPECT_EQ(screen_->Leave(), draft::kOfficeScreenId);
    EXPECT_EQ(FileBytes("TMS"), tms);
  }
}

}  // namespace
}  // namespace hm
