// The newspaper's pages run frame by frame over the generated art and small
// tables: where the box scores put each game's names and scores, which rows
// the leaders and the record book print, the wrapping arrows, the tabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/game_display.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "framework/panel_factory.h"
#include "framework/resource_types.h"
#include "framework/screen.h"
#include "host/headless/headless_host.h"
#include "league/club_identities.h"
#include "league/league_tables.h"
#include "newspaper/news_pages.h"
#include "tests/office/page_test.h"

namespace hm {
namespace {

// A screen that only shows one page on a newspaper block.
class PageScreen : public Screen {
 public:
  explicit PageScreen(PanelId id) : id_(id) {}
  void Enter() override {
    page = ApplicationBase::CreatePanel(id_);
    if (page != nullptr) page->Attach(&block);
  }
  ScreenId Leave() override {
    ApplicationBase::DeletePanel(page);
    ApplicationBase::FreeResources();
    return kEndProgram;
  }
  NewsCommandBlock block;
  Panel* page = nullptr;

 private:
  PanelId id_;
};

class NewsPagesTest : public test::PageTest<PageScreen> {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterNewspaperPanels();
    tables_ = std::make_unique<LeagueStatTables>();
    tables_->Clear();
  }

  void Show(PanelId id) {
    screen_ = std::make_unique<PageScreen>(id);
    screen_->block.tables = tables_.get();
    screen_->Enter();
    Frame();
  }
  // The texts of one whole repaint.
  std::vector<TextRecord> Texts() {
    std::vector<TextRecord> texts;
    screen_->page->ClearDrawn();
    TextWriter::SetRecord(&texts);
    Frame();
    TextWriter::SetRecord(nullptr);
    return texts;
  }
  static const TextRecord* Find(const std::vector<TextRecord>& texts, const std::string& text, int x) {
    for (const TextRecord& t : texts) {
      if (t.text == text && (x < 0 || t.x == x)) return &t;
    }
    return nullptr;
  }
  template <typename P>
  P* Page() {
    return dynamic_cast<P*>(screen_->page);
  }
  TeamGameStats& Team(int week, int club) { return tables_->team_stats[size_t(week) * kClubCount + size_t(club)]; }

  std::unique_ptr<LeagueStatTables> tables_;
};

// Week 4, three games; the second has no result in the statistics.
TEST_F(NewsPagesTest, EachGameKeepsItsOwnLineForNamesAndScores) {
  g_league.block.header.week = 5;
  tables_->matchups[4] = {};
  std::fill(tables_->matchups[4].begin(), tables_->matchups[4].end(), news::kNoClub);
  const uint8_t pairs[6] = {1, 2, 3, 4, 5, 6};  // home, visitor
  std::copy(pairs, pairs + 6, tables_->matchups[4].begin());
  for (int home : {1, 5}) {
    Team(4, home).won = 1;
    Team(4, home).points = int16_t(20 + home);
    Team(4, home + 1).lost = 1;
    Team(4, home + 1).points = int16_t(home);
  }
  Show(panel_id::kNewsBoxScores);
  screen_->block.shown_week = 4;
  const std::vector<TextRecord> texts = Texts();
  for (int pair = 0; pair < 3; ++pair) {
    const int y = 150 + 15 * pair;
    const TextRecord* visitor = Find(texts, ClubNicknameUpper(pairs[pair * 2 + 1]), 113);
    ASSERT_NE(visitor, nullptr);
    EXPECT_EQ(visitor->y, y);
  }
  const TextRecord* third_home_score = Find(texts, "25", 420);
  ASSERT_NE(third_home_score, nullptr);
  EXPECT_EQ(third_home_score->y, 180);  // not moved up into the second game's line
  EXPECT_EQ(Find(texts, "3", 230), nullptr);
  const auto scores_on = [&](int y) {
    return std::count_if(texts.begin(), texts.end(), [y](const TextRecord& t) {
      return t.y == y && (t.x == 230 || t.x == 420);
    });
  };
  EXPECT_EQ(scores_on(150), 2);
  EXPECT_EQ(scores_on(165), 0);
  EXPECT_EQ(scores_on(180), 2);
  // The row under the last game opens nothing; the first opens its box.
  Click(200, 150 + 15 * 3 + 2);
  EXPECT_FALSE(Page<NewsBoxScoresPanel>()->RegularGameShown());
  Click(200, 152);
  EXPECT_TRUE(Page<NewsBoxScoresPanel>()->RegularGameShown());
  Click(431, 134);  // a game is shown: the week stays
  EXPECT_EQ(screen_->block.shown_week, 4);
}

TEST_F(NewsPagesTest, TheWeekArrowsWrapAroundTheSeason) {
  struct Case {
    int season;
    int from;
    int x;
    int to;
  };
  const Case cases[] = {{0, 0, 431, 1}, {0, 0, 109, 24}, {0, 24, 431, 0}, {1, 0, 109, 23}, {1, 23, 431, 0}};
  for (const Case& c : cases) {
    g_league.block.header.season = uint8_t(c.season);
    Show(panel_id::kNewsBoxScores);
    screen_->block.shown_week = uint8_t(c.from);
    Click(c.x, 134);
    EXPECT_EQ(screen_->block.shown_week, c.to) << "season " << c.season << " from " << c.from;
    screen_->Leave();
  }
  screen_.reset();
}

TEST_F(NewsPagesTest, LeadersPrintOnlyThePlayersTheListHolds) {
  Show(panel_id::kNewsLeaders);
  auto* page = Page<NewsLeadersPanel>();
  ASSERT_NE(page, nullptr);
  // Before any game: the header row alone.
  std::vector<TextRecord> texts = Texts();
  EXPECT_NE(Find(texts, "Team", 55), nullptr);
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const TextRecord& t) { return t.y >= 190; }), 0);
  // Two interceptors: two rows, nothing below them.
  auto& ints = tables_->leaders.interceptions;
  ints.Add({3, 7, 21, {}});
  ints.Add({1, 2, 40, {}});
  Click(121, 159);  // the previous category: from passing to sacks
  Click(121, 159);  // and to interceptions
  EXPECT_EQ(page->Category(), 4);
  texts = Texts();
  EXPECT_NE(Find(texts, ClubNicknameUpper(7), 85), nullptr);
  EXPECT_NE(Find(texts, ClubNicknameUpper(2), 85), nullptr);
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const TextRecord& t) { return t.y >= 220 && t.x < 540; }),
            0);
}

TEST_F(NewsPagesTest, TheRecordBookShowsItsNoticeOnlyWhenNoRecordIsSet) {
  Show(panel_id::kNewsRecordBook);
  std::vector<TextRecord> texts = Texts();
  EXPECT_NE(Find(texts, NewsRecordBookPanel::kNoRecords, 205), nullptr);
  RecordBookEntry& rush = tables_->record_book[kLongestRush];
  rush.values[kLongestRush] = 45;
  rush.club = 4;
  rush.jersey = 31;
  rush.name.SetStr("R.UNNER");
  texts = Texts();
  EXPECT_EQ(Find(texts, NewsRecordBookPanel::kNoRecords, -1), nullptr);
  const TextRecord* row = Find(texts, "R.UNNER", 230);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->y, 165);  // the rush's row; the pass's above it stays blank
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const TextRecord& t) { return t.y == 150; }), 0);
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const TextRecord& t) { return t.y > 165 && t.x < 540; }), 0);
}

TEST_F(NewsPagesTest, TheSeasonStatisticsStepThroughTheClubsAroundAndBack) {
  Show(panel_id::kNewsSeasonStats);
  screen_->block.shown_club = 29;
  Click(436, 107);
  EXPECT_EQ(screen_->block.shown_club, 0);
  Click(121, 107);
  EXPECT_EQ(screen_->block.shown_club, 29);
  const std::vector<TextRecord> texts = Texts();
  const TextRecord* club = Find(texts, ClubNicknameUpper(29), -1);
  ASSERT_NE(club, nullptr);
  EXPECT_EQ(club->y, 102);
}

// A click on y 129 at the right edge is the season statistics' tab, whose
// area comes after the box scores' in the table.
TEST_F(NewsPagesTest, TheTabsWriteTheirSections) {
  Show(panel_id::kNewsStandings);
  const struct {
    int x;
    int y;
    uint16_t command;
  } cases[] = {{600, 129, news_command::kSeasonStats}, {600, 128, news_command::kBoxScores},
               {600, 200, news_command::kStandings},    {600, 260, news_command::kLeaders},
               {600, 300, news_command::kRecordBook},   {600, 470, news_command::kLeave},
               {600, 400, 0},                           {300, 300, 0}};
  for (const auto& c : cases) {
    screen_->block.command = 0;
    Click(c.x, c.y);
    EXPECT_EQ(screen_->block.command, c.command) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace hm
