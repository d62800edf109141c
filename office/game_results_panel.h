// The game results page of the general manager's computer (panel 70): the
// score of one game by quarter, overtime and final, and the two clubs'
// figures side by side, from the statistics of the week.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/art_use.h"
#include "match/box_score_panel.h"
#include "match/game_stats_records.h"
#include "office/computer_page_panel.h"

namespace hm {

namespace results_page {
// The nine rows of the figures of two clubs' records, as the box score's.
using box_score::FigureRow;
using box_score::FigureRows;
// True when the score shows an overtime column: either club scored in
// overtime, or the finals are level.
bool ShowsOvertime(const TeamGameStats& a, const TeamGameStats& b);
// The statistics index of the second club: the next one when both sides
// are the same club.
int SecondStatsIndex(int first, int second);
}  // namespace results_page

class GameResultsPanel : public ComputerPagePanel {
 public:
  static const std::vector<ArtUse>& ArtUses();

  GameResultsPanel();
  void Render() override;
  // Reads the week's statistics: the league's file, or the exhibition's
  // without a league. Read only; a file that cannot be read leaves zeros.
  bool LoadStatistics();
  void DrawResults();

  int FirstClub() const { return first_; }
  int SecondClub() const { return second_; }
  int SecondIndex() const { return second_index_; }

 private:
  // The record of the week at a statistics index; a zero record for an
  // index outside the file.
  TeamGameStats Record(int week, int index) const;

  TextWriter text_;
  const BitmapFont* font_ = nullptr;
  std::unique_ptr<ResourceImage> frame_;
  std::unique_ptr<SeasonTeamStats> stats_;
  int first_ = 0;
  int second_ = 0;
  int second_index_ = 0;
};

}  // namespace hm
