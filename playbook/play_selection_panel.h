// The chalkboard panel on which plays are chosen and shown. In its general
// form (a navigation-bar page with a text writer for the diagrams, the two
// fonts and the two player-mark pictures, and the play-diagram drawing set
// up over the back buffer) it is the base of the play editor and of the
// in-game play-calling panel; each sets its own fonts, geometry and state.
//
// Built by the panel factory it is the game plan page (panel 25): the grid
// of the 56 offensive situations, the situation's 12 calls as three small
// drawings at a time, the offence's formations, sets and plays stepped
// through with a large drawing of the current one, and a store button that
// puts the current play into the chosen entry of the situation's list in
// side 0's offensive game plan.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/art_use.h"
#include "framework/bitmap_font.h"
#include "framework/resource_ref.h"
#include "framework/resource_types.h"
#include "framework/text_writer.h"
#include "playbook/nav_bar_panel.h"
#include "playbook/play_diagram.h"

namespace hm {

// The play pages' shared state of the situation list: the situation shown
// (0-55), the list entry of the first small drawing (0, 3, 6, 9) and the
// chosen small drawing (0-2, 4 none), and three words the pages clear.
struct PlayMenuState {
  static constexpr int16_t kNoSlot = 4;
  int16_t situation = 0;
  int16_t firstShown = 0;
  int16_t chosenSlot = kNoSlot;
  std::array<int16_t, 3> spare{};
};
PlayMenuState& PlayMenu();

// A picture button of a play page: hit inside the box of its pressed
// picture, bounds included; never without one.
struct PickButton {
  int16_t x = 0;
  int16_t y = 0;
  uint8_t state = 0;  // 0 normal, 1 pressed or selected
  const ResourceRef* normal = nullptr;
  const ResourceRef* pressed = nullptr;
  std::unique_ptr<ResourceImage> normal_image;
  std::unique_ptr<ResourceImage> pressed_image;
};

// A rectangular hot area, bounds included, with the pictures drawn at (x, y).
struct PickArea {
  int16_t x = 0;
  int16_t y = 0;
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
  uint8_t state = 0;
  const ResourceRef* normal = nullptr;
  const ResourceRef* pressed = nullptr;
  std::unique_ptr<ResourceImage> normal_image;
  std::unique_ptr<ResourceImage> pressed_image;
};

// Loads a pick button's pictures and puts it at (x, y), up.
void LoadPickButton(PickButton& button, int x, int y, const ResourceRef* normal, const ResourceRef* pressed);

namespace play_page {

// The standard bar with the page's own button (by bar index) showing one
// picture in both states.
std::array<NavBarButtonDef, nav_bar::kBarButtons + 1> BarWithOwnButton(int index, const ResourceRef* picture);

inline constexpr int kSituationColumns = 8;
inline constexpr int kSituationRows = 7;
inline constexpr int kSituations = kSituationColumns * kSituationRows;
inline constexpr std::array<int16_t, kSituationColumns> kColumnX = {195, 237, 279, 342, 468, 531, 573, 603};
inline constexpr std::array<int16_t, kSituationRows> kRowY = {78, 88, 98, 108, 118, 128, 138};
// Grid places without a button: more yards to go than the field has left.
bool HasSituationButton(int situation);

// Highlight colours by index (0xRRGGBBxx words).
inline constexpr std::array<uint32_t, 16> kHighlight = {
    0xF2F2F200, 0xD3D3D300, 0x6B6B6B00, 0x45454500, 0xFF000000, 0x00FF0000,
    0x000D2400, 0x00144500, 0x141C6300, 0x24337A00, 0x3B459C00,
    0x080F2900, 0x0D245C00, 0x0D389400, 0x084FC700, 0x0069FF00};
inline constexpr int kFirstFrameEntry = 16;  // five entries a small drawing
inline constexpr int kFirstRowEntry = 154;   // two entries a grid row
inline constexpr int kFirstBandEntry = 168;  // 168-195
inline constexpr int kLastBandEntry = 195;
inline constexpr int kFirstMarkerEntry = 196;
// The column bands' entries of a grid column (column 7's wrap to 168-169).
std::pair<int, int> ColumnBand(int column);

// A name cut for two lines: at the last space at or before index
// `last_index`; no space there leaves it whole (second part empty).
std::pair<std::string, std::string> SplitName(const std::string& name, int last_index);

// The offensive formation names, 0-13 (empty outside).
const char* OffenseFormationName(int formation);
// The name of an offensive play id (empty outside the catalogue).
const char* OffensePlayName(int play);

}  // namespace play_page

class PlaySelectionPanel : public NavBarPanel {
 public:
  // The general form for derived pages.
  PlaySelectionPanel(int backdrop, const NavBarButtonDef* list, const ResourceRef* palette);
  // The game plan page (panel 25) with its bar.
  explicit PlaySelectionPanel(const NavBarButtonDef* list);
  ~PlaySelectionPanel() override;

  // The game plan page's bar: the standard one with the page's own button
  // lit.
  static const std::array<NavBarButtonDef, nav_bar::kBarButtons + 1>& GamePlanBar();
  static const std::vector<ArtUse>& ArtUses();

  void Render() override;

  TextWriter& DiagramWriter() { return diagram_writer_; }
  // Null when the font could not be loaded.
  const BitmapFont* NormalFont() const { return normal_font_; }
  const BitmapFont* NarrowFont() const { return narrow_font_; }
  // The drawing layer, drawing into the back buffer with this panel's
  // marks and diagram writer.
  PlayDiagram& Diagram();

  bool Pressed() const { return pressed_ != 0; }
  void SetPressed(bool pressed) { pressed_ = pressed ? 1 : 0; }
  bool ContentDrawn() const { return content_drawn_ != 0; }
  void SetContentDrawn(bool drawn) { content_drawn_ = drawn ? 1 : 0; }

  // The game plan page's mouse handling, its hit tests and its drawings.
  void HandleInput();
  static bool PointInButton(const PickButton& button, int x, int y);
  static bool PointInRect(const PickArea& area, int x, int y);
  // The current call and the small drawing of a list entry of a side (the
  // game plan page's side 0; the match's user side).
  void DrawPlayDiagram(int side = 0);
  void DrawCallDiagram(int y, int slot, int side = 0);

  // Controls of the game plan page: list up, list down, store; the six
  // stepping areas; the three small drawings; the 56 situation buttons.
  enum ListButton { kListUp, kListDown, kStore };
  const PickButton& ListControl(int i) const { return list_buttons_[size_t(i)]; }
  const PickArea& StepArea(int i) const { return step_areas_[size_t(i)]; }
  const PickButton& SituationButton(int i) const { return situations_[size_t(i)]; }
  bool IsGamePlanPage() const { return game_plan_page_; }

  // Prints a name centred on x at y, cut into two lines (y and y +
  // line_step) when it is wider than `width`; with `third` a second line
  // still too wide is cut once more.
  void PrintSplitName(const std::string& name, int x, int y, int width, int line_step, bool third);

 protected:
  enum class MouseStep { kNone, kPress, kRelease };
  // A new press or a release of either button since the last frame, with
  // the pointer; both mark the whole page to be drawn again.
  MouseStep NextMouseStep(int& x, int& y);

 private:
  void LoadControls();
  void SetFrames(int chosen);
  void SelectSituation(int situation);
  void SendChange();
  void StoreCall();
  void FillCallList();

  TextWriter diagram_writer_;
  uint8_t pressed_ = 0;
  std::unique_ptr<ResourceImage> chalkboard_;
  const BitmapFont* normal_font_ = nullptr;
  const BitmapFont* narrow_font_ = nullptr;
  std::unique_ptr<ResourceImage> large_mark_;
  std::unique_ptr<ResourceImage> small_mark_;
  uint8_t content_drawn_ = 0;
  PlayDiagram diagram_;
  bool game_plan_page_ = false;
  std::array<PickButton, 3> list_buttons_;
  std::array<PickArea, 6> step_areas_;
  std::array<PickArea, 3> small_areas_;
  std::array<PickButton, play_page::kSituations> situations_;
};

}  // namespace hm
