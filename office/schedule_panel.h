// The schedule page of the general manager's computer (panel 46): the
// league's games of one week, chosen by its week buttons (or the play-off
// week under way), and the user club's own season.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/art_use.h"
#include "league/schedule.h"
#include "office/computer_page_panel.h"

namespace hm {

namespace schedule_page {
inline constexpr uint16_t kFirstWeek = 64;      // week buttons 64-84: weeks 0-20
inline constexpr uint16_t kLastWeek = 84;
inline constexpr uint16_t kPlayoffs = 85;
inline constexpr uint16_t kLeagueView = 86;
inline constexpr uint16_t kTeamView = 87;
inline constexpr int kNoView = 254;
inline constexpr int kViewFrames = 5;
inline constexpr int kWeekButtons = 21;
inline constexpr int kStrips = 15;
inline constexpr int kMaxLines = 21;

// A club of a game list: its nickname, or "BYE" for any value that is no
// club (a bye week, a play-off game not yet paired, an empty side).
std::string ClubText(uint8_t club);
// The lines a game list prints in a view (0 the week's games, which leave
// out pairs with a bye; 1 the club's season, which stops after 20 lines
// in a 16-week season).
std::vector<std::string> GameLines(const std::vector<uint8_t>& list, int view, int season);
}  // namespace schedule_page

class SchedulePanel : public ComputerPagePanel {
 public:
  static const std::vector<ArtUse>& ArtUses();

  SchedulePanel();
  void Render() override;
  // Shows the view of a view button's command.
  virtual void DrawMode(uint16_t command);
  void RedrawBackground();
  void DrawGames(const std::vector<uint8_t>& list, int view, uint16_t command);

  int ShownView() const { return shown_; }
  int ChosenWeekButton() const { return chosen_; }
  // The lines of the list last drawn (the notice's two lines for a notice).
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  void DrawTitle(uint16_t command);
  bool PlayoffsUnderWay();

  Schedule schedule_;
  std::array<std::unique_ptr<ResourceImage>, 76> pictures_;
  const BitmapFont* font_ = nullptr;
  int requested_ = 0;
  int shown_ = schedule_page::kNoView;
  int chosen_ = 0;
  int view_frames_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace hm
