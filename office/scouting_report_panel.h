// The scouting report page of the general manager's computer (panel 47):
// the user club's next opponent, its offensive or defensive coach, and how
// that coach has called plays so far, by play type and by game situation.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/art_use.h"
#include "league/league_records.h"
#include "league/schedule.h"
#include "office/computer_page_panel.h"

namespace hm {

namespace scouting_page {
inline constexpr uint16_t kFirstPlayType = 151;  // 151-164 offence, 151-166 defence
inline constexpr uint16_t kLastPlayType = 166;
inline constexpr uint16_t kOffence = 167;
inline constexpr uint16_t kDefence = 168;
inline constexpr int kNoOpponent = 99;
inline constexpr int kNone = 254;
inline constexpr int kSideFrames = 5;
inline constexpr int kOffenceRows = 14;
inline constexpr int kDefenceRows = 16;

// The user club's next unplayed game from `week` on: its opponent, or
// kNoOpponent once the schedule has none (the search ends with the
// schedule's weeks, and at once when it cannot be read).
int FindNextOpponent(Schedule& schedule, int club, int week);
// The play type labels and philosophy names of a side (0 offence, 1
// defence); an empty text for a philosophy byte out of the table.
const std::vector<const char*>& PlayTypeLabels(int side);
const char* PhilosophyName(int side, uint8_t philosophy);
// A share as the report prints it ("%3.0f").
std::string ShareText(double share);
}  // namespace scouting_page

class ScoutingReportPanel : public ComputerPagePanel {
 public:
  static const std::vector<ArtUse>& ArtUses();

  ScoutingReportPanel();
  void Render() override;
  void ShowSide(uint16_t command);
  void DrawSummary(int side);
  void DrawSituationGrid(int play_type);
  void RedrawBackground();
  // "D. SURNAME" of a coach.
  static std::string FormatCoachName(const CoachRecord& coach);

  int Opponent() const { return opponent_; }
  int ButtonsSide() const { return buttons_side_; }
  int TableSide() const { return table_side_; }
  int PlayType() const { return play_type_; }
  const std::string& CoachName(int side) const { return side == 0 ? offence_coach_ : defence_coach_; }
  const std::string& Philosophy(int side) const { return side == 0 ? offence_style_ : defence_style_; }
  const PlayCallPercentages& Percentages() const { return shares_; }

 private:
  // The page's buttons: the bar and the side buttons, with the play types
  // of a side (0 offence, 1 defence, or none), the pressed side lit.
  void SetSideButtons(int side, uint16_t pressed);

  Schedule schedule_;
  std::array<std::unique_ptr<ResourceImage>, 13> pictures_;
  const BitmapFont* font_ = nullptr;
  TeamRecord team_{};
  std::string offence_coach_, defence_coach_, offence_style_, defence_style_;
  int opponent_ = scouting_page::kNoOpponent;
  int requested_ = 0;
  int buttons_side_ = scouting_page::kNone;
  int table_side_ = scouting_page::kNone;
  int play_type_ = scouting_page::kNone;
  int side_frames_ = 0;
  PlayCallPercentages shares_{};
};

}  // namespace hm
