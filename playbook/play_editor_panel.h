// The play editor page (panel 42): two books side by side in time, the
// standard offensive book (side 0) and the club's playbook (side 1). For the
// play shown the page knows in which formations and with which sets the
// shown book uses it; the user steps through plays, formations and sets of
// the offence and through a defensive formation, front and play to draw
// against, shows one player's route or all of them, and copies the shown
// call of the standard book into the club's playbook.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "playbook/play_selection_panel.h"

namespace hm {

namespace play_editor {

inline constexpr int kGridRows = 16;
inline constexpr int kGridColumns = 141;
inline constexpr int16_t kEmptyCell = 3598;
inline constexpr int kMaxClubCalls = 4500;
inline constexpr int kAllShown = 11;
inline constexpr int kNoneShown = 12;
inline constexpr int kTabs = 2;
inline constexpr int kButtons = 17;
inline constexpr int kFirstHalfEntry = 96;
inline constexpr int kBrightEntry = 238;
inline constexpr int kDimEntry = 239;

// Role labels by role code (0-35).
const char* RoleLabel(int role);
const char* DefenseFormationName(int formation);
const char* DefenseSetName(int set);
const char* DefensePlayName(int play);

// The formation after or before a defensive formation: 0-5, 14, 15, 16,
// stopping at both ends.
int NextDefenseFormation(int formation);
int PreviousDefenseFormation(int formation);
// The sets of a defensive formation and the plays of a set, each ended by
// 255.
std::vector<int16_t> DefenseSetsOf(int formation);
std::vector<int16_t> DefensePlaysOf(int set);

// The palette words the board's halves take when one is chosen: entries
// 96-143, then 238 and 239.
std::array<uint32_t, 50> HalfColours(bool defence);

}  // namespace play_editor

class PlayEditorPanel : public PlaySelectionPanel {
 public:
  using Grid = std::array<std::array<int16_t, play_editor::kGridColumns>, play_editor::kGridRows>;

  PlayEditorPanel();
  ~PlayEditorPanel() override;

  static const std::array<NavBarButtonDef, nav_bar::kBarButtons + 1>& PlayEditorBar();
  static const std::vector<ArtUse>& ArtUses();

  void Render() override;
  void HandleInput();
  void DrawEditorDiagram();
  void BuildPlayGrid(int play);
  void ListDefenseSets(int formation);
  void ListDefensePlays(int set);

  int OffenseRow() const { return offense_row_; }
  int PlayId() const { return play_id_; }
  int GridColumn() const { return grid_column_; }
  int DefenseFormation() const { return defense_formation_; }
  int DefenseSetIndex() const { return defense_set_index_; }
  int DefensePlayIndex() const { return defense_play_index_; }
  int DefenseSlotShown() const { return defense_slot_shown_; }
  int OffenseSlotShown() const { return offense_slot_shown_; }
  int ShownSide() const { return shown_side_; }
  int16_t ShownSet() const { return grid_[size_t(offense_row_)][size_t(grid_column_)]; }
  int ShownDefenseSet() const;
  int ShownDefensePlay() const;
  bool HasPlay() const { return has_play_; }
  const Grid& PlayGrid() const { return grid_; }
  int TabState(int tab) const { return tabs_[size_t(tab)].state; }

  // The club's playbook gets the shown call of the standard book, once.
  void AddCall();

 private:
  void FindFirstListedPlay();
  void StepPlay(int step);
  void StepOffenseFormation(int step);
  void SetUpOffence();
  void DoButton(int button);
  void ChooseHalf(bool defence);
  int LowestRow() const;
  void DrawOffenseLabels(int formation, int set_word);
  void DrawDefenseLabels(int formation, int set, int play, int offense_formation, int offense_set);
  void PrintLabels();
  void PrintPlayName(const char* name, int x, int y);

  // The board's player labels, gathered and then written together.
  struct Label {
    std::string text;
    int x = 0;
    int y = 0;
  };
  std::vector<Label> labels_;
  int offense_row_ = 0;
  int play_id_ = 0;
  int defense_play_index_ = 0;
  int defense_formation_ = 1;
  int defense_set_index_ = 0;
  int grid_column_ = 0;
  int defense_slot_shown_ = play_editor::kAllShown;
  int offense_slot_shown_ = play_editor::kNoneShown;
  std::vector<int16_t> defense_sets_;
  std::vector<int16_t> defense_plays_;
  std::unique_ptr<Grid> grid_storage_ = std::make_unique<Grid>();
  Grid& grid_ = *grid_storage_;
  int shown_side_ = 0;
  bool has_play_ = false;
  std::unique_ptr<ResourceImage> board_;
  std::array<PickButton, play_editor::kTabs> tabs_;
  std::array<PickButton, play_editor::kButtons> buttons_;
  std::array<PickArea, 2> halves_;
};

}  // namespace hm
