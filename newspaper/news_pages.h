// The pages of the league newspaper: a common page with the masthead and
// the section tabs at its right edge, and on it the box scores of a week,
// the standings, the league leaders, the record book, a club's season
// statistics and the story of the general manager's firing. The pages read
// the screen's command block and the statistics tables behind it, and write
// a section command when the user turns to another section.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/hot_area.h"
#include "framework/picture_panel.h"
#include "framework/screen_catalogue.h"
#include "framework/text_writer.h"
#include "league/schedule.h"
#include "newspaper/league_stat_tables.h"
#include "office/office_art.h"
#include "office/page_cursors.h"

namespace hm {

// What the pages write into the command word.
namespace news_command {
inline constexpr uint16_t kLeave = 1;
inline constexpr uint16_t kLeaders = 3;
inline constexpr uint16_t kStandings = 4;
inline constexpr uint16_t kBoxScores = 5;
inline constexpr uint16_t kRecordBook = 6;
inline constexpr uint16_t kSeasonStats = 7;
}  // namespace news_command

// The newspaper screen's block: the command, the week the box scores show,
// the club the season statistics show, and the tables.
struct NewsCommandBlock : CommandBlock {
  uint8_t shown_week = 0;
  uint8_t shown_club = 0;
  LeagueStatTables* tables = nullptr;
};

namespace news_art {
inline constexpr const char* kPak = office_art::kGMNewsPak;
inline constexpr ResourceRef kPalette{ResourceRef::kOneChunk, 0, kPak};
inline constexpr ResourceRef kPage{ResourceRef::kOneChunk, 1, kPak};
inline constexpr ResourceRef kHeadline{ResourceRef::kOneChunk, 2, kPak};
inline constexpr ResourceRef kStoryPage{ResourceRef::kOneChunk, 3, kPak};
inline constexpr ResourceRef kSecondTab{ResourceRef::kOneChunk, 4, kPak};
inline constexpr ResourceRef kFirstTab{ResourceRef::kOneChunk, 5, kPak};
inline constexpr ResourceRef kPreviousLit{ResourceRef::kOneChunk, 6, kPak};
inline constexpr ResourceRef kNextLit{ResourceRef::kOneChunk, 7, kPak};
inline constexpr ResourceRef kSpare{ResourceRef::kOneChunk, 8, kPak};
inline constexpr ResourceRef kIndividualTab{ResourceRef::kOneChunk, 9, kPak};
inline constexpr ResourceRef kTeamTab{ResourceRef::kOneChunk, 10, kPak};
inline constexpr ResourceRef kStandingsBody{ResourceRef::kOneChunk, 19, kPak};
inline constexpr ResourceRef kLeadersBody{ResourceRef::kOneChunk, 20, kPak};
inline constexpr ResourceRef kBoxScoresBody{ResourceRef::kOneChunk, 21, kPak};
inline constexpr ResourceRef kRecordBookBody{ResourceRef::kOneChunk, 22, kPak};
inline constexpr ResourceRef kFont{ResourceRef::kOneChunk, 23, kPak};

// Every piece of the newspaper's art, for the start-up check and the tests.
const std::vector<office_art::ArtUse>& ArtUses();
}  // namespace news_art

class NewsPagePanel : public PicturePanel {
 public:
  static constexpr uint8_t kTextColour = 224;
  static constexpr uint8_t kRuleColour = 71;
  static constexpr int kSectionAreas = 7;
  // Entry 0 the whole screen; 1 box scores, 2 standings, 3 leaders, 4
  // record book, 5 season statistics, 6 leave.
  static const std::array<HotArea, kSectionAreas>& SectionAreas();
  static uint16_t SectionCommand(int area);

  NewsPagePanel(const ResourceRef* picture, const ResourceRef* palette);
  ~NewsPagePanel() override;

  void Attach(Actor* client) override;
  // The page picture while the page is not drawn, the pointer, the section
  // tabs.
  void Render() override;

  int SectionArea() const { return section_area_; }

 protected:
  // The date, the weekday and the paper's name across the masthead, and the
  // rule under the first tab.
  void DrawMasthead();
  void HandleSectionHotspots();
  // The area of the table under the pointer.
  static int AreaUnderPointer(const HotArea* table, int count);
  static bool Clicked();
  static std::unique_ptr<ResourceImage> Load(const ResourceRef& ref) { return LoadImage(&ref); }

  CommandBlock* command_ = nullptr;
  NewsCommandBlock* block_ = nullptr;  // the newspaper's own block, null on another
  TextWriter text_;
  PageCursors cursors_;

 private:
  int section_area_ = 0;
};

class NewsBoxScoresPanel : public NewsPagePanel {
 public:
  static constexpr int kRows = 12;
  static const std::array<HotArea, 10>& Areas();
  static const char* WeekName(int season, int week);

  NewsBoxScoresPanel();
  void Render() override;

  bool RegularGameShown() const { return regular_shown_; }
  bool PlayoffGameShown() const { return playoff_shown_; }
  uint16_t SelectedGame() const { return selected_; }

 private:
  void HandleHotspots();
  void DrawWeekList(int week, int counter, int season);
  void DrawPlayoffList(int week);
  void DrawBoxScore(int first, int second, int week);

  Schedule schedule_;
  bool schedule_loaded_ = false;
  int area_ = 0;
  uint8_t flash_ = 0;
  uint16_t selected_ = 0;
  bool regular_shown_ = false;
  bool playoff_shown_ = false;
  bool playoff_hidden_ = false;
  std::unique_ptr<ResourceImage> previous_lit_;
  std::unique_ptr<ResourceImage> next_lit_;
  std::unique_ptr<ResourceImage> spare_;
  std::unique_ptr<ResourceImage> body_;
};

// The leaders and the season statistics: six categories of players in
// individual mode, the clubs' figures in team mode, with the category's
// arrows and the two mode tabs.
class NewsCategoryPage : public NewsPagePanel {
 public:
  static constexpr int kCategories = 6;
  int Category() const { return category_; }
  int Mode() const { return mode_; }

 protected:
  static constexpr int kIndividual = 1;
  static constexpr int kTeam = 2;
  NewsCategoryPage();
  // A click on area 7 (next category), 8 (previous), 9 (individual) or 10
  // (team) of the page's table.
  void HandleCategoryArea(int area);
  // The lit arrow of a pending flash, once; the page is then repainted.
  void DrawFlash(uint8_t& flash, const HotArea& previous, const HotArea& next);
  // The tab of the mode, lit.
  void DrawModeTab();

  int category_ = 0;
  int mode_ = kIndividual;
  uint8_t category_flash_ = 0;  // 1 previous, 2 next

 private:
  std::unique_ptr<ResourceImage> previous_lit_;
  std::unique_ptr<ResourceImage> next_lit_;
  std::unique_ptr<ResourceImage> individual_tab_;
  std::unique_ptr<ResourceImage> team_tab_;
};

class NewsLeadersPanel : public NewsCategoryPage {
 public:
  static constexpr int kIndividualRows = 19;
  static constexpr int kTeamRows = 10;
  static const std::array<HotArea, 11>& Areas();
  static const char* Title(int mode, int category);

  NewsLeadersPanel();
  void Render() override;

 private:
  void DrawIndividual();
  void DrawTeam();

  std::unique_ptr<ResourceImage> body_;
};

class NewsStandingsPanel : public NewsPagePanel {
 public:
  static const std::array<HotArea, 9>& Areas();
  NewsStandingsPanel();
  void Render() override;
  int Conference() const { return conference_; }

 private:
  int area_ = 0;
  int conference_ = 1;
  std::unique_ptr<ResourceImage> first_tab_;
  std::unique_ptr<ResourceImage> second_tab_;
  std::unique_ptr<ResourceImage> body_;
};

class NewsRecordBookPanel : public NewsPagePanel {
 public:
  static const char* kNoRecords;
  NewsRecordBookPanel();
  void Render() override;

 private:
  std::unique_ptr<ResourceImage> body_;
};

class NewsSeasonStatsPanel : public NewsCategoryPage {
 public:
  static constexpr int kRows = 19;
  static const std::array<HotArea, 13>& Areas();
  NewsSeasonStatsPanel();
  void Render() override;

 private:
  void DrawFrames();
  void DrawIndividual();
  void DrawTeam();

  uint8_t club_flash_ = 0;
};

// The story of the general manager's firing, by the firing code kept in
// ReturnScreen.
class NewsFiredStoryPanel : public NewsPagePanel {
 public:
  static constexpr int kFirstLineY = 229;
  static constexpr int kLineHeight = 14;
  static constexpr int kLineX = 90;
  NewsFiredStoryPanel();
  void Render() override;
  int Variant() const { return variant_; }

 private:
  std::unique_ptr<ResourceImage> headline_;
  int variant_ = -1;
};

void RegisterNewspaperPanels();

}  // namespace hm
