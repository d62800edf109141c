// The league newspaper through the real application: a league whose fourth
// week (the first of the regular season) has been played is loaded from the
// start menu, and the general manager reads the paper in his office: the
// week's box scores and one game's, the standings of both conferences, the
// leaders, the record book and the season statistics of the clubs, then puts
// the paper down. Then the story of his firing, for each reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/random.h"
#include "framework/screen_catalogue.h"
#include "framework/sound_channel.h"
#include "framework/text_writer.h"
#include "frontoffice/office_rooms.h"
#include "frontoffice/screen_family.h"
#include "league/club_identities.h"
#include "league/league_file_set.h"
#include "league/league_generator.h"
#include "league/record_file.h"
#include "league/schedule.h"
#include "match/game_stats_records.h"
#include "newspaper/fired_stories.h"
#include "newspaper/news_pages.h"
#include "newspaper/newspaper_screen.h"
#include "playbook/game_playbooks.h"
#include "roster/roster_registry.h"
#include "season/season_registry.h"
#include "tests/e2e/flow_test.h"

namespace hm {
namespace {

constexpr const char* kNewsLeague = "NEWS";
constexpr const char* kManager = "R.EPORTER";
constexpr int kNewsClub = 29;
constexpr int kPlayedWeek = 4;

NewsCommandBlock& Paper() { return ScreenOf<NewspaperScreen>()->Block(); }

class NewspaperFlow : public FlowTest {
 protected:
  NewspaperFlow() : FlowTest("newspaper") {}

  void SetUp() override {
    FlowTest::SetUp();
    RegisterSeasonScreens();
    RegisterRosterPanels();
    RegisterScreenFamily();
    SetClubNicknameSource(ClubNicknameUpper);
    CreateLeague();
  }
  void TearDown() override {
    TextWriter::SetRecord(nullptr);
    GameSoundOptions().Reset();
    SetClubNicknameSource(nullptr);
    FlowTest::TearDown();
  }

  // A new league at week counter 5: week 4's games are played, with their
  // team statistics in .STA and every club's players' in .IND.
  void CreateLeague() {
    g_league.block.header.gm_name.SetStr(kManager);
    LeagueGenerator generator;
    generator.levels = kDefaultTeamLevels;
    NewLeagueServices services;
    services.setup_playbook = [](const std::array<uint8_t, 4>& s, std::string*) {
      return SetupTeamPlaybook(0, s[0], s[1], s[2], s[3]);
    };
    std::string error;
    ASSERT_TRUE(generator.CreateLeague(kNewsClub, kNewsLeague, kCustomLeagueMode, 57, services, &error)) << error;
    auto teams = std::make_unique<SeasonTeamStats>();
    auto players = std::make_unique<SeasonPlayerStats>();
    ASSERT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kSta), *teams, &error)) << error;
    ASSERT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kInd), *players, &error)) << error;
    Schedule schedule;
    ASSERT_TRUE(schedule.Load(&error)) << error;
    Rand15 scores(23);
    std::vector<ScheduleGame> games;
    for (int i = 0; i < schedule.GameCount(kPlayedWeek); ++i) games.push_back(schedule.Game(kPlayedWeek, i));
    for (const ScheduleGame& g : games) {
      if (!g.Playable()) continue;
      const int vs = scores.Below(35);
      const int hs = vs + 1 + scores.Below(14);  // home wins, never level
      ASSERT_TRUE(schedule.RecordResult(g.visitor, vs, g.home, hs, kPlayedWeek, &error)) << error;
      TeamGameStats& v = (*teams)[size_t(kPlayedWeek) * kClubCount + g.visitor];
      TeamGameStats& h = (*teams)[size_t(kPlayedWeek) * kClubCount + g.home];
      v.lost = 1;
      h.won = 1;
      v.points = int16_t(vs);
      h.points = int16_t(hs);
      for (TeamGameStats* s : {&v, &h}) {
        s->firstDowns = int16_t(10 + scores.Below(15));
        s->rushes = int16_t(20 + scores.Below(15));
        s->rushingYards = int16_t(scores.Below(160) - 10);
        s->passAttempts = int16_t(20 + scores.Below(20));
        s->completions = int16_t(s->passAttempts / 2 + scores.Below(5));
        s->passingYards = int16_t(100 + scores.Below(200));
        s->punts = int16_t(scores.Below(7));
        s->puntYards = int16_t(s->punts * 42);
      }
    }
    TeamFile rosters{};
    ASSERT_TRUE(ReadLeagueFile(g_league.block.Path(LeaguePath::kTms), rosters, &error)) << error;
    for (int c = 0; c < kClubCount; ++c) {
      std::array<int, 15> seen{};
      for (int s = 0; s < kRosterSlots; ++s) {
        const PlayerRecord& p = rosters[size_t(c)].players[size_t(s)];
        if (p.IsEmpty() || p.Group() >= 15) continue;
        PlayerSeasonStats& st = (*players)[size_t(c) * kRosterSlots + size_t(s)];
        st.jersey = p.num;
        st.name = p.name;
        const int first = seen[size_t(p.Group())]++ == 0;
        switch (p.Group()) {
          case 0:
            if (!first) break;
            st.passAttempts = int16_t(20 + scores.Below(20));
            st.completions = int16_t(st.passAttempts / 2 + scores.Below(6));
            st.passingYards = int16_t(120 + scores.Below(200));
            st.longestPass = uint8_t(20 + scores.Below(60));
            break;
          case 1:
            st.rushes = int16_t(5 + scores.Below(20));
            st.rushingYards = int16_t(scores.Below(120) - 8);
            st.longestRun = uint8_t(scores.Below(50));
            st.rushingTouchdowns = int16_t(scores.Below(3));
            break;
          case 4:
            st.receptions = int16_t(1 + scores.Below(8));
            st.receivingYards = int16_t(st.receptions * 11);
            st.longestReception = uint8_t(10 + scores.Below(50));
            break;
          case 7:
            st.sacks = int16_t(scores.Below(3));
            break;
          case 12:
            st.interceptions = int16_t(scores.Below(2));
            st.longestInterceptionReturn = uint8_t(st.interceptions * scores.Below(40));
            break;
          case 13:
            st.fieldGoalAttempts = int16_t(1 + scores.Below(4));
            st.fieldGoalsMade = int16_t(scores.Below(st.fieldGoalAttempts + 1));
            st.extraPointsMade = int16_t(scores.Below(4));
            st.longestFieldGoal = uint8_t(st.fieldGoalsMade > 0 ? 20 + scores.Below(35) : 0);
            break;
          default: break;
        }
      }
    }
    ASSERT_TRUE(WriteLeagueFile(g_league.block.Path(LeaguePath::kSta), *teams, &error)) << error;
    ASSERT_TRUE(WriteLeagueFile(g_league.block.Path(LeaguePath::kInd), *players, &error)) << error;
    g_league.block.header.week = kPlayedWeek + 1;
    ASSERT_TRUE(SaveLeague({}, &error)) << error;
    g_league.Reset();
  }

  // From the start menu's notice to the office of the loaded league.
  void LoadTheLeague() {
    Click(100, 120);  // the notice ends
    Wait(8);
    Click(100, 150);  // LOAD LEAGUE
    Wait(8);
    Click(220, 291);  // the first league
    Wait(20);
  }

  bool Played(const std::string& file, host::AudioLogEntry::Kind kind) {
    const auto& log = host_.Sound().Log();
    return std::any_of(log.begin(), log.end(), [&](const host::AudioLogEntry& e) {
      return e.kind == kind && e.name.ends_with(file);
    });
  }
};

TEST_F(NewspaperFlow, TheGeneralManagerReadsThePaperInHisOffice) {
  LoadTheLeague();
  Capture("00-office");
  Check([] { ASSERT_EQ(CurrentId(), screen_id::kGMOffice); });
  Click(380, 340);  // the newspaper on the desk
  Wait(6);
  Capture("01-box-scores-week-4");
  Check([this] {
    ASSERT_EQ(CurrentId(), screen_id::kNewspaper);
    ASSERT_NE(PageOf<NewsBoxScoresPanel>(), nullptr);
    EXPECT_EQ(Paper().shown_week, kPlayedWeek);
    EXPECT_EQ(Paper().shown_club, kNewsClub);
    EXPECT_TRUE(Played("newspapr.wav", host::AudioLogEntry::Kind::kStart));
    const LeagueStatTables& t = ScreenOf<NewspaperScreen>()->Tables();
    EXPECT_NE(t.matchups[kPlayedWeek][0], news::kNoClub);
    int decided = 0;
    for (const StandingsEntry& s : t.standings) decided += s.wins + s.losses;
    EXPECT_EQ(decided, 30);  // fifteen games, week 4 alone
  });
  Click(200, 155);  // the week's first game
  Wait(3);
  Capture("02-box-score");
  Check([] { EXPECT_TRUE(PageOf<NewsBoxScoresPanel>()->RegularGameShown()); });
  Click(40, 420);  // anywhere else: back to the week
  Wait(4);
  Check([] {
    ASSERT_NE(PageOf<NewsBoxScoresPanel>(), nullptr);
    EXPECT_FALSE(PageOf<NewsBoxScoresPanel>()->RegularGameShown());
    EXPECT_EQ(Paper().shown_week, kPlayedWeek);
  });
  Click(430, 134);  // the next week: its games still to come
  Wait(4);
  Capture("03-week-5-to-come");
  Check([] { EXPECT_EQ(Paper().shown_week, kPlayedWeek + 1); });
  Click(590, 195);  // STANDINGS
  Wait(4);
  Capture("04-standings-first-conference");
  Check([this] {
    ASSERT_NE(PageOf<NewsStandingsPanel>(), nullptr);
    EXPECT_TRUE(Played("newsturn.wav", host::AudioLogEntry::Kind::kStart));
  });
  Click(420, 133);
  Wait(3);
  Capture("05-standings-second-conference");
  Check([] { EXPECT_EQ(PageOf<NewsStandingsPanel>()->Conference(), 2); });
  Click(590, 260);  // LEADERS
  Wait(4);
  Capture("06-leaders-passing");
  Click(436, 159);  // the next category
  Wait(3);
  Capture("07-leaders-rushing");
  Check([] { EXPECT_EQ(PageOf<NewsLeadersPanel>()->Category(), 1); });
  Click(365, 133);  // TEAM
  Wait(3);
  Capture("08-leaders-team");
  Check([] {
    EXPECT_EQ(PageOf<NewsLeadersPanel>()->Mode(), 2);
    EXPECT_EQ(PageOf<NewsLeadersPanel>()->Category(), 0);
  });
  Click(590, 325);  // RECORD BOOK
  Wait(4);
  Capture("09-record-book");
  Click(590, 145);  // SEASON STATS
  Wait(4);
  Capture("10-season-stats-own-club");
  Check([] {
    ASSERT_NE(PageOf<NewsSeasonStatsPanel>(), nullptr);
    EXPECT_EQ(Paper().shown_club, kNewsClub);
  });
  Click(436, 107);  // the next club: past the last, the first
  Wait(3);
  Capture("11-season-stats-club-0");
  Check([] { EXPECT_EQ(Paper().shown_club, 0); });
  Click(121, 107);  // and back
  Wait(3);
  Click(365, 133);  // TEAM
  Wait(3);
  Capture("12-season-stats-team");
  Check([] {
    EXPECT_EQ(Paper().shown_club, kNewsClub);
    EXPECT_EQ(PageOf<NewsSeasonStatsPanel>()->Mode(), 2);
  });
  Click(590, 450);  // PUT DOWN
  Wait(6);
  Capture("13-back-in-the-office");
  Check([this] {
    EXPECT_EQ(CurrentId(), screen_id::kGMOffice);
    EXPECT_TRUE(Played("newsdown.wav", host::AudioLogEntry::Kind::kStart));
    EXPECT_FALSE(Played("newsdown.wav", host::AudioLogEntry::Kind::kStop));
  });
  Run();
  // Escape ends the run from the office, quietly.
  for (const std::string& w : Warnings()) ADD_FAILURE() << w;
}

// The season logic fires the manager from the office with a code in
// ReturnScreen; the paper tells the story, and the run ends in the start
// menu. A code below 250 tells the money story and leaves 250.
TEST_F(NewspaperFlow, TheStoryOfTheFiringFollowsItsReason) {
  struct Firing {
    uint16_t code;
    uint32_t seed;
  };
  const Firing firings[] = {{250, 5}, {251, 11}, {252, 3}, {screen_id::kGMOffice, 8}};
  auto records = std::make_shared<std::vector<TextRecord>>();
  for (const Firing& f : firings) {
    const std::string name = "fired-" + std::to_string(f.code);
    LoadTheLeague();
    Check([f, records] {
      ASSERT_EQ(CurrentId(), screen_id::kGMOffice);
      records->clear();
      TextWriter::SetRecord(records.get());
      PresentationRand().Seed(f.seed);
      SetReturnScreen(f.code);
      ScreenOf<OfficeRoomScreen>()->SetExitCode(calendar::kExitFired);
    });
    Wait(4);
    Capture(name);
    Check([f, records] {
      TextWriter::SetRecord(nullptr);
      ASSERT_EQ(CurrentId(), screen_id::kGMFired);
      auto* page = PageOf<NewsFiredStoryPanel>();
      ASSERT_NE(page, nullptr);
      const int reason = f.code >= 250 ? f.code - 250 : 0;
      EXPECT_EQ(page->Variant(), Rand15(f.seed).Below(3));
      EXPECT_EQ(ReturnScreen(), f.code >= 250 ? f.code : 250);
      const std::vector<std::string> lines =
          FiredStoryLines(reason, page->Variant(), kManager, ClubMixedCaseNickname(kNewsClub));
      ASSERT_GE(records->size(), lines.size());
      for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ((*records)[i].text, lines[i]);
        EXPECT_EQ((*records)[i].y, NewsFiredStoryPanel::kFirstLineY + NewsFiredStoryPanel::kLineHeight * int(i));
      }
    });
    Click(590, 450);  // PUT DOWN: the farewell video, then the start menu
    Wait(3);
    WaitOutVideo(2);
    WaitOutVideo(0);
    Check([] { EXPECT_EQ(CurrentId(), screen_id::kStartMenu); });
  }
  Run();
}

}  // namespace
}  // namespace hm
