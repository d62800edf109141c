// The navigation-bar page base of the general manager's computer pages and
// the play pages: a list of at most 100 picture buttons over the club's
// backdrop, whose first nine form the computer's bar. A click (on release)
// writes the button's command into the owning screen's pending-command word;
// hovering over a bar button shows a cursor picture of the page it leads to.
// The bar adapts itself to the office the computer was opened from (the
// return-screen word).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/resource_ref.h"
#include "framework/resource_types.h"
#include "framework/text_writer.h"
#include "playbook/team_backdrop_panel.h"

namespace hm {

struct CommandBlock;

// One button of a page's static list; a list ends with command 0.
struct NavBarButtonDef {
  int16_t kind = 0;     // 1 a member of the page's radio group, 0 plain
  int16_t command = 0;
  int16_t x = 0;        // top-left corner on the 640x480 screen
  int16_t y = 0;
  uint8_t state = 0;
  const ResourceRef* normal = nullptr;
  const ResourceRef* highlighted = nullptr;
};

// One live button.
struct NavBarButton {
  int16_t kind = 0;
  int16_t command = 0;  // 0: removed
  int16_t x = 0;
  int16_t y = 0;
  int16_t state = 0;    // 0 normal, 1 highlighted or selected
  const ResourceRef* normal_ref = nullptr;
  const ResourceRef* highlighted_ref = nullptr;
  std::unique_ptr<ResourceImage> normal;
  std::unique_ptr<ResourceImage> highlighted;
  int16_t spare = 0;
};

namespace nav_bar {

inline constexpr int kMaxButtons = 100;
inline constexpr int kBarButtons = 9;
inline constexpr int kBarY = 16;
inline constexpr int kCursorSlots = 12;
// The screens' "no command" value of the pending-command word.
inline constexpr uint16_t kNoCommand = 170;

// Commands of the bar.
inline constexpr int16_t kLeaveComputer = 204;
inline constexpr int16_t kBudget = 1;
inline constexpr int16_t kRoster = 2;
inline constexpr int16_t kSchedule = 3;
inline constexpr int16_t kScouting = 4;
inline constexpr int16_t kPlayEditor = 5;
inline constexpr int16_t kPersonnel = 6;
inline constexpr int16_t kEmail = 7;
inline constexpr int16_t kGamePlan = 171;
inline constexpr int16_t kStadium = 199;
inline constexpr int16_t kComputerDepthChart = 201;
inline constexpr int16_t kGameResults = 203;
// Commands of the first two buttons that keep a page's bar as it is.
inline constexpr int16_t kKeepBarFirst = 190;
inline constexpr int16_t kKeepBarSecond = 186;

// The standard bar: buttons 0-8 (leave, budget, roster, schedule, scouting,
// play editor, personnel, e-mail, game plan) and the end entry.
const std::array<NavBarButtonDef, kBarButtons + 1>& StandardBar();
// The bar's picture references (normal and highlighted) by bar index.
const ResourceRef* BarPicture(int index, bool highlighted);
// The cursor picture of a shared slot.
const ResourceRef* CursorPicture(int slot);

// The match's quarter as the bar reads it (0 until a source is set).
void SetQuarterSource(int (*source)());
int MatchQuarter();

}  // namespace nav_bar

class NavBarPanel : public TeamBackdropPanel {
 public:
  // Every derived page passes the user's club as the backdrop. With a list,
  // its buttons (at most 100) and their pictures; with nine or more, button
  // 7 leaves the bar; then the location adjustment. With or without one,
  // the twelve shared cursor pictures are loaded and the click latch
  // cleared.
  NavBarPanel(int backdrop, const NavBarButtonDef* list, const ResourceRef* palette);
  ~NavBarPanel() override;

  // The input, the backdrop (once), every button each frame.
  void Render() override;
  // The owning screen's command block, which holds the pending command.
  void Attach(Actor* client) override;

  // Replaces the buttons: the first list, the location adjustment, the
  // second list appended (the whole cut at 100); with nine or more, button
  // 7 leaves the bar.
  void SetButtons(const NavBarButtonDef* first, const NavBarButtonDef* second);
  // State 0 for every radio button from `first` on, except the one whose
  // index is command - 10.
  void ClearButtonGroup(int first, int command);
  bool PointInButton(const NavBarButton& button, int x, int y) const;
  void HandleInput();
  // Adjusts buttons 0-8 to the return-screen word.
  void SelectLocationButtons();

  int ButtonCount() const { return count_; }
  NavBarButton& Button(int i) { return (*buttons_)[size_t(i)]; }
  bool HasButtons() const { return buttons_ != nullptr; }
  bool RightButton() const { return right_button_ != 0; }
  // The right button's request has been served (a card shown).
  void DisarmRightButton() { right_button_ = 0; }
  CommandBlock* Block() const { return block_; }
  TextWriter& Writer() { return writer_; }

  // The shared cursor slot shown last by a hover (-1 before any).
  static int HoverSlot();
  static bool ClickLatched();

 private:
  // Copies a list from index `at` on; returns the new count.
  int CopyList(const NavBarButtonDef* list, int at);
  void Remove(int index);
  void TakeButtonSevenOff();
  void ShowCursor(int slot);

  int16_t count_ = 0;
  uint16_t right_button_ = 0;
  CommandBlock* block_ = nullptr;
  std::unique_ptr<std::array<NavBarButton, nav_bar::kMaxButtons>> buttons_;
  TextWriter writer_;
};

}  // namespace hm
