// The league newspaper (screen 12), opened from the general manager's
// office: five pages that replace one another in place (box scores,
// standings, leaders, record book, season statistics), over statistics
// computed once on entry. The paper rustles when it is opened, at every
// turn of a page and when it is put down; it always goes back to the office.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/screen.h"
#include "framework/sound_channel.h"
#include "newspaper/league_stat_tables.h"
#include "newspaper/news_pages.h"

namespace hm {

enum NewsPageState : uint8_t {
  kNewsBoxScores,
  kNewsStandings,
  kNewsLeaders,
  kNewsRecordBook,
  kNewsSeasonStats,
};

class NewspaperScreen : public Screen {
 public:
  NewspaperScreen();
  ~NewspaperScreen() override;

  void Enter() override;
  void Tick() override;
  ScreenId Leave() override;

  NewsCommandBlock& Block() { return block_; }
  const LeagueStatTables& Tables() const { return *tables_; }
  NewsPageState PageState() const { return page_state_; }
  Panel* Page() const { return page_; }

 private:
  std::unique_ptr<SoundChannel> sound_;
  NewsPageState page_state_ = kNewsBoxScores;
  bool page_change_ = false;
  Panel* page_ = nullptr;
  NewsCommandBlock block_;
  std::unique_ptr<LeagueStatTables> tables_;
};

void RegisterNewspaperScreen();

}  // namespace hm
